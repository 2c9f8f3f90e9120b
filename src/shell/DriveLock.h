// One program per data folder. The lock is the system's own: exclusive
// flock()s on open descriptors, which the system lets go when the program
// ends, however it ends (closed, killed, crashed, the machine switched off).
// No file is made for it: nothing left in a file can block a start, the
// backup has nothing to leave out, and no store can take its name. Nothing
// makes a start wait: every folder is opened and locked without blocking,
// and a fifo or a device under the data folder's name is refused at once,
// with its reason.
//
// The program holds two locks for as long as it runs, taken in this order:
//  1. the drive folder's (Drive, made owner-only when missing). It does not
//     depend on the data folder being there: a start takes it before it
//     looks at the data folder, so that the data folder is put back after
//     a crash in the middle of a copy over it, or made at a first start,
//     only by the one start that holds the drive; a second start on the
//     drive, while a program runs there (and copies over its data folder),
//     ends as "already running" before it touches anything.
//  2. the data folder's (Drive/vorndal as the system resolves it, made
//     owner-only when missing, from the drive's folder held: never in a
//     folder put in the drive's place meanwhile). The lock belongs to the folder, not to a
//     path: every way of reaching it (a link in vorndal's place, a bind
//     mount, the drive reached under another name) meets the one lock, and
//     two folders never share one.
//
// A recovery puts a copy in the data folder's place: the copy is held while
// it still lies aside (holdSuccessor, the copy's own lock), and the old
// folder's lock is let go only once the copy has taken its place
// (takeSuccessor), so the program holds the data folder throughout, however
// the copy is swapped in. While it is the program's lock (setProgram), every
// save checks that the data folder's path still leads to the folder held
// (setHeldDataFolder, AtomicSave.h): a data folder moved away or replaced
// while the program runs is never written into.
#pragma once

#include <QString>

inline const char alreadyRunningMessage[] = "Lumora は既に起動しています。";

class DriveLock {
public:
    enum class Outcome {
        Locked,      // this program now holds the drive (or the data folder)
        HeldByOther, // another running program holds it
        Failed,      // a folder could not be made, opened or locked (error())
    };
    explicit DriveLock(const QString& drive);
    ~DriveLock();
    DriveLock(const DriveLock&) = delete;
    DriveLock& operator=(const DriveLock&) = delete;

    // Takes the drive folder (made when missing), without waiting. Run
    // first: what a start does to the data folder before lockDataFolder is
    // done under this lock.
    Outcome lockDrive();
    // Takes the data folder (made when missing), without waiting; the drive
    // is taken first when it is not held yet. Anything but Locked lets both
    // locks go.
    Outcome lockDataFolder();
    // lockDrive, then lockDataFolder.
    Outcome tryLock();
    // What went wrong at Failed: the reason the folder (failedFolder) could
    // not be made or opened, or the lock's error.
    QString error() const { return m_error; }
    // The system's error behind it (errno).
    int errorNumber() const { return m_errno; }
    // The folder that could not be made, opened or locked at Failed.
    QString failedFolder() const { return m_failedFolder; }
    // The data folder of `drive` the lock is taken on: Drive/vorndal.
    static QString folderOf(const QString& drive);
    // The drive's folder held (-1 before lockDrive): the data folder is made
    // from it at a first start, and so is the backup folder beside it.
    int driveFolder() const { return m_driveFd; }

    // Holds the copy that is about to take the data folder's place (its
    // folder open as `copyFolder`, locked by the copy), beside the lock held
    // now: the descriptor is duplicated, so the copy's lock stays while it
    // is held here. The reason it could not be held, or an empty text.
    QString holdSuccessor(int copyFolder);
    // The copy took the data folder's place: its lock is now the lock, and
    // the old folder's goes.
    void takeSuccessor();
    // The copy did not: its lock goes, the data folder's stays.
    void dropSuccessor();

    // The lock the running program holds (set by the start), or null. While
    // one is set, every save checks that the data folder is still the one
    // this lock holds.
    static DriveLock* program();
    static void setProgram(DriveLock* lock);

private:
    // A folder that could not be made, opened or locked (Failed)...
    Outcome failed(const QString& folder, int error);
    // ...or locked: HeldByOther for the lock's own "would block".
    Outcome lockFailed(const QString& folder, int error);
    void release();
    QString m_drive;
    QString m_error;
    int m_errno = 0;
    QString m_failedFolder;
    int m_driveFd = -1;
    int m_fd = -1;
    int m_successorFd = -1;
};

// The message of a start refused by `outcome` (HeldByOther or Failed).
QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive);
// The message of a start that found another program at work on the data
// folder of `drive` ("already running").
QString heldByOtherMessage(const QString& drive);
