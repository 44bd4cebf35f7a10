#pragma once

#include <QString>

class QFileDevice;

// System failures said in French. The system and Qt word their reasons in
// English ("No space left on device", "Filename refers to a directory"),
// whatever the interface's language: the common ones are said again here.

// The reason of a system error number (errno); the system's own words for
// a number the table does not know.
QString raison_systeme(int numero);

// A system or Qt message in French when it is one the table knows (as the
// system says it now, or as Qt words it); otherwise the message itself.
QString raison_en_francais(const QString &message);

// Why a file could not be opened or written. A device that reports no error
// after a short write ("Unknown error") ran out of room: the disk is full or
// the file too large.
QString raison_fichier(const QFileDevice &fichier);
