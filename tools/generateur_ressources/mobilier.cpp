/*
 * Paints one piece of gallery furniture per call and hands it back as a QImage. dessiner_mobilier
 * picks a painter by recipe name; that painter reads its colours, sizes and options from the
 * parameters, opens a canvas and builds the piece from the small shape helpers boite, pied and
 * coussin. Nothing is kept between calls. There is no depth test: later shapes cover earlier ones,
 * so the order of the drawing calls is what puts a seat in front of its legs or glass in front of
 * a vase. The helpers also leave the painter without a pen, which several later shapes count on.
 */
#include "dessins.h"
#include "outils_image.h"

#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// Gallery furniture seen from the front, slightly from above: benches,
// chairs, sofas, plinths, tables and display cases.

namespace {

// A box seen from the front with its top face showing.
void boite(QPainter &p, const QRectF &devant, double dessus, const QColor &c, double arrondi = 0)
{
    // dessus is the height in pixels of the top face, whose back edge is shorter by 0.6 * dessus
    // on each side. The bench seat, at x 110 to 1190 with dessus 46, gets a back edge from 137.6
    // to 1162.4, 46 px above the front. With dessus 0 the four points fall on one line and only
    // the front shows, which is how rails and shelves are drawn.
    p.setPen(Qt::NoPen);
    QPolygonF haut;
    haut << devant.topLeft() << devant.topRight() << devant.topRight() + QPointF(-dessus * 0.6, -dessus)
         << devant.topLeft() + QPointF(dessus * 0.6, -dessus);
    QLinearGradient g(0, devant.top() - dessus, 0, devant.top());
    g.setColorAt(0, eclaircir(c, 1.12));
    g.setColorAt(1, eclaircir(c, 1.28));
    p.setBrush(g);
    p.drawPolygon(haut);
    p.setBrush(face(devant, c, 0.1));
    p.drawRoundedRect(devant, arrondi, arrondi);
    // Edge highlight.
    p.fillRect(QRectF(devant.left(), devant.top(), devant.width(), 2.5), eclaircir(c, 1.4));
}

// Serves for legs, posts and crossbars alike. Callers usually write the height as the floor line
// minus the top, so that the leg ends on the floor: 690 - 470 = 220 for the front legs of the
// bench. A smaller height makes a leg end higher up and read as standing further back.
void pied(QPainter &p, const QRectF &r, const QColor &c)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cylindre(r, c));
    p.drawRect(r);
}

// A soft cushion: rounded box with a seam.
void coussin(QPainter &p, const QRectF &r, const QColor &c, double arrondi)
{
    p.setPen(Qt::NoPen);
    // The shade drops quickly in the first quarter and in the last 15 %, and slowly in between, so
    // the box looks rounded at its top and bottom edges. The factors multiply whatever colour
    // comes in, so callers shade a whole cushion by passing an already scaled colour.
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, eclaircir(c, 1.25));
    g.setColorAt(0.25, eclaircir(c, 1.05));
    g.setColorAt(0.85, eclaircir(c, 0.85));
    g.setColorAt(1, eclaircir(c, 0.6));
    p.setBrush(g);
    p.drawRoundedRect(r, arrondi, arrondi);
}

QImage banc(const Parametres &par)
{
    const QColor assise = couleur(par, QStringLiteral("assise"), QColor(0x2a, 0x2a, 0x2c));
    const QColor pieds = couleur(par, QStringLiteral("pieds"), QColor(0xb8, 0xb8, 0xbc));
    // Only the presence of these three keys counts; their value is not read, so lattes=0 still
    // gives slats. massif is tested first and returns early, so it overrides lattes and dossier
    // and leaves the pieds colour without effect.
    const bool lattes = par.contains(QStringLiteral("lattes"));
    const bool dossier = par.contains(QStringLiteral("dossier"));
    const bool massif = par.contains(QStringLiteral("massif"));
    QImage image = toile(1300, 700);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double sol = 690, haut_assise = 430;
    if (massif) {
        // A thick seat on two set-back blocks: the gap under it makes it read
        // as a bench, not as a slab.
        const QColor bloc = assise.darker(125);
        // The blocks start at y 520, where the 90 px seat front ends, and their 20 px top faces
        // reach up to 500. Drawing the seat last hides those faces; in the other order they would
        // lie across its front.
        boite(p, QRectF(230, haut_assise + 90, 170, sol - haut_assise - 90), 20, bloc, 3);
        boite(p, QRectF(900, haut_assise + 90, 170, sol - haut_assise - 90), 20, bloc, 3);
        boite(p, QRectF(100, haut_assise, 1100, 90), 40, assise, 4);
        return image;
    }
    // The rails sit at y 180, 235 and 290 and are 38 px high, which leaves 17 px open between
    // them. The uprights are drawn after them and so pass in front of the rails; the seat, drawn
    // later still, covers their lower ends.
    if (dossier) {
        for (int i = 0; i < 3; ++i)
            boite(p, QRectF(150, 180 + i * 55, 1000, 38), 0, assise, 6);
        pied(p, QRectF(190, 170, 22, haut_assise - 170), pieds);
        pied(p, QRectF(1088, 170, 22, haut_assise - 170), pieds);
    }
    // The legs begin at y 470, inside the area the seat will cover (down to 480, or 476 with
    // slats), so no gap can open between leg and seat.
    pied(p, QRectF(180, haut_assise + 40, 34, sol - haut_assise - 40), pieds);
    pied(p, QRectF(1086, haut_assise + 40, 34, sol - haut_assise - 40), pieds);
    // The rear pair ends at y 660, 30 px above the floor line, and is darker: seen from slightly
    // above, what stands further back touches the floor higher in the picture.
    if (!dossier) {
        pied(p, QRectF(230, haut_assise + 30, 26, sol - haut_assise - 60), eclaircir(pieds, 0.7));
        pied(p, QRectF(1044, haut_assise + 30, 26, sol - haut_assise - 60), eclaircir(pieds, 0.7));
    }
    pied(p, QRectF(200, sol - 120, 900, 16), eclaircir(pieds, 0.85));
    // Slats are 14 px high on a 16 px pitch, leaving 2 px lines between them. Only the first has a
    // top face, since one on a lower slat would be painted over the slat above it.
    if (lattes) {
        for (int i = 0; i < 3; ++i)
            boite(p, QRectF(120, haut_assise + i * 16, 1060, 14), i == 0 ? 30 : 0, assise, 3);
    } else {
        boite(p, QRectF(110, haut_assise, 1080, 50), 46, assise, 8);
        // Stitched leather seam.
        p.setPen(QPen(eclaircir(assise, 1.5), 1.5, Qt::DashLine));
        p.drawLine(QPointF(120, haut_assise + 8), QPointF(1180, haut_assise + 8));
    }
    return image;
}

QImage chaise(const Parametres &par)
{
    // Each named model draws and returns in its own block. Any other value, or none, falls through
    // to the wooden chair at the end, so a misspelt model gives a chair and no error.
    const QString modele = par.value(QStringLiteral("modele"));
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0x8a, 0x5a, 0x32));
    QImage image = toile(700, 1000);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double sol = 990;
    if (modele == QLatin1String("fauteuil")) {
        coussin(p, QRectF(80, 250, 540, 520), eclaircir(c, 0.85), 70); // back
        coussin(p, QRectF(40, 500, 140, 380), c, 50);                  // arms
        coussin(p, QRectF(520, 500, 140, 380), c, 50);
        coussin(p, QRectF(150, 600, 400, 170), eclaircir(c, 1.08), 40); // seat cushion
        coussin(p, QRectF(140, 740, 420, 160), eclaircir(c, 0.8), 20);  // base
        if (par.contains(QStringLiteral("capitons")))
            for (int i = 0; i < 4; ++i)
                for (int j = 0; j < 3; ++j) {
                    // Odd rows shift by 52 px, about half the 105 px column pitch, which staggers
                    // the buttons. The rows lie at y 320, 400 and 480, above the arms at 500 and
                    // the seat cushion at 600, so they can be drawn after both and still land on
                    // the back only.
                    p.setBrush(eclaircir(c, 0.45));
                    p.drawEllipse(QPointF(190 + i * 105 + (j % 2) * 52, 320 + j * 80), 6, 6);
                }
        pied(p, QRectF(110, 890, 26, sol - 890), QColor(0x3a, 0x26, 0x18));
        pied(p, QRectF(564, 890, 26, sol - 890), QColor(0x3a, 0x26, 0x18));
        return image;
    }
    if (modele == QLatin1String("tabouret")) {
        boite(p, QRectF(200, 560, 300, 40), 50, c, 10);
        pied(p, QRectF(230, 600, 22, sol - 600), QColor(0x30, 0x30, 0x32));
        pied(p, QRectF(448, 600, 22, sol - 600), QColor(0x30, 0x30, 0x32));
        // The third leg is narrower and darker and stops at y 970, 20 px above the other two, to
        // read as the one behind.
        pied(p, QRectF(330, 600, 18, sol - 620), QColor(0x22, 0x22, 0x24));
        pied(p, QRectF(235, 820, 230, 12), QColor(0x30, 0x30, 0x32));
        return image;
    }
    if (modele == QLatin1String("design")) {
        // Moulded shell seen from the side, on thin metal legs: the
        // back and the seat read as a chair, and a grey outline keeps the
        // white shell apart from a light wall.
        QPainterPath coque;
        // The outline runs down the outside of the back, along the underside of the seat, round
        // its front edge and back up the inside. The last curve must end on the starting point
        // (190, 170), otherwise the outline pen would leave a gap at the top.
        coque.moveTo(190, 170);
        coque.cubicTo(170, 330, 190, 480, 240, 585);
        coque.lineTo(520, 585);
        coque.cubicTo(560, 585, 570, 560, 560, 530);
        coque.lineTo(290, 540);
        coque.cubicTo(255, 450, 240, 320, 250, 175);
        coque.cubicTo(240, 150, 200, 150, 190, 170);
        QLinearGradient g(0, 160, 0, 590);
        g.setColorAt(0, eclaircir(c, 1.1));
        g.setColorAt(1, eclaircir(c, 0.78));
        p.setPen(QPen(eclaircir(c, 0.55), 5));
        p.setBrush(g);
        p.drawPath(coque);
        const QColor metal(0xa0, 0xa2, 0xa6);
        // A round cap adds half the pen width beyond the end of a line. The legs therefore stop at
        // sol - 5, and the 10 px pen brings them down to exactly 990.
        p.setPen(QPen(metal, 10, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(300, 590), QPointF(230, sol - 5));
        p.drawLine(QPointF(470, 590), QPointF(540, sol - 5));
        p.drawLine(QPointF(330, 590), QPointF(300, sol - 5));
        p.drawLine(QPointF(440, 590), QPointF(470, sol - 5));
        return image;
    }
    // Plain wooden chair with a slatted back.
    pied(p, QRectF(190, 140, 30, sol - 140), eclaircir(c, 0.9));
    pied(p, QRectF(480, 140, 30, sol - 140), eclaircir(c, 0.9));
    for (int i = 0; i < 3; ++i)
        boite(p, QRectF(190, 180 + i * 70, 320, 34), 0, c, 4);
    boite(p, QRectF(160, 560, 380, 40), 60, c, 4);
    pied(p, QRectF(175, 600, 28, sol - 600), c);
    pied(p, QRectF(497, 600, 28, sol - 600), c);
    pied(p, QRectF(200, 800, 300, 14), eclaircir(c, 0.8));
    return image;
}

QImage canape(const Parametres &par)
{
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0x6b, 0x6e, 0x74));
    // A fractional number of seats is cut, not rounded: 2.9 gives 2. Each seat adds 360 px, so
    // three seats give l = 300 + 1080 = 1380 and a canvas 1420 px wide.
    const int places = static_cast<int>(reel(par, QStringLiteral("places"), 3));
    const bool chesterfield = par.contains(QStringLiteral("capitons"));
    const double l = 300 + places * 360;
    QImage image = toile(static_cast<int>(l + 40), 760);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double sol = 750;
    coussin(p, QRectF(60, 180, l - 80, 380), eclaircir(c, 0.82), chesterfield ? 60 : 40);
    if (chesterfield) {
        // The four button rows go from y 230 to 410 and stay above the seat cushions, which start
        // at 470. Odd rows move by 35 px, half the pitch. The pen is still off from the cushion
        // drawn just before.
        for (double x = 120; x < l - 60; x += 70)
            for (int j = 0; j < 4; ++j) {
                p.setBrush(eclaircir(c, 0.45));
                p.drawEllipse(QPointF(x + (j % 2) * 35, 230 + j * 60), 6, 6);
            }
    } else {
        for (int i = 0; i < places; ++i)
            coussin(p, QRectF(170 + i * 360, 220, 350, 300), eclaircir(c, 0.95), 50);
    }
    for (int i = 0; i < places; ++i)
        coussin(p, QRectF(160 + i * 360, 470, 360, 130), eclaircir(c, 1.08), 36);
    // The seats fill x 160 to l - 140, which is 1240 for three places, and the right arm starts
    // there. The arms come after the cushions so that they overlap them at the sides. Anything
    // that changes the seat width must change l and the arm positions too.
    coussin(p, QRectF(20, 380, 160, 300), c, chesterfield ? 80 : 40);
    coussin(p, QRectF(l - 140, 380, 160, 300), c, chesterfield ? 80 : 40);
    coussin(p, QRectF(150, 590, l - 260, 100), eclaircir(c, 0.78), 14);
    const QColor bois(0x3a, 0x26, 0x18);
    pied(p, QRectF(60, 680, 28, sol - 680), bois);
    pied(p, QRectF(l - 68, 680, 28, sol - 680), bois);
    return image;
}

QImage socle(const Parametres &par)
{
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0xee, 0xed, 0xea));
    // The canvas adds 80 px to each dimension. Both forms end at y = h + 70, which leaves about 10
    // px under them, and the room above takes the top face: for h = 900 the block's front runs
    // from 70 to 970 and its top face begins at 20.
    const double l = reel(par, QStringLiteral("l"), 400), h = reel(par, QStringLiteral("h"), 900);
    QImage image = toile(static_cast<int>(l + 80), static_cast<int>(h + 80));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (par.value(QStringLiteral("forme")) == QLatin1String("colonne")) {
        const QRectF fut(60, 110, l - 40, h - 100);
        p.setPen(Qt::NoPen);
        p.setBrush(cylindre(fut, c, 0.1));
        p.drawRect(fut);
        p.setBrush(eclaircir(c, 1.1));
        p.drawEllipse(QRectF(60, 90, l - 40, 40));
        boite(p, QRectF(40, 60 + 40, l, 30), 24, c);
        boite(p, QRectF(30, h + 20, l + 20, 50), 0, eclaircir(c, 0.95));
        return image;
    }
    boite(p, QRectF(40, 70, l, h), 50, c);
    // Shadow side to give the block its volume.
    QLinearGradient cote(40 + l * 0.7, 0, 40 + l, 0);
    // The shade starts at 70 % of the width with no effect and reaches alpha 45 at the right edge.
    // It is laid over the front only, so the top face keeps its full light.
    cote.setColorAt(0, QColor(0, 0, 0, 0));
    cote.setColorAt(1, QColor(0, 0, 0, 45));
    p.fillRect(QRectF(40 + l * 0.7, 70, l * 0.3, h), cote);
    p.fillRect(QRectF(40, 70 + h - 14, l, 14), eclaircir(c, 0.75));
    return image;
}

QImage table(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0x7a, 0x50, 0x2e));
    QImage image = toile(1200, 800);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double sol = 790;
    if (modele == QLatin1String("ronde")) {
        p.setPen(Qt::NoPen);
        p.setBrush(eclaircir(c, 1.2));
        // The ellipse is centred on y 290, where the rim box begins, so its widest line meets the
        // two upper corners of the rim.
        p.drawEllipse(QRectF(300, 250, 600, 80));
        boite(p, QRectF(300, 290, 600, 26), 0, c, 6);
        // The column ends at y 766, below the top of the foot at 750. The foot is drawn after it
        // and hides the cut end.
        pied(p, QRectF(580, 316, 40, sol - 340), eclaircir(c, 0.9));
        p.setBrush(face(QRectF(460, sol - 40, 280, 40), eclaircir(c, 0.8)));
        p.drawEllipse(QRectF(460, sol - 40, 280, 40));
        return image;
    }
    if (modele == QLatin1String("basse")) {
        boite(p, QRectF(200, 560, 800, 40), 60, c, 4);
        pied(p, QRectF(230, 600, 36, sol - 600), eclaircir(c, 0.8));
        pied(p, QRectF(934, 600, 36, sol - 600), eclaircir(c, 0.8));
        boite(p, QRectF(240, 720, 720, 16), 0, eclaircir(c, 0.85));
        return image;
    }
    // Console table with a drawer.
    boite(p, QRectF(150, 300, 900, 36), 50, c, 3);
    boite(p, QRectF(180, 336, 840, 70), 0, eclaircir(c, 0.9));
    // The drawer knob sits in the middle of the apron, at 336 + 70 / 2 = 371. It has no outline
    // because boite switched the pen off.
    p.setBrush(QColor(0xc8, 0xa4, 0x5a));
    p.drawEllipse(QPointF(600, 371), 9, 9);
    pied(p, QRectF(190, 406, 34, sol - 406), c);
    pied(p, QRectF(976, 406, 34, sol - 406), c);
    return image;
}

QImage vitrine(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    const QColor base = couleur(par, QStringLiteral("couleur"), QColor(0xec, 0xea, 0xe6));
    QImage image = toile(900, 1300);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // These are heights, not positions, and they stack upwards from the floor. Their sum must stay
    // below 1290 or the glass leaves the canvas: the default model uses 560 + 640 = 1200, which
    // puts the top of the glass at y 90. The glass must also exceed 220 px wherever the vase is
    // shown.
    double sol = 1290, haut_socle, l, haut_verre;
    if (modele == QLatin1String("cloche")) {
        l = 360;
        haut_socle = 820;
        haut_verre = 360;
    } else if (modele == QLatin1String("basse")) {
        l = 800;
        haut_socle = 500;
        haut_verre = 260;
    } else {
        l = 560;
        haut_socle = 560;
        haut_verre = 640;
    }
    const double x0 = (900 - l) / 2;
    const QRectF socle_(x0, sol - haut_socle, l, haut_socle);
    boite(p, socle_, 0, base);
    const QRectF verre(x0 + 6, socle_.top() - haut_verre, l - 12, haut_verre);
    // What is displayed: a small vase or a book, seen through the glass.
    p.setPen(Qt::NoPen);
    if (modele == QLatin1String("basse")) {
        boite(p, QRectF(verre.center().x() - 150, verre.bottom() - 30, 300, 30), 50,
              QColor(0x8a, 0x2e, 0x24));
    } else {
        const QRectF vase(verre.center().x() - 60, verre.bottom() - 220, 120, 220);
        QPainterPath forme;
        forme.moveTo(vase.left() + 35, vase.top());
        forme.lineTo(vase.right() - 35, vase.top());
        // The control points lie up to 10 px outside the vase box to swell the belly, while the
        // curve itself stays inside it. The left side below mirrors these offsets, so a change
        // here needs the same change there.
        forme.cubicTo(vase.right() - 30, vase.top() + 60, vase.right() + 10, vase.top() + 90,
                      vase.right() - 5, vase.bottom() - 40);
        forme.quadTo(vase.right() - 20, vase.bottom(), vase.center().x(), vase.bottom());
        forme.quadTo(vase.left() + 20, vase.bottom(), vase.left() + 5, vase.bottom() - 40);
        forme.cubicTo(vase.left() - 10, vase.top() + 90, vase.left() + 30, vase.top() + 60, vase.left() + 35,
                      vase.top());
        p.setBrush(cylindre(vase, QColor(0x2f, 0x5f, 0x9e)));
        p.drawPath(forme);
    }
    // Glass: faint tint, bright edges, a diagonal glare.
    p.setBrush(QColor(0xdd, 0xee, 0xf2, 46));
    p.drawRect(verre);
    p.setPen(QPen(QColor(0xf4, 0xfa, 0xfb, 200), 3));
    p.setBrush(Qt::NoBrush);
    p.drawRect(verre);
    p.setPen(Qt::NoPen);
    QPolygonF reflet;
    // The glare is a slanted band from 15 to 32 % of the width at the top down to the lower left
    // corner, where the glass edge cuts it off. For the default model it starts at about x 258 to
    // 351.
    reflet << QPointF(verre.left() + verre.width() * 0.15, verre.top())
           << QPointF(verre.left() + verre.width() * 0.32, verre.top())
           << QPointF(verre.left() + verre.width() * 0.12, verre.bottom())
           << QPointF(verre.left(), verre.bottom())
           << QPointF(verre.left(), verre.top() + verre.height() * 0.6);
    p.setBrush(QColor(255, 255, 255, 60));
    p.drawPolygon(reflet);
    p.setBrush(QColor(0xf4, 0xfa, 0xfb, 90));
    p.drawRect(QRectF(verre.left(), verre.top() - 4, verre.width(), 8));
    return image;
}

} // namespace

QImage dessiner_mobilier(const QString &recette, const Parametres &p)
{
    // Names are compared exactly, including case. An unknown recipe ends in a null QImage, so the
    // caller has to test isNull to notice it.
    if (recette == QLatin1String("banc"))
        return banc(p);
    if (recette == QLatin1String("chaise"))
        return chaise(p);
    if (recette == QLatin1String("canape"))
        return canape(p);
    if (recette == QLatin1String("socle"))
        return socle(p);
    if (recette == QLatin1String("table"))
        return table(p);
    if (recette == QLatin1String("vitrine"))
        return vitrine(p);
    return {};
}
