#pragma once

#include <QString>

// Path of a web browser program found below racine (normally /usr), or an
// empty text when none is found.
QString recherche_installation_navigateur_web_linux(const QString &racine = QStringLiteral("/usr"));
