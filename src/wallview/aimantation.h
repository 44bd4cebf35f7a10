#pragma once

#include "mesures_mur.h"

#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>

#include <optional>

// What a drag with the mouse snaps to and what it reads out, in wall pixels
// (the scene's units, y downwards). No widget: the wall view gives the boxes.

// How close, in screen pixels, a guide must be to catch the dragged selection.
inline constexpr double seuil_aimantation_ecran = 8;

// That distance in wall pixels at this zoom (screen pixels per wall pixel).
double seuil_aimantation(double zoom);

// What catches the dragged selection on each axis, if anything.
enum class SorteGuide {
    aucune,
    ligne_des_yeux,
    centre,
    bord,
};

struct Aimantation
{
    // What to add to the selection's position.
    QPointF decalage;
    // The guide that holds on each axis: a vertical line at x for the
    // horizontal pull, a horizontal line at y for the vertical one.
    SorteGuide sorte_x = SorteGuide::aucune;
    SorteGuide sorte_y = SorteGuide::aucune;
    double guide_x = 0;
    double guide_y = 0;
};

// The pull on the dragged box (the box around the whole selection): its
// centre onto the eye line (ligne_des_yeux, a row of the wall picture) and
// its vertical centre line onto another box's; its left and right edges onto
// other boxes' left and right edges, its top and bottom onto their tops and
// bottoms. Only what lies within seuil pulls, and on each axis the nearest
// wins (on a tie, the eye line, then centres, then edges).
Aimantation aimanter(const QRectF &boite, const QVector<QRectF> &autres, std::optional<double> ligne_des_yeux,
                     double seuil);

// What the wall view reads out beside a dragged box, in centimetres: the gap
// to the nearest box on its left and on its right among those its height
// overlaps (to the wall's end when there is none), and the height of its
// centre above the floor line.
struct Reperes
{
    double ecart_gauche_cm = 0;
    double ecart_droite_cm = 0;
    double hauteur_centre_cm = 0;
};
Reperes reperes_glissement(const QRectF &boite, const QVector<QRectF> &autres, const MesuresMur &mesures);

// A length in centimetres as the interface writes it: one decimal, the
// language's decimal separator ("42,5").
QString texte_centimetres(double cm);
