#include "DriveLock.h"

#include "Drive.h"
#include "FilePlace.h"
#include "Paths.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Opens the folder `path` as the system resolves it, without waiting for
// anything (a fifo or a device there is no folder: refused at once).
int openFolder(const QString& path, int& error)
{
    const int fd = ::open(QFile::encodeName(path).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    error = fd < 0 ? errno : 0;
    return fd;
}

// An exclusive lock on `fd` without waiting: 0, or the error.
int lockNow(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

DriveLock*& programLock()
{
    static DriveLock* lock = nullptr;
    return lock;
}

} // namespace

DriveLock::DriveLock(const QString& drive) : m_drive(drive) {}

// Closing the descriptors lets the locks go; the folder stays as it is.
DriveLock::~DriveLock()
{
    if (programLock() == this) programLock() = nullptr;
    if (m_successorFd >= 0) ::close(m_successorFd);
    if (m_fd >= 0) ::close(m_fd);
}

QString DriveLock::folderOf(const QString& drive) { return drive + "/" + kDataFolder; }

DriveLock::Outcome DriveLock::tryLock()
{
    if (m_fd >= 0) return Outcome::Locked;
    m_error.clear();
    m_made = false;
    if (!folderExists(m_drive) && !makeFolder(m_drive)) {
        m_error = QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(m_drive));
        return Outcome::Failed;
    }
    const QString folder = folderOf(m_drive);
    const QByteArray path = QFile::encodeName(folder);
    // A first start makes the data folder, owner-only; a name that is
    // there (a link, a file) is never made again, only opened.
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0 && errno == ENOENT) {
        if (::mkdir(path.constData(), 0700) == 0) {
            m_made = true;
        } else if (errno != EEXIST) {
            m_error = systemError(errno);
            return Outcome::Failed;
        }
    }
    int openError = 0;
    const int fd = openFolder(folder, openError);
    if (fd < 0) {
        m_error = systemError(openError);
        return Outcome::Failed;
    }
    const int err = lockNow(fd);
    if (err == 0) {
        m_fd = fd;
        return Outcome::Locked;
    }
    ::close(fd);
    if (err == EWOULDBLOCK) return Outcome::HeldByOther;
    m_error = systemError(err);
    return Outcome::Failed;
}

QString DriveLock::lockSuccessor(const QString& folder)
{
    dropSuccessor();
    int openError = 0;
    const int fd = openFolder(folder, openError);
    if (fd < 0) return systemError(openError);
    const int err = lockNow(fd);
    if (err != 0) {
        ::close(fd);
        return err == EWOULDBLOCK ? QStringLiteral("ほかの Lumora が使っています") : systemError(err);
    }
    m_successorFd = fd;
    return QString();
}

void DriveLock::takeSuccessor()
{
    if (m_successorFd < 0) return;
    if (m_fd >= 0) ::close(m_fd);
    m_fd = m_successorFd;
    m_successorFd = -1;
}

void DriveLock::dropSuccessor()
{
    if (m_successorFd >= 0) ::close(m_successorFd);
    m_successorFd = -1;
}

DriveLock* DriveLock::program() { return programLock(); }

void DriveLock::setProgram(DriveLock* lock) { programLock() = lock; }

QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive)
{
    const QString data = QDir::toNativeSeparators(QDir::cleanPath(DriveLock::folderOf(drive)));
    if (outcome == DriveLock::Outcome::HeldByOther)
        return QString::fromUtf8(alreadyRunningMessage)
               + QStringLiteral("\rこのデータ（%1）を使う Lumora が、いま動いています。"
                                "\rその Lumora で作業を続けるか、それを終了してからもう一度起動してください。")
                     .arg(data);
    // The folder the lock is taken on, as the system resolves it (where a
    // link leads).
    const QString behind = fileBehindLinks(DriveLock::folderOf(drive));
    const QString folder = behind.isEmpty() ? data : QDir::toNativeSeparators(behind);
    return QStringLiteral("Lumora を起動できません。\r"
                          "同じデータ（%1）を使う Lumora がほかに動いていないことを確かめるフォルダ %2 を"
                          "使えませんでした（%3）。\r"
                          "そのフォルダの権限を確かめてから、もう一度起動してください。")
        .arg(data, folder, lock.error());
}
