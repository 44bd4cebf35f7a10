#pragma once

#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

#include <optional>

// The pure decisions of the catalogue export page: which artworks are shown,
// under which names they are copied, the thumbnail sizes, and the forms of
// the page's two data files (the width list and the comments).

// The artworks of the catalogue, in the order they were loaded: the loaded
// paths (one per line, line ends and empty lines dropped) that are not in the
// deleted list. A deleted list that could not be read counts as empty.
QStringList oeuvres_exposees(const QStringList &lignes_chargees,
                             const std::optional<QStringList> &lignes_supprimees);

// The file name of a path, whichever separator it uses.
QString nom_fichier_oeuvre(const QString &chemin);

// The names under which the artworks (paths in row order) are copied into
// the data folder and into the archive. Each keeps its own file name unless
// that name is already given to an earlier artwork, is one of the program's
// working files, contains a data key or begins like a family of working
// files: those names would overwrite a working file or be deleted with it.
// A name holding a key or such a beginning has its underscores turned into
// dashes; a name still taken gets "-2", "-3"... before its suffix.
// Names are compared without case, as some file systems do.
QStringList noms_copies_distincts(const QStringList &chemins);

// The thumbnail height for a width, truncated: the width divided by the
// picture's aspect ratio W / H, both divisions in double precision. 0 for a
// picture without size.
int hauteur_vignette(const QSize &image, int largeur);
QSize taille_vignette(const QSize &image, int largeur);

// Thumbnail widths the page offers.
inline constexpr int largeur_vignette_minimum = 50;
inline constexpr int largeur_vignette_maximum = 500;
// The stored list has at least this many lines.
inline constexpr int lignes_largeurs_minimum = 20;
inline constexpr int largeur_vignette_sans_boite = 200;

// The width list as written by the page: one line per position, each ending
// with a line end, the value of each box of the row (positions 0 to
// valeurs.size() - 1) and "200" beyond, at least twenty lines.
QStringList lignes_largeurs_vignettes(const QVector<int> &valeurs_boites);

// The width a box starts with, from the stored list: nothing (a list file
// that exists but cannot be read) gives 200; a position without a line, or
// whose line is not a whole number, gives 50; whole numbers are kept within
// the range of the box.
int largeur_vignette_lue(const std::optional<QStringList> &lignes, int position);

// A comment on its line of the comments file: its line breaks become U+2028,
// so that every comment reads back at its own position. A comment without
// line breaks is stored as it stands.
QString encoder_commentaire(const QString &commentaire);
QString decoder_commentaire(const QString &ligne);

// The comments file: the exhibition comment, then each artwork's comment in
// row order, each followed by a line end.
QString former_commentaires(const QString &commentaire_exposition, const QStringList &commentaires_oeuvres);

// The stored comments read back from the file's lines: the exhibition comment
// first, then the artworks' comments by position.
QStringList analyser_commentaires(const QStringList &lignes);

// The name chosen in a save dialog, with the suffix (".zip", ".pdf") added
// when it has none; a name with any suffix is kept.
QString nom_avec_suffixe_export(const QString &nom, const QString &suffixe);
