#pragma once

// Small pictures made on the spot for the imaging tests, and ways to look at
// what the treatments wrote.

#include "initialisation_vips.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>
#include <vips/vips8>

namespace fixtures {

// libvips started as the program starts it, once per test process.
inline bool initialiser_vips()
{
    static const bool pret = [] {
        const QByteArray nom = QCoreApplication::applicationFilePath().toLocal8Bit();
        return ::initialiser_vips(nom.constData());
    }();
    return pret;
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

// A few dozen bytes whose header announces a huge picture (RGB 8 bits unless
// told: type 6 is RGBA): a decompression bomb is refused on its header alone.
inline void png_geant(const QString &chemin, quint32 largeur, quint32 hauteur, char profondeur = 8,
                      char type_couleur = 2)
{
    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    QByteArray entete;
    for (quint32 v : {largeur, hauteur})
        for (int i = 0; i < 4; ++i)
            entete += char((v >> (24 - 8 * i)) & 0xFF);
    entete += profondeur;
    entete += type_couleur;
    entete += QByteArray("\x00\x00\x00", 3); // no interlace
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

// ---- XPM and TGA, which the program reads through Qt ----

// The gradient of degrade() as a Qt picture; with transparence, its left
// half fully transparent.
inline QImage degrade_qt(int largeur, int hauteur, bool transparence = false)
{
    QImage image(largeur, hauteur, transparence ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const int r = x * 255 / largeur;
            const int v = y * 255 / hauteur;
            image.setPixel(x, y, qRgba(r, v, (r + v) / 2, transparence && x < largeur / 2 ? 0 : 255));
        }
    return image;
}

inline QImage uni_qt(int largeur, int hauteur, QRgb couleur)
{
    QImage image(largeur, hauteur, QImage::Format_ARGB32);
    image.fill(couleur);
    return image;
}

inline bool xpm(const QImage &image, const QString &chemin)
{
    QImageWriter ecrivain(chemin, "xpm");
    return ecrivain.write(image);
}

// An uncompressed true-colour TGA (Qt writes none), 24 bits or 32 with alpha,
// top row first. Without pied, it ends with the pixels as ImageMagick and many
// tools write it; with it, with the version 2 footer.
inline void tga(const QImage &image, const QString &chemin, bool avec_alpha, bool pied)
{
    const int largeur = image.width();
    const int hauteur = image.height();
    QByteArray octets(18, '\0');
    octets[2] = 2;
    octets[12] = char(largeur & 0xFF);
    octets[13] = char(largeur >> 8);
    octets[14] = char(hauteur & 0xFF);
    octets[15] = char(hauteur >> 8);
    octets[16] = char(avec_alpha ? 32 : 24);
    octets[17] = char(0x20 | (avec_alpha ? 8 : 0));
    for (int y = 0; y < hauteur; ++y)
        for (int x = 0; x < largeur; ++x) {
            const QRgb p = image.pixel(x, y);
            octets += char(qBlue(p));
            octets += char(qGreen(p));
            octets += char(qRed(p));
            if (avec_alpha)
                octets += char(qAlpha(p));
        }
    if (pied)
        octets += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
    ecrire_octets(chemin, octets);
}

// Headers announcing huge pictures, with hardly any pixels behind them.
inline void tga_geant(const QString &chemin, quint16 largeur, quint16 hauteur)
{
    QByteArray octets(18, '\0');
    octets[2] = 2;
    octets[12] = char(largeur & 0xFF);
    octets[13] = char(largeur >> 8);
    octets[14] = char(hauteur & 0xFF);
    octets[15] = char(hauteur >> 8);
    octets[16] = 24;
    octets[17] = 0x20;
    octets += QByteArray(300, '\x7f');
    octets += QByteArray(8, '\0') + QByteArray("TRUEVISION-XFILE.\0", 18);
    ecrire_octets(chemin, octets);
}

inline void xpm_geant(const QString &chemin, int largeur, int hauteur)
{
    ecrire_octets(chemin,
                  QStringLiteral("/* XPM */\nstatic char *geant[] = {\n\"%1 %2 1 1\",\n\"a c #ff0000\",\n"
                                 "\"aaaa\"\n};\n")
                      .arg(largeur)
                      .arg(hauteur)
                      .toLatin1());
}

// ---- Formats the program does not read, whatever their name ----

inline void svg(const QString &chemin)
{
    ecrire_octets(chemin, "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"300\" height=\"200\">"
                          "<rect width=\"300\" height=\"200\" fill=\"red\"/></svg>\n");
}

// A one-page PDF, as small as a reader accepts.
inline void pdf(const QString &chemin)
{
    const QByteArray objets[] = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 300 200] >>",
    };
    QByteArray pdf("%PDF-1.4\n");
    QList<int> positions;
    for (int i = 0; i < 3; ++i) {
        positions << pdf.size();
        pdf += QByteArray::number(i + 1) + " 0 obj\n" + objets[i] + "\nendobj\n";
    }
    const int xref = pdf.size();
    pdf += "xref\n0 4\n0000000000 65535 f \n";
    for (int position : positions)
        pdf += QByteArray::number(position).rightJustified(10, '0') + " 00000 n \n";
    pdf += "trailer\n<< /Size 4 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    ecrire_octets(chemin, pdf);
}

// A 4 x 4 FITS image: its 2880-byte header, then one block of data.
inline void fits(const QString &chemin)
{
    QByteArray entete;
    for (const char *carte : {"SIMPLE  =                    T", "BITPIX  =                    8",
                              "NAXIS   =                    2", "NAXIS1  =                    4",
                              "NAXIS2  =                    4", "END"})
        entete += QByteArray(carte).leftJustified(80, ' ');
    ecrire_octets(chemin, entete.leftJustified(2880, ' ') + QByteArray(2880, '\0'));
}

// The header of an empty MATLAB 5 file.
inline void mat(const QString &chemin)
{
    const QByteArray texte("MATLAB 5.0 MAT-file, Platform: GLNXA64, Created on: Mon Jan  1 00:00:00 2024");
    ecrire_octets(chemin, texte.leftJustified(116, ' ') + QByteArray(8, '\0') + QByteArray("\x00\x01IM", 4));
}

inline void ppm(const QString &chemin, int largeur, int hauteur)
{
    ecrire_octets(chemin, "P6\n" + QByteArray::number(largeur) + ' ' + QByteArray::number(hauteur) +
                              "\n255\n" + QByteArray(largeur * hauteur * 3, '\x40'));
}

// Many bands of floating-point samples, as some scientific TIFFs hold.
inline void tiff_flottant(const QString &chemin, int largeur, int hauteur, int bandes)
{
    vips::VImage image = vips::VImage::black(largeur, hauteur, vips::VImage::option()->set("bands", bandes));
    image.cast(VIPS_FORMAT_FLOAT).tiffsave(QFile::encodeName(chemin).constData());
}

inline void webp(const QString &chemin, int largeur, int hauteur)
{
    degrade(largeur, hauteur).webpsave(QFile::encodeName(chemin).constData());
}

inline bool ico(const QString &chemin, int largeur, int hauteur)
{
    QImageWriter ecrivain(chemin, "ico");
    return ecrivain.write(degrade_qt(largeur, hauteur));
}

// ---- Pictures as cameras, phones and image banks write them ----

// An upright picture in grey with a red square at its top left corner and a
// blue one at its top right, each a fifth of the shorter side.
inline vips::VImage a_reperes(int largeur, int hauteur)
{
    const int cote = std::max(1, std::min(largeur, hauteur) / 5);
    const vips::VImage fond = uni(largeur, hauteur, {128, 128, 128});
    return fond.insert(uni(cote, cote, {230, 20, 20}), 0, 0)
        .insert(uni(cote, cote, {20, 20, 230}), largeur - cote, 0)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// The upright picture as a camera stores it for an EXIF orientation, tagged
// with it: the stored rows are the inverse of what the tag says to do to show
// it (2: mirrored, 3: half turn, 4: flipped, 5: transposed, 6: turned a
// quarter to the left, 7: transverse, 8: turned a quarter to the right).
inline vips::VImage stockee_pour(const vips::VImage &droite, int orientation)
{
    vips::VImage stockee = droite;
    switch (orientation) {
    case 2:
        stockee = droite.flip(VIPS_DIRECTION_HORIZONTAL);
        break;
    case 3:
        stockee = droite.rot(VIPS_ANGLE_D180);
        break;
    case 4:
        stockee = droite.flip(VIPS_DIRECTION_VERTICAL);
        break;
    case 5:
        stockee = droite.rot(VIPS_ANGLE_D90).flip(VIPS_DIRECTION_HORIZONTAL);
        break;
    case 6:
        stockee = droite.rot(VIPS_ANGLE_D270);
        break;
    case 7:
        stockee = droite.rot(VIPS_ANGLE_D270).flip(VIPS_DIRECTION_HORIZONTAL);
        break;
    case 8:
        stockee = droite.rot(VIPS_ANGLE_D90);
        break;
    default:
        break;
    }
    stockee = stockee.copy_memory();
    stockee.set(VIPS_META_ORIENTATION, orientation);
    return stockee;
}

// A JPEG whose upright view is a_reperes(largeur, hauteur), stored for the
// orientation; libvips writes the tag into the EXIF block.
inline void jpeg_oriente(const QString &chemin, int largeur, int hauteur, int orientation)
{
    stockee_pour(a_reperes(largeur, hauteur), orientation)
        .jpegsave(QFile::encodeName(chemin).constData(), vips::VImage::option()->set("Q", 95));
}

inline bool proche(const std::vector<double> &p, const std::vector<double> &attendu, double ecart)
{
    if (p.size() < attendu.size())
        return false;
    for (size_t i = 0; i < attendu.size(); ++i)
        if (std::abs(p[i] - attendu[i]) > ecart)
            return false;
    return true;
}

// Red at the top left, blue at the top right, grey at the bottom left: the
// picture is upright, neither turned nor mirrored.
inline bool reperes_en_place(const vips::VImage &image, QString *detail = nullptr)
{
    const int l = image.width();
    const int h = image.height();
    const auto haut_gauche = pixel(image, l / 20, h / 20);
    const auto haut_droit = pixel(image, l - 1 - l / 20, h / 20);
    const auto bas_gauche = pixel(image, l / 20, h - 1 - h / 20);
    if (detail)
        *detail = texte(haut_gauche) + " / " + texte(haut_droit) + " / " + texte(bas_gauche);
    return proche(haut_gauche, {230, 20, 20}, 40) && proche(haut_droit, {20, 20, 230}, 40) &&
           proche(bas_gauche, {128, 128, 128}, 40);
}

// Debian's libgs-common ships the Adobe RGB (1998) profile under this name.
inline const char *profil_adobe_rgb = "/usr/share/color/icc/ghostscript/a98.icc";

// The sRGB colour's numbers in Adobe RGB, tagged with that profile.
inline vips::VImage en_adobe_rgb(const vips::VImage &srgb, int profondeur = 8)
{
    return srgb.icc_transform(profil_adobe_rgb, vips::VImage::option()
                                                    ->set("input_profile", "srgb")
                                                    ->set("intent", VIPS_INTENT_RELATIVE)
                                                    ->set("depth", profondeur));
}

// The sRGB picture as CMYK through libvips' own CMYK profile, tagged with it
// unless sans_profil.
inline void jpeg_cmjn_depuis(const vips::VImage &srgb, const QString &chemin, bool sans_profil)
{
    vips::VImage cmjn = srgb.icc_transform(
        "cmyk", vips::VImage::option()->set("input_profile", "srgb")->set("intent", VIPS_INTENT_RELATIVE));
    if (sans_profil) {
        cmjn = cmjn.copy();
        cmjn.remove(VIPS_META_ICC_NAME);
    }
    cmjn.jpegsave(QFile::encodeName(chemin).constData(), vips::VImage::option()->set("Q", 95));
}

// Red (200, 10, 30) in 16-bit samples.
inline void tiff_16_bits(const QString &chemin, int largeur, int hauteur)
{
    uni(largeur, hauteur, {200 * 257.0, 10 * 257.0, 30 * 257.0})
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_RGB16))
        .tiffsave(QFile::encodeName(chemin).constData());
}

// Two pages: red (200, 10, 30) first, then green; the second one larger.
inline void tiff_deux_pages(const QString &chemin, int largeur, int hauteur)
{
    vips::VImage pages = uni(largeur, hauteur, {200, 10, 30})
                             .join(uni(largeur, hauteur, {10, 200, 30}), VIPS_DIRECTION_VERTICAL)
                             .copy_memory();
    pages.set("page-height", hauteur);
    pages.tiffsave(QFile::encodeName(chemin).constData());
}

// Red (200, 10, 30), its left half fully transparent; lossless.
inline void webp_alpha(const QString &chemin, int largeur, int hauteur)
{
    const vips::VImage alpha = (vips::VImage::xyz(largeur, hauteur).extract_band(0) >= largeur / 2);
    uni(largeur, hauteur, {200, 10, 30})
        .bandjoin(alpha)
        .webpsave(QFile::encodeName(chemin).constData(), vips::VImage::option()->set("lossless", true));
}

// Red (200, 10, 30) in HEIF, AV1 (AVIF) or HEVC (HEIC) coded.
inline void heif(const QString &chemin, int largeur, int hauteur, bool av1)
{
    uni(largeur, hauteur, {200, 10, 30})
        .heifsave(QFile::encodeName(chemin).constData(),
                  vips::VImage::option()
                      ->set("compression",
                            av1 ? VIPS_FOREIGN_HEIF_COMPRESSION_AV1 : VIPS_FOREIGN_HEIF_COMPRESSION_HEVC)
                      ->set("Q", 90));
}

} // namespace fixtures
