#pragma once

#include "disposition.h"
#include "exposition.h"

#include <QPointF>
#include <QSizeF>
#include <QVector>

#include <optional>

// Where a new element lands on its wall: in the first free place from the
// left, as a curator hangs a row, rather than over what is already hung.
// Everything in centimetres (see disposition.h for the boxes).

// The gap a new label keeps from the work it goes with, and from the rest.
inline constexpr double ecart_cartel_cm = 10;

// Where the new element's centre goes; libre is false when no free place
// was left and it went to the fallback (the wall's middle).
struct PlaceNouvelle
{
    QPointF centre;
    bool libre = true;
};

// The boxes of every element of the wall.
QVector<EmpriseElement> emprises_du_mur(const MurExposition &mur);

// The left edge of the first place from the left for a box this wide,
// spanning bas to haut: one gap from the wall's left end, then moved right
// past every box it would overlap or come nearer to than the gap; it must
// end a gap before the wall's right end. Nothing when no such place is left.
std::optional<double> premiere_place_libre(const QVector<EmpriseElement> &occupees, double largeur_mur,
                                           double largeur, double bas, double haut, double ecart);

// A new artwork of that size: centred on the eye line, at the first free
// place from the left; else in the middle of the wall on the eye line.
PlaceNouvelle place_nouvelle_oeuvre(const MurExposition &mur, const QSizeF &taille, double hauteur_yeux,
                                    double ecart);

// The artwork hung last on the current wall (the latest of the register
// still there); nullptr when none is.
const ElementExposition *derniere_oeuvre(const Exposition &exposition);

// A new panel or text of that size, its centre at label height: beside the
// artwork hung last (to its right, ecart_cartel_cm between the boxes); when
// there is none or the wall ends before, the first free place from the
// left; else the middle of the wall.
PlaceNouvelle place_nouveau_cartel(const MurExposition &mur, const ElementExposition *derniere,
                                   const QSizeF &taille, double hauteur_cartel);
