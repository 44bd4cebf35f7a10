#pragma once

#include <QStringList>

#include <functional>

// Quits the event loop and starts a detached copy of the program with the
// same arguments. The argument is a button's checked state and is unused.
void redemarrer(bool checked = false);

// Runs before the event loop is left: what must outlive this run is written
// there (the exhibition's autosave). One at a time; nothing by default.
void installer_avant_redemarrage(std::function<void()> preparation);

// The copy a restart starts finds this variable in its environment: the
// program that started it may hold the data folder a moment longer.
inline constexpr char variable_redemarrage[] = "TOLVANI_REDEMARRAGE";
// True in the copy a restart started. The mark is removed, so that the
// programs this one starts do not inherit it: ask once, at start.
bool retirer_marque_redemarrage();

// Starts the new copy; a test replaces it to see the restart without one.
using LanceurDetache = std::function<bool(const QString &programme, const QStringList &arguments)>;
void installer_lanceur_redemarrage(LanceurDetache lanceur);
