/*
 * Sizes the wall view and offsets the start logo from screen measurements, by lookup in two
 * constant tables. taille_vue_mur checks the recorded width first, then asks ajustement_placement
 * for a height reduction, and falls back to the window size when no row fits. decalage_logo
 * searches its own table by height alone. Nothing is kept between calls, so results depend only on
 * the arguments and the tables.
 */
#include "placement_vue_mur.h"

#include "largeurs_ecran_acceptees.h"

#include <QStringList>

#include <iterator>

namespace {

struct RangeePlacement
{
    // Matched exactly, while hauteur_max is an inclusive limit on the available height.
    int largeur;
    int hauteur_max;
    int ajustement_windows;
    int ajustement_autres;
};

// Order matters: the first matching row wins.
constexpr RangeePlacement rangees_placement[] = {
    {1920, 1200, 450, 450}, {1792, 1120, 450, 450}, {1722, 1070, 450, 450}, {1707, 960, 420, 420},
    {1680, 1050, 450, 450}, {1600, 1200, 450, 450}, {1536, 960, 420, 420},  {1517, 853, 420, 420},
    {1504, 1003, 420, 420}, {1440, 1080, 450, 450}, {1400, 1050, 450, 450}, {1368, 912, 400, 420},
    {1366, 768, 420, 450},  {1360, 768, 420, 450},  {1344, 840, 400, 420},  {1334, 800, 400, 420},
    {1280, 1024, 450, 450},
};

struct RangeeLogo
{
    int hauteur_min;
    int hauteur_max;
    int decalage;
};

// The rows follow one another without a gap from 681 to 1200, and decalage_logo relies on the last
// one being the highest.
constexpr RangeeLogo rangees_logo[] = {
    {681, 750, 0},   {751, 768, 24},   {769, 800, 40},    {801, 850, 60},    {851, 900, 80},
    {901, 950, 100}, {951, 1000, 114}, {1001, 1050, 118}, {1051, 1100, 124}, {1101, 1200, 128},
};

} // namespace

std::optional<int> ajustement_placement(int largeur_enregistree, int hauteur_disponible,
                                        Plateforme plateforme)
{
    for (const RangeePlacement &rangee : rangees_placement) {
        if (rangee.largeur != largeur_enregistree || hauteur_disponible > rangee.hauteur_max)
            continue;
        return plateforme == Plateforme::Windows ? rangee.ajustement_windows : rangee.ajustement_autres;
    }
    return std::nullopt;
}

QSize taille_vue_mur(int res_x, int res_y, int dispo_x, int dispo_y, Plateforme plateforme)
{
    if (!largeur_ecran_acceptee(res_x))
        return QSize(1280 - 50, dispo_y - (plateforme == Plateforme::Windows ? 420 : 386));
    // A 1920 wide window with 1040 available takes 450 off, giving a height of 590; with 1201
    // available no row matches.
    if (const auto ajustement = ajustement_placement(res_x, dispo_y, plateforme))
        return QSize(dispo_x - 50, dispo_y - *ajustement);
    return QSize(res_x - 50, res_y - 450);
}

int decalage_logo(int hauteur_enregistree)
{
    for (const RangeeLogo &rangee : rangees_logo)
        if (hauteur_enregistree >= rangee.hauteur_min && hauteur_enregistree <= rangee.hauteur_max)
            return rangee.decalage;
    // Reached only below 681 or above 1200: 600 gives 0, 1300 gives 128.
    return hauteur_enregistree > rangees_logo[std::size(rangees_logo) - 1].hauteur_max
               ? rangees_logo[std::size(rangees_logo) - 1].decalage
               : 0;
}

std::optional<QSize> lire_dimensions_ecran(const QString &texte)
{
    const QStringList parties = texte.trimmed().split(QLatin1Char('x'));
    if (parties.size() != 2)
        return std::nullopt;
    bool ok_largeur = false;
    bool ok_hauteur = false;
    const int largeur = parties[0].trimmed().toInt(&ok_largeur);
    const int hauteur = parties[1].trimmed().toInt(&ok_hauteur);
    // A missing number, as in "1920x", fails the conversion; zero and negative sizes are refused
    // too.
    if (!ok_largeur || !ok_hauteur || largeur <= 0 || hauteur <= 0)
        return std::nullopt;
    return QSize(largeur, hauteur);
}
