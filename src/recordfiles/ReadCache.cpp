#include "ReadCache.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <vector>

namespace {

// A file changed this recently may yet change again within the same tick of
// the file system's clock without its stamp showing it.
qint64 g_atRestNs = kDefaultAtRestMs * 1'000'000;

qint64 nanoseconds(const timespec& t) { return qint64(t.tv_sec) * 1'000'000'000 + t.tv_nsec; }

std::vector<std::function<void(const QString*)>>& caches()
{
    static std::vector<std::function<void(const QString*)>> list;
    return list;
}

} // namespace

void readcache_detail::enrol(std::function<void(const QString* key)> drop) { caches().push_back(std::move(drop)); }

QString readCacheKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

FileLook lookAtFile(const QString& path)
{
    FileLook look;
    struct stat st{};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return look;
    look.stamp.size = st.st_size;
    look.stamp.modified = nanoseconds(st.st_mtim);
    look.stamp.changed = nanoseconds(st.st_ctim);
    look.stamp.inode = st.st_ino;
    look.stamp.device = st.st_dev;
    // The change time follows every change, also one that sets the
    // modification time back.
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    const qint64 now = nanoseconds(clock);
    look.cacheable = now - std::max(look.stamp.modified, look.stamp.changed) >= g_atRestNs;
    return look;
}

void setAtRestInterval(qint64 ms) { g_atRestNs = ms * 1'000'000; }

void dropCachedReads(const QString& path)
{
    if (path.isEmpty()) return;
    const QString key = readCacheKey(path);
    for (auto& drop : caches()) drop(&key);
}

void dropAllCachedReads()
{
    for (auto& drop : caches()) drop(nullptr);
}
