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
//  - previous: the previous folder moved aside by a swap in two renames:
//              waiting to go, or, while the destination is missing, to be
//              put back
//  - removing: a folder of the copy no longer wanted (a copy begun or not
//              swapped in, a previous folder), renamed so in one step, and
//              that on disk, before anything inside it goes: whatever is
//              left of it is never taken for a copy, nor put in place. With
//              the copy's mark in the destination, it is the previous
//              folder of a copy in place (the mark goes last)
constexpr char kMaking[] = "making";
constexpr char kStaging[] = "staging";
constexpr char kReady[] = "ready";
constexpr char kPrevious[] = "previous";
constexpr char kRemoving[] = "removing";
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

// The six letters of a copy's folder, whatever its state.
QString lettersOf(const QString& path)
{
    const QString n = QFileInfo(path).fileName();
    return n.mid(n.lastIndexOf(u'-') + 1);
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

// What a copy or a start removed beside or inside `folder` and could not
// flush to disk, as the clerk is told of it: after a power cut it may be
// there again, and the next start removes it.
QString unflushedNote(const QString& folder, int error)
{
    return QStringLiteral("%1 で要らなくなったものを消しましたが、ディスクに書き出せませんでした（%2）。"
                          "残ったものは次の起動で消します。")
        .arg(shown(folder), systemReason(error));
}

// Sets the folder at `path` of a copy over parent/name aside for its
// removal: renamed to the removing name in one step, and that flushed to
// disk, before anything inside it goes. Whatever a crash or a failure
// leaves of it then bears that name, which no start takes for a copy or
// puts in place. Where the folder now is; `aside` tells whether it bears
// that name on disk (a failure is noted in `leftOver`).
QString setAside(const QString& parent, const QString& name, const QString& path, bool& aside, QStringList& leftOver)
{
    aside = QFileInfo(path).fileName().startsWith(stem(name, kRemoving));
    if (aside) return path;
    const QString removing = besidePath(parent, name, kRemoving, lettersOf(path));
    int err = renameNoReplace(path, removing);
    if (err == EEXIST) {
        // What an earlier removal of the same copy's folder left: it goes
        // first.
        if (const int left = removeTree(removing); left != 0) leftOver << leftFolderNote(removing, left);
        err = renameNoReplace(path, removing);
    }
    if (err != 0) {
        leftOver << leftFolderNote(path, err);
        return path;
    }
    if (!syncPath(parent)) {
        leftOver << leftFolderNote(removing, errno);
        return removing;
    }
    aside = true;
    return removing;
}

// Removes the folder at `path` of a copy over parent/name that is no longer
// wanted: set aside for its removal first, and only once that is on disk
// are its entries removed. (They went by name, the copy's mark first: what
// was left of a complete copy passed for an earlier version's, or, the
// destination missing, was put in its place.) A folder that cannot be set
// aside stays whole under its own name, which still says what it is. What
// stays is noted in `leftOver`, and its path returned; empty when it is
// gone.
QString discard(const QString& parent, const QString& name, const QString& path, QStringList& leftOver)
{
    if (path.isEmpty() || kindOf(path) == Kind::Missing) return QString();
    bool aside = false;
    const QString at = setAside(parent, name, path, aside, leftOver);
    if (!aside) return at;
    if (const int err = removeTree(at); err != 0) {
        leftOver << leftFolderNote(at, err);
        return at;
    }
    return QString();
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

// Removes the empty folder a copy began to make under the making name; one
// that stays is noted in `leftOver`.
void removeMaking(const QString& path, QStringList& leftOver)
{
    if (::rmdir(enc(path).constData()) != 0 && errno != ENOENT) leftOver << leftFolderNote(path, errno);
}

// Folders a copy over parent/name began to make and a crash left empty,
// under the name no start looks at: each removed once it is held here (a
// copy that is making one this instant holds it, or tries another name).
void removeLeftMakings(const QString& parent, const QString& name, QStringList& leftOver)
{
    QStringList names;
    if (namesIn(parent, names) != 0) return;
    for (const QString& n : names) {
        if (!n.startsWith(stem(name, kMaking))) continue;
        const QString path = parent + "/" + n;
        HeldFolder held;
        QStringList contents;
        if (holdFolder(path, LOCK_EX, held) == Hold::Taken && namesIn(path, contents) == 0 && contents.isEmpty())
            removeMaking(path, leftOver);
    }
}

// A new, empty, owner-only folder for a copy over parent/name, held by this
// program from the moment any start could take it: made and locked under
// the making name, which no start looks at, and only then named staging.
// Its six letters in `x`. Empty (with the error) when none could be made; a
// folder begun that could not be removed again is noted in `leftOver`.
QString makeStaging(const QString& parent, const QString& name, HeldFolder& held, QString& x, QString& error,
                    QStringList& leftOver)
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
            removeMaking(making, leftOver);
            return QString();
        }
        x = suffixOf(making, name, kMaking);
        const QString staging = besidePath(parent, name, kStaging, x);
        if (const int err = renameNoReplace(making, staging); err != 0) {
            removeMaking(making, leftOver);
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

// Takes copy X's mark out of `folder` (the copy, once it stands there), and
// that on disk. A mark that stays, or whose removal is not known to be on
// disk, is noted in `leftOver`: never left in the folder unsaid. (The next
// start removes a mark once nothing of its copy lies beside the folder.)
void removeMark(const QString& folder, const QString& x, QStringList& leftOver)
{
    const QString mark = folder + "/" + markName(x);
    if (::unlink(enc(mark).constData()) != 0) {
        if (errno != ENOENT)
            leftOver << QStringLiteral("%1 は要らなくなったコピーの印ですが、消せませんでした（%2）。"
                                       "原因を取り除くか、手で消してください。")
                            .arg(shown(mark), systemReason(errno));
        return;
    }
    if (!syncPath(folder)) leftOver << unflushedNote(folder, errno);
}

// The previous folder of a copy in place over parent/name, found at `at`
// (under the ready name right after the exchange, under the previous name
// after two renames, or under the removing name when a crash stopped its
// removal): set aside and removed; the copy's mark leaves the destination
// last, so that a start after a crash on the way finds the copy in place
// and says so. A folder that could not be set aside keeps the mark in the
// destination, which still tells the copy from it; one set aside whose
// entries would not all go is noted in `leftOver`, and the mark goes (no
// start then takes the copy for one that stopped).
void settlePrevious(const QString& parent, const QString& name, const QString& at, QStringList& leftOver)
{
    const QString x = lettersOf(at);
    bool aside = false;
    const QString removing = setAside(parent, name, at, aside, leftOver);
    if (!aside) {
        leftOver << QStringLiteral("%1 はコピーの印です。前の内容のフォルダを消せるまで、残しておきます。")
                        .arg(shown(parent + "/" + name + "/" + markName(x)));
        return;
    }
    if (const int err = removeTree(removing); err != 0) leftOver << leftFolderNote(removing, err);
    removeMark(parent + "/" + name, x, leftOver);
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
    QString heldPlacesProblem() const;
    // A failure before the destination was touched: the copy goes.
    bool failBeforeSwap(const QString& why);
    void flushFailed() { m_r.error = sysError(QStringLiteral("%1 をディスクに書き出せません"), m_p.parent); }
    void discardCopy() { m_copy = discard(m_p.parent, m_p.name, m_copy, m_r.leftOver); }
    void tellWhereItStands();

    CopyHolds m_holds;
    CopyPlaces m_p;
    FolderCopyResult m_r;
    HeldFolder m_sourceHold, m_copyHold, m_destHold;
    QString m_copy;     // where the copy lies now
    QString m_x;        // its six letters
    QString m_previous; // where the previous destination lies while it is beside the copy in place
    bool m_swapBegun = false; // the destination was touched
};

FolderCopyResult FolderCopy::run(const QString& sourceIn, const QString& destIn, const BeforeSwap& beforeSwap)
{
    m_r.error = checkPlaces(sourceIn, destIn);
    if (m_r.error.isEmpty()) m_r.error = holdSource();
    if (!m_r.error.isEmpty()) return m_r;
    removeLeftMakings(m_p.parent, m_p.name, m_r.leftOver);
    if (buildReadyCopy() && swapIn(beforeSwap)) cleanUp();
    m_r.inPlace = holdsFolder(m_p.dest, m_copyHold.fd());
    m_r.ok = m_r.error.isEmpty();
    if (!m_r.ok && m_swapBegun) tellWhereItStands();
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
    return heldPlacesProblem();
}

// A folder the caller holds (the program's data folder) is copied from or
// over only while its path still leads to the folder held: one moved away
// or replaced meanwhile, held by nobody or by another program, is neither
// read nor replaced. Looked at before the copy begins and again just before
// the swap.
QString FolderCopy::heldPlacesProblem() const
{
    for (const auto& [held, path] : {std::pair{m_holds.source, m_p.source}, std::pair{m_holds.destination, m_p.dest}}) {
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
    m_copy = makeStaging(m_p.parent, m_p.name, m_copyHold, m_x, error, m_r.leftOver);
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
    discardCopy();
    return false;
}

// The ready copy takes the destination's place. The destination is held
// from here on (the recovery's is the program's data folder, which the
// program holds): whichever name the previous folder takes while it is
// replaced, no start takes it, and a folder another program holds (its data
// folder, another copy's) is never replaced. A folder the caller holds is
// looked at once more, just before the swap. The swap is on disk before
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
    if (const QString problem = heldPlacesProblem(); !problem.isEmpty()) return failBeforeSwap(problem);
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
    m_swapBegun = true;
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
    m_swapBegun = true;
    const QString ready = m_copy;
    m_previous = ready;
    m_copy = m_p.dest;
    if (syncPath(m_p.parent)) return true;
    flushFailed();
    // Back as they were; the copy goes only once that is on disk.
    if (::renameat2(AT_FDCWD, enc(ready).constData(), AT_FDCWD, enc(m_p.dest).constData(), RENAME_EXCHANGE) == 0) {
        m_copy = ready;
        m_previous.clear();
        if (syncPath(m_p.parent)) discardCopy();
    }
    return false;
}

// A file system without the exchange: the destination moves aside under
// the previous name, then the copy takes its name. Where a step fails, the
// previous folder goes back in the destination's place; the copy goes only
// once that is on disk, else it stays beside (tellWhereItStands).
bool FolderCopy::twoRenames()
{
    const QString& dest = m_p.dest;
    const QString previous = besidePath(m_p.parent, m_p.name, kPrevious, m_x);
    if (const int err = renameNoReplace(dest, previous); err != 0)
        return failBeforeSwap(sysErrorOf(QStringLiteral("%1 を別の名前に移せません"), dest, err));
    m_swapBegun = true;
    m_previous = previous;
    if (::rename(enc(m_copy).constData(), enc(dest).constData()) != 0) {
        m_r.error = sysError(QStringLiteral("コピーを %1 に置けません"), dest);
        if (::rename(enc(previous).constData(), enc(dest).constData()) == 0) m_previous.clear();
        // The removal flushes the folder first: the previous folder's way
        // back too.
        discardCopy();
        return false;
    }
    const QString ready = m_copy;
    m_copy = dest;
    if (syncPath(m_p.parent)) return true;
    flushFailed();
    if (::rename(enc(dest).constData(), enc(ready).constData()) != 0) return false; // the copy stays in place
    m_copy = ready;
    if (::rename(enc(previous).constData(), enc(dest).constData()) != 0) {
        // Rather the copy in place than no folder at all.
        if (::rename(enc(ready).constData(), enc(dest).constData()) == 0) m_copy = dest;
        return false;
    }
    m_previous.clear();
    if (syncPath(m_p.parent)) discardCopy();
    return false;
}

// After a failure once the destination was touched: where the data now
// is, as the next start leaves it, said after the reason (`error`), and
// whether the destination holds what it held (`asItWas`).
void FolderCopy::tellWhereItStands()
{
    const QString dest = shown(m_p.dest);
    // A complete copy beside the destination (a copy under the removing name
    // that stayed is named among the folders left).
    const bool copyBeside = !m_copy.isEmpty() && m_copy != m_p.dest
                            && QFileInfo(m_copy).fileName().startsWith(stem(m_p.name, kReady))
                            && kindOf(m_copy) == Kind::Folder;
    const bool previousBeside = !m_previous.isEmpty() && kindOf(m_previous) == Kind::Folder;
    QString where;
    if (m_r.inPlace) {
        where = QStringLiteral("%1 はコピーした内容になっています").arg(dest);
        if (previousBeside)
            where += QStringLiteral("（元の内容の %1 は、次の起動で消します）").arg(shown(m_previous));
    } else if (kindOf(m_p.dest) != Kind::Missing) {
        where = QStringLiteral("%1 は元の内容のままです").arg(dest);
        if (copyBeside) where += QStringLiteral("（コピーの %1 は、次の起動で消します）").arg(shown(m_copy));
    } else if (copyBeside) {
        where = QStringLiteral("%1 はありません。コピーは %2 に").arg(dest, shown(m_copy));
        if (previousBeside) where += QStringLiteral("、元の内容は %1 に").arg(shown(m_previous));
        where += QStringLiteral("残っていて、次の起動でコピーを %1 に置きます").arg(dest);
    } else if (previousBeside) {
        where = QStringLiteral("%1 はありません。元の内容は %2 に残っていて、次の起動で %1 に戻します")
                    .arg(dest, shown(m_previous));
    } else {
        where = QStringLiteral("%1 はありません").arg(dest);
    }
    m_r.asItWas = !m_r.inPlace && kindOf(m_p.dest) != Kind::Missing;
    m_r.error += QStringLiteral("。") + where;
}

// The copy stands in place: the previous folder goes (a folder that stays
// is named to the clerk, the copy stands), then the copy's mark leaves the
// destination. The removal is flushed last: what a power cut keeps of it,
// the next start removes (said when the flush fails).
void FolderCopy::cleanUp()
{
    if (m_previous.isEmpty()) removeMark(m_p.dest, m_x, m_r.leftOver);
    else settlePrevious(m_p.parent, m_p.name, m_previous, m_r.leftOver);
    if (!syncPath(m_p.parent)) m_r.leftOver << unflushedNote(m_p.parent, errno);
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

// Marks in the destination whose copy has nothing left beside it; one that
// stays is noted in `leftOver`.
void removeLoneMarks(const QString& parent, const QString& name, QStringList& leftOver)
{
    const QString dest = parent + "/" + name;
    QStringList names;
    if (namesIn(dest, names) != 0) return;
    for (const QString& n : names) {
        if (!isCopyMark(n)) continue;
        const QString x = n.mid(qsizetype(std::strlen(kMarkPrefix)));
        if (kindOf(besidePath(parent, name, kReady, x)) == Kind::Missing
            && kindOf(besidePath(parent, name, kPrevious, x)) == Kind::Missing)
            removeMark(dest, x, leftOver);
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
    const QStringList removing = namesBeginning(parent, stem(name, kRemoving));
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
    for (const QStringList* list : {&staging, &ready, &aside, &removing}) {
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
    // A removal a crash stopped is finished: whatever is left of that
    // folder is no copy, whatever it holds. With the copy's mark still in
    // the destination, it is the previous folder of a copy in place.
    for (const QString& p : removing) {
        if (destThere && holdsMark(dest, lettersOf(p))) b.swapped << p;
        else discard(parent, name, p, leftOver);
    }
    for (const QString& p : b.staging) discard(parent, name, p, leftOver);

    InterruptedCopy result = InterruptedCopy::None;
    // A folder put back in the destination's place is on disk before what
    // else lies beside it goes.
    auto putBack = [&](const QString& from) {
        if (::rename(enc(from).constData(), enc(dest).constData()) != 0)
            return sysError(QStringLiteral("%1 を元の名前に戻せません"), from);
        if (!syncPath(parent)) return sysError(QStringLiteral("%1 をディスクに書き出せません"), parent);
        return QString();
    };
    // Which of the two an earlier version's ready folder is cannot be told:
    // it stays, said, and is never put in place.
    for (const QString& p : b.unknown) leftOver << unknownCopyNote(p);
    if (destThere) {
        // The destination is whole: the copy stands in it (its previous
        // folder goes), or it was never replaced (the copy begun goes).
        if (!b.swapped.isEmpty()) result = InterruptedCopy::InPlace;
        else if (!b.staging.isEmpty() || !b.copies.isEmpty()) result = InterruptedCopy::Discarded;
        for (const QString& p : b.copies) discard(parent, name, p, leftOver);
        for (const QString& p : b.swapped + b.previous) settlePrevious(parent, name, p, leftOver);
        removeLoneMarks(parent, name, leftOver);
    } else if (b.copies.size() == 1) {
        // Killed between the two renames: the complete copy, known whole by
        // its mark, takes its place; only then does the previous folder go.
        if (const QString why = putBack(b.copies.first()); !why.isEmpty()) return done(InterruptedCopy::Failed, why);
        result = InterruptedCopy::Finished;
        for (const QString& p : b.previous) settlePrevious(parent, name, p, leftOver);
        removeLoneMarks(parent, name, leftOver);
    } else if (b.previous.size() == 1) {
        // No one complete copy: the previous folder comes back.
        if (const QString why = putBack(b.previous.first()); !why.isEmpty())
            return done(InterruptedCopy::Failed, why);
        result = InterruptedCopy::Undone;
        for (const QString& p : b.copies) discard(parent, name, p, leftOver);
    } else if (!b.copies.isEmpty() || !b.previous.isEmpty() || !b.unknown.isEmpty()) {
        // More than one candidate, or none known whole: left for a person
        // to decide.
        return done(InterruptedCopy::Failed);
    }
    // What a power cut keeps of the removals, the next start removes again.
    if (!syncPath(parent)) leftOver << unflushedNote(parent, errno);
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
