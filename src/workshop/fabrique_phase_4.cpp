// Phase 4: the decorations (cut-out people, frames, furniture, accessories,
// plants), chosen by category and added to the wall.

#include "acces_donnees.h"
#include "catalogue_decorations.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "icone_differee.h"
#include "mon_graphique_vue_mur.h"
#include "outils_pages.h"
#include "reglages.h"
#include "signalement.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QSlider>
#include <QVBoxLayout>

namespace {

// Given both to the lists and to the deferred icons, so that the pictures are prepared at the size
// at which they are drawn. Change it here for both.
constexpr QSize taille_icone_decoration{80, 40};
// Side of the preview in pixels. It matches the 160x160 checkerboard, which is drawn unscaled
// behind the picture, so a new value needs a background of the same size.
constexpr int cote_apercu = 160;
// Index of "Cadres" in categories_decoration: only frames offer the shadow.
constexpr int categorie_cadres = 2;
// The catalogue pictures are a few hundred pixels a side; a header
// announcing more is not decoded for a preview.
constexpr qint64 pixels_apercu_maximum = 40'000'000;

} // namespace

// Builds the page inside menu_stack_4, which must exist along with graphe_vue. The order matters:
// the lists are filled before their widths are compared, the working image is written before the
// preview reads it back, and the handlers are connected at the end. Like the other pages it is
// built once, since menu_stack_4 can take only one layout.
void Fabrique::reg_stack_4()
{
    menu_stack_4->setObjectName(QStringLiteral("menu_stack_4"));

    // 1. The categories: a check box and a list each, only the first list shown.
    const struct
    {
        // Addresses of the Fabrique members that the loop below fills, with the object names to
        // give them. The rows must follow the order of categories_decoration, because row i is
        // combined with category i: row 2, for instance, has to be the frames, as categorie_cadres
        // expects.
        QCheckBox **boite;
        const char *nom_boite;
        QComboBox **combo;
        const char *nom_combo;
    } membres[nombre_categories_decoration] = {
        {&case_personnages_entiers, "case_personnages_entiers", &combo_choix_persos_entiers,
         "combo_choix_persos_entiers"},
        {&case_personnages_coupes, "case_personnages_coupes", &combo_choix_persos_coupes,
         "combo_choix_persos_coupes"},
        {&case_cadres, "case_cadres", &combo_choix_cadres, "combo_choix_cadres"},
        {&case_mobilier, "case_mobilier", &combo_choix_mobilier, "combo_choix_mobilier"},
        {&case_accessoires, "case_accessoires", &combo_choix_accessoires, "combo_choix_accessoires"},
        {&case_nature, "case_nature", &combo_choix_nature, "combo_choix_nature"},
    };
    int largeur_combos = 0;
    for (int i = 0; i < nombre_categories_decoration; ++i) {
        // The same index i links the category, its row in membres, its box in cases_categories and
        // its list in combos_categories. The handlers find everything from that number alone.
        const CategorieDecoration &categorie = categories_decoration[i];
        auto *boite = new QCheckBox(traduire(categorie.case_texte));
        boite->setObjectName(QLatin1String(membres[i].nom_boite));
        boite->setAccessibleName(boite->text().remove(QLatin1Char('&')));
        *membres[i].boite = cases_categories[i] = boite;

        auto *combo = new QComboBox;
        combo->setObjectName(QLatin1String(membres[i].nom_combo));
        combo->setMinimumHeight(50);
        combo->setIconSize(taille_icone_decoration);
        combo->setStyleSheet(style_degrade_bleu());
        // Built on the accessible name of the box, from which the "&" has already been removed.
        combo->setAccessibleName(traduire("Images : %1").arg(boite->accessibleName()));
        // The pictures are decoded only when the list draws them, and only
        // at icon size; a missing one leaves its entry without icon.
        for (int k = 1; k <= categorie.nombre; ++k)
            combo->addItem(
                icone_differee(ressource_tolvani(fichier_decoration(categorie, k)), taille_icone_decoration),
                entree_decoration(categorie, k));
        combo->setVisible(i == 0);
        // Measured after the entries are in, because the size hint of a list depends on their
        // texts and icons. Hidden lists count too, so the maximum covers all the categories.
        largeur_combos = qMax(largeur_combos, combo->sizeHint().width());
        *membres[i].combo = combos_categories[i] = combo;
    }
    // One width for the six lists, so the column stays put when they swap;
    // a little more than the widest entry, which the drop-down list would cut.
    for (QComboBox *combo : combos_categories)
        combo->setMinimumWidth(largeur_combos + 40);
    // Nothing is connected yet, so this check triggers no handler. What the handler would do for
    // category 0 is done by hand instead: its list is the one left visible above, and its picture
    // is written below.
    case_personnages_entiers->setChecked(true);

    auto *slider = slider_redimensionnement_phase_4 = new QSlider(Qt::Horizontal);
    slider->setObjectName(QStringLiteral("slider_redimensionnement_phase_4"));
    // The range goes first here as well, since 400 lies beyond the 99 at which a new slider stops.
    slider->setRange(60, 2200);
    slider->setSingleStep(1);
    slider->setValue(400);
    slider->setMinimumWidth(160);
    slider->setToolTip(traduire("Permet de redimensionner la sélection"));
    auto *etiquette_slider = etiquette(N_("Redimensionner la sélection"), slider);
    lecture_redimensionnement_phase_4 = lecture_echelle(slider, "lecture_redimensionnement_phase_4");

    auto *bout_ajouter = bouton_page(traduire("Ajouter"), "icone_plus_tolvani_256x256.png",
                                     N_("Permet d'ajouter l'élément sélectionné à la vue"));
    auto *bout_supprimer = bouton_supprimer(graphe_vue);
    auto *bout_relever = bouton_relever(graphe_vue);
    auto *bout_abaisser = bouton_abaisser(graphe_vue);
    bout_visualiser_phase_4 = bouton_page(traduire("Visuel"), "icone_visualisation_tolvani_256x256.png",
                                          N_("Visualiser le résultat pendant la confection de l'exposition"));
    bout_visualiser_phase_4->setObjectName(QStringLiteral("bout_visualiser_phase_4"));

    // 2. The working image: the first whole character, which the list shows.
    ecrire_image_de_travail(0, 0);

    // 3. The shadow, offered for frames only.
    case_ombrage_image_alpha_map = new QCheckBox(traduire("Apposer une ombre portée à la sélection"));
    case_ombrage_image_alpha_map->setObjectName(QStringLiteral("case_ombrage_image_alpha_map"));
    case_ombrage_image_alpha_map->setAccessibleName(
        case_ombrage_image_alpha_map->text().remove(QLatin1Char('&')));
    // An explicit hide lasts when the page itself is shown; without it the box would appear with
    // the other children. It fits the starting category, 0, which is not the frames.
    case_ombrage_image_alpha_map->hide();
    // The new box is unchecked and writes 1 or 0 only once toggled. The start value therefore has
    // to be 0 for the stored flag and the box to agree.
    reglage::ombrage_image_alpha_map.ecrire_depart();

    // 4. The preview over its checkerboard.
    label_visio_alpha_map = new QLabel;
    label_visio_alpha_map->setObjectName(QStringLiteral("label_visio_alpha_map"));
    // The checkerboard is the label's background and the picture is its pixmap, drawn on top. The
    // transparent parts of a decoration thus let the squares show through.
    label_visio_alpha_map->setStyleSheet(
        QStringLiteral("background-image : url(%1);background-repeat: no-repeat;background-position: "
                       "center;background-origin: content;")
            .arg(ressource_tolvani(QStringLiteral("tolvani_quadrillage_canal_alpha_160x160.png"))));
    label_visio_alpha_map->setFixedSize(cote_apercu, cote_apercu);
    label_visio_alpha_map->setAlignment(Qt::AlignCenter);
    label_visio_alpha_map->setAccessibleName(traduire("Aperçu de l'élément choisi"));
    // Must come after the working image has been written, since the preview reads that file and
    // not the list. The label is not visible yet, so no immediate repaint takes place.
    maj_selection_alpha_map();

    // 5. Layout: five columns above the navigation row.
    auto *colonne_1 = new QVBoxLayout;
    auto *colonne_2 = new QVBoxLayout;
    // Boxes 0 to 2, the two kinds of people and the frames, go into the first column; boxes 3 to
    // 5, furniture, accessories and plants, into the second.
    for (int i = 0; i < nombre_categories_decoration; ++i)
        (i < 3 ? colonne_1 : colonne_2)->addWidget(cases_categories[i], 0, Qt::AlignHCenter);
    auto *colonne_listes = new QVBoxLayout;
    colonne_listes->setAlignment(Qt::AlignVCenter);
    // All the lists are stacked in one column, but the hidden ones take no room, so the visible
    // one seems to be replaced on the spot.
    for (QComboBox *combo : combos_categories)
        colonne_listes->addWidget(combo);
    colonne_listes->addWidget(case_ombrage_image_alpha_map, 0, Qt::AlignHCenter);
    auto *colonne_apercu = new QVBoxLayout;
    colonne_apercu->addWidget(label_visio_alpha_map, 0, Qt::AlignHCenter);
    auto *colonne_boutons = new QVBoxLayout;
    colonne_boutons->addLayout(rangee({bout_relever, bout_abaisser}));
    colonne_boutons->addLayout(rangee({etiquette_slider, slider, lecture_redimensionnement_phase_4}));
    colonne_boutons->addLayout(rangee({bout_ajouter, bout_supprimer}));
    colonne_boutons->addWidget(bout_visualiser_phase_4);

    auto *boite_decorations = new QGroupBox;
    auto *colonnes = new QHBoxLayout(boite_decorations);
    for (QVBoxLayout *colonne : {colonne_1, colonne_2, colonne_listes, colonne_apercu, colonne_boutons})
        colonnes->addLayout(colonne, 1);

    auto *grille_page = new QGridLayout(menu_stack_4);
    grille_page->addWidget(boite_decorations, 0, 0);
    grille_page->setRowStretch(0, 1);
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(2), bouton_page_suivante(4)), 1, 0);

    // Connected last: building the page calls no handler.
    void (Fabrique::*const cases_basculees[])(QCheckBox *) = {
        &Fabrique::fonction_case_choix_personnages_entiers,
        &Fabrique::fonction_case_choix_personnages_coupes,
        &Fabrique::fonction_case_choix_cadres,
        &Fabrique::fonction_case_choix_mobilier,
        &Fabrique::fonction_case_choix_accessoires,
        &Fabrique::fonction_case_choix_nature};
    // Like the box handlers above, these are in category order: entry i is connected to list i. A
    // table in another order would write the picture of one category when the list of another
    // changes.
    void (Fabrique::*const combos_changes[])(int) = {&Fabrique::fonction_changements_combo_persos_entiers,
                                                     &Fabrique::fonction_changements_combo_persos_coupes,
                                                     &Fabrique::fonction_changements_combo_cadres,
                                                     &Fabrique::fonction_changements_combo_mobilier,
                                                     &Fabrique::fonction_changements_combo_accessoires,
                                                     &Fabrique::fonction_changements_combo_nature};
    for (int i = 0; i < nombre_categories_decoration; ++i) {
        QCheckBox *boite = cases_categories[i];
        // Copied into the lambda along with the box, because both locals end with this turn of the
        // loop while the connection lives on. The lists need no lambda, as their signal already
        // carries the int that their handlers take.
        const auto gestionnaire = cases_basculees[i];
        connect(boite, &QCheckBox::toggled, this,
                [this, boite, gestionnaire] { (this->*gestionnaire)(boite); });
        connect(combos_categories[i], QOverload<int>::of(&QComboBox::currentIndexChanged), this,
                combos_changes[i]);
    }
    connect(case_ombrage_image_alpha_map, &QCheckBox::toggled, this,
            [this] { fonction_case_ombrage_image_alpha_map(case_ombrage_image_alpha_map); });

    // The click does not say which picture to add: ecrire_image_de_travail has already given its
    // name to the view.
    connect(bout_ajouter, &QPushButton::clicked, graphe_vue,
            &MonGraphiqueVueMur::fonction_ajout_image_alpha_map);
    // Connected before the tab change, so that the image is asked for before the tab opens.
    connect(bout_visualiser_phase_4, &QPushButton::clicked, graphe_vue,
            &MonGraphiqueVueMur::image_de_l_exposition);
    connect(bout_visualiser_phase_4, &QPushButton::clicked, this, &Fabrique::direction_onglet_visionner);
    connect(slider, &QSlider::valueChanged, graphe_vue, &MonGraphiqueVueMur::redimensionner_selection);
}

// This handler and those after it only attach a fixed category number to a box. The number must be
// the position of the category in categories_decoration; the work is done in
// case_categorie_basculee.
void Fabrique::fonction_case_choix_personnages_entiers(QCheckBox *box)
{
    case_categorie_basculee(0, box);
}

void Fabrique::fonction_case_choix_personnages_coupes(QCheckBox *box)
{
    case_categorie_basculee(1, box);
}

void Fabrique::fonction_case_choix_cadres(QCheckBox *box)
{
    case_categorie_basculee(2, box);
}

void Fabrique::fonction_case_choix_mobilier(QCheckBox *box)
{
    case_categorie_basculee(3, box);
}

void Fabrique::fonction_case_choix_accessoires(QCheckBox *box)
{
    case_categorie_basculee(4, box);
}

void Fabrique::fonction_case_choix_nature(QCheckBox *box)
{
    case_categorie_basculee(5, box);
}

// The list handlers follow the same scheme: a fixed category number, plus the index of the entry
// that was chosen.
void Fabrique::fonction_changements_combo_persos_entiers(int index)
{
    combo_categorie_change(0, index);
}

void Fabrique::fonction_changements_combo_persos_coupes(int index)
{
    combo_categorie_change(1, index);
}

void Fabrique::fonction_changements_combo_cadres(int index)
{
    combo_categorie_change(2, index);
}

void Fabrique::fonction_changements_combo_mobilier(int index)
{
    combo_categorie_change(3, index);
}

void Fabrique::fonction_changements_combo_accessoires(int index)
{
    combo_categorie_change(4, index);
}

void Fabrique::fonction_changements_combo_nature(int index)
{
    combo_categorie_change(5, index);
}

// Makes the boxes exclusive while still allowing none to be checked. Say box 0 is checked and the
// user checks box 2: list 2 replaces list 0, then box 0 is unchecked, which re-enters this method
// with category 0, journals that and returns at once. The outer call then writes the picture of
// list 2, refreshes the preview, shows the shadow box and journals its own message. The early
// return for an unchecked box is what keeps the nested calls from going any further.
void Fabrique::case_categorie_basculee(int categorie, QCheckBox *box)
{
    const CategorieDecoration &c = categories_decoration[categorie];
    // Unchecked: only said. The list stays shown and the working image stays.
    if (!box->isChecked()) {
        journaliser_action(traduire(c.journal_decochee));
        return;
    }
    for (int i = 0; i < nombre_categories_decoration; ++i)
        combos_categories[i]->setVisible(i == categorie);
    // Each box unchecked here says so through its own handler, before this one speaks.
    for (int i = 0; i < nombre_categories_decoration; ++i)
        if (i != categorie && cases_categories[i]->isChecked())
            cases_categories[i]->setChecked(false);
    // Showing a list does not change its index, so its own handler stays silent. The working image
    // has to be rewritten here from the entry the list kept from its last use.
    fonction_selection_automatique_index_ds_combo_phase_4(combos_categories[categorie]);
    maj_selection_alpha_map();
    // Hiding the shadow box neither unchecks it nor changes the stored flag.
    case_ombrage_image_alpha_map->setVisible(categorie == categorie_cadres);
    journaliser_action(traduire(c.journal_cochee));
}

// The picture is written before the preview is refreshed, because the preview reads the written
// file. The other way round, it would show the previous choice.
void Fabrique::combo_categorie_change(int categorie, int index)
{
    ecrire_image_de_travail(categorie, index);
    maj_selection_alpha_map();
}

// Makes entry "index" of a category the current decoration, both as the working image and as the
// name held out to the view. Every path that changes the choice goes through here: building the
// page, checking a box and picking in a list.
void Fabrique::ecrire_image_de_travail(int categorie, int index)
{
    // An index of -1 means a list without a current entry. The working image and the view then
    // stay as they are.
    if (index < 0)
        return;
    // Entries count from 0 but pictures from 1, as in the loop that fills the lists: index 0
    // stands for picture 1 and index 4 for picture 5.
    const CategorieDecoration &c = categories_decoration[categorie];
    // A missing picture keeps its entry; the user is told which file it is.
    const Resultat copie = ecrire_image_de_travail_decoration(fichier_decoration(c, index + 1));
    if (!copie)
        signaler_echec(copie.raison());
    // Reached after a failure too. The view then receives an empty name, so that it is not left
    // with the picture chosen before.
    graphe_vue->definir_ressource_decoration(copie ? fichier_decoration(c, index + 1) : QString());
}

// Finds the category by comparing pointers, then writes the picture of the current entry. A list
// that is not among combos_categories changes nothing.
void Fabrique::fonction_selection_automatique_index_ds_combo_phase_4(QComboBox *combo)
{
    for (int i = 0; i < nombre_categories_decoration; ++i)
        if (combos_categories[i] == combo)
            ecrire_image_de_travail(i, combo->currentIndex());
}

// Shows the working image fitted into the square preview with its proportions kept: 300x600
// becomes 80x160, and a small 80x40 is enlarged to 160x80. An absent, unreadable or oversized
// picture clears the label instead of leaving the former one on show.
void Fabrique::maj_selection_alpha_map()
{
    QImageReader lecteur(chemin_donnees(QLatin1String(fichier_travail::image_ajout_perso)));
    // The reader takes the size from the header without decoding the pixels, so the limit can be
    // checked before memory is spent on them. The size is invalid if the file cannot be read.
    const QSize taille = lecteur.size();
    QImage image;
    // The product is computed in 64 bits: 50000 x 50000 is 2,500,000,000, more than a 32-bit int
    // can hold. The limit itself is accepted, so 8000x5000 is still decoded and 8000x5001 is not.
    if (taille.isValid() && qint64(taille.width()) * taille.height() <= pixels_apercu_maximum)
        image = lecteur.read();
    // Without a picture the checkerboard shows alone.
    if (image.isNull())
        label_visio_alpha_map->clear();
    else
        label_visio_alpha_map->setPixmap(QPixmap::fromImage(
            image.scaled(cote_apercu, cote_apercu, Qt::KeepAspectRatio, Qt::FastTransformation)));
    // Painted now, before the handler that asked goes on.
    if (label_visio_alpha_map->isVisible())
        label_visio_alpha_map->repaint();
}

// This flag is separate from the shadow flag of the panels in phase 3, so each page keeps its own
// choice.
void Fabrique::fonction_case_ombrage_image_alpha_map(QCheckBox *box)
{
    const bool coche = box->isChecked();
    reglage::ombrage_image_alpha_map.ecrire(coche ? 1 : 0);
    journaliser_action(coche ? traduire("(* Action) Ombrage sélectionné sur l'image alpha map")
                             : traduire("(* Action) Ombrage désélectionné sur l'image alpha map"));
}
