/*
 * Turns an item's scale into a slider position and a percentage text.
 */
#include "echelle_selection.h"

#include "traduction.h"

#include <QLocale>

#include <algorithm>
#include <cmath>

int position_curseur_echelle(qreal echelle, int minimum, int maximum)
{
    if (!std::isfinite(echelle))
        return minimum;
    // Clamped while still a floating value, so a huge scale cannot overflow the integer.
    const qreal milliemes = std::clamp(echelle * 1000.0, qreal(minimum), qreal(maximum));
    return qRound(milliemes);
}

QString texte_pourcentage_echelle(qreal echelle)
{
    const qreal dixiemes = std::isfinite(echelle) ? std::round(echelle * 1000.0) : 0.0;
    // 0.065 gives 65 tenths, hence one decimal; 0.6 gives 600, hence none.
    const int decimales = std::fmod(dixiemes, 10.0) == 0.0 ? 0 : 1;
    return traduire("%1 %").arg(QLocale().toString(dixiemes / 10.0, 'f', decimales));
}
