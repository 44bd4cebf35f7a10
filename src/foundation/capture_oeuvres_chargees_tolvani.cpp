#include "capture_oeuvres_chargees_tolvani.h"

#include "acces_donnees.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"

bool CapterToutesOeuvresChargees::liste_capter_oeuvres_chargees(const QString &item)
{
    // The entry's own line feed ends it; any other break would split it in two.
    if (!chemin_sur_une_ligne(item.endsWith(QLatin1Char('\n')) ? item.chopped(1) : item))
        return false;
    if (!m_liste.contains(item))
        m_liste << item;
    return true;
}

bool CapterToutesOeuvresChargees::liste_ecrire_oeuvres_chargees()
{
    return ecrire_donnee(cle::capture_oeuvres_chargees, m_liste.join(QString()));
}
