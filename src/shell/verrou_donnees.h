#pragma once

#include <QString>

class QWidget;

// The data folder belongs to one running program at a time: two programs
// sharing it would delete each other's autosave and work on the same
// working pictures.

// The lock's file name in the data folder; the reset leaves it there.
inline constexpr char fichier_verrou_donnees[] = "tolvani.verrou";

enum class EtatVerrou {
    pris,
    // Another running program holds it.
    occupe,
    // The folder does not allow a lock file (read-only, for instance).
    impossible,
};

// Takes the lock of the data folder for this process, waiting up to
// attente_ms for another program to let it go. A lock left by a program that
// no longer runs (a crash, a kill) is taken over.
EtatVerrou prendre_verrou_donnees(const QString &repertoire, int attente_ms);
// Lets the lock go (before a quick exit, for instance); nothing when not held.
void liberer_verrou_donnees();

// At start: true when this program may use the data folder. The copy a
// configuration restart started waits for the program it replaces to end;
// any other start that finds the folder in use says so through Dialogues and
// touches nothing.
bool demarrage_autorise(QWidget *parent = nullptr);
