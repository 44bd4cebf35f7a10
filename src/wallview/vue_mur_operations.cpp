// Operations on the hung items: drop shadow, stacking, turning, scaling.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "reglages.h"
#include "traduction.h"

#include <QGraphicsItem>

bool MonGraphiqueVueMur::ombrage_oeuvre(QGraphicsItem *item)
{
    for (const ReglageEntier &r :
         {reglage::rayon_estompe_ombre, reglage::decalage_horizontal_ombre, reglage::decalage_vertical_ombre})
        if (!donnee_presente(QLatin1String(r.cle)))
            return false;

    const auto r = reglage::rayon_estompe_ombre.lire();
    const auto x = reglage::decalage_horizontal_ombre.lire();
    const auto y = reglage::decalage_vertical_ombre.lire();
    auto *effet = new OmbrePorteeBornee;
    if (r && x && y) {
        effet->setBlurRadius(*r);
        effet->setOffset(*x, *y);
    } else {
        effet->setBlurRadius(13);
        effet->setOffset(7, 7);
    }
    item->setGraphicsEffect(effet);
    return true;
}

void MonGraphiqueVueMur::relever_item()
{
    for (QGraphicsItem *item : scene_expo->selectedItems()) {
        item->setZValue(item->zValue() + 1);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Item %1 relevé dans la vue\n").arg(identite_item(item)));
    }
    if (!scene_expo->selectedItems().isEmpty())
        signaler_modification(ActionMur::relever);
}

void MonGraphiqueVueMur::rabaisser_item()
{
    // Never below 0: the wall lies at 0 and must stay behind everything.
    for (QGraphicsItem *item : scene_expo->selectedItems()) {
        if (item->zValue() >= 1)
            item->setZValue(item->zValue() - 1);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Item %1 rabaissé dans la vue\n").arg(identite_item(item)));
    }
    if (!scene_expo->selectedItems().isEmpty())
        signaler_modification(ActionMur::abaisser);
}

void MonGraphiqueVueMur::tourner_vers_la_droite()
{
    for (QGraphicsItem *item : scene_expo->selectedItems()) {
        item->setRotation(item->rotation() + 1);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Item %1 tourné vers la droite d'une valeur de %2 degrés dans la vue\n")
                .arg(identite_item(item))
                .arg(qRound(item->rotation())));
    }
    if (!scene_expo->selectedItems().isEmpty())
        signaler_modification(ActionMur::rotation_droite);
}

void MonGraphiqueVueMur::tourner_vers_la_gauche()
{
    for (QGraphicsItem *item : scene_expo->selectedItems()) {
        item->setRotation(item->rotation() - 1);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Item %1 tourné vers la gauche d'une valeur de %2 degrés dans la vue\n")
                .arg(identite_item(item))
                .arg(qRound(item->rotation())));
    }
    if (!scene_expo->selectedItems().isEmpty())
        signaler_modification(ActionMur::rotation_gauche);
}

void MonGraphiqueVueMur::redimensionner_selection(int valeur)
{
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    if (selection.isEmpty())
        return;
    // Qt scales about the item's origin, its top-left corner: the item is
    // put back so that its centre, turned or not, stays on the same point.
    for (QGraphicsItem *item : selection) {
        const QPointF centre_local = item->boundingRect().center();
        const QPointF centre_avant = item->mapToScene(centre_local);
        item->setScale(valeur / 1000.0);
        item->setPos(item->pos() + centre_avant - item->mapToScene(centre_local));
    }
    viewport()->update();
    signaler_modification(ActionMur::redimensionnement);
}
