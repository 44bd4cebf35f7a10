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

// Runs appel and tells whether it came back within delai on its own. Past
// the delay a writer opens and closes each FIFO of fifos, again and again,
// so that a call blocked in opening one comes back and the test fails
// instead of hanging; a call still running half a minute later aborts the
// test (reading /dev/zero never ends by itself).
inline bool revient_sans_blocage(const std::function<void()> &appel, const QStringList &fifos,
                                 std::chrono::milliseconds delai = std::chrono::milliseconds(3000))
{
    Q_UNUSED(fifos);
    std::mutex verrou;
    std::condition_variable signal;
    bool fini = false;
    bool debloque = false;
    std::thread gardien([&] {
        std::unique_lock<std::mutex> garde_verrou(verrou);
        if (signal.wait_for(garde_verrou, delai, [&] { return fini; }))
            return;
        debloque = true;
        const auto limite = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!fini) {
            if (std::chrono::steady_clock::now() > limite) {
                std::fputs("garde_blocage: the call still blocks after 30 s\n", stderr);
                std::abort();
            }
#if defined(Q_OS_UNIX)
            for (const QString &fifo : fifos) {
                const int fd = ::open(QFile::encodeName(fifo).constData(), O_WRONLY | O_NONBLOCK);
                if (fd >= 0)
                    ::close(fd);
            }
#endif
            signal.wait_for(garde_verrou, std::chrono::milliseconds(50), [&] { return fini; });
        }
    });
    appel();
    {
        std::lock_guard<std::mutex> fin(verrou);
        fini = true;
    }
    signal.notify_all();
    gardien.join();
    return !debloque;
}

} // namespace garde
