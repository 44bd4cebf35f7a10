// Operations on the hung items: drop shadow, stacking, turning, scaling.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "ma_scene.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "reglages.h"
#include "traduction.h"

#include <QGraphicsItem>

namespace {

// Qt turns and scales an item about its origin, its top-left corner: the
// item is put back so that its centre, turned or not, stays on the same point.
template <typename Changement> void garder_le_centre(QGraphicsItem *item, Changement changement)
{
    // Taken in the item's own coordinates, which rotation and scale leave alone, so the same point
    // can be mapped to the scene before and after the change.
    const QPointF centre_local = item->boundingRect().center();
    const QPointF centre_avant = item->mapToScene(centre_local);
    changement();
    // Moves the item back by the drift of its centre. A 100 x 50 rectangle with its corner at (0,
    // 0), scaled from 1 to 2, sees its centre go from (50, 25) to (100, 50), so its position
    // becomes (-50, -25).
    item->setPos(item->pos() + centre_avant - item->mapToScene(centre_local));
}

} // namespace

// Returns false and leaves the item untouched as soon as one of the three shadow settings is
// absent from the stored data.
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
    // All or nothing: a single value that is stored but cannot be read brings back 13, 7 and 7
    // together, so stored and default values are never mixed.
    if (r && x && y) {
        effet->setBlurRadius(*r);
        effet->setOffset(*x, *y);
    } else {
        effet->setBlurRadius(13);
        effet->setOffset(7, 7);
    }
    // The item takes ownership of the effect and deletes the one it had, so calling this again
    // replaces the shadow.
    item->setGraphicsEffect(effet);
    return true;
}

// Raises each selected item by one level with no upper limit, which keeps the order of the
// selected items among themselves. The change is signalled once for the whole selection, and not
// at all when nothing is selected.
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
        // An item at 1 goes down to 0; one at 0.5 stays where it is, since a full step would take
        // it below 0.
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
        // Positive angles turn clockwise in Qt. The angle accumulates without wrapping, so a step
        // from 360 gives 361.
        garder_le_centre(item, [item] { item->setRotation(item->rotation() + 1); });
        // Logged after the turn, so the figure is the item's new total angle rounded to a whole
        // degree, not the step of 1.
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
        garder_le_centre(item, [item] { item->setRotation(item->rotation() - 1); });
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Item %1 tourné vers la gauche d'une valeur de %2 degrés dans la vue\n")
                .arg(identite_item(item))
                .arg(qRound(item->rotation())));
    }
    if (!scene_expo->selectedItems().isEmpty())
        signaler_modification(ActionMur::rotation_gauche);
}

// valeur is an absolute scale in thousandths, not a factor applied to the current scale: 1000 is
// the natural size, 500 is half, and repeating the same value changes nothing.
void MonGraphiqueVueMur::redimensionner_selection(int valeur)
{
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    if (selection.isEmpty())
        return;
    for (QGraphicsItem *item : selection)
        garder_le_centre(item, [item, valeur] { item->setScale(valeur / 1000.0); });
    viewport()->update();
    signaler_modification(ActionMur::redimensionnement);
}
