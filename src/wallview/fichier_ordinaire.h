#pragma once

#include <QString>

// True when the path names a regular file, directly or through symbolic
// links. Opening anything else to read a picture can block the interface
// thread (a FIFO waits for a writer) or never end (/dev/zero); a directory
// or a socket only fails later.
bool est_fichier_ordinaire(const QString &chemin);
