/*
 * Lists folders and reads small files whole, answering with nothing rather than an error code when
 * either fails. On Unix a listing goes through a process-wide cache guarded by a mutex: the
 * folder's signature is taken and compared with the cached one, and on a mismatch the folder is
 * read and signed again before the result is kept. Elsewhere the disk is read on each call. File
 * contents are not cached and take a separate path with a size limit.
 */
#include "listing_repertoire.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <atomic>

#if defined(Q_OS_UNIX)
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>
#endif

namespace {

std::atomic<quint64> lectures_repertoire{0};

#if defined(Q_OS_UNIX)

// A change made within this delay of a listing may share its time stamp
// (file systems stamp with a coarse clock, a few milliseconds).
constexpr qint64 marge_horloge_ns = 100'000'000;

struct Signature
{
    qint64 mtime_ns = 0;
    dev_t peripherique = 0;
    ino_t inode = 0;
    bool operator==(const Signature &autre) const
    {
        return mtime_ns == autre.mtime_ns && peripherique == autre.peripherique && inode == autre.inode;
    }
};

std::optional<Signature> signature(const QByteArray &chemin)
{
    // stat follows links, so a link to a folder is signed as its target; pointing it at another
    // folder changes the inode or device and ends the match.
    struct stat info;
    if (::stat(chemin.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return std::nullopt;
    return Signature{qint64(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec, info.st_dev,
                     info.st_ino};
}

qint64 maintenant_ns()
{
    timespec t;
    clock_gettime(CLOCK_REALTIME, &t);
    return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

struct ListingConnu
{
    Signature signature;
    QList<EntreeRepertoire> entrees;
};

struct Cache
{
    QMutex verrou;
    QHash<QString, ListingConnu> listings;
};

Cache &cache()
{
    static Cache instance;
    return instance;
}

std::optional<QList<EntreeRepertoire>> lire_repertoire(const QByteArray &chemin)
{
    ++lectures_repertoire;
    DIR *dossier = ::opendir(chemin.constData());
    if (!dossier)
        return std::nullopt;
    QList<EntreeRepertoire> entrees;
    while (const dirent *e = ::readdir(dossier)) {
        const char *nom = e->d_name;
        if (nom[0] == '.' && (nom[1] == 0 || (nom[1] == '.' && nom[2] == 0)))
            continue;
        bool reguliere = e->d_type == DT_REG;
        // Some file systems give no type, and a link only says that it is a link; both need a stat
        // of the target. A dangling link fails it and is listed as not regular.
        if (e->d_type == DT_LNK || e->d_type == DT_UNKNOWN) {
            struct stat info;
            const QByteArray complet = chemin + '/' + nom;
            reguliere = ::stat(complet.constData(), &info) == 0 && S_ISREG(info.st_mode);
        }
        entrees.append({QFile::decodeName(nom), reguliere});
    }
    ::closedir(dossier);
    std::sort(entrees.begin(), entrees.end(),
              [](const EntreeRepertoire &a, const EntreeRepertoire &b) { return a.nom < b.nom; });
    return entrees;
}

#endif

} // namespace

std::optional<QList<EntreeRepertoire>> lister_repertoire(const QString &repertoire)
{
#if defined(Q_OS_UNIX)
    if (repertoire.isEmpty())
        return std::nullopt;
    const QByteArray chemin = QFile::encodeName(repertoire);
    // Taken before the first signature, so the time spent reading the folder does not add to the
    // age worked out below.
    const qint64 debut = maintenant_ns();
    const auto avant = signature(chemin);
    if (!avant)
        return std::nullopt;
    {
        // The lock is released before the disk is read, so a slow folder does not hold up other
        // threads; two of them may read the same one at once.
        QMutexLocker garde(&cache().verrou);
        const auto trouve = cache().listings.constFind(repertoire);
        if (trouve != cache().listings.constEnd() && trouve->signature == *avant)
            return trouve->entrees;
    }
    auto entrees = lire_repertoire(chemin);
    if (!entrees)
        return std::nullopt;
    const auto apres = signature(chemin);
    QMutexLocker garde(&cache().verrou);
    // Kept only if the folder stayed the same during the read and its last change was over 100 ms
    // old at the start. Changed 250 ms before, it is cached; changed 40 ms before, it is returned
    // but not cached, since another change could carry the same time. An older entry is then
    // removed as well.
    if (apres && *apres == *avant && debut - avant->mtime_ns > marge_horloge_ns)
        cache().listings.insert(repertoire, {*avant, *entrees});
    else
        cache().listings.remove(repertoire);
    return entrees;
#else
    const QFileInfo info(repertoire);
    if (repertoire.isEmpty() || !info.isDir() || !info.isReadable())
        return std::nullopt;
    ++lectures_repertoire;
    QList<EntreeRepertoire> entrees;
    const QDir dossier(repertoire);
    for (const QFileInfo &f : dossier.entryInfoList(
             QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name))
        entrees.append({f.fileName(), f.isFile()});
    return entrees;
#endif
}

std::optional<QStringList> lister_fichiers_reguliers(const QString &repertoire)
{
    const auto entrees = lister_repertoire(repertoire);
    if (!entrees)
        return std::nullopt;
    QStringList noms;
    noms.reserve(entrees->size());
    for (const EntreeRepertoire &e : *entrees)
        if (e.reguliere)
            noms << e.nom;
    return noms;
}

void oublier_listing(const QString &repertoire)
{
#if defined(Q_OS_UNIX)
    QMutexLocker garde(&cache().verrou);
    cache().listings.remove(repertoire);
#else
    Q_UNUSED(repertoire);
#endif
}

quint64 nombre_lectures_repertoire()
{
    return lectures_repertoire;
}

std::optional<QByteArray> lire_fichier_regulier(const QString &chemin)
{
#if defined(Q_OS_UNIX)
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer.
    const int fd = ::open(QFile::encodeName(chemin).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    // Checks the open descriptor, not the path, so type and size belong to the very file that will
    // be read.
    struct stat info;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size > taille_maximum_donnee) {
        ::close(fd);
        return std::nullopt;
    }
    QByteArray octets;
    octets.resize(int(info.st_size));
    qint64 lus = 0;
    // The file may grow while it is read: never past the limit.
    while (true) {
        // A full buffer is enlarged even when the expected size has been reached, because only a
        // read returning 0 proves the end. For a 10-byte file it grows to 10 * 2 + 4096 = 4116,
        // the next read returns 0, and the result is cut back to 10.
        if (lus == octets.size()) {
            if (octets.size() >= taille_maximum_donnee + 1)
                break;
            octets.resize(int(std::min<qint64>(taille_maximum_donnee + 1, octets.size() * 2 + 4096)));
        }
        const ssize_t n = ::read(fd, octets.data() + lus, size_t(octets.size() - lus));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0)
            break;
        lus += n;
    }
    ::close(fd);
    if (lus > taille_maximum_donnee)
        return std::nullopt;
    octets.resize(int(lus));
    return octets;
#else
    const QFileInfo info(chemin);
    if (!info.isFile() || info.size() > taille_maximum_donnee)
        return std::nullopt;
    QFile fichier(chemin);
    if (!fichier.open(QIODevice::ReadOnly))
        return std::nullopt;
    // One byte past the limit is asked for, so a file that grew after the size check is noticed.
    QByteArray octets = fichier.read(taille_maximum_donnee + 1);
    if (octets.size() > taille_maximum_donnee)
        return std::nullopt;
    return octets;
#endif
}
