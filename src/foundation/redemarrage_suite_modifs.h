#pragma once

#include <QStringList>

#include <functional>

// Quits the event loop and starts a detached copy of the program with the
// same arguments. The argument is a button's checked state and is unused.
void redemarrer(bool checked = false);

// Starts the new copy; a test replaces it to see the restart without one.
using LanceurDetache = std::function<bool(const QString &programme, const QStringList &arguments)>;
void installer_lanceur_redemarrage(LanceurDetache lanceur);
