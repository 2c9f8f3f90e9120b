// One program per data folder. The lock is the system's own: an exclusive
// flock() on an open descriptor of the lock file, which the system lets go
// when the program ends, however it ends (closed, killed, crashed, the
// machine switched off). What the lock file holds means nothing and is never
// read: a file left empty, cut or written by another machine or program
// blocks no start; a start is refused only while a running program holds
// the lock. The lock file lies beside the data folder as the system resolves
// it (normally Drive/lumora.lock), never inside it, so the backup never
// copies it and a recovery never replaces it; it stays there after the
// program ends (removing it could let two programs hold locks on two files
// of the same name). Two drives that reach one data folder (a link in
// vorndal's place, or the drive itself reached under another path) take the
// same lock file, so one lock. Nothing makes a start wait: a fifo or a
// device under the lock file's name is refused at once, with its reason.
#pragma once

#include <QString>

inline const char alreadyRunningMessage[] = "Lumora は既に起動しています。";

class DriveLock {
public:
    enum class Outcome {
        Locked,     // this program now holds the drive
        HeldByOther, // another running program holds it
        Failed,     // the lock file could not be opened or locked (error())
    };
    explicit DriveLock(const QString& drive);
    ~DriveLock();
    DriveLock(const DriveLock&) = delete;
    DriveLock& operator=(const DriveLock&) = delete;
    // Takes the drive's data folder (the drive folder and the lock file are
    // made when missing) without waiting.
    Outcome tryLock();
    // What went wrong at Failed: the reason the lock file could not be
    // opened (the first open's), or that it is no file, or the lock's error.
    QString error() const { return m_error; }
    // The lock file of `drive`'s data folder (see above).
    static QString lockPath(const QString& drive);

private:
    QString m_drive;
    QString m_error;
    int m_fd = -1;
};

// The message of a start refused by `outcome` (HeldByOther or Failed).
QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive);
