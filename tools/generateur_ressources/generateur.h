#pragma once

#include <QDir>
#include <QImage>
#include <QMutex>
#include <QString>
#include <QVector>

#include <optional>

// What the program needs of a wall picture to give it real sizes: its scale
// and the row whose top edge is the line where the wall meets the floor.
struct MesuresDessinMur
{
    double echelle; // pixels per centimetre
    int rang_sol;
};

// Where the resources go and what has been written, for the contact sheet.
class Registre
{
public:
    Registre(const QString &dossier_tolvani, const QString &dossier_velk);

    // Saves the image as PNG under its name and keeps a thumbnail for the sheet.
    // Returns false (and says so on stderr) when the file cannot be written.
    bool enregistrer(const QString &section, const QString &nom, const QImage &image, bool velk = false);
    // A wall picture, with its measures for the sheet.
    bool enregistrer_mur(const QString &nom, const QImage &image, const MesuresDessinMur &mesures);
    // A small text file of ressources_tolvani.
    bool enregistrer_texte(const QString &nom, const QByteArray &contenu);

    struct Vignette
    {
        QString section;
        QString nom;
        QSize taille;
        QImage image;
        std::optional<MesuresDessinMur> mesures;
    };
    QVector<Vignette> vignettes() const;
    int echecs() const { return echecs_; }
    QString dossier_tolvani() const { return tolvani_.path(); }

private:
    bool enregistrer_vignette(const QString &section, const QString &nom, const QImage &image, bool velk,
                              const std::optional<MesuresDessinMur> &mesures);

    QDir tolvani_;
    QDir velk_;
    mutable QMutex verrou_;
    QVector<Vignette> vignettes_;
    int echecs_ = 0;
};

// One function per family of resources.
void generer_icones(Registre &registre);
void generer_logos_et_divers(Registre &registre);
void generer_murs(Registre &registre);
void generer_reflets(Registre &registre);
// The decorations follow the manifest (file, source, recipe, parameters).
bool generer_decorations(Registre &registre, const QString &manifeste, const QString &racine_openclipart);
void generer_planche_contact(const Registre &registre, const QString &chemin);

// Geometry shared by the walls and their reflections.
namespace geometrie_mur {
constexpr int largeur = 2520;
constexpr int hauteur = 720;
constexpr int plinthe_haut = 600; // top of the skirting board
constexpr int sol_haut = 618;     // where the floor starts
} // namespace geometrie_mur
