#include "gif_anime_thread.h"

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "cles_donnees.h"
#include "diagnostics.h"
#include "gif_anime.h"
#include "reglages.h"
#include "signalement.h"
#include "traduction.h"

GifAnimeThread::GifAnimeThread(QObject *parent) : QThread(parent)
{
}

GifAnimeThread::~GifAnimeThread()
{
    arreter();
    wait();
}

void GifAnimeThread::arreter()
{
    m_annulation->annuler();
}

bool GifAnimeThread::arret_demande() const
{
    return m_annulation->annule();
}

void GifAnimeThread::run()
{
    const InscriptionTravail inscription(m_annulation);
    // Each run has its own stop request: a run after a stopped one starts afresh.
    // (Only one run at a time: the dialog launches again only when this one ended.)
    ParametresGifAnime parametres;
    parametres.repertoire = repertoire_donnees();
    const auto decalage = reglage::decalage_gif.lire();
    const auto fps = reglage::fps_gif.lire();
    const auto chemin = lire_texte(QLatin1String(cle::chemin_enregistrement_gif_anim));
    QString raison;
    if (!decalage || nombre_images_gif(*decalage) == 0)
        raison = traduire("le décalage choisi entre deux images est illisible");
    else if (!fps)
        raison = traduire("la fréquence choisie est illisible");
    else if (!chemin || chemin->trimmed().isEmpty())
        raison = traduire("aucun fichier de destination n'a été choisi");
    if (!raison.isEmpty()) {
        signaler_echec(traduire("L'animation gif n'a pas pu être enregistrée : %1").arg(raison));
        Q_EMIT echec(raison);
        Q_EMIT fini(false);
        return;
    }
    parametres.decalage = *decalage;
    parametres.fps = *fps;
    parametres.chemin_gif = *chemin;

    const Resultat resultat = produire_gif_anime(parametres, *m_annulation);
    // A stop asked once the GIF was renamed into place comes too late: the
    // file is there, so the run counts as done.
    if (!resultat && m_annulation->annule()) {
        Q_EMIT fini(true);
        return;
    }
    if (!resultat) {
        signaler_echec(traduire("L'animation gif n'a pas pu être enregistrée : %1").arg(resultat.raison()));
        Q_EMIT echec(resultat.raison());
        Q_EMIT fini(false);
        return;
    }
    diagnostic(QStringLiteral("Chemin de l'enregistrement du gif animé : %1").arg(parametres.chemin_gif));
    CapterCommandesTolVani().journaliser(
        traduire("(* Action) Gif animé sauvegardé ici (chemin + nom de fichier) : %1\n")
            .arg(parametres.chemin_gif));
    Q_EMIT fini(false);
}
