/*
 * Paints eight wall pictures and eight room reflections and registers them, with a table of the
 * walls' scales and floor rows. Each wall function makes a flat surface, adds texture and
 * fixtures, builds a map of light gains (one float per pixel, row by row) and passes both to finir
 * with its choice of floor and skirting. finir then applies light, floor, reflection, skirting,
 * shadow and grain in an order that matters. Reflections take another path: reflet paints a room
 * from a palette, blurs it and adds glare. Seeds are fixed for each picture.
 */
#include "generateur.h"
#include "outils_image.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <functional>

// The eight wall photographs, painted: a wall surface with its own texture,
// the light of the room on it, a skirting board and a strip of floor seen in
// perspective, and a fine grain over everything so that they read as photos.
// Each states beside it its scale in pixels per centimetre (3 unless the
// drawing shows otherwise) and the row where the wall meets the floor, which
// the program reads from ressources_tolvani/mesures_murs.tsv.

using namespace geometrie_mur;

namespace {

// Short names for the picture size. A gain map holds L * H floats and pixel (x, y) is at y * L +
// x; the code here relies on that layout without checking it.
constexpr int L = largeur;
constexpr int H = hauteur;

double lisse(double a, double b, double x)
{
    // Smooth step from 0 at a to 1 at b, flat at both ends so that no edge shows in the light. a
    // and b must differ, or the division fails. For lisse(0, 140, 35), t is 0.25 and the result
    // 0.0625 * 2.5 = 0.156.
    const double t = std::clamp((x - a) / (b - a), 0.0, 1.0);
    return t * t * (3 - 2 * t);
}

// Light on the wall: a base level, darker towards the ends and the corners.
std::vector<float> eclairage_de_base(double niveau, double bords, double haut_sombre, double bas_sombre)
{
    std::vector<float> gain(static_cast<size_t>(L) * H, 1.0f);
    for (int y = 0; y < H; ++y) {
        // Rows 0 to 140 recover from the dark top, and rows from 300 down to the skirting darken
        // again; between them v is 1. With the white gallery's values (0.84, 0.1, 0.04, 0.1) the
        // top left corner gets 0.84 * 0.96 * 0.9 = 0.726, while the middle of the wall keeps 0.84.
        const double v =
            1.0 - haut_sombre * (1.0 - lisse(0, 140, y)) - bas_sombre * lisse(300, plinthe_haut, y);
        for (int x = 0; x < L; ++x) {
            // u runs from -1 at the left edge to almost 1 at the right. Squaring it leaves the
            // middle nearly untouched and takes the full share bords off at the ends.
            const double u = (x - L / 2.0) / (L / 2.0);
            const double h = 1.0 - bords * u * u;
            gain[static_cast<size_t>(y) * L + x] = static_cast<float>(niveau * v * h);
        }
    }
    return gain;
}

// A ceiling spotlight's pool on the wall: a bright scallop whose upper edge
// is a parabola, fading downwards.
void ajouter_flaque(std::vector<float> &gain, double cx, double haut, double force, double largeur_flaque,
                    double hauteur_flaque)
{
    // Beyond 2.2 widths the sideways falloff is down to exp(-4.36), about 1 % of the peak, so
    // those columns are skipped. Clamping to the picture keeps a pool near an end from writing
    // into the neighbouring row.
    const int x0 = std::max(0, static_cast<int>(cx - largeur_flaque * 2.2));
    const int x1 = std::min(L, static_cast<int>(cx + largeur_flaque * 2.2));
    for (int y = 0; y < plinthe_haut; ++y) {
        for (int x = x0; x < x1; ++x) {
            const double dx = (x - cx) / largeur_flaque;
            // The edge drops by 55 px at one width from the centre and by 220 px at two. The light
            // fades in from 18 px above that edge to 26 px below it.
            const double bord = haut + 55 * dx * dx;
            const double entree = lisse(bord - 18, bord + 26, y);
            // The max is needed: above the edge y - bord is negative, and a negative base with the
            // exponent 1.6 would give NaN. At hauteur_flaque below the edge the light is down to
            // exp(-1), about 37 %.
            const double descente = std::exp(-std::pow(std::max(0.0, y - bord) / hauteur_flaque, 1.6));
            const double cote = std::exp(-dx * dx * 0.9);
            // Pools add up, so neighbouring ones brighten where they overlap and the gain may
            // exceed 1. The map must therefore already hold its base level.
            gain[static_cast<size_t>(y) * L + x] += static_cast<float>(force * entree * descente * cote);
        }
    }
}

// A broad wash of light (wall washers): an elliptical glow.
void ajouter_lavis(std::vector<float> &gain, double cx, double cy, double rx, double ry, double force)
{
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x) {
            // rx and ry are the distances at which the glow has fallen to about 37 % of force. It
            // has no cut-off and reaches the floor rows too; finir resets those before it uses the
            // map.
            const double dx = (x - cx) / rx, dy = (y - cy) / ry;
            gain[static_cast<size_t>(y) * L + x] +=
                static_cast<float>(force * std::exp(-(dx * dx + dy * dy)));
        }
}

// Fine photographic grain over the whole picture.
void grain(QImage &image, double force, int graine)
{
    moduler(image, champ_gaussien(L, H, graine), force);
}

// Mottling of a painted or raw surface, limited to the wall area.
void marbrure(QImage &image, int cellule, double force, int graine, int bas = sol_haut)
{
    Champ champ = champ_perlin(L, bas, cellule, graine);
    moduler(image, champ, force);
}

// ---- floors ---------------------------------------------------------------

// Depth 0 at the wall, 1 at the bottom edge: screen y of that depth.
double y_sol(double profondeur)
{
    // The exponent makes rows near the wall thinner than those near the viewer. With nine rows the
    // first takes about 5 % of the floor's height and the last about 15 %.
    return sol_haut + (H - sol_haut) * std::pow(profondeur, 1.35);
}

// Screen x at depth d of a line that meets the wall at x0 (perspective towards the middle).
double x_sol(double x0, double profondeur)
{
    // Lines spread outwards from the middle by up to 55 % at the bottom edge. A floor that covers
    // 0 to L at the wall therefore covers every lower row as well.
    return L / 2.0 + (x0 - L / 2.0) * (1.0 + 0.55 * profondeur);
}

void sol_parquet(QPainter &p, const QColor &clair, const QColor &sombre, int graine)
{
    // One generator feeds the whole floor, with a start offset per row, then a length and a tint
    // per board. Adding, removing or reordering a draw changes all the boards after it.
    Hasard hasard(static_cast<quint32>(graine));
    const int rangs = 9;
    for (int k = 0; k < rangs; ++k) {
        const double y0 = y_sol(static_cast<double>(k) / rangs),
                     y1 = y_sol(static_cast<double>(k + 1) / rangs);
        // Each row starts up to 400 px left of the picture so that the joints of neighbouring rows
        // do not line up. The boards then follow one another without gaps until they pass the
        // right edge by 200 px.
        double x = -hasard.reel(0, 400);
        while (x < L + 200) {
            // Boards get longer towards the viewer, by a factor of up to 1 + 0.5 * 8 / 9 = 1.44 in
            // the last row, on top of the widening done by x_sol.
            const double longueur = hasard.reel(380, 720) * (1.0 + 0.5 * k / rangs);
            const QColor c = melange(clair, sombre, hasard.reel(0.1, 0.9));
            const double d0 = static_cast<double>(k) / rangs, d1 = static_cast<double>(k + 1) / rangs;
            QPolygonF lame;
            lame << QPointF(x_sol(x, d0), y0) << QPointF(x_sol(x + longueur, d0), y0)
                 << QPointF(x_sol(x + longueur, d1), y1) << QPointF(x_sol(x, d1), y1);
            QLinearGradient g(0, y0, 0, y1);
            g.setColorAt(0, eclaircir(c, 1.04));
            g.setColorAt(1, eclaircir(c, 0.93));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawPolygon(lame);
            p.setPen(QPen(eclaircir(sombre, 0.55), 1.1));
            p.drawLine(QPointF(x_sol(x, d0), y0), QPointF(x_sol(x, d1), y1));
            x += longueur;
        }
        // The line between rows comes after the row's boards, since their fill would cover it, and
        // thickens towards the viewer.
        p.setPen(QPen(eclaircir(sombre, 0.5), 1.0 + 0.8 * k / rangs));
        p.drawLine(QPointF(0, y1), QPointF(L, y1));
    }
}

void sol_carrelage(QPainter &p, const QColor &base, const QColor &joint, int graine, double taille)
{
    Hasard hasard(static_cast<quint32>(graine));
    const int rangs = 4;
    for (int k = 0; k < rangs; ++k) {
        const double d0 = static_cast<double>(k) / rangs, d1 = static_cast<double>(k + 1) / rangs;
        // taille must be above 0, or x would not advance and the loop would not end. All rows use
        // the same x positions, and the lower corners of one row are the upper corners of the
        // next, so the joints meet from row to row.
        for (double x = -taille * 4; x < L + taille * 4; x += taille) {
            QPolygonF dalle;
            dalle << QPointF(x_sol(x, d0), y_sol(d0)) << QPointF(x_sol(x + taille, d0), y_sol(d0))
                  << QPointF(x_sol(x + taille, d1), y_sol(d1)) << QPointF(x_sol(x, d1), y_sol(d1));
            p.setPen(QPen(joint, 1.2 + d1));
            p.setBrush(eclaircir(base, hasard.reel(0.92, 1.06)));
            p.drawPolygon(dalle);
        }
    }
}

void sol_uni(QPainter &p, const QColor &haut, const QColor &bas)
{
    QLinearGradient g(0, sol_haut, 0, H);
    g.setColorAt(0, haut);
    g.setColorAt(1, bas);
    p.fillRect(QRectF(0, sol_haut, L, H - sol_haut), g);
}

// A polished floor mirrors the bottom of the wall, softly.
void reflet_au_sol(QImage &image, double opacite)
{
    // The strip above the floor is twice the floor's height and is squeezed to half after being
    // flipped, which shortens the mirror image. This needs at least 2 * h rows of wall above
    // sol_haut.
    const int h = H - sol_haut;
    QImage bande = image.copy(0, sol_haut - h * 2, L, h * 2).mirrored(false, true).scaled(L, h);
    bande = flou(bande, 5);
    QPainter p(&image);
    QImage masque = toile(L, h);
    {
        // The mask first receives a fade from opacite to nothing, then SourceIn replaces its
        // colour with the mirrored wall while keeping that fade as alpha. For opacite 0.16 the
        // alpha starts at 40. The inner block ends this painter before the mask is itself drawn.
        QPainter m(&masque);
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0, QColor(0, 0, 0, static_cast<int>(255 * opacite)));
        g.setColorAt(1, QColor(0, 0, 0, 0));
        m.fillRect(masque.rect(), g);
        m.setCompositionMode(QPainter::CompositionMode_SourceIn);
        m.drawImage(0, 0, bande);
    }
    p.drawImage(0, sol_haut, masque);
}

// The floor gets darker away from the wall's light and has a contact shadow at the wall.
void ombrer_sol(QImage &image, double clair_pres_du_mur)
{
    QPainter p(&image);
    QLinearGradient g(0, sol_haut, 0, H);
    // The first 8 % is the contact shadow. A light band follows at 35 %, with alpha 40 *
    // clair_pres_du_mur, so the default 0.6 gives 24; the argument is meant for the range 0 to 1.
    // Below it the floor darkens to the front edge. The side shadows reach a quarter of the width
    // inwards.
    g.setColorAt(0, QColor(0, 0, 0, 90));
    g.setColorAt(0.08, QColor(0, 0, 0, 20));
    g.setColorAt(0.35, QColor(255, 255, 255, static_cast<int>(40 * clair_pres_du_mur)));
    g.setColorAt(1, QColor(0, 0, 0, 70));
    p.fillRect(QRectF(0, sol_haut, L, H - sol_haut), g);
    QLinearGradient cotes(0, 0, L, 0);
    cotes.setColorAt(0, QColor(0, 0, 0, 60));
    cotes.setColorAt(0.25, QColor(0, 0, 0, 0));
    cotes.setColorAt(0.75, QColor(0, 0, 0, 0));
    cotes.setColorAt(1, QColor(0, 0, 0, 60));
    p.fillRect(QRectF(0, sol_haut, L, H - sol_haut), cotes);
}

// ---- skirting and mouldings -------------------------------------------------

void plinthe(QPainter &p, const QColor &couleur, int haut = plinthe_haut)
{
    // haut is the row of the board's upper edge, so a larger value gives a lower skirting. The
    // board always ends at sol_haut.
    const double h = sol_haut - haut;
    QLinearGradient g(0, haut, 0, sol_haut);
    g.setColorAt(0, eclaircir(couleur, 1.18));
    g.setColorAt(0.18, eclaircir(couleur, 1.06));
    g.setColorAt(0.3, couleur);
    g.setColorAt(1, eclaircir(couleur, 0.82));
    p.fillRect(QRectF(0, haut, L, h), g);
    p.fillRect(QRectF(0, haut - 1, L, 1.5), eclaircir(couleur, 1.3));
    // The board stands off the wall: a soft shadow just above it.
    QLinearGradient ombre(0, haut - 10, 0, haut);
    ombre.setColorAt(0, QColor(0, 0, 0, 0));
    ombre.setColorAt(1, QColor(0, 0, 0, 40));
    // Only 9 of the 10 shadow rows are filled, because the last one belongs to the bright top line
    // drawn from haut - 1.
    p.fillRect(QRectF(0, haut - 10, L, 9), ombre);
}

// A horizontal moulding: bands of light and shade across its profile.
void moulure(QPainter &p, double y, double hauteur, const QColor &couleur)
{
    // The stops alternate between light and dark to suggest ridges and hollows, and end dark at
    // the underside. The shadow cast on the wall takes another 14 px below the moulding, which
    // whatever stands under it has to allow for.
    QLinearGradient g(0, y, 0, y + hauteur);
    g.setColorAt(0, eclaircir(couleur, 1.25));
    g.setColorAt(0.15, eclaircir(couleur, 0.9));
    g.setColorAt(0.3, eclaircir(couleur, 1.15));
    g.setColorAt(0.5, eclaircir(couleur, 1.0));
    g.setColorAt(0.62, eclaircir(couleur, 0.75));
    g.setColorAt(0.75, eclaircir(couleur, 1.1));
    g.setColorAt(1, eclaircir(couleur, 0.6));
    p.fillRect(QRectF(0, y, L, hauteur), g);
    QLinearGradient ombre(0, y + hauteur, 0, y + hauteur + 14);
    ombre.setColorAt(0, QColor(0, 0, 0, 70));
    ombre.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, y + hauteur, L, 14), ombre);
}

// Ceiling strip with a lighting track and its spotlights.
void plafond_et_rail(QPainter &p, const QColor &plafond, const QVector<double> &spots)
{
    p.fillRect(QRectF(0, 0, L, 24), plafond);
    QLinearGradient ombre(0, 24, 0, 40);
    ombre.setColorAt(0, QColor(0, 0, 0, 45));
    ombre.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRectF(0, 24, L, 16), ombre);
    p.fillRect(QRectF(0, 6, L, 6), QColor(0x1e, 0x1e, 0x20));
    p.fillRect(QRectF(0, 6, L, 1.2), QColor(0x55, 0x55, 0x58));
    for (double x : spots) {
        // Saving and restoring around each lamp keeps the shifts and the rotation from adding up
        // from one spotlight to the next. The stem is drawn before the rotation and stays upright;
        // only the body and its lit end are tilted.
        p.save();
        p.translate(x, 12);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x26, 0x26, 0x28));
        p.drawRect(QRectF(-3, 0, 6, 8));
        p.translate(0, 8);
        p.rotate(-18);
        QLinearGradient corps(-9, 0, 9, 0);
        corps.setColorAt(0, QColor(0x12, 0x12, 0x14));
        corps.setColorAt(0.4, QColor(0x4a, 0x4a, 0x4e));
        corps.setColorAt(1, QColor(0x16, 0x16, 0x18));
        p.setBrush(corps);
        p.drawRoundedRect(QRectF(-9, 0, 18, 30), 3, 3);
        p.setBrush(QColor(255, 246, 220));
        p.drawEllipse(QRectF(-7, 27, 14, 5));
        p.restore();
    }
}

// ---- surfaces -----------------------------------------------------------------

void briques(QImage &image, int graine)
{
    Hasard hasard(static_cast<quint32>(graine));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double bl = 52, bh = 16, joint = 3.2;
    p.fillRect(QRectF(0, 0, L, sol_haut), QColor(0xa9, 0xa0, 0x92));
    const QColor teintes[] = {QColor(0x9b, 0x48, 0x33), QColor(0x8a, 0x3c, 0x2c), QColor(0xad, 0x5a, 0x3e),
                              QColor(0x7c, 0x39, 0x2b), QColor(0xa0, 0x62, 0x4b), QColor(0x6f, 0x33, 0x28)};
    int rang = 0;
    // Courses are laid from the floor upwards every 19.2 px, so the lowest one is whole and a cut
    // course can only occur at the top. Odd courses start 27.6 px further left, half of the 55.2
    // px pitch, which gives the bond.
    for (double y = sol_haut - bh; y > -bh; y -= bh + joint, ++rang) {
        const double decalage = (rang % 2) ? -(bl + joint) / 2 : 0;
        for (double x = decalage; x < L; x += bl + joint) {
            // The range 0 to 5 matches the six tints above; the two must change together.
            QColor c = teintes[hasard.entier(0, 5)];
            c = eclaircir(c, hasard.reel(0.85, 1.12));
            // The jitter must stay small against the 3.2 px joint. Two neighbours can approach by
            // at most 1.2 px sideways, so mortar always shows between them.
            const QRectF brique(x + hasard.reel(-0.6, 0.6), y + hasard.reel(-0.4, 0.4), bl, bh);
            QLinearGradient g(brique.topLeft(), brique.bottomLeft());
            g.setColorAt(0, eclaircir(c, 1.12));
            g.setColorAt(0.25, c);
            g.setColorAt(1, eclaircir(c, 0.78));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawRoundedRect(brique, 1.8, 1.8);
            if (hasard.pile(0.2)) {
                // Burnt or chipped face.
                p.setBrush(QColor(0x3a, 0x22, 0x1a, hasard.entier(30, 80)));
                p.drawEllipse(QPointF(brique.left() + hasard.reel(5, bl - 5), brique.center().y()),
                              hasard.reel(4, 14), hasard.reel(2, 6));
            }
        }
    }
    // Painting ends here because the next steps change the image's pixels directly.
    p.end();
    moduler(image, champ_gaussien(L, H, graine + 1), 6);
    marbrure(image, 90, 14, graine + 2);
}

void beton(QImage &image, int graine)
{
    QPainter p(&image);
    p.fillRect(QRectF(0, 0, L, sol_haut), QColor(0xa8, 0xa6, 0xa1));
    p.end();
    // Three mottlings with cells of 420, 90 and 18 px are layered, each weaker than the one
    // before: large stains, patches, then fine roughness.
    marbrure(image, 420, 16, graine);
    marbrure(image, 90, 10, graine + 1);
    marbrure(image, 18, 6, graine + 2);
    Champ piqures = champ_gaussien(L, sol_haut, graine + 3);
    // The noise becomes a sparse mask: only samples above 2.6 survive, as a fixed -3, and
    // everything else is 0 and leaves the surface alone.
    for (float &v : piqures.valeurs)
        v = v > 2.6f ? -3.0f : 0.0f;
    moduler(image, piqures, 12);
    // Formwork panels: seams and the tie holes.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    const double pl = 630, ph = 300;
    for (double x = 0; x <= L; x += pl) {
        p.fillRect(QRectF(x - 1, 0, 2, sol_haut), QColor(0x6e, 0x6c, 0x68, 140));
        p.fillRect(QRectF(x + 1, 0, 1.5, sol_haut), QColor(0xd0, 0xce, 0xca, 90));
    }
    // Horizontal seams are counted upwards from the skirting, so the lowest panel is a full 300 px
    // and the cut one is at the top. Each seam is a dark line with a light one beside it.
    for (double y = plinthe_haut - ph; y > 0; y -= ph) {
        p.fillRect(QRectF(0, y - 1, L, 2), QColor(0x6e, 0x6c, 0x68, 140));
        p.fillRect(QRectF(0, y + 1, L, 1.5), QColor(0xd0, 0xce, 0xca, 90));
    }
    // The holes lie at a quarter and three quarters of a panel's width, x 157.5 and 472.5 in the
    // first. Their rows start 75 px below the first horizontal seam and go up every 150 px. These
    // steps derive from pl and ph, but the 75 is a quarter of ph written out.
    for (double x = pl / 4; x < L; x += pl / 2)
        for (double y = plinthe_haut - ph + 75; y > 0; y -= ph / 2) {
            QRadialGradient trou(QPointF(x, y), 9);
            trou.setColorAt(0, QColor(0x3a, 0x38, 0x35));
            trou.setColorAt(0.55, QColor(0x55, 0x52, 0x4e));
            trou.setColorAt(0.8, QColor(0xc4, 0xc1, 0xbb));
            trou.setColorAt(1, QColor(0xa8, 0xa6, 0xa1, 0));
            p.setPen(Qt::NoPen);
            p.setBrush(trou);
            p.drawEllipse(QPointF(x, y), 9, 9);
        }
    p.end();
}

void lambris(QImage &image, int graine)
{
    Hasard hasard(static_cast<quint32>(graine));
    const double planche = 126;
    QPainter p(&image);
    for (int i = 0; i * planche < L; ++i) {
        const QColor c = melange(QColor(0xa8, 0x6f, 0x3e), QColor(0x7e, 0x4b, 0x27), hasard.reel(0, 1));
        p.fillRect(QRectF(i * planche, 0, planche, plinthe_haut), c);
    }
    p.end();
    // Grain: streaks along the boards, broken at each board.
    Champ fil = champ_etire(L, plinthe_haut, 4, 3, 60, graine);
    Champ fin = champ_etire(L, plinthe_haut, 3, 1, 25, graine + 7);
    // Both fields have the same size, so one index serves both. The sine folds the smooth values
    // of fil into repeating bands, like growth rings, and fin adds fine fibres over them. The
    // boards are painted before this step so that the grain tints them, and the joints after it so
    // that they stay clean lines.
    for (size_t k = 0; k < fil.valeurs.size(); ++k)
        fil.valeurs[k] = static_cast<float>(std::sin(fil.valeurs[k] * 9.0) * 0.6 + fin.valeurs[k] * 0.6);
    moduler(image, fil, 14);
    p.begin(&image);
    for (int i = 0; i * planche <= L; ++i) {
        const double x = i * planche;
        p.fillRect(QRectF(x - 2, 0, 3, plinthe_haut), QColor(0x2a, 0x17, 0x0c, 200));
        p.fillRect(QRectF(x + 1, 0, 1.5, sol_haut), QColor(0xe0, 0xb0, 0x80, 70));
    }
    p.end();
    marbrure(image, 300, 10, graine + 3);
}

QImage surface(const QColor &couleur)
{
    QImage image = toile(L, H, couleur);
    return image;
}

// Finishing common to every wall: light, skirting, floor, grain.
enum class TextureSol { aucune, bois, beton, pierre };

struct Finition
{
    // This choice should agree with the floor that sol paints, as nothing ties the two together; a
    // wall that leaves it alone gets the wood texture.
    TextureSol texture_sol = TextureSol::bois;
    // Must hold L * H values before finir is called, as it is indexed without a check.
    std::vector<float> lumiere;
    QColor plinthe_couleur;
    // Row of the skirting's upper edge. Adding to it lowers the board, as the concrete wall does
    // with 10; subtracting raises it, as the museum wall does with 18.
    int plinthe_haut_ = plinthe_haut;
    // Has to be set: calling an empty std::function throws. It should paint only from sol_haut
    // down, since it runs after the wall has been lit.
    std::function<void(QPainter &)> sol;
    double reflet_sol = 0.0;
    double clair_sol = 0.6;
    int graine = 1;
};

QImage finir(QImage mur, const Finition &f)
{
    // Light applies to the wall only; the floor is lit by its own gradient.
    std::vector<float> gain = f.lumiere;
    // The rows from the skirting down are neutralised in a copy, because the original values are
    // needed again for the skirting further on.
    for (int y = plinthe_haut; y < H; ++y)
        for (int x = 0; x < L; ++x)
            gain[static_cast<size_t>(y) * L + x] = 1.0f;
    // The light has to be applied before the floor reflection is taken, or the floor would mirror
    // an unlit wall.
    multiplier(mur, gain);
    {
        QPainter p(&mur);
        p.setRenderHint(QPainter::Antialiasing);
        f.sol(p);
    }
    if (f.texture_sol != TextureSol::aucune) {
        Champ champ = f.texture_sol == TextureSol::bois
                          ? champ_etire(L, H, 4, 40, 1.5, f.graine + 50)
                          : champ_perlin(L, H, f.texture_sol == TextureSol::beton ? 120 : 30, f.graine + 50);
        // The field covers the whole picture, so its wall rows are set to 0 to keep the floor's
        // texture off the wall.
        for (int y = 0; y < sol_haut; ++y)
            for (int x = 0; x < L; ++x)
                champ.valeurs[static_cast<size_t>(y) * L + x] = 0;
        moduler(mur, champ, f.texture_sol == TextureSol::bois ? 16 : 12);
    }
    // The reflection follows the texture, so it lies on top of it like a gloss. It precedes the
    // skirting, so the mirrored strip shows the wall and not the board.
    if (f.reflet_sol > 0)
        reflet_au_sol(mur, f.reflet_sol);
    {
        QPainter p(&mur);
        p.setRenderHint(QPainter::Antialiasing);
        plinthe(p, f.plinthe_couleur, f.plinthe_haut_);
    }
    ombrer_sol(mur, f.clair_sol);
    // The skirting catches the same light as the wall above it.
    std::vector<float> gain_plinthe(static_cast<size_t>(L) * H, 1.0f);
    // The light is sampled once per column, 20 rows above plinthe_haut, which is wall even for the
    // tallest skirting here (18 rows higher than usual). Mixing it with 0.55 softens it: a wall
    // gain of 0.84 gives 0.93 and 0.5 gives 0.775. The board thus varies along its length but not
    // over its height.
    for (int y = f.plinthe_haut_; y < sol_haut; ++y)
        for (int x = 0; x < L; ++x)
            gain_plinthe[static_cast<size_t>(y) * L + x] =
                0.55f + 0.45f * f.lumiere[static_cast<size_t>(plinthe_haut - 20) * L + x];
    multiplier(mur, gain_plinthe);
    // Grain comes last so that wall, board and floor share it. The offsets 50 and 99 keep the
    // texture and grain seeds of one picture apart.
    grain(mur, 2.6, f.graine + 99);
    return mur.convertToFormat(QImage::Format_RGB32);
}

QVector<double> positions_spots(int nombre)
{
    // Divides the width into equal bays and returns their centres: with 7 spots the first is at L
    // / 14. A count of 0 gives an empty list.
    QVector<double> xs;
    for (int i = 0; i < nombre; ++i)
        xs << (i + 0.5) * L / nombre;
    return xs;
}

// The lighting track hangs from the ceiling at the top of the picture: at
// 2 px/cm the ceiling is 3 m above the floor and the skirting 9 cm high.
constexpr MesuresDessinMur mesures_blanc_galerie{2.0, sol_haut};

QImage mur_blanc_galerie()
{
    QImage mur = surface(QColor(0xec, 0xea, 0xe5));
    marbrure(mur, 260, 4, 11);
    const QVector<double> spots = positions_spots(7);
    Finition f;
    f.lumiere = eclairage_de_base(0.84, 0.1, 0.04, 0.1);
    for (double x : spots)
        ajouter_flaque(f.lumiere, x - 14, 40, 0.26, 150, 330);
    {
        QPainter p(&mur);
        p.setRenderHint(QPainter::Antialiasing);
        plafond_et_rail(p, QColor(0xf2, 0xf1, 0xee), spots);
    }
    // The ceiling strip was painted with its final colour, so its 24 rows are set back to gain 1.
    // This must follow the pools, which would otherwise add light to it again.
    for (int x = 0; x < L; ++x)
        for (int y = 0; y < 24; ++y)
            f.lumiere[static_cast<size_t>(y) * L + x] = 1.0f;
    f.plinthe_couleur = QColor(0xe8, 0xe6, 0xe1);
    f.sol = [](QPainter &p) { sol_parquet(p, QColor(0xc9, 0xa2, 0x74), QColor(0xa7, 0x7c, 0x4f), 12); };
    f.reflet_sol = 0.16;
    f.graine = 1;
    return finir(mur, f);
}

// Nothing on it tells its size: the default scale, a wall of 8.40 m.
constexpr MesuresDessinMur mesures_anthracite{3.0, sol_haut};

QImage mur_anthracite()
{
    QImage mur = surface(QColor(0x3d, 0x3f, 0x43));
    marbrure(mur, 300, 5, 21);
    marbrure(mur, 40, 2, 22);
    Finition f;
    f.lumiere = eclairage_de_base(0.82, 0.22, 0.25, 0.18);
    // Five broad washes stand in for single spots and overlap into an uneven glow. At the centre
    // of the middle one the gain is 0.82 + 0.5 = 1.32 before its neighbours add theirs, which
    // lifts the dark paint.
    for (int i = 0; i < 5; ++i)
        ajouter_lavis(f.lumiere, (i + 0.5) * L / 5, 190, 300, 260, 0.5);
    f.plinthe_couleur = QColor(0x1d, 0x1d, 0x1f);
    f.sol = [](QPainter &p) { sol_parquet(p, QColor(0xd2, 0xb8, 0x92), QColor(0xb8, 0x98, 0x6c), 23); };
    f.reflet_sol = 0.22;
    f.clair_sol = 0.3;
    f.graine = 2;
    return finir(mur, f);
}

// A brick is 52 x 16 px: at 2.5 px/cm a common brick of 21 x 6.5 cm.
constexpr MesuresDessinMur mesures_briques{2.5, sol_haut};

QImage mur_briques()
{
    QImage mur = surface(QColor(0x90, 0x50, 0x3c));
    // The mortar and bricks cover the flat colour down to the floor line; finir paints the rest.
    briques(mur, 31);
    Finition f;
    f.lumiere = eclairage_de_base(0.9, 0.15, 0.16, 0.15);
    for (double x : positions_spots(6))
        ajouter_flaque(f.lumiere, x, 10, 0.3, 170, 300);
    f.plinthe_couleur = QColor(0x3a, 0x2a, 0x20);
    f.sol = [](QPainter &p) { sol_parquet(p, QColor(0x6b, 0x4a, 0x32), QColor(0x4a, 0x31, 0x20), 32); };
    f.reflet_sol = 0.12;
    f.graine = 3;
    return finir(mur, f);
}

// The formwork panels are 630 x 300 px: at 2.5 px/cm the usual panels of
// 2.50 x 1.20 m.
constexpr MesuresDessinMur mesures_beton{2.5, sol_haut};

QImage mur_beton()
{
    QImage mur = surface(QColor(0xa8, 0xa6, 0xa1));
    beton(mur, 41);
    Finition f;
    f.lumiere = eclairage_de_base(0.95, 0.16, 0.12, 0.14);
    ajouter_lavis(f.lumiere, L * 0.2, 120, 900, 400, 0.1);
    ajouter_lavis(f.lumiere, L * 0.75, 150, 900, 400, 0.08);
    f.plinthe_couleur = QColor(0x2b, 0x2b, 0x2c);
    // Ten rows further down means a skirting 10 px lower than the usual one.
    f.plinthe_haut_ = plinthe_haut + 10;
    f.sol = [](QPainter &p) { sol_uni(p, QColor(0x6c, 0x6d, 0x70), QColor(0x4d, 0x4e, 0x52)); };
    f.reflet_sol = 0.3;
    f.texture_sol = TextureSol::beton;
    f.graine = 4;
    return finir(mur, f);
}

// Wide boards and large floor slabs: the default scale makes the boards 42 cm.
constexpr MesuresDessinMur mesures_lambris{3.0, sol_haut};

QImage mur_lambris()
{
    QImage mur = surface(QColor(0x96, 0x5e, 0x33));
    lambris(mur, 51);
    Finition f;
    f.lumiere = eclairage_de_base(0.92, 0.18, 0.2, 0.12);
    for (double x : positions_spots(6))
        ajouter_flaque(f.lumiere, x, 20, 0.32, 160, 280);
    f.plinthe_couleur = QColor(0x4a, 0x2c, 0x17);
    f.sol = [](QPainter &p) {
        sol_carrelage(p, QColor(0x4a, 0x4c, 0x50), QColor(0x2a, 0x2b, 0x2e), 52, 260);
    };
    f.reflet_sol = 0.2;
    // The floor is made of slabs, so the default wood texture has to be replaced here.
    f.texture_sol = TextureSol::pierre;
    f.graine = 5;
    return finir(mur, f);
}

// A museum room, its cornice at the top of the picture: at 1.75 px/cm the
// ceiling is 3.50 m high, the picture rail at 3.20 m, the skirting 20 cm.
constexpr MesuresDessinMur mesures_rouge_musee{1.75, sol_haut};

QImage mur_rouge_musee()
{
    QImage mur = surface(QColor(0x7e, 0x1f, 0x24));
    // Both textures go on before the mouldings, which would otherwise be mottled like the paint.
    marbrure(mur, 200, 6, 61);
    moduler(mur, champ_etire(L, plinthe_haut, 2, 1, 1.4, 62), 3);
    Finition f;
    f.lumiere = eclairage_de_base(0.9, 0.18, 0.1, 0.16);
    for (double x : positions_spots(5))
        ajouter_flaque(f.lumiere, x, 80, 0.34, 200, 300);
    {
        QPainter p(&mur);
        p.setRenderHint(QPainter::Antialiasing);
        // Cornice at the ceiling and a gilded picture rail below it.
        moulure(p, 0, 34, QColor(0xe9, 0xe2, 0xd3));
        moulure(p, 56, 12, QColor(0xb8, 0x93, 0x4a));
    }
    // The two mouldings end at rows 34 and 68, so 70 rows cover them. Base light at the top centre
    // is 0.9 * 0.9 = 0.81 and is lifted to 0.9; using max leaves places already brighter as they
    // are.
    for (int y = 0; y < 70; ++y)
        for (int x = 0; x < L; ++x) {
            float &g = f.lumiere[static_cast<size_t>(y) * L + x];
            g = std::max(g, 0.9f);
        }
    f.plinthe_couleur = QColor(0xe6, 0xdf, 0xcf);
    f.plinthe_haut_ = plinthe_haut - 18;
    f.sol = [](QPainter &p) { sol_parquet(p, QColor(0x7a, 0x4f, 0x2c), QColor(0x5c, 0x38, 0x1d), 63); };
    f.reflet_sol = 0.18;
    f.graine = 6;
    return finir(mur, f);
}

// Nothing on it tells its size: the default scale, a wall of 8.40 m.
constexpr MesuresDessinMur mesures_bleu_pale{3.0, sol_haut};

QImage mur_bleu_pale()
{
    QImage mur = surface(QColor(0xc6, 0xd7, 0xe4));
    marbrure(mur, 280, 4, 71);
    Finition f;
    f.lumiere = eclairage_de_base(0.96, 0.12, 0.08, 0.12);
    // Daylight from a window on the left.
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < L; ++x)
            f.lumiere[static_cast<size_t>(y) * L + x] *= static_cast<float>(1.06 - 0.14 * x / L);
    ajouter_lavis(f.lumiere, 0, 250, 700, 500, 0.1);
    f.plinthe_couleur = QColor(0xf2, 0xf3, 0xf2);
    f.sol = [](QPainter &p) {
        sol_carrelage(p, QColor(0xcf, 0xcb, 0xc3), QColor(0xa9, 0xa5, 0x9c), 72, 420);
    };
    f.reflet_sol = 0.18;
    f.clair_sol = 0.9;
    f.texture_sol = TextureSol::pierre;
    f.graine = 7;
    return finir(mur, f);
}

// The dado rail is 148 px above the floor: at 1.6 px/cm it stands at
// 92 cm, as dado rails do.
constexpr MesuresDessinMur mesures_beige_cimaise{1.6, sol_haut};

QImage mur_beige_cimaise()
{
    QImage mur = surface(QColor(0xdc, 0xcd, 0xb2));
    const double cimaise = 470;
    {
        QPainter p(&mur);
        // The darker lower zone is painted before the mottling so that both zones share one
        // texture without a break at the rail. Panels and rail come after it and stay crisp.
        p.fillRect(QRectF(0, cimaise, L, plinthe_haut - cimaise), QColor(0xb9, 0xa6, 0x86));
    }
    marbrure(mur, 240, 5, 81);
    {
        QPainter p(&mur);
        p.setRenderHint(QPainter::Antialiasing);
        // Panels below the dado rail.
        for (double x = 20; x < L; x += 315) {
            // Panels are 275 px wide on a 315 px pitch, leaving 40 px between them, and end 20 px
            // above the skirting. The pale outline shifted by one pixel is drawn first and the
            // dark one over it, which leaves a thin lit edge that reads as relief.
            const QRectF panneau(x, cimaise + 26, 275, plinthe_haut - cimaise - 46);
            p.setPen(QPen(QColor(0xe2, 0xd6, 0xbd), 2));
            p.setBrush(Qt::NoBrush);
            p.drawRect(panneau.translated(1, 1));
            p.setPen(QPen(QColor(0x8a, 0x78, 0x5a), 2));
            p.drawRect(panneau);
        }
        moulure(p, cimaise, 14, QColor(0x8c, 0x6a, 0x45));
    }
    Finition f;
    f.lumiere = eclairage_de_base(0.92, 0.14, 0.12, 0.14);
    for (double x : positions_spots(6))
        ajouter_flaque(f.lumiere, x, 30, 0.24, 180, 320);
    f.plinthe_couleur = QColor(0x8c, 0x6a, 0x45);
    f.sol = [](QPainter &p) { sol_parquet(p, QColor(0xb0, 0x7e, 0x4e), QColor(0x8c, 0x5c, 0x34), 83); };
    f.reflet_sol = 0.14;
    f.graine = 8;
    return finir(mur, f);
}

// ---- reflections ----------------------------------------------------------------

struct Palette
{
    QColor mur;
    QColor sol;
    QColor lumiere;
};

// Numbers follow the order of the walls in generer_murs, counted from 1, so each reflection takes
// colours close to its wall's. 8 and any number outside 1 to 7 share the default entry.
Palette palette(int numero)
{
    switch (numero) {
    case 1:
        return {QColor(0xd8, 0xd6, 0xd0), QColor(0xa8, 0x86, 0x60), QColor(255, 246, 228)};
    case 2:
        return {QColor(0x3a, 0x3b, 0x3f), QColor(0xb8, 0x9c, 0x76), QColor(255, 240, 214)};
    case 3:
        return {QColor(0x7e, 0x45, 0x34), QColor(0x55, 0x3a, 0x28), QColor(255, 226, 186)};
    case 4:
        return {QColor(0x9c, 0x9a, 0x96), QColor(0x5a, 0x5b, 0x5e), QColor(236, 242, 250)};
    case 5:
        return {QColor(0x86, 0x55, 0x30), QColor(0x42, 0x44, 0x48), QColor(255, 232, 196)};
    case 6:
        return {QColor(0x6e, 0x1c, 0x21), QColor(0x62, 0x3e, 0x22), QColor(255, 236, 204)};
    case 7:
        return {QColor(0xbc, 0xcd, 0xdb), QColor(0xc2, 0xbe, 0xb6), QColor(240, 248, 255)};
    default:
        return {QColor(0xcf, 0xc0, 0xa4), QColor(0x9c, 0x6e, 0x44), QColor(255, 242, 220)};
    }
}

void fenetre(QPainter &p, const QRectF &r, const Palette &pal, bool stores, Hasard &hasard)
{
    // Daylight glow around the opening.
    QRadialGradient halo(r.center(), r.width() * 1.1);
    halo.setColorAt(0, QColor(255, 255, 255, 110));
    halo.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(r.adjusted(-r.width(), -r.height() * 0.6, r.width(), r.height() * 0.6), halo);
    QLinearGradient ciel(r.topLeft(), r.bottomLeft());
    ciel.setColorAt(0, QColor(0xdc, 0xea, 0xfa));
    ciel.setColorAt(0.62, QColor(0xf6, 0xfa, 0xff));
    // Two stops only 1 % apart make a hard horizon at 62 % of the height. The trees below are
    // centred on the same fraction, so both have to move together.
    ciel.setColorAt(0.63, QColor(0x9b, 0xab, 0x9a));
    ciel.setColorAt(1, QColor(0x7b, 0x8c, 0x7e));
    p.fillRect(r, ciel);
    // Trees and roofs far outside.
    p.setPen(Qt::NoPen);
    for (int i = 0; i < 5; ++i) {
        p.setBrush(QColor(0x6d, 0x86, 0x6a, 160));
        p.drawEllipse(QPointF(r.left() + hasard.reel(0, r.width()), r.top() + r.height() * 0.62),
                      hasard.reel(20, 60), hasard.reel(25, 70));
    }
    const QColor cadre = eclaircir(pal.mur, 1.25);
    p.setBrush(cadre);
    const double e = 12;
    p.drawRect(QRectF(r.left() - e, r.top() - e, r.width() + 2 * e, e));
    p.drawRect(QRectF(r.left() - e, r.bottom(), r.width() + 2 * e, e * 1.4));
    p.drawRect(QRectF(r.left() - e, r.top(), e, r.height()));
    p.drawRect(QRectF(r.right(), r.top(), e, r.height()));
    p.drawRect(QRectF(r.center().x() - 5, r.top(), 10, r.height()));
    // Two crossbars at one and two thirds of the height, shifted up by half their 8 px thickness
    // to centre them.
    for (int k = 1; k < 3; ++k)
        p.drawRect(QRectF(r.left(), r.top() + r.height() * k / 3.0 - 4, r.width(), 8));
    if (stores) {
        // Blinds cover the upper 45 % with 8 px slats every 14 px: 12 slats on a window 360 px
        // high. They come after the frame, so they hang in front of its bars.
        for (double y = r.top(); y < r.top() + r.height() * 0.45; y += 14)
            p.fillRect(QRectF(r.left(), y, r.width(), 8), QColor(0xf2, 0xee, 0xe4, 220));
    }
}

void porte(QPainter &p, const QRectF &r, const Palette &pal)
{
    QLinearGradient piece(r.topLeft(), r.bottomLeft());
    piece.setColorAt(0, eclaircir(pal.lumiere, 0.85));
    piece.setColorAt(0.7, eclaircir(pal.mur, 1.3));
    piece.setColorAt(1, eclaircir(pal.sol, 1.1));
    p.fillRect(r, piece);
    // A framed picture in the next room.
    p.fillRect(
        QRectF(r.left() + r.width() * 0.3, r.top() + r.height() * 0.28, r.width() * 0.4, r.height() * 0.22),
        QColor(0x40, 0x38, 0x30, 160));
    QPen chambranle(eclaircir(pal.mur, 0.6), 14);
    p.setPen(chambranle);
    p.setBrush(Qt::NoBrush);
    // Three lines are used instead of a rectangle so that no bar crosses the doorway at floor
    // level. The 14 px pen is centred on the edge and reaches 7 px inwards.
    p.drawLine(r.bottomLeft(), r.topLeft());
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topRight(), r.bottomRight());
    p.setPen(Qt::NoPen);
}

void plafonnier(QPainter &p, QPointF centre, double rayon, const Palette &pal)
{
    QRadialGradient g(centre, rayon * 3.2);
    g.setColorAt(0, QColor(pal.lumiere.red(), pal.lumiere.green(), pal.lumiere.blue(), 230));
    g.setColorAt(0.18, QColor(pal.lumiere.red(), pal.lumiere.green(), pal.lumiere.blue(), 160));
    g.setColorAt(1, QColor(pal.lumiere.red(), pal.lumiere.green(), pal.lumiere.blue(), 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    // The gradient is circular but fills an ellipse half as high as it is wide, which flattens the
    // glow to match the flattened lamp drawn on it.
    p.drawEllipse(centre, rayon * 3.2, rayon * 1.6);
    p.setBrush(Qt::white);
    p.drawEllipse(centre, rayon, rayon * 0.45);
}

void banc_et_visiteur(QPainter &p, double x, double sol, const Palette &pal)
{
    const QColor ombre = eclaircir(pal.mur, 0.35);
    p.setPen(Qt::NoPen);
    p.setBrush(ombre);
    p.drawRect(QRectF(x, sol - 70, 260, 22));
    p.drawRect(QRectF(x + 20, sol - 50, 16, 50));
    p.drawRect(QRectF(x + 224, sol - 50, 16, 50));
    // A visitor standing, blurred to a shape.
    const double vx = x + 330;
    p.drawEllipse(QPointF(vx, sol - 290), 22, 27);
    QPainterPath corps;
    corps.moveTo(vx - 40, sol - 255);
    corps.quadTo(vx, sol - 270, vx + 40, sol - 255);
    corps.lineTo(vx + 34, sol - 120);
    corps.lineTo(vx + 24, sol);
    corps.lineTo(vx + 4, sol);
    corps.lineTo(vx, sol - 110);
    corps.lineTo(vx - 4, sol);
    corps.lineTo(vx - 24, sol);
    corps.lineTo(vx - 34, sol - 120);
    corps.closeSubpath();
    p.drawPath(corps);
}

void tableau_en_face(QPainter &p, const QRectF &r, Hasard &hasard)
{
    p.fillRect(r.adjusted(-8, -8, 8, 8), QColor(0x2a, 0x26, 0x22));
    QLinearGradient g(r.topLeft(), r.bottomRight());
    g.setColorAt(0, QColor::fromHsv(hasard.entier(0, 359), 120, 170));
    g.setColorAt(1, QColor::fromHsv(hasard.entier(0, 359), 110, 110));
    p.fillRect(r, g);
}

QImage reflet(int numero)
{
    const Palette pal = palette(numero);
    Hasard hasard(static_cast<quint32>(1000 + numero));
    QImage image = toile(L, H);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    // The room has its own floor line, independent of the wall pictures. Doors end on it (230 +
    // 330 = 560), and the large window ends above it at 510.
    const double plafond = 110, sol = 560;
    // The room behind the viewer: its wall, ceiling and floor, dimmer than the lit wall.
    QLinearGradient mur(0, plafond, 0, sol);
    mur.setColorAt(0, eclaircir(pal.mur, 0.78));
    mur.setColorAt(1, eclaircir(pal.mur, 0.55));
    p.fillRect(QRectF(0, plafond, L, sol - plafond), mur);
    QLinearGradient haut(0, 0, 0, plafond);
    haut.setColorAt(0, eclaircir(pal.mur, 0.45));
    haut.setColorAt(1, eclaircir(pal.mur, 0.7));
    p.fillRect(QRectF(0, 0, L, plafond), haut);
    QLinearGradient bas(0, sol, 0, H);
    bas.setColorAt(0, eclaircir(pal.sol, 0.8));
    bas.setColorAt(1, eclaircir(pal.sol, 0.45));
    p.fillRect(QRectF(0, sol, L, H - sol), bas);

    // Each quarter gets its own feature, in an order that depends on the wall.
    const int ordre = numero % 4;
    for (int q = 0; q < 4; ++q) {
        const double x0 = q * L / 4.0;
        const int motif = (q + ordre) % 4;
        switch (motif) {
        case 0:
            fenetre(p, QRectF(x0 + 150, 150, 330, 360), pal, numero % 2 == 0, hasard);
            break;
        case 1:
            porte(p, QRectF(x0 + 200, 230, 210, 330), pal);
            plafonnier(p, QPointF(x0 + 120, 60), 26, pal);
            plafonnier(p, QPointF(x0 + 500, 60), 26, pal);
            break;
        case 2:
            tableau_en_face(p, QRectF(x0 + 120, 200, 380, 220), hasard);
            // Drawn after the picture because the visitor stands in front of it. Their floor line
            // is 40 px below the room's, so they seem to stand nearer.
            banc_et_visiteur(p, x0 + 60, sol + 40, pal);
            plafonnier(p, QPointF(x0 + 315, 55), 30, pal);
            break;
        default:
            fenetre(p, QRectF(x0 + 90, 170, 190, 330), pal, true, hasard);
            fenetre(p, QRectF(x0 + 360, 170, 190, 330), pal, false, hasard);
            break;
        }
    }
    // The painter has to be closed before image is replaced by its blurred copy, and opened again
    // for the glare. begin resets the render hints, hence the second call. Glare added after the
    // blur lies on the glass rather than in the room behind.
    p.end();
    image = flou(image, 9);
    // Glare on the glass: a broad diagonal sheen.
    p.begin(&image);
    p.setRenderHint(QPainter::Antialiasing);
    for (int q = 0; q < 4; ++q) {
        // One soft diagonal glare per quarter, at a varying place.
        const double x0 = q * L / 4.0 + hasard.reel(80, 420);
        QLinearGradient reflet_verre(x0, 0, x0 + 260, 150);
        // Both end stops are fully transparent and the gradient keeps them beyond its ends, so the
        // edges of the wider band polygon do not show.
        reflet_verre.setColorAt(0, QColor(255, 255, 255, 0));
        reflet_verre.setColorAt(0.45, QColor(255, 255, 255, 46));
        reflet_verre.setColorAt(0.6, QColor(255, 255, 255, 20));
        reflet_verre.setColorAt(1, QColor(255, 255, 255, 0));
        QPolygonF bande;
        bande << QPointF(x0 - 200, 0) << QPointF(x0 + 400, 0) << QPointF(x0 + 100, H) << QPointF(x0 - 500, H);
        p.setPen(Qt::NoPen);
        p.setBrush(reflet_verre);
        p.drawPolygon(bande);
    }
    p.end();
    moduler(image, champ_gaussien(L, H, 2000 + numero), 1.5);
    return image.convertToFormat(QImage::Format_RGB32);
}

} // namespace

void generer_murs(Registre &r)
{
    struct DessinMur
    {
        QImage (*dessiner)();
        MesuresDessinMur mesures;
    };
    // The position in this list fixes the picture's number, which the palettes and the reflection
    // files also use. Reordering it would pair walls with the wrong reflections, and a ninth entry
    // needs the loop's 8 raised as well.
    const DessinMur murs[] = {
        {mur_blanc_galerie, mesures_blanc_galerie},
        {mur_anthracite, mesures_anthracite},
        {mur_briques, mesures_briques},
        {mur_beton, mesures_beton},
        {mur_lambris, mesures_lambris},
        {mur_rouge_musee, mesures_rouge_musee},
        {mur_bleu_pale, mesures_bleu_pale},
        {mur_beige_cimaise, mesures_beige_cimaise},
    };
    // The format the program reads (src/document/mesures_mur.h).
    QByteArray mesures = "# identifiant\tpixels par centimetre\trangee du sol\n";
    for (int i = 0; i < 8; ++i) {
        // The number is padded with zeros to three digits: i = 0 gives mur_001. The same
        // identifier names the picture and its row in the table.
        const QString identifiant = QStringLiteral("mur_%1").arg(i + 1, 3, 10, QLatin1Char('0'));
        r.enregistrer_mur(identifiant + QStringLiteral(".png"), murs[i].dessiner(), murs[i].mesures);
        // QString::number writes a decimal point whatever the locale, so the museum wall's scale
        // is stored as 1.75. The table is registered after the loop, once it has a row for each
        // wall.
        mesures += QStringLiteral("%1\t%2\t%3\n")
                       .arg(identifiant, QString::number(murs[i].mesures.echelle, 'f', 2))
                       .arg(murs[i].mesures.rang_sol)
                       .toUtf8();
    }
    r.enregistrer_texte(QStringLiteral("mesures_murs.tsv"), mesures);
}

void generer_reflets(Registre &r)
{
    // Counts from 1, so i is directly the number used in the wall's name, where generer_murs has
    // to add 1.
    for (int i = 1; i <= 8; ++i)
        r.enregistrer(QStringLiteral("Reflets"),
                      QStringLiteral("mur_%1_reflet.png").arg(i, 3, 10, QLatin1Char('0')), reflet(i));
}
