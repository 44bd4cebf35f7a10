#pragma once

#include <QString>

// The eight wall photographs of the resource directory.

inline constexpr int nombre_murs = 8;

// "mur_001" for index 0 up to "mur_008"; empty outside 0..7.
QString identifiant_mur(int index);
bool est_identifiant_mur(const QString &texte);
// File name of the wall photograph: "mur_003" -> "mur_003.png".
QString fichier_mur(const QString &identifiant);
// Label of the phase 1 combo box entry, translated.
QString libelle_mur(int index);
