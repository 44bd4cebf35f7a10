/*
 * Paints a ruler beside the wall view: background and edge, then graduations with their numbers,
 * and on the vertical ruler a pointer at the eye line. Each paint reads the view's measurements
 * and transform afresh, so a scroll or zoom shows here only once the widget is repainted. Wall
 * centimetres become viewport pixels, then the ruler's own pixels by a shift between the two
 * widgets.
 */
#include "regle_mur.h"

#include "geometrie_mur.h"
#include "graduations_regle.h"
#include "mon_graphique_vue_mur.h"
#include "reglages.h"
#include "traduction.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>

namespace {

// The view's own grey, a shade darker, so that the rulers stay in the back.
const QColor fond_regle(84, 84, 84);
const QColor trait_regle(185, 185, 185);
const QColor bord_regle(60, 60, 60);

} // namespace

// The view is both the Qt parent and the source paintEvent reads without a check, so it must not
// be null.
RegleMur::RegleMur(Qt::Orientation orientation, MonGraphiqueVueMur *vue)
    : QWidget(vue), sens(orientation), vue_mur(vue)
{
    setObjectName(orientation == Qt::Horizontal ? QStringLiteral("regle_horizontale")
                                                : QStringLiteral("regle_verticale"));
    setAccessibleName(orientation == Qt::Horizontal ? traduire("Règle horizontale en centimètres")
                                                    : traduire("Règle verticale en centimètres"));
    // Qt then no longer erases the background, so paintEvent has to fill the whole exposed
    // rectangle itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    QFont petite = font();
    petite.setPixelSize(9);
    setFont(petite);
}

void RegleMur::paintEvent(QPaintEvent *event)
{
    QPainter peintre(this);
    peintre.fillRect(event->rect(), fond_regle);
    const bool horizontale = sens == Qt::Horizontal;
    peintre.setPen(bord_regle);
    if (horizontale)
        peintre.drawLine(0, height() - 1, width(), height() - 1);
    else
        peintre.drawLine(width() - 1, 0, width() - 1, height());

    const MesuresMur mesures = vue_mur->mesures_affichees();
    const GeometrieMur geometrie(mesures);
    const QTransform transformation = vue_mur->viewportTransform();
    // The ruler's own coordinates from the viewport's: the top ruler also
    // covers the corner before the viewport.
    const QPoint decalage = vue_mur->viewport()->geometry().topLeft() - geometry().topLeft();
    // Where the wall's origin falls in the ruler; it may lie outside the widget when the view is
    // scrolled.
    const QPointF zero = transformation.map(geometrie.en_pixels(QPointF(0, 0))) + decalage;
    // Negative on the vertical ruler at a positive zoom, because heights grow upwards while screen
    // y grows downwards.
    const double pixels_par_cm =
        mesures.echelle * (horizontale ? transformation.m11() : -transformation.m22());
    // Room for four digits plus 6 pixels, handed to graduations_regle as the spacing for numbers.
    const double ecart_chiffres = fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 6;
    const QVector<Graduation> marques =
        graduations_regle(horizontale ? zero.x() : zero.y(), pixels_par_cm, horizontale ? width() : height(),
                          0, horizontale ? geometrie.largeur_cm() : geometrie.hauteur_cm(), ecart_chiffres);

    const int bout = horizontale ? height() : width();
    peintre.setPen(trait_regle);
    for (const Graduation &g : marques) {
        const int p = qRound(g.position);
        const int longueur = g.chiffree ? 8 : 4;
        if (horizontale)
            peintre.drawLine(p, bout - longueur, p, bout - 1);
        else
            peintre.drawLine(bout - longueur, p, bout - 1, p);
        if (!g.chiffree)
            continue;
        const QString nombre = QString::number(g.cm);
        // A number the ruler's end would cut is left out.
        const int place = fontMetrics().horizontalAdvance(nombre) + 2;
        // The vertical number runs upwards from its mark, so it needs its room above p: with place
        // at 20, a mark at p = 15 stays without a number.
        if (horizontale ? p + place > width() : p - place < 0)
            continue;
        if (horizontale) {
            peintre.drawText(QPointF(p + 2, fontMetrics().ascent()), nombre);
        } else {
            // Written up the ruler, beside its mark.
            peintre.save();
            // After the quarter turn the text's baseline is vertical; moving it right by the
            // ascent keeps the glyphs inside the left edge.
            peintre.translate(fontMetrics().ascent(), p - 2);
            peintre.rotate(-90);
            peintre.drawText(QPointF(0, 0), nombre);
            peintre.restore();
        }
    }

    // The eye line's height, marked on the left ruler in its colour.
    if (!horizontale) {
        // The signed scale makes the addition go up: from zero at 500 with -2 pixels per
        // centimetre, 150 cm lands at 200.
        const double y = zero.y() + pixels_par_cm * vue_mur->hauteur_ligne_des_yeux_cm();
        QPainterPath pointe;
        pointe.moveTo(bout - 1, y);
        pointe.lineTo(bout - 7, y - 4);
        pointe.lineTo(bout - 7, y + 4);
        pointe.closeSubpath();
        peintre.setRenderHint(QPainter::Antialiasing);
        peintre.setPen(QPen(bord_regle, 1));
        peintre.setBrush(MonGraphiqueVueMur::couleur_ligne_des_yeux);
        peintre.drawPath(pointe);
    }
}
