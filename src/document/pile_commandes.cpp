/*
 * Applies commands to the exhibition and keeps them as steps to undo or redo. index_courant is the
 * number of steps now applied: undo takes the step just before it, redo the one at it.
 * index_propre is the index where the exhibition matches its file, or -1 when no kept step leads
 * there.
 */
#include "pile_commandes.h"

#include "commandes_exposition.h"

PileCommandes::PileCommandes(Exposition &exposition, QObject *parent)
    : QObject(parent), exposition(exposition)
{
}

PileCommandes::~PileCommandes() = default;

void PileCommandes::push(std::unique_ptr<CommandeExposition> commande, bool prolonge)
{
    if (!commande)
        return;
    // An empty change returns before anything is touched, so the steps to redo survive it.
    if (const auto *changement = dynamic_cast<const ChangementExposition *>(commande.get());
        changement && changement->vide())
        return;
    const bool propre_avant = isClean();
    commande->appliquer(exposition);
    // A new command discards the undone steps. With 5 steps, index 3 and the clean state at 5,
    // that state becomes unreachable; at 3 it would stay.
    if (index_courant < count()) {
        etapes.erase(etapes.begin() + index_courant, etapes.end());
        if (index_propre > index_courant)
            index_propre = -1;
    }
    // The command is already applied, so merging only extends the last step. After an undo, redo
    // or clear, derniere_ouverte is false and a new step starts.
    if (prolonge && derniere_ouverte && !etapes.empty() && etapes.back()->absorber(*commande)) {
        // The state the file matched, if it was the last step's, is gone.
        if (index_propre == index_courant)
            index_propre = -1;
        signaler(propre_avant);
        return;
    }
    etapes.push_back(std::move(commande));
    ++index_courant;
    derniere_ouverte = true;
    if (limite_etapes > 0 && count() > limite_etapes) {
        etapes.erase(etapes.begin());
        --index_courant;
        // Dropping the oldest step shifts both indexes down by one; a clean state at 0 can no
        // longer be reached.
        index_propre = index_propre > 0 ? index_propre - 1 : -1;
    }
    signaler(propre_avant);
}

void PileCommandes::undo()
{
    if (!canUndo())
        return;
    const bool propre_avant = isClean();
    --index_courant;
    derniere_ouverte = false;
    CommandeExposition &etape = *etapes[size_t(index_courant)];
    etape.revenir(exposition);
    Q_EMIT etape_rejouee(etape.nom(), true);
    signaler(propre_avant);
}

void PileCommandes::redo()
{
    if (!canRedo())
        return;
    const bool propre_avant = isClean();
    CommandeExposition &etape = *etapes[size_t(index_courant)];
    etape.appliquer(exposition);
    ++index_courant;
    derniere_ouverte = false;
    Q_EMIT etape_rejouee(etape.nom(), false);
    signaler(propre_avant);
}

void PileCommandes::clear()
{
    const bool propre_avant = isClean();
    etapes.clear();
    index_courant = 0;
    // The exhibition is left as it is, and its present state counts as clean.
    index_propre = 0;
    derniere_ouverte = false;
    signaler(propre_avant);
}

QString PileCommandes::undoText() const
{
    return canUndo() ? etapes[size_t(index_courant - 1)]->nom() : QString();
}

QString PileCommandes::redoText() const
{
    return canRedo() ? etapes[size_t(index_courant)]->nom() : QString();
}

void PileCommandes::setClean()
{
    const bool propre_avant = isClean();
    index_propre = index_courant;
    if (!propre_avant)
        Q_EMIT cleanChanged(true);
}

void PileCommandes::resetClean()
{
    const bool propre_avant = isClean();
    index_propre = -1;
    if (propre_avant)
        Q_EMIT cleanChanged(false);
}

void PileCommandes::signaler(bool propre_avant)
{
    // Sent even when a merge left the index unchanged, as the exhibition did change.
    Q_EMIT indexChanged(index_courant);
    if (isClean() != propre_avant)
        Q_EMIT cleanChanged(isClean());
}
