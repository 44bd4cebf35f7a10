/*
 * Works out, in wall pixels, where a dragged box snaps and which distances are read out beside it.
 * aimanter offers candidate guides to one Prise per axis, which keeps the nearest, so the two axes
 * never influence each other. reperes_glissement measures the gaps independently of any snap, and
 * texte_centimetres formats a length.
 */
#include "aimantation.h"

#include "geometrie_mur.h"
#include "traduction.h"

#include <cmath>
#include <limits>

// At zoom 0.5 the 8 screen pixels become 16 wall pixels, at zoom 2 they become 4. A zoom of 0 or
// less gives 0, which turns snapping off in aimanter.
double seuil_aimantation(double zoom)
{
    return zoom > 0 ? seuil_aimantation_ecran / zoom : 0;
}

namespace {

// The nearest pull on one axis; candidates come in order of precedence, so a
// later one wins only when strictly nearer.
struct Prise
{
    double ecart = std::numeric_limits<double>::infinity();
    double decalage = 0;
    double guide = 0;
    SorteGuide sorte = SorteGuide::aucune;

    void essayer(double depuis, double vers, SorteGuide s, double seuil)
    {
        // With a seuil of 8 and a start at 100, a guide at 105 is kept, then one at 103 replaces
        // it; a later 97, also 3 away, does not.
        const double d = std::abs(vers - depuis);
        if (d <= seuil && d < ecart) {
            ecart = d;
            decalage = vers - depuis;
            guide = vers;
            sorte = s;
        }
    }
};

} // namespace

Aimantation aimanter(const QRectF &boite, const QVector<QRectF> &autres, std::optional<double> ligne_des_yeux,
                     double seuil)
{
    Prise x;
    Prise y;
    if (seuil > 0 && boite.isValid()) {
        if (ligne_des_yeux)
            y.essayer(boite.center().y(), *ligne_des_yeux, SorteGuide::ligne_des_yeux, seuil);
        // The centres of all boxes go before any edge: in a single loop, the first box's edge
        // would win a tie against the second box's centre.
        for (const QRectF &autre : autres)
            x.essayer(boite.center().x(), autre.center().x(), SorteGuide::centre, seuil);
        for (const QRectF &autre : autres) {
            for (const double bord : {boite.left(), boite.right()})
                for (const double vers : {autre.left(), autre.right()})
                    x.essayer(bord, vers, SorteGuide::bord, seuil);
            for (const double bord : {boite.top(), boite.bottom()})
                for (const double vers : {autre.top(), autre.bottom()})
                    y.essayer(bord, vers, SorteGuide::bord, seuil);
        }
    }
    Aimantation a;
    // A box already on its guide gets a shift of 0, so only sorte tells whether a guide holds.
    a.decalage = {x.decalage, y.decalage};
    a.sorte_x = x.sorte;
    a.sorte_y = y.sorte;
    a.guide_x = x.guide;
    a.guide_y = y.guide;
    return a;
}

Reperes reperes_glissement(const QRectF &boite, const QVector<QRectF> &autres, const MesuresMur &mesures)
{
    const GeometrieMur geometrie(mesures);
    // Starts from the wall's ends. For a box from 500 to 600, a neighbour ending at 420 brings the
    // left gap from 500 down to 80; one that overlaps it sideways changes neither gap.
    double gauche = boite.left();
    double droite = mesures.largeur - boite.right();
    for (const QRectF &autre : autres) {
        // Side by side only when their heights overlap.
        if (autre.bottom() <= boite.top() || autre.top() >= boite.bottom())
            continue;
        if (autre.right() <= boite.left())
            gauche = std::min(gauche, boite.left() - autre.right());
        if (autre.left() >= boite.right())
            droite = std::min(droite, autre.left() - boite.right());
    }
    Reperes r;
    r.ecart_gauche_cm = geometrie.longueur_en_centimetres(gauche);
    r.ecart_droite_cm = geometrie.longueur_en_centimetres(droite);
    r.hauteur_centre_cm = geometrie.en_centimetres(boite.center()).y();
    return r;
}

QString texte_centimetres(double cm)
{
    // Rounded first, so that -0.04 is written 0,0 and not -0,0.
    const double arrondi = std::round(cm * 10) / 10;
    // QString::number writes a point whatever the locale, so one replacement is enough.
    QString texte = QString::number(arrondi == 0 ? 0.0 : arrondi, 'f', 1);
    texte.replace(QLatin1Char('.'), traduire_contexte("séparateur décimal", ","));
    return texte;
}
