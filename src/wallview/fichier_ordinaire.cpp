#include "fichier_ordinaire.h"

#include <QFileInfo>

bool est_fichier_ordinaire(const QString &chemin)
{
    // isFile() looks at what the links lead to: a dangling link is no file.
    return !chemin.isEmpty() && QFileInfo(chemin).isFile();
}
