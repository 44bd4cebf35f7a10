/*
 * Finds an installed program by walking the folders below a root level by level, and a browser by
 * trying a fixed list of names in turn. Each name gets a complete walk of its own, so the order of
 * the list outranks depth: a firefox two levels down wins over a chromium one level down.
 */
#include "recherche_navigateur_web_linux.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The folders reached from racine by exactly `profondeur` steps down.
QStringList dossiers_a_profondeur(const QString &racine, int profondeur)
{
    QStringList niveau{racine};
    for (int i = 0; i < profondeur; ++i) {
        QStringList suivant;
        for (const QString &dossier : niveau)
            for (const QString &nom : QDir(dossier).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
                suivant << dossier + QLatin1Char('/') + nom;
        niveau = suivant;
    }
    return niveau;
}

} // namespace

QString recherche_programme_installe_linux(const QString &nom, const QString &racine)
{
    // Shallow levels go first: for "opera" below /usr, /usr/opera is passed over because its path
    // lacks "bin", and /usr/bin/opera is returned before the level of /usr/local/bin is listed.
    for (int profondeur = 0; profondeur <= 2; ++profondeur)
        for (const QString &dossier : dossiers_a_profondeur(racine, profondeur)) {
            const QString chemin = dossier + QLatin1Char('/') + nom;
            // A folder that merely has the program's name is not the program.
            const QFileInfo info(chemin);
            if (info.exists() && !info.isDir() && chemin.contains(QLatin1String("bin")))
                return chemin;
        }
    return {};
}

QString recherche_installation_navigateur_web_linux(const QString &racine)
{
    static const char *const programmes[] = {
        "firefox", "chromium-browser", "chromium", "google-chrome", "chrome",
        "opera",   "galeon",           "epiphany", "konqueror",     "kfm"};
    for (const char *programme : programmes) {
        const QString chemin = recherche_programme_installe_linux(QLatin1String(programme), racine);
        if (!chemin.isEmpty())
            return chemin;
    }
    return {};
}
