/*
 * Works out a picture's real size from its pixels and the resolution its file states. The header
 * gives the upright size, the orientation and sometimes the resolution; a PNG lacking the latter
 * has its first bytes searched for a pHYs chunk. The resolution axes are brought into line with
 * the upright size before the final division, which also rejects implausible results.
 */
#include "taille_physique.h"

#include "entrees_sorties_image.h"

#include <QFile>
#include <QFileInfo>
#include <QPair>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace {

// pHYs comes before the image data; what precedes it is small chunks.
constexpr qint64 octets_lus_png = 1024 * 1024;

} // namespace

std::optional<QSizeF> taille_depuis_resolution(const QSize &pixels, double par_mm_x, double par_mm_y)
{
    if (pixels.isEmpty() || !std::isfinite(par_mm_x) || !std::isfinite(par_mm_y) || par_mm_x <= 0 ||
        par_mm_y <= 0)
        return std::nullopt;
    // Pixels over pixels per millimetre give millimetres, then centimetres: 2000 pixels at 10 per
    // millimetre are 20 cm.
    const QSizeF taille(pixels.width() / par_mm_x / 10.0, pixels.height() / par_mm_y / 10.0);
    const double grand_cote = std::max(taille.width(), taille.height());
    if (!std::isfinite(grand_cote) || grand_cote < 1 || grand_cote > 1000)
        return std::nullopt;
    return taille;
}

std::optional<QPair<double, double>> resolution_png(const QByteArray &octets)
{
    static const QByteArray signature("\x89PNG\r\n\x1a\n", 8);
    if (!octets.startsWith(signature))
        return std::nullopt;
    const auto *d = reinterpret_cast<const uchar *>(octets.constData());
    qint64 position = signature.size();
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte CRC, so each turn advances
    // by at least 12 bytes.
    while (position + 8 <= octets.size()) {
        const quint32 longueur = qFromBigEndian<quint32>(d + position);
        const QByteArray type = octets.mid(int(position + 4), 4);
        const qint64 donnees = position + 8;
        // The length is widened to 64 bits so that the sum cannot wrap; past this test the chunk's
        // data lies wholly inside the bytes read.
        if (type == "IDAT" || type == "IEND" || donnees + qint64(longueur) > octets.size())
            return std::nullopt;
        if (type == "pHYs") {
            // The length is tested first, which guarantees that the unit byte, the ninth, exists.
            if (longueur != 9 || d[donnees + 8] != 1)
                return std::nullopt;
            const quint32 x = qFromBigEndian<quint32>(d + donnees);
            const quint32 y = qFromBigEndian<quint32>(d + donnees + 4);
            return qMakePair(x / 1000.0, y / 1000.0);
        }
        position = donnees + qint64(longueur) + 4; // data and CRC
    }
    return std::nullopt;
}

std::optional<QSizeF> taille_physique_cm(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile())
        return std::nullopt;
    const OperationVips operation;
    EnteteImage e;
    try {
        e = lire_entete(chemin);
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("taille_physique_cm", erreur);
        return std::nullopt;
    }
    double x = e.resolution_x;
    double y = e.resolution_y;
    if (e.chargeur == QLatin1String("pngload_source") && (x <= 0 || y <= 0)) {
        QFile fichier(chemin);
        if (!fichier.open(QIODevice::ReadOnly))
            return std::nullopt;
        const auto png = resolution_png(fichier.read(octets_lus_png));
        if (!png)
            return std::nullopt;
        x = png->first;
        y = png->second;
    }
    // The resolution is the stored picture's: a quarter turn swaps it too.
    if (e.orientation >= 5)
        std::swap(x, y);
    // A resolution still at zero, when the header stated no unit, yields nothing here.
    return taille_depuis_resolution(QSize(e.largeur, e.hauteur), x, y);
}
