#pragma once

#include <QString>

#include <optional>

// The program keeps paths one per line: the artwork lists, the recent
// exhibitions, the remembered folders. A path holding a line break would come
// back as two, so such a path is refused where it is chosen.

// True when chemin holds no line break (line feed or carriage return).
bool chemin_sur_une_ligne(const QString &chemin);

// Why chemin is refused, in French, naming it with its breaks shown as "\n";
// nothing when it is on one line.
std::optional<QString> raison_chemin_refuse(const QString &chemin);
