/*
 * Deletes the regular files at the top of the data directory, once its path has been checked
 * against the home folder. The outcome builds up in stages in BilanReinitialisation: refused,
 * permitted but not listed, or listed with names sorted into removed and left over; the lock file
 * goes into neither list.
 */
#include "reinitialisation.h"

#include "listing_repertoire.h"
#include "suppression_fichier.h"
#include "verrou_donnees.h"

#include <QDir>
#include <QFileInfo>

bool reinitialisation_permise(const QString &repertoire_donnees, const QString &maison)
{
    if (repertoire_donnees.isEmpty() || maison.isEmpty())
        return false;
    const QString attendu = QDir::cleanPath(QDir(maison).absoluteFilePath(QStringLiteral(".tolvani")));
    // Both sides are cleaned absolute paths: with maison /home/a, "/home/a/x/../.tolvani/" still
    // matches.
    return QDir::cleanPath(QFileInfo(repertoire_donnees).absoluteFilePath()) == attendu &&
           QFileInfo(repertoire_donnees).isDir();
}

BilanReinitialisation vider_repertoire_donnees(const QString &repertoire_donnees, const QString &maison)
{
    BilanReinitialisation bilan;
    if (!reinitialisation_permise(repertoire_donnees, maison))
        return bilan;
    bilan.permise = true;
    const auto noms = lister_fichiers_reguliers(repertoire_donnees);
    if (!noms)
        return bilan;
    bilan.liste = true;
    for (const QString &nom : *noms) {
        // The running program's lock: removed, it would let a second program
        // in while this one restarts.
        if (nom == QLatin1String(fichier_verrou_donnees))
            continue;
        if (supprimer_fichier(repertoire_donnees + QLatin1Char('/') + nom))
            bilan.supprimes << nom;
        else
            bilan.restes << nom;
    }
    oublier_listing(repertoire_donnees);
    return bilan;
}
