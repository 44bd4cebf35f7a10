#pragma once

#include <QSize>
#include <QSizeF>
#include <QString>

// An artwork is hung at its real size: what the size question offers first,
// and the picture the item shows for it.

// What a work without any stated size is given: a long side of 60 cm.
inline constexpr double cote_oeuvre_par_defaut_cm = 60;
// Items of artworks show at most this many pixels on their longer side,
// unless the wall needs more (see taille_pixmap_oeuvre).
inline constexpr int cote_pixmap_oeuvre = 400;

// A long side of 60 cm in the ratio of these pixels (one decimal).
QSizeF taille_par_defaut(const QSize &pixels);

// What the size question offers for this file of these upright pixels: the
// size last given to the same file, else the one its resolution states,
// else taille_par_defaut().
QSizeF taille_proposee_oeuvre(const QString &chemin, const QSize &pixels);

// The pixmap an artwork item shows from a picture of size source when the
// wall needs besoin pixels: the picture shrunk to 400 on its longer side
// when that is enough, else to what the wall needs, never past the picture's
// own size (a larger pixmap would only be blurred further); but always such
// that the item's scale stays within what the exhibition file accepts
// (echelle_minimum to echelle_maximum): a tiny work gets a smaller pixmap, a
// huge one a larger one.
QSize taille_pixmap_oeuvre(const QSize &source, const QSizeF &besoin);
