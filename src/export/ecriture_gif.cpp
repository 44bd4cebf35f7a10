#include "ecriture_gif.h"

#include "traduction.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <iterator>
#include <vector>

namespace {

void ajouter_mot(QByteArray &octets, int valeur)
{
    octets.append(char(valeur & 0xff));
    octets.append(char((valeur >> 8) & 0xff));
}

// Smallest n with 2^(n+1) >= nombre: the GIF's colour table size field.
int champ_taille_table(int nombre)
{
    int n = 0;
    while ((2 << n) < nombre)
        ++n;
    return n;
}

// GIF's LZW: variable-width codes from 9 to 12 bits for 8-bit pixels, the
// table cleared when it holds 4096 codes, codes packed least significant bit
// first and cut into sub-blocks of up to 255 bytes.
class CompresseurLzw final
{
public:
    // Appends the sub-blocks of the pixels' codes to `sortie`.
    void compresser(const std::uint8_t *pixels, std::size_t nombre, QByteArray &sortie)
    {
        if (nombre == 0)
            return;
        m_octets.clear();
        m_octets.reserve(nombre + nombre / 2);
        m_accumulateur = 0;
        m_bits_en_attente = 0;
        vider_table();
        emettre(code_effacement);
        int prefixe = pixels[0];
        for (std::size_t i = 1; i < nombre; ++i) {
            const int octet = pixels[i];
            const std::uint32_t cle = (std::uint32_t(prefixe) << 8) | std::uint32_t(octet);
            std::uint32_t place = hacher(cle);
            for (;;) {
                const std::uint32_t occupant = m_table[place];
                if ((occupant >> 12) == cle) {
                    prefixe = int(occupant & 0xfff);
                    goto suivant;
                }
                if (occupant == case_vide)
                    break;
                place = (place + 1) & (taille_table - 1);
            }
            emettre(prefixe);
            if (m_prochain < code_maximum) {
                if (m_prochain == (1 << m_largeur))
                    ++m_largeur;
                m_table[place] = (cle << 12) | std::uint32_t(m_prochain++);
            } else {
                emettre(code_effacement);
                vider_table();
            }
            prefixe = octet;
        suivant:;
        }
        emettre(prefixe);
        // The decoder widens its codes after this last one as after any other.
        if (m_prochain < code_maximum && m_prochain == (1 << m_largeur))
            ++m_largeur;
        emettre(code_fin);
        if (m_bits_en_attente > 0)
            m_octets.push_back(std::uint8_t(m_accumulateur));
        decouper_en_sous_blocs(sortie);
    }

private:
    static constexpr int code_effacement = 256;
    static constexpr int code_fin = 257;
    static constexpr int code_maximum = 4096;
    static constexpr std::uint32_t taille_table = 1u << 13;
    static constexpr std::uint32_t case_vide = 0xffffffffu;

    static std::uint32_t hacher(std::uint32_t cle) { return (cle * 2654435761u) >> (32 - 13); }

    void vider_table()
    {
        std::fill(std::begin(m_table), std::end(m_table), case_vide);
        m_prochain = code_fin + 1;
        m_largeur = 9;
    }

    void emettre(int code)
    {
        m_accumulateur |= std::uint64_t(code) << m_bits_en_attente;
        m_bits_en_attente += m_largeur;
        while (m_bits_en_attente >= 8) {
            m_octets.push_back(std::uint8_t(m_accumulateur));
            m_accumulateur >>= 8;
            m_bits_en_attente -= 8;
        }
    }

    void decouper_en_sous_blocs(QByteArray &sortie) const
    {
        sortie.reserve(sortie.size() + int(m_octets.size() + m_octets.size() / 255 + 2));
        for (std::size_t debut = 0; debut < m_octets.size(); debut += 255) {
            const std::size_t longueur = std::min<std::size_t>(255, m_octets.size() - debut);
            sortie.append(char(longueur));
            sortie.append(reinterpret_cast<const char *>(m_octets.data() + debut), int(longueur));
        }
        sortie.append(char(0));
    }

    std::vector<std::uint8_t> m_octets;
    std::uint64_t m_accumulateur = 0;
    int m_bits_en_attente = 0;
    int m_largeur = 9;
    int m_prochain = code_fin + 1;
    // An entry is (prefix code << 8 | pixel) << 12 | its code, in 32 bits so
    // that the table stays in the first-level cache. All ones is free: it
    // would be prefix 4095 followed by code 4095, and 4095 is the last code.
    std::uint32_t m_table[taille_table];
};

} // namespace

QByteArray compresser_image_gif(const std::uint8_t *indices, int largeur, int hauteur,
                                const PaletteGif &palette)
{
    if (!indices || largeur <= 0 || hauteur <= 0 || largeur > 0xffff || hauteur > 0xffff ||
        palette.nombre < 1)
        return {};
    QByteArray bloc;
    bloc.reserve(largeur * hauteur / 2);
    bloc.append(char(0x2c)); // image descriptor: at (0, 0), no local table, not interlaced
    ajouter_mot(bloc, 0);
    ajouter_mot(bloc, 0);
    ajouter_mot(bloc, largeur);
    ajouter_mot(bloc, hauteur);
    bloc.append(char(0));
    bloc.append(char(8)); // LZW minimum code size for 8-bit indices
    // One per thread, kept: its table and buffer are reused from frame to frame.
    thread_local std::unique_ptr<CompresseurLzw> compresseur = std::make_unique<CompresseurLzw>();
    compresseur->compresser(indices, std::size_t(largeur) * std::size_t(hauteur), bloc);
    return bloc;
}

EcrivainGifAnime::EcrivainGifAnime(const QString &chemin, int largeur, int hauteur, const PaletteGif &palette,
                                   int delai_centiemes)
    : m_chemin(chemin), m_largeur(largeur), m_hauteur(hauteur), m_palette(palette), m_delai(delai_centiemes)
{
}

EcrivainGifAnime::~EcrivainGifAnime()
{
    if (m_fichier)
        m_fichier->cancelWriting();
}

Resultat EcrivainGifAnime::echec_ecriture() const
{
    const QString raison = m_fichier ? m_fichier->errorString() : QString();
    return Resultat::echec(raison.isEmpty()
                               ? traduire("écriture impossible dans %1").arg(m_chemin)
                               : traduire("écriture impossible dans %1 (%2)").arg(m_chemin, raison));
}

Resultat EcrivainGifAnime::ouvrir()
{
    m_fichier = std::make_unique<QSaveFile>(m_chemin);
    if (!m_fichier->open(QIODevice::WriteOnly))
        return echec_ecriture();
    const int champ = champ_taille_table(m_palette.nombre);
    QByteArray entete("GIF89a");
    ajouter_mot(entete, m_largeur);
    ajouter_mot(entete, m_hauteur);
    entete.append(char(0x80 | 0x70 | champ)); // global table, 8 bits of colour resolution
    entete.append(char(0));                   // background colour
    entete.append(char(0));                   // pixel aspect ratio
    QByteArray table(3 * (2 << champ), '\0');
    std::copy(m_palette.rgb.begin(), m_palette.rgb.begin() + 3 * m_palette.nombre, table.begin());
    entete.append(table);
    // Loop for ever.
    entete.append("\x21\xff\x0bNETSCAPE2.0\x03\x01", 16);
    ajouter_mot(entete, 0);
    entete.append(char(0));
    if (m_fichier->write(entete) != entete.size())
        return echec_ecriture();
    return Resultat::succes();
}

Resultat EcrivainGifAnime::ajouter(const QByteArray &image_gif)
{
    if (!m_fichier)
        return echec_ecriture();
    // Graphic control: frame left in place, the delay, no transparency.
    QByteArray controle("\x21\xf9\x04\x04", 4);
    ajouter_mot(controle, m_delai);
    controle.append(char(0));
    controle.append(char(0));
    if (m_fichier->write(controle) != controle.size() || m_fichier->write(image_gif) != image_gif.size())
        return echec_ecriture();
    return Resultat::succes();
}

Resultat EcrivainGifAnime::terminer()
{
    if (!m_fichier)
        return echec_ecriture();
    if (m_fichier->write("\x3b", 1) != 1 || !m_fichier->commit())
        return echec_ecriture();
    m_fichier.reset();
    return Resultat::succes();
}
