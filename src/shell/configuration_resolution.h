#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class PushButtonIconeGauche;

// The configuration page of the main window's size: sized from the screen
// ("Résolution programmée") or one of the platform's sizes ("Résolution au
// choix"). The window reads the choice at start, hence the restart.
class Configuration_Resolution final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Resolution(QWidget *parent = nullptr);

public Q_SLOTS:
    void fonction_resolution_programmee(QCheckBox *c);
    void fonction_resolution_choisie(QCheckBox *c);
    void fonction_choix_resolution();

private:
    void mode_programme_au_depart();

    QCheckBox *case_resolution_programmee = nullptr;
    QCheckBox *case_resolution_au_choix = nullptr;
    QComboBox *combo_resolution = nullptr;
    PushButtonIconeGauche *bouton_appliquer = nullptr;
};
