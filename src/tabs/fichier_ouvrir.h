#pragma once

#include <QWidget>

class FichierOuvrir final : public QWidget
{
    Q_OBJECT
public:
    explicit FichierOuvrir(QWidget *parent = nullptr);

Q_SIGNALS:
    void customSignal_choix_oeuvre(int index);
};
