#pragma once

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"

#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QString>

// What the main window prepares before it builds the workshop, and wall
// photographs for the tests when the resource generator has not run.

inline void ecrire_cles_ecran(const QString &resolution, const QString &disponible)
{
    ecrire_donnee(cle::resolution_desktop, resolution);
    ecrire_donnee(cle::espace_dispo_haut_desktop, disponible);
}

// Writes ressources_tolvani/<nom> as a 2520 x 720 picture in couleur, with a
// lighter band at the top, only when the file is missing.
inline void assurer_mur(const QString &nom, const QColor &couleur)
{
    const QString chemin = ressource_tolvani(nom);
    if (QFileInfo::exists(chemin))
        return;
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QImage image(2520, 720, QImage::Format_RGB32);
    image.fill(couleur);
    QPainter peintre(&image);
    peintre.fillRect(0, 0, 2520, 120, couleur.lighter(160));
    peintre.end();
    image.save(chemin);
}

// Writes a cut-out picture, as the decoration catalogue holds: couleur over
// the whole picture but for the rectangle trou, fully transparent.
inline void ecrire_figure_detouree(const QString &chemin, const QSize &taille, const QColor &couleur,
                                   const QRect &trou = QRect())
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QImage image(taille, QImage::Format_ARGB32);
    image.fill(couleur);
    QPainter peintre(&image);
    peintre.setCompositionMode(QPainter::CompositionMode_Source);
    peintre.fillRect(trou, Qt::transparent);
    peintre.end();
    image.save(chemin);
}

// Mean absolute difference per channel of two pictures reduced to 63 x 18.
inline double ecart_moyen(const QImage &a, const QImage &b)
{
    const QImage pa = a.scaled(63, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    const QImage pb = b.scaled(63, 18, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                          .convertToFormat(QImage::Format_RGB32);
    double somme = 0;
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 63; ++x) {
            const QRgb p = pa.pixel(x, y);
            const QRgb q = pb.pixel(x, y);
            somme += qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q));
        }
    return somme / (63.0 * 18.0 * 3.0);
}
