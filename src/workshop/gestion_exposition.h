#pragma once

#include "capter_commandes_tolvani.h"

#include <QObject>
#include <QString>
#include <QStringList>

class MonGraphiqueVueMur;
class QWidget;
class SauvegardeAutomatique;
class SuiviModifications;

// How many exhibitions "Ouvrir une exposition récente" offers.
inline constexpr int nombre_expositions_recentes = 8;

// The window title: "TolVani" for a new, unchanged exhibition; otherwise the
// file's name (or "Sans titre"), "*" while changes are unsaved.
QString titre_fenetre(const QString &chemin, bool modifie);

// The recent list once chemin is opened or saved: first, once, at most eight.
QStringList recentes_avec(const QStringList &recentes, const QString &chemin);

// The exhibition as a file: new, open, save, the unsaved-changes question
// and the autosave, for one wall view. Questions go through Dialogues.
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

    // The menu's actions; each is true when it went through.
    bool nouvelle_exposition();
    bool ouvrir();
    bool ouvrir_recente(const QString &chemin);
    bool enregistrer();
    bool enregistrer_sous();

    // Asks "Enregistrer les modifications ?" when there are unsaved changes;
    // true when the work may be left (saved, or not to be saved).
    bool confirmer_abandon();
    // Opens without asking; the current exhibition stays when the file is refused.
    bool ouvrir_fichier(const QString &chemin);

    // At start: the autosave an interrupted run left, restored on yes (or at
    // once after a configuration restart).
    void reprendre_autosauvegarde();
    // Before a configuration restart: the autosave written now, restored without question.
    void preparer_redemarrage();
    // A normal end: the autosave goes.
    void fin_normale();

Q_SIGNALS:
    void titre_change(const QString &titre);
    void recentes_changees();
    // After a save: an undo history marks its clean state.
    void exposition_enregistree();
    // After "Nouvelle exposition" or an opening: an undo history starts again.
    void exposition_remplacee();

private:
    bool ecrire(const QString &chemin);
    // The exhibition's file, which its autosave names too.
    void definir_chemin(const QString &chemin);
    void retenir_recente(const QString &chemin);
    void maj_titre();

    MonGraphiqueVueMur *m_vue;
    QWidget *m_fenetre;
    SuiviModifications *m_suivi;
    SauvegardeAutomatique *m_autosauvegarde;
    QString m_chemin;
    CapterCommandesTolVani capter_commandes_tolvani;
};
