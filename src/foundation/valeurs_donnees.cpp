/*
 * Turns short text forms into checked values and back, without keeping any state. The parsers cut
 * their text at separators and pass each number to analyser_entier, which range-checks what
 * entier_strict read. One bad number empties the whole result, except in the width list, where it
 * becomes the default. The writers join the fields with the same separators and check no range.
 */
#include "valeurs_donnees.h"

#include <QChar>

namespace {

constexpr int largeur_vignette_defaut = 200;
constexpr int largeurs_minimum = 20;
// No screen, window or font measure of the program comes near this; it keeps
// products of two values far from overflow.
constexpr int dimension_maximum = 100000;

// Only ASCII digits with an optional leading minus: toInt() would also take
// "+5", "0x1f" or surrounding garbage in some locales.
std::optional<long long> entier_strict(const QString &texte)
{
    const QString t = texte.trimmed();
    // At most 18 characters keeps the value below 10^18, so the accumulation below cannot overflow
    // a long long.
    if (t.isEmpty() || t.size() > 18)
        return std::nullopt;
    int debut = t.at(0) == QLatin1Char('-') ? 1 : 0;
    // A lone "-" holds no digit and would otherwise come out as 0.
    if (debut == t.size())
        return std::nullopt;
    long long valeur = 0;
    for (int i = debut; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        valeur = valeur * 10 + (c.unicode() - '0');
    }
    return debut ? -valeur : valeur;
}

std::optional<QSize> deux_dimensions(const QString &texte, const QString &separateur)
{
    // With " x " as separator, "1366x768" stays in one part and is refused. With "x", "1366 x 768"
    // passes too, since analyser_entier trims each part.
    const QStringList parties = texte.trimmed().split(separateur);
    if (parties.size() != 2)
        return std::nullopt;
    const auto l = analyser_entier(parties[0], 1, dimension_maximum);
    const auto h = analyser_entier(parties[1], 1, dimension_maximum);
    if (!l || !h)
        return std::nullopt;
    return QSize(*l, *h);
}

} // namespace

std::optional<int> analyser_entier(const QString &texte, int minimum, int maximum)
{
    const auto valeur = entier_strict(texte);
    if (!valeur || *valeur < minimum || *valeur > maximum)
        return std::nullopt;
    // Both bounds are ints, so the narrowing loses nothing.
    return int(*valeur);
}

std::optional<QSize> analyser_resolution_choisie(const QString &texte)
{
    return deux_dimensions(texte, QStringLiteral(" x "));
}

QString former_resolution_choisie(QSize taille)
{
    return QStringLiteral("%1 x %2").arg(taille.width()).arg(taille.height());
}

std::optional<QSize> analyser_taille_ecran(const QString &texte)
{
    return deux_dimensions(texte, QStringLiteral("x"));
}

QString former_taille_ecran(QSize taille)
{
    return QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height());
}

std::optional<CouleurRgba> analyser_couleur(const QString &texte)
{
    const QStringList parties = texte.trimmed().split(QLatin1Char('/'));
    // Empty parts count: "1//2/3" has four and fails on the second.
    if (parties.size() != 4)
        return std::nullopt;
    int composantes[4];
    for (int i = 0; i < 4; ++i) {
        const auto c = analyser_entier(parties[i], 0, 255);
        if (!c)
            return std::nullopt;
        composantes[i] = *c;
    }
    return CouleurRgba{composantes[0], composantes[1], composantes[2], composantes[3]};
}

QString former_couleur(const CouleurRgba &couleur)
{
    return QStringLiteral("%1/%2/%3/%4")
        .arg(couleur.rouge)
        .arg(couleur.vert)
        .arg(couleur.bleu)
        .arg(couleur.alpha);
}

std::optional<ClePolice> analyser_police(const QString &texte)
{
    const QString t = texte.trimmed();
    const int virgule_taille = t.lastIndexOf(QLatin1Char(','));
    // A comma at 0 is refused like a missing one: the next search would start at -1, which
    // lastIndexOf takes as the last character.
    if (virgule_taille <= 0)
        return std::nullopt;
    const int virgule_style = t.lastIndexOf(QLatin1Char(','), virgule_taille - 1);
    if (virgule_style <= 0)
        return std::nullopt;
    // "A, B,Bold,12" has its last commas at 9 and 4: size 12, style "Bold", family "A, B". The
    // style may be empty, the family may not.
    const auto taille = analyser_entier(t.mid(virgule_taille + 1), 1, 1000);
    const QString famille = t.left(virgule_style).trimmed();
    if (!taille || famille.isEmpty())
        return std::nullopt;
    return ClePolice{famille, t.mid(virgule_style + 1, virgule_taille - virgule_style - 1).trimmed(),
                     *taille};
}

QString former_police(const ClePolice &police)
{
    return police.famille + QLatin1Char(',') + police.style + QLatin1Char(',') +
           QString::number(police.taille);
}

QVector<int> analyser_liste_largeurs(const QStringList &lignes)
{
    QVector<int> largeurs;
    largeurs.reserve(std::max(int(lignes.size()), largeurs_minimum));
    // A bad line keeps its place, so the widths after it don't shift: "120", "abc", "40" give 120,
    // 200, 200, then seventeen more 200s.
    for (const QString &ligne : lignes)
        largeurs << analyser_entier(ligne, 50, 500).value_or(largeur_vignette_defaut);
    while (largeurs.size() < largeurs_minimum)
        largeurs << largeur_vignette_defaut;
    return largeurs;
}

QString former_liste_largeurs(const QVector<int> &largeurs)
{
    QString texte;
    for (int largeur : largeurs)
        texte += QString::number(largeur) + QLatin1Char('\n');
    return texte;
}
