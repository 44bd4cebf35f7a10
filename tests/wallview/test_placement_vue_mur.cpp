/*
 * Checks the functions that size the wall view for a screen, shift its logo, read screen
 * dimensions from text and name the walls. A table-driven test pairs with a method of the same
 * name ending in _data, which Qt Test runs first: it declares typed columns and fills the rows,
 * and the test then fetches one row at a time by column name. Expected values are literals, so a
 * change to a placement rule shows up as a failing row.
 */
#include "murs_exposition.h"
#include "placement_vue_mur.h"

#include <QtTest>

class TestPlacementVueMur final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void taille_vue_data();
    void taille_vue();
    void une_largeur_sans_rangee_ne_donne_aucun_ajustement();
    void decalage_du_logo_data();
    void decalage_du_logo();
    void dimensions_ecran_data();
    void dimensions_ecran();
    void identifiants_des_murs();
};

void TestPlacementVueMur::taille_vue_data()
{
    QTest::addColumn<QSize>("resolution");
    QTest::addColumn<QSize>("disponible");
    QTest::addColumn<int>("plateforme");
    QTest::addColumn<QSize>("attendue");

    // The platform travels through the table as an int, so the enum needs no metatype declaration;
    // taille_vue casts it back.
    const int windows = int(Plateforme::Windows);
    // The trailing underscore avoids linux, which GCC predefines as a macro in its GNU modes.
    const int linux_ = int(Plateforme::Linux);
    const int macos = int(Plateforme::MacOS);
    // The width loses 50 and the available height loses an adjustment: 1920 - 50 = 1870 and 1040 -
    // 450 = 590.
    QTest::newRow("1920x1040 Linux") << QSize(1920, 1040) << QSize(1920, 1040) << linux_ << QSize(1870, 590);
    QTest::newRow("1920x1040 Windows")
        << QSize(1920, 1040) << QSize(1920, 1040) << windows << QSize(1870, 590);
    QTest::newRow("1280 avec 984 disponibles")
        << QSize(1280, 1024) << QSize(1280, 984) << linux_ << QSize(1230, 534);
    QTest::newRow("1280 avec 700 disponibles")
        << QSize(1280, 1024) << QSize(1280, 700) << linux_ << QSize(1230, 250);
    // Same screen on three platforms: Windows takes 420 off the 740 available, Linux and macOS
    // take 450.
    QTest::newRow("1366x740 Windows") << QSize(1366, 768) << QSize(1366, 740) << windows << QSize(1316, 320);
    QTest::newRow("1366x740 Linux") << QSize(1366, 768) << QSize(1366, 740) << linux_ << QSize(1316, 290);
    QTest::newRow("1366x740 macOS") << QSize(1366, 768) << QSize(1366, 740) << macos << QSize(1316, 290);
    // Two pixels wider is another case: 900 loses 400 on Windows and 420 on Linux.
    QTest::newRow("1368x900 Windows") << QSize(1368, 912) << QSize(1368, 900) << windows << QSize(1318, 500);
    QTest::newRow("1368x900 Linux") << QSize(1368, 912) << QSize(1368, 900) << linux_ << QSize(1318, 480);
    // Beyond the row's height limit the recorded size decides.
    QTest::newRow("1920x1080 avec 1400 disponibles")
        << QSize(1920, 1080) << QSize(2560, 1400) << linux_ << QSize(1870, 630);
    QTest::newRow("1366 avec 800 disponibles")
        << QSize(1366, 768) << QSize(1366, 800) << linux_ << QSize(1316, 318);
    // The height comes from the resolution, 720 - 450 = 270, and not from the 700 available.
    QTest::newRow("largeur admise sans rangee")
        << QSize(1200, 720) << QSize(1200, 700) << linux_ << QSize(1150, 270);
    // A width of 1000 is not shrunk by 50: the view gets 1230, the width a 1280 screen gets.
    QTest::newRow("largeur inconnue Windows")
        << QSize(1000, 700) << QSize(1000, 700) << windows << QSize(1230, 280);
    QTest::newRow("largeur inconnue Linux")
        << QSize(1000, 700) << QSize(1000, 700) << linux_ << QSize(1230, 314);
}

void TestPlacementVueMur::taille_vue()
{
    QFETCH(QSize, resolution);
    QFETCH(QSize, disponible);
    QFETCH(int, plateforme);
    QFETCH(QSize, attendue);
    QCOMPARE(taille_vue_mur(resolution.width(), resolution.height(), disponible.width(), disponible.height(),
                            Plateforme(plateforme)),
             attendue);
}

void TestPlacementVueMur::une_largeur_sans_rangee_ne_donne_aucun_ajustement()
{
    // An empty optional differs from an adjustment of 0. The width 1366 has a row that covers a
    // height of 768 but none that covers 800.
    QVERIFY(!ajustement_placement(1366, 800, Plateforme::Linux));
    QVERIFY(!ajustement_placement(1200, 700, Plateforme::Windows));
    QCOMPARE(ajustement_placement(1366, 768, Plateforme::Linux), std::optional<int>(450));
}

void TestPlacementVueMur::decalage_du_logo_data()
{
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("decalage");
    QTest::newRow("1040") << 1040 << 118;
    QTest::newRow("728") << 728 << 0;
    QTest::newRow("681") << 681 << 0;
    // The offset climbs in steps: 750 still gives 0, while 751 and 768 both give 24. Beyond the
    // table the end values hold, 0 below and 128 above.
    QTest::newRow("750") << 750 << 0;
    QTest::newRow("751") << 751 << 24;
    QTest::newRow("768") << 768 << 24;
    QTest::newRow("800") << 800 << 40;
    QTest::newRow("1080") << 1080 << 124;
    QTest::newRow("1200") << 1200 << 128;
    QTest::newRow("sous la table") << 600 << 0;
    QTest::newRow("au-dessus de la table") << 1440 << 128;
}

void TestPlacementVueMur::decalage_du_logo()
{
    QFETCH(int, hauteur);
    QFETCH(int, decalage);
    QCOMPARE(decalage_logo(hauteur), decalage);
}

void TestPlacementVueMur::dimensions_ecran_data()
{
    QTest::addColumn<QString>("texte");
    QTest::addColumn<QSize>("attendue");
    QTest::newRow("1920x1040") << "1920x1040" << QSize(1920, 1040);
    QTest::newRow("fin de ligne") << "1366x728\n" << QSize(1366, 728);
    QTest::newRow("vide") << "" << QSize();
    QTest::newRow("sans hauteur") << "1920x" << QSize();
    QTest::newRow("lettres") << "largexhaut" << QSize();
    // One zero side makes the whole text invalid; it is not returned as QSize(0, 720).
    QTest::newRow("zero") << "0x720" << QSize();
    QTest::newRow("trois parties") << "1x2x3" << QSize();
}

void TestPlacementVueMur::dimensions_ecran()
{
    QFETCH(QString, texte);
    QFETCH(QSize, attendue);
    // QSize() is -1 by -1, which no valid row uses, so it can stand for an empty result.
    QCOMPARE(lire_dimensions_ecran(texte).value_or(QSize()), attendue);
}

void TestPlacementVueMur::identifiants_des_murs()
{
    // Indexes start at 0 and names at 001, so the eight walls are 0 to 7; an index outside that
    // range gives an empty string.
    QCOMPARE(identifiant_mur(0), QStringLiteral("mur_001"));
    QCOMPARE(identifiant_mur(7), QStringLiteral("mur_008"));
    QVERIFY(identifiant_mur(8).isEmpty());
    QVERIFY(identifiant_mur(-1).isEmpty());
    QVERIFY(est_identifiant_mur(QStringLiteral("mur_003")));
    QVERIFY(!est_identifiant_mur(QStringLiteral("mur_009")));
    QVERIFY(!est_identifiant_mur(QStringLiteral("mur_001.png")));
    QCOMPARE(libelle_mur(2), QStringLiteral("Mur d'exposition 3"));
}

// No application object is created, which is enough for functions that only compute values.
QTEST_APPLESS_MAIN(TestPlacementVueMur)
#include "test_placement_vue_mur.moc"
