/*
 * Restarts the program by asking the event loop to end and launching a detached copy through a
 * replaceable launcher. An environment variable holding this process's id is set just around the
 * launch, and the copy takes it out of its own environment.
 */
#include "redemarrage_suite_modifs.h"

#include "diagnostics.h"

#include <QCoreApplication>
#include <QProcess>

namespace {
LanceurDetache &lanceur()
{
    static LanceurDetache instance = [](const QString &programme, const QStringList &arguments) {
        return QProcess::startDetached(programme, arguments);
    };
    return instance;
}

std::function<void()> &preparation()
{
    static std::function<void()> instance;
    return instance;
}
} // namespace

void installer_avant_redemarrage(std::function<void()> nouvelle)
{
    preparation() = std::move(nouvelle);
}

void installer_lanceur_redemarrage(LanceurDetache nouveau)
{
    lanceur() = std::move(nouveau);
}

bool retirer_marque_redemarrage()
{
    const bool presente = qEnvironmentVariableIsSet(variable_redemarrage);
    qunsetenv(variable_redemarrage);
    return presente;
}

void redemarrer(bool)
{
    if (preparation())
        preparation()();
    // quit() only asks the event loop to end, so the lines below still run.
    QCoreApplication::quit();
    // The new copy inherits the mark; this program itself does not keep it.
    qputenv(variable_redemarrage, QByteArray::number(QCoreApplication::applicationPid()));
    // mid(1) drops the program's own name, which the launcher receives separately.
    lanceur()(QCoreApplication::applicationFilePath(), QCoreApplication::arguments().mid(1));
    qunsetenv(variable_redemarrage);
    diagnostic(QStringLiteral("Redémarrage de TolVani après modifications"));
}
