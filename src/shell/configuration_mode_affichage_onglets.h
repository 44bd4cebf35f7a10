#pragma once

#include "capter_commandes_tolvani.h"

#include <QWidget>

class QComboBox;
class PushButtonIconeGauche;

// The configuration page of the main window's tabs: text, text and icons, or
// icons only. The window reads the mode at start, hence the restart.
class Configuration_Mode_Affichage_Onglets final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Mode_Affichage_Onglets(QWidget *parent = nullptr);

public Q_SLOTS:
    void affichage_rubriques();

private:
    CapterCommandesTolVani capter_commandes_tolvani;
    QComboBox *combo_affichage_onglets = nullptr;
    PushButtonIconeGauche *bouton_appliquer = nullptr;
};
