#include "placement_copie_traitee.h"

#include <QTransform>

#include <algorithm>

PlacementCopieTraitee placement_copie_traitee(const QSizeF &affichee, const QSize &image_avant,
                                              const QSize &image_apres, const QPointF &position,
                                              qreal rotation, qreal echelle)
{
    if (affichee.isEmpty() || image_avant.isEmpty() || image_apres.isEmpty())
        return {affichee.toSize(), position};

    // Item units per working image pixel.
    const qreal k =
        std::min(affichee.width() / image_avant.width(), affichee.height() / image_avant.height());
    const QPointF image_dans_l_ancien((affichee.width() - image_avant.width() * k) / 2.0,
                                      (affichee.height() - image_avant.height() * k) / 2.0);
    const QPointF image_dans_la_copie((image_apres.width() - image_avant.width()) / 2.0 * k,
                                      (image_apres.height() - image_avant.height()) / 2.0 * k);

    // Both items turn and scale alike about their origin: the picture's corner
    // in the scene must be the same for both.
    QTransform transformation;
    transformation.rotate(rotation);
    transformation.scale(echelle, echelle);
    const QPointF decalage =
        transformation.map(image_dans_l_ancien) - transformation.map(image_dans_la_copie);
    return {QSize(qMax(1, qRound(image_apres.width() * k)), qMax(1, qRound(image_apres.height() * k))),
            position + decalage};
}
