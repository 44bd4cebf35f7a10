// The pure decisions of the catalogue export page.

#include "cles_donnees.h"
#include "noms_catalogue.h"

#include <QtTest>

#include <optional>

using ListeLue = std::optional<QStringList>;
// An optional without a value is a list that could not be read, which the tests keep apart from an
// empty list. The type is declared to Qt's meta-type system because addColumn and QFETCH carry it
// through the test table.
Q_DECLARE_METATYPE(ListeLue)

namespace {

QStringList repete(int fois, const QString &ligne)
{
    QStringList l;
    for (int i = 0; i < fois; ++i)
        l << ligne;
    return l;
}

QStringList lignes(std::initializer_list<const char *> textes)
{
    QStringList l;
    for (const char *t : textes)
        l << QString::fromUtf8(t);
    return l;
}

} // namespace

// Qt Test runs a slot once per row of the _data slot that bears its name, and once when there is
// no such table. Two slots share their name with the free function they test, which is why those
// calls start with ::.
class TestNomsCatalogue final : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The expected lists are bare paths: line ends are stripped, empty lines dropped and deleted
    // paths taken out, while the order of loading stays.
    void oeuvres_exposees_data()
    {
        QTest::addColumn<QStringList>("chargees");
        QTest::addColumn<ListeLue>("supprimees");
        QTest::addColumn<QStringList>("attendu");

        QTest::newRow("b supprimée") << lignes({"/i/a.png\n", "/i/b.png\n", "/i/c.png\n"})
                                     << ListeLue(lignes({"/i/b.png\n"})) << lignes({"/i/a.png", "/i/c.png"});
        QTest::newRow("ordre du chargement gardé")
            << lignes({"/i/c.png\n", "/i/a.png\n", "/i/b.png\n"}) << ListeLue(lignes({"/i/a.png\n"}))
            << lignes({"/i/c.png", "/i/b.png"});
        // The bare LF and the CR LF line both come down to nothing and are dropped; the last path
        // has no line end and still counts.
        QTest::newRow("lignes vides ôtées") << lignes({"\n", "/i/a.png\n", "\r\n", "/i/b.png"})
                                            << ListeLue(QStringList()) << lignes({"/i/a.png", "/i/b.png"});
        QTest::newRow("liste supprimée illisible")
            << lignes({"/i/a.png\n", "/i/b.png\n"}) << ListeLue() << lignes({"/i/a.png", "/i/b.png"});
        QTest::newRow("fins de ligne Windows")
            << lignes({"C:\\i\\a.png\r\n", "C:\\i\\b.png\r\n"}) << ListeLue(lignes({"C:\\i\\a.png\r\n"}))
            << lignes({"C:\\i\\b.png"});
        QTest::newRow("tout supprimé")
            << lignes({"/i/a.png\n"}) << ListeLue(lignes({"/i/a.png\n", "/x.png\n"})) << QStringList();
        QTest::newRow("rien de chargé") << QStringList() << ListeLue(lignes({"/i/a.png\n"})) << QStringList();
        // A path is compared whole: another folder's file of the same name stays.
        QTest::newRow("même nom, autre dossier") << lignes({"/i/a.png\n", "/j/a.png\n"})
                                                 << ListeLue(lignes({"/i/a.png\n"})) << lignes({"/j/a.png"});
    }
    void oeuvres_exposees()
    {
        QFETCH(QStringList, chargees);
        QFETCH(ListeLue, supprimees);
        QFETCH(QStringList, attendu);
        // The :: is required: inside the class the plain name finds this slot, which takes no
        // argument.
        QCOMPARE(::oeuvres_exposees(chargees, supprimees), attendu);
    }

    void taille_vignette_data()
    {
        QTest::addColumn<QSize>("image");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");

        // The ratio is divided first: 200 / (2500 / 1100) is just below 88.
        QTest::newRow("2500x1100 à 200") << QSize(2500, 1100) << 200 << 87;
        QTest::newRow("1200x800 à 90") << QSize(1200, 800) << 90 << 60;
        // 200 / (1200 / 800) is 200 / 1.5, or 133.33, cut to 133 and not rounded up.
        QTest::newRow("1200x800 à 200") << QSize(1200, 800) << 200 << 133;
        QTest::newRow("portrait") << QSize(600, 1200) << 100 << 200;
        QTest::newRow("carré") << QSize(321, 321) << 50 << 50;
        QTest::newRow("très large") << QSize(20000, 1) << 500 << 0;
        // A default QSize is -1 by -1, so there is no ratio to work with. The height becomes 0
        // while the width asked for is kept.
        QTest::newRow("sans taille") << QSize() << 200 << 0;
        QTest::newRow("hauteur nulle") << QSize(100, 0) << 200 << 0;
    }
    void taille_vignette()
    {
        QFETCH(QSize, image);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QCOMPARE(hauteur_vignette(image, largeur), hauteur);
        QCOMPARE(::taille_vignette(image, largeur), QSize(largeur, hauteur));
    }

    void lignes_largeurs_data()
    {
        QTest::addColumn<QVector<int>>("boites");
        QTest::addColumn<QStringList>("attendu");

        QStringList trois{"150\n", "200\n", "300\n"};
        // Starts at 3 because the list already holds the lines of boxes 0 to 2; 17 more make
        // twenty.
        for (int i = 3; i < 20; ++i)
            trois << "200\n";
        QTest::newRow("trois boîtes") << QVector<int>{150, 200, 300} << trois;
        QTest::newRow("aucune boîte") << QVector<int>() << repete(20, "200\n");
        QVector<int> vingt_deux(22, 77);
        vingt_deux[21] = 500;
        QStringList attendu = repete(21, "77\n");
        attendu << "500\n";
        // Positions past the twentieth are stored as further lines.
        QTest::newRow("vingt-deux boîtes") << vingt_deux << attendu;
    }
    void lignes_largeurs()
    {
        QFETCH(QVector<int>, boites);
        QFETCH(QStringList, attendu);
        QCOMPARE(lignes_largeurs_vignettes(boites), attendu);
    }

    void largeur_lue_data()
    {
        QTest::addColumn<ListeLue>("liste");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("attendu");

        // The rows below pick a line of this list by its position, so its order matters: 0 is a
        // plain number, 1 and 2 hold no number, 3 has spaces and a CR LF, 4 is a decimal, 5 to 7
        // lie outside 50 to 500, and 8 is past the end.
        const ListeLue liste =
            lignes({"150\n", "abc\n", "\n", " 320 \r\n", "12.5\n", "900\n", "10\n", "-3\n"});
        QTest::newRow("ligne lue") << liste << 0 << 150;
        QTest::newRow("pas un nombre") << liste << 1 << 50;
        QTest::newRow("ligne vide") << liste << 2 << 50;
        QTest::newRow("espaces et CR LF") << liste << 3 << 320;
        QTest::newRow("décimal") << liste << 4 << 50;
        // A number outside the range is brought to the nearer bound: 900 gives 500, while 10 and
        // -3 give 50.
        QTest::newRow("au-dessus de la boîte") << liste << 5 << 500;
        QTest::newRow("au-dessous de la boîte") << liste << 6 << 50;
        QTest::newRow("négatif") << liste << 7 << 50;
        QTest::newRow("sans ligne") << liste << 8 << 50;
        QTest::newRow("position vingt-cinq") << ListeLue(repete(26, "250\n")) << 25 << 250;
        QTest::newRow("fichier absent") << ListeLue(QStringList()) << 0 << 50;
        // Without a list the answer is 200 and does not depend on the position, whereas an empty
        // list gives the smallest width, 50.
        QTest::newRow("fichier illisible") << ListeLue() << 0 << 200;
        QTest::newRow("fichier illisible, loin") << ListeLue() << 30 << 200;
    }
    void largeur_lue()
    {
        QFETCH(ListeLue, liste);
        QFETCH(int, position);
        QFETCH(int, attendu);
        QCOMPARE(largeur_vignette_lue(liste, position), attendu);
    }

    void commentaires_data()
    {
        QTest::addColumn<QString>("exposition");
        QTest::addColumn<QStringList>("oeuvres");
        QTest::addColumn<QString>("fichier");

        QTest::newRow("une ligne chacun") << "Expo d'été" << QStringList{"doré", "<b>gras</b>"}
                                          << QString::fromUtf8("Expo d'été\ndoré\n<b>gras</b>\n");
        // An empty comment keeps its line. The first line feed belongs to the exhibition and the
        // second to the first artwork, so c stays on the third line and goes back to the second
        // artwork.
        QTest::newRow("commentaire vide") << "" << QStringList{"", "c"} << "\n\nc\n";
        QTest::newRow("sans oeuvre") << "seul" << QStringList() << "seul\n";
        // U+2028 stands in for a line break inside a comment, which would otherwise be read as the
        // end of that comment.
        const QString sep(QChar::LineSeparator);
        QTest::newRow("retours à la ligne")
            << "Lieu\nDate" << QStringList{"premier\nsecond\r\ntroisième", "suivant"}
            << QString("Lieu" + sep + "Date\npremier" + sep + "second" + sep +
                       QString::fromUtf8("troisième\nsuivant\n"));
        QTest::newRow("ligne vide dans un commentaire")
            << "" << QStringList{"a\n\nb", "c"} << QString("\na" + sep + sep + "b\nc\n");
    }
    void commentaires()
    {
        QFETCH(QString, exposition);
        QFETCH(QStringList, oeuvres);
        QFETCH(QString, fichier);

        QCOMPARE(former_commentaires(exposition, oeuvres), fichier);
        // Read back as the data reader gives it: lines keeping their line feeds.
        QStringList lignes_lues;
        // Cuts the text after each line feed, which stays on its line. Text after the last line
        // feed would be lost, but each expected file in the table ends with one.
        int debut = 0;
        for (int i = 0; i < fichier.size(); ++i)
            if (fichier.at(i) == '\n') {
                lignes_lues << fichier.mid(debut, i - debut + 1);
                debut = i + 1;
            }
        const QStringList pieces = analyser_commentaires(lignes_lues);
        QCOMPARE(pieces.value(0), exposition);
        // Artwork n is piece n + 1, after the exhibition. The trip back is exact except that CR LF
        // returns as LF, since both were stored as the same separator.
        for (int n = 0; n < oeuvres.size(); ++n)
            QCOMPARE(pieces.value(n + 1), QString(oeuvres[n]).replace("\r\n", "\n"));
        // The line end of the last comment leaves one empty piece after it.
        QCOMPARE(pieces.size(), oeuvres.size() + 2);
        QCOMPARE(pieces.last(), QString());
    }

    void commentaires_windows()
    {
        // CR LF line ends of a file written on Windows.
        const QStringList pieces = analyser_commentaires({"expo\r\n", "a\r\n", "\r\n", "c\r\n"});
        // Four lines give five pieces. The CR goes with the LF, the empty third line keeps its
        // place so that c stays with the third artwork, and the last line end leaves the final
        // empty piece.
        QCOMPARE(pieces, (QStringList{"expo", "a", "", "c", ""}));
    }

    // Names are given in the order of the paths, and an earlier path has first claim on a name. A
    // name reserved as a whole is numbered, while one that merely contains a reserved text has its
    // underscores turned into hyphens.
    void noms_copies_data()
    {
        QTest::addColumn<QStringList>("chemins");
        QTest::addColumn<QStringList>("attendu");

        QTest::newRow("noms propres")
            << QStringList{"/a/portrait.jpg", "/b/paysage.png"} << QStringList{"portrait.jpg", "paysage.png"};
        QTest::newRow("même nom, deux dossiers")
            << QStringList{"/a/portrait.jpg", "/b/portrait.jpg", "/c/portrait.jpg"}
            << QStringList{"portrait.jpg", "portrait-2.jpg", "portrait-3.jpg"};
        QTest::newRow("sans tenir compte de la casse") << QStringList{"/a/Portrait.JPG", "/b/portrait.jpg"}
                                                       << QStringList{"Portrait.JPG", "portrait-2.jpg"};
        QTest::newRow("nom déjà numéroté") << QStringList{"/a/p.jpg", "/b/p-2.jpg", "/c/p.jpg"}
                                           << QStringList{"p.jpg", "p-2.jpg", "p-3.jpg"};
        // The name is reserved before the first copy, so even a single file called that starts at
        // 2. Otherwise its copy would overwrite the capture in the data folder.
        QTest::newRow("capture du mur") << QStringList{"/a/sauvegarde_image_scene_finale.png"}
                                        << QStringList{"sauvegarde_image_scene_finale-2.png"};
        QTest::newRow("oeuvre sélectionnée") << QStringList{"/a/image_oeuvre_selectionnee.png"}
                                             << QStringList{"image_oeuvre_selectionnee-2.png"};
        QTest::newRow("fichier de travail, autre casse")
            << QStringList{"/a/IMAGE_MUR.jpg"} << QStringList{"IMAGE_MUR-2.jpg"};
        QTest::newRow("clé de données") << QStringList{"/a/data_choix_du_mur_tolvani_.png"}
                                        << QStringList{"data-choix-du-mur-tolvani-.png"};
        QTest::newRow("seconde forme d'une clé")
            << QStringList{"/a/ma_data_chemin_sauv_pdf.jpg"} << QStringList{"ma-data-chemin-sauv-pdf.jpg"};
        QTest::newRow("document du catalogue")
            << QStringList{"/a/index_exposition_html_.html"} << QStringList{"index-exposition-html-.html"};
        QTest::newRow("contient le nom de la capture")
            << QStringList{"/a/vieille_sauvegarde_image_scene_finale.png"}
            << QStringList{"vieille-sauvegarde-image-scene-finale.png"};
        QTest::newRow("page de PDF") << QStringList{"/a/pdf_png_tolvani_00001.png", "/b/pdf_png_tolvaniX.png"}
                                     << QStringList{"pdf-png-tolvani-00001.png", "pdf-png-tolvaniX.png"};
        QTest::newRow("bande PDF") << QStringList{"/a/pdf_png_final.png"} << QStringList{"pdf-png-final.png"};
        QTest::newRow("image du GIF") << QStringList{"/a/img_decoup_coord_gif_00001.jpg"}
                                      << QStringList{"img-decoup-coord-gif-00001.jpg"};
        QTest::newRow("bande de reflet") << QStringList{"/a/image_mur_decoupee_pour_reflexion_001.png"}
                                         << QStringList{"image-mur-decoupee-pour-reflexion-001.png"};
        // The second name becomes the first one once its underscores are hyphens, so a clash must
        // be looked for after that change. The double hyphen joins the name's own last hyphen and
        // the one before the number.
        QTest::newRow("renommé puis pris")
            << QStringList{"/a/data-choix-du-mur-tolvani-.png", "/b/data_choix_du_mur_tolvani_.png"}
            << QStringList{"data-choix-du-mur-tolvani-.png", "data-choix-du-mur-tolvani--2.png"};
        QTest::newRow("sans suffixe")
            << QStringList{"/a/oeuvre", "/b/oeuvre"} << QStringList{"oeuvre", "oeuvre-2"};
        // The number goes before the last dot: x.tar-2.gz, not x-2.tar.gz.
        QTest::newRow("plusieurs points")
            << QStringList{"/a/x.tar.gz", "/b/x.tar.gz"} << QStringList{"x.tar.gz", "x.tar-2.gz"};
        QTest::newRow("chemin Windows") << QStringList{"C:\\a\\portrait.jpg", "D:\\b\\portrait.jpg"}
                                        << QStringList{"portrait.jpg", "portrait-2.jpg"};
        QTest::newRow("rien") << QStringList() << QStringList();
    }
    void noms_copies()
    {
        QFETCH(QStringList, chemins);
        QFETCH(QStringList, attendu);
        QCOMPARE(noms_copies_distincts(chemins), attendu);
    }

    // No copy name, whatever the artworks are called, holds a key or is a
    // working file, and no two are alike.
    void noms_copies_toujours_surs()
    {
        QStringList chemins;
        // Two names per key: one holds the whole key, the other holds the key without its last
        // character between other letters. The second covers the shortened form that the check
        // below looks for.
        for (const QString &cle : toutes_les_cles())
            chemins << "/a/" + cle + ".png"
                    << "/b/x" + cle.chopped(1) + "y.jpg";
        for (const char *nom : {fichier_travail::image_mur, fichier_travail::capture_scene,
                                fichier_travail::capture_scene_jpg, fichier_travail::html_vers_image})
            chemins << QString("/c/") + nom << QString("/d/") + nom;
        const QStringList noms = noms_copies_distincts(chemins);
        QCOMPARE(noms.size(), chemins.size());
        QSet<QString> vus;
        for (const QString &nom : noms) {
            QVERIFY2(!vus.contains(nom.toLower()), qPrintable(nom));
            // The lower-case form is kept, so two names that differ only in case count as alike,
            // as they would on a file system that ignores case.
            vus.insert(nom.toLower());
            // A name that holds a whole key also holds its shortened form, so this single search
            // rules out both.
            for (const QString &cle : toutes_les_cles())
                QVERIFY2(!nom.contains(cle.chopped(1), Qt::CaseInsensitive), qPrintable(nom));
            QVERIFY(nom.compare(fichier_travail::capture_scene, Qt::CaseInsensitive) != 0);
        }
    }

    void suffixe_data()
    {
        QTest::addColumn<QString>("choisi");
        QTest::addColumn<QString>("suffixe");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("expo") << "/d/expo"
                              << ".zip"
                              << "/d/expo.zip";
        // A suffix already present is kept, even a different one: expo.tar does not become
        // expo.tar.zip.
        QTest::newRow("expo.tar") << "/d/expo.tar"
                                  << ".zip"
                                  << "/d/expo.tar";
        QTest::newRow("expo.zip") << "/d/expo.zip"
                                  << ".zip"
                                  << "/d/expo.zip";
        QTest::newRow("point dans le dossier") << "/d/v1.2/expo"
                                               << ".zip"
                                               << "/d/v1.2/expo.zip";
        QTest::newRow("pdf") << "/d/catalogue"
                             << ".pdf"
                             << "/d/catalogue.pdf";
    }
    void suffixe()
    {
        QFETCH(QString, choisi);
        QFETCH(QString, suffixe);
        QFETCH(QString, attendu);
        QCOMPARE(nom_avec_suffixe_export(choisi, suffixe), attendu);
    }
};

// Runs with a core application and no window system, enough for functions on strings, lists and
// sizes. The .moc file follows because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestNomsCatalogue)
#include "test_noms_catalogue.moc"
