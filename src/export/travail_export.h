#pragma once

#include "resultat.h"
#include "travaux_en_cours.h"

#include <QString>
#include <QThread>

#include <functional>
#include <memory>

// An export job run away from the interface: its stop request, its
// registration (quitting stops it and waits for it) and its outcome, reported
// by signal. The job itself is a function given by the worker, so the thread
// never calls into a worker that is being destroyed.
class TravailExport : public QThread
{
    Q_OBJECT

public:
    // The job, run in the worker's thread; it should check the token between
    // its steps. `message_echec` is the untranslated sentence ("... : %1")
    // that introduces a failure's reason in the journal.
    using Tache = std::function<Resultat(const std::shared_ptr<JetonAnnulation> &annulation)>;

    TravailExport(const char *message_echec, Tache tache, QObject *parent = nullptr);
    // Stops a run still going and waits for it.
    ~TravailExport() override;

    // Asks the run to stop; any thread may call it. The run then ends with
    // fini(true) and nothing else, unless the job had already succeeded.
    void arreter();
    bool arret_demande() const;

Q_SIGNALS:
    // The run failed; the reason is in French, for the user. Comes just
    // before fini(false).
    void echec(const QString &raison);
    // The end of every run: true when it was stopped before its end.
    void fini(bool stop);

protected:
    void run() final;

private:
    const char *m_message_echec;
    Tache m_tache;
    // One token for the worker's life: once stopped, a worker stays stopped.
    std::shared_ptr<JetonAnnulation> m_annulation = std::make_shared<JetonAnnulation>();
};
