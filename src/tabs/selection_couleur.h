#pragma once

#include "capter_commandes_tolvani.h"

#include <QWidget>

class QCheckBox;
class QSlider;
class QTextEdit;

// The "Choix couleur" tab: which of the two colours (panel or text) the
// sliders edit, the four components, a preview and "Appliquer".
class SelectionCouleur final : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionCouleur(QWidget *parent = nullptr);

public Q_SLOTS:
    void fonction_choix_cartel(bool coche);
    void fonction_choix_police(bool coche);
    void fonction_slider_rouge();
    void fonction_slider_vert();
    void fonction_slider_bleu();
    void fonction_slider_transparence();
    void maj_sliders_couleur_cartel();
    void maj_sliders_couleur_police();
    void appliquer_choix_couleur();
    void direction_onglet_conception_et_exportation();

Q_SIGNALS:
    void customSignal_onglet_retour_reglages_choix_couleur(int index);

private:
    void suivre_sliders();
    void montrer_couleur();
    // Loads a stored colour into the sliders; false when it is absent or malformed.
    bool charger_couleur(const char *cle);
    void journaliser_couleur(const char *modele);

    CapterCommandesTolVani capter_commandes_tolvani;
    QString chemin_tempo_system_exploit;
    QTextEdit *texte_edit_vue_couleur = nullptr;
    QCheckBox *case_choix_cartel = nullptr;
    QCheckBox *case_choix_police = nullptr;
    QSlider *slider_couleur_rouge = nullptr;
    QSlider *slider_couleur_vert = nullptr;
    QSlider *slider_couleur_bleu = nullptr;
    QSlider *slider_transparence = nullptr;
    int rouge = 0;
    int vert = 0;
    int bleu = 0;
    int transparence = 255;
    // Which colours had a file when the tab was built: only those are loaded
    // when the target changes during the run.
    bool couleur_cartel_presente = false;
    bool couleur_police_presente = false;
};
