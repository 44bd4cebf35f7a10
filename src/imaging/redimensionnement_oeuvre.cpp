/*
 * Computes the box an artwork must fit, then writes the working PNG at that size. The header is
 * read first and both size limits are checked on it, so an oversized picture is refused before
 * decoding. Without a box the picture is saved at its own size, and the returned path tells the
 * caller which of the two files to show. An exception ends as a diagnostic line and an empty
 * result.
 */
#include "redimensionnement_oeuvre.h"

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "entrees_sorties_image.h"
#include "traduction.h"

#include <QFileInfo>

#include <algorithm>

std::optional<QSize> boite_redimensionnement(int largeur, int hauteur, int dimension_appelee)
{
    if (largeur <= 0 || hauteur <= 0 || dimension_appelee <= 0)
        return std::nullopt;
    // Strict: a larger side equal to the requested size still gets a box, so 800x400 at 800 goes
    // through the resampling path at its own size.
    if (std::max(largeur, hauteur) < dimension_appelee)
        return std::nullopt;
    // Integer division would distort the ratio: 3000x2000 at 1000 gives 1000 / 1.5 = 666.67, kept
    // as 666, where integers would give 1000.
    const double l = largeur;
    const double h = hauteur;
    const double s = dimension_appelee;
    // The quotients in floating point, then truncated, as the box has always been computed.
    if (largeur > hauteur)
        return QSize(dimension_appelee, std::max(1, int(s / (l / h))));
    // The floor of one pixel matters for extreme shapes: 2x10000 at 1000 gives 0.2, which
    // truncates to 0.
    if (hauteur > largeur)
        return QSize(std::max(1, int(s / (h / l))), dimension_appelee);
    return QSize(dimension_appelee, dimension_appelee);
}

std::optional<QString> redimensionnement_image_oeuvre(const QString &chemin_image_ouverture,
                                                      int dimension_appelee,
                                                      const QString &nom_image_sauvegarde)
{
    if (dimension_appelee <= 0)
        return std::nullopt;
    // Declared outside the try, so it is still held while the catch block writes its diagnostic.
    const OperationVips operation;
    CapterCommandesTolVani capter_commandes_tolvani;
    const QString sortie = QFileInfo(nom_image_sauvegarde).isAbsolute()
                               ? nom_image_sauvegarde
                               : chemin_donnees(nom_image_sauvegarde);
    try {
        const EnteteImage entete = lire_entete(chemin_image_ouverture);
        const int largeur = entete.largeur;
        const int hauteur = entete.hauteur;
        capter_commandes_tolvani.journaliser(
            traduire("(* Traitement) Résolution initiale de l'image de l'oeuvre : %1x%2\n")
                .arg(largeur)
                .arg(hauteur));
        if (!taille_acceptable(largeur, hauteur)) {
            capter_commandes_tolvani.journaliser(
                traduire(
                    "(* Info) Image trop grande pour être traitée (plus de %1 millions de pixels) : %2\n")
                    .arg(pixels_maximum / 1'000'000)
                    .arg(chemin_image_ouverture));
            return std::nullopt;
        }
        // Catches what the pixel count lets through: 150 million pixels of 16-bit RGBA pass the
        // first limit but take 1200 MB.
        if (!taille_decodee_acceptable(largeur, hauteur, entete.bandes, entete.octets_par_echantillon)) {
            capter_commandes_tolvani.journaliser(
                traduire(
                    "(* Info) Image trop grande pour être traitée (plus de %1 Mo une fois décodée) : %2\n")
                    .arg(octets_maximum / 1'000'000)
                    .arg(chemin_image_ouverture));
            return std::nullopt;
        }

        const std::optional<QSize> boite = boite_redimensionnement(largeur, hauteur, dimension_appelee);
        if (!boite) {
            const vips::VImage copie =
                sans_alpha(vers_srgb(vignette(chemin_image_ouverture, largeur, hauteur)));
            // Written even when the source's path is returned, so the working file always matches
            // the artwork after a success.
            enregistrer_png(copie, sortie);
            // A picture that would show on its side, in other colours, or
            // not at all as stored is shown from its upright sRGB copy.
            return entete.a_redresser() ? sortie : chemin_image_ouverture;
        }

        enregistrer_png(vers_srgb(vignette(chemin_image_ouverture, boite->width(), boite->height())), sortie);
        capter_commandes_tolvani.journaliser(
            traduire("(* Traitement) Résolution après redimensionnement de l'image de l'oeuvre : %1x%2\n")
                .arg(boite->width())
                .arg(boite->height()));
        return sortie;
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("redimensionnement_image_oeuvre", erreur);
        return std::nullopt;
    }
}
