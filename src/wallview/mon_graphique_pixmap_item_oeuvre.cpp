/*
 * Makes the item respond to the mouse and keyboard, and pairs the two hover handlers so that the
 * cursor set on entering is dropped on leaving.
 */
#include "mon_graphique_pixmap_item_oeuvre.h"

#include <QCursor>

MonGraphiquePixmapItemOeuvre::MonGraphiquePixmapItemOeuvre(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
    setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable | QGraphicsItem::ItemIsFocusable);
    // Hover events are off by default; without this neither handler below would be called.
    setAcceptHoverEvents(true);
}

void MonGraphiquePixmapItemOeuvre::hoverEnterEvent(QGraphicsSceneHoverEvent *event)
{
    setCursor(Qt::OpenHandCursor);
    QGraphicsPixmapItem::hoverEnterEvent(event);
}

void MonGraphiquePixmapItemOeuvre::hoverLeaveEvent(QGraphicsSceneHoverEvent *event)
{
    unsetCursor();
    QGraphicsPixmapItem::hoverLeaveEvent(event);
}
