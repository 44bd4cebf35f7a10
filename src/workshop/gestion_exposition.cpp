/*
 * Ties one wall view to its exhibition file through the title, the recent list, the
 * unsaved-changes question, the autosave and the opening and saving jobs. The plain calls wait for
 * a running job and then for their own, while the demander_ calls refuse when one runs and return
 * once theirs has started. Both kinds reach commencer, which numbers the job and notes the wall's
 * revision; when the job ends, its termine handler gives the result to ouverture_terminee or
 * enregistrement_termine. Those compare the current revision with the noted one to learn whether
 * the wall changed meanwhile, and only then settle the path, the modified mark and the autosave.
 */
#include "gestion_exposition.h"

#include "acces_donnees.h"
#include "capture_exposition.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "cotes_element.h"
#include "curseur_occupe.h"
#include "diagnostics.h"
#include "dialogues.h"
#include "etat_mur.h"
#include "exposition.h"
#include "fichier_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "originaux_absents.h"
#include "sauvegarde_automatique.h"
#include "signalement.h"
#include "suivi_modifications.h"
#include "traduction.h"
#include "travail_exposition.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>

#include <utility>

namespace {

// Where the pictures standing for missing originals go.
QString dossier_originaux()
{
    return chemin_donnees(QLatin1String(fichier_travail::dossier_originaux_remplaces));
}

void dire_originaux_remplaces(const QStringList &remplaces)
{
    for (const QString &original : remplaces)
        diagnostic(QStringLiteral("Original absent, remplacé par l'image enregistrée : ") + original);
}

QString filtre_exposition()
{
    return traduire("Exposition TolVani (*.tolvani)");
}

} // namespace

// Only the last suffix is dropped: "/x/salle.v2.tolvani" with unsaved changes gives "salle.v2* -
// TolVani". A modified wall without a file gives "Sans titre* - TolVani".
QString titre_fenetre(const QString &chemin, bool modifie)
{
    const QString programme = QStringLiteral("TolVani");
    if (chemin.isEmpty() && !modifie)
        return programme;
    const QString nom = chemin.isEmpty() ? traduire("Sans titre") : QFileInfo(chemin).completeBaseName();
    return QStringLiteral("%1%2 - %3").arg(nom, modifie ? QStringLiteral("*") : QString(), programme);
}

// Opening B when the list is A, B, C gives B, A, C. With eight other entries the last one falls
// off, since chemin already takes one place. Paths are compared as plain text, so two spellings of
// one file are two entries.
QStringList recentes_avec(const QStringList &recentes, const QString &chemin)
{
    QStringList liste{chemin};
    for (const QString &r : recentes)
        if (!r.isEmpty() && r != chemin && liste.size() < nombre_expositions_recentes)
            liste << r;
    return liste;
}

GestionExposition::GestionExposition(MonGraphiqueVueMur *vue, QWidget *fenetre, QObject *parent)
    : QObject(parent), m_vue(vue), m_fenetre(fenetre), m_suivi(new SuiviModifications(this)),
      m_autosauvegarde(new SauvegardeAutomatique(
          vue, chemin_donnees(QLatin1String(fichier_travail::autosauvegarde_exposition)), this))
{
    connect(m_vue, &MonGraphiqueVueMur::mur_modifie, this, [this] {
        ++m_revision;
        m_suivi->definir_modifie(true);
        m_autosauvegarde->changement();
    });
    // An undo or a redo puts a description back.
    connect(m_vue, &MonGraphiqueVueMur::mur_restaure, this, [this] { ++m_revision; });
    connect(m_suivi, &SuiviModifications::modification_changee, this, &GestionExposition::maj_titre);
    // Written over by this run's wall: what it held is no longer to be kept.
    connect(m_autosauvegarde, &SauvegardeAutomatique::ecrite, this, [this](bool reussie) {
        // A failed write leaves the mark up, so the earlier run's work is still treated as not to
        // be removed.
        if (reussie)
            m_autosauvegarde_anterieure = false;
    });
}

GestionExposition::~GestionExposition() = default;

QString GestionExposition::titre() const
{
    return titre_fenetre(m_chemin, m_suivi->modifie());
}

// Called by hand after the path changes, because modification_changee speaks only of the modified
// mark.
void GestionExposition::maj_titre()
{
    Q_EMIT titre_change(titre());
}

// Blank lines are skipped and the limit applies here too, so a longer stored list still yields at
// most eight entries.
QStringList GestionExposition::recentes() const
{
    QStringList liste;
    for (const QString &ligne : lire_donnee(cle::expositions_recentes).value_or(QStringList()))
        if (!ligne.trimmed().isEmpty() && liste.size() < nombre_expositions_recentes)
            liste << ligne.trimmed();
    return liste;
}

void GestionExposition::retenir_recente(const QString &chemin)
{
    ecrire_donnee(cle::expositions_recentes, recentes_avec(recentes(), chemin).join(QLatin1Char('\n')));
    Q_EMIT recentes_changees();
}

// The running job is awaited before the mark is read: a save that is just ending may clear it, and
// then there is nothing to ask.
bool GestionExposition::confirmer_abandon()
{
    attendre_travail();
    if (!m_suivi->modifie())
        return true;
    switch (Dialogues::courant().question_enregistrer(m_fenetre, QStringLiteral("TolVani"),
                                                      traduire("Enregistrer les modifications ?"))) {
    case ChoixEnregistrement::enregistrer:
        // False when the name dialog is cancelled or the write fails, so the caller does not go on
        // to replace a wall that was not saved.
        return enregistrer();
    case ChoixEnregistrement::ne_pas_enregistrer:
        return true;
    case ChoixEnregistrement::annuler:
        break;
    }
    return false;
}

bool GestionExposition::nouvelle_exposition()
{
    if (!confirmer_abandon())
        return false;
    // The wall is emptied before the mark is cleared below: a change signalled by the emptying
    // would otherwise leave the new exhibition modified.
    restaurer_etat_mur(*m_vue, EtatMur());
    oublier_autosauvegarde();
    definir_chemin(QString());
    m_suivi->definir_modifie(false);
    capter_commandes_tolvani.journaliser(traduire("(* Action) Nouvelle exposition\n"));
    maj_titre();
    Q_EMIT exposition_remplacee();
    return true;
}

// Has a visible effect: when a job runs, it also sends the status bar message. The demander_ calls
// test it first, so that no question or file dialog appears for a request that will be refused.
bool GestionExposition::occupe()
{
    if (!m_travail)
        return false;
    Q_EMIT information(traduire("Une exposition est déjà en cours d'ouverture ou d'enregistrement"));
    return true;
}

// Without waiting, the answer means "started"; with waiting, it is the outcome of the job.
bool GestionExposition::issue(bool commence, Attente attente)
{
    return commence && (attente == Attente::aucune || attendre_travail());
}

bool GestionExposition::ouvrir()
{
    attendre_travail();
    return ouvrir_avec(Attente::jusqu_a_la_fin);
}

bool GestionExposition::demander_ouverture()
{
    return !occupe() && ouvrir_avec(Attente::aucune);
}

bool GestionExposition::ouvrir_avec(Attente attente)
{
    if (!confirmer_abandon())
        return false;
    // The dialog starts in the current file's folder, failing that in the folder of the most
    // recent exhibition, failing that in the home folder.
    const QString depart =
        m_chemin.isEmpty() ? (recentes().isEmpty() ? QDir::homePath() : QFileInfo(recentes().first()).path())
                           : QFileInfo(m_chemin).path();
    const QString chemin = Dialogues::courant().nom_fichier_ouverture(
        m_fenetre, traduire("Ouvrir une exposition"), depart, filtre_exposition());
    if (chemin.isEmpty())
        return false;
    return commencer_ouverture(chemin, attente);
}

bool GestionExposition::ouvrir_recente(const QString &chemin)
{
    return confirmer_abandon() && ouvrir_fichier(chemin);
}

// The question can still hold the caller: choosing to save there goes through enregistrer, which
// waits for its job. Only the opening itself is not waited for.
bool GestionExposition::demander_ouverture_recente(const QString &chemin)
{
    return !occupe() && confirmer_abandon() && commencer_ouverture(chemin, Attente::aucune);
}

// Unsaved changes are not asked about before the reading; ouverture_terminee asks only if the wall
// changes while the file is read.
bool GestionExposition::ouvrir_fichier(const QString &chemin)
{
    attendre_travail();
    return commencer_ouverture(chemin, Attente::jusqu_a_la_fin);
}

bool GestionExposition::commencer_ouverture(const QString &chemin, Attente attente)
{
    // Kept one per line in the recent list: refused before anything changes.
    if (const auto raison = raison_chemin_refuse(chemin)) {
        signaler_echec(traduire("Exposition non ouverte : %1").arg(*raison));
        return false;
    }
    // Missing originals are replaced by the pictures the file stores, so the
    // catalogue and the treatments find them: the worker writes those.
    commencer(TravailExposition::ouvrir(chemin, dossier_originaux(), this),
              traduire("Ouverture de %1…").arg(QFileInfo(chemin).fileName()));
    return issue(true, attente);
}

bool GestionExposition::ouverture_terminee(const TravailExposition &travail)
{
    // Taken whatever the outcome: the next opening is an ordinary one.
    const std::optional<Reprise> reprise = std::exchange(m_reprise, std::nullopt);
    // Lets the autosave write again on every way out of a restoration, including a stop or a
    // refusal. It is declared after reprise, which it holds by reference, so it runs while reprise
    // still exists.
    const auto liberer = qScopeGuard([this, &reprise] {
        if (reprise)
            m_autosauvegarde->retenir(false);
    });
    // A stopped opening is dropped even if the reading had finished. For a restoration
    // m_autosauvegarde_anterieure stays true, so the file is kept.
    if (travail.arret_demande()) {
        Q_EMIT information(reprise ? traduire("Restauration arrêtée : le mur n'a pas changé")
                                   : traduire("Ouverture arrêtée : le mur n'a pas changé"));
        return false;
    }
    const LectureExposition &lecture = travail.lecture();
    const QString &chemin = travail.chemin();
    // Changed while the file was read: that work is not left unasked.
    if (lecture.etat && m_revision != m_revision_depart && !confirmer_abandon())
        return false;
    dire_originaux_remplaces(travail.originaux_remplaces());
    if (lecture.etat) {
        CurseurOccupe occupe;
        // The wall the worker prepared is lent to the view for this one restoration and taken back
        // right after, so a later one cannot pick it up.
        m_vue->retenir_mur_prepare(travail.mur_prepare());
        restaurer_etat_mur(*m_vue, *lecture.etat);
        m_vue->retenir_mur_prepare(std::nullopt);
    }
    const QString message = message_lecture(lecture, chemin);
    // A message does not mean refusal: items left out give one too, while the rest of the wall is
    // in place. Only a missing etat ends the opening here.
    if (!message.isEmpty())
        signaler_echec(message);
    if (!lecture.etat)
        return false;
    if (reprise) {
        // The work is now on the wall, so the file no longer counts as its only copy.
        m_autosauvegarde_anterieure = false;
        capter_commandes_tolvani.journaliser(traduire("(* Action) Exposition non enregistrée restaurée\n"));
        // The file it belongs to: Ctrl+S writes it again rather than asking a name.
        definir_chemin(reprise->chemin.value_or(lecture.origine));
        m_suivi->definir_modifie(reprise->modifiee);
    } else {
        oublier_autosauvegarde();
        definir_chemin(chemin);
        m_suivi->definir_modifie(false);
        capter_commandes_tolvani.journaliser(traduire("(* Action) Exposition ouverte : %1\n").arg(chemin));
        // Not done for a restoration, where chemin is the autosave file and not an exhibition the
        // user chose.
        retenir_recente(chemin);
    }
    maj_titre();
    // Nothing is moved back: the user finds them by scrolling, or by the fields.
    const QString hors = message_hors_du_mur(nombre_hors_du_mur(m_vue->exposition().mur_courant()));
    if (!hors.isEmpty() && message.isEmpty()) {
        capter_commandes_tolvani.journaliser(traduire("(* Info) %1\n").arg(hors));
        Q_EMIT information(hors);
    } else if (!hors.isEmpty()) {
        // The reason the reading gave stays in the status bar beside it.
        signaler_echec(message + QStringLiteral(" ; ") + hors);
    }
    // Sent after the path, the mark and the title are settled, so that a listener reads the new
    // exhibition's state.
    Q_EMIT exposition_remplacee();
    return true;
}

bool GestionExposition::ecrire(const QString &chemin, Attente attente)
{
    // The only work of this thread: the description shares its pictures.
    commencer(TravailExposition::enregistrer(etat_du_mur(*m_vue), chemin, this),
              traduire("Enregistrement de %1…").arg(QFileInfo(chemin).fileName()));
    return issue(true, attente);
}

bool GestionExposition::enregistrement_termine(const TravailExposition &travail)
{
    const Resultat &resultat = travail.resultat();
    // The result is looked at before the stop, unlike in an opening: a save that succeeded
    // although a stop was asked for has written its file and counts as saved.
    if (!resultat) {
        if (travail.arret_demande())
            Q_EMIT information(traduire("Enregistrement arrêté : le fichier n'a pas changé"));
        else
            signaler_echec(resultat.raison());
        return false;
    }
    const QString &chemin = travail.chemin();
    // Changed while it was written: the file holds the wall as the save found it.
    const bool depasse = m_revision != m_revision_depart;
    // The file now holds all of it: after a kill, nothing would be offered back.
    if (!depasse)
        oublier_autosauvegarde();
    // Set even when the wall changed meanwhile, so the next save goes to the same file; the
    // modified mark then stays up for the later changes.
    definir_chemin(chemin);
    if (!depasse)
        m_suivi->definir_modifie(false);
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Exposition enregistrée ici : %1\n").arg(chemin));
    retenir_recente(chemin);
    maj_titre();
    if (depasse)
        Q_EMIT enregistrement_depasse();
    else
        Q_EMIT exposition_enregistree();
    return true;
}

bool GestionExposition::enregistrer()
{
    attendre_travail();
    return enregistrer_avec(Attente::jusqu_a_la_fin);
}

bool GestionExposition::demander_enregistrement()
{
    return !occupe() && enregistrer_avec(Attente::aucune);
}

// An exhibition without a file has to be given a name first, so a plain save then becomes a save
// under a name and may be cancelled there.
bool GestionExposition::enregistrer_avec(Attente attente)
{
    return m_chemin.isEmpty() ? enregistrer_sous_avec(attente) : ecrire(m_chemin, attente);
}

bool GestionExposition::enregistrer_sous()
{
    attendre_travail();
    return enregistrer_sous_avec(Attente::jusqu_a_la_fin);
}

bool GestionExposition::demander_enregistrement_sous()
{
    return !occupe() && enregistrer_sous_avec(Attente::aucune);
}

bool GestionExposition::enregistrer_sous_avec(Attente attente)
{
    // The full path of the current file, not just its folder, so the dialog can propose its name.
    const QString depart = m_chemin.isEmpty() ? QDir::homePath() : m_chemin;
    const QString choisi = Dialogues::courant().nom_fichier_sauvegarde(
        m_fenetre, traduire("Enregistrer l'exposition"), depart, filtre_exposition());
    if (choisi.isEmpty())
        return false;
    // Refused before a job starts: the path will go into the recent list, which is stored one path
    // per line.
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Exposition non enregistrée : %1").arg(*raison));
        return false;
    }
    return ecrire(nom_avec_suffixe(choisi, QLatin1String(suffixe_exposition)), attente);
}

// Expects no job to be running: m_travail and m_revision_depart describe a single one. The pointer
// is set before travail_commence, so a listener can already reach the job.
void GestionExposition::commencer(TravailExposition *travail, const QString &texte)
{
    m_travail = travail;
    // If this notes 12 and the user makes two changes while the job runs, m_revision is 14 at the
    // end and the difference shows that the wall moved on.
    m_revision_depart = m_revision;
    connect(travail, &TravailExposition::termine, this, [this, travail, numero = ++m_numero_travail] {
        // Cleared before the result is handled: ouverture_terminee may ask about unsaved changes,
        // and that path waits for any running job and may start a save. Still set, it would have
        // the handler wait for itself.
        m_travail = nullptr;
        const bool reussi = travail->genre() == TravailExposition::Genre::ouverture
                                ? ouverture_terminee(*travail)
                                : enregistrement_termine(*travail);
        // Not deleted from within its own signal.
        travail->deleteLater();
        // Written after the handling, on purpose. If opening 5 asks its question and the user
        // saves, that save is job 6 and ends inside the handling of 5; writing 5 afterwards gives
        // whoever waits for 5 its own outcome.
        m_numero_fini = numero;
        m_issue_fini = reussi;
        Q_EMIT travail_termine(reussi);
    });
    Q_EMIT travail_commence(texte);
}

bool GestionExposition::attendre_travail()
{
    if (!m_travail)
        return true;
    // As a job's exec(), the interface going on while this caller waits; not
    // a QEventLoop, which returns at once once the application was asked to quit.
    const quint64 attendu = m_numero_travail;
    // Tested with "less than" so that the wait also ends if a later job has finished in the
    // meantime.
    while (m_numero_fini < attendu)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // When the last job ended is not the awaited one, its outcome says nothing about this one and
    // the answer is false.
    return m_numero_fini == attendu && m_issue_fini;
}

// A request only: m_travail stays set until the job signals its end.
void GestionExposition::arreter_travail()
{
    if (m_travail)
        m_travail->arreter();
}

void GestionExposition::terminer_travail()
{
    // A save the user asked for completes; an opening would only replace the wall.
    if (m_travail && m_travail->genre() == TravailExposition::Genre::ouverture)
        m_travail->arreter();
    attendre_travail();
}

void GestionExposition::reprendre_autosauvegarde()
{
    const QString chemin = m_autosauvegarde->chemin();
    // After a configuration restart: whether it was modified, then its file.
    const auto redemarrage = lire_donnee(cle::redemarrage_avec_exposition);
    // Removed as soon as it is read, even if no autosave file is found below: it must serve one
    // start only, or a later one would restore without asking.
    if (redemarrage)
        supprimer_donnee(QLatin1String(cle::redemarrage_avec_exposition));
    if (!QFileInfo(chemin).isFile())
        return;
    if (!redemarrage && !Dialogues::courant().question_oui_non(
                            m_fenetre, QStringLiteral("TolVani"),
                            traduire("Une exposition non enregistrée a été trouvée. La restaurer ?"))) {
        m_autosauvegarde->supprimer();
        return;
    }
    Reprise reprise;
    // Without a restart note the work counts as unsaved. A note of "0" and then "/x/salle.tolvani"
    // brings the wall back unmodified and tied to that file.
    reprise.modifiee = !redemarrage || redemarrage->value(0).trimmed() != QLatin1String("0");
    if (redemarrage && redemarrage->size() > 1)
        reprise.chemin = redemarrage->at(1).trimmed();
    // Read as an opening is, beside the interface. Until the wall is put in
    // place the file is that work's only copy: nothing is written over it.
    m_autosauvegarde_anterieure = true;
    m_autosauvegarde->retenir(true);
    m_reprise = reprise;
    commencer(TravailExposition::ouvrir(chemin, dossier_originaux(), this),
              traduire("Restauration de l'exposition non enregistrée…"));
}

void GestionExposition::definir_chemin(const QString &chemin)
{
    m_chemin = chemin;
    m_autosauvegarde->definir_origine(chemin);
}

void GestionExposition::preparer_redemarrage()
{
    terminer_travail();
    // With no changes, no file and a bare wall there is nothing to bring back, so no note is left
    // for the next start.
    if (!m_suivi->modifie() && m_chemin.isEmpty() && !m_vue->mur_garni())
        return;
    // The note is written only after this succeeds; otherwise the next start would restore
    // whatever the autosave file held before, without asking.
    const Resultat ecrit = m_autosauvegarde->ecrire_maintenant();
    if (!ecrit) {
        signaler_echec(ecrit.raison());
        return;
    }
    // Two lines, in the order reprendre_autosauvegarde reads them: the modified mark as 1 or 0,
    // then the path, which is empty for an exhibition without a file.
    ecrire_donnee(cle::redemarrage_avec_exposition,
                  QStringLiteral("%1\n%2").arg(m_suivi->modifie() ? 1 : 0).arg(m_chemin));
}

void GestionExposition::fin_normale()
{
    oublier_autosauvegarde();
}

// The flag tested here goes up in reprendre_autosauvegarde, before the job starts, and comes down
// once the restored wall is in place or an autosave write succeeds.
void GestionExposition::oublier_autosauvegarde()
{
    // An interrupted run's work, stopped or refused before it was restored,
    // is offered again at the next start.
    if (m_autosauvegarde_anterieure)
        m_autosauvegarde->abandonner();
    else
        m_autosauvegarde->supprimer();
}
