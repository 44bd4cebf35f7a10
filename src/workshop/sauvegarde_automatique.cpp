#include "sauvegarde_automatique.h"

#include "etat_mur.h"
#include "fichier_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "signalement.h"
#include "traduction.h"
#include "travaux_en_cours.h"

#include <QFile>
#include <QThread>

#if defined(Q_OS_LINUX)
#include <sys/resource.h>
#endif

SauvegardeAutomatique::SauvegardeAutomatique(MonGraphiqueVueMur *vue, const QString &chemin, QObject *parent)
    : QObject(parent), m_vue(vue), m_chemin(chemin)
{
    m_minuterie.setSingleShot(true);
    m_minuterie.setInterval(delai_ms);
    connect(&m_minuterie, &QTimer::timeout, this, &SauvegardeAutomatique::lancer);
}

SauvegardeAutomatique::~SauvegardeAutomatique()
{
    attendre_ouvrier();
}

void SauvegardeAutomatique::changement()
{
    // Not restarted by further changes: a long drag is still saved every second.
    if (!m_minuterie.isActive())
        m_minuterie.start();
}

void SauvegardeAutomatique::retenir(bool retenue)
{
    m_retenue = retenue;
    if (!retenue && m_differee) {
        m_differee = false;
        lancer();
    }
}

void SauvegardeAutomatique::lancer()
{
    if (m_retenue) {
        m_differee = true;
        return;
    }
    if (m_ouvrier) {
        m_relancer = true;
        return;
    }
    // The only work of this thread: the description shares its pictures.
    EtatMur etat = etat_du_mur(*m_vue);
    m_jeton = std::make_shared<JetonAnnulation>();
    m_resultat = std::make_shared<Resultat>(Resultat::succes());
    m_ouvrier = QThread::create([etat = std::move(etat), chemin = m_chemin, origine = m_origine,
                                 jeton = m_jeton, resultat = m_resultat] {
        const InscriptionTravail inscription(jeton);
#if defined(Q_OS_LINUX)
        // Niced, not idle: dragging on the interface thread goes first, yet
        // a busy machine cannot starve the autosave (Linux nices one thread).
        setpriority(PRIO_PROCESS, 0, 10);
#endif
        *resultat = ecrire_fichier_exposition(etat, chemin, jeton.get(), EncodageImages::en_retrait, origine);
    });
    // A finished signal still queued from a worker already waited for is not this one's.
    connect(m_ouvrier, &QThread::finished, this, [this, generation = ++m_generation] {
        if (generation == m_generation)
            terminee();
    });
    m_ouvrier->start();
}

void SauvegardeAutomatique::terminee()
{
    if (!m_ouvrier)
        return;
    m_ouvrier->wait();
    delete m_ouvrier;
    m_ouvrier = nullptr;
    const bool reussie = m_resultat && m_resultat->reussi();
    if (m_resultat)
        noter_resultat(*m_resultat);
    if (m_relancer) {
        m_relancer = false;
        m_minuterie.start();
    }
    Q_EMIT ecrite(reussie);
}

void SauvegardeAutomatique::noter_resultat(const Resultat &resultat)
{
    // Told when it starts failing and when it works again, not at every
    // write: the next change tries again, often.
    if (!resultat && !m_en_echec)
        signaler_echec(traduire("La sauvegarde automatique a échoué : %1").arg(resultat.raison()));
    else if (resultat && m_en_echec)
        signaler_echec(traduire("La sauvegarde automatique fonctionne de nouveau"));
    m_en_echec = !resultat;
}

void SauvegardeAutomatique::attendre_ouvrier()
{
    if (!m_ouvrier)
        return;
    m_jeton->annuler();
    m_ouvrier->wait();
    delete m_ouvrier;
    m_ouvrier = nullptr;
    m_relancer = false;
    ++m_generation;
}

Resultat SauvegardeAutomatique::ecrire_maintenant()
{
    m_minuterie.stop();
    m_differee = false;
    attendre_ouvrier();
    // The caller says what becomes of a failure.
    return ecrire_fichier_exposition(etat_du_mur(*m_vue), m_chemin, nullptr, EncodageImages::en_parallele,
                                     m_origine);
}

void SauvegardeAutomatique::abandonner()
{
    m_minuterie.stop();
    m_differee = false;
    attendre_ouvrier();
}

void SauvegardeAutomatique::supprimer()
{
    abandonner();
    QFile::remove(m_chemin);
}
