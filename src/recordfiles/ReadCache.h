// Knowing a file again: what keeps results computed from files between
// reads (the income-tax list's kept months) takes them again only while
// each file is the same one, unchanged: same size, modification time,
// change time and file (inode and device). A copy that keeps its time
// (cp -p, tar, rsync -t, a restore) cannot keep the change time or the
// inode, so any replacement from outside is read again. Every write through
// writeFileAtomically drops what was kept of that path, so nothing older
// than what the program saved is ever taken.
//
// A file changed within the last seconds is not at rest: the file system's
// clock may not have ticked between that change and a next one of the same
// size, so only a file at rest is trusted by its stamp.
//
// The month files themselves are read from the file at every read: no
// reader keeps what it decoded.
#pragma once

#include <QString>

#include <functional>

// What tells one state of a file from another: its size, its modification
// and change times (nanoseconds) and the file itself (inode and device).
struct FileStamp {
    qint64 size = -1;
    qint64 modified = 0;
    qint64 changed = 0;
    quint64 inode = 0;
    quint64 device = 0;
    bool operator==(const FileStamp&) const = default;
};

// The file's stamp, and whether it is a plain file at rest (one that may be
// kept by its stamp).
struct FileLook {
    FileStamp stamp;
    bool cacheable = false;
};
FileLook lookAtFile(const QString& path);

// How long a file must have been left alone to be at rest: 3 s. Tests set
// 0 to have every file at rest at once (and put it back).
constexpr qint64 kDefaultAtRestMs = 3000;
void setAtRestInterval(qint64 ms);

// The key a path is kept under (its clean absolute form).
QString readCacheKey(const QString& path);

// Drops everything kept of `path` (writeFileAtomically does this).
void dropCachedReads(const QString& path);
// Drops everything kept: a folder changed its name, so that paths kept
// under the old name and files under the new one are read afresh.
void dropAllCachedReads();

namespace readcache_detail {
// What keeps results by file enrols here to be told of drops (a null key:
// drop everything).
void enrol(std::function<void(const QString* key)> drop);
}
