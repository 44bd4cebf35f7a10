#include "signalement.h"

#include "capter_commandes_tolvani.h"
#include "diagnostics.h"
#include "traduction.h"

Signalement &Signalement::instance()
{
    static Signalement *unique = new Signalement; // lives as long as the process
    return *unique;
}

void signaler_echec(const QString &raison)
{
    diagnostic(raison);
    CapterCommandesTolVani().journaliser(traduire("(* Info) %1").arg(raison) + QLatin1Char('\n'));
    Q_EMIT Signalement::instance().echec(raison);
}

Resultat signaler_si_echec(Resultat resultat)
{
    if (!resultat)
        signaler_echec(resultat.raison());
    return resultat;
}
