#pragma once

#include <QImage>
#include <QString>

class QGraphicsScene;

// The wall capture: scene point (p, q) at pixel (p, q) of a 2520 x 720
// picture; what lies outside the wall rectangle is left out, and what the
// scene does not cover stays transparent black.
inline constexpr int largeur_capture = 2520;
inline constexpr int hauteur_capture = 720;
QImage rendu_du_mur(QGraphicsScene *scene);

// Zlib level of the working capture, rewritten at every preview: chosen by
// measurement (bench/), since the encode dominates the capture's time. The
// exhibition image the user keeps is saved with normal compression.
inline constexpr int compression_capture_travail = 1;

// Writes the picture under a temporary name of the same folder, then renames
// it over `chemin`, so no reader ever sees half a file. The format follows
// the suffix (PNG when it has none). compression: zlib level 0-9 for PNG, -1
// for the default.
bool enregistrer_image_atomique(const QImage &image, const QString &chemin, int compression = -1);

// The name as chosen in a save dialog, with `suffixe` (".png", ".gif")
// appended when it has none.
QString nom_avec_suffixe(const QString &nom, const QString &suffixe);
