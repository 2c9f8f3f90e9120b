#include "DriveLock.h"

#include "Drive.h"

#include <QLockFile>

DriveLock::DriveLock(const QString& drive) : m_drive(drive) {}

DriveLock::~DriveLock() = default;

QString DriveLock::lockPath(const QString& drive) { return drive + QStringLiteral("/lumora.lock"); }

bool DriveLock::tryLock()
{
    if (!folderExists(m_drive) && !makeFolder(m_drive)) return false;
    m_lock = std::make_unique<QLockFile>(lockPath(m_drive));
    // Staleness only by a process that no longer runs, never by age: a
    // program may run for days.
    m_lock->setStaleLockTime(0);
    return m_lock->tryLock(0);
}
