// How an artwork hangs, in the model: the values a work can take, the
// exhibition file's round trip (older files and values the program cannot
// make read as the defaults), and the change as one step of the history.

#include "capter_commandes_tolvani.h"
#include "commande_accrochage.h"
#include "commandes_exposition.h"
#include "corpus_exposition.h"
#include "exposition.h"
#include "fichier_exposition.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>
#include <limits>

using namespace corpus_exposition;

namespace {

// A plain opaque image is enough, since the tests depend on its size and not on what it shows.
QImage image_unie(const QSize &taille)
{
    QImage image(taille, QImage::Format_RGB32);
    image.fill(QColor(40, 90, 160));
    return image;
}

// Two artworks of 300 x 200 pixels on wall 1: under 600 cm whatever its scale.
EtatMur etat_deux_oeuvres(const AccrochageOeuvre &premiere)
{
    EtatMur etat;
    etat.mur = QStringLiteral("mur_001");
    for (int i = 0; i < 2; ++i) {
        ElementMur e;
        e.details.genre = GenreElement::oeuvre;
        e.identite = QStringLiteral("oeuvre_%1").arg(i + 1);
        e.image = image_unie({300, 200});
        e.position = QPointF(200 + 600 * i, 150);
        e.chemin_original = QStringLiteral("/images/oeuvre_%1.png").arg(i + 1);
        // The index is the work's place in images_oeuvres and identites_collectees below, so the
        // three must keep the same order.
        e.index_registre = i;
        etat.elements << e;
    }
    // Only the first work takes the given hanging. The second keeps the default, which lets the
    // tests see a change that reaches the wrong work.
    etat.elements[0].details.accrochage = premiere;
    etat.images_oeuvres =
        QStringList{QStringLiteral("/images/oeuvre_1.png"), QStringLiteral("/images/oeuvre_2.png")};
    etat.identites_collectees = QStringList{QStringLiteral("oeuvre_1"), QStringLiteral("oeuvre_2")};
    etat.registre = construire_registre(etat.identites_collectees, etat.images_oeuvres);
    // Identities 1 and 2 are taken, so 3 is the first free number.
    etat.prochaine_identite = 3;
    return etat;
}

// An empty ecart means that no spacing was chosen; it is a value of its own, distinct from zero.
AccrochageOeuvre deux_crochets(double chute, std::optional<double> ecart)
{
    AccrochageOeuvre a;
    a.type = TypeAccrochage::deux_crochets;
    a.chute_cm = chute;
    a.ecart_cm = ecart;
    return a;
}

QByteArray archive(const EtatMur &etat)
{
    QString raison;
    const auto octets = archive_exposition(etat, &raison);
    // QVERIFY2 leaves by a bare return, which does not compile in a function that returns a value,
    // hence the lambda. A failure is recorded, but this function carries on and returns an empty
    // array.
    [&] { QVERIFY2(octets, qPrintable(raison)); }();
    return octets.value_or(QByteArray());
}

// The archive with the first element's "accrochage" replaced (an undefined value: taken away).
QByteArray avec_accrochage(const QByteArray &octets, const QJsonValue &accrochage)
{
    const Entrees entrees = entrees_de(octets);
    QJsonObject racine = description(entrees);
    QJsonArray elements = racine[QStringLiteral("elements")].toArray();
    // Qt's JSON containers are values: each level read here is a copy, so the change must be put
    // back level by level, from the work up to the root, or it would be lost.
    QJsonObject premier = elements[0].toObject();
    QJsonObject oeuvre = premier[QStringLiteral("oeuvre")].toObject();
    if (accrochage.isUndefined())
        oeuvre.remove(QStringLiteral("accrochage"));
    else
        oeuvre[QStringLiteral("accrochage")] = accrochage;
    premier[QStringLiteral("oeuvre")] = oeuvre;
    elements[0] = premier;
    racine[QStringLiteral("elements")] = elements;
    return archive_de(avec_description(entrees, racine));
}

} // namespace

// Lets QTest::addColumn and QFETCH carry this type in a data table.
Q_DECLARE_METATYPE(AccrochageOeuvre)

class TestAccrochageOeuvre final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row gives a hanging and what it becomes for a frame 100 cm wide and about 66.7 cm high.
    // The expected values hold no NaN, which would not compare equal even to itself.
    void valeurs_corrigees_data()
    {
        QTest::addColumn<AccrochageOeuvre>("donne");
        QTest::addColumn<AccrochageOeuvre>("attendu");
        const double nan = std::numeric_limits<double>::quiet_NaN();
        const AccrochageOeuvre defaut;
        QTest::newRow("défaut") << defaut << defaut;
        QTest::newRow("valeurs justes") << deux_crochets(12.5, 60) << deux_crochets(12.5, 60);
        // The fields are corrected one by one: the drop returns to its default of 5 while the
        // spacing of 60 is kept.
        QTest::newRow("chute négative") << deux_crochets(-3, 60) << deux_crochets(5, 60);
        QTest::newRow("chute NaN") << deux_crochets(nan, 60) << deux_crochets(5, 60);
        // 90 is more than the frame's height of 66.7, so the hook would fall below the work.
        QTest::newRow("chute plus haute que l'oeuvre") << deux_crochets(90, 60) << deux_crochets(5, 60);
        // A spacing that cannot be used becomes unset, not some other number; the spacing of 120
        // below fails likewise against the width of 100.
        QTest::newRow("écart nul") << deux_crochets(5, 0.0) << deux_crochets(5, std::nullopt);
        QTest::newRow("écart NaN") << deux_crochets(5, nan) << deux_crochets(5, std::nullopt);
        QTest::newRow("écart plus large que l'oeuvre")
            << deux_crochets(5, 120) << deux_crochets(5, std::nullopt);
    }

    void valeurs_corrigees()
    {
        QFETCH(AccrochageOeuvre, donne);
        QFETCH(AccrochageOeuvre, attendu);
        // A frame of 100 x 66.7 cm.
        QCOMPARE(accrochage_corrige(donne, QSizeF(100, 200.0 / 3)), attendu);
    }

    // The default drop of 5 does not fit a height of 4, so falling back on it would not help; the
    // result is 4 / 2 = 2.
    void petite_oeuvre_au_milieu()
    {
        // Lower than the default drop: hung from its middle height.
        QCOMPARE(accrochage_corrige(AccrochageOeuvre(), QSizeF(8, 4)).chute_cm, 2.0);
    }

    void points_d_accrochage()
    {
        // The frame runs from 100 to 160 with its top at 180, and heights grow upwards. A single
        // hook sits at the middle, (100 + 160) / 2 = 130, and 5 below the top, at 175.
        QCOMPARE(points_accrochage(AccrochageOeuvre(), 100, 160, 180), QVector<QPointF>{QPointF(130, 175)});
        // The two hooks stand at equal distances from the middle: 130 - 15 = 115 and 130 + 15 =
        // 145, at a height of 180 - 7 = 173. With no spacing set, two thirds of 60 is 40, which
        // gives 130 - 20 = 110 and 130 + 20 = 150.
        QCOMPARE(points_accrochage(deux_crochets(7, 30), 100, 160, 180),
                 (QVector<QPointF>{QPointF(115, 173), QPointF(145, 173)}));
        // Unset: two thirds of the width.
        QCOMPARE(points_accrochage(deux_crochets(5, std::nullopt), 100, 160, 180),
                 (QVector<QPointF>{QPointF(110, 175), QPointF(150, 175)}));
    }

    void aller_retour_du_fichier_data()
    {
        QTest::addColumn<AccrochageOeuvre>("accrochage");
        QTest::newRow("défaut") << AccrochageOeuvre();
        QTest::newRow("deux crochets, écart") << deux_crochets(7.25, 42.5);
        // An unset spacing must come back unset, not as the width it would be drawn with.
        QTest::newRow("deux crochets, écart par défaut") << deux_crochets(3, std::nullopt);
        AccrochageOeuvre un;
        // Zero is a valid drop, at the very top of the frame, and must not be taken for a missing
        // value.
        un.chute_cm = 0;
        QTest::newRow("un crochet au ras du cadre") << un;
    }

    void aller_retour_du_fichier()
    {
        // The whole path is covered: the state is written to archive bytes in memory and read back
        // from them.
        QFETCH(AccrochageOeuvre, accrochage);
        const LectureExposition lu = lire_exposition(archive(etat_deux_oeuvres(accrochage)));
        QVERIFY2(lu.etat, qPrintable(lu.raison));
        QCOMPARE(lu.etat->elements.size(), 2);
        QCOMPARE(lu.etat->elements[0].details.accrochage, accrochage);
        QCOMPARE(lu.etat->elements[1].details.accrochage, AccrochageOeuvre());
    }

    // Each row is a JSON value put in place of the first work's hanging, with what the reader must
    // make of it. Bad values never make the file unreadable; they fall back field by field.
    void valeurs_lues_data()
    {
        QTest::addColumn<QJsonValue>("accrochage");
        QTest::addColumn<AccrochageOeuvre>("attendu");
        const AccrochageOeuvre defaut;
        // The undefined value makes avec_accrochage() remove the key altogether.
        QTest::newRow("absent (fichier ancien)") << QJsonValue(QJsonValue::Undefined) << defaut;
        QTest::newRow("pas un objet") << QJsonValue(QStringLiteral("deux")) << defaut;
        // An unknown type falls back to the default one, but the valid drop of 6 beside it is
        // kept.
        QTest::newRow("type inconnu")
            << QJsonValue(QJsonObject{{"type", "trois_crochets"}, {"chute_cm", 6}}) << [] {
                   AccrochageOeuvre a;
                   a.chute_cm = 6;
                   return a;
               }();
        QTest::newRow("chute négative")
            << QJsonValue(QJsonObject{{"type", "deux_crochets"}, {"chute_cm", -4}, {"ecart_cm", 50}})
            << deux_crochets(5, 50);
        QTest::newRow("chute en texte")
            << QJsonValue(QJsonObject{{"type", "deux_crochets"}, {"chute_cm", "NaN"}})
            << deux_crochets(5, std::nullopt);
        // 1e300 is a finite number, so a check against NaN or infinity alone would let it through.
        QTest::newRow("chute énorme")
            << QJsonValue(QJsonObject{{"type", "un_crochet"}, {"chute_cm", 1e300}}) << defaut;
        // The works are less than 600 cm in size, so 5000 is out of range for the drop here and
        // for the spacing below.
        QTest::newRow("chute plus haute que l'oeuvre")
            << QJsonValue(QJsonObject{{"type", "un_crochet"}, {"chute_cm", 5000}}) << defaut;
        QTest::newRow("écart plus large que l'oeuvre")
            << QJsonValue(QJsonObject{{"type", "deux_crochets"}, {"chute_cm", 5}, {"ecart_cm", 5000}})
            << deux_crochets(5, std::nullopt);
        QTest::newRow("écart négatif")
            << QJsonValue(QJsonObject{{"type", "deux_crochets"}, {"chute_cm", 5}, {"ecart_cm", -1}})
            << deux_crochets(5, std::nullopt);
    }

    void valeurs_lues()
    {
        QFETCH(QJsonValue, accrochage);
        QFETCH(AccrochageOeuvre, attendu);
        // The archive starts with values that are neither defaults nor expected by a row, 9 and
        // 40, so a replacement that did not take effect would show.
        const QByteArray octets =
            avec_accrochage(archive(etat_deux_oeuvres(deux_crochets(9, 40))), accrochage);
        const LectureExposition lu = lire_exposition(octets);
        QVERIFY2(lu.etat, qPrintable(lu.raison));
        QCOMPARE(lu.etat->elements.size(), 2);
        QCOMPARE(lu.etat->elements[0].details.accrochage, attendu);
    }

    void fichier_de_la_premiere_version()
    {
        // The folder comes from a macro that the build must define as a string literal, since it
        // is joined to the path at compile time.
        const LectureExposition lu = lire_fichier_exposition(
            QStringLiteral(TOLVANI_DOSSIER_FIXTURES "/expositions_v1/mur_compose.tolvani"));
        QVERIFY2(lu.etat, qPrintable(lu.raison));
        int oeuvres = 0;
        for (const ElementMur &e : lu.etat->elements)
            if (e.details.genre == GenreElement::oeuvre) {
                ++oeuvres;
                QCOMPARE(e.details.accrochage, AccrochageOeuvre());
            }
        // Without this the test would pass on a file that holds no artwork, having compared
        // nothing.
        QVERIFY(oeuvres > 0);
    }

    void commande_annulee_et_refaite()
    {
        Exposition x;
        x.charger(etat_deux_oeuvres(AccrochageOeuvre()));
        // Connected after charger(), so signals sent while loading are not counted.
        QSignalSpy modifies(&x, &Exposition::element_modifie);
        const AccrochageOeuvre nouveau = deux_crochets(8, 45);
        // The command is built against the model's present state, which is how it can tell that it
        // would change nothing. Building it changes nothing yet; the push does.
        auto commande = commande_accrochage(x, QStringLiteral("oeuvre_1"), nouveau);
        QVERIFY(!commande->vide());
        QCOMPARE(commande->nom(), QStringLiteral("le réglage de l'accrochage"));
        // The stack takes ownership, so whatever is asked of the command must be asked before this
        // line.
        x.pile().push(std::move(commande));
        QCOMPARE(x.element(QStringLiteral("oeuvre_1"))->details.accrochage, nouveau);
        QCOMPARE(x.element(QStringLiteral("oeuvre_2"))->details.accrochage, AccrochageOeuvre());
        // One change gives exactly one signal, and it carries the identity of the changed work.
        QCOMPARE(modifies.count(), 1);
        QCOMPARE(modifies.last().first().toString(), QStringLiteral("oeuvre_1"));
        QCOMPARE(x.pile().count(), 1);
        QCOMPARE(x.pile().undoText(), QStringLiteral("le réglage de l'accrochage"));

        // A second change is a step of its own.
        x.pile().push(commande_accrochage(x, QStringLiteral("oeuvre_1"), deux_crochets(8, 50)));
        QCOMPARE(x.pile().count(), 2);
        x.pile().undo();
        QCOMPARE(x.element(QStringLiteral("oeuvre_1"))->details.accrochage, nouveau);
        x.pile().undo();
        QCOMPARE(x.element(QStringLiteral("oeuvre_1"))->details.accrochage, AccrochageOeuvre());
        x.pile().redo();
        QCOMPARE(x.element(QStringLiteral("oeuvre_1"))->details.accrochage, nouveau);
        // The model's description carries it, as a save takes it.
        QCOMPARE(x.etat().elements[0].details.accrochage, nouveau);
    }

    // Both cases must give a command that reports itself empty, so that the caller can drop it
    // instead of adding a step that does nothing.
    void commandes_vides_data()
    {
        QTest::addColumn<QString>("identite");
        QTest::addColumn<AccrochageOeuvre>("accrochage");
        QTest::newRow("déjà ainsi") << "oeuvre_1" << AccrochageOeuvre();
        // No work has this identity. The result is still a command that can be questioned, not a
        // null pointer.
        QTest::newRow("personne") << "oeuvre_9" << deux_crochets(5, 20);
    }

    void commandes_vides()
    {
        QFETCH(QString, identite);
        QFETCH(AccrochageOeuvre, accrochage);
        Exposition x;
        x.charger(etat_deux_oeuvres(AccrochageOeuvre()));
        QVERIFY(commande_accrochage(x, identite, accrochage)->vide());
    }

    void ligne_du_journal()
    {
        // Numbers take one decimal and a comma. 7.25 lies exactly halfway between two results and
        // goes up to 7,3; rounding halves to the even digit would give 7,2.
        QCOMPARE(ligne_journal_accrochage(deux_crochets(7.25, 42.5)),
                 QStringLiteral(
                     "(* Action) Accrochage de l'oeuvre : deux crochets, chute 7,3 cm, écart 42,5 cm\n"));
        // A single hook has no spacing, so the line ends after the drop, and 5 is still written
        // with its decimal.
        QCOMPARE(ligne_journal_accrochage(AccrochageOeuvre()),
                 QStringLiteral("(* Action) Accrochage de l'oeuvre : un crochet, chute 5,0 cm\n"));
    }
};

QTEST_MAIN(TestAccrochageOeuvre)
#include "test_accrochage_oeuvre.moc"
