/*
 * Finds the rows of a picture that hold visible pixels, then turns that band into the scale and
 * position of a decoration standing on the floor or hung at a given height. Both placements take
 * the band in the item's own pixels, share one scale computation and leave the rotation at its
 * default of 0.
 */
#include "pose_decoration.h"

#include "geometrie_mur.h"

std::optional<BandeObjet> bande_visible(const QImage &image)
{
    // One known format lets each scan line be read as QRgb with plain alpha, whatever format the
    // picture came in.
    const QImage source = image.convertToFormat(QImage::Format_ARGB32);
    int haut = -1, bas = -1;
    for (int y = 0; y < source.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x)
            // The same trace the resource generator crops at.
            if (qAlpha(ligne[x]) > 3) {
                if (haut < 0)
                    haut = y;
                bas = y;
                break;
            }
    }
    if (haut < 0)
        return std::nullopt;
    // The bottom is one past the last visible row, so bas - haut counts rows: rows 10 to 19 give
    // 10 and 20.
    return BandeObjet{qreal(haut), qreal(bas + 1)};
}

namespace {

qreal echelle_objet(const GeometrieMur &geometrie, const BandeObjet &bande, std::optional<double> hauteur_cm)
{
    const qreal visible = bande.bas - bande.haut;
    // An object 200 px tall that must span 100 px on the wall gets 0.5. The test on visible keeps
    // an empty band from dividing by zero.
    return hauteur_cm && visible > 0 ? geometrie.longueur_en_pixels(*hauteur_cm) / visible : 1.0;
}

} // namespace

PoseItem pose_decoration_au_sol(const MesuresMur &mesures, const QSizeF &taille_locale,
                                const BandeObjet &bande, std::optional<double> hauteur_cm, qreal centre_x)
{
    const GeometrieMur geometrie(mesures);
    PoseItem pose;
    pose.echelle = echelle_objet(geometrie, bande, hauteur_cm);
    // The floor line is the top edge of the floor row.
    const QPointF sol = geometrie.en_pixels(QPointF(0, 0));
    // Rows below the object fall under the floor line: with bas 180 and scale 0.5, the item's
    // origin lies 90 px above it.
    pose.position =
        QPointF(centre_x - taille_locale.width() * pose.echelle / 2, sol.y() - bande.bas * pose.echelle);
    return pose;
}

PoseItem pose_decoration_au_mur(const MesuresMur &mesures, const QSizeF &taille_locale,
                                const BandeObjet &bande, std::optional<double> hauteur_cm, qreal centre_x,
                                double centre_cm)
{
    const GeometrieMur geometrie(mesures);
    PoseItem pose;
    pose.echelle = echelle_objet(geometrie, bande, hauteur_cm);
    const QPointF centre = geometrie.en_pixels(QPointF(0, centre_cm));
    pose.position = QPointF(centre_x - taille_locale.width() * pose.echelle / 2,
                            centre.y() - (bande.haut + bande.bas) / 2 * pose.echelle);
    return pose;
}
