#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "ecriture_gif.h"
#include "fixtures_image.h"
#include "gif_anime.h"
#include "gif_anime_thread.h"
#include "palette_gif.h"
#include "reglages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <vector>

namespace {

// A wall capture whose columns can be told apart: vertical bands of 100
// pixels, each of its own colour, over a gentle vertical gradient.
vips::VImage capture_a_bandes()
{
    const vips::VImage xy = vips::VImage::xyz(2520, 720);
    const vips::VImage bande = (xy.extract_band(0) / 100).cast(VIPS_FORMAT_INT);
    const vips::VImage r = (bande * 53) % 200 + 30;
    const vips::VImage g = (bande * 97) % 180 + 40 + xy.extract_band(1) / 24;
    const vips::VImage b = (bande * 31) % 150 + 60;
    return r.bandjoin(g)
        .bandjoin(b)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

QString chemin_capture()
{
    return chemin_donnees(QLatin1String(fichier_travail::capture_scene));
}

void poser_capture()
{
    QDir().mkpath(repertoire_donnees());
    // With an alpha band, as the wall view writes it.
    fixtures::ecrire(capture_a_bandes().bandjoin(255), chemin_capture());
}

QImage vers_rgb(const vips::VImage &image)
{
    const vips::VImage rgb = image.extract_band(0, vips::VImage::option()->set("n", 3)).copy_memory();
    size_t taille = 0;
    void *memoire = rgb.write_to_memory(&taille);
    QImage resultat(static_cast<const uchar *>(memoire), rgb.width(), rgb.height(), rgb.width() * 3,
                    QImage::Format_RGB888);
    resultat = resultat.copy();
    g_free(memoire);
    return resultat;
}

// Mean absolute difference per channel between two pictures of one size.
double ecart_moyen(const QImage &a, const QImage &b)
{
    const QImage x = a.convertToFormat(QImage::Format_RGB888);
    const QImage y = b.convertToFormat(QImage::Format_RGB888);
    if (x.size() != y.size())
        return 1e9;
    double somme = 0;
    for (int ligne = 0; ligne < x.height(); ++ligne) {
        const uchar *p = x.constScanLine(ligne);
        const uchar *q = y.constScanLine(ligne);
        for (int i = 0; i < x.width() * 3; ++i)
            somme += std::abs(int(p[i]) - int(q[i]));
    }
    return somme / (double(x.width()) * x.height() * 3);
}

struct GifLu
{
    QVector<QImage> images;
    QVector<int> delais_ms;
};

GifLu lire_gif(const QString &chemin)
{
    GifLu lu;
    QImageReader lecteur(chemin, "gif");
    QImage image;
    while (lecteur.read(&image)) {
        lu.images.append(image);
        lu.delais_ms.append(lecteur.nextImageDelay());
    }
    return lu;
}

// The loop count of the NETSCAPE2.0 block, or -1 when there is none.
int nombre_boucles(const QString &chemin)
{
    const QByteArray gif = fixtures::octets(chemin);
    const int i = gif.indexOf("NETSCAPE2.0");
    if (i < 0 || i + 15 > gif.size())
        return -1;
    return std::uint8_t(gif[i + 13]) | (std::uint8_t(gif[i + 14]) << 8);
}

void reglages(int decalage, int fps, const QString &chemin_gif)
{
    QVERIFY(ecrire_donnee(QLatin1String(cle::choix_decalage_gif_anime), QString::number(decalage)));
    QVERIFY(reglage::fps_gif.ecrire(fps));
    QVERIFY(ecrire_donnee(QLatin1String(cle::chemin_enregistrement_gif_anim), chemin_gif));
}

// What a worker reported, received in this thread as the dialog receives it.
struct Compte_rendu
{
    explicit Compte_rendu(GifAnimeThread &fil)
    {
        QObject::connect(&fil, &GifAnimeThread::fini, &contexte, [this](bool stop) { fins.append(stop); });
        QObject::connect(&fil, &GifAnimeThread::echec, &contexte,
                         [this](const QString &raison) { echecs.append(raison); });
    }
    QObject contexte;
    QVector<bool> fins;
    QStringList echecs;
};

} // namespace

class TestGifAnime final : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void delais_data();
    void delais();
    void nombre_et_noms_des_images();
    void tramage_dans_son_amplitude();
    void plus_proche_couleur();
    void palette_d_une_image();
    void compression_relue_a_l_identique_data();
    void compression_relue_a_l_identique();
    void animation_complete_data();
    void animation_complete();
    void decalage_plus_grand_apres_plus_petit();
    void echecs_data();
    void echecs();
    void annulation_laisse_l_ancien_fichier();
    void fil_reussite_journalisee();
    void fil_echec_signale();
    void fil_arrete_en_cours();

private:
    QTemporaryDir m_sortie;
};

void TestGifAnime::initTestCase()
{
    QVERIFY(fixtures::initialiser_vips());
    QVERIFY(m_sortie.isValid());
}

void TestGifAnime::init()
{
    QDir(repertoire_donnees()).removeRecursively();
    QDir().mkpath(repertoire_donnees());
}

void TestGifAnime::delais_data()
{
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("centiemes");
    QTest::newRow("2") << 2 << 50;
    QTest::newRow("3") << 3 << 33;
    QTest::newRow("15") << 15 << 7;
    QTest::newRow("30") << 30 << 3;
    QTest::newRow("50") << 50 << 2;
    QTest::newRow("51: never below 2") << 51 << 2;
    QTest::newRow("120: never below 2") << 120 << 2;
}

void TestGifAnime::delais()
{
    QFETCH(int, fps);
    QFETCH(int, centiemes);
    QCOMPARE(delai_gif_centiemes(fps), centiemes);
}

void TestGifAnime::nombre_et_noms_des_images()
{
    QCOMPARE(nombre_images_gif(5), 401);
    QCOMPARE(nombre_images_gif(10), 201);
    QCOMPARE(nombre_images_gif(20), 101);
    QCOMPARE(nombre_images_gif(25), 81);
    QCOMPARE(nombre_images_gif(0), 0);
    QCOMPARE(nombre_images_gif(-10), 0);
    QCOMPARE(nom_image_decoupe_gif(0), QStringLiteral("img_decoup_coord_gif_00001.jpg"));
    QCOMPARE(nom_image_decoupe_gif(400), QStringLiteral("img_decoup_coord_gif_00401.jpg"));
}

void TestGifAnime::tramage_dans_son_amplitude()
{
    QSet<int> vus;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            const int d = decalage_tramage(x, y, 4);
            QVERIFY(d >= -4 && d < 4);
            QCOMPARE(decalage_tramage(x + 8, y + 16, 4), d); // an 8 x 8 pattern
            vus.insert(d);
        }
    QCOMPARE(vus.size(), 8); // every level is used
    QCOMPARE(decalage_tramage(3, 5, 0), 0);
}

void TestGifAnime::plus_proche_couleur()
{
    PaletteGif palette;
    palette.nombre = 3;
    const std::uint8_t couleurs[] = {0, 0, 0, 250, 10, 10, 20, 200, 30};
    std::copy(std::begin(couleurs), std::end(couleurs), palette.rgb.begin());
    TableCouleursProches table(palette);
    QCOMPARE(int(table.chercher(5, 5, 5)), 0);
    QCOMPARE(int(table.chercher(200, 0, 0)), 1);
    QCOMPARE(int(table.chercher(30, 180, 60)), 2);
    QCOMPARE(int(table.plus_proche(255, 0, 0)), 1);
    QCOMPARE(int(table.plus_proche(255, 255, 255)), 2);
    // Indexing: a picture of palette colours maps to their entries, dither or not.
    const std::uint8_t image[] = {0, 0, 0, 250, 10, 10, 20, 200, 30, 250, 10, 10};
    std::uint8_t indices[4] = {9, 9, 9, 9};
    indexer_image(image, 2, 2, 6, table, indices);
    QCOMPARE(QByteArray(reinterpret_cast<char *>(indices), 4), QByteArray("\x00\x01\x02\x01", 4));
}

void TestGifAnime::palette_d_une_image()
{
    // Three flat colours: the palette holds each of them almost exactly.
    std::vector<std::uint8_t> image(90 * 30 * 3);
    const int couleurs[3][3] = {{200, 30, 30}, {30, 200, 30}, {30, 30, 200}};
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 90; ++x)
            for (int c = 0; c < 3; ++c)
                image[std::size_t((y * 90 + x) * 3 + c)] = std::uint8_t(couleurs[x / 30][c]);
    const auto palette = palette_de_l_image(image.data(), 90, 30, 90 * 3);
    QVERIFY(palette);
    QVERIFY(palette->nombre >= 3 && palette->nombre <= 256);
    TableCouleursProches table(*palette);
    for (const auto &c : couleurs) {
        const int i = table.chercher(c[0], c[1], c[2]);
        for (int k = 0; k < 3; ++k)
            QVERIFY2(std::abs(palette->rgb[std::size_t(3 * i + k)] - c[k]) <= 2, "couleur perdue");
    }
    QVERIFY(!palette_de_l_image(nullptr, 10, 10, 30));
    QVERIFY(!palette_de_l_image(image.data(), 0, 30, 90 * 3));
}

void TestGifAnime::compression_relue_a_l_identique_data()
{
    // Every size and content reaches other code widths, table resets and
    // last-code cases of the compressor.
    QTest::addColumn<int>("largeur");
    QTest::addColumn<int>("hauteur");
    QTest::addColumn<int>("couleurs");
    QTest::newRow("one pixel") << 1 << 1 << 256;
    QTest::newRow("two pixels") << 2 << 1 << 2;
    QTest::newRow("flat, long runs") << 500 << 720 << 1;
    QTest::newRow("noise, many resets") << 500 << 720 << 256;
    QTest::newRow("few colours") << 333 << 77 << 4;
    for (int n = 250; n < 270; n += 3)
        QTest::newRow(qPrintable(QStringLiteral("noise %1 pixels").arg(n))) << n << 1 << 256;
    for (int n = 510; n < 520; ++n)
        QTest::newRow(qPrintable(QStringLiteral("two colours %1 pixels").arg(n))) << n << 3 << 2;
}

void TestGifAnime::compression_relue_a_l_identique()
{
    QFETCH(int, largeur);
    QFETCH(int, hauteur);
    QFETCH(int, couleurs);
    PaletteGif palette;
    palette.nombre = 256;
    for (int i = 0; i < 256; ++i) {
        palette.rgb[std::size_t(3 * i)] = std::uint8_t(i);
        palette.rgb[std::size_t(3 * i + 1)] = std::uint8_t(255 - i);
        palette.rgb[std::size_t(3 * i + 2)] = std::uint8_t((i * 7) & 0xff);
    }
    QRandomGenerator hasard(largeur * 1000 + hauteur);
    std::vector<std::uint8_t> indices(std::size_t(largeur) * std::size_t(hauteur));
    for (auto &i : indices)
        i = std::uint8_t(hasard.bounded(couleurs));
    const QString chemin = m_sortie.filePath(QStringLiteral("image.gif"));
    EcrivainGifAnime ecrivain(chemin, largeur, hauteur, palette, 7);
    QVERIFY(ecrivain.ouvrir());
    const QByteArray bloc = compresser_image_gif(indices.data(), largeur, hauteur, palette);
    QVERIFY(!bloc.isEmpty());
    QVERIFY(ecrivain.ajouter(bloc));
    QVERIFY(ecrivain.ajouter(bloc));
    QVERIFY(ecrivain.terminer());

    const GifLu lu = lire_gif(chemin);
    QCOMPARE(lu.images.size(), 2);
    for (const QImage &image : lu.images) {
        QCOMPARE(image.size(), QSize(largeur, hauteur));
        for (int y = 0; y < hauteur; ++y)
            for (int x = 0; x < largeur; ++x) {
                const int i = indices[std::size_t(y * largeur + x)];
                const QRgb attendu =
                    qRgb(palette.rgb[std::size_t(3 * i)], palette.rgb[std::size_t(3 * i + 1)],
                         palette.rgb[std::size_t(3 * i + 2)]);
                if (image.pixel(x, y) != attendu)
                    QFAIL(qPrintable(QStringLiteral("pixel (%1, %2) différent").arg(x).arg(y)));
            }
    }
    QCOMPARE(lu.delais_ms.first(), 70);
    QCOMPARE(nombre_boucles(chemin), 0);
}

void TestGifAnime::animation_complete_data()
{
    QTest::addColumn<int>("decalage");
    QTest::addColumn<int>("fps");
    QTest::addColumn<int>("images");
    QTest::addColumn<int>("delai_ms");
    QTest::newRow("5") << 5 << 15 << 401 << 70;
    QTest::newRow("10") << 10 << 2 << 201 << 500;
    QTest::newRow("20") << 20 << 120 << 101 << 20;
    QTest::newRow("25") << 25 << 15 << 81 << 70;
}

void TestGifAnime::animation_complete()
{
    QFETCH(int, decalage);
    QFETCH(int, fps);
    QFETCH(int, images);
    QFETCH(int, delai_ms);
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("mur.gif"));
    QFile::remove(chemin);
    const JetonAnnulation jeton;
    const Resultat resultat = produire_gif_anime({repertoire_donnees(), decalage, fps, chemin}, jeton);
    QVERIFY2(resultat, qPrintable(resultat.raison()));

    // The files in the data folder: the JPEG capture and one JPEG per frame.
    const QString jpeg = chemin_donnees(QLatin1String(fichier_travail::capture_scene_jpg));
    QCOMPARE(fixtures::lire(jpeg).width(), 2520);
    QCOMPARE(fixtures::lire(jpeg).bands(), 3);
    QVERIFY(QFile::exists(chemin_donnees(nom_image_decoupe_gif(images - 1))));
    QVERIFY(!QFile::exists(chemin_donnees(nom_image_decoupe_gif(images))));
    QCOMPARE(fixtures::lire(chemin_donnees(nom_image_decoupe_gif(0))).width(), 500);

    const GifLu lu = lire_gif(chemin);
    QCOMPARE(lu.images.size(), images);
    QCOMPARE(lu.images.first().size(), QSize(500, 720));
    QCOMPARE(lu.delais_ms.first(), delai_ms);
    QCOMPARE(lu.delais_ms.last(), delai_ms);
    QCOMPARE(nombre_boucles(chemin), 0);

    // First frame: columns 0-499 of the JPEG capture; last: 2000-2499. The
    // same window one band aside is far off, so the comparison places it.
    const QImage capture = vers_rgb(fixtures::lire(jpeg));
    const double premier = ecart_moyen(lu.images.first(), capture.copy(0, 0, 500, 720));
    const double dernier = ecart_moyen(lu.images.last(), capture.copy(2000, 0, 500, 720));
    QVERIFY2(premier < 4, qPrintable(QString::number(premier)));
    QVERIFY2(dernier < 4, qPrintable(QString::number(dernier)));
    QVERIFY(ecart_moyen(lu.images.last(), capture.copy(1900, 0, 500, 720)) > 10);
    const int milieu = images / 2;
    QVERIFY(ecart_moyen(lu.images.at(milieu), capture.copy(milieu * decalage, 0, 500, 720)) < 4);
}

void TestGifAnime::decalage_plus_grand_apres_plus_petit()
{
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("deux.gif"));
    const JetonAnnulation jeton;
    QVERIFY(produire_gif_anime({repertoire_donnees(), 20, 15, chemin}, jeton));
    QVERIFY(QFile::exists(chemin_donnees(nom_image_decoupe_gif(100))));
    QVERIFY(produire_gif_anime({repertoire_donnees(), 25, 15, chemin}, jeton));
    // Frames 82 to 101 of the first run are still there, and left out.
    QVERIFY(QFile::exists(chemin_donnees(nom_image_decoupe_gif(100))));
    const GifLu lu = lire_gif(chemin);
    QCOMPARE(lu.images.size(), 81);
    const QImage capture =
        vers_rgb(fixtures::lire(chemin_donnees(QLatin1String(fichier_travail::capture_scene_jpg))));
    QVERIFY(ecart_moyen(lu.images.last(), capture.copy(2000, 0, 500, 720)) < 4);
}

void TestGifAnime::echecs_data()
{
    QTest::addColumn<QString>("cas");
    QTest::newRow("no capture") << "sans capture";
    QTest::newRow("capture not a picture") << "capture illisible";
    QTest::newRow("capture too small") << "capture trop petite";
    QTest::newRow("folder of the GIF missing") << "dossier absent";
    QTest::newRow("GIF path is a folder") << "chemin dossier";
    QTest::newRow("offset zero") << "decalage nul";
}

void TestGifAnime::echecs()
{
    QFETCH(QString, cas);
    QString chemin = m_sortie.filePath(QStringLiteral("echec.gif"));
    int decalage = 25;
    if (cas == QLatin1String("capture illisible"))
        fixtures::ecrire_octets(chemin_capture(), "pas une image");
    else if (cas == QLatin1String("capture trop petite"))
        fixtures::ecrire(fixtures::degrade(1000, 720), chemin_capture());
    else if (cas != QLatin1String("sans capture"))
        poser_capture();
    if (cas == QLatin1String("dossier absent"))
        chemin = m_sortie.filePath(QStringLiteral("absent/echec.gif"));
    if (cas == QLatin1String("chemin dossier")) {
        chemin = m_sortie.filePath(QStringLiteral("un_dossier.gif"));
        QDir().mkpath(chemin);
    }
    if (cas == QLatin1String("decalage nul"))
        decalage = 0;
    const JetonAnnulation jeton;
    const Resultat resultat = produire_gif_anime({repertoire_donnees(), decalage, 15, chemin}, jeton);
    QVERIFY(!resultat);
    QVERIFY(!resultat.raison().isEmpty());
    QVERIFY(!QFileInfo(chemin).isFile());
    // No temporary file is left beside the user's path.
    const QStringList restes = QFileInfo(chemin).dir().entryList(QDir::Files);
    QVERIFY2(restes.filter(QStringLiteral("echec")).isEmpty(), qPrintable(restes.join(QLatin1Char(' '))));
}

void TestGifAnime::annulation_laisse_l_ancien_fichier()
{
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("ancien.gif"));
    fixtures::ecrire_octets(chemin, "ancien contenu");
    JetonAnnulation jeton;
    jeton.annuler();
    QVERIFY(!produire_gif_anime({repertoire_donnees(), 25, 15, chemin}, jeton));
    QCOMPARE(fixtures::octets(chemin), QByteArray("ancien contenu"));
    QCOMPARE(QDir(m_sortie.path()).entryList({QStringLiteral("ancien*")}, QDir::Files).size(), 1);
}

void TestGifAnime::fil_reussite_journalisee()
{
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("fil.gif"));
    reglages(25, 15, chemin);
    const int taille_journal = CapterCommandesTolVani::contenu().size();
    GifAnimeThread fil;
    Compte_rendu rendu(fil);
    fil.start();
    QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 60000);
    QCOMPARE(rendu.fins.first(), false);
    QCOMPARE(rendu.echecs.size(), 0);
    QCOMPARE(lire_gif(chemin).images.size(), 81);
    const QString ajout = CapterCommandesTolVani::contenu().mid(taille_journal);
    QCOMPARE(
        ajout,
        QStringLiteral("(* Action) Gif animé sauvegardé ici (chemin + nom de fichier) : %1\n").arg(chemin));
}

void TestGifAnime::fil_echec_signale()
{
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("absent/fil.gif"));
    reglages(25, 15, chemin);
    const int taille_journal = CapterCommandesTolVani::contenu().size();
    GifAnimeThread fil;
    Compte_rendu rendu(fil);
    fil.start();
    QTRY_COMPARE_WITH_TIMEOUT(rendu.fins.size(), 1, 60000);
    QCOMPARE(rendu.fins.first(), false);
    QCOMPARE(rendu.echecs.size(), 1);
    const QString raison = rendu.echecs.first();
    QVERIFY(raison.contains(chemin));
    const QString ajout = CapterCommandesTolVani::contenu().mid(taille_journal);
    QCOMPARE(ajout,
             QStringLiteral("(* Info) L'animation gif n'a pas pu être enregistrée : %1\n").arg(raison));

    // An unreadable offset fails at once, with its own reason.
    QVERIFY(ecrire_donnee(QLatin1String(cle::choix_decalage_gif_anime), QStringLiteral("dix")));
    GifAnimeThread second;
    Compte_rendu rendu2(second);
    second.start();
    QTRY_COMPARE_WITH_TIMEOUT(rendu2.fins.size(), 1, 10000);
    QCOMPARE(rendu2.echecs.size(), 1);
    QVERIFY(!rendu2.echecs.first().isEmpty());
}

void TestGifAnime::fil_arrete_en_cours()
{
    poser_capture();
    const QString chemin = m_sortie.filePath(QStringLiteral("arret.gif"));
    QFile::remove(chemin);
    reglages(5, 15, chemin);
    const int taille_journal = CapterCommandesTolVani::contenu().size();
    GifAnimeThread fil;
    Compte_rendu rendu(fil);
    fil.start();
    // Once the first frames are on disk, stop.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(chemin_donnees(nom_image_decoupe_gif(3))), 30000);
    fil.arreter();
    QVERIFY(fil.wait(10000));
    QTRY_COMPARE(rendu.fins.size(), 1);
    QCOMPARE(rendu.fins.first(), true);
    QCOMPARE(rendu.echecs.size(), 0);
    QVERIFY(!QFile::exists(chemin));
    QCOMPARE(QDir(m_sortie.path()).entryList({QStringLiteral("arret*")}, QDir::Files), QStringList());
    QCOMPARE(CapterCommandesTolVani::contenu().mid(taille_journal), QString());
}

QTEST_MAIN(TestGifAnime)
#include "test_gif_anime.moc"
