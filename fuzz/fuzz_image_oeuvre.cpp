// libFuzzer target for the artwork image entry point: the bytes become a
// file, named .jpg or .png after their signature as a user's file would be,
// then the program's shrink and the two frame treatments run on it. Each must
// either fail quietly, leaving no file behind, or give the size it promises.
//
// Pictures over pixels_essai pixels are skipped: a few hundred bytes can
// legitimately describe a picture that takes seconds to decode, which would
// only show as a timeout.

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "entrees_sorties_image.h"
#include "initialisation_vips.h"
#include "redimensionnement_oeuvre.h"
#include "traitement_image_oeuvre.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QSize>
#include <QString>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vips/vips8>

namespace {

constexpr qint64 pixels_essai = 4'000'000;

// A temporary HOME for the data directory, removed at exit.
struct Maison
{
    QString chemin;
    ~Maison()
    {
        if (!chemin.isEmpty())
            QDir(chemin).removeRecursively();
    }
};
Maison maison;

void exiger(bool condition, const char *propriete)
{
    if (condition)
        return;
    std::fprintf(stderr, "Propriété violée : %s\n", propriete);
    std::abort();
}

std::optional<QSize> taille_lue(const QString &chemin)
{
    try {
        const EnteteImage entete = lire_entete(chemin);
        return QSize(entete.largeur, entete.hauteur);
    } catch (const std::exception &) {
        vips_error_clear();
        return std::nullopt;
    }
}

int bandes_lues(const QString &chemin)
{
    try {
        return lire_entete(chemin).bandes;
    } catch (const std::exception &) {
        vips_error_clear();
        return 0;
    }
}

// Whatever the outcome, a treatment leaves no hidden temporary file behind.
void aucun_provisoire()
{
    const QStringList caches = QDir(repertoire_donnees()).entryList(QDir::Hidden | QDir::Files);
    for (const QString &nom : caches)
        exiger(!nom.startsWith(QLatin1Char('.')), "fichier provisoire laissé dans le répertoire de données");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    (void)argc;
    std::string modele = QDir::tempPath().toStdString() + "/tolvani-fuzz-XXXXXX";
    if (!mkdtemp(modele.data()))
        std::abort();
    maison.chemin = QString::fromStdString(modele);
    setenv("HOME", modele.c_str(), 1);
    QDir().mkpath(repertoire_donnees());
    // libvips' warnings about damaged files would drown libFuzzer's own lines.
    setenv("VIPS_WARNING", "0", 1);
    // The program's own start: only the formats it reads stay reachable.
    if (!initialiser_vips((*argv)[0]))
        std::abort();
    vips_concurrency_set(1);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *donnees, size_t taille)
{
    const QByteArray octets(reinterpret_cast<const char *>(donnees), int(taille));
    const bool jpeg = octets.startsWith("\xff\xd8");
    const QString entree =
        maison.chemin + (jpeg ? QStringLiteral("/entree.jpg") : QStringLiteral("/entree.png"));
    {
        QFile fichier(entree);
        if (!fichier.open(QIODevice::WriteOnly) || fichier.write(octets) != octets.size())
            std::abort();
    }
    const QString sortie = chemin_donnees(fichier_travail::image_oeuvre);
    const QString cadre = chemin_donnees(fichier_travail::image_oeuvre_selectionnee);
    const QString bordure = chemin_donnees(fichier_travail::image_ajout_perso);
    for (const QString &chemin : {sortie, cadre, bordure})
        QFile::remove(chemin);

    const std::optional<QSize> source = taille_lue(entree);
    if (source && qint64(source->width()) * source->height() > pixels_essai) {
        QFile::remove(entree);
        return -1; // not added to the corpus
    }

    // The program's intermediate size, a box half the picture, and a one-pixel box.
    int dimension = 600;
    if (source && taille % 3 == 1)
        dimension = std::max(1, std::max(source->width(), source->height()) / 2);
    else if (source && taille % 3 == 2)
        dimension = 1;

    const std::optional<QString> montree = redimensionnement_image_oeuvre(entree, dimension, sortie);
    aucun_provisoire();
    if (!montree) {
        exiger(!QFile::exists(sortie), "échec du redimensionnement avec une sortie écrite");
    } else {
        exiger(source.has_value(), "image redimensionnée sans en-tête lisible");
        const std::optional<QSize> obtenue = taille_lue(sortie);
        exiger(obtenue.has_value(), "sortie du redimensionnement illisible");
        const std::optional<QSize> boite =
            boite_redimensionnement(source->width(), source->height(), dimension);
        if (*montree == sortie) {
            // Shrunk to its box; or, small already but turned, profiled or
            // CMYK, its upright sRGB copy at its own size.
            exiger(boite ? *obtenue == *boite : *obtenue == *source,
                   "image réduite à une autre taille que sa boîte");
            const int bandes = bandes_lues(sortie);
            exiger(bandes == 3 || bandes == 4, "image réduite ni RGB ni RGBA");
        } else {
            exiger(*montree == entree && !boite, "copie d'une image qui devait être réduite");
            exiger(*obtenue == *source && bandes_lues(sortie) == 3, "copie RGB d'une autre taille");
        }
    }

    if (encadrer_image(entree, cadre, baguette_par_defaut, epaisseur_par_defaut)) {
        const int marge = 2 * (baguette_par_defaut + epaisseur_par_defaut);
        exiger(source && taille_lue(cadre) == QSize(source->width() + marge, source->height() + marge),
               "cadre d'une autre taille que l'image et ses bandes");
        exiger(bandes_lues(cadre) == 3, "cadre non RGB");
    } else {
        exiger(!QFile::exists(cadre), "échec du cadre avec une sortie écrite");
    }
    aucun_provisoire();

    if (ajouter_bordure_sous_verre(entree, bordure, {127, 127, 127}, largeur_bordure_par_defaut,
                                   hauteur_bordure_par_defaut)) {
        exiger(source && taille_lue(bordure) == QSize(source->width() + 2 * largeur_bordure_par_defaut,
                                                      source->height() + 2 * hauteur_bordure_par_defaut),
               "bordure d'une autre taille que l'image et ses marges");
    } else {
        exiger(!QFile::exists(bordure), "échec de la bordure avec une sortie écrite");
    }
    aucun_provisoire();
    QFile::remove(entree);
    return 0;
}
