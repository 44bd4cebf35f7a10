#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

class Exposition;

// One change of the exhibition that can be taken back: it applies and
// reverts only what it changes.
class CommandeExposition
{
public:
    virtual ~CommandeExposition() = default;
    // The name of the change, as "Annuler {nom}" shows it.
    virtual QString nom() const = 0;
    virtual void appliquer(Exposition &exposition) = 0;
    virtual void revenir(Exposition &exposition) = 0;
    // Takes the following change in, so that both are one step (a run of
    // arrow keys, one slider drag); false when it cannot.
    virtual bool absorber(const CommandeExposition &suivante) = 0;
};

// The history of an exhibition: the steps done, then those undone that can
// be done again; a new step drops the undone ones. Qt 5 keeps QUndoStack in
// Qt Widgets, which the document library does not link: this is the part of
// it the program uses, under the same names.
class PileCommandes final : public QObject
{
    Q_OBJECT
public:
    explicit PileCommandes(Exposition &exposition, QObject *parent = nullptr);
    ~PileCommandes() override;

    // Applies the change and makes it the last step, or part of the last
    // step when prolonge and that step takes it in. An empty change is
    // dropped.
    void push(std::unique_ptr<CommandeExposition> commande, bool prolonge = false);
    void undo();
    void redo();
    // Forgets every step; the exhibition as it is now is the new start (and clean).
    void clear();
    void setUndoLimit(int limite) { limite_etapes = limite; }

    bool canUndo() const { return index_courant > 0; }
    bool canRedo() const { return index_courant < count(); }
    // The names of the steps an undo or a redo would take; empty when none.
    QString undoText() const;
    QString redoText() const;
    int count() const { return int(etapes.size()); }
    int index() const { return index_courant; }

    // Whether the exhibition is as it was when last marked clean (saved).
    bool isClean() const { return index_propre == index_courant; }
    void setClean();
    // No state of the history matches the file any more.
    void resetClean();

Q_SIGNALS:
    // After every push, undo, redo and clearing.
    void indexChanged(int index);
    void cleanChanged(bool propre);
    // An undo (annulation true) or a redo applied the step of this name.
    void etape_rejouee(const QString &nom, bool annulation);

private:
    // Tells cleanChanged when the clean state differs from before.
    void signaler(bool propre_avant);

    Exposition &exposition;
    std::vector<std::unique_ptr<CommandeExposition>> etapes;
    int index_courant = 0;
    int index_propre = 0;
    int limite_etapes = 0;
    // Whether the last step may still take the next one in: an undo or a
    // redo ends any run.
    bool derniere_ouverte = false;
};
