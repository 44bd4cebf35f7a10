#pragma once

#include "palette_gif.h"
#include "resultat.h"

#include <QByteArray>
#include <QSaveFile>
#include <QString>

#include <cstdint>
#include <memory>

// The GIF file of an animation whose frames all share one global palette.
// Frames are compressed independently (any thread may call
// compresser_image_gif) and written in order.

// One frame's image block (descriptor and LZW data, no colour table), from
// its palette indices; empty when the encoder fails.
QByteArray compresser_image_gif(const std::uint8_t *indices, int largeur, int hauteur,
                                const PaletteGif &palette);

// Writes the animation under a temporary name beside `chemin` and renames it
// over `chemin` only in terminer(): until then, and when it is abandoned, a
// file already at `chemin` is left as it was.
class EcrivainGifAnime final
{
public:
    EcrivainGifAnime(const QString &chemin, int largeur, int hauteur, const PaletteGif &palette,
                     int delai_centiemes);
    ~EcrivainGifAnime();

    Resultat ouvrir();                             // header, palette, loop forever
    Resultat ajouter(const QByteArray &image_gif); // one frame, after compresser_image_gif
    Resultat terminer();                           // trailer, then the rename

private:
    Resultat echec_ecriture() const;

    QString m_chemin;
    int m_largeur;
    int m_hauteur;
    PaletteGif m_palette;
    int m_delai;
    std::unique_ptr<QSaveFile> m_fichier;
};
