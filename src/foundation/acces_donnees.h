#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What every page uses to store and read a value: the data file writer and
// reader with the data directory, the working directory as fallback and the
// two forms of the key.

QString seconde_forme(const QString &cle);

// Decides, once per run (the main window calls it first), the folder that
// holds the values: the data directory, created when missing (one level),
// when it can be listed and written; else the fallback directory, for every
// read and write of the run. Returns that folder.
QString preparer_repertoire_donnees();
// The folder decided above; before any decision, the platform's data directory.
QString repertoire_donnees();
// Path of a fixed-name working file in the data directory.
QString chemin_donnees(const QString &nom_fichier);

bool ecrire_donnee(const QString &cle, const QString &valeur,
                   const QString &suffixe = QStringLiteral(".txt"));
// The same, giving the path of the file written; nothing when the write failed.
std::optional<QString> ecrire_donnee_chemin(const QString &cle, const QString &valeur,
                                            const QString &suffixe = QStringLiteral(".txt"));
// Deletes every file of the key; false when one stays.
bool supprimer_donnee(const QString &cle);
// Whether the key has a file, without reading it.
bool donnee_presente(const QString &cle);
// The key's lines, or nothing when the read fails.
std::optional<QStringList> lire_donnee(const QString &cle);
// The first line without its line end; nothing when the read fails or the file is empty.
std::optional<QString> lire_premiere_ligne(const QString &cle);
// The first line when it holds something; nothing when absent or empty.
std::optional<QString> lire_premiere_ligne_non_vide(const QString &cle);
// All lines joined; nothing when the read fails.
std::optional<QString> lire_texte(const QString &cle);
// The first line as a whole number, or nothing when absent or not a number.
std::optional<int> lire_entier(const QString &cle);
