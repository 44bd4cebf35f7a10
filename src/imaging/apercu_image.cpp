/*
 * Answers for a path why its picture cannot be shown, how large it is, or what it looks like at a
 * given size. Each function first makes sure of an ordinary file, then holds an OperationVips
 * while the shared decoders run, and turns their exceptions into its own kind of failure result.
 * The first two go no further than lire_entete.
 */
#include "apercu_image.h"

#include "entrees_sorties_image.h"
#include "traduction.h"

#include <QFileInfo>

std::optional<QString> raison_image_illisible(const QString &chemin)
{
    const QFileInfo info(chemin);
    if (chemin.isEmpty() || !info.exists())
        return traduire("fichier introuvable");
    // A FIFO, a device or a socket would block or never end: never opened.
    // isFile() looks at what links lead to.
    if (!info.isFile())
        return traduire("pas un fichier ordinaire");
    if (info.size() == 0)
        return traduire("fichier vide");
    // Declared outside the try, so it still counts as running while the handlers work: libvips'
    // error buffer is cleared only when the last operation ends.
    const OperationVips operation;
    EnteteImage entete;
    try {
        entete = lire_entete(chemin);
    } catch (const FormatRefuse &) {
        return traduire("format non reconnu");
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("raison_image_illisible", erreur);
        return traduire("dimensions illisibles");
    }
    if (entete.largeur <= 0 || entete.hauteur <= 0)
        return traduire("dimensions illisibles");
    if (!taille_acceptable(entete.largeur, entete.hauteur) ||
        !taille_decodee_acceptable(entete.largeur, entete.hauteur, entete.bandes,
                                   entete.octets_par_echantillon))
        return traduire("trop grande (%1 x %2)").arg(entete.largeur).arg(entete.hauteur);
    return std::nullopt;
}

std::optional<QSize> taille_image_redressee(const QString &chemin)
{
    if (!QFileInfo(chemin).isFile())
        return std::nullopt;
    const OperationVips operation;
    try {
        const EnteteImage e = lire_entete(chemin);
        if (!taille_acceptable(e.largeur, e.hauteur) ||
            !taille_decodee_acceptable(e.largeur, e.hauteur, e.bandes, e.octets_par_echantillon))
            return std::nullopt;
        // Sides are already swapped for orientations 5 to 8: stored as 4000 by 3000, the picture
        // gives 3000 by 4000.
        return QSize(e.largeur, e.hauteur);
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("taille_image_redressee", erreur);
        return std::nullopt;
    }
}

QImage image_apercu(const QString &chemin, const QSize &taille)
{
    if (taille.width() <= 0 || taille.height() <= 0 || !QFileInfo(chemin).isFile())
        return {};
    const OperationVips operation;
    try {
        return en_qimage(vignette(chemin, taille.width(), taille.height()));
    } catch (const std::exception &erreur) {
        diagnostiquer_echec_image("image_apercu", erreur);
        return {};
    }
}
