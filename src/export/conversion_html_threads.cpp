/*
 * Turns the catalogue's HTML document into a picture or a PDF with wkhtmltoimage or wkhtmltopdf,
 * and prepares the preview picture. A run erases the old preview, finds the document and the tool,
 * runs the tool, then judges the file it wrote. A PDF goes through two more steps, in order:
 * rasteriser_pdf writes one PNG per page, and traitement_image_pour_visionnage frames these and
 * stacks them into one strip. Both share their pages among threads through en_parallele. The
 * search root and the thread settings are common to the process and guarded by one mutex.
 */
#include "conversion_html_threads.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "entrees_sorties_image.h"
#include "fichiers_provisoires_image.h"
#include "noms_provisoires.h"
#include "processus_externe.h"
#include "recherche_navigateur_web_linux.h"
#include "tolvani_conversion_html.h"
#include "traduction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSaveFile>

#include <algorithm>
#include <atomic>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>
#include <vips/vips8>

extern "C" {
#include <mupdf/fitz.h>
}

using vips::VImage;

namespace {

// A PDF point is 1/72 inch, so an A4 landscape page of about 842 by 595 points becomes about 1137
// by 804 pixels.
constexpr float echelle_apercu = 1.35f; // 97.2 dots per inch
constexpr int marge_cadre = 10;
// One value per colour band: pages are framed after sans_alpha, so there is no fourth value for an
// alpha band.
const std::vector<double> gris_cadre{100, 100, 100};

// The reference leads to the shared string itself, so it is used only while verrou_racine is held.
QString &racine_modifiable()
{
    static QString racine = QStringLiteral("/usr");
    return racine;
}

// Guards the search root and the page work settings alike. It is not recursive: code that holds it
// must not call a function that takes it, such as racine_recherche_outils.
QMutex &verrou_racine()
{
    static QMutex verrou;
    return verrou;
}

ReglagesTravailPages &reglages_modifiables()
{
    static ReglagesTravailPages reglages;
    return reglages;
}

// Returns a copy, so the caller keeps one consistent set of settings even if they are replaced
// meanwhile, and the mutex is not held while pages are worked on.
ReglagesTravailPages reglages_travail_pages()
{
    QMutexLocker garde(&verrou_racine());
    return reglages_modifiables();
}

// Gives an absolute path, or an empty string for a missing file or a directory. The tool is
// started with the data folder as its working directory, where a relative path could lead
// elsewhere.
QString fichier_present(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.exists() && !info.isDir() ? info.absoluteFilePath() : QString();
}

QByteArray local(const QString &chemin)
{
    return QFile::encodeName(chemin);
}

// MuPDF talks on standard error by default: its words go to the diagnostics.
void message_mupdf(void *, const char *message)
{
    diagnostic(QStringLiteral("MuPDF : ") + QString::fromUtf8(message));
}

// One MuPDF context and at most one open document, for one thread. MuPDF
// reports errors by longjmp: nothing with a destructor lives inside fz_try.
class DocumentMuPdf final
{
public:
    // The context is made without lock functions, so it must stay with one thread. If it cannot be
    // made, or its handlers cannot be registered, m_ctx stays null and ouvrir answers as for an
    // unreadable file.
    DocumentMuPdf()
    {
        m_ctx = fz_new_context(nullptr, nullptr, FZ_STORE_DEFAULT);
        if (!m_ctx)
            return;
        fz_set_error_callback(m_ctx, message_mupdf, nullptr);
        fz_set_warning_callback(m_ctx, message_mupdf, nullptr);
        bool pret = true;
        fz_try(m_ctx) fz_register_document_handlers(m_ctx);
        fz_catch(m_ctx) pret = false;
        if (!pret) {
            fz_drop_context(m_ctx);
            m_ctx = nullptr;
        }
    }
    ~DocumentMuPdf()
    {
        // The document goes first, since dropping it needs the context.
        if (m_ctx && m_doc)
            fz_drop_document(m_ctx, m_doc);
        if (m_ctx)
            fz_drop_context(m_ctx);
    }
    DocumentMuPdf(const DocumentMuPdf &) = delete;
    DocumentMuPdf &operator=(const DocumentMuPdf &) = delete;

    // The page count; nothing when the file is not a PDF MuPDF can read.
    std::optional<int> ouvrir(const QString &chemin)
    {
        if (!m_ctx)
            return std::nullopt;
        const QByteArray nom = local(chemin);
        fz_document *doc = nullptr;
        int pages = -1;
        // An error comes back here by longjmp. Without fz_var the pointer set inside the block
        // could be lost, and fz_catch would not know there is a document to drop.
        fz_var(doc);
        fz_try(m_ctx)
        {
            doc = fz_open_document(m_ctx, nom.constData());
            pages = fz_count_pages(m_ctx, doc);
        }
        fz_catch(m_ctx)
        {
            // The document may have opened and only the page count failed.
            if (doc)
                fz_drop_document(m_ctx, doc);
            doc = nullptr;
            pages = -1;
        }
        if (!doc || pages < 0)
            return std::nullopt;
        m_doc = doc;
        return pages;
    }

    // Page n rendered in RGB without alpha; null on failure. The caller drops it.
    fz_pixmap *rendre(int n)
    {
        fz_pixmap *image = nullptr;
        fz_var(image);
        // Needs a document that ouvrir has opened; n counts from 0. The final 0 asks for no alpha,
        // hence the three components enregistrer_page insists on.
        fz_try(m_ctx) image = fz_new_pixmap_from_page_number(
            m_ctx, m_doc, n, fz_scale(echelle_apercu, echelle_apercu), fz_device_rgb(m_ctx), 0);
        fz_catch(m_ctx) image = nullptr;
        return image;
    }

    fz_context *contexte() const { return m_ctx; }

private:
    fz_context *m_ctx = nullptr;
    fz_document *m_doc = nullptr;
};

// Saves a rendered page as a working PNG (temporary name, then rename).
void enregistrer_page(fz_context *ctx, fz_pixmap *image, const QString &chemin)
{
    const int largeur = fz_pixmap_width(ctx, image);
    const int hauteur = fz_pixmap_height(ctx, image);
    const int composantes = fz_pixmap_components(ctx, image);
    const std::ptrdiff_t pas = fz_pixmap_stride(ctx, image);
    // Everything below counts three bytes to a pixel, so another layout would be read wrongly.
    if (composantes != 3 || largeur <= 0 || hauteur <= 0)
        throw std::runtime_error("page rendue inattendue");
    const unsigned char *echantillons = fz_pixmap_samples(ctx, image);
    // Rows may be padded: libvips wants them packed.
    std::vector<unsigned char> rangees;
    const unsigned char *source = echantillons;
    const std::size_t ligne = std::size_t(largeur) * 3;
    // A row of 5 pixels takes 15 bytes. With a stride of 16, the 15 bytes of each row are copied
    // one after another and the padding byte is left out; with a stride of 15, the samples are
    // used where they are.
    if (pas != std::ptrdiff_t(ligne)) {
        rangees.resize(ligne * std::size_t(hauteur));
        for (int y = 0; y < hauteur; ++y)
            std::copy_n(echantillons + std::ptrdiff_t(y) * pas, ligne,
                        rangees.data() + ligne * std::size_t(y));
        source = rangees.data();
    }
    // new_from_memory copies nothing: the image reads from rangees or from the pixmap itself, so
    // these must last until enregistrer_png has returned. This is why rendre_page drops the pixmap
    // only afterwards.
    const VImage page =
        VImage::new_from_memory(const_cast<unsigned char *>(source), ligne * std::size_t(hauteur), largeur,
                                hauteur, 3, VIPS_FORMAT_UCHAR)
            .copy(VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
    enregistrer_png(page, chemin);
}

// Page n rendered and saved; the reason when it failed, else empty.
QString rendre_page(DocumentMuPdf &document, int n, const QString &chemin)
{
    fz_pixmap *image = document.rendre(n);
    if (!image)
        return traduire("la page %1 du PDF n'a pas pu être rendue").arg(n + 1);
    QString echec;
    // A failed save becomes a reason here, so the pixmap is dropped on this path too and the error
    // does not leave the worker thread as an exception.
    try {
        enregistrer_page(document.contexte(), image, chemin);
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("Page du PDF", erreur);
        echec = traduire("la page %1 du PDF n'a pas pu être enregistrée").arg(n + 1);
    }
    fz_drop_pixmap(document.contexte(), image);
    return echec;
}

// Pages rendered at once: one per core, at most four.
int nombre_fils()
{
    // hardware_concurrency may answer 0 when the number is unknown, which the clamp makes 1. A
    // machine with 16 cores gets 4.
    return int(std::clamp(std::thread::hardware_concurrency(), 1u, 4u));
}

// A new empty file beside `chemin`, named as the image code names its
// temporaries (the start-up clean-up knows that form), for a tool to write
// into. Removed on destruction unless kept.
class FichierProvisoire final
{
public:
    explicit FichierProvisoire(const QString &chemin)
        : m_nom(creer_fichier_provisoire(modele_fichier_provisoire(chemin)).value_or(QString()))
    {
    }
    ~FichierProvisoire()
    {
        if (!m_nom.isEmpty() && !m_garde)
            QFile::remove(m_nom);
    }
    FichierProvisoire(const FichierProvisoire &) = delete;
    FichierProvisoire &operator=(const FichierProvisoire &) = delete;

    // Empty when no file could be made.
    QString nom() const { return m_nom; }
    // To be called once the file has been renamed to its final place: the temporary name is then
    // no longer this object's to remove.
    void garder() { m_garde = true; }

private:
    QString m_nom;
    bool m_garde = false;
};

// Runs travail(etat, n) for n from 0 to nombre - 1 on up to nombre_fils()
// threads, handing out the next n to whichever thread is free. Each thread
// first makes its own state (nothing, with a reason, when it cannot). Stops
// at the first failure or once `annulation` is set; returns the reason of the
// earliest n that failed, empty when none did.
template <typename Etat>
QString en_parallele(int nombre, const JetonAnnulation &annulation,
                     const std::function<std::unique_ptr<Etat>(QString &)> &preparer,
                     const std::function<QString(Etat &, int)> &travail)
{
    std::atomic<int> prochain{0};
    std::atomic<bool> arret{false};
    std::mutex verrou;
    int premier_echec = -1;
    QString raison;
    const auto echouer = [&](int n, const QString &texte) {
        const std::lock_guard<std::mutex> garde(verrou);
        // Threads can fail in any order. If n = 7 fails first and n = 3, already under way, fails
        // after it, the reason given for 3 replaces the one for 7.
        if (premier_echec < 0 || n < premier_echec) {
            premier_echec = n;
            raison = texte;
        }
        arret = true;
    };
    const auto fil = [&] {
        QString pourquoi;
        const std::unique_ptr<Etat> etat = preparer(pourquoi);
        if (!etat) {
            // nombre lies past every real index, so a thread that could not prepare itself gives
            // the reason only when no page has failed.
            echouer(nombre, pourquoi);
            return;
        }
        // The atomic increment gives each number to one thread only. The stop flags are read
        // between pages, so a page already begun is finished. Cancellation records no reason:
        // callers have to test the token themselves.
        for (int n = prochain++; n < nombre && !arret && !annulation.annule(); n = prochain++) {
            // travail must return its failures as text, because an exception leaving it on a
            // helper thread would end the process.
            const QString echec = travail(*etat, n);
            if (!echec.isEmpty())
                echouer(n, echec);
        }
    };
    const ReglagesTravailPages reglages = reglages_travail_pages();
    // The calling thread is one of the workers, so 4 threads means 3 helpers. There are never more
    // threads than pages: 2 pages on an 8-core machine use 2. With no page at all, the calling
    // thread prepares its state and finds nothing to do.
    const int fils = std::min(reglages.fils > 0 ? reglages.fils : nombre_fils(), nombre);
    std::vector<std::thread> aides;
    bool fil_refuse = false;
    try {
        // Reserved first: a thread is never left in a vector that grows.
        aides.reserve(size_t(std::max(fils, 1)));
        for (int i = 1; i < fils; ++i)
            aides.push_back(reglages.demarrer_fil ? reglages.demarrer_fil(fil) : std::thread(fil));
    } catch (const std::exception &erreur) {
        // The threads already started stop after their current page and are
        // waited for: a thread left running would end the process.
        arret = true;
        fil_refuse = true;
        diagnostic(QStringLiteral("Fil de calcul des pages non démarré : ") +
                   QString::fromLocal8Bit(erreur.what()));
    }
    if (!fil_refuse)
        fil();
    // The threads use this function's local variables by reference, so they are joined before any
    // return, after a refusal too.
    for (std::thread &aide : aides)
        aide.join();
    // Stopping through arret records no reason, so without this test the unfinished work would be
    // returned as a success.
    if (fil_refuse)
        return traduire(
            "le système a refusé un fil de calcul de plus (mémoire ou nombre de processus épuisés)");
    return raison;
}

// The page pictures of the folder, sorted by name: pdf_png_tolvani*.png.
QStringList pages_du_dossier(const QString &repertoire)
{
    // The prefix loses its last character here, which makes the filter slightly wider than the
    // names nom_page_pdf builds. Sorting those by name gives the page order because their numbers
    // are padded with zeros: 00002 comes before 00010.
    return QDir(repertoire)
        .entryList({QLatin1String(fichier_travail::prefixe_page_pdf).chopped(1) + QStringLiteral("*.png")},
                   QDir::Files, QDir::Name);
}

Resultat interrompu()
{
    return Resultat::echec(traduire("traitement interrompu"));
}

// A failed tool can leave a file that is no picture, so existence is not enough: it must load and
// have a size. A loading error is logged and counts as a no.
bool image_lisible(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile())
        return false;
    const OperationVips operation;
    try {
        const VImage image = charger_en_memoire(chemin);
        return image.width() > 0 && image.height() > 0;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("Lecture de l'image du catalogue", erreur);
        return false;
    }
}

// Never show the preview of an earlier run as this one's: it goes first.
Resultat effacer_apercu(const QString &chemin)
{
    // A missing preview is a success, so a run may call this twice.
    if (QFileInfo::exists(chemin) && !QFile::remove(chemin))
        return Resultat::echec(traduire("l'aperçu précédent %1 n'a pas pu être effacé").arg(chemin));
    return Resultat::succes();
}

// The catalogue document and the converter, found when a run starts.
Resultat preparer(ParametresConversion &parametres, OutilConversion outil)
{
    // Fills in the folder, the document and the tool, and fails when the document or the tool is
    // not found. The path of the PDF is not set here: pdf_du_catalogue adds it.
    parametres.repertoire = repertoire_donnees();
    const auto document = chemin_catalogue_html();
    if (!document)
        return Resultat::echec(traduire("le document du catalogue est introuvable"));
    parametres.document = *document;
    const auto programme = emplacement_outil(outil, parametres.plateforme, dossiers_outils_du_processus());
    if (!programme)
        return Resultat::echec(traduire("%1 introuvable").arg(nom_outil(outil)));
    parametres.outil = *programme;
    return Resultat::succes();
}

} // namespace

QString nom_outil(OutilConversion outil)
{
    return outil == OutilConversion::Wkhtmltoimage ? QStringLiteral("wkhtmltoimage")
                                                   : QStringLiteral("wkhtmltopdf");
}

QString racine_recherche_outils()
{
    QMutexLocker garde(&verrou_racine());
    return racine_modifiable();
}

void definir_racine_recherche_outils(const QString &racine)
{
    QMutexLocker garde(&verrou_racine());
    racine_modifiable() = racine;
}

// Work already under way in en_parallele goes on with the copy it took at its start.
void definir_reglages_travail_pages(const ReglagesTravailPages &reglages)
{
    QMutexLocker garde(&verrou_racine());
    reglages_modifiables() = reglages;
}

DossiersOutils dossiers_outils_du_processus()
{
    // Gathered anew at each call, since the working directory and the search root can change
    // between runs.
    return {QDir::currentPath(), QCoreApplication::applicationDirPath(), racine_recherche_outils()};
}

QString recherche_outil_linux(const QString &racine, const QString &nom)
{
    return recherche_programme_installe_linux(nom, racine);
}

// Looks in one fixed place per platform and tool; only Linux then falls back on an installed
// program. The answer is empty when neither holds the file.
std::optional<QString> emplacement_outil(OutilConversion outil, Plateforme plateforme,
                                         const DossiersOutils &dossiers)
{
    const QString nom = nom_outil(outil);
    QString chemin;
    switch (plateforme) {
    case Plateforme::Windows:
        chemin = fichier_present(QDir(dossiers.repertoire_courant).filePath(nom + QStringLiteral(".exe")));
        break;
    case Plateforme::MacOS:
        chemin = fichier_present(
            QDir(dossiers.repertoire_courant).filePath(QStringLiteral("wkhtmltox_macos/") + nom));
        break;
    case Plateforme::Linux:
        // The two tools have different places: wkhtmltoimage is under the working directory,
        // wkhtmltopdf next to the program's own folder. For a program in /opt/app/bin, cleanPath
        // makes the latter /opt/app/wkhtmltox_linux/bin/wkhtmltopdf.
        chemin =
            outil == OutilConversion::Wkhtmltoimage
                ? fichier_present(
                      QDir(dossiers.repertoire_courant).filePath(QStringLiteral("wkhtmltox_linux/") + nom))
                : fichier_present(QDir(dossiers.repertoire_programme)
                                      .filePath(QStringLiteral("../wkhtmltox_linux/bin/") + nom));
        if (chemin.isEmpty())
            chemin = recherche_outil_linux(dossiers.racine_recherche, nom);
        break;
    }
    if (chemin.isEmpty())
        return std::nullopt;
    return QDir::cleanPath(chemin);
}

namespace {

// What a catalogue may make the converters do, on every platform: read the
// given local files only, run no script and reach no network (a comment is
// kept unescaped, and an exhibition file from someone else can carry one).
// Every connection goes through a proxy on a closed port that no ordinary
// user may open (below 1024).
QStringList arguments_confinement(const QStringList &lisibles)
{
    // The option takes a single path, so it is repeated: two readable files give --allow a --allow
    // b.
    QStringList arguments;
    for (const QString &chemin : lisibles)
        arguments << QStringLiteral("--allow") << chemin;
    return arguments << QStringLiteral("--disable-javascript") << QStringLiteral("--proxy")
                     << QStringLiteral("http://127.0.0.1:1");
}

} // namespace

// The result becomes the tool's --allow options: the document, the print rules if there are any,
// then the pictures lying directly in the document's folder, by name. Subfolders are not searched,
// so a picture there is not listed.
QStringList fichiers_lisibles(const QString &document, const QString &feuille_impression)
{
    QStringList lisibles{document};
    if (!feuille_impression.isEmpty())
        lisibles << feuille_impression;
    const QDir dossier = QFileInfo(document).absoluteDir();
    const OperationVips operation;
    for (const QString &nom : dossier.entryList(QDir::Files, QDir::Name)) {
        const QString chemin = dossier.filePath(nom);
        // The document already stands first in the list.
        if (QFileInfo(chemin) == QFileInfo(document))
            continue;
        try {
            (void)lire_entete(chemin);
            lisibles << chemin;
        } catch (const std::exception &) {
            // Not a picture the program reads: the tools may not read it either.
        }
    }
    return lisibles;
}

QStringList arguments_wkhtmltoimage(const QString &document, const QString &sortie,
                                    const QStringList &lisibles)
{
    QStringList arguments{QStringLiteral("--quiet"), QStringLiteral("--format"), QStringLiteral("jpeg")};
    // The options come before the two paths, which the tool tells apart by position: the input,
    // then the output.
    return arguments << arguments_confinement(lisibles) << document << sortie;
}

// page-break-inside applies to blocks, so each table row is made one in order to stay whole on a
// page. Its cells then become inline blocks, which keeps them side by side although the row is no
// longer laid out as a table row.
const char regles_impression_catalogue[] =
    "tr { display: block; page-break-inside: avoid; } td { display: inline-block; }\n";

// A failure here costs only the rules: convertir_html_en_pdf goes on with an empty path and makes
// the PDF without them. QSaveFile puts the file in place at commit, so a failed write does not
// leave half a style sheet under that name.
std::optional<QString> ecrire_feuille_impression(const QString &repertoire)
{
    const QString chemin =
        QDir(repertoire).filePath(QLatin1String(fichier_travail::feuille_impression_catalogue));
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly) || fichier.write(regles_impression_catalogue) < 0 ||
        !fichier.commit()) {
        diagnostic(QStringLiteral("Règles d'impression du catalogue non écrites : ") + chemin);
        return std::nullopt;
    }
    return chemin;
}

QStringList arguments_wkhtmltopdf(Plateforme plateforme, const QString &document, const QString &pdf,
                                  const QStringList &lisibles, const QString &feuille_impression)
{
    QStringList arguments;
    // Both lists ask for A4 landscape at 400 dots per inch with margins of 7 mm. The macOS one
    // uses short option names and has neither the custom header nor --no-outline; a change to the
    // page layout must be made in both.
    if (plateforme == Plateforme::MacOS) {
        arguments = QStringList{"--quiet", "--dpi", "400",       "--encoding", "utf-8", "--page-size",
                                "A4",      "-O",    "landscape", "-L",         "7mm",   "-R",
                                "7mm",     "-T",    "7mm",       "-B",         "7mm"};
    } else {
        arguments = QStringList{"--quiet",
                                "--encoding",
                                "UTF-8",
                                "--page-size",
                                "A4",
                                "--dpi",
                                "400",
                                "--orientation",
                                "Landscape",
                                "--custom-header",
                                "Accept-Encoding",
                                "gzip",
                                "--no-outline",
                                "--margin-top",
                                "7mm",
                                "--margin-left",
                                "7mm",
                                "--margin-right",
                                "7mm",
                                "--margin-bottom",
                                "7mm"};
    }
    arguments << arguments_confinement(lisibles);
    // The option is left out along with its value: alone, it would take the document's path for
    // the style sheet.
    if (!feuille_impression.isEmpty())
        arguments << QStringLiteral("--user-style-sheet") << feuille_impression;
    return arguments << document << pdf;
}

// Pages count from 0 in the code and from 1 in the names: n = 0 ends in 00001.png and n = 11 in
// 00012.png.
QString nom_page_pdf(int n)
{
    return QLatin1String(fichier_travail::prefixe_page_pdf) +
           QStringLiteral("%1.png").arg(n + 1, 5, 10, QLatin1Char('0'));
}

// Opens the file only for the count and closes it on return. Nothing means a missing or unreadable
// file; a count of 0 is passed on, and convertir_html_en_pdf refuses it.
std::optional<int> nombre_pages_pdf(const QString &pdf)
{
    if (!QFileInfo(pdf).isFile())
        return std::nullopt;
    DocumentMuPdf document;
    return document.ouvrir(pdf);
}

Resultat rasteriser_pdf(const QString &pdf, const QString &repertoire, const JetonAnnulation &annulation)
{
    QDir dossier(repertoire);
    // The next step takes every page it finds in the folder: after a run of 10 pages, one of 7
    // would otherwise keep pages 8 to 10. This comes before the PDF is opened, so an unreadable
    // PDF does not leave earlier pages behind either.
    for (const QString &nom : pages_du_dossier(repertoire))
        if (!dossier.remove(nom))
            return Resultat::echec(traduire("l'ancienne page %1 n'a pas pu être effacée").arg(nom));

    const auto pages = nombre_pages_pdf(pdf);
    if (!pages)
        return Resultat::echec(traduire("PDF illisible"));
    const OperationVips operation;
    // Each thread has its own MuPDF context and copy of the document: they share nothing.
    const QString raison = en_parallele<DocumentMuPdf>(
        *pages, annulation,
        [&pdf](QString &echec) {
            auto document = std::make_unique<DocumentMuPdf>();
            // An empty pointer with a reason is how a thread tells en_parallele that it cannot
            // work.
            if (!document->ouvrir(pdf)) {
                echec = traduire("PDF illisible");
                document.reset();
            }
            return document;
        },
        [&dossier](DocumentMuPdf &document, int n) {
            return rendre_page(document, n, dossier.filePath(nom_page_pdf(n)));
        });
    // Tested before raison: a cancelled run stops without a reason and would otherwise pass for a
    // success.
    if (annulation.annule())
        return interrompu();
    if (!raison.isEmpty())
        return Resultat::echec(raison);
    return Resultat::succes();
}

Resultat traitement_image_pour_visionnage(const QString &repertoire, const JetonAnnulation &annulation)
{
    const QDir dossier(repertoire);
    const QStringList pages = pages_du_dossier(repertoire);
    if (pages.isEmpty())
        return Resultat::echec(traduire("le PDF n'a donné aucune page"));
    const OperationVips operation;
    struct SansEtat
    {
    };
    // Each page framed in memory, then written over its file; kept for the strip.
    std::vector<VImage> cadres(size_t(pages.size()));
    const QString raison = en_parallele<SansEtat>(
        int(pages.size()), annulation, [](QString &) { return std::make_unique<SansEtat>(); },
        [&](SansEtat &, int k) {
            try {
                // The page has to be in memory before its own file is written over below. Each
                // thread fills only its own slot of a vector that already has its full size, so no
                // lock is needed.
                const VImage page = sans_alpha(vers_srgb(charger_en_memoire(dossier.filePath(pages[k]))));
                // With 10 pixels on every side, a page of 1137 by 804 becomes a frame of 1157 by
                // 824.
                cadres[size_t(k)] = page.embed(
                    marge_cadre, marge_cadre, page.width() + 2 * marge_cadre, page.height() + 2 * marge_cadre,
                    VImage::option()->set("extend", VIPS_EXTEND_BACKGROUND)->set("background", gris_cadre));
                enregistrer_png(cadres[size_t(k)], dossier.filePath(nom_page_pdf(k)));
                return QString();
            } catch (const std::exception &erreur) {
                diagnostiquer_echec_image("Aperçu du PDF", erreur);
                return traduire("la page %1 n'a pas pu être encadrée").arg(k + 1);
            }
        });
    if (annulation.annule())
        return interrompu();
    if (!raison.isEmpty())
        return Resultat::echec(raison);

    // Called on the calling thread with every worker joined and no mutex held. Whatever it changes
    // in the folder is seen by the listing that follows.
    if (const ReglagesTravailPages reglages = reglages_travail_pages(); reglages.apres_cadrage)
        reglages.apres_cadrage();
    // The pages as they now stand in the folder: the frames just made, unless
    // the folder changed meanwhile.
    QStringList encadrees;
    for (int k = 0; k < pages.size(); ++k)
        encadrees << nom_page_pdf(k);
    const QStringList presentes = pages_du_dossier(repertoire);
    if (presentes.isEmpty())
        return Resultat::echec(
            traduire("les pages du PDF ont disparu du dossier %1 avant l'aperçu").arg(repertoire));

    try {
        // When the names match, the frames still in memory are used without reading the files
        // again. Otherwise the folder decides: all its pages are loaded, so a page that has gone
        // is left out and an added one is taken in.
        if (presentes != encadrees) {
            cadres.clear();
            for (const QString &nom : presentes)
                cadres.push_back(charger_en_memoire(dossier.filePath(nom)));
        }
        // The narrowest frame sets the width of the strip, so frames are only ever reduced.
        // front() is valid because presentes is not empty.
        int largeur = cadres.front().width();
        for (const VImage &cadre : cadres)
            largeur = std::min(largeur, cadre.width());
        int hauteur_totale = 0;
        for (VImage &cadre : cadres) {
            if (cadre.width() > largeur) {
                // A frame of 1000 by 750 brought to a width of 800 gets 750 / 1000 * 800 = 600
                // rows. VIPS_SIZE_FORCE makes both sides exact instead of fitting the frame inside
                // them, and a very flat frame keeps 1 row where rounding down would give 0.
                const int hauteur = int(double(cadre.height()) / cadre.width() * largeur);
                cadre = cadre.thumbnail_image(
                    largeur,
                    VImage::option()->set("height", std::max(1, hauteur))->set("size", VIPS_SIZE_FORCE));
            }
            hauteur_totale += cadre.height();
        }
        const VImage &premiere = cadres.front();
        // The empty strip takes its bands, format and interpretation from the first frame, so that
        // it matches the frames inserted into it.
        VImage bande =
            VImage::black(largeur, hauteur_totale, VImage::option()->set("bands", premiere.bands()))
                .cast(premiere.format())
                .copy(VImage::option()->set("interpretation", premiere.interpretation()));
        // y is the row where the next frame starts: heights of 824 and 600 put the second frame at
        // row 824 in a strip of 1424.
        int y = 0;
        for (const VImage &cadre : cadres) {
            bande = bande.insert(cadre, 0, y);
            y += cadre.height();
        }
        // The last look before writing: a run cancelled by now leaves no strip.
        if (annulation.annule())
            return interrompu();
        enregistrer_png(bande, dossier.filePath(QLatin1String(fichier_travail::pdf_png_final)));
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("Aperçu du PDF", erreur);
        return Resultat::echec(traduire("l'aperçu des pages du PDF n'a pas pu être préparé"));
    }
    return Resultat::succes();
}

// Expects the folder, document and tool to be filled in, as preparer does, and a token that is not
// null, since it is read without a test.
Resultat convertir_html_en_image(const ParametresConversion &parametres,
                                 const std::shared_ptr<JetonAnnulation> &annulation)
{
    const QString sortie =
        QDir(parametres.repertoire).filePath(QLatin1String(fichier_travail::html_vers_image));
    if (const Resultat efface = effacer_apercu(sortie); !efface)
        return efface;

    CommandeExterne commande;
    commande.programme = parametres.outil;
    commande.arguments =
        arguments_wkhtmltoimage(parametres.document, sortie, fichiers_lisibles(parametres.document));
    commande.repertoire_travail = parametres.repertoire;
    commande.delai_ms = parametres.delai_ms;
    const ResultatProcessus resultat = lanceur_processus().executer(commande, annulation);
    // Tested before the picture is judged, so a cancelled run keeps no picture even if the tool
    // had time to finish one.
    if (annulation->annule()) {
        QFile::remove(sortie);
        return interrompu();
    }
    // The tool may fail on a detail after writing a good picture, or succeed
    // without writing one: the picture decides.
    if (image_lisible(sortie))
        return Resultat::succes();
    QFile::remove(sortie);
    // The tool's own reason comes first; the general sentence serves when it has none, as the
    // failure must still be explained.
    const QString raison = resultat.raison(nom_outil(OutilConversion::Wkhtmltoimage));
    return Resultat::echec(raison.isEmpty() ? traduire("wkhtmltoimage n'a écrit aucune image lisible")
                                            : raison);
}

Resultat convertir_html_en_pdf(const ParametresConversion &parametres,
                               const std::shared_ptr<JetonAnnulation> &annulation)
{
    // A path made only of spaces counts as none. This is tested first because the temporary file
    // below takes its folder from this path.
    if (parametres.chemin_pdf.trimmed().isEmpty())
        return Resultat::echec(traduire("aucun fichier PDF n'a été choisi"));
    const QString bande = QDir(parametres.repertoire).filePath(QLatin1String(fichier_travail::pdf_png_final));
    if (const Resultat efface = effacer_apercu(bande); !efface)
        return efface;

    // Written beside the user's file and renamed once whole and readable;
    // removed on every other way out.
    FichierProvisoire provisoire(parametres.chemin_pdf);
    if (provisoire.nom().isEmpty())
        return Resultat::echec(traduire("impossible d'écrire dans le dossier %1")
                                   .arg(QFileInfo(parametres.chemin_pdf).absolutePath()));
    const QString nom_provisoire = provisoire.nom();

    CommandeExterne commande;
    commande.programme = parametres.outil;
    // Written before fichiers_lisibles is called, because the tool needs permission to read the
    // style sheet too.
    const QString feuille = ecrire_feuille_impression(parametres.repertoire).value_or(QString());
    commande.arguments = arguments_wkhtmltopdf(parametres.plateforme, parametres.document, nom_provisoire,
                                               fichiers_lisibles(parametres.document, feuille), feuille);
    commande.repertoire_travail = parametres.repertoire;
    commande.delai_ms = parametres.delai_ms;
    const ResultatProcessus resultat = lanceur_processus().executer(commande, annulation);
    if (annulation->annule())
        return interrompu();
    // The tool fails on a detail it may not fetch (a picture of the network or
    // outside the folder) after writing a good PDF: once it has ended by
    // itself, the PDF decides, as the picture does for wkhtmltoimage. A tool
    // stopped or crashed may have left a cut PDF that MuPDF would mend.
    const bool fini_de_lui_meme = resultat.etat == ResultatProcessus::Etat::Termine;
    // A tool that did not end by itself gives no page count, so its file is refused below without
    // being opened.
    const auto pages = fini_de_lui_meme ? nombre_pages_pdf(nom_provisoire) : std::nullopt;
    if (!pages || *pages < 1) {
        const QString raison = resultat.raison(nom_outil(OutilConversion::Wkhtmltopdf));
        return Resultat::echec(raison.isEmpty() ? traduire("PDF illisible") : raison);
    }
    if (annulation->annule())
        return interrompu();
    // Up to this point an earlier PDF of the user's is untouched, and each return above lets the
    // temporary be removed by its destructor.
    if (const std::error_code erreur = remplacer_par(nom_provisoire, parametres.chemin_pdf))
        return Resultat::echec(traduire("le PDF n'a pas pu être placé à %1 (%2)")
                                   .arg(parametres.chemin_pdf, QString::fromStdString(erreur.message())));
    provisoire.garder();

    // The PDF is now in place under its final name, which is the one to read. A failure or a
    // cancellation from here on concerns the preview alone: it is returned as the result, but the
    // PDF stays.
    const Resultat pages_rendues = rasteriser_pdf(parametres.chemin_pdf, parametres.repertoire, *annulation);
    if (!pages_rendues)
        return pages_rendues;
    return traitement_image_pour_visionnage(parametres.repertoire, *annulation);
}

namespace {

Resultat image_du_catalogue(const std::shared_ptr<JetonAnnulation> &annulation)
{
    ParametresConversion parametres;
    // Erased before the tool is looked for: if the document or the tool is missing, the run ends
    // in preparer, and the old picture would still be there. Each later step runs only if the one
    // before succeeded, so the first failure is the one returned.
    Resultat resultat = effacer_apercu(chemin_donnees(QLatin1String(fichier_travail::html_vers_image)));
    if (resultat)
        resultat = preparer(parametres, OutilConversion::Wkhtmltoimage);
    if (resultat)
        resultat = convertir_html_en_image(parametres, annulation);
    return resultat;
}

Resultat pdf_du_catalogue(const std::shared_ptr<JetonAnnulation> &annulation)
{
    ParametresConversion parametres;
    Resultat resultat = effacer_apercu(chemin_donnees(QLatin1String(fichier_travail::pdf_png_final)));
    if (resultat)
        resultat = preparer(parametres, OutilConversion::Wkhtmltopdf);
    if (resultat) {
        // A path that was not stored becomes an empty one, which convertir_html_en_pdf refuses
        // with its own message.
        parametres.chemin_pdf = lire_texte(QLatin1String(cle::chemin_sauv_pdf)).value_or(QString());
        resultat = convertir_html_en_pdf(parametres, annulation);
    }
    return resultat;
}

} // namespace

// The base class receives the failure message and image_du_catalogue, which holds the whole run;
// nothing else is set up here.
CalculThreadHtmlImg::CalculThreadHtmlImg(QObject *parent)
    : TravailConversionHtml(message_echec_image, image_du_catalogue, parent)
{
}

// Searches only for an installed program under the current search root. The fixed folders are
// tried by emplacement_outil, not here.
QString CalculThreadHtmlImg::recherche_installation_wkhtmltoimg_linux(const QString &name)
{
    return recherche_outil_linux(racine_recherche_outils(), name);
}

// Differs from the picture's class by its message and by pdf_du_catalogue, whose run also includes
// the page pictures and the strip.
CalculThreadHtmlPDF::CalculThreadHtmlPDF(QObject *parent)
    : TravailConversionHtml(message_echec_pdf, pdf_du_catalogue, parent)
{
}

// The same search as for wkhtmltoimage: the name passed in decides which program is looked for.
QString CalculThreadHtmlPDF::recherche_installation_wkhtmltopdf_linux(const QString &name)
{
    return recherche_outil_linux(racine_recherche_outils(), name);
}
