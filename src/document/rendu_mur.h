#pragma once

#include "exposition.h"

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>

#include <functional>

class QPainter;

// Blurs a shadow's picture (only its alpha counts) by the radius, in the
// picture's pixels, and draws the result with the painter at (0, 0).
using FlouOmbre = std::function<void(QPainter &peintre, QImage &image, qreal rayon)>;

// libvips' Gaussian (flou_alpha.h): the shadows' blur where no other is given.
void flou_ombre_gaussien(QPainter &peintre, QImage &image, qreal rayon);

struct OptionsRendu
{
    // The rectangle of the wall painted, in wall pixels; empty for the whole
    // wall picture (the size its measures give).
    QRectF source;
    // The picture's size, onto which that rectangle is stretched; empty for
    // the rectangle's own size.
    QSize taille;
    // The wall view gives Qt's own blur, so that a picture painted here is
    // the one the view shows.
    FlouOmbre flou = flou_ombre_gaussien;
};

// Paints a wall of the exhibition without any view: its picture at the
// wall's top left corner, at its own size in wall pixels, then its elements
// in stacking order, each with its shadow, as the wall view draws them.
// What the picture does not cover stays transparent. Any thread: only
// pictures and fonts are used.
QImage rendre_mur(const MurExposition &mur, const QImage &fond, const OptionsRendu &options = {});

// The shadow of an offscreen picture of an element, as Qt's drop shadow
// makes it: the picture's alpha moved by the offset, blurred and coloured;
// the same size as the picture, to be drawn where it is.
QImage image_ombre(const QImage &source, const QPointF &decalage, qreal rayon, const QColor &couleur,
                   const FlouOmbre &flou);

// A shadow is made from an offscreen picture of its element. Up to this many
// pixels the picture holds the whole element and its shadow; beyond, only
// the part that can reach the visible rectangle.
inline constexpr qint64 surface_ombre_entiere_max = qint64(2048) * 2048;

// The part of `entiere` (the element and its shadow, in device pixels) an
// offscreen picture must hold for the shadow to be right within `visible`:
// the visible rectangle widened by the blur's reach and the offset (both
// capped, values far beyond what the interface offers widen it no further),
// starting on the same parity as `entiere` so that partial pictures of one
// element blur alike.
QRect zone_ombre_bornee(const QRect &entiere, const QRect &visible, qreal rayon, const QPointF &decalage);
