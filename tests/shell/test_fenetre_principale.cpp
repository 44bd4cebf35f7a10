/*
 * Checks the main window from outside: a test plants data files, builds a TOLVANI_GUI, then
 * compares the window, the stored values and the journal with what startup should have produced.
 * Planting comes first because cleanup, sizing and tab setup have already taken effect when the
 * constructor returns. The tests share one data folder and one process-wide journal, so each
 * result can depend on what earlier tests left, unless the folder is emptied first. The Ctrl+Q
 * case runs this same program again as a child process, because success there means that the
 * process ends.
 */
#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "fichier_ouvrir.h"
#include "selection_couleur.h"
#include "selection_police.h"
#include "signalement.h"
#include "tolvani_gui.h"
#include "visionnage_tolvani_gui.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

namespace {

// WriteOnly truncates, so the file ends up holding exactly the given bytes, and the QFile
// destructor flushes and closes it before the caller goes on. The parent folder must already
// exist, since open() does not create it. The default "x" serves for files of which only the
// presence matters.
void ecrire_fichier(const QString &chemin, const QByteArray &octets = "x")
{
    QFile f(chemin);
    f.open(QIODevice::WriteOnly);
    f.write(octets);
}

// A file that cannot be opened reads as an empty string, so comparing the result with a non-empty
// text also proves that the file exists.
QString lire_fichier(const QString &chemin)
{
    QFile f(chemin);
    f.open(QIODevice::ReadOnly);
    return QString::fromUtf8(f.readAll());
}

// Deletes the folder with everything in it and does not recreate it. A test that plants files
// before building the window has to call mkpath first.
void vider_repertoire_donnees()
{
    QDir(repertoire_donnees()).removeRecursively();
}

} // namespace

// Qt Test runs the private slots in declaration order, and a slot named like another plus "_data"
// supplies its rows. Moving a slot therefore changes the state it starts from. Since the Q_OBJECT
// class lives in a .cpp file, the .moc include at the end is needed for it to link.
class TestFenetrePrincipale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs first: the journal of the process is still empty.
    void premier_demarrage()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        QVERIFY(QDir(repertoire_donnees()).exists());
        // lire_donnee returns lines with their newline kept, so the default is twenty entries of
        // "200\n", not "200".
        QCOMPARE(lire_donnee(cle::taille_vignettage_export_html_pdf).value(),
                 QStringList(QVector<QString>(20, "200\n").toList()));

        const QStringList journal = lire_texte(cle::retour_commandes).value().split('\n');
        QVERIFY(journal.at(0).startsWith("Version de "));
        // The first empty entry is the blank line between the version block and the information
        // lines. The checks below count from it, so the number of version lines can change without
        // breaking them.
        const int vide = journal.indexOf(QString());
        QCOMPARE(journal.at(vide - 1), QStringLiteral("Version de Qt : ") + qVersion());
        // The offscreen screen is 800 x 600.
        QCOMPARE(journal.at(vide + 1),
                 QStringLiteral("(* Info) ESPACE DISPONIBLE EN LARGEUR (sans la barre des tâches) : 800"));
        QCOMPARE(journal.at(vide + 2),
                 QStringLiteral("(* Info) ESPACE DISPONIBLE EN HAUTEUR (sans la barre des tâches) : 600"));
        QCOMPARE(journal.at(vide + 3), QStringLiteral("(* Info) Résolution initiale de l'écran : 800 x 600"));

        // This key keeps the measured screen, 800x600, while resolution_desktop below keeps the
        // size chosen for the window. The two differ here because the measured width was refused.
        QCOMPARE(lire_premiere_ligne(cle::espace_dispo_haut_desktop).value(), QStringLiteral("800x600"));
        // 800 is not an accepted width.
        QCOMPARE(lire_premiere_ligne(cle::resolution_desktop).value(), QStringLiteral("1280x720"));
        QCOMPARE(fenetre.size(), QSize(1280, 720));
        // The minimum height is the available height less 25: 600 gives 575. The width is taken
        // unchanged.
        QCOMPARE(fenetre.minimumSize(), QSize(800, 575));
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("TolVani"));
    }

    void huit_onglets_dans_l_ordre()
    {
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        const QStringList attendus{"Conception et exportation",
                                   "Chargement des images",
                                   "Choix police",
                                   "Choix couleur",
                                   "Configuration",
                                   "Visionnage",
                                   "Retour commandes",
                                   "Aide/Infos"};
        QCOMPARE(onglets->count(), 8);
        for (int i = 0; i < 8; ++i) {
            QCOMPARE(onglets->tabText(i), attendus[i]);
            QVERIFY(onglets->tabIcon(i).isNull());
            QCOMPARE(onglets->widget(i)->parent() != nullptr, true);
        }
        QCOMPARE(onglets->currentIndex(), 0);
        // qobject_cast gives null when the page has another class, so these lines tie each index
        // to a page type as well as to a title. The signal tests below rely on the same indexes.
        QVERIFY(qobject_cast<Fabrique *>(onglets->widget(0)));
        QVERIFY(qobject_cast<FichierOuvrir *>(onglets->widget(1)));
        QVERIFY(qobject_cast<SelectionPolice *>(onglets->widget(2)));
        QVERIFY(qobject_cast<SelectionCouleur *>(onglets->widget(3)));
        QVERIFY(qobject_cast<Visionnage *>(onglets->widget(5)));
        QCOMPARE(onglets->styleSheet(), QStringLiteral("QTabWidget::tab-bar {alignment: left;}"));
    }

    // Emits the pages' own signals by hand, each carrying the index of the tab to show. The index
    // is compared right after each emission with no event loop in between, so the connections have
    // to act synchronously. Each trip away from tab 0 is followed by a return, so the next jump
    // starts from a known place.
    void signaux_d_onglet()
    {
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        auto *fabrique = qobject_cast<Fabrique *>(onglets->widget(0));
        Q_EMIT fabrique->customSignal_onglet_ouvrir_oeuvre(1);
        QCOMPARE(onglets->currentIndex(), 1);
        Q_EMIT qobject_cast<FichierOuvrir *>(onglets->widget(1))->customSignal_choix_oeuvre(0);
        QCOMPARE(onglets->currentIndex(), 0);
        Q_EMIT fabrique->customSignal_onglet_choix_police(2);
        QCOMPARE(onglets->currentIndex(), 2);
        Q_EMIT qobject_cast<SelectionPolice *>(onglets->widget(2))->customSignal_onglet_retour_reglages(0);
        QCOMPARE(onglets->currentIndex(), 0);
        Q_EMIT fabrique->customSignal_onglet_choix_couleur(3);
        QCOMPARE(onglets->currentIndex(), 3);
        Q_EMIT qobject_cast<SelectionCouleur *>(onglets->widget(3))
            ->customSignal_onglet_retour_reglages_choix_couleur(0);
        QCOMPARE(onglets->currentIndex(), 0);
        Q_EMIT fabrique->customSignal_onglet_visuel_exposition(5);
        QCOMPARE(onglets->currentIndex(), 5);
        Q_EMIT qobject_cast<Visionnage *>(onglets->widget(5))
            ->customSignal_onglet_retour_conception_exportation(0);
        QCOMPARE(onglets->currentIndex(), 0);
    }

    void nettoyage_des_restes()
    {
        vider_repertoire_donnees();
        const QString rep = repertoire_donnees();
        QDir().mkpath(rep);
        // The extensions .jpg and .jpeg must go in either letter case, hence b.JPG and c.JPEG in
        // the list. The uppercase garde.PNG planted below must stay, although image_oeuvre.png
        // goes.
        const QStringList images{"image_mur.jpg",    "a.jpeg", "b.JPG", "c.JPEG",
                                 "image_oeuvre.png", "d.gif",  "e.xpm", "f.tga"};
        for (const QString &nom : images)
            ecrire_fichier(rep + '/' + nom);
        ecrire_fichier(rep + "/garde.PNG");
        ecrire_fichier(rep + "/garde.bmp");
        // Temporaries of writes a crash interrupted.
        ecrire_fichier(rep + "/.tolvani_ecriture_a1B2c3");
        ecrire_fichier(rep + "/.tolvani_essai_Zz9yY8");
        // The suffix "garde" has five characters where the temporaries above have six (a1B2c3,
        // Zz9yY8), so this name must not count as a leftover.
        ecrire_fichier(rep + "/.tolvani_ecriture_garde");
        ecrire_fichier(rep + "/.image_oeuvre_selectionnee.png.tolvani-Ab12Cd");
        ecrire_fichier(rep + "/.image_oeuvre.png.xY34zW");
        ecrire_fichier(rep + "/sauvegarde_image_scene_finale.png.Qs7aP2");
        // The suffix has the right six-character form, but mes_notes.png is not a file name the
        // program writes. Cleanup must look at the base name too, or it would delete a user's
        // file.
        ecrire_fichier(rep + "/.mes_notes.png.xY34zW");
        ecrire_donnee(cle::capture_oeuvres_supprimees, "/images/a.jpg\n");
        ecrire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf, "Commentaire\n");
        ecrire_donnee(cle::capture_oeuvres_chargees, "/images/a.jpg\n/images/b.jpg\n");
        ecrire_donnee(cle::taille_vignettage_export_html_pdf, "300\n250\n");
        // An export stopped while writing beside the user's PDF.
        QTemporaryDir exports;
        ecrire_fichier(exports.filePath("catalogue.pdf"), "le PDF d'avant");
        ecrire_fichier(exports.filePath(".catalogue.pdf.tolvani-Ab12Cd"));
        ecrire_fichier(exports.filePath(".catalogue.pdf.tolvani-Ab12C"));
        // The stored PDF path is what leads the cleanup to a folder outside the data folder.
        // There, only the temporary with six characters after "tolvani-" may go; the
        // five-character one and the finished PDF stay.
        ecrire_donnee(cle::chemin_sauv_pdf, exports.filePath("catalogue.pdf"));

        TOLVANI_GUI fenetre;
        for (const QString &nom : images)
            QVERIFY2(!QFile::exists(rep + '/' + nom), qPrintable(nom));
        QVERIFY(QFile::exists(rep + "/garde.PNG"));
        QVERIFY(QFile::exists(rep + "/garde.bmp"));
        QVERIFY(!QFile::exists(rep + "/.tolvani_ecriture_a1B2c3"));
        QVERIFY(!QFile::exists(rep + "/.tolvani_essai_Zz9yY8"));
        QVERIFY(QFile::exists(rep + "/.tolvani_ecriture_garde"));
        QVERIFY(!QFile::exists(rep + "/.image_oeuvre_selectionnee.png.tolvani-Ab12Cd"));
        QVERIFY(!QFile::exists(rep + "/.image_oeuvre.png.xY34zW"));
        QVERIFY(!QFile::exists(rep + "/sauvegarde_image_scene_finale.png.Qs7aP2"));
        QVERIFY(QFile::exists(rep + "/.mes_notes.png.xY34zW"));
        // A purged key reads as no value at all, which differs from a key holding an empty text.
        QVERIFY(!lire_donnee(cle::capture_oeuvres_supprimees));
        QVERIFY(!lire_donnee(cle::commentaires_expo_oeuvres_sortie_html_pdf));
        QCOMPARE(lire_texte(cle::capture_oeuvres_chargees).value(),
                 QStringLiteral("/images/a.jpg\n/images/b.jpg\n"));
        // Sizes already stored are left alone: the two lines are neither replaced by the default
        // of 200 nor padded to twenty.
        QCOMPARE(lire_texte(cle::taille_vignettage_export_html_pdf).value(), QStringLiteral("300\n250\n"));
        QVERIFY(!QFile::exists(exports.filePath(".catalogue.pdf.tolvani-Ab12Cd")));
        QVERIFY(QFile::exists(exports.filePath(".catalogue.pdf.tolvani-Ab12C")));
        QCOMPARE(lire_fichier(exports.filePath("catalogue.pdf")), QStringLiteral("le PDF d'avant"));
    }

    // "choisie" is the stored text, with spaces around the x; "taille" is the size the window must
    // really take; "journalise" tells whether the choice must be logged. A refused or ignored
    // choice expects 1280x720, the size derived from the 800x600 screen.
    void resolution_au_choix_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("choisie");
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<bool>("journalise");
        QTest::newRow("au choix 1366") << "Résolution au choix"
                                       << "1366 x 768" << QSize(1366, 768) << true;
        // The same mode with a Qt mnemonic marker in its text must be recognised like the plain
        // spelling.
        QTest::newRow("au &choix 1280") << "Résolution au &choix"
                                        << "1280 x 720" << QSize(1280, 720) << true;
        // The stored choice is valid, yet this mode must ignore it: 1366 x 768 is present and the
        // window still takes 1280x720.
        QTest::newRow("programmee") << "Résolution programmée"
                                    << "1366 x 768" << QSize(1280, 720) << false;
        QTest::newRow("illisible") << "Résolution au choix"
                                   << "" << QSize(1280, 720) << false;
        // Damaged values: the window takes the screen-derived size, starts and
        // journals no choice.
        QTest::newRow("largeur maximale") << "Résolution au choix"
                                          << "2147483647 x 768" << QSize(1280, 720) << false;
        QTest::newRow("un million") << "Résolution au choix"
                                    << "1000000 x 768" << QSize(1280, 720) << false;
        // The product of these two is 2^48, whose low 32 bits are all zero, so a check on a 32-bit
        // area could not be relied on to reject it.
        QTest::newRow("seize millions au carré") << "Résolution au choix"
                                                 << "16777216 x 16777216" << QSize(1280, 720) << false;
        // The width is an accepted one, so the height alone must cause the refusal.
        QTest::newRow("hauteur minuscule") << "Résolution au choix"
                                           << "1366 x 24" << QSize(1280, 720) << false;
        QTest::newRow("largeur nulle") << "Résolution au choix"
                                       << "0 x 720" << QSize(1280, 720) << false;
    }
    void resolution_au_choix()
    {
        QFETCH(QString, mode);
        QFETCH(QString, choisie);
        QFETCH(QSize, taille);
        QFETCH(bool, journalise);
        vider_repertoire_donnees();
        QDir().mkpath(repertoire_donnees());
        ecrire_donnee(cle::type_de_resolution_fenetre_principale, mode);
        ecrire_donnee(cle::resolution_choisie_fenetre_principale, choisie);
        // The journal grows through the whole process, so only the text added after this position
        // counts. Without it, the line "1280 x 720" logged by the second row would still be found
        // by the later rows, which expect no such line.
        const int avant = CapterCommandesTolVani::contenu().size();

        TOLVANI_GUI fenetre;
        QCOMPARE(fenetre.size(), taille);
        QCOMPARE(lire_premiere_ligne(cle::resolution_desktop).value(),
                 QStringLiteral("%1x%2").arg(taille.width()).arg(taille.height()));
        const QString ligne =
            QStringLiteral("(* Action) Résolution sélectionnée par l'utilisateur : %1 x %2\n")
                .arg(taille.width())
                .arg(taille.height());
        QCOMPARE(CapterCommandesTolVani::contenu().mid(avant).contains(ligne), journalise);
    }

    // All rows pass a height of 860. A width of 1600 is kept as it is, while 1601 falls back to
    // 1280x720 and 2560 gives 1920x1080, so the rows sit on both sides of a limit.
    void affichage_fenetre_data()
    {
        QTest::addColumn<int>("largeur");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QSize>("taille");
        QTest::newRow("1600") << 1600 << "1600x860" << QSize(1600, 860);
        QTest::newRow("1601") << 1601 << "1280x720" << QSize(1280, 720);
        QTest::newRow("2560") << 2560 << "1920x1080" << QSize(1920, 1080);
    }
    void affichage_fenetre()
    {
        QFETCH(int, largeur);
        // This local variable has the same name as the namespace cle. The code still compiles
        // because a name in front of :: is looked up among namespaces and types only.
        QFETCH(QString, cle);
        QFETCH(QSize, taille);
        TOLVANI_GUI fenetre;
        fenetre.affichage_fenetre(largeur, 860);
        QCOMPARE(lire_premiere_ligne(cle::resolution_desktop).value(), cle);
        // The minimum size keeps the values as passed, so it bounds the window from below.
        QCOMPARE(fenetre.minimumSize(), QSize(largeur, 835));
        // expandedTo takes the larger value in each direction. For 1601 the stored size is
        // 1280x720 but the window is 1601x835; for 2560 it is 2560x1080; for 1600 the minimum
        // changes nothing.
        QCOMPARE(fenetre.size(), taille.expandedTo(fenetre.minimumSize()));
    }

    void modes_d_onglets_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("texte");
        QTest::addColumn<bool>("icone");
        QTest::addColumn<QSize>("taille_icone");
        QTest::newRow("texte") << "Texte uniquement" << true << false << QSize();
        QTest::newRow("texte et icones") << "Texte et icônes" << true << true << QSize(24, 24);
        QTest::newRow("icones") << "Icônes uniquement" << false << true << QSize(32, 32);
        // An unknown mode must behave like text only. An invalid QSize() in the last column means
        // that the icon size is not checked for that row.
        QTest::newRow("inconnu") << "Icons only" << true << false << QSize();
    }
    void modes_d_onglets()
    {
        QFETCH(QString, mode);
        QFETCH(bool, texte);
        QFETCH(bool, icone);
        QFETCH(QSize, taille_icone);
        // Tab icons come from the resource folder; give them one of our own.
        const QString dossier = QDir::currentPath() + "/ressources_tolvani";
        const QString fichier = dossier + "/icone_choix_police_tolvani_256x256.png";
        // Remembers whether this run made the icon, so that a real resource file already in place
        // is neither overwritten nor removed at the end.
        bool cree = false;
        if (!QFile::exists(fichier)) {
            QDir().mkpath(dossier);
            QImage image(256, 256, QImage::Format_RGB32);
            image.fill(Qt::blue);
            QVERIFY(image.save(fichier));
            cree = true;
        }
        ecrire_donnee(cle::affichage_onglets, mode);
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        QCOMPARE(onglets->count(), 8);
        QCOMPARE(onglets->tabText(2).isEmpty(), !texte);
        QCOMPARE(!onglets->tabIcon(2).isNull(), icone);
        if (taille_icone.isValid())
            QCOMPARE(onglets->iconSize(), taille_icone);
        if (cree)
            QFile::remove(fichier);
        QFile::remove(chemin_donnees("data_affichage_onglets_tolvani_.txt"));
    }

    void echec_dans_la_barre_d_etat()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        // A worker thread reports; the window shows it and the journal keeps it.
        std::thread travail([] { signaler_echec("Le disque est plein"); });
        // After join() the report has been made, but this thread has processed no event since.
        // QTRY_COMPARE then runs the event loop while it retries, which lets a message queued from
        // the other thread reach the status bar; a plain QCOMPARE would not wait for it.
        travail.join();
        QTRY_COMPARE(fenetre.statusBar()->currentMessage(), QStringLiteral("Le disque est plein"));
        QVERIFY(CapterCommandesTolVani::contenu().endsWith("(* Info) Le disque est plein\n"));
        // The stored journal must match the one in memory in full, so the failure has to be
        // written out as soon as it is reported, not at exit.
        QCOMPARE(lire_texte(cle::retour_commandes).value(), CapterCommandesTolVani::contenu());
    }

    void repertoire_donnees_impossible()
    {
        // HOME is a plain file: ~/.tolvani cannot be created, data files go to the working directory.
        QTemporaryDir bac;
        const QByteArray maison = qgetenv("HOME");
        const QString faux = bac.path() + "/maison_fichier";
        ecrire_fichier(faux);
        qputenv("HOME", faux.toUtf8());
        const QString avant = QDir::currentPath();
        // The fallback is the working directory, so it is moved into the temporary folder. Data
        // files then land there and vanish with it.
        QDir::setCurrent(bac.path());
        {
            TOLVANI_GUI fenetre;
            QCOMPARE(lire_fichier(bac.path() + "/data_resolution_desktop_tolvani.txt"),
                     QStringLiteral("1280x720"));
            QCOMPARE(lire_fichier(bac.path() + "/data_taille_vignettage_export_html_pdf.txt"),
                     QStringLiteral("200\n").repeated(20));
            QCOMPARE(lire_premiere_ligne(cle::resolution_desktop).value(), QStringLiteral("1280x720"));
            // The journal names the folder really used, and reads agree with writes.
            QVERIFY(CapterCommandesTolVani::contenu().contains("(* Info) Chemin du répertoire temporaire : " +
                                                               QDir::currentPath()));
            QVERIFY(!QFileInfo::exists(faux + "/.tolvani"));
            QVERIFY(ecrire_donnee(cle::choix_du_mur, "mur_004"));
            QCOMPARE(lire_premiere_ligne(cle::choix_du_mur).value(), QStringLiteral("mur_004"));
        }
        QDir::setCurrent(avant);
        qputenv("HOME", maison);
        // HOME is valid again, so the data folder is prepared once more for what runs next; the
        // current directory has already left the temporary folder, which is deleted on return.
        preparer_repertoire_donnees();
    }

    void ctrl_q_termine_avec_zero()
    {
        QProcess enfant;
        enfant.start(QCoreApplication::applicationFilePath(), {"--enfant-ctrl-q"});
        // The limit is 30 seconds, so a child that ignores the key and hangs fails the test
        // instead of blocking it. The exit status is compared before the code because a code means
        // nothing after a crash.
        QVERIFY(enfant.waitForFinished(30000));
        QCOMPARE(enfant.exitStatus(), QProcess::NormalExit);
        QCOMPARE(enfant.exitCode(), 0);
    }
};

// Plays two roles. With the child argument it opens a window, sends Ctrl+Q and reports through its
// exit code: 0 for success, 2 if the window never became active, 3 if the key had no effect.
// Otherwise it runs the tests and returns the result of qExec, which is 0 when all pass.
int main(int argc, char **argv)
{
    if (argc > 1 && QByteArray(argv[1]) == "--enfant-ctrl-q") {
        QApplication application(argc, argv);
        TOLVANI_GUI fenetre;
        fenetre.show();
        fenetre.activateWindow();
        // A window shortcut fires only in the active window, so a key sent earlier could be lost
        // and look like a broken shortcut. The separate code 2 keeps the two cases apart.
        if (!QTest::qWaitForWindowActive(&fenetre))
            return 2;
        // No event loop is started with exec() here, so the process has to end while the key is
        // being handled. A handler that merely asked the loop to quit would come back and reach
        // the return below.
        QTest::keyClick(fenetre.onglets(), Qt::Key_Q, Qt::ControlModifier);
        return 3; // Ctrl+Q did not end the process.
    }
    QApplication application(argc, argv);
    TestFenetrePrincipale test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_fenetre_principale.moc"
