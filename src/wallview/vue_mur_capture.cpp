// The wall capture and the exports made from it.

#include "acces_donnees.h"
#include "capture_exposition.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "curseur_occupe.h"
#include "dialogues.h"
#include "etat_mur.h"
#include "fenetre_barre_gif_anime.h"
#include "ma_scene.h"
#include "mon_graphique_pixmap_item_mur.h"
#include "mon_graphique_vue_mur.h"
#include "ombre_portee_bornee.h"
#include "rendu_mur.h"
#include "signalement.h"
#include "tempo_chemin_plateforme.h"
#include "traduction.h"

namespace {

// The configured folder; with none configured the dialog chooses.
QString dossier_de_depart(const std::optional<QString> &configure)
{
    return configure.value_or(QString());
}

} // namespace

QImage MonGraphiqueVueMur::image_du_fond() const
{
    for (QGraphicsItem *item : scene_expo->items(Qt::AscendingOrder))
        if (item->type() == MonGraphiquePixmapItemMur::Type)
            return static_cast<MonGraphiquePixmapItemMur *>(item)->pixmap().toImage();
    return {};
}

QImage MonGraphiqueVueMur::capture_du_mur()
{
    const QRectF rect = scene_expo->sceneRect();
    capter_commandes_tolvani.journaliser(traduire("(* Traitement) Rectangle de la scène : %1, %2, %3, %4\n")
                                             .arg(rect.x())
                                             .arg(rect.y())
                                             .arg(rect.width())
                                             .arg(rect.height()));
    scene_expo->clearSelection();

    // Painted by the wall's renderer from what the view shows (an item placed
    // without a word to the model is where it is seen), with Qt's blur for
    // the shadows as on the screen.
    const EtatMur etat = etat_du_mur(*this);
    const MurExposition &du_modele = exposition().mur_courant();
    const MesuresMur mesures = du_modele.identifiant == etat.mur ? du_modele.mesures
                               : etat.mur.isEmpty()              ? MesuresMur()
                                                                 : mesures_mur(etat.mur);
    OptionsRendu options;
    options.source = QRectF(0, 0, largeur_capture, hauteur_capture);
    options.flou = flou_ombre_qt;
    const QImage image = rendre_mur(mur_depuis_etat(etat, mesures), image_du_fond(), options);
    const QString nom = QLatin1String(fichier_travail::capture_scene);
    if (!enregistrer_image_atomique(image, chemin_donnees(nom), compression_capture_travail) &&
        !enregistrer_image_atomique(image, repertoire_secours() + QLatin1Char('/') + nom,
                                    compression_capture_travail))
        signaler_echec(
            traduire("La capture du mur n'a pas pu être enregistrée dans %1").arg(repertoire_donnees()));
    return image;
}

void MonGraphiqueVueMur::image_de_l_exposition()
{
    CurseurOccupe occupe;
    capture_du_mur();
}

void MonGraphiqueVueMur::sauvegarder_image_entiere_expo()
{
    // Busy while rendering and while writing, not while the user chooses the name.
    const QImage image = [this] {
        CurseurOccupe occupe;
        return capture_du_mur();
    }();
    const QString depart = dossier_de_depart(
        repertoire_chemin_configuration(QLatin1String(cle::chem_sauv_rep_img_panoramique_expo)));
    const QString choisi =
        Dialogues::courant().nom_fichier_sauvegarde(this, traduire("Enregistrer l'image de l'exposition"),
                                                    depart, traduire("Image de l'exposition (.png) (*.png)"));
    if (choisi.isEmpty())
        return;
    // The path is kept in a data file read back as its first line.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Rien n'a été enregistré : %1").arg(*raison));
        return;
    }
    const QString chemin = nom_avec_suffixe(choisi, QStringLiteral(".png"));
    CurseurOccupe occupe;
    if (!enregistrer_image_atomique(image, chemin)) {
        signaler_echec(traduire("L'image de l'exposition n'a pas pu être enregistrée ici : %1").arg(chemin));
        return;
    }
    enregistrer_fichier_image_exposition = chemin;
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Image de l'exposition sauvegardée ici (chemin + nom de fichier) : %1\n")
            .arg(chemin));
    ecrire_donnee_signalee(cle::chemin_enregistrement_image_exposition, chemin);
    if (lire_premiere_ligne(cle::fin_exportation_exposition_image).value_or(QString()) == QLatin1String("0"))
        ecrire_donnee(cle::fin_exportation_exposition_image, QStringLiteral("1"));
}

void MonGraphiqueVueMur::sauvegarder_gif_anime()
{
    {
        CurseurOccupe occupe;
        capture_du_mur();
    }
    const QString depart =
        dossier_de_depart(repertoire_chemin_configuration(QLatin1String(cle::chem_sauv_rep_gif_anime)));
    const QString choisi = Dialogues::courant().nom_fichier_sauvegarde(
        this, traduire("Enregistrer le gif animé"), depart, traduire("Gif animé (.gif) (*.gif)"));
    if (choisi.isEmpty())
        return;
    // The path is kept in a data file read back as its first line.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Rien n'a été enregistré : %1").arg(*raison));
        return;
    }
    enregistrer_fichier_gif_anime = nom_avec_suffixe(choisi, QStringLiteral(".gif"));
    ecrire_donnee_signalee(cle::chemin_enregistrement_gif_anim, enregistrer_fichier_gif_anime);
    // Runs until the user closes it; the worker reads the capture and the path written above.
    Fenetre_barre_Gif_Anime dialogue;
}
