#pragma once

#include "valeurs_donnees.h"

#include <QFont>

// The font a stored choice names: family, style and size together, as the
// font database builds it, so "Bold Italic", "Light" or "Condensed Bold" are
// what the user picked and not a plain face.
QFont police_de_cle(const ClePolice &choix);
