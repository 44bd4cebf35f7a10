#pragma once

#include "resultat.h"

#include <QString>
#include <QVector>

// One file of an archive: where it is read from and its name inside.
struct EntreeArchive
{
    QString chemin_source;
    // A bare file name: every entry sits at the top level.
    QString nom_entree;
};

// Writes the archive with every entry stored uncompressed, in the given
// order, so that the catalogue's relative references resolve once it is
// unpacked. The archive is first written under a temporary name beside
// chemin_archive and renamed over it only when complete: on failure an
// earlier archive of that name stays as it was and nothing is left behind.
// The reason of a failure is in French.
Resultat ecrire_archive_zip(const QString &chemin_archive, const QVector<EntreeArchive> &entrees);
