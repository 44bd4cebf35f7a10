/*
 * Shows five folder rows driven by one table: the same index picks the key and texts in
 * descriptions, the widgets in lignes and the row of the grid. The constructor fills each row from
 * its stored key, or puts the default folder there when the key gives no text, then disables the
 * video row. The slots only pass their row number to choisir_repertoire or parametres_defaut,
 * which change the line edit and the stored key together. The apply button just restarts the
 * program, as everything is already stored by then.
 */
#include "configuration_repertoires_chargement.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "fonte.h"
#include "ligne_horizontale_ligne_verticale.h"
#include "outils_configuration.h"
#include "push_button_icone_gauche.h"
#include "redemarrage_suite_modifs.h"
#include "reglages_configuration.h"
#include "signalement.h"
#include "traduction.h"

#include <QDir>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

// The fixed part of a row. The texts are kept untranslated and go through traduire when a widget
// or a log line needs them, because this table exists before the page is built.
struct DescriptionLigne
{
    const char *cle;
    const char *etiquette;
    const char *bulle_ouvrir;
    // Nothing for the video row, which cannot be changed.
    const char *journal;
};

// The order is a contract: the slots use the numbers 0 to 3 and ligne_video is 4, so moving an
// entry would make a button write another row's key. A table with fewer entries than nombre_lignes
// would still compile and leave null pointers in the last rows.
const DescriptionLigne descriptions[Configuration_Repertoires_Chargement::nombre_lignes] = {
    {cle::chem_charg_rep_images, N_("Chargement des images (chemin de chargement) :"),
     N_("Définir, par défaut, le chemin de chargement des images."),
     N_("(* Action) Chemin de chargement des images : %1")},
    {cle::chem_sauv_rep_img_panoramique_expo, N_("Sauvegarde (sous la forme d'une image) de l'exposition :"),
     N_("Définir, par défaut, le chemin de sauvegarde de l'image de l'exposition."),
     N_("(* Action) Chemin d'enregistrement des images : %1")},
    {cle::chem_sauv_rep_gif_anime, N_("Sauvegarde (sous la forme d'un gif animé) de l'exposition :"),
     N_("Définir, par défaut, le chemin de sauvegarde de l'exposition sous la forme d'un gif animé."),
     N_("(* Action) Chemin d'enregistrement des gif animés : %1")},
    {cle::chem_sauv_rep_expo_html,
     N_("Sauvegarde (sous la forme d'un fichier html et PDF) de l'exposition :"),
     N_("Définir, par défaut, le chemin de sauvegarde de l'exposition sous la forpme d'un fichier html."),
     N_("(* Action) Chemin d'enregistrement de l'exposition sous la forme d'un fichier html : %1")},
    {cle::chem_sauv_rep_expo_video, N_("Sauvegarde (sous la forme d'une vidéo) de l'exposition :"),
     N_("Définir, par défaut, le chemin de l'exposition sous la forme d'une vidéo."), nullptr},
};

// Must stay the index of the entry whose journal is null, since choisir_repertoire uses that text
// without testing it.
constexpr int ligne_video = 4;
// Wide enough for an ordinary path; the line edit scrolls for a longer one.
constexpr int largeur_chemin = 520;

} // namespace

Configuration_Repertoires_Chargement::Configuration_Repertoires_Chargement(QWidget *parent) : QWidget(parent)
{
    auto *grille = new QGridLayout(this);
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);

    for (int i = 0; i < nombre_lignes; ++i) {
        const DescriptionLigne &d = descriptions[i];
        Ligne &l = lignes[i];
        l.chemin = new QLineEdit(this);
        l.chemin->setObjectName(QStringLiteral("ligne_repertoire_%1").arg(i));
        l.chemin->setReadOnly(true);
        l.chemin->setMinimumWidth(largeur_chemin);
        // The grid keeps its own width and stays centred on a wide window.
        l.chemin->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
        fonte(l.chemin);
        l.etiquette = etiquette_de(traduire(d.etiquette), l.chemin);
        l.ouvrir = new PushButtonIconeGauche(
            traduire("Ouvrir"),
            QIcon(ressource_tolvani(QStringLiteral("icone_png_dossier_tolvani_256x256.png"))), QSize(16, 16),
            this);
        l.ouvrir->setObjectName(QStringLiteral("ouvrir_repertoire_%1").arg(i));
        l.ouvrir->setFixedWidth(120);
        l.ouvrir->setToolTip(traduire(d.bulle_ouvrir));
        l.defaut =
            new PushButtonIconeGauche(QString(),
                                      QIcon(ressource_tolvani(QStringLiteral(
                                          "icone_revenir_aux_reglages_par_defaut_tolvani_256x256.png"))),
                                      QSize(16, 16), this);
        l.defaut->setObjectName(QStringLiteral("defaut_repertoire_%1").arg(i));
        l.defaut->setFixedWidth(26);
        l.defaut->setToolTip(traduire("Revenir au chemin par défaut."));

        const QString cle_ligne = QLatin1String(d.cle);
        // A key that exists but is empty, as a cancelled choice leaves it, also takes the second
        // branch. That branch stores the default as well as showing it, so merely opening the page
        // can write a key. It uses the row's line edit, which must therefore be created before
        // this point.
        if (const auto chemin = lecture_contenu_tempo_rep(cle_ligne, seconde_forme(cle_ligne)))
            l.chemin->setText(*chemin);
        else
            parametres_defaut(i);

        grille->addWidget(l.etiquette, i, 0);
        grille->addWidget(l.chemin, i, 1);
        grille->addWidget(l.ouvrir, i, 2);
        grille->addWidget(l.defaut, i, 3);
    }
    // A disabled button emits no click for the user, so the video row's folder can only be set by
    // code, as the loop above does when its key is empty.
    for (QWidget *w : {static_cast<QWidget *>(lignes[ligne_video].etiquette),
                       static_cast<QWidget *>(lignes[ligne_video].chemin),
                       static_cast<QWidget *>(lignes[ligne_video].ouvrir),
                       static_cast<QWidget *>(lignes[ligne_video].defaut)})
        w->setEnabled(false);

    auto *appliquer = bouton_configuration(
        traduire("Appliquer les changements"),
        N_("Appliquer les modifications après re-définition des chemins de chargement et/ou sauvegarde"));
    appliquer->setObjectName(QStringLiteral("appliquer"));
    // The folders fill rows 0 to 4 and row 5 stays empty. A sixth folder would still fit there,
    // but a seventh would land in the cell of this line, so both numbers have to move if the table
    // grows.
    grille->addWidget(new Ligne_Horizontale(this), 6, 1);
    grille->addWidget(appliquer, 7, 1);

    // The open button of the video row gets no connection, because choisir_repertoire cannot log
    // that row.
    connect(lignes[0].ouvrir, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::rep_chem_images);
    connect(lignes[1].ouvrir, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::rep_chem_panoramiq_img_expo);
    connect(lignes[2].ouvrir, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::rep_chem_gif_anime_expo);
    connect(lignes[3].ouvrir, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::rep_chem_html_expo);
    connect(lignes[0].defaut, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::parametres_defaut_chem_img);
    connect(lignes[1].defaut, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::parametres_defaut_panoramiq_img);
    connect(lignes[2].defaut, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::parametres_defaut_gif_anim);
    connect(lignes[3].defaut, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::parametres_defaut_html);
    connect(lignes[4].defaut, &QPushButton::clicked, this,
            &Configuration_Repertoires_Chargement::parametres_defaut_video);
    connect(appliquer, &QPushButton::clicked, this, &redemarrer);
}

std::optional<QString>
Configuration_Repertoires_Chargement::lecture_contenu_tempo_rep(const QString &chem_tempo_1,
                                                                const QString &chem_tempo_2) const
{
    // The second form names the same key in the fallback directory: the reader derives it.
    Q_UNUSED(chem_tempo_2)
    return lire_premiere_ligne_non_vide(chem_tempo_1);
}

// This method hides the free function of the same name inside the class. Without the leading
// colons the call with four arguments would find only the method and not compile.
void Configuration_Repertoires_Chargement::fonte(QWidget *widget)
{
    ::fonte(widget, QStringLiteral("Liberation Sans"), QString(), 9);
}

// Lets the user pick the folder of a row, starting from the home folder and not from the row's
// current path. A refused path returns before anything is changed, so the line edit and the key
// keep their former value. The row must be 0 to 3, the ones that have a log text.
void Configuration_Repertoires_Chargement::choisir_repertoire(int ligne)
{
    const QString choisi =
        Dialogues::courant().nom_repertoire(this, traduire("Sélectionner un répertoire:"), QDir::homePath());
    // Read back as the key's first line: a folder name with a line break would be cut.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Dossier non retenu : %1").arg(*raison));
        return;
    }
    // Cancelling gives an empty text, stored as such: the next start puts the default back.
    lignes[ligne].chemin->setText(choisi);
    ecrire_donnee_signalee(descriptions[ligne].cle, choisi);
    // The placeholder is filled after translation, so the lookup uses the fixed text of the table.
    // For row 0 and the folder /photos, an untranslated line reads "(* Action) Chemin de
    // chargement des images : /photos".
    capter_commandes_tolvani.journaliser(traduire(descriptions[ligne].journal).arg(choisi) +
                                         QLatin1Char('\n'));
}

// Puts the default folder back in the line edit and in the key, with no dialog and no log line.
// The default does not depend on the row. The constructor calls this too, while later rows are
// still without widgets, so it must touch nothing but its own row.
void Configuration_Repertoires_Chargement::parametres_defaut(int ligne)
{
    const QString defaut = repertoire_par_defaut();
    lignes[ligne].chemin->setText(defaut);
    ecrire_donnee_signalee(descriptions[ligne].cle, defaut);
}

// The number is the position of cle::chem_charg_rep_images in descriptions; the three slots that
// follow go on in the same order, up to 3 for the HTML folder.
void Configuration_Repertoires_Chargement::rep_chem_images()
{
    choisir_repertoire(0);
}

void Configuration_Repertoires_Chargement::rep_chem_panoramiq_img_expo()
{
    choisir_repertoire(1);
}

void Configuration_Repertoires_Chargement::rep_chem_gif_anime_expo()
{
    choisir_repertoire(2);
}

void Configuration_Repertoires_Chargement::rep_chem_html_expo()
{
    choisir_repertoire(3);
}

// The reset slots use the same numbering as the open slots, so both buttons of a row act on the
// same key.
void Configuration_Repertoires_Chargement::parametres_defaut_chem_img()
{
    parametres_defaut(0);
}

void Configuration_Repertoires_Chargement::parametres_defaut_panoramiq_img()
{
    parametres_defaut(1);
}

void Configuration_Repertoires_Chargement::parametres_defaut_gif_anim()
{
    parametres_defaut(2);
}

void Configuration_Repertoires_Chargement::parametres_defaut_html()
{
    parametres_defaut(3);
}

// Its button is connected but disabled with the rest of the row, so a user's click does not get
// here.
void Configuration_Repertoires_Chargement::parametres_defaut_video()
{
    parametres_defaut(ligne_video);
}
