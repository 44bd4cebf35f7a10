#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Colours of a GIF: one palette made once from the whole wall capture serves
// every frame, since every frame is a window on that picture.

struct PaletteGif
{
    int nombre = 0;                          // entries in use, 1 to 256
    std::array<std::uint8_t, 256 * 3> rgb{}; // entry i at 3i: red, green, blue
};

// Up to 256 colours for an 8-bit RGB picture (libimagequant). `pas` is the
// length of a row in bytes. Nothing when the picture is empty or the
// quantiser fails.
std::optional<PaletteGif> palette_de_l_image(const std::uint8_t *rgb, int largeur, int hauteur,
                                             std::ptrdiff_t pas);

// The nearest palette entry of every colour, at six bits a channel, worked
// out once: 256 KiB that stay in the cache while frames are indexed, shared
// read-only by the threads that index them.
class TableCouleursProches final
{
public:
    explicit TableCouleursProches(const PaletteGif &palette);

    std::uint8_t plus_proche(int r, int g, int b) const
    {
        return m_cellules[(std::size_t(r >> 2) << 12) | (std::size_t(g >> 2) << 6) | std::size_t(b >> 2)];
    }

    // Exhaustive search, by squared distance in RGB.
    std::uint8_t chercher(int r, int g, int b) const;

private:
    int m_nombre = 0;
    alignas(64) std::array<std::int32_t, 256> m_r{};
    alignas(64) std::array<std::int32_t, 256> m_g{};
    alignas(64) std::array<std::int32_t, 256> m_b{};
    std::vector<std::uint8_t> m_cellules;
};

// The ordered-dither offset added to every channel of the pixel at (x, y):
// an 8 x 8 Bayer pattern from -amplitude to almost +amplitude. It breaks the
// bands a 256-colour palette would draw on the wall's smooth gradients; 4
// levels hide them on a composed wall while keeping the frames closer to
// their JPEGs (and the GIF smaller) than 6 or 8 (bench/RESULTS.md).
int decalage_tramage(int x, int y, int amplitude);
inline constexpr int amplitude_tramage_gif = 4;

// Palette indices of an 8-bit RGB picture, one byte a pixel, row after row.
void indexer_image(const std::uint8_t *rgb, int largeur, int hauteur, std::ptrdiff_t pas,
                   const TableCouleursProches &table, std::uint8_t *sortie,
                   int amplitude = amplitude_tramage_gif);
