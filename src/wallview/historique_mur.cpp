#include "historique_mur.h"

#include "capter_commandes_tolvani.h"
#include "mon_graphique_vue_mur.h"
#include "traduction.h"

#include <QAction>
#include <QKeySequence>
#include <QUndoCommand>
#include <QUndoStack>

#include <optional>
#include <utility>

namespace {

// Every step may take the following one in (mergeWith decides), so all share one id.
constexpr int id_etape_mur = 0x6d7572;

class EtapeMur final : public QUndoCommand
{
public:
    EtapeMur(HistoriqueMur *historique, ActionMur action, EtatMur avant, EtatMur apres, bool prolonge)
        : QUndoCommand(nom_action_mur(action)), historique(historique), action(action),
          avant(std::move(avant)), apres(std::move(apres)), prolonge(prolonge)
    {
    }

    int id() const override { return id_etape_mur; }

    bool mergeWith(const QUndoCommand *autre) override
    {
        const auto *suivante = static_cast<const EtapeMur *>(autre);
        if (!suivante->prolonge || suivante->action != action)
            return false;
        apres = suivante->apres;
        return true;
    }

    void undo() override { historique->restaurer(avant, text(), true); }

    void redo() override
    {
        // The change is already on the wall when its step is pushed.
        if (deja_fait) {
            deja_fait = false;
            return;
        }
        historique->restaurer(apres, text(), false);
    }

private:
    HistoriqueMur *historique;
    ActionMur action;
    EtatMur avant;
    EtatMur apres;
    bool prolonge;
    bool deja_fait = true;
};

} // namespace

HistoriqueMur::HistoriqueMur(MonGraphiqueVueMur *vue, QObject *parent)
    : QObject(parent), vue(vue), pile_etapes(new QUndoStack(this))
{
    pile_etapes->setUndoLimit(nombre_etapes);
    // "Annuler" is also the cancel button of the dialogs: another word in English.
    annuler = pile_etapes->createUndoAction(this, traduire_contexte("historique", "Annuler"));
    annuler->setObjectName(QStringLiteral("action_annuler"));
    annuler->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    retablir = pile_etapes->createRedoAction(this, traduire("Rétablir"));
    retablir->setObjectName(QStringLiteral("action_retablir"));
    retablir->setShortcuts(
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    etat_courant = etat_du_mur(*vue);
    connect(vue, &MonGraphiqueVueMur::action_sur_mur, this, &HistoriqueMur::enregistrer_action);
}

void HistoriqueMur::debut_geste()
{
    geste_ouvert = true;
    ++numero_geste;
}

void HistoriqueMur::fin_geste()
{
    geste_ouvert = false;
}

void HistoriqueMur::repartir()
{
    pile_etapes->clear();
    etat_courant = etat_du_mur(*vue);
    derniere_action.reset();
}

void HistoriqueMur::enregistrer_action(ActionMur action)
{
    if (en_restauration)
        return;
    const qint64 ecart = depuis_derniere_action.isValid() ? depuis_derniere_action.elapsed() : -1;
    const bool prolonge =
        derniere_action && prolonge_l_etape(*derniere_action, action, ecart,
                                            geste_ouvert && geste_derniere_action == numero_geste);
    EtatMur apres = etat_du_mur(*vue);
    pile_etapes->push(new EtapeMur(this, action, etat_courant, apres, prolonge));
    etat_courant = std::move(apres);
    derniere_action = action;
    geste_derniere_action = geste_ouvert ? numero_geste : -1;
    depuis_derniere_action.start();
}

void HistoriqueMur::restaurer(const EtatMur &etat, const QString &nom, bool annulation)
{
    en_restauration = true;
    restaurer_etat_mur(*vue, etat);
    en_restauration = false;
    etat_courant = etat;
    // A step taken back or forward ends any run: the next arrow starts a step of its own.
    derniere_action.reset();
    CapterCommandesTolVani().journaliser(
        (annulation ? traduire("(* Action) Annulation : %1\n") : traduire("(* Action) Rétablissement : %1\n"))
            .arg(nom));
    Q_EMIT mur_restaure();
}
