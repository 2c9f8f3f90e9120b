// One program per data drive. The lock is the system's own: an exclusive
// flock() on an open descriptor of the lock file, which the system lets go
// when the program ends, however it ends (closed, killed, crashed, the
// machine switched off). What the lock file holds means nothing and is never
// read: a file left empty, cut or written by another machine or program
// blocks no start; a start is refused only while a running program holds
// the lock. The lock file lies beside the data root (Drive/lumora.lock),
// never inside it, so the backup never copies it and a recovery never
// replaces it; it stays there after the program ends (removing it could let
// two programs hold locks on two files of the same name). A drive reached
// under another path (a link) is the same file, so the same lock.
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
    // Takes the drive (the drive folder and the lock file are made when
    // missing) without waiting.
    Outcome tryLock();
    // What went wrong at Failed.
    QString error() const { return m_error; }
    static QString lockPath(const QString& drive);

private:
    QString m_drive;
    QString m_error;
    int m_fd = -1;
};

// The message of a start refused by `outcome` (HeldByOther or Failed).
QString driveLockMessage(const DriveLock& lock, DriveLock::Outcome outcome, const QString& drive);
