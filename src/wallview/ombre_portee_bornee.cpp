#include "ombre_portee_bornee.h"

#include <QImage>
#include <QPaintDevice>
#include <QPainter>
#include <QtMath>

#include <algorithm>

// Qt's blur, exported by Qt Widgets for its blur and shadow effects: the
// partial shadow is blurred exactly as the whole one.
extern Q_WIDGETS_EXPORT void qt_blurImage(QPainter *p, QImage &blurImage, qreal radius, bool quality,
                                          bool alphaOnly, int transposed = 0);

void flou_ombre_qt(QPainter &peintre, QImage &image, qreal rayon)
{
    qt_blurImage(&peintre, image, rayon, false, true);
}

OmbrePorteeBornee::OmbrePorteeBornee(QObject *parent) : QGraphicsDropShadowEffect(parent)
{
}

void OmbrePorteeBornee::draw(QPainter *peintre)
{
    const QTransform vers_ecran = peintre->worldTransform();
    const QRect entier =
        vers_ecran.mapRect(boundingRectFor(sourceBoundingRect(Qt::LogicalCoordinates))).toAlignedRect();
    const QPaintDevice *support = peintre->device();
    QRect visible;
    if (support)
        visible = QRect(0, 0, support->width(), support->height());
    if (peintre->hasClipping())
        visible &= vers_ecran.mapRect(peintre->clipBoundingRect()).toAlignedRect();
    // A picture (the wall capture) keeps Qt's whole shadow; the screen has it
    // only for an item it shows whole, the rest of its shadow being out of sight.
    const bool image = support && support->devType() == QInternal::Image;
    const qint64 surface_entiere = qint64(entier.width()) * entier.height();
    if (surface_entiere <= surface_ombre_entiere_max && (image || visible.contains(entier))) {
        m_surface_derniere_ombre = surface_entiere;
        QGraphicsDropShadowEffect::draw(peintre);
        return;
    }

    const QPointF decalage = offset();
    const QRect zone = zone_ombre_bornee(entier, visible, blurRadius(), decalage);
    if (zone.isEmpty()) {
        m_surface_derniere_ombre = 0;
        drawSource(peintre);
        return;
    }
    m_surface_derniere_ombre = qint64(zone.width()) * zone.height();

    QImage source(zone.size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHints(peintre->renderHints());
        p.setWorldTransform(vers_ecran * QTransform::fromTranslate(-zone.left(), -zone.top()));
        drawSource(&p);
    }
    const QImage ombre = image_ombre(source, decalage, blurRadius(), color(), flou_ombre_qt);

    peintre->save();
    peintre->setWorldTransform(QTransform());
    peintre->drawImage(zone.topLeft(), ombre);
    peintre->restore();
    drawSource(peintre);
}
