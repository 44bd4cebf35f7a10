/*
 * Writes generated resources into one of two folders and remembers a thumbnail of each image for
 * the contact sheet. Both image entry points end in one routine, while texts are written without
 * leaving a thumbnail. A mutex guards the thumbnail list and the failure count, which calls from
 * several threads may share.
 */
#include "generateur.h"

#include <QMutexLocker>
#include <QSaveFile>

#include <cstdio>

Registre::Registre(const QString &dossier_tolvani, const QString &dossier_velk)
    : tolvani_(dossier_tolvani), velk_(dossier_velk)
{
    // Creates the folder itself, with any missing parents.
    tolvani_.mkpath(QStringLiteral("."));
    velk_.mkpath(QStringLiteral("."));
}

bool Registre::enregistrer(const QString &section, const QString &nom, const QImage &image, bool velk)
{
    return enregistrer_vignette(section, nom, image, velk, std::nullopt);
}

bool Registre::enregistrer_mur(const QString &nom, const QImage &image, const MesuresDessinMur &mesures)
{
    return enregistrer_vignette(QStringLiteral("Murs"), nom, image, false, mesures);
}

bool Registre::enregistrer_texte(const QString &nom, const QByteArray &contenu)
{
    const QString chemin = tolvani_.filePath(nom);
    QSaveFile fichier(chemin);
    const bool ok =
        fichier.open(QIODevice::WriteOnly) && fichier.write(contenu) == contenu.size() && fichier.commit();
    if (!ok) {
        QMutexLocker garde(&verrou_);
        std::fprintf(stderr, "Impossible d'écrire %s\n", qPrintable(chemin));
        ++echecs_;
    }
    return ok;
}

bool Registre::enregistrer_vignette(const QString &section, const QString &nom, const QImage &image,
                                    bool velk, const std::optional<MesuresDessinMur> &mesures)
{
    const QString chemin = (velk ? velk_ : tolvani_).filePath(nom);
    const bool ok = !image.isNull() && image.save(chemin, "PNG");
    Vignette vignette{section, nom, image.size(),
                      image.isNull() ? QImage()
                                     : image.scaled(360, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation),
                      mesures};
    // Encoding and scaling come before the lock so threads can do them in parallel. A failed image
    // is still listed, with its original size.
    QMutexLocker garde(&verrou_);
    if (!ok) {
        std::fprintf(stderr, "Impossible d'écrire %s\n", qPrintable(chemin));
        ++echecs_;
    }
    vignettes_.append(vignette);
    return ok;
}

// The copy is made under the lock, so callers can sort it freely while others keep registering.
QVector<Registre::Vignette> Registre::vignettes() const
{
    QMutexLocker garde(&verrou_);
    return vignettes_;
}
