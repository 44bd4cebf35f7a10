// Runs one artwork treatment on the given files and exits, so that a shell
// loop can time whole processes beside ImageMagick. The time of the
// treatment alone (libvips started) goes to standard error. With -r N the
// treatment runs N times in the same process: the first run pays for the
// fresh process (memory first touched, libraries' first use), the median of
// the others is what a long-running program like TolVani sees.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "gif_anime.h"
#include "initialisation_vips.h"
#include "redimensionnement_oeuvre.h"
#include "traitement_image_oeuvre.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// Prints the help to standard error and gives back 2, so that main can return the call itself; a
// treatment that fails ends with 1, and a calling script can tell the two apart.
int usage()
{
    std::fputs("usage: tolvani-bench [-r N] shrink IN SIZE OUT\n"
               "       tolvani-bench [-r N] frame IN OUT [MOULDING BAND]\n"
               "       tolvani-bench [-r N] glass IN OUT [WIDTH HEIGHT]\n"
               "       tolvani-bench [-r N] reflect IN REFLECTION OUT [INDEX INTENSITY]\n"
               "       tolvani-bench [-r N] reflect-recut IN REFLECTION OUT\n"
               "       tolvani-bench [-r N] frame-reflect IN REFLECTION OUT\n"
               "       tolvani-bench [-r N] gif CAPTURE OFFSET FPS OUT\n"
               "The reflection strips are cut into the data directory, as the program does; a process\n"
               "cuts a wall's image again only when the image or the strip files changed, while\n"
               "reflect-recut removes the strips first, as after a change of wall.\n"
               "gif copies CAPTURE (a 2520 x 720 wall capture) into the data directory, then runs the\n"
               "animated GIF worker's whole job: JPEG capture, JPEG frames written, read back, GIF.\n",
               stderr);
    return 2;
}

// The whole text has to be a number: "12" gives 12, while "12px" or an empty text gives defaut. A
// negative number is accepted as it stands.
int entier(const char *texte, int defaut)
{
    bool ok = false;
    const int valeur = QString::fromLocal8Bit(texte).toInt(&ok);
    return ok ? valeur : defaut;
}

// The picture copied to OUT, then the reflection blended into OUT in place.
bool refleter(const QString &entree, const QString &reflet, const QString &sortie, int index, int intensite,
              bool recouper = false)
{
    // With the strips gone, the cutting below cannot reuse them, so its cost is part of each timed
    // run. Removing a strip that does not exist does nothing.
    if (recouper)
        for (int n = 1; n <= Traitement_Image_Oeuvre::nbre_ouvres; ++n)
            QFile::remove(chemin_donnees(nom_bande_reflet(n)));
    // QFile::copy refuses to write over an existing file, so without this removal the second run
    // of -r N would fail.
    QFile::remove(sortie);
    if (!QFile::copy(entree, sortie))
        return false;
    // The fixed seed gives the same random sequence on each run, so repetitions do the same work
    // and can be compared.
    QRandomGenerator hasard(1);
    return decouper_bandes_reflet(reflet, repertoire_donnees(), Traitement_Image_Oeuvre::nbre_ouvres) &&
           melanger_bande_reflet(sortie, repertoire_donnees(), index, intensite, hasard);
}

} // namespace

int main(int argc, char *argv[])
{
    const auto debut = std::chrono::steady_clock::now();
    int repetitions = 1;
    // The option is dropped by moving argv on by two. After "-r 5 shrink a.jpg 800 b.jpg", argv[1]
    // is "shrink" and argv[2] is "a.jpg", the same indexes as without the option.
    if (argc >= 3 && QByteArray(argv[1]) == "-r") {
        // Zero, a negative count or an unreadable one becomes 1, so the loop below runs at least
        // once and durees.front() exists.
        repetitions = std::max(1, entier(argv[2], 1));
        argv += 2;
        argc -= 2;
    }
    if (argc < 4)
        return usage();
    if (!initialiser_vips(argv[0]))
        return 1;
    QDir().mkpath(repertoire_donnees());

    const QString operation = QString::fromLocal8Bit(argv[1]);
    // Relative names are taken in the working folder, not in the data directory.
    const auto fichier = [&](int i) {
        return i < argc ? QFileInfo(QString::fromLocal8Bit(argv[i])).absoluteFilePath() : QString();
    };
    const auto opt = [&](int i, int defaut) { return i < argc ? entier(argv[i], defaut) : defaut; };

    // Chosen once here, then called for each run. The lambdas hold references to main's own
    // variables, which is valid because they are called only within main.
    std::function<bool()> traitement;
    // An operation given too few arguments matches no branch and ends in the last else: "shrink
    // a.jpg 800" leaves argc at 4 and prints the usage.
    if (operation == "shrink" && argc >= 5)
        traitement = [&] {
            return redimensionnement_image_oeuvre(fichier(2), opt(3, 950), fichier(4)).has_value();
        };
    else if (operation == "frame")
        traitement = [&] { return encadrer_image(fichier(2), fichier(3), opt(4, 24), opt(5, 8)); };
    else if (operation == "glass")
        traitement = [&] {
            return ajouter_bordure_sous_verre(fichier(2), fichier(3), {0, 0, 0}, opt(4, 20), opt(5, 20));
        };
    else if (operation == "reflect" && argc >= 5)
        traitement = [&] { return refleter(fichier(2), fichier(3), fichier(4), opt(5, 0), opt(6, 44)); };
    else if (operation == "reflect-recut" && argc >= 5)
        traitement = [&] { return refleter(fichier(2), fichier(3), fichier(4), 0, 44, true); };
    else if (operation == "frame-reflect" && argc >= 5)
        traitement = [&] {
            // The frame is drawn from OUT onto OUT, so it must come after the blend; && skips it
            // when the reflection failed.
            return refleter(fichier(2), fichier(3), fichier(4), 0, 44) &&
                   encadrer_image(fichier(4), fichier(4), 24, 8);
        };
    else if (operation == "gif" && argc >= 6) {
        // The capture is put in place once, before the clock of the runs starts: its copy counts
        // in start_ms, not in operation_ms.
        const QString capture = chemin_donnees(QLatin1String(fichier_travail::capture_scene));
        QFile::remove(capture);
        if (!QFile::copy(fichier(2), capture))
            return 1;
        traitement = [&] {
            const JetonAnnulation jeton;
            const Resultat r =
                produire_gif_anime({repertoire_donnees(), opt(3, 10), opt(4, 15), fichier(5)}, jeton);
            if (!r)
                std::fprintf(stderr, "%s\n", r.raison().toLocal8Bit().constData());
            return r.reussi();
        };
    } else
        return usage();

    using ms = std::chrono::duration<double, std::milli>;
    const auto pret = std::chrono::steady_clock::now();
    std::vector<double> durees;
    bool reussi = true;
    // A failure stops the repetitions, but the failed run's time is still recorded before the loop
    // tests reussi again.
    for (int n = 0; n < repetitions && reussi; ++n) {
        const auto avant = std::chrono::steady_clock::now();
        reussi = traitement();
        durees.push_back(ms(std::chrono::steady_clock::now() - avant).count());
    }
    std::fprintf(stderr, "start_ms=%.1f operation_ms=%.1f", ms(pret - debut).count(), durees.front());
    if (durees.size() > 1) {
        std::vector<double> suivantes(durees.begin() + 1, durees.end());
        std::sort(suivantes.begin(), suivantes.end());
        const size_t m = suivantes.size();
        // An even count takes the mean of the two middle values: 8, 9, 11 and 20 give (9 + 11) / 2
        // = 10. With three values, the one at index 1 is taken.
        const double mediane = m % 2 ? suivantes[m / 2] : (suivantes[m / 2 - 1] + suivantes[m / 2]) / 2;
        std::fprintf(stderr, " warm_median_ms=%.1f", mediane);
    }
    std::fputc('\n', stderr);
    return reussi ? 0 : 1;
}
