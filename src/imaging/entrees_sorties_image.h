#pragma once

#include <QImage>
#include <QString>

#include <stdexcept>
#include <system_error>
#include <vips/vips8>

// Opening and saving pictures, shared by every artwork treatment.
// These helpers throw (vips::VError, ImageTropGrande, FormatRefuse,
// std::runtime_error); the treatments catch everything and end quietly.
//
// The program reads PNG, JPEG, GIF, TIFF (first page), WebP and HEIF/AVIF
// through libvips, XPM and TGA through Qt (libvips only reaches those two
// through ImageMagick, which is blocked). Every picture is read upright (its
// EXIF orientation applied) and in sRGB (through its ICC profile, if any).
// The format is told from the file's contents, never from its name, and any
// other format is refused before anything decodes it.

// Past this many pixels a header is taken for a decompression bomb and the
// picture is never decoded.
inline constexpr qint64 pixels_maximum = 200'000'000;
// Past this many bytes once decoded (width x height x bands x bytes per
// sample) neither: 200 million pixels of 8-bit RGBA, 800 MB. A picture of
// 16-bit or floating-point samples, or of many bands, reaches it with fewer
// pixels.
inline constexpr qint64 octets_maximum = pixels_maximum * 4;

// Both limits, computed without overflow whatever the values; false for a
// size, band count or sample size that is not positive.
bool taille_acceptable(qint64 largeur, qint64 hauteur);
bool taille_decodee_acceptable(qint64 largeur, qint64 hauteur, qint64 bandes, qint64 octets_par_echantillon);

class ImageTropGrande final : public std::runtime_error
{
public:
    ImageTropGrande(qint64 largeur, qint64 hauteur);
    const qint64 largeur;
    const qint64 hauteur;
};

// A file in a format the program does not read (or not an image at all).
class FormatRefuse final : public std::runtime_error
{
public:
    FormatRefuse(const QString &chemin, const QString &detail);
};

// What a picture's header announces, read without decoding the picture.
// The size is the upright one: orientations 5 to 8 swap the stored sides.
struct EnteteImage
{
    int largeur = 0;
    int hauteur = 0;
    int bandes = 0;
    int octets_par_echantillon = 0;
    int orientation = 1; // EXIF, 1 to 8
    bool profil_couleur = false;
    bool cmjn = false;
    // The libvips loader ("jpegload_source"...); empty for a picture Qt reads.
    QString chargeur;
    // PNG, JPEG, GIF, XPM or TGA: Qt reads it as the program does.
    bool format_qt = false;
    // Pixels per millimetre across and up the stored picture, when the file
    // states its unit (libvips' "resolution-unit": JPEG and TIFF; a PNG's
    // pHYs chunk is read apart, see taille_physique.h). Zero otherwise.
    double resolution_x = 0;
    double resolution_y = 0;
    // Shown as stored by Qt, the picture would be turned, in other colours, or not shown.
    bool a_redresser() const { return orientation != 1 || profil_couleur || cmjn || !format_qt; }
};

// Working PNGs are rewritten at every step and never leave the data
// directory: they are stored without deflate (about 3 bytes a pixel), which
// makes writing them several times faster than the default level.
inline constexpr int compression_png_travail = 0;

// The header only: nothing is decoded yet, so the size can be checked first.
EnteteImage lire_entete(const QString &chemin);

// The whole picture decoded into memory (after the size checks), so that the
// file may be replaced while the image is still in use; upright, and in 8-bit
// sRGB when it had an orientation or a profile to apply.
vips::VImage charger_en_memoire(const QString &chemin);

// The picture resampled (Lanczos) to exactly largeur x hauteur (the upright
// size), after the size checks, as 8-bit sRGB; JPEG files are shrunk while
// they are decoded, and the orientation and profile are applied afterwards,
// on the small image.
vips::VImage vignette(const QString &chemin, int largeur, int hauteur);

// The image turned by its orientation tag, then brought into 8-bit sRGB:
// through its ICC profile when it has one (an unusable profile is ignored),
// through libvips' CMYK profile when it is CMYK without one, as sRGB
// otherwise. Alpha is kept.
vips::VImage redresser_en_srgb(const vips::VImage &image);

// Writes the image in the format a loader reads ("jpegload_source" gives a
// JPEG of quality 95) to an open file; the format is chosen from the loader,
// never from the file's name. Throws FormatRefuse for a loader without a writer.
void ecrire_au_format(const vips::VImage &image, const QString &chargeur, const QString &chemin);

// An 8-bit sRGB image (3 or 4 bands) as a QImage holding its own copy.
QImage en_qimage(const vips::VImage &image);

// Any layout (grey, palette, CMYK, 16 bits...) as 8-bit sRGB, keeping its alpha.
vips::VImage vers_srgb(const vips::VImage &image);
// The colour bands only.
vips::VImage sans_alpha(const vips::VImage &image);
// 8-bit sRGB with an alpha band (opaque when the picture had none) or without.
vips::VImage vers_srgb_avec_alpha(const vips::VImage &image, bool avec_alpha);

// Writes a PNG under a temporary name in the target's folder, then renames
// it: a failure never leaves a half-written file behind.
void enregistrer_png(const vips::VImage &image, const QString &chemin);
// The first half of it: the PNG written under a temporary name beside
// chemin (see fichiers_provisoires_image.h), whose path is returned; nothing
// is left when it fails.
QString ecrire_png_provisoire(const vips::VImage &image, const QString &chemin);
// The second half: provisoire renamed over chemin; the error when it cannot be.
std::error_code remplacer_par(const QString &provisoire, const QString &chemin);

// Held by every treatment while it works with libvips, in whatever thread;
// see entrees_sorties_image.cpp for how libvips' error buffer is kept.
class OperationVips final
{
public:
    OperationVips();
    ~OperationVips();
    OperationVips(const OperationVips &) = delete;
    OperationVips &operator=(const OperationVips &) = delete;
};

// One diagnostic line saying why an image operation failed, from the
// exception's own text. Any thread may call it.
void diagnostiquer_echec_image(const char *operation, const std::exception &erreur);
