#pragma once

#include "capter_commandes_tolvani.h"
#include "catalogue_decorations.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

class ChampsAccrochage;
class ChampsPosition;
class MonGraphiqueVueMur;
struct ReglageEntier;
class QCheckBox;
class QComboBox;
class QGridLayout;
class Tolvani_Export_Html;
class QLabel;
class HistoriqueMur;
class QSlider;
class QSpinBox;
class QGroupBox;
class QPushButton;
class QStackedWidget;
class QTextEdit;
class QTimer;

// The first tab, "Conception et exportation": the wall view on top, the
// phase selector, and the stack of the five phase pages below. Each page is
// built by its own reg_stack_N (one source file per phase) and ends with its
// navigation row. Controls write their data files at once; the buttons call
// the wall view's operations directly.
class Fabrique final : public QWidget
{
    Q_OBJECT
public:
    explicit Fabrique(QWidget *parent = nullptr);
    // The scene announces a last selection change while QWidget's destructor
    // deletes the view: by then this page is no longer whole.
    ~Fabrique() override;

    MonGraphiqueVueMur *vue_mur() const { return graphe_vue; }
    // The undo history of the wall (its two actions belong in the window's menu too).
    HistoriqueMur *historique() const { return historique_mur; }
    // The fields of the selected item, shown under phases 2 to 4.
    ChampsPosition *champs_selection() const { return champs_position; }

public Q_SLOTS:
    void affiche_phases(int i);
    // Refreshes the artwork preview pane from the loading tab's choice.
    void visuel_oeuvre_selectionnee();

    void direction_onglet_ouvrir();
    void direction_onglet_choix_police();
    void direction_onglet_choix_couleur();
    // Waits half a second (the wall capture is written just before), then
    // asks for the viewer tab.
    void direction_onglet_visionner();

    // Phase 1
    void changements_combo_choix_mur(int index);
    // "Affichage du mur": asks first when the wall holds anything.
    void affichage_du_mur();

    // Phase 2
    void changements_combo_choix_media(int index);
    void changement_spin_bag_cadre(int valeur);
    void changement_spin_epaiss_cadre(int valeur);
    void changements_couleur_bordure_sous_verre(int index);
    void changements_spin_larg_bordure_sous_verre(int valeur);
    void changements_spin_haut_bordure_sous_verre(int valeur);
    void changement_spin_rayon_estomp_ombre(int valeur);
    void changement_spin_decal_h_ombre(int valeur);
    void changement_spin_decal_v_ombre(int valeur);
    void case_reflet_oeuvre(QCheckBox *box);
    void changement_spin_intensite_reflet(int valeur);
    void fonction_ombre_portee_oeuvre(QCheckBox *box);

    // Phase 3
    void fonction_changements_combo_choix_panneau(int index);
    void fonction_changement_spin_contour_panneau_cartel(int valeur);
    void fonction_changement_spin_arrondi_panneau_cartel(int valeur);
    // Stores the zone's plain text at every change; the zone takes the font
    // chosen in the font tab.
    void fonction_mise_en_forme_texte_ds_qtextedit();
    void fonction_changement_spin_redim_libre_largeur_panneau_cartel(int valeur);
    void fonction_changement_spin_redim_libre_hauteur_panneau_cartel(int valeur);
    void fonction_case_ombrage_panneau_ou_texte(QCheckBox *box);

    // Phase 4: one handler per category check box and per category list.
    void fonction_case_choix_personnages_entiers(QCheckBox *box);
    void fonction_case_choix_personnages_coupes(QCheckBox *box);
    void fonction_case_choix_cadres(QCheckBox *box);
    void fonction_case_choix_mobilier(QCheckBox *box);
    void fonction_case_choix_accessoires(QCheckBox *box);
    void fonction_case_choix_nature(QCheckBox *box);
    void fonction_changements_combo_persos_entiers(int index);
    void fonction_changements_combo_persos_coupes(int index);
    void fonction_changements_combo_cadres(int index);
    void fonction_changements_combo_mobilier(int index);
    void fonction_changements_combo_accessoires(int index);
    void fonction_changements_combo_nature(int index);
    void fonction_case_ombrage_image_alpha_map(QCheckBox *box);
    // Makes the decoration working image the picture of the entry the list shows.
    void fonction_selection_automatique_index_ds_combo_phase_4(QComboBox *combo);
    // Shows the working image over the checkerboard, fitted in 160 x 160.
    void maj_selection_alpha_map();

    // The resize sliders of phases 2 to 4 and their read-outs show the
    // first selected item's scale; nothing is applied by that move.
    void curseurs_suivent_la_selection();

    // Phase 5
    void affiche_phases_sauvegarde_exportation(int i);
    // Run after each click on "Enregistrer image": once an image has been
    // saved in this run, shows the bar and the way to the viewer.
    void afficher_barre_progression_et_bout_visuel_image();
    void fonction_changements_choix_decalage_gif_anim();
    void fonction_changement_choix_fps_gif_anim();

Q_SIGNALS:
    void customSignal_onglet_ouvrir_oeuvre(int index);
    void customSignal_onglet_choix_police(int index);
    void customSignal_onglet_choix_couleur(int index);
    void customSignal_onglet_visuel_exposition(int index);

private:
    void reg_stack_1();
    void reg_stack_2();
    void reg_stack_3();
    void reg_stack_4();
    void reg_stack_5();

    // One button of a navigation row: it sets the phase selector to index.
    struct BoutonNavigation
    {
        const char *texte;
        const char *icone;
        bool icone_a_droite;
        int largeur;
        int index;
    };
    static BoutonNavigation bouton_retour_page_precedente(int index);
    static BoutonNavigation bouton_page_suivante(int index);
    QPushButton *bouton_navigation(const BoutonNavigation &bouton);
    // The untitled group box that ends every page, with its two buttons.
    QGroupBox *ligne_navigation(const BoutonNavigation &gauche, const BoutonNavigation &droite,
                                int espacement = 8);
    void journaliser_action(const QString &message);

    // The preview picture, decoded once at its shown size for each version of the file.
    QString apercu_chemin;
    QDateTime apercu_date;
    QImage apercu_image;

    MonGraphiqueVueMur *graphe_vue = nullptr;
    HistoriqueMur *historique_mur = nullptr;
    CapterCommandesTolVani capter_commandes_tolvani;
    QString chemin_tempo_system_exploit;
    QStringList liste_rubriques;
    QComboBox *liste_menu = nullptr;
    QTextEdit *widgetEditAffOeuvre = nullptr;
    // A box of constant size around the preview pane and its reason line:
    // whatever picture is previewed, nothing around it moves.
    QWidget *cadre_apercu = nullptr;
    QLabel *raison_apercu = nullptr;
    void montrer_apercu_illisible(const QString &raison);
    QWidget *menu_stack_1 = nullptr;
    QWidget *menu_stack_2 = nullptr;
    QWidget *menu_stack_3 = nullptr;
    QWidget *menu_stack_4 = nullptr;
    QWidget *menu_stack_5 = nullptr;
    QStackedWidget *stack = nullptr;
    ChampsPosition *champs_position = nullptr;
    ChampsAccrochage *champs_accrochage = nullptr;
    QTimer *timer = nullptr;

    // Phase 1
    QComboBox *combo_choix_mur = nullptr;
    QPushButton *bout_visio = nullptr;

    // Phase 2
    QSpinBox *spin_phase_2(const char *nom, int minimum, int maximum, int valeur);
    void ecrire_valeur_et_journaliser(const char *cle, int valeur, const char *message);
    QComboBox *combo_medias = nullptr;
    QSpinBox *spinbox_larg_bag_cadre = nullptr;
    QSpinBox *spinbox_ep_cadre_ou_toile = nullptr;
    QComboBox *combo_couleur_bordure = nullptr;
    QSpinBox *spinbox_larg_bord_sous_verre = nullptr;
    QSpinBox *spinbox_haut_bord_sous_verre = nullptr;
    QSlider *slider_redimensionner_2 = nullptr;
    QLabel *lecture_redimensionner_2 = nullptr;
    QSpinBox *spinbox_rayon_estompe_ombre = nullptr;
    QSpinBox *spinbox_decal_h_ombre = nullptr;
    QSpinBox *spinbox_decal_v_ombre = nullptr;
    QCheckBox *case_reflet_1 = nullptr;
    QSpinBox *spinbox_intensite_reflet = nullptr;
    QCheckBox *case_ombre_portee = nullptr;
    QPushButton *bout_appliquer = nullptr;
    QPushButton *bout_visualiser = nullptr;
    QLabel *etiquette_larg_bag_cadre = nullptr;
    QLabel *etiquette_ep_cadre_ou_toile = nullptr;
    QLabel *etiquette_larg_bord_sous_verre = nullptr;
    QLabel *etiquette_haut_bord_sous_verre = nullptr;
    QLabel *etiquette_intensite_reflet = nullptr;
    QLabel *etiquette_rayon_estompe_ombre = nullptr;
    QLabel *etiquette_decal_h_ombre = nullptr;
    QLabel *etiquette_decal_v_ombre = nullptr;

    // Phase 3
    void ecrire_reglage_et_journaliser(const ReglageEntier &reglage, int valeur, const char *message);
    QComboBox *combo_choix_panneau = nullptr;
    QSpinBox *spinbox_contour_qpen = nullptr;
    QLabel *label_arrondi_rounded_rect = nullptr;
    QSpinBox *spinbox_arrondi_rounded_rect = nullptr;
    QTextEdit *texte_edit_panneau = nullptr;
    QLabel *label_redim_select_panneau_texte = nullptr;
    QSlider *slider_redimensionnement_selection = nullptr;
    QLabel *lecture_redimensionnement_selection = nullptr;
    QLabel *label_redim_largeur_selection = nullptr;
    QSpinBox *spinbox_redim_largeur_selection = nullptr;
    QLabel *label_redim_hauteur_selection = nullptr;
    QSpinBox *spinbox_redim_hauteur_selection = nullptr;
    QCheckBox *case_ombrage_panneau_ou_texte = nullptr;

    // Phase 4, the categories in the order of categories_decoration.
    void case_categorie_basculee(int categorie, QCheckBox *box);
    void combo_categorie_change(int categorie, int index);
    void ecrire_image_de_travail(int categorie, int index);
    QCheckBox *case_personnages_entiers = nullptr;
    QCheckBox *case_personnages_coupes = nullptr;
    QCheckBox *case_cadres = nullptr;
    QCheckBox *case_mobilier = nullptr;
    QCheckBox *case_accessoires = nullptr;
    QCheckBox *case_nature = nullptr;
    QComboBox *combo_choix_persos_entiers = nullptr;
    QComboBox *combo_choix_persos_coupes = nullptr;
    QComboBox *combo_choix_cadres = nullptr;
    QComboBox *combo_choix_mobilier = nullptr;
    QComboBox *combo_choix_accessoires = nullptr;
    QComboBox *combo_choix_nature = nullptr;
    QCheckBox *cases_categories[nombre_categories_decoration] = {};
    QComboBox *combos_categories[nombre_categories_decoration] = {};
    QCheckBox *case_ombrage_image_alpha_map = nullptr;
    QSlider *slider_redimensionnement_phase_4 = nullptr;
    QLabel *lecture_redimensionnement_phase_4 = nullptr;
    QLabel *label_visio_alpha_map = nullptr;
    QPushButton *bout_visualiser_phase_4 = nullptr;

    // Phase 5
    void fonction_stack_sauv_type_image();
    void fonction_stack_sauv_type_gif_anime();
    void fonction_stack_sauv_type_video();
    QStringList liste_types_de_sauvegarde;
    QComboBox *liste_sauvegarde = nullptr;
    QStackedWidget *stack_sauvegarde = nullptr;
    QWidget *menu_stack_sauv_type_image = nullptr;
    QWidget *menu_stack_sauv_type_gif_anime = nullptr;
    QWidget *menu_stack_sauv_type_video = nullptr;
    Tolvani_Export_Html *export_html = nullptr;
    QGridLayout *grid_1_sauv_type_image = nullptr;
    QPushButton *bout_visuel_image_expo = nullptr;
    // The bar of the latest save; replaced by the next one.
    QPointer<QWidget> barre_export_image;
    QStringList liste_choix_decalage_gif_anim;
    QComboBox *combo_choix_decalage_gif_anim = nullptr;
    QSpinBox *spinbox_fps_gif_anim = nullptr;
};
