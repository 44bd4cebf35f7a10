/*
 * Paints a frame into a QImage whose size, style and moulding width come from text parameters,
 * each with a default. dessiner_cadre picks the rectangular or the oval painter, and both turn the
 * style name into a Profil that gives the base colour, the brightness bands and the texture
 * strength. Each painter lays down the moulding first and erases the opening last, because the
 * opening is cut through paint that already covers it. Surface noise is applied to the finished
 * pixels once the QPainter is gone. Nothing is kept between calls.
 */
#include "dessins.h"
#include "outils_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// Empty picture frames: a moulding drawn side by side with mitred corners,
// its profile as bands of light and shade, an optional mat, and a
// transparent opening where the picture would be.

namespace {

// The bands must start at 0, end at 1 and rise strictly. The rectangular frame hands them to Qt as
// gradient stops, while the oval one interpolates between neighbours and divides by the gap
// between their positions.
struct Profil
{
    QColor base;
    // Brightness is a factor on base: above 1 makes a lit ridge, below 1 a shaded groove.
    QVector<QPair<double, double>> bandes; // position across the moulding (0 outside, 1 inside), brightness
    double texture;                        // strength of the surface noise
    bool grain;                            // wood grain rather than patina
};

// An unknown style, like the default "bois", falls through to the natural wood at the end. "orne"
// shares the gilt profile of "dore"; its ornaments are added by cadre_rectangulaire, so an oval
// frame looks the same in either style.
Profil profil(const QString &style)
{
    if (style == QLatin1String("dore") || style == QLatin1String("orne"))
        return {QColor(0xc2, 0x98, 0x3e),
                {{0, 0.55},
                 {0.08, 1.35},
                 {0.18, 0.8},
                 {0.3, 1.25},
                 {0.45, 1.5},
                 {0.58, 0.9},
                 {0.7, 1.2},
                 {0.82, 0.7},
                 {0.9, 1.4},
                 {1, 0.6}},
                10,
                false};
    if (style == QLatin1String("argent"))
        return {QColor(0xa9, 0xab, 0xb0),
                {{0, 0.55}, {0.12, 1.45}, {0.3, 0.85}, {0.5, 1.35}, {0.7, 0.9}, {0.85, 1.3}, {1, 0.6}},
                8,
                false};
    if (style == QLatin1String("noir"))
        return {QColor(0x22, 0x22, 0x24),
                {{0, 0.7}, {0.1, 1.9}, {0.2, 1.1}, {0.8, 1.0}, {0.92, 1.6}, {1, 0.6}},
                3,
                false};
    if (style == QLatin1String("blanc"))
        return {
            QColor(0xee, 0xec, 0xe6), {{0, 0.78}, {0.12, 1.05}, {0.5, 1.0}, {0.88, 0.9}, {1, 0.7}}, 3, false};
    if (style == QLatin1String("noyer"))
        return {
            QColor(0x5a, 0x3a, 0x24), {{0, 0.6}, {0.15, 1.2}, {0.5, 1.0}, {0.85, 0.85}, {1, 0.55}}, 16, true};
    if (style == QLatin1String("chene"))
        return {QColor(0xb0, 0x84, 0x52), {{0, 0.7}, {0.2, 1.15}, {0.6, 1.0}, {1, 0.7}}, 16, true};
    // plain natural wood
    return {QColor(0x8a, 0x5a, 0x32),
            {{0, 0.6}, {0.1, 1.25}, {0.35, 1.0}, {0.7, 0.9}, {0.9, 1.2}, {1, 0.6}},
            14,
            true};
}

// Gradient across one side of the moulding, from its outer edge to its inner edge.
QLinearGradient degrade_profil(const Profil &pr, QPointF exterieur, QPointF interieur, double lumiere)
{
    QLinearGradient g(exterieur, interieur);
    // The side's light multiplies every band, so the relief keeps its shape and only its level
    // changes: the gilt ridge of 1.5 becomes 1.62 on the top side (1.08) and 1.17 on the bottom
    // one (0.78).
    for (const auto &[position, clarte] : pr.bandes)
        g.setColorAt(position, eclaircir(pr.base, clarte * lumiere));
    return g;
}

// All sizes are fractions of the moulding width m, so the ornaments scale with the frame and stay
// on the moulding. With m = 70 the beads are centred 60.2 in from the edge with a radius of about
// 3.7, and the corner rosettes reach from 2.1 to 60.9.
void ornements(QPainter &p, const QRectF &ext, double m, const QColor &base)
{
    // Beads along the inner lip.
    const QRectF levre = ext.adjusted(m * 0.86, m * 0.86, -m * 0.86, -m * 0.86);
    const double pas = m * 0.14;
    p.setPen(Qt::NoPen);
    auto perle = [&](QPointF c) {
        // The gradient's centre sits up and left of the bead's, which puts the highlight on the
        // side the light comes from.
        QRadialGradient g(c - QPointF(pas * 0.15, pas * 0.15), pas * 0.5);
        g.setColorAt(0, eclaircir(base, 1.6));
        g.setColorAt(1, eclaircir(base, 0.6));
        p.setBrush(g);
        p.drawEllipse(c, pas * 0.38, pas * 0.38);
    };
    // Beads are laid from the left at a fixed pitch, so the last one may stop short of the right
    // end by less than one pitch. For l = 800 and m = 70 the lip runs from 60.2 to 739.8 and the
    // 70th bead lands at 736.4; the vertical rows below put beads on the right edge itself.
    for (double x = levre.left(); x <= levre.right(); x += pas) {
        perle(QPointF(x, levre.top()));
        perle(QPointF(x, levre.bottom()));
    }
    for (double y = levre.top(); y <= levre.bottom(); y += pas) {
        perle(QPointF(levre.left(), y));
        perle(QPointF(levre.right(), y));
    }
    // Corner and middle rosettes of leaves standing out of the moulding.
    auto rosace = [&](QPointF c, double r) {
        for (int i = 0; i < 8; ++i) {
            // Saving and restoring around each leaf keeps the translation and rotation from adding
            // up over the eight turns.
            p.save();
            p.translate(c);
            p.rotate(i * 45);
            QPainterPath feuille;
            feuille.moveTo(0, 0);
            feuille.cubicTo(r * 0.35, -r * 0.25, r * 0.85, -r * 0.2, r, 0);
            feuille.cubicTo(r * 0.85, r * 0.2, r * 0.35, r * 0.25, 0, 0);
            // The gradient is set in the leaf's rotated coordinates, so the light edge turns with
            // the leaf.
            QLinearGradient g(0, -r * 0.2, 0, r * 0.2);
            g.setColorAt(0, eclaircir(base, 1.5));
            g.setColorAt(1, eclaircir(base, 0.55));
            p.setBrush(g);
            p.drawPath(feuille);
            p.restore();
        }
        // Drawn after the leaves, to cover the point where they all meet.
        QRadialGradient coeur(c - QPointF(r * 0.1, r * 0.1), r * 0.3);
        coeur.setColorAt(0, eclaircir(base, 1.7));
        coeur.setColorAt(1, eclaircir(base, 0.7));
        p.setBrush(coeur);
        p.drawEllipse(c, r * 0.25, r * 0.25);
    };
    const double r = m * 0.42;
    const double d = m * 0.45;
    rosace(ext.topLeft() + QPointF(d, d), r);
    rosace(ext.topRight() + QPointF(-d, d), r);
    rosace(ext.bottomLeft() + QPointF(d, -d), r);
    rosace(ext.bottomRight() + QPointF(-d, -d), r);
    // The middle rosettes are smaller and sit on the top and bottom sides only.
    rosace(QPointF(ext.center().x(), ext.top() + d), r * 0.8);
    rosace(QPointF(ext.center().x(), ext.bottom() - d), r * 0.8);
}

// From the outside in come the moulding, the optional mat and the opening. With the default 800 by
// 1000 and a moulding of 70, inter measures 660 by 860; a mat of 80 then leaves an opening of 500
// by 700.
QImage cadre_rectangulaire(const Parametres &par)
{
    const QString style = par.value(QStringLiteral("style"), QStringLiteral("bois"));
    const Profil pr = profil(style);
    const double l = reel(par, QStringLiteral("l"), 800), h = reel(par, QStringLiteral("h"), 1000);
    const double m = reel(par, QStringLiteral("moulure"), 70);
    const double passe = reel(par, QStringLiteral("passe"), 0);
    const QColor couleur_passe = couleur(par, QStringLiteral("couleur_passe"), QColor(0xf4, 0xf1, 0xe8));
    QImage image = toile(static_cast<int>(l), static_cast<int>(h));
    const QRectF ext(0, 0, l, h);
    const QRectF inter = ext.adjusted(m, m, -m, -m);
    {
        // The painter lives in its own block so that it has finished with the image before moduler
        // changes the pixels below.
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Four sides; light from the upper left.
        struct Cote
        {
            QPolygonF forme;
            QPointF exterieur, interieur;
            double lumiere;
        };
        // Neighbouring trapezia share a diagonal from outer to inner corner, which forms the
        // mitre. The two points only set the gradient's axis: colour is constant at right angles
        // to it, so any point along the same edge would give the same result.
        const Cote cotes[] = {
            {QPolygonF({ext.topLeft(), ext.topRight(), inter.topRight(), inter.topLeft()}), QPointF(0, 0),
             QPointF(0, m), 1.08},
            {QPolygonF({ext.bottomLeft(), ext.bottomRight(), inter.bottomRight(), inter.bottomLeft()}),
             QPointF(0, h), QPointF(0, h - m), 0.78},
            {QPolygonF({ext.topLeft(), ext.bottomLeft(), inter.bottomLeft(), inter.topLeft()}), QPointF(0, 0),
             QPointF(m, 0), 0.98},
            {QPolygonF({ext.topRight(), ext.bottomRight(), inter.bottomRight(), inter.topRight()}),
             QPointF(l, 0), QPointF(l - m, 0), 0.85},
        };
        for (const Cote &c : cotes) {
            p.setBrush(degrade_profil(pr, c.exterieur, c.interieur, c.lumiere));
            p.drawPolygon(c.forme);
        }
        // Mitre joints.
        p.setPen(QPen(eclaircir(pr.base, 0.5), 1.2));
        p.drawLine(ext.topLeft(), inter.topLeft());
        p.drawLine(ext.topRight(), inter.topRight());
        p.drawLine(ext.bottomLeft(), inter.bottomLeft());
        p.drawLine(ext.bottomRight(), inter.bottomRight());
        // Without this the bevel polygons further down would be outlined with the joint's pen.
        p.setPen(Qt::NoPen);
        // Drawn after the joints, so the corner rosettes lie over them, and before the opening is
        // cut.
        if (style == QLatin1String("orne"))
            ornements(p, ext, m, pr.base);
        if (passe > 0) {
            // The mat first fills the whole inner rectangle, since the translucent shadows need it
            // underneath; the opening is cut out of it at the end.
            p.fillRect(inter, couleur_passe);
            // The frame's shadow on the mat, and the mat's bevelled cut.
            QLinearGradient ombre_haut(0, inter.top(), 0, inter.top() + 18);
            ombre_haut.setColorAt(0, QColor(0, 0, 0, 70));
            ombre_haut.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(inter.left(), inter.top(), inter.width(), 18), ombre_haut);
            QLinearGradient ombre_gauche(inter.left(), 0, inter.left() + 14, 0);
            ombre_gauche.setColorAt(0, QColor(0, 0, 0, 55));
            ombre_gauche.setColorAt(1, QColor(0, 0, 0, 0));
            p.fillRect(QRectF(inter.left(), inter.top(), 14, inter.height()), ombre_gauche);
            const QRectF ouverture = inter.adjusted(passe, passe, -passe, -passe);
            // The bevel is taken from the mat's width, not from the opening: a mat of 80 keeps 73
            // flat.
            const double b = 7;
            // The cut slopes down towards the picture, so its lower and right faces catch the
            // upper-left light and the other two are in shade, the reverse of the moulding's
            // sides.
            p.setBrush(eclaircir(couleur_passe, 1.06));
            p.drawPolygon(
                QPolygonF({ouverture.bottomLeft() + QPointF(-b, b), ouverture.bottomRight() + QPointF(b, b),
                           ouverture.bottomRight(), ouverture.bottomLeft()}));
            p.drawPolygon(
                QPolygonF({ouverture.topRight() + QPointF(b, -b), ouverture.bottomRight() + QPointF(b, b),
                           ouverture.bottomRight(), ouverture.topRight()}));
            p.setBrush(eclaircir(couleur_passe, 0.86));
            p.drawPolygon(
                QPolygonF({ouverture.topLeft() + QPointF(-b, -b), ouverture.topRight() + QPointF(b, -b),
                           ouverture.topRight(), ouverture.topLeft()}));
            p.drawPolygon(
                QPolygonF({ouverture.topLeft() + QPointF(-b, -b), ouverture.bottomLeft() + QPointF(-b, b),
                           ouverture.bottomLeft(), ouverture.topLeft()}));
            // Painting a transparent colour in the normal mode would change nothing; Clear mode
            // erases what is there. It stays set on the painter, so this has to be the last thing
            // drawn.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(ouverture, Qt::transparent);
        } else {
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            p.fillRect(inter, Qt::transparent);
        }
    }
    if (pr.texture > 0) {
        // Wood styles take the stretched field, the others the Perlin one.
        Champ champ = pr.grain
                          ? champ_etire(image.width(), image.height(), 3, 1.0, 1.0, static_cast<int>(l + h))
                          : champ_perlin(image.width(), image.height(), 24, static_cast<int>(l * 3 + h));
        // Texture on the moulding only, not on the mat.
        for (int y = static_cast<int>(inter.top()); y < static_cast<int>(inter.bottom()); ++y)
            for (int x = static_cast<int>(inter.left()); x < static_cast<int>(inter.right()); ++x)
                champ.valeurs[static_cast<size_t>(y) * champ.largeur + x] = 0;
        // Must follow the loop above, which zeroes the field inside the moulding's inner edge.
        moduler(image, champ, pr.texture);
        // This second, finer noise is not masked, so it is left out when there is a mat. It has a
        // quarter of the strength: 4 for walnut's 16.
        if (passe <= 0)
            moduler(image, champ_gaussien(image.width(), image.height(), static_cast<int>(l + 7 * h)),
                    pr.texture * 0.25);
    }
    return image;
}

// The style defaults to gilt here, and the mat parameters are not read.
QImage cadre_ovale(const Parametres &par)
{
    const Profil pr = profil(par.value(QStringLiteral("style"), QStringLiteral("dore")));
    const double l = reel(par, QStringLiteral("l"), 700), h = reel(par, QStringLiteral("h"), 900);
    const double m = reel(par, QStringLiteral("moulure"), 80);
    QImage image = toile(static_cast<int>(l), static_cast<int>(h));
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        // Concentric rings make the profile; a linear light darkens the lower right.
        const int anneaux = 40;
        // Ellipses go from the largest to the smallest, each covering all but a thin rim of the
        // one before. With a moulding of 80 each rim is 2 wide on the axes.
        for (int i = 0; i < anneaux; ++i) {
            const double t = static_cast<double>(i) / anneaux;
            double clarte = pr.bandes.first().second;
            for (int k = 1; k < pr.bandes.size(); ++k)
                if (t <= pr.bandes[k].first) {
                    const auto &[p0, c0] = pr.bandes[k - 1];
                    const auto &[p1, c1] = pr.bandes[k];
                    // Linear interpolation inside the first segment that ends at or after t. For
                    // gilt at i = 10, t is 0.25, between 0.18 and 0.3, giving 0.8 + 0.45 * 0.07 /
                    // 0.12 = 1.0625. Stopping here matters, as later segments would extrapolate
                    // and overwrite the value.
                    clarte = c0 + (c1 - c0) * (t - p0) / (p1 - p0);
                    break;
                }
            const double d = t * m;
            const QRectF ellipse(d, d, l - 2 * d, h - 2 * d);
            QLinearGradient lumiere(ellipse.topLeft(), ellipse.bottomRight());
            lumiere.setColorAt(0, eclaircir(pr.base, clarte * 1.1));
            lumiere.setColorAt(1, eclaircir(pr.base, clarte * 0.75));
            p.setBrush(lumiere);
            p.drawEllipse(ellipse);
        }
        // The last ring's brush is still set and gives the ellipse a fill; in Clear mode its
        // colours do not matter. Antialiasing keeps the cut edge smooth.
        p.setCompositionMode(QPainter::CompositionMode_Clear);
        p.drawEllipse(QRectF(m, m, l - 2 * m, h - 2 * m));
    }
    // Every style takes the Perlin field here, wood included, and no mask is needed since there is
    // no mat.
    moduler(image, champ_perlin(image.width(), image.height(), 24, 77), pr.texture);
    return image;
}

} // namespace

// Reached from produire for the "cadre" recipe. Only the exact value "ovale" selects the oval; a
// missing or different "forme" gives a rectangle.
QImage dessiner_cadre(const Parametres &p)
{
    if (p.value(QStringLiteral("forme")) == QLatin1String("ovale"))
        return cadre_ovale(p);
    return cadre_rectangulaire(p);
}
