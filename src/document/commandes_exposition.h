#pragma once

#include "actions_mur.h"
#include "exposition.h"
#include "pile_commandes.h"
#include "pose_element.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVector>

#include <functional>
#include <memory>
#include <optional>

// A change of the exhibition as the list of what it changes: elements that
// appear, disappear or change, the register before and after, the wall
// before and after. Applying and reverting touch only those, so an undo
// costs what the change did, not what the wall holds.
class ChangementExposition final : public CommandeExposition
{
public:
    explicit ChangementExposition(ActionMur action) : action(action) {}

    // An element that appears at this rank of this wall's list.
    void ajout(int mur, int rang, const ElementExposition &element);
    // An element that disappears from the rank it holds now.
    void retrait(int mur, int rang, const ElementExposition &element);
    void modification(const ElementExposition &avant, const ElementExposition &apres);
    void changement_registre(const RegistreExposition &avant, const RegistreExposition &apres);
    void changement_mur(int index, const MurExposition &avant, const QString &identifiant,
                        const MesuresMur &mesures);
    void changement_prochaine_identite(quint64 avant, quint64 apres);

    ActionMur action_mur() const { return action; }
    bool vide() const;

    QString nom() const override { return nom_action_mur(action); }
    void appliquer(Exposition &exposition) override;
    void revenir(Exposition &exposition) override;
    // Only changes of the same action that move, scale or turn elements
    // (what a drag, a slider run or a run of arrow keys makes) merge.
    bool absorber(const CommandeExposition &suivante) override;

private:
    enum class Genre { ajout, retrait, modification };
    struct Pas
    {
        Genre genre;
        int mur = 0;
        int rang = 0;
        ElementExposition avant;
        ElementExposition apres;
    };
    struct Mur
    {
        int index = 0;
        QString identifiant_avant;
        MesuresMur mesures_avant;
        QString identifiant_apres;
        MesuresMur mesures_apres;
    };

    ActionMur action;
    QVector<Pas> pas;
    std::optional<QPair<RegistreExposition, RegistreExposition>> registres;
    std::optional<Mur> mur;
    std::optional<QPair<quint64, quint64>> identites;
};

// The changes the wall's actions make, built against the exhibition as it
// is; pushing them on its pile applies them. Identities that name no element
// are left out; a change that would change nothing is empty (vide()).

// Hangs an artwork (or adds a panel, a text, a decoration: action says
// which) above everything on the current wall, the register becoming
// registre_apres.
std::unique_ptr<ChangementExposition> commande_ajout(const Exposition &exposition, ActionMur action,
                                                     const ElementExposition &element,
                                                     const std::optional<RegistreExposition> &registre_apres);
// Takes elements off their wall.
std::unique_ptr<ChangementExposition>
commande_suppression(const Exposition &exposition, const QStringList &identites,
                     const std::optional<RegistreExposition> &registre_apres);
// Replaces an artwork by its treated copy, at its rank.
std::unique_ptr<ChangementExposition>
commande_traitement(const Exposition &exposition, const QString &identite, const ElementExposition &copie,
                    const std::optional<RegistreExposition> &registre_apres);
// Moves elements by deplacement (centimetres, y upwards).
std::unique_ptr<ChangementExposition> commande_deplacement(const Exposition &exposition,
                                                           const QStringList &identites,
                                                           const QPointF &deplacement, bool clavier);
// Gives elements new poses (as a drag or a view leaves them).
std::unique_ptr<ChangementExposition> commande_poses(const Exposition &exposition, ActionMur action,
                                                     const QVector<QPair<QString, PoseElement>> &poses);
// Changes how the view places each item, in its pixels: turning keeps the
// item's origin where it is, as the wall view does.
std::unique_ptr<ChangementExposition>
commande_poses_items(const Exposition &exposition, ActionMur action, const QStringList &identites,
                     const std::function<PoseItem(const PoseItem &)> &changement);
// Scales elements about their centres, as the resize sliders do.
std::unique_ptr<ChangementExposition> commande_redimensionnement(const Exposition &exposition,
                                                                 const QStringList &identites, qreal echelle);
// One degree to the right (positive) or to the left (negative) per step, about
// the centre of what is drawn, as the rotation buttons turn.
std::unique_ptr<ChangementExposition> commande_rotation(const Exposition &exposition,
                                                        const QStringList &identites, qreal degres);
// One level up, or one down but never below 0 (the wall's own level).
std::unique_ptr<ChangementExposition> commande_empilement(const Exposition &exposition,
                                                          const QStringList &identites, bool relever);
// Another wall picture: the current wall is emptied, as choosing a wall
// always did.
std::unique_ptr<ChangementExposition> commande_changement_de_mur(const Exposition &exposition,
                                                                 const QString &identifiant,
                                                                 const MesuresMur &mesures);

// The change that makes the current wall of the exhibition what apres
// describes (a description of the wall view after one of its actions):
// elements that appeared, disappeared or changed, the register, the wall,
// the next identity. A treated copy takes the place of the artwork it
// replaces; other new elements go on top.
std::unique_ptr<ChangementExposition> commande_depuis_etat(const Exposition &exposition, ActionMur action,
                                                           const EtatMur &apres);

// Same values; pictures shared with each other are equal without a look at their pixels.
bool memes_valeurs(const ElementExposition &a, const ElementExposition &b);
