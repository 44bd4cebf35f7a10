#pragma once

#include <QSize>
#include <QString>

#include <optional>

// The box an artwork image of largeur x hauteur is shrunk into for the
// intermediate size S: S on the larger side, the other side truncated from
// the aspect ratio (never below one pixel). Nothing when the larger side is
// under S, that is when the image is only copied.
std::optional<QSize> boite_redimensionnement(int largeur, int hauteur, int dimension_appelee);

// Shrinks the image chemin_image_ouverture to its box (Lanczos; the box's
// short side is the truncated aspect ratio, so the picture fills it exactly
// with less than a pixel of distortion) and saves it as PNG to nom_image_sauvegarde (a bare name is
// taken inside the data directory); any layout comes out as 8-bit sRGB, with
// its transparency when it has one; upright and through its colour profile.
// An image under the intermediate size is saved as an RGB copy instead.
// Journals the sizes (the upright ones).
// Returns the path to show: the output file when shrunk, else the source
// itself, or the copy when the source must be turned, has a colour profile
// or is in a format other than PNG, JPEG or GIF; nothing when the image cannot be read, is too large to
// decode safely, or the output cannot be written (no file is left half-written).
std::optional<QString> redimensionnement_image_oeuvre(const QString &chemin_image_ouverture,
                                                      int dimension_appelee,
                                                      const QString &nom_image_sauvegarde);
