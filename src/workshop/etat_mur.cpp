/*
 * Takes a full description of the wall shown by a view and rebuilds the view from such a
 * description. Capturing walks the scene's items from bottom to top, joins them by identity to the
 * register of artworks, and copies the view's lists and flags. Restoring changes the wall only if
 * it must, recreates the items in the same order, then puts the lists back and signals the end.
 * What an item's graphics cannot tell, such as its kind or panel type, travels in a details record
 * kept in the item's data. The remaining functions translate kinds, treatments and panel types to
 * and from fixed identifiers.
 */
#include "etat_mur.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "fichier_exposition.h"
#include "identifiants_murs.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "reglages.h"
#include "traitement_image_oeuvre.h"
#include "types_panneaux.h"

#include <QGraphicsDropShadowEffect>
#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QHash>
#include <QPen>

namespace {

// Pairs an identifier that does not depend on the language with the label a user sees, which may
// be translated.
struct CorrespondanceTraitement
{
    const char *identifiant;
    const char *libelle;
};
constexpr CorrespondanceTraitement traitements[] = {
    {"photo_brute", libelle::photo_brute},
    {"cadre_noir_classique", libelle::cadre_noir_classique},
    {"sous_verre_bordure", libelle::sous_verre_bordure},
    {"toile_peinte", libelle::toile_peinte},
};

bool memes_details(const DetailsElement &a, const DetailsElement &b)
{
    return a.genre == b.genre && a.image_intermediaire == b.image_intermediaire &&
           a.traitement == b.traitement && a.reglages == b.reglages && a.type_panneau == b.type_panneau &&
           a.taille_panneau == b.taille_panneau && a.couleur_panneau == b.couleur_panneau &&
           a.contour == b.contour && a.arrondi == b.arrondi && a.ressource == b.ressource;
}

bool memes_elements(const ElementMur &a, const ElementMur &b)
{
    // The comparison stops at the first difference, so the pictures, compared by their content,
    // are reached only when the cheaper values before them agree.
    return memes_details(a.details, b.details) && a.identite == b.identite && a.position == b.position &&
           a.echelle == b.echelle && a.rotation == b.rotation && a.z == b.z && a.ombre == b.ombre &&
           a.image == b.image && a.chemin_original == b.chemin_original &&
           a.index_registre == b.index_registre && a.contenu == b.contenu && a.police == b.police &&
           a.couleur_texte == b.couleur_texte;
}

OmbreElement ombre_de(const QGraphicsItem *item)
{
    OmbreElement ombre;
    // An item with no effect, or with one of another class, is described as having no shadow.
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
    if (!ombre.presente)
        return;
    // A graphics effect belongs to a single item, which takes ownership of it, so each item gets a
    // new one.
    auto *effet = new OmbrePorteeBornee;
    effet->setBlurRadius(ombre.rayon);
    effet->setOffset(ombre.decalage);
    effet->setColor(ombre.couleur);
    item->setGraphicsEffect(effet);
}

// The item an element describes, not yet on a scene; nothing for a panel of
// unknown type. Items showing the same picture share one pixmap, made once.
QGraphicsItem *creer_item(const ElementMur &e, QHash<qint64, QPixmap> &pixmaps)
{
    QGraphicsItem *item = nullptr;
    switch (e.details.genre) {
    case GenreElement::oeuvre:
    case GenreElement::decoration: {
        // Copies of a QImage that still share their data have the same cache key, so elements
        // holding the same picture find the pixmap made for the first of them.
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
        // Left before anything is allocated; restaurer_etat_mur skips the element and goes on with
        // the others.
        if (index < 0)
            return nullptr;
        auto *chemin = new QGraphicsPathItem(
            forme_panneau(e.details.taille_panneau, types_panneaux[index].arrondi, e.details.arrondi));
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
    // The identity and details must be put back on the item: etat_du_mur reads them from there at
    // the next capture.
    item->setData(role_identite_item, e.identite);
    definir_details_element(item, e.details);
    poser_ombre(item, e.ombre);
    item->setPos(e.position);
    item->setScale(e.echelle);
    item->setRotation(e.rotation);
    item->setZValue(e.z);
    return item;
}

quint64 numero_identite(const QString &identite)
{
    // Takes what follows the last underscore: "a_b_12" gives 12. Text that is not a number gives
    // 0.
    return identite.section(QLatin1Char('_'), -1).toULongLong();
}

} // namespace

QString identifiant_genre(GenreElement genre)
{
    switch (genre) {
    case GenreElement::oeuvre:
        return QStringLiteral("oeuvre");
    case GenreElement::panneau:
        return QStringLiteral("panneau");
    case GenreElement::texte:
        return QStringLiteral("texte");
    case GenreElement::decoration:
        return QStringLiteral("decoration");
    }
    return {};
}

std::optional<GenreElement> genre_de_identifiant(const QString &identifiant)
{
    // The search goes through identifiant_genre, so the two directions cannot disagree. A new kind
    // must be added to this list as well as to that switch, or its identifier will not be
    // recognised.
    for (GenreElement g :
         {GenreElement::oeuvre, GenreElement::panneau, GenreElement::texte, GenreElement::decoration})
        if (identifiant_genre(g) == identifiant)
            return g;
    return std::nullopt;
}

QString identifiant_traitement_de_libelle(const QString &libelle_traduit)
{
    for (const auto &t : traitements)
        if (est_libelle(libelle_traduit, t.libelle) || libelle_traduit == QLatin1String(t.libelle))
            return QLatin1String(t.identifiant);
    return {};
}

bool est_identifiant_traitement(const QString &identifiant)
{
    // An empty identifier is accepted: it is also what identifiant_traitement_de_libelle gives for
    // a label outside the table.
    if (identifiant.isEmpty())
        return true;
    for (const auto &t : traitements)
        if (identifiant == QLatin1String(t.identifiant))
            return true;
    return false;
}

QString identifiant_type_panneau(int index_type)
{
    if (index_type < 0 || index_type >= nombre_types_panneaux)
        return {};
    // The identifier is cut out of the icon's file name: "image_abc.png" gives "abc". Renaming an
    // icon therefore changes the identifier of its panel type.
    QString nom = QLatin1String(types_panneaux[index_type].icone);
    nom.remove(QLatin1String("image_"));
    nom.chop(int(qstrlen(".png")));
    return nom;
}

int index_type_panneau(const QString &identifiant)
{
    // An empty identifier never matches, and an unknown one gives -1, which creer_item takes as a
    // reason to make no item.
    for (int i = 0; i < nombre_types_panneaux; ++i)
        if (!identifiant.isEmpty() && identifiant_type_panneau(i) == identifiant)
            return i;
    return -1;
}

ReglagesTraitement lire_reglages_traitement()
{
    // Each number comes from the stored settings, or from the setting's starting value when none
    // can be read, so the record is always complete.
    ReglagesTraitement r;
    r.baguette = reglage::largeur_baguette_cadre.lire().value_or(reglage::largeur_baguette_cadre.depart);
    r.epaisseur = reglage::epaisseur_cadre_ou_toile.lire().value_or(reglage::epaisseur_cadre_ou_toile.depart);
    const auto texte = lire_texte(cle::largeur_couleur_bordure_oeuvre);
    // A colour that was never stored and one that cannot be parsed both end in the default.
    const CouleurRgb c =
        (texte ? lire_couleur_bordure(*texte) : std::nullopt).value_or(couleur_bordure_par_defaut);
    r.couleur_bordure = QColor(c[0], c[1], c[2]);
    r.largeur_bordure =
        reglage::largeur_bordure_sous_verre.lire().value_or(reglage::largeur_bordure_sous_verre.depart);
    r.hauteur_bordure =
        reglage::hauteur_bordure_sous_verre.lire().value_or(reglage::hauteur_bordure_sous_verre.depart);
    const auto marque = lire_texte(cle::reflet_sur_oeuvre);
    // Without a stored mark there is no reflection.
    r.reflet = marque && est_marque_reflet(*marque);
    r.intensite_reflet = reglage::intensite_reflet.lire().value_or(reglage::intensite_reflet.depart);
    return r;
}

std::optional<DetailsElement> details_element(const QGraphicsItem *item)
{
    const QVariant valeur = item->data(role_details_item);
    // An item that was never given details holds an invalid variant, which cannot be converted and
    // gives nothing.
    if (!valeur.canConvert<DetailsElement>())
        return std::nullopt;
    return valeur.value<DetailsElement>();
}

void definir_details_element(QGraphicsItem *item, const DetailsElement &details)
{
    item->setData(role_details_item, QVariant::fromValue(details));
}

bool memes_etats(const EtatMur &a, const EtatMur &b)
{
    if (a.elements.size() != b.elements.size())
        return false;
    // Elements are compared place by place, so the same items stacked in another order make a
    // different state.
    for (int i = 0; i < a.elements.size(); ++i)
        if (!memes_elements(a.elements[i], b.elements[i]))
            return false;
    return a.mur == b.mur && a.pre_collecte == b.pre_collecte && a.images_oeuvres == b.images_oeuvres &&
           a.identites_collectees == b.identites_collectees && a.registre == b.registre &&
           a.identites_supprimees == b.identites_supprimees && a.prochaine_identite == b.prochaine_identite &&
           a.cadre_en_attente == b.cadre_en_attente && a.sous_verre_en_attente == b.sous_verre_en_attente &&
           a.oeuvres_chargees == b.oeuvres_chargees && a.oeuvres_supprimees == b.oeuvres_supprimees;
}

EtatMur etat_du_mur(MonGraphiqueVueMur &vue)
{
    EtatMur etat;
    etat.mur = vue.mur_affiche;
    // The last entry of an identity is its own (a register can be long).
    QHash<QString, const TripletRegistre *> inscrits;
    // The table holds pointers into the view's register, which must not change while it is in use.
    // A later entry replaces an earlier one of the same identity.
    for (const TripletRegistre &t : vue.liste_fondu_images_et_pixmap)
        inscrits.insert(t.identite, &t);
    // Items of equal z are stacked in the order they were added, so listing them from the bottom
    // up lets a restoration rebuild the same stacking.
    for (QGraphicsItem *item : vue.scene_expo->items(Qt::AscendingOrder)) {
        // The wall's picture is described by its identifier alone, and a child item is part of its
        // parent rather than an element.
        if (item->type() == MonGraphiquePixmapItemMur::Type || item->parentItem())
            continue;
        ElementMur e;
        e.identite = vue.identite_item(item);
        if (const TripletRegistre *t = inscrits.value(e.identite)) {
            e.chemin_original = t->chemin;
            e.index_registre = t->index.toInt();
        }
        const auto details = details_element(item);
        // Recorded details come first. Without them the kind is deduced from the item's class, a
        // picture with a register index of 0 or more being an artwork. An item of another class
        // without details is left out of the description.
        if (details) {
            e.details = *details;
        } else if (item->type() == QGraphicsTextItem::Type) {
            e.details.genre = GenreElement::texte;
        } else if (item->type() == MonGraphiquePixmapItemOeuvre::Type) {
            // Made without the view's methods: what it shows is all there is.
            e.details.genre = e.index_registre >= 0 ? GenreElement::oeuvre : GenreElement::decoration;
        } else {
            continue;
        }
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
    // The lists are copied whole rather than rebuilt from the items found above.
    etat.pre_collecte = vue.liste_pre_collecte_images_oeuvres;
    etat.images_oeuvres = vue.liste_images_oeuvres;
    etat.identites_collectees = vue.liste_collecte_item_pixmap;
    etat.registre = vue.liste_fondu_images_et_pixmap;
    etat.identites_supprimees = vue.item_oeuvre_supprime;
    etat.prochaine_identite = vue.identites.prochaine();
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
    // The scene may be showing something other than a wall, so the wall's name alone does not
    // prove that its picture is there.
    bool fond_present = false;
    for (QGraphicsItem *item : scene->items())
        fond_present = fond_present || item->type() == MonGraphiquePixmapItemMur::Type;
    if (!fond_present || etat.mur != vue.mur_affiche) {
        // With no wall, or one whose identifier is not recognised, the stored choice is erased and
        // the logo takes the wall's place. The elements are still created further down.
        if (etat.mur.isEmpty() || !est_identifiant_mur(etat.mur)) {
            supprimer_donnee(QLatin1String(cle::choix_du_mur));
            vue.affichage_du_logo();
        } else {
            ecrire_donnee(cle::choix_du_mur, etat.mur);
            vue.afficher_mur();
        }
    } else {
        // The wall stays: it is the same picture, and the view keeps its zoom.
        // The stored choice follows it, as the combo box will.
        if (est_identifiant_mur(etat.mur))
            ecrire_donnee(cle::choix_du_mur, etat.mur);
        // items() returns a separate list, so the scene can be changed during the loop. It starts
        // from the top, where children normally come before their parent: they are passed over
        // first and then go with it.
        for (QGraphicsItem *item : scene->items())
            if (item->type() != MonGraphiquePixmapItemMur::Type && !item->parentItem()) {
                // removeItem hands the item back to the caller, who must then delete it.
                scene->removeItem(item);
                delete item;
            }
    }
    // The former pointer may refer to an item that is gone. The loop below gives it the picture
    // with the highest identity number: of 3, 7 and 5, the one numbered 7.
    vue.item_pixmap = nullptr;
    quint64 dernier = 0;
    QHash<qint64, QPixmap> pixmaps;
    for (const ElementMur &e : etat.elements) {
        QGraphicsItem *item = creer_item(e, pixmaps);
        if (!item)
            continue;
        // The scene owns the item from here on.
        scene->addItem(item);
        auto *pixmap = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item);
        // What the item shows is what the file held: saved again without encoding.
        if (pixmap)
            retenir_encodage_image(pixmap->pixmap().toImage(), e.png_image);
        // The test accepts equality so that a picture numbered 0 can be chosen too; between equal
        // numbers the later one wins.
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
    // The numbering resumes where the description left it, after the recreated items have taken
    // their recorded identities.
    vue.identites.reprendre_a(etat.prochaine_identite);
    vue.drapeau_cadre_noir_classique = etat.cadre_en_attente ? 1 : 0;
    vue.drapeau_sous_verre_avec_bordure = etat.sous_verre_en_attente ? 1 : 0;
    // Both refer to what was shown before the restoration, so neither may outlive it.
    vue.identite_image_de_travail.clear();
    vue.selection_courante.clear();
    vue.capter_oeuvres_chargees.remplacer(etat.oeuvres_chargees);
    vue.capter_oeuvres_chargees.liste_ecrire_oeuvres_chargees();
    vue.capter_oeuvres_supprimees.remplacer(etat.oeuvres_supprimees);
    // Only the list's file: writing it through the collector would delete the
    // files of its names, and a description (an opened file) says nothing of
    // what to delete.
    ecrire_donnee(cle::capture_oeuvres_supprimees, etat.oeuvres_supprimees.join(QString()));
    vue.viewport()->update();
    // Emitted last, so that a listener finds the items, lists and flags already in place.
    Q_EMIT vue.mur_restaure(vue.mur_affiche);
}
