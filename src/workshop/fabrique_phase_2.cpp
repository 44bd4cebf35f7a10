// Phase 2: hanging the artworks and dressing them (medium, frame, glass
// border, shadow, reflection), and arranging the selection.

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "mon_graphique_vue_mur.h"
#include "outils_pages.h"
#include "reglages.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

#include <utility>

namespace {

// The order is a contract with changements_combo_choix_media, which recognises the frame by index
// 1 and the glass mount by index 2. Inserting or moving an entry means changing those tests too.
const char *const medias[] = {libelle::photo_brute, libelle::cadre_noir_classique,
                              libelle::sous_verre_bordure, libelle::toile_peinte};

// Keeps what the user reads apart from what is stored: the entry is translated, the value goes
// into the data unchanged, so the stored colour doesn't depend on the interface language.
struct CouleurBordure
{
    const char *entree;
    const char *valeur;
};
// The position in this table is also the index in combo_couleur_bordure. The first entry has to
// agree with the "0, 0, 0" that reg_stack_2 writes as the start colour, since the combo box opens
// on it.
const CouleurBordure couleurs_bordure[] = {
    {N_("Bordure noire"), "0, 0, 0"},
    {N_("Bordure grise"), "127, 127, 127"},
    {N_("Bordure blanche"), "255, 255, 255"},
};

} // namespace

// Makes a spin box without a parent; it gets one when reg_stack_2 puts it in a layout that belongs
// to a group box. The start value has to lie within the range, or Qt clamps it and the field no
// longer shows what ecrire_depart stores.
QSpinBox *Fabrique::spin_phase_2(const char *nom, int minimum, int maximum, int valeur)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QLatin1String(nom));
    // Set before the value: a new QSpinBox stops at 99, so a larger start value would be cut down
    // if it came first.
    spin->setRange(minimum, maximum);
    spin->setSingleStep(1);
    spin->setValue(valeur);
    spin->setFixedWidth(90);
    return spin;
}

// Builds the page once, in an order that matters: widgets, stored start values, layout, first
// medium, then connections. graphe_vue with its scene, menu_stack_2 and cadre_apercu must exist
// beforehand, because they are used here and not created.
void Fabrique::reg_stack_2()
{
    // 1. The widgets with their start values.
    auto *bout_ouvrir = bouton_page(traduire("Ouvrir image"), "icone_png_dossier_tolvani_256x256.png",
                                    N_("Charge une image (oeuvre) pour le mur d'exposition"), 150);
    auto *bout_plus = bouton_page(QString(), "icone_plus_tolvani_256x256.png",
                                  N_("Ajoute l'image chargée au mur d'exposition"), 30);
    bout_plus->setObjectName(QStringLiteral("bout_plus"));
    auto *bout_moins = bouton_page(QString(), "icone_moins_tolvani_256x256.png",
                                   N_("Supprime l'image chargée du mur d'exposition"), 30);
    bout_moins->setObjectName(QStringLiteral("bout_moins"));
    bout_appliquer = bouton_page(traduire("Appliquer"), "icone_changements_de_configuration_256x256.png",
                                 N_("Pose d'un cadre, mise sous verre ou entoilage de la sélection"), 170);
    bout_visualiser =
        bouton_page(traduire("Visuel"), "icone_visualisation_tolvani_256x256.png",
                    N_("Visualiser la pose des oeuvres pendant la confection de l'exposition"), 100);
    auto *bout_relever = bouton_relever(graphe_vue);
    auto *bout_abaisser = bouton_abaisser(graphe_vue);
    auto *bout_gauche = bouton_page(QString(), "icone_tourner_a_gauche_256x256_tolvani.png",
                                    N_("Tourne la sélection vers la gauche"), 30);
    bout_gauche->setObjectName(QStringLiteral("bout_tourner_gauche"));
    auto *bout_droite = bouton_page(QString(), "icone_tourner_a_droite_256x256_tolvani.png",
                                    N_("Tourne la sélection vers la droite"), 30);
    bout_droite->setObjectName(QStringLiteral("bout_tourner_droite"));

    combo_medias = new QComboBox;
    combo_medias->setObjectName(QStringLiteral("combo_medias"));
    for (const char *media : medias)
        combo_medias->addItem(traduire(media));
    combo_medias->setFixedWidth(172);
    combo_medias->setStyleSheet(style_degrade_bleu());
    // The start value comes from the same reglage entry that writes the data in step 2, so the
    // field and the stored value agree from the start. The other spin boxes below follow the same
    // rule.
    spinbox_larg_bag_cadre =
        spin_phase_2("spinbox_larg_bag_cadre", 5, 250, reglage::largeur_baguette_cadre.depart);
    spinbox_ep_cadre_ou_toile =
        spin_phase_2("spinbox_ep_cadre_ou_toile", 3, 80, reglage::epaisseur_cadre_ou_toile.depart);
    combo_couleur_bordure = new QComboBox;
    combo_couleur_bordure->setObjectName(QStringLiteral("combo_couleur_bordure"));
    // Filled in table order, because changements_couleur_bordure_sous_verre uses the index of the
    // combo box to look up the colour in couleurs_bordure.
    for (const CouleurBordure &couleur : couleurs_bordure)
        combo_couleur_bordure->addItem(traduire(couleur.entree));
    combo_couleur_bordure->setFixedWidth(286);
    combo_couleur_bordure->setStyleSheet(style_degrade_bleu());
    combo_couleur_bordure->setAccessibleName(traduire("Couleur de la bordure du sous verre"));
    spinbox_larg_bord_sous_verre =
        spin_phase_2("spinbox_larg_bord_sous_verre", 10, 250, reglage::largeur_bordure_sous_verre.depart);
    spinbox_larg_bord_sous_verre->setToolTip(
        traduire("Permet de régler la largeur de la bordure du sous verre."));
    spinbox_haut_bord_sous_verre =
        spin_phase_2("spinbox_haut_bord_sous_verre", 10, 250, reglage::hauteur_bordure_sous_verre.depart);
    spinbox_haut_bord_sous_verre->setToolTip(
        traduire("Permet de régler la hauteur de la bordure du sous verre."));
    slider_redimensionner_2 = new QSlider(Qt::Horizontal);
    slider_redimensionner_2->setObjectName(QStringLiteral("slider_redimensionner_2"));
    // These bounds are also read back by curseurs_suivent_la_selection, which passes minimum and
    // maximum to position_curseur_echelle. A new range therefore reaches that conversion without a
    // change there.
    slider_redimensionner_2->setRange(100, 2200);
    slider_redimensionner_2->setSingleStep(1);
    slider_redimensionner_2->setValue(600);
    slider_redimensionner_2->setToolTip(
        traduire("Permet de redimensionner l'image sélectionnée dans la vue."));
    spinbox_rayon_estompe_ombre =
        spin_phase_2("spinbox_rayon_estompe_ombre", 2, 80, reglage::rayon_estompe_ombre.depart);
    spinbox_decal_h_ombre =
        spin_phase_2("spinbox_decal_h_ombre", 1, 100, reglage::decalage_horizontal_ombre.depart);
    spinbox_decal_v_ombre =
        spin_phase_2("spinbox_decal_v_ombre", 1, 100, reglage::decalage_vertical_ombre.depart);
    case_reflet_1 = new QCheckBox(traduire(libelle::reflet_sur_oeuvre));
    case_reflet_1->setObjectName(QStringLiteral("case_reflet_1"));
    // Checked while nothing is connected, so case_reflet_oeuvre doesn't run. Step 2 writes the
    // matching data itself, and the intensity field simply keeps its default visibility.
    case_reflet_1->setChecked(true);
    // An ampersand in a Qt button text marks the keyboard shortcut and isn't meant to be read out.
    // remove works on the copy that text() returns, so the visible label keeps its shortcut.
    case_reflet_1->setAccessibleName(case_reflet_1->text().remove(QLatin1Char('&')));
    spinbox_intensite_reflet =
        spin_phase_2("spinbox_intensite_reflet", 10, 256, reglage::intensite_reflet.depart);
    case_ombre_portee = new QCheckBox(traduire("Apposer une ombre portée"));
    case_ombre_portee->setObjectName(QStringLiteral("case_ombre_portee"));
    case_ombre_portee->setChecked(true);
    case_ombre_portee->setAccessibleName(case_ombre_portee->text().remove(QLatin1Char('&')));

    // These labels are members because the handlers hide or disable them along with their fields.
    // The labels of the medium and of the resizing slider stay as they are, so local variables are
    // enough for them.
    etiquette_larg_bag_cadre = etiquette(N_("Largeur baguette cadre :"), spinbox_larg_bag_cadre);
    etiquette_ep_cadre_ou_toile = etiquette(N_("Epaisseur cadre (ou toile) :"), spinbox_ep_cadre_ou_toile);
    etiquette_larg_bord_sous_verre = etiquette(N_("Largeur :"), spinbox_larg_bord_sous_verre);
    etiquette_haut_bord_sous_verre = etiquette(N_("Hauteur :"), spinbox_haut_bord_sous_verre);
    etiquette_rayon_estompe_ombre = etiquette(N_("Rayon estompage ombre :"), spinbox_rayon_estompe_ombre);
    etiquette_decal_h_ombre = etiquette(N_("Décalage horizontal ombre :"), spinbox_decal_h_ombre);
    etiquette_decal_v_ombre = etiquette(N_("Décalage vertical ombre :"), spinbox_decal_v_ombre);
    etiquette_intensite_reflet = etiquette(N_("Intensité du reflet :"), spinbox_intensite_reflet);
    auto *etiquette_media = etiquette(N_("Choix du média :"), combo_medias);
    auto *etiquette_redim = etiquette(N_("Redimensionner la sélection :"), slider_redimensionner_2);
    lecture_redimensionner_2 = lecture_echelle(slider_redimensionner_2, "lecture_redimensionner_2");

    // 2. The start values, whatever the previous run left.
    for (const ReglageEntier &r :
         {reglage::largeur_baguette_cadre, reglage::epaisseur_cadre_ou_toile, reglage::rayon_estompe_ombre,
          reglage::decalage_horizontal_ombre, reglage::decalage_vertical_ombre,
          reglage::largeur_bordure_sous_verre, reglage::hauteur_bordure_sous_verre})
        r.ecrire_depart();
    // The same text as the first row of couleurs_bordure. Selecting index 0 in step 5 writes
    // nothing, as the handler isn't connected yet, so the colour has to be stored here.
    ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, QStringLiteral("0, 0, 0"));
    // Must be what case_reflet_oeuvre stores for a checked box, namely the text of the box itself.
    // The shadow below differs: its handler stores a separate label, not the text of
    // case_ombre_portee.
    ecrire_donnee(cle::reflet_sur_oeuvre, case_reflet_1->text());
    reglage::intensite_reflet.ecrire_depart();
    ecrire_donnee(cle::ombre_portee_sur_oeuvre, traduire(libelle::ombre_portee_oeuvre));

    // 3. Layout: four group boxes, then the navigation row.
    auto *boite_oeuvre = new QGroupBox;
    // Giving the box to the layout's constructor installs the layout on it. Widgets added
    // afterwards, directly or through a nested row, become children of the box and are deleted
    // with it.
    auto *colonne_oeuvre = new QVBoxLayout(boite_oeuvre);
    colonne_oeuvre->addLayout(rangee({bout_ouvrir, bout_plus, bout_moins}));
    colonne_oeuvre->addWidget(cadre_apercu, 0, Qt::AlignHCenter);

    auto *boite_presentation = new QGroupBox;
    auto *colonne_presentation = new QVBoxLayout(boite_presentation);
    colonne_presentation->addLayout(rangee({etiquette_media, combo_medias}));
    // Label and field share a row and are hidden together. A Qt layout gives hidden widgets no
    // room, so the column shows just the settings of the chosen medium without leaving gaps for
    // the others.
    colonne_presentation->addLayout(rangee({etiquette_larg_bag_cadre, spinbox_larg_bag_cadre}));
    colonne_presentation->addLayout(rangee({etiquette_ep_cadre_ou_toile, spinbox_ep_cadre_ou_toile}));
    colonne_presentation->addWidget(combo_couleur_bordure);
    colonne_presentation->addLayout(rangee({etiquette_larg_bord_sous_verre, spinbox_larg_bord_sous_verre,
                                            etiquette_haut_bord_sous_verre, spinbox_haut_bord_sous_verre}));
    colonne_presentation->addLayout(rangee({bout_appliquer, bout_visualiser}));

    auto *boite_ombre = new QGroupBox;
    auto *colonne_ombre = new QVBoxLayout(boite_ombre);
    // The slider gets a row of its own: beside its long label it had no room left at 1366 px.
    colonne_ombre->addWidget(etiquette_redim);
    colonne_ombre->addLayout(rangee({slider_redimensionner_2, lecture_redimensionner_2}));
    colonne_ombre->addLayout(rangee({etiquette_rayon_estompe_ombre, spinbox_rayon_estompe_ombre}));
    colonne_ombre->addLayout(rangee({etiquette_decal_h_ombre, spinbox_decal_h_ombre}));
    colonne_ombre->addLayout(rangee({etiquette_decal_v_ombre, spinbox_decal_v_ombre}));

    auto *boite_pile = new QGroupBox;
    auto *colonne_pile = new QVBoxLayout(boite_pile);
    colonne_pile->setAlignment(Qt::AlignVCenter);
    colonne_pile->addLayout(rangee({bout_relever, bout_abaisser}));
    colonne_pile->addLayout(rangee({case_reflet_1, bout_gauche, bout_droite}, Qt::AlignHCenter));
    colonne_pile->addLayout(rangee({etiquette_intensite_reflet, spinbox_intensite_reflet}));
    colonne_pile->addLayout(rangee({case_ombre_portee}, Qt::AlignHCenter));

    // Installs the grid on the page, which must not have a layout yet: Qt refuses a second one,
    // and the boxes added below would then not be laid out in the page.
    auto *grille_page = new QGridLayout(menu_stack_2);
    grille_page->addWidget(boite_oeuvre, 0, 0);
    grille_page->addWidget(boite_presentation, 0, 1);
    grille_page->addWidget(boite_ombre, 0, 2);
    grille_page->addWidget(boite_pile, 0, 3);
    // Equal stretch shares spare width evenly among the four boxes. Without it, the share of each
    // would depend on its contents and size policy.
    for (int colonne = 0; colonne < 4; ++colonne)
        grille_page->setColumnStretch(colonne, 1);
    // The buttons lead to indexes 0 and 2 of liste_menu, on either side of this page. The row
    // spans all four columns so that its width doesn't weigh on the first box alone.
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(0), bouton_page_suivante(2), 2), 1,
                           0, 1, 4);

    // 4. "Photo brute", with what it hides and writes.
    combo_medias->setCurrentIndex(0);
    // Called by hand because the combo box already stands on index 0 and isn't connected, so
    // selecting the entry triggers nothing. The call hides the frame and glass settings, disables
    // "Appliquer", stores the medium and journals one action while the page is being built.
    changements_combo_choix_media(0);
    // 5.
    combo_couleur_bordure->setCurrentIndex(0);

    // 6. Connected last: the start values above call no handler.
    const auto valeur_changee = QOverload<int>::of(&QSpinBox::valueChanged);
    // QOverload names the int version of the signal, which is needed where Qt also declares one
    // with a QString: a bare member pointer would be ambiguous there.
    const auto index_change = QOverload<int>::of(&QComboBox::currentIndexChanged);
    connect(combo_medias, index_change, this, &Fabrique::changements_combo_choix_media);
    connect(spinbox_larg_bag_cadre, valeur_changee, this, &Fabrique::changement_spin_bag_cadre);
    connect(spinbox_ep_cadre_ou_toile, valeur_changee, this, &Fabrique::changement_spin_epaiss_cadre);
    connect(combo_couleur_bordure, index_change, this, &Fabrique::changements_couleur_bordure_sous_verre);
    connect(spinbox_larg_bord_sous_verre, valeur_changee, this,
            &Fabrique::changements_spin_larg_bordure_sous_verre);
    connect(spinbox_haut_bord_sous_verre, valeur_changee, this,
            &Fabrique::changements_spin_haut_bordure_sous_verre);
    connect(spinbox_rayon_estompe_ombre, valeur_changee, this, &Fabrique::changement_spin_rayon_estomp_ombre);
    connect(spinbox_decal_h_ombre, valeur_changee, this, &Fabrique::changement_spin_decal_h_ombre);
    connect(spinbox_decal_v_ombre, valeur_changee, this, &Fabrique::changement_spin_decal_v_ombre);
    // toggled carries a bool while the handler wants the box, whose text it stores. The lambda
    // passes the member in its place; the shadow box is connected the same way.
    connect(case_reflet_1, &QCheckBox::toggled, this, [this] { case_reflet_oeuvre(case_reflet_1); });
    connect(spinbox_intensite_reflet, valeur_changee, this, &Fabrique::changement_spin_intensite_reflet);
    connect(case_ombre_portee, &QCheckBox::toggled, this,
            [this] { fonction_ombre_portee_oeuvre(case_ombre_portee); });

    connect(bout_ouvrir, &QPushButton::clicked, this, &Fabrique::direction_onglet_ouvrir);
    connect(bout_plus, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::afficher_image_oeuvre);
    connect(bout_moins, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::supprimer_image_oeuvre);
    connect(bout_appliquer, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::traitement_de_l_oeuvre);
    connect(bout_visualiser, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::image_de_l_exposition);
    // Second connection on the same click. Qt calls slots in the order they were connected, so
    // image_de_l_exposition is called before the tab changes; swapping the two lines would show
    // the tab first.
    connect(bout_visualiser, &QPushButton::clicked, this, &Fabrique::direction_onglet_visionner);
    connect(bout_gauche, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::tourner_vers_la_gauche);
    connect(bout_droite, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::tourner_vers_la_droite);
    // valueChanged answers setValue as well as the mouse. Code that moves this slider merely to
    // display a scale has to block its signals first, or the selection is resized.
    connect(slider_redimensionner_2, &QSlider::valueChanged, graphe_vue,
            &MonGraphiqueVueMur::redimensionner_selection);
    // One connection for the sliders of phases 2 to 4, which read their members when it fires.
    connect(graphe_vue->scene(), &QGraphicsScene::selectionChanged, this,
            &Fabrique::curseurs_suivent_la_selection);
}

// Brings the resizing sliders and their readouts in line with the scale of a selected item,
// whenever the selection in the scene changes. With nothing selected they keep their last
// position, as there is no scale to show.
void Fabrique::curseurs_suivent_la_selection()
{
    // The view lets its scene go before destroying it, items and all.
    const QGraphicsScene *scene = graphe_vue->scene();
    if (!scene)
        return;
    const QList<QGraphicsItem *> selection = scene->selectedItems();
    if (selection.isEmpty())
        return;
    // One item speaks for the whole selection. selectedItems promises no particular order, so when
    // items of different scales are selected together, don't count on the first one clicked being
    // the one shown.
    const qreal echelle = selection.first()->scale();
    // Each slider is paired with its readout, and the members are read anew at every call, so
    // sliders created after the connection are found too. A slider that doesn't exist yet has to
    // be nullptr, which the loop skips; an uninitialised pointer would crash it.
    const std::pair<QSlider *, QLabel *> curseurs[] = {
        {slider_redimensionner_2, lecture_redimensionner_2},
        {slider_redimensionnement_selection, lecture_redimensionnement_selection},
        {slider_redimensionnement_phase_4, lecture_redimensionnement_phase_4}};
    for (const auto &[curseur, lecture] : curseurs) {
        if (!curseur)
            continue;
        // Blocked: showing the scale must not apply it to the selection.
        const QSignalBlocker bloqueur(curseur);
        // The slider holds whole numbers and clamps to its range, so its position may only
        // approach the scale. The readout is therefore computed from the scale itself, and set by
        // hand since the blocked slider announces nothing.
        curseur->setValue(position_curseur_echelle(echelle, curseur->minimum(), curseur->maximum()));
        if (lecture)
            lecture->setText(texte_pourcentage_echelle(echelle));
    }
}

// Shows the settings that go with the chosen medium, then stores and journals the choice. Index 1
// shows the frame's moulding and thickness, index 2 the border's colour, width and height; index 0
// shows neither. Hidden fields keep their values, so they come back as they were.
void Fabrique::changements_combo_choix_media(int index)
{
    // Positions in medias, not texts: the entries are translated, and comparing them with a fixed
    // string would fail in another language.
    const bool cadre = index == 1;
    const bool sous_verre = index == 2;
    for (QWidget *w :
         std::initializer_list<QWidget *>{etiquette_larg_bag_cadre, spinbox_larg_bag_cadre,
                                          etiquette_ep_cadre_ou_toile, spinbox_ep_cadre_ou_toile})
        w->setVisible(cadre);
    for (QWidget *w : std::initializer_list<QWidget *>{
             combo_couleur_bordure, etiquette_larg_bord_sous_verre, spinbox_larg_bord_sous_verre,
             etiquette_haut_bord_sous_verre, spinbox_haut_bord_sous_verre})
        w->setVisible(sous_verre);
    bout_appliquer->setEnabled(cadre || sous_verre);

    // The entry is stored as displayed, in the interface language, and not as an index. Whatever
    // reads this key gets the translated text.
    const QString texte = combo_medias->itemText(index);
    ecrire_donnee(cle::choix_media_oeuvre, texte);
    journaliser_action(traduire("(* Action) Changement de type de media ; choix du type %1").arg(texte));
}

// Shared end of the spin box handlers: the number is stored as decimal text and put into the
// journal line. The message needs a %1 and has to be marked with N_ by the caller, because it is
// translated here before the number goes in. With 40, "40" is stored and the line ends in 40.
void Fabrique::ecrire_valeur_et_journaliser(const char *cle, int valeur, const char *message)
{
    ecrire_donnee(QLatin1String(cle), QString::number(valeur));
    journaliser_action(traduire(message).arg(valeur));
}

// Runs at every accepted change, not once at the end of typing. With the range 5 to 250, typing
// 120 gives nothing for "1", which is below the minimum, then stores and journals 12, then 120.
void Fabrique::changement_spin_bag_cadre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::largeur_baguette_cadre_oeuvre, valeur,
                                 N_("(* Action) Changement de la largeur de la baguette du cadre (pour un "
                                    "'Cadre noir classique) : %1"));
}

void Fabrique::changement_spin_epaiss_cadre(int valeur)
{
    ecrire_valeur_et_journaliser(
        cle::epaisseur_cadre_ou_toile_oeuvre, valeur,
        N_("(* Action) Changement de l'épaisseur du cadre (pour un 'Cadre noir classique) : %1"));
}

// Turns the index into the stored colour through couleurs_bordure. Index 1 stores "127, 127, 127",
// while the journal gets the translated name of the grey border.
void Fabrique::changements_couleur_bordure_sous_verre(int index)
{
    // A QComboBox reports -1 when it has no current entry, which would read before the table. The
    // size is cast to int to keep the comparison signed; with three rows, 3 is the first index
    // refused above.
    if (index < 0 || index >= int(std::size(couleurs_bordure)))
        return;
    ecrire_donnee(cle::largeur_couleur_bordure_oeuvre, QLatin1String(couleurs_bordure[index].valeur));
    journaliser_action(
        traduire("(* Action) Changement de la couleur de la bordure du sous verre ; choix d'une %1")
            .arg(combo_couleur_bordure->itemText(index)));
}

// Width and height of the glass border have a key each, so changing one leaves the other alone and
// the two may differ. Both fields run from 10 to 250.
void Fabrique::changements_spin_larg_bordure_sous_verre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::largeur_bordure_oeuvre_sous_verre, valeur,
                                 N_("(* Action) Changement de la largeur de la bordure du sous verre : %1"));
}

void Fabrique::changements_spin_haut_bordure_sous_verre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::hauteur_bordure_oeuvre_sous_verre, valeur,
                                 N_("(* Action) Changement de la hauteur de la bordure du sous verre : %1"));
}

void Fabrique::changement_spin_rayon_estomp_ombre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::rayon_estompe_ombre_oeuvre, valeur,
                                 N_("(* Action) Changement du rayon de l'estompage de l'ombre : %1"));
}

// The field runs from 1 to 100, so a shift set here is at least 1 and never negative. Removing the
// shadow is the job of the check box, not of a zero shift.
void Fabrique::changement_spin_decal_h_ombre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::decalage_horizontal_ombre_oeuvre, valeur,
                                 N_("(* Action) Changement du décalage horizontal de l'ombre : %1"));
}

void Fabrique::changement_spin_decal_v_ombre(int valeur)
{
    ecrire_valeur_et_journaliser(cle::decalage_vertical_ombre_oeuvre, valeur,
                                 N_("(* Action) Changement du décalage vertical de l'ombre : %1"));
}

// A checked box stores its own text and an unchecked one an empty string, so the key holds both
// the state and the label. The intensity is hidden but neither reset nor erased: checking the box
// again finds the previous value. Only checking writes a journal line.
void Fabrique::case_reflet_oeuvre(QCheckBox *box)
{
    const bool coche = box->isChecked();
    ecrire_donnee(cle::reflet_sur_oeuvre, coche ? box->text() : QString());
    etiquette_intensite_reflet->setVisible(coche);
    spinbox_intensite_reflet->setVisible(coche);
    if (coche)
        journaliser_action(traduire("(* Action) Choix d'un reflet sur l'oeuvre"));
}

void Fabrique::changement_spin_intensite_reflet(int valeur)
{
    ecrire_valeur_et_journaliser(cle::intensite_reflet_oeuvre, valeur,
                                 N_("(* Action) Changement de l'intesité du reflet sur l'oeuvre : %1"));
}

// Stores the shadow label when checked and an empty string otherwise, in the form reg_stack_2 uses
// at the start. The radius and shift keys aren't touched, so the settings survive while the shadow
// is off.
void Fabrique::fonction_ombre_portee_oeuvre(QCheckBox *box)
{
    const bool coche = box->isChecked();
    ecrire_donnee(cle::ombre_portee_sur_oeuvre, coche ? traduire(libelle::ombre_portee_oeuvre) : QString());
    // Disabled and not hidden, unlike the reflection's intensity: the rows keep their place and
    // their values stay readable, but can't be edited until the shadow is back.
    for (QWidget *w : std::initializer_list<QWidget *>{
             etiquette_rayon_estompe_ombre, spinbox_rayon_estompe_ombre, etiquette_decal_h_ombre,
             spinbox_decal_h_ombre, etiquette_decal_v_ombre, spinbox_decal_v_ombre})
        w->setEnabled(coche);
    if (coche)
        journaliser_action(traduire("(* Action) Choix d'une ombre portée pour l'oeuvre"));
}
