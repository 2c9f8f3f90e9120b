/*
 * Settles where the data lies, makes folders, and tells a user's volumes from the system's. A path
 * that does not exist yet is first traced up to its nearest existing ancestor, from which both
 * makeFolder() and sameVolume() work.
 */
#include "Drive.h"

#include "FilePlace.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString driveFolder()
{
    const QString env = qEnvironmentVariable("LUMORA_DRIVE");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lumora");
}

namespace {

// The nearest existing folder at or above `path`.
QString existingAncestor(const QString& path)
{
    // Made absolute and clean first, so each turn climbs one real level: for /a/b/c with only /a
    // there, it tries /a/b/c, then /a/b, then /a.
    QFileInfo fi(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!fi.exists()) {
        const QString parent = fi.absolutePath();
        // The root is its own parent, so this is where a climb that found nothing ends.
        if (parent == fi.absoluteFilePath()) break;
        fi = QFileInfo(parent);
    }
    return fi.absoluteFilePath();
}

} // namespace

bool makeFolder(const QString& path, int* error)
{
    const auto fail = [error](int err) {
        if (error) *error = err;
        return false;
    };
    const QString clean = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    if (QFileInfo(clean).isDir()) return true;
    // The nearest folder there, opened once; the missing ones are made from
    // it, name by name, each owner-only (makeFolderAt).
    const QString base = existingAncestor(clean);
    if (base == clean) return fail(EEXIST); // something that is no folder
    const int fd = ::open(QFile::encodeName(base).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return fail(errno);
    // The part below base, without its leading slash: base /a and clean /a/b/c give b/c. The base
    // / already ends in the slash, so nothing more is skipped.
    const QString relative = clean.mid(base.size() + (base.endsWith(u'/') ? 0 : 1));
    const int err = makeFolderAt(fd, relative, {.linkTaken = true});
    ::close(fd);
    return err == 0 || fail(err);
}

bool folderExists(const QString& path) { return QFileInfo(path).isDir(); }

bool isUserVolume(const QString& rootPath)
{
    const QString root = QDir::cleanPath(rootPath);
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        const QString b = QLatin1String(base);
        if (root.startsWith(b) && root.size() > b.size()) return true;
    }
    // cleanPath() leaves no slash at the end, so /mnt itself fails the prefix test above and is
    // let in here; /media alone stays refused.
    return root == QLatin1String("/mnt");
}

QList<Volume> mountedVolumes()
{
    QList<Volume> out;
    for (const QStorageInfo& s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady() || !isUserVolume(s.rootPath())) continue;
        out.append({s.rootPath(), s.displayName()});
    }
    return out;
}

bool sameVolume(const QString& pathA, const QString& pathB)
{
    const QStorageInfo a(existingAncestor(pathA));
    const QStorageInfo b(existingAncestor(pathB));
    if (!a.isValid() || !b.isValid()) return false;
    return a.rootPath() == b.rootPath() && a.device() == b.device();
}
