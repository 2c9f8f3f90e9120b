// The guards around the record files: the look-up of a path, the paths
// whose writes are refused, the copies kept of damaged files, the atomic
// write and the notices the user hears (see RecordCodec.h).
#include "FileGuard.h"

#include "FilePlace.h"
#include "ReadCache.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Writes `bytes` to `path` atomically (replaceFileWhole); returns the error,
// empty on success. A new file is made readable and writable by its owner
// only when `ownerOnly`; a replaced file keeps its own permissions.
QString writeAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    if (path.isEmpty()) return QStringLiteral("no file name");
    return replaceFileWhole(path, bytes, ownerOnly && pathMissing(path));
}

} // namespace

// The paths whose writes are refused (see writesRefused).
QSet<QString>& unreadablePaths()
{
    static QSet<QString> s;
    return s;
}

QString pathKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

namespace {

// The copy kept of each damaged file at its last damaged read.
QHash<QString, QString>& keptCopies()
{
    static QHash<QString, QString> h;
    return h;
}

// The files found damaged at their last read that no save has replaced
// since: what they hold is kept before a save replaces it.
QSet<QString>& damagedFiles()
{
    static QSet<QString> s;
    return s;
}

// The months whose save asks first, by their plain name: the damaged file
// that stood for the month (the plain name, or the older one).
QHash<QString, QString>& damagedMonths()
{
    static QHash<QString, QString> h;
    return h;
}

// The text of a symbolic link at `path` that leads nowhere; empty for
// anything else.
QString danglingLinkTarget(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink()) return QString();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT) return QString();
    const QString target = fi.symLinkTarget();
    return target.isEmpty() ? QStringLiteral("?") : target;
}

// Whether `copyPath` is a copy as the program makes them, holding `bytes`
// when given: a regular file under that name alone. A symbolic link (to the
// damaged file itself, say), a second name of another file, a folder or
// anything else under a copy's name is no copy.
bool isKeptCopy(const QString& copyPath, const QByteArray* bytes = nullptr)
{
    if (copyPath.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(copyPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (ok && bytes) {
        ok = st.st_size == bytes->size();
        QFile f;
        if (ok && f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            ok = f.readAll() == *bytes && f.error() == QFileDevice::NoError;
        } else {
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

// What a look-up of a name finds: nothing at all (not even a link that
// leads nowhere), something, or no answer (a name too long, a failing disk,
// a folder on the way that may not be entered).
enum class NameLook { Free, Taken, Unknown };
NameLook lookUpName(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return NameLook::Taken;
    return errno == ENOENT ? NameLook::Free : NameLook::Unknown;
}

// Keeps `bytes`, the content of `path`, beside it (see keepDamagedCopy).
QString keepCopy(const QString& path, const QByteArray& bytes)
{
    const QString key = pathKey(path);
    const QString last = keptCopies().value(key);
    if (isKeptCopy(last, &bytes)) return last;
    const QFileInfo fi(path);
    const QDir dir = fi.dir();
    // One copy of each damaged content is enough.
    const QStringList old =
        dir.entryList({fi.fileName() + ".damaged-*"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : old)
        if (isKeptCopy(dir.filePath(name), &bytes)) return keptCopies()[key] = dir.filePath(name);
    const QString stem = path + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    // Never over anything that stands there: a second copy within the same
    // second gets a number. A name nobody can look up ends the search: no
    // copy is kept, and the file's save is refused until one can be.
    QString copy = stem;
    for (int n = 2;; ++n) {
        const NameLook look = lookUpName(copy);
        if (look == NameLook::Free) break;
        if (look == NameLook::Unknown) return keptCopies()[key] = QString();
        copy = stem + "-" + QString::number(n);
    }
    if (!writeAtomically(copy, bytes, true).isEmpty()) copy.clear();
    return keptCopies()[key] = copy;
}

// What stands at a path: a file's bytes, or no file (nothing, or something
// that is no file). False when a file there cannot be read.
struct Content {
    bool file = false;
    QByteArray bytes;
    bool operator==(const Content&) const = default;
};
bool currentContent(const QString& path, Content& c)
{
    c = Content{};
    if (!QFileInfo(path).isFile()) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    c.bytes = f.readAll();
    c.file = f.error() == QFileDevice::NoError;
    return c.file;
}

bool refuseUnkept(const QString& path)
{
    if (recordNotices().writeFailed) recordNotices().writeFailed(path, damagedNotKeptReason());
    return false;
}

// Whether a save to `path` may go on over a file found damaged. Whatever
// the file holds just before the save replaces it is kept first: in a kept
// copy that holds the same bytes, or else in a copy of its own (the file
// changed after its copy was made, or the copy's name holds something
// else). Then the user is asked, naming that copy; when the file changed
// while the question was open, the new content is kept and the question
// asked again. A content that cannot be kept refuses the save, with its
// notice.
bool mayWriteOverDamaged(const QString& path)
{
    const QString key = pathKey(path);
    const auto month = damagedMonths().constFind(key);
    const bool isMonth = month != damagedMonths().constEnd();
    const QString damaged = isMonth ? month.value() : path;
    const bool replaces = damagedFiles().contains(key) || (isMonth && pathKey(damaged) == key);
    if (!isMonth && !replaces) return true;
    for (;;) {
        QString copy;
        Content now;
        if (replaces) {
            if (!currentContent(path, now)) return refuseUnkept(path);
            copy = now.file ? keepCopy(path, now.bytes) : keptCopies().value(key);
            if (now.file && copy.isEmpty()) return refuseUnkept(path);
        } else {
            // The damaged file is the month's older name, which the save
            // leaves as it is; its copy is made now where it is gone.
            copy = keptCopies().value(pathKey(damaged));
            Content d;
            if (!isKeptCopy(copy) && currentContent(damaged, d) && d.file) copy = keepCopy(damaged, d.bytes);
        }
        if (!recordNotices().saveOverDamaged || !recordNotices().saveOverDamaged(damaged, copy, path)) return false;
        Content after;
        if (!replaces || (currentContent(path, after) && after == now)) return true;
    }
}

} // namespace

QString keepDamagedCopy(const QString& path, const QByteArray& bytes)
{
    damagedFiles().insert(pathKey(path));
    return keepCopy(path, bytes);
}

QString keptDamagedCopy(const QString& path) { return keptCopies().value(pathKey(path)); }

void forgetDamagedFile(const QString& path) { damagedFiles().remove(pathKey(path)); }

void markDamagedMonth(const QString& plainPath, const QString& damagedPath)
{
    if (!plainPath.isEmpty()) damagedMonths().insert(pathKey(plainPath), damagedPath);
}

void clearDamagedMonth(const QString& plainPath) { damagedMonths().remove(pathKey(plainPath)); }


PathLookup lookUpPath(const QString& path)
{
    if (path.isEmpty()) return PathLookup::Missing;
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::stat(name.constData(), &st) == 0) return PathLookup::There;
    if (errno != ENOENT) return PathLookup::Unknown;
    // A link that leads nowhere is no missing file: what a save would write
    // is not the file the link's name shows.
    return ::lstat(name.constData(), &st) == 0 ? PathLookup::Unknown : PathLookup::Missing;
}

bool writesRefused(const QString& path) { return !path.isEmpty() && unreadablePaths().contains(pathKey(path)); }

void refuseWritesUntilRead(const QString& path)
{
    if (!path.isEmpty()) unreadablePaths().insert(pathKey(path));
}

namespace {

// The data folder (Drive/vorndal) as the system resolves it; empty while no
// drive is set.
QString dataFolderResolved()
{
    if (G().Drive.isEmpty()) return QString();
    return fileBehindLinks(G().Drive + QStringLiteral("/vorndal"));
}

// Writes `bytes` over the file `path` names (see writeFileAtomically); a
// record file (`recordFile`) is new owner-only and never written outside
// the data folder.
bool writeOver(const QString& path, const QByteArray& bytes, bool ownerOnly, bool recordFile)
{
    dropCachedReads(path);
    QString error;
    const QFileInfo fi(path);
    const PathLookup look = lookUpPath(path);
    // A path that cannot be looked up may hold anything: it counts as there.
    const bool there = look != PathLookup::Missing || fi.isSymLink();
    // Once whatever stood in the way is gone, nothing can be lost any more.
    if (!there && !path.isEmpty()) unreadablePaths().remove(pathKey(path));
    if (path.isEmpty()) {
        error = QStringLiteral("no file name");
    } else if (there && writesRefused(path)) {
        // What the window holds was never read from this file.
        error = refusedOverUnreadableReason();
    } else if (look == PathLookup::Unknown) {
        // Nothing is written where nobody can see what stands there.
        const QString target = danglingLinkTarget(path);
        error = target.isEmpty() ? refusedOverUnreadableReason() : danglingLinkReason(target);
    } else if (!mayWriteOverDamaged(path)) {
        // The user kept the damaged file as it is (or the content could not
        // be kept aside, which was reported).
        return false;
    } else {
        // The file the system opens under that name, looked up after the
        // question: the replacement is made beside it, never beside the
        // text of a link.
        const QString target = fileBehindLinks(path);
        const QString dataFolder = recordFile ? dataFolderResolved() : QString();
        const QFileInfo t(target);
        if (target.isEmpty()) {
            error = folderNotFoundReason();
        } else if (!dataFolder.isEmpty() && !liesInside(target, dataFolder)) {
            error = outsideDataFolderReason(target);
        } else if (t.exists() && !t.isDir() && (!t.isFile() || !QFile(target).open(QIODevice::ReadOnly))) {
            // Something that cannot be read is never replaced unseen.
            error = refusedOverUnreadableReason();
        } else {
            error = writeAtomically(target, bytes, ownerOnly);
        }
        if (error.isEmpty()) {
            if (target != path) dropCachedReads(target);
            clearDamagedMonth(path);
            forgetDamagedFile(path);
        }
    }
    if (error.isEmpty()) return true;
    if (recordNotices().writeFailed) recordNotices().writeFailed(path, error);
    return false;
}

} // namespace

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    return writeOver(path, bytes, ownerOnly, false);
}

bool writeRecordBytes(const QString& path, const QByteArray& bytes) { return writeOver(path, bytes, true, true); }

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
    else
        m += QStringLiteral("\r元の内容を別のファイルに残せませんでした。残せるようになるまで、このファイルへの保存はできません。");
    return m;
}

QString saveOverDamagedQuestion(const QString& damagedPath, const QString& copyPath, const QString& savePath)
{
    QString m = QStringLiteral("ファイル %1 は壊れていたため、").arg(QDir::toNativeSeparators(damagedPath));
    if (!copyPath.isEmpty())
        m += QStringLiteral("元の内容を %1 に残しました。").arg(QDir::toNativeSeparators(copyPath));
    else
        m += QStringLiteral("読み込めませんでした。");
    if (pathKey(damagedPath) == pathKey(savePath))
        m += QStringLiteral("\r今の内容で上書きして保存しますか？");
    else
        m += QStringLiteral("\r今の内容を %1 に保存しますか？").arg(QDir::toNativeSeparators(savePath));
    return m;
}

QString unreadableFileMessage(const QString& path)
{
    const QString target = danglingLinkTarget(path);
    if (!target.isEmpty())
        return QStringLiteral("ファイル %1 はリンクですが、リンク先 %2 がないため読み込めません。\r"
                              "このファイルへの保存はできません。")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    return QStringLiteral("ファイル %1 を読み込めません（読み取りの権限がないか、ファイルではありません）。\r"
                          "このファイルへの保存はできません。")
        .arg(QDir::toNativeSeparators(path));
}

QString refusedOverUnreadableReason()
{
    return QStringLiteral("このファイルは読み込めなかったため、上書きしません");
}

QString danglingLinkReason(const QString& target)
{
    return QStringLiteral("このファイルはリンクですが、リンク先 %1 がありません").arg(QDir::toNativeSeparators(target));
}

QString folderNotFoundReason() { return QStringLiteral("保存先のフォルダが見つかりません"); }

QString outsideDataFolderReason(const QString& target)
{
    return QStringLiteral("このファイルはデータのフォルダの外にある %1 を指しているため、書き込みません")
        .arg(QDir::toNativeSeparators(target));
}

QString damagedNotKeptReason()
{
    return QStringLiteral("壊れていたこのファイルの今の内容を別のファイルに残せないため、上書きしません。"
                          "ディスクの空きと書き込みの権限を確かめてから、もう一度保存してください");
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
