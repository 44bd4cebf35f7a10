/*
 * Converts between an item's placement, held as its local origin in wall pixels, and an element's
 * pose, held as its centre in centimetres. The two conversions add and subtract the same scaled
 * and turned half-size, so they must change together and be given the same size. Scale and
 * rotation pass through unchanged.
 */
#include "pose_element.h"

#include "description_exposition.h"
#include "exposition.h"
#include "geometrie_mur.h"

#include <QTextDocument>
#include <QTransform>

namespace {

// Where the item's local point lands, relative to its position.
QPointF tourne(const QPointF &point, qreal echelle, qreal rotation)
{
    // The angle is in degrees, clockwise on screen as y points down: (10, 0) at scale 2 turned by
    // 90 gives (0, 20).
    return QTransform().rotate(rotation).map(point * echelle);
}

} // namespace

PoseElement pose_en_cm(const MesuresMur &mesures, const PoseItem &pose, const QSizeF &taille)
{
    const QPointF centre_px =
        pose.position + tourne(QPointF(taille.width() / 2, taille.height() / 2), pose.echelle, pose.rotation);
    PoseElement resultat;
    resultat.centre = GeometrieMur(mesures).en_centimetres(centre_px);
    resultat.echelle = pose.echelle;
    resultat.rotation = pose.rotation;
    return resultat;
}

PoseItem pose_en_pixels(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille)
{
    PoseItem resultat;
    resultat.rotation = pose.rotation;
    resultat.echelle = pose.echelle;
    const QPointF centre_px = GeometrieMur(mesures).en_pixels(pose.centre);
    resultat.position = centre_px - tourne(QPointF(taille.width() / 2, taille.height() / 2), resultat.echelle,
                                           resultat.rotation);
    return resultat;
}

QSizeF taille_en_cm(const MesuresMur &mesures, const PoseElement &pose, const QSizeF &taille)
{
    // The wall's echelle acts as pixels per centimetre: 400 px at scale 0.5 on a wall of 4 gives
    // 50 cm.
    return taille * pose.echelle / mesures.echelle;
}

QSizeF taille_locale(const ElementMur &element)
{
    switch (element.details.genre) {
    case GenreElement::oeuvre:
    case GenreElement::decoration:
        return element.image.size();
    case GenreElement::panneau:
        return element.details.taille_panneau;
    case GenreElement::texte: {
        // As a text item lays it out: plain text, default margins, no width.
        QTextDocument document;
        document.setDefaultFont(element.police);
        document.setPlainText(element.contenu);
        return document.size();
    }
    }
    // Reached only by a genre outside the cases above; a default QSizeF is invalid, -1 by -1, not
    // 0 by 0.
    return {};
}
