/*
 * Builds the main window and carries it from start to exit. The constructor prepares and cleans
 * the data directory, measures the screen, sizes the window, then makes the menu, the tabs and the
 * exhibition, each step relying on earlier ones. GestionExposition runs the exhibition's work; its
 * signals and those of the undo history meet here in the title, the status bar and the unsaved
 * mark. Both ways out, quitter() and closeEvent(), finish running work, ask about unsaved changes
 * and call fin_normale(), in that order.
 */
#include "tolvani_gui.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "configuration_general.h"
#include "demarrage.h"
#include "diagnostics.h"
#include "fabrique_tolvani_gui.h"
#include "fichier_ouvrir.h"
#include "fichiers_provisoires_image.h"
#include "gestion_exposition.h"
#include "historique_mur.h"
#include "indicateur_travail.h"
#include "info.h"
#include "listing_repertoire.h"
#include "menu_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "pile_commandes.h"
#include "redemarrage_suite_modifs.h"
#include "retour_commandes.h"
#include "sauvegarde_automatique.h"
#include "selection_couleur.h"
#include "selection_police.h"
#include "signalement.h"
#include "suivi_modifications.h"
#include "tempo_ecriture.h"
#include "traduction.h"
#include "travaux_en_cours.h"
#include "valeurs_donnees.h"
#include "verrou_donnees.h"
#include "visionnage_tolvani_gui.h"

#include <QAction>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStatusBar>
#include <QTabWidget>
#include <QVBoxLayout>

#include <cstdio>
#include <cstdlib>

namespace {

// A folder that cannot be listed counts as empty, so the cleaning at start finds no names in it to
// remove.
QStringList listing(const QString &repertoire)
{
    return lister_fichiers_reguliers(repertoire).value_or(QStringList());
}

// How long a failure stays in the status bar.
constexpr int duree_message_echec_ms = 6000;
// How long quitting waits for running work to stop.
constexpr int attente_travaux_ms = 3000;

// Fills trouve only when exactly one name contains forme; with none or several it returns false
// and leaves trouve alone. The caller deletes the file found, so an ambiguous match deletes
// nothing.
bool un_seul_contenant(const QStringList &noms, const QString &forme, QString *trouve)
{
    const QStringList correspondants = noms.filter(forme);
    if (correspondants.size() != 1)
        return false;
    *trouve = correspondants.first();
    return true;
}

// The artwork file names of the loaded list: their copies may lie in the data directory.
QStringList copies_oeuvres_connues()
{
    QStringList noms;
    // Both kinds of separator are accepted and only the last part is kept: "C:\photos\a.jpg" gives
    // "a.jpg". A list that cannot be read gives no names.
    for (QString ligne : lire_donnee(cle::capture_oeuvres_chargees).value_or(QStringList()))
        noms << ligne.trimmed().replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    return noms;
}

// Being local to the function, the callback is created at first use, so it can be installed before
// any window exists. It starts empty, which quitter() tests for.
std::function<void()> &fin_programme()
{
    static std::function<void()> instance;
    return instance;
}

} // namespace

// Once a function is installed, quitter() calls it and returns instead of ending the process; an
// empty function brings the ordinary exit back.
void installer_fin_programme(std::function<void()> fin)
{
    fin_programme() = std::move(fin);
}

TOLVANI_GUI::TOLVANI_GUI()
{
    // The cleaning builds its paths from this directory, so it has to be known first.
    chemin_tempo_system_exploit = preparer_repertoire_donnees();

    // Leftovers are removed before the tabs and the exhibition of this run are created.
    nettoyage_demarrage();

    const QString versions = entree_versions();
    // replace() changes the string in place, so it works on a copy: the diagnostic joins the
    // versions on one line, while the journal gets them with their line breaks.
    diagnostic(QString(versions).replace(QLatin1Char('\n'), QLatin1String(" ; ")) + QLatin1Char('\n'));
    capter_commandes_tolvani.journaliser(versions);

    setWindowTitle(QStringLiteral("TolVani"));
    mesure_ecran();
    choix_taille_fenetre();
    menus();
    creation_onglets();
    exposition();

    // Failures reported from any thread reach the status bar on this one.
    connect(&Signalement::instance(), &Signalement::echec, this,
            [this](const QString &raison) { statusBar()->showMessage(raison, duree_message_echec_ms); });
}

TOLVANI_GUI::~TOLVANI_GUI()
{
    // The callback installed by exposition() captures this window; left in place, a later restart
    // would call it on a destroyed object.
    installer_avant_redemarrage(nullptr);
}

void TOLVANI_GUI::exposition()
{
    // Uses the wall view of the first tab, and the next line the action of the Quitter menu:
    // creation_onglets() and menus() must have run before.
    gestion = new GestionExposition(win_widget_1->vue_mur(), this, this);
    menu_expo = new MenuExposition(gestion, menuBar(), menu_quitter->menuAction());
    connect(gestion, &GestionExposition::titre_change, this, &QWidget::setWindowTitle);
    connect(gestion, &GestionExposition::information, this,
            [this](const QString &texte) { statusBar()->showMessage(texte, duree_message_echec_ms); });
    // An opening or a save that lasts shows itself, and can be stopped.
    indicateur = new IndicateurTravail(statusBar());
    // A permanent widget is not covered by the temporary texts of showMessage(), so the indicator
    // stays visible while a message is displayed.
    statusBar()->addPermanentWidget(indicateur);
    // Connected before reprendre_autosauvegarde() is called below, so that no signal sent while it
    // starts its job is missed. The history is linked before it for the same reason: a restored
    // exhibition has to reach the exposition_remplacee handler.
    connect(gestion, &GestionExposition::travail_commence, indicateur, &IndicateurTravail::commencer);
    connect(gestion, &GestionExposition::travail_termine, indicateur, &IndicateurTravail::terminer);
    connect(indicateur, &IndicateurTravail::arret_demande, gestion, &GestionExposition::arreter_travail);
    relier_historique();
    // The configuration restart keeps the exhibition: written now, restored at once.
    installer_avant_redemarrage([this] { gestion->preparer_redemarrage(); });
    // Read by a job: a large autosave does not hold the window back.
    gestion->reprendre_autosauvegarde();
    // Sets the title as it stands now; later changes arrive through titre_change.
    setWindowTitle(gestion->titre());
}

// Ties the clean state of the undo pile to the unsaved mark held by SuiviModifications.
// cleanChanged(false) sets the mark and cleanChanged(true) clears it: after a save, undoing one
// step sets it and redoing that step clears it again. Saving acts on the pile, and the mark
// follows from there.
void TOLVANI_GUI::relier_historique()
{
    HistoriqueMur *historique = win_widget_1->historique();
    PileCommandes *pile = historique->pile();
    SuiviModifications *suivi = gestion->suivi();
    menu_expo->menu()->addSeparator();
    menu_expo->menu()->addAction(historique->action_annuler());
    menu_expo->menu()->addAction(historique->action_retablir());
    menu_expo->menu()->addSeparator();
    menu_expo->ajouter_disposer(win_widget_1->vue_mur());
    // The unsaved mark follows the history: undoing back to the saved wall clears it.
    connect(pile, &PileCommandes::cleanChanged, suivi,
            [suivi](bool propre) { suivi->definir_modifie(!propre); });
    connect(gestion, &GestionExposition::exposition_enregistree, pile, &PileCommandes::setClean);
    // Saved as it was before the last changes: no state of this history is the file's.
    connect(gestion, &GestionExposition::enregistrement_depasse, pile, &PileCommandes::resetClean);
    connect(gestion, &GestionExposition::exposition_remplacee, historique, [historique, pile, suivi] {
        // A new or opened exhibition starts a history of its own; a restored
        // autosave stays unsaved whatever is undone.
        const bool modifie = suivi->modifie();
        // Restarting the history may send cleanChanged, whose handler above overwrites the mark.
        // The value read before is therefore put back after it.
        historique->repartir();
        suivi->definir_modifie(modifie);
        if (modifie)
            pile->resetClean();
    });
    // An undo or a redo changes the wall as much as the change itself did.
    connect(historique, &HistoriqueMur::mur_restaure, gestion->sauvegarde_automatique(),
            &SauvegardeAutomatique::changement);
}

void TOLVANI_GUI::nettoyage_demarrage()
{
    // One listing serves the steps below that look into this folder. A file removed by an early
    // step is thus still named in it, and a later attempt to remove it merely fails.
    const QStringList listing_a = listing(chemin_tempo_system_exploit);
    // The first image that cannot be removed ends this loop, but not the cleaning: the steps after
    // it still run.
    for (const QString &nom : images_a_nettoyer(listing_a, plateforme_courante(), copies_oeuvres_connues())) {
        if (!QFile::remove(chemin_tempo_system_exploit + QLatin1Char('/') + nom))
            break;
    }
    // Temporaries of writes that a crash or a kill interrupted.
    for (const QString &nom : provisoires_abandonnes(listing_a) + fichiers_provisoires_image(listing_a) +
                                  provisoires_autosauvegarde(listing_a))
        QFile::remove(chemin_tempo_system_exploit + QLatin1Char('/') + nom);
    // The same beside the files the user chose for the last exports.
    nettoyer_provisoires_exports();
    // Shared by the two searches below, and read only after a search has returned true and filled
    // it, so the path to remove always ends in a name from the listing.
    QString trouve;
    if (un_seul_contenant(listing_a, seconde_forme(cle::capture_oeuvres_supprimees), &trouve))
        QFile::remove(chemin_tempo_system_exploit + QLatin1Char('/') + trouve);
    if (un_seul_contenant(listing_a, seconde_forme(cle::commentaires_expo_oeuvres_sortie_html_pdf), &trouve))
        QFile::remove(chemin_tempo_system_exploit + QLatin1Char('/') + trouve);
    // No width list is stored yet: the one written is what analyser_liste_largeurs() gives for
    // empty input, put into the form of the file.
    if (listing_a.filter(seconde_forme(cle::taille_vignettage_export_html_pdf)).isEmpty())
        ecrire_donnee(cle::taille_vignettage_export_html_pdf,
                      former_liste_largeurs(analyser_liste_largeurs({})));
}

void TOLVANI_GUI::mesure_ecran()
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    const QRect complet = ecran ? ecran->geometry() : QRect(0, 0, 1280, 720);
    // Leaves out the space reserved by the system, such as a task bar: a 1920 x 1080 screen with a
    // 40-pixel bar at the bottom gives 1920 x 1040, stored as "1920x1040". Without a primary
    // screen both rectangles are 1280 x 720.
    const QRect dispo = ecran ? ecran->availableGeometry() : complet;
    diagnostic(QStringLiteral("ESPACE DISPONIBLE EN LARGEUR (sans barre des tâches) : %1\n"
                              "ESPACE DISPONIBLE EN HAUTEUR (sans barre des tâches) : %2\n"
                              "Résolution ecran : %3 %4")
                   .arg(dispo.width())
                   .arg(dispo.height())
                   .arg(complet.width())
                   .arg(complet.height()));
    ecrire_donnee(cle::espace_dispo_haut_desktop,
                  QStringLiteral("%1x%2").arg(dispo.width()).arg(dispo.height()));
    // The numbers go in after traduire(), so the text to translate is the same whatever the
    // screen.
    capter_commandes_tolvani.journaliser(
        traduire("(* Info) ESPACE DISPONIBLE EN LARGEUR (sans la barre des tâches) : %1").arg(dispo.width()) +
        '\n' +
        traduire("(* Info) ESPACE DISPONIBLE EN HAUTEUR (sans la barre des tâches) : %1")
            .arg(dispo.height()) +
        '\n' +
        traduire("(* Info) Résolution initiale de l'écran : %1 x %2")
            .arg(complet.width())
            .arg(complet.height()) +
        '\n');
}

void TOLVANI_GUI::choix_taille_fenetre()
{
    const QScreen *ecran = QGuiApplication::primaryScreen();
    // The starting size mixes two measures: the full width of the screen, but only the height left
    // free by the system. With the 40-pixel bar of a 1920 x 1080 screen that is 1920 x 1040.
    int largeur = ecran ? ecran->geometry().width() : 1280;
    int hauteur = ecran ? ecran->availableGeometry().height() : 720;

    // The user's size counts only when the mode is stored, readable and set to a free choice; in
    // any other mode the resolution file is not read.
    if (donnee_presente(QLatin1String(cle::type_de_resolution_fenetre_principale))) {
        const auto mode = lire_texte(cle::type_de_resolution_fenetre_principale);
        if (mode && mode_resolution_au_choix(*mode)) {
            const QString texte =
                lire_premiere_ligne(cle::resolution_choisie_fenetre_principale).value_or(QString());
            // A chosen resolution that cannot be read leaves the screen-derived size.
            if (const auto choisie = resolution_choisie(texte)) {
                // These parts serve the journal entry only: "1600 x 900" gives "1600" and "900".
                // The window's size comes from choisie.
                const QStringList parties = texte.trimmed().split(QStringLiteral(" x "));
                capter_commandes_tolvani.journaliser(
                    traduire("(* Action) Résolution sélectionnée par l'utilisateur : %1 x %2")
                        .arg(parties[0].trimmed(), parties[1].trimmed()) +
                    '\n');
                largeur = choisie->width();
                hauteur = choisie->height();
            }
        }
    }
    affichage_fenetre(largeur, hauteur);
}

void TOLVANI_GUI::affichage_fenetre(int largeur, int hauteur)
{
    // Stores the size asked for; when taille_fenetre_ajustee() returns another one, the second
    // write below replaces it, so the file ends with the adjusted size.
    ecrire_donnee(cle::resolution_desktop, QStringLiteral("%1x%2").arg(largeur).arg(hauteur));
    setWindowIcon(QIcon(ressource_tolvani(QStringLiteral("logo_tolvani_tv_format_carre_256x256.png"))));
    setMinimumSize(largeur, hauteur - 25);

    const QSize ajustee = taille_fenetre_ajustee(largeur, hauteur);
    if (ajustee != QSize(largeur, hauteur))
        ecrire_donnee(cle::resolution_desktop,
                      QStringLiteral("%1x%2").arg(ajustee.width()).arg(ajustee.height()));
    // On Windows the 25 pixels left at the top also come off the height, so the bottom edge does
    // not move: an adjusted size of 1920 x 1040 gives a height of 1015 starting at 25, which still
    // ends at 1040.
    if (plateforme_courante() == Plateforme::Windows)
        setGeometry(0, 25, ajustee.width(), ajustee.height() - 25);
    else
        setGeometry(0, 0, ajustee.width(), ajustee.height());
}

void TOLVANI_GUI::menus()
{
    QMenu *menu = menuBar()->addMenu(traduire("&Quitter"));
    // Kept for exposition(), which passes this menu's action to MenuExposition.
    menu_quitter = menu;
    auto *action = new QAction(QIcon(ressource_tolvani(QStringLiteral("icone_png_fermeture.png"))),
                               traduire("Quitter"), this);
    action->setShortcut(QKeySequence(QStringLiteral("Ctrl+Q")));
    action->setStatusTip(traduire("Quitter l'application."));
    // Ctrl+Q and this entry go to quitter(), which ends the process itself; closing the window
    // goes through closeEvent() instead.
    connect(action, &QAction::triggered, this, &TOLVANI_GUI::quitter);
    menu->addAction(action);
}

void TOLVANI_GUI::creation_onglets()
{
    tab_widget = new QTabWidget(this);
    tab_widget->setAccessibleName(traduire("Onglets"));
    win_widget_1 = new Fabrique(this);
    win_widget_2 = new FichierOuvrir(this);
    win_widget_3 = new SelectionPolice(this);
    win_widget_4 = new SelectionCouleur(this);
    win_widget_5 = new Configuration_General(this);
    win_widget_6 = new Visionnage(this);
    // This page loads the journal while it is being built; the constructor has journaled the
    // versions and the screen figures by then.
    win_widget_7 = new Retour_Commandes(this);
    win_widget_8 = new Info(this);

    // Stays without a value both when there is no file and when its first line cannot be read;
    // mode_onglets() settles the mode in either case.
    std::optional<QString> etiquette_mode;
    if (donnee_presente(QLatin1String(cle::affichage_onglets)))
        etiquette_mode = lire_premiere_ligne(cle::affichage_onglets);
    const ModeOnglets mode = mode_onglets(etiquette_mode);

    // The order of the rows gives the tab indexes. The page signals connected below pass an index
    // straight to setCurrentIndex(), so moving a row changes where they lead. The labels stay
    // untranslated here and go through traduire() in the loop.
    const struct
    {
        QWidget *page;
        const char *etiquette;
        const char *icone;
    } onglets[] = {
        {win_widget_1, N_("Conception et exportation"),
         "icone_conception_et_exportation_tolvani_256x256.png"},
        {win_widget_2, N_("Chargement des images"), "icone_chargement_des_images_tolvani_256x256.png"},
        {win_widget_3, N_("Choix police"), "icone_choix_police_tolvani_256x256.png"},
        {win_widget_4, N_("Choix couleur"), "icone_choix_couleur_tolvani_256x256.png"},
        {win_widget_5, N_("Configuration"), "icone_configuration_tolvani_256x256.png"},
        {win_widget_6, N_("Visionnage"), "icone_visualisation_tolvani_256x256.png"},
        {win_widget_7, N_("Retour commandes"), "icone_terminal_tolvani_256x256.png"},
        {win_widget_8, N_("Aide/Infos"), "icone_aide_version_tolvani_256x256.png"},
    };
    for (const auto &onglet : onglets) {
        const QString etiquette = traduire(onglet.etiquette);
        const QIcon icone(ressource_tolvani(QLatin1String(onglet.icone)));
        int index = 0;
        switch (mode) {
        case ModeOnglets::TexteUniquement:
            index = tab_widget->addTab(onglet.page, etiquette);
            break;
        case ModeOnglets::TexteEtIcones:
            index = tab_widget->addTab(onglet.page, icone, etiquette);
            break;
        case ModeOnglets::IconesUniquement:
            // With no text on the tab, its label moves to the tooltip; the page also gets it as
            // accessible name below, whatever the mode.
            index = tab_widget->addTab(onglet.page, icone, QString());
            tab_widget->setTabToolTip(index, etiquette);
            break;
        }
        onglet.page->setAccessibleName(etiquette);
    }
    if (mode == ModeOnglets::TexteEtIcones)
        tab_widget->setIconSize(QSize(24, 24));
    else if (mode == ModeOnglets::IconesUniquement)
        tab_widget->setIconSize(QSize(32, 32));
    tab_widget->setStyleSheet(QStringLiteral("QTabWidget::tab-bar {alignment: left;}"));
    tab_widget->setCurrentIndex(0);

    auto *centre = new QWidget(this);
    auto *disposition = new QVBoxLayout(centre);
    // Adding the tabs to this layout makes centre their parent in place of the window, which in
    // turn takes ownership of centre.
    disposition->addWidget(tab_widget);
    setCentralWidget(centre);

    connect(win_widget_1, &Fabrique::customSignal_onglet_ouvrir_oeuvre, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_1, &Fabrique::customSignal_onglet_choix_police, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_1, &Fabrique::customSignal_onglet_choix_couleur, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_1, &Fabrique::customSignal_onglet_visuel_exposition, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_2, &FichierOuvrir::customSignal_choix_oeuvre, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_3, &SelectionPolice::customSignal_onglet_retour_reglages, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_4, &SelectionCouleur::customSignal_onglet_retour_reglages_choix_couleur, tab_widget,
            &QTabWidget::setCurrentIndex);
    connect(win_widget_6, &Visionnage::customSignal_onglet_retour_conception_exportation, tab_widget,
            &QTabWidget::setCurrentIndex);
}

void TOLVANI_GUI::quitter()
{
    // Settings are already in their data files; only the exhibition may
    // have unsaved changes. A running save completes first.
    if (gestion)
        gestion->terminer_travail();
    // A refusal returns before fin_normale() is called: the window stays open and the program goes
    // on.
    if (gestion && !gestion->confirmer_abandon())
        return;
    if (gestion)
        gestion->fin_normale();
    // An installed callback takes over from here, and the steps below, from stopping the work to
    // _Exit(), do not run.
    if (fin_programme()) {
        fin_programme()();
        return;
    }
    // Work running beside the interface (a worker, an outside program) is
    // stopped first, so no child outlives the program and no file is left
    // half-written.
    annuler_travaux_en_cours(attente_travaux_ms);
    // The lock is given up after the wait for running work, since another program may take the
    // folder from then on. std::_Exit() runs no destructors or exit handlers and need not flush
    // the streams, so the release and both flushes are done by hand before it.
    liberer_verrou_donnees();
    std::fflush(stdout);
    std::fflush(stderr);
    std::_Exit(0);
}

// Takes the same steps as quitter() up to fin_normale(), but leaves the process running: accepting
// the event lets Qt close the window, and ignoring it after a refusal keeps the window open.
void TOLVANI_GUI::closeEvent(QCloseEvent *event)
{
    if (gestion)
        gestion->terminer_travail();
    if (gestion && !gestion->confirmer_abandon()) {
        event->ignore();
        return;
    }
    if (gestion)
        gestion->fin_normale();
    event->accept();
}
