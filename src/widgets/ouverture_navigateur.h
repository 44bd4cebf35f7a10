#pragma once

#include <QUrl>

#include <functional>

// Opens a web page in the system's browser; false when no browser took it.
// A test installs its own opener to see the page asked for without a browser.
bool ouvrir_dans_navigateur(const QUrl &adresse);

using OuvreurNavigateur = std::function<bool(const QUrl &adresse)>;
// An empty function puts the system's opener back.
void installer_ouvreur_navigateur(OuvreurNavigateur ouvreur);
