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
// (every file written and flushed to disk) is it swapped in: the complete
// copy and the destination exchange their names in one step (so the
// destination is never missing), and the previous destination is removed
// only after that has succeeded. On a file system without that exchange the
// destination is renamed aside and the copy takes its name. Any
// failure removes the staging folder and leaves the destination exactly as
// it was.
//
// The complete copy is renamed from .<name>.staging-* to .<name>.ready-*
// before the swap, so a start after a crash can tell a complete copy from
// an unfinished one (finishInterruptedCopy).
//
// The source and the destination are taken as the system resolves them: a
// source that is a link to a folder is copied from that folder, and a
// destination that is a link has the folder it leads to replaced (the copy
// built beside that folder, the link left as it is), as every save follows
// links. Inside the source, links are never followed: a link there is not
// copied, and a link already inside the destination is kept as the same
// link. Anything that is neither a file, a folder nor a link (pipes,
// devices) is skipped.
#pragma once

#include <QString>

#include <functional>

struct FolderCopyResult {
    bool ok = false;
    QString error; // why it failed (naming the file and the system's reason), as the clerk is told; empty on success
    explicit operator bool() const { return ok; }
};

// Run on the complete copy (its path) just before it takes the
// destination's place; a text it returns refuses the swap for that reason
// (the copy is removed, the destination stays as it was).
using BeforeSwap = std::function<QString(const QString& copy)>;

FolderCopyResult copyFolderOver(const QString& source, const QString& dest, const BeforeSwap& beforeSwap = {});

// `message` shown to the clerk with the reason a copy failed.
QString withCopyFailure(const QString& message, const FolderCopyResult& result);

enum class InterruptedCopy {
    None,     // nothing was interrupted (left-over unfinished copies are removed)
    Finished, // the destination was missing: the complete copy was moved in
    Undone,   // the destination was missing, no complete copy: the previous folder came back
    Discarded, // the destination was never replaced: the copy begun was removed
    Failed,   // the destination is missing and could not be restored here
};

// Finishes or undoes a copy over `parent`/`name` that a crash interrupted,
// and removes unfinished copies and left-over previous folders (beside the
// folder a link in its place leads to, where copyFolderOver made them). Run before
// anything looks at such a folder: at start-up (the data and backup folders
// of the drive, and the backup on every other drive), and before a backup
// to or a recovery from another drive.
InterruptedCopy finishInterruptedCopy(const QString& parent, const QString& name);

// What the user is told of that outcome for `parent`/`name`; empty for None.
QString interruptedCopyMessage(InterruptedCopy outcome, const QString& parent, const QString& name);
