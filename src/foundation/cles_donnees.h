/*
 * Gives each stored value and working file a single spelling, held as compile-time text that the
 * sources including it share. The names fall into two groups: keys, from which data file names are
 * built, and fixed names or numbered prefixes for working files. A key is found by its text, so
 * changing a text cuts the program off from data already saved under the old one. A key added here
 * must also enter toutes_les_cles(), in the same place, or code that walks that list will not see
 * it.
 */
#pragma once

#include <QStringList>

// Every data key of the program, in its first form (ending with an
// underscore). The second form, used in the fallback directory, is the same
// text without that underscore (seconde_forme()). No key's first or second
// form may occur inside another key's file name: a new key must keep this,
// and the test of this catalogue checks it.
namespace cle {

// Screen, window and configuration
inline constexpr char espace_dispo_haut_desktop[] = "data_espace_dispo_haut_desktop_tolvani_";
// Starting with "data_" helps keep keys apart: this text does not occur inside
// "data_type_de_resolution_fenetre_principale_tolvani_", since "type_de_" stands there between
// "data_" and "resolution".
inline constexpr char resolution_desktop[] = "data_resolution_desktop_tolvani_";
inline constexpr char type_de_resolution_fenetre_principale[] =
    "data_type_de_resolution_fenetre_principale_tolvani_";
inline constexpr char resolution_choisie_fenetre_principale[] =
    "data_resolution_choisie_fenetre_principale_tolvani_";
inline constexpr char affichage_onglets[] = "data_affichage_onglets_tolvani_";
inline constexpr char style_interface_choisi[] = "data_style_interface_choisi_tolvani_";
inline constexpr char interface_grise[] = "data_interface_grise_tolvani_";
// This text has no "_tolvani_" ending, so keys cannot be recognised by that suffix. Dropping the
// last underscore gives the second form "data_taille_image_traitement_intermediaire".
inline constexpr char taille_image_traitement_intermediaire[] = "data_taille_image_traitement_intermediaire_";
inline constexpr char chem_charg_rep_images[] = "data_chem_charg_rep_images_tolvani_";
// The four texts beginning "data_chem_sauv_rep_" part only after that opening, so a search needs
// the whole key to reach one of them.
inline constexpr char chem_sauv_rep_img_panoramique_expo[] =
    "data_chem_sauv_rep_img_panoramique_expo_tolvani_";
inline constexpr char chem_sauv_rep_gif_anime[] = "data_chem_sauv_rep_gif_anime_tolvani_";
inline constexpr char chem_sauv_rep_expo_html[] = "data_chem_sauv_rep_expo_html_tolvani_";
inline constexpr char chem_sauv_rep_expo_video[] = "data_chem_sauv_rep_expo_video_tolvani_";

// Journal and artwork lists
inline constexpr char retour_commandes[] = "data_retour_commandes_tolvani_";
inline constexpr char capture_oeuvres_chargees[] = "data_capture_oeuvres_chargees_tolvani_";
inline constexpr char capture_oeuvres_supprimees[] = "data_capture_oeuvres_supprimees_tolvani_";

// Side tabs
inline constexpr char chemin_image_oeuvre[] = "data_chemin_image_oeuvre_tolvani_";
inline constexpr char police_de_caractere_choisie[] = "data_police_de_caractere_choisie_tolvani_";
inline constexpr char choix_couleur_cartel_ou_police[] = "data_choix_couleur_cartel_ou_police_tolvani_";
// Shares the ending "_panneau_cartel_tolvani_" with largeur_contour_panneau_cartel and
// arrondi_panneau_cartel, yet is not found inside them, because "data_couleur" has to come first.
inline constexpr char couleur_panneau_cartel[] = "data_couleur_panneau_cartel_tolvani_";
inline constexpr char couleur_police_de_caractere[] = "data_couleur_police_de_caractere_tolvani_";

// Workshop, phases 1 and 2, wall view
inline constexpr char choix_du_mur[] = "data_choix_du_mur_tolvani_";
inline constexpr char choix_media_oeuvre[] = "data_choix_media_oeuvre_tolvani_";
inline constexpr char largeur_baguette_cadre_oeuvre[] = "data_largeur_baguette_cadre_oeuvre_tolvani_";
inline constexpr char epaisseur_cadre_ou_toile_oeuvre[] = "data_epaisseur_cadre_ou_toile_oeuvre_tolvani_";
inline constexpr char largeur_couleur_bordure_oeuvre[] = "data_largeur_couleur_bordure_oeuvre_tolvani_";
inline constexpr char largeur_bordure_oeuvre_sous_verre[] = "data_largeur_bordure_oeuvre_sous_verre_tolvani_";
inline constexpr char hauteur_bordure_oeuvre_sous_verre[] = "data_hauteur_bordure_oeuvre_sous_verre_tolvani_";
inline constexpr char rayon_estompe_ombre_oeuvre[] = "data_rayon_estompe_ombre_oeuvre_tolvani_";
inline constexpr char decalage_horizontal_ombre_oeuvre[] = "data_decalage_horizontal_ombre_oeuvre_tolvani_";
inline constexpr char decalage_vertical_ombre_oeuvre[] = "data_decalage_vertical_ombre_oeuvre_tolvani_";
// The text holds "oeuvre" twice where the constant's name has it once. The text is what finds the
// data, so use the constant and do not rebuild a key from its name.
inline constexpr char reflet_sur_oeuvre[] = "data_reflet_sur_oeuvre_oeuvre_tolvani_";
inline constexpr char intensite_reflet_oeuvre[] = "data_intensite_reflet_oeuvre_tolvani_";
inline constexpr char ombre_portee_sur_oeuvre[] = "data_ombre_portee_sur_oeuvre_tolvani_";
inline constexpr char selection_index_oeuvre_ds_scene[] = "data_selection_index_oeuvre_ds_scene_tolvani_";
inline constexpr char hauteur_ligne_des_yeux[] = "data_hauteur_ligne_des_yeux_tolvani_";
inline constexpr char hauteur_centre_cartel[] = "data_hauteur_centre_cartel_tolvani_";
inline constexpr char ecart_entre_oeuvres[] = "data_ecart_entre_oeuvres_tolvani_";
// The real sizes last given to artworks, one original a line (see tailles_oeuvres.h).
inline constexpr char tailles_reelles_oeuvres[] = "data_tailles_reelles_oeuvres_tolvani_";

// Workshop, phases 3 and 4
inline constexpr char choix_type_de_panneau_cartel[] = "data_choix_type_de_panneau_cartel_tolvani_";
inline constexpr char largeur_contour_panneau_cartel[] = "data_largeur_contour_panneau_cartel_tolvani_";
inline constexpr char arrondi_panneau_cartel[] = "data_arrondi_panneau_cartel_tolvani_";
inline constexpr char largeur_redim_libre_panneau_cartel[] =
    "data_largeur_redim_libre_panneau_cartel_tolvani_";
inline constexpr char hauteur_redim_libre_panneau_cartel[] =
    "data_hauteur_redim_libre_panneau_cartel_tolvani_";
inline constexpr char ombrage_panneau_ou_texte[] = "data_ombrage_panneau_ou_texte_tolvani_";
inline constexpr char contenu_texte_utilisateur_panneau_cartel[] =
    "data_contenu_texte_utilisateur_panneau_cartel_tolvani_";
inline constexpr char ombrage_image_alpha_map[] = "data_ombrage_image_alpha_map_tolvani_";

// Phase 5 and the exports
inline constexpr char fin_exportation_exposition_image[] = "data_fin_exportation_exposition_image_tolvani_";
inline constexpr char choix_decalage_gif_anime[] = "data_choix_decalage_gif_anime_tolvani_";
inline constexpr char choix_fps_gif_anime[] = "data_choix_fps_gif_anime_tolvani_";
inline constexpr char chemin_enregistrement_image_exposition[] =
    "data_chemin_enregistrement_image_exposition_tolvani_";
inline constexpr char chemin_enregistrement_gif_anim[] = "data_chemin_enregistrement_gif_anim_tolvani_";
inline constexpr char commentaires_expo_oeuvres_sortie_html_pdf[] =
    "data_commentaires_expo_oeuvres_sortie_html_pdf_";
inline constexpr char taille_vignettage_export_html_pdf[] = "data_taille_vignettage_export_html_pdf_";
inline constexpr char chemin_sauv_html_zip[] = "data_chemin_sauv_html_zip_";
// Short texts without a suffix are the easiest to clash with: a new key
// "data_chemin_sauv_pdf_tolvani_" would contain this one whole, and a search for this key could
// then pick up the other's file.
inline constexpr char chemin_sauv_pdf[] = "data_chemin_sauv_pdf_";
// The one key that does not begin with "data_", so a filter on that prefix would miss it.
inline constexpr char index_exposition_html[] = "index_exposition_html_"; // suffix ".html"

// Exhibition files
inline constexpr char expositions_recentes[] = "data_expositions_recentes_tolvani_";
inline constexpr char redemarrage_avec_exposition[] = "data_redemarrage_avec_exposition_tolvani_";

} // namespace cle

// Fixed-name working files of the data directory (not keys).
namespace fichier_travail {
// A complete name with its extension, ready to be joined to the data directory; the constants
// named prefixe_ still need a number and an extension.
inline constexpr char image_mur[] = "image_mur.jpg";
inline constexpr char image_oeuvre[] = "image_oeuvre.png";
inline constexpr char image_oeuvre_selectionnee[] = "image_oeuvre_selectionnee.png";
// With three digits the strips run from "image_mur_decoupee_pour_reflexion_001.png" to
// "image_mur_decoupee_pour_reflexion_004.png".
inline constexpr char prefixe_bande_reflet[] = "image_mur_decoupee_pour_reflexion_"; // + 001..004 + .png
inline constexpr char image_mur_redimensionnee_pour_reflet[] = "image_mur_redimensionnee_pour_reflet.png";
inline constexpr char image_ajout_perso[] = "image_ajout_perso_cadre_ou_accessoire.png";
inline constexpr char capture_scene[] = "sauvegarde_image_scene_finale.png";
// Same base name as the PNG above, so only the extension separates the two; code that drops
// extensions would confuse them.
inline constexpr char capture_scene_jpg[] = "sauvegarde_image_scene_finale.jpg";
inline constexpr char autosauvegarde_exposition[] = "exposition_autosauvegarde.tolvani";
// Folder of the pictures standing for originals absent where an exhibition is opened.
inline constexpr char dossier_originaux_remplaces[] = "oeuvres_reprises";
// Zero padding to five digits makes name order equal number order:
// "img_decoup_coord_gif_00002.jpg" sorts before "img_decoup_coord_gif_00010.jpg", which unpadded 2
// and 10 would not.
inline constexpr char prefixe_decoupe_gif[] = "img_decoup_coord_gif_"; // + 00001.. + .jpg
inline constexpr char html_vers_image[] = "html_vers_image.jpg";
inline constexpr char prefixe_page_pdf[] = "pdf_png_tolvani_"; // + 00001.. + .png
// Does not start with "pdf_png_tolvani_", so collecting the numbered pages by their prefix leaves
// this file out.
inline constexpr char pdf_png_final[] = "pdf_png_final.png";
inline constexpr char feuille_impression_catalogue[] = "impression_catalogue.css";
} // namespace fichier_travail

// Every key of the catalogue, in the order above.
QStringList toutes_les_cles();
