#pragma once

#include "cles_donnees.h"
#include "reglages.h"

#include <climits>

// The settings of the panels, texts and decorations, shared by the phase 3
// and 4 pages (which write them) and the wall view (which reads them). A
// reader accepts what the page offers.
namespace reglage {
inline constexpr ReglageEntier largeur_contour_panneau{cle::largeur_contour_panneau_cartel, 5, 2, 20};
inline constexpr ReglageEntier arrondi_panneau{cle::arrondi_panneau_cartel, 15, 2, 100};
inline constexpr ReglageEntier largeur_redim_libre_panneau{cle::largeur_redim_libre_panneau_cartel, 400, 50,
                                                           2500};
inline constexpr ReglageEntier hauteur_redim_libre_panneau{cle::hauteur_redim_libre_panneau_cartel, 400, 50,
                                                           2500};
// "1" for a shadow; any other whole number for none.
inline constexpr ReglageEntier ombrage_panneau_ou_texte{cle::ombrage_panneau_ou_texte, 0, INT_MIN, INT_MAX};
inline constexpr ReglageEntier ombrage_image_alpha_map{cle::ombrage_image_alpha_map, 0, INT_MIN, INT_MAX};
} // namespace reglage
