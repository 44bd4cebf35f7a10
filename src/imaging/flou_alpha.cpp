/*
 * Copies a picture's alpha into a buffer of one byte per pixel, blurs it through libvips and
 * builds a black picture from the result. When the blur is skipped or fails, the picture is built
 * from that same buffer, which the blur never modifies.
 */
#include "flou_alpha.h"

#include <glib.h>
#include <vector>
#include <vips/vips8>

namespace {

QImage depuis_alpha(const unsigned char *alpha, int largeur, int hauteur)
{
    QImage resultat(largeur, hauteur, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < hauteur; ++y) {
        auto *ligne = reinterpret_cast<QRgb *>(resultat.scanLine(y));
        for (int x = 0; x < largeur; ++x)
            ligne[x] = qRgba(0, 0, 0, alpha[size_t(y) * largeur + x]);
    }
    return resultat;
}

} // namespace

QImage flou_alpha(const QImage &image, double rayon)
{
    const QImage source = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const int largeur = source.width();
    const int hauteur = source.height();
    if (largeur <= 0 || hauteur <= 0)
        return source;
    std::vector<unsigned char> alpha(size_t(largeur) * hauteur);
    for (int y = 0; y < hauteur; ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(source.constScanLine(y));
        for (int x = 0; x < largeur; ++x)
            alpha[size_t(y) * largeur + x] = qAlpha(ligne[x]);
    }
    // Below a third of a pixel the mask would be a single point.
    const double sigma = rayon / 3.0;
    // Negated so that a NaN radius lands here too. A radius of 1 gives 0.333 and is not blurred; 2
    // gives 0.667 and is.
    if (!(sigma >= 0.34))
        return depuis_alpha(alpha.data(), largeur, hauteur);
    try {
        // libvips reads this buffer in place and computes the blur only in write_to_memory: alpha
        // must stay alive and unchanged until then.
        const vips::VImage entree =
            vips::VImage::new_from_memory(alpha.data(), alpha.size(), largeur, hauteur, 1, VIPS_FORMAT_UCHAR);
        const vips::VImage floue =
            entree
                .gaussblur(sigma, vips::VImage::option()
                                      ->set("precision", VIPS_PRECISION_APPROXIMATE)
                                      // The mask reaches three deviations, not libvips' short default.
                                      ->set("min_ampl", 0.01))
                .cast(VIPS_FORMAT_UCHAR);
        size_t taille = 0;
        void *memoire = floue.write_to_memory(&taille);
        if (!memoire || taille != alpha.size()) {
            g_free(memoire);
            return depuis_alpha(alpha.data(), largeur, hauteur);
        }
        const QImage resultat = depuis_alpha(static_cast<const unsigned char *>(memoire), largeur, hauteur);
        // The block belongs to the caller and comes from GLib's allocator; it is released only
        // once its bytes are in resultat.
        g_free(memoire);
        return resultat;
    } catch (const vips::VError &) {
        vips_error_clear();
        return depuis_alpha(alpha.data(), largeur, hauteur);
    }
}
