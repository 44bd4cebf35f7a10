#pragma once

#include <QString>
#include <QStringList>

// Emptying the data directory for the reset.

// Only the .tolvani folder of the home folder may be emptied: never the
// working directory the data files fall back to, which is the program's own
// folder. maison is empty when the user has no home folder.
bool reinitialisation_permise(const QString &repertoire_donnees, const QString &maison);

struct BilanReinitialisation
{
    bool permise = false;
    bool liste = false;    // the folder could be listed
    QStringList supprimes; // names, in listing order
    QStringList restes;    // files whose removal failed
};

// Removes the regular files directly inside the folder, through
// supprimer_fichier(); folders and what they hold stay, and so does the data
// folder's lock (fichier_verrou_donnees). Removes nothing when
// the reset is not permitted there.
BilanReinitialisation vider_repertoire_donnees(const QString &repertoire_donnees, const QString &maison);
