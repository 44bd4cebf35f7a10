#pragma once

#include <QIcon>
#include <QSize>
#include <QString>

// An icon of a large picture (a wall photograph) decoded only when first
// drawn, and then only at the size it is drawn at: building a list of such
// icons costs a header read each. A null icon when the file is unreadable.
QIcon icone_differee(const QString &chemin, const QSize &taille_max);
