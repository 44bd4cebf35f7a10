#pragma once

#include <QWidget>

class Visionnage final : public QWidget
{
    Q_OBJECT
public:
    explicit Visionnage(QWidget *parent = nullptr);

Q_SIGNALS:
    void customSignal_onglet_retour_conception_exportation(int index);
};
