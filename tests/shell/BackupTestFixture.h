// Shared by the shutdown, backup and recovery tests: a data drive that is
// a volume of its own, another volume, a volume that is not there, folder
// snapshots, and a way to act inside a modal window's loop.
#pragma once

#include "BackupDrives.h"
#include "TempSettings.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QMap>
#include <QTemporaryDir>
#include <QTimer>
#include <fcntl.h>
#include <functional>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

// Everything under `root`: relative path -> contents ("<dir>" for folders).
inline QMap<QString, QByteArray> snapshot(const QString& root)
{
    QMap<QString, QByteArray> m;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        const QFileInfo fi = it.fileInfo();
        const QString rel = QDir(root).relativeFilePath(fi.filePath());
        m[rel] = fi.isSymLink() ? "-> " + QFile::encodeName(fi.symLinkTarget())
                 : fi.isDir()   ? QByteArray("<dir>")
                                : readBytes(fi.filePath());
    }
    return m;
}

inline void putFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    writeBytes(path, bytes);
}

// Sets or clears the immutable flag of the file or folder open as `fd`.
inline bool setImmutableFlag(int fd, bool on)
{
    int flags = 0;
    if (::ioctl(fd, FS_IOC_GETFLAGS, &flags) != 0) return false;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    return ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
}

// Keeps `file` from being removed until the end of the scope, wherever it
// is moved meanwhile, as the system refuses it: made immutable where this
// runs as root (which binds root too: EPERM), else its folder made
// read-only (EACCES). Not `ok` where neither can be done here.
class Unremovable {
public:
    explicit Unremovable(const QString& file)
    {
        m_readOnly = ::getuid() != 0;
        const QString held = m_readOnly ? QFileInfo(file).path() : file;
        m_fd = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_CLOEXEC);
        ok = m_fd >= 0 && (m_readOnly ? ::fchmod(m_fd, 0500) == 0 : setImmutableFlag(m_fd, true));
    }
    ~Unremovable()
    {
        release();
        if (m_fd >= 0) ::close(m_fd);
    }
    Unremovable(const Unremovable&) = delete;
    Unremovable& operator=(const Unremovable&) = delete;
    void release()
    {
        if (!ok) return;
        ok = false;
        if (m_readOnly) ::fchmod(m_fd, 0700);
        else setImmutableFlag(m_fd, false);
    }
    bool ok = false;

private:
    int m_fd = -1;
    bool m_readOnly = false;
};

// Keeps anything from being made, renamed or removed in `folder` until the
// end of the scope, as a write-protected drive does: made immutable where
// this runs as root (which binds root too: EPERM), else made read-only
// (EACCES). What lies in it can still be read. Not `ok` where neither can be
// done here.
class WriteProtected {
public:
    explicit WriteProtected(const QString& folder)
    {
        m_root = ::getuid() == 0;
        m_fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ok = m_fd >= 0 && (m_root ? setImmutableFlag(m_fd, true) : ::fchmod(m_fd, 0555) == 0);
    }
    ~WriteProtected()
    {
        if (ok && m_root) setImmutableFlag(m_fd, false);
        else if (ok) ::fchmod(m_fd, 0700);
        if (m_fd >= 0) ::close(m_fd);
    }
    WriteProtected(const WriteProtected&) = delete;
    WriteProtected& operator=(const WriteProtected&) = delete;
    bool ok = false;
    // The system's reason a write there is refused.
    int error() const { return m_root ? EPERM : EACCES; }

private:
    int m_fd = -1;
    bool m_root = false;
};

// Runs `act` on the modal window of class W as soon as it is shown; fails
// the test when no such window comes within two seconds.
template <class W>
void whenModal(std::function<void(W*)> act)
{
    auto* timer = new QTimer;
    auto tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, act] {
        if (auto* w = qobject_cast<W*>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
        } else if (++*tries > 400) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "the expected modal window did not open";
            if (QWidget* other = QApplication::activeModalWidget()) other->close();
        }
    });
    timer->start(5);
}

// The data drive is the root of volume "SYSTEM"; "USB" is another volume,
// "CD" a volume whose root is not there (no medium).
class VolumesTest : public ::testing::Test {
protected:
    TempDrive drive;
    TempSettings settings;
    QTemporaryDir other;
    QTemporaryDir gone;
    VolumeLister previousLister;

    QString dataRoot() const { return drive.path() + "/vorndal"; }
    QString otherRoot() const { return other.path(); }
    QString missingRoot() const { return gone.path() + "/no-medium"; }
    QString backupRoot() const { return other.path() + "/vorndal"; }

    void SetUp() override
    {
        resetBackupState();
        drive.makeRoot();
        previousLister = setVolumeLister([this] {
            return QList<Volume>{{drive.path(), "SYSTEM"}, {otherRoot(), "USB"}, {missingRoot(), "CD"}};
        });
    }
    void TearDown() override
    {
        setVolumeLister(previousLister);
        resetBackupState();
    }
};
