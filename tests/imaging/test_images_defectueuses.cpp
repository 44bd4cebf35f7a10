/*
 * Runs one table of awkward image files through three uses of the imaging code: shrinking a source
 * picture, framing the working image in place, and laying a reflection picture over it. Per row, a
 * fixture is made on disk, the state of the data directory is noted, the treatment runs, and the
 * result is compared with the row's expectation. Unreadable rows must be refused with the existing
 * output bytes intact, while readable ones must give 8-bit RGB of a known size, with alpha kept
 * only when shrinking. The tests share the data directory, so it is emptied before a row starts
 * and anything a treatment needs there is written again by the test itself.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "fixtures_image.h"
#include "redimensionnement_oeuvre.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Files as users really have them: damaged, mislabelled, huge, or in layouts
// other than 8-bit RGB. None may crash a treatment or leave a file
// half-written; the readable ones are treated in sRGB.

namespace {

QString travail()
{
    return chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
}

// Bytes that are no picture, put where the output goes: any write by the program, even a partial
// one, changes them and shows up in a comparison.
const QByteArray temoin("contenu precedent");

} // namespace

class TestImagesDefectueuses : public QObject
{
    Q_OBJECT

    QTemporaryDir sources;
    // Stands in for the program's resource folder in the reflection test. Unlike sources it is not
    // emptied between rows; fabriquer() replaces the one file it holds.
    QTemporaryDir ressources;

    // Makes the fixture of a row, 300 x 200 when it is a picture, in a file
    // of its natural extension first, then copied to chemin.
    bool fabriquer(const QString &sorte, const QString &extension, const QString &chemin)
    {
        const QString fixture = sources.filePath("fixture." + extension);
        // With no old fixture in place, a generator that writes nothing leaves the final copy
        // without a source, so the row fails here instead of testing a stale picture.
        QFile::remove(fixture);
        // A sorte that matches no branch returns false, so a misspelt row stops at the caller's
        // QVERIFY and cannot pass for an unreadable picture.
        if (sorte == "jpeg tronque")
            fixtures::jpeg_tronque(fixture, 300, 200);
        else if (sorte == "texte")
            fixtures::ecrire_octets(fixture, "ceci n'est pas une image\n");
        else if (sorte == "vide")
            fixtures::ecrire_octets(fixture, QByteArray());
        else if (sorte == "bombe")
            fixtures::png_geant(fixture, 20000, 20000);
        else if (sorte == "cmjn")
            fixtures::jpeg_cmjn(fixture, 300, 200);
        else if (sorte == "16 bits")
            fixtures::png_16_bits(fixture, 300, 200, false);
        else if (sorte == "16 bits alpha")
            fixtures::png_16_bits(fixture, 300, 200, true);
        else if (sorte == "gris")
            fixtures::ecrire(fixtures::uni(300, 200, {90}), fixture);
        else if (sorte == "gris alpha")
            fixtures::ecrire(fixtures::uni(300, 200, {90, 128}), fixture);
        else if (sorte == "gif palette")
            fixtures::gif_palette(fixture, 300, 200);
        else if (sorte == "png palette transparent")
            fixtures::png_palette_transparent(fixture, 300, 200);
        else if (sorte == "xpm" || sorte == "xpm transparent") {
            if (!fixtures::xpm(fixtures::degrade_qt(300, 200, sorte == "xpm transparent"), fixture))
                return false;
        } else if (sorte == "tga")
            fixtures::tga(fixtures::degrade_qt(300, 200), fixture, false, false);
        else if (sorte == "tga avec pied")
            fixtures::tga(fixtures::degrade_qt(300, 200), fixture, false, true);
        else if (sorte == "tga transparent")
            fixtures::tga(fixtures::degrade_qt(300, 200, true), fixture, true, false);
        else if (sorte == "bombe 16 bits rgba")
            fixtures::png_geant(fixture, 12000, 12000, 16, 6);
        else if (sorte == "bombe xpm")
            fixtures::xpm_geant(fixture, 20000, 20000);
        else if (sorte == "tga geant")
            fixtures::tga_geant(fixture, 15000, 15000);
        else if (sorte == "svg")
            fixtures::svg(fixture);
        else if (sorte == "pdf")
            fixtures::pdf(fixture);
        else if (sorte == "ppm")
            fixtures::ppm(fixture, 300, 200);
        else if (sorte == "tiff flottant")
            fixtures::tiff_flottant(fixture, 300, 200, 16);
        else if (sorte == "webp")
            fixtures::webp(fixture, 300, 200);
        else if (sorte == "webp transparent")
            fixtures::webp_alpha(fixture, 300, 200);
        else if (sorte == "tiff 16 bits")
            fixtures::tiff_16_bits(fixture, 300, 200);
        else if (sorte == "tiff deux pages")
            fixtures::tiff_deux_pages(fixture, 300, 200);
        else if (sorte == "avif")
            fixtures::heif(fixture, 300, 200, true);
        else if (sorte == "heic")
            fixtures::heif(fixture, 300, 200, false);
        else if (sorte == "ico") {
            if (!fixtures::ico(fixture, 64, 64))
                return false;
        } else
            return false;
        // When both paths are the same, the removal below would delete the fixture that was just
        // made.
        if (fixture == chemin)
            return true;
        // QFile::copy() refuses to overwrite an existing file, and the reflection picture of the
        // previous row is still there when its test runs again.
        QFile::remove(chemin);
        return QFile::copy(fixture, chemin);
    }

    // The data directory's files, the journal aside.
    static QStringList fichiers_de_travail()
    {
        QStringList fichiers = fixtures::fichiers(repertoire_donnees());
        // A refusal can add to the journal, so listing it would make the directory look changed
        // although no working file was touched.
        fichiers.removeAll(QString::fromLatin1(cle::retour_commandes) + ".txt");
        return fichiers;
    }

    // Shared by the three _data slots. It stays outside the private slots because QtTest would
    // otherwise run it as a test of its own.
    void lignes()
    {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<bool>("lisible");
        // Bands expected in the shrunk picture, not in the source: grey with alpha goes from 2 to
        // 4, CMYK from 4 to 3. Only reduction() fetches it, and the 0 of unreadable rows is never
        // compared.
        QTest::addColumn<int>("bandes");
        QTest::newRow("JPEG tronque") << "jpeg tronque"
                                      << "jpg" << false << 0;
        QTest::newRow("texte nomme .png") << "texte"
                                          << "png" << false << 0;
        QTest::newRow("fichier vide") << "vide"
                                      << "jpg" << false << 0;
        // 20000 x 20000 is 400 million pixels, twice the limit of 200 million quoted in the
        // journal message.
        QTest::newRow("PNG 20000 x 20000") << "bombe"
                                           << "png" << false << 0;
        QTest::newRow("JPEG CMJN") << "cmjn"
                                   << "jpg" << true << 3;
        QTest::newRow("PNG 16 bits") << "16 bits"
                                     << "png" << true << 3;
        QTest::newRow("PNG 16 bits avec alpha") << "16 bits alpha"
                                                << "png" << true << 4;
        QTest::newRow("PNG gris") << "gris"
                                  << "png" << true << 3;
        QTest::newRow("PNG gris avec alpha") << "gris alpha"
                                             << "png" << true << 4;
        QTest::newRow("GIF a palette") << "gif palette"
                                       << "gif" << true << 3;
        QTest::newRow("PNG a palette transparent") << "png palette transparent"
                                                   << "png" << true << 4;
        QTest::newRow("XPM") << "xpm"
                             << "xpm" << true << 3;
        QTest::newRow("TGA") << "tga"
                             << "tga" << true << 3;
        QTest::newRow("TGA avec le pied de la version 2") << "tga avec pied"
                                                          << "tga" << true << 3;
        QTest::newRow("TGA transparent") << "tga transparent"
                                         << "tga" << true << 4;
        QTest::newRow("XPM transparent") << "xpm transparent"
                                         << "xpm" << true << 4;
        // This one passes the pixel limit, with 144 million, but 4 channels of 2 bytes make 1152
        // million bytes once decoded, above the 800 MB limit. It therefore exercises the second
        // limit and its own message.
        QTest::newRow("PNG 16 bits RGBA 12000 x 12000") << "bombe 16 bits rgba"
                                                        << "png" << false << 0;
        QTest::newRow("XPM 20000 x 20000") << "bombe xpm"
                                           << "xpm" << false << 0;
        // Qt's TGA decoder refuses it by itself, before the program's limits.
        QTest::newRow("TGA 15000 x 15000") << "tga geant"
                                           << "tga" << false << 0;
        // Formats the program does not read, under a name it does.
        QTest::newRow("SVG nomme .png") << "svg"
                                        << "png" << false << 0;
        QTest::newRow("PDF nomme .png") << "pdf"
                                        << "png" << false << 0;
        QTest::newRow("PPM nomme .png") << "ppm"
                                        << "png" << false << 0;
        QTest::newRow("TIFF flottant a 16 bandes nomme .png") << "tiff flottant"
                                                              << "png" << false << 0;
        // Formats read by libvips only, under their own names or another.
        QTest::newRow("WebP nomme .jpg") << "webp"
                                         << "jpg" << true << 3;
        QTest::newRow("WebP transparent") << "webp transparent"
                                          << "webp" << true << 4;
        QTest::newRow("TIFF 16 bits") << "tiff 16 bits"
                                      << "tif" << true << 3;
        // The sizes expected are those of a single 300 x 200 picture, so the pages must not come
        // out stacked into a taller one.
        QTest::newRow("TIFF de deux pages") << "tiff deux pages"
                                            << "tiff" << true << 3;
        QTest::newRow("AVIF") << "avif"
                              << "avif" << true << 3;
        QTest::newRow("HEIC") << "heic"
                              << "heic" << true << 3;
        QTest::newRow("ICO nomme .png") << "ico"
                                        << "png" << false << 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        fixtures::initialiser_vips();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
        QVERIFY(sources.isValid() && ressources.isValid());
    }

    // QtTest calls this before every data row, not just once per test function, so no row sees the
    // files of another.
    void init()
    {
        fixtures::vider(repertoire_donnees());
        fixtures::vider(sources.path());
    }

    void reduction_data() { lignes(); }
    void reduction()
    {
        QFETCH(QString, sorte);
        QFETCH(QString, extension);
        QFETCH(bool, lisible);
        QFETCH(int, bandes);
        const QString source = sources.filePath("oeuvre." + extension);
        QVERIFY(fabriquer(sorte, extension, source));
        const QString sortie = chemin_donnees(fichier_travail::image_oeuvre);
        // Having the output exist beforehand also keeps the file listing comparable: a successful
        // run replaces this file and adds no name, so any extra name is a leftover.
        fixtures::ecrire_octets(sortie, temoin);
        const QStringList avant = fichiers_de_travail();
        // Length of the journal so far, used below to search only the text added by this row.
        const int journal_avant = CapterCommandesTolVani::contenu().size();

        // 100 shrinks the 300 x 200 pictures; 950 only copies them as RGB.
        const auto reduite = redimensionnement_image_oeuvre(source, 100, sortie);

        QCOMPARE(fichiers_de_travail(), avant);
        if (!lisible) {
            QVERIFY(!reduite);
            QCOMPARE(fixtures::octets(sortie), temoin);
            // The copying path must refuse as cleanly as the shrinking one, so the same source is
            // tried again at a size that needs no reduction.
            QCOMPARE(redimensionnement_image_oeuvre(source, 950, sortie), std::optional<QString>());
            QCOMPARE(fixtures::octets(sortie), temoin);
            // The prefix selects the rows stopped by the program's own limits. "tga geant" is
            // named differently because it is refused earlier, without either of these messages.
            if (sorte.startsWith("bombe"))
                QVERIFY(CapterCommandesTolVani::contenu()
                            .mid(journal_avant)
                            .contains(
                                (sorte == "bombe 16 bits rgba"
                                     ? QString("(* Info) Image trop grande pour être traitée (plus de 800 Mo "
                                               "une fois décodée) : ")
                                     : QString("(* Info) Image trop grande pour être traitée (plus de 200 "
                                               "millions de pixels) : ")) +
                                source));
            return;
        }
        QCOMPARE(reduite, std::optional(sortie));
        vips::VImage image = fixtures::lire(sortie);
        // The height is rounded down: 200 x 100 / 300 = 66.67 gives 66.
        QCOMPARE(QSize(image.width(), image.height()), QSize(100, 66));
        QCOMPARE(image.bands(), bandes);
        QCOMPARE(image.format(), VIPS_FORMAT_UCHAR);
        QCOMPARE(image.interpretation(), VIPS_INTERPRETATION_sRGB);
        if (sorte == "cmjn" || sorte.startsWith("16 bits") || sorte == "tiff 16 bits" ||
            sorte == "tiff deux pages" || sorte == "avif" || sorte == "heic" || sorte == "webp transparent") {
            // Both are a red: strong red channel, weak green.
            const auto p = fixtures::pixel(image, 50, 33);
            // The pixel is near the centre of the 100 x 66 result. The bounds are wide because
            // only the hue matters here: a wrong colour conversion would lose the red, while small
            // losses from encoding are accepted.
            QVERIFY2(p[0] > 150 && p[1] < 120, qPrintable(fixtures::texte(p)));
        }
        // Point (5, 5) comes from about (15, 15) in the source and must stay fully transparent.
        // The kinds ending in "alpha" are left out: the grey one, for instance, has an alpha of
        // 128 throughout.
        if (bandes == 4 && sorte.endsWith("transparent"))
            QCOMPARE(fixtures::pixel(image, 5, 5)[3], 0.0);

        // What Qt would not show as the program reads it is shown from the copy.
        const bool qt_le_montre =
            !QStringList{"cmjn", "webp", "webp transparent", "tiff 16 bits", "tiff deux pages",
                         "avif", "heic"}
                 .contains(sorte);
        // The return value is the path to display, which may be the source itself; the copy in
        // sortie is written in both cases, as the checks below require.
        QCOMPARE(redimensionnement_image_oeuvre(source, 950, sortie),
                 std::optional(qt_le_montre ? source : sortie));
        image = fixtures::lire(sortie);
        // The file held the 100 x 66 result until now, so this size also proves that the second
        // call rewrote it.
        QCOMPARE(QSize(image.width(), image.height()), QSize(300, 200));
        // Three bands even for rows whose shrunk version had four: the plain copy drops the alpha.
        QCOMPARE(image.bands(), 3);
        QCOMPARE(image.format(), VIPS_FORMAT_UCHAR);
    }

    void cadre_data() { lignes(); }
    void cadre()
    {
        QFETCH(QString, sorte);
        QFETCH(QString, extension);
        QFETCH(bool, lisible);
        // The working image always has its fixed name, whatever it really holds.
        QVERIFY(fabriquer(sorte, extension, travail()));
        // Treatments overwrite their input, so the bytes have to be saved before the call to tell
        // whether a refusal left them alone.
        const QByteArray avant = fixtures::octets(travail());
        const QStringList fichiers_avant = fichiers_de_travail();

        Traitement_Image_Oeuvre traitement;
        QCOMPARE(traitement.cadre_noir_classique(), lisible);

        // Checked before the two cases part, so neither success nor refusal may leave a temporary
        // file behind.
        QCOMPARE(fichiers_de_travail(), fichiers_avant);
        if (!lisible) {
            QCOMPARE(fixtures::octets(travail()), avant);
            // A second treatment on the same object must refuse too, which shows that the first
            // failure did not leave it in a state that lets the picture through.
            QVERIFY(!traitement.sous_verre_avec_bordure());
            QCOMPARE(fixtures::octets(travail()), avant);
            return;
        }
        const vips::VImage image = fixtures::lire(travail());
        // The frame adds 64 pixels to both dimensions, giving 364 x 264 whatever the format.
        QCOMPARE(QSize(image.width(), image.height()), QSize(300 + 64, 200 + 64));
        // The frame result is opaque, so the table's band count, 4 for transparent rows, does not
        // apply.
        QCOMPARE(image.bands(), 3);
    }

    void image_de_reflet_data() { lignes(); }
    void image_de_reflet()
    {
        QFETCH(QString, sorte);
        QFETCH(QString, extension);
        QFETCH(bool, lisible);
        QVERIFY(fabriquer(sorte, extension, QDir(ressources.path()).filePath("mur_002_reflet.png")));
        ecrire_donnee(cle::reflet_sur_oeuvre, QStringLiteral("Reflet sur l'oeuvre"));
        // Must agree with the file made above: the wall "mur_002" takes its reflection from
        // mur_002_reflet.png.
        ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_002"));
        ecrire_donnee(cle::selection_index_oeuvre_ds_scene, QStringLiteral("3"));
        ecrire_donnee(cle::intensite_reflet_oeuvre, QStringLiteral("44"));
        // The working image itself is sound, so a refusal can only come from the reflection
        // picture.
        fixtures::ecrire(fixtures::uni(120, 90, {200, 200, 200}), travail());
        const QByteArray avant = fixtures::octets(travail());

        Traitement_Image_Oeuvre traitement;
        traitement.definir_repertoire_ressources(ressources.path());
        QCOMPARE(traitement.traitement_final_reflet_sur_oeuvre(), lisible);

        if (!lisible) {
            QCOMPARE(fixtures::octets(travail()), avant);
            return;
        }
        const vips::VImage image = fixtures::lire(travail());
        // The result keeps the size of the working image; the 300 x 200 reflection has to adapt to
        // it.
        QCOMPARE(QSize(image.width(), image.height()), QSize(120, 90));
        QCOMPARE(image.bands(), 3);
    }
};

// The guiless main creates a QCoreApplication, so the tests need no display. The .moc include that
// follows is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestImagesDefectueuses)
#include "test_images_defectueuses.moc"
