#include "originaux_absents.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace {

bool memes_octets(const QString &chemin, const QByteArray &octets)
{
    QFile fichier(chemin);
    return fichier.size() == octets.size() && fichier.open(QIODevice::ReadOnly) &&
           fichier.readAll() == octets;
}

// The name in the folder for the picture standing for `original`: a free
// one, or the one already holding these very bytes (opened before), so that
// opening a file again leaves no new copy.
QString nom_pour(const QString &dossier, const QString &original, const QByteArray &octets)
{
    QString base = QFileInfo(original).completeBaseName();
    if (base.isEmpty())
        base = QStringLiteral("oeuvre");
    QString chemin = dossier + QLatin1Char('/') + base + QStringLiteral(".png");
    for (int n = 2; QFileInfo::exists(chemin) && !(!octets.isEmpty() && memes_octets(chemin, octets)); ++n)
        chemin = dossier + QLatin1Char('/') + base + QStringLiteral("-%1.png").arg(n);
    return chemin;
}

// The stored PNG as it is when there is one: nothing to encode.
bool ecrire_png(const QImage &image, const QByteArray &octets, const QString &chemin)
{
    if (!octets.isEmpty() && QFileInfo::exists(chemin))
        return true; // the same bytes, found by nom_pour()
    QSaveFile fichier(chemin);
    if (!fichier.open(QIODevice::WriteOnly))
        return false;
    const bool ecrit =
        octets.isEmpty() ? image.save(&fichier, "PNG") : fichier.write(octets) == octets.size();
    return ecrit && fichier.commit();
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
        if (!nouveaux.contains(e.chemin_original)) {
            if (!QDir().mkpath(dossier))
                continue;
            const QString chemin = nom_pour(dossier, e.chemin_original, e.details.png_intermediaire);
            if (!ecrire_png(e.details.image_intermediaire, e.details.png_intermediaire, chemin))
                continue;
            nouveaux.insert(e.chemin_original, chemin);
            if (remplaces)
                *remplaces << e.chemin_original;
        }
        e.chemin_original = nouveaux.value(e.chemin_original);
    }
    if (nouveaux.isEmpty())
        return etat;
    for (TripletRegistre &t : etat.registre)
        t.chemin = nouveaux.value(t.chemin, t.chemin);
    for (QStringList *liste :
         {&etat.pre_collecte, &etat.images_oeuvres, &etat.oeuvres_chargees, &etat.oeuvres_supprimees})
        remplacer_dans(*liste, nouveaux);
    return etat;
}
