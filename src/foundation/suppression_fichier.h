#pragma once

#include <QString>

#include <functional>

// Removing one file of the data directory for the reset. A test installs its
// own remover to see a removal fail, which permissions cannot show when the
// tests run as root.
bool supprimer_fichier(const QString &chemin);

using SuppresseurFichier = std::function<bool(const QString &chemin)>;
// An empty function puts QFile::remove back.
void installer_suppresseur_fichier(SuppresseurFichier suppresseur);
