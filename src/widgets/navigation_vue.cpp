/*
 * Changes how a graphics view is navigated, by zooming it or switching its drag mode.
 */
#include "navigation_vue.h"

#include <QGraphicsView>

void zoom_molette_autour_du_pointeur(QGraphicsView *vue, const QPoint &position_vue, int delta_vertical)
{
    // Qt's own anchoring is turned off, or it would move the view as well during the scaling.
    vue->setTransformationAnchor(QGraphicsView::NoAnchor);
    vue->setResizeAnchor(QGraphicsView::NoAnchor);
    const QPointF avant = vue->mapToScene(position_vue);
    const double facteur = delta_vertical > 0 ? 1.1 : 1.0 / 1.1;
    vue->scale(facteur, facteur);
    const QPointF apres = vue->mapToScene(position_vue);
    const QPointF ecart = apres - avant;
    // The gap is in scene units, which translate expects after the scaling.
    vue->translate(ecart.x(), ecart.y());
}

void basculer_glisser_main(QGraphicsView *vue)
{
    vue->setDragMode(vue->dragMode() == QGraphicsView::ScrollHandDrag ? QGraphicsView::NoDrag
                                                                      : QGraphicsView::ScrollHandDrag);
}
