#include "acces_donnees.h"
#include "apercu_image.h"
#include "cles_donnees.h"
#include "entrees_sorties_image.h"
#include "fixtures_image.h"
#include "redimensionnement_oeuvre.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

// Pictures as phones, cameras and image banks write them: stored turned with
// an EXIF orientation, in a wide-gamut or CMYK colour space with an ICC
// profile. The program works on them upright and in sRGB.

using Pixel = std::vector<double>;

class TestPhotosReelles : public QObject
{
    Q_OBJECT

    QTemporaryDir sources;

    QString source(const QString &nom) const { return sources.filePath(nom); }
    static QString sortie() { return chemin_donnees(fichier_travail::image_oeuvre); }

    static QString detail_qimage(const QImage &image, int x, int y)
    {
        const QColor c = image.pixelColor(x, y);
        return QStringLiteral("(%1, %2, %3)").arg(c.red()).arg(c.green()).arg(c.blue());
    }
    static bool proche(const QColor &c, int r, int v, int b)
    {
        return std::abs(c.red() - r) <= 40 && std::abs(c.green() - v) <= 40 && std::abs(c.blue() - b) <= 40;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixtures::initialiser_vips());
        QVERIFY(QDir().mkpath(repertoire_donnees()));
        QVERIFY(sources.isValid());
    }

    void init()
    {
        fixtures::vider(repertoire_donnees());
        fixtures::vider(sources.path());
    }

    // ---- EXIF orientation ----

    void orientations_data()
    {
        QTest::addColumn<int>("orientation");
        for (int o = 1; o <= 8; ++o)
            QTest::newRow(qPrintable(QStringLiteral("orientation %1").arg(o))) << o;
    }
    void orientations()
    {
        QFETCH(int, orientation);
        const QString photo = source("photo.jpg");
        // Upright 1200 x 800: stored 800 x 1200 for orientations 5 to 8.
        fixtures::jpeg_oriente(photo, 1200, 800, orientation);
        QCOMPARE(fixtures::lire(photo).width(), orientation >= 5 ? 800 : 1200);
        const OperationVips operation;

        const EnteteImage entete = lire_entete(photo);
        QCOMPARE(entete.orientation, orientation);
        QCOMPARE(QSize(entete.largeur, entete.hauteur), QSize(1200, 800));

        // The shrunk working image.
        QCOMPARE(redimensionnement_image_oeuvre(photo, 950, sortie()), std::optional(sortie()));
        vips::VImage image = fixtures::lire(sortie());
        QCOMPARE(QSize(image.width(), image.height()), QSize(950, 633));
        QString detail;
        QVERIFY2(fixtures::reperes_en_place(image, &detail), qPrintable(detail));

        // The whole picture, as the treatments read it.
        image = charger_en_memoire(photo);
        QCOMPARE(QSize(image.width(), image.height()), QSize(1200, 800));
        QVERIFY2(fixtures::reperes_en_place(image, &detail), qPrintable(detail));

        // The preview.
        QCOMPARE(taille_image_redressee(photo), std::optional(QSize(1200, 800)));
        const QImage apercu = image_apercu(photo, QSize(150, 100));
        QCOMPARE(apercu.size(), QSize(150, 100));
        QVERIFY2(proche(apercu.pixelColor(5, 5), 230, 20, 20), qPrintable(detail_qimage(apercu, 5, 5)));
        QVERIFY2(proche(apercu.pixelColor(144, 5), 20, 20, 230), qPrintable(detail_qimage(apercu, 144, 5)));
    }

    void petite_source_orientee_data() { orientations_data(); }
    void petite_source_orientee()
    {
        // Under the intermediate size the picture is only copied: the copy is
        // upright, and it is what is shown unless the source already was.
        QFETCH(int, orientation);
        const QString photo = source("petite.jpg");
        fixtures::jpeg_oriente(photo, 600, 400, orientation);
        const OperationVips operation;
        QCOMPARE(redimensionnement_image_oeuvre(photo, 950, sortie()),
                 std::optional(orientation == 1 ? photo : sortie()));
        const vips::VImage copie = fixtures::lire(sortie());
        QCOMPARE(QSize(copie.width(), copie.height()), QSize(600, 400));
        QString detail;
        QVERIFY2(fixtures::reperes_en_place(copie, &detail), qPrintable(detail));
    }

    // ---- colour profiles ----

    void adobe_rgb_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<QSize>("taille");
        // Copied under the intermediate size, shrunk above it. Lossless: so
        // close to the edge of sRGB's gamut, a JPEG's own loss of one level in
        // Adobe RGB already moves red and blue by 5 to 8 levels in sRGB.
        QTest::newRow("copie") << "adobe.png" << QSize(300, 200);
        QTest::newRow("reduite") << "adobe.png" << QSize(1900, 1000);
    }
    void adobe_rgb()
    {
        QFETCH(QString, nom);
        QFETCH(QSize, taille);
        const QString chemin = source(nom);
        const vips::VImage adobe =
            fixtures::en_adobe_rgb(fixtures::uni(taille.width(), taille.height(), {0, 200, 0}));
        QVERIFY(adobe.get_typeof(VIPS_META_ICC_NAME));
        fixtures::ecrire(adobe, chemin);
        // The numbers as stored are far from the colour they mean.
        const Pixel brut = fixtures::pixel(chemin, 10, 10);
        QVERIFY2(!fixtures::proche(brut, {0, 200, 0}, 20), qPrintable(fixtures::texte(brut)));

        const OperationVips operation;
        QVERIFY(redimensionnement_image_oeuvre(chemin, 950, sortie()));
        const Pixel p = fixtures::pixel(sortie(), 10, 10);
        QVERIFY2(fixtures::proche(p, {0, 200, 0}, 3), qPrintable(fixtures::texte(p)));
        // The treatments read it the same way.
        const Pixel entier = fixtures::pixel(vers_srgb(charger_en_memoire(chemin)), 10, 10);
        QVERIFY2(fixtures::proche(entier, {0, 200, 0}, 3), qPrintable(fixtures::texte(entier)));
    }

    void cmjn_data()
    {
        QTest::addColumn<bool>("sans_profil");
        QTest::addColumn<int>("echelle");
        QTest::newRow("avec son profil") << false << 1;
        // libvips' own CMYK profile is the one the picture was made with.
        QTest::newRow("sans profil") << true << 1;
        // Above the intermediate size: shrunk while the JPEG is decoded.
        QTest::newRow("reduite") << false << 6;
    }
    void cmjn()
    {
        QFETCH(bool, sans_profil);
        QFETCH(int, echelle);
        const int cote = 100 * echelle;
        // Four patches of colours a press prints: inside the CMYK gamut.
        const std::vector<Pixel> couleurs{{180, 120, 90}, {90, 140, 180}, {200, 200, 200}, {60, 70, 60}};
        vips::VImage original = fixtures::uni(4 * cote, cote, couleurs[0]);
        for (int i = 1; i < 4; ++i)
            original = original.insert(fixtures::uni(cote, cote, couleurs[size_t(i)]), cote * i, 0);
        const QString chemin = source("cmjn.jpg");
        fixtures::jpeg_cmjn_depuis(original, chemin, sans_profil);
        QCOMPARE(fixtures::lire(chemin).interpretation(), VIPS_INTERPRETATION_CMYK);

        const OperationVips operation;
        QCOMPARE(redimensionnement_image_oeuvre(chemin, 950, sortie()), std::optional(sortie()));
        const vips::VImage image = fixtures::lire(sortie());
        QCOMPARE(image.bands(), 3);
        QCOMPARE(image.width(), echelle == 1 ? 400 : 950);
        const int patch = image.width() / 4;
        for (int i = 0; i < 4; ++i) {
            const Pixel p = fixtures::pixel(image, patch * i + patch / 2, image.height() / 2);
            // sRGB -> CMYK -> sRGB does not come back exactly even without
            // the JPEG: the profile's black generation prints the light grey
            // in black ink only (0, 0, 0, 61), which its inverse table reads
            // back as (190, 189, 189), and its interpolated tables move the
            // other patches by up to 4 levels; the JPEG at quality 95 adds
            // about 2. 12 levels covers both.
            QVERIFY2(fixtures::proche(p, couleurs[size_t(i)], 12),
                     qPrintable(fixtures::texte(p) + " / " + fixtures::texte(couleurs[size_t(i)])));
        }
    }

    void profil_abime_ignore()
    {
        // A profile that cannot be used leaves the numbers as sRGB rather than refuse the picture.
        static char faux_profil[] = "pas un profil";
        vips::VImage image = fixtures::uni(300, 200, {200, 10, 30}).copy();
        image.set(VIPS_META_ICC_NAME, nullptr, faux_profil, sizeof faux_profil);
        const QString chemin = source("abime.png");
        fixtures::ecrire(image, chemin);
        const OperationVips operation;
        QVERIFY(redimensionnement_image_oeuvre(chemin, 950, sortie()));
        const Pixel p = fixtures::pixel(sortie(), 10, 10);
        QVERIFY2(fixtures::proche(p, {200, 10, 30}, 1), qPrintable(fixtures::texte(p)));
    }

    // ---- why a picture cannot be shown ----

    void raison_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QString>("raison");
        QTest::newRow("JPEG") << "jpeg"
                              << "";
        QTest::newRow("TIFF 16 bits") << "tiff"
                                      << "";
        QTest::newRow("AVIF") << "avif"
                              << "";
        QTest::newRow("absent") << "absent"
                                << "fichier introuvable";
        QTest::newRow("chemin vide") << "chemin vide"
                                     << "fichier introuvable";
        QTest::newRow("dossier") << "dossier"
                                 << "pas un fichier ordinaire";
        QTest::newRow("FIFO") << "fifo"
                              << "pas un fichier ordinaire";
        QTest::newRow("fichier vide") << "vide"
                                      << "fichier vide";
        QTest::newRow("texte") << "texte"
                               << "format non reconnu";
        QTest::newRow("TIFF de donnees") << "tiff flottant"
                                         << "format non reconnu";
        QTest::newRow("20000 x 20000") << "bombe"
                                       << "trop grande (20000 x 20000)";
    }
    void raison()
    {
        QFETCH(QString, sorte);
        QFETCH(QString, raison);
        // Each row its own name: a row leaves a folder or a FIFO behind.
        QString chemin = source(QString::fromUtf8(QTest::currentDataTag()) + ".jpg");
        if (sorte == "jpeg")
            fixtures::jpeg_oriente(chemin, 60, 40, 6);
        else if (sorte == "tiff")
            fixtures::tiff_16_bits(chemin, 60, 40);
        else if (sorte == "avif")
            fixtures::heif(chemin, 60, 40, true);
        else if (sorte == "chemin vide")
            chemin.clear();
        else if (sorte == "dossier")
            QVERIFY(QDir().mkpath(chemin));
        else if (sorte == "fifo")
            QCOMPARE(mkfifo(QFile::encodeName(chemin).constData(), 0600), 0);
        else if (sorte == "vide")
            fixtures::ecrire_octets(chemin, QByteArray());
        else if (sorte == "texte")
            fixtures::ecrire_octets(chemin, "pas une image\n");
        else if (sorte == "tiff flottant")
            fixtures::tiff_flottant(chemin, 30, 20, 16);
        else if (sorte == "bombe")
            fixtures::png_geant(chemin, 20000, 20000);
        QCOMPARE(raison_image_illisible(chemin).value_or(QString()), raison);
        QCOMPARE(taille_image_redressee(chemin).has_value(), raison.isEmpty());
        QCOMPARE(image_apercu(chemin, QSize(30, 20)).isNull(), !raison.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestPhotosReelles)
#include "test_photos_reelles.moc"
