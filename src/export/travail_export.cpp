#include "travail_export.h"

#include "signalement.h"
#include "traduction.h"

#include <utility>

TravailExport::TravailExport(const char *message_echec, Tache tache, QObject *parent)
    : QThread(parent), m_message_echec(message_echec), m_tache(std::move(tache))
{
}

TravailExport::~TravailExport()
{
    arreter();
    wait();
}

void TravailExport::arreter()
{
    m_annulation->annuler();
}

bool TravailExport::arret_demande() const
{
    return m_annulation->annule();
}

void TravailExport::run()
{
    const InscriptionTravail inscription(m_annulation);
    const Resultat resultat = m_tache(m_annulation);
    // A stop that comes once the job has succeeded is too late: its files
    // are in place, so the run counts as done.
    if (!resultat && m_annulation->annule()) {
        Q_EMIT fini(true);
        return;
    }
    if (!resultat) {
        signaler_echec(traduire(m_message_echec).arg(resultat.raison()));
        Q_EMIT echec(resultat.raison());
    }
    Q_EMIT fini(false);
}
