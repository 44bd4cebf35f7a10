#pragma once

#include <QWidget>

class Info final : public QWidget
{
    Q_OBJECT
public:
    explicit Info(QWidget *parent = nullptr);
};
