// The guards around the record files: the look-up of a path, the paths
// whose writes are refused, the copies kept of damaged files, the atomic
// write and the notices the user hears (see RecordCodec.h).
#include "FileGuard.h"

#include "ReadCache.h"
#include "RecordCodec.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>

#include <cerrno>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes `bytes` to `path` atomically; returns the error, empty on success.
// Unbuffered, so that every write's result is seen here: a short write, a
// failing flush to disk or a failing commit leaves the old file untouched.
// A new file is made readable and writable by its owner only when
// `ownerOnly`; a replaced file keeps its own permissions.
QString writeAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    if (path.isEmpty()) return QStringLiteral("no file name");
    const bool isNew = pathMissing(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
    if (ownerOnly && isNew && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString error = f.errorString();
        f.cancelWriting();
        return error.isEmpty() ? QStringLiteral("cannot set the file's permissions") : error;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size()) {
        QString error = f.errorString();
        if (f.error() == QFileDevice::NoError || error.isEmpty())
            error = QStringLiteral("only %1 of %2 bytes written").arg(done).arg(bytes.size());
        f.cancelWriting();
        return error;
    }
    if (f.handle() >= 0 && ::fsync(f.handle()) != 0) {
        const QString error = QStringLiteral("flush to disk failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        return error;
    }
    if (!f.commit()) return f.errorString().isEmpty() ? QStringLiteral("commit failed") : f.errorString();
    return QString();
}

} // namespace

// The paths whose writes are refused (see writesRefused).
QSet<QString>& unreadablePaths()
{
    static QSet<QString> s;
    return s;
}

QString pathKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

QString keepDamagedCopy(const QString& path, const QByteArray& bytes)
{
    QFileInfo fi(path);
    QDir dir = fi.dir();
    // One copy of each damaged content is enough.
    const QStringList old = dir.entryList({fi.fileName() + ".damaged-*"}, QDir::Files);
    for (const QString& name : old) {
        QFile f(dir.filePath(name));
        if (f.size() == bytes.size() && f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
            return dir.filePath(name);
    }
    const QString stem = path + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    // Never over another copy: a second one within the same second gets a number.
    QString copy = stem;
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n) copy = stem + "-" + QString::number(n);
    return writeAtomically(copy, bytes, true).isEmpty() ? copy : QString();
}

PathLookup lookUpPath(const QString& path)
{
    if (path.isEmpty()) return PathLookup::Missing;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return PathLookup::There;
    return errno == ENOENT ? PathLookup::Missing : PathLookup::Unknown;
}

bool writesRefused(const QString& path) { return !path.isEmpty() && unreadablePaths().contains(pathKey(path)); }

void refuseWritesUntilRead(const QString& path)
{
    if (!path.isEmpty()) unreadablePaths().insert(pathKey(path));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    dropCachedReads(path);
    QString error;
    const QFileInfo fi(path);
    const PathLookup look = lookUpPath(path);
    // A path that cannot be looked up may hold anything: it counts as there.
    const bool there = look != PathLookup::Missing || fi.isSymLink();
    // Once whatever stood in the way is gone, nothing can be lost any more.
    if (!there && !path.isEmpty()) unreadablePaths().remove(pathKey(path));
    if (there && writesRefused(path)) {
        // What the window holds was never read from this file.
        error = refusedOverUnreadableReason();
    } else if (look == PathLookup::Unknown) {
        // Nothing is written where nobody can see what stands there.
        error = refusedOverUnreadableReason();
    } else if (there && !fi.isDir() && (!fi.isFile() || !QFile(path).open(QIODevice::ReadOnly))) {
        // Something that cannot be read is never replaced unseen.
        error = refusedOverUnreadableReason();
    } else {
        error = writeAtomically(path, bytes, ownerOnly);
    }
    if (error.isEmpty()) return true;
    if (recordNotices().writeFailed) recordNotices().writeFailed(path, error);
    return false;
}

RecordNotices& recordNotices()
{
    static RecordNotices n;
    return n;
}

QString damagedFileMessage(const QString& path, const QString& copyPath)
{
    QString m = QStringLiteral("ファイル %1 が壊れているため読み込めませんでした。").arg(QDir::toNativeSeparators(path));
    if (!copyPath.isEmpty())
        m += QStringLiteral("\r元のファイルは %1 に保存してあります。").arg(QDir::toNativeSeparators(copyPath));
    return m;
}

QString unreadableFileMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 を読み込めません（読み取りの権限がないか、ファイルではありません）。\r"
                          "このファイルへの保存はできません。")
        .arg(QDir::toNativeSeparators(path));
}

QString refusedOverUnreadableReason()
{
    return QStringLiteral("読み込めなかったファイルには上書きしません");
}

void noticeMessage(const QString& message)
{
    if (recordNotices().message) recordNotices().message(message);
}

QString writeFailedMessage(const QString& path, const QString& error)
{
    return QStringLiteral("ファイル %1 に書き込めませんでした。\r(%2)\rデータは保存されていません。")
        .arg(QDir::toNativeSeparators(path), error);
}
