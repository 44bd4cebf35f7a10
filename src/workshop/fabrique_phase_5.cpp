/*
 * Builds the last page, where a list of export types chooses which page of a stack is shown. The
 * image, GIF and video pages are filled here by one method each, while the HTML export and the
 * hanging plan are widgets of their own classes. List and stack are tied by position alone, so
 * both must keep the same order. The GIF choices are stored as soon as they change, and the saves
 * themselves are done by the wall view. After an image save, a flag in the stored data tells this
 * page whether to show the bar and the viewing button.
 */
#include "acces_donnees.h"
#include "barre_de_progression_export_image.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "mon_graphique_vue_mur.h"
#include "outils_pages.h"
#include "page_plan_accrochage.h"
#include "reglages.h"
#include "style_bleu.h"
#include "tolvani_export_html.h"
#include "traduction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSpinBox>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The position in this table is the index in the list and must also be the index of the page in
// stack_sauvegarde: 0 image, 1 GIF, 2 HTML or PDF, 3 video, 4 hanging plan. A new type needs its
// page at the same place in reg_stack_5. The texts are translated when the page is built.
constexpr const char *types_de_sauvegarde[] = {
    N_("Exporter l'exposition sous la forme d'une image"),
    N_("Exporter l'exposition sous la forme d'un gif animé"),
    N_("Exporter l'exposition sous la forme d'un fichier html ou pdf"),
    N_("Exporter l'exposition sous la forme d'une vidéo"),
    N_("Plan d'accrochage (PDF)"),
};

// The offsets the GIF page offers, largest first.
const QStringList decalages_gif = {QStringLiteral("25"), QStringLiteral("20"), QStringLiteral("10"),
                                   QStringLiteral("5")};

constexpr char icone_enregistrer[] = "icone_enregistrer_image_tolvani_256x256.png";

// A group box of a page whose content is the given grid, spaced like every page.
QGridLayout *grille_de_boite(QGroupBox *boite)
{
    // Creating the grid with the box as parent installs it there and lets the box own it, so a
    // caller may drop the pointer. The box must not have a layout already.
    auto *grille = new QGridLayout(boite);
    grille->setSpacing(8);
    grille->setContentsMargins(4, 4, 4, 4);
    return grille;
}

} // namespace

// Creates the pages, stacks them under the list of types and adds the navigation row. menu_stack_5
// and graphe_vue must exist by then.
void Fabrique::reg_stack_5()
{
    menu_stack_5->setObjectName(QStringLiteral("menu_stack_5"));
    // Emptied first because the loop only appends.
    liste_types_de_sauvegarde.clear();
    for (const char *type : types_de_sauvegarde)
        liste_types_de_sauvegarde << traduire(type);

    liste_sauvegarde = new QComboBox;
    liste_sauvegarde->setObjectName(QStringLiteral("liste_sauvegarde"));
    liste_sauvegarde->setMinimumHeight(36);
    liste_sauvegarde->setIconSize(QSize(36, 36));
    liste_sauvegarde->setStyleSheet(style_degrade_bleu());
    const QIcon icone_export(ressource_tolvani(QStringLiteral("icone_exportation_tolvani_256x256.png")));
    // qAsConst keeps the loop from detaching the shared list, which would copy it for nothing.
    for (const QString &type : qAsConst(liste_types_de_sauvegarde))
        liste_sauvegarde->addItem(icone_export, type);
    liste_sauvegarde->setAccessibleName(traduire("Type d'exportation"));

    // The three page widgets are created before the methods that fill them, since each method
    // installs its layout on its own widget.
    menu_stack_sauv_type_image = new QWidget;
    menu_stack_sauv_type_image->setObjectName(QStringLiteral("menu_stack_sauv_type_image"));
    menu_stack_sauv_type_gif_anime = new QWidget;
    menu_stack_sauv_type_gif_anime->setObjectName(QStringLiteral("menu_stack_sauv_type_gif_anime"));
    menu_stack_sauv_type_video = new QWidget;
    menu_stack_sauv_type_video->setObjectName(QStringLiteral("menu_stack_sauv_type_video"));
    fonction_stack_sauv_type_image();
    fonction_stack_sauv_type_gif_anime();
    fonction_stack_sauv_type_video();
    export_html = new Tolvani_Export_Html();
    export_html->setObjectName(QStringLiteral("export_html"));

    stack_sauvegarde = new QStackedWidget;
    stack_sauvegarde->setObjectName(QStringLiteral("stack_sauvegarde"));
    auto *page_plan = new PagePlanAccrochage(graphe_vue);
    page_plan->setObjectName(QStringLiteral("page_plan_accrochage"));
    // The order of these pages is that of types_de_sauvegarde. The casts give all the elements one
    // type, without which the braced list could not be deduced. Adding a page also makes the stack
    // its parent and owner.
    for (QWidget *page :
         {menu_stack_sauv_type_image, menu_stack_sauv_type_gif_anime, static_cast<QWidget *>(export_html),
          menu_stack_sauv_type_video, static_cast<QWidget *>(page_plan)})
        stack_sauvegarde->addWidget(page);

    auto *boite_type = new QGroupBox;
    grille_de_boite(boite_type)->addWidget(liste_sauvegarde, 0, 0);
    auto *boite_pages = new QGroupBox;
    grille_de_boite(boite_pages)->addWidget(stack_sauvegarde, 0, 0);

    auto *grille_page = new QGridLayout(menu_stack_5);
    grille_page->addWidget(boite_type, 0, 0);
    grille_page->addWidget(boite_pages, 1, 0);
    grille_page->setRowStretch(1, 1);
    // No page follows this one, so a button back to the first page takes the place of the "next"
    // button.
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(3),
                                            {N_("Retour à la première page"),
                                             "icone_3_fleches_gauche_tolvani_256x256.png", false, 280, 0}),
                           2, 0);

    // Filling the empty list already moved its index from -1 to 0. Connected earlier, that change
    // would have called the handler before stack_sauvegarde existed. List and stack both start at
    // 0, so they agree without a call.
    connect(liste_sauvegarde, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Fabrique::affiche_phases_sauvegarde_exportation);
}

// Lays out the image page on one row of grid_1_sauv_type_image: the save button in column 0, then
// columns 1 and 2 left empty for the bar and the viewing button that appear after a save.
void Fabrique::fonction_stack_sauv_type_image()
{
    auto *bout_enregistrer = bouton_page(traduire("Enregistrer image"), icone_enregistrer,
                                         N_("Enregistre l'image entière de l'exposition"), 180);
    bout_enregistrer->setObjectName(QStringLiteral("bout_enregistrer_image"));
    bout_visuel_image_expo =
        bouton_page(traduire("Visuel de l'exposition"), "icone_visualisation_tolvani_256x256.png",
                    N_("Affiche l'image de l'exposition enregistrée"), 250);
    bout_visuel_image_expo->setObjectName(QStringLiteral("bout_visuel_image_expo"));
    // Shown only once a save has happened.
    bout_visuel_image_expo->setParent(menu_stack_sauv_type_image);
    // The button is not in the grid yet; the parent set above owns it in the meantime. The
    // explicit hide keeps it out of sight when the page is shown.
    bout_visuel_image_expo->hide();

    auto *boite = new QGroupBox;
    grid_1_sauv_type_image = grille_de_boite(boite);
    grid_1_sauv_type_image->addWidget(bout_enregistrer, 0, 0);
    // Column 3 holds nothing and takes the spare width, which keeps the others packed to the left.
    grid_1_sauv_type_image->setColumnStretch(3, 1);
    auto *disposition = new QVBoxLayout(menu_stack_sauv_type_image);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(boite);

    // The save's file dialog is modal, so the flag is settled when the second slot reads it.
    connect(bout_enregistrer, &QPushButton::clicked, graphe_vue,
            &MonGraphiqueVueMur::sauvegarder_image_entiere_expo);
    // Must stay connected after the save: slots run in connection order, and the other way round
    // this one would read the flag before the save had run.
    connect(bout_enregistrer, &QPushButton::clicked, this,
            &Fabrique::afficher_barre_progression_et_bout_visuel_image);
    connect(bout_visuel_image_expo, &QPushButton::clicked, this, &Fabrique::direction_onglet_visionner);
}

void Fabrique::fonction_stack_sauv_type_gif_anime()
{
    // Every run starts from these values, whatever an earlier run chose.
    reglage::decalage_gif.ecrire_depart();
    reglage::fps_gif.ecrire_depart();

    combo_choix_decalage_gif_anim = new QComboBox;
    combo_choix_decalage_gif_anim->setObjectName(QStringLiteral("combo_choix_decalage_gif_anim"));
    liste_choix_decalage_gif_anim = decalages_gif;
    combo_choix_decalage_gif_anim->addItems(liste_choix_decalage_gif_anim);
    // setCurrentText on a list that is not editable selects the entry with the same text and does
    // nothing if there is none. The start value must therefore be one of decalages_gif, or the
    // list would show 25 while another value is stored.
    combo_choix_decalage_gif_anim->setCurrentText(QString::number(reglage::decalage_gif.depart));
    combo_choix_decalage_gif_anim->setMinimumHeight(36);
    combo_choix_decalage_gif_anim->setMinimumWidth(230);
    combo_choix_decalage_gif_anim->setStyleSheet(style_degrade_bleu());

    spinbox_fps_gif_anim = new QSpinBox;
    spinbox_fps_gif_anim->setObjectName(QStringLiteral("spinbox_fps_gif_anim"));
    spinbox_fps_gif_anim->setRange(reglage::fps_gif.minimum, reglage::fps_gif.maximum);
    spinbox_fps_gif_anim->setValue(reglage::fps_gif.depart);
    // GIF delays count in hundredths of a second and readers hold at least
    // two, so rates above 50 play at 50.
    spinbox_fps_gif_anim->setToolTip(traduire("Permet de définir la fréquence (le nombre d'images/seconde) ; "
                                              "au-delà de 50, le gif est lu à 50 images/seconde"));

    auto *bout_gif = bouton_page(traduire("Enregistrer le gif animé"), icone_enregistrer,
                                 N_("Enregistre le gif animé qui parcourt le mur d'exposition"), 250);
    bout_gif->setObjectName(QStringLiteral("bout_enregistrer_gif_anime"));

    auto *boite = new QGroupBox;
    auto *grille = grille_de_boite(boite);
    auto *ligne = new QHBoxLayout;
    ligne->setAlignment(Qt::AlignCenter);
    ligne->addWidget(
        etiquette(N_("Décalage d'une image à l'autre (en pixels) :"), combo_choix_decalage_gif_anim));
    ligne->addWidget(combo_choix_decalage_gif_anim);
    ligne->addWidget(etiquette(N_("Fréquence (images/seconde) :"), spinbox_fps_gif_anim));
    ligne->addWidget(spinbox_fps_gif_anim);
    ligne->addWidget(bout_gif);
    grille->addLayout(ligne, 0, 0, Qt::AlignCenter);
    auto *disposition = new QVBoxLayout(menu_stack_sauv_type_gif_anime);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(boite);

    // Connected after the start values are in: building the page journals nothing.
    connect(combo_choix_decalage_gif_anim, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Fabrique::fonction_changements_choix_decalage_gif_anim);
    connect(spinbox_fps_gif_anim, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &Fabrique::fonction_changement_choix_fps_gif_anim);
    // The click passes neither choice along. Both are already stored, by the handlers or, if
    // untouched, by the start values written above.
    connect(bout_gif, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::sauvegarder_gif_anime);
}

// The page holds only a message, yet it has to be there: it fills position 3 of the stack, without
// which the hanging plan would no longer match its entry at 4.
void Fabrique::fonction_stack_sauv_type_video()
{
    auto *boite = new QGroupBox;
    auto *message = new QLabel(traduire("Cette fonctionnalité n'est pas encore disponible."));
    message->setAlignment(Qt::AlignCenter);
    grille_de_boite(boite)->addWidget(message, 0, 0);
    auto *disposition = new QVBoxLayout(menu_stack_sauv_type_video);
    disposition->setContentsMargins(0, 0, 0, 0);
    disposition->addWidget(boite);
}

// The index is used as it comes, which works because list and stack share one order. An index
// without a page, such as -1, leaves the stack unchanged.
void Fabrique::affiche_phases_sauvegarde_exportation(int i)
{
    stack_sauvegarde->setCurrentIndex(i);
}

void Fabrique::afficher_barre_progression_et_bout_visuel_image()
{
    // A missing key counts as "not saved", as does any value other than "1". The bar and the
    // button then stay as they were.
    if (lire_texte(cle::fin_exportation_exposition_image).value_or(QString()) != QLatin1String("1"))
        return;
    // The bar only tells that the save has happened; it hides itself when full.
    delete barre_export_image;
    // Each successful save gets a new bar, starting again from 0. Deleting the former one also
    // took it out of the grid, so column 1 never holds two.
    auto *barre = new BarreDeProgressionExportImage(0, 100, menu_stack_sauv_type_image);
    barre->setObjectName(QStringLiteral("barre_export_image"));
    barre->setMinimumWidth(250);
    barre->setAccessibleName(traduire("Image de l'exposition enregistrée"));
    barre_export_image = barre;
    grid_1_sauv_type_image->addWidget(barre, 0, 1);
    barre->show();
    // From the second save on, the button is already in this cell. Qt takes a widget out of its
    // layout before adding it again, so it is not held twice.
    grid_1_sauv_type_image->addWidget(bout_visuel_image_expo, 0, 2);
    bout_visuel_image_expo->show();
}

// The slot ignores the index sent by the signal and reads the list. The text of the entry is
// stored, such as "20", not its position.
void Fabrique::fonction_changements_choix_decalage_gif_anim()
{
    const QString decalage = combo_choix_decalage_gif_anim->currentText();
    ecrire_donnee(cle::choix_decalage_gif_anime, decalage);
    journaliser_action(
        traduire("(* Action) Choix du décalage (en pixels) des images dans le gif animé : %1").arg(decalage));
}

// The rate is passed on as chosen: the limit of 50 mentioned in the tooltip concerns playback and
// is not applied here.
void Fabrique::fonction_changement_choix_fps_gif_anim()
{
    ecrire_reglage_et_journaliser(reglage::fps_gif, spinbox_fps_gif_anim->value(),
                                  N_("(* Action) Choix de la fréquence (images/seconde) du gif animé : %1"));
}
