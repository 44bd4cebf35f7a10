#pragma once

#include "exposition.h"
#include "mesures_mur.h"
#include "pose_element.h"

#include <QPair>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVector>

// How curators arrange a row of works: centres on the eye line, edges or
// centres aligned, equal gaps. Each function takes identities of elements of
// one wall (those of the first one found's wall; others, and identities that
// name nothing, are left out) and gives their new poses, for commande_poses().

// The rectangle an element covers on its wall, in centimetres from the
// wall's left edge and from the floor line (y upwards); a turned element
// covers the box around it.
struct EmpriseElement
{
    double gauche = 0;
    double droite = 0;
    double bas = 0;
    double haut = 0;
    double largeur() const { return droite - gauche; }
    double hauteur() const { return haut - bas; }
};
EmpriseElement emprise_en_cm(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille_locale);

// The new poses of an arrangement, or why it cannot be made.
struct Disposition
{
    QVector<QPair<QString, PoseElement>> poses;
    // The reason shown to the user, in French; empty when it can be made.
    QString refus;
};

enum class Alignement {
    hauts,
    bas,
    centres,
};

// Each centre at this height above the floor line, x unchanged. One
// element is enough: hanging a single work on the eye line is the usual case.
Disposition centrage_ligne_des_yeux(const Exposition &exposition, const QStringList &identites,
                                    double hauteur_cm);
// As drawing programs do: tops to the highest top, bottoms to the lowest
// bottom, centres to the middle of the box around them all; x unchanged.
// At least two elements.
Disposition alignement(const Exposition &exposition, const QStringList &identites, Alignement sorte);
// The leftmost and the rightmost (by centre) stay; those between, in the
// order of their centres, are placed so that the gaps between neighbouring
// boxes are equal; y unchanged. At least three elements.
Disposition repartition_egale(const Exposition &exposition, const QStringList &identites);
// Side by side in the order of their centres, this gap between neighbouring
// boxes, the row centred on the wall's width; y unchanged. At least two
// elements; a gap below 0 or wider than the wall is refused.
Disposition repartition_avec_ecart(const Exposition &exposition, const QStringList &identites,
                                   double ecart_cm);
