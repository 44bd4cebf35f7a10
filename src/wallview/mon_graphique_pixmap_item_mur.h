#pragma once

#include <QGraphicsPixmapItem>

// The wall photograph (or the start logo): no flags, so it can be neither
// moved nor selected.
class MonGraphiquePixmapItemMur final : public QGraphicsPixmapItem
{
public:
    enum { Type = UserType + 1 };

    explicit MonGraphiquePixmapItemMur(const QPixmap &pixmap, QGraphicsItem *parent = nullptr);
    int type() const override { return Type; }
};
