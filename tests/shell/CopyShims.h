// This test program's own fsync, rename and renameat2, which the program's
// code calls in place of the system's: each made as the system makes it,
// with what a test asks for around it (a failing disk, a file system
// without the one-step exchange, a look at a folder after each rename).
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

// While set, run first on every rename (its paths, and renameat2's flags,
// RENAME_EXCHANGE for the one-step exchange): an error it returns fails
// that rename, nothing renamed.
extern std::function<int(const QString& from, const QString& to, unsigned flags)> beforeRename;

// While set, run first on every unlink (its path): an error it returns
// fails that unlink, nothing removed.
extern std::function<int(const QString& path)> beforeUnlink;

// While set, whether this folder was there after each rename the program
// made (thereAfterRenames()).
extern QString watchedFolder;
QList<bool>& thereAfterRenames();

// With LUMORA_TEST_NO_EXCHANGE set (a child of a test), or while this is
// set, the one-step exchange fails as on a file system without it (EINVAL)
// and nothing is renamed.
extern bool noExchange;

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
