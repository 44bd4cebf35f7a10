/*
 * Chooses the spacing of marks and numbers from the scale, then walks the multiples of that
 * spacing over the visible part of the wall.
 */
#include "graduations_regle.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ecart_marques_minimal = 4;

} // namespace

QVector<Graduation> graduations_regle(double origine, double pixels_par_cm, double longueur, double cm_min,
                                      double cm_max, double ecart_chiffres)
{
    QVector<Graduation> marques;
    const double pas_ecran = std::abs(pixels_par_cm);
    // Written as negated comparisons so that a NaN is refused too.
    if (!(pas_ecran > 0) || !std::isfinite(pas_ecran) || !(longueur > 0) || !(cm_max >= cm_min))
        return marques;
    int pas = 0;
    // At 0.3 pixels per centimetre, 10 cm takes 3 pixels and is refused; 50 cm takes 15 and is
    // kept.
    for (const int p : {10, 50, 100, 500, 1000})
        if (p * pas_ecran >= ecart_marques_minimal) {
            pas = p;
            break;
        }
    int pas_chiffres = 0;
    // A number needs a mark under it, hence the multiple test. At 0.3 with 25 pixels per number,
    // 50 gives 15 and 100 gives 30: numbers every 100.
    for (const int p : {50, 100, 200, 500, 1000})
        if (p * pas_ecran >= ecart_chiffres && p % pas == 0) {
            pas_chiffres = p;
            break;
        }
    if (pas == 0)
        return marques;

    // The centimetres the ruler shows, whichever way they go.
    const double a = (0 - origine) / pixels_par_cm;
    const double b = (longueur - origine) / pixels_par_cm;
    // With origine 600, longueur 600 and -2 pixels per centimetre, a is 300 and b is 0: min and
    // max put them in order.
    const double debut = std::max(cm_min, std::min(a, b));
    const double fin = std::min(cm_max, std::max(a, b));
    if (debut > fin)
        return marques;
    // Rounds up to the first multiple inside the range: from 12 by tens, 20; from -12, -10.
    for (long long cm = static_cast<long long>(std::ceil(debut / pas)) * pas; cm <= fin; cm += pas) {
        Graduation g;
        g.position = origine + double(cm) * pixels_par_cm;
        g.cm = int(cm);
        g.chiffree = pas_chiffres > 0 && cm % pas_chiffres == 0;
        marques.append(g);
    }
    return marques;
}
