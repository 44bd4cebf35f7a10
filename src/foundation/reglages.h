#pragma once

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QString>

#include <climits>
#include <optional>

// The settings shared between pages, each defined once: its key, its start
// value and how its text is read. The stored forms are those of the data files.

// A whole number stored on one line.
struct ReglageEntier
{
    const char *cle;
    int depart;
    // What a reader accepts; anything else counts as no value.
    int minimum;
    int maximum;

    std::optional<int> lire() const
    {
        const auto ligne = lire_premiere_ligne(QLatin1String(cle));
        return ligne ? analyser_entier(*ligne, minimum, maximum) : std::nullopt;
    }
    bool ecrire(int valeur) const { return ecrire_donnee(QLatin1String(cle), QString::number(valeur)); }
    bool ecrire_depart() const { return ecrire(depart); }
};

// Texts displayed by the program that are also stored and compared as values.
// Each is translated when written and when compared.
namespace libelle {
inline constexpr char photo_brute[] = N_("Photo brute");
inline constexpr char cadre_noir_classique[] = N_("Cadre noir classique");
inline constexpr char sous_verre_bordure[] = N_("Sous verre, bordure");
inline constexpr char toile_peinte[] = N_("Toile peinte");
inline constexpr char ombre_portee_oeuvre[] = N_("Ombre portée oeuvre");
inline constexpr char reflet_sur_oeuvre[] = N_("Reflet sur l'oeuvre");
// Configuration: the resolution mode and the tab display mode.
inline constexpr char resolution_programmee[] = N_("Résolution programmée");
inline constexpr char resolution_au_choix[] = N_("Résolution au choix");
inline constexpr char texte_uniquement[] = N_("Texte uniquement");
inline constexpr char texte_et_icones[] = N_("Texte et icônes");
inline constexpr char icones_uniquement[] = N_("Icônes uniquement");
} // namespace libelle

// True when a stored label is the given one, as translated now.
inline bool est_libelle(const QString &valeur, const char *libelle_source)
{
    return valeur == traduire(libelle_source);
}

namespace reglage {
// Phase 2: frame and glass border. The treatments refuse sizes past their
// pixel limit themselves, so readers accept any size from 0.
inline constexpr ReglageEntier largeur_baguette_cadre{cle::largeur_baguette_cadre_oeuvre, 24, 0, INT_MAX};
inline constexpr ReglageEntier epaisseur_cadre_ou_toile{cle::epaisseur_cadre_ou_toile_oeuvre, 8, 0, INT_MAX};
inline constexpr ReglageEntier largeur_bordure_sous_verre{cle::largeur_bordure_oeuvre_sous_verre, 20, 0,
                                                          INT_MAX};
inline constexpr ReglageEntier hauteur_bordure_sous_verre{cle::hauteur_bordure_oeuvre_sous_verre, 20, 0,
                                                          INT_MAX};
// Phase 2: drop shadow and reflection.
inline constexpr ReglageEntier rayon_estompe_ombre{cle::rayon_estompe_ombre_oeuvre, 20, INT_MIN, INT_MAX};
inline constexpr ReglageEntier decalage_horizontal_ombre{cle::decalage_horizontal_ombre_oeuvre, 3, INT_MIN,
                                                         INT_MAX};
inline constexpr ReglageEntier decalage_vertical_ombre{cle::decalage_vertical_ombre_oeuvre, 3, INT_MIN,
                                                       INT_MAX};
inline constexpr ReglageEntier intensite_reflet{cle::intensite_reflet_oeuvre, 44, INT_MIN, INT_MAX};
// Configuration: the larger side artworks are shrunk to.
inline constexpr ReglageEntier taille_intermediaire{cle::taille_image_traitement_intermediaire, 950, 600,
                                                    1600};
// The wall view's arrangements, in centimetres above the floor line: where
// the centres of artworks go (the usual eye line, 145 to 155 cm) and where
// those of their labels go.
inline constexpr ReglageEntier hauteur_ligne_des_yeux{cle::hauteur_ligne_des_yeux, 145, 100, 200};
inline constexpr ReglageEntier hauteur_centre_cartel{cle::hauteur_centre_cartel, 120, 50, 200};
// The gap between neighbouring works, in centimetres: what "Répartir avec un
// écart" offers first, and what a new artwork keeps from the others.
inline constexpr ReglageEntier ecart_entre_oeuvres{cle::ecart_entre_oeuvres, 40, 0, 500};
// Phase 5.
inline constexpr ReglageEntier decalage_gif{cle::choix_decalage_gif_anime, 10, INT_MIN, INT_MAX};
inline constexpr ReglageEntier fps_gif{cle::choix_fps_gif_anime, 15, 2, 120};
// Phases 3 and 4: panels, texts and decorations. A reader accepts what the
// page offers.
inline constexpr ReglageEntier largeur_contour_panneau{cle::largeur_contour_panneau_cartel, 5, 2, 20};
inline constexpr ReglageEntier arrondi_panneau{cle::arrondi_panneau_cartel, 15, 2, 100};
inline constexpr ReglageEntier largeur_redim_libre_panneau{cle::largeur_redim_libre_panneau_cartel, 400, 50,
                                                           2500};
inline constexpr ReglageEntier hauteur_redim_libre_panneau{cle::hauteur_redim_libre_panneau_cartel, 400, 50,
                                                           2500};
// "1" for a shadow; any other whole number for none.
inline constexpr ReglageEntier ombrage_panneau_ou_texte{cle::ombrage_panneau_ou_texte, 0, INT_MIN, INT_MAX};
inline constexpr ReglageEntier ombrage_image_alpha_map{cle::ombrage_image_alpha_map, 0, INT_MIN, INT_MAX};
} // namespace reglage
