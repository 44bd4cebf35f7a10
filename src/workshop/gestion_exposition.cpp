#include "gestion_exposition.h"

#include "acces_donnees.h"
#include "capture_exposition.h"
#include "chemin_une_ligne.h"
#include "cles_donnees.h"
#include "curseur_occupe.h"
#include "diagnostics.h"
#include "dialogues.h"
#include "etat_mur.h"
#include "fichier_exposition.h"
#include "mon_graphique_vue_mur.h"
#include "originaux_absents.h"
#include "sauvegarde_automatique.h"
#include "signalement.h"
#include "suivi_modifications.h"
#include "traduction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// The description with its missing originals replaced by the pictures the
// file stores, so the catalogue and the treatments find them.
EtatMur etat_sur_cette_machine(const EtatMur &etat)
{
    QStringList remplaces;
    EtatMur present = avec_originaux_presents(
        etat, chemin_donnees(QLatin1String(fichier_travail::dossier_originaux_remplaces)), &remplaces);
    for (const QString &original : remplaces)
        diagnostic(QStringLiteral("Original absent, remplacé par l'image enregistrée : ") + original);
    return present;
}

QString filtre_exposition()
{
    return traduire("Exposition TolVani (*.tolvani)");
}

} // namespace

QString titre_fenetre(const QString &chemin, bool modifie)
{
    const QString programme = QStringLiteral("TolVani");
    if (chemin.isEmpty() && !modifie)
        return programme;
    const QString nom = chemin.isEmpty() ? traduire("Sans titre") : QFileInfo(chemin).completeBaseName();
    return QStringLiteral("%1%2 - %3").arg(nom, modifie ? QStringLiteral("*") : QString(), programme);
}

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
        m_suivi->definir_modifie(true);
        m_autosauvegarde->changement();
    });
    connect(m_suivi, &SuiviModifications::modification_changee, this, &GestionExposition::maj_titre);
}

GestionExposition::~GestionExposition() = default;

QString GestionExposition::titre() const
{
    return titre_fenetre(m_chemin, m_suivi->modifie());
}

void GestionExposition::maj_titre()
{
    Q_EMIT titre_change(titre());
}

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

bool GestionExposition::confirmer_abandon()
{
    if (!m_suivi->modifie())
        return true;
    switch (Dialogues::courant().question_enregistrer(m_fenetre, QStringLiteral("TolVani"),
                                                      traduire("Enregistrer les modifications ?"))) {
    case ChoixEnregistrement::enregistrer:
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
    restaurer_etat_mur(*m_vue, EtatMur());
    m_autosauvegarde->supprimer();
    definir_chemin(QString());
    m_suivi->definir_modifie(false);
    capter_commandes_tolvani.journaliser(traduire("(* Action) Nouvelle exposition\n"));
    maj_titre();
    Q_EMIT exposition_remplacee();
    return true;
}

bool GestionExposition::ouvrir()
{
    if (!confirmer_abandon())
        return false;
    const QString depart =
        m_chemin.isEmpty() ? (recentes().isEmpty() ? QDir::homePath() : QFileInfo(recentes().first()).path())
                           : QFileInfo(m_chemin).path();
    const QString chemin = Dialogues::courant().nom_fichier_ouverture(
        m_fenetre, traduire("Ouvrir une exposition"), depart, filtre_exposition());
    if (chemin.isEmpty())
        return false;
    return ouvrir_fichier(chemin);
}

bool GestionExposition::ouvrir_recente(const QString &chemin)
{
    return confirmer_abandon() && ouvrir_fichier(chemin);
}

bool GestionExposition::ouvrir_fichier(const QString &chemin)
{
    // Kept one per line in the recent list: refused before anything changes.
    if (const auto raison = raison_chemin_refuse(chemin)) {
        signaler_echec(traduire("Exposition non ouverte : %1").arg(*raison));
        return false;
    }
    LectureExposition lecture;
    {
        CurseurOccupe occupe;
        lecture = lire_fichier_exposition(chemin);
        if (lecture.etat)
            restaurer_etat_mur(*m_vue, etat_sur_cette_machine(*lecture.etat));
    }
    const QString message = message_lecture(lecture, chemin);
    if (!message.isEmpty())
        signaler_echec(message);
    if (!lecture.etat)
        return false;
    m_autosauvegarde->supprimer();
    definir_chemin(chemin);
    m_suivi->definir_modifie(false);
    capter_commandes_tolvani.journaliser(traduire("(* Action) Exposition ouverte : %1\n").arg(chemin));
    retenir_recente(chemin);
    maj_titre();
    Q_EMIT exposition_remplacee();
    return true;
}

bool GestionExposition::ecrire(const QString &chemin)
{
    Resultat resultat = Resultat::succes();
    {
        CurseurOccupe occupe;
        resultat = ecrire_fichier_exposition(etat_du_mur(*m_vue), chemin);
    }
    if (!resultat) {
        signaler_echec(resultat.raison());
        return false;
    }
    // The file now holds all of it: after a kill, nothing would be offered back.
    m_autosauvegarde->supprimer();
    definir_chemin(chemin);
    m_suivi->definir_modifie(false);
    capter_commandes_tolvani.journaliser(
        traduire("(* Action) Exposition enregistrée ici : %1\n").arg(chemin));
    retenir_recente(chemin);
    maj_titre();
    Q_EMIT exposition_enregistree();
    return true;
}

bool GestionExposition::enregistrer()
{
    return m_chemin.isEmpty() ? enregistrer_sous() : ecrire(m_chemin);
}

bool GestionExposition::enregistrer_sous()
{
    const QString depart = m_chemin.isEmpty() ? QDir::homePath() : m_chemin;
    const QString choisi = Dialogues::courant().nom_fichier_sauvegarde(
        m_fenetre, traduire("Enregistrer l'exposition"), depart, filtre_exposition());
    if (choisi.isEmpty())
        return false;
    if (const auto raison = raison_chemin_refuse(choisi)) {
        signaler_echec(traduire("Exposition non enregistrée : %1").arg(*raison));
        return false;
    }
    return ecrire(nom_avec_suffixe(choisi, QLatin1String(suffixe_exposition)));
}

void GestionExposition::reprendre_autosauvegarde()
{
    const QString chemin = m_autosauvegarde->chemin();
    // After a configuration restart: whether it was modified, then its file.
    const auto redemarrage = lire_donnee(cle::redemarrage_avec_exposition);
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
    const LectureExposition lecture = lire_fichier_exposition(chemin);
    const QString message = message_lecture(lecture, chemin);
    if (!message.isEmpty())
        signaler_echec(message);
    if (!lecture.etat)
        return;
    restaurer_etat_mur(*m_vue, etat_sur_cette_machine(*lecture.etat));
    capter_commandes_tolvani.journaliser(traduire("(* Action) Exposition non enregistrée restaurée\n"));
    // The file it belongs to: Ctrl+S writes it again rather than asking a name.
    definir_chemin(redemarrage && redemarrage->size() > 1 ? redemarrage->at(1).trimmed() : lecture.origine);
    m_suivi->definir_modifie(!redemarrage || redemarrage->value(0).trimmed() != QLatin1String("0"));
    maj_titre();
    Q_EMIT exposition_remplacee();
}

void GestionExposition::definir_chemin(const QString &chemin)
{
    m_chemin = chemin;
    m_autosauvegarde->definir_origine(chemin);
}

void GestionExposition::preparer_redemarrage()
{
    if (!m_suivi->modifie() && m_chemin.isEmpty() && !m_vue->mur_garni())
        return;
    const Resultat ecrit = m_autosauvegarde->ecrire_maintenant();
    if (!ecrit) {
        signaler_echec(ecrit.raison());
        return;
    }
    ecrire_donnee(cle::redemarrage_avec_exposition,
                  QStringLiteral("%1\n%2").arg(m_suivi->modifie() ? 1 : 0).arg(m_chemin));
}

void GestionExposition::fin_normale()
{
    m_autosauvegarde->supprimer();
}
