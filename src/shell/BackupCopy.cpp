#include "BackupCopy.h"

#include "AtomicSave.h"
#include "FilePlace.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

enum class Kind { Missing, File, Folder, Link, Other, Error };

QByteArray enc(const QString& path) { return QFile::encodeName(path); }

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

// What failed (`what`, its %1 the path) with the system's reason, as the
// clerk is told.
QString sysError(const QString& what, const QString& path)
{
    const int error = errno;
    return what.arg(shown(path)) + QStringLiteral("（%1）").arg(QString::fromLocal8Bit(std::strerror(error)));
}

// What lies at `path`, without following a link there.
Kind kindOf(const QString& path, struct stat* out = nullptr)
{
    struct stat st {};
    if (::lstat(enc(path).constData(), &st) != 0) return errno == ENOENT ? Kind::Missing : Kind::Error;
    if (out) *out = st;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (S_ISREG(st.st_mode)) return Kind::File;
    return Kind::Other;
}

bool listFolder(const QString& path, QStringList& names, QString& error)
{
    DIR* d = ::opendir(enc(path).constData());
    if (!d) {
        error = sysError(QStringLiteral("フォルダ %1 の中を読めません"), path);
        return false;
    }
    names.clear();
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0) names << QFile::decodeName(n);
        errno = 0;
    }
    const int readErr = errno;
    ::closedir(d);
    if (readErr != 0) {
        errno = readErr;
        error = sysError(QStringLiteral("フォルダ %1 の中を読めません"), path);
        return false;
    }
    names.sort();
    return true;
}

bool syncPath(const QString& path)
{
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// Copies one regular file (never through a link), keeping its permission
// bits and times, and flushes it to disk before reporting success.
bool copyFile(const QString& src, const QString& dst, QString& error)
{
    const int in = ::open(enc(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
    if (in < 0) {
        error = sysError(QStringLiteral("%1 を開けません"), src);
        return false;
    }
    struct stat st {};
    if (::fstat(in, &st) != 0 || !S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 は普通のファイルではありません").arg(shown(src));
        ::close(in);
        return false;
    }
    const int out = ::open(enc(dst).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           st.st_mode & 0777);
    if (out < 0) {
        error = sysError(QStringLiteral("%1 を作れません"), dst);
        ::close(in);
        return false;
    }
    bool ok = true;
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in, buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = sysError(QStringLiteral("%1 を読めません"), src);
            ok = false;
            break;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out, buf + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                error = sysError(QStringLiteral("%1 に書き込めません"), dst);
                ok = false;
                break;
            }
            done += w;
        }
        if (!ok) break;
    }
    if (ok) {
        const struct timespec times[2] = {st.st_atim, st.st_mtim};
        ::futimens(out, times);
        if (::fsync(out) != 0) {
            error = sysError(QStringLiteral("%1 をディスクに書き出せません"), dst);
            ok = false;
        }
    }
    if (::close(out) != 0 && ok) {
        error = sysError(QStringLiteral("%1 に書き込めません"), dst);
        ok = false;
    }
    ::close(in);
    return ok;
}

// Removes a folder tree; links inside it are removed, never followed.
bool removeTree(const QString& path)
{
    const Kind k = kindOf(path);
    if (k == Kind::Missing) return true;
    if (k != Kind::Folder) return ::unlink(enc(path).constData()) == 0;
    QStringList names;
    QString ignored;
    bool ok = listFolder(path, names, ignored);
    for (const QString& n : names) ok = removeTree(path + "/" + n) && ok;
    return ::rmdir(enc(path).constData()) == 0 && ok;
}

// Copies the contents of folder `src` into the existing folder `dst`.
// keepLinks: recreate links found in `src` as the same links (used for the
// destination's own contents); otherwise links are left out. Every file is
// flushed to disk, and every folder made below `dst` too once it is filled
// (the caller flushes `dst`).
bool copyTree(const QString& src, const QString& dst, bool keepLinks, QString& error)
{
    QStringList names;
    if (!listFolder(src, names, error)) return false;
    for (const QString& name : names) {
        // What an unfinished save of the program left (its temporary files,
        // its commit record) is no data.
        if (isOwnSaveFileName(name)) continue;
        const QString s = src + "/" + name;
        const QString d = dst + "/" + name;
        const Kind ks = kindOf(s);
        if (ks == Kind::Error) {
            error = sysError(QStringLiteral("%1 を読めません"), s);
            return false;
        }
        const Kind kd = (ks == Kind::Missing || ks == Kind::Other) ? Kind::Missing : kindOf(d);
        if (kd == Kind::Error) {
            error = sysError(QStringLiteral("%1 を読めません"), d);
            return false;
        }
        switch (ks) {
        case Kind::Folder:
            if (kd == Kind::Missing) {
                if (::mkdir(enc(d).constData(), 0700) != 0) {
                    error = sysError(QStringLiteral("%1 を作れません"), d);
                    return false;
                }
            } else if (kd != Kind::Folder) {
                error = QStringLiteral("コピー先の %1 がファイルのため、同じ名前のフォルダをコピーできません").arg(shown(d));
                return false;
            }
            if (!copyTree(s, d, keepLinks, error)) return false;
            // The folder's own entries (its files, links and folders) made
            // durable like the files themselves; its entry in `dst` is made
            // so when `dst` is, once all of `dst` is copied.
            if (!syncPath(d)) {
                error = sysError(QStringLiteral("%1 をディスクに書き出せません"), d);
                return false;
            }
            break;
        case Kind::File:
            if (kd == Kind::Folder) {
                error = QStringLiteral("コピー先の %1 がフォルダのため、同じ名前のファイルをコピーできません").arg(shown(d));
                return false;
            }
            if (kd != Kind::Missing && ::unlink(enc(d).constData()) != 0) {
                error = sysError(QStringLiteral("%1 を置き換えられません"), d);
                return false;
            }
            if (!copyFile(s, d, error)) return false;
            break;
        case Kind::Link: {
            if (!keepLinks) break;
            QByteArray target(PATH_MAX, '\0');
            const ssize_t n = ::readlink(enc(s).constData(), target.data(), static_cast<size_t>(target.size()));
            if (n < 0 || n >= target.size()) {
                error = sysError(QStringLiteral("リンク %1 を読めません"), s);
                return false;
            }
            target.truncate(n);
            if (kd != Kind::Missing && kd != Kind::Folder) ::unlink(enc(d).constData());
            if (::symlink(target.constData(), enc(d).constData()) != 0) {
                error = sysError(QStringLiteral("リンク %1 を作れません"), d);
                return false;
            }
            break;
        }
        case Kind::Missing: // vanished while copying
        case Kind::Other:   // pipes, sockets, devices: never opened
        case Kind::Error:
            break;
        }
    }
    return true;
}

// A new, empty, owner-only folder in `parent` whose name begins with `stem`.
QString makeUniqueFolder(const QString& parent, const QString& stem)
{
    QByteArray tmpl = enc(parent + "/" + stem + "XXXXXX");
    if (!::mkdtemp(tmpl.data())) return QString();
    return QFile::decodeName(tmpl);
}

// A folder this program holds: its descriptor, locked (flock), which the
// system lets go when the descriptor is closed or the program ends however
// it ends. The lock stays with the folder when it is renamed.
class HeldFolder {
public:
    HeldFolder() = default;
    ~HeldFolder() { release(); }
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;
    HeldFolder(HeldFolder&& o) noexcept : m_fd(o.m_fd) { o.m_fd = -1; }
    int fd() const { return m_fd; }
    void adopt(int fd)
    {
        release();
        m_fd = fd;
    }
    void release()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    int m_fd = -1;
};

enum class Hold {
    Taken, // held here now
    Held,  // another program holds it
    Gone,  // no folder under that name any more (or another one than was opened)
    Error, // it could not be opened or locked (errno)
};

// Opens the folder at `path` (never through a link there) and locks it
// without waiting: `how` LOCK_EX (a copy's own folders, a destination
// replaced) or LOCK_SH (a source read). Taken only while that name still
// holds the folder locked: one renamed or removed by its holder in the
// meantime is Gone.
Hold holdFolder(const QString& path, int how, HeldFolder& out)
{
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) return errno == ENOENT ? Hold::Gone : Hold::Error;
    int rc;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    // A file system that keeps no such locks (some network shares) gets the
    // copy as before, unheld.
    if (rc != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOTSUP && errno != ENOSYS && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        errno = err;
        return err == EWOULDBLOCK ? Hold::Held : Hold::Error;
    }
    struct stat opened {}, named {};
    if (::fstat(fd, &opened) != 0 || ::lstat(enc(path).constData(), &named) != 0 || opened.st_dev != named.st_dev
        || opened.st_ino != named.st_ino) {
        ::close(fd);
        return Hold::Gone;
    }
    out.adopt(fd);
    return Hold::Taken;
}

// A new, empty, owner-only folder in `parent` whose name begins with `stem`,
// held by this program from the moment it is there for anyone else to see
// through to the end: a start never takes it for one a crash left. A start
// that took it in the instant between (and removes it) makes this try
// another name. Empty (with the error) when none could be made.
QString makeHeldFolder(const QString& parent, const QString& stem, HeldFolder& held, QString& error)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString path = makeUniqueFolder(parent, stem);
        if (path.isEmpty()) {
            error = sysError(QStringLiteral("%1 にコピーを作るフォルダを作れません"), parent);
            return QString();
        }
        switch (holdFolder(path, LOCK_EX, held)) {
        case Hold::Taken: return path;
        case Hold::Held:
        case Hold::Gone: continue;
        case Hold::Error:
            error = sysError(QStringLiteral("%1 を開けません"), path);
            ::rmdir(enc(path).constData());
            return QString();
        }
    }
    error = QStringLiteral("%1 にコピーを作るフォルダを作れません").arg(shown(parent));
    return QString();
}

// Whether the name `path` holds the folder open as `fd`.
bool holdsFolder(const QString& path, int fd)
{
    struct stat opened {}, named {};
    return fd >= 0 && ::fstat(fd, &opened) == 0 && ::lstat(enc(path).constData(), &named) == 0
           && opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

bool inside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + "/");
}

} // namespace

FolderCopyResult copyFolderOver(const QString& sourceIn, const QString& destIn, const BeforeSwap& beforeSwap,
                                CopyHolds holds)
{
    FolderCopyResult r;
    // Both folders where the system finds them (a ".." after a link leads
    // out of the folder the link really names), a link in their place
    // followed as the system follows it: the folder it leads to is copied,
    // or replaced, with the copy built beside it; the link stays as it is.
    auto place = [](QString path) {
        while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
        return fileBehindLinks(path);
    };
    const QString source = place(sourceIn);
    const QString dest = place(destIn);
    if (source.isEmpty()) {
        r.error = QStringLiteral("コピー元の %1 がありません").arg(shown(sourceIn));
        return r;
    }
    if (dest.isEmpty()) {
        r.error = QStringLiteral("コピー先の %1 を置くフォルダがありません").arg(shown(destIn));
        return r;
    }

    switch (kindOf(source)) {
    case Kind::Folder: break;
    case Kind::Missing: r.error = QStringLiteral("コピー元の %1 がありません").arg(shown(source)); return r;
    case Kind::Error: r.error = sysError(QStringLiteral("コピー元の %1 を読めません"), source); return r;
    default: r.error = QStringLiteral("コピー元の %1 はフォルダではありません").arg(shown(source)); return r;
    }
    const Kind destKind = kindOf(dest);
    if (destKind == Kind::Error) {
        r.error = sysError(QStringLiteral("コピー先の %1 を読めません"), dest);
        return r;
    }
    if (destKind != Kind::Missing && destKind != Kind::Folder) {
        r.error = QStringLiteral("コピー先の %1 はフォルダではありません").arg(shown(dest));
        return r;
    }

    const QFileInfo destInfo(dest);
    const QString parent = destInfo.absolutePath();
    const QString name = destInfo.fileName();
    const QString realSource = QFileInfo(source).canonicalFilePath();
    const QString realParent = QFileInfo(parent).canonicalFilePath();
    if (name.isEmpty() || realParent.isEmpty()) {
        r.error = QStringLiteral("コピー先 %1 を置くフォルダがありません").arg(shown(dest));
        return r;
    }
    const QString realDest = realParent + (realParent.endsWith('/') ? "" : "/") + name;
    if (inside(realDest, realSource) || inside(realSource, realDest)) {
        r.error = QStringLiteral("コピー元 %1 とコピー先 %2 が重なっています").arg(shown(source), shown(dest));
        return r;
    }
    // A folder the caller holds (the program's data folder) is copied from
    // or over only while its path still leads to the folder held: one moved
    // away or replaced meanwhile, held by nobody or by another program, is
    // neither read nor replaced.
    for (const auto& [held, path] : {std::pair{holds.source, source}, std::pair{holds.destination, dest}}) {
        if (!held) continue;
        r.error = heldFolderProblem(path);
        if (!r.error.isEmpty()) return r;
    }

    // The source is held while it is read: no other program's copy replaces
    // it meanwhile, and a data folder another program holds is never taken.
    HeldFolder sourceHold;
    if (!holds.source) {
        switch (holdFolder(source, LOCK_SH, sourceHold)) {
        case Hold::Taken: break;
        case Hold::Held:
            r.error = QStringLiteral("コピー元の %1 は、ほかの Lumora が使っています").arg(shown(source));
            return r;
        case Hold::Gone: r.error = QStringLiteral("コピー元の %1 がありません").arg(shown(source)); return r;
        case Hold::Error: r.error = sysError(QStringLiteral("コピー元の %1 を開けません"), source); return r;
        }
    }

    // The copy is held from the moment it is there to the end, under every
    // name it takes: a start never takes it for one a crash left.
    HeldFolder copyHold;
    QString error;
    const QString staging = makeHeldFolder(parent, "." + name + ".staging-", copyHold, error);
    if (staging.isEmpty()) {
        r.error = error;
        return r;
    }
    const bool built = (destKind == Kind::Missing || copyTree(dest, staging, true, error))
                       && copyTree(source, staging, false, error);
    if (!built) {
        removeTree(staging);
        // What failed in the copy is named where it stands for the clerk:
        // in the destination.
        r.error = error.replace(shown(staging), shown(dest));
        return r;
    }

    // The complete copy is marked ready by its name, and that name is on
    // disk, before anything is swapped: a start after a crash finishes the
    // swap only from a ready copy, and puts the previous folder back
    // otherwise.
    if (!syncPath(staging)) {
        r.error = sysError(QStringLiteral("%1 をディスクに書き出せません"), staging);
        removeTree(staging);
        return r;
    }
    QString ready = staging;
    ready.replace(ready.lastIndexOf(QStringLiteral(".staging-")), 9, QStringLiteral(".ready-"));
    if (kindOf(ready) != Kind::Missing) {
        r.error = QStringLiteral("コピーに完了の名前 %1 を付けられません（その名前のものが既にあります）").arg(shown(ready));
        removeTree(staging);
        return r;
    }
    if (::rename(enc(staging).constData(), enc(ready).constData()) != 0) {
        r.error = sysError(QStringLiteral("コピーに完了の名前 %1 を付けられません"), ready);
        removeTree(staging);
        return r;
    }
    const QString& complete = ready;
    if (!syncPath(parent)) {
        r.error = sysError(QStringLiteral("%1 をディスクに書き出せません"), parent);
        removeTree(complete);
        return r;
    }
    if (beforeSwap) {
        const QString refused = beforeSwap(complete, copyHold.fd());
        if (!refused.isEmpty()) {
            r.error = refused;
            removeTree(complete);
            return r;
        }
    }
    // The destination is held too from here on (the recovery's is the
    // program's data folder, which the program holds): whichever name the
    // previous folder takes while it is replaced, no start takes it, and a
    // folder another program holds (its data folder, another copy's) is
    // never replaced.
    HeldFolder destHold;
    if (destKind == Kind::Folder && !holds.destination) {
        const Hold held = holdFolder(dest, LOCK_EX, destHold);
        if (held != Hold::Taken) {
            r.error = held == Hold::Held ? QStringLiteral("コピー先の %1 は、ほかの Lumora が使っています").arg(shown(dest))
                      : held == Hold::Gone ? QStringLiteral("コピー先の %1 が途中でなくなりました").arg(shown(dest))
                                          : sysError(QStringLiteral("コピー先の %1 を開けません"), dest);
            removeTree(complete);
            return r;
        }
    }

    // The swap is on disk before the previous folder goes: a failed flush
    // fails the copy, puts the previous folder back in its place where it
    // can, and removes nothing that a power cut could need.
    auto flushFailed = [&r, &parent] {
        r.error = sysError(QStringLiteral("%1 をディスクに書き出せません"), parent);
    };
    if (destKind == Kind::Missing) {
        if (::rename(enc(complete).constData(), enc(dest).constData()) != 0) {
            r.error = sysError(QStringLiteral("コピーを %1 に置けません"), dest);
            removeTree(complete);
            return r;
        }
        if (!syncPath(parent)) flushFailed();
    } else if (::renameat2(AT_FDCWD, enc(complete).constData(), AT_FDCWD, enc(dest).constData(), RENAME_EXCHANGE)
               == 0) {
        // The copy and the previous folder change places in one step: the
        // destination is never missing, not even for an instant. A crash
        // before or after it leaves the destination whole and the other
        // beside it, which the next start removes.
        if (syncPath(parent)) {
            removeTree(complete);
        } else {
            flushFailed();
            // Back as they were; the copy goes only once that is on disk.
            if (::renameat2(AT_FDCWD, enc(complete).constData(), AT_FDCWD, enc(dest).constData(), RENAME_EXCHANGE)
                    == 0
                && syncPath(parent))
                removeTree(complete);
        }
    } else if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) {
        r.error = sysError(QStringLiteral("コピーを %1 に置けません"), dest);
        removeTree(complete);
        return r;
    } else {
        // A file system without the exchange: rename() may replace an empty
        // folder, so the reserved name takes the previous destination in one
        // step.
        const QString previous = makeUniqueFolder(parent, "." + name + ".previous-");
        if (previous.isEmpty()) {
            r.error = sysError(QStringLiteral("%1 に作業用の名前を取れません"), parent);
            removeTree(complete);
            return r;
        }
        int asideErr = ::rename(enc(dest).constData(), enc(previous).constData()) == 0 ? 0 : errno;
        if (asideErr != 0 && ::rmdir(enc(previous).constData()) == 0) {
            // A file system that does not let a folder replace an empty one:
            // free the name first.
            asideErr = ::rename(enc(dest).constData(), enc(previous).constData()) == 0 ? 0 : errno;
        }
        if (asideErr != 0) {
            errno = asideErr; // the rename's reason, not the name's freeing
            r.error = sysError(QStringLiteral("%1 を別の名前に移せません"), dest);
            ::rmdir(enc(previous).constData());
            removeTree(complete);
            return r;
        }
        if (::rename(enc(complete).constData(), enc(dest).constData()) != 0) {
            r.error = sysError(QStringLiteral("コピーを %1 に置けません"), dest);
            if (::rename(enc(previous).constData(), enc(dest).constData()) != 0)
                r.error += QStringLiteral("。元の内容は %1 に残っています").arg(shown(previous));
            removeTree(complete);
            return r;
        }
        if (syncPath(parent)) {
            removeTree(previous);
        } else {
            flushFailed();
            // Back as they were; the copy goes only once that is on disk.
            const QString kept = QStringLiteral("。元の内容は %1 に残っています").arg(shown(previous));
            if (::rename(enc(dest).constData(), enc(complete).constData()) != 0) {
                r.error += kept;
            } else if (::rename(enc(previous).constData(), enc(dest).constData()) == 0) {
                if (syncPath(parent)) removeTree(complete);
            } else if (::rename(enc(complete).constData(), enc(dest).constData()) == 0) {
                r.error += kept;
            } else {
                r.error += QStringLiteral("。元の内容は %1 に、コピーは %2 に残っています")
                               .arg(shown(previous), shown(complete));
            }
        }
    }
    r.inPlace = holdsFolder(dest, copyHold.fd());
    if (!r.error.isEmpty()) return r;
    syncPath(parent); // the previous folder's removal: the next start removes what a power cut kept
    r.ok = true;
    return r;
}

QString withCopyFailure(const QString& message, const FolderCopyResult& result)
{
    if (result.error.isEmpty()) return message;
    return message + "\r" + QStringLiteral("原因：%1").arg(result.error);
}

namespace {

// Entries of `parent` whose names begin with `stem`.
QStringList namesBeginning(const QString& parent, const QString& stem)
{
    QStringList names, out;
    QString ignored;
    if (!listFolder(parent, names, ignored)) return out;
    for (const QString& n : names)
        if (n.startsWith(stem) && kindOf(parent + "/" + n) == Kind::Folder) out << parent + "/" + n;
    return out;
}

bool isEmptyFolder(const QString& path)
{
    QStringList names;
    QString ignored;
    return listFolder(path, names, ignored) && names.isEmpty();
}

} // namespace

namespace {

// The folder and the name a copy over `parentIn`/`nameIn` works in: those of
// the folder a link in its place leads to (copyFolderOver builds its copy
// beside that folder), else the parent where the system finds it.
struct CopyPlace {
    QString parent, name;
};
CopyPlace copyPlace(const QString& parentIn, const QString& nameIn)
{
    const QString behind = fileBehindLinks(QDir::cleanPath(parentIn) + "/" + nameIn);
    const qsizetype slash = behind.lastIndexOf(u'/');
    if (slash > 0) return {behind.left(slash), behind.mid(slash + 1)};
    const QString real = QFileInfo(parentIn).canonicalFilePath();
    return {real.isEmpty() ? QDir::cleanPath(parentIn) : real, nameIn};
}

} // namespace

InterruptedCopy finishInterruptedCopy(const QString& parentIn, const QString& nameIn, QString* reason)
{
    const CopyPlace place = copyPlace(parentIn, nameIn);
    const QString& parent = place.parent;
    const QString& name = place.name;
    const QString dest = parent + "/" + name;
    const QStringList staging = namesBeginning(parent, "." + name + ".staging-");
    const QStringList ready = namesBeginning(parent, "." + name + ".ready-");
    const QStringList aside = namesBeginning(parent, "." + name + ".previous-");
    auto fail = [reason](const QString& why) {
        if (reason) *reason = why;
        return InterruptedCopy::Failed;
    };
    // Every copy beside the folder is held first. One that another program
    // holds is a copy under way (or one renamed or removed by it this
    // instant): it is never put back, removed or taken, and nothing beside
    // it is touched either.
    std::vector<HeldFolder> held;
    for (const QStringList* list : {&staging, &ready, &aside}) {
        for (const QString& p : *list) {
            HeldFolder h;
            switch (holdFolder(p, LOCK_EX, h)) {
            case Hold::Taken: held.push_back(std::move(h)); break;
            case Hold::Held:
            case Hold::Gone: return InterruptedCopy::Held;
            case Hold::Error: return fail(sysError(QStringLiteral("%1 を開けません"), p));
            }
        }
    }
    QStringList previous;
    for (const QString& p : aside)
        if (isEmptyFolder(p))
            ::rmdir(enc(p).constData()); // a reserved name never used
        else
            previous << p;
    // Unfinished copies were never swapped in: they go.
    for (const QString& p : staging) removeTree(p);

    InterruptedCopy result = InterruptedCopy::None;
    const bool destThere = kindOf(dest) != Kind::Missing;
    // A folder put back in the destination's place is on disk before what
    // else lies beside it goes.
    auto putBack = [&](const QString& from, InterruptedCopy outcome) {
        if (::rename(enc(from).constData(), enc(dest).constData()) != 0)
            return fail(sysError(QStringLiteral("%1 を元の名前に戻せません"), from));
        if (!syncPath(parent)) return fail(sysError(QStringLiteral("%1 をディスクに書き出せません"), parent));
        return outcome;
    };
    if (!destThere && ready.size() == 1) {
        // Killed between the two renames: the complete copy takes its place.
        result = putBack(ready.first(), InterruptedCopy::Finished);
        if (result == InterruptedCopy::Finished)
            for (const QString& p : previous) removeTree(p);
    } else if (!destThere && previous.size() == 1) {
        // No complete copy: the previous folder comes back.
        result = putBack(previous.first(), InterruptedCopy::Undone);
        if (result == InterruptedCopy::Undone)
            for (const QString& p : ready) removeTree(p);
    } else if (!destThere && (previous.size() > 1 || ready.size() > 1)) {
        result = InterruptedCopy::Failed; // more than one candidate: left for a person to decide
    } else if (destThere) {
        // The swap was over (or never began): what is left beside it goes.
        if (!staging.isEmpty() || !ready.isEmpty()) result = InterruptedCopy::Discarded;
        for (const QString& p : ready) removeTree(p);
        for (const QString& p : previous) removeTree(p);
    }
    syncPath(parent); // leftovers a power cut kept are removed by the next start again
    return result;
}

QString interruptedCopyMessage(InterruptedCopy outcome, const QString& parent, const QString& name,
                               const QString& reason)
{
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(parent + "/" + name));
    switch (outcome) {
    case InterruptedCopy::None:
    case InterruptedCopy::Held: break;
    case InterruptedCopy::Finished:
        return QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                              "コピーは済んでいたため、その内容に切り替えました。")
            .arg(where);
    case InterruptedCopy::Undone:
    case InterruptedCopy::Discarded:
        return QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                              "コピーは完了していないため、元のデータのままです。")
            .arg(where);
    case InterruptedCopy::Failed: {
        QString m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                                   "元に戻せませんでした。%2 にある .%3.ready- または .%3.previous- "
                                   "で始まるフォルダにデータが残っています。")
                        .arg(where, QDir::toNativeSeparators(copyPlace(parent, name).parent),
                             copyPlace(parent, name).name);
        // What to do: mend the cause, or (several copies, none known to be
        // the one) choose one by its name; the next try finishes the rest.
        if (!reason.isEmpty())
            m += "\r" + QStringLiteral("原因：%1").arg(reason)
                 + QStringLiteral("\r原因を取り除いてから、もう一度やり直してください。");
        else
            m += QStringLiteral("\rそのうちの使うフォルダの名前を %1 に変えてから、もう一度やり直してください。")
                     .arg(copyPlace(parent, name).name);
        return m;
    }
    }
    return QString();
}
