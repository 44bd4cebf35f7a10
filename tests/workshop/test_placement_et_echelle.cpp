// The arithmetic behind "Appliquer" and the resize sliders: where the treated
// copy hangs, and how a scale shows on a slider and its read-out.

#include "echelle_selection.h"
#include "placement_copie_traitee.h"

#include <QGraphicsPixmapItem>
#include <QLocale>
#include <QtTest>

#include <limits>

// These tests call plain functions with numbers, so no window or data folder is needed. Expected
// values are written as fractions where rounding them would exceed the tolerance.
class TestPlacementEtEchelle final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    // The read-outs are expected with a decimal comma, as in "6,5 %", whatever the language of the
    // machine running the test.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::French, QLocale::France)); }

    // Traced for the first row: the display factor is 400 / 600, two thirds, so 664 x 364 becomes
    // 442.67 x 242.67, rounded to 443 x 243. The border of 32 becomes 21.33, and the copy starts
    // that much further left and higher, so that the picture inside it does not move.
    void placement_data()
    {
        QTest::addColumn<QSizeF>("affichee");
        QTest::addColumn<QSize>("avant");
        QTest::addColumn<QSize>("apres");
        QTest::addColumn<QPointF>("position");
        QTest::addColumn<qreal>("rotation");
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<QSize>("taille_attendue");
        QTest::addColumn<QPointF>("position_attendue");
        // 600 x 300 shown at 400 x 200 (two thirds), framed by 32 on each side.
        QTest::newRow("cadre, droit")
            << QSizeF(400, 200) << QSize(600, 300) << QSize(664, 364) << QPointF(10, 10) << 0.0 << 1.0
            << QSize(443, 243) << QPointF(10 - 64 / 3.0, 10 - 64 / 3.0);
        // A quarter turn clockwise at twice the size: the margin (21.33, 21.33)
        // becomes (-42.67, 42.67) in the scene.
        QTest::newRow("cadre, quart de tour, double")
            << QSizeF(400, 200) << QSize(600, 300) << QSize(664, 364) << QPointF(100, 100) << 90.0 << 2.0
            << QSize(443, 243) << QPointF(100 + 128 / 3.0, 100 - 128 / 3.0);
        // Border 20 wide, 30 high.
        QTest::newRow("sous verre") << QSizeF(400, 200) << QSize(600, 300) << QSize(640, 360) << QPointF(0, 0)
                                    << 0.0 << 0.5 << QSize(427, 240) << QPointF(-20 / 3.0, -10.0);
        // With the same size before and after there is no border to make up for, so the position
        // stays put whatever the rotation and scale.
        QTest::newRow("sans traitement")
            << QSizeF(300, 400) << QSize(600, 800) << QSize(600, 800) << QPointF(800, 300) << 12.0 << 1.7
            << QSize(300, 400) << QPointF(800, 300);
        // The item showed another shape: the picture is fitted and centred in it.
        QTest::newRow("proportions differentes")
            << QSizeF(400, 400) << QSize(600, 300) << QSize(600, 300) << QPointF(50, 50) << 0.0 << 1.0
            << QSize(400, 200) << QPointF(50, 150);
        // Without the earlier size no display factor can be worked out: the displayed size and the
        // position are kept, and the new size is ignored.
        QTest::newRow("image inconnue") << QSizeF(400, 200) << QSize() << QSize(664, 364) << QPointF(7, 8)
                                        << 30.0 << 1.0 << QSize(400, 200) << QPointF(7, 8);
    }
    void placement()
    {
        QFETCH(QSizeF, affichee);
        QFETCH(QSize, avant);
        QFETCH(QSize, apres);
        QFETCH(QPointF, position);
        QFETCH(qreal, rotation);
        QFETCH(qreal, echelle);
        QFETCH(QSize, taille_attendue);
        QFETCH(QPointF, position_attendue);
        const PlacementCopieTraitee p =
            placement_copie_traitee(affichee, avant, apres, position, rotation, echelle);
        QCOMPARE(p.taille_pixmap, taille_attendue);
        // The tolerance is far finer than a pixel on purpose. A margin taken from the rounded
        // size, (443 - 400) / 2 = 21.5 instead of 21.33, would fail here.
        QVERIFY2(qAbs(p.position.x() - position_attendue.x()) < 1e-6 &&
                     qAbs(p.position.y() - position_attendue.y()) < 1e-6,
                 qPrintable(QStringLiteral("%1, %2").arg(p.position.x()).arg(p.position.y())));
    }

    // The same placement seen through Qt's own items: the picture's centre
    // stays on the scene point where the artwork's centre was.
    void placement_comme_les_items_de_qt()
    {
        // The pixmaps' content plays no part, only their size; Qt turns and scales these items
        // about their top left corner.
        QGraphicsPixmapItem ancienne(QPixmap(400, 200));
        ancienne.setPos(320, 140);
        ancienne.setRotation(-33);
        ancienne.setScale(1.3);
        const PlacementCopieTraitee p =
            placement_copie_traitee(QSizeF(400, 200), QSize(600, 300), QSize(700, 420), ancienne.pos(),
                                    ancienne.rotation(), ancienne.scale());
        QGraphicsPixmapItem copie(QPixmap(p.taille_pixmap));
        copie.setPos(p.position);
        copie.setRotation(-33);
        copie.setScale(1.3);
        const QPointF centre_avant = ancienne.mapToScene(200, 100);
        // The treated picture is 700 x 420, so its centre is (350, 210), brought to display size
        // by the factor of two thirds. The unrounded factor is used because the copy's pixmap size
        // is rounded to whole pixels.
        const QPointF centre_apres = copie.mapToScene(350 * 2 / 3.0, 210 * 2 / 3.0);
        QVERIFY(QLineF(centre_avant, centre_apres).length() < 1e-6);
    }

    // The slider counts thousandths: 0.12345 gives 123.45, hence 123. Results outside the range
    // are brought to its nearer end, so 0.06 gives 100 or 60 depending on the minimum, and 3.0
    // gives 2200. A NaN compares false with any bound and still has to land on the minimum.
    void position_du_curseur_data()
    {
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("attendue");
        QTest::newRow("nouvel item") << 1.0 << 100 << 2200 << 1000;
        QTest::newRow("0,6") << 0.6 << 100 << 2200 << 600;
        QTest::newRow("millièmes arrondis") << 0.12345 << 100 << 2200 << 123;
        QTest::newRow("sous le minimum de la phase 2") << 0.06 << 100 << 2200 << 100;
        QTest::newRow("minimum de la phase 4") << 0.06 << 60 << 2200 << 60;
        QTest::newRow("au-dessus du maximum") << 3.0 << 60 << 2200 << 2200;
        QTest::newRow("pas un nombre") << std::numeric_limits<qreal>::quiet_NaN() << 100 << 2200 << 100;
    }
    void position_du_curseur()
    {
        QFETCH(qreal, echelle);
        QFETCH(int, minimum);
        QFETCH(int, maximum);
        QFETCH(int, attendue);
        QCOMPARE(position_curseur_echelle(echelle, minimum, maximum), attendue);
    }

    // At most one decimal is shown, and none when it would be zero: 0.0654 is 6.54 %, written "6,5
    // %", while 2.2 is written "220 %" and not "220,0 %".
    void pourcentage_data()
    {
        QTest::addColumn<qreal>("echelle");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("1") << 1.0 << "100 %";
        QTest::newRow("0,6") << 0.6 << "60 %";
        QTest::newRow("2,2") << 2.2 << "220 %";
        QTest::newRow("0,065") << 0.065 << "6,5 %";
        QTest::newRow("0,0654") << 0.0654 << "6,5 %";
    }
    void pourcentage()
    {
        QFETCH(qreal, echelle);
        QFETCH(QString, attendu);
        QCOMPARE(texte_pourcentage_echelle(echelle), attendu);
    }
};

QTEST_MAIN(TestPlacementEtEchelle)
#include "test_placement_et_echelle.moc"
