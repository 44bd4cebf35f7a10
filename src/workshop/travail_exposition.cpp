/*
 * Runs one opening or one save of an exhibition file on the thread pool and gathers what it
 * produced in a Bilan. ouvrir() and enregistrer() create the job and pass lancer() a function that
 * fills the Bilan; the watcher brings it back to the job's thread, where it is stored before
 * termine() is emitted. The stop token is the one object both sides use while the worker runs.
 */
#include "travail_exposition.h"

#include "originaux_absents.h"
#include "traduction.h"
#include "travaux_en_cours.h"

#include <QtConcurrent>

TravailExposition::TravailExposition(Genre genre, const QString &chemin, QObject *parent)
    : QObject(parent), m_genre(genre), m_chemin(chemin), m_jeton(std::make_shared<JetonAnnulation>())
{
    // Connected before lancer() sets the future, so that even a very quick worker cannot finish
    // unnoticed.
    connect(&m_observateur, &QFutureWatcher<Bilan>::finished, this, [this] {
        // A future may end without a result, and asking it for one would be an error; m_bilan then
        // keeps its defaults.
        if (m_observateur.future().resultCount() > 0)
            m_bilan = m_observateur.result();
        // Set before the signal, so that a slot of termine() already finds fini() true.
        m_fini = true;
        Q_EMIT termine();
    });
}

TravailExposition::~TravailExposition()
{
    // Stopping first shortens the wait that follows.
    arreter();
    attendre_ouvrier();
}

template <typename Fonction> void TravailExposition::lancer(Fonction fonction)
{
    // The worker holds its own share of the token and captures nothing of this object.
    m_observateur.setFuture(QtConcurrent::run([jeton = m_jeton, fonction = std::move(fonction)] {
        const InscriptionTravail inscription(jeton);
        return fonction(*jeton);
    }));
}

TravailExposition *TravailExposition::ouvrir(const QString &chemin, const QString &dossier_originaux,
                                             QObject *parent)
{
    auto *travail = new TravailExposition(Genre::ouverture, chemin, parent);
    travail->lancer([chemin, dossier_originaux](const JetonAnnulation &jeton) {
        Bilan bilan;
        bilan.lecture = lire_fichier_exposition(chemin, &jeton);
        if (bilan.lecture.etat && !jeton.annule())
            bilan.lecture.etat =
                avec_originaux_presents(*bilan.lecture.etat, dossier_originaux, &bilan.remplaces);
        // The wall photograph too: reading and converting it is most of what
        // putting another wall up costs the interface thread.
        if (bilan.lecture.etat && !jeton.annule())
            bilan.mur = preparer_mur(bilan.lecture.etat->mur);
        // Checked once more at the end: a stop during any stage drops whatever was gathered, so a
        // partial opening is not handed over.
        if (jeton.annule()) {
            bilan.lecture = LectureExposition();
            bilan.lecture.raison = traduire("ouverture interrompue");
            bilan.remplaces.clear();
            bilan.mur.reset();
        }
        return bilan;
    });
    return travail;
}

TravailExposition *TravailExposition::enregistrer(EtatMur etat, const QString &chemin, QObject *parent)
{
    auto *travail = new TravailExposition(Genre::enregistrement, chemin, parent);
    travail->lancer([etat = std::move(etat), chemin](const JetonAnnulation &jeton) {
        Bilan bilan;
        // A stop does not replace the result here: the writer's own answer says whether the file
        // was written.
        bilan.resultat = ecrire_fichier_exposition(etat, chemin, &jeton);
        return bilan;
    });
    return travail;
}

void TravailExposition::arreter()
{
    m_jeton->annuler();
}

bool TravailExposition::arret_demande() const
{
    return m_jeton->annule();
}

void TravailExposition::attendre_ouvrier()
{
    m_observateur.waitForFinished();
}
