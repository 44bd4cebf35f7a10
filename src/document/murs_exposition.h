#pragma once

#include "identifiants_murs.h"

#include <QString>

// The eight wall photographs of the resource directory.
// File name of the wall photograph: "mur_003" -> "mur_003.png".
QString fichier_mur(const QString &identifiant);
// Label of the phase 1 combo box entry, translated.
QString libelle_mur(int index);
