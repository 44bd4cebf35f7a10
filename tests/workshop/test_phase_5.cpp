// The phase 5 page: export type, the image save with its bar and viewer
// button, the GIF settings and the way back, driven through its real widgets.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "dialogues_essai.h"
#include "fabrique_tolvani_gui.h"
#include "fixtures_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_vue_mur.h"
#include "signalement.h"
#include "tolvani_export_html.h"

#include <QComboBox>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Cuts the journal by length: what stands after the first avant.size() characters was added since
// that snapshot. This relies on the journal only growing in between; a shorter one gives an empty
// string.
QString nouvelles_entrees(const QString &avant)
{
    return CapterCommandesTolVani::contenu().mid(avant.size());
}

// A key without a value reads as "<absent>", so a failed comparison tells a missing key from an
// empty one.
QString valeur(const char *cle)
{
    return lire_texte(QLatin1String(cle)).value_or(QStringLiteral("<absent>"));
}

// Answers the save dialogs with a scripted name ("" = cancel) and closes
// any worker dialog at once.
class DialoguesScriptes final : public DialoguesEssai
{
public:
    QString reponse;
    // Kept in the order asked, so comparing the whole list also proves that no second dialog came
    // up.
    QStringList titres;
    QString nom_fichier_sauvegarde(QWidget *, const QString &titre, const QString &, const QString &) override
    {
        titres << titre;
        return reponse;
    }
    int executer(QDialog *) override { return QDialog::Rejected; }
};

} // namespace

// A new window is built for each test over an emptied data folder, while the scripted dialogs and
// the output folder serve the whole run; tests that save an image therefore use file names of
// their own. Widgets are looked up again at each call, so no pointer is kept from one window to
// the next.
class TestPhase5 final : public QObject
{
    Q_OBJECT

    QTemporaryDir sorties;
    DialoguesScriptes dialogues;
    std::unique_ptr<Fabrique> fabrique;

    QWidget *page() { return fabrique->findChild<QWidget *>(QStringLiteral("menu_stack_5")); }
    // Searches below the phase 5 page only, so a widget of the same name elsewhere in the window
    // is not picked. An unknown name or another type gives null.
    template <typename T> T *controle(const char *nom) { return page()->findChild<T *>(QLatin1String(nom)); }
    QComboBox *types() { return controle<QComboBox>("liste_sauvegarde"); }
    QStackedWidget *pages() { return controle<QStackedWidget>("stack_sauvegarde"); }
    QComboBox *decalage() { return controle<QComboBox>("combo_choix_decalage_gif_anim"); }
    QSpinBox *fps() { return controle<QSpinBox>("spinbox_fps_gif_anim"); }
    QPushButton *visuel() { return controle<QPushButton>("bout_visuel_image_expo"); }
    // The grid is reached through the first group box found in the image page; a layout of another
    // kind would come back as null.
    QGridLayout *grille_image()
    {
        auto *boite = controle<QWidget>("menu_stack_sauv_type_image")->findChild<QGroupBox *>();
        return qobject_cast<QGridLayout *>(boite->layout());
    }
    // Null stands for an empty cell as well as for one holding something other than a widget. The
    // tests use it to tell whether the bar and the viewer button have been placed.
    QWidget *cellule(int ligne, int colonne)
    {
        QLayoutItem *item = grille_image()->itemAtPosition(ligne, colonne);
        return item ? item->widget() : nullptr;
    }
    // Matches the whole text, accents included, and returns the first such button, or null when
    // there is none.
    QPushButton *bouton(const QString &texte)
    {
        for (auto *b : page()->findChildren<QPushButton *>())
            if (b->text() == texte)
                return b;
        return nullptr;
    }
    void choisir_type(int index)
    {
        // The keyboard way: focus the list and step to the entry.
        types()->setFocus();
        // Only one of the two loops runs, depending on which side the entry lies. The index must
        // exist in the list: at either end the arrow no longer moves it and the loop would not
        // finish.
        while (types()->currentIndex() < index)
            QTest::keyClick(types(), Qt::Key_Down);
        while (types()->currentIndex() > index)
            QTest::keyClick(types(), Qt::Key_Up);
    }
    void enregistrer_image()
    {
        // The dialog's answer has to be set in dialogues.reponse beforehand: the save has run when
        // the click returns, and the tests look at the file and the keys straight away.
        QTest::mouseClick(bouton(QStringLiteral("Enregistrer image")), Qt::LeftButton);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_phase_5"));
        QVERIFY(sorties.isValid());
        // The installed object is a member of this test, so cleanupTestCase() withdraws it before
        // it is destroyed.
        Dialogues::installer(&dialogues);
    }

    void cleanupTestCase() { Dialogues::installer(nullptr); }

    void init()
    {
        // The order matters: the folder is emptied first, so no key survives from the test before,
        // and the screen keys, the wall and the old GIF choices are written before the window is
        // built.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        // What an earlier run chose: the page starts from its own values.
        ecrire_donnee(cle::choix_decalage_gif_anime, "25");
        // 25 and 60 differ from the start values 10 and 15, so a page that took over the stored
        // choices would fail reglages_gif_au_depart().
        ecrire_donnee(cle::choix_fps_gif_anime, "60");
        dialogues.reponse.clear();
        dialogues.titres.clear();
        fabrique = std::make_unique<Fabrique>();
        fabrique->resize(1600, 900);
        fabrique->show();
        // Entries count from 0, so index 4 is phase 5.
        fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->setCurrentIndex(4);
        fabrique->vue_mur()->afficher_mur();
    }

    // The window goes before the next init() removes the data folder under it.
    void cleanup() { fabrique.reset(); }

    void page_au_depart()
    {
        // The order is part of the check: an entry's index in this list is also the index of the
        // stacked page it shows, and there are five of both.
        const QStringList attendus = {
            QStringLiteral("Exporter l'exposition sous la forme d'une image"),
            QStringLiteral("Exporter l'exposition sous la forme d'un gif animé"),
            QStringLiteral("Exporter l'exposition sous la forme d'un fichier html ou pdf"),
            QStringLiteral("Exporter l'exposition sous la forme d'une vidéo"),
            QStringLiteral("Plan d'accrochage (PDF)"),
        };
        QCOMPARE(types()->count(), attendus.size());
        for (int i = 0; i < attendus.size(); ++i) {
            QCOMPARE(types()->itemText(i), attendus[i]);
            QVERIFY(!types()->itemIcon(i).isNull());
        }
        QCOMPARE(types()->minimumHeight(), 36);
        QCOMPARE(types()->iconSize(), QSize(36, 36));
        QCOMPARE(pages()->count(), 5);
        QCOMPARE(pages()->currentIndex(), 0);
        QVERIFY(qobject_cast<Tolvani_Export_Html *>(pages()->widget(2)));
        QVERIFY(pages()->widget(3)->findChild<QLabel *>());
        QCOMPARE(pages()->widget(3)->findChild<QLabel *>()->text(),
                 QStringLiteral("Cette fonctionnalité n'est pas encore disponible."));

        // Before any save the image page offers only its button.
        QVERIFY(bouton(QStringLiteral("Enregistrer image"))->isVisible());
        // isHidden() asks about the button itself, whereas isVisible() also depends on its parents
        // and would be false on any page not shown.
        QVERIFY(visuel()->isHidden());
        QVERIFY(!cellule(0, 1));
        QVERIFY(!cellule(0, 2));
        QVERIFY(page()->findChildren<QProgressBar *>().isEmpty());
    }

    void reglages_gif_au_depart()
    {
        // Building the page rewrites the start values and journals nothing.
        QCOMPARE(valeur(cle::choix_decalage_gif_anime), QStringLiteral("10"));
        QCOMPARE(valeur(cle::choix_fps_gif_anime), QStringLiteral("15"));
        // The window was built in init(), before a snapshot could be taken, so the whole journal
        // is searched. "gif animé" stands in both the offset's and the rate's journal line, and
        // one search rules out both.
        QVERIFY(!CapterCommandesTolVani::contenu().contains(QStringLiteral("gif animé")));
        QCOMPARE(decalage()->count(), 4);
        const QStringList entrees = {"25", "20", "10", "5"};
        for (int i = 0; i < entrees.size(); ++i)
            QCOMPARE(decalage()->itemText(i), entrees[i]);
        QCOMPARE(decalage()->currentText(), QStringLiteral("10"));
        QCOMPARE(decalage()->minimumHeight(), 36);
        QCOMPARE(decalage()->minimumWidth(), 230);
        QCOMPARE(fps()->value(), 15);
        QCOMPARE(fps()->minimum(), 2);
        QCOMPARE(fps()->maximum(), 120);
        QVERIFY(fps()->toolTip().startsWith(
            QStringLiteral("Permet de définir la fréquence (le nombre d'images/seconde)")));
    }

    void choix_du_decalage_data()
    {
        // Steps are counted from "10", at index 2 of 25, 20, 10, 5: one step down lands on 5, two
        // steps up on 25.
        QTest::addColumn<int>("pas");
        QTest::addColumn<QString>("attendu");
        QTest::newRow("5") << 1 << "5";
        QTest::newRow("20") << -1 << "20";
        QTest::newRow("25") << -2 << "25";
    }

    void choix_du_decalage()
    {
        QFETCH(int, pas);
        QFETCH(QString, attendu);
        choisir_type(1);
        const QString avant = CapterCommandesTolVani::contenu();
        decalage()->setFocus();
        for (int i = 0; i < qAbs(pas); ++i)
            QTest::keyClick(decalage(), pas > 0 ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(decalage()->currentText(), attendu);
        QCOMPARE(valeur(cle::choix_decalage_gif_anime), attendu);
        // Only the end of the journal is compared: the row "25" passes through 20 on its way, and
        // that stop may leave a line of its own.
        QVERIFY(nouvelles_entrees(avant).endsWith(
            QStringLiteral("(* Action) Choix du décalage (en pixels) des images dans le gif animé : %1\n")
                .arg(attendu)));
    }

    void le_decalage_courant_ne_change_rien()
    {
        const QString avant = CapterCommandesTolVani::contenu();
        // The marker is a value the page does not write itself, so storing the setting again would
        // wipe it out. QComboBox emits no change signal for the index it already has.
        ecrire_donnee(cle::choix_decalage_gif_anime, "marqueur");
        decalage()->setCurrentIndex(decalage()->currentIndex());
        QCOMPARE(valeur(cle::choix_decalage_gif_anime), QStringLiteral("marqueur"));
        QCOMPARE(nouvelles_entrees(avant), QString());
    }

    void choix_de_la_frequence_data()
    {
        // For "500" the box takes 5, then 50, and drops the last digit because 500 is over 120,
        // leaving 50. For "1" the text is below the minimum of 2, so it stays unfinished and the
        // value goes back to 15.
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<int>("attendu");
        QTest::newRow("24") << "24" << 24;
        // The box refuses a digit that would pass 120, and an unfinished
        // value falls back to the last one: the range cannot be left.
        QTest::newRow("500") << "500" << 50;
        QTest::newRow("1") << "1" << 15;
    }

    void choix_de_la_frequence()
    {
        QFETCH(QString, saisie);
        QFETCH(int, attendu);
        choisir_type(1);
        const QString avant = CapterCommandesTolVani::contenu();
        fps()->setFocus();
        // Without the selection the typed digits would join the 15 already in the box.
        fps()->selectAll();
        QTest::keyClicks(fps(), saisie);
        // Return ends the entry and Tab then leaves the box: the value must stand after both.
        QTest::keyClick(fps(), Qt::Key_Return);
        QTest::keyClick(fps(), Qt::Key_Tab);
        QCOMPARE(fps()->value(), attendu);
        QCOMPARE(valeur(cle::choix_fps_gif_anime), QString::number(attendu));
        const QString ligne =
            QStringLiteral("(* Action) Choix de la fréquence (images/seconde) du gif animé : %1\n")
                .arg(attendu);
        // The row "1" ends where it began, at 15, so no journal line is demanded for it.
        if (attendu != 15)
            QVERIFY(nouvelles_entrees(avant).endsWith(ligne));
    }

    void frequence_aux_fleches()
    {
        fps()->setFocus();
        QTest::keyClick(fps(), Qt::Key_Up);
        QCOMPARE(valeur(cle::choix_fps_gif_anime), QStringLiteral("16"));
        // At the upper end a further step must stay on 120, not wrap round to 2.
        fps()->setValue(120);
        QTest::keyClick(fps(), Qt::Key_Up);
        QCOMPARE(fps()->value(), 120);
        QCOMPARE(valeur(cle::choix_fps_gif_anime), QStringLiteral("120"));
    }

    void changer_de_type_garde_les_valeurs()
    {
        choisir_type(1);
        QCOMPARE(pages()->currentIndex(), 1);
        // Index 3 is "5". Like 30 for the rate, it differs from the start value, so a reset on the
        // way through the other pages would show.
        decalage()->setCurrentIndex(3);
        fps()->setValue(30);
        // The round ends on 1, so the return to phase 5 below is checked with a page other than
        // the first.
        for (int i : {3, 2, 0, 1}) {
            choisir_type(i);
            QCOMPARE(pages()->currentIndex(), i);
        }
        QCOMPARE(decalage()->currentText(), QStringLiteral("5"));
        QCOMPARE(fps()->value(), 30);
        QCOMPARE(valeur(cle::choix_decalage_gif_anime), QStringLiteral("5"));
        QCOMPARE(valeur(cle::choix_fps_gif_anime), QStringLiteral("30"));

        // Leaving phase 5 and coming back shows the page last chosen.
        auto *phases = fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"));
        phases->setCurrentIndex(0);
        phases->setCurrentIndex(4);
        QCOMPARE(pages()->currentIndex(), 1);
    }

    void enregistrer_image_annule_avant_toute_sauvegarde()
    {
        enregistrer_image();
        QCOMPARE(dialogues.titres, QStringList{QStringLiteral("Enregistrer l'image de l'exposition")});
        // The flag must be present and "0"; a key that was not there would read "<absent>".
        QCOMPARE(valeur(cle::fin_exportation_exposition_image), QStringLiteral("0"));
        QVERIFY(visuel()->isHidden());
        QVERIFY(!cellule(0, 1));
    }

    // The chosen path is kept in a data file read back as its first line.
    void enregistrer_image_a_saut_de_ligne_refuse()
    {
        // Comparing before with after works whether or not the key already had a value.
        const auto avant = lire_donnee(cle::chemin_enregistrement_image_exposition);
        // The spy has to exist before the click, since it records only what is emitted after its
        // creation.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        dialogues.reponse = sorties.filePath(QStringLiteral("ligne\nsuite"));
        enregistrer_image();
        QVERIFY(!QFileInfo::exists(dialogues.reponse + QStringLiteral(".png")));
        QCOMPARE(lire_donnee(cle::chemin_enregistrement_image_exposition), avant);
        QCOMPARE(valeur(cle::fin_exportation_exposition_image), QStringLiteral("0"));
        QCOMPARE(echecs.size(), 1);
        QVERIFY2(echecs.first().first().toString().contains(QStringLiteral("retour à la ligne")),
                 qPrintable(echecs.first().first().toString()));
    }

    void enregistrer_image_montre_barre_et_visuel()
    {
        // The path is given without a suffix; the image is then looked for under the same name
        // with .png added.
        const QString chemin = sorties.filePath(QStringLiteral("expo"));
        dialogues.reponse = chemin;
        enregistrer_image();
        const QImage image(chemin + QStringLiteral(".png"));
        QCOMPARE(image.size(), QSize(2520, 720));
        QCOMPARE(valeur(cle::fin_exportation_exposition_image), QStringLiteral("1"));
        auto *barre = qobject_cast<QProgressBar *>(cellule(0, 1));
        QVERIFY(barre);
        QCOMPARE(barre->minimum(), 0);
        QCOMPARE(barre->maximum(), 100);
        QCOMPARE(cellule(0, 2), visuel());
        QVERIFY(visuel()->isVisible());
        // It fills in about a second, then hides itself.
        QTRY_VERIFY_WITH_TIMEOUT(barre->isHidden(), 5000);

        // From then on every click shows a new bar, even a cancelled one.
        dialogues.reponse.clear();
        // QPointer turns null if the old bar is deleted. A plain pointer could compare equal if
        // the new bar were given the same address.
        QPointer<QProgressBar> ancienne = barre;
        // The flag is still "1" from the save above, which is why this cancelled click shows a bar
        // and the one before any save does not.
        enregistrer_image();
        auto *nouvelle = qobject_cast<QProgressBar *>(cellule(0, 1));
        QVERIFY(nouvelle);
        QVERIFY(nouvelle != ancienne);
        QVERIFY(nouvelle->isVisible());
        QCOMPARE(cellule(0, 2), visuel());
        QVERIFY(visuel()->isVisible());
    }

    void drapeau_autre_que_1_ne_montre_rien_data()
    {
        // Two rows are near misses of "1", with a second line or a trailing space: reading only
        // the first line, or trimming the value, would fail them.
        QTest::addColumn<QString>("drapeau");
        QTest::addColumn<bool>("supprimer");
        QTest::newRow("absent") << "" << true;
        QTest::newRow("deux lignes") << "1\n1" << false;
        QTest::newRow("espace") << "1 " << false;
        QTest::newRow("zéro") << "0" << false;
    }

    void drapeau_autre_que_1_ne_montre_rien()
    {
        QFETCH(QString, drapeau);
        QFETCH(bool, supprimer);
        // An empty value is not the same as no key, so the "absent" row removes the key and leaves
        // its empty text unused.
        if (supprimer)
            supprimer_donnee(cle::fin_exportation_exposition_image);
        else
            ecrire_donnee(cle::fin_exportation_exposition_image, drapeau);
        // init() left the answer empty, so the save is cancelled and the flag keeps the value
        // under test.
        enregistrer_image();
        QVERIFY(!cellule(0, 1));
        QVERIFY(visuel()->isHidden());
    }

    void visuel_mene_au_visionnage()
    {
        dialogues.reponse = sorties.filePath(QStringLiteral("pour_visuel.png"));
        enregistrer_image();
        QSignalSpy onglet(fabrique.get(), &Fabrique::customSignal_onglet_visuel_exposition);
        visuel()->setFocus();
        QTest::keyClick(visuel(), Qt::Key_Space);
        // wait() runs the event loop and counts only a signal emitted after it starts, so the
        // signal must come later than the key event itself.
        QVERIFY(onglet.wait(3000));
        QCOMPARE(onglet.takeFirst().at(0).toInt(), 5);
    }

    void enregistrer_gif_demande_le_fichier()
    {
        choisir_type(1);
        auto *b = bouton(QStringLiteral("Enregistrer le gif animé"));
        QVERIFY(b && b->isVisible());
        QTest::mouseClick(b, Qt::LeftButton);
        // The scripted answer is empty, so the export goes no further than this question.
        QCOMPARE(dialogues.titres, QStringList{QStringLiteral("Enregistrer le gif animé")});
    }

    void navigation_data()
    {
        // Phase 5 is index 4 of the menu, hence 3 for the previous page and 0 for the first.
        QTest::addColumn<QString>("texte");
        QTest::addColumn<int>("index");
        QTest::newRow("précédente") << "Retour page précédente" << 3;
        QTest::newRow("première") << "Retour à la première page" << 0;
    }

    void navigation()
    {
        QFETCH(QString, texte);
        QFETCH(int, index);
        auto *b = bouton(texte);
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(fabrique->findChild<QComboBox *>(QStringLiteral("liste_menu"))->currentIndex(), index);
    }

    void controles_nommes_et_au_clavier()
    {
        // The casts give the braced list one element type, without which the loop could not deduce
        // it.
        for (QWidget *w : {static_cast<QWidget *>(types()), static_cast<QWidget *>(decalage()),
                           static_cast<QWidget *>(fps())}) {
            QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            QVERIFY(w->focusPolicy() & Qt::TabFocus);
        }
        for (auto *b : page()->findChildren<QPushButton *>()) {
            // A button that shows only an icon must carry an accessible name. The tooltip is
            // printed on failure because such a button has neither text nor name to tell it by.
            QVERIFY2(!b->text().isEmpty() || !b->accessibleName().isEmpty(), qPrintable(b->toolTip()));
            QVERIFY(b->focusPolicy() & Qt::TabFocus);
        }
    }
};

QTEST_MAIN(TestPhase5)
#include "test_phase_5.moc"
