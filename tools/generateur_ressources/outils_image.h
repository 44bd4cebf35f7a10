#pragma once

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QRandomGenerator>
#include <QString>

#include <vector>

// Small image helpers shared by every family of resources. Heavy pixel
// work (blur, noise fields) goes through libvips; drawing goes through QPainter.

// A scalar field the size of an image, values roughly in [-1, 1].
struct Champ
{
    int largeur = 0;
    int hauteur = 0;
    std::vector<float> valeurs;
    float at(int x, int y) const { return valeurs[static_cast<size_t>(y) * largeur + x]; }
};

// Perlin noise with cells of `cellule` pixels.
Champ champ_perlin(int largeur, int hauteur, int cellule, int graine);
// Perlin noise stretched along one axis (wood grain, brushed metal):
// computed small then resized, so streaks run along the long axis.
Champ champ_etire(int largeur, int hauteur, int cellule, double etirement_x, double etirement_y, int graine);
// White gaussian noise, standard deviation 1.
Champ champ_gaussien(int largeur, int hauteur, int graine);

// Gaussian blur of a (premultiplied) image; the size stays the same.
QImage flou(const QImage &image, double sigma);

// Adds `force` × field to the three colour channels (in 0..255 units), alpha kept.
void moduler(QImage &image, const Champ &champ, double force);
// Multiplies the colour channels by a luminance map (1 = unchanged).
void multiplier(QImage &image, const std::vector<float> &gain);

// The bounding box of pixels whose alpha exceeds a trace; null for a blank image.
QRect cadre_du_contenu(const QImage &image);
// Crops to that box plus a margin; origine receives where the crop starts.
QImage rogner_au_contenu(const QImage &image, int marge = 2, QPoint *origine = nullptr);
// Scales so that the longer side measures `cote`, proportions kept.
QImage cote_long(const QImage &image, int cote);
// Every visible pixel painted with one colour, alpha kept.
QImage silhouette(const QImage &image, const QColor &couleur);
// Soft contact shadow under an object standing on the floor: an ellipse below
// the base, blurred. Returns a larger image with the object over its shadow;
// position receives where the object was put.
QImage avec_ombre_au_sol(const QImage &objet, double opacite = 0.35, QPoint *position = nullptr);

// A colour between two others, t in [0, 1].
QColor melange(const QColor &a, const QColor &b, double t);
QColor eclaircir(const QColor &c, double facteur);

// Deterministic random numbers for a given seed.
class Hasard
{
public:
    explicit Hasard(quint32 graine) : generateur_(graine) {}
    double reel(double min, double max) { return min + (max - min) * generateur_.generateDouble(); }
    int entier(int min, int max_inclus)
    {
        return min + static_cast<int>(generateur_.bounded(max_inclus - min + 1));
    }
    bool pile(double probabilite = 0.5) { return generateur_.generateDouble() < probabilite; }

private:
    QRandomGenerator generateur_;
};

// A new transparent ARGB32 premultiplied canvas.
QImage toile(int largeur, int hauteur, const QColor &fond = Qt::transparent);
