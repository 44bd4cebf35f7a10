/*
 * Gathers data keys of namespace cle in one list, letting a caller go through the stored values
 * without naming each key.
 */
#include "cles_donnees.h"

// The list is built anew at each call, so a caller may change its own copy freely.
QStringList toutes_les_cles()
{
    using namespace cle;
    // Kept by hand: a constant added to cle stays out until it is also named here, and code
    // walking this list would pass over its value. Removing or renaming a constant in cle means
    // changing its entry here too, or the build fails.
    return {espace_dispo_haut_desktop, resolution_desktop, type_de_resolution_fenetre_principale,
            resolution_choisie_fenetre_principale, affichage_onglets, style_interface_choisi,
            interface_grise, taille_image_traitement_intermediaire, chem_charg_rep_images,
            chem_sauv_rep_img_panoramique_expo, chem_sauv_rep_gif_anime, chem_sauv_rep_expo_html,
            chem_sauv_rep_expo_video, retour_commandes, capture_oeuvres_chargees,
            capture_oeuvres_supprimees, chemin_image_oeuvre, police_de_caractere_choisie,
            choix_couleur_cartel_ou_police, couleur_panneau_cartel, couleur_police_de_caractere,
            choix_du_mur, choix_media_oeuvre, largeur_baguette_cadre_oeuvre,
            epaisseur_cadre_ou_toile_oeuvre, largeur_couleur_bordure_oeuvre,
            largeur_bordure_oeuvre_sous_verre, hauteur_bordure_oeuvre_sous_verre,
            rayon_estompe_ombre_oeuvre, decalage_horizontal_ombre_oeuvre,
            decalage_vertical_ombre_oeuvre, reflet_sur_oeuvre, intensite_reflet_oeuvre,
            ombre_portee_sur_oeuvre, selection_index_oeuvre_ds_scene, choix_type_de_panneau_cartel,
            largeur_contour_panneau_cartel, arrondi_panneau_cartel,
            largeur_redim_libre_panneau_cartel, hauteur_redim_libre_panneau_cartel,
            ombrage_panneau_ou_texte, contenu_texte_utilisateur_panneau_cartel,
            ombrage_image_alpha_map, fin_exportation_exposition_image, choix_decalage_gif_anime,
            choix_fps_gif_anime, chemin_enregistrement_image_exposition,
            chemin_enregistrement_gif_anim, commentaires_expo_oeuvres_sortie_html_pdf,
            taille_vignettage_export_html_pdf, chemin_sauv_html_zip, chemin_sauv_pdf,
            index_exposition_html};
}
