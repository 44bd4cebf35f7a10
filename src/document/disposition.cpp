/*
 * Computes new poses for a group of elements on one wall: centred on a height, aligned with each
 * other, or spread along a row. Each arrangement gathers its elements with their bounding boxes,
 * refuses when there are too few, then moves box and centre together and returns the resulting
 * poses. The exhibition is only read; the caller receives either poses or a refusal to show.
 * Arrangements work on the boxes around the turned elements, as emprise_en_cm() gives them.
 */
#include "disposition.h"

#include "description_exposition.h"
#include "geometrie_mur.h"
#include "traduction.h"

#include <QtMath>

#include <algorithm>
#include <cmath>

namespace {

struct ElementDispose
{
    QString identite;
    PoseElement pose;
    EmpriseElement emprise;
};

// The named elements of one wall, in the order of that wall's list.
QVector<ElementDispose> elements_du_mur(const Exposition &exposition, const QStringList &identites,
                                        MesuresMur *mesures_du_mur = nullptr)
{
    int mur = -1;
    QVector<int> rangs;
    for (const QString &identite : identites) {
        const auto place = exposition.place(identite);
        // The first identity found settles the wall. Unknown identities, elements of other walls
        // and repeats are skipped without a message, so the result may be shorter than the list
        // given.
        if (!place || (mur >= 0 && place->first != mur) || rangs.contains(place->second))
            continue;
        mur = place->first;
        rangs.append(place->second);
    }
    QVector<ElementDispose> resultat;
    if (mur < 0)
        return resultat;
    // Puts the elements in the wall's order whatever the order of the identities, which also
    // settles ties in the later sort by centre.
    std::sort(rangs.begin(), rangs.end());
    const MurExposition &m = exposition.murs()[size_t(mur)];
    // Written only once an element is found; otherwise the caller's measures stay as they were, so
    // it must test for an empty result before using them.
    if (mesures_du_mur)
        *mesures_du_mur = m.mesures;
    for (const int rang : rangs) {
        const ElementExposition &e = m.elements[rang];
        resultat.append(
            {e.identite, e.pose,
             emprise_en_cm(m.mesures, e.pose, taille_locale(description_depuis_element(m.mesures, e)))});
    }
    return resultat;
}

Disposition trop_peu(int minimum)
{
    Disposition d;
    d.refus = minimum <= 1   ? traduire("Sélectionnez d'abord un élément sur le mur")
              : minimum == 2 ? traduire("Sélectionnez au moins deux éléments sur le mur")
                             : traduire("Sélectionnez au moins trois éléments sur le mur");
    return d;
}

Disposition poses_de(const QVector<ElementDispose> &elements)
{
    Disposition d;
    for (const ElementDispose &e : elements)
        d.poses.append({e.identite, e.pose});
    return d;
}

// The box is centred on the pose's centre: both move together, and the
// coordinate not arranged is left exactly as it was.
void placer_en_x(ElementDispose &e, double gauche)
{
    // Taken before the edges move, so the right edge and the centre follow from one width: 40 wide
    // placed at 100 ends at 140 with its centre at 120.
    const double largeur = e.emprise.largeur();
    e.emprise.gauche = gauche;
    e.emprise.droite = gauche + largeur;
    e.pose.centre.setX(gauche + largeur / 2);
}

void placer_en_y(ElementDispose &e, double bas)
{
    const double hauteur = e.emprise.hauteur();
    e.emprise.bas = bas;
    e.emprise.haut = bas + hauteur;
    e.pose.centre.setY(bas + hauteur / 2);
}

void trier_par_centre_x(QVector<ElementDispose> &elements)
{
    // Stable, so elements with equal centres keep the wall's order and the result does not vary
    // from one call to the next.
    std::stable_sort(elements.begin(), elements.end(), [](const ElementDispose &a, const ElementDispose &b) {
        return a.pose.centre.x() < b.pose.centre.x();
    });
}

} // namespace

EmpriseElement emprise_en_cm(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille_locale)
{
    const QSizeF taille = taille_en_cm(mesures, pose, taille_locale);
    const double angle = qDegreesToRadians(pose.rotation);
    // Absolute values make the box right for a turn in any quadrant. A 60 x 40 element turned by
    // 90 degrees gets half sides of 20 and 30, that is a box 40 wide and 60 high.
    const double c = std::abs(std::cos(angle));
    const double s = std::abs(std::sin(angle));
    const double demi_largeur = (taille.width() * c + taille.height() * s) / 2;
    const double demi_hauteur = (taille.width() * s + taille.height() * c) / 2;
    EmpriseElement r;
    r.gauche = pose.centre.x() - demi_largeur;
    r.droite = pose.centre.x() + demi_largeur;
    r.bas = pose.centre.y() - demi_hauteur;
    r.haut = pose.centre.y() + demi_hauteur;
    return r;
}

Disposition centrage_ligne_des_yeux(const Exposition &exposition, const QStringList &identites,
                                    double hauteur_cm)
{
    QVector<ElementDispose> elements = elements_du_mur(exposition, identites);
    if (elements.isEmpty())
        return trop_peu(1);
    // placer_en_y() wants the bottom edge: for a height of 150 and a box 40 high, that is 130.
    for (ElementDispose &e : elements)
        placer_en_y(e, hauteur_cm - e.emprise.hauteur() / 2);
    return poses_de(elements);
}

Disposition alignement(const Exposition &exposition, const QStringList &identites, Alignement sorte)
{
    QVector<ElementDispose> elements = elements_du_mur(exposition, identites);
    if (elements.size() < 2)
        return trop_peu(2);
    // The group's extent is fixed before anything moves, since placing an element rewrites its
    // box. Boxes from 100 to 140 and from 120 to 200 give 100 and 200: aligning tops puts the
    // first one's bottom at 160, aligning centres puts both centres at 150.
    double bas = elements.first().emprise.bas;
    double haut = elements.first().emprise.haut;
    for (const ElementDispose &e : elements) {
        bas = std::min(bas, e.emprise.bas);
        haut = std::max(haut, e.emprise.haut);
    }
    for (ElementDispose &e : elements) {
        switch (sorte) {
        case Alignement::hauts:
            placer_en_y(e, haut - e.emprise.hauteur());
            break;
        case Alignement::bas:
            placer_en_y(e, bas);
            break;
        case Alignement::centres:
            placer_en_y(e, (bas + haut) / 2 - e.emprise.hauteur() / 2);
            break;
        }
    }
    return poses_de(elements);
}

Disposition repartition_egale(const Exposition &exposition, const QStringList &identites)
{
    QVector<ElementDispose> elements = elements_du_mur(exposition, identites);
    if (elements.size() < 3)
        return trop_peu(3);
    trier_par_centre_x(elements);
    // Boxes wider than the room between the two ends overlap evenly.
    double occupe = 0;
    // The first and last elements by centre stay where they are; only those between them are
    // measured and moved.
    for (int i = 1; i < elements.size() - 1; ++i)
        occupe += elements[i].emprise.largeur();
    // With the first ending at 100, the last starting at 300 and inner boxes of 30 and 50, the gap
    // is (200 - 80) / 3 = 40. The inner boxes then run from 140 to 170 and from 210 to 260.
    const double ecart =
        (elements.last().emprise.gauche - elements.first().emprise.droite - occupe) / (elements.size() - 1);
    double gauche = elements.first().emprise.droite + ecart;
    for (int i = 1; i < elements.size() - 1; ++i) {
        placer_en_x(elements[i], gauche);
        gauche = elements[i].emprise.droite + ecart;
    }
    return poses_de(elements);
}

Disposition repartition_avec_ecart(const Exposition &exposition, const QStringList &identites,
                                   double ecart_cm)
{
    MesuresMur mesures;
    QVector<ElementDispose> elements = elements_du_mur(exposition, identites, &mesures);
    if (elements.size() < 2)
        return trop_peu(2);
    const double largeur_mur = GeometrieMur(mesures).largeur_cm();
    // The negated range also refuses NaN. The message rounds the width down, so the limit it names
    // is never above the real one.
    if (!(ecart_cm >= 0 && ecart_cm <= largeur_mur)) {
        Disposition d;
        d.refus = traduire("L'écart doit être compris entre 0 et %1 cm, la largeur du mur")
                      .arg(qFloor(largeur_mur));
        return d;
    }
    trier_par_centre_x(elements);
    // One gap fewer than there are elements. On a wall of 400, widths of 50 and 70 with a gap of
    // 20 make a row of 140 starting at 130, which leaves 130 on the right too. A row longer than
    // the wall starts below 0 and sticks out equally at both ends.
    double rangee = ecart_cm * (elements.size() - 1);
    for (const ElementDispose &e : elements)
        rangee += e.emprise.largeur();
    double gauche = (largeur_mur - rangee) / 2;
    for (ElementDispose &e : elements) {
        placer_en_x(e, gauche);
        gauche = e.emprise.droite + ecart_cm;
    }
    return poses_de(elements);
}
