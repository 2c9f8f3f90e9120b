#include "Drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStorageInfo>

#include <cerrno>
#include <sys/stat.h>

QString driveFolder()
{
    const QString env = qEnvironmentVariable("LUMORA_DRIVE");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lumora");
}

namespace {

const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// The nearest existing folder at or above `path`.
QString existingAncestor(const QString& path)
{
    QFileInfo fi(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
    while (!fi.exists()) {
        const QString parent = fi.absolutePath();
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
    // Collect the missing parts first so that each new folder gets owner-only rights.
    QStringList missing;
    QString p = clean;
    while (!QFileInfo::exists(p)) {
        missing.prepend(p);
        const QString parent = QFileInfo(p).absolutePath();
        if (parent == p) break;
        p = parent;
    }
    for (const QString& m : missing) {
        if (::mkdir(QFile::encodeName(m).constData(), 0700) != 0) {
            const int err = errno;
            if (err != EEXIST) return fail(err);
            if (!QFileInfo(m).isDir()) return fail(ENOTDIR);
        }
        QFile::setPermissions(m, ownerOnly);
    }
    return QFileInfo(clean).isDir() || fail(ENOTDIR);
}

bool folderExists(const QString& path) { return QFileInfo(path).isDir(); }

bool isUserVolume(const QString& rootPath)
{
    const QString root = QDir::cleanPath(rootPath);
    for (const char* base : {"/media/", "/run/media/", "/mnt/"}) {
        const QString b = QLatin1String(base);
        if (root.startsWith(b) && root.size() > b.size()) return true;
    }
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
