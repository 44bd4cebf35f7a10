#include "capture_oeuvres_chargees_tolvani.h"

#include "acces_donnees.h"
#include "cles_donnees.h"

void CapterToutesOeuvresChargees::liste_capter_oeuvres_chargees(const QString &item)
{
    if (!m_liste.contains(item))
        m_liste << item;
}

bool CapterToutesOeuvresChargees::liste_ecrire_oeuvres_chargees()
{
    return ecrire_donnee(cle::capture_oeuvres_chargees, m_liste.join(QString()));
}
