/*
 * Tests what the program decides at start: window size, resolution, tab mode, version text, and
 * which leftover files may be deleted. Most slots come in pairs: a _data function fills a table,
 * and the slot of the same name runs for every row and compares one function's result with the
 * expected value. The clean-up after an interrupted export is also tried on real files. For that
 * the binary starts itself again as a child, which exports through a converter script until it is
 * killed, and the parent then cleans the folder. The stored PDF path and catalogue must be written
 * before the child starts, since it exports from them.
 */
#include "acces_donnees.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "demarrage.h"
#include "tolvani_conversion_html.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/types.h>

namespace {

// Creates the parent folders first, so callers can name a file in a folder that does not exist
// yet. An existing file is emptied, and the result is true when every byte was accepted. The file
// closes as f goes out of scope.
bool ecrire_fichier(const QString &chemin, const QByteArray &octets = "x")
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(octets) == octets.size();
}

// Gives an empty array both for a file that cannot be opened and for an empty one, so comparing
// with a non-empty text also proves that the file exists.
QByteArray lire_fichier(const QString &chemin)
{
    QFile f(chemin);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Hidden is needed because the temporaries looked for here begin with a dot. Sorting by name lets
// two listings of a folder be compared directly.
QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// The child of the kill test: exports the catalogue to the remembered PDF
// path with the converter found under the root it is given, as the program
// does, until it is killed.
int enfant_export_pdf(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Must come before the thread starts, so that the converter is looked up under the test's
    // root. main() has already checked that argv[2] exists.
    definir_racine_recherche_outils(QString::fromLocal8Bit(argv[2]));
    preparer_repertoire_donnees();
    CalculThreadHtmlPDF fil;
    fil.start();
    // Nothing here asks the loop to quit: it keeps the process alive while the thread works, until
    // the parent kills it.
    return application.exec();
}

} // namespace

// Lets QtTest carry these types in its data columns, which addColumn and QFETCH need.
Q_DECLARE_METATYPE(Plateforme)
Q_DECLARE_METATYPE(ModeOnglets)
Q_DECLARE_METATYPE(std::optional<QString>)

class TestDemarrage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void taille_fenetre_data()
    {
        QTest::addColumn<QSize>("demandee");
        QTest::addColumn<QSize>("attendue");
        // This row and the next fix an edge: 1600 x 900 is kept as asked, while 1601 x 900, one
        // pixel wider, falls back to 1280 x 720.
        QTest::newRow("1600 acceptee") << QSize(1600, 900) << QSize(1600, 900);
        QTest::newRow("1601 refusee") << QSize(1601, 900) << QSize(1280, 720);
        QTest::newRow("2560 trop large") << QSize(2560, 1400) << QSize(1920, 1080);
        // A replaced size can be wider than the one asked for: 1024 x 740 becomes 1280 x 720.
        QTest::newRow("1024 trop etroite") << QSize(1024, 740) << QSize(1280, 720);
        QTest::newRow("1366 x 728") << QSize(1366, 728) << QSize(1366, 728);
        QTest::newRow("1920 limite") << QSize(1920, 1040) << QSize(1920, 1040);
        QTest::newRow("1200 premiere") << QSize(1200, 700) << QSize(1200, 700);
    }
    void taille_fenetre()
    {
        QFETCH(QSize, demandee);
        QFETCH(QSize, attendue);
        QCOMPARE(taille_fenetre_ajustee(demandee.width(), demandee.height()), attendue);
    }

    void mode_resolution_data()
    {
        QTest::addColumn<QString>("contenu");
        QTest::addColumn<bool>("au_choix");
        // The ampersand marks a keyboard shortcut in Qt labels and may stand before any letter, so
        // the same label must be recognised with it in several places or without it.
        for (const char *oui :
             {"Résolution au choix", "&Résolution au choix", "Résolution &au choix", "Résolution au &choix"})
            QTest::newRow(oui) << QString::fromUtf8(oui) << true;
        // Apart from the ampersand the match is exact: the right label followed by a line break is
        // refused, as is an empty text.
        for (const char *non : {"Résolution programmée", "Résolution &programmée", "&Résolution programmée",
                                "Résolution au choix\n", "n'importe quoi", ""})
            QTest::newRow(non) << QString::fromUtf8(non) << false;
    }
    void mode_resolution()
    {
        // The local takes its column's name, and so hides the helper function contenu() inside
        // this slot.
        QFETCH(QString, contenu);
        QFETCH(bool, au_choix);
        QCOMPARE(mode_resolution_au_choix(contenu), au_choix);
    }

    void resolution_choisie_data()
    {
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("1366 x 768") << "1366 x 768" << QSize(1366, 768);
        QTest::newRow("1280 x 720") << "1280 x 720" << QSize(1280, 720);
        // The spaces around the x are required. An invalid QSize() in the table stands for "no
        // resolution read".
        QTest::newRow("sans espaces") << "1280x720" << QSize();
        QTest::newRow("vide") << "" << QSize();
        QTest::newRow("lettres") << "abc x def" << QSize();
        // Sizes the configuration never offers: ignored, the screen decides.
        QTest::newRow("largeur maximale") << "2147483647 x 768" << QSize();
        QTest::newRow("un million") << "1000000 x 768" << QSize();
        // Each side fits in an int but their product, 2 to the power 48, does not fit in 32 bits.
        QTest::newRow("seize millions au carré") << "16777216 x 16777216" << QSize();
        QTest::newRow("hauteur minuscule") << "1366 x 24" << QSize();
        QTest::newRow("largeur nulle") << "0 x 720" << QSize();
        QTest::newRow("négative") << "-1366 x 768" << QSize();
        // One pixel below an accepted width: being within a plausible range is not enough.
        QTest::newRow("hors liste") << "1365 x 768" << QSize();
        QTest::newRow("plus grande offerte") << "1920 x 1200" << QSize(1920, 1200);
    }
    void resolution_choisie()
    {
        QFETCH(QString, texte);
        QFETCH(QSize, taille);
        // The leading :: reaches the function under test, since the slot of the same name hides it
        // inside the class. Several slots below do the same.
        const auto lue = ::resolution_choisie(texte);
        // An empty optional becomes the invalid QSize() of the refused rows, so one comparison
        // serves both outcomes.
        QCOMPARE(lue.value_or(QSize()), taille);
    }

    void images_a_nettoyer_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<QStringList>("copies");
        QTest::addColumn<QStringList>("supprimees");
        // Case counts differently by type: .JPG and .JPEG go with .jpg and .jpeg, while .PNG and
        // .Png stay although .png goes. The results below keep the order of this listing.
        const QStringList melange{"a.jpg",         "b.jpeg", "c.JPG", "d.JPEG",
                                  "e.png",         "f.gif",  "g.xpm", "h.tga",
                                  "i.PNG",         "j.bmp",  "k.Png", "data_choix_du_mur_tolvani_.txt",
                                  "sans_extension"};
        QTest::newRow("linux") << Plateforme::Linux << melange << QStringList()
                               << QStringList{"a.jpg", "b.jpeg", "c.JPG", "d.JPEG",
                                              "e.png", "f.gif",  "g.xpm", "h.tga"};
        QTest::newRow("macos") << Plateforme::MacOS << QStringList{"x.png", "y.PNG"} << QStringList()
                               << QStringList{"x.png"};
        // The shared Windows folder: the program's own working files and the artwork copies go,
        // other programs' pictures stay.
        const QStringList propres{"image_mur.jpg",
                                  "image_oeuvre.png",
                                  "image_oeuvre_selectionnee.png",
                                  "image_mur_decoupee_pour_reflexion_003.png",
                                  "sauvegarde_image_scene_finale.png",
                                  "sauvegarde_image_scene_finale.jpg",
                                  "img_decoup_coord_gif_00017.jpg",
                                  "pdf_png_tolvani_00002.png",
                                  "pdf_png_final.png",
                                  "html_vers_image.jpg",
                                  "portrait.jpg"};
        // image_mur.jpg.png begins like a working file but is not one, so the whole name has to
        // match.
        const QStringList etrangers{"autre_programme.png", "image_mur.jpg.png", "photo_de_vacances.jpg"};
        // portrait.jpg has the same extension as photo_de_vacances.jpg, which stays; what sets it
        // apart is its place in the list of copies.
        QTest::newRow("windows partage")
            << Plateforme::Windows << propres + etrangers << QStringList{"portrait.jpg"} << propres;
        // What Qt was writing when the program was stopped goes too; look-alikes stay.
        const QStringList provisoires{"sauvegarde_image_scene_finale.png.Qs7aP2", "image_mur.jpg.a1b2c3"};
        // The suffix must have exactly six characters after a name of the program's own: .a1b2c3
        // passes, .a1b2 and .trop_long do not. mes_photos.png.a1b2c3 has a good suffix on a
        // foreign name.
        const QStringList semblables{"sauvegarde_image_scene_finale.png.trop_long", "mes_photos.png.a1b2c3",
                                     "image_mur.jpg.a1b2"};
        QTest::newRow("provisoires linux")
            << Plateforme::Linux << provisoires + semblables << QStringList() << provisoires;
        QTest::newRow("provisoires windows")
            << Plateforme::Windows << provisoires + semblables << QStringList() << provisoires;
    }
    void images_a_nettoyer()
    {
        QFETCH(Plateforme, plateforme);
        QFETCH(QStringList, listing);
        QFETCH(QStringList, copies);
        QFETCH(QStringList, supprimees);
        QCOMPARE(::images_a_nettoyer(listing, plateforme, copies), supprimees);
    }

    // A temporary is a dot, a name with the extension of the remembered export, ".tolvani-" and
    // six letters or digits. Every look-alike below breaks one part of that form; in the last two
    // nothing stands before the extension.
    void provisoires_export_data()
    {
        QTest::addColumn<QString>("retenu");
        QTest::addColumn<QStringList>("listing");
        QTest::addColumn<QStringList>("supprimes");

        // Alike, but not what the program writes.
        const QStringList semblables{"catalogue.pdf",
                                     "notes.txt",
                                     "catalogue.pdf.tolvani-Ab12Cd",
                                     ".catalogue.pdf.tolvani-Ab12C",
                                     ".catalogue.pdf.tolvani-Ab12Cde",
                                     ".catalogue.pdf.tolvani-Ab-2Cd",
                                     ".catalogue.pdf.tolvani_Ab12Cd",
                                     ".catalogue.pdf.Tolvani-Ab12Cd",
                                     ".catalogue.pdf.Ab12Cd",
                                     ".catalogue.pdf.tolvani-Ab12Cd.txt",
                                     ".catalogue.pdf.tolvani-Ab12Cd.a1b2c",
                                     ".catalogue.PDF.tolvani-Ab12Cd",
                                     ".catalogue.zip.tolvani-Ab12Cd",
                                     ".pdf.tolvani-Ab12Cd",
                                     "..pdf.tolvani-Ab12Cd"};
        QTest::newRow("pdf interrompu")
            << "catalogue.pdf" << semblables + QStringList{".catalogue.pdf.tolvani-Ab12Cd"}
            << QStringList{".catalogue.pdf.tolvani-Ab12Cd"};
        // The extension decides, not the name: with catalogue.pdf remembered, the temporary of
        // another PDF in the folder goes too.
        QTest::newRow("autre pdf du même dossier")
            << "catalogue.pdf" << semblables + QStringList{".ancien catalogue.pdf.tolvani-x9Y8z7"}
            << QStringList{".ancien catalogue.pdf.tolvani-x9Y8z7"};
        // A second suffix of six characters is accepted after the first: .a1b2c3 goes, .a1b2c with
        // five stays.
        QTest::newRow("archive et provisoire de libzip")
            << "expo.zip"
            << QStringList{"expo.zip", ".expo.zip.tolvani-Ab12Cd", ".expo.zip.tolvani-Ab12Cd.a1b2c3",
                           ".expo.zip.tolvani-Ab12Cd.a1b2c", ".expo.pdf.tolvani-Ab12Cd"}
            << QStringList{".expo.zip.tolvani-Ab12Cd", ".expo.zip.tolvani-Ab12Cd.a1b2c3"};
        QTest::newRow("image") << "mur.png"
                               << QStringList{".mur.png.tolvani-Qw3Er4", ".mur.gif.tolvani-Qw3Er4"}
                               << QStringList{".mur.png.tolvani-Qw3Er4"};
        // With no extension to compare, the whole name must agree, so the temporary of "autre"
        // stays.
        QTest::newRow("sans extension")
            << "catalogue" << QStringList{".catalogue.tolvani-Ab12Cd", ".autre.tolvani-Ab12Cd"}
            << QStringList{".catalogue.tolvani-Ab12Cd"};
        // With no export remembered nothing may be removed, even a name of the right form.
        QTest::newRow("rien de retenu")
            << "" << QStringList{".catalogue.pdf.tolvani-Ab12Cd"} << QStringList();
    }
    void provisoires_export()
    {
        QFETCH(QString, retenu);
        QFETCH(QStringList, listing);
        QFETCH(QStringList, supprimes);
        QCOMPARE(::provisoires_export(listing, retenu), supprimes);
    }

    // The program killed while wkhtmltopdf writes the PDF under its temporary
    // name beside the user's file: the next start removes that temporary and
    // nothing else, the user's earlier PDF first of all.
    void provisoire_d_un_export_tue()
    {
        preparer_repertoire_donnees();
        QTemporaryDir dossier;
        const QString exports = dossier.filePath("exports");
        const QString ailleurs = dossier.filePath("ailleurs");
        const QString pdf = exports + "/catalogue.pdf";
        // This text differs from what the script writes, so the last checks can tell the earlier
        // PDF from a partial one.
        QVERIFY(ecrire_fichier(pdf, "%PDF-1.4 le PDF d'avant"));
        // Used twice: the child exports to this path, and the clean-up finds in it the folder and
        // extension to look for.
        QVERIFY(ecrire_donnee(cle::chemin_sauv_pdf, pdf));
        QVERIFY(Tolvani_Conversion_Html(DonneesCatalogue{QStringLiteral("Exposition"), {}}).ecrit());
        // A converter that begins writing, says so, and waits.
        const QString racine = dossier.filePath("racine");
        const QString outil = racine + "/bin/wkhtmltopdf";
        const QString commence = dossier.filePath("commence");
        const QString pid_outil = dossier.filePath("pid_outil");
        // The loop leaves the last argument, the output path, in sortie. The marker file is
        // touched last, so once it exists the number and the partial PDF are written. exec keeps
        // the process number, so the one recorded is that of the sleep.
        QVERIFY(ecrire_fichier(outil, QStringLiteral("#!/bin/sh\nfor a; do sortie=\"$a\"; done\n"
                                                     "echo $$ > '%1'\necho '%PDF-1.4 partiel' > \"$sortie\"\n"
                                                     "touch '%2'\nexec sleep 120\n")
                                          .arg(pid_outil, commence)
                                          .toUtf8()));
        QVERIFY(QFile::setPermissions(outil, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

        QProcess enfant;
        enfant.start(QCoreApplication::applicationFilePath(), {"--enfant-export-pdf", racine});
        QVERIFY(enfant.waitForStarted(30000));
        // Also ends when the child has stopped, so a failed start is reported at once with its
        // error output instead of after a minute.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(commence) || enfant.state() == QProcess::NotRunning, 60000);
        QVERIFY2(QFile::exists(commence), enfant.readAllStandardError().constData());
        enfant.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(enfant.waitForFinished(30000));
        // On Unix CrashExit means ended by a signal, which shows that the child did not finish by
        // itself before the kill.
        QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);
        // The converter outlives it: ended too, by its own number.
        const pid_t pid = pid_t(lire_fichier(pid_outil).trimmed().toLong());
        // A missing or empty file gives 0, and kill() with 0 would signal the whole process group,
        // this test included.
        QVERIFY(pid > 0);
        ::kill(pid, SIGKILL);

        // The six last characters are not known in advance, so the temporary is found by its
        // beginning.
        const QStringList debris = contenu(exports).filter(QStringLiteral(".catalogue.pdf.tolvani-"));
        QCOMPARE(debris.size(), 1);
        // echo adds the final line break. The partial text is in the temporary, so the converter
        // was not writing over the user's file.
        QCOMPARE(lire_fichier(exports + '/' + debris.first()), QByteArray("%PDF-1.4 partiel\n"));
        // Files alike that are not the program's to remove, and one of its
        // form in a folder where no export was remembered.
        const QStringList gardes{"notes.txt", "catalogue.pdf.tolvani-Ab12Cd", ".catalogue.pdf.tolvani-Ab12C",
                                 ".catalogue.pdf.tolvani-Ab12Cd.txt", ".catalogue.pdf.Ab12Cd"};
        for (const QString &nom : gardes)
            QVERIFY(ecrire_fichier(exports + '/' + nom));
        QVERIFY(ecrire_fichier(ailleurs + "/.catalogue.pdf.tolvani-Zz9Yy8"));
        // Taken once all the look-alikes are in place, so that the comparison after the clean-up
        // covers them.
        const QStringList avant = contenu(exports);

        QCOMPARE(nettoyer_provisoires_exports(), 1);
        QStringList attendus = avant;
        attendus.removeOne(debris.first());
        QCOMPARE(contenu(exports), attendus);
        QCOMPARE(lire_fichier(pdf), QByteArray("%PDF-1.4 le PDF d'avant"));
        QCOMPARE(contenu(ailleurs), QStringList{".catalogue.pdf.tolvani-Zz9Yy8"});
        // Nothing more at the start after.
        QCOMPARE(nettoyer_provisoires_exports(), 0);
    }

    void mode_onglets_data()
    {
        QTest::addColumn<std::optional<QString>>("etiquette");
        QTest::addColumn<ModeOnglets>("mode");
        // An absent setting and an unknown label, such as the English one in the last row, both
        // give text only.
        QTest::newRow("absent") << std::optional<QString>() << ModeOnglets::TexteUniquement;
        QTest::newRow("texte") << std::optional<QString>("Texte uniquement") << ModeOnglets::TexteUniquement;
        QTest::newRow("texte et icones")
            << std::optional<QString>("Texte et icônes") << ModeOnglets::TexteEtIcones;
        QTest::newRow("icones") << std::optional<QString>("Icônes uniquement")
                                << ModeOnglets::IconesUniquement;
        QTest::newRow("autre langue") << std::optional<QString>("Icons only") << ModeOnglets::TexteUniquement;
    }
    void mode_onglets()
    {
        QFETCH(std::optional<QString>, etiquette);
        QFETCH(ModeOnglets, mode);
        QCOMPARE(::mode_onglets(etiquette), mode);
    }

    void entree_versions()
    {
        const QStringList lignes = ::entree_versions().split('\n');
        QVERIFY(::entree_versions().endsWith("\n\n"));
        // The text ends with two line breaks, so split() adds two empty strings: "a : 1\nb :
        // 2\n\n" gives four parts, and the last real line is at size - 3 = 1. The loop below stops
        // before the same two.
        QCOMPARE(lignes.at(lignes.size() - 3), QStringLiteral("Version de Qt : ") + qVersion());
        for (int i = 0; i < lignes.size() - 2; ++i)
            QVERIFY2(lignes[i].contains(" : "), qPrintable(lignes[i]));
    }
};

int main(int argc, char **argv)
{
    // Decided before any application object exists: the child makes its own, and Qt allows one per
    // process.
    if (argc > 2 && QByteArray(argv[1]) == "--enfant-export-pdf")
        return enfant_export_pdf(argc, argv);
    QCoreApplication application(argc, argv);
    TestDemarrage test;
    // Sets what QTEST_MAIN would have set; main() is written by hand for the sake of the child
    // branch.
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "test_demarrage.moc"
