/*
 * Builds the manual's local address from the resource path, looking for the file at each call; a
 * section becomes the fragment, as in "tolvani.html#USAGE".
 */
#include "manuel.h"

#include "chemin_data_ressources.h"

#include <QFileInfo>

QString chemin_manuel()
{
    return chemin_ressources(QStringLiteral("doc/tolvani.html"));
}

std::optional<QUrl> adresse_manuel(const QString &section)
{
    const QFileInfo manuel(chemin_manuel());
    if (!manuel.isFile())
        return std::nullopt;
    QUrl adresse = QUrl::fromLocalFile(manuel.absoluteFilePath());
    if (!section.isEmpty())
        adresse.setFragment(section);
    return adresse;
}
