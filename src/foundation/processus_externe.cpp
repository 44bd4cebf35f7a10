/*
 * Runs an outside program to its end in the calling thread and turns the outcome into a result and
 * a French sentence. lanceur_processus() gives the runner in use; the standard one starts the
 * program, then alternates short waits with emptying both output pipes and checking for
 * cancellation and the time limit. A program that must stop is asked to end, then killed. The
 * result's raison() later builds the message from the state and the last error line.
 */
#include "processus_externe.h"

#include "traduction.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <atomic>

namespace {

// Polling step: how soon a cancellation is noticed.
constexpr int pas_attente_ms = 20;
// Standard error kept while the program runs; only the last lines are reported.
constexpr int octets_erreur_gardes = 16 * 1024;

// Once full, the buffer takes nothing more: with 4000 bytes held and 300 arriving, 96 are added to
// reach 4096.
void garder_debut(QByteArray &tampon, const QByteArray &nouveaux)
{
    if (tampon.size() < sortie_gardee_octets)
        tampon += nouveaux.left(sortie_gardee_octets - tampon.size());
}

void garder_fin(QByteArray &tampon, const QByteArray &nouveaux)
{
    tampon += nouveaux;
    if (tampon.size() > octets_erreur_gardes)
        tampon = tampon.right(octets_erreur_gardes);
}

QString dernieres_lignes(const QByteArray &erreur)
{
    QStringList lignes = QString::fromLocal8Bit(erreur).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (QString &ligne : lignes)
        ligne = ligne.trimmed();
    lignes.removeAll(QString());
    // Blank lines are gone by now, so they do not use up the five places: of 8 lines, mid(3) keeps
    // the last five; of 3, max gives 0 and all stay.
    return lignes.mid(std::max(0, int(lignes.size()) - lignes_erreur_gardees)).join(QLatin1Char('\n'));
}

class LanceurQProcess final : public LanceurProcessus
{
public:
    ResultatProcessus executer(const CommandeExterne &commande,
                               const std::shared_ptr<JetonAnnulation> &annulation) override
    {
        ResultatProcessus resultat;
        // The result still holds its starting state NonDemarre, which is what this return reports.
        if (commande.repertoire_travail.isEmpty() || !QDir(commande.repertoire_travail).exists())
            return resultat;
        // Quitting stops this program too.
        const InscriptionTravail inscription(annulation);

        QProcess processus;
        processus.setProgram(commande.programme);
        processus.setArguments(commande.arguments);
        processus.setWorkingDirectory(commande.repertoire_travail);
        processus.setStandardInputFile(QProcess::nullDevice());
        processus.start();
        if (!processus.waitForStarted(10'000)) {
            resultat.dernieres_lignes_erreur = processus.errorString();
            return resultat;
        }

        QByteArray erreur;
        QByteArray sortie;
        QElapsedTimer chrono;
        chrono.start();
        bool fini = false;
        while (!fini) {
            // The end is looked at before cancellation and the time limit, so a program that
            // finished within this step counts as finished even if a stop was just requested. The
            // pipes are emptied after the wait, so its last words are kept.
            fini = processus.waitForFinished(pas_attente_ms);
            // Drained as it comes, so a talkative program never fills its pipes.
            garder_debut(sortie, processus.readAllStandardOutput());
            garder_fin(erreur, processus.readAllStandardError());
            if (fini)
                break;
            if (annulation && annulation->annule()) {
                resultat.etat = ResultatProcessus::Etat::Annule;
                break;
            }
            if (chrono.elapsed() > commande.delai_ms) {
                resultat.etat = ResultatProcessus::Etat::DelaiDepasse;
                break;
            }
        }
        // etat already says why the program is being stopped. Each wait lasts at most 2000 ms, so
        // a stop can hold the caller for about 4 seconds.
        if (!fini) {
            processus.terminate();
            if (!processus.waitForFinished(grace_arret_ms)) {
                processus.kill();
                processus.waitForFinished(grace_arret_ms);
            }
            garder_fin(erreur, processus.readAllStandardError());
            resultat.dernieres_lignes_erreur = dernieres_lignes(erreur);
            return resultat;
        }
        resultat.dernieres_lignes_erreur = dernieres_lignes(erreur);
        resultat.sortie_standard = QString::fromLocal8Bit(sortie);
        // After a crash the exit code has no meaning, so code_sortie stays at -1.
        if (processus.exitStatus() == QProcess::CrashExit) {
            resultat.etat = ResultatProcessus::Etat::Plante;
            return resultat;
        }
        resultat.etat = ResultatProcessus::Etat::Termine;
        resultat.code_sortie = processus.exitCode();
        return resultat;
    }
};

LanceurQProcess &lanceur_standard()
{
    static LanceurQProcess instance;
    return instance;
}

std::atomic<LanceurProcessus *> lanceur_installe{nullptr};

} // namespace

QString ResultatProcessus::raison(const QString &nom_programme) const
{
    QString texte;
    switch (etat) {
    case Etat::Termine:
        if (code_sortie == 0)
            return {};
        texte = traduire("%1 a échoué (code de sortie %2)").arg(nom_programme).arg(code_sortie);
        break;
    case Etat::NonDemarre:
        texte = traduire("%1 introuvable ou impossible à lancer").arg(nom_programme);
        break;
    case Etat::DelaiDepasse:
        texte = traduire("%1 a dépassé le temps permis et a été arrêté").arg(nom_programme);
        break;
    case Etat::Annule:
        texte = traduire("%1 a été arrêté à la demande").arg(nom_programme);
        break;
    case Etat::Plante:
        texte = traduire("%1 s'est arrêté brutalement").arg(nom_programme);
        break;
    }
    // Only the last error line is shown, after " : "; a failure with code 2 may read "convertir a
    // échoué (code de sortie 2) : fichier absent".
    const QString derniere = dernieres_lignes_erreur.section(QLatin1Char('\n'), -1);
    if (!derniere.isEmpty())
        texte += QStringLiteral(" : ") + derniere;
    return texte;
}

LanceurProcessus &lanceur_processus()
{
    // Read once, so the test and the use see the same pointer even if another thread installs a
    // runner in between.
    LanceurProcessus *installe = lanceur_installe.load();
    return installe ? *installe : lanceur_standard();
}

void installer_lanceur_processus(LanceurProcessus *lanceur)
{
    lanceur_installe.store(lanceur);
}
