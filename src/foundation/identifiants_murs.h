#pragma once

#include <QString>

// The eight walls: "mur_001" to "mur_008" name a wall photograph and its
// reflection image.
inline constexpr int nombre_murs = 8;

inline bool est_identifiant_mur(const QString &valeur)
{
    return valeur.size() == 7 && valeur.startsWith(QLatin1String("mur_00")) &&
           valeur[6] >= QLatin1Char('1') && valeur[6] <= QLatin1Char('8');
}

// "mur_001" for index 0 up to "mur_008"; empty outside 0..7.
inline QString identifiant_mur(int index)
{
    if (index < 0 || index >= nombre_murs)
        return {};
    return QStringLiteral("mur_%1").arg(index + 1, 3, 10, QLatin1Char('0'));
}
