// This test program's own versions of the system calls the copy, the
// start and the drive lock make (fsync, rename and renameat2, unlink,
// unlinkat, rmdir, mkdirat, openat, fstat, fstatat, futimens, flock, and
// the reading of a link, readlink, as the program makes it: the C
// library's own resolving of a path, realpath, reads links unseen), which
// the program's code calls in place of the system's: each made as the
// system makes it, with what a test asks for around it (a failing disk, a
// file system without the one-step exchange, a look that fails, a look at a
// folder after each rename).
//
// A child process of a test (CrashRun.h) is killed, failed, or held back
// until the parent lets it go (holdUntilReleased), at the n-th of the calls
// the parent names (armFaults), counting only the
// calls on paths inside the child's folder: what another thread or the
// sanitizer does in the meantime is never counted nor failed, so the fault
// falls on the same step of the copy however loaded the machine is.
#pragma once

#include <QFileInfo>
#include <QList>
#include <QString>
#include <QStringList>

#include <cerrno>
#include <functional>

namespace copyShims {

// While set, the files and folders flushed to disk, by their paths, in
// order (syncs()).
extern bool recordingSyncs;
QStringList& syncs();
// While set, run first on the path of every flush: an error it returns
// fails that flush (a failing disk), nothing flushed.
extern std::function<int(const QString& path)> beforeSync;

// While set, run first on every rename (its paths, a name in a folder open
// as a descriptor by that folder's path, and renameat2's flags,
// RENAME_EXCHANGE for the one-step exchange): an error it returns fails
// that rename, nothing renamed.
extern std::function<int(const QString& from, const QString& to, unsigned flags)> beforeRename;

// While set, run first on every unlink of a file, by unlink or unlinkat (its
// path): an error it returns fails that unlink, nothing removed.
extern std::function<int(const QString& path)> beforeUnlink;

// While set, run first on every other call above (its name: "openat",
// "fstat", "fstatat", "mkdirat", "futimens", "unlinkat", "rmdir", "flock",
// "readlink";
// and the path it acts on, a descriptor's by the folder or file it is
// open on): an error it returns fails that call, nothing done.
extern std::function<int(const QString& call, const QString& path)> beforeCall;

// While set, whether this folder was there after each rename the program
// made (thereAfterRenames()).
extern QString watchedFolder;
QList<bool>& thereAfterRenames();

// With LUMORA_TEST_NO_EXCHANGE set (a child of a test), or while this is
// set, the one-step exchange fails as on a file system without it (EINVAL)
// and nothing is renamed.
extern bool noExchange;

// In a child of a test (crashChildDir() set): arms the fault the parent
// gave (runCrashChild's `callNo`, `fault`, `calls` and
// "LUMORA_CRASH_ALSO=<calls>:<fault>:when=<n>"), counting from now on only
// the calls on paths inside crashChildDir(); "rename", "renameat" and
// "renameat2" name every rename alike. Tells the parent it is armed.
bool armFaults();

} // namespace copyShims

// Fails (EIO) the flushes of `folder` whose numbers (counted from 1) are in
// `failing`, until the end of the scope.
struct FailingFlushes {
    FailingFlushes(const QString& folder, QList<int> failing)
    {
        copyShims::beforeSync = [real = QFileInfo(folder).canonicalFilePath(), failing,
                                 n = 0](const QString& path) mutable {
            return path == real && failing.contains(++n) ? EIO : 0;
        };
    }
    ~FailingFlushes() { copyShims::beforeSync = nullptr; }
    FailingFlushes(const FailingFlushes&) = delete;
    FailingFlushes& operator=(const FailingFlushes&) = delete;
};

// Fails `call` (beforeCall's names) with `error` on the paths `path` holds
// for (the first `times` of them; all when 0), until the end of the scope.
struct FailingCalls {
    FailingCalls(const QString& call, std::function<bool(const QString& path)> path, int error, int times = 0)
    {
        copyShims::beforeCall = [=, n = 0](const QString& c, const QString& p) mutable {
            if (c != call || !path(p) || (times > 0 && n >= times)) return 0;
            ++n;
            return error;
        };
    }
    ~FailingCalls() { copyShims::beforeCall = nullptr; }
    FailingCalls(const FailingCalls&) = delete;
    FailingCalls& operator=(const FailingCalls&) = delete;
};
