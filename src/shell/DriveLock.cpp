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

DriveLock::DriveLock(const QString& drive) : m_drive(drive) {}

// Closing the descriptor lets the lock go; the file stays.
DriveLock::~DriveLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

QString DriveLock::lockPath(const QString& drive)
{
    // Beside the data folder as the system resolves it: a drive whose
    // vorndal is a link to another drive's vorndal finds that drive's lock.
    const QString data = fileBehindLinks(drive + "/" + kDataFolder);
    if (data.isEmpty()) return drive + QStringLiteral("/lumora.lock");
    return data.left(data.lastIndexOf(u'/') + 1) + QStringLiteral("lumora.lock");
}

DriveLock::Outcome DriveLock::tryLock()
{
    if (m_fd >= 0) return Outcome::Locked;
    m_error.clear();
    if (!folderExists(m_drive) && !makeFolder(m_drive)) {
        m_error = QStringLiteral("フォルダ %1 を作れません").arg(QDir::toNativeSeparators(m_drive));
        return Outcome::Failed;
    }
    const QByteArray path = QFile::encodeName(lockPath(m_drive));
    // Only the open file matters, never its content: read access is enough
    // for the lock, so a file this user may not write (or a folder left
    // under that name) still serves. Nothing is waited for: a fifo or a
    // device under that name is opened without blocking and refused.
    const int flags = O_CLOEXEC | O_NONBLOCK | O_NOCTTY;
    int fd = ::open(path.constData(), O_RDWR | O_CREAT | flags, 0600);
    const int firstError = errno;
    if (fd < 0 && (firstError == EACCES || firstError == EROFS || firstError == EISDIR))
        fd = ::open(path.constData(), O_RDONLY | flags);
    if (fd < 0) {
        // The reason the file could not be opened as asked, not that of the
        // read-only try after it.
        m_error = QString::fromLocal8Bit(std::strerror(firstError));
        return Outcome::Failed;
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !(S_ISREG(st.st_mode) || S_ISDIR(st.st_mode))) {
        ::close(fd);
        m_error = QStringLiteral("ファイルではありません");
        return Outcome::Failed;
    }
    int rc;
    do {
        rc = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        m_fd = fd;
        return Outcome::Locked;
    }
    const int err = errno;
    ::close(fd);
    if (err == EWOULDBLOCK) return Outcome::HeldByOther;
    m_error = QString::fromLocal8Bit(std::strerror(err));
    return Outcome::Failed;
}

QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive)
{
    const QString data = QDir::toNativeSeparators(QDir::cleanPath(drive + "/" + kDataFolder));
    if (outcome == DriveLock::Outcome::HeldByOther)
        return QString::fromUtf8(alreadyRunningMessage)
               + QStringLiteral("\rこのデータ（%1）を使う Lumora が、いま動いています。"
                                "\rその Lumora で作業を続けるか、それを終了してからもう一度起動してください。")
                     .arg(data);
    return QStringLiteral("Lumora を起動できません。\r"
                          "同じデータ（%1）を使う Lumora がほかに動いていないことを確かめるファイル %2 を"
                          "使えませんでした（%3）。\r"
                          "そのフォルダとファイルの書き込みの権限を確かめてから、もう一度起動してください。")
        .arg(data, QDir::toNativeSeparators(DriveLock::lockPath(drive)), lock.error());
}
