#pragma once

#include <QPointF>
#include <QSize>
#include <QSizeF>

// Where the treated copy of an artwork hangs so that its picture covers
// exactly what the replaced item showed: the frame or the glass border grows
// around the picture, never moves it.
struct PlacementCopieTraitee
{
    QSize taille_pixmap; // the copy's pixmap, in item units
    QPointF position;    // the copy's position; rotation and scale are the replaced item's
};

// affichee: the replaced item's pixmap size; image_avant and image_apres: the
// working image before and after the treatment, the picture centred in the
// latter (frame and border are even on opposite sides). position, rotation
// (degrees, about the item's origin) and echelle: the replaced item's. Should
// the picture's proportions differ from what the item showed, it is fitted
// and centred within it. Nothing sensible comes from empty sizes: the copy
// then takes the replaced item's place at its pixmap size.
PlacementCopieTraitee placement_copie_traitee(const QSizeF &affichee, const QSize &image_avant,
                                              const QSize &image_apres, const QPointF &position,
                                              qreal rotation, qreal echelle);
