/*
 * Defines functions under the C library's own names, so that calls from code linked into the test
 * program land here, where the test's hooks and the armed faults decide whether the call goes on.
 * The real call is then made through syscall with its number, which does not come back to these
 * functions. An error from a hook or a fault becomes -1 with errno set, and the system is not
 * asked. Renames meet in renameCall; the other shims consult before(), which asks beforeCall first
 * and the faults second. armFaults fills the fault list from the environment, so it has to run
 * ahead of the steps to be counted.
 */
#include "CopyShims.h"

#include "CrashRun.h"

#include <QDir>
#include <QFile>

#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>
#include <vector>

namespace copyShims {

bool recordingSyncs = false;
QStringList& syncs()
{
    static QStringList s;
    return s;
}
std::function<int(const QString& path)> beforeSync;
std::function<int(const QString& from, const QString& to, unsigned flags)> beforeRename;
std::function<int(const QString& path)> beforeUnlink;
std::function<int(const QString& call, const QString& path)> beforeCall;
QString watchedFolder;
QList<bool>& thereAfterRenames()
{
    static QList<bool> t;
    return t;
}
bool noExchange = false;

} // namespace copyShims

using namespace copyShims;

namespace {

// ---- The faults of a child, armed from its parent's words

struct Fault {
    QStringList calls;
    // Both ends are included: 2 and 3 let the first call pass and fall on the second and third.
    int first = 0, last = 0; // the calls, counted from 1, it falls on
    enum { Kill, Fail, Hold } kind = Fail;
    int error = 0;
    // Each fault keeps its own count, one total over all the names in its list.
    int counted = 0;
};
std::vector<Fault>& faults()
{
    // Built on first use, so a shim called while another file's statics are still being set up
    // finds a constructed vector.
    static std::vector<Fault> f;
    return f;
}
QStringList& faultFolders()
{
    static QStringList f;
    return f;
}

// renameCall reports itself as "rename" whichever function was called, so a fault listing
// "renameat2" would match nothing without this.
QString callName(const QString& call)
{
    return call == QLatin1String("renameat") || call == QLatin1String("renameat2") ? QStringLiteral("rename") : call;
}

// "<calls>", "<fault>" (strace's words: signal=KILL, error=EIO,
// delay_enter=<time>, which holds the call back until the parent lets it
// go, whatever the time says) and "<n>" or "<first>..<last>".
bool addFault(const QString& calls, const QString& fault, const QString& when)
{
    Fault f;
    for (const QString& c : calls.split(u',', Qt::SkipEmptyParts)) f.calls << callName(c.trimmed());
    // "3..5" gives first 3 and last 5, and "4" gives 4 for both. Text that is no number becomes 0,
    // which the range check below refuses.
    const QStringList range = when.split(QStringLiteral(".."));
    f.first = range.value(0).toInt();
    f.last = range.size() > 1 ? range.value(1).toInt() : f.first;
    if (fault == QLatin1String("signal=KILL")) {
        f.kind = Fault::Kill;
    } else if (fault.startsWith(QLatin1String("delay_enter="))) {
        f.kind = Fault::Hold;
    } else if (fault == QLatin1String("error=EIO")) {
        f.error = EIO;
    } else if (fault == QLatin1String("error=ENOSPC")) {
        f.error = ENOSPC;
    } else {
        return false;
    }
    if (f.calls.isEmpty() || f.first < 1 || f.last < f.first) return false;
    faults().push_back(f);
    return true;
}

bool insideFaultFolder(const QString& path)
{
    // The added slash keeps a sibling out: "/t/ab" is not inside "/t/a". An empty path, from a
    // descriptor that could not be resolved, is inside no folder.
    for (const QString& folder : faultFolders())
        if (path == folder || path.startsWith(folder + "/")) return true;
    return false;
}

// What an armed fault does to this call: 0, or the error it fails with (a
// kill never returns).
int armedFault(const char* call, const QString& path)
{
    if (faults().empty() || !insideFaultFolder(path)) return 0;
    int error = 0;
    for (Fault& f : faults()) {
        if (!f.calls.contains(QLatin1String(call))) continue;
        // Counted only after the name matched. For the calls "openat,fstat" and the range 2..2, an
        // openat followed by an fstat counts 1 and 2, so the fault falls on the fstat.
        const int n = ++f.counted;
        if (n < f.first || n > f.last) continue;
        switch (f.kind) {
        // The signal comes before the system call is made, so the disk holds the earlier steps and
        // not this one.
        case Fault::Kill: ::kill(::getpid(), SIGKILL); break;
        case Fault::Hold: holdUntilReleased(); break;
        case Fault::Fail:
            // The first fault's error wins, but the loop goes on so that later faults still count
            // this call.
            if (error == 0) error = f.error;
            break;
        }
    }
    return error;
}

// The path of what `fd` is open on.
QString pathOf(int fd)
{
    char link[64];
    std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
    char path[PATH_MAX];
    // The system's own call: the program's reading of links is shimmed below.
    const ssize_t n = static_cast<ssize_t>(::syscall(SYS_readlinkat, AT_FDCWD, link, path, sizeof path));
    // readlinkat writes no terminating zero, so the length has to come from n.
    return n > 0 ? QFile::decodeName(QByteArray(path, int(n))) : QString();
}

// The path of `name` in the folder open as `at` ("." the folder itself).
QString pathAt(int at, const char* name)
{
    const QString n = QFile::decodeName(name);
    if (n.startsWith(u'/')) return n;
    // With `at` open on "/t/x", the name "./a" gives "/t/x/a". The cleaning works on the text
    // alone and follows no link, so a link is reported under its own path.
    return QDir::cleanPath((at == AT_FDCWD ? QDir::currentPath() : pathOf(at)) + "/" + n);
}

// Spares the shims the work of resolving paths when nobody would look at them.
bool watching() { return beforeCall || !faults().empty(); }

// Run before every call shimmed here: the test's hook, then a fault armed.
// 0, or the error the call fails with. A hook's own calls pass as they are.
int before(const char* call, const QString& path)
{
    // A hook may open or stat files itself, which would lead back here without end. The flag is
    // per thread, so other threads' calls are still seen meanwhile.
    thread_local bool inside = false;
    if (inside) return 0;
    inside = true;
    int err = beforeCall ? beforeCall(QLatin1String(call), path) : 0;
    // A call the hook has already failed does not reach the faults and is not counted by them.
    if (err == 0) err = armedFault(call, path);
    inside = false;
    return err;
}

int failed(int err)
{
    errno = err;
    return -1;
}

int renameCall(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    // Read once, at the first rename: setting the variable later in the same process changes
    // nothing.
    static const bool childWithoutExchange = qEnvironmentVariableIsSet("LUMORA_TEST_NO_EXCHANGE");
    // The exchange a file system lacks is never made, nor counted.
    if ((flags & RENAME_EXCHANGE) && (noExchange || childWithoutExchange)) return failed(EINVAL);
    // Faults match on the source path only. beforeCall hears of renames just when a fault is
    // armed; beforeRename is the hook meant for them.
    if (!faults().empty())
        if (const int err = before("rename", pathAt(fromDir, from)); err != 0) return failed(err);
    if (beforeRename)
        if (const int err = beforeRename(pathAt(fromDir, from), pathAt(toDir, to), flags); err != 0)
            return failed(err);
    const int rc = static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    // The look at the watched folder may change errno, so the rename's own value is kept and put
    // back for the caller.
    const int err = errno;
    if (!watchedFolder.isEmpty()) thereAfterRenames() << QFileInfo::exists(watchedFolder);
    errno = err;
    return rc;
}

} // namespace

bool copyShims::armFaults()
{
    const QString dir = crashChildDir();
    const QString when = qEnvironmentVariable("LUMORA_CRASH_RENAME");
    const QString fault = qEnvironmentVariable("LUMORA_CRASH_FAULT");
    const QString calls = qEnvironmentVariable("LUMORA_CRASH_CALLS");
    if (dir.isEmpty() || !addFault(calls, fault, when)) return false;
    // A second fault on other calls: "<calls>:<fault>:when=<n>".
    const QStringList also = qEnvironmentVariable("LUMORA_CRASH_ALSO").split(u':');
    // "unlinkat:error=EIO:when=2" splits into three parts, and mid(5) leaves "2". An unset
    // variable gives a single empty part and adds no second fault.
    if (also.size() == 3 && also[2].startsWith(QLatin1String("when=")) && !addFault(also[0], also[1], also[2].mid(5)))
        return false;
    // Both spellings are needed: a descriptor's path comes from the kernel with links resolved,
    // while a path passed by name stays as the program wrote it.
    faultFolders() = QStringList{QDir::cleanPath(dir), QFileInfo(dir).canonicalFilePath()};
    faultFolders().removeDuplicates();
    // Created last, so the file is there only once the faults and their folders are set.
    QFile armed(dir + "/armed");
    return armed.open(QIODevice::WriteOnly);
}

extern "C" int fsync(int fd)
{
    if (recordingSyncs || beforeSync || watching()) {
        const QString named = pathOf(fd);
        // Recorded ahead of the hooks, so a flush they go on to fail is listed too.
        if (recordingSyncs && !named.isEmpty()) syncs() << named;
        if (beforeSync)
            if (const int err = beforeSync(named); err != 0) return failed(err);
        if (const int err = before("fsync", named); err != 0) return failed(err);
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

extern "C" int rename(const char* from, const char* to) { return renameCall(AT_FDCWD, from, AT_FDCWD, to, 0); }

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    return renameCall(fromDir, from, toDir, to, flags);
}

extern "C" int unlink(const char* path)
{
    if (beforeUnlink)
        if (const int err = beforeUnlink(QFile::decodeName(path)); err != 0) return failed(err);
    if (watching())
        if (const int err = before("unlink", pathAt(AT_FDCWD, path)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_unlink, path));
}

extern "C" int unlinkat(int at, const char* path, int flags)
{
    // With AT_REMOVEDIR the call removes a folder, which is not beforeUnlink's business; the
    // general hook below still sees it.
    if (beforeUnlink && !(flags & AT_REMOVEDIR))
        if (const int err = beforeUnlink(pathAt(at, path)); err != 0) return failed(err);
    if (watching())
        if (const int err = before("unlinkat", pathAt(at, path)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_unlinkat, at, path, flags));
}

extern "C" int rmdir(const char* path)
{
    if (watching())
        if (const int err = before("rmdir", pathAt(AT_FDCWD, path)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_rmdir, path));
}

extern "C" int mkdirat(int at, const char* path, mode_t mode)
{
    // The folder does not exist yet, so its path is put together from the parent's descriptor and
    // the name.
    if (watching())
        if (const int err = before("mkdirat", pathAt(at, path)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_mkdirat, at, path, mode));
}

extern "C" int openat(int at, const char* path, int flags, ...)
{
    mode_t mode = 0;
    if (flags & (O_CREAT | O_TMPFILE)) {
        va_list args;
        va_start(args, flags);
        mode = static_cast<mode_t>(va_arg(args, int));
        va_end(args);
    }
    if (watching())
        if (const int err = before("openat", pathAt(at, path)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_openat, at, path, flags, mode));
}

extern "C" int fstat(int fd, struct stat* st)
{
    if (watching())
        if (const int err = before("fstat", pathOf(fd)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_fstat, fd, st));
}

extern "C" int fstatat(int at, const char* path, struct stat* st, int flags)
{
    // An empty path (AT_EMPTY_PATH) looks at the descriptor itself.
    if (watching())
        if (const int err = before("fstatat", *path ? pathAt(at, path) : pathOf(at)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_newfstatat, at, path, st, flags));
}

extern "C" int futimens(int fd, const struct timespec times[2])
{
    if (watching())
        if (const int err = before("futimens", pathOf(fd)); err != 0) return failed(err);
    // Given a null path, Linux's utimensat sets the times of the descriptor itself, which is what
    // futimens promises.
    return static_cast<int>(::syscall(SYS_utimensat, fd, nullptr, times, 0));
}

extern "C" ssize_t readlink(const char* path, char* buffer, size_t size)
{
    if (watching())
        if (const int err = before("readlink", pathAt(AT_FDCWD, path)); err != 0) return failed(err);
    return static_cast<ssize_t>(::syscall(SYS_readlinkat, AT_FDCWD, path, buffer, size));
}

extern "C" int flock(int fd, int operation)
{
    // Asked before the lock is tried, so a failure here leaves the lock as it was.
    if (watching())
        if (const int err = before("flock", pathOf(fd)); err != 0) return failed(err);
    return static_cast<int>(::syscall(SYS_flock, fd, operation));
}
