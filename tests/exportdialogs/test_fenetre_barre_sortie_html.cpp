// The two conversion dialogs of the catalogue: their rows and states, a real
// conversion shown, a failure told, closing at any moment, and their running
// through the dialog seam.

#include "capter_commandes_tolvani.h"
#include "dialogues.h"
#include "fenetre_barre_sortie_html.h"
#include "fixtures_catalogue.h"
#include "travaux_en_cours.h"

#include <QApplication>
#include <QGridLayout>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextEdit>
#include <QtTest>

#include <functional>
#include <memory>

// Chooses between the two dialogs. It is the column type of most data-driven tests here, so one
// test body covers both converters.
enum class Sorte { Image, Pdf };
// Lets Sorte travel in a QVariant, which addColumn and QFETCH rely on. The macro has to stand at
// global scope, so the enum is declared outside the anonymous namespace.
Q_DECLARE_METATYPE(Sorte)

namespace {

// What one dialog must show: its title, the object names of its viewer and path line, its
// converter, and the start of its failure text. The names must match the dialog's own exactly,
// since widgets are looked up by them.
struct Attendu
{
    QString titre;
    QString visionneuse;
    QString ligne;
    // Serves twice: it completes the failure message, and it is the file name under which the
    // closing tests place a slow tool.
    QString outil;
    // Only the beginning of the message, with its trailing space. echec() adds the tool and "
    // introuvable", which gives for example "Le PDF n'a pas pu être enregistré : wkhtmltopdf
    // introuvable".
    QString echec;
};

Attendu attendu(Sorte sorte)
{
    if (sorte == Sorte::Image)
        return {"TolVani : Traitement html", "visionneuse_image_html", "ligne_chemin_enregistrement_html_zip",
                "wkhtmltoimage", "Le catalogue n'a pas pu être converti en image : "};
    return {"TolVani : Traitement PDF", "visionneuse_image_pdf", "ligne_chemin_enregistrement_pdf",
            "wkhtmltopdf", "Le PDF n'a pas pu être enregistré : "};
}

// Returns the concrete dialog through its base class, so the tests reach both kinds by the same
// members. The caller owns it and decides when it is destroyed.
std::unique_ptr<Fenetre_barre_sortie_html> construire(Sorte sorte)
{
    if (sorte == Sorte::Image)
        return std::make_unique<Fenetre_barre_sortie_html_vers_img>();
    return std::make_unique<Fenetre_barre_sortie_html_pdf_vers_pdf>();
}

// Drives the dialog where the program would block in exec().
class DialoguesPilotes final : public Dialogues
{
public:
    // Run by executer() while the dialog is on screen. A failing QVERIFY or QCOMPARE inside it
    // returns from this function only, and the test goes on after executer().
    std::function<void(Fenetre_barre_sortie_html &)> pilote;
    // Counted on entry, so a dialog that never gets exposed is counted too.
    int executions = 0;

    // Shows the dialog without a nested event loop, lets the pilot act, then returns the dialog's
    // result. It doesn't close anything: a pilot that leaves the dialog open hands it back still
    // visible, which the destruction test uses.
    int executer(QDialog *dialogue) override
    {
        ++executions;
        dialogue->show();
        if (!QTest::qWaitForWindowExposed(dialogue))
            return QDialog::Rejected;
        // Null for any other kind of dialog, which is then shown without being driven.
        auto *fenetre = qobject_cast<Fenetre_barre_sortie_html *>(dialogue);
        if (fenetre && pilote)
            pilote(*fenetre);
        return dialogue->result();
    }
};

// Finds a descendant by object name, null when none has that name and type. The default type is
// enough for visibility and focus checks; widget-specific calls must name the class.
template <typename T = QWidget> T *enfant(QWidget &parent, const QString &nom)
{
    return parent.findChild<T *>(nom);
}

// The five rows from top to bottom. etat_initial() compares this order with the grid itself, and
// visibles() keeps it in its answer.
QStringList rangees(Sorte sorte)
{
    return {attendu(sorte).visionneuse, "depart", "progress", attendu(sorte).ligne, "bouton_fermer"};
}

// Names the rows now showing, in grid order. A child counts as visible only while its window is
// shown, so this must be called from a pilot, before the dialog closes.
QStringList visibles(QWidget &fenetre, Sorte sorte)
{
    QStringList noms;
    for (const QString &nom : rangees(sorte))
        if (enfant(fenetre, nom)->isVisible())
            noms << nom;
    return noms;
}

// Returns what the journal gained since `debut`, a character offset taken from the size of
// contenu(). The journal goes on from test to test, so only this tail can be compared; it is empty
// when nothing was added.
QString journal_depuis(int debut)
{
    return CapterCommandesTolVani::contenu().mid(debut);
}

void lignes_sorte()
{
    QTest::addColumn<Sorte>("sorte");
    QTest::newRow("image") << Sorte::Image;
    QTest::newRow("pdf") << Sorte::Pdf;
}

// The pixels of a widget's picture within `ecart` of the colour on each channel.
int pixels_proches(const QImage &image, const std::vector<double> &couleur, int ecart)
{
    int nombre = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            // The bounds are strict: with a target of 200 and an `ecart` of 40, values 161 to 239
            // pass, while 160 and 240 do not. All three channels must pass.
            if (std::abs(qRed(p) - int(couleur[0])) < ecart &&
                std::abs(qGreen(p) - int(couleur[1])) < ecart && std::abs(qBlue(p) - int(couleur[2])) < ecart)
                ++nombre;
        }
    return nombre;
}

} // namespace

// Each dialog test sets `dialogues.pilote`, builds a dialog and hands it to Dialogues::courant(),
// which is the driver installed in initTestCase(). The pilot copies what it sees into locals
// captured by reference, and most checks on them follow once the dialog has returned. Those locals
// start empty or at zero, so a pilot that never ran makes the later comparisons fail.
class TestFenetreBarreSortieHtml final : public QObject
{
    Q_OBJECT

    DialoguesPilotes dialogues;
    // Lives as long as the test object and is deleted with it. init() renews only its
    // "destination" and "racine" folders; other files in it remain from one test to the next.
    QTemporaryDir m_dossier;

    QString chemin_pdf() const { return m_dossier.filePath("destination/catalogue.pdf"); }
    QString chemin_zip() const { return m_dossier.filePath("destination/catalogue.zip"); }
    // Empty when a test starts. echec() searches it as it is, so that no converter is found; the
    // closing tests first put a slow tool in its "bin".
    QString racine_vide() const { return m_dossier.filePath("racine"); }

    // Launches by a click and waits for the finished state.
    static void lancer_et_attendre(Fenetre_barre_sortie_html &f)
    {
        QTest::mouseClick(enfant<QPushButton>(f, "depart"), Qt::LeftButton);
        // The closing button stays hidden until the run ends, so its appearance marks the finished
        // state. The macro processes events while it polls, which lets the dialog react to the
        // worker; the two minutes are a ceiling, not a delay.
        QTRY_VERIFY_WITH_TIMEOUT(enfant(f, "bouton_fermer")->isVisible(), 120000);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(fixtures::initialiser_vips());
        QVERIFY(m_dossier.isValid());
        Dialogues::installer(&dialogues);
    }

    // Withdraws the driver before it is destroyed along with the test object.
    void cleanupTestCase() { Dialogues::installer(nullptr); }

    // Gives each test, and each data row, an empty data folder, an empty destination and an empty
    // search root. The folders must be recreated before the two save paths are written, because
    // those values are stored in the data folder that was just removed.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        QDir(m_dossier.filePath("destination")).removeRecursively();
        QVERIFY(QDir().mkpath(m_dossier.filePath("destination")));
        QDir(racine_vide()).removeRecursively();
        QVERIFY(QDir().mkpath(racine_vide()));
        definir_racine_recherche_outils("/usr");
        // The previous pilot holds references to locals of a test that has returned, so it must
        // not be called again.
        dialogues.pilote = nullptr;
        dialogues.executions = 0;
        QVERIFY(ecrire_donnee(cle::chemin_sauv_pdf, chemin_pdf()));
        QVERIFY(ecrire_donnee(cle::chemin_sauv_html_zip, chemin_zip()));
    }

    // QtTest runs this after a failed test as well, so a changed search root doesn't reach the
    // next one. The count catches a worker that outlived its dialog.
    void cleanup()
    {
        definir_racine_recherche_outils("/usr");
        QCOMPARE(nombre_travaux_en_cours(), 0);
    }

    void hauteurs_data()
    {
        QTest::addColumn<QSize>("taille");
        QTest::addColumn<int>("largeur");
        QTest::addColumn<int>("hauteur");
        // 800 × 90 / 1200 is exactly 60.
        QTest::newRow("1200 x 800 à 90") << QSize(1200, 800) << 90 << 60;
        // 800 × 200 / 1200 is 133.33, cut to 133.
        QTest::newRow("1200 x 800 à 200") << QSize(1200, 800) << 200 << 133;
        // The exact ratio, 1100 × 200 / 2500, is 88, yet 87 is expected. Multiplying first in
        // integers would give 88 and fail this row, so the order and type of the arithmetic matter
        // here.
        QTest::newRow("2500 x 1100 à 200, tronquée") << QSize(2500, 1100) << 200 << 87;
        // 680 × 1600 / 1608 is 676.6: rounding to nearest would give 677 and fail.
        QTest::newRow("page rendue à 1600") << QSize(1608, 680) << 1600 << 676;
        // A widening case: 2472 × 1170 / 1157 is 2499.8, again cut and not rounded.
        QTest::newRow("bande de trois pages à 1170") << QSize(1157, 2472) << 1170 << 2499;
        // QSize() is -1 by -1, so the plain ratio would give 1600. The expected 0 makes an empty
        // size a case of its own.
        QTest::newRow("taille vide") << QSize() << 1600 << 0;
    }

    void hauteurs()
    {
        QFETCH(QSize, taille);
        QFETCH(int, largeur);
        QFETCH(int, hauteur);
        QCOMPARE(hauteur_pour_largeur(taille, largeur), hauteur);
    }

    void texte_de_la_visionneuse_data()
    {
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<QString>("texte");
        QTest::newRow("chemin ordinaire")
            << "/home/a/.tolvani/html_vers_image.jpg"
            << "<center><img src=\"/home/a/.tolvani/html_vers_image.jpg\" width=\"1600\" height=\"676\" "
               "title=\"/home/a/.tolvani/html_vers_image.jpg\" />";
        // The path is written under two sets of rules. Both attributes escape quotes and
        // ampersands for HTML, but only `src` is a URL, so there "#" becomes "%23" and "%" becomes
        // "%25"; the title keeps them readable. The apostrophe can stay, as the attributes are
        // enclosed in double quotes.
        QTest::newRow("chemin difficile")
            << "/home/l'\"é\" #1 & 50%/pdf_png_final.png"
            << "<center><img src=\"/home/l'&quot;é&quot; %231 &amp; 50%25/"
               "pdf_png_final.png\" width=\"1600\" height=\"676\" title=\"/home/"
               "l'&quot;é&quot; #1 &amp; 50%/pdf_png_final.png\" />";
    }

    void texte_de_la_visionneuse()
    {
        QFETCH(QString, chemin);
        QFETCH(QString, texte);
        QCOMPARE(html_apercu_conversion(chemin, 1600, 676), texte);
    }

    void etat_initial_data() { lignes_sorte(); }

    void etat_initial()
    {
        QFETCH(Sorte, sorte);
        const Attendu a = attendu(sorte);
        auto fenetre = construire(sorte);
        Fenetre_barre_sortie_html &f = *fenetre;
        // Whoever builds it runs it.
        QVERIFY(!f.isVisible());
        QCOMPARE(dialogues.executions, 0);
        QCOMPARE(f.windowTitle(), a.titre);
        QCOMPARE(f.size(), QSize(500, 80));
        auto *grille = qobject_cast<QGridLayout *>(f.layout());
        QVERIFY(grille);
        QCOMPARE(grille->columnCount(), 1);
        QStringList disposition;
        // Reads the grid itself, so hidden rows count too. Each row must hold a widget in column
        // 0.
        for (int r = 0; r < grille->rowCount(); ++r)
            disposition << grille->itemAtPosition(r, 0)->widget()->objectName();
        QCOMPARE(disposition, rangees(sorte));

        QStringList montres;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &d) {
            montres = visibles(d, sorte);
            auto *visionneuse = enfant<QTextEdit>(d, a.visionneuse);
            QCOMPARE(visionneuse->minimumSize(), QSize(1200, 700));
            QCOMPARE(visionneuse->maximumSize(), QSize(1200, 700));
            QCOMPARE(enfant<QProgressBar>(d, "progress")->alignment(), Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(enfant<QPushButton>(d, "depart")->text(), QStringLiteral("Lancer le traitement"));
            QCOMPARE(enfant<QPushButton>(d, "bouton_fermer")->text(),
                     QStringLiteral("Fermer la boîte de dialogue"));
            QVERIFY(enfant<QLineEdit>(d, a.ligne)->isReadOnly());
            // focusWidget() is null while no window of the application is active, so activation
            // has to come before the focus check.
            QApplication::setActiveWindow(&d);
            QVERIFY(QTest::qWaitForWindowActive(&d));
            QCOMPARE(QApplication::focusWidget(), enfant(d, "depart"));
            // A stopped run changes nothing that shows.
            d.stop(true);
            QCOMPARE(visibles(d, sorte), QStringList{"depart"});
            d.close();
        };
        Dialogues::courant().executer(&f);
        QCOMPARE(dialogues.executions, 1);
        QCOMPARE(montres, QStringList{"depart"});
        // The button was never clicked, and neither showing the dialog nor stop(true) may create a
        // worker.
        QVERIFY(!f.findChild<TravailConversionHtml *>());
    }

    void centrage_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("zone_disponible");
        QTest::newRow("image, programmée") << Sorte::Image << "Résolution programmée" << true;
        QTest::newRow("pdf, au choix") << Sorte::Pdf << "Résolution au choix" << false;
    }

    // At its first showing and again at the end of the run, at its new size.
    void centrage()
    {
        QFETCH(Sorte, sorte);
        QFETCH(QString, mode);
        QFETCH(bool, zone_disponible);
        // Under "Résolution programmée" the reference is the available area of the primary screen.
        // Otherwise it is the stored resolution: 1920x1080 has its centre at (960, 540).
        const QPoint centre = zone_disponible ? QGuiApplication::primaryScreen()->availableGeometry().center()
                                              : QPoint(960, 540);
        QVERIFY(ecrire_donnee(cle::type_de_resolution_fenetre_principale, mode));
        // Written for both rows, so the first one also shows that the stored resolution doesn't
        // take over in programmed mode.
        QVERIFY(ecrire_donnee(cle::resolution_desktop, "1920x1080"));
        QPoint au_depart, a_la_fin;
        QSize taille;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            au_depart = f.frameGeometry().center();
            // Brings up the finished layout without running a converter, which makes the dialog
            // grow around its viewer.
            f.stop(false);
            taille = f.size();
            // Read right after stop(), with no events processed between, so the dialog must resize
            // and centre itself again within that call. The frame is measured, so the title bar
            // and borders count.
            a_la_fin = f.frameGeometry().center();
            f.close();
        };
        auto fenetre = construire(sorte);
        Dialogues::courant().executer(fenetre.get());
        QCOMPARE(au_depart, centre);
        // The viewer alone is fixed at 1200 by 700, and the other rows add to its height.
        QVERIFY(taille.width() >= 1200 && taille.height() >= 720);
        QCOMPARE(a_la_fin, centre);
    }

    // With the real converter: the rendered page in the viewer, the archive's path.
    void conversion_en_image()
    {
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("Cadre doré")));
        // Taken after the catalogue is in place, so that only the conversion's own entries are
        // compared at the end.
        const int journal = CapterCommandesTolVani::contenu().size();
        QStringList montres;
        QString ligne, html;
        QSize taille;
        int rouges = 0;
        int hauteur = 0;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            auto *depart = enfant<QPushButton>(f, "depart");
            auto *progression = enfant<QProgressBar>(f, "progress");
            QTest::mouseClick(depart, Qt::LeftButton);
            QVERIFY(progression->isVisible());
            // Equal bounds of 0 and 0 put a QProgressBar in its busy state, with movement but no
            // percentage.
            QCOMPARE(progression->minimum(), 0);
            QCOMPARE(progression->maximum(), 0);
            const auto travail = f.findChildren<TravailConversionHtml *>();
            QCOMPARE(travail.size(), 1);
            // A second click while it runs starts nothing.
            QTest::mouseClick(depart, Qt::LeftButton);
            // Compares the pointers, not just their number, so a worker replaced by another would
            // fail too.
            QCOMPARE(f.findChildren<TravailConversionHtml *>(), travail);

            QTRY_VERIFY_WITH_TIMEOUT(enfant(f, "bouton_fermer")->isVisible(), 120000);
            montres = visibles(f, Sorte::Image);
            taille = f.size();
            auto *champ = enfant<QLineEdit>(f, "ligne_chemin_enregistrement_html_zip");
            QVERIFY(champ->isReadOnly());
            ligne = champ->text();
            auto *visionneuse = enfant<QTextEdit>(f, "visionneuse_image_html");
            QVERIFY(visionneuse->isReadOnly());
            html = visionneuse->toHtml();
            hauteur = f.calcHauteur_img;
            // What the viewer shows: the top of the page, with the red artwork.
            QApplication::processEvents();
            rouges = pixels_proches(visionneuse->viewport()->grab().toImage(), fixtures::rouge_oeuvre(), 40);
            QTest::mouseClick(enfant<QPushButton>(f, "bouton_fermer"), Qt::LeftButton);
            QVERIFY(!f.isVisible());
        };
        auto fenetre = construire(Sorte::Image);
        Dialogues::courant().executer(fenetre.get());

        QCOMPARE(montres, (QStringList{"visionneuse_image_html", "ligne_chemin_enregistrement_html_zip",
                                       "bouton_fermer"}));
        QVERIFY(taille.width() >= 1200 && taille.height() >= 720);
        QCOMPARE(ligne, "Votre fichier html (zippé) a été enregistré ici : " + chemin_zip());
        const QString image = chemin_donnees(QLatin1String(fichier_travail::html_vers_image));
        // The height is worked out again from the picture on disk, so the dialog's field, the
        // markup and the file must all agree.
        QCOMPARE(hauteur, hauteur_pour_largeur(QImage(image).size(), 1600));
        QVERIFY(hauteur > 457);
        QVERIFY2(html.contains(QStringLiteral("src=\"%1\"").arg(image)), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("width=\"1600\" height=\"%1\"").arg(hauteur)),
                 qPrintable(html));
        // The threshold is 13300 pixels, half of an area of 200 by 133.
        QVERIFY2(rouges > 200 * 133 / 2, qPrintable(QString::number(rouges)));
        // A successful conversion leaves no entry in the journal.
        QCOMPARE(journal_depuis(journal), QString());
    }

    // With the real converter and MuPDF: the strip in the viewer, the PDF's path.
    void conversion_en_pdf()
    {
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("Cadre doré")));
        const int journal = CapterCommandesTolVani::contenu().size();
        QStringList montres;
        QString ligne, html;
        int hauteur = 0;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            // Returns only when the closing button shows. A timeout inside the helper leaves the
            // helper alone, and the pilot then reads an unfinished dialog whose values fail the
            // checks below.
            lancer_et_attendre(f);
            montres = visibles(f, Sorte::Pdf);
            ligne = enfant<QLineEdit>(f, "ligne_chemin_enregistrement_pdf")->text();
            html = enfant<QTextEdit>(f, "visionneuse_image_pdf")->toHtml();
            hauteur = f.calcHauteur_img;
            f.close();
        };
        auto fenetre = construire(Sorte::Pdf);
        Dialogues::courant().executer(fenetre.get());

        QCOMPARE(montres,
                 (QStringList{"visionneuse_image_pdf", "ligne_chemin_enregistrement_pdf", "bouton_fermer"}));
        QCOMPARE(ligne, "Votre fichier PDF a été enregistré ici : " + chemin_pdf());
        QVERIFY(QFileInfo(chemin_pdf()).size() > 0);
        const QString bande = chemin_donnees(QLatin1String(fichier_travail::pdf_png_final));
        // Same check as for the image, with the strip scaled to a width of 1170.
        QCOMPARE(hauteur, hauteur_pour_largeur(QImage(bande).size(), 1170));
        QVERIFY2(html.contains(QStringLiteral("src=\"%1\"").arg(bande)), qPrintable(html));
        QVERIFY2(html.contains(QStringLiteral("width=\"1170\" height=\"%1\"").arg(hauteur)),
                 qPrintable(html));
        QCOMPARE(journal_depuis(journal), QString());
    }

    void echec_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<bool>("au_clavier");
        QTest::newRow("image") << Sorte::Image << false;
        QTest::newRow("pdf") << Sorte::Pdf << false;
        // Starts the run with the space bar, which works on the focused button and so covers the
        // dialog without a mouse.
        QTest::newRow("pdf, lancé au clavier") << Sorte::Pdf << true;
    }

    // No converter anywhere: the dialog says so instead of the path, and shows no preview.
    void echec()
    {
        QFETCH(Sorte, sorte);
        QFETCH(bool, au_clavier);
        const Attendu a = attendu(sorte);
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        // Only this test's search is redirected: init() sets "/usr" before it and cleanup() sets
        // it back.
        definir_racine_recherche_outils(racine_vide());
        const int journal = CapterCommandesTolVani::contenu().size();
        QStringList montres;
        QString ligne;
        QSize taille;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            auto *depart = enfant<QPushButton>(f, "depart");
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            if (au_clavier) {
                QTest::keyClick(depart, Qt::Key_Space);
            } else {
                QTest::mouseClick(depart, Qt::LeftButton);
            }
            QTRY_VERIFY_WITH_TIMEOUT(enfant(f, "bouton_fermer")->isVisible(), 30000);
            montres = visibles(f, sorte);
            ligne = enfant<QLineEdit>(f, a.ligne)->text();
            taille = f.size();
            // Focus must have moved from the start button to the closing one, so that the next
            // press of Space closes the dialog.
            QCOMPARE(QApplication::focusWidget(), enfant(f, "bouton_fermer"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
            QVERIFY(!f.isVisible());
        };
        auto fenetre = construire(sorte);
        Dialogues::courant().executer(fenetre.get());
        const QString message = a.echec + a.outil + " introuvable";
        QCOMPARE(montres, (QStringList{a.ligne, "bouton_fermer"}));
        QCOMPARE(ligne, message);
        // With the viewer hidden, the message may widen the dialog from its initial 500, but not
        // beyond 1200. The height stays under the 720 that a shown preview reaches.
        QVERIFY(taille.width() >= 500 && taille.width() <= 1200);
        QVERIFY(taille.height() < 720);
        // The worker's one line; nothing from the dialog.
        QCOMPARE(journal_depuis(journal), "(* Info) " + message + '\n');
        QCOMPARE(fixtures::fichiers(m_dossier.filePath("destination")), QStringList());
    }

    void fermeture_avant_lancement_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<bool>("echap");
        QTest::newRow("image, case de fermeture") << Sorte::Image << false;
        QTest::newRow("pdf, Échap") << Sorte::Pdf << true;
    }

    void fermeture_avant_lancement()
    {
        QFETCH(Sorte, sorte);
        QFETCH(bool, echap);
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        // Taken once the catalogue is in place. The listing at the end must be identical, so
        // opening and closing may neither add nor remove a data file.
        const QStringList avant = fixtures::fichiers(repertoire_donnees());
        const int journal = CapterCommandesTolVani::contenu().size();
        bool fermee = false;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            // Escape and close() reach a QDialog by different ways, through reject() and through
            // the close event, so both are tried.
            if (echap)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            fermee = !f.isVisible();
        };
        auto fenetre = construire(sorte);
        Dialogues::courant().executer(fenetre.get());
        QVERIFY(fermee);
        QVERIFY(!fenetre->findChild<TravailConversionHtml *>());
        // Destroyed before the folders are listed, so anything written on destruction would show
        // up as well.
        fenetre.reset();
        QCOMPARE(fixtures::fichiers(repertoire_donnees()), avant);
        QCOMPARE(fixtures::fichiers(m_dossier.filePath("destination")), QStringList());
        QCOMPARE(journal_depuis(journal), QString());
    }

    void fermeture_pendant_le_traitement_data()
    {
        QTest::addColumn<Sorte>("sorte");
        QTest::addColumn<bool>("echap");
        QTest::newRow("image, case de fermeture") << Sorte::Image << false;
        QTest::newRow("image, Échap") << Sorte::Image << true;
        QTest::newRow("pdf, case de fermeture") << Sorte::Pdf << false;
        QTest::newRow("pdf, Échap") << Sorte::Pdf << true;
    }

    // The converter has begun writing: closing ends it at once and leaves nothing.
    void fermeture_pendant_le_traitement()
    {
        QFETCH(Sorte, sorte);
        QFETCH(bool, echap);
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        const QString temoin = m_dossier.filePath("commence");
        // The witness file lies outside the folders that init() renews. One left by the previous
        // row would end the wait below before this row's converter had started.
        QFile::remove(temoin);
        // Written under the converter's real name in the "bin" of the searched root, so the dialog
        // finds it by its ordinary search. It creates the witness file once it runs.
        QVERIFY(fixtures::ecrire_outil_lent(racine_vide() + "/bin/" + attendu(sorte).outil, temoin));
        definir_racine_recherche_outils(racine_vide());
        const int journal = CapterCommandesTolVani::contenu().size();
        bool fermee = false;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            QTest::mouseClick(enfant<QPushButton>(f, "depart"), Qt::LeftButton);
            auto *travail = f.findChild<TravailConversionHtml *>();
            QVERIFY(travail);
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(temoin), 30000);
            if (echap)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            fermee = !f.isVisible();
            // Read straight after closing, so the request to stop must come from the closing
            // itself.
            QVERIFY(travail->arret_demande());
            // Well before the converter's own end.
            QVERIFY(travail->wait(30000));
        };
        auto fenetre = construire(sorte);
        Dialogues::courant().executer(fenetre.get());
        QVERIFY(fermee);
        // The dialog goes first, then the count and the folders are checked, so the state seen is
        // the one left after its destruction.
        fenetre.reset();
        QCOMPARE(nombre_travaux_en_cours(), 0);
        QCOMPARE(fixtures::fichiers(m_dossier.filePath("destination")), QStringList());
        QVERIFY(!QFile::exists(chemin_donnees(QLatin1String(fichier_travail::html_vers_image))));
        // A run ended by the user isn't a failure and is not journaled as one.
        QCOMPARE(journal_depuis(journal), QString());
    }

    // The dialog let go while its worker runs stops it and waits for it.
    void destruction_pendant_le_traitement()
    {
        QVERIFY(fixtures::poser_catalogue(QStringLiteral("doré")));
        const QString temoin = m_dossier.filePath("commence");
        QFile::remove(temoin);
        QVERIFY(fixtures::ecrire_outil_lent(racine_vide() + "/bin/wkhtmltopdf", temoin));
        definir_racine_recherche_outils(racine_vide());
        // The worker is destroyed with the dialog, so a plain pointer could not be examined
        // afterwards. QPointer turns null by itself at that moment.
        QPointer<TravailConversionHtml> travail;
        dialogues.pilote = [&](Fenetre_barre_sortie_html &f) {
            QTest::mouseClick(enfant<QPushButton>(f, "depart"), Qt::LeftButton);
            travail = f.findChild<TravailConversionHtml *>();
            QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(temoin), 30000);
        };
        auto fenetre = construire(Sorte::Pdf);
        Dialogues::courant().executer(fenetre.get());
        // The pilot left the dialog open, so the worker must still exist here; without this check,
        // the null pointer below would prove nothing.
        QVERIFY(travail);
        fenetre.reset();
        QVERIFY(travail.isNull());
        QCOMPARE(nombre_travaux_en_cours(), 0);
        QCOMPARE(fixtures::fichiers(m_dossier.filePath("destination")), QStringList());
    }
};

// Creates the QApplication that widgets need. The .moc file is included after it because the class
// with Q_OBJECT is declared in this .cpp.
QTEST_MAIN(TestFenetreBarreSortieHtml)
#include "test_fenetre_barre_sortie_html.moc"
