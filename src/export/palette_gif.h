#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>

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

// The nearest palette entry of a colour, remembered for colours seen before.
// Lookups are shared by the threads that index frames: each cell is written
// once with the same value by whichever thread gets there first.
class TableCouleursProches final
{
public:
    explicit TableCouleursProches(const PaletteGif &palette);

    std::uint8_t plus_proche(int r, int g, int b)
    {
        // Seven bits a channel: the cell's colour is at most one level off.
        const std::size_t cle =
            (std::size_t(r >> 1) << 14) | (std::size_t(g >> 1) << 7) | std::size_t(b >> 1);
        const std::uint16_t connu = m_cellules[cle].load(std::memory_order_relaxed);
        if (connu != 0)
            return std::uint8_t(connu - 1);
        const std::uint8_t index = chercher((r | 1), (g | 1), (b | 1));
        m_cellules[cle].store(std::uint16_t(index + 1), std::memory_order_relaxed);
        return index;
    }

    // Exhaustive search, by squared distance in RGB.
    std::uint8_t chercher(int r, int g, int b) const;

private:
    int m_nombre = 0;
    alignas(64) std::array<std::int32_t, 256> m_r{};
    alignas(64) std::array<std::int32_t, 256> m_g{};
    alignas(64) std::array<std::int32_t, 256> m_b{};
    std::unique_ptr<std::atomic<std::uint16_t>[]> m_cellules;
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
                   TableCouleursProches &table, std::uint8_t *sortie, int amplitude = amplitude_tramage_gif);
