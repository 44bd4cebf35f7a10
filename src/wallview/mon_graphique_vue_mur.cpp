#include "mon_graphique_vue_mur.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "exposition.h"
#include "geometrie_mur.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_pixmap_item_oeuvre.h"
#include "murs_exposition.h"
#include "navigation_vue.h"
#include "placement_vue_mur.h"
#include "pose_element.h"
#include "reglages.h"
#include "regle_mur.h"
#include "tas_memoire.h"
#include "tempo_chemin_plateforme.h"
#include "tempo_lecture.h"
#include "traduction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGraphicsTextItem>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QResizeEvent>
#include <QSaveFile>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// The wall's JPEG working form.
QByteArray jpeg_du_mur(const QImage &image)
{
    QByteArray octets;
    QBuffer tampon(&octets);
    if (!tampon.open(QIODevice::WriteOnly) ||
        !image.convertToFormat(QImage::Format_RGB888).save(&tampon, "JPEG", 75))
        return {};
    return octets;
}

bool ecrire_jpeg(const QByteArray &jpeg, const QString &chemin)
{
    // Written aside and renamed, so a reader never meets half a file.
    QSaveFile fichier(chemin);
    if (jpeg.isEmpty() || !fichier.open(QIODevice::WriteOnly) || fichier.write(jpeg) != jpeg.size())
        return false;
    return fichier.commit();
}

} // namespace

std::optional<MurPrepare> preparer_mur(const QString &identifiant)
{
    if (!est_identifiant_mur(identifiant))
        return std::nullopt;
    MurPrepare mur;
    mur.identifiant = identifiant;
    mur.photo = QImage(ressource_tolvani(fichier_mur(identifiant)));
    if (mur.photo.isNull())
        return std::nullopt;
    mur.jpeg = jpeg_du_mur(mur.photo);
    mur.affichee = QImage::fromData(mur.jpeg, "JPEG");
    return mur;
}

namespace {

// Scales the view by facteur, keeping the scene point under the pointer
// (position in the viewport) where it is.
void zoom_autour_du_pointeur(QGraphicsView *vue, const QPoint &position, double facteur)
{
    vue->setTransformationAnchor(QGraphicsView::NoAnchor);
    vue->setResizeAnchor(QGraphicsView::NoAnchor);
    const QPointF avant = vue->mapToScene(position);
    vue->scale(facteur, facteur);
    const QPointF ecart = vue->mapToScene(position) - avant;
    vue->translate(ecart.x(), ecart.y());
}

} // namespace

MonGraphiqueVueMur::MonGraphiqueVueMur(QWidget *parent) : QGraphicsView(parent)
{
    // The workshop is built before any image work: the limit holds for all of it.
    limiter_arenes_tas();
    setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    setBackgroundBrush(backgroundcolor);
    scene_expo = new MaScene(this);
    modele = new Exposition(this);
    setScene(scene_expo);
    connect(scene_expo, &QGraphicsScene::selectionChanged, this, &MonGraphiqueVueMur::selection_changee);
    regle_haut = new RegleMur(Qt::Horizontal, this);
    regle_gauche = new RegleMur(Qt::Vertical, this);
    regle_haut->hide();
    regle_gauche->hide();
    setAccessibleName(traduire("Vue du mur d'exposition"));
    setAccessibleDescription(traduire("Tab et Maj+Tab (ou Page suivante et Page précédente) choisissent "
                                      "un élément du mur, Ctrl+A les choisit tous, les flèches les "
                                      "déplacent d'un centimètre (dix avec Maj), Ctrl+Tab quitte la vue"));

    chemin_tempo_system_exploit = repertoire_donnees();
    // A new run always starts without a wall choice.
    effacer_choix_mur_precedent();

    // The main window writes both keys before building the workshop; should
    // they be unreadable all the same, a 1280 x 720 screen is assumed.
    const QSize resolution =
        lire_dimensions_ecran(lire_premiere_ligne(cle::resolution_desktop).value_or(QString()))
            .value_or(QSize(1280, 720));
    const QSize disponible =
        lire_dimensions_ecran(lire_premiere_ligne(cle::espace_dispo_haut_desktop).value_or(QString()))
            .value_or(resolution);
    resolution_x = resolution.width();
    resolution_y = resolution.height();
    espace_dispo_x = disponible.width();
    espace_dispo_y = disponible.height();

    affichage_placement_resolution(resolution_x, resolution_y, espace_dispo_x, espace_dispo_y);
    affichage_du_logo();
}

MonGraphiqueVueMur::~MonGraphiqueVueMur()
{
    // Removing selected items signals selection changes: none is handled now.
    disconnect(scene_expo, nullptr, this, nullptr);
    setScene(nullptr);
    delete scene_expo;
}

void MonGraphiqueVueMur::effacer_choix_mur_precedent()
{
    supprimer_donnee(QLatin1String(cle::choix_du_mur));
}

void MonGraphiqueVueMur::ajuster_viewport()
{
    // Until the view is shown its viewport keeps a default size; the fits
    // below need the real one.
    QResizeEvent evenement(size(), size());
    QCoreApplication::sendEvent(this, &evenement);
}

void MonGraphiqueVueMur::affichage_placement_resolution(int res_x, int res_y, int espac_dispo_x,
                                                        int espac_dispo_y)
{
    const QSize taille = taille_vue_mur(res_x, res_y, espac_dispo_x, espac_dispo_y, plateforme_courante())
                             .expandedTo(QSize(1, 1));
    setFixedSize(taille);
    ajuster_viewport();
    setSceneRect(0, 0, taille.width(), taille.height());
    fitInView(sceneRect(), Qt::KeepAspectRatio);
}

void MonGraphiqueVueMur::affichage_du_logo()
{
    // One empty selection change (which writes nothing) rather than one per removed item.
    scene_expo->clearSelection();
    scene_expo->clear();
    item_pixmap = nullptr;
    mur_affiche.clear();
    logo = QPixmap(ressource_tolvani(QStringLiteral("logo_tolvani_general_664x280.png")));
    auto *item_logo = new MonGraphiquePixmapItemMur(logo);
    item_logo->setTransformationMode(Qt::SmoothTransformation);
    scene_expo->addItem(item_logo);
    item_logo->setPos(0, 0);
    logo_affiche = true;
    finir_glissement();
    disposer_regles();
    placer_logo();
    show();
}

void MonGraphiqueVueMur::placer_logo()
{
    const int hauteur =
        lire_dimensions_ecran(lire_premiere_ligne(cle::resolution_desktop).value_or(QString()))
            .value_or(QSize(resolution_x, resolution_y))
            .height();

    // The logo is shown at its own size, smaller only when the view is too
    // small for it, centred across the view and lowered by the offset of
    // the recorded height, never so far that its foot is cut.
    resetTransform();
    const QRectF rect_logo(0, 0, logo.width(), logo.height());
    if (!logo.isNull())
        fitInView(rect_logo, Qt::KeepAspectRatio);
    if (logo.isNull() || transform().m11() > 1.0)
        resetTransform();
    const double echelle = transform().m11();
    const double largeur = viewport()->width() / echelle;
    const double hauteur_vue = viewport()->height() / echelle;
    const double decalage = std::clamp<double>(hauteur_vue - logo.height(), 0.0, decalage_logo(hauteur));
    setSceneRect(-(largeur - logo.width()) / 2.0, -decalage, largeur, hauteur_vue);
    centerOn(sceneRect().center());
}

void MonGraphiqueVueMur::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    disposer_regles();
    if (logo_affiche)
        placer_logo();
}

QString MonGraphiqueVueMur::recup_choix_mur()
{
    const auto choix = lire_texte(cle::choix_du_mur);
    lecture_choix_mur = choix ? choix->trimmed() : ressource_tolvani(QStringLiteral("mur_001.jpg"));
    return lecture_choix_mur;
}

QImage MonGraphiqueVueMur::recup_image_mur()
{
    const QString choix = recup_choix_mur();
    if (est_identifiant_mur(choix)) {
        image_du_mur = ressource_tolvani(fichier_mur(choix));
        mur_de_l_image = choix;
    }

    QImage image;
    if (!image_du_mur.isEmpty())
        image.load(image_du_mur);
    if (image.isNull()) {
        image.load(ressource_tolvani(fichier_mur(identifiant_mur(0))));
        ecrire_donnee(cle::choix_du_mur, identifiant_mur(0));
        mur_de_l_image = identifiant_mur(0);
    }
    img_mur = image;
    return image;
}

void MonGraphiqueVueMur::afficher_mur()
{
    // One empty selection change (which writes nothing) rather than one per removed item.
    scene_expo->clearSelection();
    scene_expo->clear();
    item_pixmap = nullptr;
    mur_affiche.clear();
    logo_affiche = false;
    // The wall goes through its JPEG working file; should that file be
    // unusable, the photograph itself is shown.
    const QString chemin_jpeg = chemin_donnees(QLatin1String(fichier_travail::image_mur));
    const std::optional<MurPrepare> prepare = std::exchange(mur_prepare, std::nullopt);
    QImage mur;
    QImage affichee;
    if (prepare && recup_choix_mur() == prepare->identifiant) {
        image_du_mur = ressource_tolvani(fichier_mur(prepare->identifiant));
        mur_de_l_image = prepare->identifiant;
        img_mur = prepare->photo;
        mur = img_mur;
        if (ecrire_jpeg(prepare->jpeg, chemin_jpeg))
            affichee = prepare->affichee;
    } else {
        mur = recup_image_mur();
        if (mur.isNull())
            return;
        if (ecrire_jpeg(jpeg_du_mur(mur), chemin_jpeg))
            affichee.load(chemin_jpeg, "JPEG");
    }
    mur_affiche = mur_de_l_image;
    if (affichee.isNull())
        affichee = mur.convertToFormat(QImage::Format_RGB888);
    const QPixmap pixmap = QPixmap::fromImage(affichee);

    auto *item_mur = new MonGraphiquePixmapItemMur(pixmap);
    item_mur->setTransformationMode(Qt::SmoothTransformation);
    scene_expo->addItem(item_mur);
    item_mur->setPos(0, 0);

    finir_glissement();
    // The rulers take their margins before the wall is fitted in what is left.
    disposer_regles();
    setSceneRect(0, 0, pixmap.width(), pixmap.height());
    centerOn(0, 0);
    setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    fitInView(sceneRect(), Qt::KeepAspectRatio);
    show();
}

bool MonGraphiqueVueMur::mur_garni() const
{
    for (const QGraphicsItem *item : scene_expo->items())
        if (item->type() != MonGraphiquePixmapItemMur::Type)
            return true;
    return false;
}

std::optional<QString> MonGraphiqueVueMur::repertoire_chemin_configuration(const QString &chem_tempo_1) const
{
    return lire_premiere_ligne_non_vide(chem_tempo_1);
}

void MonGraphiqueVueMur::toggleDragMode()
{
    basculer_glisser_main(this);
}

void MonGraphiqueVueMur::mousePressEvent(QMouseEvent *event)
{
    // Toggled before the default handling, so this very press starts the
    // hand-drag when no item takes it.
    if (event->buttons() == Qt::LeftButton && event->modifiers() == Qt::ShiftModifier)
        toggleDragMode();
    QGraphicsView::mousePressEvent(event);
    positions_a_l_appui.clear();
    for (QGraphicsItem *item : scene_expo->selectedItems())
        positions_a_l_appui << qMakePair(item, item->pos());
}

void MonGraphiqueVueMur::mouseReleaseEvent(QMouseEvent *event)
{
    if (dragMode() == QGraphicsView::ScrollHandDrag)
        setDragMode(QGraphicsView::NoDrag);
    QGraphicsView::mouseReleaseEvent(event);
    // A drag is one change, told when it ends; a click moves nothing.
    bool deplace = false;
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    for (const auto &appui : qAsConst(positions_a_l_appui))
        if (selection.contains(appui.first) && appui.first->pos() != appui.second)
            deplace = true;
    positions_a_l_appui.clear();
    finir_glissement();
    if (deplace)
        signaler_modification(ActionMur::deplacement);
}

void MonGraphiqueVueMur::signaler_modification(ActionMur action)
{
    Q_EMIT action_sur_mur(action);
    Q_EMIT mur_modifie();
}

void MonGraphiqueVueMur::changer_de_mur()
{
    afficher_mur();
    signaler_modification(ActionMur::changement_de_mur);
}

namespace {

// What the keyboard chooses among, bottom to top: every item that can be
// selected, never the wall picture.
QList<QGraphicsItem *> elements_selectionnables(const QGraphicsScene &scene)
{
    QList<QGraphicsItem *> elements;
    for (QGraphicsItem *item : scene.items(Qt::AscendingOrder))
        if (item->type() != MonGraphiquePixmapItemMur::Type &&
            (item->flags() & QGraphicsItem::ItemIsSelectable) && item->isVisible() && item->isEnabled())
            elements << item;
    return elements;
}

// Selects the element after the selection (or before it), going round;
// false when there is nothing to select.
bool choisir_voisin(MonGraphiqueVueMur &vue, bool suivant)
{
    const QList<QGraphicsItem *> elements = elements_selectionnables(*vue.scene());
    if (elements.isEmpty())
        return false;
    // A selection of several goes on from its highest and back from its lowest.
    int premier = -1;
    int dernier = -1;
    for (int i = 0; i < elements.size(); ++i)
        if (elements[i]->isSelected()) {
            if (premier < 0)
                premier = i;
            dernier = i;
        }
    const int n = elements.size();
    const int choisi = suivant ? (dernier + 1) % n : (premier < 0 ? n - 1 : (premier - 1 + n) % n);
    vue.scene()->clearSelection();
    elements[choisi]->setSelected(true);
    vue.ensureVisible(elements[choisi]);
    return true;
}

void tout_selectionner(MonGraphiqueVueMur &vue)
{
    const QList<QGraphicsItem *> elements = elements_selectionnables(*vue.scene());
    if (elements.isEmpty())
        return;
    QRectF zone;
    for (const QGraphicsItem *item : elements)
        zone |= item->sceneBoundingRect();
    QPainterPath chemin;
    chemin.addRect(zone);
    // One selection change for them all, not one each: every change prepares
    // the working image of the first selected artwork.
    vue.scene()->setSelectionArea(chemin, Qt::ReplaceSelection, Qt::IntersectsItemBoundingRect);
    // An item of no area is in no area.
    for (QGraphicsItem *item : elements)
        item->setSelected(true);
    vue.ensureVisible(zone);
}

// The box the model gives an item (see pose_element.h): its own size,
// scaled and turned, rather than what it draws (a panel's outline goes
// beyond), so that a centre snapped onto a line is the model's centre.
QRectF boite_de(const QGraphicsItem *item)
{
    QSizeF taille;
    if (const auto *image = qgraphicsitem_cast<const MonGraphiquePixmapItemOeuvre *>(item)) {
        taille = image->pixmap().size();
    } else {
        ElementMur e;
        if (const auto details = details_element(item))
            e.details = *details;
        if (const auto *texte = qgraphicsitem_cast<const QGraphicsTextItem *>(item)) {
            e.details.genre = GenreElement::texte;
            e.contenu = texte->toPlainText();
            e.police = texte->font();
        }
        if (e.details.genre != GenreElement::oeuvre && e.details.genre != GenreElement::decoration)
            taille = taille_locale(e);
    }
    if (taille.isEmpty())
        return item->sceneBoundingRect();
    return item->mapRectToScene(QRectF(QPointF(0, 0), taille));
}

// Arrow steps, in centimetres on the wall.
constexpr double pas_clavier_cm = 1;
constexpr double pas_clavier_large_cm = 10;

} // namespace

bool MonGraphiqueVueMur::event(QEvent *event)
{
    // Tab walks the wall's elements before the window's widgets (the scene
    // would give it to its own focus chain, then to the next widget). With
    // nothing to choose, Tab leaves the view; Ctrl+Tab always does, so the
    // keyboard is never caught here.
    if (event->type() == QEvent::KeyPress) {
        const auto *touche = static_cast<QKeyEvent *>(event);
        const bool tab = touche->key() == Qt::Key_Tab || touche->key() == Qt::Key_Backtab;
        const bool suivant = touche->key() == Qt::Key_Tab && !(touche->modifiers() & Qt::ShiftModifier);
        if (tab && !(touche->modifiers() & Qt::AltModifier)) {
            const bool quitter = touche->modifiers() & Qt::ControlModifier;
            if (quitter ? QGraphicsView::focusNextPrevChild(suivant) : choisir_voisin(*this, suivant)) {
                event->accept();
                return true;
            }
        }
    }
    return QGraphicsView::event(event);
}

void MonGraphiqueVueMur::keyPressEvent(QKeyEvent *event)
{
    if (event->matches(QKeySequence::SelectAll)) {
        tout_selectionner(*this);
        event->accept();
        return;
    }
    const QList<QGraphicsItem *> selection = scene_expo->selectedItems();
    QPointF deplacement_cm;
    const double pas = event->modifiers() & Qt::ShiftModifier ? pas_clavier_large_cm : pas_clavier_cm;
    switch (event->key()) {
    case Qt::Key_Left:
        deplacement_cm = {-pas, 0};
        break;
    case Qt::Key_Right:
        deplacement_cm = {pas, 0};
        break;
    case Qt::Key_Up:
        deplacement_cm = {0, pas};
        break;
    case Qt::Key_Down:
        deplacement_cm = {0, -pas};
        break;
    case Qt::Key_Delete:
        if (selection.isEmpty())
            break;
        supprimer_image_oeuvre();
        event->accept();
        return;
    case Qt::Key_PageDown:
    case Qt::Key_PageUp:
        if (!choisir_voisin(*this, event->key() == Qt::Key_PageDown))
            break;
        event->accept();
        return;
    default:
        QGraphicsView::keyPressEvent(event);
        return;
    }
    if (selection.isEmpty()) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    // Centimetres up the wall are pixels up the picture: the scene's y goes down.
    const GeometrieMur geometrie(mesures_affichees());
    const QPointF deplacement(geometrie.longueur_en_pixels(deplacement_cm.x()),
                              -geometrie.longueur_en_pixels(deplacement_cm.y()));
    for (QGraphicsItem *item : selection)
        item->moveBy(deplacement.x(), deplacement.y());
    event->accept();
    signaler_modification(ActionMur::deplacement_clavier);
}

void MonGraphiqueVueMur::wheelEvent(QWheelEvent *event)
{
    // The wheel only zooms: it never scrolls the wall.
    event->accept();
    const int cran = event->angleDelta().y();
    if (cran == 0)
        return;
    // Within the limits a notch is the usual step; the last one before a
    // limit stops on it.
    const double echelle = transform().m11();
    const double voulue = std::clamp(cran > 0 ? echelle * 1.1 : echelle / 1.1, zoom_minimal, zoom_maximal);
    if (qFuzzyCompare(voulue, echelle))
        return;
    zoom_autour_du_pointeur(this, event->position().toPoint(), voulue / echelle);
}

MesuresMur MonGraphiqueVueMur::mesures_affichees() const
{
    const MurExposition &mur = exposition().mur_courant();
    if (mur.identifiant == mur_affiche)
        return mur.mesures;
    return mur_affiche.isEmpty() ? MesuresMur() : mesures_mur(mur_affiche);
}

int MonGraphiqueVueMur::hauteur_ligne_des_yeux_cm() const
{
    return reglage::hauteur_ligne_des_yeux.lire().value_or(reglage::hauteur_ligne_des_yeux.depart);
}

void MonGraphiqueVueMur::montrer_guides(bool montres)
{
    guides_visibles = montres;
    disposer_regles();
    viewport()->update();
}

void MonGraphiqueVueMur::disposer_regles()
{
    if (!regle_haut || !regle_gauche)
        return;
    const bool montrees = guides_visibles && mur_montre();
    const int marge = montrees ? RegleMur::epaisseur : 0;
    // Only a change lays the viewport out again (which comes back here).
    if (viewportMargins() != QMargins(marge, marge, 0, 0))
        setViewportMargins(marge, marge, 0, 0);
    regle_haut->setVisible(montrees);
    regle_gauche->setVisible(montrees);
    if (!montrees)
        return;
    const QRect vue = viewport()->geometry();
    // The top ruler also covers the corner between the two.
    regle_haut->setGeometry(vue.left() - marge, vue.top() - marge, vue.width() + marge, marge);
    regle_gauche->setGeometry(vue.left() - marge, vue.top(), marge, vue.height());
    regle_haut->update();
    regle_gauche->update();
}

void MonGraphiqueVueMur::mouseMoveEvent(QMouseEvent *event)
{
    QGraphicsView::mouseMoveEvent(event);
    if ((event->buttons() & Qt::LeftButton) && dragMode() != QGraphicsView::ScrollHandDrag &&
        !positions_a_l_appui.isEmpty() && scene_expo->mouseGrabberItem() && mur_montre())
        suivre_glissement(event->modifiers() & Qt::AltModifier);
}

void MonGraphiqueVueMur::suivre_glissement(bool sans_aimantation)
{
    // The scene has put the selection where the pointer takes it, from where
    // the press found it: each move starts again from there, so pulls never add up.
    QList<QGraphicsItem *> deplaces;
    bool bouge = false;
    for (const auto &appui : qAsConst(positions_a_l_appui))
        if (appui.first->scene() == scene_expo && appui.first->isSelected()) {
            deplaces << appui.first;
            bouge = bouge || appui.first->pos() != appui.second;
        }
    if (!bouge) {
        finir_glissement();
        return;
    }
    QRectF boite;
    for (const QGraphicsItem *item : qAsConst(deplaces))
        boite |= boite_de(item);
    QVector<QRectF> autres;
    for (const QGraphicsItem *item : elements_selectionnables(*scene_expo))
        if (!item->isSelected())
            autres << boite_de(item);

    Aimantation aimantation;
    if (!sans_aimantation) {
        const GeometrieMur geometrie(mesures_affichees());
        const double ligne = geometrie.en_pixels(QPointF(0, hauteur_ligne_des_yeux_cm())).y();
        aimantation = aimanter(boite, autres, ligne, seuil_aimantation(transform().m11()));
        if (!aimantation.decalage.isNull()) {
            for (QGraphicsItem *item : qAsConst(deplaces))
                item->moveBy(aimantation.decalage.x(), aimantation.decalage.y());
            boite.translate(aimantation.decalage);
        }
    }
    glissement_actif = true;
    boite_glissee = boite;
    aimantation_courante = aimantation;
    viewport()->update();
}

void MonGraphiqueVueMur::finir_glissement()
{
    if (!glissement_actif)
        return;
    glissement_actif = false;
    aimantation_courante = Aimantation();
    viewport()->update();
}

namespace {

// A short text on a small dark ground, kept inside the viewport: readable
// over light walls and dark works alike. ancre is where the text's box
// attaches, by its alignment (left, right or centre, middle or bottom).
void etiquette(QPainter &peintre, const QRect &viewport, QPointF ancre, Qt::Alignment alignement,
               const QString &texte)
{
    const QFontMetricsF mesure(peintre.font());
    const QSizeF taille(mesure.horizontalAdvance(texte) + 8, mesure.height() + 2);
    QPointF coin = ancre;
    if (alignement & Qt::AlignRight)
        coin.rx() -= taille.width();
    else if (alignement & Qt::AlignHCenter)
        coin.rx() -= taille.width() / 2;
    if (alignement & Qt::AlignBottom)
        coin.ry() -= taille.height();
    else if (alignement & Qt::AlignVCenter)
        coin.ry() -= taille.height() / 2;
    coin.setX(std::clamp(coin.x(), 2.0, std::max(2.0, viewport.width() - taille.width() - 2)));
    coin.setY(std::clamp(coin.y(), 2.0, std::max(2.0, viewport.height() - taille.height() - 2)));
    const QRectF cadre(coin, taille);
    peintre.setPen(Qt::NoPen);
    peintre.setBrush(QColor(20, 20, 20, 170));
    peintre.drawRoundedRect(cadre, 3, 3);
    peintre.setPen(QColor(245, 245, 245));
    peintre.drawText(cadre, Qt::AlignCenter, texte);
}

// A line of one screen pixel with a dark halo each side, so that it shows on
// any ground.
void ligne_soulignee(QPainter &peintre, const QLineF &ligne, const QColor &couleur, Qt::PenStyle style)
{
    peintre.setPen(QPen(QColor(0, 0, 0, 120), 3, Qt::SolidLine, Qt::FlatCap));
    peintre.drawLine(ligne);
    QPen trait(couleur, 1, style, Qt::FlatCap);
    if (style == Qt::DashLine)
        trait.setDashPattern({6, 4});
    peintre.setPen(trait);
    peintre.drawLine(ligne);
}

} // namespace

void MonGraphiqueVueMur::drawForeground(QPainter *painter, const QRectF &rect)
{
    QGraphicsView::drawForeground(painter, rect);
    // Every change of zoom or scroll repaints the viewport: the rulers follow.
    if (viewportTransform() != transformation_des_regles) {
        transformation_des_regles = viewportTransform();
        if (regle_haut && regle_haut->isVisible()) {
            regle_haut->update();
            regle_gauche->update();
        }
    }
    if (!mur_montre() || (!guides_visibles && !glissement_actif))
        return;
    // Drawn in screen pixels: a line stays one pixel thin at any zoom.
    const QTransform vers_ecran = painter->worldTransform();
    painter->save();
    painter->resetTransform();
    dessiner_guides(*painter, vers_ecran);
    painter->restore();
}

void MonGraphiqueVueMur::dessiner_guides(QPainter &peintre, const QTransform &vers_ecran)
{
    const MesuresMur mesures = mesures_affichees();
    const GeometrieMur geometrie(mesures);
    const QRect ecran = viewport()->rect();
    const QRectF mur = vers_ecran.mapRect(sceneRect()).intersected(QRectF(ecran));
    peintre.setRenderHint(QPainter::Antialiasing, false);
    QFont petite = font();
    petite.setPixelSize(11);
    peintre.setFont(petite);
    // Whole pixels: without antialiasing a one-pixel line then covers one row.
    const auto rangee = [&](double y_scene) { return std::floor(vers_ecran.map(QPointF(0, y_scene)).y()); };
    const auto colonne = [&](double x_scene) { return std::floor(vers_ecran.map(QPointF(x_scene, 0)).x()); };

    if (guides_visibles && !mur.isEmpty()) {
        const int hauteur = hauteur_ligne_des_yeux_cm();
        const double y = rangee(geometrie.en_pixels(QPointF(0, hauteur)).y());
        ligne_soulignee(peintre, QLineF(mur.left(), y, mur.right(), y), couleur_ligne_des_yeux, Qt::DashLine);
        etiquette(peintre, ecran, QPointF(mur.left() + 6, y - 3), Qt::AlignLeft | Qt::AlignBottom,
                  traduire("Ligne des yeux %1 cm").arg(hauteur));
    }
    if (!glissement_actif)
        return;

    if (aimantation_courante.sorte_x != SorteGuide::aucune) {
        const double x = colonne(aimantation_courante.guide_x);
        ligne_soulignee(peintre, QLineF(x, ecran.top(), x, ecran.bottom() + 1), couleur_guide, Qt::SolidLine);
    }
    if (aimantation_courante.sorte_y != SorteGuide::aucune) {
        const double y = rangee(aimantation_courante.guide_y);
        ligne_soulignee(peintre, QLineF(ecran.left(), y, ecran.right() + 1, y), couleur_guide, Qt::SolidLine);
    }

    // Beside the dragged box: the gaps to its neighbours and its centre's height.
    QVector<QRectF> autres;
    for (const QGraphicsItem *item : elements_selectionnables(*scene_expo))
        if (!item->isSelected())
            autres << boite_de(item);
    const Reperes reperes = reperes_glissement(boite_glissee, autres, mesures);
    const QRectF boite = vers_ecran.mapRect(boite_glissee);
    etiquette(peintre, ecran, QPointF(boite.left() - 6, boite.center().y()),
              Qt::AlignRight | Qt::AlignVCenter,
              traduire("← %1 cm").arg(texte_centimetres(reperes.ecart_gauche_cm)));
    etiquette(peintre, ecran, QPointF(boite.right() + 6, boite.center().y()),
              Qt::AlignLeft | Qt::AlignVCenter,
              traduire("%1 cm →").arg(texte_centimetres(reperes.ecart_droite_cm)));
    etiquette(peintre, ecran, QPointF(boite.center().x(), boite.top() - 6),
              Qt::AlignHCenter | Qt::AlignBottom,
              traduire("↑ %1 cm").arg(texte_centimetres(reperes.hauteur_centre_cm)));
}
