/*
 * Hands the parent to QGraphicsScene, which makes it the scene's owner.
 */
#include "ma_scene.h"

MaScene::MaScene(QObject *parent) : QGraphicsScene(parent)
{
}
