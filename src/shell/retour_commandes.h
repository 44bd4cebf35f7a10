#pragma once

#include <QWidget>

class Retour_Commandes final : public QWidget
{
    Q_OBJECT
public:
    explicit Retour_Commandes(QWidget *parent = nullptr);
};
