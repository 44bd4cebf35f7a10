#pragma once

#include <QString>
#include <QStringList>

// The temporary files the image code writes before renaming them into place.
// A write cut short (the program killed, the machine off) leaves one behind;
// the start-up clean-up finds them with fichiers_provisoires_image().

// The QTemporaryFile template of a temporary for chemin, beside it in the same
// folder: ".NAME.tolvani-XXXXXX", hidden, and marked with the program's name
// so that no user file is ever taken for one.
QString modele_fichier_provisoire(const QString &chemin);

// The names of a folder listing that are such temporaries. Also those of the
// working PNGs left by earlier versions, which wrote ".NAME.XXXXXX" without
// the mark: only the data directory's own file names are recognised in that
// form.
QStringList fichiers_provisoires_image(const QStringList &listing);
