#include "chemin_data_ressources.h"
#include "diagnostics.h"
#include "initialisation_vips.h"
#include "mesure_demarrage.h"
#include "tas_memoire.h"
#include "tolvani_gui.h"
#include "traduction.h"
#include "travaux_en_cours.h"
#include "verrou_donnees.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <vips/vips8>

int main(int argc, char *argv[])
{
    // An installed program finds its resources and catalogues beside its
    // executable; from its build folder, in the working directory.
    const QString dossier = dossier_executable(argc > 0 ? argv[0] : nullptr);
    definir_base_installee(base_ressources_installee(dossier), catalogues_installes(dossier));

    const QString nom_locale = QLocale::system().name();
    diagnostic(nom_locale);
    initialiser_catalogue(nom_locale);

    // Before any thread allocates: libvips' workers would otherwise each keep
    // a heap arena the size of a treatment.
    limiter_arenes_tas();
    if (!initialiser_vips(argv[0]))
        vips_error_exit(nullptr);

    QApplication application(argc, argv);
    // Installed before the window is built: the widgets take Qt's texts
    // (the loading tab's side bar, its buttons) when they are created.
    QTranslator traducteur_qt;
#if defined(Q_OS_WIN)
    if (traducteur_qt.load(QStringLiteral("qtBase_") + nom_locale,
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&traducteur_qt);
#elif !defined(Q_OS_MACOS)
    if (traducteur_qt.load(QStringLiteral("qt_") + langue_du_locale(nom_locale),
                           QLibraryInfo::location(QLibraryInfo::TranslationsPath)))
        application.installTranslator(&traducteur_qt);
#endif
    // Before the window: its start-up clears working files and offers the
    // autosave back, which belong to the program already running, if any.
    if (!demarrage_autorise())
        return 1;
    int code = 0;
    {
        TOLVANI_GUI fenetre;
        mesurer_premier_affichage(&fenetre);
        fenetre.show();

        code = application.exec();
        // The window was closed: stop what still runs beside it before leaving.
        annuler_travaux_en_cours(3000);
    }
    // Only now may the copy a restart started take the data folder.
    liberer_verrou_donnees();
    return code;
}
