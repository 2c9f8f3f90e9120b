// What the record reader shares with the file guards (FileGuard.cpp): the
// marks the save path keeps of each file, known by the file behind the
// links, whatever path spells it.
#pragma once

#include <QByteArray>
#include <QString>

// Whether `a` and `b` name the same file as the system resolves them (the
// same path once every link is followed, or a second name of that file).
bool sameFile(const QString& a, const QString& b);
// A read of `path` found it unreadable, for `reason` (the system's reason,
// or what stands there: told by unreadableFileMessage and with every write
// refused): its writes are refused until a later read of it succeeds or
// nothing stands there any more (see writesRefused).
void markUnreadable(const QString& path, const QString& reason = QString());
// A read of `path` found it (whole, damaged or missing): writes are no
// longer refused for having been unreadable.
void clearUnreadable(const QString& path);
// A read of `path` found it whole, missing or unreadable: a save of it no
// longer keeps what it holds first (keepDamagedCopy marks a file found
// damaged; a save that replaces it ends the mark too).
void forgetDamagedFile(const QString& path);
// Writes a record file's bytes (writeRecordFile): a new file owner-only,
// never outside the data folder.
[[nodiscard]] bool writeRecordBytes(const QString& path, const QByteArray& bytes);
