#include "CopyShims.h"

#include <QFile>

#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace copyShims {

bool recordingSyncs = false;
QStringList& syncs()
{
    static QStringList s;
    return s;
}
std::function<int(const QString& path)> beforeSync;
std::function<int(const QString& from, const QString& to, unsigned flags)> beforeRename;
std::function<int(const QString& path)> beforeUnlink;
QString watchedFolder;
QList<bool>& thereAfterRenames()
{
    static QList<bool> t;
    return t;
}
bool noExchange = false;

} // namespace copyShims

using namespace copyShims;

extern "C" int fsync(int fd)
{
    if (recordingSyncs || beforeSync) {
        char link[64];
        std::snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
        char path[PATH_MAX];
        const ssize_t n = ::readlink(link, path, sizeof path);
        const QString named = n > 0 ? QFile::decodeName(QByteArray(path, int(n))) : QString();
        if (recordingSyncs && n > 0) syncs() << named;
        if (beforeSync)
            if (const int err = beforeSync(named); err != 0) {
                errno = err;
                return -1;
            }
    }
    return static_cast<int>(::syscall(SYS_fsync, fd));
}

namespace {

int renameCall(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    static const bool childWithoutExchange = qEnvironmentVariableIsSet("LUMORA_TEST_NO_EXCHANGE");
    if ((flags & RENAME_EXCHANGE) && (noExchange || childWithoutExchange)) {
        errno = EINVAL;
        return -1;
    }
    if (beforeRename)
        if (const int err = beforeRename(QFile::decodeName(from), QFile::decodeName(to), flags); err != 0) {
            errno = err;
            return -1;
        }
    const int rc = static_cast<int>(::syscall(SYS_renameat2, fromDir, from, toDir, to, flags));
    const int err = errno;
    if (!watchedFolder.isEmpty()) thereAfterRenames() << QFileInfo::exists(watchedFolder);
    errno = err;
    return rc;
}

} // namespace

extern "C" int rename(const char* from, const char* to) { return renameCall(AT_FDCWD, from, AT_FDCWD, to, 0); }

extern "C" int renameat2(int fromDir, const char* from, int toDir, const char* to, unsigned int flags)
{
    return renameCall(fromDir, from, toDir, to, flags);
}

extern "C" int unlink(const char* path)
{
    if (beforeUnlink)
        if (const int err = beforeUnlink(QFile::decodeName(path)); err != 0) {
            errno = err;
            return -1;
        }
    return static_cast<int>(::syscall(SYS_unlink, path));
}
