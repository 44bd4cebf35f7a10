/*
 * Exercises the treatments applied to the working picture: a frame or a glass with a border, with
 * an optional wall reflection blended in. Settings travel through data files and the picture
 * through travail(): a test writes both, constructs Traitement_Image_Oeuvre, runs a treatment,
 * then rereads the saved file. For a reflection, the wall's image is cut into four strips in the
 * data directory, one strip is stretched to the picture's size and the two are mixed. init()
 * empties the data directory before each row, while the images in ressources last for the whole
 * run.
 */
#include "acces_donnees.h"
#include "cles_donnees.h"
#include "fichiers_provisoires_image.h"
#include "fixtures_image.h"
#include "traitement_image_oeuvre.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <limits>

using fixtures::lire;
using fixtures::pixel;
using Pixel = std::vector<double>;

// Both types serve as test columns, and QFETCH can only return a type that Qt's metatype system
// knows.
Q_DECLARE_METATYPE(std::optional<CouleurRgb>)
Q_DECLARE_METATYPE(Pixel)

namespace {

// Value of the setting that turns the reflection on. Tests that want no reflection store an empty
// text instead.
const QString marque_reflet = QStringLiteral("Reflet sur l'oeuvre");

// The four quarters of the test reflection image, each of its own colour.
const Pixel quart[4] = {{100, 0, 0}, {0, 100, 0}, {0, 0, 100}, {100, 100, 100}};

// The treatments read this file and save their result over it, so a test that runs several in a
// row must write a fresh picture before each one.
QString travail()
{
    return chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
}

// Measures the file on disk rather than an image in memory, so a treatment that computed the right
// size without saving it would not pass.
QSize taille(const QString &chemin)
{
    const vips::VImage image = lire(chemin);
    return {image.width(), image.height()};
}

} // namespace

class TestTraitementImageOeuvre : public QObject
{
    Q_OBJECT

    QTemporaryDir ressources;

    // Builds a reflection image of four plain colours side by side. A pixel taken from a strip or
    // from a blend then reveals which quarter it came from.
    void ecrire_image_reflet(const QString &mur, int largeur = 2520)
    {
        // Integer division loses up to three columns, and the last quarter takes them: a width of
        // 2521 gives three quarters of 630 and a last one of 2521 - 3 * 630 = 631.
        const int l = largeur / 4;
        vips::VImage image = fixtures::uni(l, 720, quart[0]);
        for (int n = 1; n < 4; ++n)
            image = image.join(fixtures::uni(n == 3 ? largeur - 3 * l : l, 720, quart[n]),
                               VIPS_DIRECTION_HORIZONTAL);
        fixtures::ecrire(image, QDir(ressources.path()).filePath(nom_image_reflet_mur(mur)));
    }

    // Stores the settings a reflection depends on. A null text still creates its file, so a
    // setting that must be absent has to be deleted afterwards, as reflet_impossible() does for
    // the wall.
    void reglages_reflet(const QString &marque, const QString &mur, const QString &index,
                         const QString &intensite)
    {
        ecrire_donnee(cle::reflet_sur_oeuvre, marque);
        ecrire_donnee(cle::choix_du_mur, mur);
        ecrire_donnee(cle::selection_index_oeuvre_ds_scene, index);
        ecrire_donnee(cle::intensite_reflet_oeuvre, intensite);
    }

    // Lists strip files by name. The numbers are padded with zeros, so name order is strip order.
    // Only regular files count: a folder bearing a strip's name is left out, which
    // bandes_retirees_quand_un_remplacement_echoue() relies on.
    QStringList bandes_ecrites() const
    {
        return QDir(repertoire_donnees())
            .entryList({QString::fromLatin1(fichier_travail::prefixe_bande_reflet) + '*'}, QDir::Files,
                       QDir::Name);
    }

private Q_SLOTS:
    void initTestCase()
    {
        fixtures::initialiser_vips();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
        QVERIFY(ressources.isValid());
        // Shared by many tests, so no test may overwrite mur_003. The tests that need another
        // image write it under their own wall name, and mur_005 must stay unwritten because a row
        // of reflet_impossible_data() expects it to be missing.
        ecrire_image_reflet(QStringLiteral("mur_003"));
    }

    void init()
    {
        fixtures::vider(repertoire_donnees());
        // The reflection is off by default, so the frame and glass tests see plain colours. A test
        // that wants it calls reglages_reflet() afterwards.
        ecrire_donnee(cle::reflet_sur_oeuvre, QString());
    }

    // ---- pure arithmetic ----

    void couleur_bordure_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<std::optional<CouleurRgb>>("couleur");
        // A colour is three whole numbers from 0 to 255 separated by commas, with optional spaces
        // around each. A wrong count, a number out of range or a word gives no colour at all
        // rather than a partly filled one.
        QTest::newRow("noir") << "0, 0, 0" << std::optional<CouleurRgb>(CouleurRgb{0, 0, 0});
        QTest::newRow("gris") << "127, 127, 127" << std::optional<CouleurRgb>(CouleurRgb{127, 127, 127});
        QTest::newRow("sans espaces")
            << "255,255,255" << std::optional<CouleurRgb>(CouleurRgb{255, 255, 255});
        QTest::newRow("espaces autour") << " 1 ,2 , 3 " << std::optional<CouleurRgb>(CouleurRgb{1, 2, 3});
        QTest::newRow("deux valeurs") << "1, 2" << std::optional<CouleurRgb>();
        QTest::newRow("quatre valeurs") << "1, 2, 3, 4" << std::optional<CouleurRgb>();
        QTest::newRow("hors bornes") << "0, 256, 0" << std::optional<CouleurRgb>();
        QTest::newRow("negatif") << "0, -1, 0" << std::optional<CouleurRgb>();
        QTest::newRow("texte") << "noir" << std::optional<CouleurRgb>();
        QTest::newRow("vide") << "" << std::optional<CouleurRgb>();
    }
    void couleur_bordure()
    {
        QFETCH(QString, texte);
        QFETCH(std::optional<CouleurRgb>, couleur);
        QCOMPARE(lire_couleur_bordure(texte), couleur);
    }

    void marque_et_identifiant()
    {
        QVERIFY(est_marque_reflet(marque_reflet));
        // In a Qt label the ampersand marks the keyboard shortcut, so the text of a checkbox may
        // reach the setting with it. Both spellings must switch the reflection on.
        QVERIFY(est_marque_reflet(QStringLiteral("Reflet &sur l'oeuvre")));
        QVERIFY(!est_marque_reflet(QString()));
        QVERIFY(!est_marque_reflet(QStringLiteral("Reflet")));
        QVERIFY(est_identifiant_mur(QStringLiteral("mur_001")));
        QVERIFY(est_identifiant_mur(QStringLiteral("mur_008")));
        QVERIFY(!est_identifiant_mur(QStringLiteral("mur_009")));
        // The identifier becomes part of a file name in nom_image_reflet_mur(), so text with a
        // path in front of it is refused even when it ends in a valid wall.
        QVERIFY(!est_identifiant_mur(QStringLiteral("../mur_001")));
        QCOMPARE(nom_image_reflet_mur(QStringLiteral("mur_003")), QStringLiteral("mur_003_reflet.png"));
        // File names count strips from 1, while positions and indexes count from 0: position 0 is
        // the file ending in 001.
        QCOMPARE(nom_bande_reflet(1), QStringLiteral("image_mur_decoupee_pour_reflexion_001.png"));
    }

    // Strips must cover the width without gap or overlap. The right edge of a rectangle is
    // exclusive, so it equals the left edge of the next one.
    void bandes()
    {
        const QVector<RectangleDecoupe> attendues{
            {0, 0, 630, 720}, {630, 0, 1260, 720}, {1260, 0, 1890, 720}, {1890, 0, 2520, 720}};
        QCOMPARE(bandes_reflet(2520, 720, 4), attendues);
        // Each edge is n * width / 4 rounded down. For a width of 10 that gives 0, 2, 5, 7 and 10,
        // so the strips are 2, 3, 2 and 3 wide, and the odd columns do not all pile up in the last
        // one.
        const QVector<RectangleDecoupe> impaires{{0, 0, 2, 5}, {2, 0, 5, 5}, {5, 0, 7, 5}, {7, 0, 10, 5}};
        QCOMPARE(bandes_reflet(10, 5, 4), impaires);
    }

    void position_bande()
    {
        QRandomGenerator hasard(7);
        // An index that names an existing strip is returned as it is, without a random choice.
        for (int index = 0; index < 4; ++index)
            QCOMPARE(position_bande_reflet(index, 4, hasard), index);
        // With no strips there is nothing to choose from, and -1 says so.
        QCOMPARE(position_bande_reflet(0, 0, hasard), -1);

        QSet<int> tirees;
        // The indexes run from 4 to 8, all past the last of four strips. The draw is then made
        // among the first three, so position 3 must never appear in the set.
        for (int essai = 0; essai < 300; ++essai)
            tirees << position_bande_reflet(4 + essai % 5, 4, hasard);
        QCOMPARE(tirees, (QSet<int>{0, 1, 2}));

        QSet<int> parmi_deux;
        // With two strips the draw shrinks to those that exist: both can come out, and position 2
        // cannot.
        for (int essai = 0; essai < 100; ++essai)
            parmi_deux << position_bande_reflet(5, 2, hasard);
        QCOMPARE(parmi_deux, (QSet<int>{0, 1}));

        // The same seed draws the same strips.
        QRandomGenerator a(42);
        // Two generators with the same seed stay in step only if each call consumes the same
        // amount of randomness in both.
        QRandomGenerator b(42);
        for (int essai = 0; essai < 20; ++essai)
            QCOMPARE(position_bande_reflet(9, 4, a), position_bande_reflet(9, 4, b));
    }

    void melange_data()
    {
        QTest::addColumn<int>("image");
        QTest::addColumn<int>("bande");
        QTest::addColumn<int>("intensite");
        QTest::addColumn<int>("resultat");
        // The result is (image * (255 - intensity) + strip * intensity) / 255, rounded to nearest.
        // Here (200 * 211 + 100 * 44) / 255 = 182.7 gives 183.
        QTest::newRow("depart") << 200 << 100 << 44 << 183;
        // An intensity of 256 is brought down to 255. Left as it is, it would give the picture a
        // weight of -1, and a picture value of 255 over a strip value of 0 would come out
        // negative.
        QTest::newRow("256 comme 255") << 200 << 100 << 256 << 100;
        QTest::newRow("255 la bande seule") << 200 << 100 << 255 << 100;
        QTest::newRow("0 l'image seule") << 200 << 100 << 0 << 200;
        QTest::newRow("moitie") << 0 << 255 << 128 << 128;
        QTest::newRow("10") << 255 << 0 << 10 << 245;
    }
    void melange()
    {
        QFETCH(int, image);
        QFETCH(int, bande);
        QFETCH(int, intensite);
        QFETCH(int, resultat);
        QCOMPARE(melange_reflet(image, bande, intensite), resultat);
    }

    // Checks that the blend done on files agrees with melange_reflet() for all 65536 pairs of
    // channel values, at several intensities including the 256 that is capped.
    void melange_des_fichiers_comme_le_calcul()
    {
        // Every pair of channel values, through libvips, against the formula.
        const vips::VImage xy = vips::VImage::xyz(256, 256);
        // In the image made by xyz(), band 0 holds the x coordinate and band 1 the y coordinate.
        // The picture's value is therefore x and the strip's is y. Both are 256 x 256, so
        // stretching the strip does not alter its values.
        const vips::VImage image = xy.extract_band(0).cast(VIPS_FORMAT_UCHAR);
        const vips::VImage bande = xy.extract_band(1).cast(VIPS_FORMAT_UCHAR);
        fixtures::ecrire(bande.bandjoin(bande).bandjoin(bande), chemin_donnees(nom_bande_reflet(1)));
        for (int intensite : {10, 44, 128, 200, 256}) {
            // The previous pass left its blend in the working file, so the picture is written
            // again. The strip is only read and is written once, before the loop.
            fixtures::ecrire(image.bandjoin(image).bandjoin(image), travail());
            QRandomGenerator hasard(1);
            QVERIFY(melanger_bande_reflet(travail(), repertoire_donnees(), 0, intensite, hasard));
            const vips::VImage resultat = lire(travail());
            size_t taille_octets = 0;
            // write_to_memory() returns a buffer the caller owns, to be released with g_free(). A
            // single 8-bit band is extracted so that each pixel takes one byte and y * 256 + x
            // finds it.
            auto *octets =
                static_cast<const quint8 *>(resultat.extract_band(0).write_to_memory(&taille_octets));
            int differences = 0;
            for (int y = 0; y < 256; ++y)
                for (int x = 0; x < 256; ++x)
                    differences += octets[y * 256 + x] != melange_reflet(x, y, intensite);
            g_free(const_cast<quint8 *>(octets));
            QCOMPARE(differences, 0);
        }
    }

    void chemin_gif_data()
    {
        QTest::addColumn<int>("decalage");
        QTest::addColumn<int>("nombre");
        // The window's left edge goes from 0 to 2000 in steps of the offset, both ends included,
        // so the count is 2000 / offset + 1: with 5, 400 + 1 = 401. The offsets in this table
        // divide 2000, which lets the test expect a last window at exactly 2000.
        QTest::newRow("5") << 5 << 401;
        QTest::newRow("10") << 10 << 201;
        QTest::newRow("20") << 20 << 101;
        QTest::newRow("25") << 25 << 81;
        QTest::newRow("8") << 8 << 251;
        QTest::newRow("2000") << 2000 << 2;
    }
    void chemin_gif()
    {
        QFETCH(int, decalage);
        QFETCH(int, nombre);
        const auto chemin = chemin_decoupe_gif(decalage);
        QVERIFY(chemin);
        QCOMPARE(chemin->size(), nombre);
        QCOMPARE(chemin->first(), (RectangleDecoupe{0, 0, 500, 720}));
        QCOMPARE(chemin->last(), (RectangleDecoupe{2000, 0, 2500, 720}));
        for (int n = 1; n < chemin->size(); ++n) {
            QCOMPARE(chemin->at(n).x1 - chemin->at(n - 1).x1, decalage);
            QCOMPARE(chemin->at(n).x2 - chemin->at(n).x1, 500);
            QCOMPARE(chemin->at(n).y2 - chemin->at(n).y1, 720);
        }
        // A zero or negative step would never reach the end of the run, so no path is returned.
        QVERIFY(!chemin_decoupe_gif(0));
        QVERIFY(!chemin_decoupe_gif(-10));
        // An offset that does not divide the run stops at the last whole
        // window; a huge one gives the first window only.
        QCOMPARE(chemin_decoupe_gif(7)->size(), 286);
        QCOMPARE(chemin_decoupe_gif(7)->last(), (RectangleDecoupe{1995, 0, 2495, 720}));
        // With this step the right edge of a second window, 2147483647 + 500, would not fit in an
        // int.
        QCOMPARE(chemin_decoupe_gif(std::numeric_limits<int>::max())->size(), 1);
    }

    void chemin_gif_depuis_le_reglage_data()
    {
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<int>("nombre");
        QTest::newRow("10") << "10" << 201;
        QTest::newRow("25") << "25" << 81;
        QTest::newRow("pas un nombre") << "dix" << -1;
        QTest::newRow("vide") << "" << -1;
        // A null text means the setting is not written at all, unlike the row above, which stores
        // an empty text. Both give no path, shown as -1.
        QTest::newRow("absent") << QString() << -1;
    }
    void chemin_gif_depuis_le_reglage()
    {
        QFETCH(QString, valeur);
        QFETCH(int, nombre);
        if (!valeur.isNull())
            ecrire_donnee(cle::choix_decalage_gif_anime, valeur);
        // No working picture exists here: the path depends on the setting alone, and constructing
        // the object without a picture is allowed.
        const auto chemin = Traitement_Image_Oeuvre().decalage_points_gif_anim();
        QCOMPARE(chemin ? chemin->size() : -1, nombre);
    }

    // ---- frame ----

    void cadre_data()
    {
        QTest::addColumn<QString>("baguette");
        QTest::addColumn<QString>("epaisseur");
        QTest::addColumn<int>("b");
        QTest::addColumn<int>("e");
        QTest::newRow("30 et 10") << "30"
                                  << "10" << 30 << 10;
        // The two widths are accepted or replaced together. If either is unreadable, both return
        // to 24 and 8, which is why a readable 30 is dropped in the next row.
        QTest::newRow("illisibles") << "trente"
                                    << "dix" << 24 << 8;
        QTest::newRow("une illisible") << "30"
                                       << "" << 24 << 8;
        QTest::newRow("absentes") << QString() << QString() << 24 << 8;
        // Zero is a readable value, not a missing one: the defaults do not apply and the picture
        // keeps its 400 x 300 size.
        QTest::newRow("zero") << "0"
                              << "0" << 0 << 0;
    }
    void cadre()
    {
        QFETCH(QString, baguette);
        QFETCH(QString, epaisseur);
        QFETCH(int, b);
        QFETCH(int, e);
        if (!baguette.isNull())
            ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, baguette);
        if (!epaisseur.isNull())
            ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, epaisseur);
        // The picture and the settings are written before the object is constructed: the widths
        // are already checked on its fields before a treatment runs.
        fixtures::ecrire(fixtures::uni(400, 300, {200, 10, 10}), travail());

        Traitement_Image_Oeuvre traitement;
        QCOMPARE(traitement.largeur_baguette_cadre, b);
        QCOMPARE(traitement.epaisseur_cadre_ou_toile, e);
        QVERIFY(traitement.cadre_noir_classique());

        const vips::VImage image = lire(travail());
        // The moulding and the band are added on both sides, outside the picture. With 30 and 10,
        // the width is 400 + 20 + 60 = 480 and the height 300 + 20 + 60 = 380.
        QCOMPARE(QSize(image.width(), image.height()), QSize(400 + 2 * e + 2 * b, 300 + 2 * e + 2 * b));
        QCOMPARE(image.bands(), 3);
        // Along the middle row: grey moulding, black band, picture, black band, grey moulding.
        const int y = image.height() / 2;
        const int l = image.width();
        const Pixel gris{45, 45, 45}, noir{0, 0, 0}, oeuvre{200, 10, 10};
        // Holds the first and last pixel of each zone, so that an edge off by one shows. With 30
        // and 10 on a width of 480, the picture runs from 40 to 439.
        const QVector<QPair<int, Pixel>> attendus{{0, gris},         {b - 1, gris},
                                                  {b, noir},         {b + e - 1, noir},
                                                  {b + e, oeuvre},   {l - b - e - 1, oeuvre},
                                                  {l - b - e, noir}, {l - b - 1, noir},
                                                  {l - b, gris},     {l - 1, gris}};
        for (const auto &[x, couleur] : attendus) {
            // A zone of zero width has no pixels of its own: its positions fall outside the image
            // or on its neighbour, so they are skipped.
            if (x < 0 || x >= l || (couleur == gris && b == 0) || (couleur == noir && e == 0))
                continue;
            QCOMPARE(pixel(image, x, y), couleur);
        }
        // Going diagonally, this is the first pixel inside the moulding: black when there is a
        // band, the picture's own corner when there is none.
        QCOMPARE(pixel(image, b, b), e ? noir : oeuvre);
    }

    // The frame saves a three-band picture even from a transparent one, whereas the glass keeps
    // the alpha band. The 64 is twice the default 24 + 8.
    void cadre_opaque_sur_image_transparente()
    {
        fixtures::ecrire(fixtures::uni(100, 80, {10, 20, 30, 0}), travail());
        QVERIFY(Traitement_Image_Oeuvre().cadre_noir_classique());
        const vips::VImage image = lire(travail());
        QCOMPARE(image.bands(), 3);
        QCOMPARE(QSize(image.width(), image.height()), QSize(100 + 64, 80 + 64));
    }

    void reglages_demesures_data()
    {
        QTest::addColumn<bool>("cadre");
        QTest::addColumn<QString>("valeur");
        QTest::addColumn<QString>("hauteur_bordure");
        // In the frame rows the value is used for both widths, so a million adds four million
        // pixels to each dimension. In the border rows only the width is huge: 2000400 x 340 is
        // still about 680 million pixels and is refused.
        QTest::newRow("baguette d'un million") << true << "1000000"
                                               << "20";
        QTest::newRow("epaisseur proche du plus grand entier") << true << "2147483000"
                                                               << "20";
        QTest::newRow("bordure d'un million") << false << "1000000"
                                              << "20";
        // Their product no longer fits in 64 bits.
        QTest::newRow("bordure de 1550000000 sur 1550000000") << false << "1550000000"
                                                              << "1550000000";
        // Doubled and added to the width this makes 4294967694, beyond 32 bits, and the product of
        // the two dimensions exceeds even an unsigned 64-bit integer. A wrapped product could look
        // like an acceptable size.
        QTest::newRow("bordure proche du plus grand entier") << false << "2147483647"
                                                             << "2147483647";
    }
    void reglages_demesures()
    {
        // A hand-edited setting must not make a picture of billions of pixels.
        QFETCH(bool, cadre);
        QFETCH(QString, valeur);
        QFETCH(QString, hauteur_bordure);
        // The frame settings get ordinary values in the border rows, so that a refusal there can
        // only come from the border.
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, cadre ? valeur : "24");
        ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, cadre ? valeur : "8");
        ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, "0, 0, 0");
        ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, valeur);
        ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, hauteur_bordure);
        fixtures::ecrire(fixtures::uni(400, 300, {200, 10, 10}), travail());
        const QByteArray avant = fixtures::octets(travail());

        Traitement_Image_Oeuvre traitement;
        QVERIFY(!(cadre ? traitement.cadre_noir_classique() : traitement.sous_verre_avec_bordure()));
        // Comparing bytes rather than dimensions also catches a rewrite of the same picture.
        QCOMPARE(fixtures::octets(travail()), avant);
    }

    // Construction succeeds without a picture; it is the treatment that reports failure, and it
    // must not leave a new file behind.
    void cadre_sans_image_de_travail()
    {
        Traitement_Image_Oeuvre traitement;
        QVERIFY(!traitement.image_ouverte());
        QVERIFY(!traitement.cadre_noir_classique());
        QVERIFY(!QFile::exists(travail()));
    }

    // ---- glass ----

    void sous_verre_data()
    {
        QTest::addColumn<QString>("couleur");
        QTest::addColumn<QString>("largeur");
        QTest::addColumn<QString>("hauteur");
        QTest::addColumn<Pixel>("bordure");
        QTest::addColumn<QSize>("taille");
        // The border is added on both sides: 400 + 2 * 20 = 440 and 300 + 2 * 30 = 360.
        QTest::newRow("gris 20 x 30") << "127, 127, 127"
                                      << "20"
                                      << "30" << Pixel{127, 127, 127} << QSize(440, 360);
        // A height of 0 is valid and adds nothing above or below, so only the width grows.
        QTest::newRow("blanc") << "255, 255, 255"
                               << "5"
                               << "0" << Pixel{255, 255, 255} << QSize(410, 300);
        QTest::newRow("illisibles") << "rouge"
                                    << "x"
                                    << "y" << Pixel{0, 0, 0} << QSize(440, 340);
        // Colour, width and height also stand or fall together. One unreadable value brings back a
        // black border of 20 on every side, even though the two others are readable.
        QTest::newRow("couleur illisible") << "1, 2"
                                           << "5"
                                           << "5" << Pixel{0, 0, 0} << QSize(440, 340);
        QTest::newRow("hauteur illisible") << "255, 255, 255"
                                           << "5"
                                           << "" << Pixel{0, 0, 0} << QSize(440, 340);
        QTest::newRow("absents") << QString() << QString() << QString() << Pixel{0, 0, 0} << QSize(440, 340);
    }
    void sous_verre()
    {
        QFETCH(QString, couleur);
        QFETCH(QString, largeur);
        QFETCH(QString, hauteur);
        QFETCH(Pixel, bordure);
        QFETCH(QSize, taille);
        if (!couleur.isNull()) {
            // Despite its name, this key holds the colour text; the width has its own key on the
            // next line.
            ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, couleur);
            ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, largeur);
            ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, hauteur);
        }
        fixtures::ecrire(fixtures::uni(400, 300, {10, 200, 10}), travail());

        QVERIFY(Traitement_Image_Oeuvre().sous_verre_avec_bordure());

        const vips::VImage image = lire(travail());
        QCOMPARE(QSize(image.width(), image.height()), taille);
        // The border is worked out from the expected size, so the pixel checks adapt to each row.
        const int bl = (taille.width() - 400) / 2;
        const int bh = (taille.height() - 300) / 2;
        // With no border on an axis, the pixel just outside the picture would be at -1, hence the
        // guards.
        if (bl > 0)
            QCOMPARE(pixel(image, bl - 1, image.height() / 2), bordure);
        if (bh > 0)
            QCOMPARE(pixel(image, image.width() / 2, bh - 1), bordure);
        QCOMPARE(pixel(image, bl, bh), (Pixel{10, 200, 10}));
    }

    void sous_verre_part_de_l_image_ouverte_a_la_construction()
    {
        fixtures::ecrire(fixtures::uni(400, 300, {10, 200, 10}), travail());
        Traitement_Image_Oeuvre traitement;
        fixtures::ecrire(fixtures::uni(50, 50, {1, 2, 3}), travail());
        // The 50 x 50 picture written after construction is ignored. The result is the first
        // picture, 400 x 300, with the default border of 20.
        QVERIFY(traitement.sous_verre_avec_bordure());
        QCOMPARE(taille(travail()), QSize(440, 340));
    }

    void sous_verre_garde_la_transparence()
    {
        fixtures::ecrire(fixtures::uni(40, 30, {10, 200, 10, 0}), travail());
        QVERIFY(Traitement_Image_Oeuvre().sous_verre_avec_bordure());
        const vips::VImage image = lire(travail());
        QCOMPARE(image.bands(), 4);
        // The border is opaque even around a transparent picture. Pixel (20, 20) is the first one
        // inside it and must keep its alpha of 0.
        QCOMPARE(pixel(image, 0, 0), (Pixel{0, 0, 0, 255}));
        QCOMPARE(pixel(image, 20, 20)[3], 0.0);
    }

    void sous_verre_sans_image_de_travail()
    {
        QVERIFY(!Traitement_Image_Oeuvre().sous_verre_avec_bordure());
        QVERIFY(!QFile::exists(travail()));
    }

    // ---- reflection ----

    void reflet_sous_le_cadre()
    {
        reglages_reflet(marque_reflet, "mur_003", "0", "44");
        ecrire_donnee(cle::largeur_baguette_cadre_oeuvre, "30");
        ecrire_donnee(cle::epaisseur_cadre_ou_toile_oeuvre, "10");
        fixtures::ecrire(fixtures::uni(400, 300, {200, 200, 200}), travail());

        Traitement_Image_Oeuvre traitement;
        // The wall's reflection image is looked up in this directory, so it has to be set before
        // the treatment runs.
        traitement.definir_repertoire_ressources(ressources.path());
        QVERIFY(traitement.cadre_noir_classique());

        QCOMPARE(bandes_ecrites(), (QStringList{nom_bande_reflet(1), nom_bande_reflet(2), nom_bande_reflet(3),
                                                nom_bande_reflet(4)}));
        // The whole set is cut even though a single strip is used, and the strips keep the size
        // they have in the wall image.
        for (int n = 0; n < 4; ++n) {
            const QString bande = chemin_donnees(nom_bande_reflet(n + 1));
            QCOMPARE(taille(bande), QSize(630, 720));
            QCOMPARE(pixel(bande, 300, 300), quart[n]);
        }
        const QString etiree = chemin_donnees(fichier_travail::image_mur_redimensionnee_pour_reflet);
        QCOMPARE(taille(etiree), QSize(400, 300));
        QCOMPARE(pixel(etiree, 200, 150), quart[0]);

        const vips::VImage image = lire(travail());
        QCOMPARE(QSize(image.width(), image.height()), QSize(480, 380));
        // Index 0 picks the first strip, (100, 0, 0). At 44, red gives (200 * 211 + 100 * 44) /
        // 255 = 182.7, so 183, and green and blue give 200 * 211 / 255 = 165.5, just under the
        // half, so 165.
        QCOMPARE(fixtures::texte(pixel(image, 240, 190)), QStringLiteral("183 165 165"));
        // Moulding and band take 30 + 10 = 40 pixels, so (40, 40) is the picture's first pixel,
        // already blended, and (39, 39) is still pure black.
        QCOMPARE(pixel(image, 40, 40), (Pixel{183, 165, 165}));
        QCOMPARE(pixel(image, 39, 39), (Pixel{0, 0, 0}));
        QCOMPARE(pixel(image, 0, 0), (Pixel{45, 45, 45}));
    }

    // On glass the order is reversed: the border is added first and the reflection covers
    // everything. The stretched strip therefore measures 440 x 360, border included.
    void reflet_sur_verre_et_bordure()
    {
        reglages_reflet(QStringLiteral("Reflet &sur l'oeuvre"), "mur_003", "1", "256");
        ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, "255, 255, 255");
        ecrire_donnee(cle::largeur_bordure_oeuvre_sous_verre, "20");
        ecrire_donnee(cle::hauteur_bordure_oeuvre_sous_verre, "30");
        fixtures::ecrire(fixtures::uni(400, 300, {200, 200, 200}), travail());

        Traitement_Image_Oeuvre traitement;
        traitement.definir_repertoire_ressources(ressources.path());
        QVERIFY(traitement.sous_verre_avec_bordure());

        // Intensity 256 acts as 255: the strip alone, over picture and border alike.
        const vips::VImage image = lire(travail());
        QCOMPARE(QSize(image.width(), image.height()), QSize(440, 360));
        QCOMPARE(pixel(image, 0, 0), quart[1]);
        QCOMPARE(pixel(image, 220, 180), quart[1]);
        QCOMPARE(taille(chemin_donnees(fichier_travail::image_mur_redimensionnee_pour_reflet)),
                 QSize(440, 360));
    }

    void index_au_dela_des_bandes()
    {
        // Indexes stop at 3 for four strips, so 4 leads to a random draw. At 255 the strip
        // replaces the picture entirely, and the pixel's colour identifies the strip drawn.
        reglages_reflet(marque_reflet, "mur_003", "4", "255");
        QSet<int> tirees;
        for (quint32 graine = 0; graine < 40; ++graine) {
            fixtures::ecrire(fixtures::uni(40, 30, {200, 200, 200}), travail());
            Traitement_Image_Oeuvre traitement;
            traitement.definir_repertoire_ressources(ressources.path());
            // Fixed seeds give the same draws on each run, so the test cannot pass or fail by
            // chance. Across the forty seeds the first three strips must all come out.
            traitement.semer_hasard(graine);
            QVERIFY(traitement.traitement_final_reflet_sur_oeuvre());
            const Pixel obtenu = pixel(travail(), 20, 15);
            int position = -1;
            for (int n = 0; n < 4; ++n)
                if (obtenu == quart[n])
                    position = n;
            QVERIFY2(position >= 0 && position < 3, qPrintable(QString::number(position)));
            tirees << position;
        }
        QCOMPARE(tirees, (QSet<int>{0, 1, 2}));
    }

    // An unchecked reflection is reported as false by its own step but does not make the frame
    // fail. It stops before anything is cut or stretched.
    void reflet_non_coche_n_ecrit_aucune_bande()
    {
        reglages_reflet(QString(), "mur_003", "0", "44");
        fixtures::ecrire(fixtures::uni(400, 300, {200, 200, 200}), travail());
        Traitement_Image_Oeuvre traitement;
        traitement.definir_repertoire_ressources(ressources.path());
        QVERIFY(!traitement.traitement_final_reflet_sur_oeuvre());
        QVERIFY(traitement.cadre_noir_classique());
        QVERIFY(bandes_ecrites().isEmpty());
        QVERIFY(!QFile::exists(chemin_donnees(fichier_travail::image_mur_redimensionnee_pour_reflet)));
        QCOMPARE(pixel(travail(), 240, 190), (Pixel{200, 200, 200}));
    }

    void reflet_impossible_data()
    {
        QTest::addColumn<QString>("mur");
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("intensite");
        QTest::addColumn<bool>("bandes");
        // The last column shows how far the treatment gets. Without a usable wall image nothing is
        // cut; with one, the four strips are written before an unreadable index or intensity stops
        // the blend.
        QTest::newRow("aucun mur choisi") << QString() << "0"
                                          << "44" << false;
        QTest::newRow("pas un mur") << "mur_009"
                                    << "0"
                                    << "44" << false;
        QTest::newRow("image de reflet absente") << "mur_005"
                                                 << "0"
                                                 << "44" << false;
        QTest::newRow("index illisible") << "mur_003"
                                         << "premier"
                                         << "44" << true;
        QTest::newRow("intensite illisible") << "mur_003"
                                             << "0"
                                             << "" << true;
    }
    void reflet_impossible()
    {
        QFETCH(QString, mur);
        QFETCH(QString, index);
        QFETCH(QString, intensite);
        QFETCH(bool, bandes);
        reglages_reflet(marque_reflet, mur, index, intensite);
        if (mur.isNull())
            QVERIFY(QFile::remove(chemin_donnees(QString::fromLatin1(cle::choix_du_mur) + ".txt")));
        fixtures::ecrire(fixtures::uni(400, 300, {200, 200, 200}), travail());

        Traitement_Image_Oeuvre traitement;
        traitement.definir_repertoire_ressources(ressources.path());
        // A reflection that cannot be made is not an error for the frame, which still succeeds.
        QVERIFY(traitement.cadre_noir_classique());

        // The frame is drawn around the picture as it was; strips already cut stay.
        QCOMPARE(taille(travail()), QSize(464, 364));
        QCOMPARE(pixel(travail(), 232, 182), (Pixel{200, 200, 200}));
        QCOMPARE(bandes_ecrites().size(), bandes ? 4 : 0);
    }

    void dispositions_differentes_data()
    {
        QTest::addColumn<Pixel>("image");
        QTest::addColumn<QString>("bande");
        QTest::addColumn<Pixel>("attendu");
        const Pixel bande_rvb{100, 0, 0};
        QTest::newRow("image RGBA, bande RGB")
            << Pixel{200, 200, 200, 255} << "rvb" << Pixel{183, 165, 165, 255};
        // A strip without alpha counts as opaque. The picture's alpha of 0 is mixed like the
        // colours, giving 255 * 44 / 255 = 44, and the colours are blended without regard to
        // transparency.
        QTest::newRow("image RGBA transparente, bande RGB")
            << Pixel{200, 200, 200, 0} << "rvb" << Pixel{183, 165, 165, 44};
        // A grey picture is widened to RGB to receive a coloured strip; in the next row a grey
        // strip is spread over the three channels instead.
        QTest::newRow("image grise, bande RGB") << Pixel{200} << "rvb" << Pixel{183, 165, 165};
        QTest::newRow("image RGB, bande grise") << Pixel{200, 200, 200} << "gris" << Pixel{183, 183, 183};
        // When only the strip has an alpha band, the band is dropped, so the picture does not
        // become transparent.
        QTest::newRow("image RGB, bande RGBA") << Pixel{200, 200, 200} << "rvba" << Pixel{183, 165, 165};
        QTest::newRow("image RGB, bande palette")
            << Pixel{200, 200, 200} << "palette" << Pixel{183, 165, 165};
        // The strip is brought back to 8 bits before mixing: 100 * 257 = 25700 becomes 100 again.
        QTest::newRow("image RGB, bande 16 bits") << Pixel{200, 200, 200} << "16" << Pixel{183, 165, 165};
    }
    void dispositions_differentes()
    {
        QFETCH(Pixel, image);
        QFETCH(QString, bande);
        QFETCH(Pixel, attendu);
        // The strip is written straight under the name the blend reads, without cutting a wall
        // image, so its pixel layout can be chosen freely. The bracketed endings below are libvips
        // save options, not part of the file name.
        const QString chemin_bande = chemin_donnees(nom_bande_reflet(1));
        if (bande == "rvb")
            fixtures::ecrire(fixtures::uni(60, 60, {100, 0, 0}), chemin_bande);
        else if (bande == "gris")
            fixtures::ecrire(fixtures::uni(60, 60, {100}), chemin_bande);
        else if (bande == "rvba")
            fixtures::ecrire(fixtures::uni(60, 60, {100, 0, 0, 255}), chemin_bande);
        else if (bande == "palette")
            fixtures::ecrire(fixtures::uni(60, 60, {100, 0, 0}), chemin_bande + "[palette]");
        else
            fixtures::ecrire(
                fixtures::uni(60, 60, {100 * 257, 0, 0})
                    .cast(VIPS_FORMAT_USHORT)
                    .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
                chemin_bande + "[bitdepth=16]");
        fixtures::ecrire(fixtures::uni(50, 40, image), travail());

        QRandomGenerator hasard(1);
        QVERIFY(melanger_bande_reflet(travail(), repertoire_donnees(), 0, 44, hasard));
        QCOMPARE(fixtures::texte(pixel(travail(), 25, 20)), fixtures::texte(attendu));
        QCOMPARE(taille(travail()), QSize(50, 40));
    }

    // The two images are mixed pixel by pixel, so the 630 x 720 strip has to match the picture
    // exactly, whatever its proportions. Odd and very small sizes are where a scale factor could
    // round to one pixel too many or too few.
    void bande_etiree_a_la_taille_exacte_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::newRow("plus large") << QSize(950, 678);
        QTest::newRow("impaire") << QSize(333, 177);
        QTest::newRow("un pixel") << QSize(1, 1);
        QTest::newRow("tres haute") << QSize(7, 1600);
    }
    void bande_etiree_a_la_taille_exacte()
    {
        QFETCH(QSize, image);
        QVERIFY(decouper_bandes_reflet(QDir(ressources.path()).filePath("mur_003_reflet.png"),
                                       repertoire_donnees(), 4));
        fixtures::ecrire(fixtures::degrade(image.width(), image.height()), travail());
        QRandomGenerator hasard(1);
        QVERIFY(melanger_bande_reflet(travail(), repertoire_donnees(), 2, 44, hasard));
        QCOMPARE(taille(chemin_donnees(fichier_travail::image_mur_redimensionnee_pour_reflet)), image);
        QCOMPARE(taille(travail()), image);
    }

    void bandes_d_une_largeur_impaire()
    {
        ecrire_image_reflet(QStringLiteral("mur_007"), 2521);
        QVERIFY(decouper_bandes_reflet(QDir(ressources.path()).filePath("mur_007_reflet.png"),
                                       repertoire_donnees(), 4));
        // The edges for 2521 are 0, 630, 1260, 1890 and 2521, so the extra column ends up in the
        // fourth strip.
        QCOMPARE(taille(chemin_donnees(nom_bande_reflet(1))), QSize(630, 720));
        QCOMPARE(taille(chemin_donnees(nom_bande_reflet(4))), QSize(631, 720));
    }

    void bandes_inchangees_quand_la_decoupe_echoue_data()
    {
        QTest::addColumn<QSize>("reflet");
        QTest::addColumn<bool>("lisible");
        // With fewer than four columns some strips would be empty: for a width of 3, the first
        // edge is 3 / 4 = 0 and the first strip has no width.
        QTest::newRow("image de reflet d'un pixel") << QSize(1, 1) << true;
        QTest::newRow("image de reflet de trois pixels de large") << QSize(3, 720) << true;
        QTest::newRow("image de reflet illisible") << QSize() << false;
    }
    void bandes_inchangees_quand_la_decoupe_echoue()
    {
        // The four strips are one set: a failed cut leaves all four as they were.
        QFETCH(QSize, reflet);
        QFETCH(bool, lisible);
        // A good set is cut first, so that there is something for the failed cut to damage.
        QVERIFY(decouper_bandes_reflet(QDir(ressources.path()).filePath("mur_003_reflet.png"),
                                       repertoire_donnees(), 4));
        QList<QByteArray> avant;
        for (int n = 1; n <= 4; ++n)
            avant << fixtures::octets(chemin_donnees(nom_bande_reflet(n)));

        const QString image_reflet = QDir(ressources.path()).filePath(nom_image_reflet_mur("mur_006"));
        if (lisible)
            fixtures::ecrire(fixtures::uni(reflet.width(), reflet.height(), {7, 8, 9}), image_reflet);
        else
            fixtures::ecrire_octets(image_reflet, "pas une image\n");
        QVERIFY(!decouper_bandes_reflet(image_reflet, repertoire_donnees(), 4));

        for (int n = 1; n <= 4; ++n)
            QVERIFY2(fixtures::octets(chemin_donnees(nom_bande_reflet(n))) == avant[n - 1],
                     qPrintable(nom_bande_reflet(n)));
        // New strips go through temporary files before taking their final names, and a failed cut
        // must not leave them behind.
        QCOMPARE(fichiers_provisoires_image(fixtures::fichiers(repertoire_donnees())), QStringList());
    }

    void bandes_retirees_quand_un_remplacement_echoue()
    {
        QVERIFY(decouper_bandes_reflet(QDir(ressources.path()).filePath("mur_003_reflet.png"),
                                       repertoire_donnees(), 4));
        // The third strip's name is taken by a folder: its rename fails after
        // the first two have been replaced.
        const QString troisieme = chemin_donnees(nom_bande_reflet(3));
        QVERIFY(QFile::remove(troisieme));
        // The folder is given a content because a rename could replace an empty one on some
        // systems.
        QVERIFY(QDir().mkpath(troisieme + "/occupe"));
        const QString reflet = QDir(ressources.path()).filePath(nom_image_reflet_mur("mur_008"));
        fixtures::ecrire(fixtures::uni(2520, 720, {7, 8, 9}), reflet);

        QVERIFY(!decouper_bandes_reflet(reflet, repertoire_donnees(), 4));

        // No mix of new and old strips for a blend to pick from, nor temporaries.
        QCOMPARE(bandes_ecrites(), QStringList());
        QCOMPARE(fichiers_provisoires_image(fixtures::fichiers(repertoire_donnees())), QStringList());
        fixtures::ecrire(fixtures::uni(40, 30, {0, 0, 0}), travail());
        QRandomGenerator hasard(1);
        // With the first strip gone, index 0 has no file to read and the blend must refuse rather
        // than use another strip.
        QVERIFY(!melanger_bande_reflet(travail(), repertoire_donnees(), 0, 255, hasard));

        // Once the name is free, the next treatment cuts the image again.
        QVERIFY(QDir(troisieme).removeRecursively());
        // The failed cut must not be remembered as done, or this call would skip the work and
        // leave the directory without strips.
        QVERIFY(decouper_bandes_reflet(reflet, repertoire_donnees(), 4));
        QCOMPARE(bandes_ecrites().size(), 4);
        for (int n = 1; n <= 4; ++n)
            QCOMPARE(pixel(chemin_donnees(nom_bande_reflet(n)), 5, 5), (Pixel{7, 8, 9}));
    }

    void decoupe_refaite_quand_les_fichiers_changent()
    {
        ecrire_image_reflet(QStringLiteral("mur_004"));
        const QString reflet = QDir(ressources.path()).filePath(nom_image_reflet_mur("mur_004"));
        const QString bande2 = chemin_donnees(nom_bande_reflet(2));
        QVERIFY(decouper_bandes_reflet(reflet, repertoire_donnees(), 4));

        // Cutting the same image into the same untouched files leaves them as they are.
        const QDateTime ecrite = QFileInfo(bande2).lastModified();
        // Gives the clock time to move, so that a rewrite would show as a different modification
        // time.
        QThread::msleep(20);
        QVERIFY(decouper_bandes_reflet(reflet, repertoire_donnees(), 4));
        QCOMPARE(QFileInfo(bande2).lastModified(), ecrite);

        // A strip replaced or removed behind our back is written again.
        fixtures::ecrire(fixtures::uni(10, 10, {1, 2, 3}), bande2);
        QVERIFY(QFile::remove(chemin_donnees(nom_bande_reflet(4))));
        QVERIFY(decouper_bandes_reflet(reflet, repertoire_donnees(), 4));
        QCOMPARE(taille(bande2), QSize(630, 720));
        QCOMPARE(pixel(bande2, 5, 5), quart[1]);
        QCOMPARE(pixel(chemin_donnees(nom_bande_reflet(4)), 5, 5), quart[3]);

        // A new reflection image under the same name gives new strips.
        fixtures::ecrire(fixtures::uni(2520, 720, {7, 8, 9}), reflet);
        // The path is the same as before, so the decision to cut again cannot rest on the file
        // name alone.
        QVERIFY(decouper_bandes_reflet(reflet, repertoire_donnees(), 4));
        QCOMPARE(pixel(bande2, 5, 5), (Pixel{7, 8, 9}));

        // The blend takes the strip file as it is now, changed after the cut or not.
        fixtures::ecrire(fixtures::uni(630, 720, {250, 0, 0}), chemin_donnees(nom_bande_reflet(1)));
        fixtures::ecrire(fixtures::uni(40, 30, {0, 0, 0}), travail());
        QRandomGenerator hasard(1);
        // At 255 the result is the strip's colour alone. Reading (250, 0, 0) proves that the blend
        // used the file just written and not pixels kept from the cut.
        QVERIFY(melanger_bande_reflet(travail(), repertoire_donnees(), 0, 255, hasard));
        QCOMPARE(pixel(travail(), 20, 15), (Pixel{250, 0, 0}));
        fixtures::ecrire(fixtures::uni(40, 30, {0, 0, 0}), travail());
        // Index 1 reads the second strip, untouched since the last cut, so its colour is that of
        // the new wall image.
        QVERIFY(melanger_bande_reflet(travail(), repertoire_donnees(), 1, 255, hasard));
        QCOMPARE(pixel(travail(), 20, 15), (Pixel{7, 8, 9}));
    }

    // The data directory is empty of strips here and the blend does not cut them itself: it
    // reports failure and leaves the picture's bytes alone.
    void sans_bande_pas_de_reflet()
    {
        fixtures::ecrire(fixtures::uni(50, 40, {200, 200, 200}), travail());
        const QByteArray avant = fixtures::octets(travail());
        QRandomGenerator hasard(1);
        QVERIFY(!melanger_bande_reflet(travail(), repertoire_donnees(), 0, 44, hasard));
        QCOMPARE(fixtures::octets(travail()), avant);
    }
};

// These tests need no window, so a QCoreApplication is enough and they run without a display.
// Q_OBJECT in a .cpp file requires the generated .moc to be included after the class.
QTEST_GUILESS_MAIN(TestTraitementImageOeuvre)
#include "test_traitement_image_oeuvre.moc"
