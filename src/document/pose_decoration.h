#pragma once

#include "mesures_mur.h"
#include "pose_element.h"

#include <QImage>
#include <QSizeF>

#include <optional>

// Where a decoration stands when it is added to a wall: at its real height
// when that is known, its object's lowest row on the floor line.

// The top and bottom edges of the drawn object in a picture, in its pixels.
struct BandeObjet
{
    qreal haut = 0;
    qreal bas = 0;
};

// The band of the rows holding a visible pixel (alpha above a trace);
// nothing for a fully transparent picture.
std::optional<BandeObjet> bande_visible(const QImage &image);

// The placement of an item of size taille_locale whose object spans bande
// (in the item's own pixels): scaled so that the object measures hauteur_cm
// on this wall, or unscaled when the height is unknown; the object's bottom
// edge on the floor line, the item centred across on centre_x.
PoseItem pose_decoration_au_sol(const MesuresMur &mesures, const QSizeF &taille_locale,
                                const BandeObjet &bande, std::optional<double> hauteur_cm, qreal centre_x);

// The same for an object hung on the wall: its object's middle row at
// centre_cm above the floor line.
PoseItem pose_decoration_au_mur(const MesuresMur &mesures, const QSizeF &taille_locale,
                                const BandeObjet &bande, std::optional<double> hauteur_cm, qreal centre_x,
                                double centre_cm);
