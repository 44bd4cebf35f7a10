#include "fabrique_tolvani_gui.h"

#include "acces_donnees.h"
#include "apercu_oeuvre.h"
#include "champs_accrochage.h"
#include "champs_position.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "entrees_sorties_image.h"
#include "fichier_ordinaire.h"
#include "historique_mur.h"
#include "mon_graphique_vue_mur.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QAction>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextEdit>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {

constexpr const char *rubriques_phases[] = {
    N_("Sélection du mur (phase 1)"),
    N_("Chargement, disposition et réglage des oeuvres (phase 2)"),
    N_("Chargement de la police de caractère, disposition et réglages des panneaux/cartels (phase 3)"),
    N_("Ajout de personnages, cadres et accessoires (phase 4)"),
    N_("Exportation/Conversion (phase 5)"),
};

constexpr int intervalle_apercu_ms = 2000;
constexpr unsigned long pause_avant_visionnage_ms = 500;

// An undo or redo button: the action's icon alone, named by its text
// ("Annuler le déplacement"), which follows the history.
QToolButton *bouton_historique(QAction *action, const char *icone, const char *nom)
{
    action->setIcon(QIcon(ressource_tolvani(QLatin1String(icone))));
    auto *b = new QToolButton;
    b->setObjectName(QLatin1String(nom));
    b->setDefaultAction(action);
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setIconSize(QSize(24, 24));
    b->setMinimumSize(36, 36);
    b->setFocusPolicy(Qt::StrongFocus);
    const auto nommer = [b, action] {
        b->setToolTip(action->text());
        b->setAccessibleName(action->text());
    };
    nommer();
    QObject::connect(action, &QAction::changed, b, nommer);
    return b;
}

} // namespace

Fabrique::Fabrique(QWidget *parent) : QWidget(parent)
{
    graphe_vue = new MonGraphiqueVueMur(this);
    historique_mur = new HistoriqueMur(graphe_vue, this);
    // In the widget too, so the keys work wherever the focus is in the workshop.
    addAction(historique_mur->action_annuler());
    addAction(historique_mur->action_retablir());

    chemin_tempo_system_exploit = repertoire_donnees();
    diagnostic(QStringLiteral("Chemin du répertoire temporaire : ") + chemin_tempo_system_exploit);
    // No image export has finished yet in this run.
    ecrire_donnee(cle::fin_exportation_exposition_image, QStringLiteral("0"));
    journaliser_action(
        traduire("(* Info) Chemin du répertoire temporaire : %1").arg(chemin_tempo_system_exploit));

    liste_menu = new QComboBox(this);
    liste_menu->setObjectName(QStringLiteral("liste_menu"));
    const QIcon icone_phase(
        ressource_tolvani(QStringLiteral("icone_changements_de_configuration_256x256.png")));
    for (const char *rubrique : rubriques_phases) {
        liste_rubriques << traduire(rubrique);
        liste_menu->addItem(icone_phase, liste_rubriques.last());
    }
    liste_menu->setMinimumHeight(36);
    liste_menu->setStyleSheet(style_degrade_bleu());
    liste_menu->setAccessibleName(traduire("Phase de conception"));

    widgetEditAffOeuvre = new QTextEdit(this);
    widgetEditAffOeuvre->setObjectName(QStringLiteral("widgetEditAffOeuvre"));
    widgetEditAffOeuvre->setReadOnly(true);
    widgetEditAffOeuvre->setMinimumHeight(100);
    widgetEditAffOeuvre->setMaximumWidth(200);
    // The pane is exactly as high as the picture: no margin, frame or scroll bar may eat into it.
    widgetEditAffOeuvre->document()->setDocumentMargin(0);
    widgetEditAffOeuvre->setFrameShape(QFrame::NoFrame);
    widgetEditAffOeuvre->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widgetEditAffOeuvre->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    widgetEditAffOeuvre->setStyleSheet(QStringLiteral("QTextEdit { background-color: rgb(100, 100, 100) }"));
    widgetEditAffOeuvre->setAccessibleName(traduire("Aperçu de l'oeuvre chargée"));

    cadre_apercu = new QWidget(this);
    cadre_apercu->setObjectName(QStringLiteral("cadre_apercu"));
    raison_apercu = new QLabel(cadre_apercu);
    raison_apercu->setObjectName(QStringLiteral("raison_apercu"));
    raison_apercu->setAlignment(Qt::AlignCenter);
    raison_apercu->setAccessibleName(traduire("Raison de l'aperçu impossible"));
    auto *colonne_apercu = new QVBoxLayout(cadre_apercu);
    colonne_apercu->setContentsMargins(0, 0, 0, 0);
    colonne_apercu->setSpacing(2);
    colonne_apercu->addWidget(widgetEditAffOeuvre, 0, Qt::AlignHCenter | Qt::AlignTop);
    colonne_apercu->addWidget(raison_apercu);
    colonne_apercu->addStretch(1);
    cadre_apercu->setFixedSize(largeur_cadre_apercu,
                               hauteur_image_cadre_apercu + 2 + raison_apercu->fontMetrics().height());

    menu_stack_1 = new QWidget;
    menu_stack_2 = new QWidget;
    menu_stack_2->setObjectName(QStringLiteral("menu_stack_2"));
    menu_stack_3 = new QWidget;
    menu_stack_4 = new QWidget;
    menu_stack_5 = new QWidget;
    reg_stack_1();
    reg_stack_2();
    reg_stack_3();
    reg_stack_4();
    reg_stack_5();

    // A hidden setting keeps its room: unticking the reflection moves nothing below it.
    for (QWidget *w : {static_cast<QWidget *>(etiquette_intensite_reflet),
                       static_cast<QWidget *>(spinbox_intensite_reflet)}) {
        QSizePolicy politique = w->sizePolicy();
        politique.setRetainSizeWhenHidden(true);
        w->setSizePolicy(politique);
    }

    stack = new QStackedWidget(this);
    stack->setObjectName(QStringLiteral("stack"));
    for (QWidget *page : {menu_stack_1, menu_stack_2, menu_stack_3, menu_stack_4, menu_stack_5})
        stack->addWidget(page);

    auto *boite_vue = new QGroupBox(this);
    auto *disposition_vue = new QHBoxLayout(boite_vue);
    disposition_vue->addWidget(graphe_vue);
    auto *boite_menu = new QGroupBox(this);
    auto *disposition_menu = new QHBoxLayout(boite_menu);
    disposition_menu->addWidget(bouton_historique(historique_mur->action_annuler(),
                                                  "icone_annuler_256x256_tolvani.png", "bout_annuler"));
    disposition_menu->addWidget(bouton_historique(historique_mur->action_retablir(),
                                                  "icone_retablir_256x256_tolvani.png", "bout_retablir"));
    disposition_menu->addWidget(liste_menu);
    auto *boite_pages = new QGroupBox(this);
    auto *disposition_pages = new QVBoxLayout(boite_pages);
    disposition_pages->addWidget(stack);
    // One set of fields for phases 2 to 4, under whichever of them is shown.
    champs_position = new ChampsPosition(graphe_vue, boite_pages);
    disposition_pages->addWidget(champs_position);
    champs_position->setVisible(false);
    // How the selected artwork hangs, for the hanging plan: with the artworks' phase.
    champs_accrochage = new ChampsAccrochage(graphe_vue, boite_pages);
    disposition_pages->addWidget(champs_accrochage);
    champs_accrochage->setVisible(false);
    // Only the controls' boxes take the sheet: on an ancestor of the wall view
    // it would restyle the view's frame and scroll bars too.
    const QString feuille =
        feuille_style_atelier(ressource_tolvani(QStringLiteral("fleche_liste_deroulante_tolvani.png")));
    boite_menu->setStyleSheet(feuille);
    boite_pages->setStyleSheet(feuille);
    auto *grille = new QGridLayout(this);
    grille->addWidget(boite_vue, 0, 0);
    grille->addWidget(boite_menu, 1, 0);
    grille->addWidget(boite_pages, 2, 0);

    // Connected once the entries are in, so building the selector switches nothing.
    connect(liste_menu, QOverload<int>::of(&QComboBox::currentIndexChanged), this, &Fabrique::affiche_phases);

    // A slider drag is one step of the history, however many values it goes through.
    for (QSlider *curseur :
         {slider_redimensionner_2, slider_redimensionnement_selection, slider_redimensionnement_phase_4}) {
        connect(curseur, &QSlider::sliderPressed, historique_mur, &HistoriqueMur::debut_geste);
        connect(curseur, &QSlider::sliderReleased, historique_mur, &HistoriqueMur::fin_geste);
    }

    timer = new QTimer(this);
    connect(timer, &QTimer::timeout, this, &Fabrique::visuel_oeuvre_selectionnee);
    timer->start(intervalle_apercu_ms);
}

Fabrique::~Fabrique()
{
    disconnect(graphe_vue->scene(), nullptr, this, nullptr);
    champs_position->detacher();
    champs_accrochage->detacher();
}

void Fabrique::journaliser_action(const QString &message)
{
    capter_commandes_tolvani.journaliser(message + QLatin1Char('\n'));
}

void Fabrique::affiche_phases(int i)
{
    stack->setCurrentIndex(i);
    champs_position->setVisible(i >= 1 && i <= 3);
    champs_accrochage->setVisible(i == 1);
}

void Fabrique::visuel_oeuvre_selectionnee()
{
    const QString chemin_fond_gris = ressource_tolvani(QStringLiteral("fond_gris.png"));
    const QString chemin = lire_texte(cle::chemin_image_oeuvre).value_or(chemin_fond_gris);
    if (chemin.isEmpty()) {
        widgetEditAffOeuvre->setHtml(html_apercu(chemin_fond_gris, taille_apercu_vide));
        widgetEditAffOeuvre->setFixedHeight(taille_apercu_vide.height());
        raison_apercu->clear();
        return;
    }
    // Only a regular file is opened (a FIFO would block this thread at every
    // tick), and only its header is read to size the pane; a picture too
    // large to decode safely counts as unreadable.
    if (const auto raison = raison_image_illisible(chemin)) {
        montrer_apercu_illisible(*raison);
        return;
    }
    // The upright size: a portrait photo stored on its side shows standing.
    const auto taille = taille_apercu(taille_image_redressee(chemin).value_or(QSize()));
    if (!taille) {
        montrer_apercu_illisible(traduire("dimensions illisibles"));
        return;
    }
    // The pane would decode the whole file again at every refresh: it gets
    // the picture already decoded at the size it shows.
    const QDateTime date = QFileInfo(chemin).lastModified();
    if (chemin != apercu_chemin || date != apercu_date || apercu_image.size() != *taille) {
        apercu_image = image_apercu(chemin, *taille);
        apercu_chemin = chemin;
        apercu_date = date;
    }
    if (apercu_image.isNull()) {
        montrer_apercu_illisible(traduire("image abîmée ou incomplète"));
        return;
    }
    const QString html = html_apercu(chemin, *taille);
    widgetEditAffOeuvre->setHtml(html);
    widgetEditAffOeuvre->document()->addResource(QTextDocument::ImageResource, QUrl::fromLocalFile(chemin),
                                                 apercu_image);
    widgetEditAffOeuvre->setFixedHeight(taille->height());
    widgetEditAffOeuvre->setReadOnly(true);
    raison_apercu->clear();
}

void Fabrique::montrer_apercu_illisible(const QString &raison)
{
    widgetEditAffOeuvre->setHtml(
        html_apercu(ressource_tolvani(QStringLiteral("fond_gris.png")), taille_apercu_illisible));
    widgetEditAffOeuvre->setFixedHeight(hauteur_apercu_illisible);
    widgetEditAffOeuvre->setReadOnly(true);
    // One line, whatever its length: the box does not grow.
    const QString ligne = traduire("Illisible : %1").arg(raison);
    // The whole line stays one hover away when it does not fit.
    raison_apercu->setText(
        raison_apercu->fontMetrics().elidedText(ligne, Qt::ElideRight, cadre_apercu->width()));
    raison_apercu->setToolTip(ligne);
}

void Fabrique::direction_onglet_ouvrir()
{
    Q_EMIT customSignal_onglet_ouvrir_oeuvre(1);
    journaliser_action(traduire("(* Action) Direction onglet 'Chargement des images' à l'indice 1"));
}

void Fabrique::direction_onglet_choix_police()
{
    Q_EMIT customSignal_onglet_choix_police(2);
    journaliser_action(traduire("(* Action) Direction onglet 'Choix police' à l'indice 2"));
}

void Fabrique::direction_onglet_choix_couleur()
{
    Q_EMIT customSignal_onglet_choix_couleur(3);
    journaliser_action(traduire("(* Action) Direction onglet 'Choix couleur' à l'indice 3"));
}

void Fabrique::direction_onglet_visionner()
{
    // The viewer comes up once the capture written by the same click has
    // settled; the interface keeps running meanwhile.
    QTimer::singleShot(pause_avant_visionnage_ms, this, [this] {
        Q_EMIT customSignal_onglet_visuel_exposition(5);
        journaliser_action(traduire("(* Action) Direction onglet 'Visionnage' à l'indice 5"));
    });
}
