#pragma once

#include <QString>
#include <QUrl>

#include <optional>

// The program's manual: its manual page, rendered to HTML by the build into
// "doc/tolvani.html" beside the resources (the build folder, or share/tolvani
// once installed). The help links open it until the program has a site.

// Sections of the manual the help links lead to.
namespace section_manuel {
inline constexpr char utilisation[] = "USAGE";
inline constexpr char configuration[] = "SETTINGS";
inline constexpr char catalogue[] = "CATALOGUE";
} // namespace section_manuel

QString chemin_manuel();

// The manual's local address, at the section when one is given; nothing when
// this build or installation holds no manual, so no link leads nowhere.
std::optional<QUrl> adresse_manuel(const QString &section = {});
