#pragma once

#include "rendu_mur.h"

#include <QGraphicsDropShadowEffect>

class QImage;
class QPainter;

// Qt's blur, for the wall's renderer (rendu_mur.h): the wall capture's
// shadows are then those of the view.
void flou_ombre_qt(QPainter &peintre, QImage &image, qreal rayon);

// The drop shadow of the items on the wall. Qt's own shadow renders the whole
// item at screen scale at every paint, which a deep zoom makes endless. Into
// a picture, while that rendering stays within surface_ombre_entiere_max pixels (as
// every item of the wall capture does), the shadow is Qt's own, so the
// capture is unchanged; on the screen, so is the shadow of an item shown
// whole. Otherwise only the part of the item the painter can show, widened
// by the reach of the blur and the offset, is rendered, and the shadow is
// made from it the way Qt makes it (offset and blur in screen pixels).
class OmbrePorteeBornee final : public QGraphicsDropShadowEffect
{
    Q_OBJECT
public:
    static constexpr qint64 surface_entiere_max = surface_ombre_entiere_max;

    explicit OmbrePorteeBornee(QObject *parent = nullptr);

    // Pixels of the offscreen picture the last paint of the shadow worked on, 0 before any.
    qint64 surface_derniere_ombre() const { return m_surface_derniere_ombre; }

protected:
    void draw(QPainter *peintre) override;

private:
    qint64 m_surface_derniere_ombre = 0;
};
