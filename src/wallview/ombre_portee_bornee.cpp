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
    if (surface_entiere <= surface_entiere_max && (image || visible.contains(entier))) {
        m_surface_derniere_ombre = surface_entiere;
        QGraphicsDropShadowEffect::draw(peintre);
        return;
    }

    // A shadow pixel comes from the item's pixels up to the offset and a few
    // blur radii away: beyond that Qt's blur leaves less than one level.
    // Values far beyond what the interface offers (radius 80, offset 100)
    // widen it no further, so the work stays bounded by the visible part.
    const int portee = qCeil(std::min(3 * qAbs(blurRadius()), 300.0)) + 4;
    const QPointF decalage = offset();
    const int marge_x = portee + qCeil(std::min(qAbs(decalage.x()), 300.0));
    const int marge_y = portee + qCeil(std::min(qAbs(decalage.y()), 300.0));
    QRect zone = visible.adjusted(-marge_x, -marge_y, marge_x, marge_y).intersected(entier);
    if (zone.isEmpty()) {
        m_surface_derniere_ombre = 0;
        drawSource(peintre);
        return;
    }
    // The blur halves the picture from its corner: partial paints of one
    // item start on the same parity, so that their shadows join.
    zone.setLeft(zone.left() - ((zone.left() - entier.left()) & 1));
    zone.setTop(zone.top() - ((zone.top() - entier.top()) & 1));
    m_surface_derniere_ombre = qint64(zone.width()) * zone.height();

    QImage source(zone.size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHints(peintre->renderHints());
        p.setWorldTransform(vers_ecran * QTransform::fromTranslate(-zone.left(), -zone.top()));
        drawSource(&p);
    }
    QImage deplacee(zone.size(), QImage::Format_ARGB32_Premultiplied);
    deplacee.fill(Qt::transparent);
    {
        QPainter p(&deplacee);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(decalage, source);
    }
    QImage ombre(zone.size(), QImage::Format_ARGB32_Premultiplied);
    ombre.fill(Qt::transparent);
    {
        QPainter p(&ombre);
        qt_blurImage(&p, deplacee, blurRadius(), false, true);
    }
    {
        QPainter p(&ombre);
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(ombre.rect(), color());
    }

    peintre->save();
    peintre->setWorldTransform(QTransform());
    peintre->drawImage(zone.topLeft(), ombre);
    peintre->restore();
    drawSource(peintre);
}
