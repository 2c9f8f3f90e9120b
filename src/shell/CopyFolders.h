// What the folder copy (BackupCopy.cpp) and the finish of a copy a crash
// interrupted (CopyFinish.cpp) share: what lies at a path, the names a copy
// takes beside the folder it replaces, a folder held by the copy's lock,
// and the removal of a folder no longer wanted, with the notes the clerk
// reads of what could not go.
//
// A look that fails for any cause but "no such file" (an input/output
// error, a folder that may not be entered) is an error with its reason:
// never taken for a folder that is not there, nor for one another program
// holds.
#pragma once

#include <QString>
#include <QStringList>

#include <fcntl.h>

struct stat;

namespace copyFolders {

enum class Kind { Missing, File, Folder, Link, Other, Error };

QString shown(const QString& path);
// What failed (`what`, its %1 the path) with the system's reason for
// `error`, as the clerk is told.
QString sysErrorOf(const QString& what, const QString& path, int error);
// The same with the reason of the call that just failed (errno).
QString sysError(const QString& what, const QString& path);
// A look at `path` that failed for `error`, as the clerk is told.
QString lookFailed(const QString& path, int error);

// What lies at `name` in the folder open as `at` (AT_FDCWD: a path),
// without following a link there. At Error, errno is the reason.
Kind kindAt(int at, const QString& name, struct stat* out = nullptr);
inline Kind kindOf(const QString& path, struct stat* out = nullptr) { return kindAt(AT_FDCWD, path, out); }

// The names in folder `path`, sorted: 0, or the reason it could not be read.
int namesIn(const QString& path, QStringList& names);
// Flushes the folder at `path` to disk: 0, or the reason.
int syncPath(const QString& path);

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
inline constexpr char kMaking[] = "making";
inline constexpr char kStaging[] = "staging";
inline constexpr char kReady[] = "ready";
inline constexpr char kPrevious[] = "previous";
inline constexpr char kRemoving[] = "removing";

QString stem(const QString& name, const char* state);
QString besidePath(const QString& parent, const QString& name, const char* state, const QString& x);
// The six letters of a copy's folder (named by its `state`).
QString suffixOf(const QString& path, const QString& name, const char* state);
// The six letters of a copy's folder, whatever its state.
QString lettersOf(const QString& path);
QString markName(const QString& x);
// Whether `fileName` is a copy's mark (never copied, never data).
bool isCopyMark(const QString& fileName);
// The six letters of the mark `fileName`.
QString markLetters(const QString& fileName);
// What lies under the name of copy X's mark in `folder`: File when it
// holds the mark; Error (errno the reason) when the look failed.
Kind markIn(const QString& folder, const QString& x);

// Renames `from` to `to` unless something is there already: 0, or the
// reason (EEXIST when the name is taken).
int renameNoReplace(const QString& from, const QString& to);
// Removes a folder tree; links inside it are removed, never followed. 0, or
// the reason the first thing that stayed could not go.
int removeTree(const QString& path);

// ---- Notes of what is left, as the clerk is told of it

// A folder of a copy that is no longer wanted and could not be removed.
QString leftFolderNote(const QString& path, int error);
// What a copy or a start removed beside or inside `folder` and could not
// flush to disk: after a power cut it may be there again, and the next
// start removes it.
QString unflushedNote(const QString& folder, int error);
// A folder beside the destination that could not be looked at (opened,
// locked, listed): left as it is, and named at every start until it can be.
QString unopenedNote(const QString& path, int error);

// A folder whose contents could not be read, so that what a copy left
// there is not known.
QString unlistedNote(const QString& folder, int error);

// ---- The copy's hold on a folder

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
    void adopt(int fd);
    void release();

private:
    int m_fd = -1;
};

enum class Hold {
    Taken, // held here now
    Held,  // another program holds it (its lock says so)
    Gone,  // no folder under that name any more (or another one than was opened)
    Error, // it could not be opened, locked or looked at (the reason in `error`)
};

// Opens the folder `name` in the folder open as `at` (AT_FDCWD: a path),
// never through a link there, and locks it without waiting: `how` LOCK_EX
// (a copy's own folders, a destination replaced) or LOCK_SH (a source
// read). Taken only while that name still holds the folder locked: one
// renamed or removed by its holder in the meantime is Gone. `error` is the
// system's reason at Error.
Hold holdFolder(int at, const QString& name, int how, HeldFolder& out, int& error);
inline Hold holdFolder(const QString& path, int how, HeldFolder& out, int& error)
{
    return holdFolder(AT_FDCWD, path, how, out, error);
}

// ---- Removal

// Sets the folder at `path` of a copy over parent/name aside for its
// removal: renamed to the removing name in one step, and that flushed to
// disk, before anything inside it goes. Where the folder now is; `aside`
// tells whether it bears that name on disk (a failure is noted in
// `leftOver`).
QString setAside(const QString& parent, const QString& name, const QString& path, bool& aside, QStringList& leftOver);
// Removes the folder at `path` of a copy over parent/name that is no longer
// wanted: set aside for its removal first, and only once that is on disk
// are its entries removed. What stays is noted in `leftOver`, and its path
// returned; empty when it is gone.
QString discard(const QString& parent, const QString& name, const QString& path, QStringList& leftOver);
// Takes copy X's mark out of `folder` (the copy, once it stands there), and
// that on disk; a mark that stays, or whose removal is not known to be on
// disk, is noted in `leftOver`.
void removeMark(const QString& folder, const QString& x, QStringList& leftOver);
// The previous folder of a copy in place over parent/name, found at `at`:
// set aside and removed; the copy's mark leaves the destination last.
void settlePrevious(const QString& parent, const QString& name, const QString& at, QStringList& leftOver);

} // namespace copyFolders
