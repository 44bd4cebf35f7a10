/*
 * Paints a wall's background and elements into an image, for the whole wall or a part of it, at a
 * chosen size. rendre_mur builds the transform from wall pixels to image pixels, then paints the
 * elements by rising z, each converted to its pixel description first. An element without a shadow
 * is painted directly; one with a shadow is first rendered into an intermediate picture, whose
 * alpha image_ombre turns into the shadow. That picture is cut down by zone_ombre_bornee when it
 * would be too large. The blur is a function the caller may replace.
 */
#include "rendu_mur.h"

#include "flou_alpha.h"
#include "types_panneaux.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPalette>
#include <QTextDocument>
#include <QTransform>
#include <QtMath>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

// The item's local rectangle, as the wall view's items bound themselves:
// pictures are selectable, and so widened by half a pixel; a panel's
// outline reaches half its pen beyond the path.
QRectF rectangle_local(const ElementMur &e, const QPainterPath &forme)
{
    switch (e.details.genre) {
    case GenreElement::oeuvre:
    case GenreElement::decoration:
        // Without this test the widening below would give a null picture a 1 by 1 rectangle.
        if (e.image.isNull())
            return {};
        return QRectF(QPointF(0, 0), QSizeF(e.image.size())).adjusted(-0.5, -0.5, 0.5, 0.5);
    case GenreElement::panneau: {
        if (e.details.contour <= 0)
            return forme.controlPointRect();
        // Width, cap and join must match the pen in peindre_element, which keeps QPen's default
        // square cap and bevel join; otherwise the bounds would not fit the painted outline.
        QPainterPathStroker trait;
        trait.setWidth(e.details.contour);
        trait.setCapStyle(Qt::SquareCap);
        trait.setJoinStyle(Qt::BevelJoin);
        QPainterPath contour = trait.createStroke(forme);
        contour.addPath(forme);
        return contour.controlPointRect();
    }
    case GenreElement::texte:
        return QRectF(QPointF(0, 0), taille_locale(e));
    }
    return {};
}

QPainterPath forme_de(const ElementMur &e)
{
    // A negative index means the type is not in the table, so it must be ruled out before
    // types_panneaux is read. The empty path returned then makes peindre_avec_ombre skip the
    // panel.
    const int index = index_type_panneau(e.details.type_panneau);
    if (e.details.genre != GenreElement::panneau || index < 0)
        return {};
    return forme_panneau(e.details.taille_panneau, types_panneaux[index].arrondi, e.details.arrondi);
}

// The element in its own coordinates, as its item paints itself.
void peindre_element(QPainter &peintre, const ElementMur &e, const QPainterPath &forme, const QRectF &rect)
{
    switch (e.details.genre) {
    case GenreElement::oeuvre:
    case GenreElement::decoration:
        peintre.setRenderHint(QPainter::SmoothPixmapTransform, true);
        peintre.drawImage(QPointF(0, 0), e.image);
        return;
    case GenreElement::panneau:
        peintre.setPen(QPen(e.details.couleur_panneau, e.details.contour));
        peintre.setBrush(e.details.couleur_panneau);
        peintre.drawPath(forme);
        return;
    case GenreElement::texte: {
        QTextDocument document;
        document.setDefaultFont(e.police);
        document.setPlainText(e.contenu);
        // The layout takes its default text colour from this palette, not from the painter's pen.
        // Its clip only lets the layout leave out what lies outside; the painter's own clip does
        // the cutting.
        QAbstractTextDocumentLayout::PaintContext contexte;
        contexte.palette.setColor(QPalette::Text, e.couleur_texte);
        contexte.clip = rect;
        peintre.save();
        peintre.setClipRect(rect, Qt::IntersectClip);
        document.documentLayout()->draw(&peintre, contexte);
        peintre.restore();
        return;
    }
    }
}

void peindre_avec_ombre(QPainter &peintre, const ElementMur &e, const QTransform &vers_image,
                        const FlouOmbre &flou, qreal facteur)
{
    const QPainterPath forme = forme_de(e);
    // Pictures and texts have an empty path too, so the genre is tested as well.
    if (e.details.genre == GenreElement::panneau && forme.isEmpty())
        return;
    const QRectF rect = rectangle_local(e, forme);
    // Read from the innermost step: a local point is scaled, turned about the item's origin, moved
    // to its position, then taken to image pixels by vers_image.
    const QTransform monde = QTransform::fromTranslate(e.position.x(), e.position.y())
                                 .rotate(e.rotation)
                                 .scale(e.echelle, e.echelle) *
                             vers_image;
    const qreal rayon = e.ombre.rayon * facteur;
    const QPointF decalage = e.ombre.decalage * facteur;
    // A shadow with neither blur nor offset counts as none, which spares the intermediate picture.
    if (!e.ombre.presente || (rayon <= 0 && decalage.isNull())) {
        peintre.save();
        // This replaces the painter's transform rather than adding to it; monde already includes
        // vers_image.
        peintre.setWorldTransform(monde);
        peindre_element(peintre, e, forme, rect);
        peintre.restore();
        return;
    }

    // As Qt's drop shadow draws it: the element rendered in device pixels
    // into a picture holding it and its shadow, the shadow made from that
    // picture's alpha, moved, blurred and coloured, both drawn on the wall.
    const QRectF appareil = monde.mapRect(rect);
    // The shadow's box is the element's box moved by the offset and grown by the radius. Across,
    // an element from 0 to 100 with offset 10 and radius 5 gives 0 to 115, rounded outwards to
    // whole pixels.
    const QRect entiere =
        appareil.united(appareil.translated(decalage).adjusted(-rayon, -rayon, rayon, rayon)).toAlignedRect();
    QRect zone = entiere;
    // The product is taken in 64 bits because two int sides can overflow: 50000 by 50000 is 2.5
    // billion.
    if (qint64(entiere.width()) * entiere.height() > surface_ombre_entiere_max)
        zone = zone_ombre_bornee(
            entiere, QRect(QPoint(0, 0), QSize(peintre.device()->width(), peintre.device()->height())), rayon,
            decalage);
    if (zone.isEmpty())
        return;

    QImage source(zone.size(), QImage::Format_ARGB32_Premultiplied);
    source.fill(Qt::transparent);
    {
        QPainter p(&source);
        p.setRenderHints(peintre.renderHints());
        // Shifts the zone's top left corner to the picture's origin; drawing at zone.topLeft()
        // below shifts it back.
        p.setWorldTransform(monde * QTransform::fromTranslate(-zone.left(), -zone.top()));
        peindre_element(p, e, forme, rect);
    }
    const QImage ombre = image_ombre(source, decalage, rayon, e.ombre.couleur, flou);
    peintre.save();
    // Both pictures are already in device pixels, so a transform left in place would apply twice.
    // The shadow is drawn first to stay beneath the element.
    peintre.setWorldTransform(QTransform());
    peintre.drawImage(zone.topLeft(), ombre);
    peintre.drawImage(zone.topLeft(), source);
    peintre.restore();
}

} // namespace

void flou_ombre_gaussien(QPainter &peintre, QImage &image, qreal rayon)
{
    peintre.drawImage(QPoint(0, 0), flou_alpha(image, rayon));
}

// Works in three steps: shift the source, blur it, then colour the result. All pictures keep the
// source's size, so whatever is shifted or blurred past its edges is lost; the caller must leave
// room for the shadow in the source. Each painter is closed by its block before its picture is
// used again.
QImage image_ombre(const QImage &source, const QPointF &decalage, qreal rayon, const QColor &couleur,
                   const FlouOmbre &flou)
{
    QImage deplacee(source.size(), QImage::Format_ARGB32_Premultiplied);
    deplacee.fill(Qt::transparent);
    {
        QPainter p(&deplacee);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.drawImage(decalage, source);
    }
    QImage ombre(source.size(), QImage::Format_ARGB32_Premultiplied);
    ombre.fill(Qt::transparent);
    {
        QPainter p(&ombre);
        flou(p, deplacee, rayon);
    }
    {
        QPainter p(&ombre);
        // SourceIn keeps the blurred alpha and replaces the colours, multiplying the two
        // opacities: a half-opaque colour over half-opaque blur leaves a quarter.
        p.setCompositionMode(QPainter::CompositionMode_SourceIn);
        p.fillRect(ombre.rect(), couleur);
    }
    return ombre;
}

QRect zone_ombre_bornee(const QRect &entiere, const QRect &visible, qreal rayon, const QPointF &decalage)
{
    // A shadow pixel comes from the element's pixels up to the offset and a
    // few blur radii away: beyond that the blur leaves less than one level.
    const int portee = qCeil(std::min(3 * qAbs(rayon), 300.0)) + 4;
    // With radius 10 the reach is 34, and an offset of 5.5 adds 6, so the margin is 40. The caps
    // at 300 bound the picture's size however large the shadow's settings are.
    const int marge_x = portee + qCeil(std::min(qAbs(decalage.x()), 300.0));
    const int marge_y = portee + qCeil(std::min(qAbs(decalage.y()), 300.0));
    QRect zone = visible.adjusted(-marge_x, -marge_y, marge_x, marge_y).intersected(entiere);
    if (zone.isEmpty())
        return {};
    // The blur halves the picture from its corner.
    zone.setLeft(zone.left() - ((zone.left() - entiere.left()) & 1));
    // Keeps the distance to the whole picture's corner even, so the blur pairs the same pixels as
    // it would there: with tops at 10 and 25 the distance is 15, and the zone starts at 24. It
    // cannot pass the whole picture's edge, since an odd distance is at least 1.
    zone.setTop(zone.top() - ((zone.top() - entiere.top()) & 1));
    return zone;
}

QImage rendre_mur(const MurExposition &mur, const QImage &fond, const OptionsRendu &options)
{
    const QRectF source =
        options.source.isEmpty() ? QRectF(0, 0, mur.mesures.largeur, mur.mesures.hauteur) : options.source;
    const QSize taille = options.taille.isEmpty() ? source.size().toSize() : options.taille;
    QImage image(taille, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    // Returns before the divisions below, which need a source with a width and a height.
    if (taille.isEmpty() || source.isEmpty())
        return image;
    const qreal sx = taille.width() / source.width();
    const qreal sy = taille.height() / source.height();
    // Scales first, then moves the source's corner to the origin: with a source 200 wide from x =
    // 100 and an image 400 wide, sx is 2, so 100 lands on 0 and 300 on 400.
    const QTransform vers_image =
        QTransform::fromScale(sx, sy) * QTransform::fromTranslate(-source.left() * sx, -source.top() * sy);
    // Shadows are measured in device pixels: they shrink with the picture.
    const qreal facteur = std::sqrt(sx * sy);
    // A blur given in the options takes the place of the default one for every element.
    const FlouOmbre flou = options.flou ? options.flou : FlouOmbre(flou_ombre_gaussien);

    QPainter peintre(&image);
    peintre.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    peintre.setWorldTransform(vers_image);
    if (!fond.isNull())
        peintre.drawImage(QPointF(0, 0), fond);

    // Higher z above; among equal z, the list's order.
    QVector<int> ordre(mur.elements.size());
    // Indices are sorted instead of elements, as the wall is const; the stable sort is what keeps
    // the list's order among equal z.
    std::iota(ordre.begin(), ordre.end(), 0);
    std::stable_sort(ordre.begin(), ordre.end(),
                     [&mur](int a, int b) { return mur.elements[a].z < mur.elements[b].z; });
    for (int i : ordre) {
        const ElementMur e = description_depuis_element(mur.mesures, mur.elements[i]);
        peindre_avec_ombre(peintre, e, vers_image, flou, facteur);
    }
    peintre.end();
    return image;
}
