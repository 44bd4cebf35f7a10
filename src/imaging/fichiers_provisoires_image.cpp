/*
 * Builds the name of a temporary written beside its target and finds such names again in a folder
 * listing. The two functions depend on each other: a change to the mark or to the suffix made by
 * the first must be matched in the first pattern of the second.
 */
#include "fichiers_provisoires_image.h"

#include "cles_donnees.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

// QTemporaryFile replaces the six X by letters and digits.
constexpr char marque[] = ".tolvani-";

} // namespace

QString modele_fichier_provisoire(const QString &chemin)
{
    const QFileInfo cible(chemin);
    return cible.absoluteDir().filePath(QLatin1Char('.') + cible.fileName() + QLatin1String(marque) +
                                        QStringLiteral("XXXXXX"));
}

QStringList fichiers_provisoires_image(const QStringList &listing)
{
    // Anchored, so the whole name must match: ".a.png.tolvani-a1B2c3" is taken, the same name with
    // a seventh suffix character is not.
    static const QRegularExpression marques(
        QRegularExpression::anchoredPattern(QStringLiteral("\\.[^/\\\\]+\\.tolvani-[A-Za-z0-9]{6}")));
    static const QRegularExpression anciens(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.(%1|%2|%3\\d{3}\\.png|%4)\\.[A-Za-z0-9]{6}")
            .arg(QRegularExpression::escape(QLatin1String(fichier_travail::image_oeuvre)),
                 QRegularExpression::escape(QLatin1String(fichier_travail::image_oeuvre_selectionnee)),
                 QRegularExpression::escape(QLatin1String(fichier_travail::prefixe_bande_reflet)),
                 QRegularExpression::escape(
                     QLatin1String(fichier_travail::image_mur_redimensionnee_pour_reflet)))));
    QStringList resultat;
    for (const QString &nom : listing)
        if (marques.match(nom).hasMatch() || anciens.match(nom).hasMatch())
            resultat << nom;
    return resultat;
}
