/*
 * Reduces RGB pictures to the 256 colours a GIF palette can hold. palette_de_l_image picks the
 * colours through libimagequant, TableCouleursProches turns that palette into a lookup table, and
 * indexer_image runs each dithered pixel through the table to get its palette index. The costly
 * search is done when the table is built, which leaves one table read per pixel. The table keeps
 * its own copy of the colours, so a changed palette needs a new table.
 */
#include "palette_gif.h"

#include <algorithm>
#include <climits>
#include <vector>

extern "C" {
#include <libimagequant.h>
}

namespace {

// Speed 1 (best) to 10 (fastest). Measured on a composed wall (bench/RESULTS.md):
// with the light dither below, the fastest palette already beats the frames
// of ffmpeg's two-pass recipe in PSNR, and speed 4 takes six times longer.
constexpr int vitesse_quantification = 10;

// One deleter for three libimagequant types: the overload follows the pointer type, so each object
// meets its own destroy function.
struct LiberationLiq
{
    void operator()(liq_attr *a) const { liq_attr_destroy(a); }
    void operator()(liq_image *i) const { liq_image_destroy(i); }
    void operator()(liq_result *r) const { liq_result_destroy(r); }
};

// Holds each value from 0 to 63 once, row after row, with low and high values side by side so that
// neighbouring pixels get different offsets.
constexpr std::array<std::uint8_t, 64> bayer_8x8 = {
    0,  32, 8,  40, 2,  34, 10, 42, 48, 16, 56, 24, 50, 18, 58, 26, 12, 44, 4,  36, 14, 46,
    6,  38, 60, 28, 52, 20, 62, 30, 54, 22, 3,  35, 11, 43, 1,  33, 9,  41, 51, 19, 59, 27,
    49, 17, 57, 25, 15, 47, 7,  39, 13, 45, 5,  37, 63, 31, 55, 23, 61, 29, 53, 21};

} // namespace

std::optional<PaletteGif> palette_de_l_image(const std::uint8_t *rgb, int largeur, int hauteur,
                                             std::ptrdiff_t pas)
{
    if (!rgb || largeur <= 0 || hauteur <= 0)
        return std::nullopt;
    // libimagequant reads these pixels in place, so the buffer has to outlive the image; declared
    // first, it is destroyed last.
    std::vector<liq_color> rgba(std::size_t(largeur) * std::size_t(hauteur));
    for (int y = 0; y < hauteur; ++y) {
        const std::uint8_t *ligne = rgb + y * pas;
        liq_color *sortie = rgba.data() + std::size_t(y) * std::size_t(largeur);
        for (int x = 0; x < largeur; ++x)
            sortie[x] = liq_color{ligne[3 * x], ligne[3 * x + 1], ligne[3 * x + 2], 255};
    }
    std::unique_ptr<liq_attr, LiberationLiq> attributs(liq_attr_create());
    if (!attributs)
        return std::nullopt;
    liq_set_max_colors(attributs.get(), 256);
    liq_set_speed(attributs.get(), vitesse_quantification);
    std::unique_ptr<liq_image, LiberationLiq> image(
        liq_image_create_rgba(attributs.get(), rgba.data(), largeur, hauteur, 0));
    if (!image)
        return std::nullopt;
    liq_result *brut = nullptr;
    if (liq_image_quantize(image.get(), attributs.get(), &brut) != LIQ_OK || !brut)
        return std::nullopt;
    std::unique_ptr<liq_result, LiberationLiq> resultat(brut);
    const liq_palette *trouvee = liq_get_palette(resultat.get());
    if (!trouvee || trouvee->count == 0 || trouvee->count > 256)
        return std::nullopt;
    PaletteGif palette;
    palette.nombre = int(trouvee->count);
    for (int i = 0; i < palette.nombre; ++i) {
        palette.rgb[3 * i] = trouvee->entries[i].r;
        palette.rgb[3 * i + 1] = trouvee->entries[i].g;
        palette.rgb[3 * i + 2] = trouvee->entries[i].b;
    }
    return palette;
}

// The 2^18 cells are 64 x 64 x 64, one per colour at six bits a channel. An empty palette counts
// as one entry, so the search has a candidate.
TableCouleursProches::TableCouleursProches(const PaletteGif &palette)
    : m_nombre(std::clamp(palette.nombre, 1, 256)), m_cellules(std::size_t(1) << 18)
{
    // Unused entries repeat the first, so the search never needs to stop early.
    for (int i = 0; i < 256; ++i) {
        const int source = i < m_nombre ? i : 0;
        m_r[i] = palette.rgb[3 * source];
        m_g[i] = palette.rgb[3 * source + 1];
        m_b[i] = palette.rgb[3 * source + 2];
    }
    // Each cell by the colour at its centre. Six bits rather than seven or
    // eight: a lookup that stays in the cache, for 0.15 dB of PSNR on a
    // composed wall (bench/RESULTS.md).
    for (int r = 0; r < 64; ++r)
        for (int g = 0; g < 64; ++g)
            for (int b = 0; b < 64; ++b)
                m_cellules[std::size_t((r << 12) | (g << 6) | b)] = chercher(4 * r + 2, 4 * g + 2, 4 * b + 2);
}

// Computes 256 distances in a fixed-length loop, then takes the minimum among the first m_nombre,
// so a padding entry cannot be returned. Equal distances give the lowest index.
std::uint8_t TableCouleursProches::chercher(int r, int g, int b) const
{
    std::array<std::int32_t, 256> distances;
    for (int i = 0; i < 256; ++i) {
        const std::int32_t dr = m_r[i] - r, dg = m_g[i] - g, db = m_b[i] - b;
        distances[i] = dr * dr + dg * dg + db * db;
    }
    return std::uint8_t(std::min_element(distances.begin(), distances.begin() + m_nombre) -
                        distances.begin());
}

// At amplitude 4, pattern value 0 gives -4, 32 gives 0, and 63 gives 504 / 64 - 4 = 3 in integer
// division. The masks repeat the pattern every 8 pixels.
int decalage_tramage(int x, int y, int amplitude)
{
    // 0..63 spread over [-amplitude, amplitude).
    return (int(bayer_8x8[std::size_t((y & 7) * 8 + (x & 7))]) * 2 * amplitude) / 64 - amplitude;
}

void indexer_image(const std::uint8_t *rgb, int largeur, int hauteur, std::ptrdiff_t pas,
                   const TableCouleursProches &table, std::uint8_t *sortie, int amplitude)
{
    std::array<int, 64> motif;
    for (int i = 0; i < 64; ++i)
        motif[std::size_t(i)] = decalage_tramage(i % 8, i / 8, amplitude);
    // plus_proche does not check its arguments: 255 + 3 = 258 would shift down to 64 and spill
    // into the next channel's bits or past the table, and a negative value would index far outside
    // it.
    const auto borne = [](int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); };
    for (int y = 0; y < hauteur; ++y) {
        const std::uint8_t *ligne = rgb + y * pas;
        // Output rows are packed without padding, so sortie needs largeur * hauteur bytes,
        // whatever pas is.
        std::uint8_t *indices = sortie + std::size_t(y) * std::size_t(largeur);
        const int *motif_ligne = motif.data() + (y & 7) * 8;
        for (int x = 0; x < largeur; ++x) {
            const int d = motif_ligne[x & 7];
            indices[x] = table.plus_proche(borne(ligne[3 * x] + d), borne(ligne[3 * x + 1] + d),
                                           borne(ligne[3 * x + 2] + d));
        }
    }
}
