/*
 * Checks that the program speaks English throughout once the en_US catalogue is loaded, both in
 * what it shows and in the labels it reads back from its data folder. The catalogue is set once,
 * before the other tests, and serves them all. Tests that build the main window empty the data
 * folder first, so that settings stored by an earlier test cannot alter the texts. Displayed texts
 * are gathered from the widget tree, then passed through the translation again: one that still
 * changes was left in French. The remaining tests give stored labels, English and French, to the
 * functions that interpret them.
 */
#include "acces_donnees.h"
#include "cles_donnees.h"
#include "demarrage.h"
#include "dialogues.h"
#include "elements_mur.h"
#include "fabrique_tolvani_gui.h"
#include "historique_mur.h"
#include "reglages.h"
#include "tolvani_gui.h"
#include "traduction.h"
#include "traitement_image_oeuvre.h"
#include "types_panneaux.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QtTest>

namespace {

// Every text a page shows in its buttons, labels, group titles, lists, tool
// tips and accessible names.
QStringList textes_affiches(QWidget *page)
{
    QStringList textes;
    // The search goes down through all levels and includes hidden widgets, but not the page
    // itself.
    for (QWidget *w : page->findChildren<QWidget *>()) {
        textes << w->toolTip() << w->accessibleName();
        if (auto *b = qobject_cast<QAbstractButton *>(w))
            textes << b->text();
        else if (auto *l = qobject_cast<QLabel *>(w))
            textes << l->text();
        else if (auto *g = qobject_cast<QGroupBox *>(w))
            textes << g->title();
        else if (auto *c = qobject_cast<QComboBox *>(w))
            for (int i = 0; i < c->count(); ++i)
                textes << c->itemText(i);
    }
    // Many widgets have no tool tip or accessible name; dropping the empty entries lets a caller
    // use isEmpty to detect a page where nothing was read.
    textes.removeAll(QString());
    return textes;
}

// A French source text that the English catalogue would still change.
QStringList textes_francais(const QStringList &textes)
{
    QStringList francais;
    for (const QString &texte : textes) {
        const QByteArray source = texte.toUtf8();
        // An English text is not a source text, so it should come back unchanged: "Font choice"
        // stays as it is, while "Choix police" would become "Font choice" and is therefore
        // reported.
        if (traduire(source.constData()) != texte)
            francais << texte;
    }
    return francais;
}

// Removes the folder itself along with its contents, which is why tests that write a setting
// directly call preparer_repertoire_donnees first.
void vider_repertoire_donnees()
{
    QDir(repertoire_donnees()).removeRecursively();
}

} // namespace

// The interface with the English catalogue the build compiles (the tests run
// from the program folder, which holds "locale").
class TestInterfaceAnglaise : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this slot before the others and skips them if it fails, so a catalogue that was
    // not found shows up here as one clear failure.
    void initTestCase()
    {
        initialiser_catalogue(QStringLiteral("en_US"));
        QCOMPARE(traduire("Choix police"), QStringLiteral("Font choice"));
    }

    void onglets_et_phases_en_anglais()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        const QStringList attendus{"Design and export", "Loading images", "Font choice", "Colour choice",
                                   "Settings",          "Viewing",        "Command log", "Help/About"};
        // The count is compared first because a failure returns at once, which keeps the loop from
        // reading past the end of the expected list.
        QCOMPARE(onglets->count(), attendus.size());
        for (int i = 0; i < onglets->count(); ++i)
            QCOMPARE(onglets->tabText(i), attendus[i]);

        // The list is found by its object name; changing that name in the window makes findChild
        // return null and stops the test at the next line.
        auto *phases = fenetre.findChild<QComboBox *>(QStringLiteral("liste_menu"));
        QVERIFY(phases);
        const QStringList phases_attendues{
            "Wall selection (phase 1)", "Loading, arranging and setting the artworks (phase 2)",
            "Loading the font, arranging and setting the panels/labels (phase 3)",
            "Adding figures, frames and accessories (phase 4)", "Export/Conversion (phase 5)"};
        QCOMPARE(phases->count(), phases_attendues.size());
        for (int i = 0; i < phases->count(); ++i)
            QCOMPARE(phases->itemText(i), phases_attendues[i]);
    }

    void aucun_texte_francais_sur_les_huit_onglets()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        for (int i = 0; i < onglets->count(); ++i) {
            const QStringList textes = textes_affiches(onglets->widget(i));
            // Without this, a tab from which no text was gathered would pass the French check for
            // the wrong reason.
            QVERIFY2(!textes.isEmpty(), qPrintable(onglets->tabText(i)));
            const QStringList francais = textes_francais(textes);
            QVERIFY2(francais.isEmpty(),
                     qPrintable(onglets->tabText(i) + QStringLiteral(": ") + francais.join(" | ")));
        }
        const QStringList menus = textes_francais(textes_affiches(fenetre.menuBar()));
        QVERIFY2(menus.isEmpty(), qPrintable(menus.join(" | ")));

        // The information page is one document made of several messages.
        auto *info = onglets->widget(7)->findChild<QTextBrowser *>();
        QVERIFY(info);
        // The browser's content is not among the texts textes_affiches reads, so the document is
        // checked on its own, for English headings present and French ones gone.
        const QString document = info->toPlainText();
        for (const char *anglais :
             {"Program version:", "Bundled versions:", "Development:", "DOCUMENTATION / HELP"})
            QVERIFY2(document.contains(QLatin1String(anglais)), anglais);
        for (const char *francais : {"Version du logiciel", "Développement", "AIDE"})
            QVERIFY2(!document.contains(QString::fromUtf8(francais)), francais);
    }

    // "Annuler" is the undo action and the cancel button: two words in English.
    void annuler_selon_son_role()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        QAction *annuler = fenetre.findChild<Fabrique *>()->historique()->action_annuler();
        QCOMPARE(annuler->text(), QStringLiteral("Undo"));

        // The standard question, read while it waits for an answer.
        Dialogues::installer(nullptr);
        QStringList boutons;
        // The question blocks in its own event loop, so the code after the call cannot look at it.
        // A timer keeps firing inside that loop and does the reading there.
        QTimer lecture;
        lecture.setInterval(10);
        connect(&lecture, &QTimer::timeout, [&] {
            auto *boite = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            // The box may not be up yet at the first ticks; the timer then simply tries again 10
            // ms later.
            if (!boite)
                return;
            // Stopped before anything else, so that no further tick can add the button texts a
            // second time.
            lecture.stop();
            for (QAbstractButton *b : boite->buttons())
                boutons << b->text();
            // Clicking the escape button closes the box and lets question_enregistrer return; the
            // answer it gives must be "annuler".
            boite->escapeButton()->click();
        });
        lecture.start();
        const ChoixEnregistrement choix = Dialogues::courant().question_enregistrer(
            &fenetre, "TolVani", traduire("Enregistrer les modifications ?"));
        QCOMPARE(choix, ChoixEnregistrement::annuler);
        // The order of a message box's buttons depends on the platform, so the texts are sorted
        // before the comparison.
        boutons.sort();
        QCOMPARE(boutons, (QStringList{"Cancel", "Don't save", "Save"}));
    }

    // The configuration's pages and the "Ouvrir" buttons of every row of Paths.
    void pages_de_configuration_en_anglais()
    {
        vider_repertoire_donnees();
        TOLVANI_GUI fenetre;
        auto *pages = fenetre.findChild<QTabWidget *>(QStringLiteral("onglets_configuration"));
        QVERIFY(pages);
        QStringList attendues{"Paths (loading and saving)",
                              "Resolution",
                              "Tab display mode",
                              "Intermediate processing",
                              "Style/Appearance",
                              "Arrangement on the wall",
                              "Reset"};
        QCOMPARE(pages->count(), attendues.size());
        for (int i = 0; i < pages->count(); ++i) {
            QCOMPARE(pages->tabText(i), attendues[i]);
            // The accessible name of each page must match its tab's text, so a screen reader
            // announces the same title.
            QCOMPARE(pages->widget(i)->accessibleName(), attendues[i]);
        }
        // The five rows have buttons named ouvrir_repertoire_0 to ouvrir_repertoire_4.
        for (int ligne = 0; ligne < 5; ++ligne) {
            auto *ouvrir =
                fenetre.findChild<QAbstractButton *>(QStringLiteral("ouvrir_repertoire_%1").arg(ligne));
            QVERIFY(ouvrir);
            QCOMPARE(ouvrir->text(), QStringLiteral("Open"));
        }
    }

    // Labels are stored as shown: one written in French means nothing in
    // English, and the reader falls back to the key's default.
    void libelles_stockes_data()
    {
        QTest::addColumn<QString>("stocke");
        // The mode travels as an int, so the enumeration needs no metatype declaration.
        QTest::addColumn<int>("mode");
        QTest::newRow("anglais, texte et icones") << "Text and icons" << int(ModeOnglets::TexteEtIcones);
        QTest::newRow("anglais, icones") << "Icons only" << int(ModeOnglets::IconesUniquement);
        QTest::newRow("anglais, texte") << "Text only" << int(ModeOnglets::TexteUniquement);
        // In English this label matches nothing and gives the default, text only, although it
        // means icons only in French.
        QTest::newRow("francais, icones") << "Icônes uniquement" << int(ModeOnglets::TexteUniquement);
        QTest::newRow("francais, texte et icones") << "Texte et icônes" << int(ModeOnglets::TexteUniquement);
        QTest::newRow("inconnu") << "Ikonen" << int(ModeOnglets::TexteUniquement);
    }
    void libelles_stockes()
    {
        QFETCH(QString, stocke);
        QFETCH(int, mode);
        QCOMPARE(int(mode_onglets(stocke)), mode);
    }

    void mode_onglets_francais_dans_la_fenetre_anglaise()
    {
        vider_repertoire_donnees();
        preparer_repertoire_donnees();
        QVERIFY(ecrire_donnee(cle::affichage_onglets, QStringLiteral("Icônes uniquement")));
        {
            // The inner block destroys the first window before the second setting is written, so
            // the two never exist together.
            TOLVANI_GUI fenetre;
            // The French label is not recognised, so the default mode applies and the tab keeps
            // its text.
            QCOMPARE(fenetre.onglets()->tabText(0), QStringLiteral("Design and export"));
        }
        QVERIFY(ecrire_donnee(cle::affichage_onglets, QStringLiteral("Icons only")));
        TOLVANI_GUI fenetre;
        // With "Icons only" recognised, the tab has no text at all, which shows that the stored
        // value is really used.
        QVERIFY(fenetre.onglets()->tabText(0).isEmpty());
    }

    void resolution_au_choix_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<bool>("au_choix");
        QTest::newRow("anglais") << "Resolution of your choice" << true;
        // An ampersand marks the shortcut letter in Qt button texts. It may be stored with the
        // label, at any word, and must not prevent the match.
        QTest::newRow("anglais, raccourci") << "&Resolution of your choice" << true;
        QTest::newRow("anglais, raccourci 3") << "Resolution of your &choice" << true;
        QTest::newRow("anglais, programmee") << "Programmed resolution" << false;
        QTest::newRow("francais") << "Résolution au choix" << false;
    }
    void resolution_au_choix()
    {
        QFETCH(QString, stocke);
        QFETCH(bool, au_choix);
        QCOMPARE(mode_resolution_au_choix(stocke), au_choix);
    }

    void type_de_panneau()
    {
        // The function returns a pointer into the types_panneaux table, so addresses are compared,
        // and an unknown label gives null.
        QCOMPARE(type_panneau_de_libelle(QStringLiteral("Landscape panel, rounded corners")),
                 &types_panneaux[1]);
        QCOMPARE(type_panneau_de_libelle(QStringLiteral("Panneau format paysage, coins arrondis")), nullptr);

        // A French label left in the data folder: the first type, as with none.
        vider_repertoire_donnees();
        preparer_repertoire_donnees();
        QVERIFY(ecrire_donnee(cle::choix_type_de_panneau_cartel,
                              QStringLiteral("Panneau format paysage, coins arrondis")));
        QCOMPARE(lire_reglages_panneau().type, &types_panneaux[0]);
        QVERIFY(ecrire_donnee(cle::choix_type_de_panneau_cartel,
                              QStringLiteral("Portrait panel, square corners")));
        // Entry 6 differs from the fallback, entry 0, so this proves that the label was read and
        // not replaced by the default.
        QCOMPARE(lire_reglages_panneau().type, &types_panneaux[6]);
    }

    void marque_de_reflet()
    {
        QVERIFY(est_marque_reflet(QStringLiteral("Reflection on the artwork")));
        // As for the resolution, the shortcut mark is ignored; another label, or none, is not a
        // reflection.
        QVERIFY(est_marque_reflet(QStringLiteral("&Reflection on the artwork")));
        QVERIFY(!est_marque_reflet(QStringLiteral("Artwork drop shadow")));
        QVERIFY(!est_marque_reflet(QString()));
    }
};

QTEST_MAIN(TestInterfaceAnglaise)
#include "test_interface_anglaise.moc"
