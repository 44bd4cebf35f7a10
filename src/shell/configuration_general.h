#pragma once

#include <QWidget>

class Configuration_General final : public QWidget
{
    Q_OBJECT
public:
    explicit Configuration_General(QWidget *parent = nullptr);
};
