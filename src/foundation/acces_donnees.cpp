#include "acces_donnees.h"

#include "tempo_chemin_plateforme.h"
#include "tempo_ecriture.h"
#include "tempo_lecture.h"

QString seconde_forme(const QString &cle)
{
    return cle.endsWith(QLatin1Char('_')) ? cle.chopped(1) : cle;
}

QString repertoire_donnees()
{
    return Chemin_Rep_Tempo().chemin_tempo();
}

QString chemin_donnees(const QString &nom_fichier)
{
    return repertoire_donnees() + QLatin1Char('/') + nom_fichier;
}

bool ecrire_donnee(const QString &cle, const QString &valeur, const QString &suffixe)
{
    return Tempo_ecriture(repertoire_donnees(), repertoire_secours(), cle, seconde_forme(cle), suffixe,
                          valeur)
        .reussi();
}

std::optional<QStringList> lire_donnee(const QString &cle)
{
    Tempo_lecture lecture(repertoire_donnees(), repertoire_secours(), cle, seconde_forme(cle));
    const QStringList lignes = lecture.affichage();
    if (!lecture.reussi())
        return std::nullopt;
    return lignes;
}

std::optional<QString> lire_premiere_ligne(const QString &cle)
{
    const auto lignes = lire_donnee(cle);
    if (!lignes || lignes->isEmpty())
        return std::nullopt;
    QString premiere = lignes->first();
    while (premiere.endsWith(QLatin1Char('\n')) || premiere.endsWith(QLatin1Char('\r')))
        premiere.chop(1);
    return premiere;
}

std::optional<QString> lire_premiere_ligne_non_vide(const QString &cle)
{
    auto ligne = lire_premiere_ligne(cle);
    if (!ligne || ligne->isEmpty())
        return std::nullopt;
    return ligne;
}

std::optional<QString> lire_texte(const QString &cle)
{
    const auto lignes = lire_donnee(cle);
    if (!lignes)
        return std::nullopt;
    return lignes->join(QString());
}

std::optional<int> lire_entier(const QString &cle)
{
    const auto ligne = lire_premiere_ligne(cle);
    if (!ligne)
        return std::nullopt;
    bool ok = false;
    const int valeur = ligne->trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return valeur;
}
