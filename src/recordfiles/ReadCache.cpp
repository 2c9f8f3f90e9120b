#include "ReadCache.h"

#include <QDir>
#include <QDateTime>
#include <QFileInfo>

#include <vector>

namespace {

// A file changed this recently may yet change again within the same tick of
// the file system's clock without its stamp showing it.
constexpr qint64 kAtRestMs = 3000;

std::vector<std::function<void(const QString*)>>& caches()
{
    static std::vector<std::function<void(const QString*)>> list;
    return list;
}

int g_keepNone = 0;

} // namespace

KeepNoReads::KeepNoReads() { ++g_keepNone; }
KeepNoReads::~KeepNoReads() { --g_keepNone; }
bool keepingReads() { return g_keepNone == 0; }

void readcache_detail::enrol(std::function<void(const QString* key)> drop) { caches().push_back(std::move(drop)); }

QString readCacheKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

FileLook lookAtFile(const QString& path)
{
    FileLook look;
    const QFileInfo fi(path);
    if (path.isEmpty() || !fi.isFile()) return look;
    const QDateTime modified = fi.lastModified();
    if (!modified.isValid()) return look;
    look.stamp.size = fi.size();
    look.stamp.modified = modified.toMSecsSinceEpoch();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    look.cacheable = now - look.stamp.modified >= kAtRestMs;
    return look;
}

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
