/*
 * Lays out the registry's thumbnails in a grid and saves it as one PNG. A sorted copy of the
 * thumbnails goes through the same layout routine twice, first without a painter to learn the
 * sheet's height, then with one to draw. Each entry gets a checkerboard, its picture and a
 * caption, and entries with measures also get a floor line and a figure. Captions and measures
 * rely on the original image size kept beside the thumbnail, not on the thumbnail's own pixels.
 */
#include "generateur.h"
#include "outils_image.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>

#include <algorithm>

// One picture showing every resource with its name and size, by section,
// over a checkerboard so transparency shows. On each wall, its floor line
// and a visitor 1.70 m tall standing on it, at the wall's scale: a wrong
// measure shows at a glance.

namespace {

constexpr double taille_visiteur_cm = 170;

// A standing figure, feet at pied, of the given height in sheet pixels.
QPainterPath silhouette(QPointF pied, double h)
{
    // All coordinates are fractions of h, with y growing downwards. The head ends at 0.13 h and
    // the shoulders start at 0.15 h, so the two shapes never overlap and both fill fully.
    const double x = pied.x(), haut = pied.y() - h;
    QPainterPath corps;
    corps.addEllipse(QPointF(x, haut + 0.065 * h), 0.05 * h, 0.065 * h);
    const double epaules = haut + 0.15 * h, mains = haut + 0.48 * h, hanches = haut + 0.52 * h;
    QPolygonF tronc;
    tronc << QPointF(x - 0.12 * h, epaules) << QPointF(x + 0.12 * h, epaules) << QPointF(x + 0.13 * h, mains)
          << QPointF(x + 0.095 * h, mains) << QPointF(x + 0.09 * h, hanches)
          << QPointF(x + 0.075 * h, pied.y()) << QPointF(x + 0.02 * h, pied.y())
          << QPointF(x, hanches + 0.04 * h) << QPointF(x - 0.02 * h, pied.y())
          << QPointF(x - 0.075 * h, pied.y()) << QPointF(x - 0.09 * h, hanches)
          << QPointF(x - 0.095 * h, mains) << QPointF(x - 0.13 * h, mains);
    corps.addPolygon(tronc);
    // addPolygon leaves the outline open, so without this the last edge would not be stroked.
    corps.closeSubpath();
    return corps;
}

void dessiner_mesures(QPainter &p, const QRect &place, const QSize &taille, const MesuresDessinMur &m)
{
    // Converts original image pixels to sheet pixels. A 2500 px wall shown 500 px wide gives 0.2,
    // so a floor at row 700 is drawn 140 px below the top.
    const double facteur = static_cast<double>(place.width()) / taille.width();
    const double sol = place.top() + m.rang_sol * facteur;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(0, 0xd8, 0xff), 1.5));
    // QRect::right() is the last column inside, hence the + 1 to reach the true edge.
    p.drawLine(QPointF(place.left(), sol), QPointF(place.right() + 1, sol));
    // Centimetres, then image pixels, then sheet pixels: 170 × 4 px/cm × 0.2 = 136.
    const double hauteur = taille_visiteur_cm * m.echelle * facteur;
    p.setPen(QPen(QColor(255, 255, 255, 220), 1));
    p.setBrush(QColor(0x20, 0x20, 0x24, 210));
    p.drawPath(silhouette(QPointF(place.left() + place.width() * 0.08, sol), hauteur));
    p.restore();
}

} // namespace

void generer_planche_contact(const Registre &registre, const QString &chemin)
{
    // Names must match the registered sections exactly, accents included. indexOf gives -1 for a
    // section not listed here, which places it before the first one.
    const QStringList ordre = {QStringLiteral("Murs"),
                               QStringLiteral("Reflets"),
                               QStringLiteral("Personnages entiers"),
                               QStringLiteral("Personnages coupés"),
                               QStringLiteral("Cadres"),
                               QStringLiteral("Mobilier"),
                               QStringLiteral("Accessoires divers"),
                               QStringLiteral("Nature"),
                               QStringLiteral("Icônes"),
                               QStringLiteral("Logos"),
                               QStringLiteral("Panneaux"),
                               QStringLiteral("Divers")};
    QVector<Registre::Vignette> vignettes = registre.vignettes();
    // Entries of a section must end up side by side, because the layout opens a new heading at
    // each change of section. Sorting also makes the sheet independent of the order of
    // registration.
    std::stable_sort(vignettes.begin(), vignettes.end(), [&](const auto &a, const auto &b) {
        const int ia = ordre.indexOf(a.section), ib = ordre.indexOf(b.section);
        return ia != ib ? ia < ib : a.nom < b.nom;
    });

    const int largeur = 2440, marge = 16, entete = 40;
    // The usable width is 2408, which holds 4, 6 or 12 cells of 600, 400 or 200. The size depends
    // on the section alone, so rows within a section have equal heights.
    auto cellule = [](const QString &section) {
        if (section == QLatin1String("Murs") || section == QLatin1String("Reflets"))
            return QSize(600, 214);
        if (section == QLatin1String("Logos") || section == QLatin1String("Divers"))
            return QSize(400, 214);
        return QSize(200, 206);
    };
    // First pass measures, second pass paints.
    auto disposer = [&](QPainter *p) {
        int y = marge;
        QString section;
        int x = marge;
        int hauteur_ligne = 0;
        for (const auto &v : vignettes) {
            const QSize c = cellule(v.section);
            if (v.section != section) {
                // Closes the previous section's last row, which has not been added to y yet; the
                // first heading gets no extra gap.
                y += hauteur_ligne + (section.isEmpty() ? 0 : 12);
                section = v.section;
                const int nombre = static_cast<int>(std::count_if(
                    vignettes.begin(), vignettes.end(), [&](const auto &w) { return w.section == section; }));
                if (p) {
                    QFont f(QStringLiteral("DejaVu Sans"));
                    f.setPixelSize(24);
                    f.setBold(true);
                    p->setFont(f);
                    p->setPen(QColor(0x22, 0x22, 0x22));
                    p->drawText(QRect(marge, y, largeur - 2 * marge, entete),
                                Qt::AlignLeft | Qt::AlignVCenter,
                                QStringLiteral("%1 (%2)").arg(section).arg(nombre));
                    p->fillRect(QRect(marge, y + entete - 4, largeur - 2 * marge, 2),
                                QColor(0x3c, 0x6e, 0xd8));
                }
                y += entete + 4;
                x = marge;
                hauteur_ligne = 0;
            }
            // Wraps before placing the cell, so a full last row does not leave an empty one behind
            // it.
            if (x + c.width() > largeur - marge) {
                x = marge;
                y += hauteur_ligne;
                hauteur_ligne = 0;
            }
            if (p) {
                // Ends 48 px above the cell's bottom, exactly where the caption's rectangle
                // begins.
                const QRect zone(x + 4, y + 4, c.width() - 8, c.height() - 52);
                QImage image = v.image.scaled(zone.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
                QRect place(QPoint(0, 0), image.size());
                place.moveCenter(zone.center());
                // Squares are counted from the picture's corner, so the pattern starts alike
                // everywhere, and clipped so it does not spill past the picture.
                for (int cy = place.top(); cy <= place.bottom(); cy += 8)
                    for (int cx = place.left(); cx <= place.right(); cx += 8)
                        p->fillRect(QRect(cx, cy, 8, 8).intersected(place),
                                    ((cx - place.left()) / 8 + (cy - place.top()) / 8) % 2
                                        ? QColor(0xd6, 0xd6, 0xd6)
                                        : QColor(0xf4, 0xf4, 0xf4));
                p->drawImage(place, image);
                if (v.mesures)
                    dessiner_mesures(*p, place, v.taille, *v.mesures);
                QFont f(QStringLiteral("DejaVu Sans"));
                f.setPixelSize(11);
                p->setFont(f);
                p->setPen(QColor(0x22, 0x22, 0x22));
                QString nom = v.nom;
                // Drops a three-letter extension with its dot, as in ".png"; names are expected to
                // end with one.
                nom.chop(4);
                const QRect texte(x, y + c.height() - 48, c.width(), 46);
                QString legende =
                    QStringLiteral("%1\n%2 × %3").arg(nom).arg(v.taille.width()).arg(v.taille.height());
                if (v.mesures)
                    legende += QStringLiteral(" — %1 px/cm, sol en %2 : %3 × %4 m")
                                   .arg(v.mesures->echelle)
                                   .arg(v.mesures->rang_sol)
                                   .arg(v.taille.width() / v.mesures->echelle / 100, 0, 'f', 2)
                                   .arg(v.mesures->rang_sol / v.mesures->echelle / 100, 0, 'f', 2);
                p->drawText(texte, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWrapAnywhere, legende);
            }
            x += c.width();
            hauteur_ligne = std::max(hauteur_ligne, c.height());
        }
        return y + hauteur_ligne + marge;
    };
    const int hauteur = disposer(nullptr);
    QImage planche = toile(largeur, hauteur, QColor(0xfc, 0xfc, 0xfa));
    QPainter p(&planche);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    disposer(&p);
    // The painter must let go of the image before it is saved.
    p.end();
    planche.save(chemin, "PNG");
}
