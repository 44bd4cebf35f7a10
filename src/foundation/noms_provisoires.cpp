/*
 * Draws random names and claims one by creating the file, so choosing a free name and taking it
 * are a single step.
 */
#include "noms_provisoires.h"

#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

QString caracteres_aleatoires(int nombre, QLatin1String alphabet)
{
    QString resultat;
    if (alphabet.isEmpty())
        return resultat;
    resultat.reserve(nombre);
    for (int i = 0; i < nombre; ++i)
        resultat += alphabet.at(QRandomGenerator::global()->bounded(alphabet.size()));
    return resultat;
}

std::optional<QString> creer_fichier_provisoire(const QString &modele)
{
    static const QLatin1String marque("XXXXXX");
    // A model without the mark gets the six characters added at its end: "photo" may give
    // "photoaB3x9Z".
    const QString debut = modele.endsWith(marque) ? modele.chopped(marque.size()) : modele;
    for (int essai = 0; essai < 100; ++essai) {
        const QString nom = debut + caracteres_aleatoires(marque.size());
        // NewOnly refuses an existing name, a dangling link included.
        QFile fichier(nom);
        // The file is left empty and closed, for the caller to fill or remove.
        if (fichier.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            return nom;
        if (!QFileInfo::exists(nom) && !QFileInfo(nom).isSymLink())
            break; // the folder refuses it, whatever the name
    }
    return std::nullopt;
}
