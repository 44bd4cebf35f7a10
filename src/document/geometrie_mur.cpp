/*
 * Converts points between pixels and centimetres: at scale 2, floor row 618, pixel (100, 418)
 * becomes (50, 100) cm.
 */
#include "geometrie_mur.h"

QPointF GeometrieMur::en_centimetres(const QPointF &pixels) const
{
    return {pixels.x() / mesures_.echelle, (mesures_.rang_sol - pixels.y()) / mesures_.echelle};
}

QPointF GeometrieMur::en_pixels(const QPointF &centimetres) const
{
    return {centimetres.x() * mesures_.echelle, mesures_.rang_sol - centimetres.y() * mesures_.echelle};
}
