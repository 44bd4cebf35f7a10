/*
 * Shows the action journal as plain text, with a refresh button beneath it. The constructor builds
 * both and fills the text area through afficher_journal(); after that the button runs
 * ecriture_commandes(), which loads the text again and repaints. Nothing here follows the journal
 * by itself, so entries added in between appear at the next refresh.
 */
#include "retour_commandes.h"

#include "acces_donnees.h"
#include "capter_commandes_tolvani.h"
#include "chemin_data_ressources.h"
#include "cles_donnees.h"
#include "push_button_icone_gauche.h"
#include "traduction.h"
#include "zone_texte_terminal.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QTextEdit>

Retour_Commandes::Retour_Commandes(QWidget *parent) : QWidget(parent)
{
    chemin_tempo_system_exploit = repertoire_donnees();

    texte_edit_retour_commandes = new QTextEdit(this);
    texte_edit_retour_commandes->setObjectName(QStringLiteral("texte_edit_retour_commandes"));
    texte_edit_retour_commandes->setAccessibleName(traduire("Journal des commandes"));
    habiller_zone_texte(texte_edit_retour_commandes);
    fonte(texte_edit_retour_commandes);

    bout_maj = new PushButtonIconeGauche(
        traduire("Mise à jour des commandes"),
        QIcon(ressource_tolvani(QStringLiteral("icone_2_fleches_gauche_tolvani_256x256.png"))), QSize(16, 16),
        this);
    bout_maj->setObjectName(QStringLiteral("bout_maj"));
    bout_maj->setFixedWidth(300);
    bout_maj->setToolTip(traduire("Permet de mettre à jour l'affichage des commandes"));

    auto *grille = new QGridLayout(this);
    grille->setSpacing(8);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->addWidget(texte_edit_retour_commandes, 0, 0);
    grille->addWidget(bout_maj, 1, 0, Qt::AlignHCenter);

    connect(bout_maj, &QPushButton::clicked, this, &Retour_Commandes::ecriture_commandes);
    // Not drawn yet: no need to let events through in the middle of the window's start-up.
    afficher_journal();
}

void Retour_Commandes::fonte(QWidget *widget)
{
    fonte_zone_texte(widget);
}

// Replaces the whole text, so a refresh does not append to what was shown. The run's list comes in
// only when lire_texte() returns no value: a file read as empty text gives an empty area.
void Retour_Commandes::afficher_journal()
{
    // The journal's file; the run's own list when the file cannot be read.
    const QString journal = lire_texte(cle::retour_commandes).value_or(CapterCommandesTolVani::contenu());
    texte_edit_retour_commandes->setPlainText(journal);
}

void Retour_Commandes::ecriture_commandes()
{
    // The new text must be in place before events are processed, or the repaint would show the
    // previous journal.
    afficher_journal();
    // Drawn at once, without taking clicks or keys meanwhile.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}
