// The PDF export of a catalogue, step by step, for bench/pdf.sh:
//   catalogue [N]      writes a catalogue of N artworks (default 20) into the data
//                      folder as the export page leaves it: the wall capture, the
//                      artwork copies (photo-like JPEGs of 1800 to 2600 pixels) and
//                      the document, thumbnails 200 pixels wide;
//   pdf OUT            runs wkhtmltopdf on it as the PDF worker does;
//   apercu PDF         renders the pages of PDF, frames and stacks them, as the
//                      PDF worker does after wkhtmltopdf.
// Each prints its time on standard error (apercu: both halves apart).

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "initialisation_vips.h"
#include "processus_externe.h"
#include "tolvani_conversion_html.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <vips/vips8>

namespace {

using ms = std::chrono::duration<double, std::milli>;

// Processor time of the whole process so far, every thread, user and system.
double processeur_ms()
{
    rusage usage{};
    // RUSAGE_SELF leaves out child processes, so the work of an external tool is not in this
    // figure.
    getrusage(RUSAGE_SELF, &usage);
    // Seconds and microseconds are joined in milliseconds: 2 s and 500000 µs give 2500.
    const auto en_ms = [](const timeval &t) { return t.tv_sec * 1000.0 + t.tv_usec / 1000.0; };
    return en_ms(usage.ru_utime) + en_ms(usage.ru_stime);
}

// Returns 2, which main passes on as the exit code, apart from the 1 of an operation that failed.
int usage()
{
    std::fputs("usage: tolvani-bench-pdf catalogue [N]\n"
               "       tolvani-bench-pdf pdf OUT.pdf\n"
               "       tolvani-bench-pdf apercu PDF\n",
               stderr);
    return 2;
}

// libvips picks the file format from the suffix of the path; Q is the quality handed to that
// writer.
void ecrire(const vips::VImage &image, const QString &chemin, int qualite = 90)
{
    image.write_to_file(QFile::encodeName(chemin).constData(), vips::VImage::option()->set("Q", qualite));
}

// Photo-like: three smooth colour fields and some grain, so JPEG and the PDF
// filters have real work.
vips::VImage photo(int largeur, int hauteur, int graine)
{
    // Each picture takes three seeds of its own, so no two fields repeat: graine 1 uses 3, 4 and
    // 5, graine 2 uses 6, 7 and 8.
    const auto champ = [&](int cellule, int decalage) {
        return vips::VImage::perlin(largeur, hauteur,
                                    vips::VImage::option()
                                        ->set("cell_size", cellule)
                                        ->set("uchar", true)
                                        ->set("seed", graine * 3 + decalage));
    };
    const vips::VImage grain =
        vips::VImage::gaussnoise(largeur, hauteur, vips::VImage::option()->set("sigma", 8)->set("mean", 0));
    // Adding the grain gives floating-point pixels that can leave the 0 to 255 range; the cast
    // clips them back to bytes. The copy then only labels the three bands as sRGB, without
    // converting any value.
    return (champ(300, 0).bandjoin(champ(200, 1)).bandjoin(champ(150, 2)) + grain)
        .cast(VIPS_FORMAT_UCHAR)
        .copy(vips::VImage::option()->set("interpretation", VIPS_INTERPRETATION_sRGB));
}

// Writes the wall capture and every artwork file first, and the document that lists them last. The
// result is that of the document alone.
bool catalogue(int nombre)
{
    ecrire(photo(2520, 720, 0), chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
    DonneesCatalogue donnees;
    donnees.commentaire_exposition =
        QStringLiteral("Exposition d'été : vingt œuvres à découvrir, du plus clair "
                       "au plus sombre, sur le mur de la galerie.");
    for (int i = 0; i < nombre; ++i) {
        // The sizes vary with i but are the same at each run, and mix landscape with portrait: i =
        // 0 gives 1800 x 1200, i = 9 gives 1873 x 2379.
        const int largeur = 1800 + (i * 97) % 800;
        const int hauteur = 1200 + (i * 131) % 1400;
        OeuvreCatalogue oeuvre;
        // Numbers are padded to two digits, as in oeuvre_01.jpg, and simply grow to three from 100
        // on.
        oeuvre.nom_fichier = QStringLiteral("oeuvre_%1.jpg").arg(i + 1, 2, 10, QLatin1Char('0'));
        ecrire(photo(largeur, hauteur, i + 1), chemin_donnees(oeuvre.nom_fichier));
        oeuvre.commentaire =
            QStringLiteral(
                "Œuvre n° %1 : huile sur toile, cadre doré à la feuille, prêtée par un collectionneur "
                "privé. Élève de l'atelier, l'artiste y a travaillé près de deux ans.")
                .arg(i + 1);
        oeuvre.position = i;
        // The height follows the picture's proportions, cut to a whole pixel: 1800 x 1200 has a
        // ratio of 1.5, hence 200 x 133. Without the cast to double the ratio would be a whole
        // number, 1, and the thumbnail a square.
        oeuvre.taille_vignette = QSize(200, int(200 / (double(largeur) / hauteur)));
        donnees.oeuvres << oeuvre;
    }
    return Tolvani_Conversion_Html(donnees).ecrit();
}

// Gathers the paths in a ParametresConversion, turns them into a command line and runs it. The
// platform and the time limit keep the values that structure starts with.
bool pdf(const QString &sortie)
{
    ParametresConversion parametres;
    parametres.repertoire = repertoire_donnees();
    parametres.document = chemin_catalogue_html().value_or(QString());
    parametres.outil =
        emplacement_outil(OutilConversion::Wkhtmltopdf, plateforme_courante(), dossiers_outils_du_processus())
            .value_or(QString());
    parametres.chemin_pdf = sortie;
    CommandeExterne commande;
    commande.programme = parametres.outil;
    // The print sheet is written before the arguments are built, because its path goes both into
    // the list of readable files and into the command itself.
    const QString feuille = ecrire_feuille_impression(parametres.repertoire).value_or(QString());
    commande.arguments = arguments_wkhtmltopdf(parametres.plateforme, parametres.document, sortie,
                                               fichiers_lisibles(parametres.document, feuille), feuille);
    commande.repertoire_travail = parametres.repertoire;
    commande.delai_ms = parametres.delai_ms;
    // The token is created here and kept by no one else in this function, so nothing here cancels
    // the run.
    const ResultatProcessus resultat =
        lanceur_processus().executer(commande, std::make_shared<JetonAnnulation>());
    if (!resultat.reussi())
        std::fprintf(stderr, "%s\n",
                     resultat.raison(QStringLiteral("wkhtmltopdf")).toLocal8Bit().constData());
    return resultat.reussi();
}

bool apercu(const QString &pdf)
{
    const JetonAnnulation jeton;
    const auto debut = std::chrono::steady_clock::now();
    const Resultat pages = rasteriser_pdf(pdf, repertoire_donnees(), jeton);
    const auto milieu = std::chrono::steady_clock::now();
    // When rasterising fails, stacking is skipped and the first result is carried on, so the
    // reason printed below is that of the step that failed.
    const Resultat bande = pages ? traitement_image_pour_visionnage(repertoire_donnees(), jeton) : pages;
    const auto fin = std::chrono::steady_clock::now();
    if (!bande) {
        std::fprintf(stderr, "%s\n", bande.raison().toLocal8Bit().constData());
        return false;
    }
    // Pages are counted once both halves have been timed, so the count weighs on neither. The text
    // ends without a line break: main completes the same line with its own figures.
    std::fprintf(stderr, "pages=%d rasterise_ms=%.1f frame_stack_ms=%.1f ", nombre_pages_pdf(pdf).value_or(0),
                 ms(milieu - debut).count(), ms(fin - milieu).count());
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    // Taken before anything else, so that start_ms covers the start of Qt and of libvips.
    const auto debut = std::chrono::steady_clock::now();
    QCoreApplication application(argc, argv);
    if (argc < 2)
        return usage();
    if (!initialiser_vips(argv[0]))
        return 1;
    QDir().mkpath(repertoire_donnees());
    const QByteArray operation = argv[1];
    // Paths are made absolute from the current folder, since the pdf command runs with the data
    // folder as its working directory. The caller must have checked that argument i exists.
    const auto fichier = [&](int i) { return QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath(); };

    const auto pret = std::chrono::steady_clock::now();
    const double processeur_pret = processeur_ms();
    bool reussi = false;
    // A count that is not a number reads as 0 and gives a catalogue without artworks. An operation
    // that lacks its path falls through to the usage text.
    if (operation == "catalogue")
        reussi = catalogue(argc >= 3 ? QByteArray(argv[2]).toInt() : 20);
    else if (operation == "pdf" && argc >= 3)
        reussi = pdf(fichier(2));
    else if (operation == "apercu" && argc >= 3)
        reussi = apercu(fichier(2));
    else
        return usage();
    const auto fin = std::chrono::steady_clock::now();
    // The times are printed even when the operation failed. Processor time adds up all threads, so
    // it can exceed the elapsed time.
    std::fprintf(stderr, "start_ms=%.1f operation_ms=%.1f operation_cpu_ms=%.1f\n", ms(pret - debut).count(),
                 ms(fin - pret).count(), processeur_ms() - processeur_pret);
    return reussi ? 0 : 1;
}
