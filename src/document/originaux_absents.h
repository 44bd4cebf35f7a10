#pragma once

#include "description_exposition.h"

#include <QString>
#include <QStringList>

// An exhibition opened where its original pictures are absent (another
// machine, files moved): each missing original of a hung artwork is replaced
// by the intermediate-size picture the file stores, written as a PNG into
// `dossier` under the original's name, and every mention of the old path in
// the description (items, register, lists) follows, so selection,
// treatments and the catalogue find a picture. Originals that are present
// stay as they are. `remplaces` receives the old paths replaced.
EtatMur avec_originaux_presents(EtatMur etat, const QString &dossier, QStringList *remplaces = nullptr);
