/*
 * Reports the time of a window's first paint through an event filter, then ends the program, if an
 * environment variable asks for it.
 */
#include "mesure_demarrage.h"

#include "diagnostics.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QTimer>
#include <QWidget>

namespace {

class PremierAffichage final : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *objet, QEvent *evenement) override
    {
        if (evenement->type() == QEvent::Paint && !m_vu) {
            m_vu = true;
            diagnostic(QStringLiteral("premier_affichage_ms=%1").arg(QDateTime::currentMSecsSinceEpoch()));
            // Quitting waits for the event loop, so the paint being filtered still reaches the
            // window.
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return QObject::eventFilter(objet, evenement);
    }

private:
    bool m_vu = false;
};

} // namespace

void mesurer_premier_affichage(QWidget *fenetre)
{
    if (!qEnvironmentVariableIsSet("TOLVANI_MESURE_PREMIER_AFFICHAGE"))
        return;
    // The window is the filter's parent and deletes it.
    fenetre->installEventFilter(new PremierAffichage(fenetre));
}
