#pragma once

#include "plan_accrochage.h"

#include <QString>
#include <QWidget>

#include <functional>

class MonGraphiqueVueMur;
class QComboBox;
class QLabel;
class QPushButton;

// Phase 5's page of the hanging plan: the paper size, and the button that
// asks where to write the PDF (its table as CSV beside it) and writes them
// from a copy of the walls, away from the interface.
class PagePlanAccrochage final : public QWidget
{
    Q_OBJECT
public:
    explicit PagePlanAccrochage(MonGraphiqueVueMur *vue, QWidget *parent = nullptr);

    // The exhibition file the plan is named after; by default the one the
    // window's exhibition management holds.
    void definir_source_chemin(std::function<QString()> source) { source_chemin = std::move(source); }

    // Asks the destination and writes the plan; what happened is shown under the button.
    void enregistrer();

private:
    FormatPlan format() const;

    MonGraphiqueVueMur *vue;
    std::function<QString()> source_chemin;
    QComboBox *choix_format = nullptr;
    QPushButton *bouton = nullptr;
    QLabel *etat = nullptr;
    QString dernier_chemin;
};
