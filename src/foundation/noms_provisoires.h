#pragma once

#include <QLatin1String>
#include <QString>

#include <optional>

// The one place that draws random characters for the program's file names:
// the temporaries written beside a file before the rename, and the Windows
// data file names.

// The letters and digits QTemporaryFile puts in place of "XXXXXX".
inline constexpr char lettres_et_chiffres[] =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";

// `nombre` characters drawn from `alphabet`.
QString caracteres_aleatoires(int nombre, QLatin1String alphabet = QLatin1String(lettres_et_chiffres));

// A new empty file named after `modele`, its trailing "XXXXXX" replaced by
// random letters and digits; never an existing file or link. It is made as
// any new file of the folder is: a QTemporaryFile is readable by its owner
// only, which a file given to the user must not inherit. The file's path, or
// nothing when the folder refuses it.
std::optional<QString> creer_fichier_provisoire(const QString &modele);
