#pragma once

#include <QString>

#include <optional>

// The real size of the built-in decorations: each picture shows one object
// (a figure, a chair, a plant...) of a known height, which the program shows
// at that height on any wall.
//
// The resource generator writes them to
// "ressources_tolvani/hauteurs_decorations.tsv", UTF-8, one picture a line
// ending with a line feed:
//
//     personnage_entier_001.png<TAB>178<TAB>3<TAB>796
//
// the picture's file name (lower-case letters, digits and '_', then ".png"),
// the real height of the drawn object in centimetres (digits with an
// optional fraction after a point: no sign, no exponent, no spaces) and the
// first and last pixel rows the object takes in the picture (digits, the
// first no greater than the last): its contact shadow on the floor, when it
// has one, lies below the last. An object hung on the wall (an empty frame,
// a clock, an exit sign) has a fifth field: "yeux" when its centre goes on
// the eye line, else the height of its centre above the floor in
// centimetres, written as the height is. Lines starting with '#' are comments and
// empty lines are skipped; any other line that is not exactly this is
// malformed and ignored. A picture named on no well-formed line, or on
// several, has no height.

inline constexpr char nom_fichier_hauteurs_decorations[] = "hauteurs_decorations.tsv";

// Heights outside these are no object that stands in a gallery.
inline constexpr double hauteur_decoration_minimale = 1.0;
inline constexpr double hauteur_decoration_maximale = 1000.0;
// The file is a few kilobytes: anything far larger is not it.
inline constexpr qint64 taille_fichier_hauteurs_maximale = 256 * 1024;

// Where an object goes when it is added: standing on the floor, or hung,
// its centre on the eye line or at a height of its own.
enum class AccrochageDecoration {
    au_sol,
    ligne_des_yeux,
    au_mur,
};

struct HauteurDecoration
{
    QString fichier;
    double hauteur_cm = 0;
    int rang_haut = 0;
    int rang_bas = 0;
    AccrochageDecoration accrochage = AccrochageDecoration::au_sol;
    // The centre's height above the floor, for au_mur.
    double centre_cm = 0;
    bool operator==(const HauteurDecoration &autre) const
    {
        return fichier == autre.fichier && hauteur_cm == autre.hauteur_cm && rang_haut == autre.rang_haut &&
               rang_bas == autre.rang_bas && accrochage == autre.accrochage && centre_cm == autre.centre_cm;
    }
};

// One line of the file; nothing for a malformed line.
std::optional<HauteurDecoration> lire_ligne_hauteur_decoration(const QString &ligne);

// The entry of that picture in the file of a resource folder; nothing when
// the file is missing, unreadable or too large, or the picture has no
// well-formed line of its own: raison then says why. Each malformed line
// met is ignored with a diagnostic.
std::optional<HauteurDecoration> lire_hauteur_decoration(const QString &dossier, const QString &fichier,
                                                         QString *raison = nullptr);

// The same from the program's resources; a diagnostic says why a picture has none.
std::optional<HauteurDecoration> hauteur_decoration(const QString &fichier);
