#include "taille_reelle_oeuvre.h"

#include "taille_physique.h"
#include "tailles_oeuvres.h"

#include <algorithm>
#include <cmath>

namespace {

double au_dixieme(double valeur)
{
    return std::round(valeur * 10) / 10;
}

} // namespace

QSizeF taille_par_defaut(const QSize &pixels)
{
    if (pixels.isEmpty())
        return QSizeF(cote_oeuvre_par_defaut_cm, cote_oeuvre_par_defaut_cm);
    const double grand = std::max(pixels.width(), pixels.height());
    const double facteur = cote_oeuvre_par_defaut_cm / grand;
    return QSizeF(std::max(1.0, au_dixieme(pixels.width() * facteur)),
                  std::max(1.0, au_dixieme(pixels.height() * facteur)));
}

QSizeF taille_proposee_oeuvre(const QString &chemin, const QSize &pixels)
{
    if (const auto retenue = taille_retenue(chemin))
        return *retenue;
    if (const auto physique = taille_physique_cm(chemin))
        return QSizeF(std::max(1.0, au_dixieme(physique->width())),
                      std::max(1.0, au_dixieme(physique->height())));
    return taille_par_defaut(pixels);
}

QSize taille_pixmap_oeuvre(const QSize &source, const QSizeF &besoin)
{
    if (source.isEmpty())
        return source;
    const QSize reduite = source.scaled(cote_pixmap_oeuvre, cote_pixmap_oeuvre, Qt::KeepAspectRatio);
    if (besoin.width() <= reduite.width() && besoin.height() <= reduite.height())
        return reduite;
    const QSize voulue(int(std::ceil(besoin.width())), int(std::ceil(besoin.height())));
    const QSize grande = source.scaled(voulue.boundedTo(source), Qt::KeepAspectRatio);
    // A picture smaller than 400 keeps the enlarged pixmap it always had.
    return grande.width() > reduite.width() ? grande : reduite;
}
