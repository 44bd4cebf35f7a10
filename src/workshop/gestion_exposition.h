#pragma once

#include "capter_commandes_tolvani.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

class MonGraphiqueVueMur;
class QWidget;
class SauvegardeAutomatique;
class SuiviModifications;
class TravailExposition;

// How many exhibitions "Ouvrir une exposition récente" offers.
inline constexpr int nombre_expositions_recentes = 8;

// The window title: "TolVani" for a new, unchanged exhibition; otherwise the
// file's name (or "Sans titre"), "*" while changes are unsaved.
QString titre_fenetre(const QString &chemin, bool modifie);

// The recent list once chemin is opened or saved: first, once, at most eight.
QStringList recentes_avec(const QStringList &recentes, const QString &chemin);

// The exhibition as a file: new, open, save, the unsaved-changes question
// and the autosave, for one wall view. Questions go through Dialogues.
// Opening and saving run as a job beside the interface (TravailExposition),
// one at a time: the description is taken when a save starts, the opened
// wall put in place when an opening ends.
class GestionExposition final : public QObject
{
    Q_OBJECT
public:
    GestionExposition(MonGraphiqueVueMur *vue, QWidget *fenetre, QObject *parent = nullptr);
    ~GestionExposition() override;

    SuiviModifications *suivi() const { return m_suivi; }
    SauvegardeAutomatique *sauvegarde_automatique() const { return m_autosauvegarde; }
    const QString &chemin() const { return m_chemin; }
    QString titre() const;
    QStringList recentes() const;

    // Each is true when it went through. Opening and saving wait for their
    // job with the event loop turning, as the close does.
    bool nouvelle_exposition();
    bool ouvrir();
    bool ouvrir_recente(const QString &chemin);
    bool enregistrer();
    bool enregistrer_sous();

    // The menu's entries: the job is started and they return at once, true
    // when it started. Refused, with a word in the status bar, while a job runs.
    bool demander_ouverture();
    bool demander_ouverture_recente(const QString &chemin);
    bool demander_enregistrement();
    bool demander_enregistrement_sous();

    // The opening or save running; nullptr for none.
    TravailExposition *travail() const { return m_travail; }
    // Stops the running job: nothing changes.
    void arreter_travail();
    // Waits for the running job with the event loop turning; whether it went
    // through (true when none runs).
    bool attendre_travail();
    // Before the program ends: a running save is waited for, a running opening stopped.
    void terminer_travail();

    // Asks "Enregistrer les modifications ?" when there are unsaved changes;
    // true when the work may be left (saved, or not to be saved). A running
    // job ends first.
    bool confirmer_abandon();
    // Opens without asking; the current exhibition stays when the file is refused.
    bool ouvrir_fichier(const QString &chemin);

    // At start: the autosave an interrupted run left, restored on yes (or at
    // once after a configuration restart) by an opening job: it returns at
    // once, and the wall is put in place when the job ends.
    void reprendre_autosauvegarde();
    // Before a configuration restart: the autosave written now, restored without question.
    void preparer_redemarrage();
    // A normal end: the autosave goes, unless it still holds an interrupted
    // run's work that was not restored.
    void fin_normale();

Q_SIGNALS:
    void titre_change(const QString &titre);
    void recentes_changees();
    // After a save: an undo history marks its clean state.
    void exposition_enregistree();
    // After "Nouvelle exposition" or an opening: an undo history starts again.
    void exposition_remplacee();
    // After a save during which the wall changed: the file holds the wall as
    // the save found it, which no state of an undo history marks.
    void enregistrement_depasse();
    // An opening or a save starts (texte says which), then ends.
    void travail_commence(const QString &texte);
    void travail_termine(bool reussi);
    // A word for the status bar that is not a failure.
    void information(const QString &texte);

private:
    enum class Attente {
        aucune,
        jusqu_a_la_fin,
    };
    bool ouvrir_avec(Attente attente);
    bool enregistrer_avec(Attente attente);
    bool enregistrer_sous_avec(Attente attente);
    bool occupe();
    bool commencer_ouverture(const QString &chemin, Attente attente);
    bool ecrire(const QString &chemin, Attente attente);
    bool issue(bool commence, Attente attente);
    void commencer(TravailExposition *travail, const QString &texte);
    void travail_fini(TravailExposition *travail);
    bool ouverture_terminee(const TravailExposition &travail);
    void oublier_autosauvegarde();
    bool enregistrement_termine(const TravailExposition &travail);
    // The exhibition's file, which its autosave names too.
    void definir_chemin(const QString &chemin);
    void retenir_recente(const QString &chemin);
    void maj_titre();

    MonGraphiqueVueMur *m_vue;
    QWidget *m_fenetre;
    SuiviModifications *m_suivi;
    SauvegardeAutomatique *m_autosauvegarde;
    QString m_chemin;
    TravailExposition *m_travail = nullptr;
    // The running opening restores the autosave: what a configuration
    // restart said of it (the file it belongs to), and whether it is unsaved.
    struct Reprise
    {
        std::optional<QString> chemin;
        bool modifiee = true;
    };
    std::optional<Reprise> m_reprise;
    // The autosave file still holds an interrupted run's work, not restored:
    // this run removes nothing of it.
    bool m_autosauvegarde_anterieure = false;
    // Jobs by number, and the outcome of the last one ended.
    quint64 m_numero_travail = 0;
    quint64 m_numero_fini = 0;
    bool m_issue_fini = true;
    // Changes of the wall, counted: whether it changed while a job ran.
    quint64 m_revision = 0;
    quint64 m_revision_depart = 0;
    CapterCommandesTolVani capter_commandes_tolvani;
};
