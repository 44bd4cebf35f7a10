#pragma once

#include "apercu_image.h"

#include <QSize>
#include <QString>

#include <optional>

// The artwork preview pane of the workshop, as pure functions. The picture
// itself, and why it cannot be shown, come from apercu_image.h.

// Display size of an image of the given pixel size in the preview pane:
// landscape images 150 wide, portrait images 120 high, square ones 120 x 120,
// each division real and each result truncated toward zero. Nothing when the
// size is not usable.
std::optional<QSize> taille_apercu(const QSize &taille_image);

// The pane's content: one centred image element showing the file at that size.
QString html_apercu(const QString &chemin_image, const QSize &taille);

// Size of the placeholder shown when there is no path at all, and pane height
// when the stored image cannot be opened.
inline constexpr QSize taille_apercu_vide{160, 120};
inline constexpr int hauteur_apercu_illisible = 80;
inline constexpr QSize taille_apercu_illisible{106, 70};

// The box the preview pane and its reason line live in: the largest picture
// the pane shows, and one line of text under it.
inline constexpr int largeur_cadre_apercu = 260;
inline constexpr int hauteur_image_cadre_apercu = 120;
