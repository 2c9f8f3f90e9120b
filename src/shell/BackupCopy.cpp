#include "BackupCopy.h"

#include "AtomicSave.h"
#include "FilePlace.h"
#include "SystemReason.h"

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

// What failed (`what`, its %1 the path) with the system's reason for
// `error`, as the clerk is told.
QString sysErrorOf(const QString& what, const QString& path, int error)
{
    return what.arg(shown(path)) + QStringLiteral("（%1）").arg(systemReason(error));
}

// The same with the reason of the call that just failed (errno).
QString sysError(const QString& what, const QString& path) { return sysErrorOf(what, path, errno); }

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

// The names in folder `path`, sorted: 0, or the reason it could not be read.
int namesIn(const QString& path, QStringList& names)
{
    names.clear();
    DIR* d = ::opendir(enc(path).constData());
    if (!d) return errno;
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0) names << QFile::decodeName(n);
        errno = 0;
    }
    const int readErr = errno;
    ::closedir(d);
    names.sort();
    return readErr;
}

bool listFolder(const QString& path, QStringList& names, QString& error)
{
    if (const int err = namesIn(path, names); err != 0) {
        error = sysErrorOf(QStringLiteral("フォルダ %1 の中を読めません"), path, err);
        return false;
    }
    return true;
}

bool syncPath(const QString& path)
{
    const int fd = ::open(enc(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    const int err = errno;
    ::close(fd);
    errno = err;
    return ok;
}

// ---- The names a copy takes
//
// Beside the folder it replaces, a copy over parent/name is a folder
// ".<name>.<state>-<X>", X its own six letters and digits, kept under every
// name it takes; the state says what the folder holds:
//  - making:   just made, empty, not yet held; no start ever looks at it
//  - staging:  being filled (held); never swapped in
//  - ready:    complete and on disk, holding its mark (.lumora-copy-X) inside,
//              not yet swapped in; or, in the instant after the one-step
//              exchange, the previous folder, the mark then lying in the
//              destination (which is now the copy)
//  - previous: the previous folder once the copy is in place: waiting to
//              go, or, while the destination is missing, to be put back
constexpr char kMaking[] = "making";
constexpr char kStaging[] = "staging";
constexpr char kReady[] = "ready";
constexpr char kPrevious[] = "previous";
constexpr char kMarkPrefix[] = ".lumora-copy-";

QString stem(const QString& name, const char* state) { return "." + name + "." + state + "-"; }

QString besidePath(const QString& parent, const QString& name, const char* state, const QString& x)
{
    return parent + "/" + stem(name, state) + x;
}

// The six letters of a copy's folder (named by its `state`).
QString suffixOf(const QString& path, const QString& name, const char* state)
{
    return QFileInfo(path).fileName().mid(stem(name, state).size());
}

QString markName(const QString& x) { return kMarkPrefix + x; }

// Whether `fileName` is a copy's mark (never copied, never data).
bool isCopyMark(const QString& fileName)
{
    if (!fileName.startsWith(QLatin1String(kMarkPrefix))) return false;
    const QString x = fileName.mid(qsizetype(std::strlen(kMarkPrefix)));
    if (x.size() != 6) return false;
    for (const QChar c : x)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

// Whether `folder` holds the mark of copy X.
bool holdsMark(const QString& folder, const QString& x) { return kindOf(folder + "/" + markName(x)) == Kind::File; }

// Renames `from` to `to` unless something is there already: 0, or the
// reason (EEXIST when the name is taken).
int renameNoReplace(const QString& from, const QString& to)
{
    if (::renameat2(AT_FDCWD, enc(from).constData(), AT_FDCWD, enc(to).constData(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    // A file system that cannot refuse it in the same step.
    if (kindOf(to) != Kind::Missing) return EEXIST;
    return ::rename(enc(from).constData(), enc(to).constData()) == 0 ? 0 : errno;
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

// Removes a folder tree; links inside it are removed, never followed. 0, or
// the reason the first thing that stayed could not go.
int removeTree(const QString& path)
{
    const Kind k = kindOf(path);
    if (k == Kind::Missing) return 0;
    if (k == Kind::Error) return errno;
    if (k != Kind::Folder) return ::unlink(enc(path).constData()) == 0 || errno == ENOENT ? 0 : errno;
    QStringList names;
    int err = namesIn(path, names);
    for (const QString& n : names)
        if (const int e = removeTree(path + "/" + n); e != 0 && err == 0) err = e;
    if (::rmdir(enc(path).constData()) != 0 && errno != ENOENT && err == 0) err = errno;
    return err;
}

// A folder of a copy that is no longer wanted and could not be removed, as
// the clerk is told of it.
QString leftFolderNote(const QString& path, int error)
{
    return QStringLiteral("%1 は要らなくなったフォルダですが、消せませんでした（%2）。"
                          "原因を取り除くか、手で消してください。")
        .arg(shown(path), systemReason(error));
}

// Removes a folder no longer wanted; one that stays is noted in `leftOver`.
void discard(const QString& path, QStringList& leftOver)
{
    if (const int err = removeTree(path); err != 0) leftOver << leftFolderNote(path, err);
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
        // its commit record) is no data, nor is a copy's mark.
        if (isOwnSaveFileName(name) || isCopyMark(name)) continue;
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

// Folders a copy over parent/name began to make and a crash left empty,
// under the name no start looks at: each removed once it is held here (a
// copy that is making one this instant holds it, or tries another name).
void removeLeftMakings(const QString& parent, const QString& name)
{
    QStringList names;
    if (namesIn(parent, names) != 0) return;
    for (const QString& n : names) {
        if (!n.startsWith(stem(name, kMaking))) continue;
        const QString path = parent + "/" + n;
        HeldFolder held;
        QStringList contents;
        if (holdFolder(path, LOCK_EX, held) == Hold::Taken && namesIn(path, contents) == 0 && contents.isEmpty())
            ::rmdir(enc(path).constData());
    }
}

// A new, empty, owner-only folder for a copy over parent/name, held by this
// program from the moment any start could take it: made and locked under
// the making name, which no start looks at, and only then named staging.
// Its six letters in `x`. Empty (with the error) when none could be made.
QString makeStaging(const QString& parent, const QString& name, HeldFolder& held, QString& x, QString& error)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        QByteArray tmpl = enc(parent + "/" + stem(name, kMaking) + "XXXXXX");
        if (!::mkdtemp(tmpl.data())) {
            error = sysError(QStringLiteral("%1 にコピーを作るフォルダを作れません"), parent);
            return QString();
        }
        const QString making = QFile::decodeName(tmpl);
        switch (holdFolder(making, LOCK_EX, held)) {
        case Hold::Taken: break;
        case Hold::Held:
        case Hold::Gone: continue; // taken by a copy's tidying in the instant between: another name
        case Hold::Error:
            error = sysError(QStringLiteral("%1 を開けません"), making);
            ::rmdir(enc(making).constData());
            return QString();
        }
        x = suffixOf(making, name, kMaking);
        const QString staging = besidePath(parent, name, kStaging, x);
        if (const int err = renameNoReplace(making, staging); err != 0) {
            ::rmdir(enc(making).constData());
            held.release();
            if (err == EEXIST) continue;
            error = sysErrorOf(QStringLiteral("コピーを作るフォルダに名前 %1 を付けられません"), staging, err);
            return QString();
        }
        return staging;
    }
    error = QStringLiteral("%1 にコピーを作るフォルダを作れません").arg(shown(parent));
    return QString();
}

} // namespace

namespace {

// Takes copy X's mark out of `folder` (the copy, once it stands there).
void removeMark(const QString& folder, const QString& x)
{
    if (::unlink(enc(folder + "/" + markName(x)).constData()) == 0) syncPath(folder);
}

// The previous folder of a copy in place over parent/name, found at `at`
// (under the ready name right after the exchange, or under the previous
// name): named previous, and that on disk, before the copy's mark leaves
// the destination; then removed. A step that fails stops there, noting the
// folder in `leftOver`, so that what the disk keeps still says what it is.
void settlePrevious(const QString& parent, const QString& name, const QString& at, QStringList& leftOver)
{
    const bool underReady = QFileInfo(at).fileName().startsWith(stem(name, kReady));
    const QString x = suffixOf(at, name, underReady ? kReady : kPrevious);
    const QString previous = besidePath(parent, name, kPrevious, x);
    if (underReady) {
        if (const int err = renameNoReplace(at, previous); err != 0) {
            leftOver << leftFolderNote(at, err);
            return;
        }
        if (!syncPath(parent)) {
            leftOver << leftFolderNote(previous, errno);
            return;
        }
    }
    removeMark(parent + "/" + name, x);
    discard(previous, leftOver);
}

// The places of a copy as the system finds them.
struct CopyPlaces {
    QString source, dest; // the folders copied from and over
    QString parent, name; // the destination's folder and name
    Kind destKind = Kind::Missing;
};

// One copy of a folder over another, step by step: check the places, build
// the ready copy, swap it in, clean up.
class FolderCopy {
public:
    explicit FolderCopy(CopyHolds holds) : m_holds(holds) {}
    FolderCopyResult run(const QString& sourceIn, const QString& destIn, const BeforeSwap& beforeSwap);

private:
    QString checkPlaces(const QString& sourceIn, const QString& destIn);
    QString holdSource();
    bool buildReadyCopy();
    bool swapIn(const BeforeSwap& beforeSwap);
    bool moveIn();
    bool exchanged();
    bool twoRenames();
    void cleanUp();
    // A failure before the destination was touched: the copy goes.
    bool failBeforeSwap(const QString& why);
    void flushFailed() { m_r.error = sysError(QStringLiteral("%1 をディスクに書き出せません"), m_p.parent); }

    CopyHolds m_holds;
    CopyPlaces m_p;
    FolderCopyResult m_r;
    HeldFolder m_sourceHold, m_copyHold, m_destHold;
    QString m_copy;     // where the copy lies now
    QString m_x;        // its six letters
    QString m_previous; // where the previous destination lies while it is beside the copy in place
};

FolderCopyResult FolderCopy::run(const QString& sourceIn, const QString& destIn, const BeforeSwap& beforeSwap)
{
    m_r.error = checkPlaces(sourceIn, destIn);
    if (m_r.error.isEmpty()) m_r.error = holdSource();
    if (!m_r.error.isEmpty()) return m_r;
    removeLeftMakings(m_p.parent, m_p.name);
    if (buildReadyCopy() && swapIn(beforeSwap)) cleanUp();
    m_r.inPlace = holdsFolder(m_p.dest, m_copyHold.fd());
    m_r.ok = m_r.error.isEmpty();
    return m_r;
}

// Both folders where the system finds them (a ".." after a link leads out
// of the folder the link really names), a link in their place followed as
// the system follows it: the folder it leads to is copied, or replaced,
// with the copy built beside it; the link stays as it is. Why the copy
// cannot be made, or an empty text.
QString FolderCopy::checkPlaces(const QString& sourceIn, const QString& destIn)
{
    auto place = [](QString path) {
        while (path.size() > 1 && path.endsWith(u'/')) path.chop(1);
        return fileBehindLinks(path);
    };
    m_p.source = place(sourceIn);
    m_p.dest = place(destIn);
    const QString& source = m_p.source;
    const QString& dest = m_p.dest;
    if (source.isEmpty()) return QStringLiteral("コピー元の %1 がありません").arg(shown(sourceIn));
    if (dest.isEmpty()) return QStringLiteral("コピー先の %1 を置くフォルダがありません").arg(shown(destIn));

    switch (kindOf(source)) {
    case Kind::Folder: break;
    case Kind::Missing: return QStringLiteral("コピー元の %1 がありません").arg(shown(source));
    case Kind::Error: return sysError(QStringLiteral("コピー元の %1 を読めません"), source);
    default: return QStringLiteral("コピー元の %1 はフォルダではありません").arg(shown(source));
    }
    m_p.destKind = kindOf(dest);
    if (m_p.destKind == Kind::Error) return sysError(QStringLiteral("コピー先の %1 を読めません"), dest);
    if (m_p.destKind != Kind::Missing && m_p.destKind != Kind::Folder)
        return QStringLiteral("コピー先の %1 はフォルダではありません").arg(shown(dest));

    const QFileInfo destInfo(dest);
    m_p.parent = destInfo.absolutePath();
    m_p.name = destInfo.fileName();
    const QString realSource = QFileInfo(source).canonicalFilePath();
    const QString realParent = QFileInfo(m_p.parent).canonicalFilePath();
    if (m_p.name.isEmpty() || realParent.isEmpty())
        return QStringLiteral("コピー先 %1 を置くフォルダがありません").arg(shown(dest));
    const QString realDest = realParent + (realParent.endsWith('/') ? "" : "/") + m_p.name;
    if (inside(realDest, realSource) || inside(realSource, realDest))
        return QStringLiteral("コピー元 %1 とコピー先 %2 が重なっています").arg(shown(source), shown(dest));
    // A folder the caller holds (the program's data folder) is copied from
    // or over only while its path still leads to the folder held: one moved
    // away or replaced meanwhile, held by nobody or by another program, is
    // neither read nor replaced.
    for (const auto& [held, path] : {std::pair{m_holds.source, source}, std::pair{m_holds.destination, dest}}) {
        if (!held) continue;
        if (QString problem = heldFolderProblem(path); !problem.isEmpty()) return problem;
    }
    return QString();
}

// The source is held while it is read: no other program's copy replaces it
// meanwhile, and a data folder another program holds is never taken.
QString FolderCopy::holdSource()
{
    if (m_holds.source) return QString();
    const QString& source = m_p.source;
    switch (holdFolder(source, LOCK_SH, m_sourceHold)) {
    case Hold::Taken: break;
    case Hold::Held: return QStringLiteral("コピー元の %1 は、ほかの Lumora が使っています").arg(shown(source));
    case Hold::Gone: return QStringLiteral("コピー元の %1 がありません").arg(shown(source));
    case Hold::Error: return sysError(QStringLiteral("コピー元の %1 を開けません"), source);
    }
    return QString();
}

// The destination's contents, then the source's over them, copied into a
// new folder beside the destination (held from the moment a start could see
// it), marked as this copy and flushed to disk; then named ready, and that
// name flushed too: a start after a crash finishes only a complete copy.
bool FolderCopy::buildReadyCopy()
{
    QString error;
    m_copy = makeStaging(m_p.parent, m_p.name, m_copyHold, m_x, error);
    if (m_copy.isEmpty()) {
        m_r.error = error;
        return false;
    }
    const bool built = (m_p.destKind == Kind::Missing || copyTree(m_p.dest, m_copy, true, error))
                       && copyTree(m_p.source, m_copy, false, error);
    // What failed in the copy is named where it stands for the clerk: in
    // the destination.
    if (!built) return failBeforeSwap(error.replace(shown(m_copy), shown(m_p.dest)));
    // The mark tells this copy from the folder it replaces, whichever name
    // either bears.
    const QString mark = m_copy + "/" + markName(m_x);
    const int fd = ::open(enc(mark).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failBeforeSwap(sysError(QStringLiteral("%1 を作れません"), mark));
    ::close(fd);
    if (!syncPath(m_copy)) return failBeforeSwap(sysError(QStringLiteral("%1 をディスクに書き出せません"), m_copy));

    const QString ready = besidePath(m_p.parent, m_p.name, kReady, m_x);
    const int err = kindOf(ready) != Kind::Missing ? EEXIST : renameNoReplace(m_copy, ready);
    if (err == EEXIST)
        return failBeforeSwap(QStringLiteral("コピーに完了の名前 %1 を付けられません（その名前のものが既にあります）")
                                  .arg(shown(ready)));
    if (err != 0) return failBeforeSwap(sysErrorOf(QStringLiteral("コピーに完了の名前 %1 を付けられません"), ready, err));
    m_copy = ready;
    if (!syncPath(m_p.parent))
        return failBeforeSwap(sysError(QStringLiteral("%1 をディスクに書き出せません"), m_p.parent));
    return true;
}

bool FolderCopy::failBeforeSwap(const QString& why)
{
    m_r.error = why;
    discard(m_copy, m_r.leftOver);
    return false;
}

// The ready copy takes the destination's place. The destination is held
// from here on (the recovery's is the program's data folder, which the
// program holds): whichever name the previous folder takes while it is
// replaced, no start takes it, and a folder another program holds (its data
// folder, another copy's) is never replaced. The swap is on disk before
// anything goes: a flush that fails fails the copy, and puts the previous
// folder back in its place where it can.
bool FolderCopy::swapIn(const BeforeSwap& beforeSwap)
{
    if (beforeSwap) {
        const QString refused = beforeSwap(m_copy, m_copyHold.fd());
        if (!refused.isEmpty()) return failBeforeSwap(refused);
    }
    const QString& dest = m_p.dest;
    if (m_p.destKind == Kind::Folder && !m_holds.destination) {
        const Hold held = holdFolder(dest, LOCK_EX, m_destHold);
        if (held != Hold::Taken)
            return failBeforeSwap(held == Hold::Held ? QStringLiteral("コピー先の %1 は、ほかの Lumora が使っています").arg(shown(dest))
                                  : held == Hold::Gone ? QStringLiteral("コピー先の %1 が途中でなくなりました").arg(shown(dest))
                                                       : sysError(QStringLiteral("コピー先の %1 を開けません"), dest));
    }
    if (m_p.destKind == Kind::Missing) return moveIn();
    if (::renameat2(AT_FDCWD, enc(m_copy).constData(), AT_FDCWD, enc(dest).constData(), RENAME_EXCHANGE) == 0)
        return exchanged();
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return failBeforeSwap(sysError(QStringLiteral("コピーを %1 に置けません"), dest));
    return twoRenames();
}

// No destination yet: the copy takes its name.
bool FolderCopy::moveIn()
{
    if (::rename(enc(m_copy).constData(), enc(m_p.dest).constData()) != 0)
        return failBeforeSwap(sysError(QStringLiteral("コピーを %1 に置けません"), m_p.dest));
    m_copy = m_p.dest;
    if (syncPath(m_p.parent)) return true;
    flushFailed(); // the copy stands in place, not known to be on disk
    return false;
}

// The copy and the previous folder changed places in one step: the
// destination is never missing, not even for an instant. The previous
// folder now bears the ready name, the copy's mark lying in the destination
// says so.
bool FolderCopy::exchanged()
{
    const QString ready = m_copy;
    m_previous = ready;
    m_copy = m_p.dest;
    if (syncPath(m_p.parent)) return true;
    flushFailed();
    // Back as they were; the copy goes only once that is on disk.
    if (::renameat2(AT_FDCWD, enc(ready).constData(), AT_FDCWD, enc(m_p.dest).constData(), RENAME_EXCHANGE) == 0) {
        m_copy = ready;
        m_previous.clear();
        if (syncPath(m_p.parent)) discard(m_copy, m_r.leftOver);
    }
    return false;
}

// A file system without the exchange: the destination moves aside under
// the previous name, then the copy takes its name.
bool FolderCopy::twoRenames()
{
    const QString& dest = m_p.dest;
    const QString previous = besidePath(m_p.parent, m_p.name, kPrevious, m_x);
    const QString kept = QStringLiteral("。元の内容は %1 に残っています").arg(shown(previous));
    if (const int err = renameNoReplace(dest, previous); err != 0)
        return failBeforeSwap(sysErrorOf(QStringLiteral("%1 を別の名前に移せません"), dest, err));
    m_previous = previous;
    if (::rename(enc(m_copy).constData(), enc(dest).constData()) != 0) {
        m_r.error = sysError(QStringLiteral("コピーを %1 に置けません"), dest);
        if (::rename(enc(previous).constData(), enc(dest).constData()) == 0) m_previous.clear();
        else m_r.error += kept;
        discard(m_copy, m_r.leftOver);
        return false;
    }
    const QString ready = m_copy;
    m_copy = dest;
    if (syncPath(m_p.parent)) return true;
    flushFailed();
    // Back as they were; the copy goes only once that is on disk.
    if (::rename(enc(dest).constData(), enc(ready).constData()) != 0) {
        m_r.error += kept;
    } else if (::rename(enc(previous).constData(), enc(dest).constData()) == 0) {
        m_copy = ready;
        m_previous.clear();
        if (syncPath(m_p.parent)) discard(m_copy, m_r.leftOver);
    } else if (::rename(enc(ready).constData(), enc(dest).constData()) == 0) {
        m_r.error += kept;
    } else {
        m_copy = ready;
        m_r.error += QStringLiteral("。元の内容は %1 に、コピーは %2 に残っています").arg(shown(previous), shown(ready));
    }
    return false;
}

// The copy stands in place: the previous folder is named previous and goes
// (a folder that stays is named to the clerk, the copy stands), the copy's
// mark leaves the destination. The removal is flushed last: what a power
// cut keeps of it, the next start removes.
void FolderCopy::cleanUp()
{
    if (m_previous.isEmpty()) removeMark(m_p.dest, m_x);
    else settlePrevious(m_p.parent, m_p.name, m_previous, m_r.leftOver);
    syncPath(m_p.parent);
}

} // namespace

FolderCopyResult copyFolderOver(const QString& source, const QString& dest, const BeforeSwap& beforeSwap,
                                CopyHolds holds)
{
    return FolderCopy(holds).run(source, dest, beforeSwap);
}

QString withCopyLeftOver(const QString& message, const FolderCopyResult& result)
{
    return result.leftOver.isEmpty() ? message : message + "\r" + result.leftOver.join(QStringLiteral("\r"));
}

QString withCopyFailure(const QString& message, const FolderCopyResult& result)
{
    const QString m = result.error.isEmpty() ? message : message + "\r" + QStringLiteral("原因：%1").arg(result.error);
    return withCopyLeftOver(m, result);
}

namespace {

// Folders in `parent` whose names begin with `stem`.
QStringList namesBeginning(const QString& parent, const QString& stem)
{
    QStringList names, out;
    if (namesIn(parent, names) != 0) return out;
    for (const QString& n : names)
        if (n.startsWith(stem) && kindOf(parent + "/" + n) == Kind::Folder) out << parent + "/" + n;
    return out;
}

bool isEmptyFolder(const QString& path)
{
    QStringList names;
    return namesIn(path, names) == 0 && names.isEmpty();
}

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

// A ready folder an earlier version left beside its destination: its copy
// bore no mark, so it is the complete copy or the folder it replaced.
QString unknownCopyNote(const QString& path)
{
    return QStringLiteral("%1 は、以前の版の Lumora のコピーが途中で止まったときのフォルダです。"
                          "コピーした内容か、その前の内容かが分からないため、そのままにしました。"
                          "中を確かめて、要らなければ手で消してください。")
        .arg(shown(path));
}

// Marks in the destination whose copy has nothing left beside it.
void removeLoneMarks(const QString& parent, const QString& name)
{
    const QString dest = parent + "/" + name;
    QStringList names;
    if (namesIn(dest, names) != 0) return;
    for (const QString& n : names) {
        if (!isCopyMark(n)) continue;
        const QString x = n.mid(qsizetype(std::strlen(kMarkPrefix)));
        if (kindOf(besidePath(parent, name, kReady, x)) == Kind::Missing
            && kindOf(besidePath(parent, name, kPrevious, x)) == Kind::Missing)
            removeMark(dest, x);
    }
}

// What lies beside a copy's destination, each held by this program.
struct Beside {
    QStringList staging;  // unfinished copies: never swapped in
    QStringList copies;   // complete copies not swapped in (their mark inside)
    QStringList swapped;  // the previous folder of a copy in place whose end the copy did not reach
                          // (the copy's mark in the destination): under the ready or the previous name
    QStringList previous; // other previous folders
    QStringList unknown;  // ready folders with no mark anywhere (an earlier version's)
};

} // namespace

InterruptedCopy finishInterruptedCopy(const QString& parentIn, const QString& nameIn, QString* reason,
                                      QStringList* leftOverOut)
{
    const CopyPlace place = copyPlace(parentIn, nameIn);
    const QString& parent = place.parent;
    const QString& name = place.name;
    const QString dest = parent + "/" + name;
    const QStringList staging = namesBeginning(parent, stem(name, kStaging));
    const QStringList ready = namesBeginning(parent, stem(name, kReady));
    const QStringList aside = namesBeginning(parent, stem(name, kPrevious));
    QStringList leftOver;
    auto done = [&](InterruptedCopy outcome, const QString& why = QString()) {
        if (reason && !why.isEmpty()) *reason = why;
        if (leftOverOut) *leftOverOut = leftOver;
        return outcome;
    };
    // Every copy beside the folder is held first. One that another program
    // holds is a copy under way (or one renamed or removed by it this
    // instant): it is never put back, removed or taken, and nothing beside
    // it is touched either. (A folder still under the making name is no
    // copy yet: never looked at.)
    std::vector<HeldFolder> held;
    for (const QStringList* list : {&staging, &ready, &aside}) {
        for (const QString& p : *list) {
            HeldFolder h;
            switch (holdFolder(p, LOCK_EX, h)) {
            case Hold::Taken: held.push_back(std::move(h)); break;
            case Hold::Held:
            case Hold::Gone: return done(InterruptedCopy::Held);
            case Hold::Error: return done(InterruptedCopy::Failed, sysError(QStringLiteral("%1 を開けません"), p));
            }
        }
    }

    const bool destThere = kindOf(dest) != Kind::Missing;
    Beside b;
    b.staging = staging;
    for (const QString& p : ready) {
        const QString x = suffixOf(p, name, kReady);
        if (holdsMark(p, x)) b.copies << p;
        else if (destThere && holdsMark(dest, x)) b.swapped << p; // right after the exchange
        else b.unknown << p;
    }
    for (const QString& p : aside) {
        if (destThere && holdsMark(dest, suffixOf(p, name, kPrevious))) b.swapped << p;
        else if (!isEmptyFolder(p)) b.previous << p;
        else if (::rmdir(enc(p).constData()) != 0 && errno != ENOENT)
            leftOver << leftFolderNote(p, errno); // a name an earlier version reserved and never used
    }
    for (const QString& p : b.staging) discard(p, leftOver);

    InterruptedCopy result = InterruptedCopy::None;
    // A folder put back in the destination's place is on disk before what
    // else lies beside it goes.
    auto putBack = [&](const QString& from) {
        if (::rename(enc(from).constData(), enc(dest).constData()) != 0)
            return sysError(QStringLiteral("%1 を元の名前に戻せません"), from);
        if (!syncPath(parent)) return sysError(QStringLiteral("%1 をディスクに書き出せません"), parent);
        return QString();
    };
    const QStringList complete = b.copies + b.unknown;
    if (destThere) {
        // The destination is whole: the copy stands in it (its previous
        // folder goes), or it was never replaced (the copy begun goes).
        if (!b.swapped.isEmpty()) result = InterruptedCopy::InPlace;
        else if (!b.staging.isEmpty() || !b.copies.isEmpty()) result = InterruptedCopy::Discarded;
        for (const QString& p : b.copies) discard(p, leftOver);
        for (const QString& p : b.swapped + b.previous) settlePrevious(parent, name, p, leftOver);
        // Which of the two an earlier version's folder is cannot be told:
        // it stays, said.
        for (const QString& p : b.unknown) leftOver << unknownCopyNote(p);
        removeLoneMarks(parent, name);
    } else if (complete.size() == 1) {
        // Killed between the two renames: the complete copy takes its place.
        if (const QString why = putBack(complete.first()); !why.isEmpty()) return done(InterruptedCopy::Failed, why);
        result = InterruptedCopy::Finished;
        for (const QString& p : b.previous) settlePrevious(parent, name, p, leftOver);
        removeLoneMarks(parent, name);
    } else if (b.previous.size() == 1) {
        // No one complete copy: the previous folder comes back.
        if (const QString why = putBack(b.previous.first()); !why.isEmpty())
            return done(InterruptedCopy::Failed, why);
        result = InterruptedCopy::Undone;
        for (const QString& p : complete) discard(p, leftOver);
    } else if (complete.size() > 1 || b.previous.size() > 1) {
        return done(InterruptedCopy::Failed); // more than one candidate: left for a person to decide
    }
    syncPath(parent); // leftovers a power cut kept are removed by the next start again
    return done(result);
}

QString interruptedCopyMessage(InterruptedCopy outcome, const QString& parent, const QString& name,
                               const QString& reason, const QStringList& leftOver)
{
    const QString where = QDir::toNativeSeparators(QDir::cleanPath(parent + "/" + name));
    QString m;
    switch (outcome) {
    case InterruptedCopy::None:
    case InterruptedCopy::Held: break;
    case InterruptedCopy::Finished:
        m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                           "コピーは済んでいたため、その内容に切り替えました。")
                .arg(where);
        break;
    case InterruptedCopy::InPlace:
        m = QStringLiteral("%1 へのデータのコピーが、終わる前に止まっていました。\r"
                           "入れ替えは済んでいたため、%1 はコピーした内容になっています。")
                .arg(where);
        break;
    case InterruptedCopy::Undone:
        m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                           "コピーは完了していないため、元のデータに戻しました。")
                .arg(where);
        break;
    case InterruptedCopy::Discarded:
        m = QStringLiteral("%1 へのデータのコピーが、途中で止まっていました。\r"
                           "コピーは入れ替える前だったため、%1 は元のデータのままです。")
                .arg(where);
        break;
    case InterruptedCopy::Failed: {
        const CopyPlace place = copyPlace(parent, name);
        m = QStringLiteral("前回、%1 へのデータのコピーが途中で止まっていました。\r"
                           "元に戻せませんでした。%2 にある .%3.ready- または .%3.previous- "
                           "で始まるフォルダにデータが残っています。")
                .arg(where, QDir::toNativeSeparators(place.parent), place.name);
        // What to do: mend the cause, or (several copies, none known to be
        // the one) choose one by its name; the next try finishes the rest.
        if (!reason.isEmpty())
            m += "\r" + QStringLiteral("原因：%1").arg(reason)
                 + QStringLiteral("\r原因を取り除いてから、もう一度やり直してください。");
        else
            m += QStringLiteral("\rそのうちの使うフォルダの名前を %1 に変えてから、もう一度やり直してください。")
                     .arg(place.name);
        break;
    }
    }
    if (!leftOver.isEmpty()) {
        if (!m.isEmpty()) m += "\r";
        m += QStringLiteral("%1 の横に、データのコピーのフォルダが残っています。\r").arg(where)
             + leftOver.join(QStringLiteral("\r"));
    }
    return m;
}
