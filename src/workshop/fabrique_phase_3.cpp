// Phase 3: the panels ("panneaux/cartels") and the texts laid on them.

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "fabrique_tolvani_gui.h"
#include "mon_graphique_vue_mur.h"
#include "outils_pages.h"
#include "police_choisie.h"
#include "reglages.h"
#include "style_bleu.h"
#include "traduction.h"
#include "types_panneaux.h"
#include "valeurs_donnees.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSlider>
#include <QSpinBox>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

// Makes a spin box whose limits and start value come from the same ReglageEntier that its handler
// later writes to. The range must be set before the value: a new QSpinBox runs from 0 to 99 and
// holds any value to its current range, so a start value of 150 set first would end up as 99. The
// box has no parent yet; it gets one, and so an owner, when its layout is installed.
QSpinBox *spin_phase_3(const char *nom, const ReglageEntier &reglage)
{
    auto *spin = new QSpinBox;
    spin->setObjectName(QLatin1String(nom));
    spin->setRange(reglage.minimum, reglage.maximum);
    spin->setSingleStep(1);
    spin->setValue(reglage.depart);
    return spin;
}

} // namespace

// Builds the page inside menu_stack_3. Both menu_stack_3 and graphe_vue must exist beforehand,
// since the first receives the layout and the second is the target of the buttons and the slider.
// It is meant to run once: a widget takes a single layout, so a second call could not install its
// grid. Widgets, stored start values, layout and connections come in that order, which keeps the
// handlers silent while the page is built.
void Fabrique::reg_stack_3()
{
    menu_stack_3->setObjectName(QStringLiteral("menu_stack_3"));

    // 1. The widgets with their start values: those of entry 0.
    combo_choix_panneau = new QComboBox;
    combo_choix_panneau->setObjectName(QStringLiteral("combo_choix_panneau"));
    // Entries are added in table order, so an index in the list is also an index in
    // types_panneaux. The type handler relies on this.
    for (const TypePanneau &type : types_panneaux)
        combo_choix_panneau->addItem(QIcon(ressource_tolvani(QLatin1String(type.icone))),
                                     traduire(type.libelle));
    combo_choix_panneau->setMinimumHeight(36);
    combo_choix_panneau->setFixedWidth(410);
    combo_choix_panneau->setStyleSheet(style_degrade_bleu());
    combo_choix_panneau->setAccessibleName(traduire("Type de panneau/cartel"));

    spinbox_contour_qpen = spin_phase_3("spinbox_contour_qpen", reglage::largeur_contour_panneau);
    spinbox_arrondi_rounded_rect = spin_phase_3("spinbox_arrondi_rounded_rect", reglage::arrondi_panneau);
    // The outline label stays local because nothing touches it afterwards. The rounding label is a
    // member, since the type handler greys it together with its spin box.
    auto *etiquette_contour = etiquette(N_("Contour :"), spinbox_contour_qpen);
    label_arrondi_rounded_rect = etiquette(N_("Arrondi :"), spinbox_arrondi_rounded_rect);

    auto *bout_police =
        bouton_page(traduire("Choix de la police de caractère"), "icone_choix_police_tolvani_256x256.png",
                    N_("Permet de sélectionner une police de caractère"), 410);
    auto *bout_couleur =
        bouton_page(traduire("Modifier les couleurs"), "icone_choix_couleur_tolvani_256x256.png",
                    N_("Permet de sélectionner la couleur du panneau et de la police de caractère"), 410);

    texte_edit_panneau = new QTextEdit;
    texte_edit_panneau->setObjectName(QStringLiteral("texte_edit_panneau"));
    texte_edit_panneau->setMinimumHeight(150);
    texte_edit_panneau->setMaximumHeight(150);
    texte_edit_panneau->setMinimumWidth(200);
    texte_edit_panneau->setToolTip(traduire("Ecrivez votre texte ici ..."));
    texte_edit_panneau->setAccessibleName(traduire("Texte du panneau/cartel"));
    // Only plain text is stored: the zone shows what will hang, in one font.
    texte_edit_panneau->setAcceptRichText(false);
    // Tab leaves the zone, so the keyboard reaches the controls after it.
    texte_edit_panneau->setTabChangesFocus(true);

    auto *bout_panneau = bouton_page(traduire("Panneau"), "icone_plus_tolvani_256x256.png",
                                     N_("Permet d'ajouter un panneau (qui peut être associé à un texte)"));
    auto *bout_texte = bouton_page(traduire("Texte"), "icone_plus_tolvani_256x256.png",
                                   N_("Permet d'ajouter du texte (le texte en question doit d'abord être "
                                      "ajouté dans la zone de texte à gauche)"));
    auto *bout_supprimer = bouton_supprimer(graphe_vue);
    auto *bout_relever = bouton_relever(graphe_vue);
    auto *bout_abaisser = bouton_abaisser(graphe_vue);
    auto *bout_visuel =
        bouton_page(traduire("Visuel"), "icone_visualisation_tolvani_256x256.png",
                    N_("Visualiser le panneau/cartel ou le texte, pendant la confection de l'exposition"));

    slider_redimensionnement_selection = new QSlider(Qt::Horizontal);
    slider_redimensionnement_selection->setObjectName(QStringLiteral("slider_redimensionnement_selection"));
    // Here too the range comes before the value: a new slider stops at 99, and 500 would be cut
    // down to that.
    slider_redimensionnement_selection->setRange(100, 2200);
    slider_redimensionnement_selection->setSingleStep(1);
    slider_redimensionnement_selection->setValue(500);
    slider_redimensionnement_selection->setMinimumWidth(200);
    slider_redimensionnement_selection->setToolTip(
        traduire("Permet de redimensionner la sélection (le panneau/cartel ou le texte)"));
    label_redim_select_panneau_texte =
        etiquette(N_("Redimensionner la sélection :"), slider_redimensionnement_selection);
    // Kept as a member because the type handler hides and shows this readout with the slider it
    // belongs to.
    lecture_redimensionnement_selection =
        lecture_echelle(slider_redimensionnement_selection, "lecture_redimensionnement_selection");

    spinbox_redim_largeur_selection =
        spin_phase_3("spinbox_redim_largeur_selection", reglage::largeur_redim_libre_panneau);
    spinbox_redim_hauteur_selection =
        spin_phase_3("spinbox_redim_hauteur_selection", reglage::hauteur_redim_libre_panneau);
    label_redim_largeur_selection = etiquette(N_("Redim. largeur :"), spinbox_redim_largeur_selection);
    label_redim_hauteur_selection = etiquette(N_("Redim. hauteur :"), spinbox_redim_hauteur_selection);
    // The type handler does not run while the page is built, so the state that goes with entry 0
    // is set by hand: free resizing hidden, slider shown, rounding enabled. Entry 0 of
    // types_panneaux must therefore be a type with rounding and without free resizing. If another
    // type is put first, this block has to follow.
    for (QWidget *w :
         std::initializer_list<QWidget *>{label_redim_largeur_selection, spinbox_redim_largeur_selection,
                                          label_redim_hauteur_selection, spinbox_redim_hauteur_selection})
        w->hide();

    case_ombrage_panneau_ou_texte = new QCheckBox(traduire("Apposer une ombre portée à la sélection"));
    case_ombrage_panneau_ou_texte->setObjectName(QStringLiteral("case_ombrage_panneau_ou_texte"));
    // The "&" in a caption marks its keyboard shortcut and should not be read aloud. text()
    // returns a copy, so the visible caption keeps its mark.
    case_ombrage_panneau_ou_texte->setAccessibleName(
        case_ombrage_panneau_ou_texte->text().remove(QLatin1Char('&')));

    // 2. The start values, whatever the previous run left. The text is not
    // written: until the user types, it is the one an earlier run left.
    for (const ReglageEntier &r :
         {reglage::largeur_contour_panneau, reglage::arrondi_panneau, reglage::ombrage_panneau_ou_texte})
        r.ecrire_depart();
    // What is stored is the entry's displayed text, not its index, in the same form as the type
    // handler writes it. Nothing is connected yet, so selecting entry 0 has not stored it.
    ecrire_donnee(cle::choix_type_de_panneau_cartel, combo_choix_panneau->itemText(0));
    reglage::largeur_redim_libre_panneau.ecrire_depart();
    reglage::hauteur_redim_libre_panneau.ecrire_depart();

    // 3. Layout: three columns above the navigation row.
    auto *colonne_panneau = new QVBoxLayout;
    colonne_panneau->setAlignment(Qt::AlignVCenter);
    colonne_panneau->addWidget(combo_choix_panneau);
    colonne_panneau->addLayout(rangee(
        {etiquette_contour, spinbox_contour_qpen, label_arrondi_rounded_rect, spinbox_arrondi_rounded_rect},
        Qt::AlignHCenter));
    colonne_panneau->addWidget(bout_police);
    colonne_panneau->addWidget(bout_couleur);

    auto *colonne_selection = new QVBoxLayout;
    colonne_selection->setAlignment(Qt::AlignVCenter);
    colonne_selection->addLayout(rangee({bout_panneau, bout_texte, bout_supprimer}));
    colonne_selection->addLayout(rangee({bout_relever, bout_abaisser, bout_visuel}));
    colonne_selection->addLayout(rangee({label_redim_select_panneau_texte, slider_redimensionnement_selection,
                                         lecture_redimensionnement_selection}));
    // A hidden widget takes no room in a layout. Of this row and the slider row above, only the
    // one that suits the chosen type uses any height.
    colonne_selection->addLayout(rangee({label_redim_largeur_selection, spinbox_redim_largeur_selection,
                                         label_redim_hauteur_selection, spinbox_redim_hauteur_selection},
                                        Qt::AlignHCenter));
    colonne_selection->addLayout(rangee({case_ombrage_panneau_ou_texte}, Qt::AlignHCenter));

    auto *boite_reglages = new QGroupBox;
    auto *colonnes = new QHBoxLayout(boite_reglages);
    colonnes->addLayout(colonne_panneau);
    // The stretch of 1 gives the spare width to the text zone, while the two columns beside it
    // have none.
    colonnes->addWidget(texte_edit_panneau, 1);
    colonnes->addLayout(colonne_selection);

    auto *grille_page = new QGridLayout(menu_stack_3);
    grille_page->addWidget(boite_reglages, 0, 0);
    grille_page->setRowStretch(0, 1);
    grille_page->addWidget(ligne_navigation(bouton_retour_page_precedente(1), bouton_page_suivante(3)), 1, 0);

    // Connected last: the start values above call no handler.
    const auto valeur_changee = QOverload<int>::of(&QSpinBox::valueChanged);
    connect(combo_choix_panneau, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Fabrique::fonction_changements_combo_choix_panneau);
    connect(spinbox_contour_qpen, valeur_changee, this,
            &Fabrique::fonction_changement_spin_contour_panneau_cartel);
    connect(spinbox_arrondi_rounded_rect, valeur_changee, this,
            &Fabrique::fonction_changement_spin_arrondi_panneau_cartel);
    connect(texte_edit_panneau, &QTextEdit::textChanged, this,
            &Fabrique::fonction_mise_en_forme_texte_ds_qtextedit);
    connect(spinbox_redim_largeur_selection, valeur_changee, this,
            &Fabrique::fonction_changement_spin_redim_libre_largeur_panneau_cartel);
    connect(spinbox_redim_hauteur_selection, valeur_changee, this,
            &Fabrique::fonction_changement_spin_redim_libre_hauteur_panneau_cartel);
    // toggled carries a bool while the handler expects the box itself, so the lambda hands it
    // over. With "this" as context, the connection ends with the Fabrique object.
    connect(case_ombrage_panneau_ou_texte, &QCheckBox::toggled, this,
            [this] { fonction_case_ombrage_panneau_ou_texte(case_ombrage_panneau_ou_texte); });

    connect(bout_police, &QPushButton::clicked, this, &Fabrique::direction_onglet_choix_police);
    connect(bout_couleur, &QPushButton::clicked, this, &Fabrique::direction_onglet_choix_couleur);
    connect(bout_panneau, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::fonction_panneau);
    connect(bout_texte, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::fonction_texte);
    // Slots on one signal run in the order they were connected: the view is asked for the
    // exhibition image first, and the viewing tab opens after that. Swapping the two lines would
    // open the tab before the image is asked for.
    connect(bout_visuel, &QPushButton::clicked, graphe_vue, &MonGraphiqueVueMur::image_de_l_exposition);
    connect(bout_visuel, &QPushButton::clicked, this, &Fabrique::direction_onglet_visionner);
    // Unlike the spin boxes, the slider stores nothing on this page: each value goes straight to
    // the view.
    connect(slider_redimensionnement_selection, &QSlider::valueChanged, graphe_vue,
            &MonGraphiqueVueMur::redimensionner_selection);
}

// Adapts the controls to the chosen type, then stores and journals it. Two independent flags of
// the table decide: arrondi enables or greys the rounding, libre swaps the slider for the width
// and height boxes. With libre true, the slider, its label and its readout disappear and the four
// free resizing widgets appear.
void Fabrique::fonction_changements_combo_choix_panneau(int index)
{
    // A QComboBox reports -1 when it has no current entry. The upper bound keeps a list longer
    // than the table from reading past its end.
    if (index < 0 || index >= nombre_types_panneaux)
        return;
    // Hidden or greyed controls keep their values, and so do their keys.
    const TypePanneau &type = types_panneaux[index];
    label_arrondi_rounded_rect->setEnabled(type.arrondi);
    spinbox_arrondi_rounded_rect->setEnabled(type.arrondi);
    label_redim_select_panneau_texte->setVisible(!type.libre);
    slider_redimensionnement_selection->setVisible(!type.libre);
    lecture_redimensionnement_selection->setVisible(!type.libre);
    for (QWidget *w :
         std::initializer_list<QWidget *>{label_redim_largeur_selection, spinbox_redim_largeur_selection,
                                          label_redim_hauteur_selection, spinbox_redim_hauteur_selection})
        w->setVisible(type.libre);

    const QString texte = combo_choix_panneau->itemText(index);
    ecrire_donnee(cle::choix_type_de_panneau_cartel, texte);
    journaliser_action(traduire("(* Action) Choix du type de panneau/cartel : %1").arg(texte));
}

// Common path of the spin box handlers, also used for the GIF rate in phase 5: the value is stored
// first, then journalled. The message arrives as an untranslated N_ literal and is translated
// here, so it must contain one %1 for the value; with 12 the entry ends in ": 12".
void Fabrique::ecrire_reglage_et_journaliser(const ReglageEntier &reglage, int valeur, const char *message)
{
    reglage.ecrire(valeur);
    journaliser_action(traduire(message).arg(valeur));
}

// QSpinBox reports while the user types unless keyboard tracking is turned off, which is not done
// here. Typing 25 can thus store and journal 2, then 25, when both are in range.
void Fabrique::fonction_changement_spin_contour_panneau_cartel(int valeur)
{
    ecrire_reglage_et_journaliser(reglage::largeur_contour_panneau, valeur,
                                  N_("(* Action) Largeur du contour sur le panneau/cartel : %1"));
}

void Fabrique::fonction_changement_spin_arrondi_panneau_cartel(int valeur)
{
    ecrire_reglage_et_journaliser(
        reglage::arrondi_panneau, valeur,
        N_("(* Action) Valeur de l'arrondi (en degrés) sur les coins du panneau/cartel : %1"));
}

// Width and height are stored independently: changing one never adjusts the other, so no
// proportion is kept between them here.
void Fabrique::fonction_changement_spin_redim_libre_largeur_panneau_cartel(int valeur)
{
    ecrire_reglage_et_journaliser(
        reglage::largeur_redim_libre_panneau, valeur,
        N_("(* Action) Largeur du redimensionnement (libre) du panneau/cartel : %1"));
}

void Fabrique::fonction_changement_spin_redim_libre_hauteur_panneau_cartel(int valeur)
{
    ecrire_reglage_et_journaliser(
        reglage::hauteur_redim_libre_panneau, valeur,
        N_("(* Action) Hauteur du redimensionnement (libre) du panneau/cartel : %1"));
}

// The state is read from the box and stored as 1 or 0. Each state has its own full sentence, so
// each can be translated as a whole.
void Fabrique::fonction_case_ombrage_panneau_ou_texte(QCheckBox *box)
{
    const bool coche = box->isChecked();
    reglage::ombrage_panneau_ou_texte.ecrire(coche ? 1 : 0);
    journaliser_action(coche ? traduire("(* Action) Ombrage sélectionné sur le panneau/cartel")
                             : traduire("(* Action) Ombrage désélectionné sur le panneau/cartel"));
}

// Runs at each change of the text, not at the end of typing: entering "abc" letter by letter
// stores and journals "a", "ab" and "abc". Emptying the zone stores an empty text.
void Fabrique::fonction_mise_en_forme_texte_ds_qtextedit()
{
    // The zone shows the font of the font tab as it is now: family, style
    // and size. A choice that cannot be read leaves the zone's font alone.
    const auto cle_police = lire_texte(cle::police_de_caractere_choisie);
    // Two things can fail, a key that cannot be read and a content that analyser_police refuses.
    // Both end in an empty optional, so a single test covers them.
    if (const auto choix = cle_police ? analyser_police(*cle_police) : std::nullopt) {
        const QFont police = police_de_cle(*choix);
        // The comparison spares a setFont call on each keystroke while the font has not changed.
        if (texte_edit_panneau->font() != police)
            texte_edit_panneau->setFont(police);
    }
    const QString texte = texte_edit_panneau->toPlainText();
    ecrire_donnee(cle::contenu_texte_utilisateur_panneau_cartel, texte);
    // The text is inserted by a single arg call, which does not look for markers in what it
    // inserts: a "%1" typed by the user is journalled as it stands.
    journaliser_action(traduire("(* Action) Texte entré par l'utilisateur : %1").arg(texte));
}
