/*
 * Passes one failure reason on to the diagnostics, the command journal and the echec() signal. The
 * two helpers built on it report a failure on its way through, and their caller still receives the
 * outcome.
 */
#include "signalement.h"

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "diagnostics.h"
#include "traduction.h"

Signalement &Signalement::instance()
{
    // Never deleted, so a report made while static objects are being destroyed still has an object
    // to emit from.
    static Signalement *unique = new Signalement; // lives as long as the process
    return *unique;
}

void signaler_echec(const QString &raison)
{
    diagnostic(raison);
    CapterCommandesTolVani().journaliser(traduire("(* Info) %1").arg(raison) + QLatin1Char('\n'));
    Q_EMIT Signalement::instance().echec(raison);
}

bool ecrire_donnee_signalee(const char *cle, const QString &valeur)
{
    if (ecrire_donnee(QLatin1String(cle), valeur))
        return true;
    signaler_echec(
        traduire("La valeur %1 n'a pas pu être enregistrée (dossier de données et dossier de secours "
                 "inutilisables)")
            .arg(QLatin1String(cle)));
    return false;
}

Resultat signaler_si_echec(Resultat resultat)
{
    if (!resultat)
        signaler_echec(resultat.raison());
    return resultat;
}
