// The font tab: every installed family, style and size; picking one stores it
// and shows it with its style.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "selection_police.h"

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

namespace {

// The row of a family, style and size, or -1.
int rang(SelectionPolice &onglet, const QString &famille, const QString &style, int taille)
{
    // Scans the model from the top, comparing displayed text in columns 0, 1 and 2. The size is
    // turned into text too, so 24 matches a cell showing "24".
    const QAbstractItemModel *m = onglet.table()->model();
    for (int r = 0; r < m->rowCount(); ++r)
        if (m->index(r, 0).data().toString() == famille && m->index(r, 1).data().toString() == style &&
            m->index(r, 2).data().toString() == QString::number(taille))
            return r;
    return -1;
}

// Goes through a real mouse click instead of selecting the row in code, because it is the click
// that makes the tab store a font.
void cliquer_ligne(SelectionPolice &onglet, int r, int colonne)
{
    QTableView *t = onglet.table();
    const QModelIndex i = t->model()->index(r, colonne);
    // Scrolling has to come first: visualRect() gives viewport coordinates, and for a row out of
    // sight its centre would fall outside the area that can be clicked.
    t->scrollTo(i);
    QTest::mouseClick(t->viewport(), Qt::LeftButton, {}, t->visualRect(i).center());
}

} // namespace

// All the tests share one tab, built once in initTestCase. Its selection, its sample and the
// stored font therefore carry over from one test to the next, and a new test can't assume a fresh
// state.
class TestSelectionPolice : public QObject
{
    Q_OBJECT

    std::unique_ptr<SelectionPolice> onglet;

private Q_SLOTS:
    void initTestCase()
    {
        // The folder is emptied before the tab is built, so that no font stored by an earlier run
        // is there for it to find. This happens once, not before each test.
        QDir(repertoire_donnees()).removeRecursively();
        QVERIFY(QDir().mkpath(repertoire_donnees()));
        onglet = std::make_unique<SelectionPolice>();
        onglet->resize(900, 600);
        onglet->show();
        // The window has to be really on screen before the later tests compute cell positions and
        // send clicks to them.
        QVERIFY(QTest::qWaitForWindowExposed(onglet.get()));
    }

    void tableau_de_toutes_les_polices()
    {
        const QAbstractItemModel *m = onglet->table()->model();
        QCOMPARE(m->columnCount(), 3);
        QCOMPARE(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Police"));
        QCOMPARE(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Style"));
        QCOMPARE(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Taille"));
        QFontDatabase base;
        // The expected rows come from the fonts of the machine running the test, so there is no
        // fixed count. Checking that the list isn't empty keeps an empty table from matching an
        // empty list.
        const QVector<LignePolice> attendues = lignes_des_polices(base);
        QVERIFY(attendues.size() > 0);
        QCOMPARE(m->rowCount(), attendues.size());
        // The database's order: families, then styles, then sizes.
        QCOMPARE(m->index(0, 0).data().toString(), base.families().first());
        // This needs Liberation Serif Bold to be installed: here a missing font fails the test,
        // while choisir_une_ligne skips the row.
        QVERIFY(rang(*onglet, "Liberation Serif", "Bold", 24) >= 0);
        QVERIFY(onglet->table()->verticalHeader()->isHidden());
        // Read-only cells: a size can never be edited into text.
        QVERIFY(!(m->flags(m->index(0, 2)) & Qt::ItemIsEditable));
    }

    void choisir_une_ligne_data()
    {
        // The rows click on different columns, 2, 0, 1 and 1, to show that any cell of a line
        // picks the whole line. The weight and slant are what the sample must end up with.
        QTest::addColumn<QString>("famille");
        QTest::addColumn<QString>("style");
        QTest::addColumn<int>("taille");
        QTest::addColumn<int>("colonne");
        QTest::addColumn<int>("graisse");
        QTest::addColumn<bool>("italique");
        QTest::newRow("gras, clic sur la taille") << "Liberation Serif"
                                                  << "Bold" << 24 << 2 << int(QFont::Bold) << false;
        QTest::newRow("italique, clic sur la police") << "Liberation Sans"
                                                      << "Italic" << 12 << 0 << int(QFont::Normal) << true;
        // Styles other than Bold and Italic are applied too.
        QTest::newRow("gras italique") << "Liberation Sans"
                                       << "Bold Italic" << 14 << 1 << int(QFont::Bold) << true;
        QTest::newRow("normal") << "DejaVu Sans"
                                << "Book" << 10 << 1 << int(QFont::Normal) << false;
    }
    void choisir_une_ligne()
    {
        QFETCH(QString, famille);
        QFETCH(QString, style);
        QFETCH(int, taille);
        QFETCH(int, colonne);
        QFETCH(int, graisse);
        QFETCH(bool, italique);
        const int r = rang(*onglet, famille, style, taille);
        // Families and style names vary with the machine. QSKIP gives up on this data row only,
        // and the following rows still run.
        if (r < 0)
            QSKIP("police absente de cette machine");
        // Earlier rows have already written to the log, so only the part past this length belongs
        // to the click below.
        const int avant = CapterCommandesTolVani::contenu().size();
        cliquer_ligne(*onglet, r, colonne);
        // The stored text is family, style and size joined by commas without spaces, for instance
        // "Liberation Serif,Bold,24".
        const QString attendu = famille + ',' + style + ',' + QString::number(taille);
        QCOMPARE(lire_texte(cle::police_de_caractere_choisie).value_or(""), attendu);
        QCOMPARE(
            CapterCommandesTolVani::contenu().mid(avant),
            QStringLiteral("(* Action) Police de caractere choisie (police : %1, style : %2, taille : %3)\n")
                .arg(famille, style)
                .arg(taille));
        QLineEdit *exemple = onglet->echantillon();
        QCOMPARE(exemple->text(), QStringLiteral("aAbBcCdDeEfFgGhHiIjJkKlLmMnN"));
        // QFontInfo describes the font actually used for drawing, while QFont only repeats what
        // was asked for. A silent substitution by another family, or a style that was not applied,
        // therefore shows up here.
        const QFontInfo info(exemple->font());
        QCOMPARE(info.family(), famille);
        QCOMPARE(info.pointSize(), taille);
        QCOMPARE(info.weight(), graisse);
        QCOMPARE(info.italic(), italique);
    }

    void clavier_ne_stocke_rien()
    {
        // Replaces whatever the earlier clicks stored with a known text. The arrow keys move the
        // current cell, and if that alone were enough to choose a font, this text would be
        // overwritten.
        ecrire_donnee(cle::police_de_caractere_choisie, "Liberation Sans,Regular,12");
        onglet->table()->setFocus();
        QTest::keyClick(onglet->table(), Qt::Key_Down);
        QTest::keyClick(onglet->table(), Qt::Key_Down);
        QCOMPARE(lire_texte(cle::police_de_caractere_choisie).value(),
                 QStringLiteral("Liberation Sans,Regular,12"));
    }

    void retour_aux_reglages()
    {
        QSignalSpy retour(onglet.get(), &SelectionPolice::customSignal_onglet_retour_reglages);
        QPushButton *b = nullptr;
        // Looks the button up by its exact label; b stays null if there is none, which the check
        // after the loop catches before the click.
        for (auto *candidat : onglet->findChildren<QPushButton *>())
            if (candidat->text() == QStringLiteral("Retour aux réglages"))
                b = candidat;
        QVERIFY(b);
        QTest::mouseClick(b, Qt::LeftButton);
        QCOMPARE(retour.size(), 1);
        QCOMPARE(retour.first().first().toInt(), 0);
    }

    // Destroys the shared tab after the last test, while the application object that widgets
    // depend on still exists.
    void cleanupTestCase() { onglet.reset(); }
};

QTEST_MAIN(TestSelectionPolice)
#include "test_selection_police.moc"
