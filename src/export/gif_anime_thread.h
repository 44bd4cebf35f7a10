#pragma once

#include "travaux_en_cours.h"

#include <QString>
#include <QThread>

#include <memory>

// Makes the animated GIF from the wall capture and the phase 5 settings, away
// from the interface. It reads its inputs (offset, frame rate, GIF path) from
// the data files when the run starts and reports only by signal.
class GifAnimeThread final : public QThread
{
    Q_OBJECT

public:
    explicit GifAnimeThread(QObject *parent = nullptr);
    // Stops a run still going and waits for it.
    ~GifAnimeThread() override;

    // Asks the run to stop before its next frame; any thread may call it. The
    // run then ends with fini(true) and nothing else.
    void arreter();
    bool arret_demande() const;

Q_SIGNALS:
    // The run failed; the reason is in French, for the user. Comes just
    // before fini(false).
    void echec(const QString &raison);
    // The end of every run: true when it was stopped before its end.
    void fini(bool stop);

protected:
    void run() override;

private:
    std::shared_ptr<JetonAnnulation> m_annulation = std::make_shared<JetonAnnulation>();
};
