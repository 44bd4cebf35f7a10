#pragma once

#include "tempo_chemin_plateforme.h"

#include <QList>
#include <QSize>

// The window sizes the configuration offers on a platform, in the order of
// its list. A stored chosen resolution outside this list is not used.
QList<QSize> resolutions_offertes(Plateforme plateforme = plateforme_courante());
