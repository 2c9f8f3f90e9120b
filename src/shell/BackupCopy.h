// The folder copy of the shutdown copy, the backup and the recovery.
//
// copyFolderOver(source, dest) copies a folder tree over another: files of
// the source overwrite the files of the same name, files and folders found
// only in the destination stay, a destination that does not exist is
// created.
//
// The result is never built in place. A staging folder beside the
// destination (owner-only, 0700) first receives the destination's current
// contents, then the source copied over them; only when that is complete
// (every file written and flushed to disk) is it swapped in by renames: the
// destination is renamed aside, the staging folder takes its name, and the
// previous destination is removed only after that has succeeded. Any
// failure removes the staging folder and leaves the destination exactly as
// it was.
//
// The complete copy is renamed from .<name>.staging-* to .<name>.ready-*
// before the swap, so a start after a crash can tell a complete copy from
// an unfinished one (finishInterruptedCopy).
//
// Symbolic links are never followed: a link inside the source is not
// copied, a link already inside the destination is kept as the same link,
// and a source or destination that is itself a link is refused. Anything
// that is neither a file, a folder nor a link (pipes, devices) is skipped.
#pragma once

#include <QString>

struct FolderCopyResult {
    bool ok = false;
    QString error; // what failed, for the log; empty on success
    explicit operator bool() const { return ok; }
};

FolderCopyResult copyFolderOver(const QString& source, const QString& dest);

enum class InterruptedCopy {
    None,     // nothing was interrupted (left-over unfinished copies are removed)
    Finished, // the destination was missing: the complete copy was moved in
    Undone,   // the destination was missing, no complete copy: the previous folder came back
    Discarded, // the destination was never replaced: the copy begun was removed
    Failed,   // the destination is missing and could not be restored here
};

// Finishes or undoes a copy over `parent`/`name` that a crash interrupted,
// and removes unfinished copies and left-over previous folders. Run before
// anything looks at such a folder: at start-up (the data and backup folders
// of the drive, and the backup on every other drive), and before a backup
// to or a recovery from another drive.
InterruptedCopy finishInterruptedCopy(const QString& parent, const QString& name);

// What the user is told of that outcome for `parent`/`name`; empty for None.
QString interruptedCopyMessage(InterruptedCopy outcome, const QString& parent, const QString& name);
