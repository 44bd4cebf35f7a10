#pragma once

#include <QGraphicsPixmapItem>

// An artwork or decoration hung on the wall: movable, selectable, focusable;
// the pointer turns into an open hand over it to show that it can be moved.
class MonGraphiquePixmapItemOeuvre final : public QGraphicsPixmapItem
{
public:
    enum { Type = UserType + 2 };

    explicit MonGraphiquePixmapItemOeuvre(const QPixmap &pixmap = QPixmap(), QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }

protected:
    void hoverEnterEvent(QGraphicsSceneHoverEvent *event) override;
    void hoverLeaveEvent(QGraphicsSceneHoverEvent *event) override;
};
