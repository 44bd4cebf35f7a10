/*
 * Runs the animated GIF export as a TravailExport job. The constructor hands over gif_du_mur,
 * which reads the settings, refuses unusable ones, calls produire_gif_anime and journals the path
 * once the GIF is written.
 */
#include "gif_anime_thread.h"

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "gif_anime.h"
#include "reglages.h"

namespace {

Resultat gif_du_mur(const std::shared_ptr<JetonAnnulation> &annulation)
{
    ParametresGifAnime parametres;
    parametres.repertoire = repertoire_donnees();
    const auto decalage = reglage::decalage_gif.lire();
    const auto fps = reglage::fps_gif.lire();
    const auto chemin = lire_texte(QLatin1String(cle::chemin_enregistrement_gif_anim));
    // nombre_images_gif returns 0 for an offset that is not positive, so this refuses both an
    // unreadable offset and one that would not move the window to the right.
    if (!decalage || nombre_images_gif(*decalage) == 0)
        return Resultat::echec(traduire("le décalage choisi entre deux images est illisible"));
    if (!fps)
        return Resultat::echec(traduire("la fréquence choisie est illisible"));
    if (!chemin || chemin->trimmed().isEmpty())
        return Resultat::echec(traduire("aucun fichier de destination n'a été choisi"));
    parametres.decalage = *decalage;
    parametres.fps = *fps;
    parametres.chemin_gif = *chemin;

    // A cancelled run comes back as a failure too, and returns before the journal announces a
    // saved GIF.
    const Resultat resultat = produire_gif_anime(parametres, *annulation);
    if (!resultat)
        return resultat;
    diagnostic(QStringLiteral("Chemin de l'enregistrement du gif animé : %1").arg(parametres.chemin_gif));
    CapterCommandesTolVani().journaliser(
        traduire("(* Action) Gif animé sauvegardé ici (chemin + nom de fichier) : %1\n")
            .arg(parametres.chemin_gif));
    return Resultat::succes();
}

} // namespace

GifAnimeThread::GifAnimeThread(QObject *parent) : TravailExport(message_echec_gif, gif_du_mur, parent)
{
}
