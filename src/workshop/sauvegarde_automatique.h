#pragma once

#include "resultat.h"

#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class JetonAnnulation;
class MonGraphiqueVueMur;
class QThread;

// The autosave of the exhibition: after a change, the wall's description is
// taken on the interface thread (no pixel is copied) and written by a worker,
// at most once a second, under a temporary name then renamed.
class SauvegardeAutomatique final : public QObject
{
    Q_OBJECT
public:
    static constexpr int delai_ms = 1000;

    SauvegardeAutomatique(MonGraphiqueVueMur *vue, const QString &chemin, QObject *parent = nullptr);
    // Waits for a write under way, which is asked to stop.
    ~SauvegardeAutomatique() override;

    const QString &chemin() const { return m_chemin; }
    // The wall changed: it is written within delai_ms (or after the write under way).
    void changement();
    bool en_attente() const { return m_minuterie.isActive() || m_ouvrier != nullptr; }
    // Takes the description and writes it now, on this thread.
    Resultat ecrire_maintenant();
    // Removes the file; a pending or running write is dropped first.
    void supprimer();

Q_SIGNALS:
    // After each write of the worker.
    void ecrite(bool reussie);

private:
    void lancer();
    void terminee();
    void attendre_ouvrier();

    MonGraphiqueVueMur *m_vue;
    QString m_chemin;
    QTimer m_minuterie;
    QThread *m_ouvrier = nullptr;
    std::shared_ptr<JetonAnnulation> m_jeton;
    std::shared_ptr<Resultat> m_resultat;
    bool m_relancer = false;
    quint64 m_generation = 0;
};
