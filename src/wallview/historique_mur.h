#pragma once

#include "actions_mur.h"
#include "pile_commandes.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <optional>

class Exposition;
class MonGraphiqueVueMur;
class QAction;
class SuiviExposition;

// The undo history of the wall view, kept by the exhibition model: each
// change the view reports becomes one command holding only what it changed
// (the elements, the register, the wall), and undoing it changes back only
// the items of those elements.
class HistoriqueMur final : public QObject
{
    Q_OBJECT
public:
    static constexpr int nombre_etapes = 100;

    explicit HistoriqueMur(MonGraphiqueVueMur *vue, QObject *parent = nullptr);
    ~HistoriqueMur() override;

    PileCommandes *pile() const;
    Exposition &exposition() const;
    SuiviExposition &suivi() const { return *suivi_items; }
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

Q_SIGNALS:
    // The wall was put back by an undo or a redo.
    void mur_restaure();

private:
    void enregistrer_action(ActionMur action);
    void rejouer(bool annulation);
    void etape_rejouee(const QString &nom, bool annulation);
    void mettre_a_jour_actions();

    MonGraphiqueVueMur *vue;
    SuiviExposition *suivi_items;
    QAction *annuler;
    QAction *retablir;
    QString prefixe_annuler;
    QString prefixe_retablir;
    bool geste_ouvert = false;
    int numero_geste = 0;
    // The last step recorded, to tell whether the next one prolongs it.
    std::optional<ActionMur> derniere_action;
    int geste_derniere_action = -1;
    QElapsedTimer depuis_derniere_action;
};
