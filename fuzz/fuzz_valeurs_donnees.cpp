// libFuzzer target for the data-file value parsers. The first byte picks the
// parser, the rest is the text (UTF-8, malformed sequences included). Beyond
// "no crash", every accepted value must lie in its range and come back
// unchanged through its writer and the parser again.

#include "valeurs_donnees.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

// Aborting is what makes libFuzzer report the input and keep it; the text is printed first so that
// the case can be read without decoding the file.
void exiger(bool condition, const char *propriete, const QString &texte)
{
    if (condition)
        return;
    std::fprintf(stderr, "Propriété violée : %s\nTexte : \"%s\"\n", propriete, qUtf8Printable(texte));
    std::abort();
}

// The ranges the pages use, and the extremes of int.
struct Bornes
{
    int minimum;
    int maximum;
};
// The last pair is an empty range: no number is both at least 5 and at most 4, so any value
// accepted there breaks the range check.
constexpr Bornes bornes_essayees[] = {
    {0, 255}, {1, 100000}, {50, 500}, {1, 1000}, {600, 1600}, {INT_MIN, INT_MAX}, {-10, -1}, {5, 4},
};

void entier(const QString &texte, uint8_t choix)
{
    // The remainder keeps the index inside the table whatever the byte: 7 takes the empty range, 8
    // returns to the first.
    const Bornes b = bornes_essayees[choix % std::size(bornes_essayees)];
    const auto valeur = analyser_entier(texte, b.minimum, b.maximum);
    // A refusal is a valid answer for any text; only accepted values are checked, here and in the
    // next three functions.
    if (!valeur)
        return;
    exiger(*valeur >= b.minimum && *valeur <= b.maximum, "entier dans ses bornes", texte);
    // The values are compared, not the texts, because the rewritten number may be spelled
    // otherwise than the input.
    exiger(analyser_entier(QString::number(*valeur), b.minimum, b.maximum) == valeur, "entier relu", texte);
}

// Shared by the resolution and the screen size, each with its own parser and writer. Both checks
// report under the same name.
template <typename Analyser, typename Former>
void dimensions(const QString &texte, Analyser analyser, Former former, const char *nom)
{
    const auto taille = analyser(texte);
    if (!taille)
        return;
    exiger(taille->width() >= 1 && taille->height() >= 1 && taille->width() <= 100000 &&
               taille->height() <= 100000,
           nom, texte);
    exiger(analyser(former(*taille)) == taille, nom, texte);
}

void couleur(const QString &texte)
{
    const auto c = analyser_couleur(texte);
    if (!c)
        return;
    // Each component is checked apart, alpha included, before the whole colour is written and
    // parsed again.
    for (int composante : {c->rouge, c->vert, c->bleu, c->alpha})
        exiger(composante >= 0 && composante <= 255, "composante de 0 à 255", texte);
    exiger(analyser_couleur(former_couleur(*c)) == c, "couleur relue", texte);
}

void police(const QString &texte)
{
    const auto p = analyser_police(texte);
    if (!p)
        return;
    exiger(p->taille >= 1 && p->taille <= 1000, "taille de police de 1 à 1000", texte);
    exiger(!p->famille.isEmpty() && p->famille == p->famille.trimmed(), "famille non vide, sans blancs",
           texte);
    exiger(p->style == p->style.trimmed() && !p->style.contains(QLatin1Char(',')), "style sans virgule",
           texte);
    const auto relue = analyser_police(former_police(*p));
    // The reread font must exist before its fields are compared; family, style and size must each
    // match.
    exiger(relue && relue->famille == p->famille && relue->style == p->style && relue->taille == p->taille,
           "police relue", texte);
}

void largeurs(const QString &texte)
{
    const QStringList lignes = texte.split(QLatin1Char('\n'));
    const QVector<int> liste = analyser_liste_largeurs(lignes);
    // Three lines must give 20 widths and 25 lines must give 25; the check below requires the
    // filled-in ones to lie in range too.
    exiger(liste.size() == std::max(int(lignes.size()), 20), "une largeur par ligne, vingt au moins", texte);
    for (int largeur : liste)
        exiger(largeur >= 50 && largeur <= 500, "largeur de 50 à 500", texte);
    // The writer ends every line: the empty piece after the last one is no line.
    const QStringList relues = former_liste_largeurs(liste).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    exiger(analyser_liste_largeurs(relues) == liste, "liste relue", texte);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    // One byte for the choice and at least one of text are needed, so an empty text is never
    // tried.
    if (taille < 2)
        return 0;
    const uint8_t choix = donnees[0];
    // The length is passed explicitly, so zero bytes inside the input stay in the text instead of
    // ending it.
    const QString texte = QString::fromUtf8(reinterpret_cast<const char *>(donnees + 1), int(taille - 1));
    switch (choix % 6) {
    case 0:
        // The remainder of the byte chose the parser, its quotient chooses the range: byte 42
        // gives case 0 and range 7.
        entier(texte, choix / 6);
        break;
    case 1:
        dimensions(texte, analyser_resolution_choisie, former_resolution_choisie, "résolution relue");
        break;
    case 2:
        dimensions(texte, analyser_taille_ecran, former_taille_ecran, "taille d'écran relue");
        break;
    case 3:
        couleur(texte);
        break;
    case 4:
        police(texte);
        break;
    case 5:
        largeurs(texte);
        break;
    }
    return 0;
}
