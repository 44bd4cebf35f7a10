/*
 * Picks the file that holds a key by searching a directory listing for the key's name form, then
 * reads, decodes and splits it into lines. The choice is made once, in the constructor;
 * affichage() opens the file anew at each call and sets the outcome that reussi() returns.
 */
#include "tempo_lecture.h"

#include "listing_repertoire.h"
#include "tempo_ecriture.h"

namespace {

// Only regular files count: a FIFO, a device or a folder named like a key is
// never chosen, so a read cannot block or swallow a device.
QString dernier_contenant(const QStringList &noms, const QString &forme)
{
    // Searched from the end, so the last match in listing order wins.
    for (auto it = noms.crbegin(); it != noms.crend(); ++it)
        if (it->contains(forme))
            return *it;
    return {};
}

} // namespace

QStringList decouper_lignes(const QString &texte)
{
    QStringList lignes;
    int debut = 0;
    while (debut < texte.size()) {
        const int fin = texte.indexOf(QLatin1Char('\n'), debut);
        if (fin < 0) {
            lignes << texte.mid(debut);
            break;
        }
        // The extra 1 keeps the line feed: "a\nb" gives "a\n" and "b", and "a\n" gives a single
        // line.
        lignes << texte.mid(debut, fin - debut + 1);
        debut = fin + 1;
    }
    return lignes;
}

Tempo_lecture::Tempo_lecture(const QString &chemin_recherche_1, const QString &chemin_recherche_2,
                             const QString &nom_recherche_1, const QString &nom_recherche_2,
                             Plateforme plateforme)
    : m_rep_1(chemin_recherche_1), m_rep_2(chemin_recherche_2), m_plateforme(plateforme)
{
    // The second directory is listed only when the first cannot be; a first directory listed
    // without the key leaves the name empty.
    if (const auto noms = lister_fichiers_reguliers(chemin_recherche_1))
        m_nom_choisi = dernier_contenant(*noms, nom_recherche_1);
    else if (const auto noms_secours = lister_fichiers_reguliers(chemin_recherche_2))
        m_nom_choisi = dernier_contenant(*noms_secours, nom_recherche_2);
}

QStringList Tempo_lecture::affichage()
{
    m_reussi = false;
    if (m_nom_choisi.isEmpty())
        return {};
    for (const QString &rep : {m_rep_1, m_rep_2}) {
        if (const auto octets = lire_fichier_regulier(rep + QLatin1Char('/') + m_nom_choisi)) {
            m_reussi = true;
            return decouper_lignes(decoder_contenu_donnee(*octets, m_plateforme));
        }
    }
    return {};
}
