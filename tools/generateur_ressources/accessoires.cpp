/*
 * Paints gallery accessories with QPainter, each recipe on its own canvas laid out in pixel
 * coordinates, and hands the result back as a QImage. dessiner_accessoire is the way in: it
 * matches the recipe name and forwards the parameters to one drawing routine in the unnamed
 * namespace. Most routines then read a modele or forme string that picks a variant, with a
 * fallback drawing when the string matches none of them. Shapes are layered back to front, so the
 * order of the draw calls decides what hides what. The current pen and brush carry over from one
 * shape to the next, which is why they are reset so often.
 */
#include "dessins.h"
#include "outils_image.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cmath>

// Gallery accessories: stanchions and ropes, lamps, vases, sculptures,
// signs, a fire extinguisher and a few fittings.

namespace {

// Paints one post standing on the floor line sol, with h measured from there up to the top of the
// shaft. The ball rises above that: its centre is at sol - h - 4 with a radius of 24, so a canvas
// needs at least 28 pixels of headroom over the shaft.
void poteau(QPainter &p, double x, double sol, double h, const QColor &metal)
{
    p.setPen(Qt::NoPen);
    p.setBrush(cylindre(QRectF(x - 70, sol - 26, 140, 26), metal));
    p.drawEllipse(QRectF(x - 70, sol - 30, 140, 30));
    p.setBrush(cylindre(QRectF(x - 13, sol - h, 26, h), metal, 0.5));
    // The shaft ends at sol - 15, the middle of the base ellipse that spans sol - 30 to sol, so
    // the post seems to rise from the centre of its foot rather than from the front rim.
    p.drawRect(QRectF(x - 13, sol - h, 26, h - 15));
    // The gradient is centred up and to the left of the ball itself, which moves the highlight off
    // centre and makes the disc read as a sphere.
    QRadialGradient boule(QPointF(x - 8, sol - h - 8), 28);
    boule.setColorAt(0, eclaircir(metal, 1.6));
    boule.setColorAt(1, eclaircir(metal, 0.55));
    p.setBrush(boule);
    p.drawEllipse(QPointF(x, sol - h - 4), 24, 24);
}

// Draws a row of posts and links each neighbouring pair with a hanging rope or a flat belt.
QImage potelets(const Parametres &par)
{
    // The cast drops any fraction, so 3.7 gives 3 posts.
    const int nombre = static_cast<int>(reel(par, QStringLiteral("nombre"), 2));
    const QColor metal = couleur(par, QStringLiteral("metal"), QColor(0xc9, 0xa2, 0x4a));
    const QColor corde = couleur(par, QStringLiteral("corde"), QColor(0xa0, 0x1c, 0x24));
    // Only the presence of the key counts; its value is not looked at, so even a value such as "0"
    // selects the belt.
    const bool sangle = par.contains(QStringLiteral("sangle"));
    const double ecart = 620, h = 600, sol = 790;
    // The width follows the number of posts: 100 pixels of margin on each side plus 620 per gap.
    // Two posts give 820 pixels and three give 1440. The margin must stay in step with the 100
    // used as the x of the first post below.
    QImage image = toile(static_cast<int>(200 + (nombre - 1) * ecart), 820);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // There is one link fewer than there are posts, so a single post gets none. The links are
    // painted before the posts so that the shafts cover their ends.
    for (int i = 0; i + 1 < nombre; ++i) {
        const double xa = 100 + i * ecart, xb = xa + ecart;
        if (sangle) {
            p.setPen(Qt::NoPen);
            p.setBrush(face(QRectF(xa, sol - h + 40, ecart, 36), corde, 0.25));
            p.drawRect(QRectF(xa, sol - h + 40, ecart, 36));
        } else {
            QPainterPath c;
            c.moveTo(xa, sol - h + 30);
            // A quadratic curve reaches only halfway to its control point. The ends are at y = 220
            // and the control point at 450, so the rope hangs down to 335, a sag of 115 pixels and
            // not 230.
            c.quadTo((xa + xb) / 2, sol - h + 260, xb, sol - h + 30);
            // The same curve is stroked three times, from wide to narrow. The 30 pixel stroke
            // remains visible as a 4 pixel rim on each side of the 22 pixel one, and the thin line
            // shifted up by 6 gives the rope its sheen.
            p.setPen(QPen(eclaircir(corde, 0.6), 30, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(c);
            p.setPen(QPen(corde, 22, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(c);
            p.setPen(QPen(eclaircir(corde, 1.35), 5, Qt::SolidLine, Qt::RoundCap));
            p.drawPath(c.translated(0, -6));
        }
    }
    for (int i = 0; i < nombre; ++i)
        poteau(p, 100 + i * ecart, sol, h, metal);
    return image;
}

// Draws a floor lamp. The "arc" model is complete in itself and returns early; "trepied" and the
// default column differ only in their support and share the shade and glow painted at the end.
QImage lampe(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    const QColor abat = couleur(par, QStringLiteral("abat_jour"), QColor(0xee, 0xe4, 0xcc));
    const QColor metal = couleur(par, QStringLiteral("metal"), QColor(0x2a, 0x2a, 0x2c));
    QImage image = toile(900, 1400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const double sol = 1390;
    if (modele == QLatin1String("arc")) {
        p.setBrush(cylindre(QRectF(80, sol - 60, 240, 60), QColor(0xe8, 0xe6, 0xe0), 0.15));
        p.drawRoundedRect(QRectF(80, sol - 60, 240, 60), 6, 6);
        QPainterPath arc;
        arc.moveTo(200, sol - 60);
        // The curve ends at (720, 520), just inside the dome, whose top lies at about y = 508. The
        // dome is painted later and hides the rounded end of the arm.
        arc.cubicTo(180, 300, 600, 150, 720, 520);
        p.setPen(QPen(QColor(0xb8, 0xba, 0xbe), 16, Qt::SolidLine, Qt::RoundCap));
        // drawPath also fills an open path, closing it with a straight line. With the brush of the
        // foot still set, the area between the arm and that line would be painted in.
        p.setBrush(Qt::NoBrush);
        p.drawPath(arc);
        p.setPen(Qt::NoPen);
        QPainterPath dome;
        dome.moveTo(600, 620);
        dome.cubicTo(600, 470, 840, 470, 840, 620);
        dome.closeSubpath();
        p.setBrush(cylindre(QRectF(600, 470, 240, 150), QColor(0xc8, 0xca, 0xce), 0.5));
        p.drawPath(dome);
        // The glow fades to full transparency 90 pixels from its centre, before the ellipse ends
        // at 110, so no edge shows on the left and right.
        QRadialGradient lumiere(QPointF(720, 625), 90);
        lumiere.setColorAt(0, QColor(255, 250, 230, 255));
        lumiere.setColorAt(1, QColor(255, 240, 200, 0));
        p.setBrush(lumiere);
        p.drawEllipse(QPointF(720, 625), 110, 40);
        return image;
    }
    if (modele == QLatin1String("trepied")) {
        p.setPen(QPen(QColor(0x6b, 0x46, 0x28), 18, Qt::SolidLine, Qt::RoundCap));
        // The three legs start at y = 600, above the lower edge of the shade at 620, so their
        // joint is hidden once the shade is painted. The third leg stops 25 pixels higher than the
        // others and so reads as standing further back.
        p.drawLine(QPointF(450, 600), QPointF(220, sol - 5));
        p.drawLine(QPointF(450, 600), QPointF(680, sol - 5));
        p.drawLine(QPointF(450, 600), QPointF(460, sol - 30));
        p.setPen(Qt::NoPen);
    } else {
        p.setBrush(cylindre(QRectF(330, sol - 36, 240, 36), metal));
        p.drawEllipse(QRectF(330, sol - 40, 240, 40));
        // The column starts at 560, behind the shade, and runs 800 pixels down to 1360, which lies
        // inside the foot ellipse (1350 to 1390). Moving the shade or the foot means adjusting
        // both ends.
        p.setBrush(cylindre(QRectF(438, 560, 24, sol - 580), metal, 0.5));
        p.drawRect(QRectF(438, 560, 24, sol - 590));
    }
    // Lampshade lit from inside.
    QPolygonF chapeau;
    chapeau << QPointF(330, 330) << QPointF(570, 330) << QPointF(650, 620) << QPointF(250, 620);
    // The gradient runs horizontally over the widest part of the shade, 250 to 650, so the
    // narrower top uses only the middle of it. The lighter stop at 0.4 falls at x = 410, left of
    // the axis.
    QLinearGradient g(250, 0, 650, 0);
    g.setColorAt(0, eclaircir(abat, 0.8));
    g.setColorAt(0.4, eclaircir(abat, 1.12));
    g.setColorAt(1, eclaircir(abat, 0.85));
    p.setBrush(g);
    p.drawPolygon(chapeau);
    // Painted after the shade so that the light spills over its lower edge. As with the arc lamp,
    // the gradient radius (200) is smaller than the half width of the ellipse (220), which keeps
    // the sides soft.
    QRadialGradient lueur(QPointF(450, 640), 200);
    lueur.setColorAt(0, QColor(255, 244, 210, 200));
    lueur.setColorAt(1, QColor(255, 244, 210, 0));
    p.setBrush(lueur);
    p.drawEllipse(QPointF(450, 640), 220, 60);
    return image;
}

// A round-bellied vase with a short neck: an ellipse and a flared neck
// joined in one outline, lit from the left.
QImage vase_boule(const QColor &c)
{
    QImage image = toile(600, 1000);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath corps;
    // The circle starts at y = 445 and the neck reaches down to 500, where it is well inside the
    // circle. This overlap lets united() merge them into a single outline, so the pen draws no
    // seam across the shoulder.
    corps.addEllipse(QPointF(300, 700), 255, 255);
    QPainterPath col;
    col.moveTo(215, 390);
    col.cubicTo(240, 420, 245, 470, 230, 500);
    col.lineTo(370, 500);
    col.cubicTo(355, 470, 360, 420, 385, 390);
    col.closeSubpath();
    corps = corps.united(col);
    p.setPen(QPen(eclaircir(c, 0.62), 4));
    QRadialGradient lumiere(QPointF(220, 600), 380);
    lumiere.setColorAt(0, eclaircir(c, 1.08));
    lumiere.setColorAt(0.6, c);
    lumiere.setColorAt(1, eclaircir(c, 0.6));
    p.setBrush(lumiere);
    p.drawPath(corps);
    p.setBrush(eclaircir(c, 0.45));
    // The mouth is almost as wide as the top of the neck, a half width of 84 against 85, and is
    // painted last so that it covers the flat upper edge. It keeps the outline pen set above.
    p.drawEllipse(QPointF(300, 392), 84, 14);
    return image;
}

// Draws a vase from a short list of half widths, with its axis at x = 300. The "boule" form does
// not use the list: it returns the picture made by vase_boule, and the motif option has no effect
// on it.
QImage vase(const Parametres &par)
{
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0x2f, 0x5f, 0x9e));
    const QString forme = par.value(QStringLiteral("forme"));
    QImage image = toile(600, 1000);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    // Half profile (x from the axis) at heights from the top: mirrored into a body.
    QVector<QPointF> profil;
    // Points must be listed from top to bottom, and the list must not be empty when it gets past
    // this chain, because first() and last() are read right after it.
    if (forme == QLatin1String("amphore"))
        profil = {{60, 40}, {70, 120}, {110, 200}, {200, 420}, {190, 640}, {110, 860}, {60, 930}, {90, 960}};
    else if (forme == QLatin1String("haut"))
        profil = {{70, 40}, {60, 160}, {120, 420}, {130, 700}, {100, 940}, {110, 960}};
    else if (forme == QLatin1String("boule"))
        return vase_boule(c);
    else
        profil = {{110, 200}, {140, 280}, {200, 520}, {180, 800}, {150, 950}, {150, 960}};
    QPainterPath corps;
    corps.moveTo(300 - profil.first().x(), profil.first().y());
    for (int i = 1; i < profil.size(); ++i) {
        const QPointF a = profil[i - 1], b = profil[i];
        // The control points keep the x of the nearer end and sit at one and two thirds of the
        // height. The outline is therefore vertical at each listed point, joins smoothly and never
        // bulges past the listed widths. In the default form, going from (110, 200) to (140, 280)
        // gives controls (190, 226.7) and (160, 253.3) and ends at (160, 280).
        corps.cubicTo(300 - a.x(), (a.y() * 2 + b.y()) / 3, 300 - b.x(), (a.y() + b.y() * 2) / 3, 300 - b.x(),
                      b.y());
    }
    // Crosses the flat base to the right side. The next loop climbs back through the same points
    // in reverse, and closeSubpath then draws the top edge.
    corps.lineTo(300 + profil.last().x(), profil.last().y());
    for (int i = profil.size() - 1; i > 0; --i) {
        const QPointF a = profil[i], b = profil[i - 1];
        corps.cubicTo(300 + a.x(), (a.y() * 2 + b.y()) / 3, 300 + b.x(), (a.y() + b.y() * 2) / 3, 300 + b.x(),
                      b.y());
    }
    corps.closeSubpath();
    const QRectF boite = corps.boundingRect();
    p.setBrush(cylindre(boite, c, 0.45));
    p.drawPath(corps);
    if (par.contains(QStringLiteral("motif"))) {
        // A painted band, in the manner of porcelain.
        p.setClipPath(corps);
        p.setBrush(QColor(255, 255, 255, 170));
        // The band is placed by proportion so that it suits each profile. The default form spans
        // 200 to 960, which puts the centre of the ovals at 200 + 760 * 0.45 = 542.
        const double y = boite.top() + boite.height() * 0.45;
        for (double x = boite.left(); x < boite.right(); x += 60)
            p.drawEllipse(QPointF(x, y), 22, 36);
        p.fillRect(QRectF(boite.left(), y - 60, boite.width(), 6), QColor(255, 255, 255, 180));
        p.fillRect(QRectF(boite.left(), y + 54, boite.width(), 6), QColor(255, 255, 255, 180));
        // Clipping has to end here: the upper half of the mouth ellipse lies above the top edge of
        // the body and would otherwise be cut away.
        p.setClipping(false);
    }
    p.setBrush(eclaircir(c, 0.35));
    p.drawEllipse(QPointF(300, profil.first().y()), profil.first().x(), 12);
    return image;
}

// Draws a sculpture on a common base whose top is at y = 1100; each variant is built upwards from
// about that height. An unknown or empty modele gives the bust.
QImage sculpture(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    const QColor c = couleur(par, QStringLiteral("couleur"), QColor(0x8c, 0x5a, 0x2c));
    QImage image = toile(800, 1200);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QColor pierre(0x3a, 0x3a, 0x3c);
    // Small dark base.
    p.setBrush(face(QRectF(250, 1100, 300, 90), pierre, 0.2));
    p.drawRect(QRectF(250, 1100, 300, 90));
    if (modele == QLatin1String("spirale")) {
        // Stacks 60 discs from the bottom up, each overlapping the one before. The step is about
        // 15 pixels, while the discs are between 64 and 36 pixels tall, so no gap opens
        // vertically.
        for (int i = 0; i < 60; ++i) {
            // Dividing by 59.0 keeps the fraction and makes t run from exactly 0 to exactly 1.
            // With 9.5 radians over that range, the column sways through about one and a half
            // turns while the swing narrows from 160 to 80 pixels.
            const double t = i / 59.0;
            const double y = 1090 - t * 900;
            const double x = 400 + std::sin(t * 9.5) * (160 - 80 * t);
            const double e = 46 - 20 * t;
            QRadialGradient g(QPointF(x - e * 0.3, y - e * 0.3), e);
            g.setColorAt(0, eclaircir(c, 1.5));
            g.setColorAt(1, eclaircir(c, 0.55));
            p.setBrush(g);
            p.drawEllipse(QPointF(x, y), e, e * 0.7);
        }
    } else if (modele == QLatin1String("anneau")) {
        QPainterPath anneau;
        anneau.addEllipse(QPointF(400, 640), 320, 320);
        // QPainterPath fills by the odd-even rule by default, so the second ellipse becomes a
        // hole. It is shifted 30 pixels to the right, which leaves the ring 180 pixels thick on
        // the left and 120 on the right.
        anneau.addEllipse(QPointF(430, 640), 170, 190);
        QRadialGradient g(QPointF(300, 480), 560);
        g.setColorAt(0, eclaircir(c, 1.5));
        g.setColorAt(1, eclaircir(c, 0.5));
        p.setBrush(g);
        p.drawPath(anneau);
        p.setBrush(cylindre(QRectF(370, 950, 60, 150), pierre));
        // The support starts 5 pixels above the bottom of the ring (960) and ends 5 below the top
        // of the base, so neither joint shows a gap.
        p.drawRect(QRectF(370, 955, 60, 150));
    } else if (modele == QLatin1String("totem")) {
        // y is the bottom of the next block. Blocks are 170 tall but y moves up by only 160, so
        // neighbours overlap by 10 pixels, and the fifth block tops out at 290. The count in the
        // loop must match the size of the table.
        double y = 1100;
        const double tailles[] = {260, 200, 240, 150, 180};
        for (int i = 0; i < 5; ++i) {
            const double l = tailles[i], h = 170;
            const QRectF r(400 - l / 2, y - h, l, h);
            // The factor cycles through 0.85, 0.93 and 1.01, which keeps touching blocks
            // distinguishable although they share one colour.
            p.setBrush(cylindre(r, eclaircir(c, 0.85 + 0.08 * (i % 3)), 0.3));
            if (i % 2)
                p.drawEllipse(r);
            else
                p.drawRoundedRect(r, 30, 30);
            y -= h - 10;
        }
    } else {
        // Classical bust in marble on a turned foot.
        const QColor marbre = couleur(par, QStringLiteral("couleur"), QColor(0xea, 0xe6, 0xde));
        p.setBrush(cylindre(QRectF(330, 960, 140, 140), marbre, 0.15));
        QPainterPath pied_;
        pied_.moveTo(300, 1100);
        pied_.cubicTo(340, 1040, 360, 1000, 370, 960);
        pied_.lineTo(430, 960);
        pied_.cubicTo(440, 1000, 460, 1040, 500, 1100);
        pied_.closeSubpath();
        p.drawPath(pied_);
        QPainterPath buste;
        // The outline goes up the left shoulder, neck and head and comes back down on the right.
        // It closes along y = 960, exactly where the foot ends.
        buste.moveTo(160, 960);
        buste.cubicTo(160, 800, 240, 720, 340, 690);
        buste.lineTo(345, 600);
        buste.cubicTo(280, 580, 270, 470, 290, 400);
        buste.cubicTo(300, 270, 500, 270, 510, 400);
        buste.cubicTo(530, 470, 520, 580, 455, 600);
        buste.lineTo(460, 690);
        buste.cubicTo(560, 720, 640, 800, 640, 960);
        buste.closeSubpath();
        QRadialGradient g(QPointF(330, 450), 560);
        g.setColorAt(0, eclaircir(marbre, 1.08));
        g.setColorAt(0.6, marbre);
        g.setColorAt(1, eclaircir(marbre, 0.62));
        p.setBrush(g);
        p.drawPath(buste);
        // Hair and the shadow of the jaw.
        p.setBrush(eclaircir(marbre, 0.85));
        p.drawEllipse(QRectF(290, 290, 220, 110));
        p.setBrush(QColor(0, 0, 0, 30));
        p.drawEllipse(QRectF(330, 570, 140, 40));
    }
    return image;
}

// Draws one of four signs. "sortie", "chevalet" and "information" each return their own picture,
// and anything else falls through to the small card stand. texte is the caption in all four.
QImage panneau_signalisation(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    const QString texte = par.value(QStringLiteral("texte"));
    QImage image = toile(1000, 1400);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(Qt::NoPen);
    QFont police(QStringLiteral("DejaVu Sans"));
    police.setBold(true);
    if (modele == QLatin1String("sortie")) {
        // Lit emergency exit box.
        const QRectF boite(100, 500, 800, 300);
        // Hung from the ceiling by two rods.
        p.setBrush(cylindre(QRectF(0, 0, 12, 10), QColor(0xb0, 0xb2, 0xb6)));
        // The rods reach y = 490, while the housing painted next starts at 486 (the box grown by
        // 14), so their lower ends are covered.
        p.drawRect(QRectF(224, 150, 12, 340));
        p.drawRect(QRectF(764, 150, 12, 340));
        p.setBrush(QColor(0xe8, 0xe8, 0xe6));
        p.drawRoundedRect(boite.adjusted(-14, -14, 14, 14), 10, 10);
        p.setBrush(face(boite, QColor(0x1f, 0x9a, 0x4f), 0.1));
        p.drawRect(boite);
        // Font sizes are given in pixels, so the lettering keeps its proportion to the drawing
        // whatever the resolution of the image.
        police.setPixelSize(120);
        p.setFont(police);
        p.setPen(Qt::white);
        // The left 260 pixels of the box are kept free for the running figure, which occupies x =
        // 150 to 272; the text starts at 360.
        p.drawText(boite.adjusted(260, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, texte);
        // Text is drawn with the pen and shapes are filled with the brush. The pen goes back to
        // none so that the figure gets no outline.
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(200, 580), 26, 26);
        QPainterPath coureur;
        coureur.moveTo(190, 610);
        coureur.lineTo(150, 720);
        coureur.lineTo(175, 725);
        coureur.lineTo(205, 660);
        coureur.lineTo(250, 725);
        coureur.lineTo(272, 712);
        coureur.lineTo(220, 615);
        coureur.closeSubpath();
        p.drawPath(coureur);
        return image;
    }
    if (modele == QLatin1String("chevalet")) {
        p.setPen(QPen(QColor(0x6b, 0x46, 0x28), 22, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(500, 200), QPointF(260, 1390));
        p.drawLine(QPointF(500, 200), QPointF(740, 1390));
        p.drawLine(QPointF(500, 260), QPointF(520, 1360));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x6b, 0x46, 0x28));
        // The ledge spans 1000 to 1024 and the poster comes down to 1010, so the poster, painted
        // afterwards, overlaps the ledge slightly and appears to rest in front of it.
        p.drawRect(QRectF(240, 1000, 520, 24));
        const QRectF affiche(230, 330, 540, 680);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(affiche.translated(8, 10));
        p.setBrush(face(affiche, QColor(0xf6, 0xf2, 0xe8), 0.04));
        p.drawRect(affiche);
        p.setBrush(QColor(0x3c, 0x6e, 0xd8));
        p.drawRect(QRectF(affiche.left() + 40, affiche.top() + 40, affiche.width() - 80, 300));
        p.setBrush(QColor(0xf2, 0xb1, 0x34));
        p.drawEllipse(QPointF(affiche.center().x() + 60, affiche.top() + 150), 70, 70);
        police.setPixelSize(64);
        p.setFont(police);
        p.setPen(QColor(0x26, 0x2b, 0x36));
        p.drawText(QRectF(affiche.left(), affiche.top() + 370, affiche.width(), 90), Qt::AlignCenter, texte);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x8a, 0x8d, 0x94));
        // Three bars stand in for body text. The comparison counts as 1 for the last bar only,
        // which shortens it from 360 to 220 pixels like the end of a paragraph.
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(affiche.left() + 90, affiche.top() + 490 + i * 40,
                              affiche.width() - 180 - (i == 2) * 140, 14));
        return image;
    }
    if (modele == QLatin1String("information")) {
        const QRectF totem(300, 150, 400, 1180);
        p.setBrush(face(totem, QColor(0x2b, 0x2d, 0x32), 0.08));
        p.drawRect(totem);
        p.setBrush(QColor(0x3c, 0x6e, 0xd8));
        p.drawEllipse(QPointF(500, 330), 110, 110);
        police.setPixelSize(170);
        police.setFamily(QStringLiteral("DejaVu Serif"));
        p.setFont(police);
        p.setPen(Qt::white);
        // The text rectangle is the bounding box of the disc (centre 500, 330 and radius 110), so
        // centring the letter in it centres it on the disc.
        p.drawText(QRectF(390, 220, 220, 220), Qt::AlignCenter, QStringLiteral("i"));
        police.setFamily(QStringLiteral("DejaVu Sans"));
        police.setPixelSize(46);
        // The painter keeps its own copy of the font. Changes to police take effect only after
        // another setFont, so the family and size must be set before this call.
        p.setFont(police);
        p.drawText(QRectF(300, 480, 400, 70), Qt::AlignCenter, texte);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd8, 0xd8, 0xd8));
        for (int i = 0; i < 6; ++i)
            p.drawRect(QRectF(350, 600 + i * 60, i % 2 ? 220 : 300, 16));
        p.setBrush(QColor(0x1c, 0x1d, 0x20));
        p.drawRect(QRectF(280, 1330, 440, 40));
        return image;
    }
    // Small stand with a printed card ("Ne pas toucher").
    p.setBrush(cylindre(QRectF(480, 700, 40, 650), QColor(0x2a, 0x2a, 0x2c)));
    p.drawRect(QRectF(480, 700, 40, 650));
    p.setBrush(cylindre(QRectF(380, 1340, 240, 40), QColor(0x2a, 0x2a, 0x2c)));
    p.drawEllipse(QRectF(380, 1340, 240, 50));
    const QRectF carton(250, 420, 500, 320);
    p.setBrush(QColor(0x2a, 0x2a, 0x2c));
    p.drawRect(carton.adjusted(-12, -12, 12, 12));
    p.setBrush(QColor(0xfb, 0xfa, 0xf6));
    p.drawRect(carton);
    p.setBrush(QColor(0xc8, 0x2b, 0x2b));
    p.drawEllipse(QPointF(carton.center().x(), carton.top() + 100), 70, 70);
    p.setBrush(Qt::white);
    // The bar is 24 pixels high and starts at 88, which centres it on the disc at 100 below the
    // top of the card.
    p.drawRect(QRectF(carton.center().x() - 45, carton.top() + 88, 90, 24));
    police.setPixelSize(50);
    p.setFont(police);
    p.setPen(QColor(0x26, 0x2b, 0x36));
    p.drawText(QRectF(carton.left(), carton.top() + 190, carton.width(), 90), Qt::AlignCenter, texte);
    return image;
}

// Takes no parameters, so the picture is the same on each call. The parts are layered from the
// body outwards, with the hose last.
QImage extincteur()
{
    QImage image = toile(500, 1000);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QRectF corps(140, 260, 220, 700);
    const QColor rouge(0xc2, 0x1e, 0x1e);
    p.setBrush(cylindre(corps, rouge, 0.5));
    // The horizontal corner radius of 100 is nearly half the width of 220, so the ends look domed
    // and not merely rounded.
    p.drawRoundedRect(corps, 100, 60);
    p.setBrush(QColor(0xf0, 0xf0, 0xea));
    p.drawRect(QRectF(170, 480, 160, 230));
    p.setBrush(QColor(0x26, 0x26, 0x28));
    for (int i = 0; i < 5; ++i)
        p.drawRect(QRectF(190, 510 + i * 36, i % 2 ? 90 : 120, 12));
    p.setBrush(cylindre(QRectF(215, 180, 70, 90), QColor(0x30, 0x30, 0x32)));
    p.drawRect(QRectF(215, 190, 70, 80));
    p.setBrush(QColor(0x2a, 0x2a, 0x2c));
    QPainterPath poignee;
    poignee.moveTo(200, 190);
    poignee.lineTo(380, 150);
    poignee.lineTo(384, 170);
    poignee.lineTo(220, 210);
    poignee.closeSubpath();
    p.drawPath(poignee);
    p.setBrush(QColor(0x1e, 0x1e, 0x20));
    QPainterPath tuyau;
    tuyau.moveTo(280, 200);
    // The hose swings out to about x = 412, past the right side of the body at 360, and comes back
    // to end beside it at 380.
    tuyau.cubicTo(440, 230, 440, 600, 380, 780);
    p.setPen(QPen(QColor(0x1e, 0x1e, 0x20), 18, Qt::SolidLine, Qt::RoundCap));
    // The path is open, so a brush left active would fill the area between the hose and its chord.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tuyau);
    return image;
}

// Draws a bin or a camera, or a wall clock for any other modele.
QImage equipement(const Parametres &par)
{
    const QString modele = par.value(QStringLiteral("modele"));
    QImage image = toile(700, 1000);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    if (modele == QLatin1String("poubelle")) {
        const QRectF corps(170, 300, 360, 680);
        p.setBrush(cylindre(corps, QColor(0xb4, 0xb6, 0xba), 0.6));
        p.drawRoundedRect(corps, 12, 12);
        p.setBrush(cylindre(QRectF(150, 250, 400, 80), QColor(0x9a, 0x9c, 0xa0), 0.5));
        // The lid is wider than the body and is painted over its top 30 pixels; the slot drawn
        // next lies on the lid.
        p.drawRoundedRect(QRectF(150, 250, 400, 80), 30, 30);
        p.setBrush(QColor(0x22, 0x22, 0x24));
        p.drawRoundedRect(QRectF(260, 300, 180, 14), 7, 7);
        return image;
    }
    if (modele == QLatin1String("camera")) {
        // Side view: wall plate, jointed arm, body under a sun hood; grey
        // outlines keep the white body readable on a white wall.
        const QPen contour(QColor(0x8a, 0x8c, 0x90), 4);
        p.setPen(contour);
        p.setBrush(cylindre(QRectF(70, 120, 70, 240), QColor(0xe4, 0xe4, 0xe2)));
        p.drawRoundedRect(QRectF(70, 120, 70, 240), 12, 12);
        p.setPen(QPen(QColor(0x6e, 0x70, 0x74), 30, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(140, 240), QPointF(250, 240));
        // The arm ends at a point inside the tilted body, which is painted afterwards and hides
        // the joint.
        p.drawLine(QPointF(250, 240), QPointF(300, 285));
        p.setPen(contour);
        p.setBrush(QColor(0x5a, 0x5c, 0x60));
        p.drawEllipse(QPointF(250, 240), 26, 26);
        p.save();
        // From here on, coordinates are relative to the middle of the body. A positive angle turns
        // clockwise because y points down, so the lens end on the right tips downwards by 14
        // degrees and all parts tilt together.
        p.translate(420, 320);
        p.rotate(14);
        p.setBrush(face(QRectF(-200, -60, 400, 120), QColor(0xf2, 0xf2, 0xf0), 0.2));
        p.drawRoundedRect(QRectF(-200, -60, 400, 120), 26, 26);
        p.setBrush(face(QRectF(-215, -84, 470, 34), QColor(0xfa, 0xfa, 0xf8), 0.15));
        // The hood runs to x = 255, beyond the front of the lens mount at 226, so that it
        // overhangs it.
        p.drawRoundedRect(QRectF(-215, -84, 470, 34), 14, 14);
        p.setBrush(QColor(0x1a, 0x1a, 0x1c));
        p.drawRoundedRect(QRectF(180, -50, 46, 100), 12, 12);
        p.setPen(Qt::NoPen);
        QRadialGradient objectif(QPointF(214, -10), 30);
        objectif.setColorAt(0, QColor(0x7a, 0x9c, 0xd0));
        objectif.setColorAt(1, QColor(0x18, 0x26, 0x40));
        p.setBrush(objectif);
        p.drawEllipse(QPointF(206, 0), 22, 30);
        p.setBrush(QColor(0xd0, 0x20, 0x20));
        p.drawEllipse(QPointF(150, 30), 7, 7);
        p.restore();
        return image;
    }
    // Wall clock.
    const QPointF c(350, 350);
    p.setBrush(cylindre(QRectF(40, 40, 620, 620), QColor(0x2a, 0x2a, 0x2c)));
    p.drawEllipse(c, 310, 310);
    p.setBrush(QColor(0xf8, 0xf7, 0xf2));
    p.drawEllipse(c, 280, 280);
    for (int i = 0; i < 12; ++i) {
        // Each mark is drawn at twelve o'clock and turned into place. The angle is absolute, so
        // the transform has to be restored on each pass; otherwise the turns and shifts would add
        // up, and the mark for i = 2 would sit at 90 degrees instead of 60.
        p.save();
        p.translate(c);
        p.rotate(i * 30);
        p.setBrush(QColor(0x22, 0x22, 0x24));
        // The marks share an outer edge 262 pixels from the centre and grow inwards: 56 pixels at
        // 0, 3, 6 and 9, and 30 elsewhere.
        p.drawRect(QRectF(-6, -262, 12, i % 3 ? 30 : 56));
        p.restore();
    }
    p.setPen(QPen(QColor(0x22, 0x22, 0x24), 16, Qt::SolidLine, Qt::RoundCap));
    // The hands are fixed offsets from the centre, with negative y pointing up. This one lies
    // about 309 degrees clockwise from twelve, a little past ten, and the longer one at about 41
    // degrees, near seven minutes.
    p.drawLine(c, c + QPointF(-110, -90));
    p.setPen(QPen(QColor(0x22, 0x22, 0x24), 10, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(150, -170));
    p.setPen(QPen(QColor(0xc2, 0x1e, 0x1e), 4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(40, 230));
    return image;
}

} // namespace

// Matches the recipe name exactly, including case, and returns the finished picture. Parameters
// are passed on unchecked, and "extincteur" ignores them.
QImage dessiner_accessoire(const QString &recette, const Parametres &p)
{
    if (recette == QLatin1String("potelets"))
        return potelets(p);
    if (recette == QLatin1String("lampe"))
        return lampe(p);
    if (recette == QLatin1String("vase"))
        return vase(p);
    if (recette == QLatin1String("sculpture"))
        return sculpture(p);
    if (recette == QLatin1String("panneau"))
        return panneau_signalisation(p);
    if (recette == QLatin1String("extincteur"))
        return extincteur();
    if (recette == QLatin1String("equipement"))
        return equipement(p);
    // An unknown recipe gives a null QImage, which a caller can detect with isNull(). An unknown
    // modele or forme does not end up here, since the routines fall back to a default drawing.
    return {};
}
