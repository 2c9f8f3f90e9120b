#include "BackupCopy.h"

#include "AtomicSave.h"
#include "CopyFolders.h"
#include "FilePlace.h"
#include "SystemReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStringList>

#include <cerrno>
#include <climits>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace copyFolders;

namespace {

QByteArray enc(const QString& path) { return QFile::encodeName(path); }

// Copies one regular file (never through a link) to the new file `name` in
// the folder open as `at` (its path `dst`, as the clerk is told of it),
// keeping its permission bits and times, and flushes it to disk before
// reporting success.
bool copyFile(const QString& src, int at, const QByteArray& name, const QString& dst, QString& error)
{
    const Descriptor in(::open(enc(src).constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC));
    if (in.get() < 0) {
        error = sysError(QStringLiteral("%1 を開けません"), src);
        return false;
    }
    struct stat st {};
    if (::fstat(in.get(), &st) != 0) {
        error = sysError(QStringLiteral("%1 を読めません"), src);
        return false;
    }
    if (!S_ISREG(st.st_mode)) {
        error = QStringLiteral("%1 は普通のファイルではありません").arg(shown(src));
        return false;
    }
    Descriptor out(::openat(at, name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, st.st_mode & 0777));
    if (out.get() < 0) {
        error = sysError(QStringLiteral("%1 を作れません"), dst);
        return false;
    }
    char buf[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(in.get(), buf, sizeof buf);
        if (n == 0) break;
        if (n < 0) {
            if (errno == EINTR) continue;
            error = sysError(QStringLiteral("%1 を読めません"), src);
            return false;
        }
        for (ssize_t done = 0; done < n;) {
            const ssize_t w = ::write(out.get(), buf + done, static_cast<size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR) continue;
                error = sysError(QStringLiteral("%1 に書き込めません"), dst);
                return false;
            }
            done += w;
        }
    }
    const struct timespec times[2] = {st.st_atim, st.st_mtim};
    if (::futimens(out.get(), times) != 0) {
        error = sysError(QStringLiteral("%1 の日時を元のファイルと同じにできません"), dst);
        return false;
    }
    if (::fsync(out.get()) != 0) {
        error = sysError(QStringLiteral("%1 をディスクに書き出せません"), dst);
        return false;
    }
    if (::close(out.release()) != 0) {
        error = sysError(QStringLiteral("%1 に書き込めません"), dst);
        return false;
    }
    return true;
}

// The destination's folder, file or link `d` that a copy is to replace (a
// file or a link there), removed from the folder open as `at`, with the
// reason it could not be.
bool removeToReplace(int at, const QByteArray& name, const QString& d, QString& error)
{
    if (::unlinkat(at, name.constData(), 0) == 0) return true;
    error = sysError(QStringLiteral("%1 を置き換えられません"), d);
    return false;
}

bool copyTree(const QString& src, int at, const QString& dst, bool keepLinks, QString& error);

// The folder `s` copied as `name` into the folder open as `at` (its path
// `d`; `kd` what lies there now): made there when missing, filled, then its
// own entries flushed to disk like the files themselves (its entry in the
// folder above is made so when that folder is, once all of it is copied).
bool copySubfolder(const QString& s, int at, const QByteArray& name, const QString& d, Kind kd, bool keepLinks,
                   QString& error)
{
    if (kd == Kind::Missing) {
        if (const int err = makeFolderAt(at, QFile::decodeName(name)); err != 0) {
            error = sysErrorOf(QStringLiteral("%1 を作れません"), d, err);
            return false;
        }
    } else if (kd != Kind::Folder) {
        error = QStringLiteral("コピー先の %1 がファイルのため、同じ名前のフォルダをコピーできません").arg(shown(d));
        return false;
    }
    const Descriptor sub(::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (sub.get() < 0) {
        error = sysError(QStringLiteral("%1 を開けません"), d);
        return false;
    }
    if (!copyTree(s, sub.get(), d, keepLinks, error)) return false;
    if (::fsync(sub.get()) != 0) {
        error = sysError(QStringLiteral("%1 をディスクに書き出せません"), d);
        return false;
    }
    return true;
}

// The link `s` made again, as the same link, as `name` in the folder open
// as `at` (its path `d`; `kd` what lies there now).
bool copyLink(const QString& s, int at, const QByteArray& name, const QString& d, Kind kd, QString& error)
{
    QByteArray target(PATH_MAX, '\0');
    const ssize_t n = ::readlink(enc(s).constData(), target.data(), static_cast<size_t>(target.size()));
    if (n < 0 || n >= target.size()) {
        error = sysError(QStringLiteral("リンク %1 を読めません"), s);
        return false;
    }
    target.truncate(n);
    if (kd == Kind::Folder) {
        error = QStringLiteral("コピー先の %1 がフォルダのため、同じ名前のリンクをコピーできません").arg(shown(d));
        return false;
    }
    if (kd != Kind::Missing && !removeToReplace(at, name, d, error)) return false;
    if (::symlinkat(target.constData(), at, name.constData()) != 0) {
        error = sysError(QStringLiteral("リンク %1 を作れません"), d);
        return false;
    }
    return true;
}

// Copies the contents of folder `src` into the folder open as `at` (its
// path `dst`, as the clerk is told of it): everything is made from that
// folder, never by a path. keepLinks: recreate links found in `src` as the
// same links (used for the destination's own contents); otherwise links
// are left out. Every file is flushed to disk, and every folder made below
// `dst` too once it is filled (the caller flushes `dst`).
bool copyTree(const QString& src, int at, const QString& dst, bool keepLinks, QString& error)
{
    QStringList names;
    if (const int err = namesIn(src, names); err != 0) {
        error = sysErrorOf(QStringLiteral("フォルダ %1 の中を読めません"), src, err);
        return false;
    }
    for (const QString& name : names) {
        // What an unfinished save of the program left (its temporary files,
        // its commit record) is no data, nor is a copy's mark.
        if (isOwnSaveFileName(name) || isCopyMark(name)) continue;
        const QString s = src + "/" + name;
        const QString d = dst + "/" + name;
        const QByteArray n = enc(name);
        const Kind ks = kindOf(s);
        if (ks == Kind::Error) {
            error = sysError(QStringLiteral("%1 を読めません"), s);
            return false;
        }
        const Kind kd = (ks == Kind::Missing || ks == Kind::Other) ? Kind::Missing : kindAt(at, name);
        if (kd == Kind::Error) {
            error = sysError(QStringLiteral("%1 を読めません"), d);
            return false;
        }
        bool ok = true;
        switch (ks) {
        case Kind::Folder: ok = copySubfolder(s, at, n, d, kd, keepLinks, error); break;
        case Kind::File:
            if (kd == Kind::Folder) {
                error = QStringLiteral("コピー先の %1 がフォルダのため、同じ名前のファイルをコピーできません").arg(shown(d));
                return false;
            }
            ok = (kd == Kind::Missing || removeToReplace(at, n, d, error)) && copyFile(s, at, n, d, error);
            break;
        case Kind::Link: ok = !keepLinks || copyLink(s, at, n, d, kd, error); break;
        case Kind::Missing: // vanished while copying
        case Kind::Other:   // pipes, sockets, devices: never opened
        case Kind::Error: break;
        }
        if (!ok) return false;
    }
    return true;
}

bool inside(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder.endsWith('/') ? folder : folder + "/");
}

// Removes the empty folder `making` (a copy began to make it) from the
// folder open as `parent` (its path `parentPath`); one that stays is noted
// in `left`.
void removeMaking(int parent, const QString& parentPath, const QString& making, LeftOver& left)
{
    if (::unlinkat(parent, enc(making).constData(), AT_REMOVEDIR) != 0 && errno != ENOENT)
        left.folders << leftFolderNote(parentPath + "/" + making, errno);
}

// Folders a copy over parent/name began to make and a crash left empty,
// under the name no start looks at: each removed once it is held here (a
// copy that is making one this instant holds it, or tries another name).
// One that cannot be looked at is named.
void removeLeftMakings(int parent, const QString& parentPath, const QString& name, LeftOver& left)
{
    QStringList names;
    if (const int err = namesAt(parent, names); err != 0) {
        left.notes << unlistedNote(parentPath, err);
        return;
    }
    for (const QString& n : names) {
        if (!n.startsWith(stem(name, kMaking))) continue;
        HeldFolder held;
        int err = 0;
        const Hold hold = holdFolder(parent, n, LOCK_EX, held, err);
        if (hold == Hold::Error) left.folders << unopenedNote(parentPath + "/" + n, err);
        if (hold != Hold::Taken) continue;
        QStringList contents;
        if (const int e = namesAt(held.fd(), contents); e != 0) left.folders << unopenedNote(parentPath + "/" + n, e);
        else if (contents.isEmpty()) removeMaking(parent, parentPath, n, left);
    }
}

// Six letters and digits, a copy's own.
QString newLetters()
{
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    QString x;
    for (int i = 0; i < 6; ++i) x += QLatin1Char(kLetters[QRandomGenerator::system()->bounded(62)]);
    return x;
}

// A new, empty, owner-only folder for a copy over parent/name, made in the
// destination's folder open as `parent` (its path `parentPath`) and held by
// this program from the moment any start could take it: made and locked
// under the making name, which no start looks at, and only then named
// staging. Its name, and its six letters in `x`. Empty (with the error)
// when none could be made; a folder begun goes again, or, where it will
// not, is noted in `left`.
QString makeStaging(int parent, const QString& parentPath, const QString& name, HeldFolder& held, QString& x,
                    QString& error, LeftOver& left)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        x = newLetters();
        const QString making = besideName(name, kMaking, x);
        FolderLeft begun;
        if (const int err = makeFolderAt(parent, making, {}, &begun); err != 0) {
            if (!begun.relative.isEmpty()) left.folders << leftFolderNote(parentPath + "/" + begun.relative, begun.error);
            if (err == EEXIST) continue; // something else under that name
            error = sysErrorOf(QStringLiteral("%1 にコピーを作るフォルダを作れません"), parentPath, err);
            return QString();
        }
        int err = 0;
        switch (holdFolder(parent, making, LOCK_EX, held, err)) {
        case Hold::Taken: break;
        case Hold::Held:
        case Hold::Gone: continue; // taken by a copy's tidying in the instant between: another name
        case Hold::Error:
            error = lookFailed(parentPath + "/" + making, err);
            removeMaking(parent, parentPath, making, left);
            return QString();
        }
        // Made here, or an empty one a crash left under that name (no start
        // looks at it): this copy's now. One holding anything is not.
        QStringList contents;
        if (const int e = namesAt(held.fd(), contents); e != 0 || !contents.isEmpty()) {
            held.release();
            if (e == 0) continue;
            error = lookFailed(parentPath + "/" + making, e);
            removeMaking(parent, parentPath, making, left);
            return QString();
        }
        const QString staging = besideName(name, kStaging, x);
        if (const int e = renameNoReplace(parent, making, staging); e != 0) {
            removeMaking(parent, parentPath, making, left);
            held.release();
            if (e == EEXIST) continue;
            error = sysErrorOf(QStringLiteral("コピーを作るフォルダに名前 %1 を付けられません"), parentPath + "/" + staging, e);
            return QString();
        }
        return staging;
    }
    error = QStringLiteral("%1 にコピーを作るフォルダを作れません").arg(shown(parentPath));
    return QString();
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
    QString openParent();
    QString holdSource();
    bool buildReadyCopy();
    bool markAndName();
    bool swapIn(const BeforeSwap& beforeSwap);
    bool moveIn();
    bool exchanged();
    bool twoRenames();
    bool putPreviousBack();
    void cleanUp();
    QString heldPlacesProblem() const;
    // A failure before the destination was touched: the copy goes.
    bool failBeforeSwap(const QString& why);
    // A step after the one that failed the copy, which failed too: its
    // reason is told beside the first.
    void alsoFailed(const QString& why)
    {
        if (!m_r.error.contains(why)) m_r.error += QStringLiteral("。") + why;
    }
    CopySite site() const { return {m_parent.get(), m_p.parent, m_p.name}; }
    QString copyPath() const { return site().pathOf(m_copy); }
    // The destination's folder flushed to disk: 0, or the reason.
    int flushParent() const { return site().flush(); }
    QString flushText(int error) const
    {
        return sysErrorOf(QStringLiteral("%1 をディスクに書き出せません"), m_p.parent, error);
    }
    void discardCopy()
    {
        if (m_copy != m_p.name) m_copy = discard(site(), m_copy, m_copyHold.fd(), m_left);
    }
    void tellWhereItStands();

    CopyHolds m_holds;
    CopyPlaces m_p;
    FolderCopyResult m_r;
    LeftOver m_left;
    Descriptor m_parent; // the destination's folder, opened once: every name of the copy is taken in it
    HeldFolder m_sourceHold, m_copyHold, m_destHold;
    QString m_copy;     // the name the copy bears now in the destination's folder
    QString m_x;        // its six letters
    QString m_previous; // the name of the previous destination while it is beside the copy in place
    bool m_swapBegun = false; // the destination was touched
};

FolderCopyResult FolderCopy::run(const QString& sourceIn, const QString& destIn, const BeforeSwap& beforeSwap)
{
    m_r.error = checkPlaces(sourceIn, destIn);
    if (m_r.error.isEmpty()) m_r.error = holdSource();
    if (!m_r.error.isEmpty()) return m_r;
    removeLeftMakings(m_parent.get(), m_p.parent, m_p.name, m_left);
    if (buildReadyCopy() && swapIn(beforeSwap)) cleanUp();
    m_r.ok = m_r.error.isEmpty();
    m_r.swapped = m_swapBegun;
    m_r.inPlace = m_copy == m_p.name;
    if (!m_r.ok && m_swapBegun) tellWhereItStands();
    m_r.leftOver = m_left.all();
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
    const ResolvedPath sourcePlace = place(sourceIn), destPlace = place(destIn);
    // A path the system could not follow: missing, or a look on the way
    // that failed (a link that cannot be read), told with its reason.
    auto unfollowed = [](const QString& path, int error, const QString& missing) {
        return error != ENOENT && error != ENOTDIR ? lookFailed(path, error) : missing.arg(shown(path));
    };
    if (!sourcePlace.found()) return unfollowed(sourceIn, sourcePlace.error, QStringLiteral("コピー元の %1 がありません"));
    if (!destPlace.found())
        return unfollowed(destIn, destPlace.error, QStringLiteral("コピー先の %1 を置くフォルダがありません"));
    m_p.source = sourcePlace.path;
    m_p.dest = destPlace.path;
    const QString& source = m_p.source;
    const QString& dest = m_p.dest;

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
    if (m_p.name.isEmpty()) return QStringLiteral("コピー先 %1 を置くフォルダがありません").arg(shown(dest));
    if (QString refused = openParent(); !refused.isEmpty()) return refused;
    const QString realSource = QFileInfo(source).canonicalFilePath();
    const QString realParent = QFileInfo(m_p.parent).canonicalFilePath();
    if (realSource.isEmpty()) return QStringLiteral("コピー元の %1 がありません").arg(shown(source));
    if (realParent.isEmpty()) return QStringLiteral("コピー先 %1 を置くフォルダがありません").arg(shown(dest));
    const QString realDest = realParent + (realParent.endsWith('/') ? "" : "/") + m_p.name;
    if (inside(realDest, realSource) || inside(realSource, realDest))
        return QStringLiteral("コピー元 %1 とコピー先 %2 が重なっています").arg(shown(source), shown(dest));
    return heldPlacesProblem();
}

// The destination's folder, opened once: the copy's folder is made in it,
// whatever takes its path meanwhile.
QString FolderCopy::openParent()
{
    m_parent.reset(::open(enc(m_p.parent).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (m_parent.get() >= 0) return QString();
    if (errno == ENOENT) return QStringLiteral("コピー先 %1 を置くフォルダがありません").arg(shown(m_p.dest));
    return sysError(QStringLiteral("コピー先を置くフォルダ %1 を開けません"), m_p.parent);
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
    int err = 0;
    switch (holdFolder(source, LOCK_SH, m_sourceHold, err)) {
    case Hold::Taken: break;
    case Hold::Held: return QStringLiteral("コピー元の %1 は、ほかの Lumora が使っています").arg(shown(source));
    case Hold::Gone: return QStringLiteral("コピー元の %1 がありません").arg(shown(source));
    case Hold::Error: return sysErrorOf(QStringLiteral("コピー元の %1 を開けません"), source, err);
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
    m_copy = makeStaging(m_parent.get(), m_p.parent, m_p.name, m_copyHold, m_x, error, m_left);
    if (m_copy.isEmpty()) {
        m_r.error = error;
        return false;
    }
    const int copy = m_copyHold.fd();
    const QString path = copyPath();
    const bool built = (m_p.destKind == Kind::Missing || copyTree(m_p.dest, copy, path, true, error))
                       && copyTree(m_p.source, copy, path, false, error);
    // What failed in the copy is named where it stands for the clerk: in
    // the destination.
    if (!built) return failBeforeSwap(error.replace(shown(path), shown(m_p.dest)));
    return markAndName();
}

// The mark tells this copy from the folder it replaces, whichever name
// either bears; the copy is on disk before it is named ready.
bool FolderCopy::markAndName()
{
    const QString mark = copyPath() + "/" + markName(m_x);
    const int fd = ::openat(m_copyHold.fd(), enc(markName(m_x)).constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) return failBeforeSwap(sysError(QStringLiteral("%1 を作れません"), mark));
    if (::close(fd) != 0) return failBeforeSwap(sysError(QStringLiteral("%1 を作れません"), mark));
    if (::fsync(m_copyHold.fd()) != 0)
        return failBeforeSwap(sysError(QStringLiteral("%1 をディスクに書き出せません"), copyPath()));

    const QString ready = besideName(m_p.name, kReady, m_x);
    const int err = renameNoReplace(m_parent.get(), m_copy, ready);
    if (err == EEXIST)
        return failBeforeSwap(QStringLiteral("コピーに完了の名前 %1 を付けられません（その名前のものが既にあります）")
                                  .arg(shown(site().pathOf(ready))));
    if (err != 0)
        return failBeforeSwap(sysErrorOf(QStringLiteral("コピーに完了の名前 %1 を付けられません"), site().pathOf(ready), err));
    m_copy = ready;
    if (const int flush = flushParent(); flush != 0) return failBeforeSwap(flushText(flush));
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
// folder back in its place where it can. Every rename is made in the
// destination's folder held open, and a step that fails after the copy has
// failed is told beside the first reason.
bool FolderCopy::swapIn(const BeforeSwap& beforeSwap)
{
    if (beforeSwap) {
        const QString refused = beforeSwap(copyPath(), m_copyHold.fd());
        if (!refused.isEmpty()) return failBeforeSwap(refused);
    }
    const QString& dest = m_p.dest;
    if (m_p.destKind == Kind::Folder && !m_holds.destination) {
        int err = 0;
        switch (holdFolder(m_parent.get(), m_p.name, LOCK_EX, m_destHold, err)) {
        case Hold::Taken: break;
        case Hold::Held:
            return failBeforeSwap(QStringLiteral("コピー先の %1 は、ほかの Lumora が使っています").arg(shown(dest)));
        case Hold::Gone: return failBeforeSwap(QStringLiteral("コピー先の %1 が途中でなくなりました").arg(shown(dest)));
        case Hold::Error: return failBeforeSwap(sysErrorOf(QStringLiteral("コピー先の %1 を開けません"), dest, err));
        }
    }
    if (const QString problem = heldPlacesProblem(); !problem.isEmpty()) return failBeforeSwap(problem);
    if (m_p.destKind == Kind::Missing) return moveIn();
    const int at = m_parent.get();
    if (::renameat2(at, enc(m_copy).constData(), at, enc(m_p.name).constData(), RENAME_EXCHANGE) == 0)
        return exchanged();
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP)
        return failBeforeSwap(sysError(QStringLiteral("コピーを %1 に置けません"), dest));
    return twoRenames();
}

// No destination yet: the copy takes its name (never over a folder put
// there meanwhile).
bool FolderCopy::moveIn()
{
    if (const int err = renameNoReplace(m_parent.get(), m_copy, m_p.name); err != 0)
        return failBeforeSwap(sysErrorOf(QStringLiteral("コピーを %1 に置けません"), m_p.dest, err));
    m_swapBegun = true;
    m_copy = m_p.name;
    const int flush = flushParent();
    if (flush == 0) return true;
    m_r.error = flushText(flush); // the copy stands in place, not known to be on disk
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
    m_copy = m_p.name;
    const int flush = flushParent();
    if (flush == 0) return true;
    m_r.error = flushText(flush);
    // Back as they were; the copy goes only once that is on disk.
    const int at = m_parent.get();
    if (::renameat2(at, enc(ready).constData(), at, enc(m_p.name).constData(), RENAME_EXCHANGE) != 0) {
        alsoFailed(sysError(QStringLiteral("%1 を元の内容に戻せません"), m_p.dest)); // the copy stays in place
        return false;
    }
    m_copy = ready;
    m_previous.clear();
    if (const int again = flushParent(); again != 0) {
        alsoFailed(flushText(again)); // the copy stays beside
        return false;
    }
    discardCopy();
    return false;
}

// The previous folder back under the destination's name: whether it is
// there (a failure is told).
bool FolderCopy::putPreviousBack()
{
    if (const int err = renameNoReplace(m_parent.get(), m_previous, m_p.name); err != 0) {
        alsoFailed(QStringLiteral("%1 を %2 に戻せません（%3）")
                       .arg(shown(site().pathOf(m_previous)), shown(m_p.dest), systemReason(err)));
        return false;
    }
    m_previous.clear();
    return true;
}

// A file system without the exchange: the destination moves aside under
// the previous name, then the copy takes its name. Where a step fails, the
// previous folder goes back in the destination's place; the copy goes only
// once that is on disk, else it stays beside (tellWhereItStands).
bool FolderCopy::twoRenames()
{
    const QString& dest = m_p.dest;
    const int at = m_parent.get();
    const QString previous = besideName(m_p.name, kPrevious, m_x);
    if (const int err = renameNoReplace(at, m_p.name, previous); err != 0)
        return failBeforeSwap(sysErrorOf(QStringLiteral("%1 を別の名前に移せません"), dest, err));
    m_swapBegun = true;
    m_previous = previous;
    const QString ready = m_copy;
    if (const int err = renameNoReplace(at, ready, m_p.name); err != 0) {
        m_r.error = sysErrorOf(QStringLiteral("コピーを %1 に置けません"), dest, err);
        putPreviousBack();
        // The removal flushes the folder first: the previous folder's way
        // back too. (A previous folder that could not come back is put in
        // place by the next start, the copy gone.)
        discardCopy();
        return false;
    }
    m_copy = m_p.name;
    const int flush = flushParent();
    if (flush == 0) return true;
    m_r.error = flushText(flush);
    if (const int err = renameNoReplace(at, m_p.name, ready); err != 0) {
        alsoFailed(sysErrorOf(QStringLiteral("コピーを %1 から外せません"), dest, err)); // the copy stays in place
        return false;
    }
    m_copy = ready;
    if (!putPreviousBack()) {
        // Rather the copy in place than no folder at all.
        if (const int err = renameNoReplace(at, ready, m_p.name); err == 0) m_copy = m_p.name;
        else alsoFailed(sysErrorOf(QStringLiteral("コピーを %1 に置けません"), dest, err));
        return false;
    }
    if (const int again = flushParent(); again != 0) {
        alsoFailed(flushText(again)); // the copy stays beside
        return false;
    }
    discardCopy();
    return false;
}

// After a failure once the destination was touched: where the data now
// is, as the next start leaves it (`where`), and whether the destination
// holds what it held (`asItWas`), as the copy's own steps left them.
void FolderCopy::tellWhereItStands()
{
    const QString dest = shown(m_p.dest);
    const QString copy = shown(copyPath()), previous = shown(site().pathOf(m_previous));
    // A complete copy beside the destination (a copy under the removing name
    // that stayed is named among the folders left).
    const bool copyBeside = !m_copy.isEmpty() && !m_r.inPlace && m_copy.startsWith(stem(m_p.name, kReady));
    const bool previousBeside = !m_previous.isEmpty();
    // The previous folder never left the destination's name, or came back.
    const bool destThere = m_r.inPlace || !previousBeside;
    QString& where = m_r.where;
    if (m_r.inPlace) {
        where = QStringLiteral("%1 はコピーした内容になっています").arg(dest);
        if (previousBeside) where += QStringLiteral("（元の内容の %1 は、次の起動で消します）").arg(previous);
    } else if (destThere) {
        where = QStringLiteral("%1 は元の内容のままです").arg(dest);
        if (copyBeside) where += QStringLiteral("（コピーの %1 は、次の起動で消します）").arg(copy);
    } else if (copyBeside) {
        where = QStringLiteral("%1 はありません。コピーは %2 に、元の内容は %3 に残っていて、次の起動でコピーを %1 に置きます")
                    .arg(dest, copy, previous);
    } else {
        where = QStringLiteral("%1 はありません。元の内容は %2 に残っていて、次の起動で %1 に戻します").arg(dest, previous);
    }
    where += QStringLiteral("。");
    m_r.asItWas = destThere && !m_r.inPlace;
}

// The copy stands in place: the previous folder goes (a folder that stays
// is named to the clerk, the copy stands), then the copy's mark leaves the
// destination. The removal is flushed last: what a power cut keeps of it,
// the next start removes (said when the flush fails).
void FolderCopy::cleanUp()
{
    if (m_previous.isEmpty()) removeMark(m_copyHold.fd(), m_p.dest, m_x, m_left);
    else settlePrevious(site(), m_previous, m_destHold.fd(), m_copyHold.fd(), m_left);
    if (const int err = flushParent(); err != 0) m_left.notes << unflushedNote(m_p.parent, err);
}

} // namespace

FolderCopyResult copyFolderOver(const QString& source, const QString& dest, const BeforeSwap& beforeSwap,
                                CopyHolds holds)
{
    return FolderCopy(holds).run(source, dest, beforeSwap);
}

QString copyOutcomeMessage(const FolderCopyResult& result, const CopyOutcomeWords& words)
{
    auto either = [](const QString& first, const QString& second) { return first.isEmpty() ? second : first; };
    QString opening;
    if (result.ok) opening = words.done;
    else if (!result.swapped) opening = words.failed;
    else if (result.asItWas) opening = either(words.putBack, words.failed);
    else if (result.inPlace) opening = either(words.inPlace, words.failed);
    else opening = either(words.missing, words.failed);
    QStringList lines{opening};
    if (!result.ok && !result.error.isEmpty()) lines << QStringLiteral("原因：%1").arg(result.error);
    if (!result.ok && !result.where.isEmpty()) lines << result.where;
    lines << result.leftOver;
    if (!result.ok && !result.asItWas && !words.closing.isEmpty()) lines << words.closing;
    return lines.join(QStringLiteral("\r"));
}
