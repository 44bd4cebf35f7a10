#pragma once

#include <QString>
#include <QStringList>

// Image paths of the artworks hung during the run, once each, in order of first hanging.
class CapterToutesOeuvresChargees final
{
public:
    void liste_capter_oeuvres_chargees(const QString &item);
    bool liste_ecrire_oeuvres_chargees();
    const QStringList &liste() const { return m_liste; }
    // A restored exhibition's list, entries as captured.
    void remplacer(const QStringList &liste) { m_liste = liste; }

private:
    QStringList m_liste;
};
