#include "entrees_sorties_image.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <iostream>

using vips::VImage;

namespace {

// The file name as libvips expects it: UTF-8 on Windows, the locale's
// encoding elsewhere.
QByteArray nom_local(const QString &chemin)
{
#if defined(Q_OS_WIN)
    return chemin.toUtf8();
#else
    return QFile::encodeName(chemin);
#endif
}

// libvips reads a trailing "[...]" of a file name as load options: such a
// name is opened as a byte source instead.
bool nom_a_options(const QString &chemin)
{
    return chemin.endsWith(QLatin1Char(']'));
}

VImage ouvrir(const QString &chemin, VipsAccess acces)
{
    auto *options = VImage::option()->set("access", acces)->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (nom_a_options(chemin))
        return VImage::new_from_source(vips::VSource::new_from_file(nom_local(chemin).constData()), "",
                                       options);
    return VImage::new_from_file(nom_local(chemin).constData(), options);
}

} // namespace

bool taille_acceptable(qint64 largeur, qint64 hauteur)
{
    return largeur > 0 && hauteur > 0 && largeur * hauteur <= pixels_maximum;
}

ImageTropGrande::ImageTropGrande(int l, int h)
    : std::runtime_error("image trop grande : " + std::to_string(l) + "x" + std::to_string(h)), largeur(l),
      hauteur(h)
{
}

VImage ouvrir_entete(const QString &chemin)
{
    return ouvrir(chemin, VIPS_ACCESS_SEQUENTIAL);
}

VImage charger_en_memoire(const QString &chemin)
{
    const VImage entete = ouvrir(chemin, VIPS_ACCESS_SEQUENTIAL);
    if (!taille_acceptable(entete.width(), entete.height()))
        throw ImageTropGrande(entete.width(), entete.height());
    return entete.copy_memory();
}

VImage vignette(const QString &chemin, int largeur, int hauteur)
{
    auto *options = VImage::option()
                        ->set("height", hauteur)
                        ->set("size", VIPS_SIZE_FORCE)
                        ->set("no_rotate", true)
                        ->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (nom_a_options(chemin))
        return VImage::thumbnail_source(vips::VSource::new_from_file(nom_local(chemin).constData()), largeur,
                                        options);
    return VImage::thumbnail(nom_local(chemin).constData(), largeur, options);
}

VImage vers_srgb(const VImage &image)
{
    VImage sortie = image;
    if (sortie.interpretation() != VIPS_INTERPRETATION_sRGB || sortie.format() != VIPS_FORMAT_UCHAR)
        sortie = sortie.colourspace(VIPS_INTERPRETATION_sRGB);
    if (sortie.format() != VIPS_FORMAT_UCHAR)
        sortie = sortie.cast(VIPS_FORMAT_UCHAR);
    // A picture tagged sRGB can still have one or two bands, or extra ones.
    const bool alpha = sortie.has_alpha();
    if (sortie.bands() < 3) {
        const VImage gris = sortie.extract_band(0);
        VImage couleurs = gris.bandjoin(gris).bandjoin(gris);
        sortie = alpha ? couleurs.bandjoin(sortie.extract_band(sortie.bands() - 1)) : couleurs;
    } else if (sortie.bands() > 4 || (sortie.bands() == 4 && !alpha)) {
        sortie = sortie.extract_band(0, VImage::option()->set("n", alpha ? 4 : 3));
    }
    return sortie.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

VImage sans_alpha(const VImage &image)
{
    return image.bands() > 3 ? image.extract_band(0, VImage::option()->set("n", 3)) : image;
}

VImage vers_srgb_avec_alpha(const VImage &image, bool avec_alpha)
{
    const VImage srgb = vers_srgb(image);
    if (!avec_alpha)
        return sans_alpha(srgb);
    return srgb.bands() == 4 ? srgb : srgb.bandjoin_const({255});
}

void enregistrer_png(const VImage &image, const QString &chemin)
{
    // A hidden name beside the target, written by libvips as it encodes,
    // then one rename that replaces the target whole. No flush to disk:
    // these files are rebuilt at every treatment.
    const QFileInfo cible(chemin);
    QTemporaryFile provisoire(
        cible.absoluteDir().filePath(QLatin1Char('.') + cible.fileName() + QStringLiteral(".XXXXXX")));
    if (!provisoire.open())
        throw std::runtime_error("écriture impossible : " + nom_local(chemin).toStdString());
    provisoire.close();
    image.pngsave(nom_local(provisoire.fileName()).constData(),
                  VImage::option()
                      ->set("compression", compression_png_travail)
                      ->set("filter", VIPS_FOREIGN_PNG_FILTER_NONE)
                      ->set("strip", true));
    std::error_code erreur;
    std::filesystem::rename(std::filesystem::u8path(provisoire.fileName().toStdString()),
                            std::filesystem::u8path(cible.absoluteFilePath().toStdString()), erreur);
    if (erreur)
        throw std::runtime_error("remplacement impossible : " + nom_local(chemin).toStdString() + " (" +
                                 erreur.message() + ")");
    provisoire.setAutoRemove(false);
}

void signaler_echec(const char *operation, const std::exception &erreur)
{
    std::cout << operation << " : " << erreur.what() << std::endl;
    vips_error_clear();
}
