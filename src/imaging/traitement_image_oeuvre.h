#pragma once

#include "identifiants_murs.h"
#include "reglages.h"

#include <QRandomGenerator>
#include <QString>
#include <QStringList>
#include <QVector>

#include <array>
#include <memory>
#include <optional>

namespace vips {
class VImage;
}

// A rectangle by its edges, right and bottom excluded.
struct RectangleDecoupe
{
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
    bool operator==(const RectangleDecoupe &autre) const
    {
        return x1 == autre.x1 && y1 == autre.y1 && x2 == autre.x2 && y2 == autre.y2;
    }
};

using CouleurRgb = std::array<int, 3>;

// ---- Arithmetic of the treatments, without any file ----

// Fallbacks when a setting cannot be read.
inline constexpr int baguette_par_defaut = reglage::largeur_baguette_cadre.depart;
inline constexpr int epaisseur_par_defaut = reglage::epaisseur_cadre_ou_toile.depart;
inline constexpr CouleurRgb couleur_bordure_par_defaut{0, 0, 0};
inline constexpr int largeur_bordure_par_defaut = reglage::largeur_bordure_sous_verre.depart;
inline constexpr int hauteur_bordure_par_defaut = reglage::hauteur_bordure_sous_verre.depart;
inline constexpr int gris_baguette = 45;

// "0, 0, 0", "127,127,127": three decimal channels 0 to 255 separated by commas.
std::optional<CouleurRgb> lire_couleur_bordure(const QString &texte);

// True for the reflection box's text, with or without a keyboard accelerator mark.
bool est_marque_reflet(const QString &valeur);

// "mur_003" -> "mur_003_reflet.png"
QString nom_image_reflet_mur(const QString &identifiant_mur);
// 1 -> "image_mur_decoupee_pour_reflexion_001.png"
QString nom_bande_reflet(int numero);

// The vertical strips a reflection image of largeur x hauteur is cut into, left to right.
QVector<RectangleDecoupe> bandes_reflet(int largeur, int hauteur, int nombre);

// Which of nombre_bandes listed strips the artwork of this index gets: the
// index itself while it is in the list, otherwise one of the first three
// drawn uniformly. -1 when there is no strip at all.
int position_bande_reflet(int index, int nombre_bandes, QRandomGenerator &hasard);

// The intensity as a mask value: above 255 acts as 255, below 0 as 0.
int intensite_effective(int intensite);
// One channel of the blend: (strip x I + picture x (255 - I)) / 255, rounded.
int melange_reflet(int canal_image, int canal_bande, int intensite);

// The GIF window's path along the wall for an offset d between frames: every
// 500 x 720 rectangle from x = 0 while its right edge stays within 2500.
// Nothing for an offset that is not a positive number.
std::optional<QVector<RectangleDecoupe>> chemin_decoupe_gif(int decalage);

// ---- The treatments on files, every location given ----
// Each reads its input, computes, and replaces its output atomically; false
// when anything fails, the output then being left as it was.

// A black band of epaisseur pixels, then a band of RGB (45, 45, 45) of
// baguette pixels around the picture, drawn opaque (RGB).
bool encadrer_image(const QString &entree, const QString &sortie, int baguette, int epaisseur);

// The picture extended by largeur pixels left and right and hauteur pixels
// top and bottom in the given colour; transparency is kept.
bool ajouter_bordure_sous_verre(const QString &entree, const QString &sortie, const CouleurRgb &couleur,
                                int largeur, int hauteur);

// Cuts the reflection image into nombre vertical strips written as
// image_mur_decoupee_pour_reflexion_001.png... in repertoire_sortie. The
// strips are replaced as a set: on failure they are left as they were, or,
// when a rename failed part-way, all removed (the next cut writes them).
bool decouper_bandes_reflet(const QString &image_reflet, const QString &repertoire_sortie, int nombre);

// Blends the strip chosen for index (listed from repertoire_bandes) into the
// picture image_selectionnee with the given intensity: the strip is first
// stretched to the picture's size and saved as
// image_mur_redimensionnee_pour_reflet.png in repertoire_bandes, and brought
// to the picture's layout.
bool melanger_bande_reflet(const QString &image_selectionnee, const QString &repertoire_bandes, int index,
                           int intensite, QRandomGenerator &hasard);

// ---- The treatments of the selected artwork, settings from the data files ----

class Traitement_Image_Oeuvre final
{
public:
    // Reads the working image and the frame settings, as they are now.
    Traitement_Image_Oeuvre();
    ~Traitement_Image_Oeuvre();
    Traitement_Image_Oeuvre(const Traitement_Image_Oeuvre &) = delete;
    Traitement_Image_Oeuvre &operator=(const Traitement_Image_Oeuvre &) = delete;

    // Where the walls' reflection images are looked for; ressources_tolvani by default.
    void definir_repertoire_ressources(const QString &repertoire);
    // Makes the random choice of a strip repeatable.
    void semer_hasard(quint32 graine);

    // Reflection first (when asked for), then the frame around the picture.
    // False when there is no working image or the frame cannot be drawn.
    bool cadre_noir_classique();
    // The coloured border around the working image as opened at construction,
    // then the reflection over picture and border.
    bool sous_verre_avec_bordure();
    // The reflection on the working image when the reflection box is ticked;
    // true only when a reflection was blended in.
    bool traitement_final_reflet_sur_oeuvre();
    // The four strips of the chosen wall's reflection image, in the data directory.
    bool decoupe_morcellement_fond_pour_reflet();
    // Blends the strip of the selected artwork's index into image_selectionnee.
    bool mise_en_place_reflet(const QString &image_selectionnee);
    // The GIF crop path for the offset chosen on the export page.
    std::optional<QVector<RectangleDecoupe>> decalage_points_gif_anim() const;

    bool image_ouverte() const { return img != nullptr; }

    static constexpr int nbre_ouvres = 4;
    const QString chemin_repertoire_donnees;
    const QString img_traitement;
    const int largeur_baguette_cadre;
    const int epaisseur_cadre_ou_toile;

    // The two frame settings, read once at construction.
    struct ReglagesCadre;

private:
    explicit Traitement_Image_Oeuvre(const ReglagesCadre &cadre);

    std::unique_ptr<vips::VImage> img;
    QString repertoire_ressources;
    QRandomGenerator hasard;
};
