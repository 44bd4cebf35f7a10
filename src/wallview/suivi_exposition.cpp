/*
 * Carries changes of the exhibition model over to the graphics items of the wall view. The model's
 * signals reach one slot each: element slots make, delete or update a single item,
 * registre_modifie copies the model's lists and flags into the view, and mur_modifie shows another
 * wall or the logo. Items are found by identity through an index that is rebuilt on the first
 * lookup after being invalidated. After a replay, terminer_rejeu must run to drop that index and
 * the shared pixmaps and to restore the view's remaining state. While suspended, the slots ignore
 * their signals.
 */
#include "suivi_exposition.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fichier_exposition.h"
#include "identifiants_murs.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "pile_commandes.h"
#include "types_panneaux.h"

#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QPen>

SuiviExposition::SuiviExposition(MonGraphiqueVueMur &vue, Exposition &exposition, QObject *parent)
    : QObject(parent), vue(vue), exposition(exposition)
{
    connect(&exposition, &Exposition::element_ajoute, this, &SuiviExposition::element_ajoute);
    connect(&exposition, &Exposition::element_retire, this, &SuiviExposition::element_retire);
    connect(&exposition, &Exposition::element_modifie, this, &SuiviExposition::element_modifie);
    connect(&exposition, &Exposition::registre_modifie, this, &SuiviExposition::registre_modifie);
    connect(&exposition, &Exposition::mur_modifie, this, &SuiviExposition::mur_modifie);
    // A step pushed on the pile by the view's own code (an arrangement)
    // moves items too; past any step the view makes and removes items
    // itself, and the index would name deleted ones.
    connect(&exposition.pile(), &PileCommandes::indexChanged, this, [this] {
        index_valide = false;
        pixmaps.clear();
    });
}

QGraphicsItem *SuiviExposition::item_de(const QString &identite)
{
    if (!index_valide) {
        index_items.clear();
        // Only top-level items stand for elements; children are skipped so that they cannot enter
        // the index.
        for (QGraphicsItem *item : vue.scene_expo->items())
            if (!item->parentItem())
                index_items.insert(item->data(role_identite_item).toString(), item);
        index_valide = true;
    }
    return index_items.value(identite);
}

// Restores the stacking order among items of equal z, which the z value alone cannot express. The
// elements after this one in the model are searched for the first with the same z that already has
// an item, and the new item goes just beneath it. With A, B and C on one level and B put back
// last, B is stacked before C. When none is found the item stays where it is, on top if just
// added.
void SuiviExposition::ranger(QGraphicsItem *item, const QString &identite)
{
    const auto place = exposition.place(identite);
    if (!place)
        return;
    // Among items of one level, the first above it in the model comes after it.
    const QVector<ElementExposition> &elements = exposition.murs()[place->first].elements;
    for (int rang = place->second + 1; rang < elements.size(); ++rang) {
        if (elements[rang].z != elements[place->second].z)
            continue;
        if (QGraphicsItem *dessus = item_de(elements[rang].identite)) {
            item->stackBefore(dessus);
            return;
        }
    }
}

void SuiviExposition::element_ajoute(const QString &identite)
{
    if (suspendu)
        return;
    // An item already there is updated rather than doubled. element_modifie forwards here only
    // when the item is missing, so the two cannot call each other endlessly.
    if (item_de(identite)) {
        element_modifie(identite);
        return;
    }
    const auto place = exposition.place(identite);
    if (!place)
        return;
    const MurExposition &mur = exposition.murs()[place->first];
    const ElementMur e = description_depuis_element(mur.mesures, mur.elements[place->second]);
    QGraphicsItem *item = creer_item(e, pixmaps);
    if (!item)
        return;
    // The scene owns the item from here on; until then nothing else would delete it.
    vue.scene_expo->addItem(item);
    // Keeps the index in step, so the next lookup in the same replay needs no rebuild.
    if (index_valide)
        index_items.insert(identite, item);
    if (auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item))
        retenir_encodage_image(pixmap->pixmap().toImage(), e.png_image);
    ranger(item, identite);
    ++mises_a_jour;
}

void SuiviExposition::element_retire(const QString &identite)
{
    if (suspendu)
        return;
    QGraphicsItem *item = item_de(identite);
    if (!item)
        return;
    // The view's own pointers and the index must let go of the item before it is deleted, or they
    // would dangle.
    if (item == vue.item_pixmap)
        vue.item_pixmap = nullptr;
    vue.selection_courante.removeAll(item);
    index_items.remove(identite);
    // removeItem hands ownership back to the caller, hence the explicit delete.
    vue.scene_expo->removeItem(item);
    delete item;
    ++mises_a_jour;
}

void SuiviExposition::element_modifie(const QString &identite)
{
    if (suspendu)
        return;
    QGraphicsItem *item = item_de(identite);
    const auto place = exposition.place(identite);
    if (!place)
        return;
    if (!item) {
        element_ajoute(identite);
        return;
    }
    const MurExposition &mur = exposition.murs()[place->first];
    const ElementMur e = description_depuis_element(mur.mesures, mur.elements[place->second]);
    item->setPos(e.position);
    item->setScale(e.echelle);
    item->setRotation(e.rotation);
    item->setZValue(e.z);
    // The effect is rebuilt only when the shadow differs. Passing null first makes Qt delete the
    // old effect.
    if (!(ombre_de(item) == e.ombre)) {
        item->setGraphicsEffect(nullptr);
        poser_ombre(item, e.ombre);
    }
    definir_details_element(item, e.details);
    if (auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item)) {
        const QImage montree = pixmap->pixmap().toImage();
        // Equal cache keys settle the matter cheaply; only when they differ are the pixels
        // compared, and the pixmap is replaced only if those differ as well.
        if (montree.cacheKey() != e.image.cacheKey() && montree != e.image)
            pixmap->setPixmap(QPixmap::fromImage(e.image));
    } else if (auto *texte = qgraphicsitem_cast<QGraphicsTextItem *>(item)) {
        if (texte->toPlainText() != e.contenu)
            texte->setPlainText(e.contenu);
        texte->setFont(e.police);
        texte->setDefaultTextColor(e.couleur_texte);
    } else if (auto *chemin = qgraphicsitem_cast<QGraphicsPathItem *>(item)) {
        // An unknown panel type gives a negative index: the item keeps its present shape, and only
        // its pen and brush follow the model.
        const int index = index_type_panneau(e.details.type_panneau);
        if (index >= 0)
            chemin->setPath(
                forme_panneau(e.details.taille_panneau, types_panneaux[index].arrondi, e.details.arrondi));
        chemin->setPen(QPen(e.details.couleur_panneau, e.details.contour));
        chemin->setBrush(e.details.couleur_panneau);
    }
    ++mises_a_jour;
}

void SuiviExposition::registre_modifie()
{
    // The lists are replaced whole, not merged, so whatever the view held in them before is lost.
    if (suspendu)
        return;
    const RegistreExposition &r = exposition.registre();
    vue.liste_pre_collecte_images_oeuvres = r.pre_collecte;
    vue.liste_images_oeuvres = r.images_oeuvres;
    vue.liste_collecte_item_pixmap = r.identites_collectees;
    vue.liste_fondu_images_et_pixmap = r.registre;
    vue.item_oeuvre_supprime = r.identites_supprimees;
    vue.drapeau_cadre_noir_classique = r.cadre_en_attente ? 1 : 0;
    vue.drapeau_sous_verre_avec_bordure = r.sous_verre_en_attente ? 1 : 0;
    vue.capter_oeuvres_chargees.remplacer(r.oeuvres_chargees);
    vue.capter_oeuvres_chargees.liste_ecrire_oeuvres_chargees();
    vue.capter_oeuvres_supprimees.remplacer(r.oeuvres_supprimees);
    // Only the list's file: the collector would delete the files it names.
    ecrire_donnee(cle::capture_oeuvres_supprimees, r.oeuvres_supprimees.join(QString()));
}

void SuiviExposition::mur_modifie(int index)
{
    // A change to a wall that is not the current one needs no display; its elements are read when
    // it is shown.
    if (suspendu || index != exposition.index_mur_courant())
        return;
    const QString &mur = exposition.murs()[index].identifiant;
    pixmaps.clear();
    // Showing a wall empties the scene.
    index_valide = false;
    // Without a valid wall identifier the stored choice is deleted, not written empty, and the
    // logo takes the wall's place.
    if (mur.isEmpty() || !est_identifiant_mur(mur)) {
        supprimer_donnee(QLatin1String(cle::choix_du_mur));
        vue.affichage_du_logo();
    } else {
        ecrire_donnee(cle::choix_du_mur, mur);
        vue.afficher_mur();
    }
}

void SuiviExposition::terminer_rejeu()
{
    // Between replays the view makes and removes items itself.
    index_valide = false;
    vue.item_pixmap = nullptr;
    // The last hung artwork is taken to be the one with the highest identity number. Artworks
    // numbered 3, 7 and 5 give 7, whatever their stacking; on a tie the uppermost wins. With no
    // artwork the pointer stays null.
    quint64 dernier = 0;
    for (QGraphicsItem *item : vue.scene_expo->items(Qt::AscendingOrder)) {
        auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item);
        const quint64 numero = numero_identite(item->data(role_identite_item).toString());
        if (pixmap && numero >= dernier) {
            dernier = numero;
            vue.item_pixmap = pixmap;
        }
    }
    // New items must take identities the model has not given out yet, so numbering resumes from
    // its next one.
    vue.identites.reprendre_a(exposition.prochaine_identite());
    vue.identite_image_de_travail.clear();
    vue.selection_courante.clear();
    // The stored choice follows the wall shown, as the combo box will.
    if (est_identifiant_mur(vue.mur_affiche))
        ecrire_donnee(cle::choix_du_mur, vue.mur_affiche);
    pixmaps.clear();
    vue.viewport()->update();
    // Emitted last, so that receivers find the selection, the counter and the stored choice
    // already settled.
    Q_EMIT vue.mur_restaure(vue.mur_affiche);
}
