/*
 * Deletes a file through the installed function when there is one; an empty std::function tests
 * false and leaves QFile::remove to act.
 */
#include "suppression_fichier.h"

#include <QFile>

namespace {
SuppresseurFichier &suppresseur()
{
    static SuppresseurFichier instance;
    return instance;
}
} // namespace

bool supprimer_fichier(const QString &chemin)
{
    if (suppresseur())
        return suppresseur()(chemin);
    return QFile::remove(chemin);
}

void installer_suppresseur_fichier(SuppresseurFichier nouveau)
{
    suppresseur() = std::move(nouveau);
}
