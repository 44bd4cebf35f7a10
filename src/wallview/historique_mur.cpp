/*
 * Turns each change the view reports into a command on the exhibition's stack, and drives the undo
 * and redo entries. A new change either joins the previous step or starts its own, decided from
 * the last action, the time since it and the gesture it belonged to. Undo and redo go through the
 * stack, whose signals then come back here to finish the replay and refresh the entries.
 */
#include "historique_mur.h"

#include "capter_commandes_tolvani.h"
#include "commandes_exposition.h"
#include "etat_mur.h"
#include "exposition.h"
#include "mon_graphique_vue_mur.h"
#include "suivi_exposition.h"
#include "traduction.h"

#include <QAction>
#include <QGraphicsScene>
#include <QKeySequence>

HistoriqueMur::HistoriqueMur(MonGraphiqueVueMur *vue, QObject *parent)
    : QObject(parent), vue(vue), suivi_items(new SuiviExposition(*vue, vue->exposition(), this))
{
    pile()->setUndoLimit(nombre_etapes);
    // "Annuler" is also the cancel button of the dialogs: another word in English.
    prefixe_annuler = traduire_contexte("historique", "Annuler");
    prefixe_retablir = traduire("Rétablir");
    annuler = new QAction(prefixe_annuler, this);
    annuler->setObjectName(QStringLiteral("action_annuler"));
    annuler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    retablir = new QAction(prefixe_retablir, this);
    retablir->setObjectName(QStringLiteral("action_retablir"));
    retablir->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    // Both entries go through rejouer() rather than straight to the stack, so the selection is
    // cleared before any item changes.
    connect(annuler, &QAction::triggered, this, [this] { rejouer(true); });
    connect(retablir, &QAction::triggered, this, [this] { rejouer(false); });
    connect(pile(), &PileCommandes::indexChanged, this, &HistoriqueMur::mettre_a_jour_actions);
    connect(pile(), &PileCommandes::etape_rejouee, this, &HistoriqueMur::etape_rejouee);
    // The present wall becomes the starting point before the view's changes are listened to, so
    // the first command has a state to be compared with.
    exposition().charger(etat_du_mur(*vue));
    mettre_a_jour_actions();
    connect(vue, &MonGraphiqueVueMur::action_sur_mur, this, &HistoriqueMur::enregistrer_action);
}

HistoriqueMur::~HistoriqueMur() = default;

// The stack belongs to the view's exhibition; this class keeps no copy of it.
PileCommandes *HistoriqueMur::pile() const
{
    return &vue->exposition().pile();
}

Exposition &HistoriqueMur::exposition() const
{
    return vue->exposition();
}

void HistoriqueMur::debut_geste()
{
    geste_ouvert = true;
    // A fresh number for each drag keeps two drags in a row from being taken for the same gesture.
    ++numero_geste;
}

void HistoriqueMur::fin_geste()
{
    geste_ouvert = false;
}

void HistoriqueMur::repartir()
{
    exposition().charger(etat_du_mur(*vue));
    // Without this, the first change after a reload could be taken as prolonging a step that is
    // gone.
    derniere_action.reset();
    mettre_a_jour_actions();
}

void HistoriqueMur::enregistrer_action(ActionMur action)
{
    // -1 stands for no earlier action, when the timer has never been started.
    const qint64 ecart = depuis_derniere_action.isValid() ? depuis_derniere_action.elapsed() : -1;
    // The last argument is true only inside the gesture that recorded the previous step: if that
    // was gesture 3, a change in gesture 3 passes true, one in gesture 4 false. Without a previous
    // action, nothing is prolonged.
    const bool prolonge =
        derniere_action && prolonge_l_etape(*derniere_action, action, ecart,
                                            geste_ouvert && geste_derniere_action == numero_geste);
    // The view shows the change already: the model takes it without touching an item.
    suivi_items->suspendre(true);
    pile()->push(commande_depuis_etat(exposition(), action, etat_du_mur(*vue)), prolonge);
    suivi_items->suspendre(false);
    derniere_action = action;
    // Open gestures are numbered from 1, so -1 matches none of them.
    geste_derniere_action = geste_ouvert ? numero_geste : -1;
    depuis_derniere_action.start();
}

void HistoriqueMur::rejouer(bool annulation)
{
    // Checked first, so that a request with nothing to replay leaves the selection alone.
    if (annulation ? !pile()->canUndo() : !pile()->canRedo())
        return;
    // One empty selection change rather than one per removed item.
    vue->scene()->clearSelection();
    if (annulation)
        pile()->undo();
    else
        pile()->redo();
}

// Reached through the stack's signal, in both directions. The item follower finishes before
// mur_restaure is emitted, so listeners come last.
void HistoriqueMur::etape_rejouee(const QString &nom, bool annulation)
{
    suivi_items->terminer_rejeu();
    // A step taken back or forward ends any run: the next arrow starts a step of its own.
    derniere_action.reset();
    CapterCommandesTolVani().journaliser(
        (annulation ? traduire("(* Action) Annulation : %1\n") : traduire("(* Action) Rétablissement : %1\n"))
            .arg(nom));
    Q_EMIT mur_restaure();
}

void HistoriqueMur::mettre_a_jour_actions()
{
    const QString a_annuler = pile()->undoText();
    const QString a_retablir = pile()->redoText();
    // A step named "Rotation" reads "Annuler Rotation"; without a name the bare word stays, with
    // no trailing space.
    annuler->setText(a_annuler.isEmpty() ? prefixe_annuler : prefixe_annuler + QLatin1Char(' ') + a_annuler);
    retablir->setText(a_retablir.isEmpty() ? prefixe_retablir
                                           : prefixe_retablir + QLatin1Char(' ') + a_retablir);
    annuler->setEnabled(pile()->canUndo());
    retablir->setEnabled(pile()->canRedo());
}
