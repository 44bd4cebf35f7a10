/*
 * Sends an address to the installed opener or, when there is none, to the desktop's.
 */
#include "ouverture_navigateur.h"

#include <QDesktopServices>

namespace {
// Built on first use, so it is ready whoever calls first.
OuvreurNavigateur &ouvreur()
{
    static OuvreurNavigateur instance;
    return instance;
}
} // namespace

bool ouvrir_dans_navigateur(const QUrl &adresse)
{
    if (ouvreur())
        return ouvreur()(adresse);
    return QDesktopServices::openUrl(adresse);
}

void installer_ouvreur_navigateur(OuvreurNavigateur nouveau)
{
    ouvreur() = std::move(nouveau);
}
