// Saves killed part-way, as a crash or a power cut kills them.
//
// A test runs one of this program's own tests again in a child process
// (runCrashChild). That test sees that it is the child (crashChildDir() not
// empty), prepares its save and calls failAtRename(): from then on the
// child is killed (SIGKILL) at its n-th rename, or that rename fails (EIO)
// while the child goes on. Run with n = 1, 2, ... until the save ends
// before its n-th rename (the child calls childSaveEnded), the kill lands at
// each step of the save in turn. A call held back (Delay) lets the parent
// act at that very step, as a second program would (startCrashChild).
//
// Only the calls of the child's own thread that armed the fault are
// counted, never another thread's (a wake-up) nor a call the sanitizers
// make for themselves (a probe of memory): the count is the same however
// loaded the machine is. The program's own writes (write, pwrite64) are
// counted by the program's own wrapper of them (ProgramCallFaults.h), every
// other call by strace, attached to that thread alone and known to watch
// its calls before failAtRename returns.
#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class QProcess;

// ---- The parent

// Kill: SIGKILL at the call; Fail: the call fails (EIO); NoSpace: it fails
// for lack of room (ENOSPC); Delay: the call is held back before it is made
// while the parent acts (startCrashChild), for as long as the parent takes:
// until it lets it go (releaseCrashChild) or finishes the child
// (finishCrashChild), never for a time. A write is never held back.
enum class RenameFault { Kill, Fail, NoSpace, Delay };
struct CrashChildRun {
    bool armed = false;  // the child got to failAtRename and its fault is armed
    bool killed = false; // it ended by SIGKILL
    bool ended = false;  // its save ended (childSaveEnded)
    bool saved = false;  // ...and said it was saved
    QString output;      // what it printed
};
// Runs the test `test` (its full name, "Suite.Name") of this program in a
// child process, with `dir` as crashChildDir() and `env` ("NAME=value")
// besides. The fault comes at the `callNo`-th of the system calls `calls`
// (the renames unless named) after failAtRename; with
// "LUMORA_CRASH_RENAME=<first>..<last>" in `env`, at each of those calls.
// A second fault at once, on other calls, comes with
// "LUMORA_CRASH_ALSO=<calls>:<fault>:when=<n>" in `env` (strace's own
// form: "unlink,unlinkat:error=EIO:when=1").
CrashChildRun runCrashChild(const QString& test, const QString& dir, int callNo, RenameFault fault,
                            const QStringList& env = {}, const QString& calls = QString());
// The same child started without waiting for it, so that the parent acts
// while it runs (held back at a Delay); finishCrashChild lets a call held
// back go on, waits for the child to end and tells how it ran.
std::unique_ptr<QProcess> startCrashChild(const QString& test, const QString& dir, int callNo, RenameFault fault,
                                          const QStringList& env = {}, const QString& calls = QString());
CrashChildRun finishCrashChild(QProcess& child, const QString& dir);
// Lets the child go on from the call it is held back at: that call alone
// where this test program's own versions of the calls hold it (CopyShims.h),
// every call held where strace holds it (failAtRename).
void releaseCrashChild(QProcess& child);
// Whether the child has come to its `holds`-th call held back by this test
// program's own versions of the calls (within two minutes; one held by
// strace: childHeldAtCall).
bool crashChildHeld(const QString& dir, int holds = 1);
// Whether the child started so is held back (Delay) at the system call
// `number` (SYS_mkdirat, ...): found there twice, a moment apart, within
// `waitMs` (any other stop at that call passes at once).
bool childHeldAtCall(const QProcess& child, long number, int waitMs = 15000);
// What the child was told (keepChildTold), one message a line.
QString childTold(const QString& dir);
// Whether strace is there to run these tests.
bool haveStrace();

// ---- The child

// The folder the parent gave; empty unless this process is the child.
QString crashChildDir();
// The child's case (LUMORA_CRASH_CASE), for a child test that runs several.
QString crashChildCase();
// Arms the parent's fault at the n-th rename (or call named) from now on;
// false when it could not be armed.
bool failAtRename();
// Tells the parent that the save ended, and whether it said it saved.
void childSaveEnded(bool saved);
// Holds the child back, at a call of this test program's own versions of
// the calls (CopyShims.h), until the parent lets it go (releaseCrashChild);
// once the parent has finished it (finishCrashChild), or is gone, no call
// is held any more.
void holdUntilReleased();
// Keeps every message the child shows (a message box, a record notice, a
// failed write with its reason) beside `dir` for the parent (childTold).
void keepChildTold(const QString& dir);

// ---- Folder trees

// A folder tree, by paths relative to its root: a file's bytes, a folder
// as "<folder>" (links and other kinds are left out).
using TreeContents = QMap<QString, QByteArray>;
TreeContents treeContents(const QString& root);
// Makes `root` hold exactly `tree` (what it held before goes).
void putTree(const QString& root, const TreeContents& tree);
// Keeps a tree in a file and reads it back.
void keepTree(const QString& file, const TreeContents& tree);
TreeContents keptTree(const QString& file);
// The paths (relative to `root`) of the files a save keeps of its own
// while it runs: temporary files, kept old files, the commit record.
QStringList ownSaveFiles(const QString& root);
