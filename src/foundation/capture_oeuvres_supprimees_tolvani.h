#pragma once

#include <QString>
#include <QStringList>

// Image paths of the artworks deleted during the run. Writing the list also
// removes the artwork copies the export left in the data directory.
class CapterToutesOeuvresSupprimees final
{
public:
    // item is a path followed by a line feed; a path that holds a line break
    // itself is not captured (false), since the list file keeps one per line.
    bool liste_capter_oeuvres_supprimees(const QString &item);
    bool liste_ecrire_oeuvres_supprimees();
    const QStringList &liste() const { return m_liste; }
    // A restored exhibition's list, entries as captured.
    void remplacer(const QStringList &liste) { m_liste = liste; }

private:
    QStringList m_liste;
};
