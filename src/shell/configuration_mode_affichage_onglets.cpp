/*
 * Builds a single row, a list of three display modes and a button, and keeps the chosen mode as
 * the translated text of its entry. The constructor fills the list, restores the stored entry,
 * then connects the signals; from then on a change of entry reaches affichage_rubriques, which
 * writes it at once. The button stores nothing and only calls redemarrer.
 */
#include "configuration_mode_affichage_onglets.h"

#include "acces_donnees.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "outils_configuration.h"
#include "redemarrage_suite_modifs.h"
#include "reglages.h"
#include "signalement.h"
#include "style_bleu.h"

#include <QComboBox>
#include <QGridLayout>

Configuration_Mode_Affichage_Onglets::Configuration_Mode_Affichage_Onglets(QWidget *parent) : QWidget(parent)
{
    combo_affichage_onglets = new QComboBox(this);
    combo_affichage_onglets->setObjectName(QStringLiteral("combo_affichage_onglets"));
    combo_affichage_onglets->setFixedWidth(350);
    combo_affichage_onglets->setStyleSheet(style_degrade_bleu(2));
    const QIcon icone(ressource_tolvani(QStringLiteral("icone_rubriques_combobox_velk_256x256.png")));
    for (const char *mode : {libelle::texte_uniquement, libelle::texte_et_icones, libelle::icones_uniquement})
        combo_affichage_onglets->addItem(icone, traduire(mode));
    auto *etiquette = etiquette_de(traduire("Mode d'affichage :"), combo_affichage_onglets);

    bouton_appliquer = bouton_configuration(
        traduire("Appliquer les changements"),
        N_("Appliquer les modifications après re-définition de l'aspect visuel des onglets"), 250);
    bouton_appliquer->setObjectName(QStringLiteral("appliquer"));

    // Without a stored key nothing is written, and the list stays on its first entry,
    // texte_uniquement, which Qt selected when it was added. A key without text gets that same
    // mode written, so the page and the stored value agree.
    if (donnee_presente(QLatin1String(cle::affichage_onglets))) {
        if (const auto mode = lire_premiere_ligne_non_vide(cle::affichage_onglets)) {
            // A mode that matches no entry (another language) leaves none selected.
            combo_affichage_onglets->setCurrentIndex(
                combo_affichage_onglets->findText(*mode, Qt::MatchFixedString));
            capter_commandes_tolvani.journaliser(
                traduire("(* Action) Mode d'affichage des onglets : %1").arg(*mode) + QLatin1Char('\n'));
        } else {
            ecrire_donnee_signalee(cle::affichage_onglets, traduire(libelle::texte_uniquement));
            capter_commandes_tolvani.journaliser(
                traduire("(* Action) Affichage de l'onglet : %1").arg(traduire(libelle::texte_uniquement)) +
                QLatin1Char('\n'));
        }
    }

    auto *grille = new QGridLayout(this);
    grille->setSpacing(10);
    grille->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    grille->addWidget(etiquette, 0, 0);
    grille->addWidget(combo_affichage_onglets, 0, 1);
    grille->addWidget(bouton_appliquer, 0, 2);

    // Connected only after the stored mode is restored, so building the page does not write back
    // what it has just read.
    connect(combo_affichage_onglets, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &Configuration_Mode_Affichage_Onglets::affichage_rubriques);
    connect(bouton_appliquer, &QPushButton::clicked, this, &redemarrer);
}

void Configuration_Mode_Affichage_Onglets::affichage_rubriques()
{
    // With no entry selected the index is -1 and the current text is empty; storing it would erase
    // the mode.
    if (combo_affichage_onglets->currentIndex() >= 0)
        ecrire_donnee_signalee(cle::affichage_onglets, combo_affichage_onglets->currentText());
}
