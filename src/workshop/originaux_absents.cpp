/*
 * Writes a PNG in place of artwork originals gone from disk, from the intermediate picture the
 * description still holds. avec_originaux_presents() works on its own copy of the description: the
 * pass over the elements writes the files and records old path against new path in one table. That
 * table then rewrites the register and the four artwork lists, so that they go on naming the same
 * files as the elements.
 */
#include "originaux_absents.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

// A free name in the folder for the picture standing for `original`.
QString nom_libre(const QString &dossier, const QString &original)
{
    QString base = QFileInfo(original).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("oeuvre");
    QString chemin = dossier + QLatin1Char('/') + base + QStringLiteral(".png");
    // The first free name wins: for lune.jpg, lune.png is tried, then lune-2.png, then lune-3.png.
    for (int n = 2; QFileInfo::exists(chemin); ++n)
        chemin = dossier + QLatin1Char('/') + base + QStringLiteral("-%1.png").arg(n);
    return chemin;
}

bool ecrire_png(const QImage &image, const QString &chemin)
{
    QSaveFile fichier(chemin);
    // The PNG takes its name only at commit(), so a failed open or encoding leaves no partial file
    // there.
    return fichier.open(QIODevice::WriteOnly) && image.save(&fichier, "PNG") && fichier.commit();
}

void remplacer_dans(QStringList &liste, const QHash<QString, QString> &nouveaux)
{
    for (QString &entree : liste) {
        // The artwork lists keep each path with its newline.
        const bool saut = entree.endsWith(QLatin1Char('\n'));
        const QString chemin = saut ? entree.chopped(1) : entree;
        const auto trouve = nouveaux.constFind(chemin);
        if (trouve != nouveaux.constEnd())
            entree = *trouve + (saut ? QStringLiteral("\n") : QString());
    }
}

} // namespace

EtatMur avec_originaux_presents(EtatMur etat, const QString &dossier, QStringList *remplaces)
{
    QHash<QString, QString> nouveaux;
    for (ElementMur &e : etat.elements) {
        if (e.details.genre != GenreElement::oeuvre || e.chemin_original.isEmpty() ||
            e.details.image_intermediaire.isNull() || QFileInfo(e.chemin_original).isFile())
            continue;
        // Elements with the same original share one PNG, made from the first one's picture. When
        // the folder or the file cannot be written, the element keeps its old path and a later
        // element with that path tries again.
        if (!nouveaux.contains(e.chemin_original)) {
            if (!QDir().mkpath(dossier))
                continue;
            const QString chemin = nom_libre(dossier, e.chemin_original);
            if (!ecrire_png(e.details.image_intermediaire, chemin))
                continue;
            nouveaux.insert(e.chemin_original, chemin);
            if (remplaces)
                *remplaces << e.chemin_original;
        }
        e.chemin_original = nouveaux.value(e.chemin_original);
    }
    if (nouveaux.isEmpty())
        return etat;
    // The path is its own default value, so an entry without a replacement is unchanged.
    for (TripletRegistre &t : etat.registre)
        t.chemin = nouveaux.value(t.chemin, t.chemin);
    for (QStringList *liste :
         {&etat.pre_collecte, &etat.images_oeuvres, &etat.oeuvres_chargees, &etat.oeuvres_supprimees})
        remplacer_dans(*liste, nouveaux);
    return etat;
}
