#pragma once

#include "mesures_mur.h"

#include <QPointF>
#include <QSizeF>

struct ElementMur;
struct PoseElement;

// How the wall view places an item, in wall pixels: the position of its
// local origin, a uniform scale and a turn, both about that origin.
struct PoseItem
{
    QPointF position;
    qreal echelle = 1;
    qreal rotation = 0;
};

// The one place where an item's placement in pixels and an element's pose
// in centimetres meet; taille_locale is the item's own size before scaling.
PoseElement pose_en_cm(const MesuresMur &mesures, const PoseItem &pose, const QSizeF &taille_locale);
PoseItem pose_en_pixels(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille_locale);

// The size an element is shown at, in centimetres, before turning.
QSizeF taille_en_cm(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille_locale);

// The size of the item an element is shown by, before scaling: its picture,
// its panel, or its text laid out in its font.
QSizeF taille_locale(const ElementMur &element);
