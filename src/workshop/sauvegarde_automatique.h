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
// at most once a second, under a temporary name then renamed. It names the
// exhibition file the wall belongs to, so that a restored wall goes on with
// it. A failure is reported once (status bar and journal), and once more
// when a write works again.
class SauvegardeAutomatique final : public QObject
{
    Q_OBJECT
public:
    static constexpr int delai_ms = 1000;

    SauvegardeAutomatique(MonGraphiqueVueMur *vue, const QString &chemin, QObject *parent = nullptr);
    // Waits for a write under way, which is asked to stop.
    ~SauvegardeAutomatique() override;

    const QString &chemin() const { return m_chemin; }
    // The exhibition file the wall was opened from or saved to; empty for none.
    void definir_origine(const QString &origine) { m_origine = origine; }
    const QString &origine() const { return m_origine; }
    // Whether the last write failed (and was reported).
    bool en_echec() const { return m_en_echec; }
    // The wall changed: it is written within delai_ms (or after the write under way).
    void changement();
    bool en_attente() const { return m_minuterie.isActive() || m_ouvrier != nullptr || m_differee; }
    // While the file is being restored, nothing is written over it: a write
    // due meanwhile waits for the release.
    void retenir(bool retenue);
    // Takes the description and writes it now, on this thread.
    Resultat ecrire_maintenant();
    // Removes the file; a pending or running write is dropped first.
    void supprimer();
    // Drops a pending or running write and leaves the file as it is.
    void abandonner();

Q_SIGNALS:
    // After each write of the worker.
    void ecrite(bool reussie);

private:
    void lancer();
    void terminee();
    void attendre_ouvrier();
    void noter_resultat(const Resultat &resultat);

    MonGraphiqueVueMur *m_vue;
    QString m_chemin;
    QString m_origine;
    bool m_en_echec = false;
    QTimer m_minuterie;
    QThread *m_ouvrier = nullptr;
    std::shared_ptr<JetonAnnulation> m_jeton;
    std::shared_ptr<Resultat> m_resultat;
    bool m_relancer = false;
    bool m_retenue = false;
    bool m_differee = false;
    quint64 m_generation = 0;
};
