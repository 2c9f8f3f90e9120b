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
//
// Every step on the folders of a copy (a rename, a removal, a flush, a look
// inside) is made from the descriptor of the folder that holds them, opened
// once, or of the folder itself, held: never by a path looked up again, so
// a folder put under that path meanwhile is never touched.
#pragma once

#include <QString>
#include <QStringList>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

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
// The same of the folder open as `fd` (read through a descriptor of its own:
// `fd` is left as it is).
int namesAt(int fd, QStringList& names);

// A descriptor closed at the end of its scope.
class Descriptor {
public:
    explicit Descriptor(int fd = -1) : m_fd(fd) {}
    ~Descriptor() { reset(); }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd;
};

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
// The name of copy X's folder in `state` beside `name`.
inline QString besideName(const QString& name, const char* state, const QString& x) { return stem(name, state) + x; }
// The six letters of a copy's folder, whatever its state.
QString lettersOf(const QString& path);
QString markName(const QString& x);
// Whether `fileName` is a copy's mark (never copied, never data).
bool isCopyMark(const QString& fileName);
// The six letters of the mark `fileName`.
QString markLetters(const QString& fileName);
// What lies under the name of copy X's mark in the folder open as
// `folder`: File when it holds the mark; Error (errno the reason) when the
// look failed.
Kind markAt(int folder, const QString& x);

// Renames `from` to `to`, both in the folder open as `at`, unless something
// is there already: 0, or the reason (EEXIST when the name is taken).
int renameNoReplace(int at, const QString& from, const QString& to);
// Removes `name` from the folder open as `at`: a folder with everything in
// it, each entry removed from the folder it lies in, opened from the one
// above without following a link (a link inside is removed, never
// followed); the folder's own entries from `held` when the caller holds it
// open. 0 once it is gone, whatever a look on the way met; else the reason
// the first thing that stayed could not go.
int removeTree(int at, const QString& name, int held = -1);

// ---- Notes of what is left, as the clerk is told of it

// What a tidy-up of a copy could not do, as the clerk is told of it: the
// folders of the copy that stay beside its destination (each named with
// the reason), and the rest (a removal not known to be on disk, a copy's
// mark that stays in the folder it stands in, a folder whose contents could
// not be read).
struct LeftOver {
    QStringList folders;
    QStringList notes;
    QStringList all() const { return folders + notes; }
};

// A folder of a copy that is no longer wanted and could not be removed.
QString leftFolderNote(const QString& path, int error);
// What a copy or a start removed beside or inside `folder` and could not
// flush to disk: after a power cut it may be there again, and the next
// start removes it.
QString unflushedNote(const QString& folder, int error);
// A flush of a folder in which nothing was changed that failed.
QString unflushedFolderNote(const QString& folder, int error);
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

// Where a copy over parent/name lies: the folder that holds the destination,
// open as `fd` (every name of the copy is taken in it, from the descriptor),
// its path as the clerk is told of it, and the destination's name.
struct CopySite {
    int fd = -1;
    QString parent, name;
    QString pathOf(const QString& entry) const { return parent + "/" + entry; }
    // The folder holding the destination flushed to disk: 0, or the reason.
    int flush() const { return ::fsync(fd) == 0 ? 0 : errno; }
};

// Sets the folder `entry` of a copy at `site` aside for its removal: renamed
// to the removing name in one step, and that flushed to disk, before
// anything inside it goes. The name it now bears; `aside` tells whether
// that is the removing name on disk (a failure is noted in `left`).
QString setAside(const CopySite& site, const QString& entry, bool& aside, LeftOver& left);
// Removes the folder `entry` of a copy at `site` that is no longer wanted
// (held open as `held`, or -1): set aside for its removal first, and only
// once that is on disk are its entries removed. What stays is noted in
// `left`, and the name it stays under returned; empty when it is gone.
QString discard(const CopySite& site, const QString& entry, int held, LeftOver& left);
// Takes copy X's mark out of the folder open as `folder` (`path` as the
// clerk is told of it: the copy, once it stands there), and that on disk; a
// mark that stays, or whose removal is not known to be on disk, is noted in
// `left`.
void removeMark(int folder, const QString& path, const QString& x, LeftOver& left);
// The previous folder `entry` (held open as `held`, or -1) of a copy in
// place at `site` (the copy open as `dest`): set aside and removed; the
// copy's mark leaves the destination last.
void settlePrevious(const CopySite& site, const QString& entry, int held, int dest, LeftOver& left);

} // namespace copyFolders
