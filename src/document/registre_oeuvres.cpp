/*
 * Links item identities to source image paths by their position in two lists, finds the paths of
 * deleted identities, and numbers new items.
 */
#include "registre_oeuvres.h"

QStringList images_hors_repertoire_donnees(const QStringList &pre_collecte, const QString &repertoire_donnees)
{
    QStringList images;
    // The directory may occur anywhere in the path, not just at its start. The empty case is
    // tested first because every string contains the empty string, which would drop every path.
    for (const QString &chemin : pre_collecte)
        if (repertoire_donnees.isEmpty() || !chemin.contains(repertoire_donnees))
            images << chemin;
    return images;
}

QVector<TripletRegistre> construire_registre(const QStringList &identites, const QStringList &images)
{
    QVector<TripletRegistre> registre;
    const int n = qMin(identites.size(), images.size());
    registre.reserve(n);
    for (int i = 0; i < n; ++i)
        registre.push_back({QString::number(i), identites[i], images[i]});
    return registre;
}

QStringList chemins_supprimes(const QVector<TripletRegistre> &registre,
                              const QStringList &identites_supprimees)
{
    QStringList chemins;
    for (const TripletRegistre &t : registre)
        if (identites_supprimees.contains(t.identite))
            chemins << t.chemin;
    return chemins;
}

int index_selection_a_ecrire(int index, bool drapeau_traitement)
{
    return drapeau_traitement ? index / 2 : index;
}

QString IdentitesItems::nouvelle(const QString &nom_classe)
{
    // One counter serves all class names: "A" then "B" give "A_1" and "B_2".
    return QStringLiteral("%1_%2").arg(nom_classe).arg(m_prochain++);
}
