#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "dialogues.h"
#include "fabrique_tolvani_gui.h"
#include "icone_differee.h"
#include "identifiants_murs.h"
#include "mon_graphique_vue_mur.h"
#include "murs_exposition.h"
#include "push_button_icone_gauche.h"
#include "style_bleu.h"
#include "traduction.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QSignalBlocker>

namespace {

constexpr QSize taille_icone_mur{200, 60};

} // namespace

void Fabrique::reg_stack_1()
{
    combo_choix_mur = new QComboBox;
    combo_choix_mur->setObjectName(QStringLiteral("combo_choix_mur"));
    combo_choix_mur->setStyleSheet(style_degrade_bleu(2));
    combo_choix_mur->setIconSize(taille_icone_mur);
    for (int index = 0; index < nombre_murs; ++index)
        combo_choix_mur->addItem(
            icone_differee(ressource_tolvani(fichier_mur(identifiant_mur(index))), taille_icone_mur),
            libelle_mur(index));
    combo_choix_mur->setAccessibleName(traduire("Choix du mur d'exposition"));

    bout_visio = new PushButtonIconeGauche(
        traduire("Affichage du mur"),
        QIcon(ressource_tolvani(QStringLiteral("icone_visualisation_tolvani_256x256.png"))), QSize(16, 16));
    bout_visio->setObjectName(QStringLiteral("bout_visio"));
    bout_visio->setFixedWidth(230);
    bout_visio->setToolTip(traduire("Pour afficher/voir l'image du mur d'exposition"));

    auto *boite_choix = new QGroupBox;
    auto *grille_choix = new QGridLayout(boite_choix);
    grille_choix->setSpacing(8);
    grille_choix->setContentsMargins(4, 4, 4, 4);
    grille_choix->addWidget(combo_choix_mur, 0, 0);
    grille_choix->addWidget(bout_visio, 0, 1);
    // The list is as wide as a wall's picture and its name, not as the page.
    combo_choix_mur->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    grille_choix->setColumnStretch(2, 1);

    auto *grille_page = new QGridLayout(menu_stack_1);
    grille_page->addWidget(boite_choix, 0, 0);
    grille_page->addWidget(
        ligne_navigation({N_("Dernière page"), "icone_3_fleches_droite_tolvani_256x256.png", true, 180, 4},
                         bouton_page_suivante(1)),
        1, 0);

    // Connected after the entries are in: building the page writes nothing.
    connect(combo_choix_mur, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Fabrique::changements_combo_choix_mur);
    connect(bout_visio, &QPushButton::clicked, this, &Fabrique::affichage_du_mur);
    // An opened exhibition, a restored autosave or an undo brings its own
    // wall: the combo box shows it, storing and journaling nothing.
    connect(graphe_vue, &MonGraphiqueVueMur::mur_restaure, this, [this](const QString &mur) {
        for (int index = 0; index < nombre_murs; ++index)
            if (identifiant_mur(index) == mur) {
                const QSignalBlocker bloque(combo_choix_mur);
                combo_choix_mur->setCurrentIndex(index);
            }
    });
}

void Fabrique::affichage_du_mur()
{
    // Showing a wall empties it: the user's composition goes only when asked.
    if (graphe_vue->mur_garni() &&
        !Dialogues::courant().question_oui_non(
            this, traduire("Affichage du mur"),
            traduire("Changer de mur retire toutes les oeuvres, panneaux et décorations. Continuer ?")))
        return;
    graphe_vue->changer_de_mur();
}

void Fabrique::changements_combo_choix_mur(int index)
{
    const QString identifiant = identifiant_mur(index);
    if (identifiant.isEmpty())
        return;
    // Only the choice is stored: the wall on screen changes with "Affichage du mur".
    ecrire_donnee(cle::choix_du_mur, identifiant);
    journaliser_action(traduire("(* Action) Changement de mur d'exposition ; choix du mur %1")
                           .arg(combo_choix_mur->itemText(index)));
}
