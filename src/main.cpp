#include "initialisation_vips.h"
#include "tolvani_gui.h"
#include "traduction.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <iostream>
#include <vips/vips8>

int main(int argc, char *argv[])
{
    const QString nom_locale = QLocale::system().name();
    std::cout << nom_locale.toStdString() << std::endl;
    initialiser_catalogue(nom_locale);

    if (!initialiser_vips(argv[0]))
        vips_error_exit(nullptr);

    QApplication application(argc, argv);
    TOLVANI_GUI fenetre;
    fenetre.show();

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
    return application.exec();
}
