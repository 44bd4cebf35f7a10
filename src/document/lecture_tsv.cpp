/*
 * Reads a resource table into numbered lines and checks how its numbers are written, leaving the
 * meaning of the fields to the callers.
 */
#include "lecture_tsv.h"

#include <QFile>
#include <QStringList>

bool que_des_chiffres(const QString &texte)
{
    if (texte.isEmpty())
        return false;
    for (QChar c : texte)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

bool decimal_strict(const QString &texte)
{
    const int point = texte.indexOf(QLatin1Char('.'));
    // Both sides of the point need digits: "12.5" passes, while "12.", ".5" and "1.2.3" fail.
    return que_des_chiffres(point < 0 ? texte : texte.left(point)) &&
           (point < 0 || que_des_chiffres(texte.mid(point + 1)));
}

std::optional<QVector<QPair<int, QString>>> lignes_tsv(const QString &chemin, qint64 taille_maximale,
                                                       const QString &nom, QString *raison)
{
    auto refus = [raison](const QString &pourquoi) -> std::optional<QVector<QPair<int, QString>>> {
        if (raison)
            *raison = pourquoi;
        return std::nullopt;
    };
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return refus(QStringLiteral("fichier %1 illisible").arg(nom));
    // Read no further than the largest file accepted, whatever the file claims.
    const QByteArray octets = fichier.read(taille_maximale + 1);
    // The one extra byte asked for tells a file of exactly the limit, accepted, from a larger one.
    if (octets.size() > taille_maximale)
        return refus(QStringLiteral("fichier %1 trop grand").arg(nom));
    QVector<QPair<int, QString>> lignes;
    int numero = 0;
    for (const QString &ligne : QString::fromUtf8(octets).split(QLatin1Char('\n'))) {
        // Counted before filtering, so skipped lines still advance the number and it matches the
        // file's own.
        ++numero;
        if (!ligne.isEmpty() && !ligne.startsWith(QLatin1Char('#')))
            lignes.append({numero, ligne});
    }
    return lignes;
}
