#include "tempo_chemin_plateforme.h"

#include <QDir>

Plateforme plateforme_courante()
{
#if defined(Q_OS_WIN)
    return Plateforme::Windows;
#elif defined(Q_OS_MACOS)
    return Plateforme::MacOS;
#else
    return Plateforme::Linux;
#endif
}

Chemin_Rep_Tempo::Chemin_Rep_Tempo(Plateforme plateforme)
{
    if (plateforme == Plateforme::Windows)
        m_chemin = QDir::tempPath();
    else if (!qEnvironmentVariableIsEmpty("HOME"))
        m_chemin = QDir::homePath() + QStringLiteral("/.tolvani");
    // Without a home there is no data directory (never "/.tolvani"): every
    // value goes to the fallback directory.
}

QString repertoire_secours()
{
    return QDir::currentPath();
}
