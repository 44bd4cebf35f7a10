#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// Listing a data folder and reading one of its files, for the data-file
// reader and writer.
//
// A listing is reused while the folder provably has not changed: its
// modification time (to the nanosecond) and identity are the ones seen when it
// was listed, and that time was already older than the file system's clock
// granularity then, so any later change gives the folder another time. Values
// are never kept: only names.

struct EntreeRepertoire
{
    QString nom;
    // A regular file, or a symbolic link to one.
    bool reguliere = false;
};

// Every entry of the folder (hidden ones too, "." and ".." excepted) sorted
// by name; nothing when the folder cannot be listed.
std::optional<QList<EntreeRepertoire>> lister_repertoire(const QString &repertoire);

// The names of the regular files only.
std::optional<QStringList> lister_fichiers_reguliers(const QString &repertoire);

// Forgets the listing of a folder this process has just changed.
void oublier_listing(const QString &repertoire);

// How many times a folder was read from the disk since the process started
// (a reused listing does not count), so tests can see the reuse.
quint64 nombre_lectures_repertoire();

// Past this size a data file is taken as damaged and not read: no value of
// the program comes near it.
inline constexpr qint64 taille_maximum_donnee = 32 * 1024 * 1024;

// The bytes of a regular file of at most taille_maximum_donnee bytes; nothing
// for a missing, unreadable or too large file, a FIFO, a device or a folder.
// Never blocks on a FIFO.
std::optional<QByteArray> lire_fichier_regulier(const QString &chemin);
