#pragma once

#include "actions_mur.h"
#include "etat_mur.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class MonGraphiqueVueMur;
class QAction;
class QUndoStack;

// The undo history of the wall view: each change the view reports becomes
// one step holding the wall's description before and after it, so undoing
// puts back the whole wall (items, register, artwork lists) exactly.
class HistoriqueMur final : public QObject
{
    Q_OBJECT
public:
    static constexpr int nombre_etapes = 100;

    explicit HistoriqueMur(MonGraphiqueVueMur *vue, QObject *parent = nullptr);

    QUndoStack *pile() const { return pile_etapes; }
    // The menu entries "Annuler {action}" (Ctrl+Z) and "Rétablir {action}"
    // (Ctrl+Shift+Z, Ctrl+Y), greyed when there is nothing to take back.
    QAction *action_annuler() const { return annuler; }
    QAction *action_retablir() const { return retablir; }

    // A slider drag opens a gesture: every resize until it closes is one step.
    void debut_geste();
    void fin_geste();

    // Forgets every step; the wall as it is now is the new starting point
    // (a new or opened exhibition).
    void repartir();

    // Puts a description back into the view on behalf of a step; journals
    // the step's name under the given heading.
    void restaurer(const EtatMur &etat, const QString &nom, bool annulation);

Q_SIGNALS:
    // The wall was put back by an undo or a redo.
    void mur_restaure();

private:
    void enregistrer_action(ActionMur action);

    MonGraphiqueVueMur *vue;
    QUndoStack *pile_etapes;
    QAction *annuler;
    QAction *retablir;
    EtatMur etat_courant;
    bool en_restauration = false;
    bool geste_ouvert = false;
    int numero_geste = 0;
    // The last step recorded, to tell whether the next one prolongs it.
    std::optional<ActionMur> derniere_action;
    int geste_derniere_action = -1;
    QElapsedTimer depuis_derniere_action;
};
