/*
 * Turns an element's stored pose into measures in centimetres, and turns one typed measure back
 * into a command on the exhibition. Reading and editing share the same steps: find the element by
 * identity, work out its unturned size, then add the drawn-centre offset, so a typed value is
 * compared with what was shown. An edit passes the limits first, then becomes either a new pose
 * or, for a panel whose proportions are free, a new rectangle. The same boxes and offset serve to
 * count the elements lying wholly outside a wall's picture.
 */
#include "cotes_element.h"

#include "disposition.h"
#include "geometrie_mur.h"
#include "traduction.h"
#include "types_panneaux.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {

// Borrowed pointers into the exhibition's own lists: use them before anything changes those lists,
// and do not keep them.
struct Place
{
    const MurExposition *mur = nullptr;
    const ElementExposition *element = nullptr;
};

// The pair from place() is the wall's index, then the element's rank in that wall's list.
std::optional<Place> trouver(const Exposition &exposition, const QString &identite)
{
    const auto place = exposition.place(identite);
    if (!place)
        return std::nullopt;
    const MurExposition &mur = exposition.murs()[size_t(place->first)];
    return Place{&mur, &mur.elements[place->second]};
}

QSizeF taille_propre(const Place &p)
{
    return taille_locale(description_depuis_element(p.mur->mesures, *p.element));
}

bool est_panneau(const ElementExposition &e)
{
    return e.details.genre == GenreElement::panneau;
}

} // namespace

QPointF decalage_centre_dessine(const MesuresMur &mesures, const PoseElement &pose, bool panneau)
{
    if (!panneau)
        return {};
    // The margin is scaled and turned with the item, then y changes sign because pixels run
    // downwards and centimetres upwards. With a margin m at scale 1, no turn gives (m, -m) /
    // mesures.echelle; a turn of 90 degrees maps (m, m) to (-m, m) and gives (-m, -m) /
    // mesures.echelle.
    const QPointF pixels = QTransform()
                               .rotate(pose.rotation)
                               .map(QPointF(marge_forme_panneau, marge_forme_panneau) * pose.echelle);
    return QPointF(pixels.x(), -pixels.y()) / mesures.echelle;
}

std::optional<CotesElement> cotes_element(const Exposition &exposition, const QString &identite)
{
    const auto p = trouver(exposition, identite);
    if (!p)
        return std::nullopt;
    const MesuresMur &mesures = p->mur->mesures;
    const QSizeF locale = taille_propre(*p);
    const EmpriseElement emprise = emprise_en_cm(mesures, p->element->pose, locale);
    const QSizeF taille = taille_en_cm(mesures, p->element->pose, locale);
    // What the user sees: a panel is drawn a little inside its item.
    const QPointF decalage = decalage_centre_dessine(mesures, p->element->pose, est_panneau(*p->element));
    CotesElement c;
    c.gauche = emprise.gauche + decalage.x();
    c.hauteur_centre = p->element->pose.centre.y() + decalage.y();
    // Unlike gauche, which comes from the box around the turned element, these two ignore the
    // rotation.
    c.largeur = taille.width();
    c.hauteur = taille.height();
    c.proportions_libres = est_panneau(*p->element);
    return c;
}

QString refus_cote(Cote cote, double valeur, double largeur_mur_cm)
{
    // Must come before the range tests: every comparison with NaN is false, so NaN would pass them
    // all.
    if (!std::isfinite(valeur))
        return traduire("La valeur n'est pas un nombre");
    switch (cote) {
    case Cote::gauche:
        // Both ends are accepted. For a wall of 400 cm, the left edge may go from -1000 to 1400.
        if (valeur < -ecart_gauche_maximal_cm || valeur > largeur_mur_cm + ecart_gauche_maximal_cm)
            return traduire("Le bord gauche doit rester à moins de %1 cm du mur")
                .arg(int(ecart_gauche_maximal_cm));
        return {};
    case Cote::hauteur_centre:
        if (valeur < hauteur_centre_minimale_cm || valeur > hauteur_centre_maximale_cm)
            return traduire("La hauteur du centre doit être comprise entre %1 et %2 cm")
                .arg(int(hauteur_centre_minimale_cm))
                .arg(int(hauteur_centre_maximale_cm));
        return {};
    case Cote::largeur:
    case Cote::hauteur:
        if (valeur <= 0)
            return traduire("La taille doit être plus grande que 0 cm");
        if (valeur > taille_maximale_cm)
            return traduire("La taille ne peut dépasser %1 cm").arg(int(taille_maximale_cm));
        return {};
    }
    return {};
}

ActionMur action_de_cote(Cote cote)
{
    switch (cote) {
    case Cote::gauche:
        return ActionMur::saisie_gauche;
    case Cote::hauteur_centre:
        return ActionMur::saisie_hauteur_centre;
    case Cote::largeur:
        return ActionMur::saisie_largeur;
    case Cote::hauteur:
        return ActionMur::saisie_hauteur;
    }
    // Each enumerator has returned above; only a value outside the enumeration gets here.
    return ActionMur::saisie_gauche;
}

// On refusal, refus holds the message and commande stays null. The element is looked up before the
// value is checked because the limit on the left edge depends on the width of its wall.
EditionCote edition_cote(const Exposition &exposition, const QString &identite, Cote cote, double valeur,
                         bool proportions_gardees)
{
    EditionCote resultat;
    const auto p = trouver(exposition, identite);
    if (!p) {
        resultat.refus = traduire("Sélectionnez d'abord un élément sur le mur");
        return resultat;
    }
    const MesuresMur &mesures = p->mur->mesures;
    resultat.refus = refus_cote(cote, valeur, GeometrieMur(mesures).largeur_cm());
    if (!resultat.refus.isEmpty())
        return resultat;
    const ElementExposition &e = *p->element;
    const QSizeF locale = taille_propre(*p);
    const QSizeF taille = taille_en_cm(mesures, e.pose, locale);
    const ActionMur action = action_de_cote(cote);
    const QPointF decalage = decalage_centre_dessine(mesures, e.pose, est_panneau(e));
    PoseElement pose = e.pose;
    switch (cote) {
    case Cote::gauche:
        // Moves the centre by the gap between the typed edge and the one shown: 150 typed over 120
        // adds 30 to x.
        pose.centre.rx() += valeur - (emprise_en_cm(mesures, e.pose, locale).gauche + decalage.x());
        break;
    case Cote::hauteur_centre:
        // Takes off the offset that cotes_element() adds, so the drawn centre lands on the typed
        // height.
        pose.centre.setY(valeur - decalage.y());
        break;
    case Cote::largeur:
    case Cote::hauteur: {
        const bool largeur = cote == Cote::largeur;
        const double actuelle = largeur ? taille.width() : taille.height();
        const double autre = largeur ? taille.height() : taille.width();
        // Written as a negation so that NaN is refused along with zero; this also protects the
        // division further down.
        if (!(actuelle > 0)) {
            resultat.refus = traduire("Cet élément n'a pas de taille à changer");
            return resultat;
        }
        if (!proportions_gardees && est_panneau(e)) {
            // The scale stays (the outline and the rounding with it): only the rectangle changes.
            ElementExposition apres = e;
            // Centimetres become the panel's own pixels, before its scale: 50 cm at 4 pixels per
            // cm and scale 2 gives 100. The floor of 1 keeps a tiny value from rounding to an
            // empty rectangle.
            const int pixels = std::max(1, int(std::lround(valeur * mesures.echelle / e.pose.echelle)));
            if (largeur)
                apres.details.taille_panneau.setWidth(pixels);
            else
                apres.details.taille_panneau.setHeight(pixels);
            // The item's pixels were those of the old rectangle.
            apres.placement_vue.reset();
            resultat.commande = std::make_unique<ChangementExposition>(action);
            // A value that rounds to the present pixel size leaves the command without any
            // modification.
            if (apres.details.taille_panneau != e.details.taille_panneau)
                resultat.commande->modification(e, apres);
            return resultat;
        }
        // Both sides take this ratio: a 40 x 60 element given a width of 50 has ratio 1.25 and
        // becomes 50 x 75. Only the other side needs checking here, as refus_cote() has already
        // bounded the typed one.
        const double rapport = valeur / actuelle;
        if (autre * rapport > taille_maximale_cm) {
            resultat.refus = largeur ? traduire("La hauteur dépasserait %1 cm").arg(int(taille_maximale_cm))
                                     : traduire("La largeur dépasserait %1 cm").arg(int(taille_maximale_cm));
            return resultat;
        }
        // Scaling keeps the centre of what is drawn where it is.
        pose.echelle = e.pose.echelle * rapport;
        // The offset grows with the scale, so the pose's centre gives back the difference. At
        // double scale the offset doubles, and the centre moves by minus one old offset.
        pose.centre += decalage - decalage_centre_dessine(mesures, pose, est_panneau(e));
        break;
    }
    }
    resultat.commande = commande_poses(exposition, action, {{identite, pose}});
    return resultat;
}

int nombre_hors_du_mur(const MurExposition &mur)
{
    const GeometrieMur geometrie(mur.mesures);
    // With y upwards in centimetres, the top left corner has the larger y and the bottom right the
    // smaller, which decides the comparisons below.
    const QPointF haut_gauche = geometrie.en_centimetres(QPointF(0, 0));
    const QPointF bas_droit = geometrie.en_centimetres(QPointF(mur.mesures.largeur, mur.mesures.hauteur));
    int nombre = 0;
    for (const ElementExposition &e : mur.elements) {
        EmpriseElement b =
            emprise_en_cm(mur.mesures, e.pose, taille_locale(description_depuis_element(mur.mesures, e)));
        const QPointF decalage = decalage_centre_dessine(mur.mesures, e.pose, est_panneau(e));
        b.gauche += decalage.x();
        b.droite += decalage.x();
        b.bas += decalage.y();
        b.haut += decalage.y();
        // Merely touching an edge counts as outside: a box whose right side is exactly on the
        // wall's left end shows nothing.
        if (b.droite <= haut_gauche.x() || b.gauche >= bas_droit.x() || b.haut <= bas_droit.y() ||
            b.bas >= haut_gauche.y())
            ++nombre;
    }
    return nombre;
}

QString message_hors_du_mur(int nombre)
{
    if (nombre <= 0)
        return {};
    if (nombre == 1)
        return traduire("1 élément est hors du mur");
    return traduire("%1 éléments sont hors du mur").arg(nombre);
}
