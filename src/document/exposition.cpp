/*
 * Keeps the exhibition in centimetres and converts it to and from EtatMur, which describes one
 * wall in pixels. charger() replaces the wall, the register and the identity counter and clears
 * the history; etat() builds the description of the current wall back from them. Between the two,
 * small mutators meant for commands change one thing and then emit a signal naming it, so that a
 * slot already reads the new data. Elements are found by identity through place(), which searches
 * the walls in order.
 */
#include "exposition.h"

#include "pose_element.h"

#include <utility>

ElementMur description_depuis_element(const MesuresMur &mesures, const ElementExposition &e)
{
    ElementMur m;
    m.details = e.details;
    m.identite = e.identite;
    m.z = e.z;
    m.ombre = e.ombre;
    m.image = e.image;
    m.png_image = e.png_image;
    m.chemin_original = e.chemin_original;
    m.index_registre = e.index_registre;
    m.contenu = e.contenu;
    m.police = e.police;
    m.couleur_texte = e.couleur_texte;
    // The remembered pixels serve while both the pose and the measures are those they were taken
    // with; after a move or a change of wall they are stale and the position is computed again.
    // The test uses PoseElement's own comparison, not the wider margin of memes_poses().
    const bool placement_juste =
        e.placement_vue && e.placement_vue->pose == e.pose && e.placement_vue->mesures == mesures;
    const PoseItem pose =
        placement_juste ? e.placement_vue->item : pose_en_pixels(mesures, e.pose, taille_locale(m));
    m.position = pose.position;
    m.echelle = pose.echelle;
    m.rotation = pose.rotation;
    return m;
}

ElementExposition element_depuis_description(const MesuresMur &mesures, const ElementMur &m)
{
    ElementExposition e;
    e.identite = m.identite;
    e.details = m.details;
    e.z = m.z;
    e.ombre = m.ombre;
    e.image = m.image;
    e.png_image = m.png_image;
    e.chemin_original = m.chemin_original;
    e.index_registre = m.index_registre;
    e.contenu = m.contenu;
    e.police = m.police;
    e.couleur_texte = m.couleur_texte;
    const PoseItem item{m.position, m.echelle, m.rotation};
    e.pose = pose_en_cm(mesures, item, taille_locale(m));
    // The computed pose is stored beside the pixels it came from. description_depuis_element() on
    // the same measures then gives back this very item instead of a value converted twice.
    e.placement_vue = ElementExposition::PlacementVue{e.pose, mesures, item};
    return e;
}

bool memes_poses(const PoseElement &a, const PoseElement &b)
{
    // In centimetres, for the centre alone: x at 120 and 120.00000005 is the same place, 120 and
    // 120.000001 is not. Scale and turn must be equal.
    constexpr qreal ecart = 1e-7;
    return qAbs(a.centre.x() - b.centre.x()) <= ecart && qAbs(a.centre.y() - b.centre.y()) <= ecart &&
           a.echelle == b.echelle && a.rotation == b.rotation;
}

bool memes_elements(const ElementExposition &a, const ElementExposition &b)
{
    if (!memes_poses(a.pose, b.pose))
        return false;
    // The rest as the wall's description compares it, pictures by content.
    EtatMur ea;
    EtatMur eb;
    const MesuresMur mesures;
    ea.elements = {description_depuis_element(mesures, a)};
    eb.elements = {description_depuis_element(mesures, b)};
    return memes_etats(ea, eb);
}

RegistreExposition registre_de(const EtatMur &etat)
{
    // The wall's name, its elements and prochaine_identite are not copied: Exposition keeps those
    // outside the register.
    RegistreExposition r;
    r.pre_collecte = etat.pre_collecte;
    r.images_oeuvres = etat.images_oeuvres;
    r.identites_collectees = etat.identites_collectees;
    r.registre = etat.registre;
    r.identites_supprimees = etat.identites_supprimees;
    r.cadre_en_attente = etat.cadre_en_attente;
    r.sous_verre_en_attente = etat.sous_verre_en_attente;
    r.oeuvres_chargees = etat.oeuvres_chargees;
    r.oeuvres_supprimees = etat.oeuvres_supprimees;
    return r;
}

bool RegistreExposition::operator==(const RegistreExposition &autre) const
{
    return pre_collecte == autre.pre_collecte && images_oeuvres == autre.images_oeuvres &&
           identites_collectees == autre.identites_collectees && registre == autre.registre &&
           identites_supprimees == autre.identites_supprimees && cadre_en_attente == autre.cadre_en_attente &&
           sous_verre_en_attente == autre.sous_verre_en_attente &&
           oeuvres_chargees == autre.oeuvres_chargees && oeuvres_supprimees == autre.oeuvres_supprimees;
}

// One empty wall exists from the start, so index 0 is valid and mur_courant() has a wall to return
// before charger() is ever called. The limit is set while the history is still empty, as Qt
// requires.
Exposition::Exposition(QObject *parent)
    : QObject(parent), liste_murs(1), pile_commandes(new PileCommandes(*this, this))
{
    pile_commandes->setUndoLimit(nombre_etapes);
}

Exposition::~Exposition() = default;

const ElementExposition *Exposition::element(const QString &identite) const
{
    // The pointer leads into the wall's own list: inserting or removing an element may leave it
    // dangling, so it must not be kept across a change.
    const auto trouve = place(identite);
    return trouve ? &liste_murs[trouve->first].elements[trouve->second] : nullptr;
}

std::optional<QPair<int, int>> Exposition::place(const QString &identite) const
{
    // A plain search, wall by wall, stopping at the first match. The pair found holds only until
    // the lists change.
    for (int m = 0; m < int(liste_murs.size()); ++m) {
        const QVector<ElementExposition> &elements = liste_murs[m].elements;
        for (int i = 0; i < elements.size(); ++i)
            if (elements[i].identite == identite)
                return QPair<int, int>(m, i);
    }
    return std::nullopt;
}

QString Exposition::identite_suivante(const QString &prefixe) const
{
    // The counter is read, not advanced: two calls in a row give the same identity until
    // definir_prochaine_identite() is called.
    return QStringLiteral("%1_%2").arg(prefixe).arg(prochain_numero);
}

EtatMur Exposition::etat() const
{
    EtatMur etat;
    const MurExposition &mur = mur_courant();
    etat.mur = mur.identifiant;
    etat.elements.reserve(mur.elements.size());
    for (const ElementExposition &e : mur.elements)
        etat.elements.append(description_depuis_element(mur.mesures, e));
    etat.pre_collecte = registre_oeuvres.pre_collecte;
    etat.images_oeuvres = registre_oeuvres.images_oeuvres;
    etat.identites_collectees = registre_oeuvres.identites_collectees;
    etat.registre = registre_oeuvres.registre;
    etat.identites_supprimees = registre_oeuvres.identites_supprimees;
    etat.prochaine_identite = prochain_numero;
    etat.cadre_en_attente = registre_oeuvres.cadre_en_attente;
    etat.sous_verre_en_attente = registre_oeuvres.sous_verre_en_attente;
    etat.oeuvres_chargees = registre_oeuvres.oeuvres_chargees;
    etat.oeuvres_supprimees = registre_oeuvres.oeuvres_supprimees;
    return etat;
}

MurExposition mur_depuis_etat(const EtatMur &etat, const MesuresMur &mesures)
{
    MurExposition mur;
    mur.identifiant = etat.mur;
    mur.mesures = mesures;
    mur.elements.reserve(etat.elements.size());
    for (const ElementMur &m : etat.elements)
        mur.elements.append(element_depuis_description(mur.mesures, m));
    return mur;
}

void Exposition::charger(const EtatMur &etat)
{
    liste_murs = {mur_depuis_etat(etat, etat.mur.isEmpty() ? MesuresMur() : mesures_mur(etat.mur))};
    index_courant = 0;
    registre_oeuvres = registre_de(etat);
    // A description holding 0 starts at 1, the counter's initial value.
    prochain_numero = qMax<quint64>(etat.prochaine_identite, 1);
    pile_commandes->clear();
    Q_EMIT reinitialisee();
}

void Exposition::inserer_element(int mur, int rang, const ElementExposition &element)
{
    QVector<ElementExposition> &elements = liste_murs[size_t(mur)].elements;
    // The rank is brought into the list: in a list of 5, -1 inserts at 0 and 99 at the end. The
    // wall's index is not adjusted and must name an existing wall.
    elements.insert(qBound(0, rang, elements.size()), element);
    Q_EMIT element_ajoute(element.identite);
}

void Exposition::retirer_element(const QString &identite)
{
    const auto trouve = place(identite);
    if (!trouve)
        return;
    liste_murs[trouve->first].elements.remove(trouve->second);
    // Emitted once the element is gone: a slot can no longer look it up and has just its identity
    // to work with.
    Q_EMIT element_retire(identite);
}

void Exposition::remplacer_element(const ElementExposition &element)
{
    const auto trouve = place(element.identite);
    if (!trouve)
        return;
    liste_murs[trouve->first].elements[trouve->second] = element;
    Q_EMIT element_modifie(element.identite);
}

void Exposition::definir_registre(const RegistreExposition &registre)
{
    registre_oeuvres = registre;
    Q_EMIT registre_modifie();
}

void Exposition::definir_mur(int index, const QString &identifiant, const MesuresMur &mesures)
{
    if (index < 0 || index >= int(liste_murs.size()))
        return;
    // The elements keep their poses in centimetres. Their remembered pixels no longer match the
    // new measures, so the next description computes the positions afresh.
    MurExposition &mur = liste_murs[size_t(index)];
    mur.identifiant = identifiant;
    mur.mesures = mesures;
    Q_EMIT mur_modifie(index);
}
