#pragma once

#include <QPoint>

class QGraphicsView;

// Wheel zoom shared by the wall view and the viewer: scale by 1.1 for a
// positive vertical delta, by 1/1.1 otherwise, keeping the scene point under
// the pointer (position in the view's own coordinates) where it is.
void zoom_molette_autour_du_pointeur(QGraphicsView *vue, const QPoint &position_vue, int delta_vertical);

// Toggles the view between hand-drag and no drag.
void basculer_glisser_main(QGraphicsView *vue);
