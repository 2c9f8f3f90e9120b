// What the record reader shares with the file guards (FileGuard.cpp): the
// paths whose writes are refused, by their cleaned absolute path.
#pragma once

#include <QByteArray>
#include <QSet>
#include <QString>

// The paths whose writes are refused (see writesRefused).
QSet<QString>& unreadablePaths();
// The key of a path in those sets: its cleaned absolute path.
QString pathKey(const QString& path);
// A read of `path` found it whole, missing or unreadable: a save of it no
// longer keeps what it holds first (keepDamagedCopy marks a file found
// damaged; a save that replaces it ends the mark too).
void forgetDamagedFile(const QString& path);
// Writes a record file's bytes (writeRecordFile): a new file owner-only,
// never outside the data folder.
bool writeRecordBytes(const QString& path, const QByteArray& bytes);
