#pragma once

#include <QWidget>

class Fabrique final : public QWidget
{
    Q_OBJECT
public:
    explicit Fabrique(QWidget *parent = nullptr);

Q_SIGNALS:
    void customSignal_onglet_ouvrir_oeuvre(int index);
    void customSignal_onglet_choix_police(int index);
    void customSignal_onglet_choix_couleur(int index);
    void customSignal_onglet_visuel_exposition(int index);
};
