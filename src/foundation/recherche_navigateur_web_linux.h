#pragma once

#include <QString>

// Path of a web browser program found below racine (normally /usr), or an
// empty text when none is found.
QString recherche_installation_navigateur_web_linux(const QString &racine = QStringLiteral("/usr"));

// The same search for one program: racine/nom, then racine/*/nom, then
// racine/*/*/nom, keeping the first path that contains "bin"; empty when none.
QString recherche_programme_installe_linux(const QString &nom,
                                           const QString &racine = QStringLiteral("/usr"));
