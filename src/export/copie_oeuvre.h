#pragma once

#include "resultat.h"

#include <QString>

// Copies an artwork file into place, keeping its modification time and its
// permission bits. The copy is written under a temporary name beside the
// destination and renamed over it: a copy that fails leaves the earlier file
// as it was and nothing else behind. Copying a file onto itself changes
// nothing. Only regular files are copied (reading a FIFO would block), and
// only pictures of the formats the program reads: anything else is refused.
// A picture stored turned (EXIF orientation other than normal) is written
// upright instead, in its own format, since the catalogue's renderer ignores
// the tag; every other picture is copied byte for byte.
Resultat copier_oeuvre(const QString &source, const QString &destination);
