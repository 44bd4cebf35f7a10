/*
 * Chooses an artwork's size in centimetres and the pixel size of its pixmap. The proposed size
 * comes from the first source that answers: the size retained for the path, the physical size
 * found for it, then a default derived from the pixels. The pixmap size is worked out separately,
 * from the source picture and the size it must cover.
 */
#include "taille_reelle_oeuvre.h"

#include "fichier_exposition.h"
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
    // The longer side gets the default length and the other follows in proportion, but never under
    // 1 cm, so a very thin picture loses its ratio.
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
    if (source.isEmpty() || besoin.isEmpty())
        return source;
    const QSize reduite = source.scaled(cote_pixmap_oeuvre, cote_pixmap_oeuvre, Qt::KeepAspectRatio);
    const bool en_largeur = source.width() >= source.height();
    const double long_besoin = en_largeur ? besoin.width() : besoin.height();
    // The side follows the need without passing the source's own pixels, and never drops below the
    // reduced size: a need of 3000.2 on a 4000 pixel source asks for 3001.
    double cote = std::max(en_largeur ? reduite.width() : reduite.height(),
                           std::min(int(std::ceil(long_besoin)), std::max(source.width(), source.height())));
    // The item's scale stays within what the phase pages and the exhibition
    // file allow, a little inside so that rounding the pixmap keeps it there.
    cote = std::min(cote, std::floor(long_besoin / (echelle_minimum * 1.01)));
    cote = std::max(cote, std::ceil(long_besoin / (echelle_maximum * 0.99)));
    const int c = std::max(1, int(cote));
    if (c == std::max(reduite.width(), reduite.height()))
        return reduite;
    // Rounded rather than cut: a much enlarged or shrunk picture keeps the source's ratio best.
    const int autre = std::max(1, qRound(en_largeur ? c * double(source.height()) / source.width()
                                                    : c * double(source.width()) / source.height()));
    return en_largeur ? QSize(c, autre) : QSize(autre, c);
}
