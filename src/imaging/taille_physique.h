#pragma once

#include <QByteArray>
#include <QPair>
#include <QSize>
#include <QSizeF>
#include <QString>

#include <optional>

// The real size a picture's file states, from its resolution: a scan or a
// photograph of a work often says how many pixels make an inch or a
// centimetre of the original.

// The size in centimetres of a picture of these pixels at these pixels per
// millimetre (across, up); nothing when a resolution is not positive or the
// longer side falls outside 1 to 1000 cm (no artwork, but a screen default
// or a damaged value).
std::optional<QSizeF> taille_depuis_resolution(const QSize &pixels, double par_mm_x, double par_mm_y);

// A PNG's pHYs chunk, from the file's first bytes: pixels per millimetre
// across and up, when its unit is the metre; nothing for a chunk of unknown
// unit, a missing or malformed one, or bytes that are no PNG.
std::optional<QPair<double, double>> resolution_png(const QByteArray &octets);

// The upright size in centimetres the file at that path states; nothing when
// it states no resolution unit or an absurd size, or cannot be read.
std::optional<QSizeF> taille_physique_cm(const QString &chemin);
