// The hanging fields of the selected artwork, driven from the keyboard:
// they follow the selection and the history, each accepted edit is one step,
// and a value the work cannot take is refused beside its field.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "champs_accrochage.h"
#include "dialogues_exposition.h"
#include "elements_mur.h"
#include "exposition.h"
#include "fixtures_mur.h"
#include "historique_mur.h"
#include "initialisation_vips.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "mur_compose.h"
#include "pose_element.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace mur_compose;

// Each test gets a new wall with two works, so that an edit of one can be checked against the
// other. Values are typed into the widgets and read back from the model, the undo stack and the
// log.
class TestChampsAccrochage final : public QObject
{
    Q_OBJECT

    QTemporaryDir images;
    DialoguesExposition dialogues;
    // The history and the fields are both built on this view, so it is created before them and
    // released after them.
    std::unique_ptr<MonGraphiqueVueMur> vue;
    // What keeps the model following the view, as the workshop has it.
    std::unique_ptr<HistoriqueMur> historique;
    std::unique_ptr<ChampsAccrochage> champs;
    // Set again by init for each test, because the works hang on that test's own view.
    MonGraphiquePixmapItemOeuvre *premiere = nullptr;
    MonGraphiquePixmapItemOeuvre *seconde = nullptr;

    // The widgets are looked up by object name at each call, since the fields are rebuilt for each
    // test. Renaming one in the form makes its lookup return null here.
    QComboBox *type() { return champs->findChild<QComboBox *>(QStringLiteral("type_accrochage")); }
    QLineEdit *chute() { return champs->findChild<QLineEdit *>(QStringLiteral("chute_accrochage")); }
    QLineEdit *ecart() { return champs->findChild<QLineEdit *>(QStringLiteral("ecart_crochets")); }
    QLabel *refus_chute() { return champs->findChild<QLabel *>(QStringLiteral("refus_chute")); }
    QLabel *refus_ecart() { return champs->findChild<QLabel *>(QStringLiteral("refus_ecart")); }
    // Reads the model, not the widgets. The item must already be known to the exposition, as the
    // result of the lookup is dereferenced at once.
    AccrochageOeuvre accrochage_de(QGraphicsItem *item)
    {
        return vue->exposition().element(vue->identite_item(item))->details.accrochage;
    }
    // The size in centimetres comes from the wall's measures, the pose and the image's pixels, so
    // that expected values follow the fixture instead of being written out.
    QSizeF taille_de(QGraphicsItem *item)
    {
        const MurExposition &mur = vue->exposition().mur_courant();
        const ElementExposition *e = vue->exposition().element(vue->identite_item(item));
        return taille_en_cm(mur.mesures, e->pose, e->image.size());
    }
    // Types a value and leaves the field with Enter, as a user does.
    void saisir(QLineEdit *champ, const QString &texte)
    {
        champ->setFocus();
        champ->selectAll();
        // Clears the old text by itself, so that the field is emptied even when the new text is
        // empty.
        QTest::keyClick(champ, Qt::Key_Backspace);
        QTest::keyClicks(champ, texte);
        QTest::keyClick(champ, Qt::Key_Return);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(initialiser_vips("test_champs_accrochage"));
        QVERIFY(images.isValid());
        // Installed for the whole run in place of the usual dialogues. The pointer is to a member
        // of this object, which is why cleanupTestCase takes it back.
        Dialogues::installer(&dialogues);
    }

    void cleanupTestCase() { Dialogues::installer(nullptr); }

    void init()
    {
        // The data directory is wiped and prepared again before the view exists, so that no test
        // starts from what an earlier one saved.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        preparer();
        vue = std::make_unique<MonGraphiqueVueMur>();
        vue->afficher_mur();
        // The history must be in place before the works are hung: it carries them into the model,
        // where the helpers above look them up.
        historique = std::make_unique<HistoriqueMur>(vue.get());
        premiere = accrocher(*vue, ecrire_oeuvre(images.path(), QStringLiteral("grande.png"), {600, 450},
                                                 QColor(200, 40, 40)));
        seconde = accrocher(*vue, ecrire_oeuvre(images.path(), QStringLiteral("petite.png"), {300, 300},
                                                QColor(40, 40, 200)));
        QVERIFY(premiere && seconde);
        // Hanging may leave a work selected. The fields are built on an empty selection, which
        // suit_la_selection checks first.
        vue->scene()->clearSelection();
        champs = std::make_unique<ChampsAccrochage>(vue.get());
        champs->show();
    }

    void cleanup()
    {
        // The fields and the history go before the view they were given; the reverse order would
        // leave them with a dead pointer.
        champs.reset();
        historique.reset();
        vue.reset();
    }

    void noms_accessibles()
    {
        QCOMPARE(type()->accessibleName(), QStringLiteral("Type d'accrochage"));
        QCOMPARE(chute()->accessibleName(), QStringLiteral("Chute (cm)"));
        QCOMPARE(ecart()->accessibleName(), QStringLiteral("Écart des crochets (cm)"));
        QCOMPARE(type()->itemText(0), QStringLiteral("un crochet"));
        QCOMPARE(type()->itemText(1), QStringLiteral("deux crochets"));
        // The policy is a set of flags: StrongFocus contains TabFocus, so the bit is tested rather
        // than the whole value.
        for (QWidget *champ : {static_cast<QWidget *>(type()), static_cast<QWidget *>(chute()),
                               static_cast<QWidget *>(ecart())})
            QVERIFY(champ->focusPolicy() & Qt::TabFocus);
    }

    void suit_la_selection()
    {
        // Nothing selected: nothing to edit.
        QVERIFY(champs->oeuvre().isEmpty());
        QVERIFY(!type()->isEnabled());
        QVERIFY(!chute()->isEnabled());
        QVERIFY(!ecart()->isEnabled());

        selectionner(*vue, premiere);
        QCOMPARE(champs->oeuvre(), vue->identite_item(premiere));
        QVERIFY(type()->isEnabled());
        // Index 0 is one hook and index 1 two hooks, the order checked in noms_accessibles.
        QCOMPARE(type()->currentIndex(), 0);
        QCOMPARE(chute()->text(), QStringLiteral("5,0"));
        // One hook: no spacing to give.
        QVERIFY(!ecart()->isEnabled());

        selectionner(*vue, seconde);
        QCOMPARE(champs->oeuvre(), vue->identite_item(seconde));
        vue->scene()->clearSelection();
        QVERIFY(champs->oeuvre().isEmpty());
    }

    void chaque_saisie_une_etape()
    {
        selectionner(*vue, premiere);
        PileCommandes &pile = vue->exposition().pile();
        // Steps are counted from here, so whatever init left on the stack does not matter.
        const int etapes = pile.count();
        QSignalSpy modifie(vue.get(), &MonGraphiqueVueMur::mur_modifie);
        // Kept for its length: later only the text added after this point is searched.
        const QString journal = CapterCommandesTolVani::contenu();

        type()->setFocus();
        // The arrow key moves the list from one hook to two, going through the widget's own
        // keyboard handling rather than setting the index.
        QTest::keyClick(type(), Qt::Key_Down);
        QCOMPARE(accrochage_de(premiere).type, TypeAccrochage::deux_crochets);
        QCOMPARE(pile.count(), etapes + 1);
        QCOMPARE(pile.undoText(), QStringLiteral("le réglage de l'accrochage"));
        QVERIFY(ecart()->isEnabled());
        // Empty: the default spacing, shown as such.
        QCOMPARE(ecart()->text(), QString());
        // The default spacing is two thirds of the work's width, with a decimal comma: a work 90
        // cm wide would show 60,0.
        QVERIFY(ecart()->placeholderText().contains(
            QString::number(taille_de(premiere).width() * 2 / 3, 'f', 1).replace('.', ',')));

        saisir(chute(), QStringLiteral("7,5"));
        QCOMPARE(accrochage_de(premiere).chute_cm, 7.5);
        QCOMPARE(pile.count(), etapes + 2);
        // A point is accepted as well as a comma. The field then rewrites the value with a comma,
        // as checked below.
        saisir(ecart(), QStringLiteral("10.5"));
        QCOMPARE(accrochage_de(premiere).ecart_cm, std::optional<double>(10.5));
        QCOMPARE(pile.count(), etapes + 3);
        QCOMPARE(ecart()->text(), QStringLiteral("10,5"));
        // Three accepted edits, three signals: the view reports each one once.
        QCOMPARE(modifie.count(), 3);
        QVERIFY(CapterCommandesTolVani::contenu()
                    .mid(journal.size())
                    .contains(QStringLiteral(
                        "(* Action) Accrochage de l'oeuvre : deux crochets, chute 7,5 cm, écart 10,5 cm")));
        // The other work keeps its own.
        QCOMPARE(accrochage_de(seconde), AccrochageOeuvre());

        // The same value again changes nothing.
        saisir(ecart(), QStringLiteral("10,5"));
        // Without this rule, confirming an unchanged field would add a step whose undo shows
        // nothing.
        QCOMPARE(pile.count(), etapes + 3);

        // Undo, step by step: the fields show what is put back.
        pile.undo();
        // The spacing returns to unset, not to a number, so the field is empty and its placeholder
        // shows the default again.
        QCOMPARE(ecart()->text(), QString());
        pile.undo();
        QCOMPARE(chute()->text(), QStringLiteral("5,0"));
        pile.undo();
        QCOMPARE(type()->currentIndex(), 0);
        // Undoing the type brings back one hook, and with it the disabled spacing field.
        QVERIFY(!ecart()->isEnabled());
        QCOMPARE(accrochage_de(premiere), AccrochageOeuvre());
        pile.redo();
        QCOMPARE(type()->currentIndex(), 1);
    }

    void refus_data()
    {
        // The flag picks the field: true for the spacing, false for the drop. The reason is the
        // start of the expected message.
        QTest::addColumn<bool>("champ_ecart");
        QTest::addColumn<QString>("saisie");
        QTest::addColumn<QString>("raison");
        QTest::newRow("chute négative") << false << "-2"
                                        << "la chute doit être un nombre positif de centimètres";
        QTest::newRow("chute illisible") << false << "beaucoup"
                                         << "« beaucoup » n'est pas un nombre de centimètres";
        // The limit is the work's own size: its height for the drop, its width for the spacing.
        QTest::newRow("chute plus haute que l'oeuvre") << false << "900"
                                                       << "la chute dépasse la hauteur de l'oeuvre";
        QTest::newRow("écart nul")
            << true << "0"
            << "l'écart des crochets doit être un nombre de centimètres plus grand que zéro";
        QTest::newRow("écart plus large que l'oeuvre")
            << true << "900"
            << "l'écart des crochets dépasse la largeur de l'oeuvre";
        // Qt reads "nan" as a number, and comparisons with it are false: a check written as "value
        // <= 0" would let it through.
        QTest::newRow("écart NaN")
            << true << "nan"
            << "l'écart des crochets doit être un nombre de centimètres plus grand que zéro";
    }

    void refus()
    {
        QFETCH(bool, champ_ecart);
        QFETCH(QString, saisie);
        QFETCH(QString, raison);
        selectionner(*vue, premiere);
        // Two hooks first, because the spacing field is disabled with one. This is a step too, so
        // the stack is counted after it.
        type()->setFocus();
        QTest::keyClick(type(), Qt::Key_Down);
        PileCommandes &pile = vue->exposition().pile();
        const int etapes = pile.count();
        const AccrochageOeuvre avant = accrochage_de(premiere);
        const QString journal = CapterCommandesTolVani::contenu();

        saisir(champ_ecart ? ecart() : chute(), saisie);
        QLabel *etiquette = champ_ecart ? refus_ecart() : refus_chute();
        // Only the beginning is compared, which leaves the label free to add advice after the
        // reason. On failure the whole text is printed.
        QVERIFY2(etiquette->text().startsWith(raison), qPrintable(etiquette->text()));
        QVERIFY(etiquette->isVisible());
        // A refusal must leave both the stack and the model as they were, and still be noted in
        // the log.
        QCOMPARE(pile.count(), etapes);
        QCOMPARE(accrochage_de(premiere), avant);
        QVERIFY(CapterCommandesTolVani::contenu().mid(journal.size()).contains(QStringLiteral("(* Info)")));

        // A right value takes the refusal away.
        saisir(champ_ecart ? ecart() : chute(), QStringLiteral("10"));
        // 10 cm fits either field, so the same value serves all the rows: the label empties and
        // one step is added.
        QCOMPARE(etiquette->text(), QString());
        QCOMPARE(pile.count(), etapes + 1);
    }
};

// Widgets need a QApplication, which this macro creates before running the tests.
QTEST_MAIN(TestChampsAccrochage)
#include "test_champs_accrochage.moc"
