// Draws every picture the program loads from ressources_tolvani and
// ressources_velk, and a contact sheet of them all, into the program folder.

#include "generateur.h"

#include <QCommandLineParser>
#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRunnable>
#include <QThreadPool>

#include <cstdio>
#include <vips/vips8>

namespace {
// Set once in main, before generer_icones: famille_icones keeps the first family name it obtains,
// so a later change would have no effect.
QString police_icones;
}

// icones.cpp declares this function itself rather than through a header, so both signatures must
// be changed together.
QString chemin_police_icones()
{
    return police_icones;
}

int main(int argc, char *argv[])
{
    if (VIPS_INIT(argv[0]))
        vips_error_exit(nullptr);
    QGuiApplication application(argc, argv);
    QCommandLineParser analyse;
    analyse.addHelpOption();
    const QCommandLineOption sortie(QStringLiteral("sortie"), QStringLiteral("Dossier du programme."),
                                    QStringLiteral("dossier"));
    const QCommandLineOption manifeste(
        QStringLiteral("manifeste"), QStringLiteral("Manifeste des décorations."), QStringLiteral("fichier"));
    const QCommandLineOption openclipart(QStringLiteral("openclipart"),
                                         QStringLiteral("Racine des dessins openclipart."),
                                         QStringLiteral("dossier"));
    const QCommandLineOption police(QStringLiteral("police-icones"), QStringLiteral("Police Material Icons."),
                                    QStringLiteral("fichier"));
    analyse.addOptions({sortie, manifeste, openclipart, police});
    // Prints the help or reports an unknown option and leaves the program by itself in those
    // cases.
    analyse.process(application);
    if (!analyse.isSet(sortie) || !analyse.isSet(manifeste)) {
        std::fprintf(stderr, "--sortie et --manifeste sont obligatoires\n");
        return 2;
    }
    police_icones = analyse.value(police);
    const QDir dossier(analyse.value(sortie));
    Registre registre(dossier.filePath(QStringLiteral("ressources_tolvani")),
                      dossier.filePath(QStringLiteral("ressources_velk")));

    QElapsedTimer chrono;
    chrono.start();
    QThreadPool *ouvriers = QThreadPool::globalInstance();
    // Fonts are loaded once, on this thread, before the workers draw with them.
    generer_icones(registre);
    generer_logos_et_divers(registre);
    // The workers hold registre by reference and fill it while the decorations are drawn on this
    // thread, so it must outlive them.
    ouvriers->start(QRunnable::create([&] { generer_murs(registre); }));
    ouvriers->start(QRunnable::create([&] { generer_reflets(registre); }));
    const bool decorations_ok =
        generer_decorations(registre, analyse.value(manifeste), analyse.value(openclipart));
    // The sheet and the count below need the pictures of both workers, so nothing may read the
    // registry for them before this wait.
    ouvriers->waitForDone();
    generer_planche_contact(registre, dossier.filePath(QStringLiteral("planche_contact_ressources.png")));
    std::printf("%d images de ressources en %.1f s\n", static_cast<int>(registre.vignettes().size()),
                chrono.elapsed() / 1000.0);
    // Comes after the wait, so that no worker is still running when libvips closes.
    vips_shutdown();
    // Gives 0 only if no failure was counted and the decorations succeeded; 1 means a failed run,
    // 2 above a missing option.
    return registre.echecs() == 0 && decorations_ok ? 0 : 1;
}
