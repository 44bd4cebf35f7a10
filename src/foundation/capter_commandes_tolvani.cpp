#include "capter_commandes_tolvani.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "tempo_ecriture.h"

#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

namespace {

// The journal file always holds the concatenation of every entry. It is
// written whole once, then each write appends only the entries not yet in it,
// as long as the file is still the one written, at the size it was left:
// the cost of an entry does not grow with the journal.
struct Journal
{
    QMutex verrou;
    QStringList entrees;
    int entrees_ecrites = 0;
    QString chemin;
    QString repertoire;
    qint64 taille = -1;
};

Journal &journal()
{
    static Journal instance;
    return instance;
}

bool reecrire(Journal &j)
{
    const QString texte = j.entrees.join(QString());
    const auto chemin = ecrire_donnee_chemin(cle::retour_commandes, texte);
    if (!chemin) {
        j.taille = -1;
        return false;
    }
    j.chemin = *chemin;
    j.repertoire = repertoire_donnees();
    j.taille = encoder_contenu_donnee(texte, plateforme_courante()).size();
    j.entrees_ecrites = j.entrees.size();
    return true;
}

bool ajouter_en_fin(Journal &j)
{
    if (j.taille < 0 || j.repertoire != repertoire_donnees())
        return false;
    const QFileInfo info(j.chemin);
    if (!info.isFile() || info.size() != j.taille)
        return false;
    if (j.entrees_ecrites == j.entrees.size())
        return true;
    QString nouvelles;
    for (int i = j.entrees_ecrites; i < j.entrees.size(); ++i)
        nouvelles += j.entrees.at(i);
    const QByteArray octets = encoder_contenu_donnee(nouvelles, plateforme_courante());
    QFile fichier(j.chemin);
    if (!fichier.open(QIODevice::WriteOnly | QIODevice::Append))
        return false;
    if (fichier.write(octets) != octets.size() || !fichier.flush()) {
        // Part of the entries may be in the file: its size no longer matches,
        // so the next write rewrites it whole.
        j.taille = -1;
        return false;
    }
    j.taille += octets.size();
    j.entrees_ecrites = j.entrees.size();
    return true;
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
    return ajouter_en_fin(journal()) || reecrire(journal());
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
