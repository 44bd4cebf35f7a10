// Artworks on the wall: hanging, the register of their source images,
// selection, treatment and deletion.

#include "acces_donnees.h"
#include "apercu_oeuvre.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "fichier_ordinaire.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "redimensionnement_oeuvre.h"
#include "reglages.h"
#include "signalement.h"
#include "traduction.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QGraphicsEffect>
#include <QGraphicsTextItem>

namespace {

// QGraphicsItem::data() is keyed by a plain int, so the identity is kept in the item itself and
// goes away with it; no separate map from pointers to names has to be kept in step.
constexpr int role_identite = 0x746f6c; // item data slot holding the identity

// The name comes from type(), so a class is told apart only if it reports its own Type; one that
// keeps the base value falls to the default. The result seeds the identity made in
// identite_item(), so changing a string here changes the names seen in the register and the log.
// The item must not be null.
QString nom_classe_item(const QGraphicsItem *item)
{
    switch (item->type()) {
    case MonGraphiquePixmapItemOeuvre::Type:
        return QStringLiteral("MonGraphiquePixmapItemOeuvre");
    case MonGraphiquePixmapItemMur::Type:
        return QStringLiteral("MonGraphiquePixmapItemMur");
    case QGraphicsPixmapItem::Type:
        return QStringLiteral("QGraphicsPixmapItem");
    case QGraphicsTextItem::Type:
        return QStringLiteral("QGraphicsTextItem");
    case QGraphicsPathItem::Type:
        return QStringLiteral("QGraphicsPathItem");
    case QGraphicsRectItem::Type:
        return QStringLiteral("QGraphicsRectItem");
    default:
        return QStringLiteral("QGraphicsItem");
    }
}

} // namespace

// The identity is made on first demand and then read back, so repeated calls for one item give the
// same text. An item that was not hung by widget_image_oeuvre() therefore still gets a name the
// first time it is selected or deleted.
QString MonGraphiqueVueMur::identite_item(QGraphicsItem *item)
{
    QString identite = item->data(role_identite).toString();
    if (identite.isEmpty()) {
        identite = identites.nouvelle(nom_classe_item(item));
        item->setData(role_identite, identite);
    }
    return identite;
}

std::optional<int> MonGraphiqueVueMur::taille_intermediaire() const
{
    // Absence is tested first because it is no error: a setting that was not stored gives the
    // default, while one that is stored but unusable gives an empty result, on which the callers
    // give up.
    if (!donnee_presente(QLatin1String(reglage::taille_intermediaire.cle)))
        return reglage::taille_intermediaire.depart;
    // The configuration offers 600 to 1600; anything else is a damaged value.
    return reglage::taille_intermediaire.lire();
}

void MonGraphiqueVueMur::afficher_image_oeuvre()
{
    // With no path stored, or an empty one, there is nothing to hang, and the method leaves
    // without a message; the later failures are signalled.
    const auto chemin = lire_texte(cle::chemin_image_oeuvre);
    if (!chemin || chemin->isEmpty())
        return;
    // Reading a FIFO or a device would block the interface, or never end;
    // whatever cannot be read is said in the status bar.
    if (const auto raison = raison_image_illisible(*chemin)) {
        signaler_echec(traduire("L'oeuvre n'a pas été accrochée : %1 (%2)").arg(*raison, *chemin));
        return;
    }
    const auto taille = taille_intermediaire();
    if (!taille) {
        signaler_echec(
            traduire("L'oeuvre n'a pas été accrochée : la taille intermédiaire enregistrée n'est pas "
                     "un nombre de 600 à 1600"));
        return;
    }
    // The result is the path of the picture to hang: a small source may be shown from its own
    // file, otherwise from the working copy written at the path given last.
    const auto a_montrer =
        redimensionnement_image_oeuvre(*chemin, *taille, chemin_donnees(fichier_travail::image_oeuvre));
    // The order of the test matters: a_montrer is dereferenced only once it is known to hold a
    // path.
    if (!a_montrer || !widget_image_oeuvre(*a_montrer)) {
        signaler_echec(
            traduire("L'oeuvre n'a pas été accrochée : image illisible, abîmée ou trop grande (%1)")
                .arg(*chemin));
        return;
    }
    // item_pixmap is the item widget_image_oeuvre() has just hung, so this may be read only after
    // that call has returned true.
    const QRectF cadre = item_pixmap->boundingRect();
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Taille initiale en pixels de l'oeuvre chargée et adaptée à la vue : %1x%2\n")
            .arg(int(cadre.width()))
            .arg(int(cadre.height())));
}

// Serves both a first hanging and the return of a treated image. False means that nothing was
// added to the scene and that item_pixmap, the register and the flags are untouched, which is what
// lets traitement_de_l_oeuvre() put the old items back.
bool MonGraphiqueVueMur::widget_image_oeuvre(const QString &image)
{
    const QString ombre = lire_texte(cle::ombre_portee_sur_oeuvre).value_or(QString());
    QPixmap source;
    // The check is made here too because the treatment passes its own working file, which has not
    // gone through raison_image_illisible().
    if (est_fichier_ordinaire(image))
        source.load(image);
    // A small source is hung from its own file; should Qt not read its
    // format, the copy the image library just wrote serves.
    if (source.isNull() && image != chemin_donnees(fichier_travail::image_oeuvre))
        source.load(chemin_donnees(fichier_travail::image_oeuvre));
    if (source.isNull())
        return false;
    // The picture is fitted into a 400 x 400 square with its proportions kept: 1600 x 800 becomes
    // 400 x 200. A smaller one is enlarged, so 100 x 50 gives 400 x 200 as well.
    const QPixmap pixmap = source.scaled(400, 400, Qt::KeepAspectRatio, Qt::SmoothTransformation);

    // Until addItem() the item belongs to no scene and has no parent, so a way out before that
    // point must delete it.
    auto *item = new MonGraphiquePixmapItemOeuvre(pixmap);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setFlag(QGraphicsItem::ItemIsFocusable);
    item->setPos(10, 10);
    identite_item(item);
    capter_commandes_tolvani.journaliser(traduire("(* Traitement) L'oeuvre est à l'origine placée aux "
                                                  "coordonnées 10 (en x), 10 (en y), dans la vue\n"));
    // The shadow is put on before the item joins the scene; if it fails, deleting the item is all
    // the cleaning up there is.
    if (est_libelle(ombre, libelle::ombre_portee_oeuvre) && !ombrage_oeuvre(item)) {
        delete item;
        return false;
    }

    // From here the scene owns the item.
    scene_expo->addItem(item);
    // Must come before pre_selection_oeuvre(), which takes the identity to register from
    // item_pixmap.
    item_pixmap = item;
    pre_selection_oeuvre();
    show();
    // Both flags fall with each hanging. The treatment raises its own after this method has
    // returned; raised earlier, it would be lost here.
    drapeau_cadre_noir_classique = 0;
    drapeau_sous_verre_avec_bordure = 0;
    return true;
}

// Adds one path and one identity to the accumulated lists, then builds the register anew from the
// whole of them instead of appending to it. selection_changee() later uses this register to get
// from an item back to its source.
void MonGraphiqueVueMur::pre_selection_oeuvre()
{
    const QString chemin = lire_texte(cle::chemin_image_oeuvre).value_or(QString());
    liste_pre_collecte_images_oeuvres << chemin;
    liste_images_oeuvres =
        images_hors_repertoire_donnees(liste_pre_collecte_images_oeuvres, chemin_tempo_system_exploit);
    liste_collecte_item_pixmap << identite_item(item_pixmap);
    liste_fondu_images_et_pixmap = construire_registre(liste_collecte_item_pixmap, liste_images_oeuvres);
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Chemin image (oeuvre) chargée : %1\n").arg(chemin));

    // The whole register is handed over at each hanging, not just the new entry, and then written
    // in one go.
    for (const TripletRegistre &triplet : liste_fondu_images_et_pixmap)
        capter_oeuvres_chargees.liste_capter_oeuvres_chargees(triplet.chemin + QLatin1Char('\n'));
    capter_oeuvres_chargees.liste_ecrire_oeuvres_chargees();
}

void MonGraphiqueVueMur::selection_changee()
{
    selection_courante = scene_expo->selectedItems();
    if (selection_courante.isEmpty())
        return;
    // With several items selected, only the first in the list decides the working image and the
    // stored index.
    const QString identite = identite_item(selection_courante.first());
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Item image sélectionné dans la vue : %1\n").arg(identite));

    for (const TripletRegistre &triplet : liste_fondu_images_et_pixmap) {
        if (triplet.identite != identite)
            continue;
        const auto taille = taille_intermediaire();
        // The source may have been replaced since it was hung.
        if (!taille || !est_fichier_ordinaire(triplet.chemin))
            return;
        // The working image: the source at intermediate size, or its RGB copy.
        if (!redimensionnement_image_oeuvre(triplet.chemin, *taille,
                                            chemin_donnees(fichier_travail::image_oeuvre_selectionnee)))
            return;
        capter_commandes_tolvani.journaliser(
            traduire("(* Traitement) Chemin image (oeuvre) sélectionné dans la vue : %1\n")
                .arg(triplet.chemin));
        const bool drapeau = drapeau_cadre_noir_classique == 1 || drapeau_sous_verre_avec_bordure == 1;
        // The index is written last: if the size is damaged, the source gone or the resizing
        // fails, the one stored before stays.
        ecrire_donnee(cle::selection_index_oeuvre_ds_scene,
                      QString::number(index_selection_a_ecrire(triplet.index.toInt(), drapeau)));
        return;
    }
}

void MonGraphiqueVueMur::traitement_de_l_oeuvre()
{
    capter_commandes_tolvani.journaliser(
        traduire("(* Action/Traitement) Appliquer les changements sur l'oeuvre sélectionnée\n"));

    // The selected items come off the wall, but stay alive until the treated
    // image hangs: should anything fail, they go back exactly as they were.
    const QList<QGraphicsItem *> retires = scene_expo->selectedItems();
    for (QGraphicsItem *item : retires)
        scene_expo->removeItem(item);
    auto remettre = [&] {
        for (QGraphicsItem *item : retires)
            scene_expo->addItem(item);
    };

    // A medium that matches neither label leaves reussi true, so the working image is hung again
    // without a frame.
    const QString media = lire_texte(cle::choix_media_oeuvre).value_or(QString());
    Traitement_Image_Oeuvre traitement;
    bool reussi = true;
    if (est_libelle(media, libelle::cadre_noir_classique))
        reussi = traitement.cadre_noir_classique();
    else if (est_libelle(media, libelle::sous_verre_bordure))
        reussi = traitement.sous_verre_avec_bordure();

    // Nothing is hung if the treatment failed. The picture comes from the working file that
    // selection_changee() writes for the selected artwork.
    if (!reussi || !widget_image_oeuvre(chemin_donnees(fichier_travail::image_oeuvre_selectionnee))) {
        remettre();
        capter_commandes_tolvani.journaliser(traduire(
            "(* Traitement) Le traitement de l'oeuvre n'a pas pu être appliqué ; l'oeuvre reste en place\n"));
        signaler_echec(
            traduire("Le traitement de l'oeuvre n'a pas pu être appliqué ; l'oeuvre reste en place"));
        return;
    }
    // removeItem() gave these items back to the caller, so they are freed here. By now item_pixmap
    // points to the new item, even if the old one was among them.
    qDeleteAll(retires);

    if (est_libelle(media, libelle::cadre_noir_classique))
        drapeau_cadre_noir_classique = 1;
    else if (est_libelle(media, libelle::sous_verre_bordure))
        drapeau_sous_verre_avec_bordure = 1;
}

void MonGraphiqueVueMur::supprimer_image_oeuvre()
{
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    for (QGraphicsItem *item : selection) {
        const QString identite = identite_item(item);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Suppression de l'item sélectionné, c'est à dire %1 de la vue\n")
                .arg(identite));
        scene_expo->removeItem(item);
        // The list of deleted identities grows over successive deletions, and the paths reported
        // below are worked out from all of it.
        item_oeuvre_supprime << identite;
        // Forgets the pointer before the item is freed, so that item_pixmap does not outlive what
        // it points to.
        if (item == item_pixmap)
            item_pixmap = nullptr;
        delete item;
    }
    if (selection.isEmpty())
        return;
    for (const QString &chemin : chemins_supprimes(liste_fondu_images_et_pixmap, item_oeuvre_supprime))
        capter_oeuvres_supprimees.liste_capter_oeuvres_supprimees(chemin + QLatin1Char('\n'));
    capter_oeuvres_supprimees.liste_ecrire_oeuvres_supprimees();
}
