// What the information tab shows: versions, the computer, links, and
// wkhtmltopdf's version asked through the runner.

#include "informations_logiciel.h"
#include "processus_externe.h"
#include "version_wkhtmltopdf.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QtTest>

#include <vips/vips.h>
#include <zip.h>

// The test tables hold both types in QVariant cells, and addColumn and QFETCH look them up by
// metatype, so they are declared here for emplacement and version_par_le_lanceur.
Q_DECLARE_METATYPE(Plateforme)
Q_DECLARE_METATYPE(ResultatProcessus)

namespace {

// Leaves an empty file, which is enough because these tests look for the tool without running it.
// A QVERIFY that fails here records the failure but returns from this helper only; the calling
// slot carries on.
void ecrire_fichier(const QString &chemin)
{
    // QFile::open creates the file but not its folders, so a path such as
    // usr/local/bin/wkhtmltopdf needs its parents made first.
    QDir().mkpath(QFileInfo(chemin).path());
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
}

// Takes the place of the real process runner: it starts nothing, counts the calls, keeps the last
// command received and hands back the reply the test prepared. The cancellation token is ignored,
// so its state has no effect on the reply.
class LanceurScripte final : public LanceurProcessus
{
public:
    ResultatProcessus reponse;
    CommandeExterne recue;
    int appels = 0;
    ResultatProcessus executer(const CommandeExterne &commande,
                               const std::shared_ptr<JetonAnnulation> &) override
    {
        ++appels;
        recue = commande;
        return reponse;
    }
};

// Builds the result of a process that ran to its end, whatever its exit code. A process that could
// not start is a default-constructed ResultatProcessus instead, as in the "non démarré" row.
ResultatProcessus termine(int code, const QString &sortie, const QString &erreur = {})
{
    ResultatProcessus r;
    r.etat = ResultatProcessus::Etat::Termine;
    r.code_sortie = code;
    r.sortie_standard = sortie;
    r.dernieres_lignes_erreur = erreur;
    return r;
}

} // namespace

class TestInformationsLogiciel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void versions_trouvees_a_l_execution()
    {
        // The expected values are asked of the loaded libraries rather than written down, so the
        // test holds when a library is upgraded.
        const VersionsComposants v = versions_bibliotheques();
        QCOMPARE(v.qt, QString::fromUtf8(qVersion()));
        QCOMPARE(v.libvips, QString::fromUtf8(vips_version_string()));
        QCOMPARE(v.libzip, QString::fromUtf8(zip_libzip_version()));
#if __has_include(<mupdf/fitz/version.h>)
        // Only the shape is checked, digits, a dot and digits at the start, as in "1.21.1". The
        // check exists only where the MuPDF headers do.
        QVERIFY(QRegularExpression("^\\d+\\.\\d+").match(v.mupdf).hasMatch());
#endif
        // wkhtmltopdf is a separate program: its version takes a process run, done by
        // lire_version_wkhtmltopdf, so this function must leave the field empty.
        QVERIFY(v.wkhtmltopdf.isEmpty());
    }

    void nom_systeme_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("nom");
        QTest::newRow("linux") << "linux"
                               << "Linux";
        QTest::newRow("darwin") << "darwin"
                                << "Darwin";
        QTest::newRow("windows") << "winnt"
                                 << "Windows";
        // A kernel type without a name of its own is shown with a capital first letter, and an
        // empty one as "?", so the page never has a blank here.
        QTest::newRow("autre") << "freebsd"
                               << "Freebsd";
        QTest::newRow("inconnu") << ""
                                 << "?";
    }
    void nom_systeme()
    {
        QFETCH(QString, type);
        QFETCH(QString, nom);
        // The slot has the same name as the function under test and hides it inside the class; the
        // leading :: reaches the free function.
        QCOMPARE(::nom_systeme(type), nom);
    }

    void renseignements_du_systeme()
    {
        const RenseignementsSysteme s = renseignements_systeme();
        QVERIFY(!s.processeur.isEmpty());
        QCOMPARE(s.systeme, ::nom_systeme(QSysInfo::kernelType()));
        QCOMPARE(s.noyau, QSysInfo::kernelVersion());
        QVERIFY(!s.version.isEmpty());
    }

    void version_dans_sortie_data()
    {
        QTest::addColumn<QString>("sortie");
        QTest::addColumn<QString>("version");
        QTest::newRow("simple") << "wkhtmltopdf 0.12.6\n"
                                << "0.12.6";
        QTest::newRow("qt corrigé") << "wkhtmltopdf 0.12.6 (with patched qt)\n"
                                    << "0.12.6 (with patched qt)";
        // The version is taken after the program's name on whichever line holds it, and stops at
        // the end of that line: the licence line must not follow "0.12.5".
        QTest::newRow("deux lignes") << "Name:\n  wkhtmltopdf 0.12.5\n\nLicense: LGPLv3\n"
                                     << "0.12.5";
        // The name alone is not enough: here "[options]" follows it, not a number, so no version
        // is found.
        QTest::newRow("sans version") << "usage: wkhtmltopdf [options]\n"
                                      << "";
        QTest::newRow("vide") << ""
                              << "";
    }
    void version_dans_sortie()
    {
        QFETCH(QString, sortie);
        QFETCH(QString, version);
        // The function returns an optional; value_or turns "no version" into the empty string that
        // the last two rows expect.
        QCOMPARE(::version_dans_sortie(sortie).value_or(QString()), version);
    }

    void emplacement_data()
    {
        QTest::addColumn<Plateforme>("plateforme");
        QTest::addColumn<QStringList>("fichiers");
        QTest::addColumn<QString>("attendu");
        // Relative to a temporary root: courant/, programme/ and usr/.
        QTest::newRow("linux à côté du programme")
            << Plateforme::Linux << QStringList{"wkhtmltox_linux/bin/wkhtmltopdf", "usr/bin/wkhtmltopdf"}
            << "wkhtmltox_linux/bin/wkhtmltopdf";
        QTest::newRow("linux installé")
            << Plateforme::Linux << QStringList{"usr/local/bin/wkhtmltopdf"} << "usr/local/bin/wkhtmltopdf";
        // A file with the right name in usr/share does not count; under usr, the rows find the
        // tool only in a bin folder.
        QTest::newRow("linux sans bin") << Plateforme::Linux << QStringList{"usr/share/wkhtmltopdf"} << "";
        QTest::newRow("linux rien") << Plateforme::Linux << QStringList{} << "";
        QTest::newRow("macos") << Plateforme::MacOS
                               << QStringList{"courant/wkhtmltox_macos/wkhtmltopdf", "usr/bin/wkhtmltopdf"}
                               << "courant/wkhtmltox_macos/wkhtmltopdf";
        // The copy in usr/bin that would serve on Linux is not accepted on macOS, which gives no
        // result here.
        QTest::newRow("macos sans outil") << Plateforme::MacOS << QStringList{"usr/bin/wkhtmltopdf"} << "";
        QTest::newRow("windows") << Plateforme::Windows << QStringList{"courant/wkhtmltopdf.exe"}
                                 << "courant/wkhtmltopdf.exe";
    }
    void emplacement()
    {
        QFETCH(Plateforme, plateforme);
        QFETCH(QStringList, fichiers);
        QFETCH(QString, attendu);
        QTemporaryDir racine;
        // Both folders exist in every row, even with no file in them, while usr exists only if the
        // row puts a file there.
        QDir().mkpath(racine.path() + "/courant");
        QDir().mkpath(racine.path() + "/programme");
        for (const QString &f : fichiers)
            ecrire_fichier(racine.path() + '/' + f);
        const DossiersWkhtmltopdf dossiers{racine.path() + "/courant", racine.path() + "/programme",
                                           racine.path() + "/usr"};
        const auto trouve = emplacement_wkhtmltopdf(plateforme, dossiers);
        // An empty expectation means "not found" and must stay empty instead of becoming the root
        // followed by a slash. Paths are compared as text, so the first row needs wkhtmltox_linux
        // directly under the root, with no "programme/.." left in the path.
        QCOMPARE(trouve.value_or(QString()), attendu.isEmpty() ? QString() : racine.path() + '/' + attendu);
    }

    void version_par_le_lanceur_data()
    {
        QTest::addColumn<bool>("present");
        QTest::addColumn<ResultatProcessus>("reponse");
        QTest::addColumn<QString>("texte");
        QTest::newRow("réponse") << true << termine(0, "wkhtmltopdf 0.12.6\n") << "0.12.6";
        // The prepared reply is never used: with no file to run, the runner must not be called,
        // which the count of 0 checks below.
        QTest::newRow("introuvable") << false << termine(0, "")
                                     << "(introuvable : ni à côté du programme, ni installé)";
        QTest::newRow("échec")
            << true << termine(1, "", "cannot connect to X server")
            << "(version illisible : wkhtmltopdf a échoué (code de sortie 1) : cannot connect "
               "to X server)";
        // Left at its defaults, the result describes a process that did not start. The file is
        // present in this row, so the message comes from the runner's result and not from the
        // search.
        ResultatProcessus non_demarre;
        QTest::newRow("non démarré")
            << true << non_demarre << "(version illisible : wkhtmltopdf introuvable ou impossible à lancer)";
    }
    void version_par_le_lanceur()
    {
        QFETCH(bool, present);
        QFETCH(ResultatProcessus, reponse);
        QFETCH(QString, texte);
        QTemporaryDir racine;
        if (present)
            ecrire_fichier(racine.path() + "/usr/bin/wkhtmltopdf");
        LanceurScripte lanceur;
        lanceur.reponse = reponse;
        // The runner is installed for the whole process as a pointer to a local object. It has to
        // be removed before that object dies, and before the checks, since a failing QCOMPARE
        // returns from the slot at once.
        installer_lanceur_processus(&lanceur);
        const QString lu = lire_version_wkhtmltopdf(
            Plateforme::Linux, {racine.path(), racine.path() + "/programme", racine.path() + "/usr"},
            std::make_shared<JetonAnnulation>());
        installer_lanceur_processus(nullptr);
        QCOMPARE(lu, texte);
        QCOMPARE(lanceur.appels, present ? 1 : 0);
        if (present) {
            QCOMPARE(lanceur.recue.programme, racine.path() + "/usr/bin/wkhtmltopdf");
            QCOMPARE(lanceur.recue.arguments, QStringList{"--version"});
            // The command has to name a working directory; which one is left open.
            QVERIFY(!lanceur.recue.repertoire_travail.isEmpty());
        }
    }

    void sortie_sans_version()
    {
        QTemporaryDir racine;
        ecrire_fichier(racine.path() + "/usr/bin/wkhtmltopdf");
        LanceurScripte lanceur;
        // Exit code 0 with text that holds no version: success of the process alone is not enough,
        // and the result must still be the "illisible" message.
        lanceur.reponse = termine(0, "bonjour\n");
        installer_lanceur_processus(&lanceur);
        const QString lu = lire_version_wkhtmltopdf(Plateforme::Linux,
                                                    {racine.path(), racine.path(), racine.path() + "/usr"},
                                                    std::make_shared<JetonAnnulation>());
        installer_lanceur_processus(nullptr);
        QVERIFY2(lu.startsWith("(version illisible : "), qPrintable(lu));
    }

    void document()
    {
        // The fields go in the order libvips, libzip, MuPDF, Qt, wkhtmltopdf, which is not the
        // order of the sentence checked below, where Qt comes last.
        VersionsComposants v{"8.14.1", "1.9.2", "1.21.1", "5.15.8", "0.12.6"};
        // The system version contains angle brackets on purpose: put into the page unescaped,
        // <PREEMPT> would be read as a tag and vanish from the text.
        RenseignementsSysteme s{"x86_64", "Linux", "#1 SMP <PREEMPT>", "6.1.0"};
        QTextDocument page;
        page.setHtml(document_informations(v, s, "/opt/tolvani/ressources_tolvani/logo.png"));
        const QString texte = page.toPlainText();
        QVERIFY(texte.contains("Version du logiciel :"));
        QVERIFY(texte.contains("TolVani version 0.6.8"));
        QVERIFY(
            texte.contains("libvips 8.14.1, libzip 1.9.2, MuPDF 1.21.1, wkhtmltopdf 0.12.6 et Qt 5.15.8."));
        QVERIFY(texte.contains("Type de processeur : x86_64"));
        QVERIFY(texte.contains("Système d'exploitation : Linux"));
        // A fact holding markup is shown as the system gives it.
        QVERIFY(texte.contains("Version du système : #1 SMP <PREEMPT>"));
        QVERIFY(texte.contains("Version du noyau : 6.1.0"));
        // Non-breaking spaces read back as spaces.
        QVERIFY(texte.contains("\n" + QString(18, ' ') + "DOCUMENTATION / AIDE\n"));
        // The plain text cannot tell the two kinds of space apart, so the HTML itself is checked:
        // ordinary spaces in a row would collapse to one when displayed.
        QVERIFY(document_informations(v, s, "logo.png")
                    .contains(QStringLiteral("&nbsp;").repeated(18) + "DOCUMENTATION / AIDE"));
        QCOMPARE(texte.count("# ========================================= #"), 2);
        const QString html = document_informations(v, s, "/opt/tolvani/ressources_tolvani/logo.png");
        QVERIFY(html.contains("<img src=\"file:///opt/tolvani/ressources_tolvani/logo.png\" width=\"664\" "
                              "height=\"280\" />"));
        // Every link reads "Voir ici" and opens the manual the build made,
        // never an address that leads nowhere.
        const int texte_doc = texte.indexOf("Documentation texte :");
        const int video_doc = texte.indexOf("Documentation vidéo :");
        // indexOf gives -1 for a missing text, so this checks that both headings are there and in
        // this order.
        QVERIFY(texte_doc > 0 && video_doc > texte_doc);
        QVERIFY(texte.count("Voir ici") >= 2);
        // Together the two counts show that each link is a file link and that there are as many
        // links as "Voir ici" labels.
        QCOMPARE(html.count("<a href=\"file://"), texte.count("Voir ici"));
        QCOMPARE(html.count("<a href="), texte.count("Voir ici"));
        QTextDocument liens;
        liens.setHtml(html);
        // Qt keeps a link as a format on a text fragment, so the fragments of each block are
        // walked to collect the addresses.
        for (QTextBlock bloc = liens.begin(); bloc != liens.end(); bloc = bloc.next())
            for (auto morceau = bloc.begin(); !morceau.atEnd(); ++morceau)
                if (morceau.fragment().charFormat().isAnchor()) {
                    const QUrl adresse(morceau.fragment().charFormat().anchorHref());
                    // toLocalFile leaves out the part after "#", so the file is looked up on disk
                    // by its path, and the anchor, which must not be empty, is checked separately.
                    QVERIFY2(QFileInfo(adresse.toLocalFile()).isFile(), qPrintable(adresse.toString()));
                    QVERIFY(!adresse.fragment().isEmpty());
                }
    }

    void mupdf_absente()
    {
        // An empty MuPDF version becomes "(absente de cette construction)", whereas the text in
        // the wkhtmltopdf field, here a waiting message, is shown as it stands.
        VersionsComposants v{"8.14.1", "1.9.2", "", "5.15.8", "(version en cours de lecture)"};
        QTextDocument page;
        page.setHtml(document_informations(v, {}, "logo.png"));
        QVERIFY(page.toPlainText().contains("MuPDF (absente de cette construction), wkhtmltopdf (version en "
                                            "cours de lecture) et Qt 5.15.8."));
    }
};

QTEST_MAIN(TestInformationsLogiciel)
#include "test_informations_logiciel.moc"
