/*
 * Turns libvips noise into float fields, edits premultiplied pixels and composes small QPainter
 * effects. The noise functions build a libvips image and hand it to one converter, which copies it
 * into a Champ that moduler can add to a picture. Pixel edits work in place, while cropping,
 * blurring and shadow helpers return images. Premultiplied ARGB32 is the common working format,
 * and no colour channel may exceed its pixel's alpha. No state is shared between calls.
 */
#include "outils_image.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vips/vips8>

using vips::VImage;

namespace {

// Expects a single-band image, since valeurs holds one float per pixel. The cast must precede the
// copy, which counts four bytes per value. libvips computes the pixels only in write_to_memory,
// and the buffer it returns belongs to the caller, hence g_free.
Champ depuis_vips(VImage image)
{
    image = image.cast(VIPS_FORMAT_FLOAT);
    Champ champ;
    champ.largeur = image.width();
    champ.hauteur = image.height();
    size_t taille = 0;
    void *memoire = image.write_to_memory(&taille);
    champ.valeurs.resize(static_cast<size_t>(champ.largeur) * champ.hauteur);
    std::memcpy(champ.valeurs.data(), memoire, champ.valeurs.size() * sizeof(float));
    g_free(memoire);
    return champ;
}

// Needed before qRgba, which keeps only the low 8 bits: 260 would wrap to 4.
int borne(int v)
{
    return std::clamp(v, 0, 255);
}

} // namespace

Champ champ_perlin(int largeur, int hauteur, int cellule, int graine)
{
    return depuis_vips(
        VImage::perlin(largeur, hauteur, VImage::option()->set("cell_size", cellule)->set("seed", graine)));
}

Champ champ_etire(int largeur, int hauteur, int cellule, double etirement_x, double etirement_y, int graine)
{
    // A stretch of 30 on a width of 1000 gives ceil(33.3) = 34 noise columns, enlarged by 1000/34.
    // The floor of 8 keeps some variation under strong stretches. cellule counts pixels of this
    // small image, so streaks grow with the stretch.
    const int petite_l = std::max(8, static_cast<int>(std::ceil(largeur / etirement_x)));
    const int petite_h = std::max(8, static_cast<int>(std::ceil(hauteur / etirement_y)));
    VImage petite =
        VImage::perlin(petite_l, petite_h, VImage::option()->set("cell_size", cellule)->set("seed", graine));
    VImage grande = petite.resize(static_cast<double>(largeur) / petite_l,
                                  VImage::option()
                                      ->set("vscale", static_cast<double>(hauteur) / petite_h)
                                      ->set("kernel", VIPS_KERNEL_LINEAR));
    // Resizing may round to a pixel more or less than asked. Cropping, then repeating the edge
    // pixels, guarantees exactly largeur × hauteur.
    grande = grande.extract_area(0, 0, std::min(largeur, grande.width()), std::min(hauteur, grande.height()));
    if (grande.width() < largeur || grande.height() < hauteur)
        grande = grande.embed(0, 0, largeur, hauteur, VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return depuis_vips(grande);
}

Champ champ_gaussien(int largeur, int hauteur, int graine)
{
    // The mean must be given, as gaussnoise defaults to 128, which would brighten everything
    // instead of adding grain around zero.
    return depuis_vips(VImage::gaussnoise(
        largeur, hauteur, VImage::option()->set("mean", 0.0)->set("sigma", 1.0)->set("seed", graine)));
}

QImage flou(const QImage &image, double sigma)
{
    // Too small a blur to matter: the image comes back in its own format, not converted to ARGB32
    // premultiplied as below.
    if (sigma < 0.3)
        return image;
    QImage source = image.convertToFormat(QImage::Format_RGBA8888_Premultiplied);
    // libvips reads these pixels without copying them, so source must stay alive until
    // write_to_memory has run. Four bytes per pixel leave no row padding, so whole buffers can be
    // exchanged.
    VImage entree = VImage::new_from_memory(const_cast<uchar *>(source.constBits()),
                                            static_cast<size_t>(source.sizeInBytes()), source.width(),
                                            source.height(), 4, VIPS_FORMAT_UCHAR);
    VImage sortie = entree.gaussblur(sigma, VImage::option()->set("precision", VIPS_PRECISION_INTEGER));
    size_t taille = 0;
    void *memoire = sortie.write_to_memory(&taille);
    QImage resultat(source.width(), source.height(), QImage::Format_RGBA8888_Premultiplied);
    std::memcpy(resultat.bits(), memoire, std::min(taille, static_cast<size_t>(resultat.sizeInBytes())));
    g_free(memoire);
    return resultat.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

void moduler(QImage &image, const Champ &champ, double force)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int h = std::min(image.height(), champ.hauteur);
    const int l = std::min(image.width(), champ.largeur);
    for (int y = 0; y < h; ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < l; ++x) {
            const QRgb p = ligne[x];
            const int a = qAlpha(p);
            if (a == 0)
                continue;
            // Premultiplied channels carry alpha already, so the offset is scaled by it too: field
            // 0.5, force 20 and alpha 128 give 5 instead of 10. Capping at a then keeps the pixel
            // valid. Pixels beyond the field's size stay unchanged.
            const int d = static_cast<int>(std::lround(champ.at(x, y) * force * a / 255.0));
            ligne[x] = qRgba(std::min(a, borne(qRed(p) + d)), std::min(a, borne(qGreen(p) + d)),
                             std::min(a, borne(qBlue(p) + d)), a);
        }
    }
}

// gain is read row by row and needs at least width × height entries. Results are truncated, then
// capped at alpha: channel 100 with gain 1.5 and alpha 120 ends at 120, not 150.
void multiplier(QImage &image, const std::vector<float> &gain)
{
    if (image.format() != QImage::Format_ARGB32_Premultiplied)
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < image.height(); ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const float g = gain[static_cast<size_t>(y) * image.width() + x];
            const QRgb p = ligne[x];
            const int a = qAlpha(p);
            ligne[x] = qRgba(std::min(a, borne(static_cast<int>(qRed(p) * g))),
                             std::min(a, borne(static_cast<int>(qGreen(p) * g))),
                             std::min(a, borne(static_cast<int>(qBlue(p) * g))), a);
        }
    }
}

QRect cadre_du_contenu(const QImage &image)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // Bounds start inverted so that the first visible pixel sets all four; droite still at -1
    // means none was found.
    int gauche = source.width(), droite = -1, haut = source.height(), bas = -1;
    for (int y = 0; y < source.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            if (qAlpha(ligne[x]) > 3) {
                gauche = std::min(gauche, x);
                droite = std::max(droite, x);
                haut = std::min(haut, y);
                bas = std::max(bas, y);
            }
        }
    }
    if (droite < 0)
        return {};
    // Both corners are inclusive: columns 10 to 19 give a width of 10.
    return QRect(QPoint(gauche, haut), QPoint(droite, bas));
}

QImage rogner_au_contenu(const QImage &image, int marge, QPoint *origine)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QRect cadre = cadre_du_contenu(source);
    // A blank image is kept whole rather than cropped to nothing. Otherwise the margin is cut off
    // at the image edges, so it can be narrower than marge.
    if (cadre.isNull())
        cadre = source.rect();
    else
        cadre = cadre.adjusted(-marge, -marge, marge, marge).intersected(source.rect());
    if (origine)
        *origine = cadre.topLeft();
    return source.copy(cadre);
}

QImage cote_long(const QImage &image, int cote)
{
    if (image.isNull())
        return image;
    if (image.width() >= image.height())
        return image.scaledToWidth(cote, Qt::SmoothTransformation);
    return image.scaledToHeight(cote, Qt::SmoothTransformation);
}

QImage silhouette(const QImage &image, const QColor &couleur)
{
    QImage resultat = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter peintre(&resultat);
    // SourceIn multiplies the colour by the alpha already there, so soft edges survive; a
    // translucent couleur lowers that alpha further.
    peintre.setCompositionMode(QPainter::CompositionMode_SourceIn);
    peintre.fillRect(resultat.rect(), couleur);
    return resultat;
}

QImage avec_ombre_au_sol(const QImage &objet, double opacite, QPoint *position)
{
    // A 400 × 800 object gets side margins of 70 and 64 below, on a 540 × 874 canvas. The margins
    // leave room for the blur to fade out.
    const int marge_x = objet.width() / 8 + 20;
    const int marge_bas = objet.height() / 20 + 24;
    QImage resultat = toile(objet.width() + 2 * marge_x, objet.height() + marge_bas + 10);
    {
        // This painter must be gone before flou replaces the image it draws on.
        QPainter peintre(&resultat);
        peintre.setRenderHint(QPainter::Antialiasing);
        const double base_y = 10 + objet.height() - 2;
        const double demi_l = objet.width() * 0.44;
        peintre.setPen(Qt::NoPen);
        peintre.setBrush(QColor(0, 0, 0, static_cast<int>(255 * opacite)));
        peintre.drawEllipse(QPointF(resultat.width() / 2.0, base_y), demi_l,
                            std::max(6.0, objet.height() * 0.018 + 4));
    }
    resultat = flou(resultat, std::max(4.0, objet.width() / 60.0));
    // Drawn after the blur so that the object stays sharp and covers the upper part of its shadow.
    QPainter peintre(&resultat);
    peintre.drawImage(marge_x, 10, objet);
    peintre.end();
    if (position)
        *position = QPoint(marge_x, 10);
    return resultat;
}

QColor melange(const QColor &a, const QColor &b, double t)
{
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t, a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t,
                            a.alphaF() + (b.alphaF() - a.alphaF()) * t);
}

QColor eclaircir(const QColor &c, double facteur)
{
    // 1.2 goes 20 % of the way to white, and 2 or more gives white. Below 1, 0.8 keeps 80 % of the
    // colour over black; that black carries c's alpha so darkening leaves opacity alone.
    if (facteur >= 1.0)
        return melange(c, Qt::white, std::min(1.0, facteur - 1.0));
    return melange(QColor(0, 0, 0, c.alpha()), c, facteur);
}

QImage toile(int largeur, int hauteur, const QColor &fond)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    // A QImage built from a size has undefined pixels until filled.
    image.fill(fond);
    return image;
}
