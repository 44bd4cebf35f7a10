#pragma once

#include "etat_mur.h"
#include "fichier_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "resultat.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>

class JetonAnnulation;

// One opening or one save of the exhibition file, run by a worker of the
// thread pool so that the interface thread only takes the description before
// and puts the result in place after. The worker works on copies (the
// description shares its pictures), touches no widget, holds an
// InscriptionTravail for its lifetime, and can be asked to stop: termine()
// always comes, on the thread that started the job.
class TravailExposition final : public QObject
{
    Q_OBJECT
public:
    enum class Genre {
        ouverture,
        enregistrement,
    };

    // Reads chemin and decodes its pictures; missing originals are written
    // into dossier_originaux from the pictures the file holds.
    static TravailExposition *ouvrir(const QString &chemin, const QString &dossier_originaux,
                                     QObject *parent = nullptr);
    // Encodes etat and writes it to chemin under a temporary name, renamed.
    static TravailExposition *enregistrer(EtatMur etat, const QString &chemin, QObject *parent = nullptr);
    // Waits for the worker, asked to stop first.
    ~TravailExposition() override;

    Genre genre() const { return m_genre; }
    const QString &chemin() const { return m_chemin; }
    // Asks the worker to stop: an opening then gives nothing, a save leaves
    // the previous file as it was unless its new one was already in place.
    void arreter();
    bool arret_demande() const;
    bool fini() const { return m_fini; }
    // Blocks until the worker has ended; termine() still comes from the event loop.
    void attendre_ouvrier();

    // Once fini(). An opening: what was read (nothing once stopped), with the
    // originals replaced; replaced: the originals that were absent.
    const LectureExposition &lecture() const { return m_bilan.lecture; }
    const QStringList &originaux_remplaces() const { return m_bilan.remplaces; }
    // An opening: its wall photograph made ready for the view, when it is a built-in wall.
    const std::optional<MurPrepare> &mur_prepare() const { return m_bilan.mur; }
    // A save: written, or why not.
    const Resultat &resultat() const { return m_bilan.resultat; }

Q_SIGNALS:
    void termine();

private:
    struct Bilan
    {
        LectureExposition lecture;
        QStringList remplaces;
        std::optional<MurPrepare> mur;
        Resultat resultat = Resultat::succes();
    };

    TravailExposition(Genre genre, const QString &chemin, QObject *parent);
    template <typename Fonction> void lancer(Fonction fonction);

    Genre m_genre;
    QString m_chemin;
    std::shared_ptr<JetonAnnulation> m_jeton;
    QFutureWatcher<Bilan> m_observateur;
    Bilan m_bilan;
    bool m_fini = false;
};
