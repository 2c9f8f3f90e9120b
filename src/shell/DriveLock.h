// One program per data folder. The lock is the system's own: an exclusive
// flock() on an open descriptor of the data folder itself (Drive/vorndal, as
// the system resolves it), which the system lets go when the program ends,
// however it ends (closed, killed, crashed, the machine switched off). The
// lock belongs to the folder, not to a path: every way of reaching it (a
// link in vorndal's place, a bind mount, the drive reached under another
// name) meets the one lock, and two folders never share one. No file is
// made for it: nothing left in a file can block a start, the backup has
// nothing to leave out, and no store can take its name. Nothing makes a
// start wait: the folder is opened without blocking, and a fifo or a device
// under its name is refused at once, with its reason.
//
// A first start makes the drive folder and the data folder (owner-only,
// 0700) and locks the data folder before anything else is written.
//
// A recovery puts a copy in the data folder's place: the copy is locked
// while it still lies aside (lockSuccessor), and the old folder's lock is
// let go only once the copy has taken its place (takeSuccessor), so the
// program holds the data folder throughout.
#pragma once

#include <QString>

inline const char alreadyRunningMessage[] = "Lumora は既に起動しています。";

class DriveLock {
public:
    enum class Outcome {
        Locked,     // this program now holds the drive
        HeldByOther, // another running program holds it
        Failed,     // the data folder could not be made, opened or locked (error())
    };
    explicit DriveLock(const QString& drive);
    ~DriveLock();
    DriveLock(const DriveLock&) = delete;
    DriveLock& operator=(const DriveLock&) = delete;
    // Takes the drive's data folder (the drive folder and the data folder
    // are made when missing) without waiting.
    Outcome tryLock();
    // What went wrong at Failed: the reason the data folder could not be
    // made or opened, or the lock's error.
    QString error() const { return m_error; }
    // Whether tryLock made the data folder: a first installation.
    bool madeDataFolder() const { return m_made; }
    // The data folder of `drive` the lock is taken on: Drive/vorndal.
    static QString folderOf(const QString& drive);

    // Locks `folder`, a copy about to take the data folder's place, beside
    // the lock held now. The reason it could not be locked, or an empty text.
    QString lockSuccessor(const QString& folder);
    // The copy took the data folder's place: its lock is now the lock, and
    // the old folder's goes.
    void takeSuccessor();
    // The copy did not: its lock goes, the data folder's stays.
    void dropSuccessor();

    // The lock the running program holds (set by the start), or null.
    static DriveLock* program();
    static void setProgram(DriveLock* lock);

private:
    QString m_drive;
    QString m_error;
    int m_fd = -1;
    int m_successorFd = -1;
    bool m_made = false;
};

// The message of a start refused by `outcome` (HeldByOther or Failed).
QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive);
