#include "generateur.h"

#include <QMutexLocker>

#include <cstdio>

Registre::Registre(const QString &dossier_tolvani, const QString &dossier_velk)
    : tolvani_(dossier_tolvani), velk_(dossier_velk)
{
    tolvani_.mkpath(QStringLiteral("."));
    velk_.mkpath(QStringLiteral("."));
}

bool Registre::enregistrer(const QString &section, const QString &nom, const QImage &image, bool velk)
{
    const QString chemin = (velk ? velk_ : tolvani_).filePath(nom);
    const bool ok = !image.isNull() && image.save(chemin, "PNG");
    Vignette vignette{section, nom, image.size(),
                      image.isNull() ? QImage()
                                     : image.scaled(360, 200, Qt::KeepAspectRatio, Qt::SmoothTransformation)};
    QMutexLocker garde(&verrou_);
    if (!ok) {
        std::fprintf(stderr, "Impossible d'écrire %s\n", qPrintable(chemin));
        ++echecs_;
    }
    vignettes_.append(vignette);
    return ok;
}

QVector<Registre::Vignette> Registre::vignettes() const
{
    QMutexLocker garde(&verrou_);
    return vignettes_;
}
