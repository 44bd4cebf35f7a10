#include "copie_oeuvre.h"

#include "entrees_sorties_image.h"
#include "fichiers_provisoires_image.h"
#include "raison_systeme.h"
#include "traduction.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <filesystem>
#include <optional>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path chemin_fs(const QString &chemin)
{
    return fs::u8path(chemin.toStdString());
}

// The picture's header; nothing for a file that is not a picture of a
// format the program reads, or one too large to decode.
std::optional<EnteteImage> entete_image(const QString &source)
{
    const OperationVips operation;
    try {
        const EnteteImage entete = lire_entete(source);
        if (taille_decodee_acceptable(entete.largeur, entete.hauteur, entete.bandes,
                                      entete.octets_par_echantillon))
            return entete;
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

} // namespace

Resultat copier_oeuvre(const QString &source, const QString &destination)
{
    const auto echec = [&](const QString &detail) {
        return Resultat::echec(
            traduire("L'oeuvre %1 n'a pas pu être copiée vers %2 (%3)").arg(source, destination, detail));
    };
    if (!QFileInfo(source).isFile())
        return echec(traduire("fichier introuvable"));

    std::error_code erreur;
    if (fs::exists(chemin_fs(destination), erreur) &&
        fs::equivalent(chemin_fs(source), chemin_fs(destination), erreur))
        return Resultat::succes();

    // A list names what it likes (an opened exhibition file can): only a
    // picture goes into the data folder and the catalogue, never a key or a
    // private file.
    const std::optional<EnteteImage> entete = entete_image(source);
    if (!entete)
        return echec(traduire("ce n'est pas une image d'un format lu par le programme"));

    QString provisoire;
    {
        QTemporaryFile reserve(modele_fichier_provisoire(destination));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return echec(raison_fichier(reserve));
        provisoire = reserve.fileName();
    }
    const auto abandon = [&](const std::error_code &e) {
        QFile::remove(provisoire);
        return echec(raison_en_francais(QString::fromLocal8Bit(e.message().c_str())));
    };
    if (entete->orientation != 1) {
        // Browsers and the catalogue's renderer would show it as stored: it
        // goes in upright (and in sRGB), in its own format.
        const OperationVips operation;
        try {
            ecrire_au_format(charger_en_memoire(source), entete->chargeur, provisoire);
        } catch (const std::exception &e) {
            diagnostiquer_echec_image("copier_oeuvre", e);
            QFile::remove(provisoire);
            return echec(traduire("image illisible ou impossible à redresser"));
        }
    } else {
        fs::copy_file(chemin_fs(source), chemin_fs(provisoire), fs::copy_options::overwrite_existing, erreur);
        if (erreur)
            return abandon(erreur);
    }
    const fs::perms droits = fs::status(chemin_fs(source), erreur).permissions();
    if (!erreur)
        fs::permissions(chemin_fs(provisoire), droits, erreur);
    if (erreur)
        return abandon(erreur);
    const fs::file_time_type date = fs::last_write_time(chemin_fs(source), erreur);
    if (!erreur)
        fs::last_write_time(chemin_fs(provisoire), date, erreur);
    if (erreur)
        return abandon(erreur);
    if (const std::error_code e = remplacer_par(provisoire, destination))
        return abandon(e);
    return Resultat::succes();
}
