/*
 * Checks how a picture is brought down so that its longer side equals a requested size. The box
 * calculation is tested on numbers alone; the other tests pass real files to
 * redimensionnement_image_oeuvre, then compare the returned path and reread what was saved.
 * Sources go into a temporary directory and the output usually into the data directory. init()
 * empties both before each row, so a test has to write its source before calling the function.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "fixtures_image.h"
#include "redimensionnement_oeuvre.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using fixtures::lire;

// Qt Test stores column values through the metatype system, so the type is declared here at
// namespace scope, before its first use as a column.
Q_DECLARE_METATYPE(std::optional<QSize>)

class TestRedimensionnementOeuvre : public QObject
{
    Q_OBJECT

    QTemporaryDir sources;

    QString source(const QString &nom) const { return sources.filePath(nom); }
    QString sortie() const { return chemin_donnees(fichier_travail::image_oeuvre); }

private Q_SLOTS:
    void initTestCase()
    {
        fixtures::initialiser_vips();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
        QVERIFY(sources.isValid());
    }

    void init()
    {
        fixtures::vider(repertoire_donnees());
        fixtures::vider(sources.path());
    }

    void boite_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        QTest::addColumn<int>("taille");
        QTest::addColumn<std::optional<QSize>>("boite");
        // The longer side becomes taille and the other follows in proportion, rounded down: 1000 *
        // 950 / 2000 = 475. In the photo row 2876 * 950 / 4026 = 678.6 gives 678.
        QTest::newRow("paysage") << 2000 << 1000 << 950 << std::optional<QSize>(QSize(950, 475));
        QTest::newRow("photo") << 4026 << 2876 << 950 << std::optional<QSize>(QSize(950, 678));
        QTest::newRow("portrait") << 1000 << 3000 << 950 << std::optional<QSize>(QSize(316, 950));
        // A longer side already equal to taille still yields a box, with unchanged dimensions. The
        // empty result is for pictures whose longer side is below it, such as 949 x 949.
        QTest::newRow("cote exact") << 950 << 600 << 950 << std::optional<QSize>(QSize(950, 600));
        QTest::newRow("portrait cote exact") << 600 << 950 << 950 << std::optional<QSize>(QSize(600, 950));
        QTest::newRow("carre") << 1200 << 1200 << 950 << std::optional<QSize>(QSize(950, 950));
        QTest::newRow("carre exact") << 950 << 950 << 950 << std::optional<QSize>(QSize(950, 950));
        QTest::newRow("petite") << 800 << 600 << 950 << std::optional<QSize>();
        QTest::newRow("petit carre") << 949 << 949 << 950 << std::optional<QSize>();
        QTest::newRow("petit portrait") << 600 << 949 << 950 << std::optional<QSize>();
        QTest::newRow("taille 1600") << 4000 << 3000 << 1600 << std::optional<QSize>(QSize(1600, 1200));
        QTest::newRow("taille 600") << 3000 << 4000 << 600 << std::optional<QSize>(QSize(450, 600));
        // The short side has a floor of one pixel: 1 * 950 / 10000 would otherwise round down to
        // 0.
        QTest::newRow("fil") << 10000 << 1 << 950 << std::optional<QSize>(QSize(950, 1));
        QTest::newRow("vide") << 0 << 0 << 950 << std::optional<QSize>();
    }
    void boite()
    {
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QFETCH(int, taille);
        QFETCH(std::optional<QSize>, boite);
        QCOMPARE(boite_redimensionnement(largeur, hauteur, taille), boite);
    }

    void journal_et_image_reduite()
    {
        fixtures::ecrire(fixtures::degrade(2000, 1000), source("paysage.png"));
        // The captured log may already hold text, so its length is noted first and mid() below
        // isolates the lines this call adds.
        const QString avant = CapterCommandesTolVani::contenu();

        QCOMPARE(redimensionnement_image_oeuvre(source("paysage.png"), 950, sortie()),
                 std::optional(sortie()));

        const QString ajout = CapterCommandesTolVani::contenu().mid(avant.size());
        QCOMPARE(ajout,
                 QStringLiteral("(* Traitement) Résolution initiale de l'image de l'oeuvre : 2000x1000\n"
                                "(* Traitement) Résolution après redimensionnement de l'image de "
                                "l'oeuvre : 950x475\n"));
        QCOMPARE(lire_texte(cle::retour_commandes).value(), CapterCommandesTolVani::contenu());
        const vips::VImage image = lire(sortie());
        QCOMPARE(QSize(image.width(), image.height()), QSize(950, 475));
    }

    void tailles_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("attendue");
        QTest::addColumn<bool>("reduite");
        QTest::newRow("photo") << QSize(4026, 2876) << QSize(950, 678) << true;
        QTest::newRow("portrait") << QSize(1000, 3000) << QSize(316, 950) << true;
        // reduite tells which path is returned, not whether the dimensions change: at 950 x 600
        // the output path comes back although the size stays the same.
        QTest::newRow("cote exact") << QSize(950, 600) << QSize(950, 600) << true;
        QTest::newRow("petite") << QSize(800, 600) << QSize(800, 600) << false;
    }
    void tailles()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, attendue);
        QFETCH(bool, reduite);
        const QString chemin = this->source(QStringLiteral("oeuvre.jpg"));
        fixtures::ecrire(fixtures::degrade(source.width(), source.height()), chemin);

        const auto montree = redimensionnement_image_oeuvre(chemin, 950, sortie());

        // A small picture is still saved to sortie(), but the returned path is its source. The
        // checks below can therefore read sortie() in both cases.
        QCOMPARE(montree, std::optional(reduite ? sortie() : chemin));
        const vips::VImage image = lire(sortie());
        // The picture fills the journaled box exactly.
        QCOMPARE(QSize(image.width(), image.height()), attendue);
        QCOMPARE(image.bands(), 3);
        QCOMPARE(image.format(), VIPS_FORMAT_UCHAR);
    }

    void transparence_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<bool>("reduite");
        QTest::addColumn<int>("bandes");
        // A reduced picture keeps its alpha band, while one too small to be reduced is saved as
        // plain RGB.
        QTest::newRow("grande, gardee") << QSize(2000, 1000) << true << 4;
        QTest::newRow("petite, copie RGB") << QSize(400, 300) << false << 3;
    }
    void transparence()
    {
        QFETCH(QSize, source);
        QFETCH(bool, reduite);
        QFETCH(int, bandes);
        const QString chemin = this->source(QStringLiteral("detouree.png"));
        fixtures::ecrire(fixtures::uni(source.width(), source.height(), {10, 200, 30, 0})
                             .embed(0, 0, source.width() * 2, source.height(),
                                    vips::VImage::option()->set("extend", VIPS_EXTEND_WHITE))
                             .extract_area(0, 0, source.width(), source.height()),
                         chemin);

        QCOMPARE(redimensionnement_image_oeuvre(chemin, 950, sortie()),
                 std::optional(reduite ? sortie() : chemin));
        const vips::VImage image = lire(sortie());
        QCOMPARE(image.bands(), bandes);
        // Only a four-band pixel has an entry at index 3, so the alpha check must not run on the
        // RGB copy.
        if (bandes == 4)
            QCOMPARE(fixtures::pixel(image, 10, 10)[3], 0.0);
    }

    void taille_intermediaire_invalide()
    {
        fixtures::ecrire(fixtures::degrade(1200, 800), source("a.png"));
        // These bytes are not an image, so a write to the output before the size is refused would
        // show up in the last comparison.
        fixtures::ecrire_octets(sortie(), "avant");
        QCOMPARE(redimensionnement_image_oeuvre(source("a.png"), 0, sortie()), std::optional<QString>());
        QCOMPARE(redimensionnement_image_oeuvre(source("a.png"), -950, sortie()), std::optional<QString>());
        QCOMPARE(fixtures::octets(sortie()), QByteArray("avant"));
    }

    void nom_nu_dans_le_repertoire_de_donnees()
    {
        fixtures::ecrire(fixtures::degrade(1200, 800), source("a.png"));
        // A name without a directory is resolved against the data directory, and the returned path
        // is the resolved one, not the name passed in.
        const auto montree =
            redimensionnement_image_oeuvre(source("a.png"), 950, "image_oeuvre_selectionnee.png");
        QCOMPARE(montree, std::optional(chemin_donnees(fichier_travail::image_oeuvre_selectionnee)));
        QVERIFY(QFile::exists(chemin_donnees(fichier_travail::image_oeuvre_selectionnee)));
    }

    void source_remplacee_par_sa_reduction()
    {
        // The output may be the source itself: it is read completely before being replaced.
        const QString chemin = source("meme.png");
        fixtures::ecrire(fixtures::degrade(2000, 1000), chemin);
        // libvips computes pixels on demand, so saving over a file that is still being read would
        // destroy its own input.
        QCOMPARE(redimensionnement_image_oeuvre(chemin, 950, chemin), std::optional(chemin));
        QCOMPARE(lire(chemin).width(), 950);
    }

    void nom_finissant_par_un_crochet()
    {
        // libvips takes a bracketed ending for load or save options; here the brackets belong to
        // the file name and must be treated as such.
        const QString chemin = source("oeuvre[2]");
        fixtures::ecrire_octets(chemin, QByteArray());
        // The picture is saved as tmp.png and renamed, since the brackets could be taken for save
        // options. QFile::rename does not overwrite, hence the removal of the placeholder first.
        fixtures::ecrire(fixtures::degrade(1900, 1000), source("tmp.png"));
        QVERIFY(QFile::remove(chemin) && QFile::rename(source("tmp.png"), chemin));
        QCOMPARE(redimensionnement_image_oeuvre(chemin, 950, sortie()), std::optional(sortie()));
        QCOMPARE(lire(sortie()).width(), 950);
    }
};

QTEST_GUILESS_MAIN(TestRedimensionnementOeuvre)
#include "test_redimensionnement_oeuvre.moc"
