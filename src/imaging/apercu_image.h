#pragma once

#include <QImage>
#include <QSize>
#include <QString>

#include <optional>

// Reading a picture for a preview: what the loading tab and the workshop's
// preview pane show, upright and in sRGB, through the same decoders, limits
// and reasons as the treatments.

// Why the picture at that path cannot be previewed or hung, in one French
// line, read from the file's header only; nothing when it looks usable.
std::optional<QString> raison_image_illisible(const QString &chemin);

// The picture's upright size, from its header; nothing when it cannot be read
// or is too large to decode safely.
std::optional<QSize> taille_image_redressee(const QString &chemin);

// The picture decoded upright in sRGB at exactly taille (the caller keeps the
// ratio); a null image when it cannot be read.
QImage image_apercu(const QString &chemin, const QSize &taille);
