/*
 * Runs the writing of a hanging plan behind a dialog and turns the way it ended into an Issue and
 * a sentence. The constructor builds the widgets, packs the walls, path and options into a task,
 * and gives it to a TravailExport whose start waits for the event loop. The worker's signals come
 * back queued: echec stores the reason, fini calls fin, which picks the outcome from the stop flag
 * and that reason. Until then m_issue stays en_cours and the label keeps its opening text.
 */
#include "fenetre_plan_accrochage.h"

#include "capter_commandes_tolvani.h"
#include "dialogues.h"
#include "travail_export.h"

#include <QDir>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include <utility>

FenetrePlanAccrochage::FenetrePlanAccrochage(std::vector<MurExposition> murs, const QString &chemin_pdf,
                                             const OptionsPlan &options, QWidget *parent)
    : FenetreTravail(parent), chemin(chemin_pdf)
{
    setWindowTitle(traduire("TolVani : plan d'accrochage"));
    setMinimumWidth(460);
    auto *disposition = new QVBoxLayout(this);

    etat = new QLabel(traduire("Enregistrement du plan d'accrochage…"));
    etat->setObjectName(QStringLiteral("etat_plan"));
    etat->setWordWrap(true);
    disposition->addWidget(etat);

    progression = new QProgressBar;
    progression->setObjectName(QStringLiteral("progression_plan"));
    // An empty range makes the bar a busy indicator: the task reports no fraction done.
    progression->setRange(0, 0);
    progression->setAccessibleName(traduire("Progression"));
    disposition->addWidget(progression);

    bouton_arreter = new QPushButton(traduire("Arrêter"));
    bouton_arreter->setObjectName(QStringLiteral("arreter_plan"));
    connect(bouton_arreter, &QPushButton::clicked, this, &FenetrePlanAccrochage::arreter_travail);
    disposition->addWidget(bouton_arreter);

    bouton_fermer = new QPushButton(traduire("Fermer"));
    bouton_fermer->setObjectName(QStringLiteral("fermer_plan"));
    connect(bouton_fermer, &QPushButton::clicked, this, &QWidget::close);
    bouton_fermer->hide();
    disposition->addWidget(bouton_fermer);

    // The job owns its copies: the walls may change while it runs.
    auto tache = [murs = std::move(murs), chemin_pdf,
                  options](const std::shared_ptr<JetonAnnulation> &annulation) -> Resultat {
        const Resultat resultat = ecrire_plan_accrochage(murs, chemin_pdf, options, annulation.get());
        if (resultat)
            CapterCommandesTolVani().journaliser(
                traduire("(* Action) Plan d'accrochage enregistré ici (chemin + nom de fichier) : %1 et %2\n")
                    .arg(chemin_pdf, chemin_csv_plan(chemin_pdf)));
        return resultat;
    };
    travail = new TravailExport(message_echec_plan, std::move(tache), this);
    // Queued like fini below, so the two reach this dialog in the order they were emitted; fin
    // relies on the reason being stored before it runs.
    connect(
        travail, &TravailExport::echec, this, [this](const QString &raison) { raison_echec = raison; },
        Qt::QueuedConnection);
    connect(travail, &TravailExport::fini, this, &FenetrePlanAccrochage::fin, Qt::QueuedConnection);
    // Started once the dialog runs, so that "Arrêter" pressed at once stops before anything is written.
    QTimer::singleShot(0, travail, [t = travail] { t->start(); });
    bouton_arreter->setFocus();
    centrer();
    Dialogues::courant().executer(this);
}

FenetrePlanAccrochage::~FenetrePlanAccrochage()
{
    // Its own destructor stops the run and waits, while this dialog is still whole.
    delete travail;
}

// Only passes the request on: the buttons and the outcome change when fini arrives and fin runs.
void FenetrePlanAccrochage::arreter_travail()
{
    if (travail)
        travail->arreter();
}

QString FenetrePlanAccrochage::message() const
{
    return etat->text();
}

void FenetrePlanAccrochage::fin(bool arret)
{
    progression->hide();
    bouton_arreter->hide();
    // The stop is tested first, so a stopped run is shown as stopped even if it also left a
    // reason. After that an empty raison_echec means success.
    if (arret) {
        m_issue = Issue::arrete;
        etat->setText(traduire("Enregistrement arrêté : aucun fichier n'a été écrit."));
    } else if (!raison_echec.isEmpty()) {
        // The worker has already journalled the failure.
        m_issue = Issue::echec;
        etat->setText(traduire(message_echec_plan).arg(raison_echec));
    } else {
        m_issue = Issue::enregistre;
        // Both paths go in through one arg call, which fills %1 and %2 together: a path that
        // itself contains "%2" is left as it is.
        etat->setText(
            traduire("Le plan d'accrochage a été enregistré ici : %1 (et son tableau : %2)")
                .arg(QDir::toNativeSeparators(chemin), QDir::toNativeSeparators(chemin_csv_plan(chemin))));
    }
    bouton_fermer->show();
    bouton_fermer->setFocus();
}
