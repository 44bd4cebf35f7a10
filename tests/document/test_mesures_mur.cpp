/*
 * Checks how a wall's scale, floor row and picture size are read from a tab-separated text file,
 * and how those measures turn wall pixels into centimetres. Each reading case fills a fresh
 * temporary folder, asks the strict reader for mur_002, then asks the lenient one, which must
 * return the same measures or a fallback. The conversion cases feed hand-built measures to
 * GeometrieMur and go there and back. The last test reads the program's own resource folder, so
 * those resources must exist before it runs.
 */
#include "chemin_data_ressources.h"
#include "geometrie_mur.h"
#include "identifiants_murs.h"
#include "mesures_mur.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A resource folder holding a measures file with that text and a 300 x 200
// picture for mur_002.
struct DossierMesures
{
    // The folder is deleted with this object, so the fixture must outlive the reads made from its
    // path.
    QTemporaryDir dossier;

    explicit DossierMesures(const QByteArray &texte, bool avec_fichier = true)
    {
        // The 200 rows set the range of valid floor rows, 0 to 199; the expected values in
        // lecture_data depend on this size.
        QImage image(300, 200, QImage::Format_RGB32);
        image.fill(Qt::gray);
        image.save(dossier.filePath(QStringLiteral("mur_002.png")), "PNG");
        // The picture is already saved at this point, so the missing-file case still falls back to
        // 300 x 200 and not to the default wall size.
        if (!avec_fichier)
            return;
        QFile fichier(dossier.filePath(QLatin1String(nom_fichier_mesures_murs)));
        // Opened without the Text flag so that the bytes reach the disk unchanged, including the
        // carriage return and the zero byte of some rows. The file is closed when the constructor
        // ends, before a test reads it.
        fichier.open(QIODevice::WriteOnly);
        fichier.write(texte);
    }
};

MesuresMur mesures(double echelle, int rang_sol, int largeur, int hauteur)
{
    MesuresMur m;
    m.echelle = echelle;
    m.rang_sol = rang_sol;
    m.largeur = largeur;
    m.hauteur = hauteur;
    return m;
}

} // namespace

class TestMesuresMur : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void lecture_data()
    {
        QTest::addColumn<QByteArray>("texte");
        QTest::addColumn<bool>("avec_fichier");
        QTest::addColumn<bool>("lu");
        QTest::addColumn<double>("echelle");
        QTest::addColumn<int>("rang_sol");

        const QByteArray bon = "# identifiant\tpixels par centimetre\trangee du sol\n"
                               "mur_001\t2.00\t618\n"
                               "mur_002\t2.50\t150\n"
                               "\n"
                               "mur_003\t3\t618\n";
        QTest::newRow("bon fichier") << bon << true << true << 2.5 << 150;
        QTest::newRow("entier, sans fin de ligne")
            << QByteArray("mur_002\t4\t199") << true << true << 4.0 << 199;
        // This row and the next sit on the accepted limits: scales 0.5 and 50, floor rows 0 and
        // 199. The refused rows further down step just past them with 0.49, 50.01 and 200.
        QTest::newRow("premier rang") << QByteArray("mur_002\t0.5\t0\n") << true << true << 0.5 << 0;
        QTest::newRow("bornes hautes") << QByteArray("mur_002\t50\t199\n") << true << true << 50.0 << 199;
        // A malformed line spoils the reading of its own wall, not of the others: mur_001 has a
        // word for its scale, yet mur_002 is still read.
        QTest::newRow("autre ligne mal formée ignorée")
            << QByteArray("mur_001\tdeux\t618\nmur_002\t2\t150\n") << true << true << 2.0 << 150;

        // Everything else falls back: 3 px/cm, the floor on the bottom row.
        const auto repli = [](const char *nom, const QByteArray &texte, bool avec_fichier = true) {
            QTest::newRow(nom) << texte << avec_fichier << false << 3.0 << 199;
        };
        repli("fichier absent", QByteArray(), false);
        repli("fichier vide", QByteArray());
        repli("entrée absente", "mur_001\t2\t618\nmur_003\t2\t618\n");
        repli("mur commenté", "# mur_002\t2\t150\n");
        repli("champ manquant", "mur_002\t2\n");
        repli("champ de trop", "mur_002\t2\t150\t7\n");
        repli("espaces pour tabulations", "mur_002 2 150\n");
        repli("espace en fin", "mur_002\t2\t150 \n");
        // With Windows line ends the last field is "150\r", which is not a plain number, so the
        // entry is refused and not trimmed.
        repli("retour chariot", "mur_002\t2\t150\r\n");
        repli("virgule décimale", "mur_002\t2,5\t150\n");
        // Qt's own number parsing would take "2e0" and "+2" as 2, so these two rows hold the
        // reader to plain digits with an optional decimal point.
        repli("exposant", "mur_002\t2e0\t150\n");
        repli("signe", "mur_002\t+2\t150\n");
        repli("point seul", "mur_002\t.\t150\n");
        repli("rangée décimale", "mur_002\t2\t150.5\n");
        repli("rangée négative", "mur_002\t2\t-1\n");
        repli("rangée immense", "mur_002\t2\t99999999999999\n");
        // Both lines are valid alone; a wall listed twice is refused, and neither the first nor
        // the last line wins.
        repli("mur répété", "mur_002\t2\t150\nmur_002\t2.5\t150\n");
        repli("échelle nulle", "mur_002\t0\t150\n");
        repli("échelle trop petite", "mur_002\t0.49\t150\n");
        repli("échelle trop grande", "mur_002\t50.01\t150\n");
        // Rows count from 0, so 200 is the first one below a picture 200 pixels high.
        repli("sol sous l'image", "mur_002\t2\t200\n");
        // The explicit length of 17 is the 3 leading bytes plus the 14 of the entry; without it
        // the text would stop at the embedded zero.
        repli("octets quelconques", QByteArray("\xff\xfe\x00mur_002\t2\t150\n", 17));
    }
    void lecture()
    {
        QFETCH(QByteArray, texte);
        QFETCH(bool, avec_fichier);
        QFETCH(bool, lu);
        QFETCH(double, echelle);
        QFETCH(int, rang_sol);
        DossierMesures d(texte, avec_fichier);
        QString raison;
        const auto lues = lire_mesures_mur(d.dossier.path(), QStringLiteral("mur_002"), &raison);
        QCOMPARE(lues.has_value(), lu);
        // A reason is given exactly when the reading fails.
        QCOMPARE(raison.isEmpty(), lu);
        const MesuresMur m = mesures_mur_dans(d.dossier.path(), QStringLiteral("mur_002"));
        // The size is 300 x 200 in the fallback rows too: it comes from the picture, whatever the
        // state of the text file.
        QCOMPARE(m, mesures(echelle, rang_sol, 300, 200));
        if (lues)
            QCOMPARE(*lues, m);
    }

    void image_absente_repli_a_la_taille_des_murs()
    {
        DossierMesures d("mur_001\t2\t150\n");
        // The entry for mur_001 is well formed, but the folder holds a picture for mur_002 alone.
        // With no picture to measure, the strict reading fails and the fallback takes the default
        // wall size, its floor on the last row.
        QVERIFY(!lire_mesures_mur(d.dossier.path(), QStringLiteral("mur_001")));
        QCOMPARE(mesures_mur_dans(d.dossier.path(), QStringLiteral("mur_001")),
                 mesures(3, hauteur_mur_par_defaut - 1, largeur_mur_par_defaut, hauteur_mur_par_defaut));
    }

    void fichier_trop_grand_refuse()
    {
        QByteArray texte = "mur_002\t2\t150\n";
        // The padding is a single line starting with '#', which would pass as a comment, so the
        // size alone can cause the refusal: the valid entry puts the file 14 bytes over the limit.
        texte += QByteArray(int(taille_fichier_mesures_maximale), '#');
        DossierMesures d(texte);
        QVERIFY(!lire_mesures_mur(d.dossier.path(), QStringLiteral("mur_002")));
    }

    void aller_retour_pixels_centimetres_data()
    {
        QTest::addColumn<double>("echelle");
        QTest::addColumn<int>("rang_sol");
        QTest::addColumn<QPointF>("pixels");
        QTest::addColumn<QPointF>("centimetres");
        // x is divided by the scale, and y is the distance up from the floor row divided by the
        // scale. In the fractional row, 351.75 / 1.75 = 201 and (618 - 443) / 1.75 = 100; below
        // the floor, (618 - 718) / 2 = -50.
        QTest::newRow("coin du sol") << 3.0 << 618 << QPointF(0, 618) << QPointF(0, 0);
        QTest::newRow("haut gauche") << 3.0 << 618 << QPointF(0, 0) << QPointF(0, 206);
        QTest::newRow("bord droit au sol") << 3.0 << 618 << QPointF(2520, 618) << QPointF(840, 0);
        QTest::newRow("sous le sol") << 2.0 << 618 << QPointF(100, 718) << QPointF(50, -50);
        QTest::newRow("échelle fractionnaire") << 1.75 << 618 << QPointF(351.75, 443) << QPointF(201, 100);
        QTest::newRow("repli") << 3.0 << 719 << QPointF(1260.6, 0.5) << QPointF(420.2, 239.5);
    }
    void aller_retour_pixels_centimetres()
    {
        QFETCH(double, echelle);
        QFETCH(int, rang_sol);
        QFETCH(QPointF, pixels);
        QFETCH(QPointF, centimetres);
        const GeometrieMur g(mesures(echelle, rang_sol, 2520, 720));
        const QPointF cm = g.en_centimetres(pixels);
        // qFuzzyCompare works on relative differences and is of no use against zero, which several
        // rows expect; adding 1 to both sides moves those values away from it.
        QVERIFY2(qFuzzyCompare(cm.x() + 1, centimetres.x() + 1) &&
                     qFuzzyCompare(cm.y() + 1, centimetres.y() + 1),
                 qPrintable(QStringLiteral("%1, %2").arg(cm.x()).arg(cm.y())));
        const QPointF px = g.en_pixels(cm);
        QVERIFY(qFuzzyCompare(px.x() + 1, pixels.x() + 1) && qFuzzyCompare(px.y() + 1, pixels.y() + 1));
        QVERIFY(
            qFuzzyCompare(g.longueur_en_pixels(g.longueur_en_centimetres(pixels.x())) + 1, pixels.x() + 1));
    }

    void dimensions_reelles()
    {
        const GeometrieMur defaut(mesures(3, 618, 2520, 720));
        QCOMPARE(defaut.largeur_cm(), 840.0);
        // The height in centimetres runs from the floor row to the top of the picture, 618 / 3 =
        // 206, and leaves out the rows below the floor.
        QCOMPARE(defaut.hauteur_cm(), 206.0);
        const GeometrieMur musee(mesures(2, 600, 2520, 720));
        QCOMPARE(musee.largeur_cm(), 1260.0);
        QCOMPARE(musee.hauteur_cm(), 300.0);
        QCOMPARE(musee.taille_en_centimetres(QSizeF(100, 340)), QSizeF(50, 170));
        QCOMPARE(musee.taille_en_pixels(QSizeF(50, 170)), QSizeF(100, 340));
    }

    // The resources the generator drew into the program folder.
    void murs_integres_mesures_par_le_fichier_data()
    {
        QTest::addColumn<QString>("identifiant");
        for (int i = 0; i < nombre_murs; ++i)
            QTest::newRow(qPrintable(identifiant_mur(i))) << identifiant_mur(i);
    }
    void murs_integres_mesures_par_le_fichier()
    {
        QFETCH(QString, identifiant);
        QString raison;
        const auto m =
            lire_mesures_mur(chemin_ressources(QStringLiteral("ressources_tolvani")), identifiant, &raison);
        // Must come before m is dereferenced: on failure it leaves the test function and prints
        // the reader's reason.
        QVERIFY2(m, qPrintable(raison));
        // Takes the size from the picture itself, as an independent check on what the reader
        // reports.
        const QSize taille = QImageReader(ressource_tolvani(identifiant + QStringLiteral(".png"))).size();
        QCOMPARE(QSize(m->largeur, m->hauteur), taille);
        // Stricter than the reader, which accepts row 0: a built-in wall must have some height
        // above its floor.
        QVERIFY(m->rang_sol > 0 && m->rang_sol < m->hauteur);
        QVERIFY(m->echelle >= echelle_mur_minimum && m->echelle <= echelle_mur_maximum);
        QCOMPARE(mesures_mur(identifiant), *m);
    }
};

// No GUI application is needed, since QImage works without one.
QTEST_GUILESS_MAIN(TestMesuresMur)
#include "test_mesures_mur.moc"
