/*
 * Builds a wall's picture file name and finds its label by index, from 0.
 */
#include "murs_exposition.h"

#include "traduction.h"

namespace {

constexpr const char *libelles_murs[nombre_murs] = {
    N_("Mur d'exposition 1"), N_("Mur d'exposition 2"), N_("Mur d'exposition 3"), N_("Mur d'exposition 4"),
    N_("Mur d'exposition 5"), N_("Mur d'exposition 6"), N_("Mur d'exposition 7"), N_("Mur d'exposition 8"),
};

} // namespace

QString fichier_mur(const QString &identifiant)
{
    return identifiant + QStringLiteral(".png");
}

QString libelle_mur(int index)
{
    if (index < 0 || index >= nombre_murs)
        return QString();
    // Translated at each call, since the table itself is a compile-time constant.
    return traduire(libelles_murs[index]);
}
