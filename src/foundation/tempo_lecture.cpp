#include "tempo_lecture.h"

#include "tempo_ecriture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool listable(const QString &chemin)
{
    const QFileInfo info(chemin);
    return info.isDir() && info.isReadable();
}

QString dernier_contenant(const QString &repertoire, const QString &forme)
{
    const QStringList noms =
        QDir(repertoire).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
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
    if (listable(chemin_recherche_1))
        m_nom_choisi = dernier_contenant(chemin_recherche_1, nom_recherche_1);
    else
        m_nom_choisi = dernier_contenant(chemin_recherche_2, nom_recherche_2);
}

QStringList Tempo_lecture::affichage()
{
    m_reussi = false;
    if (m_nom_choisi.isEmpty())
        return {};
    for (const QString &rep : {m_rep_1, m_rep_2}) {
        QFile fichier(rep + QLatin1Char('/') + m_nom_choisi);
        if (fichier.open(QIODevice::ReadOnly)) {
            m_reussi = true;
            return decouper_lignes(decoder_contenu_donnee(fichier.readAll(), m_plateforme));
        }
    }
    return {};
}
