#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class PushButtonIconeGauche;

// The configuration page of the interface style and the grey palette. Built
// during the window's start-up, it applies the stored style (and palette) to
// the whole application then; a new choice takes effect at the restart.
class StylesInterface final : public QWidget
{
    Q_OBJECT
public:
    explicit StylesInterface(QWidget *parent = nullptr);

    // Applies the grey palette to the application.
    static void interface_grise();

public Q_SLOTS:
    void affichage_styles();
    void fonction_case_interface_grise(QCheckBox *c);

private:
    QComboBox *combo_styles = nullptr;
    QCheckBox *case_interface_grise = nullptr;
    PushButtonIconeGauche *bouton_appliquer = nullptr;
};
