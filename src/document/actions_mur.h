#pragma once

#include <QString>
#include <QtGlobal>

// What the user did to the wall, as the undo history names it.
enum class ActionMur {
    accrochage,
    suppression,
    deplacement,
    deplacement_clavier,
    redimensionnement,
    rotation_gauche,
    rotation_droite,
    relever,
    abaisser,
    traitement,
    panneau,
    texte,
    decoration,
    changement_de_mur,
    // The arrangements of the selection (see disposition.h).
    centrage_ligne_des_yeux,
    alignement_hauts,
    alignement_bas,
    alignement_centres,
    repartition_egale,
    repartition_avec_ecart,
    // A value typed in the fields of the selected element (see cotes_element.h).
    saisie_gauche,
    saisie_hauteur_centre,
    saisie_largeur,
    saisie_hauteur,
    // How an artwork hangs (see accrochage_oeuvre.h).
    reglage_accrochage,
};

// The French name of an action, as "Annuler {action}" shows it.
QString nom_action_mur(ActionMur action);

// Whether a new step of this action joins the previous one rather than
// making a step of its own: a run of arrow keys (steps closer than
// delai_suite_clavier_ms) and everything done while one slider drag lasts.
inline constexpr qint64 delai_suite_clavier_ms = 1500;
bool prolonge_l_etape(ActionMur precedente, ActionMur nouvelle, qint64 ecart_ms, bool meme_geste);
