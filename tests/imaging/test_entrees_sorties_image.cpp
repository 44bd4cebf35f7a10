/*
 * Builds files whose content often disagrees with their name, passes them to lire_entete,
 * charger_en_memoire and vignette, and compares the picture or the exception that comes back.
 * Other tests check the size limits and the names of temporary files as plain functions. The last
 * group makes encadrer_image fail, then looks at what it printed and at what is left in libvips'
 * error buffer. That buffer and standard output belong to the whole process, so a test that fills
 * or redirects one must put it back before the next test runs.
 */
#include "entrees_sorties_image.h"
#include "fichiers_provisoires_image.h"
#include "fixtures_image.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QMap>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <cmath>
#include <cstdio>
#include <limits>
#include <thread>
#include <vector>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

// How pictures are opened and saved: which formats are read and by whom, the
// size limits, the temporary files, libvips' error buffer and the
// diagnostics of failures.

using Pixel = std::vector<double>;
// QtTest stores column values in a QVariant, so the type must be declared here before addColumn
// and QFETCH can use it.
Q_DECLARE_METATYPE(Pixel)

namespace {

// The largest 64-bit value, used in the tables to make products overflow.
constexpr qint64 grand = std::numeric_limits<qint64>::max();

// What a file holds, whatever its name: every fixture of this test is
// named .png.
void fabriquer(const QString &sorte, const QString &chemin)
{
    const QRgb couleur = qRgb(200, 10, 30);
    // Left half transparent, right half of the colour.
    QImage moitie = fixtures::uni_qt(300, 200, couleur);
    // Columns 0 to 149 become fully transparent. The tests later sample x = 5 for the alpha and x
    // = 250 for the colour, both far from the edge at 150.
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 150; ++x)
            moitie.setPixel(x, y, qRgba(0, 0, 0, 0));

    // If a fixture then fails to write, no older file under this name can be taken for it.
    QFile::remove(chemin);
    if (sorte == "png")
        fixtures::uni(300, 200, {200, 10, 30}).pngsave(QFile::encodeName(chemin).constData());
    else if (sorte == "jpeg")
        fixtures::uni(300, 200, {200, 10, 30}).jpegsave(QFile::encodeName(chemin).constData());
    else if (sorte == "gif")
        fixtures::uni(300, 200, {200, 10, 30}).gifsave(QFile::encodeName(chemin).constData());
    else if (sorte == "xpm")
        fixtures::xpm(fixtures::uni_qt(300, 200, couleur), chemin);
    else if (sorte == "xpm de 301 de large")
        fixtures::xpm(fixtures::uni_qt(301, 200, couleur), chemin);
    else if (sorte == "xpm transparent")
        fixtures::xpm(moitie, chemin);
    else if (sorte == "tga")
        fixtures::tga(fixtures::uni_qt(300, 200, couleur), chemin, false, false);
    else if (sorte == "tga avec pied")
        fixtures::tga(fixtures::uni_qt(300, 200, couleur), chemin, false, true);
    else if (sorte == "tga 32 bits opaque")
        fixtures::tga(fixtures::uni_qt(300, 200, couleur), chemin, true, false);
    else if (sorte == "tga transparent")
        fixtures::tga(moitie, chemin, true, true);
    else if (sorte == "svg")
        fixtures::svg(chemin);
    else if (sorte == "pdf")
        fixtures::pdf(chemin);
    else if (sorte == "fits")
        fixtures::fits(chemin);
    else if (sorte == "mat")
        fixtures::mat(chemin);
    else if (sorte == "ppm")
        fixtures::ppm(chemin, 30, 20);
    else if (sorte == "tiff")
        fixtures::tiff_flottant(chemin, 30, 20, 16);
    else if (sorte == "webp")
        fixtures::webp(chemin, 30, 20);
    else if (sorte == "tiff 16 bits")
        fixtures::tiff_16_bits(chemin, 300, 200);
    else if (sorte == "tiff deux pages")
        fixtures::tiff_deux_pages(chemin, 300, 200);
    else if (sorte == "webp transparent")
        fixtures::webp_alpha(chemin, 300, 200);
    else if (sorte == "avif")
        fixtures::heif(chemin, 300, 200, true);
    else if (sorte == "heic")
        fixtures::heif(chemin, 300, 200, false);
    else if (sorte == "jpeg 2000")
        fixtures::degrade(300, 200).jp2ksave(QFile::encodeName(chemin).constData());
    else if (sorte == "ico")
        fixtures::ico(chemin, 32, 32);
    else if (sorte == "texte")
        fixtures::ecrire_octets(chemin, "ceci n'est pas une image\n");
    else if (sorte == "vide")
        fixtures::ecrire_octets(chemin, QByteArray());
    else if (sorte == "png 20000 x 20000")
        fixtures::png_geant(chemin, 20000, 20000);
    else if (sorte == "png 16 bits rgba 12000 x 12000")
        fixtures::png_geant(chemin, 12000, 12000, 16, 6);
    else if (sorte == "xpm 20000 x 20000")
        fixtures::xpm_geant(chemin, 20000, 20000);
    else
        QFAIL(qPrintable("sorte inconnue : " + sorte));
}

// Standard output, where diagnostic() writes, sent to a file for a while.
class CaptureSortie final
{
public:
    // Points descriptor 1 at the temporary file and keeps a copy of the old one. Working on the
    // descriptor catches what is written through C stdio as well as through C++ streams. Outside
    // Unix, or if the file can't be opened, nothing is redirected and active() stays false.
    CaptureSortie()
    {
#if defined(Q_OS_UNIX)
        // Text already waiting in the stdio buffer belongs to the real output; unflushed, it would
        // land in the capture.
        std::fflush(stdout);
        if (fichier.open()) {
            ancienne = dup(STDOUT_FILENO);
            dup2(fichier.handle(), STDOUT_FILENO);
        }
#endif
    }
    // Puts standard output back even when a failed QCOMPARE or a QSKIP leaves the test early. The
    // members are destroyed after this body, so the file is still open here.
    ~CaptureSortie()
    {
        lignes();
    }

    // True while the redirection is in place, so a test can skip itself where capture is
    // impossible. It is false again once lignes() has run.
    bool active() const
    {
        return ancienne >= 0;
    }

    // Ends the capture and returns the non-empty lines written during it. A later call skips the
    // restoring step and reads the same file again.
    QStringList lignes()
    {
#if defined(Q_OS_UNIX)
        if (ancienne >= 0) {
            // Must come before the descriptor is switched back, or the text still buffered would
            // go to the real output and be missing from the result.
            std::fflush(stdout);
            dup2(ancienne, STDOUT_FILENO);
            close(ancienne);
            // Marks the capture as finished, so that the destructor doesn't restore from a
            // descriptor already closed.
            ancienne = -1;
        }
#endif
        // The redirected descriptor shares its position with this file, which therefore stands at
        // the end of what was written.
        fichier.seek(0);
        return QString::fromUtf8(fichier.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

private:
    QTemporaryFile fichier;
    // The saved copy of the original standard output, owned by this object until lignes() closes
    // it; -1 when nothing is redirected.
    int ancienne = -1;
};

} // namespace

// The tests share one temporary folder, which lives as long as the class instance and is emptied
// before each row. Fixed names such as oeuvre.png can thus be used again from one test to the
// next.
class TestEntreesSortiesImage : public QObject
{
    Q_OBJECT

    QTemporaryDir dossier;

    QString chemin(const QString &nom) const { return dossier.filePath(nom); }

private Q_SLOTS:
    void initTestCase()
    {
        // libvips has to be started before any fixture is made, since several of them are written
        // by libvips itself.
        QVERIFY(fixtures::initialiser_vips());
        QVERIFY(dossier.isValid());
    }

    void init() { fixtures::vider(dossier.path()); }

    // ---- the size limits ----

    void taille_acceptable_data()
    {
        // QtTest checks the type of each value against its column, which is why the rows below
        // spell out qint64 instead of passing plain int literals.
        QTest::addColumn<qint64>("largeur");
        QTest::addColumn<qint64>("hauteur");
        QTest::addColumn<bool>("acceptable");
        QTest::newRow("photo") << qint64(6000) << qint64(4000) << true;
        // 20000 x 10000 is exactly 200,000,000 pixels and still accepted; one more line makes
        // 200,020,000 and is refused.
        QTest::newRow("200 millions tout juste") << qint64(20000) << qint64(10000) << true;
        QTest::newRow("une ligne de plus") << qint64(20000) << qint64(10001) << false;
        QTest::newRow("fil de 200 millions") << qint64(200'000'000) << qint64(1) << true;
        QTest::newRow("fil trop long") << qint64(1) << qint64(200'000'001) << false;
        QTest::newRow("largeur nulle") << qint64(0) << qint64(100) << false;
        QTest::newRow("hauteur negative") << qint64(100) << qint64(-100) << false;
        // The product of the two is a positive 200,000,000, so the sign of each side has to be
        // tested before multiplying.
        QTest::newRow("deux negatives") << qint64(-20000) << qint64(-10000) << false;
        // 2^32 x 2^32 wraps to 0 in 64 bits.
        QTest::newRow("produit de 2^64") << (qint64(1) << 32) << (qint64(1) << 32) << false;
        // The sides come to 3,100,000,400 and 3,100,000,300. Neither fits in 32 bits, and their
        // product, about 9.61 x 10^18, is beyond the signed 64-bit maximum of about 9.22 x 10^18.
        QTest::newRow("cadre de 1550000000 de chaque cote")
            << qint64(400) + 2 * qint64(1'550'000'000) << qint64(300) + 2 * qint64(1'550'000'000) << false;
        // Wrapped to 64 bits, this product would be 1 and look like a tiny picture.
        QTest::newRow("plus grand entier") << grand << grand << false;
    }
    void taille_acceptable()
    {
        QFETCH(qint64, largeur);
        QFETCH(qint64, hauteur);
        QFETCH(bool, acceptable);
        // The :: reaches the function under test, which this method's own name would otherwise
        // hide.
        QCOMPARE(::taille_acceptable(largeur, hauteur), acceptable);
    }

    void taille_decodee_acceptable_data()
    {
        QTest::addColumn<qint64>("largeur");
        QTest::addColumn<qint64>("hauteur");
        QTest::addColumn<qint64>("bandes");
        QTest::addColumn<qint64>("octets");
        QTest::addColumn<bool>("acceptable");
        // 200,000,000 pixels of four bytes make 800,000,000 bytes, the highest total accepted.
        QTest::newRow("RGBA 8 bits, 800 Mo tout juste")
            << qint64(20000) << qint64(10000) << qint64(4) << qint64(1) << true;
        QTest::newRow("un octet de trop")
            << qint64(200'000'001) << qint64(1) << qint64(4) << qint64(1) << false;
        QTest::newRow("RGB 8 bits") << qint64(12000) << qint64(12000) << qint64(3) << qint64(1) << true;
        // 144,000,000 pixels are within the pixel limit, but at eight bytes each they need
        // 1,152,000,000 bytes. The row above has the same dimensions at three bytes, 432,000,000
        // in total, and passes.
        QTest::newRow("RGBA 16 bits") << qint64(12000) << qint64(12000) << qint64(4) << qint64(2) << false;
        QTest::newRow("16 bandes flottantes")
            << qint64(12000) << qint64(12000) << qint64(16) << qint64(4) << false;
        // Sixteen float bands are no obstacle to this function by themselves: here they need
        // 64,000,000 bytes.
        QTest::newRow("16 bandes flottantes, petite")
            << qint64(1000) << qint64(1000) << qint64(16) << qint64(4) << true;
        QTest::newRow("aucune bande") << qint64(10) << qint64(10) << qint64(0) << qint64(1) << false;
        QTest::newRow("echantillon vide") << qint64(10) << qint64(10) << qint64(3) << qint64(0) << false;
        // Two negative factors cancel out to a plausible 300 bytes, so each factor has to be
        // checked alone.
        QTest::newRow("bandes negatives") << qint64(10) << qint64(10) << qint64(-3) << qint64(-1) << false;
        // Each product below wraps to a small number in 64 bits.
        QTest::newRow("2^31 x 2^31 x 4")
            << (qint64(1) << 31) << (qint64(1) << 31) << qint64(4) << qint64(1) << false;
        // 2^62 x 4 is 2^64, which wraps to 0.
        QTest::newRow("2^62 bandes de 4 octets")
            << qint64(1) << qint64(1) << (qint64(1) << 62) << qint64(4) << false;
        QTest::newRow("plus grands entiers") << grand << grand << grand << grand << false;
    }
    void taille_decodee_acceptable()
    {
        QFETCH(qint64, largeur);
        QFETCH(qint64, hauteur);
        QFETCH(qint64, bandes);
        QFETCH(qint64, octets);
        QFETCH(bool, acceptable);
        QCOMPARE(::taille_decodee_acceptable(largeur, hauteur, bandes, octets), acceptable);
    }

    // ---- libvips as started by the program ----

    void chargeurs_de_libvips_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<bool>("bloque");
        QTest::newRow("PNG") << "png" << false;
        QTest::newRow("JPEG") << "jpeg" << false;
        QTest::newRow("GIF") << "gif" << false;
        QTest::newRow("SVG") << "svg" << true;
        QTest::newRow("PDF") << "pdf" << true;
        QTest::newRow("FITS") << "fits" << true;
        QTest::newRow("MAT") << "mat" << true;
        QTest::newRow("PPM") << "ppm" << true;
        QTest::newRow("XPM, par ImageMagick") << "xpm" << true;
        QTest::newRow("TIFF") << "tiff 16 bits" << false;
        QTest::newRow("WebP") << "webp transparent" << false;
        QTest::newRow("AVIF") << "avif" << false;
        // Untrusted in libvips: stays blocked.
        QTest::newRow("JPEG 2000") << "jpeg 2000" << true;
    }
    void chargeurs_de_libvips()
    {
        // Whatever code asks libvips itself to open a file named .png, only
        // the loaders of the program's formats run.
        QFETCH(QString, sorte);
        QFETCH(bool, bloque);
        const QString fichier = chemin("image.png");
        fabriquer(sorte, fichier);
        QString erreur;
        try {
            // The loader is chosen by libvips from the content of the file, not from its name.
            const vips::VImage image = vips::VImage::new_from_file(QFile::encodeName(fichier).constData());
            QCOMPARE(QSize(image.width(), image.height()), QSize(300, 200));
        } catch (const vips::VError &e) {
            erreur = QString::fromUtf8(e.what());
        }
        // No OperationVips is alive here to empty the buffer, so the message of a blocked load
        // would stay for later tests, some of which require an empty buffer.
        vips_error_clear();
        // Comparing the two booleans checks both directions: a blocked row must carry this message
        // and an open row must not.
        QVERIFY2(erreur.contains("operation is blocked") == bloque, qPrintable(erreur));
    }

    // ---- the formats the program reads ----

    void formats_lus_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<int>("bandes");
        QTest::addColumn<Pixel>("a_droite");
        // The expected alpha near the left edge; -1 means the row doesn't check it.
        QTest::addColumn<int>("alpha_a_gauche");
        QTest::addColumn<int>("largeur");
        const Pixel rvb{200, 10, 30};
        const Pixel rvba{200, 10, 30, 255};
        QTest::newRow("PNG") << "png" << 3 << rvb << -1 << 300;
        QTest::newRow("JPEG") << "jpeg" << 3 << rvb << -1 << 300;
        QTest::newRow("GIF") << "gif" << 4 << rvba << -1 << 300;
        // libvips' own route to XPM is blocked in the test above, yet the program's functions must
        // still read the format.
        QTest::newRow("XPM") << "xpm" << 3 << rvb << -1 << 300;
        // Qt pads each row of 903 bytes to 904.
        QTest::newRow("XPM de 301 pixels de large") << "xpm de 301 de large" << 3 << rvb << -1 << 301;
        QTest::newRow("XPM transparent") << "xpm transparent" << 4 << rvba << 0 << 300;
        QTest::newRow("TGA sans pied") << "tga" << 3 << rvb << -1 << 300;
        QTest::newRow("TGA avec pied") << "tga avec pied" << 3 << rvb << -1 << 300;
        // An alpha channel that is opaque everywhere is dropped, leaving three bands. The next row
        // has real transparency and keeps four.
        QTest::newRow("TGA 32 bits opaque") << "tga 32 bits opaque" << 3 << rvb << -1 << 300;
        QTest::newRow("TGA transparent") << "tga transparent" << 4 << rvba << 0 << 300;
        // 16-bit samples come out in 8 bits.
        QTest::newRow("TIFF 16 bits") << "tiff 16 bits" << 3 << rvb << -1 << 300;
        // The first page only, at its own size.
        QTest::newRow("TIFF de deux pages") << "tiff deux pages" << 3 << rvb << -1 << 300;
        QTest::newRow("WebP transparent") << "webp transparent" << 4 << rvba << 0 << 300;
        QTest::newRow("AVIF") << "avif" << 3 << rvb << -1 << 300;
        QTest::newRow("HEIC") << "heic" << 3 << rvb << -1 << 300;
    }
    void formats_lus()
    {
        QFETCH(QString, sorte);
        QFETCH(int, bandes);
        QFETCH(Pixel, a_droite);
        QFETCH(int, alpha_a_gauche);
        QFETCH(int, largeur);
        const QString fichier = chemin("oeuvre.png");
        fabriquer(sorte, fichier);
        // Declared before the images so that it is destroyed after them, at the end of the test.
        const OperationVips operation;

        // The size read from the header must agree with that of the decoded picture below.
        const EnteteImage entete = lire_entete(fichier);
        QCOMPARE(QSize(entete.largeur, entete.hauteur), QSize(largeur, 200));

        // The band count and the 8-bit format are checked after the conversion to sRGB, not on
        // what the loader first returns.
        const vips::VImage image = vers_srgb(charger_en_memoire(fichier));
        QCOMPARE(QSize(image.width(), image.height()), QSize(largeur, 200));
        QCOMPARE(image.bands(), bandes);
        QCOMPARE(image.format(), VIPS_FORMAT_UCHAR);
        // Channels in their order (TGA stores blue first), JPEG within its loss.
        const Pixel p = fixtures::pixel(image, 250, 100);
        // Must pass before the loop, which uses the index of one vector to read the other.
        QCOMPARE(p.size(), a_droite.size());
        for (size_t i = 0; i < p.size(); ++i)
            QVERIFY2(std::abs(p[i] - a_droite[i]) <= 3, qPrintable(fixtures::texte(p)));
        // Band 3 exists here because the rows that expect an alpha value also expect four bands.
        if (alpha_a_gauche >= 0)
            QCOMPARE(fixtures::pixel(image, 5, 5)[3], double(alpha_a_gauche));

        // A tenth of 300 x 200 is exactly 30 x 20; the picture 301 pixels wide must come out at
        // that size too.
        const vips::VImage petite = vignette(fichier, 30, 20);
        QCOMPARE(QSize(petite.width(), petite.height()), QSize(30, 20));
    }

    void formats_refuses_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::newRow("SVG") << "svg";
        QTest::newRow("PDF") << "pdf";
        QTest::newRow("FITS") << "fits";
        QTest::newRow("MAT") << "mat";
        QTest::newRow("PPM") << "ppm";
        // Qt would take it from its contents, as it would SVG or TIFF.
        QTest::newRow("ICO") << "ico";
        QTest::newRow("texte") << "texte";
        QTest::newRow("fichier vide") << "vide";
    }
    void formats_refuses()
    {
        QFETCH(QString, sorte);
        const QString fichier = chemin("oeuvre.png");
        fabriquer(sorte, fichier);
        const OperationVips operation;
        const QString attendu = "format non pris en charge (ni PNG, ni JPEG, ni GIF, ni TIFF, ni WebP, ni "
                                "HEIF, ni XPM, ni TGA) : " +
                                fichier;
        // The three ways into a file must refuse it with the same exception and the same text. A
        // call that doesn't throw leaves the message empty and fails the comparison.
        for (int appel = 0; appel < 3; ++appel) {
            QString message;
            try {
                if (appel == 0)
                    lire_entete(fichier);
                else if (appel == 1)
                    charger_en_memoire(fichier);
                else
                    vignette(fichier, 30, 20);
            } catch (const FormatRefuse &e) {
                message = QString::fromUtf8(e.what());
            } catch (const std::exception &e) {
                // The prefix makes the comparison fail when the text is right but the exception is
                // of another type.
                message = "autre erreur : " + QString::fromUtf8(e.what());
            }
            QCOMPARE(message, attendu);
        }
        // Refused before any libvips loader looked at it.
        QCOMPARE(QString::fromUtf8(vips_error_buffer()), QString());
    }

    void tiff_de_donnees_refuse()
    {
        // Scientific TIFFs hold measures, not a picture: refused once the header is read.
        const QString fichier = chemin("oeuvre.tif");
        fabriquer("tiff", fichier);
        const OperationVips operation;
        // The fixture has 30 x 20 pixels, or 38,400 bytes once decoded, so it is refused for its
        // kind of samples and not for its size.
        const QString attendu = "format non pris en charge (16 bandes de 4 octets) : " + fichier;
        for (int appel = 0; appel < 3; ++appel) {
            QString message;
            try {
                if (appel == 0)
                    lire_entete(fichier);
                else if (appel == 1)
                    charger_en_memoire(fichier);
                else
                    vignette(fichier, 30, 20);
            } catch (const FormatRefuse &e) {
                message = QString::fromUtf8(e.what());
            }
            QCOMPARE(message, attendu);
        }
    }

    void bombes_data()
    {
        QTest::addColumn<QString>("sorte");
        QTest::addColumn<QSize>("annoncee");
        // 400,000,000 pixels, twice the accepted number.
        QTest::newRow("PNG 20000 x 20000") << "png 20000 x 20000" << QSize(20000, 20000);
        // 144,000,000 pixels pass the pixel limit; the eight bytes of each bring the total to
        // 1,152,000,000, over the byte limit. This row fails if the decoded size is no longer
        // checked.
        QTest::newRow("PNG 16 bits RGBA 12000 x 12000, 1,15 Go")
            << "png 16 bits rgba 12000 x 12000" << QSize(12000, 12000);
        QTest::newRow("XPM 20000 x 20000") << "xpm 20000 x 20000" << QSize(20000, 20000);
    }
    void bombes()
    {
        // The header is read; the picture never is.
        QFETCH(QString, sorte);
        QFETCH(QSize, annoncee);
        const QString fichier = chemin("bombe.png");
        fabriquer(sorte, fichier);
        const OperationVips operation;
        // Reading the header reports the announced size without refusing it; the limit applies
        // when pixels are about to be decoded.
        const EnteteImage entete = lire_entete(fichier);
        QCOMPARE(QSize(entete.largeur, entete.hauteur), annoncee);
        QVERIFY_EXCEPTION_THROWN(charger_en_memoire(fichier), ImageTropGrande);
        // A small thumbnail doesn't excuse a huge source: the limit is applied to the picture
        // read, not to the one produced.
        QVERIFY_EXCEPTION_THROWN(vignette(fichier, 100, 100), ImageTropGrande);
    }

    // ---- temporary files ----

    void fichiers_provisoires_data()
    {
        QTest::addColumn<QString>("nom");
        QTest::addColumn<bool>("provisoire");
        // The recognised form is a leading dot, the name of the target, ".tolvani-" and exactly
        // six ASCII letters or digits.
        QTest::newRow("image de travail") << ".image_oeuvre.png.tolvani-Ab12Cd" << true;
        QTest::newRow("bande de reflet")
            << ".image_mur_decoupee_pour_reflexion_003.png.tolvani-000000" << true;
        QTest::newRow("sortie choisie ailleurs") << ".oeuvre[2].tolvani-zzZZ99" << true;
        // Without the ".tolvani-" mark, a name counts only if it starts from one of the program's
        // own working images, as in this row and the next two.
        QTest::newRow("ancienne forme, image selectionnee")
            << ".image_oeuvre_selectionnee.png.Ab12Cd" << true;
        QTest::newRow("ancienne forme, bande") << ".image_mur_decoupee_pour_reflexion_001.png.x1Y2z3" << true;
        QTest::newRow("ancienne forme, bande etiree")
            << ".image_mur_redimensionnee_pour_reflet.png.QWERTY" << true;
        QTest::newRow("le fichier lui-meme") << "image_oeuvre.png" << false;
        QTest::newRow("cache sans suffixe") << ".image_oeuvre.png" << false;
        QTest::newRow("non cache") << "image_oeuvre.png.tolvani-Ab12Cd" << false;
        // "old123" is also six letters and digits, so the suffix alone can't decide; matching this
        // name would list a user's file as temporary.
        QTest::newRow("fichier cache d'un utilisateur") << ".bashrc.old123" << false;
        QTest::newRow("ancienne forme, image d'un utilisateur") << ".vacances.png.a1b2c3" << false;
        QTest::newRow("ancienne forme, image du mur en JPEG") << ".image_mur.jpg.Ab12Cd" << false;
        QTest::newRow("cinq caracteres") << ".image_oeuvre.png.tolvani-Ab12C" << false;
        QTest::newRow("sept caracteres") << ".image_oeuvre.png.tolvani-Ab12Cd7" << false;
        QTest::newRow("caractere hors modele") << ".image_oeuvre.png.tolvani-Ab_2Cd" << false;
        // Nothing stands between the leading dot and ".tolvani-", so there is no target name.
        QTest::newRow("sans nom") << "..tolvani-Ab12Cd" << false;
        // A regular expression ending in $ also matches before a final newline, so the end of the
        // name has to be matched strictly.
        QTest::newRow("fin de ligne") << ".image_oeuvre.png.tolvani-Ab12Cd\n" << false;
        QTest::newRow("chemin") << "sous/.image_oeuvre.png.tolvani-Ab12Cd" << false;
    }
    void fichiers_provisoires()
    {
        QFETCH(QString, nom);
        QFETCH(bool, provisoire);
        // The candidate sits between a finished picture and an ordinary hidden file, neither of
        // which may be returned.
        const QStringList listing{"image_oeuvre.png", nom, ".directory"};
        QCOMPARE(fichiers_provisoires_image(listing), provisoire ? QStringList{nom} : QStringList());
    }

    void provisoires_ecrits_reconnus()
    {
        // The names the writer makes are the names the clean-up finds.
        const QString cible = chemin("image_oeuvre_selectionnee.png");
        // Opened from the writer's own template and left unfinished, this file plays the part of a
        // write that was cut short.
        QTemporaryFile interrompu(modele_fichier_provisoire(cible));
        QVERIFY(interrompu.open());
        // The temporary file must lie beside its target, because the clean-up is given the listing
        // of that folder.
        QCOMPARE(QFileInfo(interrompu.fileName()).absolutePath(), QFileInfo(cible).absolutePath());
        const QStringList listing = fixtures::fichiers(dossier.path());
        QCOMPARE(fichiers_provisoires_image(listing),
                 QStringList{QFileInfo(interrompu.fileName()).fileName()});

        // A write that ends well leaves only its target.
        interrompu.remove();
        enregistrer_png(fixtures::uni(10, 10, {1, 2, 3}), cible);
        // The whole folder is compared, so a temporary file left behind by the writer would show
        // up here.
        QCOMPARE(fixtures::fichiers(dossier.path()), QStringList{"image_oeuvre_selectionnee.png"});
    }

    // ---- libvips' error buffer and the diagnostics ----

    void erreur_d_une_autre_operation_gardee()
    {
        const QString tronque = chemin("tronque.jpg");
        fixtures::jpeg_tronque(tronque, 300, 200);
        {
            // Another treatment, in a worker thread, has just failed in libvips
            // and not yet thrown.
            const OperationVips autre;
            // Puts a message in the buffer directly, as a failing libvips call would, while the
            // operation above is still alive.
            vips_error("autre", "%s", "message en attente");

            // This call fails on the truncated JPEG and has its own error to report, but it may
            // not empty the buffer while another operation is running.
            QVERIFY(!encadrer_image(tronque, chemin("cadre.png"), 24, 8));

            // A VError built without arguments takes its text from the buffer at that moment,
            // which is how the other treatment would pick up its message.
            const vips::VError sienne;
            QVERIFY2(QString::fromUtf8(sienne.what()).contains("autre: message en attente"), sienne.what());
        }
        // Once nothing runs, the buffer is empty again.
        QCOMPARE(QString::fromUtf8(vips_error_buffer()), QString());
    }

    void diagnostic_sans_message_d_avant()
    {
        const QString tronque = chemin("tronque.jpg");
        fixtures::jpeg_tronque(tronque, 300, 200);
        CaptureSortie capture;
        if (!capture.active())
            QSKIP("standard output cannot be redirected here");
        // Unlike in the previous test, no operation is alive, so this text is a leftover that the
        // next operation must discard before it starts.
        vips_error("ancien", "%s", "message d'avant");
        QVERIFY(!encadrer_image(tronque, chemin("cadre.png"), 24, 8));
        // Reading the lines also ends the capture, so that failures of the checks below are
        // printed on the real output.
        const QStringList lignes = capture.lignes().filter(QStringLiteral("cadre_noir_classique"));
        QCOMPARE(lignes.size(), 1);
        // The libvips message must follow the name and colon at once, with no older text between
        // them.
        QVERIFY2(lignes[0].startsWith("cadre_noir_classique : VipsJpeg: "), qPrintable(lignes[0]));
        QVERIFY2(!lignes[0].contains("message d'avant"), qPrintable(lignes[0]));
        QCOMPARE(QString::fromUtf8(vips_error_buffer()), QString());
    }

    void diagnostic_tire_de_l_exception()
    {
        CaptureSortie capture;
        if (!capture.active())
            QSKIP("standard output cannot be redirected here");
        // A decoy: the line printed must come from the exception passed in, not from whatever the
        // buffer holds.
        vips_error("tampon", "%s", "texte d'un autre");
        diagnostiquer_echec_image("cadre_noir_classique",
                                  std::runtime_error("premiere ligne\nseconde ligne\n"));
        vips_error_clear();
        const QStringList lignes = capture.lignes();
        // The inner line break becomes a space and the final one disappears, so that one failure
        // gives exactly one line.
        QCOMPARE(lignes, QStringList{"cadre_noir_classique : premiere ligne seconde ligne"});
    }

    void diagnostics_de_plusieurs_fils()
    {
        // Four threads fail side by side, again and again: each line is whole
        // and each libvips message still holds its own text.
        constexpr int fils = 4;
        // Four threads of six rounds make 24 failures: 12 refused formats and 12 JPEG errors.
        constexpr int tours = 6;
        QStringList sources;
        for (int f = 0; f < fils; ++f) {
            sources << chemin(QStringLiteral("source_%1.png").arg(f));
            // Odd threads get a truncated JPEG, which fails inside libvips, and even ones get
            // text, refused as a format. The two kinds of message are thus produced at the same
            // time.
            if (f % 2)
                fixtures::jpeg_tronque(sources.last(), 300, 200);
            else
                fixtures::ecrire_octets(sources.last(), "pas une image\n");
        }
        CaptureSortie capture;
        if (!capture.active())
            QSKIP("standard output cannot be redirected here");
        std::vector<std::thread> travaux;
        // int and not bool: std::vector<bool> packs its elements into shared words, and threads
        // writing neighbouring ones would race.
        std::vector<int> reussites(fils, 0);
        // f is captured by value because the loop changes it while the threads run. Each thread
        // writes to its own element and its own output file.
        for (int f = 0; f < fils; ++f)
            travaux.emplace_back([&, f] {
                for (int t = 0; t < tours; ++t)
                    reussites[f] +=
                        encadrer_image(sources[f], chemin(QStringLiteral("sortie_%1.png").arg(f)), 24, 8);
            });
        // Joining comes before the capture is read and before the counts are looked at; otherwise
        // lines could be missing and reads could race with the threads.
        for (auto &travail : travaux)
            travail.join();
        const QStringList lignes = capture.lignes().filter(QStringLiteral("cadre_noir_classique"));

        QCOMPARE(reussites, std::vector<int>(fils, 0));
        // The whole line is the key, source path included, so a message printed with another
        // thread's path is counted under the wrong key.
        QMap<QString, int> refus;
        int jpeg = 0;
        for (const QString &ligne : lignes) {
            if (ligne.startsWith("cadre_noir_classique : format non pris en charge (ni PNG, ni JPEG, ni GIF, "
                                 "ni TIFF, ni WebP, ni HEIF, ni XPM, ni TGA) : "))
                ++refus[ligne];
            else if (ligne.startsWith("cadre_noir_classique : ") && ligne.contains("VipsJpeg: "))
                ++jpeg;
            else
                QFAIL(qPrintable("ligne melangee ou sans son message : " + ligne));
        }
        // Even threads 0 and 2 must each have exactly six identical refusals.
        for (int f = 0; f < fils; f += 2)
            QCOMPARE(refus.value("cadre_noir_classique : format non pris en charge (ni PNG, ni JPEG, ni GIF, "
                                 "ni TIFF, ni WebP, ni HEIF, ni XPM, ni TGA) : " +
                                 sources[f]),
                     tours);
        // Two JPEG threads of six rounds give 12 lines.
        QCOMPARE(jpeg, fils / 2 * tours);
        QCOMPARE(QString::fromUtf8(vips_error_buffer()), QString());
    }
};

// QImage needs no display, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TestEntreesSortiesImage)
#include "test_entrees_sorties_image.moc"
