// The folder copy of the shutdown copy, the backup and the recovery.
//
// copyFolderOver(source, dest) copies a folder tree over another: files of
// the source overwrite the files of the same name, files and folders found
// only in the destination stay, a destination that does not exist is
// created.
//
// The result is never built in place. It goes in four steps: the places are
// checked; the ready copy is built in a folder beside the destination
// (owner-only, 0700), first the destination's current contents, then the
// source copied over them, every file written and flushed to disk (the
// copy's folder made from the destination's folder, opened once, and every
// folder and file in it from the copy's folder held, never by a path; so is
// every rename, removal and flush of the swap and of the tidying up); the
// copy is swapped in: the complete copy and the destination exchange their names
// in one step (so the destination is never missing; on a file system
// without that exchange the destination is renamed aside and the copy takes
// its name); the previous destination is cleaned up, only after the swap is
// on disk. Any failure before the swap removes the copy and leaves the
// destination as it was: a flush that fails after the swap fails the copy,
// puts the previous destination back where it can, and removes nothing a
// power cut could need. A folder the caller holds is looked at again just
// before the swap.
//
// Every state of a copy over parent/name is known by its name beside the
// destination, ".<name>.<state>-<X>" (X the copy's own six letters, kept
// under every name it takes):
//  - making:   the folder just made, before it is held; no start looks at it
//  - staging:  the copy being built: it was never swapped in
//  - ready:    the complete copy, on disk, not yet swapped in; it holds its
//              mark (an empty file .lumora-copy-<X>). In the instant after
//              the one-step exchange this name holds the previous folder,
//              and the mark lies in the destination: the mark tells which
//              folder is the copy, whichever name either bears.
//  - previous: the folder the copy replaced, moved aside by a swap in two
//              renames: waiting to go, or, while the destination is
//              missing, to be put back.
//  - removing: a folder no longer wanted (a copy begun, a complete copy
//              not swapped in, the previous folder once the copy is in
//              place), renamed so in one step, and that on disk, before
//              anything inside it goes: what a crash leaves of it is never
//              taken for a copy, nor put in place. The copy's mark leaves
//              the destination only once its previous folder is gone: with
//              the mark still there, what is left of that folder is the
//              previous folder of a copy in place.
// finishInterruptedCopy reads these names after a crash. A folder that is no
// longer wanted and cannot be removed (by the copy or by a start) is named
// to the clerk with the reason, and keeps a name that says what it is; so
// is a mark that cannot be taken out of the destination. A folder without
// its mark is never put in place as a complete copy.
//
// A failure after the destination was touched says where the data now is,
// as the next start leaves it (FolderCopyResult::where), and
// copyOutcomeMessage tells every outcome, for each window in its words. A
// look that fails (an input/output error) is told as its reason, never
// taken for a folder that is not there or that another program holds.
//
// Every folder a copy works on is held by the copy's own lock (flock, which
// the system lets go when the program ends, however it ends): its own
// folder from the moment any start could see it (made and locked under the
// making name, and only then named staging), under each name it takes, to
// the end; the source, shared, while it is read; the destination, from just
// before the swap, under each name it takes while it is replaced. A copy
// whose source or destination another program holds (its data folder,
// another copy's) fails, saying so. finishInterruptedCopy never puts back,
// removes or takes a copy another program holds: a copy under way is left
// alone. (A file system that keeps no such locks, as some network shares,
// is copied to and from as before, unheld.)
//
// The source and the destination are taken as the system resolves them: a
// source that is a link to a folder is copied from that folder, and a
// destination that is a link has the folder it leads to replaced (the copy
// built beside that folder, the link left as it is), as every save follows
// links. Inside the source, links are never followed: a link there is not
// copied, and a link already inside the destination is kept as the same
// link. Anything that is neither a file, a folder nor a link (pipes,
// devices) is skipped, and so are a save's own files and a copy's mark.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct FolderCopyResult {
    bool ok = false;
    QString error; // why it failed (naming the file and the system's reason), as the clerk is told; empty on success
    // Whether the destination was touched (its swap begun): a failure before
    // leaves it as it was, untouched.
    bool swapped = false;
    // Whether the copy now stands under the destination's name: on success,
    // and after a failure that came after the swap and could not put the
    // previous destination back.
    bool inPlace = false;
    // After a failure: whether the destination holds what it held before.
    bool asItWas = true;
    // After a failure once the destination was touched: where the data now
    // is, as the next start leaves it (the destination as it was, the copy
    // in its place, or no destination, with where its data and the copy are).
    QString where;
    // The folders no longer wanted that could not be removed (a copy begun,
    // the previous destination), each named with the reason, as the clerk is
    // told; the copy stands or fails as `ok` says.
    QStringList leftOver;
    explicit operator bool() const { return ok; }
};

// Run on the complete copy (its path, and its folder open as `copyFolder`,
// locked by the copy: a duplicate of it keeps the copy held after the copy
// ends) just before it takes the destination's place; a text it returns
// refuses the swap for that reason (the copy is removed, the destination
// stays as it was).
using BeforeSwap = std::function<QString(const QString& copy, int copyFolder)>;

// The locks the caller holds already, which the copy does not take again:
// the program's own data folder, held by the program's lock. The copy is
// refused while that path leads to another folder than the one held
// (heldFolderProblem, AtomicSave.h: moved away or replaced).
struct CopyHolds {
    bool source = false;      // the source (the backup and the copy at exit copy the data folder)
    bool destination = false; // the destination (the recovery replaces the data folder)
};

FolderCopyResult copyFolderOver(const QString& source, const QString& dest, const BeforeSwap& beforeSwap = {},
                                CopyHolds holds = {});

// The openings of what a window tells of a copy's outcome, one for each
// place the data can stand in (an empty one falls back as said).
struct CopyOutcomeWords {
    QString done{};    // the copy made
    QString failed{};  // failed before its swap: the destination untouched
    QString putBack{}; // failed after its swap, the destination put back as it was (else `failed`)
    QString inPlace{}; // failed after its swap: the copy stands in the destination's place
    QString missing{}; // failed after its swap: no destination until the next start puts one there
    QString closing{}; // added last when the destination no longer holds what it held
};
// What the clerk is told of a copy's outcome: the opening the outcome
// calls for, the reason it failed, where the data now is, and the folders
// it left, each named with the reason.
QString copyOutcomeMessage(const FolderCopyResult& result, const CopyOutcomeWords& words);

enum class InterruptedCopy {
    None,      // nothing was interrupted (a previous folder a copy told of is removed)
    Finished,  // the destination was missing: the complete copy was moved in
    InPlace,   // the copy had been swapped in before it was stopped: the destination holds
               // it, and the previous folder beside it goes
    Undone,    // the destination was missing, no complete copy: the previous folder came back
    Discarded, // the destination was never replaced: the copy begun was removed
    Failed,    // the destination is missing and could not be restored here, what was put
               // back is not known to be on disk, or a look at it failed (the reason given)
    Held,      // a copy beside it is another program's, under way (its lock says so, or
               // its folders keep being renamed while they are looked at): nothing was touched
};

// What finishInterruptedCopy found and did.
struct CopyFinish {
    InterruptedCopy outcome = InterruptedCopy::None;
    // At Failed, what kept the destination from being whole:
    enum class Failure {
        Look,      // a look at the destination or its folder failed: nothing known, nothing touched
        Missing,   // the destination is missing and no folder beside could take its place
        NotOnDisk, // a folder was put back in its place, not known to be on disk
    } failure = Failure::Look;
    // At Failed: why (what failed, with the folder and the system's
    // reason); empty when more than one folder could take the destination's
    // place, or none is known whole (the user chooses among `dataIn`).
    QString reason{};
    // At Failed (Missing): the folders beside that hold the data.
    QStringList dataIn{};
    // The folders left beside it (that could not be removed or looked at,
    // or an earlier version's), each named as the clerk is told.
    QStringList leftOver{};
    // What else the clerk is told, each in its own words: a removal not
    // known to be on disk, a copy's mark that stays in the destination, a
    // folder whose contents could not be read.
    QStringList notes{};
};

// Finishes or undoes a copy over `parent`/`name` that a crash interrupted,
// and removes unfinished copies and left-over previous folders (beside the
// folder a link in its place leads to, where copyFolderOver made them),
// each only once it holds it. A ready folder an earlier version left beside
// the destination (no mark: the copy or the folder it replaced) is kept.
// A folder beside the destination that cannot be opened, locked or looked
// into is left as it is and named; it fails the finish only where the
// destination is missing and it could be the one to take its place.
// Run before anything looks at such a folder: at start-up (the data folder
// under the drive's lock, before the data folder's own; the backup folder of
// the drive, and the backup on every other drive), and before a backup to or
// a recovery from another drive.
CopyFinish finishInterruptedCopy(const QString& parent, const QString& name);

// What the user is told of that outcome for `parent`/`name` (with the
// reason of a failure), of the folders left and of the notes; empty for
// None and Held with nothing left or noted.
QString interruptedCopyMessage(const QString& parent, const QString& name, const CopyFinish& finish);
