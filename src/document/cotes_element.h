#pragma once

#include "actions_mur.h"
#include "commandes_exposition.h"
#include "exposition.h"

#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

// The measures of one element as the workshop's fields show them, in
// centimetres, and the change a typed value makes.

// Where the centre of what is drawn lies from the pose's centre, in
// centimetres (y upwards). A panel's shape is drawn marge_forme_panneau of its
// own pixels inside its item (see forme_panneau()): what the user sees is its
// box moved by this. Anything else is drawn about the pose's centre.
QPointF decalage_centre_dessine(const MesuresMur &mesures, const PoseElement &pose, bool panneau);

enum class Cote {
    // The left edge of the box it covers (turned, the box around it), from the wall's left end.
    gauche,
    // Its centre above the floor line.
    hauteur_centre,
    // Its size before turning.
    largeur,
    hauteur,
};

struct CotesElement
{
    double gauche = 0;
    double hauteur_centre = 0;
    double largeur = 0;
    double hauteur = 0;
    // A panel's rectangle is its own: its width and height may change apart.
    bool proportions_libres = false;
};

// The measures of the element of this identity; nothing when there is none.
std::optional<CotesElement> cotes_element(const Exposition &exposition, const QString &identite);

// What a value may be: no wall is wider than ten metres, and nothing is hung
// far from its wall or far below its floor.
inline constexpr double taille_maximale_cm = 1000;
inline constexpr double ecart_gauche_maximal_cm = 1000;
inline constexpr double hauteur_centre_minimale_cm = -100;
inline constexpr double hauteur_centre_maximale_cm = 1000;

// Why this value cannot be taken, in French; empty when it can.
QString refus_cote(Cote cote, double valeur, double largeur_mur_cm);

// The step a typed value makes (empty when it changes nothing), or why it is refused.
struct EditionCote
{
    std::unique_ptr<ChangementExposition> commande;
    QString refus;
};
// Positions move the element; sizes scale it about its centre, the other
// side following when proportions_gardees (or when the element cannot take
// other proportions), a panel's rectangle changing alone otherwise.
EditionCote edition_cote(const Exposition &exposition, const QString &identite, Cote cote, double valeur,
                         bool proportions_gardees);

ActionMur action_de_cote(Cote cote);

// How many elements of the wall have no part on its picture (an exhibition
// file may place them so); they stay where they are.
int nombre_hors_du_mur(const MurExposition &mur);
// "3 éléments sont hors du mur"; empty for none.
QString message_hors_du_mur(int nombre);
