/*
 * Draws the logos, a checkerboard, a grey backdrop and the icons of the panel types, then hands
 * them to the Registre under their file names. The drawing functions in the unnamed namespace each
 * build a finished QImage from fixed coordinates, or in the case of the panels from a few
 * proportions, and keep nothing between calls. The last function ties them together: it calls each
 * one, chooses the section and name, and passes the result to enregistrer. The logos lay out text,
 * so a QGuiApplication must exist before they are drawn.
 */
#include "generateur.h"
#include "outils_image.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>

namespace {

// A small framed picture for the logo: dark frame, white mat, abstract colour fields.
void petit_tableau(QPainter &p, const QRectF &r, const QColor &a, const QColor &b, const QColor &c)
{
    // The layers are painted from back to front, each inset from the one before. For an 84 x 110
    // frame, the mat is 74 x 100 and the picture 60 x 86. The painter is left without a pen and
    // with a changed brush, so callers set their own afterwards.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRect(r.translated(3, 4));
    p.setBrush(QColor(0x2a, 0x2a, 0x2e));
    p.drawRect(r);
    const QRectF passe = r.adjusted(5, 5, -5, -5);
    p.setBrush(QColor(0xf6, 0xf3, 0xec));
    p.drawRect(passe);
    const QRectF oeuvre = passe.adjusted(7, 7, -7, -7);
    QLinearGradient fond(oeuvre.topLeft(), oeuvre.bottomRight());
    fond.setColorAt(0, a);
    fond.setColorAt(1, b);
    p.setBrush(fond);
    p.drawRect(oeuvre);
    p.setBrush(c);
    // Both radii come from the width, which keeps the shape a circle in portrait and landscape
    // frames alike: 13.2 for a picture 60 wide.
    p.drawEllipse(
        QPointF(oeuvre.center().x() + oeuvre.width() * 0.12, oeuvre.center().y() - oeuvre.height() * 0.1),
        oeuvre.width() * 0.22, oeuvre.width() * 0.22);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawRect(QRectF(oeuvre.left(), oeuvre.bottom() - oeuvre.height() * 0.3, oeuvre.width(),
                      oeuvre.height() * 0.3));
}

QImage logo_general()
{
    QImage image = toile(664, 280);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // Gallery wall lit from above.
    QLinearGradient mur(0, 0, 0, 280);
    mur.setColorAt(0, QColor(0xfb, 0xfa, 0xf7));
    mur.setColorAt(0.78, QColor(0xe9, 0xe6, 0xdf));
    mur.setColorAt(0.78, QColor(0xc9, 0xb8, 0x9d));
    mur.setColorAt(1, QColor(0xa8, 0x94, 0x76));
    p.fillRect(image.rect(), mur);
    QRadialGradient spot(QPointF(150, 20), 200);
    spot.setColorAt(0, QColor(255, 248, 225, 160));
    spot.setColorAt(1, QColor(255, 248, 225, 0));
    // The light has faded to nothing 200 pixels from its centre at y = 20, that is at y = 220; the
    // rectangle stops it at 218, the lower edge of the pale strip drawn next.
    p.fillRect(QRectF(0, 0, 664, 218), spot);
    p.fillRect(QRectF(0, 212, 664, 6), QColor(0xf4, 0xf2, 0xee));
    petit_tableau(p, QRectF(34, 62, 84, 110), QColor(0x2e, 0x5e, 0xb8), QColor(0x9c, 0xc3, 0xe8),
                  QColor(0xf2, 0xb1, 0x34));
    petit_tableau(p, QRectF(130, 44, 124, 92), QColor(0xc8, 0x4b, 0x31), QColor(0xf1, 0xc2, 0x7d),
                  QColor(0x2b, 0x4a, 0x6f));
    petit_tableau(p, QRectF(150, 146, 84, 56), QColor(0x3b, 0x7a, 0x57), QColor(0xd8, 0xe6, 0xb5),
                  QColor(0xf7, 0xf0, 0xde));

    QFont titre(QStringLiteral("DejaVu Serif"));
    titre.setBold(true);
    // Largest size at which the name fits beside the pictures.
    for (int taille = 100; taille > 40; taille -= 2) {
        // The name starts at x = 284, so a width of 352 ends it at 636 and leaves 28 pixels on the
        // right. If nothing fits, the loop ends with 42, the last size tried, still set on the
        // font.
        titre.setPixelSize(taille);
        if (QFontMetricsF(titre).horizontalAdvance(QStringLiteral("TolVani")) <= 352)
            break;
    }
    QPainterPath texte;
    texte.addText(284, 140, titre, QStringLiteral("Tol"));
    // The name is split in two paths to give it two colours; the advance of the first part,
    // measured at the size just chosen, tells where the second begins.
    const double avance = QFontMetricsF(titre).horizontalAdvance(QStringLiteral("Tol"));
    QPainterPath texte2;
    texte2.addText(284 + avance, 140, titre, QStringLiteral("Vani"));
    p.setPen(Qt::NoPen);
    // Both shadows go down before either part of the name, otherwise the shadow of the second
    // could darken the last letter of the first.
    p.setBrush(QColor(0, 0, 0, 35));
    p.drawPath(texte.translated(2, 3));
    p.drawPath(texte2.translated(2, 3));
    p.setBrush(QColor(0x26, 0x2b, 0x36));
    p.drawPath(texte);
    p.setBrush(QColor(0x3c, 0x6e, 0xd8));
    p.drawPath(texte2);
    QFont sous_titre(QStringLiteral("DejaVu Sans"));
    sous_titre.setPixelSize(21);
    sous_titre.setLetterSpacing(QFont::AbsoluteSpacing, 2.5);
    p.setFont(sous_titre);
    p.setPen(QColor(0x5d, 0x60, 0x66));
    p.drawText(QRectF(284, 158, 370, 30), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("EXPOSITION VIRTUELLE"));
    p.fillRect(QRectF(286, 196, 120, 4), QColor(0xc9, 0xa2, 0x4a));
    p.end();
    return image;
}

QImage logo_carre()
{
    QImage image = toile(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient fond(0, 0, 0, 256);
    fond.setColorAt(0, QColor(0x4a, 0x7c, 0xe6));
    fond.setColorAt(1, QColor(0x24, 0x4e, 0xb0));
    p.setPen(Qt::NoPen);
    p.setBrush(fond);
    p.drawRoundedRect(QRectF(8, 8, 240, 240), 48, 48);
    // A gilded frame around the initials.
    QRectF cadre(50, 50, 156, 156);
    QPen or_(QColor(0xe8, 0xc1, 0x5a), 12);
    // Qt joins lines with a bevel by default, which would cut the corners of the frame.
    or_.setJoinStyle(Qt::MiterJoin);
    p.setPen(or_);
    p.setBrush(Qt::NoBrush);
    p.drawRect(cadre);
    // The gold stroke is 12 wide and centred on its rectangle, so it reaches 6 pixels to each
    // side. The two thin lines, offset by 6, run exactly along its outer and inner edges.
    p.setPen(QPen(QColor(0xa5, 0x7c, 0x22), 2));
    p.drawRect(cadre.adjusted(-6, -6, 6, 6));
    p.drawRect(cadre.adjusted(6, 6, -6, -6));
    QFont police(QStringLiteral("DejaVu Serif"));
    police.setPixelSize(92);
    police.setBold(true);
    QPainterPath texte;
    texte.addText(0, 0, police, QStringLiteral("TV"));
    // Centring uses the bounds of the letter shapes, not the baseline or the font's line height,
    // so it holds if the font or size changes. The target is 3 pixels below the middle of the
    // tile.
    p.translate(QPointF(128, 131) - texte.boundingRect().center());
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(texte);
    p.end();
    return image;
}

QImage damier()
{
    QImage image = toile(160, 160, Qt::white);
    QPainter p(&image);
    // Sixteen squares of 10 pixels fill the 160. The number is even, so copies laid side by side
    // continue the pattern without a doubled column or row.
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            if ((x + y) % 2)
                p.fillRect(x * 10, y * 10, 10, 10, QColor(0xdd, 0xdd, 0xdd));
    return image;
}

QImage fond_gris()
{
    // A soft light in the middle, a little darker towards the edges. The
    // whole fall spans a dozen grey levels: rounded as it is, it shows as
    // bands, so each pixel takes the level above or below at random, in
    // proportion to where its exact value lies between them.
    QImage image(geometrie_mur::largeur, geometrie_mur::hauteur, QImage::Format_RGB32);
    const double cx = image.width() / 2.0;
    const double cy = image.height() / 2.0;
    // The radius is 1512, while a corner is about 1310 from the centre. The ratio thus stops near
    // 0.87 and the grey runs from 145.5 down to about 135.
    const double rayon = image.width() * 0.6;
    // The seed must not be zero, since xorshift would then give zero for ever. One sequence runs
    // through all the rows in order, so changing the order of the loops, or sharing the rows
    // between threads, changes the picture.
    quint32 graine = 0x9e3779b9u;
    for (int y = 0; y < image.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const double t = std::min(1.0, std::hypot(x - cx, y - cy) / rayon);
            const double valeur = 145.5 - 12.0 * t;
            // xorshift: the same picture at every build.
            graine ^= graine << 13;
            graine ^= graine >> 17;
            graine ^= graine << 5;
            const double hasard = (graine & 0xffffu) / 65536.0;
            // At the centre the value is 145.5: a draw below 0.5 gives 145, any other gives 146,
            // so the two levels are about equally frequent and average to the exact value.
            const int niveau = std::clamp(int(std::floor(valeur + hasard)), 0, 255);
            ligne[x] = qRgb(niveau, niveau, niveau);
        }
    }
    return image;
}

// A panel type: its shape at the panel's proportions, rounded or square
// corners, and for the free-size ones a double arrow across the shape.
QImage icone_panneau(double largeur, double hauteur, bool arrondi, bool libre)
{
    QImage image = toile(256, 256);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The longer side becomes 216 pixels, which leaves 20 on each side of the tile. Only the ratio
    // of the two arguments matters: 400 x 260 becomes 216 x 140.4.
    const double echelle = 216.0 / std::max(largeur, hauteur);
    QRectF forme(0, 0, largeur * echelle, hauteur * echelle);
    forme.moveCenter(QPointF(128, 128));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 45));
    // Qt limits a radius to half the side, so the panoramic shape, 48.6 high, gets fully round
    // ends. Zero gives square corners.
    const double rayon = arrondi ? 30 : 0;
    p.drawRoundedRect(forme.translated(4, 6), rayon, rayon);
    QLinearGradient fond(forme.topLeft(), forme.bottomLeft());
    fond.setColorAt(0, QColor(0x8a, 0x9c, 0xa6));
    fond.setColorAt(1, QColor(0x70, 0x84, 0x90));
    p.setBrush(fond);
    p.setPen(QPen(QColor(0x3d, 0x4a, 0x52), 7));
    p.drawRoundedRect(forme, rayon, rayon);
    // Three text lines, the label a panel carries.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    // The panoramic shape is too low for three bars and gets a single one, centred by the 5 pixels
    // taken off below, half the bar's height.
    const int lignes = forme.height() < 60 ? 1 : 3;
    for (int i = 0; i < lignes; ++i) {
        const double y =
            lignes == 1 ? forme.center().y() - 5 : forme.top() + forme.height() * (0.3 + 0.18 * i);
        // The last of several bars is shorter, like the end of a paragraph. The others take 0.68
        // of the width after a margin of 0.16, which leaves the same margin on the right.
        const double l = forme.width() * (i == lignes - 1 && lignes > 1 ? 0.45 : 0.68);
        p.drawRoundedRect(QRectF(forme.left() + forme.width() * 0.16, y, l, 10), 5, 5);
    }
    if (libre) {
        QPen fleche(QColor(0xff, 0xff, 0xff), 12, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
        const QPointF a = forme.topLeft() + QPointF(34, 34);
        const QPointF b = forme.bottomRight() - QPointF(34, 34);
        // The blue stroke is 22 wide and the white one over it 12, so 5 pixels of blue remain on
        // each side as an outline.
        p.setPen(QPen(QColor(0x23, 0x4f, 0xb0), 22, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(a, b);
        p.setPen(fleche);
        p.drawLine(a, b);
        // Each head is a right-angled triangle with its corner at the end of the line and its legs
        // parallel to the sides of the shape. The sign turns the legs inwards: right and down from
        // the upper left end, left and up from the lower right one.
        for (const auto &[pointe, sens] : {std::pair{a, 1.0}, std::pair{b, -1.0}}) {
            QPolygonF tete;
            tete << pointe << pointe + QPointF(sens * 38, 0) << pointe + QPointF(0, sens * 38);
            p.setPen(QPen(QColor(0x23, 0x4f, 0xb0), 6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(Qt::white);
            p.drawPolygon(tete);
        }
    }
    p.end();
    return image;
}

} // namespace

void generer_logos_et_divers(Registre &r)
{
    // The results of enregistrer are not looked at here; main reads registre.echecs() at the end
    // to choose the exit code.
    r.enregistrer(QStringLiteral("Logos"), QStringLiteral("logo_tolvani_general_664x280.png"),
                  logo_general());
    r.enregistrer(QStringLiteral("Logos"), QStringLiteral("logo_tolvani_tv_format_carre_256x256.png"),
                  logo_carre());
    r.enregistrer(QStringLiteral("Divers"), QStringLiteral("tolvani_quadrillage_canal_alpha_160x160.png"),
                  damier());
    r.enregistrer(QStringLiteral("Divers"), QStringLiteral("fond_gris.png"), fond_gris());

    struct Panneau
    {
        const char *nom;
        double l, h;
        bool arrondi, libre;
    };
    const Panneau panneaux[] = {
        {"image_panneau_format_carre_coins_arrondis.png", 400, 400, true, false},
        {"image_panneau_format_paysage_coins_arrondis.png", 400, 260, true, false},
        {"image_panneau_format_portrait_coins_arrondis.png", 260, 400, true, false},
        {"image_panneau_panoramique_coins_arrondis.png", 400, 90, true, false},
        {"image_panneau_format_carre_coins_carres.png", 400, 400, false, false},
        {"image_panneau_format_paysage_coins_carres.png", 400, 260, false, false},
        {"image_panneau_format_portrait_coins_carres.png", 260, 400, false, false},
        {"image_panneau_panoramique_coins_carres.png", 400, 90, false, false},
        {"image_panneau_coins_arrondis_redimensionnement_libre.png", 400, 300, true, true},
        {"image_panneau_coins_carres_redimensionnement_libre.png", 400, 300, false, true},
    };
    for (const Panneau &panneau : panneaux)
        r.enregistrer(QStringLiteral("Panneaux"), QString::fromLatin1(panneau.nom),
                      icone_panneau(panneau.l, panneau.h, panneau.arrondi, panneau.libre));
}
