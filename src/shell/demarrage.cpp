/*
 * Holds decisions about the window size, the tab mode and the leftover files to delete, and builds
 * the text of the library versions. The functions that take a listing only choose names from it
 * and leave the disk alone. Deleting is done by nettoyer_provisoires_exports: it takes the paths
 * from chemins_exports_retenus, lists the folder of each one and removes the names that
 * provisoires_export picks.
 */
#include "demarrage.h"

#include "acces_donnees.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "largeurs_ecran_acceptees.h"
#include "reglages.h"
#include "resolutions_offertes.h"
#include "traduction.h"
#include "valeurs_donnees.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <vips/vips.h>
#include <zip.h>

// The width alone decides. 2560 x 1440 becomes 1920 x 1080, a width that largeur_ecran_acceptee
// refuses gives 1280 x 720, and an accepted one keeps its own height. The upper limit is tested
// first, so that a wide screen gets the larger of the two fixed sizes.
QSize taille_fenetre_ajustee(int largeur, int hauteur)
{
    if (largeur > 1920)
        return {1920, 1080};
    if (!largeur_ecran_acceptee(largeur))
        return {1280, 720};
    return {largeur, hauteur};
}

// The comparison is exact and made in the current language. The ampersand is Qt's mark for a
// shortcut letter, so the same label is tried without it and with it in three places; a text in
// another language gives false.
bool mode_resolution_au_choix(const QString &contenu)
{
    for (const char *etiquette : {libelle::resolution_au_choix, N_("&Résolution au choix"),
                                  N_("Résolution &au choix"), N_("Résolution au &choix")})
        if (contenu == traduire(etiquette))
            return true;
    return false;
}

std::optional<QSize> resolution_choisie(const QString &texte, Plateforme plateforme)
{
    // Only a size the configuration offers: a damaged value would otherwise
    // size the window past any screen, at every start.
    const auto taille = analyser_resolution_choisie(texte);
    if (!taille || !resolutions_offertes(plateforme).contains(*taille))
        return std::nullopt;
    return taille;
}

// Keeps only the names made of the autosave file's name, a dot and six letters or digits, so the
// autosave itself is not returned. The filter accepts a match anywhere in a name, hence the
// explicit start and end.
QStringList provisoires_autosauvegarde(const QStringList &listing)
{
    static const QRegularExpression motif(
        QLatin1Char('^') +
        QRegularExpression::escape(QLatin1String(fichier_travail::autosauvegarde_exposition)) +
        QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    return listing.filter(motif);
}

// Returns the names to delete. On Windows an image must be one of the program's own files or
// listed in copies_oeuvres; elsewhere a listed extension is enough. So vacances.png is left out on
// Windows unless it is such a copy, and returned on the other platforms.
QStringList images_a_nettoyer(const QStringList &listing, Plateforme plateforme,
                              const QStringList &copies_oeuvres)
{
    static const QStringList extensions{".jpg", ".jpeg", ".JPG", ".JPEG", ".png", ".gif", ".xpm", ".tga"};
    static const QString noms_propres = QStringLiteral(
        "(image_mur\\.jpg|image_oeuvre\\.png|image_oeuvre_selectionnee\\.png"
        "|image_mur_decoupee_pour_reflexion_\\d{3}\\.png|image_mur_redimensionnee_pour_reflet\\.png"
        "|image_ajout_perso_cadre_ou_accessoire\\.png|sauvegarde_image_scene_finale\\.(png|jpg)"
        "|img_decoup_coord_gif_\\d{5}\\.jpg|html_vers_image\\.jpg|pdf_png_tolvani_\\d{5}\\.png"
        "|pdf_png_final\\.png)");
    static const QRegularExpression propres(QLatin1Char('^') + noms_propres + QLatin1Char('$'));
    // The temporary of a working file that Qt was writing when the program was
    // stopped: its name followed by six letters or digits.
    static const QRegularExpression provisoires(QLatin1Char('^') + noms_propres +
                                                QStringLiteral("\\.[A-Za-z0-9]{6}$"));

    QStringList resultat;
    for (const QString &nom : listing) {
        // Tested before the extension: in image_mur.jpg.aB3xY9 the last dot starts ".aB3xY9",
        // which is no image extension, and the name would be skipped below.
        if (provisoires.match(nom).hasMatch()) {
            resultat << nom;
            continue;
        }
        const int point = nom.lastIndexOf(QLatin1Char('.'));
        if (point < 0 || !extensions.contains(nom.mid(point)))
            continue;
        if (plateforme == Plateforme::Windows && !propres.match(nom).hasMatch() &&
            !copies_oeuvres.contains(nom))
            continue;
        resultat << nom;
    }
    return resultat;
}

// Finds hidden names ending in ".tolvani-" and six characters, with perhaps six more after a dot.
// When the kept name has an extension, other base names count too: for expo.pdf, both
// .expo.pdf.tolvani-aB3xY9 and .autre.pdf.tolvani-aB3xY9 are returned. Without an extension only
// the exact name counts, as nothing else would narrow the search.
QStringList provisoires_export(const QStringList &listing, const QString &nom_retenu)
{
    if (nom_retenu.isEmpty())
        return {};
    const QString extension = QFileInfo(nom_retenu).suffix();
    const QString nom = extension.isEmpty()
                            ? QRegularExpression::escape(nom_retenu)
                            : QStringLiteral("[^/]+\\.") + QRegularExpression::escape(extension);
    const QRegularExpression motif(QRegularExpression::anchoredPattern(
        QStringLiteral("\\.") + nom + QStringLiteral("\\.tolvani-[A-Za-z0-9]{6}(\\.[A-Za-z0-9]{6})?")));
    return listing.filter(motif);
}

QStringList chemins_exports_retenus()
{
    QStringList chemins;
    for (const char *cle_export :
         {cle::chemin_sauv_pdf, cle::chemin_sauv_html_zip, cle::chemin_enregistrement_image_exposition,
          cle::chemin_enregistrement_gif_anim})
        if (const auto chemin = lire_texte(QLatin1String(cle_export)); chemin && !chemin->isEmpty())
            chemins << *chemin;
    return chemins;
}

// Returns the number of files removed; a failed removal is reported and the loop goes on. Two
// exports kept in one folder do no harm, since the folder is listed afresh for each path and files
// already removed no longer appear.
int nettoyer_provisoires_exports()
{
    int supprimes = 0;
    for (const QString &chemin : chemins_exports_retenus()) {
        // A relative path would be read against whatever folder the program started in.
        const QFileInfo retenu(chemin);
        if (!retenu.isAbsolute())
            continue;
        const QDir dossier = retenu.absoluteDir();
        // The temporaries start with a dot, which hides them on Unix, so without QDir::Hidden they
        // would be missing from the listing.
        const QStringList listing =
            dossier.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks | QDir::System, QDir::Name);
        for (const QString &nom : provisoires_export(listing, retenu.fileName())) {
            if (QFile::remove(dossier.filePath(nom)))
                ++supprimes;
            else
                diagnostic(QStringLiteral("Fichier provisoire d'exportation non supprimé : ") +
                           dossier.filePath(nom));
        }
    }
    return supprimes;
}

// An absent or unknown label falls back to text only, the same mode the tabs' page stores when its
// key is empty.
ModeOnglets mode_onglets(const std::optional<QString> &etiquette)
{
    if (etiquette && est_libelle(*etiquette, libelle::texte_et_icones))
        return ModeOnglets::TexteEtIcones;
    if (etiquette && est_libelle(*etiquette, libelle::icones_uniquement))
        return ModeOnglets::IconesUniquement;
    return ModeOnglets::TexteUniquement;
}

// The versions are asked of the loaded libraries at run time, so they can differ from those of the
// headers used for the build. The text ends with an empty line.
QString entree_versions()
{
    return traduire("Version de libvips : %1").arg(QString::fromUtf8(vips_version_string())) + '\n' +
           traduire("Version de libzip : %1").arg(QString::fromUtf8(zip_libzip_version())) + '\n' +
           traduire("Version de Qt : %1").arg(QString::fromUtf8(qVersion())) + QStringLiteral("\n\n");
}
