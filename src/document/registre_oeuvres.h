#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

// The register of hung artworks: which source image each artwork item came
// from. It is rebuilt whole at each registration and only ever grows.
struct TripletRegistre
{
    QString index;    // position in the register, in decimal
    QString identite; // the item's identity
    QString chemin;   // the source image path
    bool operator==(const TripletRegistre &autre) const
    {
        return index == autre.index && identite == autre.identite && chemin == autre.chemin;
    }
};

// The registered paths that are not working files of the data directory.
QStringList images_hors_repertoire_donnees(const QStringList &pre_collecte,
                                           const QString &repertoire_donnees);

// Pairs the n-th registered identity with the n-th image, up to the shorter list.
QVector<TripletRegistre> construire_registre(const QStringList &identites, const QStringList &images);

// Source paths of the register entries whose identity was deleted, in register order.
QStringList chemins_supprimes(const QVector<TripletRegistre> &registre,
                              const QStringList &identites_supprimees);

// The index written for a selected artwork: halved, rounded down, while a
// frame or glass treatment is pending (it picks the reflection strip).
int index_selection_a_ecrire(int index, bool drapeau_traitement);

// Identities of the items of one view: class name and a mark never reused
// while the view lives.
class IdentitesItems final
{
public:
    QString nouvelle(const QString &nom_classe);
    quint64 prochaine() const { return m_prochain; }
    // Goes on from a mark of a restored wall, never below 1.
    void reprendre_a(quint64 prochaine) { m_prochain = qMax<quint64>(prochaine, 1); }

private:
    quint64 m_prochain = 1;
};
