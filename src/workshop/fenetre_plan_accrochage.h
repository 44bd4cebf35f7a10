#pragma once

#include "exposition.h"
#include "fenetre_travail.h"
#include "plan_accrochage.h"
#include "traduction.h"

#include <QString>

#include <vector>

class QLabel;
class QProgressBar;
class QPushButton;
class TravailExport;

// The sentence that introduces a failure's reason, in the journal and the dialog.
inline constexpr const char *message_echec_plan = N_("Le plan d'accrochage n'a pas pu être enregistré : %1");

// Writes the hanging plan (PDF and CSV) away from the interface from a copy
// of the walls taken by the caller, showing that it works; "Arrêter" stops
// it at once and nothing is written. Constructing it runs it modally: the
// constructor returns once it has been closed.
class FenetrePlanAccrochage final : public FenetreTravail
{
    Q_OBJECT

public:
    enum class Issue {
        en_cours,
        enregistre,
        echec,
        arrete,
    };

    FenetrePlanAccrochage(std::vector<MurExposition> murs, const QString &chemin_pdf,
                          const OptionsPlan &options, QWidget *parent = nullptr);
    // Stops a run still going and waits for it.
    ~FenetrePlanAccrochage() override;

    Issue issue() const { return m_issue; }
    // What the dialog says of the outcome, in French.
    QString message() const;

protected:
    void arreter_travail() override;

private:
    void fin(bool arret);

    QString chemin;
    TravailExport *travail = nullptr;
    QProgressBar *progression = nullptr;
    QLabel *etat = nullptr;
    QPushButton *bouton_arreter = nullptr;
    QPushButton *bouton_fermer = nullptr;
    QString raison_echec;
    Issue m_issue = Issue::en_cours;
};
