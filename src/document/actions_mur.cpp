/*
 * Names the wall's actions for the undo history and decides when two successive ones count as a
 * single step. Merging depends first on both being the same action, then on a rule that belongs to
 * that action: elapsed time for arrow keys, a shared gesture for resizing. The functions keep no
 * state, so the caller supplies the elapsed time and says whether the gesture is the same.
 */
#include "actions_mur.h"

#include "traduction.h"

QString nom_action_mur(ActionMur action)
{
    // No default case, so a compiler that checks switches over enums can point out an action added
    // without a name.
    switch (action) {
    case ActionMur::accrochage:
        return traduire("l'accrochage de l'oeuvre");
    case ActionMur::suppression:
        return traduire("la suppression de la sélection");
    // Mouse and keyboard moves read the same to the user but stay separate values, because
    // prolonge_l_etape lets only the keyboard one merge.
    case ActionMur::deplacement:
    case ActionMur::deplacement_clavier:
        return traduire("le déplacement");
    case ActionMur::redimensionnement:
        return traduire("le redimensionnement");
    case ActionMur::rotation_gauche:
        return traduire("la rotation à gauche");
    case ActionMur::rotation_droite:
        return traduire("la rotation à droite");
    case ActionMur::relever:
        return traduire("le relèvement de la sélection");
    case ActionMur::abaisser:
        return traduire("l'abaissement de la sélection");
    case ActionMur::traitement:
        return traduire("le traitement de l'oeuvre");
    case ActionMur::panneau:
        return traduire("l'ajout d'un panneau");
    case ActionMur::texte:
        return traduire("l'ajout d'un texte");
    case ActionMur::decoration:
        return traduire("l'ajout d'une décoration");
    case ActionMur::changement_de_mur:
        return traduire("le changement de mur");
    case ActionMur::centrage_ligne_des_yeux:
        return traduire("le centrage sur la ligne des yeux");
    case ActionMur::alignement_hauts:
        return traduire("l'alignement des hauts");
    case ActionMur::alignement_bas:
        return traduire("l'alignement des bas");
    case ActionMur::alignement_centres:
        return traduire("l'alignement des centres");
    case ActionMur::repartition_egale:
        return traduire("la répartition égale");
    case ActionMur::repartition_avec_ecart:
        return traduire("la répartition avec un écart");
    case ActionMur::saisie_gauche:
        return traduire("la saisie du bord gauche");
    case ActionMur::saisie_hauteur_centre:
        return traduire("la saisie de la hauteur du centre");
    case ActionMur::saisie_largeur:
        return traduire("la saisie de la largeur");
    case ActionMur::saisie_hauteur:
        return traduire("la saisie de la hauteur");
    case ActionMur::reglage_accrochage:
        return traduire("le réglage de l'accrochage");
    }
    // Reached only by a value outside the enumeration, which gets an empty name.
    return {};
}

bool prolonge_l_etape(ActionMur precedente, ActionMur nouvelle, qint64 ecart_ms, bool meme_geste)
{
    if (precedente != nouvelle)
        return false;
    // Both ends are included: a gap of 1500 ms joins, 1501 starts a new step. A negative gap, as
    // from a clock set back, never joins.
    if (nouvelle == ActionMur::deplacement_clavier)
        return ecart_ms >= 0 && ecart_ms <= delai_suite_clavier_ms;
    // Time plays no part here: a slow drag stays one step, and two quick separate drags stay two.
    if (nouvelle == ActionMur::redimensionnement)
        return meme_geste;
    // Everything else, the arrangements included, is one deliberate step
    // even when repeated at once: one undo takes back only the last.
    return false;
}
