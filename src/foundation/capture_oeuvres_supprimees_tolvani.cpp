/*
 * Collects line-ended paths without duplicates, then writes them joined as they are and uses their
 * bare file names to pick what to remove from the data directory.
 */
#include "capture_oeuvres_supprimees_tolvani.h"

#include "acces_donnees.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"

#include <QDir>
#include <QFile>
#include <QSet>

bool CapterToutesOeuvresSupprimees::liste_capter_oeuvres_supprimees(const QString &item)
{
    // The entry's own line feed ends it; any other break would split it in two.
    if (!chemin_sur_une_ligne(item.endsWith(QLatin1Char('\n')) ? item.chopped(1) : item))
        return false;
    if (!m_liste.contains(item))
        m_liste << item;
    return true;
}

bool CapterToutesOeuvresSupprimees::liste_ecrire_oeuvres_supprimees()
{
    // The removals below run even when this write fails; only the write decides the result.
    const bool ecrit = ecrire_donnee(cle::capture_oeuvres_supprimees, m_liste.join(QString()));

    QSet<QString> noms;
    for (QString item : m_liste) {
        while (item.endsWith(QLatin1Char('\n')) || item.endsWith(QLatin1Char('\r')))
            item.chop(1);
        // Both separators are handled: "C:\img\a.png" and "/img/a.png" each give "a.png", while a
        // path ending in a slash gives an empty name and is skipped.
        item.replace(QLatin1Char('\\'), QLatin1Char('/'));
        const QString nom = item.section(QLatin1Char('/'), -1);
        if (!nom.isEmpty())
            noms.insert(nom);
    }
    const QString repertoire = repertoire_donnees();
    for (const QString &nom : QDir(repertoire).entryList(QDir::Files | QDir::Hidden))
        if (noms.contains(nom))
            QFile::remove(repertoire + QLatin1Char('/') + nom);
    return ecrit;
}
