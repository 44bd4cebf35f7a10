#pragma once

#include <QWidget>

// The catalogue export page of phase 5 (HTML page in a zip archive, or PDF).
class Tolvani_Export_Html final : public QWidget
{
    Q_OBJECT

public:
    explicit Tolvani_Export_Html(QWidget *parent = nullptr);
};
