/*
 * Keeps a most-recent-first list of artwork sizes in one data key. Storing a size reads the whole
 * list, moves the path to the front, cuts the list to its limit and writes it all back; looking
 * one up parses the same lines and compares paths. The range check is shared with the parser, so a
 * stored side obeys the same limits as any other length given to it.
 */
#include "tailles_oeuvres.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "traduction.h"

#include <QLocale>

#include <cmath>

namespace {

std::optional<double> lire_cote(const QString &texte)
{
    bool ok = false;
    const double valeur = QLocale::c().toDouble(texte, &ok);
    // A value in the optional is a reason to refuse, so having one rejects the side.
    if (!ok || raison_cote_refuse(valeur))
        return std::nullopt;
    return valeur;
}

} // namespace

std::optional<QString> raison_cote_refuse(double cm)
{
    // The finite test is needed because NaN fails every comparison and would otherwise be
    // accepted. Both limits are included: 1 and 1000 pass, while 0.5 gets the second message.
    if (!std::isfinite(cm) || cm <= 0)
        return traduire("La taille doit être supérieure à 0 cm");
    if (cm < taille_oeuvre_minimum_cm)
        return traduire("La taille doit être d'au moins 1 cm");
    if (cm > taille_oeuvre_maximum_cm)
        return traduire("La taille ne peut dépasser 1000 cm");
    return std::nullopt;
}

QVector<TailleRetenue> lire_tailles_retenues(const QStringList &lignes)
{
    QVector<TailleRetenue> resultat;
    QStringList vus;
    for (QString ligne : lignes) {
        // The path is the last field, so a line end left on it would keep it from ever equalling
        // the path looked up.
        while (ligne.endsWith(QLatin1Char('\n')) || ligne.endsWith(QLatin1Char('\r')))
            ligne.chop(1);
        const QStringList champs = ligne.split(QLatin1Char('\t'));
        if (champs.size() != 3 || champs[2].isEmpty() || vus.contains(champs[2]))
            continue;
        const auto largeur = lire_cote(champs[0]);
        const auto hauteur = lire_cote(champs[1]);
        if (!largeur || !hauteur)
            continue;
        // Noted only once both sides are valid, so a damaged line does not hide a later good one
        // for the same path.
        vus << champs[2];
        resultat.append({champs[2], QSizeF(*largeur, *hauteur)});
        if (resultat.size() >= nombre_tailles_retenues)
            break;
    }
    return resultat;
}

QString ecrire_tailles_retenues(const QVector<TailleRetenue> &tailles)
{
    QString texte;
    for (int i = 0; i < tailles.size() && i < nombre_tailles_retenues; ++i) {
        const TailleRetenue &t = tailles[i];
        // One decimal is kept, so 70.26 comes back as 70.3. The C locale writes the decimal point
        // that lire_cote() expects.
        texte += QLocale::c().toString(t.taille.width(), 'f', 1) + QLatin1Char('\t') +
                 QLocale::c().toString(t.taille.height(), 'f', 1) + QLatin1Char('\t') + t.chemin +
                 QLatin1Char('\n');
    }
    return texte;
}

QVector<TailleRetenue> retenir(QVector<TailleRetenue> tailles, const TailleRetenue &nouvelle)
{
    // Going backwards keeps the indexes still to be visited valid after a removal.
    for (int i = tailles.size() - 1; i >= 0; --i)
        if (tailles[i].chemin == nouvelle.chemin)
            tailles.remove(i);
    tailles.prepend(nouvelle);
    // With 500 entries and a new path the list reaches 501, and the last one, the oldest, is
    // dropped.
    if (tailles.size() > nombre_tailles_retenues)
        tailles.resize(nombre_tailles_retenues);
    return tailles;
}

std::optional<QSizeF> taille_retenue(const QString &chemin)
{
    if (!donnee_presente(QLatin1String(cle::tailles_reelles_oeuvres)))
        return std::nullopt;
    const auto lignes = lire_donnee(QLatin1String(cle::tailles_reelles_oeuvres));
    if (!lignes)
        return std::nullopt;
    for (const TailleRetenue &t : lire_tailles_retenues(*lignes))
        if (t.chemin == chemin)
            return t.taille;
    return std::nullopt;
}

bool retenir_taille(const QString &chemin, const QSizeF &taille)
{
    // A path with a line break would split its line: such paths are refused
    // where they are chosen, and never stored here.
    if (chemin.isEmpty() || chemin.contains(QLatin1Char('\n')) || chemin.contains(QLatin1Char('\r')) ||
        chemin.contains(QLatin1Char('\t')))
        return false;
    // Stays empty when the key is absent, so the file then starts with this single entry.
    QVector<TailleRetenue> tailles;
    if (donnee_presente(QLatin1String(cle::tailles_reelles_oeuvres)))
        if (const auto lignes = lire_donnee(QLatin1String(cle::tailles_reelles_oeuvres)))
            tailles = lire_tailles_retenues(*lignes);
    return ecrire_donnee(QLatin1String(cle::tailles_reelles_oeuvres),
                         ecrire_tailles_retenues(retenir(tailles, {chemin, taille})));
}
