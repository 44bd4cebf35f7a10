#include "chemin_data_ressources.h"

#include <QDir>

QString chemin_ressources(const QString &chemin_relatif)
{
    // The program runs from its own folder; a self-contained package would
    // set its unpack folder here.
    return QDir::toNativeSeparators(QDir::currentPath() + QLatin1Char('/') + chemin_relatif);
}

QString ressource_tolvani(const QString &nom_fichier)
{
    return chemin_ressources(QStringLiteral("ressources_tolvani/") + nom_fichier);
}
