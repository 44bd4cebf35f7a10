#pragma once

#include "capter_commandes_tolvani.h"

#include <QWidget>

class QSpinBox;
class PushButtonIconeGauche;
struct ReglageEntier;

// The configuration page of the heights the wall's arrangements use: the eye
// line artworks are centred on, and the height of the labels' centres, in
// centimetres above the floor. Read when an arrangement runs, so no restart.
class Configuration_Hauteurs_Disposition final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Hauteurs_Disposition(QWidget *parent = nullptr);

    QSpinBox *case_ligne_des_yeux() const { return spin_ligne_des_yeux; }
    QSpinBox *case_centre_cartel() const { return spin_centre_cartel; }

public Q_SLOTS:
    void appliquer();

private:
    QSpinBox *case_reglage(const ReglageEntier &reglage, const char *nom, const QString &bulle);

    CapterCommandesTolVani capter_commandes_tolvani;
    QSpinBox *spin_ligne_des_yeux = nullptr;
    QSpinBox *spin_centre_cartel = nullptr;
    PushButtonIconeGauche *bouton_appliquer = nullptr;
};
