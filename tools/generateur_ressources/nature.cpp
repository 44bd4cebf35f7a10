/*
 * Draws one potted plant or vase of flowers on a 1000 by 1400 canvas, chosen by a recipe name and
 * tuned by string parameters. A single long function tests the recipe and runs one branch, which
 * strokes the stems or trunk, lays leaves or petals over them, and then paints the pot across the
 * bases. One painter and one random generator are passed by reference through the helpers, so pen,
 * brush and draw order are shared state. Helpers are expected to leave the painter without a pen,
 * because most fills set just a brush. Adding or reordering a random draw changes what follows it
 * for the same seed.
 */
#include "dessins.h"
#include "outils_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// Plants in pots and flowers in vases, grown from a few shapes (leaves,
// stems, petals) placed with a seeded random generator.

namespace {

constexpr double pi = 3.14159265358979;

// Paint this after the plant: the body and the dark ellipse at the rim cover the stem bases, which
// start slightly below the top of `r`. An unknown style gets the terracotta colour but not the
// rim, which needs the exact name "terre".
void pot(QPainter &p, const QRectF &r, const QString &style)
{
    p.setPen(Qt::NoPen);
    QColor c(0xb8, 0x62, 0x3c); // terracotta
    if (style == QLatin1String("blanc"))
        c = QColor(0xee, 0xec, 0xe8);
    else if (style == QLatin1String("noir"))
        c = QColor(0x2a, 0x2a, 0x2c);
    else if (style == QLatin1String("beton"))
        c = QColor(0x9a, 0x98, 0x94);
    else if (style == QLatin1String("verre"))
        c = QColor(0xb8, 0xd8, 0xdc);
    // Fraction of the width taken off each side at the bottom. For a 340 wide pot, 0.12 removes
    // 40.8 per side and leaves a base of 258.4, while 0.04 leaves 312.8.
    const double retrait = style == QLatin1String("verre") || style == QLatin1String("blanc") ? 0.04 : 0.12;
    QPolygonF forme;
    forme << r.topLeft() << r.topRight() << QPointF(r.right() - r.width() * retrait, r.bottom())
          << QPointF(r.left() + r.width() * retrait, r.bottom());
    p.setBrush(cylindre(r, c, 0.3));
    // Partial opacity lets what was painted earlier show through the glass. It is put back to 1.0
    // right after the body, so the soil and later shapes stay opaque.
    if (style == QLatin1String("verre"))
        p.setOpacity(0.75);
    p.drawPolygon(forme);
    p.setOpacity(1.0);
    if (style == QLatin1String("terre")) {
        const QRectF bord(r.left() - 10, r.top(), r.width() + 20, r.height() * 0.16);
        p.setBrush(cylindre(bord, eclaircir(c, 1.05), 0.3));
        p.drawRect(bord);
    }
    p.setBrush(QColor(0x3a, 0x2a, 0x1e));
    // The ellipse straddles the top edge, 10 above and 10 below. With the usual pot top at 1080 it
    // spans 1070 to 1090, which hides stems rooted at 1085.
    p.drawEllipse(QRectF(r.left() + 6, r.top() - 10, r.width() - 12, 20));
}

// One leaf from its base, pointing at `angle` (radians, 0 = right, -pi/2 = up).
void feuille(QPainter &p, QPointF base, double angle, double longueur, double largeur, const QColor &c,
             bool nervure = true)
{
    // The leaf is built along the positive x axis from the origin, then moved and turned by the
    // painter. Save and restore bring back the transform as well as the caller's pen and brush, so
    // callers may set a brush once around several leaves.
    p.save();
    p.translate(base);
    p.rotate(angle * 180 / pi);
    QPainterPath forme;
    forme.moveTo(0, 0);
    // `largeur` places the curve's control points, not its edge. The outline reaches about 0.675
    // of it on each side, so a value of 100 gives a leaf roughly 135 across.
    forme.cubicTo(longueur * 0.3, -largeur, longueur * 0.75, -largeur * 0.8, longueur, 0);
    forme.cubicTo(longueur * 0.75, largeur * 0.8, longueur * 0.3, largeur, 0, 0);
    QLinearGradient g(0, -largeur, 0, largeur);
    g.setColorAt(0, eclaircir(c, 1.25));
    g.setColorAt(0.5, c);
    g.setColorAt(1, eclaircir(c, 0.7));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(forme);
    // Narrow leaves get no midrib even when asked. The line is at least 1 wide, so the 0.08 factor
    // starts to matter above a width of 12.5, and it stops at 90% of the length to stay inside the
    // tip.
    if (nervure && largeur > 6) {
        p.setPen(QPen(eclaircir(c, 1.4), std::max(1.0, largeur * 0.08)));
        p.drawLine(QPointF(0, 0), QPointF(longueur * 0.9, 0));
    }
    p.restore();
}

// Varies the base colour by a random factor between 0.75 and 1.15, taking one draw from the
// generator, so neighbouring leaves stay distinguishable.
QColor vert(Hasard &h, const QColor &base)
{
    return eclaircir(base, h.reel(0.75, 1.15));
}

// Strokes an open path, so the brush is cleared first; otherwise Qt would fill the area between
// the curve and its chord. The pen is removed afterwards, which the fills that follow rely on.
void tige(QPainter &p, const QPainterPath &chemin, double epaisseur, const QColor &c)
{
    p.setPen(QPen(c, epaisseur, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(chemin);
    p.setPen(Qt::NoPen);
}

// A crown of small leaves filling an ellipse, darker inside.
void couronne(QPainter &p, Hasard &h, QPointF centre, double rx, double ry, int nombre, double taille,
              const QColor &c)
{
    for (int i = 0; i < nombre; ++i) {
        // The square root spreads leaves evenly over the area. A draw of 0.25 gives r = 0.5, so a
        // quarter of the leaves fall within half the radius, which holds a quarter of the surface;
        // without it they would bunch in the middle.
        const double a = h.reel(0, 2 * pi), r = std::sqrt(h.reel(0, 1));
        const QPointF pos = centre + QPointF(std::cos(a) * rx * r, std::sin(a) * ry * r);
        // Height dominates this factor: it is 1.0 at the top of the ellipse, 0.925 at the centre
        // and 0.65 at the bottom, as if lit from above. Nearness to the centre adds at most 0.1.
        const double ombre = 0.65 + 0.5 * (1 - r) * 0.2 + 0.35 * (centre.y() - pos.y() + ry) / (2 * ry);
        feuille(p, pos, h.reel(0, 2 * pi), taille * h.reel(0.8, 1.2), taille * 0.32,
                eclaircir(vert(h, c), ombre), false);
    }
}

// Missing parameters fall back to seed 1, a "terre" pot and a mid green. A recipe matching none of
// the tested names ends in the last branch and is drawn as roses.
QImage plante(const QString &recette, const Parametres &par)
{
    Hasard h(static_cast<quint32>(reel(par, QStringLiteral("graine"), 1)));
    const QString style_pot = par.value(QStringLiteral("pot"), QStringLiteral("terre"));
    const QColor c = couleur(par, QStringLiteral("vert"), QColor(0x3f, 0x7a, 0x3a));
    QImage image = toile(1000, 1400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF r_pot(330, 1080, 340, 300);
    // Root point shared by several recipes, 5 below the top of the pot so that the pot and its
    // soil cover the joint.
    const QPointF terre(500, 1085);

    if (recette == QLatin1String("ficus") || recette == QLatin1String("olivier") ||
        recette == QLatin1String("buis")) {
        const bool olivier = recette == QLatin1String("olivier");
        const bool buis = recette == QLatin1String("buis");
        QPainterPath tronc;
        tronc.moveTo(terre);
        // The olive bends much further, 80 to the left then 90 to the right. The box trunk stops
        // at y = 665, inside its ball of leaves, which reaches down to 730, so no gap shows.
        tronc.cubicTo(terre + QPointF(olivier ? -80 : -20, -250), terre + QPointF(olivier ? 90 : 30, -420),
                      terre + QPointF(0, buis ? -420 : -560));
        tige(p, tronc, olivier ? 34 : 24, QColor(0x5a, 0x44, 0x30));
        if (buis) {
            couronne(p, h, QPointF(500, 480), 250, 250, 2200, 30, c);
        } else {
            const QPointF centres[] = {{500, 420}, {360, 560}, {640, 540},
                                       {480, 260}, {330, 360}, {660, 340}};
            // Every branch is drawn before the first crown, so leaves cover all the wood. Merging
            // the two loops would put later branches on top of earlier foliage. Each branch leaves
            // the trunk area at y = 605 and ends at the centre of its crown.
            for (const QPointF &cc : centres) {
                QPainterPath branche;
                branche.moveTo(terre + QPointF(0, -480));
                branche.quadTo(QPointF(500, 520), cc);
                tige(p, branche, 10, QColor(0x5a, 0x44, 0x30));
            }
            for (const QPointF &cc : centres)
                couronne(p, h, cc, 190, 150, olivier ? 420 : 300, olivier ? 60 : 70,
                         olivier ? QColor(0x7d, 0x8c, 0x62) : c);
        }
        pot(p, r_pot, style_pot);
    } else if (recette == QLatin1String("palmier") || recette == QLatin1String("fougere")) {
        const bool fougere = recette == QLatin1String("fougere");
        const int palmes = fougere ? 22 : 11;
        for (int i = 0; i < palmes; ++i) {
            const double a = -pi / 2 + h.reel(-1.25, 1.25);
            const double l = fougere ? h.reel(380, 520) : h.reel(600, 900);
            // Y grows downwards, so the added quarter length makes fern tips droop. An upright
            // frond of length 400 ends 180 above the soil (-280 + 100) while its control point
            // sits 480 above, which gives the arch. Palm tips keep their full height.
            const QPointF fin = terre + QPointF(std::cos(a) * l, std::sin(a) * l * (fougere ? 0.7 : 1.0) +
                                                                     (fougere ? l * 0.25 : 0));
            const QPointF ctrl =
                terre + QPointF(std::cos(a) * l * 0.5, std::sin(a) * l * 0.9 - (fougere ? 120 : 80));
            QPainterPath nerv;
            nerv.moveTo(terre);
            nerv.quadTo(ctrl, fin);
            tige(p, nerv, 6, eclaircir(c, 0.7));
            const int folioles = fougere ? 24 : 26;
            // Starting at 2 leaves the foot of the frond bare.
            for (int k = 2; k < folioles; ++k) {
                const double t = static_cast<double>(k) / folioles;
                const QPointF pt = nerv.pointAtPercent(t);
                // Qt reports path angles in degrees, counter-clockwise, whereas `feuille` wants
                // radians turning clockwise on screen, hence the sign change and the conversion.
                const double angle_n = -nerv.angleAtPercent(t) * pi / 180;
                // The sine makes leaflets longest halfway along. On a fern they measure 90 at t =
                // 0.5 and shrink towards 20 at both ends; on a palm the middle ones reach 170.
                const double taille = (fougere ? 70 : 150) * std::sin(t * pi) + 20;
                const QColor cf = vert(h, c);
                feuille(p, pt, angle_n - (fougere ? 1.2 : 0.9), taille, fougere ? 12 : 11, cf, false);
                feuille(p, pt, angle_n + (fougere ? 1.2 : 0.9), taille, fougere ? 12 : 11,
                        eclaircir(cf, 0.85), false);
            }
        }
        pot(p, r_pot, style_pot);
    } else if (recette == QLatin1String("monstera")) {
        for (int i = 0; i < 9; ++i) {
            const double a = -pi / 2 + h.reel(-1.1, 1.1);
            const double l = h.reel(450, 750);
            const QPointF fin = terre + QPointF(std::cos(a) * l, std::sin(a) * l);
            QPainterPath petiole;
            petiole.moveTo(terre);
            petiole.quadTo(terre + QPointF(std::cos(a) * l * 0.3, -l * 0.7), fin);
            tige(p, petiole, 9, eclaircir(c, 0.8));
            const double taille = h.reel(180, 260);
            const double dir = a + h.reel(-0.5, 0.5);
            // The leaf starts 0.15 of `taille` behind the end of the stalk, along its own
            // direction, so the two overlap even when the leaf turns away from the stalk by up to
            // 0.5 radian.
            feuille(p, fin - QPointF(std::cos(dir) * taille * 0.15, std::sin(dir) * taille * 0.15), dir,
                    taille * 1.3, taille * 0.62, vert(h, c));
            // The splits of the leaf, cut back to transparent.
            p.save();
            // Clear mode erases whatever is already there, including earlier leaves and stalks
            // behind the slit. It must stay inside this save and restore pair, or the following
            // leaves and the pot would erase instead of paint.
            p.setCompositionMode(QPainter::CompositionMode_Clear);
            for (int k = 0; k < 4; ++k) {
                const double t = 0.3 + 0.15 * k;
                const QPointF centre =
                    fin + QPointF(std::cos(dir) * taille * 1.1 * t, std::sin(dir) * taille * 1.1 * t);
                const QPointF normale(-std::sin(dir), std::cos(dir));
                p.setPen(QPen(Qt::transparent, 7, Qt::SolidLine, Qt::RoundCap));
                // Slits run outwards on both sides of the midrib. For `taille` 200 they go from 70
                // to 140 off the axis, while the leaf is about 84 at its widest, so they open
                // through the edge there.
                p.drawLine(centre + normale * taille * 0.35, centre + normale * taille * 0.7);
                p.drawLine(centre - normale * taille * 0.35, centre - normale * taille * 0.7);
            }
            p.restore();
        }
        pot(p, r_pot, style_pot);
    } else if (recette == QLatin1String("sansevieria") || recette == QLatin1String("bambou")) {
        const bool bambou = recette == QLatin1String("bambou");
        const int nombre = bambou ? 7 : 14;
        for (int i = 0; i < nombre; ++i) {
            const double x = 500 + h.reel(-110, 110);
            // This is the y coordinate of the tip, so a smaller value means a taller plant: bamboo
            // rises to between 420 and 150.
            const double haut = bambou ? h.reel(150, 420) : h.reel(420, 760);
            const double penche = h.reel(-60, 60);
            if (bambou) {
                QPainterPath canne;
                canne.moveTo(x, 1085);
                canne.lineTo(x + penche * 0.3, haut);
                tige(p, canne, 20, QColor(0x9a, 0xa8, 0x4a));
                for (double y = 1040; y > haut; y -= 120) {
                    // Fraction of the way up the cane, used to shift each ring and its leaves
                    // sideways so that they follow the lean.
                    const double t = (1085 - y) / (1085 - haut);
                    p.setBrush(QColor(0x6a, 0x70, 0x30));
                    p.drawRect(QRectF(x + penche * 0.3 * t - 13, y, 26, 6));
                    if (y < 800)
                        for (int k = 0; k < 3; ++k)
                            feuille(p, QPointF(x + penche * 0.3 * t, y),
                                    h.pile() ? h.reel(-0.7, 0.2) : h.reel(-pi + -0.2 + 0.0, -pi + 0.7),
                                    h.reel(120, 200), 16, vert(h, c), false);
                }
            } else {
                QPainterPath lame;
                const double l = h.reel(34, 52);
                lame.moveTo(x - l / 2, 1085);
                lame.cubicTo(x - l * 0.6, 800, x + penche - l * 0.3, haut + 120, x + penche, haut);
                lame.cubicTo(x + penche + l * 0.3, haut + 120, x + l * 0.6, 800, x + l / 2, 1085);
                lame.closeSubpath();
                QLinearGradient g(x - l / 2, 0, x + l / 2, 0);
                g.setColorAt(0, QColor(0x2c, 0x50, 0x2a));
                g.setColorAt(0.4, QColor(0x5a, 0x86, 0x48));
                g.setColorAt(1, QColor(0x24, 0x44, 0x22));
                p.setBrush(g);
                p.drawPath(lame);
                p.save();
                // Clipping trims the bands to the blade. They are 160 wide, enough to cover a tip
                // leaning up to 60 either way, and the restore below lifts the clip before the
                // next blade.
                p.setClipPath(lame);
                for (double y = 1080; y > haut; y -= h.reel(22, 40)) {
                    p.setBrush(QColor(0xc8, 0xd8, 0x8a, 80));
                    p.drawRect(QRectF(x - 80, y, 160, 6));
                }
                p.setBrush(QColor(0xd8, 0xc8, 0x5a));
                p.restore();
            }
        }
        pot(p, r_pot, style_pot);
    } else if (recette == QLatin1String("cactus")) {
        // The corner radius is half the width, giving round ends, and the ribs begin where the top
        // curve stops. For the 140 wide trunk they sit at x = 465, 500 and 535 and start at y =
        // 400.
        auto colonne = [&](const QRectF &r) {
            p.setBrush(cylindre(r, QColor(0x4e, 0x7a, 0x46), 0.25));
            p.drawRoundedRect(r, r.width() / 2, r.width() / 2);
            p.setPen(QPen(QColor(0x34, 0x56, 0x30), 3));
            for (int k = 1; k < 4; ++k)
                p.drawLine(QPointF(r.left() + r.width() * k / 4, r.top() + r.width() / 2),
                           QPointF(r.left() + r.width() * k / 4, r.bottom()));
            p.setPen(Qt::NoPen);
        };
        colonne(QRectF(430, 330, 140, 770));
        colonne(QRectF(290, 560, 100, 260));
        colonne(QRectF(610, 470, 100, 300));
        p.setBrush(QColor(0x4e, 0x7a, 0x46));
        // These two short bars overlap both the trunk and a side column, joining the arms to the
        // body.
        p.drawRoundedRect(QRectF(330, 760, 120, 60), 30, 30);
        p.drawRoundedRect(QRectF(550, 700, 120, 60), 30, 30);
        pot(p, r_pot, style_pot);
    } else if (recette == QLatin1String("lavande") || recette == QLatin1String("succulentes")) {
        const bool lavande = recette == QLatin1String("lavande");
        const QRectF large(250, 1180, 500, 200);
        if (lavande) {
            for (int i = 0; i < 90; ++i) {
                const double a = -pi / 2 + h.reel(-0.55, 0.55);
                const double l = h.reel(380, 560);
                const QPointF fin =
                    QPointF(500 + h.reel(-120, 120), 1185) + QPointF(std::cos(a) * l, std::sin(a) * l);
                QPainterPath t;
                t.moveTo(500 + h.reel(-140, 140), 1185);
                t.lineTo(fin);
                tige(p, t, 4, QColor(0x7a, 0x8c, 0x5a));
                for (int k = 0; k < 9; ++k)
                    feuille(p, fin + QPointF(std::cos(a) * k * 9, std::sin(a) * k * 9 + 0.0),
                            a + h.reel(-0.6, 0.6) + pi, 18, 8,
                            QColor::fromHsv(268 + h.entier(-8, 8), 120, 150 + h.entier(0, 60)), false);
            }
        } else {
            for (int i = 0; i < 7; ++i) {
                const QPointF centre(300 + i * 65 + h.reel(-10, 10), 1150 + h.reel(-30, 10));
                const QColor cr = QColor::fromHsv(h.entier(90, 160), h.entier(60, 120), h.entier(120, 190));
                for (int k = 0; k < 14; ++k)
                    feuille(p, centre, -pi / 2 + (k - 6.5) * 0.24, 80 - std::abs(k - 6.5) * 6, 20, cr);
            }
        }
        pot(p, large, style_pot);
    } else {
        // Cut flowers in a vase: tulips, roses, sunflowers or an orchid.
        const QColor fleur = couleur(par, QStringLiteral("fleur"), QColor(0xd8, 0x3a, 0x4a));
        const bool orchidee = recette == QLatin1String("orchidee");
        // An orchid has one stem whatever "nombre" says. For the others, zero or less skips the
        // loop and leaves an empty vase.
        const int nombre = orchidee ? 1 : static_cast<int>(reel(par, QStringLiteral("nombre"), 9));
        const QPointF col(500, orchidee ? 1085 : 900);
        for (int i = 0; i < nombre; ++i) {
            const double a =
                orchidee ? -pi / 2 + 0.2 : -pi / 2 + (i - (nombre - 1) / 2.0) * 0.16 + h.reel(-0.06, 0.06);
            const double l = orchidee ? 700 : h.reel(420, 560);
            const QPointF fin = col + QPointF(std::cos(a) * l, std::sin(a) * l);
            QPainterPath t;
            t.moveTo(col);
            t.quadTo(col + QPointF(std::cos(a) * l * 0.5, std::sin(a) * l * 0.6), fin);
            tige(p, t, orchidee ? 6 : 8, QColor(0x4a, 0x78, 0x36));
            if (!orchidee && recette != QLatin1String("tournesols"))
                feuille(p, t.pointAtPercent(0.45), a + (i % 2 ? 0.6 : -0.6), 150, 26, vert(h, c));
            // Paints one flower head centred on `pt`, with `taille` as its scale. It captures by
            // reference, so it uses the same painter, generator and recipe as the stem being
            // drawn.
            auto tete = [&](QPointF pt, double taille) {
                if (recette == QLatin1String("tulipes")) {
                    QPainterPath coupe;
                    coupe.moveTo(pt + QPointF(-taille * 0.45, -taille * 0.2));
                    coupe.quadTo(pt + QPointF(-taille * 0.5, taille * 0.5), pt + QPointF(0, taille * 0.5));
                    coupe.quadTo(pt + QPointF(taille * 0.5, taille * 0.5),
                                 pt + QPointF(taille * 0.45, -taille * 0.2));
                    coupe.lineTo(pt + QPointF(taille * 0.2, -taille * 0.05));
                    coupe.lineTo(pt + QPointF(0, -taille * 0.35));
                    coupe.lineTo(pt + QPointF(-taille * 0.2, -taille * 0.05));
                    coupe.closeSubpath();
                    p.setBrush(cylindre(coupe.boundingRect(), eclaircir(fleur, h.reel(0.85, 1.1)), 0.35));
                    p.drawPath(coupe);
                } else if (recette == QLatin1String("tournesols")) {
                    for (int k = 0; k < 20; ++k)
                        feuille(p, pt, k * 2 * pi / 20, taille * 0.75, taille * 0.14,
                                QColor(0xf2, 0xb8, 0x1c), false);
                    QRadialGradient g(pt, taille * 0.35);
                    g.setColorAt(0, QColor(0x4a, 0x2a, 0x12));
                    g.setColorAt(1, QColor(0x2a, 0x18, 0x0a));
                    p.setBrush(g);
                    // Drawn after the petals to cover the point where all 20 meet, 18 degrees
                    // apart.
                    p.drawEllipse(pt, taille * 0.33, taille * 0.33);
                } else {
                    // Rose or orchid flower: layered petals.
                    const int couches = orchidee ? 1 : 3;
                    // Layers go from largest to smallest so the inner ones stay visible. At size
                    // 110 the petals measure 60.5, 45.1 and 29.7, and each layer turns 0.6 radian,
                    // close to half the gap between petals.
                    for (int cch = 0; cch < couches; ++cch)
                        for (int k = 0; k < 5; ++k)
                            feuille(p, pt, k * 2 * pi / 5 + cch * 0.6 - pi / 2, taille * (0.55 - cch * 0.14),
                                    taille * (0.3 - cch * 0.06), eclaircir(fleur, 1.0 - cch * 0.15), false);
                    p.setBrush(eclaircir(fleur, orchidee ? 0.6 : 0.55));
                    p.drawEllipse(pt, taille * 0.09, taille * 0.09);
                }
            };
            if (orchidee) {
                for (int k = 0; k < 6; ++k) {
                    // Flowers sit from 55% to 95% of the stem, each pushed a further 22 to the
                    // right so that the spray hangs away from it.
                    const double tt = 0.55 + k * 0.08;
                    tete(t.pointAtPercent(std::min(1.0, tt)) + QPointF(k * 22.0, 10), 150);
                }
                for (int k = 0; k < 3; ++k)
                    feuille(p, QPointF(500, 1080), k == 1 ? -0.25 : pi + 0.25 - k * 0.1, 300, 70, c);
            } else {
                tete(fin, recette == QLatin1String("tournesols") ? 150 : 110);
            }
        }
        if (orchidee)
            pot(p, r_pot, style_pot);
        else {
            // A glass or ceramic vase holding the stems.
            const QRectF r(380, 880, 240, 500);
            pot(p, r, style_pot);
            if (style_pot == QLatin1String("verre")) {
                p.setBrush(QColor(0x9c, 0xc8, 0xd0, 90));
                // Water tint, painted over the finished vase and starting 200 below its rim. The
                // 390 to 610 span matches the glass base, which narrows by 9.6 per side from 380
                // and 620, so changing the vase or its taper means changing this rectangle too.
                p.drawRect(QRectF(390, 1080, 220, 300));
            }
        }
    }
    return image;
}

} // namespace

// Sole entry point with external linkage; the helpers above stay private to this translation unit.
QImage dessiner_nature(const QString &recette, const Parametres &p)
{
    return plante(recette, p);
}
