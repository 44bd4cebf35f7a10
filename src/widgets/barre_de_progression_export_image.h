#pragma once

#include <QProgressBar>

class QTimer;

// Runs from 0 to 100 in about one second after an export, then hides itself.
class BarreDeProgressionExportImage final : public QProgressBar
{
    Q_OBJECT
public:
    BarreDeProgressionExportImage(int minimum, int maximum, QWidget *parent = nullptr);
    bool minuterie_active() const;

public Q_SLOTS:
    void avancer();

private:
    QTimer *m_minuterie = nullptr;
};
