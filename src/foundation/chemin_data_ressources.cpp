#include "chemin_data_ressources.h"

#include <QDir>
#include <QFileInfo>

// Paths from the executable's folder to the installed data, set by the build
// from the installation layout.
#ifndef TOLVANI_RESSOURCES_DEPUIS_BIN
#define TOLVANI_RESSOURCES_DEPUIS_BIN "../share/tolvani"
#endif
#ifndef TOLVANI_CATALOGUES_DEPUIS_BIN
#define TOLVANI_CATALOGUES_DEPUIS_BIN "../share/locale"
#endif

namespace {

// Set once at start, before any thread reads it.
QString base_installee;
QString catalogues_installee;

} // namespace

QString chemin_ressources(const QString &chemin_relatif)
{
    // Run from its build folder, the program takes its resources from the
    // working directory; installed, from its own data folder.
    const QString base = base_installee.isEmpty() ? QDir::currentPath() : base_installee;
    return QDir::toNativeSeparators(base + QLatin1Char('/') + chemin_relatif);
}

QString ressource_tolvani(const QString &nom_fichier)
{
    return chemin_ressources(QStringLiteral("ressources_tolvani/") + nom_fichier);
}

QString dossier_catalogues()
{
    if (!catalogues_installee.isEmpty())
        return catalogues_installee;
    return QDir::current().absoluteFilePath(QStringLiteral("locale"));
}

QString base_ressources_installee(const QString &dossier_executable)
{
    if (dossier_executable.isEmpty())
        return {};
    const QString base =
        QDir::cleanPath(dossier_executable + QLatin1Char('/') + QLatin1String(TOLVANI_RESSOURCES_DEPUIS_BIN));
    if (!QFileInfo(base + QStringLiteral("/ressources_tolvani")).isDir())
        return {};
    return base;
}

QString catalogues_installes(const QString &dossier_executable)
{
    return QDir::cleanPath(dossier_executable + QLatin1Char('/') +
                           QLatin1String(TOLVANI_CATALOGUES_DEPUIS_BIN));
}

void definir_base_installee(const QString &base, const QString &catalogues)
{
    base_installee = base;
    catalogues_installee = base.isEmpty() ? QString() : catalogues;
}

QString dossier_executable(const char *argv0)
{
    // The kernel's link names the executable even when it was found on PATH.
    const QFileInfo lien(QStringLiteral("/proc/self/exe"));
    if (lien.exists())
        return QFileInfo(lien.canonicalFilePath()).absolutePath();
    if (!argv0)
        return {};
    return QFileInfo(QString::fromLocal8Bit(argv0)).absolutePath();
}
