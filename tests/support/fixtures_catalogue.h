#pragma once

// The catalogue as the export page leaves it in the data folder, and
// stand-in converters, for the tests of the conversions (they link the export
// library).

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "conversion_html_threads.h"
#include "fixtures_image.h"
#include "tolvani_conversion_html.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QStringList>
#include <QVector>

namespace fixtures {

inline bool creer_fichier(const QString &chemin, const QByteArray &contenu = "x")
{
    QDir().mkpath(QFileInfo(chemin).absolutePath());
    QFile f(chemin);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return f.write(contenu) == contenu.size();
}

// A stand-in converter: a shell script that knows its output as its last
// argument ("$sortie").
inline bool ecrire_outil_factice(const QString &chemin, const QString &corps, bool executable = true)
{
    if (!creer_fichier(chemin, ("#!/bin/sh\nfor a; do sortie=\"$a\"; done\n" + corps + '\n').toUtf8()))
        return false;
    QFile::Permissions droits = QFile::ReadOwner | QFile::WriteOwner;
    if (executable)
        droits |= QFile::ExeOwner;
    return QFile::setPermissions(chemin, droits);
}

// A converter that begins writing its output, touches `temoin` and then
// waits a minute: long enough to be stopped.
inline bool ecrire_outil_lent(const QString &chemin, const QString &temoin)
{
    return ecrire_outil_factice(
        chemin,
        QStringLiteral("echo '%PDF-1.4 partiel' > \"$sortie\"\ntouch '%1'\nexec sleep 60").arg(temoin));
}

// The red of the artwork poser_catalogue() hangs.
inline std::vector<double> rouge_oeuvre()
{
    return {220, 20, 30};
}

// The wall capture, a red artwork photo.jpg of 200 x 133 and the document
// naming them, in the data folder.
inline bool poser_catalogue(const QString &commentaire_oeuvre)
{
    ecrire(degrade(2520, 720), chemin_donnees(QLatin1String(fichier_travail::capture_scene)));
    ecrire(uni(200, 133, rouge_oeuvre()), chemin_donnees(QStringLiteral("photo.jpg")));
    OeuvreCatalogue oeuvre;
    oeuvre.nom_fichier = QStringLiteral("photo.jpg");
    oeuvre.commentaire = commentaire_oeuvre;
    oeuvre.position = 1;
    oeuvre.taille_vignette = QSize(200, 133);
    return Tolvani_Conversion_Html(DonneesCatalogue{QStringLiteral("Exposition d'été"), {oeuvre}}).ecrit();
}

// How many pixels of the picture are within `ecart` of the colour on each band.
inline int pixels_proches(const vips::VImage &image, const std::vector<double> &couleur, double ecart)
{
    const vips::VImage rgb =
        image.extract_band(0, vips::VImage::option()->set("n", 3)).cast(VIPS_FORMAT_DOUBLE);
    const vips::VImage proche = ((rgb - couleur).abs() < ecart).bandand();
    return int(proche.avg() / 255.0 * image.width() * image.height() + 0.5);
}

// What a worker reported, received in this thread as the dialog receives it.
struct Compte_rendu
{
    explicit Compte_rendu(TravailConversionHtml &fil)
    {
        QObject::connect(&fil, &TravailConversionHtml::fini, &contexte,
                         [this](bool stop) { fins.append(stop); });
        QObject::connect(&fil, &TravailConversionHtml::echec, &contexte,
                         [this](const QString &raison) { echecs.append(raison); });
    }
    QObject contexte;
    QVector<bool> fins;
    QStringList echecs;
};

} // namespace fixtures
