// Saves that are whole across a crash.
//
// A save is a list of steps: a file's whole new content put in its place, or
// a store's folder given a new name beside itself. Every new content is
// first written to a temporary file beside its file and flushed to disk;
// only then is anything renamed. A save of one step is whole by its one
// rename. A save of several steps keeps a commit record in the record
// folder (the data folder):
//
//   1. the record names every step, its temporary file and, for a file that
//      is replaced, a second name kept of the old file (a hard link, or a
//      copy where the file system has none), for a file new with the save
//      that it is new; it is made only where no record is, and flushed
//      before the first temporary file is made, so that nothing of the
//      program's own can be left behind unnamed;
//   2. the temporary files are written and flushed, the old files kept, and
//      the folders that hold them flushed;
//   3. "commit" is added to the record and flushed: from here on the save is
//      carried to its end;
//   4. the renames, in the order of the steps; the folders are flushed;
//   5. the old files' second names and then the record are removed.
//
// Before anything is written every file a step replaces is looked at: one
// whose look-up fails for another cause than "no such file" (a failing
// disk, a folder that may not be entered) refuses the save, with its
// reason, so no file is ever taken for a new one; an undo removes only a
// file the record names new, never one the save found.
//
// What the user is told is what every later start leaves. Before step 3
// nothing is renamed, and a failure drops the save: its own files go, then
// the record (what cannot go keeps the record, which a start then ends the
// same way). A "commit" that cannot be confirmed on disk (its write or
// flush failed, after it may have reached the file) is taken back: the
// record is cut back to what it held before and flushed, and the save
// dropped and told failed. Once "commit" is on disk nothing is dropped
// before "undo" is: a rename that fails at step 4 adds "undo" first, then
// undoes the steps before it and drops the save, told failed: every file as
// before. An undo not known whole (a step back that fails, or the folders
// not flushed after the steps back) keeps the record at "undo", on disk,
// and the user is told that the next start undoes the save (every file as
// before), which it does. Where "undo" cannot be
// written the record is cut back to a state a start acts on as told: to
// before its commit while nothing was renamed (the save dropped, told
// failed), else to "commit" (the next start carries the save to its end,
// and the user is told so). The record is only ever
// cut back or written whole, never lengthened (no zeros where a mark
// stood). Only when the record can be neither marked nor cut back on disk
// (a flush that fails) is the outcome left to what the disk holds (the
// next start carries it to its end or back, whole), and the user is told
// that. A failed flush after the renames is a save made: the record stays
// at "commit", the next start carries it to its end again, and the user
// hears that the record was left. A crash at any point is finished by
// finishInterruptedSave at the next start, before anything is read: before
// "commit" the temporary files go and nothing changed; after it every step
// is carried to its end (or, after "undo", undone).
//
// The files of the save's own are part of the save: the record goes only
// once every file it names is gone, and their removal is flushed first. A
// temporary or kept file that cannot be removed (a folder made read-only, a
// failing disk), while the program runs or at a start, is a failure like a
// rename that cannot be made: it is reported, and the record that names it
// stays for the next start. So is a record that cannot be removed after a
// save (the save is made; the user is told, since every later save is
// refused until a start has ended it), a failed undo and a failed flush
// after the renames.
//
// A save and a start's finish act on the record folder by its descriptor:
// the data folder held (setHeldDataFolder) when there is one, never opened
// by its path then (a path that no longer leads to it refuses the save or
// the finish); opened once by its path when none is held. The record, the
// temporary and kept files and the renames are made relative to it
// (openat, renameat, linkat, unlinkat, fsync on the folders' own
// descriptors), every folder inside it reached from it name by name, never
// through a link; a data folder replaced or moved while a save
// runs is never written into (the save is refused before its first rename
// when the data folder's path no longer leads to the folder held, and the
// folder put in its place is left untouched). Only a file outside the data
// folder (a CSV, a PDF) is reached by its folder's path.
//
// The record names every path inside its folder relative to it, so a data
// folder moved, or reached by another path, after a crash is finished where
// it lies. A record that is there is a save not finished: no save writes
// over it, every save is refused until a start has finished it.
//
// A start acts on a record only as a save of that folder writes it and
// leaves it on disk, and looks at the whole record before it touches
// anything: every path named once, under a name the system takes; a save
// of one step never committed and keeping no old file; a folder renamed
// beside itself in a store root (never into another folder, a missing one
// or itself, and only to a name the store register takes: the one rule of
// StoreName.h, which keeps out the save's own names, the root's own folders
// and files whatever their letter case, hidden names and characters no
// folder name takes; from such a name or a folder an older store's system
// made, with a character no Windows folder name takes or hidden by a dot,
// isMovableStoreFolderName, never one of the program's own names; a save
// is refused any other folder rename), either not yet or already; a
// replaced file, its temporary file and its kept file each a file or
// nothing; only folders on the way. Anything else is a
// damaged record: nothing it names is touched (the caller keeps it aside).
//
// A save of one file keeps the record too, for its temporary file alone: a
// crash while it is written leaves nothing of the program's own behind
// either, wherever the file lies (a CSV or PDF outside the data folder, the
// one path a record names absolutely; the start removes its temporary file
// and touches nothing else there, and nothing at all in a folder that holds
// a save record of its own, there or in a folder above it: another data
// folder's).
//
// Every message is the user's language, the system's reason included
// (systemReason). Temporary names are short (".lumora-" and twelve letters
// or digits), so a file is written whatever its own name's length up to the
// system's limit.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <type_traits>
#include <vector>

// One step of a save.
struct SaveStep {
    enum class Kind { Replace, Move };
    Kind kind = Kind::Replace;
    // Replace: the file to be replaced, as the system resolves it (every
    // writer passes the file behind its links). Move: the folder to rename.
    QString path;
    // Move: the folder's new path (a name nothing holds yet).
    QString to;
    // Replace: the whole new content; a new file is readable and writable by
    // its owner alone when `ownerOnly`, a replaced one keeps its permissions.
    QByteArray bytes;
    bool ownerOnly = false;
};

// How a save ended. A caller is to act on it (the compiler says so where
// one is dropped). There is no outcome by default: each one is made saying
// how the save ended, so none reads "saved" but a save that made its steps.
struct [[nodiscard]] SaveOutcome {
    // What stands once the save is over: what the user is told, and what
    // every later start leaves. The narrowest that is known: a save left to
    // the next start is told "finishes" or "undoes" whenever the record on
    // disk says which.
    enum class End {
        Saved,    // every step made
        NotSaved, // no step made: every file as before
        // A save made inside another (its steps gathered, nothing written
        // yet): the outer save decides, and tells, how it ends. Neither the
        // new content nor the old is known to stand.
        Pending,
        // Neither made nor dropped: left to the next start, which carries it
        // to its end (the saved content: the record holds "commit" and no
        // more), back ("undo" on disk: every file as before), or to its end
        // or back as the record on disk says (its last mark not known on
        // disk); every save is refused meanwhile.
        StartFinishes,
        StartUndoes,
        StartFinishesOrUndoes,
    };
    explicit SaveOutcome(End how) : end(how) {}
    End end;
    int failed = -1; // the step the first trouble belongs to (-1: the save as a whole)
    // What failed, or (Saved) what could not be done once every step was
    // made, each with its reason.
    QStringList troubles;
    // The record stays for the next start (it names what is left): every
    // save is refused until Lumora is started again.
    bool recordLeft = false;
    bool ok() const { return end == End::Saved; }
    bool pending() const { return end == End::Pending; }
    // What the window that asked for the save shows once it is over: what
    // it saved stands (saved, or finished by the next start)...
    bool newStands() const { return end == End::Saved || end == End::StartFinishes; }
    // ...or every file stands as before (not saved, or undone by the next
    // start). Neither is known while the next start finishes or undoes it.
    bool oldStands() const { return end == End::NotSaved || end == End::StartUndoes; }
};

static_assert(!std::is_default_constructible_v<SaveOutcome>, "a save's outcome says how the save ended");

// The one text for how a save ended (every final state is told by it):
// what failed or is left, each with its reason, then what stands for the
// next start. Empty for a save made with nothing left, and for a save
// pending inside another (that one tells).
QString saveOutcomeReason(const SaveOutcome& out);
// The whole message the user is told of the save of `path` (the file the
// message names) that ended as `out` says; empty for a save made with
// nothing left, or pending. "Not saved" only for a save that changed
// nothing.
QString saveOutcomeMessage(const SaveOutcome& out, const QString& path);

// The folder a save keeps its commit record in (the data folder), as a
// look at it found it: none (the program has no data folder: a CSV or a
// PDF written by a tool, a test), found (its path as the system resolves
// it), or a look that failed (the path that was looked at, and the
// system's error: an input/output error, no permission). Neither none nor
// a failed look is ever an empty path taken for a folder: a save given a
// failed look is refused with its reason, the folder named (but a single
// file outside that path, a CSV or a PDF, which is saved whole by its one
// rename with no record kept), and so is a start's finish.
struct RecordFolder {
    enum class Look { None, Found, Failed };
    Look look = Look::None;
    QString path;  // Found: the folder; Failed: the path looked at
    int error = 0; // Failed: why the look failed
    static RecordFolder none() { return {}; }
    static RecordFolder found(const QString& folder) { return {Look::Found, folder, 0}; }
    static RecordFolder failed(const QString& looked, int error) { return {Look::Failed, looked, error}; }
    // The folder `path` leads to as the system resolves it (fileBehindLinks,
    // FilePlace.h), or why the look failed.
    static RecordFolder behindLinks(const QString& path);
    bool isNone() const { return look == Look::None; }
    bool isFound() const { return look == Look::Found; }
};

// Makes every step of `steps` or none (see above). The commit record is kept
// in `recordFolder` (the data folder as the system resolves it, the steps'
// paths resolved alike: no link on the way inside it); without one (none,
// or no such folder yet) a save of several steps is still made all or none
// while the program runs, but a crash in the middle of its renames is not
// finished at the next start. A file that cannot be written (read-only, a
// folder, no room), a folder that cannot be renamed, a record that cannot
// be kept for several steps, a record folder whose look failed, or a
// record already there (a save not finished) changes nothing.
[[nodiscard]] SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const RecordFolder& recordFolder);

// Replaces the file `path` (passed as the system resolves it, its folder at
// least: no link on the way inside the record folder) with `bytes`
// in one step: the one atomic replacement of the program. Returns why it
// was not saved (saveOutcomeReason), empty on success; `notice`, when
// given, gets what the user is told of a save made with something left.
[[nodiscard]] QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly,
                                       const RecordFolder& recordFolder = RecordFolder::none(),
                                       QString* notice = nullptr);

// What finishInterruptedSave found.
enum class InterruptedSave {
    None,     // no save was interrupted
    Finished, // a save that had reached "commit" was carried to its end
    Undone,   // a save that had not was undone (its temporary files removed)
    Failed,   // some step could be neither made nor undone, a file of the
              // save's own or the record could not be removed, a folder not
              // flushed, or a path not looked at (see `left`)
    // The record's folder could not be opened or looked at, or its path no
    // longer leads to the data folder held (see `reason`, whole;
    // `errors`): nothing was looked at, nor is anything known of a record
    // there.
    FolderRefused,
    Refused,  // the record is no plain file, cannot be read or is larger
              // than any save writes (see `reason`): nothing was done
    Damaged,  // the record names what no save of this folder makes, or not
              // as a save leaves it (see `reason`): nothing it names was
              // touched, the record stays
};
// Where a permission the user lacks kept a start from ending a save: the
// folders to be made readable and writable for the user, and the files
// (every folder on their way allowing it) to be made changeable.
struct DeniedAccess {
    QStringList folders;
    QStringList files;
};
struct InterruptedSaveResult {
    InterruptedSave outcome = InterruptedSave::None;
    QStringList left;        // what could not be done, each with its reason
    std::vector<int> errors; // the system's errors behind `left` (or the refusal)
    DeniedAccess denied;     // where a permission error of `errors` lies
    bool recordKept = true;  // Failed: the record stays for the next start
    QString reason;          // why the record was refused or found damaged
};
// Where a save of the record's folder renames folders: the store roots, as
// paths relative to that folder ("" the folder itself, the one root when
// none is given). The names a folder renamed there may take are the store
// register's (StoreName.h).
struct SaveRecordPlaces {
    QStringList storeRoots;
};
// Finishes or undoes the save whose commit record lies in `recordFolder`
// (the data folder as the system resolves it). The record is trusted only
// for what a save of that folder could have made and left (see above; the
// folders renamed in `places`), looked at whole before anything is
// touched: every step, its file or folder, its temporary file and its kept
// old file inside the folder (no "..", no link on the way out), the
// temporary and kept files under the program's own names beside their file;
// outside it only the one file of a save of one file, whose temporary file
// alone is removed. The record is removed when everything was put in place
// and every file of the save's own removed, all of it flushed; after a
// failure it stays for the next start.
// A record folder whose look failed is refused (FolderRefused), never taken
// for one without a record.
[[nodiscard]] InterruptedSaveResult finishInterruptedSave(const RecordFolder& recordFolder,
                                                          const SaveRecordPlaces& places = {});
// What a failed finish could not do, with the reasons.
QString interruptedSaveMessage(const InterruptedSaveResult& result);
// What kept a start from ending a save record: finishing the save it names,
// reading the record itself, or setting a damaged record aside.
enum class RecordTrouble { Finishing, Reading, SettingAside };
// What the user can do about the system's errors `errors` that kept a
// start from `about` the save record at `recordPath`, each cause its own
// advice: make the drive writable; give the user the right to read the
// record (Reading), to write its folder (SettingAside), or (Finishing) to
// read and write each folder of `denied` and to change each file of it,
// named (what the message names, when none is); free room; look at the disk
// (an input/output error); look at what is named (any other error). Then
// start again; and, while the record stays (`recordKept`), how to set it
// aside by hand.
QString saveRecordRemedy(const std::vector<int>& errors, const QString& recordPath, bool recordKept,
                         RecordTrouble about = RecordTrouble::Finishing, const DeniedAccess& denied = {});
// Where the commit record of `recordFolder` lies.
QString saveRecordPath(const QString& recordFolder);
// Sets the save record of `recordFolder` (the data folder found) aside (one
// found damaged) under the name `asideName` in the same folder, or, where
// that name is taken, the first of it followed by "-2", "-3", ... that is
// free: renamed on the folder held (its descriptor, as a save works on it),
// never over a name that is there, and flushed. On a file system without a
// rename that keeps what is there, a second name is made first and the
// record's own name then removed; where that removal fails, the second name
// is taken back, and one that will not go is named (`asideLeft`).
struct RecordSetAside {
    QString path;      // the record's new path (empty: not set aside)
    int error = 0;     // the system's error that kept it from going aside
    QString problem;   // or why not: the data folder held is no longer there
    int flushError = 0; // set aside, but its folder not flushed (this error)
    // Not set aside, and a second name of the record made on the way that
    // could not be removed again: its path, and why.
    QString asideLeft;
    int asideLeftError = 0;
};
[[nodiscard]] RecordSetAside setSaveRecordAside(const QString& recordFolder, const QString& asideName);

// Whether `fileName` (a name, without folders) is one of the save's own: a
// temporary file, a kept old file, or the commit record. A copy of the data
// (the backup) leaves them out.
bool isOwnSaveFileName(const QString& fileName);

// The data folder the running program holds: `heldFolder` gives an open
// descriptor of it (-1 while none is held); null when no folder is held (a
// test, a tool). While one is held, every save given a record folder (the
// data folder's path, as the system resolves it now) is refused unless that
// path still leads to the folder held, looked at when the save begins and
// again before its first rename, and the save works on the folder held by
// its descriptor meanwhile: a data folder moved away, or replaced by
// another (a fresh one another start made under the old name), is never
// written into, nor anything saved with its record there. A single file
// outside that path (a CSV, a PDF) is still saved meanwhile, whole by its
// one rename, with no record kept.
void setHeldDataFolder(std::function<int()> heldFolder);
// The descriptor of the data folder held (-1 while none is): every folder
// the program makes in the data folder is made from it (mkdirat), never by
// its path after a check.
int heldDataFolderDescriptor();
// Why nothing may be saved (nor a folder made) in `recordFolder`: the look
// at it failed (told as its reason, the folder named: an input/output
// error, no permission; never as a folder moved), or a data folder is held,
// and that path no longer leads to it (nothing there, or another folder),
// or a look at either failed (told likewise). Empty when it does, when no
// folder is held, or for none. A save or a start's finish that finds it so
// at any of its looks is refused with it: nothing is ever opened by that
// path instead.
QString heldFolderProblem(const RecordFolder& recordFolder);
// The same for the folder found at `folder` (a path as the system resolves
// it, never an empty one).
QString heldFolderProblem(const QString& folder);
