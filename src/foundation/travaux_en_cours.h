#pragma once

#include <atomic>
#include <memory>

// A request to stop a piece of work, shared between the thread that asks and
// the thread that works.
class JetonAnnulation final
{
public:
    void annuler() { m_annule.store(true); }
    bool annule() const { return m_annule.load(); }

private:
    std::atomic<bool> m_annule{false};
};

// Work that runs beside the interface (a worker thread, a child process)
// registers here for its lifetime, so quitting can stop it first.
class InscriptionTravail final
{
public:
    explicit InscriptionTravail(std::shared_ptr<JetonAnnulation> jeton);
    ~InscriptionTravail();
    InscriptionTravail(const InscriptionTravail &) = delete;
    InscriptionTravail &operator=(const InscriptionTravail &) = delete;

private:
    std::shared_ptr<JetonAnnulation> m_jeton;
};

int nombre_travaux_en_cours();

// Asks every registered piece of work to stop, then waits until all have
// ended or attente_ms has passed. True when none is left.
bool annuler_travaux_en_cours(int attente_ms);
