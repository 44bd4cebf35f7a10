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

QString recherche_installation_navigateur_web_linux(const QString &racine)
{
    static const char *const programmes[] = {
        "firefox", "chromium-browser", "chromium", "google-chrome", "chrome",
        "opera",   "galeon",           "epiphany", "konqueror",     "kfm"};
    for (const char *programme : programmes)
        for (int profondeur = 0; profondeur <= 2; ++profondeur)
            for (const QString &dossier : dossiers_a_profondeur(racine, profondeur)) {
                const QString chemin = dossier + QLatin1Char('/') + QLatin1String(programme);
                if (QFileInfo::exists(chemin) && chemin.contains(QLatin1String("bin")))
                    return chemin;
            }
    return {};
}
