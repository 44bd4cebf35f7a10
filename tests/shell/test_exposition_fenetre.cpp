// The exhibition in the main window: its menu, its title, the question before
// unsaved work is lost, the restart, and the autosave after a kill -9, read
// beside the interface when it is restored.

#include "capter_commandes_tolvani.h"
#include "demarrage.h"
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
#include "redemarrage_suite_modifs.h"
#include "sauvegarde_automatique.h"
#include "signalement.h"
#include "suivi_modifications.h"
#include "tolvani_gui.h"

#include <QApplication>
#include <QComboBox>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QMenuBar>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <iostream>

namespace {

// The view is reached through the Fabrique found among the window's children, so the window must
// already be built with it.
MonGraphiqueVueMur *vue_de(TOLVANI_GUI &fenetre)
{
    return fenetre.findChild<Fabrique *>()->vue_mur();
}

// Looks inside the menus, not at their titles: the entry is "Quitter" while the menu bar shows
// "&Quitter". Gives null if no entry has that exact text, and callers trigger the result directly.
QAction *action_quitter(TOLVANI_GUI &fenetre)
{
    for (QAction *menu : fenetre.menuBar()->actions())
        if (menu->menu())
            for (QAction *a : menu->menu()->actions())
                if (a->text() == QLatin1String("Quitter"))
                    return a;
    return nullptr;
}

// Each comparison adds 0 or 1. The type must be equal, so an item of a derived class with its own
// type number is not counted under its base.
int compter(MonGraphiqueVueMur *vue, int type)
{
    int n = 0;
    for (QGraphicsItem *item : vue->scene()->items())
        n += item->type() == type;
    return n;
}

QString chemin_autosauvegarde()
{
    return chemin_donnees(QLatin1String(fichier_travail::autosauvegarde_exposition));
}

// Empty for a file that cannot be read, as for an empty one; callers that compare two readings
// first make sure that the file was written.
QByteArray octets_de(const QString &chemin)
{
    QFile fichier(chemin);
    return fichier.open(QIODevice::ReadOnly) ? fichier.readAll() : QByteArray();
}

// The child of the kill -9 test: composes on the real window, says on
// standard output what is saved, and waits to be killed.
int enfant_composition(int argc, char **argv)
{
    // A QApplication and not a QCoreApplication, since a real window is built and shown.
    QApplication application(argc, argv);
    if (!initialiser_vips(argv[0]))
        return 2;
    mur_compose::preparer();
    TOLVANI_GUI fenetre;
    fenetre.show();
    MonGraphiqueVueMur *vue = vue_de(fenetre);
    SauvegardeAutomatique *autosauvegarde = fenetre.gestion_exposition()->sauvegarde_automatique();
    // qWait runs the event loop while it waits, so the delayed autosave can happen. A plain sleep
    // would hold it back and this loop would not end.
    const auto attendre_ecriture = [&] {
        while (autosauvegarde->en_attente())
            QTest::qWait(20);
    };
    // std::endl flushes. Standard output is a pipe here, and without the flush the words could
    // stay in the buffer while the parent waits for them.
    const auto dire = [](const char *texte) { std::cout << texte << std::endl; };

    vue->changer_de_mur();
    vue->fonction_panneau();
    // Under the test's home, which the parent removes: this process never ends by itself.
    const QString images = QDir::homePath() + QStringLiteral("/images");
    QDir().mkpath(images);
    mur_compose::accrocher(
        *vue, mur_compose::ecrire_oeuvre(images, QStringLiteral("o.png"), {640, 480}, QColor(200, 30, 30)));
    ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, QStringLiteral("Avant l'arrêt"));
    vue->fonction_texte();
    // Makes "ECRIT" a promise: by then the autosave holds the first panel, the artwork and the
    // text, which the parent counts after the kill.
    attendre_ecriture();
    dire("ECRIT");
    // Within the delay: it may or may not be back.
    vue->fonction_panneau();
    // Said without waiting for a write, so that the kill falls close to the change just made.
    dire("DERNIER");
    // Events go on being handled, so the autosave still pending may be written before the kill
    // arrives.
    for (;;)
        QTest::qWait(1000);
}

} // namespace

// Every test drives a real main window, with dialogues in the place of the user: its answers are
// set before an action and its counters read after it. init() empties the data directory and
// resets dialogues and fins before each test, or each row of a table. Closing a window's scope and
// building another one on the same data directory plays the part of a restart or of a start after
// a crash.
class TestExpositionFenetre final : public QObject
{
    Q_OBJECT

    DialoguesExposition dialogues;
    // Lasts for the whole run, unlike the data directory: a file saved by one row is still there
    // for the next, which is why some tests remove theirs first.
    QTemporaryDir fichiers;
    QTemporaryDir sources;
    // Composed once in initTestCase() and then read by the tests that need a long restore, as
    // composing it anew for each would be slow.
    EtatMur grand_mur;
    // How many times the program was asked to end. The function installed in initTestCase() counts
    // instead of ending the process.
    int fins = 0;

    // The large wall left as an interrupted run's autosave, naming origine as
    // the file it belongs to.
    bool laisser_grande_autosauvegarde(const QString &origine)
    {
        // origine is stored in the autosave as the exhibition's own file; an empty one leaves an
        // exhibition without a name. The caller gets a plain bool, so the reason for a failure is
        // printed here.
        const Resultat ecrit = ecrire_fichier_exposition(grand_mur, chemin_autosauvegarde(), nullptr,
                                                         EncodageImages::en_parallele, origine);
        if (!ecrit)
            qWarning("%s", qPrintable(ecrit.raison()));
        return ecrit.reussi();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_exposition_fenetre"));
        Dialogues::installer(&dialogues);
        // Without this replacement, triggering "Quitter" would end the test run itself.
        installer_fin_programme([this] { ++fins; });
        // QtTest runs initTestCase() before the first init(), but the view built below needs the
        // data directory ready, so it is called by hand.
        init();
        MonGraphiqueVueMur vue;
        fenetre_reactive::composer_grand_mur(vue, sources.path());
        // The state is kept by value in the member and outlives this local view.
        grand_mur = etat_du_mur(vue);
        QCOMPARE(grand_mur.elements.size(), 150);
    }

    void init()
    {
        // Emptied before it is prepared, so no autosave, recent list or restart mark from the test
        // before can change what the next window does when it is built.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        mur_compose::preparer();
        // Assigned in place: the object whose address was given to Dialogues::installer() stays
        // the same one.
        dialogues = DialoguesExposition();
        fins = 0;
    }

    void menu_avant_quitter()
    {
        // Stored one path per line, and before the window is built, so that its menu can show
        // them.
        ecrire_donnee(cle::expositions_recentes, QStringLiteral("/expos/a.tolvani\n/expos/b.tolvani\n"));
        TOLVANI_GUI fenetre;
        QStringList menus;
        for (QAction *a : fenetre.menuBar()->actions())
            menus << a->text();
        QCOMPARE(menus, QStringList({"&Exposition", "&Quitter"}));

        MenuExposition *menu = fenetre.menu_exposition();
        QCOMPARE(menu->menu(), fenetre.menuBar()->actions().first()->menu());
        QStringList entrees;
        for (QAction *a : menu->menu()->actions())
            entrees << a->text() + '|' + a->shortcut().toString();
        // Text and shortcut are joined by a bar, so a lone bar is a separator, with neither. An
        // entry that ends in a bar has no shortcut.
        QCOMPARE(entrees, QStringList({"Nouvelle exposition|Ctrl+N", "Ouvrir…|Ctrl+O",
                                       "Ouvrir une exposition récente|", "Enregistrer|Ctrl+S",
                                       "Enregistrer sous…|Ctrl+Shift+S", "|", "Annuler|Ctrl+Z",
                                       "Rétablir|Ctrl+Shift+Z", "|", "&Disposer|"}));
        // Counting from 0 with the separator, entry 7 is "Rétablir". shortcut() gave its first key
        // above; this is the second.
        QCOMPARE(menu->menu()->actions().at(7)->shortcuts().value(1).toString(), QStringLiteral("Ctrl+Y"));
        QStringList recentes;
        for (QAction *a : menu->menu_recentes()->actions())
            recentes << a->text();
        QCOMPARE(recentes, QStringList({"/expos/a.tolvani", "/expos/b.tolvani"}));
    }

    void titre_de_la_fenetre()
    {
        TOLVANI_GUI fenetre;
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("TolVani"));
        vue_de(fenetre)->fonction_panneau();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Sans titre* - TolVani"));
        dialogues.sauvegarde = fichiers.filePath(QStringLiteral("atelier.tolvani"));
        fenetre.menu_exposition()->action_enregistrer()->trigger();
        // Retried, because the save may finish after trigger() has returned. The title loses its
        // star once the file is written.
        QTRY_COMPARE(fenetre.windowTitle(), QStringLiteral("atelier - TolVani"));
        QCOMPARE(fenetre.menu_exposition()->menu_recentes()->actions().size(), 1);
        fenetre.menu_exposition()->action_nouvelle()->trigger();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("TolVani"));
        // The work was saved just before, so a new exhibition loses nothing and asks nothing.
        QCOMPARE(dialogues.questions, 0);
    }

    // The unsaved mark follows the undo history; a new or opened exhibition
    // starts with nothing to undo.
    void annuler_suit_l_enregistrement()
    {
        TOLVANI_GUI fenetre;
        QAction *annuler = fenetre.findChild<Fabrique *>()->historique()->action_annuler();
        QAction *retablir = fenetre.findChild<Fabrique *>()->historique()->action_retablir();
        // A window just built has no history, so neither action has anything to act on.
        QVERIFY(!annuler->isEnabled() && !retablir->isEnabled());
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        vue->fonction_panneau();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Sans titre* - TolVani"));
        dialogues.sauvegarde = fichiers.filePath(QStringLiteral("suivi.tolvani"));
        fenetre.menu_exposition()->action_enregistrer()->trigger();
        QTRY_COMPARE(fenetre.windowTitle(), QStringLiteral("suivi - TolVani"));

        vue->fonction_texte();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("suivi* - TolVani"));
        // The text is the one step since the save, so undoing it comes back to the saved state and
        // the star goes; the redo brings the star back.
        annuler->trigger();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("suivi - TolVani"));
        retablir->trigger();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("suivi* - TolVani"));
        // The steps are wall, panel, save, text. This undo takes the text off and reaches the
        // saved state; the next takes off the panel, which the file holds, so the title is starred
        // again.
        annuler->trigger();
        // Undoing past the saved state is a change again.
        annuler->trigger();
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("suivi* - TolVani"));
        // The wall change made at the beginning is still there to be undone.
        QVERIFY(annuler->isEnabled());

        dialogues.choix = ChoixEnregistrement::ne_pas_enregistrer;
        fenetre.menu_exposition()->action_nouvelle()->trigger();
        QVERIFY(!annuler->isEnabled() && !retablir->isEnabled());
        QVERIFY(!vue->mur_garni());

        // Puts a step in the history again, without which the check after the opening would prove
        // nothing.
        vue->changer_de_mur();
        QVERIFY(annuler->isEnabled());
        QVERIFY(
            fenetre.gestion_exposition()->ouvrir_fichier(fichiers.filePath(QStringLiteral("suivi.tolvani"))));
        QVERIFY(!annuler->isEnabled() && !retablir->isEnabled());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("suivi - TolVani"));
        QVERIFY(vue->mur_garni());
    }

    // Three ways of leaving the work, four rows each. termine says whether the action went
    // through, enregistre whether the file given to the dialog was written. The choice travels as
    // an int and is cast back in the slot.
    void question_avant_de_perdre_le_travail_data()
    {
        QTest::addColumn<QString>("declencheur");
        QTest::addColumn<bool>("change");
        QTest::addColumn<int>("choix");
        QTest::addColumn<bool>("termine");
        QTest::addColumn<bool>("enregistre");
        for (const char *declencheur : {"Quitter", "fermeture", "Nouvelle exposition"}) {
            QTest::addRow("%s, Enregistrer", declencheur)
                << declencheur << true << int(ChoixEnregistrement::enregistrer) << true << true;
            QTest::addRow("%s, Ne pas enregistrer", declencheur)
                << declencheur << true << int(ChoixEnregistrement::ne_pas_enregistrer) << true << false;
            QTest::addRow("%s, Annuler", declencheur)
                << declencheur << true << int(ChoixEnregistrement::annuler) << false << false;
            // The answer prepared is to cancel, yet the action must go through: if the question
            // were asked here by mistake, the row would fail.
            QTest::addRow("%s, rien à enregistrer", declencheur)
                << declencheur << false << int(ChoixEnregistrement::annuler) << true << false;
        }
    }
    void question_avant_de_perdre_le_travail()
    {
        QFETCH(QString, declencheur);
        QFETCH(bool, change);
        QFETCH(int, choix);
        QFETCH(bool, termine);
        QFETCH(bool, enregistre);
        TOLVANI_GUI fenetre;
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        // The first save gives the exhibition a file, deja.tolvani. The second, after the panel,
        // then leaves nothing unsaved, and question.tolvani, named later, must not appear.
        if (!change) {
            dialogues.sauvegarde = fichiers.filePath(QStringLiteral("deja.tolvani"));
            QVERIFY(fenetre.gestion_exposition()->enregistrer());
        }
        vue->fonction_panneau();
        if (!change) // saved once more: nothing unsaved
            QVERIFY(fenetre.gestion_exposition()->enregistrer());
        // Makes sure that an autosave exists before the action; its absence at the end would
        // otherwise prove nothing.
        QVERIFY(fenetre.gestion_exposition()->sauvegarde_automatique()->ecrire_maintenant());
        const QString chemin = fichiers.filePath(QStringLiteral("question.tolvani"));
        // An earlier row may have written this file, and the check below must speak for this row
        // alone.
        QFile::remove(chemin);
        dialogues.sauvegarde = chemin;
        dialogues.choix = ChoixEnregistrement(choix);

        // Success shows differently for each trigger: the end function was called once, close()
        // accepted, or the wall is empty.
        bool fini = false;
        if (declencheur == QLatin1String("Quitter")) {
            action_quitter(fenetre)->trigger();
            fini = fins == 1;
        } else if (declencheur == QLatin1String("fermeture")) {
            fenetre.show();
            fini = fenetre.close();
        } else {
            fenetre.menu_exposition()->action_nouvelle()->trigger();
            fini = !vue->mur_garni();
        }
        QCOMPARE(dialogues.questions, change ? 1 : 0);
        QCOMPARE(fini, termine);
        QCOMPARE(QFileInfo(chemin).isFile(), enregistre);
        // A normal end or a new exhibition leaves no autosave behind.
        QCOMPARE(QFileInfo(chemin_autosauvegarde()).isFile(), !termine);
        if (!termine) // cancelled: the work stays, still unsaved
            QVERIFY(fenetre.gestion_exposition()->suivi()->modifie());
    }

    void le_nettoyage_garde_l_autosauvegarde()
    {
        const QString rep = repertoire_donnees();
        // The autosave, a temporary of it with six characters at the end, and a look-alike with
        // five, ".garde", which must stay.
        for (const char *nom :
             {"exposition_autosauvegarde.tolvani", "exposition_autosauvegarde.tolvani.aB3dE9",
              "exposition_autosauvegarde.tolvani.garde"}) {
            QFile f(rep + '/' + nom);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("x");
        }
        dialogues.oui = false; // declined: the autosave then goes
        {
            // Building the window is enough both to clean up and to ask about the autosave, so the
            // checks can follow at once.
            TOLVANI_GUI fenetre;
            QCOMPARE(dialogues.questions_oui_non, 1);
        }
        QVERIFY(!QFile::exists(rep + "/exposition_autosauvegarde.tolvani.aB3dE9"));
        QVERIFY(QFile::exists(rep + "/exposition_autosauvegarde.tolvani.garde"));
        // The same rule on a plain list: the autosave itself is not a temporary, and
        // a.tolvani.aB3dE9 has a good ending on another file's name.
        QCOMPARE(provisoires_autosauvegarde({"exposition_autosauvegarde.tolvani", "a.tolvani.aB3dE9",
                                             "exposition_autosauvegarde.tolvani.Zz9yY8"}),
                 QStringList{"exposition_autosauvegarde.tolvani.Zz9yY8"});
    }

    void le_redemarrage_garde_l_exposition()
    {
        int lancements = 0;
        // Counts the launches instead of starting a second program, and returns true for a launch
        // that succeeded.
        installer_lanceur_redemarrage([&lancements](const QString &, const QStringList &) {
            ++lancements;
            return true;
        });
        QImage avant;
        {
            TOLVANI_GUI fenetre;
            MonGraphiqueVueMur *vue = vue_de(fenetre);
            vue->changer_de_mur();
            vue->fonction_panneau();
            vue->fonction_texte();
            // The new text comes selected; a restarted program selects nothing.
            vue->scene()->clearSelection();
            // Drawn before the restart, to be compared with the wall that the second window
            // restores.
            avant = rendu_du_mur(vue->scene());
            redemarrer();
            QCOMPARE(lancements, 1);
            QVERIFY(QFileInfo(chemin_autosauvegarde()).isFile());
        }
        // Also takes the place of the launcher above, which holds a reference to lancements and
        // must not be called after this test returns.
        installer_lanceur_redemarrage([](const QString &, const QStringList &) { return true; });
        TOLVANI_GUI apres;
        // The restore runs as a job after the window is built, so the wall can be compared only
        // once that job has ended.
        QVERIFY(apres.gestion_exposition()->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, 0);
        // Compares the drawing and not the items; a largest difference of 1 is tolerated instead
        // of asking for identical images.
        QVERIFY(mur_compose::ecart_maximal(rendu_du_mur(vue_de(apres)->scene()), avant) <= 1);
        QCOMPARE(apres.windowTitle(), QStringLiteral("Sans titre* - TolVani"));
    }

    // Kept one per line in the recent list: a name with a line break is
    // refused where it is chosen, before anything is written or replaced.
    void nom_a_saut_de_ligne_refuse()
    {
        TOLVANI_GUI fenetre;
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        vue->fonction_panneau();
        // Listens to the shared Signalement object. Its count grows with each refusal below: one
        // for the save, then two more for the openings.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        const QString coupe = fichiers.filePath(QStringLiteral("ligne\nsuite.tolvani"));
        dialogues.sauvegarde = coupe;
        QVERIFY(!gestion->enregistrer_sous());
        QVERIFY(!QFileInfo::exists(coupe));
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().first().toString().contains(QStringLiteral("retour à la ligne")),
                 qPrintable(echecs.first().first().toString()));
        QVERIFY(gestion->recentes().isEmpty());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("Sans titre* - TolVani"));

        // The same exhibition under an ordinary name, then copied to the other.
        const QString ordinaire = fichiers.filePath(QStringLiteral("ordinaire.tolvani"));
        dialogues.sauvegarde = ordinaire;
        QVERIFY(gestion->enregistrer_sous());
        // Copied outside the program, which would refuse to write under that name. The contents
        // are good, so the name alone can cause the refusal.
        QVERIFY(QFile::copy(ordinaire, coupe));
        // Leaves an unsaved change, which shows in the star at the end: a refused opening must not
        // replace the wall or clear the mark.
        vue->fonction_texte();
        dialogues.ouverture = coupe;
        dialogues.choix = ChoixEnregistrement::ne_pas_enregistrer;
        QVERIFY(!gestion->ouvrir());
        // The recent list is a second way in and must refuse the name as well, even when the path
        // is passed directly.
        QVERIFY(!gestion->ouvrir_recente(coupe));
        QCOMPARE(echecs.size(), 3);
        QCOMPARE(gestion->recentes(), QStringList{ordinaire});
        // Checked in storage as well as in memory: a path holding a line break would come back
        // from it as two entries.
        QCOMPARE(lire_donnee(cle::expositions_recentes).value(), QStringList{ordinaire});
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("ordinaire* - TolVani"));
        QFile::remove(coupe);
    }

    // A file whose stored paths hold a line break is refused as a whole.
    void chemin_enregistre_a_saut_de_ligne_refuse_data()
    {
        QTest::addColumn<QString>("champ");
        QTest::newRow("original d'une oeuvre") << "chemin_original";
        QTest::newRow("registre") << "registre";
        QTest::newRow("oeuvres chargées") << "oeuvres_chargees";
        QTest::newRow("oeuvres supprimées") << "oeuvres_supprimees";
    }
    void chemin_enregistre_a_saut_de_ligne_refuse()
    {
        QFETCH(QString, champ);
        TOLVANI_GUI fenetre;
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        vue->changer_de_mur();
        mur_compose::accrocher(*vue, mur_compose::ecrire_oeuvre(fichiers.path(), QStringLiteral("o.png"),
                                                                {64, 48}, QColor(200, 30, 30)));
        const QString coupe = QStringLiteral("/images/ligne\nsuite.png");
        EtatMur etat = etat_du_mur(*vue);
        // Well formed, ordinary paths: read back.
        const QString chemin = fichiers.filePath(QStringLiteral("stocke.tolvani"));
        // The same state with ordinary paths is written and read back first, so the refusal later
        // can come only from the field changed in between.
        QVERIFY(ecrire_fichier_exposition(etat, chemin));
        QVERIFY(lire_fichier_exposition(chemin).etat);

        if (champ == QLatin1String("chemin_original")) {
            // Elements without an original file keep their empty path; the artwork hung above
            // provides one that is not empty.
            for (ElementMur &e : etat.elements)
                if (!e.chemin_original.isEmpty())
                    e.chemin_original = coupe;
        } else if (champ == QLatin1String("registre")) {
            // first() needs an entry, and the check also shows that the artwork hung above was
            // registered.
            QVERIFY(!etat.registre.isEmpty());
            etat.registre.first().chemin = coupe;
        } else if (champ == QLatin1String("oeuvres_chargees")) {
            etat.oeuvres_chargees << coupe + QLatin1Char('\n');
        } else {
            etat.oeuvres_supprimees << coupe + QLatin1Char('\n');
        }
        // Writing accepts such a path; it is the reading that refuses the whole file and gives no
        // state, only a reason.
        QVERIFY(ecrire_fichier_exposition(etat, chemin));
        const LectureExposition lecture = lire_fichier_exposition(chemin);
        QVERIFY(!lecture.etat);
        QVERIFY2(lecture.raison.contains(QStringLiteral("retour à la ligne")), qPrintable(lecture.raison));

        dialogues.choix = ChoixEnregistrement::ne_pas_enregistrer;
        // Noted before the attempt: a refused opening must leave both the list in memory and the
        // stored one as they were.
        const QStringList chargees = vue->oeuvres_chargees();
        QVERIFY(!fenetre.gestion_exposition()->ouvrir_fichier(chemin));
        QCOMPARE(vue->oeuvres_chargees(), chargees);
        QCOMPARE(lire_donnee(cle::capture_oeuvres_chargees).value(), chargees);
    }

    // A restored autosave goes on with its file, on its wall: the title names
    // the file, Ctrl+S writes it, and phase 1's combo box shows the wall.
    void reprise_avec_son_fichier_et_son_mur()
    {
        const QString chemin = fichiers.filePath(QStringLiteral("salle_huit.tolvani"));
        // Run again after init() to prepare the data for another wall than the usual one.
        mur_compose::preparer(QStringLiteral("mur_008"));
        {
            TOLVANI_GUI fenetre;
            MonGraphiqueVueMur *vue = vue_de(fenetre);
            ecrire_donnee(cle::choix_du_mur, QStringLiteral("mur_008")); // the start forgot the last choice
            vue->changer_de_mur();
            QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_008"));
            vue->fonction_panneau();
            dialogues.sauvegarde = chemin;
            fenetre.menu_exposition()->action_enregistrer()->trigger();
            QTRY_COMPARE(fenetre.windowTitle(), QStringLiteral("salle_huit - TolVani"));
            vue->fonction_texte();
            // Writes at once instead of after the usual delay, so the text added since the save is
            // in the autosave before the window goes.
            QVERIFY(fenetre.gestion_exposition()->sauvegarde_automatique()->ecrire_maintenant());
        } // gone without a normal end, as after a kill
        // Destroying the window does not remove the autosave, which is what lets a scope stand for
        // a killed run.
        QVERIFY(QFileInfo(chemin_autosauvegarde()).isFile());

        dialogues.oui = true;
        dialogues.sauvegarde.clear(); // any question of a name would save nothing
        TOLVANI_GUI apres;
        QVERIFY(apres.gestion_exposition()->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, 1);
        MonGraphiqueVueMur *vue = vue_de(apres);
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_008"));
        auto *combo = apres.findChild<QComboBox *>(QStringLiteral("combo_choix_mur"));
        QVERIFY(combo);
        // The positions start at 0, so mur_008 is at 7. The combo box must agree with the wall
        // restored, not with an earlier choice.
        QCOMPARE(combo->currentIndex(), 7);
        QCOMPARE(lire_texte(cle::choix_du_mur).value_or(QString()), QStringLiteral("mur_008"));
        QCOMPARE(apres.windowTitle(), QStringLiteral("salle_huit* - TolVani"));
        // This text was added after the save: finding it shows that the wall comes from the
        // autosave and not from salle_huit.tolvani.
        QCOMPARE(compter(vue, QGraphicsTextItem::Type), 1);

        apres.menu_exposition()->action_enregistrer()->trigger();
        QTRY_COMPARE(apres.windowTitle(), QStringLiteral("salle_huit - TolVani"));
        QCOMPARE(dialogues.questions, 0);
        // Once the work is in its own file, the autosave has no more reason to exist and is gone.
        QVERIFY(!QFileInfo(chemin_autosauvegarde()).isFile());
    }

    // A large autosave is read beside the interface: the window is built at
    // once and answers while it reads; then the wall is the file's, unsaved,
    // going on with the file the autosave names.
    void reprise_lue_a_cote_de_l_interface()
    {
        const QString origine = fichiers.filePath(QStringLiteral("grande.tolvani"));
        QVERIFY(laisser_grande_autosauvegarde(origine));
        // Read here directly as well, to have the state that the restored wall must equal at the
        // end.
        const LectureExposition lue = lire_fichier_exposition(chemin_autosauvegarde());
        QVERIFY2(lue.etat, qPrintable(lue.raison));
        dialogues.oui = true;
        TOLVANI_GUI fenetre;
        fenetre.show();
        QCOMPARE(dialogues.questions_oui_non, 1);
        GestionExposition *gestion = fenetre.gestion_exposition();
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        // Checked before any wait: the job is under way and the wall still empty, so building the
        // window did not wait for the reading to end.
        QVERIFY(gestion->travail());
        QVERIFY(!vue->mur_garni());
        QVERIFY(fenetre.indicateur_travail()->en_cours());
        QCOMPARE(fenetre.indicateur_travail()->barre()->accessibleName(),
                 QStringLiteral("Restauration de l'exposition non enregistrée…"));
        // As during any job: the file entries wait, a request is refused and said.
        QVERIFY(!fenetre.menu_exposition()->action_ouvrir()->isEnabled());
        QVERIFY(!gestion->demander_enregistrement());
        QCOMPARE(fenetre.statusBar()->currentMessage(),
                 QStringLiteral("Une exposition est déjà en cours d'ouverture ou d'enregistrement"));

        QPushButton *bouton = fenetre_reactive::bouton_page_suivante(fenetre);
        QVERIFY(bouton);
        fenetre_reactive::Cliqueur cliqueur(bouton);
        cliqueur.arreter_au(gestion);
        // Connected before the event loop gets to run, so the end of the job cannot be missed.
        QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
        cliqueur.commencer();
        QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 120000);
        QVERIFY(fins_travail.first().first().toBool());
        QVERIFY(cliqueur.traites_a_la_fin >= 1);
        // At the end of the job at most one click may still be waiting: 40 posted and 39 handled
        // passes, 38 handled fails. A longer queue would mean that the interface had been held up.
        QVERIFY2(cliqueur.postes_a_la_fin - cliqueur.traites_a_la_fin <= 1,
                 qPrintable(QStringLiteral("%1 postés, %2 traités")
                                .arg(cliqueur.postes_a_la_fin)
                                .arg(cliqueur.traites_a_la_fin)));

        QVERIFY(memes_etats(etat_du_mur(*vue), *lue.etat));
        QCOMPARE(gestion->chemin(), origine);
        // The restored work is in the autosave but not in the file it names, so it counts as
        // unsaved.
        QVERIFY(gestion->suivi()->modifie());
        QCOMPARE(fenetre.windowTitle(), QStringLiteral("grande* - TolVani"));
        // Not an opening of the autosave file: no recent entry, no line for it.
        QVERIFY(gestion->recentes().isEmpty());
        const QString journal = CapterCommandesTolVani::contenu();
        QVERIFY(journal.contains(QStringLiteral("(* Action) Exposition non enregistrée restaurée\n")));
        QVERIFY(
            !journal.contains(QStringLiteral("(* Action) Exposition ouverte : ") + chemin_autosauvegarde()));
        // Restoring does not use the autosave up: it stays while the work is unsaved, and a second
        // crash would lose nothing of it.
        QVERIFY(QFileInfo(chemin_autosauvegarde()).isFile());
        QVERIFY(fenetre.menu_exposition()->action_ouvrir()->isEnabled());
        QVERIFY(!fenetre.indicateur_travail()->en_cours());
    }

    // Stopped, or the window left while it reads: the wall stays as it was,
    // the autosave stays byte for byte and is offered again at the next start.
    void reprise_interrompue_data()
    {
        QTest::addColumn<QString>("interruption");
        QTest::newRow("Arrêter") << "Arrêter";
        QTest::newRow("fermeture") << "fermeture";
        QTest::newRow("Quitter") << "Quitter";
    }
    void reprise_interrompue()
    {
        QFETCH(QString, interruption);
        QVERIFY(laisser_grande_autosauvegarde(QString()));
        // Kept for a comparison byte by byte, since an autosave written again with the same
        // contents could still differ.
        const QByteArray avant = octets_de(chemin_autosauvegarde());
        dialogues.oui = true;
        {
            TOLVANI_GUI fenetre;
            fenetre.show();
            GestionExposition *gestion = fenetre.gestion_exposition();
            MonGraphiqueVueMur *vue = vue_de(fenetre);
            QVERIFY(gestion->travail());
            if (interruption == QLatin1String("Arrêter")) {
                QSignalSpy fins_travail(gestion, &GestionExposition::travail_termine);
                // The space key presses the button, as a user at the keyboard would.
                QTest::keyClick(fenetre.indicateur_travail()->bouton_arreter(), Qt::Key_Space);
                QTRY_COMPARE_WITH_TIMEOUT(fins_travail.size(), 1, 60000);
                // The signal's first argument tells a finished job from one that was stopped,
                // false here.
                QVERIFY(!fins_travail.first().first().toBool());
                QCOMPARE(fenetre.statusBar()->currentMessage(),
                         QStringLiteral("Restauration arrêtée : le mur n'a pas changé"));
                QCOMPARE(fenetre.windowTitle(), QStringLiteral("TolVani"));
                // The wall was not touched, so there is nothing unsaved and the close further down
                // asks no question.
                QVERIFY(!gestion->suivi()->modifie());
                QVERIFY(fenetre.menu_exposition()->action_ouvrir()->isEnabled());
                QCOMPARE(octets_de(chemin_autosauvegarde()), avant);
                // Then left as usual.
                QVERIFY(fenetre.close());
            } else if (interruption == QLatin1String("fermeture")) {
                QVERIFY(fenetre.close());
            } else {
                action_quitter(fenetre)->trigger();
                QCOMPARE(fins, 1);
            }
            // Leaving must also end the job, with the wall still empty, whichever way was taken.
            QVERIFY(!gestion->travail());
            QVERIFY(!vue->mur_garni());
            QCOMPARE(dialogues.questions, 0);
        }
        // Read again after the window is destroyed, so its destruction is covered too.
        QCOMPARE(octets_de(chemin_autosauvegarde()), avant);
        dialogues.oui = false;
        TOLVANI_GUI ensuite;
        // One question for each window of this test. It was declined the second time, so no new
        // reading starts.
        QCOMPARE(dialogues.questions_oui_non, 2);
    }

    // After a configuration restart, no question: the wall comes back with
    // the file it was saved to, unsaved only when it was before the restart.
    void redemarrage_avec_le_fichier_de_l_exposition_data()
    {
        QTest::addColumn<bool>("modifiee");
        QTest::newRow("enregistrée") << false;
        QTest::newRow("modifiée depuis") << true;
    }
    void redemarrage_avec_le_fichier_de_l_exposition()
    {
        QFETCH(bool, modifiee);
        installer_lanceur_redemarrage([](const QString &, const QStringList &) { return true; });
        const QString chemin = fichiers.filePath(QStringLiteral("salle.tolvani"));
        // Both rows use this name in a folder that lasts for the whole run, so the file of the
        // first must not be found by the second.
        QFile::remove(chemin);
        QImage avant;
        {
            TOLVANI_GUI fenetre;
            MonGraphiqueVueMur *vue = vue_de(fenetre);
            vue->changer_de_mur();
            vue->fonction_panneau();
            dialogues.sauvegarde = chemin;
            QVERIFY(fenetre.gestion_exposition()->enregistrer());
            if (modifiee)
                vue->fonction_texte();
            // A new item comes selected; a restarted program selects nothing.
            vue->scene()->clearSelection();
            avant = rendu_du_mur(vue->scene());
            redemarrer();
            // The autosave is there in both rows: a restart hands the wall over through it even
            // when nothing was unsaved.
            QVERIFY(QFileInfo(chemin_autosauvegarde()).isFile());
        }
        // No answer is left for a question about a file name, so the path found below must have
        // come from the autosave.
        dialogues.sauvegarde.clear();
        TOLVANI_GUI apres;
        GestionExposition *gestion = apres.gestion_exposition();
        QVERIFY(gestion->travail());
        QVERIFY(gestion->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, 0);
        QVERIFY(mur_compose::ecart_maximal(rendu_du_mur(vue_de(apres)->scene()), avant) <= 1);
        QCOMPARE(gestion->chemin(), chemin);
        QCOMPARE(gestion->suivi()->modifie(), modifiee);
        // The expected title is built from the path and the mark, with a star in the second row
        // and none in the first.
        QCOMPARE(apres.windowTitle(), titre_fenetre(chemin, modifiee));
        QCOMPARE(gestion->recentes(), QStringList{chemin});
        // The restart mark has been used up, so it cannot make a later start restore the wall
        // without asking.
        QVERIFY(!donnee_presente(QLatin1String(cle::redemarrage_avec_exposition)));
    }

    void kill_9_pendant_la_composition()
    {
        QProcess enfant;
        // Keeps the child's errors out of sortie, where the words are looked for; they are added
        // to the message when a wait fails.
        enfant.setProcessChannelMode(QProcess::SeparateChannels);
        enfant.start(QCoreApplication::applicationFilePath(), {"--enfant-composition"});
        QVERIFY(enfant.waitForStarted(30000));
        QString sortie;
        // A pipe may deliver the text in pieces, even in the middle of a word, so the pieces are
        // joined until the last word is complete.
        while (!sortie.contains(QLatin1String("DERNIER"))) {
            QVERIFY2(enfant.waitForReadyRead(60000), qPrintable(sortie + enfant.readAllStandardError()));
            sortie += QString::fromUtf8(enfant.readAllStandardOutput());
        }
        QVERIFY(sortie.contains(QLatin1String("ECRIT")));
        enfant.kill(); // SIGKILL: no clean-up of any kind
        QVERIFY(enfant.waitForFinished(30000));
        // Shows that the signal ended the child, so none of its normal end code had a chance to
        // run.
        QCOMPARE(enfant.exitStatus(), QProcess::CrashExit);
        QVERIFY(QFileInfo(chemin_autosauvegarde()).isFile());

        dialogues.oui = true;
        TOLVANI_GUI fenetre;
        QVERIFY(fenetre.gestion_exposition()->attendre_travail());
        QCOMPARE(dialogues.questions_oui_non, 1);
        MonGraphiqueVueMur *vue = vue_de(fenetre);
        QCOMPARE(vue->mur_affiche_actuel(), QStringLiteral("mur_001"));
        // At least one panel and not exactly two: the second was added just before the kill and
        // may not have been saved. The artwork and the text were written before "ECRIT", so their
        // counts are exact.
        QVERIFY(compter(vue, QGraphicsPathItem::Type) >= 1);
        QCOMPARE(compter(vue, MonGraphiquePixmapItemOeuvre::Type), 1);
        QCOMPARE(compter(vue, QGraphicsTextItem::Type), 1);
        QCOMPARE(vue->registre().size(), 1);
        QCOMPARE(vue->oeuvres_chargees().size(), 1);
        QVERIFY(fenetre.gestion_exposition()->suivi()->modifie());
    }
};

int main(int argc, char **argv)
{
    // Comes before the QApplication, as the child builds its own. The test starts this same binary
    // with the argument, which is why main() is written by hand.
    if (argc > 1 && QByteArray(argv[1]) == "--enfant-composition")
        return enfant_composition(argc, argv);
    QApplication application(argc, argv);
    TestExpositionFenetre test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_exposition_fenetre.moc"
