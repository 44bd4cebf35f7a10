// Panels, texts and decorations on the wall.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "elements_mur.h"
#include "etat_mur.h"
#include "exposition.h"
#include "hauteurs_decorations.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "mon_graphique_vue_mur.h"
#include "place_libre.h"
#include "pose_decoration.h"
#include "reglages.h"
#include "signalement.h"
#include "traduction.h"

#include <QGraphicsPathItem>
#include <QGraphicsTextItem>
#include <QImageReader>
#include <QPen>

namespace {

constexpr int cote_decoration = 400;
// Decoration pictures are small cut-outs; a header announcing more is no
// picture to decode on the interface thread.
constexpr qint64 pixels_decoration_maximum = 40'000'000;

// Where a decoration is put: at its real height on the wall shown, standing
// on the floor (or hung, for a frame or a clock) in the middle of what the
// view shows of the wall.
PoseItem pose_nouvelle_decoration(const MonGraphiqueVueMur &vue, const QString &ressource,
                                  const QImage &source, const QSize &affichee)
{
    const MesuresMur mesures = vue.mesures_affichees();
    // Rows of the catalogue picture, brought to the size it is shown at.
    const qreal facteur = qreal(affichee.height()) / source.height();
    std::optional<double> hauteur;
    BandeObjet bande{0, qreal(affichee.height())};
    auto connue = ressource.isEmpty() ? std::nullopt : hauteur_decoration(ressource);
    if (connue && connue->rang_bas >= source.height()) {
        diagnostic(QStringLiteral("Hauteur de la décoration %1 : rangées hors de l'image ; taille gardée")
                       .arg(ressource));
        connue.reset();
    }
    // A picture of unknown height keeps its size and stands on its lowest visible row.
    if (connue) {
        hauteur = connue->hauteur_cm;
        bande = {connue->rang_haut * facteur, (connue->rang_bas + 1) * facteur};
    } else if (const auto visible = bande_visible(source)) {
        bande = {visible->haut * facteur, visible->bas * facteur};
    }
    // Across, the middle of the part of the wall the user is looking at.
    const QRectF mur(0, 0, mesures.largeur, mesures.hauteur);
    const QRectF vu = vue.mapToScene(vue.viewport()->rect()).boundingRect().intersected(mur);
    const qreal centre_x = vu.isEmpty() ? mur.center().x() : vu.center().x();
    if (!connue || connue->accrochage == AccrochageDecoration::au_sol)
        return pose_decoration_au_sol(mesures, affichee, bande, hauteur, centre_x);
    const double centre_cm = connue->accrochage == AccrochageDecoration::au_mur
                                 ? connue->centre_cm
                                 : vue.hauteur_ligne_des_yeux_cm();
    return pose_decoration_au_mur(mesures, affichee, bande, hauteur, centre_x, centre_cm);
}

} // namespace

MurExposition MonGraphiqueVueMur::mur_pour_placement() const
{
    MurExposition mur = modele->mur_courant();
    mur.mesures = mesures_affichees();
    return mur;
}

void MonGraphiqueVueMur::selectionner_seul(QGraphicsItem *item)
{
    scene_expo->clearSelection();
    item->setSelected(true);
}

void MonGraphiqueVueMur::placer_cartel(QGraphicsItem *item, const QSizeF &taille_locale)
{
    const MesuresMur mesures = mesures_affichees();
    const double hauteur =
        reglage::hauteur_centre_cartel.lire().value_or(reglage::hauteur_centre_cartel.depart);
    const PlaceNouvelle place = place_nouveau_cartel(mur_pour_placement(), derniere_oeuvre(*modele),
                                                     taille_locale / mesures.echelle, hauteur);
    PoseElement pose;
    pose.centre = place.centre;
    item->setPos(pose_en_pixels(mesures, pose, taille_locale).position);
}

void MonGraphiqueVueMur::fonction_panneau()
{
    scene_expo->clearSelection();
    const ReglagesPanneau r = lire_reglages_panneau();
    auto *item = new QGraphicsPathItem(forme_panneau(r.taille, r.type->arrondi, r.arrondi));
    // A pen of a colour and a width: square cap, bevel join.
    item->setPen(QPen(r.couleur, r.contour));
    item->setBrush(r.couleur);
    identite_item(item);
    DetailsElement details;
    details.genre = GenreElement::panneau;
    details.type_panneau = identifiant_type_panneau(int(r.type - types_panneaux));
    details.taille_panneau = r.taille;
    details.couleur_panneau = r.couleur;
    details.contour = r.contour;
    details.arrondi = r.arrondi;
    definir_details_element(item, details);
    if (r.ombre)
        ombrage_oeuvre(item); // without shadow settings the panel goes up plain
    scene_expo->addItem(item);
    placer_cartel(item, r.taille);
    item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    signaler_modification(ActionMur::panneau);
    selectionner_seul(item);
}

void MonGraphiqueVueMur::fonction_texte()
{
    scene_expo->clearSelection();
    const ReglagesTexte r = lire_reglages_texte();
    auto *item = new QGraphicsTextItem;
    item->setPlainText(r.texte);
    item->setFont(r.police);
    identite_item(item);
    DetailsElement details;
    details.genre = GenreElement::texte;
    definir_details_element(item, details);
    if (r.ombre)
        ombrage_oeuvre(item);
    scene_expo->addItem(item);
    placer_cartel(item, item->boundingRect().size());
    item->setDefaultTextColor(r.couleur);
    item->setFlags(QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable);
    signaler_modification(ActionMur::texte);
    selectionner_seul(item);
}

void MonGraphiqueVueMur::fonction_ajout_image_alpha_map()
{
    const bool ombre =
        reglage::ombrage_image_alpha_map.lire().value_or(reglage::ombrage_image_alpha_map.depart) == 1;
    const QString chemin = chemin_donnees(QLatin1String(fichier_travail::image_ajout_perso));
    QImageReader lecteur(chemin);
    const QSize taille = lecteur.size();
    QImage source;
    if (taille.isValid() && qint64(taille.width()) * taille.height() <= pixels_decoration_maximum)
        source = lecteur.read();
    if (source.isNull()) {
        signaler_echec(
            traduire("Aucun élément de décoration ajouté : l'image %1 est absente ou illisible").arg(chemin));
        return;
    }
    // Smaller pictures are enlarged too: the longer side becomes 400.
    const QPixmap pixmap = QPixmap::fromImage(source).scaled(cote_decoration, cote_decoration,
                                                             Qt::KeepAspectRatio, Qt::SmoothTransformation);
    auto *item = new MonGraphiquePixmapItemOeuvre(pixmap);
    item->setTransformationMode(Qt::SmoothTransformation);
    item->setFlag(QGraphicsItem::ItemIsFocusable);
    const PoseItem pose = pose_nouvelle_decoration(*this, ressource_decoration, source, pixmap.size());
    item->setScale(pose.echelle);
    item->setPos(pose.position);
    identite_item(item);
    DetailsElement details;
    details.genre = GenreElement::decoration;
    details.ressource = ressource_decoration;
    definir_details_element(item, details);
    capter_commandes_tolvani.journaliser(
        traduire("(* Traitement) L'image en alpha map est à l'origine placée "
                 "aux coordonnées %1 (en x), %2 (en y), dans la vue\n")
            .arg(qRound(pose.position.x()))
            .arg(qRound(pose.position.y())));
    // The effect draws from the item's own transparency: the shadow takes
    // the figure's outline, not its rectangle.
    if (ombre)
        ombrage_oeuvre(item);
    scene_expo->addItem(item);
    item_pixmap = item;
    show();
    signaler_modification(ActionMur::decoration);
}
