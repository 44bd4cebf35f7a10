#pragma once

#include "mesures_mur.h"

#include <QPointF>
#include <QSizeF>

// The one place where wall pixels become centimetres and back. A point in
// centimetres is measured from the wall's left edge (x, to the right) and
// from the floor line (y, upwards); in pixels, from the picture's top left
// corner (y downwards), as the picture is drawn.
class GeometrieMur final
{
public:
    explicit GeometrieMur(const MesuresMur &mesures) : mesures_(mesures) {}

    const MesuresMur &mesures() const { return mesures_; }

    QPointF en_centimetres(const QPointF &pixels) const;
    QPointF en_pixels(const QPointF &centimetres) const;

    // Lengths and sizes, which have no origin: the same scale both ways.
    double longueur_en_centimetres(double pixels) const { return pixels / mesures_.echelle; }
    double longueur_en_pixels(double centimetres) const { return centimetres * mesures_.echelle; }
    QSizeF taille_en_centimetres(const QSizeF &pixels) const { return pixels / mesures_.echelle; }
    QSizeF taille_en_pixels(const QSizeF &centimetres) const { return centimetres * mesures_.echelle; }

    // The wall's real width, and its height from the floor line to the picture's top.
    double largeur_cm() const { return mesures_.largeur / mesures_.echelle; }
    double hauteur_cm() const { return mesures_.rang_sol / mesures_.echelle; }

private:
    MesuresMur mesures_;
};
