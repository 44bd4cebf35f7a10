#pragma once

#include <QGraphicsScene>

// The scene of the wall view. Its own rectangle is never set: it grows with
// every item ever placed on it.
class MaScene final : public QGraphicsScene
{
    Q_OBJECT
public:
    explicit MaScene(QObject *parent = nullptr);
};
