/*
 * Keeps one process-wide list of stop tokens behind a mutex: an InscriptionTravail adds its token
 * when built and removes it when destroyed, so the list's length is the number of live
 * registrations. Cancelling flags the listed tokens, then polls that length until it reaches zero
 * or time runs out.
 */
#include "travaux_en_cours.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QMutexLocker>
#include <QThread>
#include <QVector>

#include <algorithm>

namespace {

struct Registre
{
    QMutex verrou;
    QVector<std::shared_ptr<JetonAnnulation>> jetons;
};

Registre &registre()
{
    static Registre instance;
    return instance;
}

} // namespace

InscriptionTravail::InscriptionTravail(std::shared_ptr<JetonAnnulation> jeton) : m_jeton(std::move(jeton))
{
    QMutexLocker garde(&registre().verrou);
    registre().jetons.append(m_jeton);
}

InscriptionTravail::~InscriptionTravail()
{
    QMutexLocker garde(&registre().verrou);
    auto &jetons = registre().jetons;
    const auto trouve = std::find(jetons.begin(), jetons.end(), m_jeton);
    if (trouve != jetons.end())
        jetons.erase(trouve);
}

int nombre_travaux_en_cours()
{
    QMutexLocker garde(&registre().verrou);
    return registre().jetons.size();
}

bool annuler_travaux_en_cours(int attente_ms)
{
    {
        // Held for this block only: destructors need the same lock to remove their tokens during
        // the wait.
        QMutexLocker garde(&registre().verrou);
        for (const auto &jeton : registre().jetons)
            jeton->annuler();
    }
    QElapsedTimer chrono;
    chrono.start();
    while (nombre_travaux_en_cours() > 0) {
        if (chrono.elapsed() >= attente_ms)
            return false;
        QThread::msleep(10);
    }
    return true;
}
