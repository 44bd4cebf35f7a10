/*
 * Builds the reset page and carries out the reset behind its button. A click calls
 * supprimer_et_reinitialiser(), which finds the data directory and the home folder, hands both to
 * vider_repertoire_donnees() and turns the returned report into messages. Its boolean result
 * decides whether redemarrer() is called.
 */
#include "reinitialiser.h"

#include "acces_donnees.h"
#include "diagnostics.h"
#include "outils_configuration.h"
#include "redemarrage_suite_modifs.h"
#include "reinitialisation.h"
#include "signalement.h"

#include <QDir>
#include <QGridLayout>

Reinitialiser::Reinitialiser(QWidget *parent) : QWidget(parent)
{
    bouton_reinitialiser =
        bouton_configuration(traduire("Réinitialiser la configuration"),
                             N_("Supprimer les fichiers temporaires et réninitialiser le logiciel"), 450);
    bouton_reinitialiser->setObjectName(QStringLiteral("reinitialiser"));

    auto *grille = new QGridLayout(this);
    grille->setSpacing(4);
    grille->setContentsMargins(4, 4, 4, 4);
    grille->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    grille->addWidget(bouton_reinitialiser, 0, 0);

    connect(bouton_reinitialiser, &QPushButton::clicked, this, [this](bool coche) {
        if (supprimer_et_reinitialiser())
            redemarrer(coche);
    });
}

bool Reinitialiser::supprimer_et_reinitialiser()
{
    const QString repertoire = repertoire_donnees();
    // QDir::homePath() answers with the root folder when HOME is not set, so the variable is
    // tested first; the empty maison then makes reinitialisation_permise() refuse.
    const QString maison = qEnvironmentVariableIsEmpty("HOME") ? QString() : QDir::homePath();
    const BilanReinitialisation bilan = vider_repertoire_donnees(repertoire, maison);
    // permise is tested before liste: a refused folder is not listed, so both flags are false then
    // and the refusal message must win.
    if (!bilan.permise) {
        signaler_echec(traduire("Réinitialisation refusée : les données sont dans %1, qui n'est pas le "
                                "dossier .tolvani du dossier personnel ; rien n'a été supprimé")
                           .arg(QDir::toNativeSeparators(repertoire)));
        return false;
    }
    // Permitted but not listed: no file was removed, and the program goes on without a restart.
    if (!bilan.liste) {
        signaler_echec(traduire("Réinitialisation impossible : le dossier %1 n'a pas pu être lu")
                           .arg(QDir::toNativeSeparators(repertoire)));
        return false;
    }
    diagnostic(QStringLiteral("Réinitialisation : %1 fichier(s) supprimé(s) dans %2")
                   .arg(bilan.supprimes.size())
                   .arg(repertoire));
    // What stays does not stop the restart: the next start writes its values
    // again. Said on standard output and in the status bar, not in the
    // journal, whose file would come back into the folder just emptied.
    if (!bilan.restes.isEmpty()) {
        const QString raison = traduire("Réinitialisation : ces fichiers n'ont pas pu être supprimés : %1")
                                   .arg(bilan.restes.join(QStringLiteral(", ")));
        diagnostic(raison);
        Q_EMIT Signalement::instance().echec(raison);
    }
    return true;
}
