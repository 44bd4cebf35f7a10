// The arrangements of a selection on the model alone: the poses they give,
// what they refuse, and each as one step that undoes and redoes exactly.

#include "commandes_exposition.h"
#include "disposition.h"
#include "exposition.h"
#include "geometrie_mur.h"

#include <QtTest>

#include <algorithm>
#include <cmath>

namespace {

// A panel of this size in centimetres on the default wall (3 px per cm,
// 840 cm wide), centred there, scaled and turned.
struct Piece
{
    // In centimetres, heights counted upwards. The rows below reckon each box as lying evenly
    // around this point.
    QPointF centre;
    // The size as shown on the wall, scale included but before any turn. ajouter() divides the
    // scale out again to find the size to store.
    QSizeF taille_cm;
    qreal echelle = 1;
    qreal rotation = 0;
};

// Each value has its case both in disposer() and in action_de(); a new one needs the two.
enum class Operation { ligne_des_yeux, hauts, bas, centres, egale, ecart };

// Adds one panel through an ordinary step and returns its identity; poser() clears those steps
// once the wall is set.
QString ajouter(Exposition &expo, const Piece &p)
{
    ElementExposition e;
    e.details.genre = GenreElement::panneau;
    e.details.type_panneau = identifiant_type_panneau(1);
    const double echelle_mur = expo.mur_courant().mesures.echelle;
    // 80 x 40 cm at scale 2 is stored as 120 x 60 pixels: 80 x 3 / 2 and 40 x 3 / 2. toSize()
    // rounds to whole pixels, so 81.3 cm becomes 244 pixels, or 81.33 cm.
    e.details.taille_panneau = (p.taille_cm * echelle_mur / p.echelle).toSize();
    e.details.couleur_panneau = Qt::white;
    e.identite = expo.identite_suivante(identifiant_genre(GenreElement::panneau));
    e.pose = {p.centre, p.echelle, p.rotation};
    expo.pile().push(commande_ajout(expo, ActionMur::panneau, e, std::nullopt));
    return e.identite;
}

// The identities come back in the order of the pieces. The tests rely on it to compare pieces,
// poses and expected centres by one index.
QStringList poser(Exposition &expo, const QVector<Piece> &pieces)
{
    QStringList identites;
    for (const Piece &p : pieces)
        identites << ajouter(expo, p);
    // The arrangements start a history of their own.
    expo.pile().clear();
    return identites;
}

// valeur is the height of the line for ligne_des_yeux and the gap for ecart, both in centimetres.
// The other operations ignore it, and their rows give 0.
Disposition disposer(const Exposition &expo, const QStringList &identites, Operation operation, double valeur)
{
    switch (operation) {
    case Operation::ligne_des_yeux:
        return centrage_ligne_des_yeux(expo, identites, valeur);
    case Operation::hauts:
        return alignement(expo, identites, Alignement::hauts);
    case Operation::bas:
        return alignement(expo, identites, Alignement::bas);
    case Operation::centres:
        return alignement(expo, identites, Alignement::centres);
    case Operation::egale:
        return repartition_egale(expo, identites);
    case Operation::ecart:
        return repartition_avec_ecart(expo, identites, valeur);
    }
    // Reached only by a value outside the enumeration; the switch has no default, so a compiler
    // can warn when a new operation lacks its case.
    return {};
}

// Must pair with disposer(): the action chosen here names the step, and dispositions() compares
// that name with the undo text.
ActionMur action_de(Operation operation)
{
    switch (operation) {
    case Operation::ligne_des_yeux:
        return ActionMur::centrage_ligne_des_yeux;
    case Operation::hauts:
        return ActionMur::alignement_hauts;
    case Operation::bas:
        return ActionMur::alignement_bas;
    case Operation::centres:
        return ActionMur::alignement_centres;
    case Operation::egale:
        return ActionMur::repartition_egale;
    case Operation::ecart:
        return ActionMur::repartition_avec_ecart;
    }
    // A plain move, which none of the operations stands for.
    return ActionMur::deplacement;
}

// Each coordinate is held to the tolerance by itself, the limit included; it is not a distance
// between the points.
bool proches(const QPointF &a, const QPointF &b, double tolerance)
{
    return qAbs(a.x() - b.x()) <= tolerance && qAbs(a.y() - b.y()) <= tolerance;
}

// Returns copies, so a list taken before a step still holds the old poses after it. Each identity
// must exist in the model, as the element is dereferenced without a test.
QVector<PoseElement> poses_de(const Exposition &expo, const QStringList &identites)
{
    QVector<PoseElement> poses;
    for (const QString &identite : identites)
        poses << expo.element(identite)->pose;
    return poses;
}

} // namespace

// Needed for the columns that carry these types, and placed outside the unnamed namespace because
// the macro specialises a template of Qt.
Q_DECLARE_METATYPE(Piece)
Q_DECLARE_METATYPE(Operation)

class TestDisposition final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void boite_d_un_element_tourne()
    {
        // The default measures are enough here, with 3 px per cm; the box is worked out without
        // any exhibition.
        const MesuresMur mesures;
        // 300 x 150 px at 3 px per cm, scaled 2: 200 x 100 cm, turned a quarter.
        const EmpriseElement quart = emprise_en_cm(mesures, {{400, 150}, 2, 90}, QSizeF(300, 150));
        // The quarter turn swaps the sides: 200 x 100 becomes a box 100 wide and 200 high.
        QVERIFY(qAbs(quart.largeur() - 100) < 1e-9);
        QVERIFY(qAbs(quart.hauteur() - 200) < 1e-9);
        // Half of each side from the centre: 400 - 50 = 350 for the left edge, 150 + 100 = 250 for
        // the top. The top is the greater value because heights go up from the floor.
        QVERIFY(qAbs(quart.gauche - 350) < 1e-9);
        QVERIFY(qAbs(quart.haut - 250) < 1e-9);
        // An eighth of a turn: the box around a square is its diagonal wide.
        const EmpriseElement huitieme = emprise_en_cm(mesures, {{0, 0}, 1, 45}, QSizeF(300, 300));
        // 300 pixels are 100 cm, so the box is about 141.42 cm wide.
        QVERIFY(qAbs(huitieme.largeur() - 100 * std::sqrt(2.0)) < 1e-9);
    }

    void dispositions_data()
    {
        QTest::addColumn<Operation>("operation");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QVector<Piece>>("pieces");
        // None when refused.
        QTest::addColumn<QVector<QPointF>>("centres");

        const Piece a{{100, 100}, {60, 40}};  // top 120, bottom 80
        const Piece b{{300, 170}, {80, 100}}; // top 220, bottom 120
        // 40 x 20 cm, shown at scale 2 as 80 x 40, turned a quarter: a box 40 wide, 80 high.
        const Piece c{{500, 150}, {80, 40}, 2, 90}; // top 190, bottom 110
        using Centres = QVector<QPointF>;

        // Only the heights change, and the size of a box plays no part: the centres all come to
        // 145.
        QTest::newRow("ligne des yeux") << Operation::ligne_des_yeux << 145.0 << QVector<Piece>{a, b, c}
                                        << Centres({{100, 145}, {300, 145}, {500, 145}});
        // One element is enough here, whereas an alignment needs something to align with and
        // refuses it below.
        QTest::newRow("ligne des yeux, une seule oeuvre")
            << Operation::ligne_des_yeux << 150.0 << QVector<Piece>{b} << Centres({{300, 150}});
        QTest::newRow("ligne des yeux, rien")
            << Operation::ligne_des_yeux << 145.0 << QVector<Piece>{} << Centres();
        // The highest top is 220, that of b, which stays. The first goes to 220 - 20 = 200, and
        // the turned one to 220 - 40 = 180, since its box is 80 high.
        QTest::newRow("hauts sur le plus haut") << Operation::hauts << 0.0 << QVector<Piece>{a, b, c}
                                                << Centres({{100, 200}, {300, 170}, {500, 180}});
        // The lowest bottom is 80, that of a, which stays; the others go to 80 + 50 = 130 and 80 +
        // 40 = 120.
        QTest::newRow("bas sur le plus bas") << Operation::bas << 0.0 << QVector<Piece>{a, b, c}
                                             << Centres({{100, 100}, {300, 130}, {500, 120}});
        // The box around all: 80 to 220, its middle 150.
        QTest::newRow("centres au milieu") << Operation::centres << 0.0 << QVector<Piece>{a, b, c}
                                           << Centres({{100, 150}, {300, 150}, {500, 150}});
        QTest::newRow("alignement d'un seul") << Operation::hauts << 0.0 << QVector<Piece>{a} << Centres();

        // Ends [40, 60] and [720, 780] stay; 40 + 100 + 160 cm between, in
        // the order of their centres: 720 - 60 - 300 = 360 cm, four gaps of 90.
        const QVector<Piece> rangee{{{50, 100}, {20, 30}},
                                    {{300, 90}, {100, 50}},
                                    {{750, 110}, {60, 40}},
                                    {{200, 130}, {40, 60}},
                                    {{600, 140}, {160, 80}}};
        // From the right edge at 60, each step adds a gap of 90: 150 to 190 (centre 170), 280 to
        // 380 (centre 330), 470 to 630 (centre 550), then 720, where the last begins. The expected
        // centres follow the order given, not the order on the wall.
        QTest::newRow("répartition égale")
            << Operation::egale << 0.0 << rangee
            << Centres({{50, 100}, {330, 90}, {750, 110}, {170, 130}, {550, 140}});
        // Two elements are both ends, with none between them to move, so this is refused.
        QTest::newRow("répartition égale de deux")
            << Operation::egale << 0.0 << QVector<Piece>{a, b} << Centres();

        // 100 + 20 + 60 = 180 cm centred on 840: from 330.
        const QVector<Piece> deux{{{500, 100}, {60, 40}}, {{100, 170}, {100, 50}}};
        // The piece whose centre is further left comes first, although it was given second: 330 to
        // 430, centre 380. After the gap of 20 the other spans 450 to 510, centre 480.
        QTest::newRow("écart de 20 cm")
            << Operation::ecart << 20.0 << deux << Centres({{480, 100}, {380, 170}});
        // Zero is allowed and the pieces touch: 160 cm in all, from 340, meeting at 440.
        QTest::newRow("écart nul") << Operation::ecart << 0.0 << deux << Centres({{470, 100}, {390, 170}});
        // The widest gap accepted is the width of the wall itself. The row is then 1000 cm long
        // and starts at -80, so both pieces reach beyond the wall, and that is no reason to
        // refuse.
        QTest::newRow("écart de la largeur du mur")
            << Operation::ecart << 840.0 << deux << Centres({{890, 100}, {-30, 170}});
        QTest::newRow("écart négatif") << Operation::ecart << -1.0 << deux << Centres();
        QTest::newRow("écart plus large que le mur") << Operation::ecart << 840.5 << deux << Centres();
        QTest::newRow("écart d'un seul") << Operation::ecart << 20.0 << QVector<Piece>{a} << Centres();
    }

    // The poses an arrangement gives, then the one step it makes: undone,
    // every pose is back; done again, it is the arrangement's.
    void dispositions()
    {
        QFETCH(Operation, operation);
        QFETCH(double, valeur);
        QFETCH(QVector<Piece>, pieces);
        QFETCH(QVector<QPointF>, centres);

        Exposition expo;
        const QStringList identites = poser(expo, pieces);
        const QVector<PoseElement> avant = poses_de(expo, identites);
        const Disposition d = disposer(expo, identites, operation, valeur);
        // An empty list of centres marks a row that must be refused: no poses, and a reason given.
        // The test ends there, as there is no step to push.
        if (centres.isEmpty()) {
            QVERIFY(d.poses.isEmpty());
            QVERIFY(!d.refus.isEmpty());
            return;
        }
        QVERIFY2(d.refus.isEmpty(), qPrintable(d.refus));

        // All the poses go into one command, so a single undo brings the whole selection back.
        expo.pile().push(commande_poses(expo, action_de(operation), d.poses));
        QCOMPARE(expo.pile().count(), 1);
        QCOMPARE(expo.pile().undoText(), nom_action_mur(action_de(operation)));
        const QVector<PoseElement> apres = poses_de(expo, identites);
        for (int i = 0; i < identites.size(); ++i) {
            QVERIFY2(
                proches(apres[i].centre, centres.at(i), 1e-9),
                qPrintable(
                    QStringLiteral("%1: (%2, %3)").arg(i).arg(apres[i].centre.x()).arg(apres[i].centre.y())));
            // Only the centre moves.
            QCOMPARE(apres[i].echelle, avant[i].echelle);
            QCOMPARE(apres[i].rotation, avant[i].rotation);
        }

        // Undo and redo are held against the poses recorded before and after the step, not against
        // the table.
        expo.pile().undo();
        for (int i = 0; i < identites.size(); ++i)
            QVERIFY(proches(expo.element(identites[i])->pose.centre, avant[i].centre, 1e-6));
        expo.pile().redo();
        for (int i = 0; i < identites.size(); ++i)
            QVERIFY(proches(expo.element(identites[i])->pose.centre, apres[i].centre, 1e-6));
    }

    void trois_oeuvres_entre_deux_fixes_a_ecarts_egaux()
    {
        Exposition expo;
        // Widths 37, 81.3 and 55.9 cm between two fixed ones, given out of order.
        const QStringList identites = poser(expo, {{{40, 150}, {50, 70}},
                                                   {{520, 160}, {81.3, 60}},
                                                   {{300, 140}, {37, 45}, 1.5, 12},
                                                   {{760, 150}, {64.5, 90}},
                                                   {{410, 150}, {55.9, 40}}});
        const QVector<PoseElement> avant = poses_de(expo, identites);
        // The identities are given out of order on purpose: the operation has to sort the elements
        // itself.
        expo.pile().push(
            commande_poses(expo, ActionMur::repartition_egale, repartition_egale(expo, identites).poses));
        const QVector<PoseElement> apres = poses_de(expo, identites);
        // Pieces 0 and 3, centred at 40 and 760, are the outermost, so their whole poses must stay
        // as they were.
        QCOMPARE(apres[0], avant[0]);
        QCOMPARE(apres[3], avant[3]);

        QVector<EmpriseElement> boites;
        const MurExposition &mur = expo.mur_courant();
        // The boxes are measured again from the elements on the wall, so the gaps are checked on
        // what the model holds and not on the figures the arrangement worked with.
        for (const ElementExposition &e : mur.elements)
            boites << emprise_en_cm(mur.mesures, e.pose,
                                    taille_locale(description_depuis_element(mur.mesures, e)));
        // The wall lists its elements in no promised left-to-right order; the gaps make sense only
        // between neighbours.
        std::sort(boites.begin(), boites.end(),
                  [](const EmpriseElement &x, const EmpriseElement &y) { return x.gauche < y.gauche; });
        // The first gap, about 120 cm here, serves as the measure for the others.
        const double premier = boites[1].gauche - boites[0].droite;
        // Without this, equal overlaps would pass for equal gaps.
        QVERIFY(premier > 0);
        for (int i = 1; i < boites.size(); ++i)
            QVERIFY2(qAbs(boites[i].gauche - boites[i - 1].droite - premier) <= 0.1,
                     qPrintable(QString::number(boites[i].gauche - boites[i - 1].droite)));
        // The turned one took its place among the others with its box, in the order of the centres.
        QVERIFY(apres[2].centre.x() < apres[4].centre.x());
        // Together with the line before: pieces 2, 4 and 1 began at 300, 410 and 520 and must keep
        // that order.
        QVERIFY(apres[4].centre.x() < apres[1].centre.x());
        // Spreading moves the turned panel without straightening it.
        QCOMPARE(apres[2].rotation, 12.0);

        expo.pile().undo();
        for (int i = 0; i < identites.size(); ++i)
            QVERIFY(proches(expo.element(identites[i])->pose.centre, avant[i].centre, 1e-6));
    }

    // Two arrangements in a row are two steps, even of the same kind.
    void deux_dispositions_deux_etapes()
    {
        Exposition expo;
        const QStringList identites = poser(expo, {{{100, 100}, {60, 40}}, {{300, 170}, {80, 100}}});
        // The poses are worked out from the wall as it stands, so this step must be pushed before
        // the next arrangement is computed.
        expo.pile().push(commande_poses(expo, ActionMur::alignement_hauts,
                                        alignement(expo, identites, Alignement::hauts).poses));
        expo.pile().push(commande_poses(expo, ActionMur::centrage_ligne_des_yeux,
                                        centrage_ligne_des_yeux(expo, identites, 150).poses));
        QCOMPARE(expo.pile().count(), 2);
        // Done already: nothing to push.
        QVERIFY(commande_poses(expo, ActionMur::centrage_ligne_des_yeux,
                               centrage_ligne_des_yeux(expo, identites, 150).poses)
                    ->vide());
    }

    // Only the first element's wall is arranged; unknown identities are left out.
    void identites_inconnues_ignorees()
    {
        Exposition expo;
        QStringList identites = poser(expo, {{{100, 100}, {60, 40}}});
        identites << QStringLiteral("panneau_999");
        // Once the unknown identity is left out a single element remains, and an alignment refuses
        // that.
        QVERIFY(!alignement(expo, identites, Alignement::bas).refus.isEmpty());
        // The same list is accepted here because the eye line needs only one element.
        const Disposition d = centrage_ligne_des_yeux(expo, identites, 145);
        QCOMPARE(d.poses.size(), 1);
        // Each entry pairs an identity with its pose; the one entry left must be that of the known
        // element.
        QCOMPARE(d.poses.first().first, identites.first());
    }
};

// The test class is declared in this source file, so the generated .moc has to be included here
// for its Q_OBJECT code to be built.
QTEST_MAIN(TestDisposition)
#include "test_disposition.moc"
