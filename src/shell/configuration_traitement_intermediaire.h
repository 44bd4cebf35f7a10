#pragma once

#include "capter_commandes_tolvani.h"

#include <QWidget>

class QSlider;
class QSpinBox;
class PushButtonIconeGauche;

// The configuration page of the intermediate size: the larger side artwork
// images are shrunk to before they are shown or treated. Read at the next
// treatment, so no restart.
class Configuration_Traitement_Intermediaire final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_Traitement_Intermediaire(QWidget *parent = nullptr);

public Q_SLOTS:
    void fonction_spin_changement_taille_img_inter();
    void fonction_slider_changement_taille_img_inter();
    void fonction_appliquer_taille_img_inter();

private:
    CapterCommandesTolVani capter_commandes_tolvani;
    QSlider *slider_taille_img_inter = nullptr;
    QSpinBox *spin_taille_img_inter = nullptr;
    PushButtonIconeGauche *bouton_appliquer = nullptr;
};
