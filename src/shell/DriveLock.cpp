#include "DriveLock.h"

#include "AtomicSave.h"
#include "Drive.h"
#include "FilePlace.h"
#include "Paths.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Opens the folder `path` as the system resolves it, without waiting for
// anything (a fifo or a device there is no folder: refused at once).
int openFolder(const QString& path, int& error)
{
    const int fd = ::openat(AT_FDCWD, QFile::encodeName(path).constData(),
                            O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    error = fd < 0 ? errno : 0;
    return fd;
}

// An exclusive lock on `fd` without waiting: 0, or the error (the lock's
// own EWOULDBLOCK: another program holds it).
int lockNow(int fd)
{
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    return rc == 0 ? 0 : errno;
}

void closeFd(int& fd)
{
    if (fd >= 0) ::close(fd);
    fd = -1;
}

DriveLock*& programLock()
{
    static DriveLock* lock = nullptr;
    return lock;
}

} // namespace

DriveLock::DriveLock(const QString& drive) : m_drive(drive) {}

// Closing the descriptors lets the locks go; the folders stay as they are.
DriveLock::~DriveLock()
{
    if (programLock() == this) setProgram(nullptr);
    closeFd(m_successorFd);
    release();
}

void DriveLock::release()
{
    closeFd(m_fd);
    closeFd(m_driveFd);
}

QString DriveLock::folderOf(const QString& drive) { return drive + "/" + kDataFolder; }

DriveLock::Outcome DriveLock::failed(const QString& folder, int error)
{
    release();
    m_failedFolder = folder;
    m_errno = error;
    m_error = systemReason(error);
    return Outcome::Failed;
}

DriveLock::Outcome DriveLock::lockFailed(const QString& folder, int error)
{
    // Only the lock itself says that another program holds the folder.
    if (error != EWOULDBLOCK) return failed(folder, error);
    release();
    return Outcome::HeldByOther;
}

DriveLock::Outcome DriveLock::lockDrive()
{
    if (m_driveFd >= 0) return Outcome::Locked;
    m_error.clear();
    m_errno = 0;
    m_failedFolder.clear();
    int makeError = 0;
    if (!folderExists(m_drive) && !makeFolder(m_drive, &makeError)) return failed(m_drive, makeError);
    int openError = 0;
    const int fd = openFolder(m_drive, openError);
    if (fd < 0) return failed(m_drive, openError);
    if (const int err = lockNow(fd); err != 0) {
        ::close(fd);
        return lockFailed(m_drive, err);
    }
    m_driveFd = fd;
    return Outcome::Locked;
}

DriveLock::Outcome DriveLock::lockDataFolder()
{
    if (m_fd >= 0) return Outcome::Locked;
    if (const Outcome drive = lockDrive(); drive != Outcome::Locked) return drive;
    const QString folder = folderOf(m_drive);
    // The folder as the system resolves it, as the clerk is told of it (a
    // link's target).
    auto shownFolder = [&folder] {
        const ResolvedPath behind = fileBehindLinks(folder);
        return behind.found() ? behind.path : folder;
    };
    // A first start makes the data folder, owner-only, under the drive's
    // lock, in the drive's folder held (by its descriptor, never by a path
    // that may lead elsewhere by now); a name that is there (a link, a file)
    // is never made again, only opened.
    const char* name = kDataFolder;
    struct stat st {};
    if (::fstatat(m_driveFd, name, &st, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT
        && ::mkdirat(m_driveFd, name, 0700) != 0 && errno != EEXIST)
        return failed(folder, errno);
    const int fd = ::openat(m_driveFd, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        const int openError = errno;
        return failed(shownFolder(), openError);
    }
    if (const int err = lockNow(fd); err != 0) {
        ::close(fd);
        return lockFailed(shownFolder(), err);
    }
    m_fd = fd;
    return Outcome::Locked;
}

DriveLock::Outcome DriveLock::tryLock() { return lockDataFolder(); }

QString DriveLock::holdSuccessor(int copyFolder)
{
    dropSuccessor();
    const int fd = ::fcntl(copyFolder, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return systemReason(errno);
    m_successorFd = fd;
    return QString();
}

void DriveLock::takeSuccessor()
{
    if (m_successorFd < 0) return;
    closeFd(m_fd);
    m_fd = m_successorFd;
    m_successorFd = -1;
}

void DriveLock::dropSuccessor() { closeFd(m_successorFd); }

DriveLock* DriveLock::program() { return programLock(); }

void DriveLock::setProgram(DriveLock* lock)
{
    programLock() = lock;
    // Every save then checks the data folder against the one held now
    // (after a recovery: the copy that took its place).
    if (lock) setHeldDataFolder([] { return programLock() ? programLock()->m_fd : -1; });
    else setHeldDataFolder(nullptr);
}

QString heldByOtherMessage(const QString& drive)
{
    return QString::fromUtf8(alreadyRunningMessage)
           + QStringLiteral("\rこのデータ（%1）を使う Lumora が、いま動いています。"
                            "\rその Lumora で作業を続けるか、それを終了してからもう一度起動してください。")
                 .arg(QDir::toNativeSeparators(QDir::cleanPath(DriveLock::folderOf(drive))));
}

QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive)
{
    if (outcome == DriveLock::Outcome::HeldByOther) return heldByOtherMessage(drive);
    const QString data = QDir::toNativeSeparators(QDir::cleanPath(DriveLock::folderOf(drive)));
    // What to do for the cause.
    const int err = lock.errorNumber();
    QString todo = QStringLiteral("そのフォルダを確かめてから、もう一度起動してください。");
    if (err == EACCES || err == EPERM) todo = QStringLiteral("そのフォルダの権限を確かめてから、もう一度起動してください。");
    else if (err == EIO || err == ENXIO || err == ENODEV || err == EUCLEAN)
        todo = QStringLiteral("ディスクとその接続を確かめてから、もう一度起動してください。");
    else if (err == ENOSPC || err == EDQUOT)
        todo = QStringLiteral("ディスクに空きを作ってから、もう一度起動してください。");
    else if (err == EROFS)
        todo = QStringLiteral("ドライブを書き込めるようにしてから、もう一度起動してください。");
    else if (err == EAGAIN)
        todo = QStringLiteral("しばらくしてから、もう一度起動してください。");
    return QStringLiteral("Lumora を起動できません。\r"
                          "同じデータ（%1）を使う Lumora がほかに動いていないことを確かめるフォルダ %2 を"
                          "使えませんでした（%3）。\r%4")
        .arg(data, QDir::toNativeSeparators(lock.failedFolder()), lock.error(), todo);
}
