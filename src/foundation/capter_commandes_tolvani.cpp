#include "capter_commandes_tolvani.h"

#include "acces_donnees.h"
#include "cles_donnees.h"

#include <QMutex>
#include <QMutexLocker>

namespace {

struct Journal
{
    QMutex verrou;
    QStringList entrees;
};

Journal &journal()
{
    static Journal instance;
    return instance;
}

} // namespace

void CapterCommandesTolVani::liste_capter_commandes(const QString &item)
{
    QMutexLocker verrou(&journal().verrou);
    journal().entrees << item;
}

bool CapterCommandesTolVani::liste_ecrire_commandes()
{
    // The file write stays under the lock so two writers never interleave.
    QMutexLocker verrou(&journal().verrou);
    return ecrire_donnee(cle::retour_commandes, journal().entrees.join(QString()));
}

void CapterCommandesTolVani::journaliser(const QString &item)
{
    liste_capter_commandes(item);
    liste_ecrire_commandes();
}

QString CapterCommandesTolVani::contenu()
{
    QMutexLocker verrou(&journal().verrou);
    return journal().entrees.join(QString());
}
