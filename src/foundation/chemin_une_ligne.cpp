/*
 * Detects paths that line-based files could not hold, and words the reason for the user with the
 * breaks made visible.
 */
#include "chemin_une_ligne.h"

#include "traduction.h"

#include <QDir>

bool chemin_sur_une_ligne(const QString &chemin)
{
    // The readers split at line feeds and trim carriage returns.
    return !chemin.contains(QLatin1Char('\n')) && !chemin.contains(QLatin1Char('\r'));
}

std::optional<QString> raison_chemin_refuse(const QString &chemin)
{
    if (chemin_sur_une_ligne(chemin))
        return std::nullopt;
    QString montre = QDir::toNativeSeparators(chemin);
    // A line feed between "a" and "b" shows as a\nb, so the message itself stays on one line.
    montre.replace(QLatin1Char('\n'), QLatin1String("\\n")).replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return traduire("le nom %1 contient un retour à la ligne, que TolVani ne sait pas garder : "
                    "renommez le fichier ou le dossier")
        .arg(montre);
}
