/*
 * Checks how the wall is captured to a picture and saved. Small scenes go through rendu_du_mur,
 * and chosen pixels show what was kept, where it lies and what stayed transparent. The saving half
 * covers the suffix rule of nom_avec_suffixe, then has enregistrer_image_atomique write into a
 * temporary directory and reads the file back to compare format, size and colour.
 */
#include "capture_exposition.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

class TestCaptureExposition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void seule_la_partie_sur_le_mur()
    {
        QGraphicsScene scene;
        QPixmap mur(2520, 720);
        mur.fill(QColor(200, 200, 200));
        scene.addPixmap(mur);
        QPixmap oeuvre(400, 300);
        oeuvre.fill(Qt::red);
        // Half beyond the right edge, and one item far off to the top left.
        scene.addPixmap(oeuvre)->setPos(2320, 100);
        scene.addPixmap(oeuvre)->setPos(-1000, -1000);
        // The items together span 3720 x 1720 pixels, from -1000 to 2720 across, so a render
        // fitted to them would have another size and origin than the wall's 2520 x 720.
        const QImage image = rendu_du_mur(&scene);
        QCOMPARE(image.size(), QSize(2520, 720));
        // The artwork starts at x = 2320: 2400 falls on it, and 2319 is the last column of bare
        // wall.
        QCOMPARE(image.pixelColor(2400, 200), QColor(Qt::red));
        QCOMPARE(image.pixelColor(2319, 200), QColor(200, 200, 200));
        QCOMPARE(image.pixelColor(5, 5), QColor(200, 200, 200));
    }

    void logo_seul_reste_transparent()
    {
        QGraphicsScene scene;
        QPixmap logo(664, 280);
        logo.fill(Qt::blue);
        scene.addPixmap(logo);
        const QImage image = rendu_du_mur(&scene);
        QCOMPARE(image.size(), QSize(2520, 720));
        QCOMPARE(image.pixelColor(10, 10), QColor(Qt::blue));
        // Zero means fully transparent: no background may be filled in where the 664 x 280 logo
        // does not reach.
        QCOMPARE(image.pixel(1000, 500), 0u);
        QCOMPARE(image.pixel(10, 700), 0u);
    }

    void nom_avec_suffixe_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("sans") << "/home/moi/expo"
                              << "/home/moi/expo.png";
        QTest::newRow("png") << "/home/moi/expo.png"
                             << "/home/moi/expo.png";
        QTest::newRow("jpg") << "/home/moi/expo.jpg"
                             << "/home/moi/expo.jpg";
        // The dot belongs to the folder, so the name still counts as having no suffix.
        QTest::newRow("dossier pointe") << "/home/moi.d/expo"
                                        << "/home/moi.d/expo.png";
    }
    void nom_avec_suffixe()
    {
        QFETCH(QString, nom);
        QFETCH(QString, attendu);
        // The leading :: is needed because this slot has the same name and would hide the
        // function.
        QCOMPARE(::nom_avec_suffixe(nom, ".png"), attendu);
    }

    void enregistrement_selon_le_suffixe_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<int>("compression");
        QTest::newRow("png travail") << "capture.png" << QByteArray("png") << compression_capture_travail;
        QTest::newRow("png normal") << "expo.png" << QByteArray("png") << -1;
        QTest::newRow("jpeg") << "expo.jpg" << QByteArray("jpeg") << -1;
    }
    void enregistrement_selon_le_suffixe()
    {
        QFETCH(QString, nom);
        QFETCH(QByteArray, format);
        QFETCH(int, compression);
        // A new directory for each row keeps the listing at the end exact.
        QTemporaryDir dossier;
        QImage image(2520, 720, QImage::Format_ARGB32_Premultiplied);
        image.fill(QColor(10, 120, 200));
        const QString chemin = dossier.filePath(nom);
        QVERIFY(enregistrer_image_atomique(image, chemin, compression));
        QImageReader lecteur(chemin);
        QCOMPARE(lecteur.format(), format);
        const QImage relue = lecteur.read();
        QCOMPARE(relue.size(), QSize(2520, 720));
        const QColor c = relue.pixelColor(100, 100);
        // JPEG is lossy, so each channel may be off by up to 3.
        QVERIFY(qAbs(c.red() - 10) <= 3 && qAbs(c.green() - 120) <= 3 && qAbs(c.blue() - 200) <= 3);
        // Only the file itself: no temporary left behind.
        QCOMPARE(QDir(dossier.path()).entryList(QDir::Files | QDir::Hidden), QStringList{nom});
    }

    void dossier_impossible_echoue_sans_rien_casser()
    {
        QImage image(10, 10, QImage::Format_ARGB32);
        image.fill(Qt::red);
        // The failure is reported through the return value; the missing folders are not created to
        // make the save succeed.
        QVERIFY(!enregistrer_image_atomique(image, "/dossier/qui/n/existe/pas/capture.png"));
    }
};

QTEST_MAIN(TestCaptureExposition)
#include "test_capture_exposition.moc"
