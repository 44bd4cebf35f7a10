// The journal tab and the information tab: the journal as typed, the
// versions found at run time, wkhtmltopdf's answered later, and the links
// opened outside the page.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "info.h"
#include "informations_logiciel.h"
#include "manuel.h"
#include "ouverture_navigateur.h"
#include "processus_externe.h"
#include "retour_commandes.h"
#include "tolvani_gui.h"

#include <QApplication>
#include <QFileInfo>
#include <QPushButton>
#include <QScrollBar>
#include <QSemaphore>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vips/vips.h>
#include <zip.h>

namespace {

// Answers as wkhtmltopdf would, once the test lets it.
class LanceurRetenu final : public LanceurProcessus
{
public:
    // One permit lets one waiting call finish. Taking all permits holds the answer back, and
    // releasing one lets it through.
    QSemaphore liberation;
    // Atomic because the test reads it while a call is still blocked on another thread.
    std::atomic<int> appels{0};
    ResultatProcessus executer(const CommandeExterne &,
                               const std::shared_ptr<JetonAnnulation> &jeton) override
    {
        // Counted before the wait, so a test can tell that the question has been asked while its
        // answer is still held.
        ++appels;
        ResultatProcessus r;
        // Waits in rounds of 10 ms rather than without limit, so a cancellation is noticed at the
        // next round. The token is looked at after a failed try, so a permit already there wins
        // over a cancellation.
        while (!liberation.tryAcquire(1, 10))
            if (jeton && jeton->annule()) {
                r.etat = ResultatProcessus::Etat::Annule;
                return r;
            }
        r.etat = ResultatProcessus::Etat::Termine;
        r.code_sortie = 0;
        r.sortie_standard = QStringLiteral("wkhtmltopdf 0.12.6\n");
        return r;
    }
};

// The launcher is replaced but the search for the program is real, so what the page shows depends
// on the machine. Tests branch on this result.
bool wkhtmltopdf_present()
{
    return emplacement_wkhtmltopdf(plateforme_courante(), dossiers_wkhtmltopdf_du_processus()).has_value();
}

QTextBrowser *page_info(Info &info)
{
    return info.findChild<QTextBrowser *>(QStringLiteral("texteBrowser"));
}

} // namespace

// The tests share one launcher, so its permits and call count carry over from one test to the
// next. A test that needs a late answer first drains the permits, and compares the count with the
// value it had at its own start.
class TestJournalInfo : public QObject
{
    Q_OBJECT

    LanceurRetenu lanceur;

private Q_SLOTS:
    void initTestCase()
    {
        // Emptied first so that a journal or setting left by an earlier run cannot satisfy a
        // check.
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        installer_lanceur_processus(&lanceur);
    }

    // The launcher is a member of this object, so its pointer is withdrawn before the object goes
    // away.
    void cleanupTestCase() { installer_lanceur_processus(nullptr); }

    // Runs before every test and data row, so answers come at once by default. Unused permits add
    // up, for example 200 by the second test if none was taken.
    void init() { lanceur.liberation.release(100); }

    void journal_au_depart_puis_mis_a_jour()
    {
        TOLVANI_GUI fenetre;
        auto *page = qobject_cast<Retour_Commandes *>(fenetre.onglets()->widget(6));
        QVERIFY(page);
        auto *zone = page->findChild<QTextEdit *>(QStringLiteral("texte_edit_retour_commandes"));
        // Kept to show below that writing to the journal leaves the page alone until the button is
        // pressed.
        const QString au_depart = zone->toPlainText();
        QCOMPARE(au_depart, CapterCommandesTolVani::contenu());
        QVERIFY(au_depart.startsWith("Version de "));
        QVERIFY(au_depart.contains("(* Info) Résolution initiale de l'écran : 800 x 600\n"));

        // A text the user typed for a panel: shown as typed, never as markup.
        const QString entree = "(* Action) Texte : <b>Salle</b> & <i>vous</i> <script>x</script>\n";
        CapterCommandesTolVani().journaliser(entree);
        QCOMPARE(zone->toPlainText(), au_depart);
        auto *bouton = page->findChild<QPushButton *>(QStringLiteral("bout_maj"));
        QCOMPARE(bouton->text(), QStringLiteral("Mise à jour des commandes"));
        QCOMPARE(bouton->toolTip(), QStringLiteral("Permet de mettre à jour l'affichage des commandes"));
        QTest::mouseClick(bouton, Qt::LeftButton);
        // Read as markup, the tags would vanish from the plain text and this ending would not
        // match.
        QVERIFY(zone->toPlainText().endsWith(entree));
        QCOMPARE(zone->toPlainText(), lire_texte(cle::retour_commandes).value());
    }

    void aspect_des_zones_de_texte()
    {
        Retour_Commandes journal;
        Info info;
        // Both are cast to QTextEdit, the base of QTextBrowser, because the list needs a single
        // element type.
        for (QTextEdit *zone : {static_cast<QTextEdit *>(journal.findChild<QTextEdit *>()),
                                static_cast<QTextEdit *>(page_info(info))}) {
            QVERIFY(zone->isReadOnly());
            QCOMPARE(zone->font().family(), QStringLiteral("Liberation Sans"));
            QCOMPARE(zone->font().pointSize(), 10);
            QVERIFY(zone->font().fixedPitch());
            // The colour group is named because these widgets are not shown, so the check does not
            // depend on which group is current.
            QCOMPARE(zone->palette().color(QPalette::Active, QPalette::Text), QColor(255, 255, 255));
            QCOMPARE(zone->palette().color(QPalette::Active, QPalette::Base), QColor(100, 100, 100));
            QCOMPARE(zone->styleSheet(), QStringLiteral("background-color: rgb(100, 100, 100);"));
            QVERIFY(!zone->accessibleName().isEmpty());
        }
    }

    void versions_et_ordinateur()
    {
        Info info;
        const QString texte = page_info(info)->toPlainText();
        QVERIFY(texte.contains("TolVani version 0.6.8"));
        // Compared with what the loaded library reports, so a library update does not break the
        // test.
        QVERIFY(texte.contains("libvips " + QString::fromUtf8(vips_version_string())));
        QVERIFY(texte.contains("libzip " + QString::fromUtf8(zip_libzip_version())));
        QVERIFY(texte.contains(QStringLiteral("et Qt ") + qVersion() + '.'));
        // An empty version means the page must show the words for an absent library instead.
        const QString mupdf = versions_bibliotheques().mupdf;
        QVERIFY(texte.contains("MuPDF " + (mupdf.isEmpty() ? "(absente de cette construction)" : mupdf)));
        QVERIFY(texte.contains("Système d'exploitation : " + nom_systeme(QSysInfo::kernelType())));
        QVERIFY(texte.contains("Version du noyau : " + QSysInfo::kernelVersion()));
        QVERIFY(texte.contains("DOCUMENTATION / AIDE"));
        // The logo is the first thing of the page, at its size.
        const QString html = page_info(info)->toHtml();
        QVERIFY(html.contains("logo_tolvani_general_664x280.png"));
    }

    // The start never waits for wkhtmltopdf: the page is there at once, and
    // takes the version when the program answers.
    void version_de_wkhtmltopdf_en_retard()
    {
        // Takes back whatever init and earlier tests left, so the next call blocks until a permit
        // is released here.
        lanceur.liberation.acquire(lanceur.liberation.available());
        const int appels_avant = lanceur.appels;
        Info info;
        auto *page = page_info(info);
        QVERIFY(page->toPlainText().contains("wkhtmltopdf (version en cours de lecture)"));
        // With no program found there is nothing to run: the page must say so and the call count
        // must not move.
        if (!wkhtmltopdf_present()) {
            QTRY_VERIFY(page->toPlainText().contains("wkhtmltopdf (introuvable"));
            QCOMPARE(int(lanceur.appels), appels_avant);
            return;
        }
        QTRY_COMPARE(int(lanceur.appels), appels_avant + 1);
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        // Noted before the answer arrives, since putting the version into the page must not move
        // the reader.
        const int position = page->verticalScrollBar()->value();
        lanceur.liberation.release();
        QTRY_VERIFY(page->toPlainText().contains("wkhtmltopdf 0.12.6 et Qt"));
        QVERIFY(!page->toPlainText().contains("en cours de lecture"));
        QCOMPARE(page->verticalScrollBar()->value(), position);
    }

    // Leaving while wkhtmltopdf has not answered stops the question.
    void fermeture_avant_la_reponse()
    {
        if (!wkhtmltopdf_present())
            QSKIP("pas de wkhtmltopdf à interroger ici");
        lanceur.liberation.acquire(lanceur.liberation.available());
        const int appels_avant = lanceur.appels;
        {
            // The end of this scope destroys the page while the call is blocked. No permit is
            // available, so the call can return only through its cancellation token.
            Info info;
            QTRY_COMPARE(int(lanceur.appels), appels_avant + 1);
        }
        // Compared at once, without a retry: the job must be over by the time the destructor
        // returns.
        QCOMPARE(nombre_travaux_en_cours(), 0);
    }

    void lien_ouvert_hors_de_la_page_data()
    {
        QTest::addColumn<bool>("clavier");
        QTest::newRow("souris") << false;
        QTest::newRow("clavier") << true;
    }
    void lien_ouvert_hors_de_la_page()
    {
        QFETCH(bool, clavier);
        QList<QUrl> ouvertes;
        // The function holds a reference to the local list, so it must be uninstalled before this
        // test ends.
        installer_ouvreur_navigateur([&](const QUrl &adresse) {
            ouvertes << adresse;
            return true;
        });
        Info info;
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        auto *page = page_info(info);
        const QString avant = page->toHtml();

        if (clavier) {
            page->setFocus();
            // Tab walks the links of the page; Enter follows the one reached.
            QTest::keyClick(page, Qt::Key_Tab);
            // Makes sure Tab really landed on a link, so that Return has something to follow.
            QVERIFY(page->textCursor().charFormat().isAnchor());
            QTest::keyClick(page, Qt::Key_Return);
        } else {
            QTextCursor lien = page->document()->find("Voir ici");
            QVERIFY(!lien.isNull());
            // Moves into the word and drops the selection: a match starting at 100 gives 102,
            // between "o" and "i", so the click falls on the link's text and not on its edge.
            lien.setPosition(lien.selectionStart() + 2);
            page->setTextCursor(lien);
            // The rectangle taken next is in viewport coordinates, so the link must be scrolled
            // into view first.
            page->ensureCursorVisible();
            const QPoint point = page->cursorRect(lien).center();
            QTest::mouseClick(page->viewport(), Qt::LeftButton, {}, point);
        }
        installer_ouvreur_navigateur({});

        QCOMPARE(ouvertes.size(), 1);
        // The manual the build made, at one of its sections.
        QCOMPARE(ouvertes.first().scheme(), QStringLiteral("file"));
        QVERIFY2(QFileInfo(ouvertes.first().toLocalFile()).isFile(), qPrintable(ouvertes.first().toString()));
        // A canonical path is empty for a missing file, so two missing files would compare equal.
        // The isFile check before this rules that out.
        QCOMPARE(QFileInfo(ouvertes.first().toLocalFile()).canonicalFilePath(),
                 QFileInfo(chemin_manuel()).canonicalFilePath());
        // The browser widget must not have followed the link itself, which would have set its
        // source.
        QVERIFY(page->source().isEmpty());
        QCOMPARE(page->toHtml(), avant);
    }

    void navigateur_absent()
    {
        // Returning false plays a system where no browser answers. The failure must then be
        // written to the journal, which is read below.
        installer_ouvreur_navigateur([](const QUrl &) { return false; });
        Info info;
        info.resize(900, 700);
        info.show();
        QVERIFY(QTest::qWaitForWindowExposed(&info));
        auto *page = page_info(info);
        page->setFocus();
        QTest::keyClick(page, Qt::Key_Tab);
        QTest::keyClick(page, Qt::Key_Return);
        installer_ouvreur_navigateur({});
        QVERIFY(
            CapterCommandesTolVani::contenu().contains("n'a pas pu être ouverte : aucun navigateur web n'a "
                                                       "répondu\n"));
    }
};

int main(int argc, char **argv)
{
    // Created before the test object because widgets need it, and so destroyed after it.
    QApplication application(argc, argv);
    TestJournalInfo test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_journal_info.moc"
