/*
 * Writes a line and its newline as UTF-8 under one mutex, flushing at once so that it is not lost
 * in a later crash.
 */
#include "diagnostics.h"

#include <QMutex>
#include <QMutexLocker>

#include <cstdio>

void diagnostic(const QString &ligne)
{
    static QMutex verrou;
    const QByteArray octets = ligne.toUtf8() + '\n';
    QMutexLocker garde(&verrou);
    std::fwrite(octets.constData(), 1, size_t(octets.size()), stdout);
    std::fflush(stdout);
}
