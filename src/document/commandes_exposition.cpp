/*
 * Records changes to the exhibition as before and after values, and builds such records for the
 * wall's actions. The commande_ functions only read the exhibition: they look elements up, compute
 * their new state and store copies in a ChangementExposition, which alters the exhibition only
 * when appliquer or revenir runs. Steps are order-dependent, because a rank is valid only once the
 * steps before it have run; reverting therefore walks them backwards. Most pose changes pass
 * through commande_poses, which drops those that alter nothing. A change must be applied to the
 * state it was built from.
 */
#include "commandes_exposition.h"

#include "cotes_element.h"

#include <QSet>

#include <algorithm>
#include <limits>

void ChangementExposition::ajout(int mur, int rang, const ElementExposition &element)
{
    // The before side stays default-built, as nothing existed; reverting finds the element by the
    // identity in its after side.
    pas.append({Genre::ajout, mur, rang, {}, element});
}

void ChangementExposition::retrait(int mur, int rang, const ElementExposition &element)
{
    // Applying removes by identity. The wall and rank are kept for reverting, which needs to know
    // where to insert the element again.
    pas.append({Genre::retrait, mur, rang, element, {}});
}

void ChangementExposition::modification(const ElementExposition &avant, const ElementExposition &apres)
{
    // The wall and rank are zero because neither direction reads them for this kind: the element
    // is found by its identity, which must therefore be the same before and after.
    pas.append({Genre::modification, 0, 0, avant, apres});
}

void ChangementExposition::changement_registre(const RegistreExposition &avant,
                                               const RegistreExposition &apres)
{
    // An equal pair is not recorded, so that a register handed over unchanged does not stop the
    // change from being empty.
    if (avant != apres)
        registres = qMakePair(avant, apres);
}

void ChangementExposition::changement_mur(int index, const MurExposition &avant, const QString &identifiant,
                                          const MesuresMur &mesures)
{
    // Recorded without comparing the two sides, so a change that went through here is never empty,
    // even for the same wall. A second call replaces the first.
    mur = Mur{index, avant.identifiant, avant.mesures, identifiant, mesures};
}

void ChangementExposition::changement_prochaine_identite(quint64 avant, quint64 apres)
{
    if (avant != apres)
        identites = qMakePair(avant, apres);
}

bool ChangementExposition::vide() const
{
    return pas.isEmpty() && !registres && !mur && !identites;
}

void ChangementExposition::appliquer(Exposition &exposition)
{
    // The wall goes first, so the elements inserted below arrive on a wall that already has its
    // new picture and measures.
    if (mur)
        exposition.definir_mur(mur->index, mur->identifiant_apres, mur->mesures_apres);
    for (const Pas &p : pas) {
        switch (p.genre) {
        case Genre::ajout:
            // Ranks count the list as the earlier steps left it, not as it was when the change was
            // built.
            exposition.inserer_element(p.mur, p.rang, p.apres);
            break;
        case Genre::retrait:
            exposition.retirer_element(p.avant.identite);
            break;
        case Genre::modification:
            exposition.remplacer_element(p.apres);
            break;
        }
    }
    if (registres)
        exposition.definir_registre(registres->second);
    if (identites)
        exposition.definir_prochaine_identite(identites->second);
}

void ChangementExposition::revenir(Exposition &exposition)
{
    // The wall first, as when applying: a view shows a wall before what hangs on it.
    if (mur)
        exposition.definir_mur(mur->index, mur->identifiant_avant, mur->mesures_avant);
    if (identites)
        exposition.definir_prochaine_identite(identites->first);
    if (registres)
        exposition.definir_registre(registres->first);
    // Backwards, because each rank was noted with the earlier steps done. For removals recorded at
    // ranks 3 then 1, the element of rank 1 returns first, which makes rank 3 correct again for
    // the other.
    for (auto p = pas.crbegin(); p != pas.crend(); ++p) {
        switch (p->genre) {
        case Genre::ajout:
            exposition.retirer_element(p->apres.identite);
            break;
        case Genre::retrait:
            exposition.inserer_element(p->mur, p->rang, p->avant);
            break;
        case Genre::modification:
            exposition.remplacer_element(p->avant);
            break;
        }
    }
}

bool ChangementExposition::absorber(const CommandeExposition &suivante)
{
    const auto *autre = dynamic_cast<const ChangementExposition *>(&suivante);
    // The cast gives null for another kind of command, which cannot be merged. Wall, register and
    // identity pairs are refused on either side because the merging below combines only element
    // steps.
    if (!autre || autre->action != action || autre->mur || autre->registres || autre->identites)
        return false;
    if (mur || registres || identites)
        return false;
    // Appearing and disappearing steps depend on ranks, hence on their order, and cannot be folded
    // together. Both lists are checked before anything is altered, so a refusal leaves this change
    // intact.
    for (const Pas &p : pas)
        if (p.genre != Genre::modification)
            return false;
    for (const Pas &p : autre->pas)
        if (p.genre != Genre::modification)
            return false;
    for (const Pas &p : autre->pas) {
        auto meme = std::find_if(pas.begin(), pas.end(),
                                 [&](const Pas &q) { return q.apres.identite == p.apres.identite; });
        // The first before value is kept and only the after value moves on: 10 to 12 followed by
        // 12 to 15 becomes 10 to 15, and one undo returns to 10. An element not yet seen brings
        // its own before value, still right because this change never touched it.
        if (meme != pas.end())
            meme->apres = p.apres;
        else
            pas.append(p);
    }
    return true;
}

namespace {

std::unique_ptr<ChangementExposition> avec_registre(std::unique_ptr<ChangementExposition> commande,
                                                    const Exposition &exposition,
                                                    const std::optional<RegistreExposition> &registre_apres)
{
    // No value means the caller leaves the register alone, which differs from passing an empty
    // register to be put in place.
    if (registre_apres)
        commande->changement_registre(exposition.registre(), *registre_apres);
    return commande;
}

// Each named element once, in the order of its wall.
QVector<QPair<int, int>> places(const Exposition &exposition, const QStringList &identites)
{
    QVector<QPair<int, int>> resultat;
    // Unknown identities are skipped and repeated ones kept once. The later steps rely on this: a
    // second removal at the same rank would insert the element twice when reverting.
    for (const QString &identite : identites)
        if (const auto place = exposition.place(identite); place && !resultat.contains(*place))
            resultat.append(*place);
    // Pairs compare by wall first, then by rank, so walking the result backwards gives falling
    // ranks within each wall.
    std::sort(resultat.begin(), resultat.end());
    return resultat;
}

// Carries over just what the size is measured from. The pose stays at its default, so the result
// must not be used as a full description of the element.
ElementMur pour_taille(const ElementExposition &e)
{
    ElementMur m;
    m.details = e.details;
    m.image = e.image;
    m.contenu = e.contenu;
    m.police = e.police;
    return m;
}

// A new element's identity takes the next mark: the one after it is the next.
void avancer_identite(ChangementExposition &commande, const Exposition &exposition, const QString &identite)
{
    // The number is what follows the last underscore: with 12 as the next mark, an identity ending
    // in _12 moves it to 13, while one ending in _7 leaves it alone. Text that is not a number
    // reads as 0. The mark is only ever raised, so numbers already given out are not reused.
    const quint64 numero = identite.section(QLatin1Char('_'), -1).toULongLong();
    if (numero >= exposition.prochaine_identite())
        commande.changement_prochaine_identite(exposition.prochaine_identite(), numero + 1);
}

} // namespace

std::unique_ptr<ChangementExposition> commande_ajout(const Exposition &exposition, ActionMur action,
                                                     const ElementExposition &element,
                                                     const std::optional<RegistreExposition> &registre_apres)
{
    auto commande = std::make_unique<ChangementExposition>(action);
    const int mur = exposition.index_mur_courant();
    // The element count is the rank just past the last one, so the new element ends the list.
    commande->ajout(mur, exposition.murs()[size_t(mur)].elements.size(), element);
    avancer_identite(*commande, exposition, element.identite);
    return avec_registre(std::move(commande), exposition, registre_apres);
}

std::unique_ptr<ChangementExposition>
commande_suppression(const Exposition &exposition, const QStringList &identites,
                     const std::optional<RegistreExposition> &registre_apres)
{
    auto commande = std::make_unique<ChangementExposition>(ActionMur::suppression);
    // From the top of each list down: reverting puts each back at its rank.
    const QVector<QPair<int, int>> trouvees = places(exposition, identites);
    // Removing the highest rank first also keeps the lower ones valid: with ranks 1 and 3, taking
    // 3 away does not shift 1.
    for (auto p = trouvees.crbegin(); p != trouvees.crend(); ++p)
        commande->retrait(p->first, p->second, exposition.murs()[p->first].elements[p->second]);
    return avec_registre(std::move(commande), exposition, registre_apres);
}

std::unique_ptr<ChangementExposition>
commande_traitement(const Exposition &exposition, const QString &identite, const ElementExposition &copie,
                    const std::optional<RegistreExposition> &registre_apres)
{
    auto commande = std::make_unique<ChangementExposition>(ActionMur::traitement);
    // With an unknown identity no element step is recorded, but a register passed in still is, so
    // the change may not be empty.
    if (const auto place = exposition.place(identite)) {
        // The artwork leaves before its copy enters, so the copy takes the freed rank. Reverting
        // removes the copy first, then puts the artwork back at that same rank.
        commande->retrait(place->first, place->second,
                          exposition.murs()[place->first].elements[place->second]);
        commande->ajout(place->first, place->second, copie);
        avancer_identite(*commande, exposition, copie.identite);
    }
    return avec_registre(std::move(commande), exposition, registre_apres);
}

std::unique_ptr<ChangementExposition> commande_poses(const Exposition &exposition, ActionMur action,
                                                     const QVector<QPair<QString, PoseElement>> &poses)
{
    auto commande = std::make_unique<ChangementExposition>(action);
    for (const auto &[identite, pose] : poses) {
        // The before state is read from the exhibition now, so the poses must be applied before
        // anything else alters these elements.
        const ElementExposition *element = exposition.element(identite);
        if (!element || memes_poses(element->pose, pose))
            continue;
        // A full copy with only the pose replaced, since a step stores whole elements and applying
        // it overwrites every value.
        ElementExposition apres = *element;
        apres.pose = pose;
        commande->modification(*element, apres);
    }
    return commande;
}

std::unique_ptr<ChangementExposition> commande_deplacement(const Exposition &exposition,
                                                           const QStringList &identites,
                                                           const QPointF &deplacement, bool clavier)
{
    QVector<QPair<QString, PoseElement>> poses;
    for (const auto &[mur, rang] : places(exposition, identites)) {
        const ElementExposition &e = exposition.murs()[mur].elements[rang];
        PoseElement pose = e.pose;
        pose.centre += deplacement;
        poses.append({e.identite, pose});
    }
    // The separate keyboard action is what lets a run of arrow keys merge into one step of the
    // history.
    return commande_poses(exposition, clavier ? ActionMur::deplacement_clavier : ActionMur::deplacement,
                          poses);
}

std::unique_ptr<ChangementExposition>
commande_poses_items(const Exposition &exposition, ActionMur action, const QStringList &identites,
                     const std::function<PoseItem(const PoseItem &)> &changement)
{
    QVector<QPair<QString, PoseElement>> poses;
    for (const auto &[mur, rang] : places(exposition, identites)) {
        const MesuresMur &mesures = exposition.murs()[mur].mesures;
        const ElementExposition &e = exposition.murs()[mur].elements[rang];
        const QSizeF taille = taille_locale(pour_taille(e));
        // The pose goes from centimetres to pixels, through the caller's function, then back. Both
        // conversions must use the same measures and size, or an item the function leaves alone
        // would still drift.
        poses.append(
            {e.identite, pose_en_cm(mesures, changement(pose_en_pixels(mesures, e.pose, taille)), taille)});
    }
    return commande_poses(exposition, action, poses);
}

std::unique_ptr<ChangementExposition> commande_redimensionnement(const Exposition &exposition,
                                                                 const QStringList &identites, qreal echelle)
{
    // The centre of what is drawn stays where it is: an item growing from
    // its corner would walk away.
    QVector<QPair<QString, PoseElement>> poses;
    for (const auto &[mur, rang] : places(exposition, identites)) {
        const MesuresMur &mesures = exposition.murs()[mur].mesures;
        const ElementExposition &e = exposition.murs()[mur].elements[rang];
        const bool panneau = e.details.genre == GenreElement::panneau;
        PoseElement pose = e.pose;
        // The scale is set, not multiplied: passing 1.5 twice leaves 1.5, and several elements
        // with different scales all end at the same one.
        pose.echelle = echelle;
        // The second offset must be computed after the new scale is in place. If the offset grows
        // from 3 to 5, the centre moves by -2, so centre plus offset, where the drawing's middle
        // lies, does not change.
        pose.centre += decalage_centre_dessine(mesures, e.pose, panneau) -
                       decalage_centre_dessine(mesures, pose, panneau);
        poses.append({e.identite, pose});
    }
    return commande_poses(exposition, ActionMur::redimensionnement, poses);
}

std::unique_ptr<ChangementExposition> commande_rotation(const Exposition &exposition,
                                                        const QStringList &identites, qreal degres)
{
    // Turned about the centre of what is drawn, as it is scaled.
    QVector<QPair<QString, PoseElement>> poses;
    for (const auto &[mur, rang] : places(exposition, identites)) {
        const MesuresMur &mesures = exposition.murs()[mur].mesures;
        const ElementExposition &e = exposition.murs()[mur].elements[rang];
        const bool panneau = e.details.genre == GenreElement::panneau;
        PoseElement pose = e.pose;
        // Added to the present angle, unlike the scale, and not wrapped here: 359 plus 1 gives
        // 360. The offset correction below needs the new angle, so it comes after.
        pose.rotation += degres;
        pose.centre += decalage_centre_dessine(mesures, e.pose, panneau) -
                       decalage_centre_dessine(mesures, pose, panneau);
        poses.append({e.identite, pose});
    }
    // The sign picks the name shown in the history: -1 is a turn to the left, and zero or more a
    // turn to the right.
    return commande_poses(exposition, degres < 0 ? ActionMur::rotation_gauche : ActionMur::rotation_droite,
                          poses);
}

std::unique_ptr<ChangementExposition> commande_empilement(const Exposition &exposition,
                                                          const QStringList &identites, bool relever)
{
    auto commande =
        std::make_unique<ChangementExposition>(relever ? ActionMur::relever : ActionMur::abaisser);
    for (const auto &[mur, rang] : places(exposition, identites)) {
        const ElementExposition &e = exposition.murs()[mur].elements[rang];
        ElementExposition apres = e;
        // Only the level z changes, while the rank in the wall's list stays. Lowering takes 2 to 1
        // and 1 to 0; an element below 1 is left as it is and records no step, so lowering
        // elements already at the bottom gives an empty change.
        if (relever)
            apres.z += 1;
        else if (e.z >= 1)
            apres.z -= 1;
        if (apres.z != e.z)
            commande->modification(e, apres);
    }
    return commande;
}

std::unique_ptr<ChangementExposition> commande_changement_de_mur(const Exposition &exposition,
                                                                 const QString &identifiant,
                                                                 const MesuresMur &mesures)
{
    auto commande = std::make_unique<ChangementExposition>(ActionMur::changement_de_mur);
    const int index = exposition.index_mur_courant();
    const MurExposition &mur = exposition.murs()[index];
    commande->changement_mur(index, mur, identifiant, mesures);
    // From the last rank to 0, so that reverting, which restores the old wall first, refills the
    // list from rank 0 upwards with each element at its former place.
    for (int rang = mur.elements.size() - 1; rang >= 0; --rang)
        commande->retrait(index, rang, mur.elements[rang]);
    return commande;
}

namespace {

bool memes_images(const QImage &a, const QImage &b)
{
    // Equal cache keys mean both share the same contents, so the pixel comparison runs only for
    // separately held pictures.
    return a.cacheKey() == b.cacheKey() || a == b;
}

bool memes_details(const DetailsElement &a, const DetailsElement &b)
{
    // A field added to DetailsElement must be added here too, or commande_depuis_etat would miss a
    // change that touches nothing else.
    return a.genre == b.genre && memes_images(a.image_intermediaire, b.image_intermediaire) &&
           a.traitement == b.traitement && a.reglages == b.reglages && a.type_panneau == b.type_panneau &&
           a.taille_panneau == b.taille_panneau && a.couleur_panneau == b.couleur_panneau &&
           a.contour == b.contour && a.arrondi == b.arrondi && a.ressource == b.ressource &&
           a.accrochage == b.accrochage;
}

} // namespace

bool memes_valeurs(const ElementExposition &a, const ElementExposition &b)
{
    // The main picture comes last, so a difference found earlier spares a possible comparison of
    // its pixels.
    return a.identite == b.identite && memes_poses(a.pose, b.pose) && a.z == b.z && a.ombre == b.ombre &&
           a.chemin_original == b.chemin_original && a.index_registre == b.index_registre &&
           a.contenu == b.contenu && a.police == b.police && a.couleur_texte == b.couleur_texte &&
           memes_details(a.details, b.details) && memes_images(a.image, b.image);
}

std::unique_ptr<ChangementExposition> commande_depuis_etat(const Exposition &exposition, ActionMur action,
                                                           const EtatMur &apres)
{
    auto commande = std::make_unique<ChangementExposition>(action);
    const int index = exposition.index_mur_courant();
    const MurExposition &mur = exposition.murs()[index];
    // These measures serve for every element conversion below, so they must be those of the wall
    // as it will be. An empty identifier means no wall to look up, and default measures are used.
    MesuresMur mesures = mur.mesures;
    if (apres.mur != mur.identifiant) {
        mesures = apres.mur.isEmpty() ? MesuresMur() : mesures_mur(apres.mur);
        commande->changement_mur(index, mur, apres.mur, mesures);
    }

    QHash<QString, int> rangs_apres;
    for (int i = 0; i < apres.elements.size(); ++i)
        rangs_apres.insert(apres.elements[i].identite, i);
    // Gone: from the top of the list down, so that reverting puts each back at its rank.
    int premier_retire = -1;
    for (int rang = mur.elements.size() - 1; rang >= 0; --rang)
        if (!rangs_apres.contains(mur.elements[rang].identite)) {
            commande->retrait(index, rang, mur.elements[rang]);
            // The loop goes down, so the last value written is the lowest rank removed: with 4 and
            // 2 gone it ends at 2. It stays -1 when nothing was removed.
            premier_retire = rang;
        }
    // Identities on the current wall before the action, to tell a new element from one that was
    // already there.
    QSet<QString> avant;
    for (const ElementExposition &e : mur.elements)
        avant.insert(e.identite);
    int ajoutes = 0;
    for (const ElementMur &m : apres.elements) {
        // Converted before comparing, because the description comes from the view while the
        // exhibition holds its own form of element.
        const ElementExposition e = element_depuis_description(mesures, m);
        if (!avant.contains(m.identite)) {
            // The lowest rank freed (a treated artwork's), then the top.
            const int rang = action == ActionMur::traitement && premier_retire >= 0 && ajoutes == 0
                                 ? premier_retire
                                 : std::numeric_limits<int>::max();
            commande->ajout(index, rang, e);
            ++ajoutes;
        } else if (const ElementExposition *present = exposition.element(m.identite);
                   present && !memes_valeurs(*present, e)) {
            // Reached only by elements whose values differ, so an action that touched one element
            // among many stores just that one.
            commande->modification(*present, e);
        }
    }
    // Both calls record nothing when the two sides are equal, so a description identical to the
    // present wall gives an empty change.
    commande->changement_registre(exposition.registre(), registre_de(apres));
    commande->changement_prochaine_identite(exposition.prochaine_identite(), apres.prochaine_identite);
    return commande;
}
