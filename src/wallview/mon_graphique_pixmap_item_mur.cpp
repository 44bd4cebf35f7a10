/*
 * Passes picture and parent to the base class, changing no default.
 */
#include "mon_graphique_pixmap_item_mur.h"

MonGraphiquePixmapItemMur::MonGraphiquePixmapItemMur(const QPixmap &pixmap, QGraphicsItem *parent)
    : QGraphicsPixmapItem(pixmap, parent)
{
}
