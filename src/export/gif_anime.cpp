/*
 * Turns the wall capture in the data folder into an animated GIF whose frames are a window moved
 * across it. The capture is first re-encoded as JPEG and one palette is computed from the whole of
 * it, then the window positions are cropped into numbered JPEG files. Those files are read back,
 * mapped to palette indices and compressed on worker threads, while the calling thread appends the
 * blocks in frame order. Both passes share one ordered producer and consumer loop, which also
 * handles cancellation. libvips exceptions are caught inside each step and come out as a failed
 * Resultat.
 */
#include "gif_anime.h"

#include "cles_donnees.h"
#include "diagnostics.h"
#include "ecriture_gif.h"
#include "entrees_sorties_image.h"
#include "palette_gif.h"
#include "traduction.h"
#include "traitement_image_oeuvre.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <thread>
#include <vips/vips8>

using vips::VImage;

namespace {

// Every cropped frame must match this size exactly when it is read back, and the failure messages
// repeat 500 × 720 as plain text, so a change here has to reach them too.
constexpr int largeur_fenetre = 500;
constexpr int hauteur_fenetre = 720;
constexpr int qualite_jpeg = 75;

// Both cores work on frames; the frames are handed on in their order.
int nombre_fils()
{
    // hardware_concurrency() may return 0 when the count is unknown; the clamp then gives 1
    // thread, and 16 cores give 4.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// Runs produire(i) for i from 0 to nombre - 1 on several threads and gives
// each result to consommer(i, result) in the order of i, in the calling
// thread, with at most `avance` results waiting. Stops at the first failure
// (an empty result or a false from consommer) or once `annulation` is set.
template <typename T>
Resultat dans_l_ordre(int nombre, int avance, const JetonAnnulation &annulation,
                      const std::function<std::optional<T>(int, QString &)> &produire,
                      const std::function<Resultat(int, T &&)> &consommer)
{
    // This lock guards prets, prochain, consommes and arret. produire and consommer both run
    // without it, so a slow frame never blocks the others.
    std::mutex verrou;
    std::condition_variable signal;
    std::map<int, std::pair<std::optional<T>, QString>> prets;
    int prochain = 0;
    int consommes = 0;
    bool arret = false;

    const auto travailler = [&] {
        for (;;) {
            int i;
            {
                std::unique_lock<std::mutex> garde(verrou);
                // The window bounds memory: with avance at 8 and nothing consumed, indices 0 to 7
                // are handed out and the worker wanting 8 sleeps until frame 0 is taken.
                signal.wait(garde,
                            [&] { return arret || prochain >= nombre || prochain - consommes < avance; });
                if (arret || prochain >= nombre)
                    return;
                i = prochain++;
            }
            QString raison;
            // Even when cancelled, an index already taken gets an entry, though an empty one: the
            // calling thread waits for that exact index and would otherwise sleep forever.
            // produire must not let an exception out, since that would end the process from a
            // worker thread.
            std::optional<T> valeur = annulation.annule() ? std::nullopt : produire(i, raison);
            {
                std::lock_guard<std::mutex> garde(verrou);
                prets.emplace(i, std::make_pair(std::move(valeur), raison));
            }
            signal.notify_all();
        }
    };
    std::vector<std::thread> fils;
    for (int k = 0; k < nombre_fils(); ++k)
        fils.emplace_back(travailler);

    Resultat resultat = Resultat::succes();
    for (int i = 0; i < nombre; ++i) {
        std::pair<std::optional<T>, QString> suivant;
        {
            std::unique_lock<std::mutex> garde(verrou);
            // Results can arrive out of order: if frame 3 is ready before frame 2, it stays in the
            // map until its turn.
            signal.wait(garde, [&] { return prets.count(i) > 0; });
            suivant = std::move(prets[i]);
            prets.erase(i);
            // Counted before consommer runs, so a worker can start the next frame while this one
            // is being written.
            ++consommes;
        }
        signal.notify_all();
        // Tested before the empty value, because a cancelled worker leaves an empty value with no
        // reason, which would give a failure without text.
        if (annulation.annule()) {
            resultat = Resultat::echec(traduire("traitement interrompu"));
            break;
        }
        if (!suivant.first) {
            resultat = Resultat::echec(suivant.second);
            break;
        }
        resultat = consommer(i, std::move(*suivant.first));
        if (!resultat)
            break;
    }
    {
        // Set under the lock so that no worker can miss it between testing its condition and going
        // to sleep. The joins must come before the return, as the workers use this function's
        // local variables by reference.
        std::lock_guard<std::mutex> garde(verrou);
        arret = true;
    }
    signal.notify_all();
    for (std::thread &f : fils)
        f.join();
    return resultat;
}

QByteArray local(const QString &chemin)
{
    return QFile::encodeName(chemin);
}

// The pixels of an 8-bit RGB picture, row after row, as libvips hands them.
struct ImageRgb
{
    int largeur = 0;
    int hauteur = 0;
    // libvips allocates this buffer with GLib, hence g_free. A null pointer marks a picture that
    // was refused for its size.
    std::unique_ptr<std::uint8_t, decltype(&g_free)> octets{nullptr, &g_free};
    const std::uint8_t *donnees() const { return octets.get(); }
};

ImageRgb pixels_rgb(const VImage &image)
{
    const VImage rgb = sans_alpha(vers_srgb(image));
    ImageRgb resultat;
    resultat.largeur = rgb.width();
    resultat.hauteur = rgb.height();
    size_t taille = 0;
    resultat.octets.reset(static_cast<std::uint8_t *>(rgb.write_to_memory(&taille)));
    // Callers walk the buffer with a stride of width × 3, so any other layout is rejected here; a
    // 500 × 720 frame must give exactly 1,080,000 bytes.
    if (!resultat.octets || taille != std::size_t(resultat.largeur) * std::size_t(resultat.hauteur) * 3)
        throw std::runtime_error("image RGB inattendue");
    return resultat;
}

// A frame read back: the program wrote it, but the folder is the user's, so
// its size and layout are checked before anything is decoded.
ImageRgb lire_image_decoupe(const QString &chemin)
{
    // Opening reads only the header; pixels are decoded later, in one pass from top to bottom. A
    // truncated file raises an error instead of yielding a partly filled frame.
    const VImage image = VImage::jpegload(
        local(chemin).constData(),
        VImage::option()->set("access", VIPS_ACCESS_SEQUENTIAL)->set("fail_on", VIPS_FAIL_ON_TRUNCATED));
    if (image.width() != largeur_fenetre || image.height() != hauteur_fenetre)
        return {};
    return pixels_rgb(image);
}

// Steps before the frames: the capture as JPEG (alpha dropped), written
// under a temporary name and renamed, then read back.
VImage capture_en_jpeg(const QString &repertoire)
{
    const QString png = QDir(repertoire).filePath(QLatin1String(fichier_travail::capture_scene));
    const QString jpeg = QDir(repertoire).filePath(QLatin1String(fichier_travail::capture_scene_jpg));
    const VImage capture = sans_alpha(vers_srgb(charger_en_memoire(png)));
    const QString provisoire = jpeg + QStringLiteral(".provisoire");
    capture.jpegsave(local(provisoire).constData(),
                     VImage::option()->set("Q", qualite_jpeg)->set("strip", true));
    if (const std::error_code erreur = remplacer_par(provisoire, jpeg)) {
        QFile::remove(provisoire);
        throw std::runtime_error("renommage impossible : " + erreur.message());
    }
    // The palette and the crops both start from the JPEG's pixels, not from those of the PNG.
    return charger_en_memoire(jpeg);
}

} // namespace

int delai_gif_centiemes(int fps)
{
    if (fps <= 0)
        return 100;
    // Rounds to the nearest centisecond: 30 fps gives 115 / 30 = 3, 24 fps gives 112 / 24 = 4. The
    // floor of 2 matters from 67 fps up, as many viewers slow down frames with a shorter delay.
    return std::max(2, (100 + fps / 2) / fps);
}

int nombre_images_gif(int decalage)
{
    // An offset of 20 gives 101 frames and one of 7 gives 286; the test also avoids a division by
    // zero.
    return decalage > 0 ? 2000 / decalage + 1 : 0;
}

QString nom_image_decoupe_gif(int n)
{
    // Frame 0 is numbered 00001. The zero padding makes name order equal frame order, which the
    // sorted listing in produire_gif_anime depends on.
    return QLatin1String(fichier_travail::prefixe_decoupe_gif) +
           QStringLiteral("%1.jpg").arg(n + 1, 5, 10, QLatin1Char('0'));
}

Resultat produire_gif_anime(const ParametresGifAnime &parametres, const JetonAnnulation &annulation)
{
    const auto chemin_decoupe = chemin_decoupe_gif(parametres.decalage);
    const int nombre = nombre_images_gif(parametres.decalage);
    // Guarantees that at(n) and last() below stay within the path for every frame.
    if (!chemin_decoupe || nombre <= 0 || chemin_decoupe->size() < nombre)
        return Resultat::echec(traduire("le décalage entre deux images n'est pas valable"));
    const QDir dossier(parametres.repertoire);
    const OperationVips operation;

    // The capture as JPEG; its palette is made while the frames are cut.
    VImage capture;
    ImageRgb pixels_capture;
    try {
        capture = capture_en_jpeg(parametres.repertoire);
        pixels_capture = pixels_rgb(capture);
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("capture du mur en JPEG", erreur);
        return Resultat::echec(
            traduire("la capture du mur (%1) est illisible ou n'a pas pu être convertie en JPEG")
                .arg(dossier.filePath(QLatin1String(fichier_travail::capture_scene))));
    }
    // Checked once before any crop, relying on the last rectangle reaching furthest right.
    if (pixels_capture.largeur < chemin_decoupe->last().x2 || pixels_capture.hauteur < hauteur_fenetre)
        return Resultat::echec(traduire("la capture du mur mesure %1 × %2 pixels au lieu de 2520 × 720")
                                   .arg(pixels_capture.largeur)
                                   .arg(pixels_capture.hauteur));
    // Made before the frames are cut: libimagequant uses both cores itself.
    const std::optional<PaletteGif> palette =
        palette_de_l_image(pixels_capture.donnees(), pixels_capture.largeur, pixels_capture.hauteur,
                           std::ptrdiff_t(pixels_capture.largeur) * 3);
    // Frees the raw pixels before the workers start, 5,443,200 bytes for a 2520 × 720 capture; the
    // crops use capture instead.
    pixels_capture = {};
    if (!palette)
        return Resultat::echec(traduire("la palette de couleurs du gif n'a pas pu être calculée"));

    // The numbered JPEG frames in the data folder.
    const Resultat decoupe = dans_l_ordre<bool>(
        nombre, 8, annulation,
        [&](int n, QString &raison) -> std::optional<bool> {
            // Each index writes its own file, so the workers do not collide, and the returned true
            // only signals success.
            const RectangleDecoupe &r = chemin_decoupe->at(n);
            const QString chemin = dossier.filePath(nom_image_decoupe_gif(n));
            try {
                const OperationVips operation_fil;
                capture.crop(r.x1, r.y1, r.x2 - r.x1, r.y2 - r.y1)
                    .jpegsave(local(chemin).constData(),
                              VImage::option()->set("Q", qualite_jpeg)->set("strip", true));
                return true;
            } catch (const std::exception &erreur) {
                diagnostiquer_echec_image("image du gif animé", erreur);
                raison = traduire("l'image %1 n'a pas pu être écrite").arg(chemin);
                return std::nullopt;
            }
        },
        [](int, bool &&) { return Resultat::succes(); });
    if (!decoupe)
        return decoupe;

    // The first frames by name: those of an earlier run with a smaller offset come after.
    QStringList images =
        QDir(parametres.repertoire)
            .entryList({QLatin1String(fichier_travail::prefixe_decoupe_gif) + QLatin1Char('*')}, QDir::Files,
                       QDir::Name);
    if (images.size() < nombre)
        return Resultat::echec(
            traduire("%1 images du gif animé trouvées au lieu de %2").arg(images.size()).arg(nombre));
    // If an earlier run with offset 10 left 201 files and this one uses 20, the first 101 names
    // are those just rewritten.
    images = images.mid(0, nombre);

    // The indices must come from the same palette the writer puts in the header, since the frame
    // blocks carry no colour table.
    TableCouleursProches table(*palette);
    EcrivainGifAnime ecrivain(parametres.chemin_gif, largeur_fenetre, hauteur_fenetre, *palette,
                              delai_gif_centiemes(parametres.fps));
    if (Resultat ouverture = ecrivain.ouvrir(); !ouverture)
        return ouverture;
    // Only the calling thread touches ecrivain, in frame order, so the writer needs no lock.
    const Resultat ecriture = dans_l_ordre<QByteArray>(
        nombre, 8, annulation,
        [&](int n, QString &raison) -> std::optional<QByteArray> {
            const QString chemin = dossier.filePath(images.at(n));
            try {
                const OperationVips operation_fil;
                const ImageRgb image = lire_image_decoupe(chemin);
                if (!image.octets) {
                    raison = traduire("l'image %1 ne mesure pas 500 × 720 pixels").arg(chemin);
                    return std::nullopt;
                }
                // Kept per thread to avoid allocating 360,000 bytes, one index per pixel, for each
                // frame.
                thread_local std::vector<std::uint8_t> indices;
                indices.resize(std::size_t(image.largeur) * std::size_t(image.hauteur));
                indexer_image(image.donnees(), image.largeur, image.hauteur,
                              std::ptrdiff_t(image.largeur) * 3, table, indices.data());
                QByteArray bloc =
                    compresser_image_gif(indices.data(), image.largeur, image.hauteur, *palette);
                if (bloc.isEmpty()) {
                    raison = traduire("l'image %1 n'a pas pu être compressée").arg(chemin);
                    return std::nullopt;
                }
                return bloc;
            } catch (const std::exception &erreur) {
                diagnostiquer_echec_image("image du gif animé", erreur);
                raison = traduire("l'image %1 est illisible").arg(chemin);
                return std::nullopt;
            }
        },
        [&](int, QByteArray &&bloc) { return ecrivain.ajouter(bloc); });
    // Returning here destroys ecrivain without terminer(), which cancels the save and keeps any
    // earlier GIF.
    if (!ecriture)
        return ecriture;
    return ecrivain.terminer();
}
