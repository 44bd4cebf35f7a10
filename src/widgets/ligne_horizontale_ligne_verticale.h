/*
 * Two separator widgets that differ only in the direction their constructors set.
 */
#pragma once

#include <QFrame>

class Ligne_Horizontale final : public QFrame
{
    Q_OBJECT
public:
    explicit Ligne_Horizontale(QWidget *parent = nullptr);
};

class Ligne_Verticale final : public QFrame
{
    Q_OBJECT
public:
    explicit Ligne_Verticale(QWidget *parent = nullptr);
};
