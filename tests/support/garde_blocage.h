#pragma once

// Files that are not regular files, and a guard for calls that must not
// block on them.

#include <QFile>
#include <QString>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>

#if defined(Q_OS_UNIX)
#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>
#endif

namespace garde {

#if defined(Q_OS_UNIX)
inline bool creer_fifo(const QString &chemin)
{
    return ::mkfifo(QFile::encodeName(chemin).constData(), 0600) == 0;
}

// A socket file, left behind once its socket is closed.
inline bool creer_socket(const QString &chemin)
{
    const QByteArray nom = QFile::encodeName(chemin);
    sockaddr_un adresse{};
    if (size_t(nom.size()) >= sizeof(adresse.sun_path))
        return false;
    adresse.sun_family = AF_UNIX;
    std::memcpy(adresse.sun_path, nom.constData(), size_t(nom.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0)
        return false;
    const bool cree = ::bind(fd, reinterpret_cast<const sockaddr *>(&adresse), sizeof(adresse)) == 0;
    ::close(fd);
    return cree;
}
#endif

// Runs appel and tells whether it left the FIFOs of fifos alone. All the
// while, a writer opens and closes each of them, again and again: that open
// succeeds only while someone holds the FIFO open for reading, which tells
// that the call opened it, and it lets a call blocked in opening one come
// back, so the test fails instead of hanging. How long the call takes is no
// verdict, so slow builds are judged alike. A call still running at limite
// aborts the test (reading /dev/zero never ends by itself).
inline bool revient_sans_blocage(const std::function<void()> &appel, const QStringList &fifos,
                                 std::chrono::seconds limite = std::chrono::seconds(120))
{
#if !defined(Q_OS_UNIX)
    Q_UNUSED(fifos); // no FIFOs there
#endif
    std::mutex verrou;
    std::condition_variable signal;
    bool fini = false;
    bool ouverte = false;
    std::thread gardien([&] {
        std::unique_lock<std::mutex> garde_verrou(verrou);
        const auto fin = std::chrono::steady_clock::now() + limite;
        while (!fini) {
            if (std::chrono::steady_clock::now() > fin) {
                std::fputs("garde_blocage: the call is still running at its limit\n", stderr);
                std::abort();
            }
#if defined(Q_OS_UNIX)
            for (const QString &fifo : fifos) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0) {
                    ouverte = true;
                    ::close(fd);
                }
            }
#endif
            signal.wait_for(garde_verrou, std::chrono::milliseconds(20), [&] { return fini; });
        }
    });
    appel();
    {
        std::lock_guard<std::mutex> fin(verrou);
        fini = true;
    }
    signal.notify_all();
    gardien.join();
    return !ouverte;
}

} // namespace garde
