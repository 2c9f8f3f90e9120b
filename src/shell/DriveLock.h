// One program per data drive. The lock file lies beside the data root
// (Drive/lumora.lock), never inside it, so the backup never copies it and a
// recovery never replaces it. A lock left behind by a program that ended
// without removing it (a crash, a power cut) is taken over; a lock held by a
// running program is never taken, however old.
#pragma once

#include <QString>
#include <memory>

class QLockFile;

inline const char alreadyRunningMessage[] = "Lumora は既に起動しています。";

class DriveLock {
public:
    explicit DriveLock(const QString& drive);
    ~DriveLock();
    // True when this program now holds the drive (the drive folder is made
    // when missing); false when another running program holds it.
    bool tryLock();
    static QString lockPath(const QString& drive);

private:
    std::unique_ptr<QLockFile> m_lock;
    QString m_drive;
};
