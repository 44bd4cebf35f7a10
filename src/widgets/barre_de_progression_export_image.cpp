/*
 * A timer owned by the bar calls avancer, which adds 1 to the value until 100 is reached.
 */
#include "barre_de_progression_export_image.h"

#include "traduction.h"

#include <QTimer>

BarreDeProgressionExportImage::BarreDeProgressionExportImage(int minimum, int maximum, QWidget *parent)
    : QProgressBar(parent)
{
    setRange(minimum, maximum);
    setAccessibleName(traduire("Progression"));
    show();
    setValue(0);
    // Equal bounds, such as 0 and 0, start no timer: the bar then stays until its owner removes
    // it.
    if (minimum != maximum) {
        m_minuterie = new QTimer(this);
        connect(m_minuterie, &QTimer::timeout, this, &BarreDeProgressionExportImage::avancer);
        m_minuterie->start(10);
    }
}

bool BarreDeProgressionExportImage::minuterie_active() const
{
    return m_minuterie && m_minuterie->isActive();
}

void BarreDeProgressionExportImage::avancer()
{
    // Tested before the increment, so 100 stays visible for one tick.
    if (value() >= 100) {
        hide();
        if (m_minuterie) {
            m_minuterie->stop();
            // Deferred because this slot may be running from the timer's own signal.
            m_minuterie->deleteLater();
            m_minuterie = nullptr;
        }
        return;
    }
    setValue(value() + 1);
}
