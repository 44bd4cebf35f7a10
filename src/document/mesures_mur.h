#pragma once

#include <QString>

#include <optional>

// The real size of a built-in wall: each wall picture is a photograph of a
// wall of known scale, and the floor line is where the wall meets the floor.
//
// The resource generator writes them to "ressources_tolvani/mesures_murs.tsv",
// UTF-8, one wall a line ending with a line feed:
//
//     mur_001<TAB>2<TAB>618
//
// the wall's identifier, its scale in pixels per centimetre (digits with an
// optional fraction after a point: no sign, no exponent, no spaces) and the
// pixel row of its floor line (digits). Lines starting with '#' are comments
// and empty lines are skipped; any other line that is not exactly this is
// malformed. A wall named on no line, or on a malformed or repeated one, has
// no measures in the file.

inline constexpr char nom_fichier_mesures_murs[] = "mesures_murs.tsv";

// What a wall falls back to: the scale the pictures are drawn at unless
// their drawing says otherwise, and the size of the built-in pictures when
// the picture itself cannot be read.
inline constexpr double echelle_mur_par_defaut = 3.0;
inline constexpr int largeur_mur_par_defaut = 2520;
inline constexpr int hauteur_mur_par_defaut = 720;
// Scales outside these are no photograph of a wall the program shows.
inline constexpr double echelle_mur_minimum = 0.5;
inline constexpr double echelle_mur_maximum = 50.0;
// The file is a few hundred bytes: anything far larger is not it.
inline constexpr qint64 taille_fichier_mesures_maximale = 64 * 1024;

struct MesuresMur
{
    // Pixels per centimetre, the same across and up the picture.
    double echelle = echelle_mur_par_defaut;
    // The pixel row whose top edge is the floor line: rows above it are wall.
    int rang_sol = hauteur_mur_par_defaut - 1;
    int largeur = largeur_mur_par_defaut;
    int hauteur = hauteur_mur_par_defaut;
    bool operator==(const MesuresMur &autre) const
    {
        return echelle == autre.echelle && rang_sol == autre.rang_sol && largeur == autre.largeur &&
               hauteur == autre.hauteur;
    }
};

// The fallback for a picture of that size: the default scale, the floor on its bottom row.
MesuresMur mesures_par_defaut(int largeur, int hauteur);

// One line of the file: identifier, scale, floor row; nothing for a malformed line.
struct EntreeMesuresMur
{
    QString identifiant;
    double echelle = 0;
    int rang_sol = 0;
};
std::optional<EntreeMesuresMur> lire_ligne_mesures_mur(const QString &ligne);

// The measures of a wall from a resource folder holding the file and the
// picture "<identifiant>.png", whose header gives its size; nothing when the
// file, the entry or the picture is missing or unreadable, or when the scale
// or the floor row is absurd for that picture. raison then says why, for the
// diagnostic.
std::optional<MesuresMur> lire_mesures_mur(const QString &dossier, const QString &identifiant,
                                           QString *raison = nullptr);

// The measures of a built-in wall ("mur_001"...) from the program's
// resources; a wall without readable measures gets the fallback, and a
// diagnostic line says so.
MesuresMur mesures_mur(const QString &identifiant);
MesuresMur mesures_mur_dans(const QString &dossier, const QString &identifiant);
