#pragma once

#include <QWidget>

class SelectionCouleur final : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionCouleur(QWidget *parent = nullptr);

Q_SIGNALS:
    void customSignal_onglet_retour_reglages_choix_couleur(int index);
};
