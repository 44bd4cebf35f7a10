/*
 * Converts between the live items of the wall view and a plain description of them, both ways.
 * Reading walks the scene and copies each item's content, placement and shadow, then the view's
 * lists, flags and identity counter. Restoring settles the wall first, rebuilds the items, puts
 * the lists back, and finally reads the view again to load the exhibition model. Identity and
 * details are stored on the item itself, so a rebuilt item can be described again.
 */
#include "etat_mur.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "exposition.h"
#include "fichier_exposition.h"
#include "identifiants_murs.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "types_panneaux.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QPen>

// An item without an effect, or with an effect other than a drop shadow, gives a default
// OmbreElement.
OmbreElement ombre_de(const QGraphicsItem *item)
{
    OmbreElement ombre;
    if (const auto *effet = qobject_cast<const QGraphicsDropShadowEffect *>(item->graphicsEffect())) {
        ombre.presente = true;
        ombre.rayon = effet->blurRadius();
        ombre.decalage = effet->offset();
        ombre.couleur = effet->color();
    }
    return ombre;
}

void poser_ombre(QGraphicsItem *item, const OmbreElement &ombre)
{
    // An absent shadow leaves the item as it is: an effect already set is not removed here.
    if (!ombre.presente)
        return;
    auto *effet = new OmbrePorteeBornee;
    effet->setBlurRadius(ombre.rayon);
    effet->setOffset(ombre.decalage);
    effet->setColor(ombre.couleur);
    // The item takes ownership of the effect and deletes the one it had before.
    item->setGraphicsEffect(effet);
}

// The caller owns the returned item until it is added to a scene. The pixmaps map belongs to the
// caller too and must live across calls for pictures to be shared.
QGraphicsItem *creer_item(const ElementMur &e, QHash<qint64, QPixmap> &pixmaps)
{
    QGraphicsItem *item = nullptr;
    switch (e.details.genre) {
    case GenreElement::oeuvre:
    case GenreElement::decoration: {
        // The key identifies the image data, not its content: copies of one QImage share a pixmap,
        // while the same file loaded twice gives two.
        auto trouve = pixmaps.find(e.image.cacheKey());
        if (trouve == pixmaps.end())
            trouve = pixmaps.insert(e.image.cacheKey(), QPixmap::fromImage(e.image));
        auto *pixmap = new MonGraphiquePixmapItemOeuvre(*trouve);
        pixmap->setTransformationMode(Qt::SmoothTransformation);
        pixmap->setFlag(QGraphicsItem::ItemIsFocusable);
        item = pixmap;
        break;
    }
    case GenreElement::panneau: {
        const int index = index_type_panneau(e.details.type_panneau);
        // Leaves before anything is allocated, and keeps the table access below in range.
        if (index < 0)
            return nullptr;
        auto *chemin = new QGraphicsPathItem(
            forme_panneau(e.details.taille_panneau, types_panneaux[index].arrondi, e.details.arrondi));
        // The pen is centred on the path, so a contour of 4 reaches 2 beyond the panel's own size
        // on each side.
        chemin->setPen(QPen(e.details.couleur_panneau, e.details.contour));
        chemin->setBrush(e.details.couleur_panneau);
        chemin->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item = chemin;
        break;
    }
    case GenreElement::texte: {
        auto *texte = new QGraphicsTextItem;
        texte->setPlainText(e.contenu);
        texte->setFont(e.police);
        texte->setDefaultTextColor(e.couleur_texte);
        texte->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
        item = texte;
        break;
    }
    }
    item->setData(role_identite_item, e.identite);
    definir_details_element(item, e.details);
    poser_ombre(item, e.ombre);
    item->setPos(e.position);
    // No transform origin is set, so scaling and rotation are done about the item's local (0, 0),
    // and the position is where that point stays at any angle.
    item->setScale(e.echelle);
    item->setRotation(e.rotation);
    item->setZValue(e.z);
    return item;
}

// Takes what follows the last underscore, or the whole text when there is none. A tail that is not
// a number gives 0.
quint64 numero_identite(const QString &identite)
{
    return identite.section(QLatin1Char('_'), -1).toULongLong();
}

std::optional<DetailsElement> details_element(const QGraphicsItem *item)
{
    const QVariant valeur = item->data(role_details_item);
    // A slot never filled holds an invalid QVariant, which converts to nothing and so ends here.
    if (!valeur.canConvert<DetailsElement>())
        return std::nullopt;
    return valeur.value<DetailsElement>();
}

void definir_details_element(QGraphicsItem *item, const DetailsElement &details)
{
    // The slot holds a copy: a later change to the caller's details reaches the item only through
    // another call.
    item->setData(role_details_item, QVariant::fromValue(details));
}

EtatMur etat_du_mur(MonGraphiqueVueMur &vue)
{
    EtatMur etat;
    etat.mur = vue.mur_affiche;
    // The last entry of an identity is its own (a register can be long).
    QHash<QString, const TripletRegistre *> inscrits;
    // The map points into the view's own register, which must not change while the items are being
    // read.
    for (const TripletRegistre &t : vue.liste_fondu_images_et_pixmap)
        inscrits.insert(t.identite, &t);
    // Bottom to top, so that adding the elements again in this order gives items of equal z the
    // same stacking.
    for (QGraphicsItem *item : vue.scene_expo->items(Qt::AscendingOrder)) {
        if (item->type() == MonGraphiquePixmapItemMur::Type || item->parentItem())
            continue;
        ElementMur e;
        e.identite = vue.identite_item(item);
        // An item that is not in the register keeps the default path and index.
        if (const TripletRegistre *t = inscrits.value(e.identite)) {
            e.chemin_original = t->chemin;
            e.index_registre = t->index.toInt();
        }
        const auto details = details_element(item);
        if (details) {
            e.details = *details;
        } else if (item->type() == QGraphicsTextItem::Type) {
            e.details.genre = GenreElement::texte;
        } else if (item->type() == MonGraphiquePixmapItemOeuvre::Type) {
            // Made without the view's methods: what it shows is all there is.
            e.details.genre = e.index_registre >= 0 ? GenreElement::oeuvre : GenreElement::decoration;
        } else {
            // Neither details nor a known class tell what this item is, so it is left out of the
            // description.
            continue;
        }
        // The cast gives null for any other class. A panel passes both tests untouched: its look
        // comes from its details alone.
        if (const auto *pixmap = qgraphicsitem_cast<const MonGraphiquePixmapItemOeuvre *>(item))
            e.image = pixmap->pixmap().toImage();
        if (const auto *texte = qgraphicsitem_cast<const QGraphicsTextItem *>(item)) {
            e.contenu = texte->toPlainText();
            e.police = texte->font();
            e.couleur_texte = texte->defaultTextColor();
        }
        e.position = item->pos();
        e.echelle = item->scale();
        e.rotation = item->rotation();
        e.z = item->zValue();
        e.ombre = ombre_de(item);
        etat.elements.push_back(e);
    }
    etat.pre_collecte = vue.liste_pre_collecte_images_oeuvres;
    etat.images_oeuvres = vue.liste_images_oeuvres;
    etat.identites_collectees = vue.liste_collecte_item_pixmap;
    etat.registre = vue.liste_fondu_images_et_pixmap;
    etat.identites_supprimees = vue.item_oeuvre_supprime;
    etat.prochaine_identite = vue.identites.prochaine();
    // Only the value 1 counts as pending; restoring writes back 1 or 0.
    etat.cadre_en_attente = vue.drapeau_cadre_noir_classique == 1;
    etat.sous_verre_en_attente = vue.drapeau_sous_verre_avec_bordure == 1;
    etat.oeuvres_chargees = vue.capter_oeuvres_chargees.liste();
    etat.oeuvres_supprimees = vue.capter_oeuvres_supprimees.liste();
    return etat;
}

void restaurer_etat_mur(MonGraphiqueVueMur &vue, const EtatMur &etat)
{
    MaScene *scene = vue.scene_expo;
    // One empty selection change rather than one per removed item.
    scene->clearSelection();
    bool fond_present = false;
    for (QGraphicsItem *item : scene->items())
        fond_present = fond_present || item->type() == MonGraphiquePixmapItemMur::Type;
    // The logo is an item of the wall class too, and mur_affiche is empty while it shows. A
    // description without a wall therefore matches a view showing the logo, and the logo stays.
    if (!fond_present || etat.mur != vue.mur_affiche) {
        if (etat.mur.isEmpty() || !est_identifiant_mur(etat.mur)) {
            supprimer_donnee(QLatin1String(cle::choix_du_mur));
            vue.affichage_du_logo();
        } else {
            // Written before the call because afficher_mur() reads the choice back from the data
            // directory. Like affichage_du_logo(), it clears the scene itself, so only the other
            // branch has items to delete.
            ecrire_donnee(cle::choix_du_mur, etat.mur);
            vue.afficher_mur();
        }
    } else {
        // The wall stays: it is the same picture, and the view keeps its zoom.
        // The stored choice follows it, as the combo box will.
        if (est_identifiant_mur(etat.mur))
            ecrire_donnee(cle::choix_du_mur, etat.mur);
        for (QGraphicsItem *item : scene->items())
            if (item->type() != MonGraphiquePixmapItemMur::Type && !item->parentItem()) {
                // Removing an item from the scene hands it back to the caller, hence the delete.
                // Children are skipped above because they go with their parent.
                scene->removeItem(item);
                delete item;
            }
    }
    // The item it pointed to may just have been deleted. The loop below sets it to the picture
    // with the highest identity number.
    vue.item_pixmap = nullptr;
    quint64 dernier = 0;
    QHash<qint64, QPixmap> pixmaps;
    for (const ElementMur &e : etat.elements) {
        QGraphicsItem *item = creer_item(e, pixmaps);
        if (!item)
            continue;
        scene->addItem(item);
        auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item);
        // What the item shows is what the file held: saved again without encoding.
        if (pixmap)
            retenir_encodage_image(pixmap->pixmap().toImage(), e.png_image);
        // With identities 3, 12 and 7 in that order, 12 is kept. The comparison accepts equality
        // so that a number of 0 can be chosen too.
        if (pixmap && numero_identite(e.identite) >= dernier) {
            dernier = numero_identite(e.identite);
            vue.item_pixmap = pixmap;
        }
    }
    vue.liste_pre_collecte_images_oeuvres = etat.pre_collecte;
    vue.liste_images_oeuvres = etat.images_oeuvres;
    vue.liste_collecte_item_pixmap = etat.identites_collectees;
    vue.liste_fondu_images_et_pixmap = etat.registre;
    vue.item_oeuvre_supprime = etat.identites_supprimees;
    vue.identites.reprendre_a(etat.prochaine_identite);
    vue.drapeau_cadre_noir_classique = etat.cadre_en_attente ? 1 : 0;
    vue.drapeau_sous_verre_avec_bordure = etat.sous_verre_en_attente ? 1 : 0;
    vue.identite_image_de_travail.clear();
    // The rebuilt items start unselected, so the remembered selection is emptied as well.
    vue.selection_courante.clear();
    vue.capter_oeuvres_chargees.remplacer(etat.oeuvres_chargees);
    vue.capter_oeuvres_chargees.liste_ecrire_oeuvres_chargees();
    vue.capter_oeuvres_supprimees.remplacer(etat.oeuvres_supprimees);
    // Only the list's file: writing it through the collector would delete the
    // files of its names, and a description (an opened file) says nothing of
    // what to delete.
    ecrire_donnee(cle::capture_oeuvres_supprimees, etat.oeuvres_supprimees.join(QString()));
    // Loaded from the view rather than from etat, so the model holds only items that were really
    // made: a panel skipped above is absent from it. This must come after the lists and flags are
    // back, since etat_du_mur() reads them.
    vue.exposition().charger(etat_du_mur(vue));
    vue.viewport()->update();
    Q_EMIT vue.mur_restaure(vue.mur_affiche);
}
