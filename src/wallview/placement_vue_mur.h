#pragma once

#include "tempo_chemin_plateforme.h"

#include <QSize>
#include <QString>

#include <optional>

// Sizing of the wall view from the screen measurements the main window records.

// The height taken off the available height for a recorded screen width: the
// first row of the table whose width matches and whose height limit the
// available height does not exceed; nothing when no row matches.
std::optional<int> ajustement_placement(int largeur_enregistree, int hauteur_disponible,
                                        Plateforme plateforme);

// The fixed size of the wall view. res_x, res_y: the recorded window size;
// dispo_x, dispo_y: the available screen area.
QSize taille_vue_mur(int res_x, int res_y, int dispo_x, int dispo_y, Plateforme plateforme);

// Vertical offset of the start logo for a recorded window height. Heights
// below the table give 0, heights above it the last offset.
int decalage_logo(int hauteur_enregistree);

// "1920x1040" -> 1920 x 1040; nothing when the text is not of that form.
std::optional<QSize> lire_dimensions_ecran(const QString &texte);
