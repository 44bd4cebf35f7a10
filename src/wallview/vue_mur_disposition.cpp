// Arrangements of the selection: the model computes the poses and takes
// them as one step; the items follow its signals, as on an undo.

#include "commandes_exposition.h"
#include "disposition.h"
#include "exposition.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "signalement.h"
#include "traduction.h"

#include <QGraphicsItem>

// Not const in effect: identite_item() gives an identity to a selected item that has none yet. The
// list follows selectedItems(), which Qt returns in no particular order, so nothing may rely on
// left-to-right order here. An empty selection gives an empty list.
QStringList MonGraphiqueVueMur::identites_selectionnees()
{
    QStringList identites;
    for (QGraphicsItem *item : scene_expo->selectedItems())
        identites << identite_item(item);
    return identites;
}

// True only when a step was pushed on the pile. A refusal by the model, or poses that would change
// nothing, is told to the user and leaves both the pile and the wall untouched.
bool MonGraphiqueVueMur::appliquer_disposition(ActionMur action, const Disposition &disposition)
{
    if (!disposition.refus.isEmpty()) {
        signaler_echec(disposition.refus);
        return false;
    }
    auto commande = commande_poses(exposition(), action, disposition.poses);
    if (commande->vide()) {
        signaler_echec(traduire("La sélection est déjà disposée ainsi"));
        return false;
    }
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Disposition de la sélection : %1\n").arg(nom_action_mur(action)));
    // Not action_sur_mur: the history would record the step a second time.
    exposition().pile().push(std::move(commande));
    Q_EMIT mur_modifie();
    return true;
}

// The silent counterpart of appliquer_disposition(): a null or empty command returns false without
// a message, so a caller that wants one must give it. Takes ownership of the command either way.
bool MonGraphiqueVueMur::appliquer_changement(std::unique_ptr<ChangementExposition> commande)
{
    if (!commande || commande->vide())
        return false;
    exposition().pile().push(std::move(commande));
    Q_EMIT mur_modifie();
    return true;
}

bool MonGraphiqueVueMur::centrer_sur_ligne_des_yeux()
{
    const int hauteur = hauteur_ligne_des_yeux_cm();
    return appliquer_disposition(ActionMur::centrage_ligne_des_yeux,
                                 centrage_ligne_des_yeux(exposition(), identites_selectionnees(), hauteur));
}

bool MonGraphiqueVueMur::aligner_selection(Alignement sorte)
{
    // Any value other than hauts and bas ends up as alignment on the centres; a new Alignement
    // value needs its own branch, or its step would carry the wrong action.
    const ActionMur action = sorte == Alignement::hauts ? ActionMur::alignement_hauts
                             : sorte == Alignement::bas ? ActionMur::alignement_bas
                                                        : ActionMur::alignement_centres;
    return appliquer_disposition(action, alignement(exposition(), identites_selectionnees(), sorte));
}

bool MonGraphiqueVueMur::repartir_egalement()
{
    return appliquer_disposition(ActionMur::repartition_egale,
                                 repartition_egale(exposition(), identites_selectionnees()));
}

bool MonGraphiqueVueMur::repartir_avec_ecart(double ecart_cm)
{
    return appliquer_disposition(ActionMur::repartition_avec_ecart,
                                 repartition_avec_ecart(exposition(), identites_selectionnees(), ecart_cm));
}
