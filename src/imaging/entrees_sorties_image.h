#pragma once

#include <QString>

#include <stdexcept>
#include <vips/vips8>

// Opening and saving pictures with libvips, shared by every artwork treatment.
// These helpers throw (vips::VError, ImageTropGrande, std::runtime_error);
// the treatments catch everything and end quietly.

// Past this many pixels a header is taken for a decompression bomb and the
// picture is never decoded.
inline constexpr qint64 pixels_maximum = 200'000'000;

bool taille_acceptable(qint64 largeur, qint64 hauteur);

class ImageTropGrande final : public std::runtime_error
{
public:
    ImageTropGrande(int largeur, int hauteur);
    const int largeur;
    const int hauteur;
};

// Working PNGs are rewritten at every step and never leave the data
// directory: they are stored without deflate (about 3 bytes a pixel), which
// makes writing them several times faster than the default level.
inline constexpr int compression_png_travail = 0;

// The header only: nothing is decoded yet, so the size can be checked first.
vips::VImage ouvrir_entete(const QString &chemin);

// The whole picture decoded into memory (after the size check), so that the
// file may be replaced while the image is still in use.
vips::VImage charger_en_memoire(const QString &chemin);

// The picture resampled (Lanczos) to exactly largeur x hauteur; JPEG files
// are shrunk while they are decoded. Orientation tags are ignored so that the
// size matches the header's.
vips::VImage vignette(const QString &chemin, int largeur, int hauteur);

// Any layout (grey, palette, CMYK, 16 bits...) as 8-bit sRGB, keeping its alpha.
vips::VImage vers_srgb(const vips::VImage &image);
// The colour bands only.
vips::VImage sans_alpha(const vips::VImage &image);
// 8-bit sRGB with an alpha band (opaque when the picture had none) or without.
vips::VImage vers_srgb_avec_alpha(const vips::VImage &image, bool avec_alpha);

// Writes a PNG under a temporary name in the target's folder, then renames
// it: a failure never leaves a half-written file behind.
void enregistrer_png(const vips::VImage &image, const QString &chemin);

// Prints why an operation failed and clears libvips' error buffer.
void signaler_echec(const char *operation, const std::exception &erreur);
