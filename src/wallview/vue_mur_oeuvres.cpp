// Artworks on the wall: hanging, the register of their source images,
// selection, treatment and deletion.

#include "acces_donnees.h"
#include "apercu_image.h"
#include "apercu_oeuvre.h"
#include "capture_exposition.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "curseur_occupe.h"
#include "diagnostics.h"
#include "dialogues.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fichier_ordinaire.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "place_libre.h"
#include "placement_copie_traitee.h"
#include "redimensionnement_oeuvre.h"
#include "reglages.h"
#include "signalement.h"
#include "taille_reelle_oeuvre.h"
#include "tailles_oeuvres.h"
#include "traduction.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QFile>
#include <QGraphicsEffect>
#include <QGraphicsTextItem>
#include <QImageReader>

namespace {

// Decided by type(), so an item class without its own case falls back to QGraphicsItem. The name
// is what identite_item() builds a new identity from.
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

// The file's bytes when it is a compressed PNG: the program's working copies
// are written uncompressed, and would make an exhibition file ten times larger.
QByteArray octets_png(const QString &chemin, const QSize &taille)
{
    // One and a half bytes per pixel, half of what raw RGB takes: a picture of 400 x 300 may weigh
    // 180,000 bytes, while its uncompressed copy needs 360,000 and is turned away. The product is
    // computed in 64 bits so that large pictures do not overflow.
    const qint64 taille_maximale = qint64(taille.width()) * taille.height() * 3 / 2;
    QFile fichier(chemin);
    // The ordinary-file test comes before open(), which could block on a FIFO.
    if (!est_fichier_ordinaire(chemin) || fichier.size() > taille_maximale ||
        !fichier.open(QIODevice::ReadOnly))
        return {};
    // Bounded again, should the file have grown since its size was read. Contents without the PNG
    // signature, a JPEG source for instance, give an empty array.
    const QByteArray octets = fichier.read(taille_maximale);
    return octets.startsWith("\x89PNG\r\n\x1a\n") ? octets : QByteArray();
}

} // namespace

// Given on first request and kept in the item's own data, so later calls return the same identity.
// The register, the working image and the deletions all refer to items by this string rather than
// by pointer, which lets them outlive the item.
QString MonGraphiqueVueMur::identite_item(QGraphicsItem *item)
{
    QString identite = item->data(role_identite_item).toString();
    if (identite.isEmpty()) {
        identite = identites.nouvelle(nom_classe_item(item));
        item->setData(role_identite_item, identite);
    }
    return identite;
}

// Two different absences: a setting never written gives the default, while one that is present but
// cannot be accepted gives nullopt. Callers must refuse the latter rather than put a size of their
// own in its place.
std::optional<int> MonGraphiqueVueMur::taille_intermediaire() const
{
    if (!donnee_presente(QLatin1String(reglage::taille_intermediaire.cle)))
        return reglage::taille_intermediaire.depart;
    // The configuration offers 600 to 1600; anything else is a damaged value.
    return reglage::taille_intermediaire.lire();
}

// Hangs the picture named in the data file. Each check returns before anything is added to the
// scene, so a refusal at any point leaves the wall as it was; a missing or empty path is ignored
// without a message.
void MonGraphiqueVueMur::afficher_image_oeuvre()
{
    const auto chemin = lire_texte(cle::chemin_image_oeuvre);
    if (!chemin || chemin->isEmpty())
        return;
    if (const auto raison = raison_chemin_refuse(*chemin)) {
        signaler_echec(traduire("L'oeuvre n'a pas été accrochée : %1").arg(*raison));
        return;
    }
    // Reading a FIFO or a device would block the interface, or never end;
    // whatever cannot be read is said in the status bar.
    if (const auto raison = raison_image_illisible(*chemin)) {
        signaler_echec(traduire("L'oeuvre n'a pas été accrochée : %1 (%2)").arg(*raison, *chemin));
        return;
    }
    // The upright size, since its ratio goes to the dialog: 3000 x 2000 pixels give 1.5. An empty
    // size is refused here, which also keeps that division away from a zero height.
    const auto pixels = taille_image_redressee(*chemin);
    if (!pixels || pixels->isEmpty()) {
        signaler_echec(
            traduire("L'oeuvre n'a pas été accrochée : image illisible, abîmée ou trop grande (%1)")
                .arg(*chemin));
        return;
    }
    // Asked before the busy cursor: the user takes the time he needs.
    const auto taille_cm = Dialogues::courant().taille_oeuvre(
        window(), traduire("Taille réelle de l'oeuvre"),
        traduire("Largeur et hauteur de l'image de l'oeuvre, sans cadre, en centimètres :"),
        taille_proposee_oeuvre(*chemin, *pixels), double(pixels->width()) / pixels->height());
    if (!taille_cm) {
        signaler_echec(traduire("L'oeuvre n'a pas été accrochée : la taille réelle n'a pas été donnée"));
        return;
    }
    // Checked before retenir_taille(), so that a refused size is not kept and offered again for
    // the same file.
    for (const double cote : {taille_cm->width(), taille_cm->height()}) {
        if (const auto raison = raison_cote_refuse(cote)) {
            signaler_echec(traduire("L'oeuvre n'a pas été accrochée : %1").arg(*raison));
            return;
        }
    }
    // Failing to remember the size only costs the next proposal; the hanging goes on.
    if (!retenir_taille(*chemin, *taille_cm))
        diagnostic(QStringLiteral("Taille réelle de l'oeuvre non retenue : %1").arg(*chemin));
    CurseurOccupe occupe;
    const auto taille = taille_intermediaire();
    if (!taille) {
        signaler_echec(
            traduire("L'oeuvre n'a pas été accrochée : la taille intermédiaire enregistrée n'est pas "
                     "un nombre de 600 à 1600"));
        return;
    }
    // The path returned is the one to show, and it may be the source itself instead of the working
    // copy. widget_image_oeuvre() handles both.
    const auto a_montrer =
        redimensionnement_image_oeuvre(*chemin, *taille, chemin_donnees(fichier_travail::image_oeuvre));
    if (!a_montrer || !widget_image_oeuvre(*a_montrer, *taille_cm)) {
        signaler_echec(
            traduire("L'oeuvre n'a pas été accrochée : image illisible, abîmée ou trop grande (%1)")
                .arg(*chemin));
        return;
    }
    // item_pixmap was set by the hanging that just succeeded. boundingRect() is in the item's own
    // coordinates, so the logged size is that of the pixmap before the item's scale.
    const QRectF cadre = item_pixmap->boundingRect();
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Taille initiale en pixels de l'oeuvre chargée et adaptée à la vue : %1x%2\n")
            .arg(int(cadre.width()))
            .arg(int(cadre.height())));
}

// Turns a picture and its real width into an item at the right scale. Take a source of 1200 x 800,
// 60 cm wide, on a wall shown at 4 pixels per cm: it needs 240 x 160 pixels. With a pixmap 400
// pixels wide, the item's scale is 240 / 400 = 0.6.
bool MonGraphiqueVueMur::widget_image_oeuvre(const QString &image, std::optional<QSizeF> taille_cm)
{
    // Read without the pixmap cache: it knows files by name and second, and
    // the working copy is rewritten under the same name for every artwork.
    const auto lire = [](const QString &chemin) { return QPixmap::fromImage(QImage(chemin)); };
    QPixmap source;
    QString chemin_lu = image;
    if (est_fichier_ordinaire(image))
        source = lire(image);
    // A small source is hung from its own file; should Qt not read its
    // format, the copy the image library just wrote serves.
    if (source.isNull() && image != chemin_donnees(fichier_travail::image_oeuvre)) {
        chemin_lu = chemin_donnees(fichier_travail::image_oeuvre);
        source = lire(chemin_lu);
    }
    if (source.isNull())
        return false;
    DetailsElement details;
    details.genre = GenreElement::oeuvre;
    // Kept with the item: it stands for the source should that go missing.
    details.image_intermediaire = source.toImage();
    details.png_intermediaire = octets_png(chemin_lu, details.image_intermediaire.size());

    // The picture's width is the width given; its height follows its own ratio.
    const MesuresMur mesures = mesures_affichees();
    const QSizeF reelle = taille_cm.value_or(taille_par_defaut(source.size()));
    const double largeur_px = reelle.width() * mesures.echelle;
    const QSizeF besoin(largeur_px, largeur_px * source.height() / source.width());
    const QSize cote = taille_pixmap_oeuvre(source.size(), besoin);
    // The ratio is already settled in cote; letting Qt keep it as well could give a side that
    // differs from the one computed.
    const QPixmap pixmap = source.scaled(cote, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    PoseElement pose;
    // Divided by the width the pixmap really has, so rounding in cote does not alter the width on
    // the wall.
    pose.echelle = largeur_px / pixmap.width();
    const double yeux = hauteur_ligne_des_yeux_cm();
    const double ecart = reglage::ecart_entre_oeuvres.lire().value_or(reglage::ecart_entre_oeuvres.depart);
    // The place is sought for the size in centimetres, so pose must already hold its scale; its
    // centre is only known from the answer.
    const PlaceNouvelle place =
        place_nouvelle_oeuvre(mur_pour_placement(), taille_en_cm(mesures, pose, pixmap.size()), yeux, ecart);
    pose.centre = place.centre;
    const PoseItem item_pose = pose_en_pixels(mesures, pose, pixmap.size());

    // A new artwork comes from the picture chosen in the loading tab.
    MonGraphiquePixmapItemOeuvre *accrochee = accrocher_oeuvre(
        pixmap, item_pose.position,
        traduire("(* Traitement) L'oeuvre est à l'origine placée aux coordonnées %1 (en x), %2 (en y), "
                 "dans la vue\n")
            .arg(qRound(item_pose.position.x()))
            .arg(qRound(item_pose.position.y())),
        details, lire_texte(cle::chemin_image_oeuvre).value_or(QString()));
    if (!accrochee)
        return false;
    // Set before signaler_modification(), so that whatever it reads from the scene finds the
    // artwork at its final size. accrocher_oeuvre() leaves both the scale and the signal to its
    // caller.
    accrochee->setScale(item_pose.echelle);
    signaler_modification(ActionMur::accrochage);
    selectionner_seul(accrochee);
    // A full wall is reported but is no failure: the artwork hangs, and the function still returns
    // true.
    if (!place.libre)
        signaler_echec(traduire(
            "Plus de place libre sur le mur : l'oeuvre est accrochée au milieu, sur la ligne des yeux"));
    return true;
}

// Shared by new artworks and treated copies. The item returned belongs to the scene; null means
// the shadow was asked for and could not be applied, in which case neither the scene nor the
// register has changed.
MonGraphiquePixmapItemOeuvre *MonGraphiqueVueMur::accrocher_oeuvre(const QPixmap &pixmap,
                                                                   const QPointF &position,
                                                                   const QString &ligne_journal,
                                                                   const DetailsElement &details,
                                                                   const QString &chemin_original)
{
    const QString ombre = lire_texte(cle::ombre_portee_sur_oeuvre).value_or(QString());
    auto *item = new MonGraphiquePixmapItemOeuvre(pixmap);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setFlag(QGraphicsItem::ItemIsFocusable);
    item->setPos(position);
    identite_item(item);
    definir_details_element(item, details);
    capter_commandes_tolvani.journaliser(ligne_journal);
    // The scene does not own the item yet, so it has to be deleted here.
    if (est_libelle(ombre, libelle::ombre_portee_oeuvre) && !ombrage_oeuvre(item)) {
        delete item;
        return nullptr;
    }

    scene_expo->addItem(item);
    // Must precede pre_selection_oeuvre(), which takes the identity to register from item_pixmap.
    item_pixmap = item;
    pre_selection_oeuvre(chemin_original);
    show();
    // Cleared at each hanging; traitement_de_l_oeuvre() raises the flag of its own treatment
    // afterwards.
    drapeau_cadre_noir_classique = 0;
    drapeau_sous_verre_avec_bordure = 0;
    return item;
}

// Adds one path and one identity to lists that run in parallel, then rebuilds the register from
// them. Deleting an item takes nothing out of these lists, which is how supprimer_image_oeuvre()
// can still find the path of an item already gone.
void MonGraphiqueVueMur::pre_selection_oeuvre(const QString &chemin)
{
    liste_pre_collecte_images_oeuvres << chemin;
    liste_images_oeuvres =
        images_hors_repertoire_donnees(liste_pre_collecte_images_oeuvres, chemin_tempo_system_exploit);
    liste_collecte_item_pixmap << identite_item(item_pixmap);
    liste_fondu_images_et_pixmap = construire_registre(liste_collecte_item_pixmap, liste_images_oeuvres);
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Chemin image (oeuvre) chargée : %1\n").arg(chemin));

    for (const TripletRegistre &triplet : liste_fondu_images_et_pixmap)
        capter_oeuvres_chargees.liste_capter_oeuvres_chargees(triplet.chemin + QLatin1Char('\n'));
    capter_oeuvres_chargees.liste_ecrire_oeuvres_chargees();
}

// Only the first selected item counts. An empty selection leaves the last working image in place,
// and a panel or a text, absent from the register, changes nothing either.
void MonGraphiqueVueMur::selection_changee()
{
    selection_courante = scene_expo->selectedItems();
    if (selection_courante.isEmpty())
        return;
    const QString identite = identite_item(selection_courante.first());
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) Item image sélectionné dans la vue : %1\n").arg(identite));
    preparer_image_de_travail(identite);
}

// Writes the picture to be treated and notes whose it is. False when the identity is not in the
// register, when the intermediate size is damaged, or when no picture can be written.
bool MonGraphiqueVueMur::preparer_image_de_travail(const QString &identite)
{
    for (const TripletRegistre &triplet : liste_fondu_images_et_pixmap) {
        if (triplet.identite != identite)
            continue;
        const auto taille = taille_intermediaire();
        const QString travail = chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
        if (!taille)
            return false;
        if (est_fichier_ordinaire(triplet.chemin)) {
            // The working image: the source at intermediate size, or its RGB copy.
            if (!redimensionnement_image_oeuvre(triplet.chemin, *taille, travail))
                return false;
        } else if (!ecrire_image_intermediaire(identite, travail)) {
            // Neither the source (absent on this machine, or replaced since
            // it was hung) nor the picture the exhibition file kept.
            return false;
        }
        // Noted only once the file is written: traitement_de_l_oeuvre() trusts this identity to
        // skip a second preparation.
        identite_image_de_travail = identite;
        capter_commandes_tolvani.journaliser(
            traduire("(* Traitement) Chemin image (oeuvre) sélectionné dans la vue : %1\n")
                .arg(triplet.chemin));
        const bool drapeau = drapeau_cadre_noir_classique == 1 || drapeau_sous_verre_avec_bordure == 1;
        ecrire_donnee(cle::selection_index_oeuvre_ds_scene,
                      QString::number(index_selection_a_ecrire(triplet.index.toInt(), drapeau)));
        return true;
    }
    return false;
}

// The fallback when the source file is gone: writes the picture kept in the item's details, as
// plain RGB without transparency.
bool MonGraphiqueVueMur::ecrire_image_intermediaire(const QString &identite, const QString &chemin)
{
    for (QGraphicsItem *item : scene_expo->items()) {
        // Reads the data directly, since identite_item() would hand out identities to the items
        // merely passed over.
        if (item->data(role_identite_item).toString() != identite)
            continue;
        const auto details = details_element(item);
        if (!details || details->image_intermediaire.isNull())
            return false;
        return enregistrer_image_atomique(details->image_intermediaire.convertToFormat(QImage::Format_RGB888),
                                          chemin, compression_capture_travail);
    }
    return false;
}

// nullopt means not registered. A registered artwork whose path is empty gives an empty string, so
// callers must test presence and not content.
std::optional<QString> MonGraphiqueVueMur::original_de(const QString &identite) const
{
    for (const TripletRegistre &triplet : liste_fondu_images_et_pixmap)
        if (triplet.identite == identite)
            return triplet.chemin;
    return std::nullopt;
}

// The class alone is not enough: decorations are items of the same class but are never registered,
// so the register tells artworks apart. With several selected, the first one found is taken.
MonGraphiquePixmapItemOeuvre *MonGraphiqueVueMur::oeuvre_selectionnee()
{
    for (QGraphicsItem *item : scene_expo->selectedItems()) {
        auto *oeuvre = qgraphicsitem_cast<MonGraphiquePixmapItemOeuvre *>(item);
        if (!oeuvre)
            continue;
        if (original_de(identite_item(oeuvre)))
            return oeuvre;
    }
    return nullptr;
}

void MonGraphiqueVueMur::traitement_de_l_oeuvre()
{
    MonGraphiquePixmapItemOeuvre *ancienne = oeuvre_selectionnee();
    if (!ancienne) {
        signaler_echec(traduire("Sélectionnez d'abord une oeuvre sur le mur"));
        return;
    }
    CurseurOccupe occupe;
    capter_commandes_tolvani.journaliser(
        traduire("(* Action/Traitement) Appliquer les changements sur l'oeuvre sélectionnée\n"));

    // The replaced artwork stays on the wall until its copy hangs: other
    // selected items, and the selection itself, are left alone meanwhile so
    // that no selection change rewrites the working image under the treatment.
    const QString identite = identite_item(ancienne);
    const QString travail = chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
    // Selecting the artwork has usually prepared its picture already; it is written again only if
    // the working image belongs to another item or was used by a treatment.
    bool reussi = identite == identite_image_de_travail || preparer_image_de_travail(identite);
    // Read before the treatment rewrites the same file, because the placement compares the sizes
    // before and after.
    const QSize avant = QImageReader(travail).size();
    const QString media = lire_texte(cle::choix_media_oeuvre).value_or(QString());
    if (reussi) {
        Traitement_Image_Oeuvre traitement;
        if (est_libelle(media, libelle::cadre_noir_classique))
            reussi = traitement.cadre_noir_classique();
        else if (est_libelle(media, libelle::sous_verre_bordure))
            reussi = traitement.sous_verre_avec_bordure();
    }
    // Whatever happened, the working image no longer holds the plain picture.
    identite_image_de_travail.clear();

    QPixmap traitee;
    if (reussi && est_fichier_ordinaire(travail))
        traitee.load(travail);
    MonGraphiquePixmapItemOeuvre *copie = nullptr;
    if (!traitee.isNull()) {
        // Starting from the old details carries over the kept intermediate picture, still without
        // its frame, so a later treatment can start from it.
        DetailsElement details = details_element(ancienne).value_or(DetailsElement());
        details.genre = GenreElement::oeuvre;
        details.traitement = identifiant_traitement_de_libelle(media);
        details.reglages = lire_reglages_traitement();
        // How it hangs is set on the model, which the item's own copy does not follow.
        if (const ElementExposition *e = exposition().element(identite_item(ancienne)))
            details.accrochage = e->details.accrochage;
        // The copy comes from the artwork's own original, whatever the loading tab holds now.
        const PlacementCopieTraitee placement =
            placement_copie_traitee(ancienne->pixmap().size(), avant, traitee.size(), ancienne->pos(),
                                    ancienne->rotation(), ancienne->scale());
        copie = accrocher_oeuvre(
            traitee.scaled(placement.taille_pixmap, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
            placement.position,
            traduire("(* Traitement) L'oeuvre traitée est placée aux coordonnées %1 (en x), %2 (en y), "
                     "dans la vue\n")
                .arg(qRound(placement.position.x()))
                .arg(qRound(placement.position.y())),
            details, original_de(identite).value_or(QString()));
    }
    if (!copie) {
        capter_commandes_tolvani.journaliser(traduire(
            "(* Traitement) Le traitement de l'oeuvre n'a pas pu être appliqué ; l'oeuvre reste en place\n"));
        signaler_echec(
            traduire("Le traitement de l'oeuvre n'a pas pu être appliqué ; l'oeuvre reste en place"));
        return;
    }
    // The copy takes the same scale as the artwork, so any growth due to a frame has to come from
    // the pixmap size chosen by the placement.
    copie->setRotation(ancienne->rotation());
    copie->setScale(ancienne->scale());
    copie->setZValue(ancienne->zValue());
    // Among items of the same z-value, the copy is drawn where the artwork was.
    copie->stackBefore(ancienne);

    // Has to follow accrocher_oeuvre(), which resets both flags.
    if (est_libelle(media, libelle::cadre_noir_classique))
        drapeau_cadre_noir_classique = 1;
    else if (est_libelle(media, libelle::sous_verre_bordure))
        drapeau_sous_verre_avec_bordure = 1;
    // removeItem() hands the item back to the caller, hence the delete. item_pixmap already points
    // to the copy, and the change is signalled once, after the exchange is complete.
    scene_expo->removeItem(ancienne);
    delete ancienne;
    signaler_modification(ActionMur::traitement);
}

// Works on a copy of the selection, since removing items changes the scene's own. Every kind of
// item can be deleted this way, not only artworks.
void MonGraphiqueVueMur::supprimer_image_oeuvre()
{
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    for (QGraphicsItem *item : selection) {
        const QString identite = identite_item(item);
        capter_commandes_tolvani.journaliser(
            traduire("(* Action) Suppression de l'item sélectionné, c'est à dire %1 de la vue\n")
                .arg(identite));
        scene_expo->removeItem(item);
        // The identity was read before the delete and joins those of earlier deletions; this list
        // is not emptied here.
        item_oeuvre_supprime << identite;
        if (item == item_pixmap)
            item_pixmap = nullptr;
        delete item;
    }
    // Nothing selected means no file written and no step recorded.
    if (selection.isEmpty())
        return;
    for (const QString &chemin : chemins_supprimes(liste_fondu_images_et_pixmap, item_oeuvre_supprime))
        capter_oeuvres_supprimees.liste_capter_oeuvres_supprimees(chemin + QLatin1Char('\n'));
    capter_oeuvres_supprimees.liste_ecrire_oeuvres_supprimees();
    signaler_modification(ActionMur::suppression);
}
