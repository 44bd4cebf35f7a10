// The animated GIF dialog: its states, its worker's end, the preview, closing
// at any moment, and its opening from the wall view.

#include "capter_commandes_tolvani.h"
#include "dialogues.h"
#include "dialogues_essai.h"
#include "fenetre_barre_gif_anime.h"
#include "fixtures_image.h"
#include "fixtures_mur.h"
#include "gif_anime.h"
#include "gif_anime_thread.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "style_bleu.h"
#include "travaux_en_cours.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMovie>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>

#include <functional>
#include <memory>
#include <vips/vips8>

namespace {

// Text shown ahead of the reason in the dialog's label. echec() finds the same text in the log,
// behind the "(* Info) " prefix.
const QString debut_echec = QStringLiteral("L'animation gif n'a pas pu être enregistrée : ");
const QString debut_succes =
    QStringLiteral("(* Action) Gif animé sauvegardé ici (chemin + nom de fichier) : ");
// Object names in grid row order. The order matters three times: etat_initial() compares it with
// the layout, visibles() reports names in it, and succes() takes mid(2) to drop "depart" and
// "progress" and keep the six rows of a finished run.
const QStringList rangees{"depart",
                          "progress",
                          "label_vision_gif_anime",
                          "bout_play_gif_anime",
                          "bout_stop_gif_anime",
                          "label_chemin_d_enregistrement",
                          "ligne_chem_enregistr_anim_gif",
                          "bouton_fermer"};

// Answers the file name, and drives the GIF dialog where the program would block in exec().
class DialoguesPilotes final : public DialoguesEssai
{
public:
    // Runs inside executer(), which the dialog reaches from its own constructor. The lambda must
    // therefore be set before the dialog is built, and the locals it captures by reference must be
    // declared before that too. A failed QVERIFY in it leaves just the lambda, not the test
    // function, so tests copy values out and compare them after construction.
    std::function<void(Fenetre_barre_Gif_Anime &)> pilote;
    // Empty stands for a cancelled file choice: the wall view then opens no dialog.
    QString reponse;
    int executions = 0;

    QString nom_fichier_sauvegarde(QWidget *, const QString &, const QString &, const QString &) override
    {
        return reponse;
    }
    // Replaces the blocking exec() with a show, a call to the pilot and an immediate return.
    // Nothing here closes the dialog, so it can still be on screen, with its worker running, when
    // the constructor returns; destruction_pendant_le_traitement() relies on that.
    int executer(QDialog *dialogue) override
    {
        // Counted before the wait and the cast, so a dialog of another type or one that never
        // appears still counts as an execution.
        ++executions;
        dialogue->show();
        // show() only asks for the window. Without this wait, the pilot's clicks, key presses and
        // geometry readings could come before the window is really there.
        if (!QTest::qWaitForWindowExposed(dialogue))
            return QDialog::Rejected;
        // The cast gives null for other kinds of dialog, which then go through without the pilot.
        auto *fenetre = qobject_cast<Fenetre_barre_Gif_Anime *>(dialogue);
        if (fenetre && pilote)
            pilote(*fenetre);
        return dialogue->result();
    }
};

// Looks through all descendants by object name and returns null when the name or the type doesn't
// match. Callers use the pointer at once, so renaming a widget in the dialog crashes these tests
// instead of failing them neatly.
template <typename T> T *enfant(QWidget &parent, const QString &nom)
{
    return parent.findChild<T *>(nom);
}

// isVisible() is also false for a child of a hidden window, so this must be called from the pilot
// before the dialog closes; afterwards the list is empty. Names come out in the order of rangees,
// which lets callers compare whole lists.
QStringList visibles(QWidget &fenetre)
{
    QStringList noms;
    for (const QString &nom : rangees)
        if (enfant<QWidget>(fenetre, nom)->isVisible())
            noms << nom;
    return noms;
}

// Takes the log's size noted before the action and returns what was added since, so lines left by
// earlier tests don't disturb the comparison.
QString journal_depuis(int debut)
{
    return CapterCommandesTolVani::contenu().mid(debut);
}

QStringList fichiers_donnees()
{
    return fixtures::fichiers(repertoire_donnees());
}

// The wall capture the worker reads: coloured bands, 60 pixels wide.
void ecrire_capture()
{
    // 2520 / 60 gives 42 bands. The hue advances by 37 degrees per band, modulo 360: band 1 has
    // 37, band 9 has 333, band 10 has 370 % 360 = 10. As 37 and 360 share no factor, no two bands
    // have the same hue.
    QImage capture(2520, 720, QImage::Format_RGB32);
    QPainter peintre(&capture);
    for (int x = 0; x < 2520; x += 60)
        peintre.fillRect(x, 0, 60, 720, QColor::fromHsv(x / 60 * 37 % 360, 180, 220));
    // The painter has to finish before the image is saved and before both locals are destroyed.
    peintre.end();
    // A failure here is recorded, but returns from this helper alone; the calling test goes on.
    QVERIFY(capture.save(chemin_donnees(QLatin1String(fichier_travail::capture_scene))));
}

// A small GIF of `images` frames, 40 ms each, for the preview.
void ecrire_gif(const QString &chemin, int images)
{
    // Each frame is a flat colour that differs from its neighbours: frame 0 is (0, 120, 255),
    // frame 7 is (210, 120, 45). The values stay within 0 to 255 for up to nine frames.
    std::vector<vips::VImage> pages;
    for (int i = 0; i < images; ++i)
        pages.push_back(fixtures::uni(60, 90, {double(i * 30), 120.0, double(255 - i * 30)}));
    // With one image across, the pages are stacked in a single column: 8 frames of 60x90 make an
    // image of 60x720. copy() gives an image whose metadata can be set without touching a shared
    // one.
    vips::VImage tout = vips::VImage::arrayjoin(pages, vips::VImage::option()->set("across", 1)).copy();
    // Tells the GIF writer where to cut the column: 720 / 90 gives back the 8 frames. It must
    // equal the height of the pages made above.
    tout.set("page-height", 90);
    tout.set("delay", std::vector<int>(size_t(images), 40));
    // Zero means repeat for ever, so the preview is still running however long a test takes to
    // look at it.
    tout.set("loop", 0);
    tout.gifsave(QFile::encodeName(chemin).constData());
}

} // namespace

class TestGifAnimeDialogue final : public QObject
{
    Q_OBJECT

    DialoguesPilotes dialogues;
    // Separate from the data folder, so a test can list it and see exactly what the worker has
    // left at the destination.
    QTemporaryDir destination;

    QString chemin_gif() const { return destination.filePath("exposition.gif"); }

private Q_SLOTS:
    // Vips must be ready before ecrire_gif() builds any image, and the dialog replacement must be
    // installed before the first dialog is constructed, or that one would not reach the pilot.
    void initTestCase()
    {
        QVERIFY(fixtures::initialiser_vips());
        QVERIFY(destination.isValid());
        Dialogues::installer(&dialogues);
    }

    // The installed pointer refers to a member of this object, so it is withdrawn before the
    // object goes away.
    void cleanupTestCase() { Dialogues::installer(nullptr); }

    // Runs before each test and each data row. The data folder is wiped first and the settings are
    // written last, so nothing written here is lost to the wipe. Tests that need other values
    // overwrite these afterwards.
    void init()
    {
        QDir(repertoire_donnees()).removeRecursively();
        preparer_repertoire_donnees();
        fixtures::vider(destination.path());
        // The previous pilot holds references to locals of a function that has returned; calling
        // it again would read dead memory.
        dialogues.pilote = nullptr;
        dialogues.reponse.clear();
        dialogues.executions = 0;
        // succes() counts on this value: it compares the number of frames with
        // nombre_images_gif(25).
        QVERIFY(reglage::decalage_gif.ecrire(25));
        QVERIFY(reglage::fps_gif.ecrire(15));
        QVERIFY(ecrire_donnee(cle::chemin_enregistrement_gif_anim, chemin_gif()));
    }

    // Checked after every test and row: a worker that outlives its dialog shows up as a failure of
    // the test that started it.
    void cleanup() { QCOMPARE(nombre_travaux_en_cours(), 0); }

    void etat_initial()
    {
        QStringList montres, disposition;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            QCOMPARE(f.windowTitle(), QStringLiteral("TolVani : avancement du traitement"));
            QCOMPARE(f.size(), QSize(500, 100));
            // Rows are read through the grid itself, not through the list of children, so the
            // order on screen is what gets compared with rangees. Each row must hold a widget in
            // column 0, since the item is used without a null test.
            auto *grille = qobject_cast<QGridLayout *>(f.layout());
            QVERIFY(grille);
            QCOMPARE(grille->columnCount(), 1);
            for (int r = 0; r < grille->rowCount(); ++r)
                disposition << grille->itemAtPosition(r, 0)->widget()->objectName();
            // Read before the call to stop(true) below, so it describes the dialog as it first
            // opens.
            montres = visibles(f);

            auto *depart = enfant<QPushButton>(f, "depart");
            QCOMPARE(depart->text(), QStringLiteral("Lancer le traitement"));
            // A widget has focus only in the active window, so the window is activated before
            // hasFocus() is asked.
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            QVERIFY(depart->hasFocus());
            auto *apercu = enfant<QLabel>(f, "label_vision_gif_anime");
            QCOMPARE(apercu->size(), QSize(313, 450));
            // Equal minimum and maximum sizes mean the preview can't be stretched or shrunk by the
            // layout.
            QCOMPARE(apercu->minimumSize(), apercu->maximumSize());
            QCOMPARE(apercu->alignment(), Qt::Alignment(Qt::AlignCenter));
            QCOMPARE(apercu->styleSheet(), QStringLiteral("background-color: rgb(100, 100, 100);"));
            QCOMPARE(enfant<QProgressBar>(f, "progress")->alignment(), Qt::Alignment(Qt::AlignCenter));
            auto *ligne = enfant<QLineEdit>(f, "ligne_chem_enregistr_anim_gif");
            QVERIFY(ligne->isReadOnly());
            QCOMPARE(ligne->text(), chemin_gif());

            const QList<QPair<QString, QString>> noms{
                {"depart", "Lancer le traitement"},
                {"bout_play_gif_anime", "Permet de lire le gif animé"},
                {"bout_stop_gif_anime", "Permet d'arrêter la lecture du gif animé"},
                {"bouton_fermer", "Fermer la boîte de dialogue"}};
            for (const auto &[objet, nom] : noms) {
                auto *bouton = enfant<QPushButton>(f, objet);
                QCOMPARE(bouton->accessibleName(), nom);
                // Tests the bit and not the whole value, because policies such as StrongFocus
                // include TabFocus along with others.
                QVERIFY(bouton->focusPolicy() & Qt::TabFocus);
            }
            for (const char *objet : {"bout_play_gif_anime", "bout_stop_gif_anime"}) {
                auto *bouton = enfant<QPushButton>(f, objet);
                QCOMPARE(bouton->toolTip(), bouton->accessibleName());
                QCOMPARE(bouton->styleSheet(), style_bouton_degrade_bleu());
            }
            // Where no installed font has the symbol, the button draws it as its icon.
            const QList<QPair<QString, QString>> signes{{"bout_play_gif_anime", "▶"},
                                                        {"bout_stop_gif_anime", "⏹"}};
            for (const auto &[objet, signe] : signes) {
                auto *bouton = enfant<QPushButton>(f, objet);
                QVERIFY2(bouton->text() == signe || (bouton->text().isEmpty() && !bouton->icon().isNull()),
                         qPrintable(bouton->text()));
            }
            for (const char *objet : {"progress", "label_vision_gif_anime", "ligne_chem_enregistr_anim_gif"})
                QVERIFY2(!enfant<QWidget>(f, objet)->accessibleName().isEmpty(), objet);

            // A stopped run changes nothing.
            f.stop(true);
            // stop(true) leaves the opening state as it was; stop(false), used in later tests,
            // switches to the finished layout.
            QCOMPARE(visibles(f), QStringList{"depart"});
            QCOMPARE(f.size(), QSize(500, 100));
        };
        Fenetre_barre_Gif_Anime fenetre;
        QCOMPARE(dialogues.executions, 1);
        QCOMPARE(disposition, rangees);
        QCOMPARE(montres, QStringList{"depart"});
    }

    // Rows for coin_fenetre_centree(). The first mode centres on the available area and ignores
    // the resolution text; the second centres on half the resolution text and ignores the area.
    // Any other mode, or missing data for the chosen one, must give no corner.
    void centrage_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<QRect>("disponible");
        QTest::addColumn<QSize>("cadre");
        QTest::addColumn<bool>("deplace");
        QTest::addColumn<QPoint>("coin");

        // With a frame of 500x100, the corner is (1920 - 500) / 2 = 710 and (1040 - 100) / 2 =
        // 470.
        const QRect ecran(0, 0, 1920, 1040);
        QTest::newRow("programmée") << "Résolution programmée"
                                    << "1366x768" << ecran << QSize(500, 100) << true << QPoint(710, 470);
        // The area's own origin counts: 65 + (1301 - 330) / 2 = 550.5 and 25 + (743 - 640) / 2 =
        // 76.5, expected as 551 and 77. The resolution text is empty to show that this mode does
        // without it.
        QTest::newRow("programmée, zone décalée")
            << "Résolution programmée"
            << "" << QRect(65, 25, 1301, 743) << QSize(330, 640) << true << QPoint(551, 77);
        // The ampersand that marks a keyboard shortcut in the mode's text must not prevent the
        // match.
        QTest::newRow("programmée, mnémonique") << "&Résolution programmée"
                                                << "" << ecran << QSize(500, 100) << true << QPoint(710, 470);
        QTest::newRow("programmée sans écran")
            << "Résolution programmée"
            << "1366x768" << QRect() << QSize(500, 100) << false << QPoint();
        // The centre is 1366 / 2 = 683 and 768 / 2 = 384. QRect puts the centre of a 500x100 frame
        // at offset (249, 49), which gives the corner (434, 335).
        QTest::newRow("au choix") << "Résolution au choix"
                                  << "1366x768" << ecran << QSize(500, 100) << true << QPoint(434, 335);
        // 1367 and 769 halve to 683 and 384 in whole numbers, so the corner is the same as for
        // 1366x768.
        QTest::newRow("au choix, moitiés arrondies")
            << "Résolution au choix"
            << "1367x769" << ecran << QSize(500, 100) << true << QPoint(434, 335);
        // 960 - 164 = 796 and 540 - 319 = 221 for the frame of the finished dialog. The null area
        // shows that no screen is needed in this mode.
        QTest::newRow("au choix, fenêtre finale")
            << "Résolution au choix"
            << "1920x1080" << QRect() << QSize(330, 640) << true << QPoint(796, 221);
        QTest::newRow("au choix, mnémonique")
            << "Résolution au &choix"
            << "1366x768" << ecran << QSize(500, 100) << true << QPoint(434, 335);
        // The text must be exactly two non-zero numbers joined by "x". Anything else leaves the
        // window where it is, with no fallback to the available area.
        for (const char *illisible : {"", "grand écran", "1366x", "0x768", "1366*768", "1366x768x2"})
            QTest::newRow(qPrintable(QStringLiteral("au choix, résolution «%1»").arg(illisible)))
                << "Résolution au choix" << illisible << ecran << QSize(500, 100) << false << QPoint();
        // The match is on the whole text: a trailing space is enough to refuse it.
        for (const char *autre : {"", "Résolution", "Résolution au choix ", "n'importe quoi"})
            QTest::newRow(qPrintable(QStringLiteral("mode «%1»").arg(autre)))
                << autre << "1366x768" << ecran << QSize(500, 100) << false << QPoint();
    }

    void centrage()
    {
        QFETCH(QString, mode);
        QFETCH(QString, resolution);
        QFETCH(QRect, disponible);
        QFETCH(QSize, cadre);
        QFETCH(bool, deplace);
        QFETCH(QPoint, coin);
        const auto calcule = coin_fenetre_centree(mode, resolution, disponible, cadre);
        // QCOMPARE returns on a mismatch, so the optional is dereferenced below only when it holds
        // a corner.
        QCOMPARE(calcule.has_value(), deplace);
        if (deplace)
            QCOMPARE(*calcule, coin);
    }

    void fenetre_centree_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("resolution");
        QTest::addColumn<bool>("zone_disponible");
        QTest::addColumn<QPoint>("centre");
        // The centre is left empty because it depends on the screen of the machine running the
        // test; fenetre_centree() fills it in when zone_disponible is true.
        QTest::newRow("programmée") << "Résolution programmée"
                                    << "1366x768" << true << QPoint();
        QTest::newRow("au choix") << "Résolution au choix"
                                  << "1366x768" << false << QPoint(683, 384);
    }

    // At construction and again at the end of the run, at the new size.
    void fenetre_centree()
    {
        QFETCH(QString, mode);
        QFETCH(QString, resolution);
        QFETCH(bool, zone_disponible);
        QFETCH(QPoint, centre);
        if (zone_disponible)
            centre = QGuiApplication::primaryScreen()->availableGeometry().center();
        // Both keys are written before the dialog is built, since the first centring happens
        // during construction.
        QVERIFY(ecrire_donnee(cle::type_de_resolution_fenetre_principale, mode));
        QVERIFY(ecrire_donnee(cle::resolution_desktop, resolution));
        QPoint au_depart, a_la_fin;
        QSize taille_finale;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            au_depart = f.frameGeometry().center();
            // Calls the end of the run directly, with no worker started, to get the finished
            // layout at once. lecture_du_gif() and parcours_au_clavier() use the same shortcut.
            f.stop(false);
            taille_finale = f.size();
            a_la_fin = f.frameGeometry().center();
        };
        Fenetre_barre_Gif_Anime fenetre;
        QCOMPARE(au_depart, centre);
        QCOMPARE(taille_finale, QSize(330, 640));
        QCOMPARE(a_la_fin, centre);
    }

    void lecture_du_gif()
    {
        // Stands in for the worker's output: init() has already recorded this path as the
        // destination, and the play button reads the file there.
        ecrire_gif(chemin_gif(), 8);
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            f.stop(false);
            auto *apercu = enfant<QLabel>(f, "label_vision_gif_anime");
            auto *lire = enfant<QPushButton>(f, "bout_play_gif_anime");
            auto *arreter = enfant<QPushButton>(f, "bout_stop_gif_anime");

            // Stop before any play must do nothing: no movie on the label, and none created among
            // the dialog's children.
            QTest::mouseClick(arreter, Qt::LeftButton);
            QVERIFY(!apercu->movie());
            QVERIFY(f.findChildren<QMovie *>().isEmpty());

            QTest::mouseClick(lire, Qt::LeftButton);
            // A QPointer turns null when its object is deleted, which is how the second click on
            // play is checked further down.
            QPointer<QMovie> premiere = apercu->movie();
            QVERIFY(premiere);
            QCOMPARE(premiere->fileName(), chemin_gif());
            QCOMPARE(premiere->state(), QMovie::Running);
            // The frames are 60x90 on disk, so this size shows that the movie is scaled to fill
            // the preview.
            QCOMPARE(premiere->currentPixmap().size(), QSize(313, 450));
            QTRY_VERIFY(premiere->currentFrameNumber() > 0);

            QTest::mouseClick(lire, Qt::LeftButton);
            // Playing again replaces the movie instead of restarting it. The first must already be
            // destroyed after the click, so repeated clicks don't pile up movies in the dialog.
            QVERIFY(premiere.isNull());
            QMovie *seconde = apercu->movie();
            QVERIFY(seconde);
            QCOMPARE(f.findChildren<QMovie *>().size(), 1);
            QCOMPARE(seconde->state(), QMovie::Running);
            QCOMPARE(seconde->currentFrameNumber(), 0);
            QTRY_VERIFY(seconde->currentFrameNumber() > 0);

            QTest::mouseClick(arreter, Qt::LeftButton);
            QCOMPARE(seconde->state(), QMovie::NotRunning);
            // Stopping halts the movie but leaves it attached to the label.
            QCOMPARE(apercu->movie(), seconde);
        };
        Fenetre_barre_Gif_Anime fenetre;
        QCOMPARE(dialogues.executions, 1);
    }

    // Once made, every control is reached with Tab, in row order.
    void parcours_au_clavier()
    {
        QStringList parcours;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            // focusWidget() is null while no window of the application is active, and the loop
            // below would stop at its first check.
            QApplication::setActiveWindow(&f);
            QVERIFY(QTest::qWaitForWindowActive(&f));
            f.stop(false);
            // Four controls and one step more: the fifth name must be the first again, which
            // proves that Tab wraps round without passing through a hidden widget.
            for (int i = 0; i < 5; ++i) {
                QWidget *focus = QApplication::focusWidget();
                QVERIFY(focus);
                parcours << focus->objectName();
                QTest::keyClick(focus, Qt::Key_Tab);
            }
        };
        Fenetre_barre_Gif_Anime fenetre;
        QCOMPARE(parcours,
                 (QStringList{"bout_play_gif_anime", "bout_stop_gif_anime", "ligne_chem_enregistr_anim_gif",
                              "bouton_fermer", "bout_play_gif_anime"}));
    }

    void fermeture_avant_lancement_data()
    {
        QTest::addColumn<bool>("echap");
        QTest::newRow("case de fermeture") << false;
        QTest::newRow("Échap") << true;
    }

    void fermeture_avant_lancement()
    {
        QFETCH(bool, echap);
        ecrire_capture();
        // Taken after the capture is written, so the comparison at the end covers what the dialog
        // itself adds or removes.
        const QStringList avant = fichiers_donnees();
        const int journal = CapterCommandesTolVani::contenu().size();
        bool fermee = false;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            if (echap)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            fermee = !f.isVisible();
            // The worker is created by the start button, not with the dialog, so closing early has
            // nothing to stop.
            QVERIFY(!f.findChild<GifAnimeThread *>());
        };
        {
            // The inner scope destroys the dialog before the checks, so they also cover what its
            // destructor does.
            Fenetre_barre_Gif_Anime fenetre;
        }
        QVERIFY(fermee);
        QCOMPARE(nombre_travaux_en_cours(), 0);
        QCOMPARE(fichiers_donnees(), avant);
        QCOMPARE(fixtures::fichiers(destination.path()), QStringList());
        QCOMPARE(journal_depuis(journal), QString());
    }

    // One row for each way a run can fail. The shift is a text, not a number, so that a row can
    // hold "dix".
    void echec_data()
    {
        QTest::addColumn<QString>("decalage");
        QTest::addColumn<QString>("chemin");
        QTest::addColumn<bool>("capture");
        QTest::addColumn<bool>("au_clavier");
        // Empty when the encoder gives it.
        QTest::addColumn<QString>("raison");

        QTest::newRow("décalage nul")
            << "0"
            << "exposition.gif" << true << false << "le décalage choisi entre deux images est illisible";
        QTest::newRow("décalage illisible, lancé au clavier")
            << "dix"
            << "exposition.gif" << true << true << "le décalage choisi entre deux images est illisible";
        QTest::newRow("aucun fichier choisi")
            << "25"
            << "" << true << false << "aucun fichier de destination n'a été choisi";
        // The folder "absent" is never created, so writing there fails. The wording comes from
        // elsewhere, and echec() then asks only that something follows the prefix.
        QTest::newRow("dossier absent") << "25"
                                        << "absent/exposition.gif" << true << false << "";
        // Its reason holds the data folder's path, which has to wrap.
        QTest::newRow("capture absente") << "25"
                                         << "exposition.gif" << false << false << "";
    }

    void echec()
    {
        QFETCH(QString, decalage);
        QFETCH(QString, chemin);
        QFETCH(bool, capture);
        QFETCH(bool, au_clavier);
        QFETCH(QString, raison);
        // Written through the raw key, replacing the value init() stored, because an unreadable
        // text is one of the cases.
        QVERIFY(ecrire_donnee(cle::choix_decalage_gif_anime, decalage));
        // filePath("") would give the folder's path, not an empty text, and the "no file chosen"
        // case would not be tested.
        const QString chemin_complet = chemin.isEmpty() ? QString() : destination.filePath(chemin);
        QVERIFY(ecrire_donnee(cle::chemin_enregistrement_gif_anim, chemin_complet));
        if (capture)
            ecrire_capture();
        const int journal = CapterCommandesTolVani::contenu().size();

        QString message;
        QStringList montres;
        QSize taille;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            auto *depart = enfant<QPushButton>(f, "depart");
            auto *fermer = enfant<QPushButton>(f, "bouton_fermer");
            if (au_clavier) {
                QApplication::setActiveWindow(&f);
                QVERIFY(QTest::qWaitForWindowActive(&f));
                // Space presses the button that has focus, so this confirms that the dialog gave
                // it to "depart" without any click.
                QCOMPARE(QApplication::focusWidget(), depart);
                QTest::keyClick(depart, Qt::Key_Space);
            } else {
                QTest::mouseClick(depart, Qt::LeftButton);
            }
            // The close button stays hidden until the run ends, so its appearance is the signal to
            // wait for.
            QTRY_VERIFY_WITH_TIMEOUT(fermer->isVisible(), 60000);
            // Zero-width spaces let a long path wrap.
            message = enfant<QLabel>(f, "label_chemin_d_enregistrement")->text().remove(QChar(0x200B));
            // Layout and size are read before the click on close, after which every child counts
            // as invisible.
            montres = visibles(f);
            taille = f.size();
            QTest::mouseClick(fermer, Qt::LeftButton);
            QVERIFY(!f.isVisible());
        };
        {
            Fenetre_barre_Gif_Anime fenetre;
        }
        QVERIFY2(message.startsWith(debut_echec), qPrintable(message));
        if (!raison.isEmpty())
            QCOMPARE(message, debut_echec + raison);
        else
            QVERIFY(message.size() > debut_echec.size());
        // After a failure the play and stop buttons, the preview and the path line stay hidden:
        // there is no file to show.
        QCOMPARE(montres, (QStringList{"label_chemin_d_enregistrement", "bouton_fermer"}));
        QCOMPARE(taille, QSize(330, 640));
        // The worker's one line, with the reason shown; nothing from the dialog.
        QCOMPARE(journal_depuis(journal), "(* Info) " + message + '\n');
        // A failed run must leave no partial file behind.
        QCOMPARE(fixtures::fichiers(destination.path()), QStringList());
    }

    void succes()
    {
        ecrire_capture();
        // The finished dialog is taller than the test screen: centred on a larger desktop.
        QVERIFY(ecrire_donnee(cle::type_de_resolution_fenetre_principale, "Résolution au choix"));
        // Gives the centre 683, 384 that is expected after the run.
        QVERIFY(ecrire_donnee(cle::resolution_desktop, "1366x768"));
        const int journal = CapterCommandesTolVani::contenu().size();

        QStringList montres;
        QSize taille;
        QPoint centre;
        QString ligne, etiquette;
        int images = 0;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            auto *depart = enfant<QPushButton>(f, "depart");
            auto *progression = enfant<QProgressBar>(f, "progress");
            QTest::mouseClick(depart, Qt::LeftButton);
            QVERIFY(progression->isVisible());
            // Minimum and maximum both at 0 make QProgressBar show a busy indicator with no
            // percentage.
            QCOMPARE(progression->minimum(), 0);
            QCOMPARE(progression->maximum(), 0);
            // The worker is a child of the dialog, which lets the tests find it and compare the
            // list before and after the second click.
            const QList<GifAnimeThread *> travail = f.findChildren<GifAnimeThread *>();
            QCOMPARE(travail.size(), 1);
            // A second click while it runs starts nothing.
            QTest::mouseClick(depart, Qt::LeftButton);
            QCOMPARE(f.findChildren<GifAnimeThread *>(), travail);

            QTRY_VERIFY_WITH_TIMEOUT(enfant<QWidget>(f, "bouton_fermer")->isVisible(), 120000);
            // The finished layout must not appear while the thread is still running.
            QVERIFY(travail.first()->isFinished());
            montres = visibles(f);
            taille = f.size();
            centre = f.frameGeometry().center();
            ligne = enfant<QLineEdit>(f, "ligne_chem_enregistr_anim_gif")->text();
            etiquette = enfant<QLabel>(f, "label_chemin_d_enregistrement")->text();

            QTest::mouseClick(enfant<QPushButton>(f, "bout_play_gif_anime"), Qt::LeftButton);
            QMovie *film = enfant<QLabel>(f, "label_vision_gif_anime")->movie();
            QVERIFY(film);
            QCOMPARE(film->state(), QMovie::Running);
            QCOMPARE(film->currentPixmap().size(), QSize(313, 450));
            // Read while the movie is loaded, then compared after the dialog is gone with the
            // count computed for a shift of 25.
            images = film->frameCount();
            QTRY_VERIFY(film->currentFrameNumber() > 0);
            QTest::mouseClick(enfant<QPushButton>(f, "bouton_fermer"), Qt::LeftButton);
        };
        {
            Fenetre_barre_Gif_Anime fenetre;
        }
        QCOMPARE(montres, rangees.mid(2));
        QCOMPARE(taille, QSize(330, 640));
        QCOMPARE(centre, QPoint(683, 384));
        QCOMPARE(etiquette, QStringLiteral("Votre animation gif a été enregistrée ici :"));
        QCOMPARE(ligne, chemin_gif());
        QCOMPARE(images, nombre_images_gif(25));
        QCOMPARE(fixtures::fichiers(destination.path()), QStringList{"exposition.gif"});
        // The success line must appear exactly once, so the dialog and the worker can't both write
        // it.
        QCOMPARE(journal_depuis(journal).count(debut_succes + chemin_gif() + '\n'), 1);
        QVERIFY(!journal_depuis(journal).contains("(* Info)"));
    }

    void fermeture_pendant_le_traitement_data()
    {
        QTest::addColumn<bool>("echap");
        QTest::newRow("case de fermeture") << false;
        QTest::newRow("Échap") << true;
    }

    void fermeture_pendant_le_traitement()
    {
        QFETCH(bool, echap);
        ecrire_capture();
        QVERIFY(reglage::decalage_gif.ecrire(10));
        const int journal = CapterCommandesTolVani::contenu().size();
        bool fermee = false;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            QTest::mouseClick(enfant<QPushButton>(f, "depart"), Qt::LeftButton);
            // Fetched before closing, to follow the same thread through the request to stop and
            // its end.
            auto *travail = f.findChild<GifAnimeThread *>();
            QVERIFY(travail);
            if (echap)
                QTest::keyClick(&f, Qt::Key_Escape);
            else
                f.close();
            fermee = !f.isVisible();
            // Closing hides the window and asks the worker to stop. The thread then ends by
            // itself, so its end is awaited separately while the dialog still exists.
            QVERIFY(travail->arret_demande());
            QTRY_VERIFY(travail->isFinished());
            // An interrupted run leaves nothing at the destination, not even a partial GIF.
            QCOMPARE(fixtures::fichiers(destination.path()), QStringList());
        };
        {
            Fenetre_barre_Gif_Anime fenetre;
        }
        QVERIFY(fermee);
        QCOMPARE(nombre_travaux_en_cours(), 0);
        QCOMPARE(fixtures::fichiers(destination.path()), QStringList());
        QVERIFY(!journal_depuis(journal).contains(debut_succes));
    }

    // The dialog let go while its worker runs stops it and waits for it.
    void destruction_pendant_le_traitement()
    {
        ecrire_capture();
        QVERIFY(reglage::decalage_gif.ecrire(10));
        const int journal = CapterCommandesTolVani::contenu().size();
        // Becomes null once the thread object is deleted, so it can be tested after the dialog is
        // gone.
        QPointer<GifAnimeThread> travail;
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            QTest::mouseClick(enfant<QPushButton>(f, "depart"), Qt::LeftButton);
            travail = f.findChild<GifAnimeThread *>();
        };
        // On the heap, so that the test picks the moment of destruction. The pilot returns without
        // closing anything, and the constructor hands back a dialog whose worker has been started.
        auto fenetre = std::make_unique<Fenetre_barre_Gif_Anime>();
        QVERIFY(travail);
        fenetre.reset();
        // Null as soon as reset() returns: the worker has been deleted with the dialog and not
        // left for later.
        QVERIFY(travail.isNull());
        QCOMPARE(nombre_travaux_en_cours(), 0);
        QCOMPARE(fixtures::fichiers(destination.path()), QStringList());
        QVERIFY(!journal_depuis(journal).contains(debut_succes));
    }

    void depuis_la_vue_du_mur()
    {
        // The screen keys and the wall image are put in place before the view is created and shows
        // the wall.
        ecrire_cles_ecran("1920x1080", "1920x1040");
        assurer_mur("mur_001.png", QColor(230, 230, 225));
        MonGraphiqueVueMur vue;
        vue.afficher_mur();

        // init() left the answer empty, as if the file choice had been cancelled, so no dialog may
        // open.
        vue.sauvegarder_gif_anime();
        QCOMPARE(dialogues.executions, 0);

        QString titre, ligne;
        QStringList montres;
        // Given without an extension: the path shown in the dialog must end in "mur.gif".
        dialogues.reponse = destination.filePath("mur");
        dialogues.pilote = [&](Fenetre_barre_Gif_Anime &f) {
            titre = f.windowTitle();
            ligne = enfant<QLineEdit>(f, "ligne_chem_enregistr_anim_gif")->text();
            montres = visibles(f);
            // The dialog opens as a window of its own, not as a child of the view.
            QVERIFY(!f.parent());
            f.close();
        };
        vue.sauvegarder_gif_anime();
        QCOMPARE(dialogues.executions, 1);
        QCOMPARE(titre, QStringLiteral("TolVani : avancement du traitement"));
        QCOMPARE(ligne, destination.filePath("mur.gif"));
        QCOMPARE(montres, QStringList{"depart"});
        // Nothing may stay attached to the view after the call, otherwise each export would add
        // one more dialog to it.
        QVERIFY(vue.findChildren<Fenetre_barre_Gif_Anime *>().isEmpty());
    }
};

// The Q_OBJECT class is defined in this .cpp, so its generated .moc has to be included here, after
// the class.
QTEST_MAIN(TestGifAnimeDialogue)
#include "test_gif_anime_dialogue.moc"
