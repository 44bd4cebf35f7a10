#pragma once

#include "capter_commandes_tolvani.h"

#include <QString>
#include <QWidget>

#include <array>
#include <optional>

class QLabel;
class QLineEdit;
class PushButtonIconeGauche;

// The configuration page of the default folders: loading images, saving the
// exhibition as an image, a GIF, an HTML/PDF catalogue, and a video (shown
// only). Each folder is stored the moment it is chosen; the loading tab reads
// its folder at start, hence "Appliquer les changements" restarts.
class Configuration_Repertoires_Chargement final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Repertoires_Chargement(QWidget *parent = nullptr);

    // The first line of the key's file, when it exists and is not empty.
    std::optional<QString> lecture_contenu_tempo_rep(const QString &chem_tempo_1,
                                                     const QString &chem_tempo_2) const;
    // The line edits' font.
    void fonte(QWidget *widget);

    static constexpr int nombre_lignes = 5;

public Q_SLOTS:
    void rep_chem_images();
    void rep_chem_panoramiq_img_expo();
    void rep_chem_gif_anime_expo();
    void rep_chem_html_expo();
    void parametres_defaut_chem_img();
    void parametres_defaut_panoramiq_img();
    void parametres_defaut_gif_anim();
    void parametres_defaut_html();
    void parametres_defaut_video();

private:
    struct Ligne
    {
        QLabel *etiquette = nullptr;
        QLineEdit *chemin = nullptr;
        PushButtonIconeGauche *ouvrir = nullptr;
        PushButtonIconeGauche *defaut = nullptr;
    };
    void choisir_repertoire(int ligne);
    void parametres_defaut(int ligne);

    CapterCommandesTolVani capter_commandes_tolvani;
    std::array<Ligne, nombre_lignes> lignes;
};
