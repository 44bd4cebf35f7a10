#pragma once

// Small pictures made on the spot for the imaging tests, and ways to look at
// what the treatments wrote.

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <vector>
#include <vips/vips8>

namespace fixtures {

inline void initialiser_vips()
{
    static const bool pret = [] {
        const QByteArray nom = QCoreApplication::applicationFilePath().toLocal8Bit();
        if (VIPS_INIT(nom.constData()))
            return false;
        vips_cache_set_max(0);
        return true;
    }();
    Q_UNUSED(pret);
}

// A picture of one colour; the number of values gives the bands, values
// above 255 make it 16 bits.
inline vips::VImage uni(int largeur, int hauteur, const std::vector<double> &couleur)
{
    const bool seize_bits = *std::max_element(couleur.begin(), couleur.end()) > 255;
    return vips::VImage::black(largeur, hauteur)
        .cast(seize_bits ? VIPS_FORMAT_USHORT : VIPS_FORMAT_UCHAR)
        .new_from_image(couleur)
        .copy(vips::VImage::option()->set("interpretation", couleur.size() <= 2 ? VIPS_INTERPRETATION_B_W
                                                                                : VIPS_INTERPRETATION_sRGB));
}

// Smooth colours, so that JPEG and PNG files have real content.
inline vips::VImage degrade(int largeur, int hauteur)
{
    const vips::VImage xy = vips::VImage::xyz(largeur, hauteur);
    const vips::VImage x = xy.extract_band(0) * (255.0 / largeur);
    const vips::VImage y = xy.extract_band(1) * (255.0 / hauteur);
    return x.bandjoin(y)
        .bandjoin((x + y) * 0.5)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

inline void ecrire(const vips::VImage &image, const QString &chemin)
{
    image.write_to_file(QFile::encodeName(chemin).constData());
}

inline QByteArray octets(const QString &chemin)
{
    QFile f(chemin);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

inline void ecrire_octets(const QString &chemin, const QByteArray &donnees)
{
    QFile f(chemin);
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(donnees);
}

// Decoded into memory: the file can be replaced afterwards.
inline vips::VImage lire(const QString &chemin)
{
    return vips::VImage::new_from_file(QFile::encodeName(chemin).constData()).copy_memory();
}

inline std::vector<double> pixel(const vips::VImage &image, int x, int y)
{
    return image.getpoint(x, y);
}

inline std::vector<double> pixel(const QString &chemin, int x, int y)
{
    return lire(chemin).getpoint(x, y);
}

inline QString texte(const std::vector<double> &valeurs)
{
    QStringList parties;
    for (double v : valeurs)
        parties << QString::number(v);
    return parties.join(QLatin1Char(' '));
}

inline void vider(const QString &repertoire)
{
    QDir dossier(repertoire);
    for (const QString &nom : dossier.entryList(QDir::Files | QDir::Hidden))
        dossier.remove(nom);
}

inline QStringList fichiers(const QString &repertoire)
{
    return QDir(repertoire).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// The first part of a JPEG file, as a copy cut short would leave it.
inline void jpeg_tronque(const QString &chemin, int largeur, int hauteur)
{
    void *tampon = nullptr;
    size_t taille = 0;
    degrade(largeur, hauteur).write_to_buffer(".jpg", &tampon, &taille);
    ecrire_octets(chemin, QByteArray(static_cast<const char *>(tampon), int(taille * 6 / 10)));
    g_free(tampon);
}

inline quint32 crc32(const QByteArray &donnees)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char octet : donnees) {
        crc ^= quint8(octet);
        for (int i = 0; i < 8; ++i)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

inline void ajouter_bloc_png(QByteArray &png, const char *type, const QByteArray &contenu)
{
    const auto gros_boutien = [](quint32 v) {
        QByteArray b(4, 0);
        for (int i = 0; i < 4; ++i)
            b[i] = char((v >> (24 - 8 * i)) & 0xFF);
        return b;
    };
    const QByteArray corps = QByteArray(type) + contenu;
    png += gros_boutien(quint32(contenu.size())) + corps + gros_boutien(crc32(corps));
}

// A few dozen bytes whose header announces a huge RGB picture: a
// decompression bomb is refused on its header alone.
inline void png_geant(const QString &chemin, quint32 largeur, quint32 hauteur)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray entete;
    for (quint32 v : {largeur, hauteur})
        for (int i = 0; i < 4; ++i)
            entete += char((v >> (24 - 8 * i)) & 0xFF);
    entete += QByteArray("\x08\x02\x00\x00\x00", 5); // 8 bits, RGB, no interlace
    ajouter_bloc_png(png, "IHDR", entete);
    ajouter_bloc_png(png, "IDAT", QByteArray("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
    ajouter_bloc_png(png, "IEND", QByteArray());
    ecrire_octets(chemin, png);
}

inline void jpeg_cmjn(const QString &chemin, int largeur, int hauteur)
{
    ecrire(uni(largeur, hauteur, {0, 200, 200, 0})
               .cast(VIPS_FORMAT_UCHAR)
               .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_CMYK)),
           chemin);
}

inline void png_16_bits(const QString &chemin, int largeur, int hauteur, bool avec_alpha)
{
    std::vector<double> couleur{50000, 10000, 10000};
    if (avec_alpha)
        couleur.push_back(32768);
    ecrire(uni(largeur, hauteur, couleur)
               .cast(VIPS_FORMAT_USHORT)
               .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16)),
           chemin + QStringLiteral("[bitdepth=16]"));
}

inline void gif_palette(const QString &chemin, int largeur, int hauteur)
{
    ecrire(degrade(largeur, hauteur), chemin);
}

inline void png_palette_transparent(const QString &chemin, int largeur, int hauteur)
{
    const vips::VImage alpha = (vips::VImage::xyz(largeur, hauteur).extract_band(0) > largeur / 2);
    ecrire(degrade(largeur, hauteur).bandjoin(alpha), chemin + QStringLiteral("[palette]"));
}

// Through ImageMagick, for the formats libvips only reads.
inline bool convertir(const QString &source, const QString &cible)
{
    return QProcess::execute(QStringLiteral("convert"), {source, cible}) == 0;
}

} // namespace fixtures
