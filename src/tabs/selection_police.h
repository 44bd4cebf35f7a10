#pragma once

#include <QWidget>

class SelectionPolice final : public QWidget
{
    Q_OBJECT
public:
    explicit SelectionPolice(QWidget *parent = nullptr);

Q_SIGNALS:
    void customSignal_onglet_retour_reglages(int index);
};
