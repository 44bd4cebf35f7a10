// The configuration tab driven as the user drives it: folders, resolution,
// tab display, intermediate size, style and reset, with the restarts seen
// through the restart seam and a second window built on the same data.

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "configuration_general.h"
#include "configuration_hauteurs_disposition.h"
#include "configuration_mode_affichage_onglets.h"
#include "configuration_repertoires_chargement.h"
#include "configuration_resolution.h"
#include "configuration_traitement_intermediaire.h"
#include "dialogues.h"
#include "exposition.h"
#include "historique_mur.h"
#include "mur_compose.h"
#include "redemarrage_suite_modifs.h"
#include "reglages_configuration.h"
#include "reinitialiser.h"
#include "signalement.h"
#include "styles_interface.h"
#include "suppression_fichier.h"
#include "tolvani_gui.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStatusBar>
#include <QStyle>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// Stands in for the folder chooser: it records what the page asked for and answers at once, so no
// modal window blocks the run.
class DialoguesScriptes final : public Dialogues
{
public:
    // What the next chooser returns. An empty string plays the part of a cancelled dialog.
    QString reponse;
    // One entry per call, so the length of this list also tells how often the chooser was opened.
    QStringList titres;
    QStringList dossiers;
    QString nom_repertoire(QWidget *, const QString &titre, const QString &dossier) override
    {
        titres << titre;
        dossiers << dossier;
        return reponse;
    }
};

// Creates a file of one byte. A failed QVERIFY leaves only this helper: the failure is recorded,
// but the calling test goes on.
void ecrire_fichier(const QString &chemin)
{
    QFile f(chemin);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write("x");
}

// Names of all entries, hidden ones and folders included, so that a comparison before and after a
// reset overlooks nothing.
QStringList contenu(const QString &dossier)
{
    return QDir(dossier).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
}

// Gives "<rien>" both when the key has no file and when its value is empty. Tests that must tell
// the two apart also use donnee_presente() or lire_texte().
QString premiere_ligne(const char *cle)
{
    return lire_premiere_ligne(QLatin1String(cle)).value_or(QStringLiteral("<rien>"));
}

// Looks through all descendants by object name and type. When nothing matches it returns null, and
// the warning names the missing widget just before the caller uses the pointer.
template <typename T> T *enfant(QObject *parent, const char *nom)
{
    T *trouve = parent->findChild<T *>(QLatin1String(nom));
    if (!trouve)
        qWarning("pas de %s", nom);
    return trouve;
}

// Moves a combo box to the entry by arrow keys, as a user would without a mouse.
bool choisir_au_clavier(QComboBox *combo, const QString &texte)
{
    // Home makes the search start from the first entry whatever was selected. At most count()
    // steps down are made, so a text that is not in the list ends the loop and returns false. Each
    // entry passed on the way becomes current for a moment.
    combo->setFocus();
    QTest::keyClick(combo, Qt::Key_Home);
    for (int i = 0; i < combo->count() && combo->currentText() != texte; ++i)
        QTest::keyClick(combo, Qt::Key_Down);
    return combo->currentText() == texte;
}

} // namespace

// Each test starts from an empty data folder and builds its own window. Only the scripted dialogs
// and the restart hook last for the whole run; init() clears what they recorded.
class TestConfiguration : public QObject
{
    Q_OBJECT

    DialoguesScriptes dialogues;
    // Number of restarts asked for since init(). The hook installed in initTestCase() counts them
    // and starts no process.
    int redemarrages = 0;
    // The data folder returned by preparer_repertoire_donnees() for the current test.
    QString rep;

    // The tab alone, shown on the page of the given class.
    template <typename Page> std::unique_ptr<Configuration_General> configuration(Page **page)
    {
        // The caller receives the window and, through the argument, its page. The page belongs to
        // the window, so the returned pointer has to be kept as long as the page is used.
        auto c = std::make_unique<Configuration_General>();
        *page = c->findChild<Page *>();
        // A page that is not the current tab is hidden, and could take neither the focus nor a
        // click.
        c->onglets()->setCurrentWidget(*page);
        c->resize(1280, 600);
        c->show();
        // Keys and clicks are sent right after this, so the window must be on screen first.
        if (!QTest::qWaitForWindowExposed(c.get()))
            qWarning("fenêtre non exposée");
        return c;
    }

private Q_SLOTS:
    // Installed before any test runs: without these two hooks a click could open a real chooser or
    // start a second program.
    void initTestCase()
    {
        Dialogues::installer(&dialogues);
        installer_lanceur_redemarrage([this](const QString &, const QStringList &) {
            ++redemarrages;
            return true;
        });
    }

    // Both hooks refer to this object, the dialogs as a member and the launcher through its
    // captured pointer, so they are taken out before it goes away.
    void cleanupTestCase()
    {
        Dialogues::installer(nullptr);
        installer_lanceur_redemarrage([](const QString &, const QStringList &) { return false; });
    }

    // QtTest calls this before each test and before each row of a data-driven one, so values
    // stored by one row cannot reach the next.
    void init()
    {
        // The old folder must go before the new one is prepared; in the reverse order the test
        // would start without a data folder.
        QDir(repertoire_donnees()).removeRecursively();
        rep = preparer_repertoire_donnees();
        redemarrages = 0;
        dialogues.reponse.clear();
        dialogues.titres.clear();
        dialogues.dossiers.clear();
    }

    // Fixes the order of the pages as well as their labels. appliquer_redemarre() picks its pages
    // by these indexes.
    void sept_onglets_sous_linux()
    {
        Configuration_General c;
        QTabWidget *onglets = c.onglets();
        const QStringList etiquettes{"Chemins (chargement et sauvegarde)",
                                     "Résolution",
                                     "Mode d'affichage des onglets",
                                     "Traitement intermédiaire",
                                     "Style/Apparence",
                                     "Disposition sur le mur",
                                     "Réinitialisation"};
        QCOMPARE(onglets->count(), 7);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(onglets->tabText(i), etiquettes[i]);
        // The cast succeeds only if the tab holds the page itself and not a container around it.
        QVERIFY(qobject_cast<Configuration_Repertoires_Chargement *>(onglets->widget(0)));
        QVERIFY(qobject_cast<Configuration_Resolution *>(onglets->widget(1)));
        QVERIFY(qobject_cast<Configuration_Mode_Affichage_Onglets *>(onglets->widget(2)));
        QVERIFY(qobject_cast<Configuration_Traitement_Intermediaire *>(onglets->widget(3)));
        QVERIFY(qobject_cast<StylesInterface *>(onglets->widget(4)));
        QVERIFY(qobject_cast<Configuration_Hauteurs_Disposition *>(onglets->widget(5)));
        QVERIFY(qobject_cast<Reinitialiser *>(onglets->widget(6)));
        QCOMPARE(onglets->iconSize(), QSize(16, 16));
        QCOMPARE(onglets->styleSheet(), QStringLiteral("QTabWidget::tab-bar {alignment: center;}"));
    }

    // resolution_au_choix_puis_redemarrage() opens the configuration through this same index 4.
    void dans_la_fenetre_principale()
    {
        TOLVANI_GUI fenetre;
        QVERIFY(qobject_cast<Configuration_General *>(fenetre.onglets()->widget(4)));
    }

    // Qt closes a QDialog on Escape, and a page hidden in that way would leave an empty tab.
    // Neither the page nor its window may disappear.
    void echap_laisse_la_page()
    {
        StylesInterface *page = nullptr;
        auto c = configuration(&page);
        auto *combo = enfant<QComboBox>(page, "combo_styles");
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Escape);
        QVERIFY(c->isVisible());
        QVERIFY(page->isVisible());
    }

    // With an empty data folder, building the tab is enough to fill in and store the default
    // folders and the resolution type, without any click.
    void premier_demarrage()
    {
        Configuration_General c;
        for (int i = 0; i < Configuration_Repertoires_Chargement::nombre_lignes; ++i)
            QCOMPARE(enfant<QLineEdit>(&c, qPrintable(QStringLiteral("ligne_repertoire_%1").arg(i)))->text(),
                     QDir::homePath());
        for (const char *cle :
             {cle::chem_charg_rep_images, cle::chem_sauv_rep_img_panoramique_expo,
              cle::chem_sauv_rep_gif_anime, cle::chem_sauv_rep_expo_html, cle::chem_sauv_rep_expo_video})
            QCOMPARE(premiere_ligne(cle), QDir::homePath());
        QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale),
                 QStringLiteral("Résolution programmée"));
        // The chosen size has no file yet: only the type of resolution is stored at the first
        // start.
        QVERIFY(!donnee_presente(QLatin1String(cle::resolution_choisie_fenetre_principale)));
        QVERIFY(enfant<QCheckBox>(&c, "case_resolution_programmee")->isChecked());
        QVERIFY(!enfant<QCheckBox>(&c, "case_resolution_au_choix")->isChecked());
        // The window is never shown here, so isVisible() would be false for any child. isHidden()
        // tells whether the page hid the box itself.
        QVERIFY(enfant<QComboBox>(&c, "combo_resolution")->isHidden());
        QCOMPARE(enfant<QComboBox>(&c, "combo_resolution")->count(), 40);
    }

    void chemins_au_depart_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<QString>("montre");
        QTest::newRow("gardé") << "/srv/images"
                               << "/srv/images";
        // An empty value (a cancelled chooser) counts as none: the default comes back.
        QTest::newRow("vide") << "" << QDir::homePath();
    }
    void chemins_au_depart()
    {
        QFETCH(QString, stocke);
        QFETCH(QString, montre);
        // Stored before the window is built, because the page reads its values while it is
        // constructed.
        ecrire_donnee(cle::chem_sauv_rep_gif_anime, stocke);
        Configuration_General c;
        // Row 2 of the page is the one for animated GIFs; the rows follow the order of the keys
        // listed in premier_demarrage().
        QCOMPARE(enfant<QLineEdit>(&c, "ligne_repertoire_2")->text(), montre);
        QCOMPARE(premiere_ligne(cle::chem_sauv_rep_gif_anime), montre);
    }

    // Covers rows 0 to 3, each once with a folder and once cancelled. The fifth row is disabled
    // and has its own test, ligne_video_figee().
    void choisir_un_dossier_data()
    {
        QTest::addColumn<int>("ligne");
        QTest::addColumn<QString>("reponse");
        QTest::addColumn<QString>("cle");
        QTest::addColumn<QString>("entree");
        const QStringList cles{cle::chem_charg_rep_images, cle::chem_sauv_rep_img_panoramique_expo,
                               cle::chem_sauv_rep_gif_anime, cle::chem_sauv_rep_expo_html};
        const QStringList entrees{
            "(* Action) Chemin de chargement des images : %1\n",
            "(* Action) Chemin d'enregistrement des images : %1\n",
            "(* Action) Chemin d'enregistrement des gif animés : %1\n",
            "(* Action) Chemin d'enregistrement de l'exposition sous la forme d'un fichier html : %1\n"};
        for (int i = 0; i < 4; ++i) {
            QTest::addRow("ligne %d", i) << i << "/srv/expositions" << cles[i] << entrees[i];
            QTest::addRow("ligne %d annulée", i) << i << "" << cles[i] << entrees[i];
        }
    }
    void choisir_un_dossier()
    {
        QFETCH(int, ligne);
        QFETCH(QString, reponse);
        QFETCH(QString, cle);
        QFETCH(QString, entree);
        Configuration_Repertoires_Chargement *page = nullptr;
        auto c = configuration(&page);
        // Set before the click, since the scripted chooser answers during the click itself.
        dialogues.reponse = reponse;
        QTest::mouseClick(
            enfant<QPushButton>(page, qPrintable(QStringLiteral("ouvrir_repertoire_%1").arg(ligne))),
            Qt::LeftButton);
        // Comparing with a list of one title also proves that the chooser opened only once.
        QCOMPARE(dialogues.titres, QStringList{"Sélectionner un répertoire:"});
        QCOMPARE(dialogues.dossiers, QStringList{QDir::homePath()});
        // A cancelled chooser empties the field and the stored value; the home folder comes back
        // at the next start, as chemins_au_depart() shows.
        QCOMPARE(
            enfant<QLineEdit>(page, qPrintable(QStringLiteral("ligne_repertoire_%1").arg(ligne)))->text(),
            reponse);
        // lire_texte() gives back an empty value as it is, where premiere_ligne() would turn it
        // into "<rien>".
        QCOMPARE(lire_texte(cle).value(), reponse);
        // The entry is written after a cancellation too, and then ends with nothing after the
        // colon.
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(entree.arg(reponse)));
        // Choosing a folder never restarts the program by itself; the Apply button does, as
        // appliquer_redemarre() checks.
        QCOMPARE(redemarrages, 0);
    }

    void revenir_au_defaut()
    {
        Configuration_Repertoires_Chargement *page = nullptr;
        auto c = configuration(&page);
        dialogues.reponse = "/srv/images";
        QTest::mouseClick(enfant<QPushButton>(page, "ouvrir_repertoire_1"), Qt::LeftButton);
        // Taken after the folder was chosen, so the comparison at the end shows that going back to
        // the default adds no entry.
        const QString journal = CapterCommandesTolVani::contenu();
        auto *defaut = enfant<QPushButton>(page, "defaut_repertoire_1");
        // An icon-only button is named by its tooltip.
        QCOMPARE(defaut->accessibleName(), QStringLiteral("Revenir au chemin par défaut."));
        // The space bar presses the button, which checks that it works without a mouse.
        defaut->setFocus();
        QTest::keyClick(defaut, Qt::Key_Space);
        QCOMPARE(enfant<QLineEdit>(page, "ligne_repertoire_1")->text(), QDir::homePath());
        QCOMPARE(premiere_ligne(cle::chem_sauv_rep_img_panoramique_expo), QDir::homePath());
        QCOMPARE(CapterCommandesTolVani::contenu(), journal);
    }

    // The folder is read back as the key's first line: a name with a line
    // break is refused and the previous folder stays.
    void dossier_a_saut_de_ligne_refuse()
    {
        Configuration_Repertoires_Chargement *page = nullptr;
        auto c = configuration(&page);
        // A valid folder is stored first, so that there is a previous value to fall back on.
        dialogues.reponse = "/srv/expositions";
        QTest::mouseClick(enfant<QPushButton>(page, "ouvrir_repertoire_0"), Qt::LeftButton);
        const QString journal = CapterCommandesTolVani::contenu();
        // The spy must be connected before the click, or the signal would be missed.
        QSignalSpy echecs(&Signalement::instance(), &Signalement::echec);
        dialogues.reponse = "/srv/un\ndeux";
        QTest::mouseClick(enfant<QPushButton>(page, "ouvrir_repertoire_0"), Qt::LeftButton);
        QCOMPARE(enfant<QLineEdit>(page, "ligne_repertoire_0")->text(), QStringLiteral("/srv/expositions"));
        QCOMPARE(lire_texte(cle::chem_charg_rep_images).value(), QStringLiteral("/srv/expositions"));
        QCOMPARE(echecs.size(), 1);
        const QString raison = echecs.first().first().toString();
        // The message must show the line break as a backslash and an n, which keeps the folder's
        // name on one line.
        QVERIFY2(raison.contains("retour à la ligne") && raison.contains("/srv/un\\ndeux"),
                 qPrintable(raison));
        QVERIFY(!CapterCommandesTolVani::contenu().contains("Chemin de chargement des images : /srv/un"));
        // Entries may be added after the refusal, but what was already in the journal stays
        // unchanged at its start.
        QVERIFY(CapterCommandesTolVani::contenu().startsWith(journal));
    }

    void ligne_video_figee()
    {
        // An empty value is stored on purpose: the default must return even for a row the user
        // cannot change.
        ecrire_donnee(cle::chem_sauv_rep_expo_video, "");
        Configuration_Repertoires_Chargement *page = nullptr;
        auto c = configuration(&page);
        for (const char *nom : {"ligne_repertoire_4", "ouvrir_repertoire_4", "defaut_repertoire_4"})
            QVERIFY2(!enfant<QWidget>(page, nom)->isEnabled(), nom);
        // The click lands on a disabled button, so the chooser must record no call.
        QTest::mouseClick(enfant<QPushButton>(page, "ouvrir_repertoire_4"), Qt::LeftButton);
        QVERIFY(dialogues.titres.isEmpty());
        QCOMPARE(premiere_ligne(cle::chem_sauv_rep_expo_video), QDir::homePath());
    }

    // Choosing a size, restarting, then going back to the screen's size.
    void resolution_au_choix_puis_redemarrage()
    {
        {
            // Each block builds a window on the data left by the previous one and destroys it at
            // the end, which plays the part of closing and restarting the program.
            TOLVANI_GUI fenetre;
            fenetre.show();
            // The configuration tab is made current first, then the page inside it: both levels
            // must be showing for the clicks to arrive.
            fenetre.onglets()->setCurrentIndex(4);
            QVERIFY(QTest::qWaitForWindowExposed(&fenetre));
            auto *page = fenetre.findChild<Configuration_Resolution *>();
            fenetre.findChild<Configuration_General *>()->onglets()->setCurrentWidget(page);
            auto *au_choix = enfant<QCheckBox>(page, "case_resolution_au_choix");
            auto *combo = enfant<QComboBox>(page, "combo_resolution");
            QTest::mouseClick(au_choix, Qt::LeftButton);
            QVERIFY(au_choix->isChecked());
            QVERIFY(!enfant<QCheckBox>(page, "case_resolution_programmee")->isChecked());
            QVERIFY(combo->isVisible());
            // The stored type is the label of the box itself, so rewording the label also changes
            // the stored value.
            QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale), au_choix->text());
            // Ticking the box stores a size at once, before anything is chosen in the list.
            QCOMPARE(premiere_ligne(cle::resolution_choisie_fenetre_principale),
                     QStringLiteral("1200 x 720"));

            // The choice is stored as soon as it is made; Apply only asks for the restart.
            QVERIFY(choisir_au_clavier(combo, "1366 x 768"));
            QCOMPARE(premiere_ligne(cle::resolution_choisie_fenetre_principale),
                     QStringLiteral("1366 x 768"));
            QTest::mouseClick(enfant<QPushButton>(page, "appliquer"), Qt::LeftButton);
            QCOMPARE(redemarrages, 1);
        }
        {
            TOLVANI_GUI fenetre;
            // The new window takes its width from the stored text: "1366 x 768" gives 1366.
            QCOMPARE(fenetre.width(), 1366);
            auto *page = fenetre.findChild<Configuration_Resolution *>();
            QVERIFY(enfant<QCheckBox>(page, "case_resolution_au_choix")->isChecked());
            QVERIFY(!enfant<QCheckBox>(page, "case_resolution_programmee")->isChecked());
            auto *combo = enfant<QComboBox>(page, "combo_resolution");
            // This second window is not shown, hence isHidden() where the first block could use
            // isVisible().
            QVERIFY(!combo->isHidden());
            QCOMPARE(combo->currentText(), QStringLiteral("1366 x 768"));
            QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale),
                     QStringLiteral("Résolution au choix"));

            auto *programmee = enfant<QCheckBox>(page, "case_resolution_programmee");
            programmee->setFocus();
            QTest::keyClick(programmee, Qt::Key_Space);
            QVERIFY(programmee->isChecked());
            QVERIFY(!enfant<QCheckBox>(page, "case_resolution_au_choix")->isChecked());
            QVERIFY(combo->isHidden());
            QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale), programmee->text());
            // Going back to the screen's size empties the stored choice but keeps its file: the
            // key is present and has no first line.
            QVERIFY(donnee_presente(QLatin1String(cle::resolution_choisie_fenetre_principale)));
            QCOMPARE(premiere_ligne(cle::resolution_choisie_fenetre_principale), QStringLiteral("<rien>"));
        }
        {
            TOLVANI_GUI fenetre;
            // The offscreen screen is 800 wide, not an accepted width.
            QCOMPARE(fenetre.width(), 1280);
            auto *page = fenetre.findChild<Configuration_Resolution *>();
            QVERIFY(enfant<QComboBox>(page, "combo_resolution")->isHidden());
            QVERIFY(enfant<QCheckBox>(page, "case_resolution_programmee")->isChecked());
        }
    }

    // A second click on the ticked box leaves both boxes unticked. The stored type and size remain
    // those of the first click.
    void decocher_ne_change_rien()
    {
        Configuration_Resolution *page = nullptr;
        auto c = configuration(&page);
        auto *au_choix = enfant<QCheckBox>(page, "case_resolution_au_choix");
        QTest::mouseClick(au_choix, Qt::LeftButton);
        QTest::mouseClick(au_choix, Qt::LeftButton);
        QVERIFY(!au_choix->isChecked());
        QVERIFY(!enfant<QCheckBox>(page, "case_resolution_programmee")->isChecked());
        QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale), au_choix->text());
        QCOMPARE(premiere_ligne(cle::resolution_choisie_fenetre_principale), QStringLiteral("1200 x 720"));
    }

    // Values the page must refuse: nothing at all, a width one pixel off an entry of the list, a
    // huge size, and a listed size written without its spaces.
    void resolution_inutilisable_data()
    {
        QTest::addColumn<QString>("choisie");
        QTest::newRow("vide") << "";
        QTest::newRow("hors liste") << "1365 x 768";
        QTest::newRow("abîmée") << "16777216 x 16777216";
        QTest::newRow("sans espaces") << "1366x768";
    }
    void resolution_inutilisable()
    {
        QFETCH(QString, choisie);
        // The type alone says that a size was chosen; it is the second value that makes the pair
        // unusable.
        ecrire_donnee(cle::type_de_resolution_fenetre_principale, "Résolution au choix");
        ecrire_donnee(cle::resolution_choisie_fenetre_principale, choisie);
        Configuration_General c;
        // The window takes the screen's size from such a value: the page says so.
        QVERIFY(enfant<QCheckBox>(&c, "case_resolution_programmee")->isChecked());
        QVERIFY(!enfant<QCheckBox>(&c, "case_resolution_au_choix")->isChecked());
        QVERIFY(enfant<QComboBox>(&c, "combo_resolution")->isHidden());
        // The page also corrects the data: the type goes back to the screen's size and the chosen
        // size is emptied, though its file stays.
        QCOMPARE(premiere_ligne(cle::type_de_resolution_fenetre_principale),
                 QStringLiteral("Résolution programmée"));
        QCOMPARE(lire_texte(cle::resolution_choisie_fenetre_principale).value(), QString());
    }

    // Four outcomes for the stored text: no file selects the first entry and writes nothing; a
    // known text is matched whatever its case; an unknown one selects nothing (-1) and is kept; an
    // empty one is replaced by the default.
    void mode_onglets_au_depart_data()
    {
        QTest::addColumn<bool>("fichier");
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("apres");
        QTest::addColumn<QString>("entree");
        QTest::newRow("sans fichier") << false << "" << 0 << "<rien>"
                                      << "";
        QTest::newRow("texte et icônes") << true << "Texte et icônes" << 1 << "Texte et icônes"
                                         << "(* Action) Mode d'affichage des onglets : Texte et icônes\n";
        QTest::newRow("autre casse") << true << "icônes uniquement" << 2 << "icônes uniquement"
                                     << "(* Action) Mode d'affichage des onglets : icônes uniquement\n";
        QTest::newRow("autre langue") << true << "Icons only" << -1 << "Icons only"
                                      << "(* Action) Mode d'affichage des onglets : Icons only\n";
        QTest::newRow("vide") << true << "" << 0 << "Texte uniquement"
                              << "(* Action) Affichage de l'onglet : Texte uniquement\n";
    }
    void mode_onglets_au_depart()
    {
        QFETCH(bool, fichier);
        QFETCH(QString, stocke);
        QFETCH(int, index);
        QFETCH(QString, apres);
        QFETCH(QString, entree);
        if (fichier)
            ecrire_donnee(cle::affichage_onglets, stocke);
        // Only what is added from here on is examined, so older journal entries cannot satisfy or
        // break the checks.
        const int avant = CapterCommandesTolVani::contenu().size();
        Configuration_General c;
        auto *combo = enfant<QComboBox>(&c, "combo_affichage_onglets");
        QCOMPARE(combo->count(), 3);
        QCOMPARE(combo->currentIndex(), index);
        QCOMPARE(premiere_ligne(cle::affichage_onglets), apres);
        QVERIFY(CapterCommandesTolVani::contenu().mid(avant).contains(entree));
        // Any text contains an empty string, so the previous line proves nothing for the row
        // without a file. Here the absence of an entry is checked directly.
        if (entree.isEmpty())
            QVERIFY(!CapterCommandesTolVani::contenu().mid(avant).contains("affichage"));
    }

    void icones_uniquement_puis_redemarrage()
    {
        {
            TOLVANI_GUI fenetre;
            auto *page = fenetre.findChild<Configuration_Mode_Affichage_Onglets *>();
            // Measured once the window is built, since building it may journal the stored display
            // mode.
            const int avant = CapterCommandesTolVani::contenu().size();
            QVERIFY(
                choisir_au_clavier(enfant<QComboBox>(page, "combo_affichage_onglets"), "Icônes uniquement"));
            QCOMPARE(premiere_ligne(cle::affichage_onglets), QStringLiteral("Icônes uniquement"));
            // Choosing is not journalled.
            QCOMPARE(CapterCommandesTolVani::contenu().size(), avant);
            auto *appliquer = enfant<QPushButton>(page, "appliquer");
            // Apply is pressed from the keyboard here; other tests use the mouse for the same
            // button.
            appliquer->setFocus();
            QTest::keyClick(appliquer, Qt::Key_Space);
            QCOMPARE(redemarrages, 1);
        }
        // The display mode is applied when a window is built, so a second one is needed to see it.
        TOLVANI_GUI fenetre;
        QTabWidget *onglets = fenetre.onglets();
        QCOMPARE(onglets->count(), 8);
        // In this mode the labels are empty, not merely hidden, and the icons grow to 32 x 32.
        for (int i = 0; i < onglets->count(); ++i)
            QVERIFY(onglets->tabText(i).isEmpty());
        QCOMPARE(onglets->iconSize(), QSize(32, 32));
        QCOMPARE(enfant<QComboBox>(&fenetre, "combo_affichage_onglets")->currentText(),
                 QStringLiteral("Icônes uniquement"));
    }

    // The accepted range is 600 to 1600 and the default 950. Without a file the default is shown
    // but not stored; an unusable value is overwritten with it.
    void taille_intermediaire_au_depart_data()
    {
        QTest::addColumn<bool>("fichier");
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("montree");
        QTest::addColumn<QString>("apres");
        QTest::newRow("sans fichier") << false << "" << 950 << "<rien>";
        QTest::newRow("1200") << true << "1200" << 1200 << "1200";
        QTest::newRow("1600") << true << "1600" << 1600 << "1600";
        QTest::newRow("lettres") << true << "grand" << 950 << "950";
        QTest::newRow("trop grande") << true << "5000" << 950 << "950";
        QTest::newRow("vide") << true << "" << 950 << "950";
    }
    void taille_intermediaire_au_depart()
    {
        QFETCH(bool, fichier);
        QFETCH(QString, stocke);
        QFETCH(int, montree);
        QFETCH(QString, apres);
        if (fichier)
            ecrire_donnee(cle::taille_image_traitement_intermediaire, stocke);
        Configuration_General c;
        // The slider and the number box must agree from the start, before either has been moved.
        QCOMPARE(enfant<QSlider>(&c, "slider_taille_img_inter")->value(), montree);
        QCOMPARE(enfant<QSpinBox>(&c, "spin_taille_img_inter")->value(), montree);
        QCOMPARE(premiere_ligne(cle::taille_image_traitement_intermediaire), apres);
    }

    // The eye line goes from 100 to 200 cm, with 145 as the default. The rows take the lower bound
    // itself, then 99 just below it and 250 beyond the top.
    void hauteurs_au_depart_data()
    {
        QTest::addColumn<bool>("fichier");
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<int>("montree");
        QTest::addColumn<QString>("apres");
        QTest::newRow("sans fichier") << false << "" << 145 << "<rien>";
        QTest::newRow("160") << true << "160" << 160 << "160";
        QTest::newRow("minimum") << true << "100" << 100 << "100";
        QTest::newRow("lettres") << true << "haut" << 145 << "145";
        QTest::newRow("trop haute") << true << "250" << 145 << "145";
        QTest::newRow("trop basse") << true << "99" << 145 << "145";
    }
    void hauteurs_au_depart()
    {
        QFETCH(bool, fichier);
        QFETCH(QString, stocke);
        QFETCH(int, montree);
        QFETCH(QString, apres);
        if (fichier)
            ecrire_donnee(cle::hauteur_ligne_des_yeux, stocke);
        Configuration_Hauteurs_Disposition *page = nullptr;
        auto c = configuration(&page);
        QCOMPARE(page->case_ligne_des_yeux()->value(), montree);
        QCOMPARE(premiere_ligne(cle::hauteur_ligne_des_yeux), apres);
        // The label height has no stored value in any row: it shows its own default of 120, and
        // correcting the eye line must not write it.
        QCOMPARE(page->case_centre_cartel()->value(), 120);
        QCOMPARE(premiere_ligne(cle::hauteur_centre_cartel), QStringLiteral("<rien>"));
    }

    // Heights are stored while they are typed. Apply adds a journal entry with both values but
    // asks for no restart.
    void hauteurs_enregistrees()
    {
        Configuration_Hauteurs_Disposition *page = nullptr;
        auto c = configuration(&page);
        QSpinBox *yeux = page->case_ligne_des_yeux();
        QSpinBox *cartel = page->case_centre_cartel();
        QCOMPARE(yeux->accessibleName(), QStringLiteral("Hauteur de la ligne des yeux (cm)"));
        QCOMPARE(cartel->accessibleName(), QStringLiteral("Hauteur du centre des cartels (cm)"));
        QCOMPARE(yeux->minimum(), 100);
        QCOMPARE(yeux->maximum(), 200);
        QCOMPARE(cartel->minimum(), 50);
        QCOMPARE(cartel->maximum(), 200);

        yeux->setFocus();
        // Selecting everything first makes the typed digits replace the old value instead of being
        // inserted into it.
        QTest::keyClick(yeux, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(yeux, "170");
        QCOMPARE(premiere_ligne(cle::hauteur_ligne_des_yeux), QStringLiteral("170"));
        // Past the range, the box keeps what it can hold: nothing beyond is stored.
        QTest::keyClick(yeux, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(yeux, "999");
        // The exact value left after typing 999 is not fixed by the test: it must stay within the
        // range and match what is stored.
        QVERIFY(yeux->value() <= 200);
        QCOMPARE(premiere_ligne(cle::hauteur_ligne_des_yeux), QString::number(yeux->value()));
        // Types 170 again, because the attempt above may have left another height and the journal
        // entry checked below expects this one.
        QTest::keyClick(yeux, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(yeux, "170");

        // Tab reaches the second box, then the button.
        QTest::keyClick(yeux, Qt::Key_Tab);
        // Checks the tab order, and gives the second box the focus for the typing that follows.
        QCOMPARE(QApplication::focusWidget(), cartel);
        QTest::keyClick(cartel, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(cartel, "90");
        QCOMPARE(premiere_ligne(cle::hauteur_centre_cartel), QStringLiteral("90"));

        QTest::mouseClick(enfant<QPushButton>(page, "appliquer"), Qt::LeftButton);
        QVERIFY(CapterCommandesTolVani::contenu().endsWith(
            "(* Action) Hauteur de la ligne des yeux : 170 cm, hauteur du centre des cartels : 90 cm\n"));
        // Reads the heights through the settings objects as well, to show that they find the very
        // values the page wrote.
        QCOMPARE(reglage::hauteur_ligne_des_yeux.lire(), std::optional<int>(170));
        QCOMPARE(reglage::hauteur_centre_cartel.lire(), std::optional<int>(90));
        QCOMPARE(redemarrages, 0);
    }

    // What the page stores is the height the wall's eye line arrangement uses.
    void ligne_des_yeux_de_la_page_utilisee()
    {
        // The wall's files must be in place before the view displays a wall.
        mur_compose::preparer();
        MonGraphiqueVueMur vue;
        vue.afficher_mur();
        HistoriqueMur historique(&vue);
        QGraphicsItem *panneau = mur_compose::ajouter(vue, [&vue] { vue.fonction_panneau(); });
        QVERIFY(panneau);
        // The identity is kept because the exposition is asked for the panel's position through
        // it, before and after the change.
        const QString identite = vue.identite_item(panneau);

        // The arrangement works on the selected items, so the panel is selected before each call.
        mur_compose::selectionner(vue, panneau);
        QVERIFY(vue.centrer_sur_ligne_des_yeux());
        // No height has been stored yet, so the centre must land on the default of 145. The small
        // tolerance absorbs rounding in the positions.
        QVERIFY(qAbs(vue.exposition().element(identite)->pose.centre.y() - 145) < 1e-6);

        Configuration_Hauteurs_Disposition *page = nullptr;
        auto c = configuration(&page);
        // Setting the value is enough, without Apply: the page stores it and the next arrangement
        // reads it, which moves the centre from 145 to 182.
        page->case_ligne_des_yeux()->setValue(182);
        mur_compose::selectionner(vue, panneau);
        QVERIFY(vue.centrer_sur_ligne_des_yeux());
        QVERIFY(qAbs(vue.exposition().element(identite)->pose.centre.y() - 182) < 1e-6);
    }

    // Moves the slider, then the box, then the slider by keyboard. Each time the other control
    // must follow and the new size be stored.
    void curseur_et_case_ensemble()
    {
        Configuration_Traitement_Intermediaire *page = nullptr;
        auto c = configuration(&page);
        auto *curseur = enfant<QSlider>(page, "slider_taille_img_inter");
        auto *case_taille = enfant<QSpinBox>(page, "spin_taille_img_inter");
        QCOMPARE(curseur->minimum(), 600);
        QCOMPARE(curseur->maximum(), 1600);
        QVERIFY(curseur->toolTip().split('\n').size() == 4);
        QCOMPARE(case_taille->toolTip(), curseur->toolTip());

        // First direction: from the slider to the box.
        curseur->setValue(1200);
        QCOMPARE(case_taille->value(), 1200);
        QCOMPARE(premiere_ligne(cle::taille_image_traitement_intermediaire), QStringLiteral("1200"));

        case_taille->setFocus();
        QTest::keyClick(case_taille, Qt::Key_A, Qt::ControlModifier);
        // Second direction: the digits typed in the box move the slider. 7 and 70 are below the
        // minimum of 600, so only the complete 700 can become the value.
        QTest::keyClicks(case_taille, "700");
        QCOMPARE(case_taille->value(), 700);
        QCOMPARE(curseur->value(), 700);
        QCOMPARE(premiere_ligne(cle::taille_image_traitement_intermediaire), QStringLiteral("700"));

        curseur->setFocus();
        // The End key sends the slider to its maximum, 1600, which is then the size expected in
        // the journal.
        QTest::keyClick(curseur, Qt::Key_End);
        QCOMPARE(case_taille->value(), 1600);
        QCOMPARE(premiere_ligne(cle::taille_image_traitement_intermediaire), QStringLiteral("1600"));

        QTest::mouseClick(enfant<QPushButton>(page, "appliquer"), Qt::LeftButton);
        QVERIFY(
            CapterCommandesTolVani::contenu().endsWith("(* Traitement) Changement de la taille de l'image "
                                                       "intermédiaire (traitement interne du logiciel) : "
                                                       "1600\n"));
        // Apply only writes the journal entry on this page: the size is stored already.
        QCOMPARE(redemarrages, 0);
    }

    // The styles on offer depend on the machine, so the expected default is computed with the
    // program's own functions; the test is skipped where none is available.
    void style_au_premier_demarrage()
    {
        const QStringList offerts = styles_offerts(QStyleFactory::keys());
        const QString attendu = style_par_defaut(offerts);
        if (attendu.isEmpty())
            QSKIP("aucun style de la plateforme n'est offert ici");
        Configuration_General c;
        auto *combo = enfant<QComboBox>(&c, "combo_styles");
        QCOMPARE(combo->count(), offerts.size());
        // Fusion comes with Qt itself, yet it must not be among the styles offered.
        QVERIFY(!offerts.contains("Fusion"));
        QCOMPARE(combo->currentText(), attendu);
        // Both names are put in lower case, because a style's object name may not keep the case of
        // its factory key.
        QCOMPARE(QApplication::style()->objectName().toLower(), attendu.toLower());
        QCOMPARE(premiere_ligne(cle::style_interface_choisi), attendu);
        QVERIFY(!enfant<QCheckBox>(&c, "case_interface_grise")->isChecked());
        // The grey option leaves no file at the first start, unlike the style, whose default is
        // stored at once.
        QVERIFY(!donnee_presente(QLatin1String(cle::interface_grise)));
        QVERIFY(QApplication::palette().color(QPalette::Window) != QColor(180, 180, 180));
    }

    void style_stocke_et_palette_grise()
    {
        const QStringList offerts = styles_offerts(QStyleFactory::keys());
        if (offerts.isEmpty())
            QSKIP("aucun style offert ici");
        // Upper case on purpose: the style must be recognised whatever its case, and its stored
        // spelling kept as it is.
        ecrire_donnee(cle::style_interface_choisi, offerts.last().toUpper());
        ecrire_donnee(cle::interface_grise, "1");
        {
            Configuration_General c;
            QVERIFY(enfant<QCheckBox>(&c, "case_interface_grise")->isChecked());
            QCOMPARE(enfant<QComboBox>(&c, "combo_styles")->currentText(), offerts.last());
            QCOMPARE(QApplication::style()->objectName().toLower(), offerts.last().toLower());
            QCOMPARE(QApplication::palette().color(QPalette::Window), QColor(180, 180, 180));
            QCOMPARE(QApplication::palette().color(QPalette::Disabled, QPalette::Text),
                     QColor(100, 100, 100));
            // Nothing rewritten: the stored values are the user's.
            QCOMPARE(premiere_ligne(cle::style_interface_choisi), offerts.last().toUpper());
        }
        // The palette belongs to the application and not to the window, so the grey would
        // otherwise carry over into the tests that follow.
        QApplication::setPalette(QApplication::style()->standardPalette());
    }

    // The two values are judged separately. A style that is empty, blank or not offered gives way
    // to the default; for the grey option only an empty value is rewritten, to "0", while an
    // unknown word stays.
    void style_illisible_data()
    {
        QTest::addColumn<QString>("stocke");
        QTest::addColumn<QString>("grise");
        QTest::addColumn<QString>("grise_apres");
        QTest::newRow("vide") << ""
                              << ""
                              << "0";
        QTest::newRow("plus offert") << "Motif"
                                     << "0"
                                     << "0";
        QTest::newRow("blancs") << "   "
                                << "peut-être"
                                << "peut-être";
    }
    void style_illisible()
    {
        QFETCH(QString, stocke);
        QFETCH(QString, grise);
        QFETCH(QString, grise_apres);
        const QString attendu = style_par_defaut(styles_offerts(QStyleFactory::keys()));
        if (attendu.isEmpty())
            QSKIP("aucun style de la plateforme n'est offert ici");
        ecrire_donnee(cle::style_interface_choisi, stocke);
        ecrire_donnee(cle::interface_grise, grise);
        Configuration_General c;
        QCOMPARE(enfant<QComboBox>(&c, "combo_styles")->currentText(), attendu);
        QCOMPARE(premiere_ligne(cle::style_interface_choisi), attendu);
        // Whatever the unreadable text was, the box is unticked: in these rows nothing turns the
        // grey palette on.
        QVERIFY(!enfant<QCheckBox>(&c, "case_interface_grise")->isChecked());
        QCOMPARE(premiere_ligne(cle::interface_grise), grise_apres);
    }

    // Each change is stored at once, but the look of the running program is left alone until Apply
    // asks for the restart.
    void choix_du_style_et_du_gris()
    {
        StylesInterface *page = nullptr;
        auto c = configuration(&page);
        auto *grise = enfant<QCheckBox>(page, "case_interface_grise");
        QTest::mouseClick(grise, Qt::LeftButton);
        QCOMPARE(premiere_ligne(cle::interface_grise), QStringLiteral("1"));
        // Takes effect at the restart only.
        QVERIFY(QApplication::palette().color(QPalette::Window) != QColor(180, 180, 180));
        QTest::mouseClick(grise, Qt::LeftButton);
        QCOMPARE(premiere_ligne(cle::interface_grise), QStringLiteral("0"));

        auto *combo = enfant<QComboBox>(page, "combo_styles");
        // With a single style on offer there is nothing to change to, so this part is passed over.
        if (combo->count() > 1) {
            // Takes the second entry when the first is selected, otherwise the first, so the
            // choice is a real change.
            const QString autre = combo->itemText(combo->currentIndex() == 0 ? 1 : 0);
            QVERIFY(choisir_au_clavier(combo, autre));
            QCOMPARE(premiere_ligne(cle::style_interface_choisi), autre);
        }
        QTest::mouseClick(enfant<QPushButton>(page, "appliquer"), Qt::LeftButton);
        QCOMPARE(redemarrages, 1);
    }

    // Pages 0 to 4 by index, each with its button's text, its tooltip and the number of restarts
    // expected. The heights page is checked in hauteurs_enregistrees(), and the reset page has a
    // differently named button.
    void appliquer_redemarre_data()
    {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("texte");
        QTest::addColumn<QString>("bulle");
        QTest::addColumn<int>("redemarre");
        QTest::newRow("chemins")
            << 0 << "Appliquer les changements"
            << "Appliquer les modifications après re-définition des chemins de chargement "
               "et/ou sauvegarde"
            << 1;
        QTest::newRow("résolution") << 1 << "Appliquer les changements"
                                    << "Appliquer le changement de résolution" << 1;
        QTest::newRow("onglets") << 2 << "Appliquer les changements"
                                 << "Appliquer les modifications après re-définition de l'aspect visuel des "
                                    "onglets"
                                 << 1;
        // The intermediate size is read at the next treatment: no restart.
        QTest::newRow("taille") << 3 << "Appliquer"
                                << "Appliquer les modifications" << 0;
        QTest::newRow("style") << 4 << "Appliquer les changements"
                               << "Appliquer les modifications" << 1;
    }
    void appliquer_redemarre()
    {
        QFETCH(int, page);
        QFETCH(QString, texte);
        QFETCH(QString, bulle);
        QFETCH(int, redemarre);
        Configuration_General c;
        c.onglets()->setCurrentIndex(page);
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // Several pages have a button called "appliquer", so the search starts from the page and
        // not from the whole window.
        auto *bouton = enfant<QPushButton>(c.onglets()->widget(page), "appliquer");
        QCOMPARE(bouton->text(), texte);
        QCOMPARE(bouton->toolTip(), bulle);
        QCOMPARE(bouton->height(), 32);
        QTest::mouseClick(bouton, Qt::LeftButton);
        QCOMPARE(redemarrages, redemarre);
    }

    // The reset must try each file directly in the data folder, leave subfolders alone, and
    // restart even when one file resists.
    void reinitialisation()
    {
        Reinitialiser *page = nullptr;
        auto c = configuration(&page);
        // Planted next to the data files: a subfolder with a file inside, a file that is not a
        // setting, and one whose deletion will be refused.
        QDir().mkpath(rep + "/sous_dossier");
        ecrire_fichier(rep + "/sous_dossier/dedans.txt");
        ecrire_fichier(rep + "/image_mur.jpg");
        ecrire_fichier(rep + "/verrouille.txt");
        // Listed after the page was built, so the settings it stored at its start are included.
        const QStringList avant = contenu(rep);
        QVERIFY(avant.contains("data_chem_charg_rep_images_tolvani_.txt"));
        QVERIFY(avant.contains("data_style_interface_choisi_tolvani_.txt") ||
                style_par_defaut(styles_offerts(QStyleFactory::keys())).isEmpty());
        QStringList demandes;
        // Notes each file it is asked to delete, refuses one of them and really deletes the
        // others.
        installer_suppresseur_fichier([&](const QString &chemin) {
            demandes << QFileInfo(chemin).fileName();
            return QFileInfo(chemin).fileName() != "verrouille.txt" && QFile::remove(chemin);
        });
        QTest::mouseClick(enfant<QPushButton>(page, "reinitialiser"), Qt::LeftButton);
        // The hook holds a reference to the local list, so it is removed before that list goes out
        // of scope.
        installer_suppresseur_fichier({});

        QStringList fichiers = avant;
        fichiers.removeAll("sous_dossier");
        // The order of deletion is not part of the contract, so both lists are sorted the same way
        // before they are compared.
        fichiers.sort();
        demandes.sort();
        // Equal lists mean that each file was asked for exactly once, and the subfolder not at
        // all.
        QCOMPARE(demandes, fichiers);
        QCOMPARE(contenu(rep), (QStringList{"sous_dossier", "verrouille.txt"}));
        QCOMPARE(contenu(rep + "/sous_dossier"), QStringList{"dedans.txt"});
        // The file that could not be deleted does not prevent the restart.
        QCOMPARE(redemarrages, 1);
    }

    void reinitialisation_refusee_hors_du_dossier_personnel()
    {
        // HOME is a plain file: the data files go to the working directory,
        // which the reset must leave alone.
        QTemporaryDir bac;
        // HOME and the working directory belong to the whole process, so both are saved here and
        // put back at the end.
        const QByteArray maison = qgetenv("HOME");
        const QString faux = bac.path() + "/maison_fichier";
        ecrire_fichier(faux);
        // A path below a plain file cannot be created, which forces the fallback to the working
        // directory.
        qputenv("HOME", faux.toUtf8());
        const QString avant_courant = QDir::currentPath();
        QDir::setCurrent(bac.path());
        // Compared with currentPath() rather than the temporary path, since the two may be spelled
        // differently when a symbolic link is involved.
        QCOMPARE(preparer_repertoire_donnees(), QDir::currentPath());
        {
            // The block destroys the window before HOME and the working directory are put back.
            TOLVANI_GUI fenetre;
            const QStringList avant = contenu(bac.path());
            // Makes sure the settings really were written here; otherwise the reset would have
            // nothing to spare.
            QVERIFY(avant.contains("data_chem_charg_rep_images_tolvani.txt"));
            int demandes = 0;
            // Only counts and deletes nothing, so the test cannot harm the folder even if the
            // refusal fails.
            installer_suppresseur_fichier([&](const QString &) {
                ++demandes;
                return false;
            });
            auto *page = fenetre.findChild<Reinitialiser *>();
            QTest::mouseClick(enfant<QPushButton>(page, "reinitialiser"), Qt::LeftButton);
            installer_suppresseur_fichier({});
            QCOMPARE(demandes, 0);
            QCOMPARE(redemarrages, 0);
            // Each file listed beforehand must still exist. New ones may have appeared, so the
            // folder is not compared as a whole.
            for (const QString &nom : avant)
                QVERIFY2(QFileInfo::exists(bac.path() + '/' + nom), qPrintable(nom));
            // The user is told in the status bar, and the journal keeps the same refusal as an
            // information entry.
            QVERIFY(fenetre.statusBar()->currentMessage().startsWith("Réinitialisation refusée"));
            QVERIFY(CapterCommandesTolVani::contenu().contains("(* Info) Réinitialisation refusée"));
        }
        // Leaves the temporary folder before it is deleted at the end of this test.
        QDir::setCurrent(avant_courant);
        qputenv("HOME", maison);
        // Called again under the real HOME, so that the data folder is back in its usual place.
        preparer_repertoire_donnees();
    }

    // Every control can be reached with the keyboard and tells assistive tools its name.
    void accessible_au_clavier()
    {
        Configuration_General c;
        int controles = 0;
        for (QWidget *w : c.findChildren<QWidget *>()) {
            // A combo box's list lives in its own popup window.
            if (w->window() != &c || !(w->focusPolicy() & Qt::TabFocus) || qobject_cast<QTabBar *>(w) ||
                qobject_cast<QAbstractSpinBox *>(w->parentWidget()))
                continue;
            // Counts the controls really examined. Tab bars and the inner editor of a number box
            // have been skipped, as the user does not meet them as separate controls.
            ++controles;
            const auto *bouton = qobject_cast<QAbstractButton *>(w);
            // A button with text is announced by that text; an icon button and the other controls
            // need an accessible name.
            const QString nom = bouton && !bouton->text().isEmpty() ? bouton->text() : w->accessibleName();
            QVERIFY2(!nom.isEmpty(), qPrintable(w->objectName() + " " + w->metaObject()->className()));
        }
        // Guards against a filter that skips nearly everything, in which case the loop would
        // succeed without checking much.
        QVERIFY(controles >= 25);
    }
};

// Widgets need a full QApplication, created before the test object and destroyed after it. The
// result of qExec() becomes the exit code: zero when no test failed.
int main(int argc, char **argv)
{
    QApplication application(argc, argv);
    TestConfiguration test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_configuration.moc"
