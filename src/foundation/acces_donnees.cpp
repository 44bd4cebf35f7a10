/*
 * Stores and reads values by key, choosing between the data directory and a fallback one.
 * preparer_repertoire_donnees tests the data directory and records the outcome in one shared,
 * locked state, which later calls consult through au_secours and repertoire_donnees. A write that
 * lands in the fallback marks its key, so later reads and writes of that key go straight to the
 * same place. The typed readers all build on lire_donnee and return nothing, rather than a
 * default, when the value cannot be used.
 */
#include "acces_donnees.h"

#include "listing_repertoire.h"
#include "tempo_chemin_plateforme.h"
#include "tempo_ecriture.h"
#include "tempo_lecture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QTemporaryFile>

namespace {

// Where values go for this run. Readers and writers must agree: when the data
// directory cannot be used the whole run works in the fallback directory, and
// a key whose last write had to go there is read from there too.
struct Emplacements
{
    // Guards both fields below. It is not recursive, so a function holding it must not call
    // au_secours or repertoire_donnees, which lock it themselves.
    QMutex verrou;
    // Set once decided: the data directory, or nothing when the run works in
    // the fallback directory (the working directory, whatever it is then).
    std::optional<std::optional<QString>> repertoire_effectif;
    // A key stays here until preparer_repertoire_donnees runs again.
    QSet<QString> cles_au_secours;
};

Emplacements &emplacements()
{
    static Emplacements instance;
    return instance;
}

bool repertoire_inscriptible(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.isDir() || !info.isReadable() || !info.isWritable())
        return false;
    // Permission flags can say yes where creating a file still fails, as on a full volume, so one
    // is really created; it is removed on return.
    QTemporaryFile essai(chemin + QStringLiteral("/.tolvani_essai_XXXXXX"));
    return essai.open();
}

bool au_secours(const QString &cle)
{
    QMutexLocker garde(&emplacements().verrou);
    // An unset outer value means undecided, and then only marked keys count; when it is set with
    // an empty inner one, every key is in the fallback.
    const auto &effectif = emplacements().repertoire_effectif;
    return (effectif && !*effectif) || emplacements().cles_au_secours.contains(cle);
}

} // namespace

QString preparer_repertoire_donnees()
{
    const QString prevu = Chemin_Rep_Tempo().chemin_tempo();
    if (plateforme_courante() != Plateforme::Windows && !prevu.isEmpty() && !QFileInfo::exists(prevu))
        QDir().mkdir(prevu);
    const bool utilisable = repertoire_inscriptible(prevu);
    QMutexLocker garde(&emplacements().verrou);
    // Both branches yield an optional QString, so the outer optional is set even on failure.
    // Assigning a bare nullopt would mean undecided and send repertoire_donnees back to the
    // untested platform path.
    emplacements().repertoire_effectif = utilisable ? std::optional<QString>(prevu) : std::nullopt;
    emplacements().cles_au_secours.clear();
    return utilisable ? prevu : repertoire_secours();
}

QString seconde_forme(const QString &cle)
{
    // Drops one trailing underscore: "abc_" gives "abc", while "abc" stays as it is.
    return cle.endsWith(QLatin1Char('_')) ? cle.chopped(1) : cle;
}

QString repertoire_donnees()
{
    {
        QMutexLocker garde(&emplacements().verrou);
        const auto &effectif = emplacements().repertoire_effectif;
        if (effectif)
            return effectif->value_or(repertoire_secours());
    }
    return Chemin_Rep_Tempo().chemin_tempo();
}

QString chemin_donnees(const QString &nom_fichier)
{
    return repertoire_donnees() + QLatin1Char('/') + nom_fichier;
}

bool ecrire_donnee(const QString &cle, const QString &valeur, const QString &suffixe)
{
    return ecrire_donnee_chemin(cle, valeur, suffixe).has_value();
}

std::optional<QString> ecrire_donnee_chemin(const QString &cle, const QString &valeur, const QString &suffixe)
{
    const QString secours = repertoire_secours();
    const QString seconde = seconde_forme(cle);
    // With the fallback given as both folders, the data directory is not tried again and the value
    // stays where readers look.
    if (au_secours(cle)) {
        const Tempo_ecriture ecriture(secours, secours, seconde, seconde, suffixe, valeur);
        return ecriture.reussi() ? std::optional<QString>(ecriture.chemin_ecrit()) : std::nullopt;
    }

    const QString donnees = repertoire_donnees();
    const Tempo_ecriture ecriture(donnees, secours, cle, seconde, suffixe, valeur);
    // Readers must follow a value that had to go to the fallback directory.
    if (ecriture.reussi() && donnees != secours &&
        QFileInfo(ecriture.chemin_ecrit()).absolutePath() == QDir(secours).absolutePath()) {
        QMutexLocker garde(&emplacements().verrou);
        emplacements().cles_au_secours.insert(cle);
    }
    return ecriture.reussi() ? std::optional<QString>(ecriture.chemin_ecrit()) : std::nullopt;
}

bool supprimer_donnee(const QString &cle)
{
    // Every file of either form, in the folder of the run and the fallback one.
    bool reussi = true;
    for (const QString &repertoire : {repertoire_donnees(), repertoire_secours()}) {
        const auto entrees = lister_repertoire(repertoire);
        if (!entrees)
            continue;
        // The second form is part of the first, so one substring test catches both, whatever the
        // suffix.
        for (const EntreeRepertoire &e : *entrees)
            if (e.nom.contains(seconde_forme(cle)) && !QFile::remove(repertoire + QLatin1Char('/') + e.nom))
                reussi = false;
        oublier_listing(repertoire);
    }
    return reussi;
}

bool donnee_presente(const QString &cle)
{
    const QString secours = repertoire_secours();
    const QString seconde = seconde_forme(cle);
    const Tempo_lecture lecture = au_secours(cle)
                                      ? Tempo_lecture(secours, secours, seconde, seconde)
                                      : Tempo_lecture(repertoire_donnees(), secours, cle, seconde);
    return !lecture.nom_choisi().isEmpty();
}

std::optional<QStringList> lire_donnee(const QString &cle)
{
    const QString secours = repertoire_secours();
    const QString seconde = seconde_forme(cle);
    Tempo_lecture lecture = au_secours(cle) ? Tempo_lecture(secours, secours, seconde, seconde)
                                            : Tempo_lecture(repertoire_donnees(), secours, cle, seconde);
    // affichage does the reading, so reussi is asked only after it.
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
    // A first line of "abc" ended by a carriage return and a line feed gives "abc"; a lone line
    // feed gives an empty string, not nothing.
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
    // Surrounding blanks are accepted, but "12px" or a number beyond int gives nothing, so a
    // stored 0 stays distinct from a failure.
    const int valeur = ligne->trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return valeur;
}
