#include "entrees_sorties_image.h"

#include "diagnostics.h"
#include "fichiers_provisoires_image.h"
#include "initialisation_vips.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImage>
#include <QImageReader>
#include <QTemporaryFile>

#include <algorithm>
#include <array>
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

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

std::string texte(const QString &chaine)
{
    return chaine.toUtf8().toStdString();
}

// The libvips loaders of the formats the program lists, as libvips names
// them when reading from a source.
constexpr std::array<const char *, 6> chargeurs_acceptes{"pngload_source",  "jpegload_source",
                                                         "gifload_source",  "tiffload_source",
                                                         "webpload_source", "heifload_source"};
// The ones whose files Qt shows as well as libvips does.
constexpr std::array<const char *, 3> chargeurs_qt{"pngload_source", "jpegload_source", "gifload_source"};

template <size_t N> bool parmi(const char *nom, const std::array<const char *, N> &noms)
{
    return nom && std::any_of(noms.begin(), noms.end(),
                              [nom](const char *accepte) { return std::strcmp(nom, accepte) == 0; });
}

bool chargeur_accepte(const char *nom)
{
    return parmi(nom, chargeurs_acceptes);
}

void verifier_taille(qint64 largeur, qint64 hauteur, qint64 bandes, qint64 octets_par_echantillon)
{
    if (!taille_acceptable(largeur, hauteur) ||
        !taille_decodee_acceptable(largeur, hauteur, bandes, octets_par_echantillon))
        throw ImageTropGrande(largeur, hauteur);
}

void verifier_taille(const EnteteImage &e)
{
    verifier_taille(e.largeur, e.hauteur, e.bandes, e.octets_par_echantillon);
}

// ---- XPM and TGA, through Qt ----

// Qt 5 reads only TGA files that end with the version 2 footer, and most
// writers (ImageMagick among them) leave it out: the file is shown to Qt
// followed by a footer that points to nothing when it has none.
class TgaAvecPied final : public QIODevice
{
public:
    explicit TgaAvecPied(const QString &chemin) : fichier(chemin) {}

    bool ouvrir()
    {
        static const QByteArray signature("TRUEVISION-XFILE.\0", 18);
        if (!fichier.open(QIODevice::ReadOnly))
            return false;
        taille_fichier = fichier.size();
        const bool a_un_pied = taille_fichier >= signature.size() &&
                               fichier.seek(taille_fichier - signature.size()) &&
                               fichier.read(signature.size()) == signature;
        pied = a_un_pied ? QByteArray() : QByteArray(8, '\0') + signature;
        return open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    }

    bool isSequential() const override { return false; }
    qint64 size() const override { return taille_fichier + pied.size(); }

protected:
    qint64 readData(char *donnees, qint64 maximum) override
    {
        qint64 position = pos();
        qint64 lus = 0;
        if (position < taille_fichier) {
            if (fichier.pos() != position && !fichier.seek(position))
                return -1;
            const qint64 n = fichier.read(donnees, std::min(maximum, taille_fichier - position));
            if (n < 0)
                return -1;
            lus = n;
            position += n;
            if (position < taille_fichier)
                return lus;
        }
        const qint64 dans_le_pied = position - taille_fichier;
        const qint64 n = std::min(maximum - lus, qint64(pied.size()) - dans_le_pied);
        if (n > 0) {
            std::memcpy(donnees + lus, pied.constData() + dans_le_pied, size_t(n));
            lus += n;
        }
        return lus;
    }

    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QFile fichier;
    qint64 taille_fichier = 0;
    QByteArray pied;
};

// The only TGA files Qt reads: uncompressed true colour of 16, 24 or 32
// bits. Asked about anything else, it prints a warning.
bool entete_tga_lisible(const QByteArray &entete)
{
    return entete.size() == 18 && entete[1] == 0 && entete[2] == 2 &&
           (entete[16] == 16 || entete[16] == 24 || entete[16] == 32);
}

// A file read by Qt's decoder of one format only: Qt's own guess from the
// contents would also take SVG, TIFF or ICO files, and takes TGA files for
// icons.
struct LecteurQt
{
    std::unique_ptr<QIODevice> appareil;
    std::unique_ptr<QImageReader> lecteur;
};

std::optional<LecteurQt> lecteur_qt(const QString &chemin, const QByteArray &format)
{
    LecteurQt l;
    if (format == "tga") {
        auto tga = std::make_unique<TgaAvecPied>(chemin);
        if (!tga->ouvrir() || !entete_tga_lisible(tga->peek(18)))
            return std::nullopt;
        l.appareil = std::move(tga);
    } else {
        auto fichier = std::make_unique<QFile>(chemin);
        if (!fichier->open(QIODevice::ReadOnly))
            return std::nullopt;
        l.appareil = std::move(fichier);
    }
    l.lecteur = std::make_unique<QImageReader>(l.appareil.get(), format);
    l.lecteur->setAutoDetectImageFormat(false);
    if (!l.lecteur->canRead())
        return std::nullopt;
    return l;
}

EnteteImage entete_qt(const QString &chemin, QImageReader &lecteur)
{
    const QSize taille = lecteur.size();
    if (!taille.isValid())
        throw std::runtime_error("taille illisible : " + texte(chemin));
    // Qt decodes into 32 bits a pixel.
    EnteteImage e;
    e.largeur = taille.width();
    e.hauteur = taille.height();
    e.bandes = 4;
    e.octets_par_echantillon = 1;
    e.format_qt = true;
    return e;
}

// Qt's TGA decoder gives every picture an alpha channel: only one that is
// not opaque everywhere is kept.
bool transparente(const QImage &image)
{
    if (!image.hasAlphaChannel())
        return false;
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *ligne = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(ligne[x]) != 255)
                return true;
    }
    return false;
}

// The picture decoded by Qt once its header's size is known to be
// acceptable, handed to libvips as 8-bit sRGB with its alpha, if any.
VImage decoder_avec_qt(const QString &chemin, QImageReader &lecteur)
{
    verifier_taille(entete_qt(chemin, lecteur));
    QImage lue = lecteur.read();
    if (lue.isNull())
        throw std::runtime_error("lecture impossible : " + texte(chemin) + " (" +
                                 texte(lecteur.errorString()) + ")");
    const bool alpha = transparente(lue);
    const QImage image =
        std::move(lue).convertToFormat(alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888);
    const int bandes = alpha ? 4 : 3;
    const size_t ligne = size_t(image.width()) * size_t(bandes);
    const uchar *pixels = image.constBits();
    std::vector<uchar> tassees;
    if (size_t(image.bytesPerLine()) != ligne) {
        // Qt ends each RGB row on a multiple of 4 bytes; libvips wants them end to end.
        tassees.resize(ligne * size_t(image.height()));
        for (int y = 0; y < image.height(); ++y)
            std::memcpy(tassees.data() + ligne * size_t(y), image.constScanLine(y), ligne);
        pixels = tassees.data();
    }
    VipsImage *copie = vips_image_new_from_memory_copy(pixels, ligne * size_t(image.height()), image.width(),
                                                       image.height(), bandes, VIPS_FORMAT_UCHAR);
    if (!copie)
        throw vips::VError();
    return VImage(copie).copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// ---- Which decoder reads a file ----

// A file opened for one decoder, chosen from its contents.
struct Ouverture
{
    // libvips: the file as a source, read once whatever its name holds
    // ("[...]" is not taken for load options) and the same bytes for the
    // check and the decoding.
    std::optional<vips::VSource> source;
    // Qt: XPM or TGA.
    std::optional<LecteurQt> qt;
};

Ouverture ouvrir(const QString &chemin)
{
    Ouverture ouverture;
    const vips::VSource source = vips::VSource::new_from_file(nom_local(chemin).constData());
    // Only the three loaders' own checks are asked. libvips' search through
    // all its loaders (vips_foreign_find_load_source) runs, for a file that
    // is none of these, checks that silence every thread's error messages
    // meanwhile (vips_error_freeze); the loader libvips picks is read from
    // the opened header instead.
    // The TIFF loader's own check opens the file with libtiff while freezing
    // every thread's error messages: it is asked only of a file that starts
    // like a TIFF, so a treatment failing meanwhile elsewhere keeps its reason.
    const unsigned char *debut = vips_source_sniff(source.get_source(), 4);
    const bool comme_tiff =
        debut &&
        ((debut[0] == 'I' && debut[1] == 'I' && debut[3] == 0 && (debut[2] == 42 || debut[2] == 43)) ||
         (debut[0] == 'M' && debut[1] == 'M' && debut[2] == 0 && (debut[3] == 42 || debut[3] == 43)));
    if (std::any_of(chargeurs_acceptes.begin(), chargeurs_acceptes.end(), [&](const char *nom) {
            if (!comme_tiff && std::strcmp(nom, "tiffload_source") == 0)
                return false;
            return bool(vips_foreign_is_a_source(nom, source.get_source()));
        })) {
        ouverture.source = source;
        return ouverture;
    }
    for (const char *format : {"xpm", "tga"}) {
        ouverture.qt = lecteur_qt(chemin, format);
        if (ouverture.qt)
            return ouverture;
    }
    throw FormatRefuse(chemin,
                       QStringLiteral("ni PNG, ni JPEG, ni GIF, ni TIFF, ni WebP, ni HEIF, ni XPM, ni TGA"));
}

// libvips' header of a file it reads, once the loader it picked is known to be one of the list.
VImage entete_vips(const QString &chemin, const vips::VSource &source)
{
    const VImage image = VImage::new_from_source(
        source, "",
        VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
    const char *chargeur = image.get_typeof("vips-loader") ? image.get_string("vips-loader") : nullptr;
    if (!chargeur_accepte(chargeur))
        throw FormatRefuse(chemin, QStringLiteral("lu par ") + QString::fromUtf8(chargeur ? chargeur : "?"));
    // A TIFF can hold anything (scientific data: floating point, dozens of
    // bands): only pictures of 8 or 16-bit samples, up to CMYK with alpha.
    if ((image.format() != VIPS_FORMAT_UCHAR && image.format() != VIPS_FORMAT_USHORT) || image.bands() > 5)
        throw FormatRefuse(chemin, QStringLiteral("%1 bandes de %2 octets")
                                       .arg(image.bands())
                                       .arg(vips_format_sizeof(image.format())));
    return image;
}

int orientation(const VImage &image)
{
    if (!image.get_typeof(VIPS_META_ORIENTATION))
        return 1;
    const int valeur = image.get_int(VIPS_META_ORIENTATION);
    // Out of range, the tag means nothing: libvips leaves such pictures as stored.
    return valeur >= 1 && valeur <= 8 ? valeur : 1;
}

EnteteImage entete(const VImage &image)
{
    EnteteImage e;
    e.orientation = orientation(image);
    // Orientations 5 to 8 turn the picture a quarter.
    const bool couchee = e.orientation >= 5;
    e.largeur = couchee ? image.height() : image.width();
    e.hauteur = couchee ? image.width() : image.height();
    e.bandes = image.bands();
    e.octets_par_echantillon = int(vips_format_sizeof(image.format()));
    e.profil_couleur = image.get_typeof(VIPS_META_ICC_NAME) != 0;
    e.cmjn = image.interpretation() == VIPS_INTERPRETATION_CMYK;
    const char *chargeur = image.get_typeof("vips-loader") ? image.get_string("vips-loader") : nullptr;
    e.chargeur = QString::fromLatin1(chargeur ? chargeur : "");
    e.format_qt = parmi(chargeur, chargeurs_qt);
    // libvips gives every picture a resolution; only a stated unit makes it the file's own.
    if (image.get_typeof(VIPS_META_RESOLUTION_UNIT) != 0) {
        e.resolution_x = image.xres();
        e.resolution_y = image.yres();
    }
    return e;
}

// The extra band of a picture whose colours go to 8 bits, brought along.
VImage alpha_8_bits(const VImage &alpha)
{
    if (alpha.format() == VIPS_FORMAT_UCHAR)
        return alpha;
    // The pictures read hold 8 or 16-bit samples.
    return alpha.linear(255.0 / 65535.0, 0.0).cast(VIPS_FORMAT_UCHAR);
}

// The colours through the picture's own profile (or libvips' CMYK profile
// for CMYK without one) into sRGB, 8 bits; alpha kept. Nothing when the
// picture has no profile to apply.
std::optional<VImage> par_le_profil(const VImage &image)
{
    const bool profil = image.get_typeof(VIPS_META_ICC_NAME) != 0;
    const bool cmjn = image.interpretation() == VIPS_INTERPRETATION_CMYK && image.bands() >= 4;
    if (!profil && !cmjn)
        return std::nullopt;
    const int couleurs = cmjn ? 4 : (image.bands() >= 3 ? 3 : 1);
    auto options = VImage::option()->set("embedded", profil)->set("depth", 8);
    if (!profil)
        options->set("input_profile", "cmyk");
    VImage srgb = image.extract_band(0, VImage::option()->set("n", couleurs)).icc_transform("srgb", options);
    if (srgb.format() != VIPS_FORMAT_UCHAR)
        srgb = srgb.cast(VIPS_FORMAT_UCHAR);
    // A grey profile's transform gives one band.
    if (srgb.bands() == 1)
        srgb = srgb.bandjoin(srgb).bandjoin(srgb);
    if (image.bands() > couleurs)
        srgb = srgb.bandjoin(alpha_8_bits(image.extract_band(couleurs)));
    return srgb.copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// ---- libvips' error buffer ----

// libvips keeps one error buffer for the whole process: a failing call
// appends its text to it from whatever thread, and the C++ binding copies
// the whole buffer into the VError it throws, without clearing it. Clearing
// it as soon as a treatment fails would wipe the text of another treatment
// that has failed in another thread but not thrown yet; never clearing it
// would put every old message before the next ones. So it is cleared only
// while no treatment runs: by the first to start and the last to end, under
// the mutex every treatment takes to start.
std::mutex verrou_operations;
int operations_en_cours = 0;

// libvips' thumbnail brings CMYK into sRGB by itself, through Lab without
// the white point's adaptation (a blue comes out 13 levels off): CMYK is
// shrunk here instead, JPEG shrinking while it decodes, and its colours go
// through the profile once small.
VImage vignette_cmjn(const vips::VSource &source, const EnteteImage &e, int largeur, int hauteur)
{
    const bool couchee = e.orientation >= 5;
    // The stored sides, and the stored size wanted.
    const int stockee_l = couchee ? e.hauteur : e.largeur;
    const int stockee_h = couchee ? e.largeur : e.hauteur;
    const int voulue_l = couchee ? hauteur : largeur;
    const int voulue_h = couchee ? largeur : hauteur;
    auto options =
        VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_TRUNCATED);
    if (e.chargeur == QLatin1String("jpegload_source")) {
        int reduction = 1;
        while (reduction < 8 && stockee_l / (reduction * 2) >= voulue_l &&
               stockee_h / (reduction * 2) >= voulue_h)
            reduction *= 2;
        options->set("shrink", reduction);
    }
    const VImage lue = VImage::new_from_source(source, "", options);
    VImage reduite =
        lue.resize(double(voulue_l) / lue.width(), VImage::option()
                                                       ->set("vscale", double(voulue_h) / lue.height())
                                                       ->set("kernel", VIPS_KERNEL_LANCZOS3));
    // The library rounds the output size; a pixel more or less is trimmed or repeated.
    if (reduite.width() != voulue_l || reduite.height() != voulue_h)
        reduite = reduite.embed(0, 0, voulue_l, voulue_h, VImage::option()->set("extend", VIPS_EXTEND_COPY));
    return redresser_en_srgb(reduite);
}

} // namespace

bool taille_acceptable(qint64 largeur, qint64 hauteur)
{
    // Divided rather than multiplied, so that no product can overflow.
    return largeur > 0 && hauteur > 0 && largeur <= pixels_maximum / hauteur;
}

bool taille_decodee_acceptable(qint64 largeur, qint64 hauteur, qint64 bandes, qint64 octets_par_echantillon)
{
    if (largeur <= 0 || hauteur <= 0 || bandes <= 0 || octets_par_echantillon <= 0)
        return false;
    if (bandes > octets_maximum / octets_par_echantillon)
        return false;
    const qint64 octets_par_pixel = bandes * octets_par_echantillon;
    return largeur <= octets_maximum / octets_par_pixel / hauteur;
}

ImageTropGrande::ImageTropGrande(qint64 l, qint64 h)
    : std::runtime_error("image trop grande : " + std::to_string(l) + "x" + std::to_string(h)), largeur(l),
      hauteur(h)
{
}

FormatRefuse::FormatRefuse(const QString &chemin, const QString &detail)
    : std::runtime_error("format non pris en charge (" + texte(detail) + ") : " + texte(chemin))
{
}

EnteteImage lire_entete(const QString &chemin)
{
    Ouverture ouverture = ouvrir(chemin);
    if (ouverture.qt)
        return entete_qt(chemin, *ouverture.qt->lecteur);
    return entete(entete_vips(chemin, *ouverture.source));
}

VImage charger_en_memoire(const QString &chemin)
{
    Ouverture ouverture = ouvrir(chemin);
    if (ouverture.qt)
        return decoder_avec_qt(chemin, *ouverture.qt->lecteur);
    const VImage image = entete_vips(chemin, *ouverture.source);
    const EnteteImage e = entete(image);
    verifier_taille(e);
    const VImage lue = image.copy_memory();
    if (e.orientation == 1 && !e.profil_couleur && lue.interpretation() != VIPS_INTERPRETATION_CMYK)
        return lue;
    return redresser_en_srgb(lue).copy_memory();
}

VImage redresser_en_srgb(const VImage &image)
{
    VImage sortie = image.autorot();
    try {
        if (const std::optional<VImage> srgb = par_le_profil(sortie))
            return *srgb;
    } catch (const vips::VError &erreur) {
        // A damaged profile is no reason to refuse the picture: its numbers are taken as sRGB.
        diagnostiquer_echec_image("profil de couleurs ignoré", erreur);
    }
    return vers_srgb(sortie);
}

VImage vignette(const QString &chemin, int largeur, int hauteur)
{
    Ouverture ouverture = ouvrir(chemin);
    const auto options = [hauteur] {
        return VImage::option()->set("height", hauteur)->set("size", VIPS_SIZE_FORCE);
    };
    if (ouverture.qt)
        return decoder_avec_qt(chemin, *ouverture.qt->lecteur).thumbnail_image(largeur, options());
    const VImage en_tete = entete_vips(chemin, *ouverture.source);
    const EnteteImage e = entete(en_tete);
    verifier_taille(e);
    if (e.cmjn)
        return vignette_cmjn(*ouverture.source, e, largeur, hauteur);
    // libvips 8.14 hands the thumbnail's fail_on to file loaders only: a
    // source loader gets it through its option string. The thumbnail turns
    // the picture upright once shrunk (the size asked is the upright one);
    // the colours go through the profile after that, on the small image.
    return redresser_en_srgb(VImage::thumbnail_source(
        *ouverture.source, largeur,
        options()->set("fail_on", VIPS_FAIL_ON_TRUNCATED)->set("option_string", "[fail_on=truncated]")));
}

void ecrire_au_format(const VImage &image, const QString &chargeur, const QString &chemin)
{
    static const std::array<std::pair<const char *, const char *>, 6> suffixes{{
        {"jpegload_source", ".jpg[Q=95,strip]"},
        {"pngload_source", ".png[strip]"},
        {"gifload_source", ".gif"},
        {"tiffload_source", ".tif[compression=deflate,strip]"},
        {"webpload_source", ".webp[Q=95,strip]"},
        {"heifload_source", ".heic[Q=90,strip]"},
    }};
    for (const auto &[nom, suffixe] : suffixes) {
        if (chargeur == QLatin1String(nom)) {
            image.write_to_target(suffixe, vips::VTarget::new_to_file(nom_local(chemin).constData()));
            return;
        }
    }
    throw FormatRefuse(chemin, QStringLiteral("écriture par ") + chargeur);
}

QImage en_qimage(const VImage &image)
{
    const VImage srgb = vers_srgb(image);
    const bool alpha = srgb.bands() == 4;
    size_t taille = 0;
    void *pixels = srgb.write_to_memory(&taille);
    if (!pixels)
        throw vips::VError();
    const int largeur = srgb.width();
    QImage qimage(static_cast<const uchar *>(pixels), largeur, srgb.height(), largeur * srgb.bands(),
                  alpha ? QImage::Format_RGBA8888 : QImage::Format_RGB888, g_free, pixels);
    return qimage;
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

QString ecrire_png_provisoire(const VImage &image, const QString &chemin)
{
    // Written by libvips as it encodes. No flush to disk: these files are
    // rebuilt at every treatment.
    QTemporaryFile provisoire(modele_fichier_provisoire(chemin));
    if (!provisoire.open())
        throw std::runtime_error("écriture impossible : " + texte(chemin));
    provisoire.close();
    image.pngsave(nom_local(provisoire.fileName()).constData(),
                  VImage::option()
                      ->set("compression", compression_png_travail)
                      ->set("filter", VIPS_FOREIGN_PNG_FILTER_NONE)
                      ->set("strip", true));
    provisoire.setAutoRemove(false);
    return provisoire.fileName();
}

std::error_code remplacer_par(const QString &provisoire, const QString &chemin)
{
    std::error_code erreur;
    std::filesystem::rename(std::filesystem::u8path(provisoire.toStdString()),
                            std::filesystem::u8path(QFileInfo(chemin).absoluteFilePath().toStdString()),
                            erreur);
    return erreur;
}

void enregistrer_png(const VImage &image, const QString &chemin)
{
    // One rename replaces the target whole.
    const QString provisoire = ecrire_png_provisoire(image, chemin);
    if (const std::error_code erreur = remplacer_par(provisoire, chemin)) {
        QFile::remove(provisoire);
        throw std::runtime_error("remplacement impossible : " + texte(chemin) + " (" + erreur.message() +
                                 ")");
    }
}

OperationVips::OperationVips()
{
    // Should libvips fail to start, the operations fail by themselves, caught by their callers.
    const bool demarre = assurer_vips();
    const std::lock_guard<std::mutex> verrou(verrou_operations);
    if (operations_en_cours++ == 0 && demarre)
        vips_error_clear();
}

OperationVips::~OperationVips()
{
    const std::lock_guard<std::mutex> verrou(verrou_operations);
    if (--operations_en_cours == 0 && assurer_vips())
        vips_error_clear();
}

void diagnostiquer_echec_image(const char *operation, const std::exception &erreur)
{
    // Never read from the buffer: a VError holds the copy made when it was thrown.
    diagnostic(QString::fromUtf8(operation) + QStringLiteral(" : ") +
               QString::fromUtf8(erreur.what()).simplified());
}
