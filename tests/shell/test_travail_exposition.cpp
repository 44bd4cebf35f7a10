// Opening and saving the exhibition as jobs beside the interface: the window
// goes on answering while a large file is read or written, the result is the
// one a synchronous call gives, a stopped job changes nothing, failures are
// told as before, and leaving waits for a save.

#include "capter_commandes_tolvani.h"
#include "dialogues_exposition.h"
#include "etat_mur.h"
#include "fabrique_tolvani_gui.h"
#include "fenetre_reactive.h"
#include "fichier_exposition.h"
#include "gestion_exposition.h"
#include "historique_mur.h"
#include "indicateur_travail.h"
#include "initialisation_vips.h"
#include "menu_exposition.h"
#include "mur_compose.h"
#include "signalement.h"
#include "suivi_modifications.h"
#include "tolvani_gui.h"
#include "travail_exposition.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

using fenetre_reactive::bouton_page_suivante;
using fenetre_reactive::Cliqueur;
using fenetre_reactive::composer_grand_mur;

namespace {

// Reaches the view through the Fabrique among the window's children, so each test works on the
// wall of its own window.
MonGraphiqueVueMur *vue_de(TOLVANI_GUI &fenetre)
{
    return fenetre.findChild<Fabrique *>()->vue_mur();
}

// Looks one level deep, in the menus hanging directly from the menu bar. The text has to match
// exactly: a renamed entry or an added mnemonic gives nullptr.
QAction *action_quitter(TOLVANI_GUI &fenetre)
{
    for (QAction *menu : fenetre.menuBar()->actions())
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                if (a->text() == QLatin1String("Quitter"))
                    return a;
    return nullptr;
}

// What a synchronous save of etat reads back as: semi-transparent pixels
// come back from a PNG rounded, so files are compared read back.
bool relu_comme_ecrit(const QString &chemin, const EtatMur &etat)
{
    // The reference is made by saving the same state with the synchronous call and reading it
    // back. Both sides of the comparison have then gone through the same PNG rounding.
    const QString temoin = QDir::temp().filePath(QStringLiteral("temoin_synchrone.tolvani"));
    const Resultat ecrit = ecrire_fichier_exposition(etat, temoin);
    const LectureExposition attendue = lire_fichier_exposition(temoin);
    const LectureExposition relue = lire_fichier_exposition(chemin);
    // Removed before any result is looked at, so the early return below leaves no reference file
    // in the temporary folder.
    QFile::remove(temoin);
    if (!ecrit || !attendue.etat || !relue.etat) {
        qWarning("%s %s", qPrintable(ecrit.raison()), qPrintable(relue.raison));
        return false;
    }
    // The state passed in is not compared directly: a semi-transparent pixel could differ from it
    // after a correct save.
    return memes_etats(*relue.etat, *attendue.etat);
}

// A file that cannot be opened gives an empty array, the same as an empty file. A caller that must
// tell them apart has to check that the file exists first.
QByteArray octets_de(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

} // namespace

// Each test sets the answers in dialogues, triggers an open or save action, then waits for
// travail_termine and looks at the wall, the file, the title and the messages. initTestCase()
// writes one large file that the tests share, and init() puts the wall, the data folder, the
// answers and the end counter back before every row. A test must set its answers before
// triggering, since the action reads them when it runs.
class TestTravailExposition final : public QObject
{
    Q_OBJECT

    DialoguesExposition dialogues;
    // Pictures for the works go here and exhibition files go in fichiers. Both last for the whole
    // run, so a file left by one row is still there for the next; that is why tests remove their
    // target first.
    QTemporaryDir sources;
    QTemporaryDir fichiers;
    // Written once in initTestCase() and only read or copied afterwards. A test that saved over it
    // would change the input of those that follow.
    QString grand_fichier;
    // Counts the calls to the function installed as the program's end, and goes back to 0 before
    // each row.
    int fins = 0;

    // The wall and its data as a fresh start has them.
    void repartir()
    {
        // The old data go first, then the folder is made again, and only then is the wall set up
        // in it.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        mur_compose::preparer();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_travail_exposition"));
        Dialogues::installer(&dialogues);
        // Quitter then only adds one to fins and the test process goes on, so the checks after
        // leaving can still run.
        installer_fin_programme([this] { ++fins; });
        repartir();
        MonGraphiqueVueMur vue;
        composer_grand_mur(vue, sources.path());
        // Guards the size of the shared file. If works failed to load, the jobs would be short and
        // the tests that click or stop during one would prove little.
        QCOMPARE(etat_du_mur(vue).elements.size(), 150);
        grand_fichier = fichiers.filePath(QStringLiteral("grand.tolvani"));
        const Resultat ecrit = ecrire_fichier_exposition(etat_du_mur(vue), grand_fichier);
        QVERIFY2(ecrit, qPrintable(ecrit.raison()));
    }

    void init()
    {
        // QTest calls init() before each data row, not just before each test function, so the
        // second row of a table does not inherit the first one's wall.
        repartir();
        // Assigned in place: the object keeps its address, so the pointer given to
        // Dialogues::installer() in initTestCase() remains valid.
        dialogues = DialoguesExposition();
        fins = 0;
    }

    // Every click posted while the job runs is handled before its end is,
    // and the job gives what the synchronous calls give.
    void la_fenetre_repond_pendant_le_travail_data()
    {
        QTest::addColumn<bool>("ouverture");
        QTest::newRow("ouverture") << true;
        QTest::newRow("enregistrement") << false;
    }
    void la_fenetre_repond_pendant_le_travail()
    {
        QFETCH(bool, ouverture);
        TOLVANI_GUI fenetre;
        fenetre.show();
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        const QString copie = fichiers.filePath(QStringLiteral("copie.tolvani"));
        // Makes sure that a copy found at the end was written by this run.
        QFile::remove(copie);
        EtatMur attendu;
        if (ouverture) {
            // For an opening the expected wall is what the synchronous read gives; for a save it
            // is the wall as it stands just before the action.
            const LectureExposition lue = lire_fichier_exposition(grand_fichier);
            QVERIFY2(lue.etat, qPrintable(lue.raison));
            attendu = *lue.etat;
            dialogues.ouverture = grand_fichier;
        } else {
            composer_grand_mur(*vue, sources.path());
            attendu = etat_du_mur(*vue);
            dialogues.sauvegarde = copie;
        }
        QPushButton *bouton = bouton_page_suivante(fenetre);
        QVERIFY(bouton);
        Cliqueur cliqueur(bouton);
        // Tied to the manager's end of job, so that the numbers of posted and handled clicks are
        // taken at that moment and not when the wait below notices it.
        cliqueur.arreter_au(gestion);
        // The spy has to exist before the action is triggered, as a signal sent earlier would not
        // be counted.
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);

        cliqueur.commencer();
        (ouverture ? fenetre.menu_exposition()->action_ouvrir()
                   : fenetre.menu_exposition()->action_enregistrer())
            ->trigger();
        // Started and left to run: the menu waits for it.
        QVERIFY(gestion->travail());
        // Both entries are greyed whichever job is running, since opening and saving exclude each
        // other.
        QVERIFY(!fenetre.menu_exposition()->action_ouvrir()->isEnabled());
        QVERIFY(!fenetre.menu_exposition()->action_enregistrer()->isEnabled());
        // Waits by running the event loop, which is what lets the clicks be handled and the end of
        // the job arrive. The two minutes are a ceiling and not a delay.
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 120000);
        // The signal's first argument tells whether the job succeeded; the tests of stopping and
        // of failure expect false.
        QVERIFY(fins_travail.first().first().toBool());
        // At least one click must have been handled, or a job that blocked the window with no
        // click posted would pass the next check. With 40 posted, 39 handled passes and 38 fails.
        QVERIFY(cliqueur.traites_a_la_fin >= 1);
        // At most the click posted after the job's end itself.
        QVERIFY2(cliqueur.postes_a_la_fin - cliqueur.traites_a_la_fin <= 1,
                 qPrintable(QStringLiteral("%1 postés, %2 traités")
                                .arg(cliqueur.postes_a_la_fin)
                                .arg(cliqueur.traites_a_la_fin)));
        QVERIFY(fenetre.menu_exposition()->action_ouvrir()->isEnabled());
        QVERIFY(!fenetre.indicateur_travail()->isVisible());

        const QString chemin = ouverture ? grand_fichier : copie;
        QCOMPARE(fenetre.windowTitle(), titre_fenetre(chemin, false));
        // The data folder was emptied before this row, so the list of recent files holds this path
        // and nothing else.
        QCOMPARE(gestion->recentes(), QStringList{chemin});
        QVERIFY(CapterCommandesTolVani::contenu().contains(
            (ouverture ? QStringLiteral("(* Action) Exposition ouverte : ")
                       : QStringLiteral("(* Action) Exposition enregistrée ici : ")) +
            chemin));
        if (ouverture) {
            QVERIFY(memes_etats(etat_du_mur(*vue), attendu));
        } else {
            QVERIFY(relu_comme_ecrit(copie, attendu));
        }
    }

    // Stopped by its button, from the keyboard: the previous file stays byte
    // for byte, no temporary is left, the wall and the title stay unsaved.
    void enregistrement_arrete()
    {
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        const QString chemin = fichiers.filePath(QStringLiteral("precedent.tolvani"));
        // QFile::copy() does not overwrite, so a file left at this path would make the copy fail.
        QFile::remove(chemin);
        QVERIFY(QFile::copy(grand_fichier, chemin));
        // Kept as raw bytes, because a rewritten file could read back as the same exhibition and
        // still not be the untouched original.
        const QByteArray avant = octets_de(chemin);
        composer_grand_mur(*vue_de(fenetre), sources.path());
        const QString titre = fenetre.windowTitle();
        // Checked before the save so that the later comparison means something: the asterisk is
        // there at the start and must still be there after the stop.
        QCOMPARE(titre, QStringLiteral("Sans titre* - TolVani"));
        dialogues.sauvegarde = chemin;

        IndicateurTravail *indicateur = fenetre.indicateur_travail();
        QPushButton *arreter = indicateur->bouton_arreter();
        // Tab must be able to reach the button, and its accessible name is what a screen reader
        // says for it.
        QVERIFY(arreter->focusPolicy() & Qt::TabFocus);
        QVERIFY(!arreter->accessibleName().isEmpty());
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
        fenetre.menu_exposition()->action_enregistrer()->trigger();
        QVERIFY(gestion->travail());
        QVERIFY(indicateur->en_cours());
        // The text names the file without its folder.
        QCOMPARE(indicateur->barre()->accessibleName(),
                 QStringLiteral("Enregistrement de precedent.tolvani…"));
        // Space is the key that presses a focused push button, so this takes the keyboard path,
        // while ouverture_arretee() uses a plain click.
        QTest::keyClick(arreter, Qt::Key_Space);
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 60000);
        QVERIFY(!fins_travail.first().first().toBool());

        QCOMPARE(octets_de(chemin), avant);
        // Hidden files are listed too, so a leftover whose name begins like the target's would
        // appear beside it and break the equality.
        QCOMPARE(QDir(fichiers.path()).entryList({"precedent*"}, QDir::Files | QDir::Hidden),
                 QStringList{"precedent.tolvani"});
        QCOMPARE(fenetre.windowTitle(), titre);
        QVERIFY(gestion->suivi()->modifie());
        QCOMPARE(fenetre.statusBar()->currentMessage(),
                 QStringLiteral("Enregistrement arrêté : le fichier n'a pas changé"));
    }

    void ouverture_arretee()
    {
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        // A changed wall with a panel on it gives the stopped opening something to destroy; an
        // empty wall would compare equal even if it had been cleared.
        vue->changer_de_mur();
        vue->fonction_panneau();
        const EtatMur avant = etat_du_mur(*vue);
        const QString titre = fenetre.windowTitle();
        // The wall has unsaved changes, so opening asks about them first. This answer lets the
        // opening start without a save.
        dialogues.choix = ChoixEnregistrement::ne_pas_enregistrer;
        dialogues.ouverture = grand_fichier;
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
        QSignalSpy remplacements(gestion, &GestionExposition::exposition_remplacee);
        fenetre.menu_exposition()->action_ouvrir()->trigger();
        QVERIFY(gestion->travail());
        fenetre.indicateur_travail()->bouton_arreter()->click();
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 60000);
        QVERIFY(!fins_travail.first().first().toBool());
        QVERIFY(memes_etats(etat_du_mur(*vue), avant));
        QCOMPARE(fenetre.windowTitle(), titre);
        // The replacement signal must not be sent at all: a wall replaced and then put back would
        // pass the comparison of states but be seen here.
        QCOMPARE(remplacements.size(), 0);
        // A file whose opening was stopped does not enter the recent list.
        QVERIFY(gestion->recentes().isEmpty());
        QCOMPARE(fenetre.statusBar()->currentMessage(),
                 QStringLiteral("Ouverture arrêtée : le mur n'a pas changé"));
    }

    // The file holds the wall as the save found it; what came after is still unsaved.
    void changement_pendant_l_enregistrement()
    {
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        PileCommandes *pile = fenetre.findChild<Fabrique *>()->historique()->pile();
        composer_grand_mur(*vue, sources.path());
        // Taken just before the trigger, this is the state that the file must hold whatever
        // happens to the wall afterwards.
        const EtatMur photographie = etat_du_mur(*vue);
        const QString chemin = fichiers.filePath(QStringLiteral("pendant.tolvani"));
        QFile::remove(chemin);
        dialogues.sauvegarde = chemin;
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
        fenetre.menu_exposition()->action_enregistrer()->trigger();
        QVERIFY(gestion->travail());
        // Changes the wall while the job exists and before the event loop is run again, so the
        // panel arrives after the save took its state and before its end is handled.
        vue->fonction_panneau();
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 120000);
        QVERIFY(fins_travail.first().first().toBool());

        // The title takes the new file's name and still shows the wall as modified: the save
        // succeeded, but for an older state.
        QCOMPARE(fenetre.windowTitle(), titre_fenetre(chemin, true));
        QVERIFY(gestion->suivi()->modifie());
        // The end of the save must not mark the undo stack's current position as clean, because
        // that position already includes the panel.
        QVERIFY(!pile->isClean());
        QVERIFY(relu_comme_ecrit(chemin, photographie));
        // With the 150 elements counted in initTestCase(), the file holds 150 and the wall 151.
        QCOMPARE(etat_du_mur(*vue).elements.size(), photographie.elements.size() + 1);
        // Undone back to the saved wall, it still does not pass for the file's.
        pile->undo();
        QVERIFY(gestion->suivi()->modifie());
    }

    // Refused by the worker, told as before: the French reason in the status
    // bar and an "(* Info)" line in the journal.
    void echec_dit_en_francais_data()
    {
        QTest::addColumn<bool>("ouverture");
        QTest::addColumn<QString>("raison");
        // Each row provokes a different failure: opening reads a text file that is no archive, and
        // saving aims at a folder that does not exist.
        QTest::newRow("ouverture") << true << "ce n'est pas une archive d'exposition TolVani";
        QTest::newRow("enregistrement") << false << "fichier ou dossier introuvable";
    }
    void echec_dit_en_francais()
    {
        QFETCH(bool, ouverture);
        QFETCH(QString, raison);
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        vue->fonction_panneau();
        const EtatMur avant = etat_du_mur(*vue);
        const QString faux = fichiers.filePath(QStringLiteral("faux.tolvani"));
        {
            // The inner block closes the file, and so flushes it, before the opening reads it.
            QFile f(faux);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("pas une archive");
        }
        dialogues.choix = ChoixEnregistrement::ne_pas_enregistrer;
        dialogues.ouverture = faux;
        // The folder absent is never created, so the writing itself fails, after the dialog has
        // given a normal answer.
        dialogues.sauvegarde = fichiers.filePath(QStringLiteral("absent/x.tolvani"));
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
        (ouverture ? fenetre.menu_exposition()->action_ouvrir()
                   : fenetre.menu_exposition()->action_enregistrer())
            ->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 60000);
        QVERIFY(!fins_travail.first().first().toBool());
        // Exactly one report: a failure told both by the worker and by the manager would count
        // two.
        QCOMPARE(echecs.size(), 1);
        const QString message = echecs.first().first().toString();
        QVERIFY2(message.contains(raison), qPrintable(message));
        // The status bar and the journal must carry the very message of the signal, not a wording
        // of their own.
        QCOMPARE(fenetre.statusBar()->currentMessage(), message);
        QVERIFY(CapterCommandesTolVani::contenu().contains(QStringLiteral("(* Info) ") + message));
        // A refused job of either kind leaves the wall, its unsaved mark and its title as they
        // were.
        QVERIFY(memes_etats(etat_du_mur(*vue), avant));
        QVERIFY(gestion->suivi()->modifie());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Sans titre* - TolVani"));
    }

    // Leaving while a save runs waits for it; while an opening runs, stops it.
    void quitter_pendant_le_travail_data()
    {
        QTest::addColumn<QString>("declencheur");
        QTest::addColumn<bool>("ouverture");
        // Two ways of leaving, each during a save and during an opening, make four rows.
        for (const char *declencheur : {"Quitter", "fermeture"}) {
            QTest::addRow("%s, enregistrement", declencheur) << declencheur << false;
            QTest::addRow("%s, ouverture", declencheur) << declencheur << true;
        }
    }
    void quitter_pendant_le_travail()
    {
        QFETCH(QString, declencheur);
        QFETCH(bool, ouverture);
        TOLVANI_GUI fenetre;
        fenetre.show();
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        const QString chemin = fichiers.filePath(QStringLiteral("fin.tolvani"));
        QFile::remove(chemin);
        EtatMur attendu;
        if (ouverture) {
            // The wall is left untouched in this branch, so the opening starts without a question
            // and the count of questions can be checked as 0 for both kinds of job.
            dialogues.ouverture = grand_fichier;
            fenetre.menu_exposition()->action_ouvrir()->trigger();
        } else {
            composer_grand_mur(*vue, sources.path());
            attendu = etat_du_mur(*vue);
            dialogues.sauvegarde = chemin;
            fenetre.menu_exposition()->action_enregistrer()->trigger();
        }
        QVERIFY(gestion->travail());
        // Nothing is left unsaved once the save is done: no question.
        dialogues.choix = ChoixEnregistrement::annuler;
        // If a question were asked after all, the answer set above would cancel the leaving and
        // fini would stay false.
        bool fini = false;
        if (declencheur == QLatin1String("Quitter")) {
            action_quitter(fenetre)->trigger();
            // Read right after trigger() returns, with no event loop in between: the action itself
            // has to wait for the job before it ends the program.
            fini = fins == 1;
        } else {
            // close() returns true only if the window accepted the event, so a closing that was
            // refused or put off until the end of the job would fail here.
            fini = fenetre.close();
        }
        QVERIFY(fini);
        QVERIFY(!gestion->travail());
        QCOMPARE(dialogues.questions, 0);
        if (ouverture) {
            // The opening was stopped and not finished: nothing was hung on the wall.
            QVERIFY(!vue->mur_garni());
            QVERIFY(gestion->recentes().isEmpty());
        } else {
            // The save, on the contrary, went to its end before the window left, and the whole
            // wall can be read back from the file.
            QVERIFY(relu_comme_ecrit(chemin, attendu));
            QVERIFY(!gestion->suivi()->modifie());
        }
    }

    // A second request while one runs is refused and said, not queued.
    void une_seule_a_la_fois()
    {
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        dialogues.ouverture = grand_fichier;
        QVERIFY(gestion->demander_ouverture());
        QVERIFY(gestion->travail());
        // Kept to check that the refused requests leave this very job running and do not put
        // another in its place.
        TravailExposition *travail = gestion->travail();
        // Refusal is told by the return value, for a request of the other kind as well as for one
        // of the same kind.
        QVERIFY(!gestion->demander_enregistrement_sous());
        QVERIFY(!gestion->demander_ouverture());
        QCOMPARE(gestion->travail(), travail);
        QCOMPARE(fenetre.statusBar()->currentMessage(),
                 QStringLiteral("Une exposition est déjà en cours d'ouverture ou d'enregistrement"));
        // Waits for the job here without the test running an event loop of its own. The title
        // checked next shows that the result has already been applied on return, and that it is
        // the first request's file.
        QVERIFY(gestion->attendre_travail());
        QCOMPARE(fenetre.windowTitle(), titre_fenetre(grand_fichier, false));
    }
};

QTEST_MAIN(TestTravailExposition)
#include "test_travail_exposition.moc"
