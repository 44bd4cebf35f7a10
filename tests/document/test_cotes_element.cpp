// The fields of the selected element on the model alone: what they show,
// the step a typed value makes (and its undo), what they refuse, and the
// elements an opened file leaves off the wall.

#include "commandes_exposition.h"
#include "cotes_element.h"
#include "disposition.h"
#include "exposition.h"
#include "geometrie_mur.h"

#include <QtTest>

#include <cmath>
#include <limits>

namespace {

// On the default wall (3 px per cm, 840 cm wide, 239.7 cm above the floor).
enum class Sorte { panneau, oeuvre };

// What a test row says of an element; ajouter() turns it into a real one in the model.
struct Piece
{
    Sorte sorte = Sorte::panneau;
    // The centre as the pose holds it, in centimetres, with heights counted upwards. For a panel
    // this is not the centre of what is drawn, which lies 10 of its pixels away on both axes.
    QPointF centre;
    // The panel's size in centimetres at scale 1; an artwork's picture is 300 x 150 pixels.
    QSizeF taille_cm;
    qreal echelle = 1;
    qreal rotation = 0;
};

// Puts the element on the wall through an ordinary add step and returns its identity. That step
// stays in the history, so a test that counts steps clears the pile first.
QString ajouter(Exposition &expo, const Piece &p)
{
    ElementExposition e;
    if (p.sorte == Sorte::panneau) {
        e.details.genre = GenreElement::panneau;
        e.details.type_panneau = identifiant_type_panneau(1);
        // 60 x 40 cm at 3 px per cm is stored as 180 x 120 pixels. toSize() rounds, so a size that
        // does not fall on whole pixels would be measured slightly off.
        e.details.taille_panneau = (p.taille_cm * expo.mur_courant().mesures.echelle).toSize();
        e.details.couleur_panneau = Qt::white;
    } else {
        e.details.genre = GenreElement::oeuvre;
        // At 3 px per cm the picture is 100 x 50 cm at scale 1, hence 50 x 25 cm at scale 0.5.
        // taille_cm plays no part for an artwork.
        e.image = QImage(300, 150, QImage::Format_RGB32);
        e.image.fill(Qt::darkRed);
    }
    // The genre must be set by now, as the identity is formed from it.
    e.identite = expo.identite_suivante(identifiant_genre(e.details.genre));
    e.pose = {p.centre, p.echelle, p.rotation};
    expo.pile().push(commande_ajout(expo, ActionMur::panneau, e, std::nullopt));
    return e.identite;
}

// A panel 60 x 40 cm centred at (200, 150); the same turned a quarter; an
// artwork shown at 50 x 25 cm centred at (400, 120).
const Piece panneau{Sorte::panneau, {200, 150}, {60, 40}};
// Its own size stays 60 x 40, but the box it fills on the wall is 40 wide and 60 high; the
// expected left edges below count half of 40, not half of 60.
const Piece panneau_tourne{Sorte::panneau, {200, 150}, {60, 40}, 1, 90};
const Piece oeuvre{Sorte::oeuvre, {400, 120}, {}, 0.5};

// A panel is drawn 10 of its pixels inside its item: 3.33 cm at scale 1.
constexpr double m = 10.0 / 3;

// An absolute margin in centimetres, needed because m has no exact binary value. A NaN on either
// side compares false and so fails the test.
bool proche(double a, double b)
{
    return std::abs(a - b) < 1e-6;
}

} // namespace

// The macro specialises a template of Qt and has to stand at global scope, outside the unnamed
// namespace; without it these types could not travel through test columns.
Q_DECLARE_METATYPE(Piece)
Q_DECLARE_METATYPE(Cote)

class TestCotesElement final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The column names here must match the QFETCH names in cotes_montrees(), which look them up by
    // text at run time.
    void cotes_montrees_data()
    {
        QTest::addColumn<Piece>("piece");
        QTest::addColumn<double>("gauche");
        QTest::addColumn<double>("hauteur_centre");
        QTest::addColumn<double>("largeur");
        QTest::addColumn<double>("hauteur");
        // Whether width and height may be set apart from each other: true for a panel, false for
        // an artwork.
        QTest::addColumn<bool>("libres");
        // The model's centre is (200, 150), the drawn one 3.33 to the right and 3.33 lower:
        // (203.33, 146.67). Half of 60 to its left gives 173.33, which is 170 + m.
        QTest::newRow("panneau") << panneau << 170 + m << 150 - m << 60.0 << 40.0 << true;
        // Turned, the box is 40 wide; the size stays the element's own.
        QTest::newRow("panneau tourné") << panneau_tourne << 180 - m << 150 - m << 60.0 << 40.0 << true;
        // No inset for an artwork: 400 less half of 50 gives 375, and the centre height is the
        // model's own.
        QTest::newRow("oeuvre") << oeuvre << 375.0 << 120.0 << 50.0 << 25.0 << false;
    }
    void cotes_montrees()
    {
        QFETCH(Piece, piece);
        Exposition expo;
        const QString identite = ajouter(expo, piece);
        const auto c = cotes_element(expo, identite);
        // QVERIFY leaves the test when it fails, so the result is not dereferenced empty below.
        QVERIFY(c);
        QFETCH(double, gauche);
        QFETCH(double, hauteur_centre);
        QFETCH(double, largeur);
        QFETCH(double, hauteur);
        QFETCH(bool, libres);
        QVERIFY2(proche(c->gauche, gauche), qPrintable(QString::number(c->gauche)));
        QVERIFY(proche(c->hauteur_centre, hauteur_centre));
        QVERIFY(proche(c->largeur, largeur));
        QVERIFY(proche(c->hauteur, hauteur));
        QCOMPARE(c->proportions_libres, libres);
        QVERIFY(!cotes_element(expo, QStringLiteral("personne")));
    }

    // Each value typed is one step giving the expected measures, the centre
    // staying for sizes; undone and redone exactly.
    void edition_data()
    {
        QTest::addColumn<Piece>("piece");
        QTest::addColumn<Cote>("cote");
        QTest::addColumn<double>("valeur");
        // Whether the lock on the proportions is closed, that is, whether changing one side also
        // changes the other.
        QTest::addColumn<bool>("gardees");
        // Expected: left edge, centre height, width, height; the centre's x.
        QTest::addColumn<QVector<double>>("attendu");
        // Checked apart from the left edge because a panel's stored centre can move while the
        // drawn one stays, and the other way round.
        QTest::addColumn<double>("centre_x");
        QTest::addColumn<QString>("nom");
        // A panel's centre as the model holds it is 10 of its pixels from
        // what is drawn: turned a quarter, that is (-10, 10) on the screen.
        QTest::newRow("gauche") << panneau << Cote::gauche << 100.0 << true
                                << QVector<double>{100, 150 - m, 60, 40} << 130 - m
                                << "la saisie du bord gauche";
        // The turned box is 40 wide, so a left edge at 100 puts the drawn centre at 120. Here the
        // inset points left, so the model's centre is 3.33 further right.
        QTest::newRow("gauche d'un panneau tourné")
            << panneau_tourne << Cote::gauche << 100.0 << true << QVector<double>{100, 150 - m, 60, 40}
            << 120 + m << "la saisie du bord gauche";
        // An edge left of the wall is accepted: -50.5 + 30 puts the drawn centre at -20.5, and the
        // model's 3.33 before it.
        QTest::newRow("gauche hors du mur à gauche")
            << panneau << Cote::gauche << -50.5 << true << QVector<double>{-50.5, 150 - m, 60, 40}
            << -20.5 - m << "la saisie du bord gauche";
        // Only the height changes: the left edge stays at 375 and the centre at 400.
        QTest::newRow("hauteur du centre")
            << oeuvre << Cote::hauteur_centre << 145.0 << true << QVector<double>{375, 145, 50, 25} << 400.0
            << "la saisie de la hauteur du centre";
        QTest::newRow("hauteur du centre d'un panneau")
            << panneau << Cote::hauteur_centre << 145.0 << true << QVector<double>{170 + m, 145, 60, 40}
            << 200.0 << "la saisie de la hauteur du centre";
        // What is drawn keeps its centre (203.33, 146.67); the model's moves with the scale.
        QTest::newRow("largeur, proportions gardées")
            << panneau << Cote::largeur << 90.0 << true << QVector<double>{155 + m, 150 - m, 90, 60}
            << 200 + m - 1.5 * m << "la saisie de la largeur";
        // From 25 to 50 high the scale doubles, so the width goes from 50 to 100 and the left edge
        // to 400 - 50 = 350.
        QTest::newRow("hauteur, proportions gardées")
            << oeuvre << Cote::hauteur << 50.0 << true << QVector<double>{350, 120, 100, 50} << 400.0
            << "la saisie de la hauteur";
        // Half the width makes the scale 0.5: 30 x 20, in a box 20 wide. The drawn centre stays at
        // 196.67, so the left edge is 186.67; the inset is now 1.67, which puts the model's centre
        // at 198.33.
        QTest::newRow("largeur d'un panneau tourné")
            << panneau_tourne << Cote::largeur << 30.0 << true << QVector<double>{190 - m, 150 - m, 30, 20}
            << 200 - m + 0.5 * m << "la saisie de la largeur";
        // With the lock open the height stays 40. The inset stays that of scale 1, so the model's
        // centre keeps its 200, unlike in the locked row above.
        QTest::newRow("largeur d'un panneau libre")
            << panneau << Cote::largeur << 90.0 << false << QVector<double>{155 + m, 150 - m, 90, 40} << 200.0
            << "la saisie de la largeur";
        QTest::newRow("hauteur d'un panneau libre")
            << panneau << Cote::hauteur << 10.0 << false << QVector<double>{170 + m, 150 - m, 60, 10} << 200.0
            << "la saisie de la hauteur";
        // An artwork's picture is its own shape: open or not, it keeps it.
        QTest::newRow("largeur d'une oeuvre, verrou ouvert")
            << oeuvre << Cote::largeur << 100.0 << false << QVector<double>{350, 120, 100, 50} << 400.0
            << "la saisie de la largeur";
    }
    void edition()
    {
        QFETCH(Piece, piece);
        QFETCH(Cote, cote);
        QFETCH(double, valeur);
        QFETCH(bool, gardees);
        QFETCH(QVector<double>, attendu);
        QFETCH(double, centre_x);
        QFETCH(QString, nom);
        Exposition expo;
        const QString identite = ajouter(expo, piece);
        // Drops the step that added the element, so that the count of 1 below stands for the edit
        // alone.
        expo.pile().clear();
        // A copy, not a reference: the element in the model is about to change.
        const ElementExposition avant = *expo.element(identite);

        EditionCote edition = edition_cote(expo, identite, cote, valeur, gardees);
        QVERIFY2(edition.refus.isEmpty(), qPrintable(edition.refus));
        // An accepted value must give a step that does something; the pile would drop an empty one
        // and the count below would be 0.
        QVERIFY(edition.commande && !edition.commande->vide());
        // The step passes to the pile here, so edition.commande must not be used afterwards.
        expo.pile().push(std::move(edition.commande));
        QCOMPARE(expo.pile().count(), 1);
        QCOMPARE(expo.pile().undoText(), nom);

        const auto apres = cotes_element(expo, identite);
        QVERIFY(apres);
        // Same order as in the attendu column: left edge, centre height, width, height.
        const double lues[] = {apres->gauche, apres->hauteur_centre, apres->largeur, apres->hauteur};
        for (int i = 0; i < 4; ++i)
            QVERIFY2(proche(lues[i], attendu[i]),
                     qPrintable(QStringLiteral("%1 : %2 au lieu de %3").arg(i).arg(lues[i]).arg(attendu[i])));
        const ElementExposition &e = *expo.element(identite);
        QVERIFY(proche(e.pose.centre.x(), centre_x));
        QCOMPARE(e.pose.rotation, avant.pose.rotation);

        // e refers to the live element, which undo() changes; the redone state needs its own copy
        // to be compared with.
        const ElementExposition fait = e;
        expo.pile().undo();
        QVERIFY(memes_elements(*expo.element(identite), avant));
        expo.pile().redo();
        QVERIFY(memes_elements(*expo.element(identite), fait));
    }

    // Refused with a reason; nothing changes and nothing is built.
    void refus_data()
    {
        QTest::addColumn<Piece>("piece");
        QTest::addColumn<Cote>("cote");
        QTest::addColumn<double>("valeur");
        QTest::addColumn<QString>("raison");
        // Whether an open lock gives the same refusal (a free panel changes one side only).
        QTest::addColumn<bool>("aussi_libre");
        const QString taille_nulle = QStringLiteral("La taille doit être plus grande que 0 cm");
        QTest::newRow("largeur 0") << panneau << Cote::largeur << 0.0 << taille_nulle << true;
        QTest::newRow("largeur -5") << panneau << Cote::largeur << -5.0 << taille_nulle << true;
        QTest::newRow("hauteur -5") << oeuvre << Cote::hauteur << -5.0 << taille_nulle << true;
        // The limit is 1000 cm for either side; this row and the next lie just beyond it.
        QTest::newRow("largeur 1001")
            << panneau << Cote::largeur << 1001.0 << "La taille ne peut dépasser 1000 cm" << true;
        QTest::newRow("hauteur 1001")
            << oeuvre << Cote::hauteur << 1001.0 << "La taille ne peut dépasser 1000 cm" << true;
        // 600 cm high keeps 60 x 40 in proportion only at 900 cm wide; 700 would be 1050.
        QTest::newRow("l'autre côté trop grand")
            << panneau << Cote::hauteur << 700.0 << "La largeur dépasserait 1000 cm" << false;
        QTest::newRow("gauche -1001") << panneau << Cote::gauche << -1001.0
                                      << "Le bord gauche doit rester à moins de 1000 cm du mur" << true;
        // On the right the limit counts from the far edge of the wall: 840 + 1000 = 1840, passed
        // here by half a centimetre.
        QTest::newRow("gauche au-delà de la droite du mur")
            << panneau << Cote::gauche << 840.0 + 1000.5
            << "Le bord gauche doit rester à moins de 1000 cm du mur" << true;
        // Enormous but finite, so the range refuses it, not the check for a number.
        QTest::newRow("gauche énorme") << panneau << Cote::gauche << 1e300
                                       << "Le bord gauche doit rester à moins de 1000 cm du mur" << true;
        QTest::newRow("centre -101") << panneau << Cote::hauteur_centre << -101.0
                                     << "La hauteur du centre doit être comprise entre -100 et 1000 cm"
                                     << true;
        QTest::newRow("centre 1001") << oeuvre << Cote::hauteur_centre << 1001.0
                                     << "La hauteur du centre doit être comprise entre -100 et 1000 cm"
                                     << true;
        // A NaN compares false with any limit, so range tests written as comparisons could let it
        // through; it has to be refused under its own message.
        QTest::newRow("pas un nombre") << oeuvre << Cote::largeur << std::numeric_limits<double>::quiet_NaN()
                                       << "La valeur n'est pas un nombre" << true;
        // Infinity gets the same message as a NaN, not the one about the left edge being too far.
        QTest::newRow("infini") << oeuvre << Cote::gauche << std::numeric_limits<double>::infinity()
                                << "La valeur n'est pas un nombre" << true;
    }
    void refus()
    {
        QFETCH(Piece, piece);
        QFETCH(Cote, cote);
        QFETCH(double, valeur);
        QFETCH(QString, raison);
        QFETCH(bool, aussi_libre);
        Exposition expo;
        const QString identite = ajouter(expo, piece);
        expo.pile().clear();
        const ElementExposition avant = *expo.element(identite);
        // The same value is tried with the lock closed, then open, except where an open lock would
        // make it acceptable.
        for (const bool gardees : {true, false}) {
            if (!gardees && !aussi_libre)
                continue;
            const EditionCote edition = edition_cote(expo, identite, cote, valeur, gardees);
            QCOMPARE(edition.refus, raison);
            // A refusal carries no step at all, unlike an unchanged value, which gives an empty
            // one.
            QVERIFY(!edition.commande);
        }
        QCOMPARE(expo.pile().count(), 0);
        QVERIFY(memes_elements(*expo.element(identite), avant));
    }

    // The value it already has: an empty step, which the pile drops.
    void meme_valeur()
    {
        Exposition expo;
        const QString identite = ajouter(expo, panneau);
        expo.pile().clear();
        // 150 - m is the height of the drawn centre of this panel, so typing it asks for no move.
        EditionCote edition = edition_cote(expo, identite, Cote::hauteur_centre, 150 - m, true);
        QVERIFY(edition.refus.isEmpty());
        QVERIFY(edition.commande->vide());
    }

    // The sliders' step scales about the centre, turned or not.
    void redimensionnement_garde_le_centre_data()
    {
        QTest::addColumn<Piece>("piece");
        QTest::newRow("droit") << panneau;
        QTest::newRow("tourné d'un quart") << panneau_tourne;
        // An angle that is no quarter turn, on an artwork whose scale is not 1.
        QTest::newRow("tourné de 30 degrés") << Piece{Sorte::oeuvre, {300, 120}, {}, 0.8, 30};
    }
    void redimensionnement_garde_le_centre()
    {
        QFETCH(Piece, piece);
        Exposition expo;
        const QString identite = ajouter(expo, piece);
        const MesuresMur &mesures = expo.mur_courant().mesures;
        const bool est_panneau = piece.sorte == Sorte::panneau;
        const PoseElement avant = expo.element(identite)->pose;
        // 1.7 is the scale to reach, not a factor: the artwork at 0.8 ends at 1.7 too, not at
        // 1.36.
        expo.pile().push(commande_redimensionnement(expo, {identite}, 1.7));
        const PoseElement apres = expo.element(identite)->pose;
        QCOMPARE(apres.echelle, 1.7);
        // The centre of what is drawn stays.
        const QPointF dessine_avant = avant.centre + decalage_centre_dessine(mesures, avant, est_panneau);
        const QPointF dessine_apres = apres.centre + decalage_centre_dessine(mesures, apres, est_panneau);
        // The drawn centre is compared, since a panel's stored one has to move. Upright, its inset
        // grows from 3.33 to 5.67, so the model's centre goes 2.33 left and 2.33 up.
        QVERIFY(QLineF(dessine_avant, dessine_apres).length() < 1e-9);
        if (!est_panneau)
            QCOMPARE(apres.centre, avant.centre);
        QCOMPARE(apres.rotation, avant.rotation);
    }

    // A turn, too, keeps the centre of what is drawn.
    void rotation_garde_le_centre_data() { redimensionnement_garde_le_centre_data(); }
    void rotation_garde_le_centre()
    {
        QFETCH(Piece, piece);
        Exposition expo;
        const QString identite = ajouter(expo, piece);
        const MesuresMur &mesures = expo.mur_courant().mesures;
        const bool est_panneau = piece.sorte == Sorte::panneau;
        const PoseElement avant = expo.element(identite)->pose;
        // Here the value is relative, in degrees: 90 becomes 89, and 0 becomes -1 without wrapping
        // round to 359.
        expo.pile().push(commande_rotation(expo, {identite}, -1));
        const PoseElement apres = expo.element(identite)->pose;
        QCOMPARE(apres.rotation, avant.rotation - 1);
        // The offset is worked out anew for each pose because it turns with the panel; using one
        // offset for both would hide the move of the stored centre.
        const QPointF dessine_avant = avant.centre + decalage_centre_dessine(mesures, avant, est_panneau);
        const QPointF dessine_apres = apres.centre + decalage_centre_dessine(mesures, apres, est_panneau);
        QVERIFY(QLineF(dessine_avant, dessine_apres).length() < 1e-9);
        QCOMPARE(apres.echelle, avant.echelle);
    }

    void hors_du_mur_data()
    {
        QTest::addColumn<QVector<QPointF>>("centres");
        QTest::addColumn<int>("hors");
        QTest::addColumn<QString>("message");
        // 60 x 40 panels; the wall spans 0 to 840 across, -0.3 to 239.7 up.
        QTest::newRow("tous dessus") << QVector<QPointF>{{100, 100}, {800, 200}} << 0 << "";
        // Half on the wall is on the wall.
        QTest::newRow("à cheval") << QVector<QPointF>{{-10, 100}, {845, 230}} << 0 << "";
        // The drawn panel spans -61.67 to -1.67, wholly left of the wall even with its 3.33 cm
        // inset.
        QTest::newRow("un à gauche") << QVector<QPointF>{{-35, 100}, {400, 100}} << 1
                                     << "1 élément est hors du mur";
        // One panel beyond each side, left, right, above and below, and a fifth on the wall that
        // must not be counted; the message takes the plural.
        QTest::newRow("de tous côtés")
            << QVector<QPointF>{{-200, 100}, {1000, 100}, {200, 500}, {200, -100}, {400, 100}} << 4
            << "4 éléments sont hors du mur";
    }
    void hors_du_mur()
    {
        QFETCH(QVector<QPointF>, centres);
        QFETCH(int, hors);
        QFETCH(QString, message);
        Exposition expo;
        for (const QPointF &centre : centres)
            ajouter(expo, Piece{Sorte::panneau, centre, {60, 40}});
        QCOMPARE(nombre_hors_du_mur(expo.mur_courant()), hors);
        // The message is made from the number alone, and is empty for 0.
        QCOMPARE(message_hors_du_mur(hors), message);
    }
};

// The class with Q_OBJECT is declared in this source file and not in a header, which is why the
// generated .moc has to be included after it.
QTEST_MAIN(TestCotesElement)
#include "test_cotes_element.moc"
