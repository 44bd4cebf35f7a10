/*
 * Finds where a new work or label lands on a wall. The elements already there become boxes in
 * centimetres, one scan looks for the leftmost spot free at the heights asked for, and the two
 * placing functions turn the left edge it returns into a centre, or fall back to the middle of the
 * wall with libre false. For a label, the right side of a given work is tried before the scan.
 * Nothing is kept between calls.
 */
#include "place_libre.h"

#include "description_exposition.h"
#include "geometrie_mur.h"

#include <algorithm>

namespace {

// What going to pixels and back leaves: a box touching another at the gap
// is not in its way.
constexpr double tolerance = 1e-6;

} // namespace

QVector<EmpriseElement> emprises_du_mur(const MurExposition &mur)
{
    QVector<EmpriseElement> resultat;
    for (const ElementExposition &e : mur.elements)
        resultat.append(
            emprise_en_cm(mur.mesures, e.pose, taille_locale(description_depuis_element(mur.mesures, e))));
    return resultat;
}

std::optional<double> premiere_place_libre(const QVector<EmpriseElement> &occupees, double largeur_mur,
                                           double largeur, double bas, double haut, double ecart)
{
    // Negated tests also refuse a NaN width or gap, which a plain comparison would let through.
    if (!(largeur > 0) || !(ecart >= 0))
        return std::nullopt;
    // With a gap of 10, a width of 50 and boxes at 20–80 and 100–150 at the same height, this goes
    // 10, 90, 160; on a wall of 300 the right edge, 210, stays under 290, so 160 is returned.
    double gauche = ecart;
    // Each pass moves the box past at least one other: it ends within as many passes.
    for (int passe = 0; passe <= occupees.size(); ++passe) {
        // The boxes may come in any order: a move can bring the place up against one already
        // passed over, so only a pass without a move ends the search early.
        bool deplacee = false;
        for (const EmpriseElement &b : occupees) {
            const bool meme_hauteur = b.bas < haut - tolerance && b.haut > bas + tolerance;
            const bool trop_pres =
                gauche < b.droite + ecart - tolerance && gauche + largeur > b.gauche - ecart + tolerance;
            if (meme_hauteur && trop_pres) {
                gauche = b.droite + ecart;
                deplacee = true;
            }
        }
        if (!deplacee)
            break;
    }
    if (gauche + largeur > largeur_mur - ecart + tolerance)
        return std::nullopt;
    return gauche;
}

PlaceNouvelle place_nouvelle_oeuvre(const MurExposition &mur, const QSizeF &taille, double hauteur_yeux,
                                    double ecart)
{
    const double largeur_mur = GeometrieMur(mur.mesures).largeur_cm();
    const double bas = hauteur_yeux - taille.height() / 2;
    const auto gauche = premiere_place_libre(emprises_du_mur(mur), largeur_mur, taille.width(), bas,
                                             bas + taille.height(), ecart);
    if (!gauche)
        return {QPointF(largeur_mur / 2, hauteur_yeux), false};
    return {QPointF(*gauche + taille.width() / 2, hauteur_yeux), true};
}

const ElementExposition *derniere_oeuvre(const Exposition &exposition)
{
    // Read from the end, so that the latest entry wins; entries without a place or on another wall
    // are skipped.
    const auto &registre = exposition.registre().registre;
    for (auto t = registre.crbegin(); t != registre.crend(); ++t) {
        const auto place = exposition.place(t->identite);
        if (!place || place->first != exposition.index_mur_courant())
            continue;
        const ElementExposition *e = exposition.element(t->identite);
        if (e && e->details.genre == GenreElement::oeuvre)
            return e;
    }
    return nullptr;
}

PlaceNouvelle place_nouveau_cartel(const MurExposition &mur, const ElementExposition *derniere,
                                   const QSizeF &taille, double hauteur_cartel)
{
    const double largeur_mur = GeometrieMur(mur.mesures).largeur_cm();
    if (derniere) {
        const EmpriseElement oeuvre = emprise_en_cm(
            mur.mesures, derniere->pose, taille_locale(description_depuis_element(mur.mesures, *derniere)));
        // Here the label may end flush with the wall's right end; the scan below keeps a gap
        // there.
        const double gauche = oeuvre.droite + ecart_cartel_cm;
        if (gauche + taille.width() <= largeur_mur + tolerance)
            return {QPointF(gauche + taille.width() / 2, hauteur_cartel), true};
    }
    const double bas = hauteur_cartel - taille.height() / 2;
    const auto gauche = premiere_place_libre(emprises_du_mur(mur), largeur_mur, taille.width(), bas,
                                             bas + taille.height(), ecart_cartel_cm);
    if (!gauche)
        return {QPointF(largeur_mur / 2, hauteur_cartel), false};
    return {QPointF(*gauche + taille.width() / 2, hauteur_cartel), true};
}
