// What the record reader shares with the file guards (FileGuard.cpp): the
// paths whose writes are refused, by their cleaned absolute path.
#pragma once

#include <QSet>
#include <QString>

// The paths whose writes are refused (see writesRefused).
QSet<QString>& unreadablePaths();
// The key of a path in those sets: its cleaned absolute path.
QString pathKey(const QString& path);
