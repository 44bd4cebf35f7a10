#pragma once

#include <QString>

// The resource base directory joined with a relative path such as
// "ressources_tolvani/fond_gris.png". Nothing is checked.
QString chemin_ressources(const QString &chemin_relatif);

// Shortcut for a file of the resource directory "ressources_tolvani".
QString ressource_tolvani(const QString &nom_fichier);

// The folder of the message catalogues ("<langue>/LC_MESSAGES/tolvani.mo"):
// "locale" below the working directory, or the installed one.
QString dossier_catalogues();

// The base of an installed program: the data folder that the installation
// puts beside "bin" (share/tolvani), when it holds the resource directory.
// Empty for a program run from its build folder.
QString base_ressources_installee(const QString &dossier_executable);

// Where the installed catalogues lie for an executable of that folder.
QString catalogues_installes(const QString &dossier_executable);

// Makes every resource and catalogue path start from the installed base, or,
// with an empty base, from the working directory again.
void definir_base_installee(const QString &base, const QString &catalogues);

// The folder of the running executable, before any Qt application exists.
QString dossier_executable(const char *argv0);
