#pragma once

#include <QString>

// The resource base directory joined with a relative path such as
// "ressources_tolvani/fond_gris.png". Nothing is checked.
QString chemin_ressources(const QString &chemin_relatif);

// Shortcut for a file of the resource directory "ressources_tolvani".
QString ressource_tolvani(const QString &nom_fichier);
