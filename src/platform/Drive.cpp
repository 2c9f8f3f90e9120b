#include "Drive.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QSaveFile>
#include <QStorageInfo>

#include <unistd.h>

QString driveFolder()
{
    const QString env = qEnvironmentVariable("LUMORA_DRIVE");
    if (!env.isEmpty()) return QDir::cleanPath(env);
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/lumora");
}

namespace {

const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;

// True when the path names a symbolic link (whatever it points to, if anything).
bool isLink(const QString& path) { return QFileInfo(path).isSymLink(); }

// Copies one file through a temporary file that replaces `to` only when
// every byte was written and flushed to disk: a full disk never leaves a cut
// file behind. The permission bits go with the copy.
bool copyFileChecked(const QString& from, const QString& to)
{
    QFile in(from);
    if (!in.open(QIODevice::ReadOnly)) return false;
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return false;
    QByteArray buf(64 * 1024, Qt::Uninitialized);
    for (;;) {
        const qint64 n = in.read(buf.data(), buf.size());
        if (n < 0) {
            out.cancelWriting();
            return false;
        }
        if (n == 0) break;
        for (qint64 done = 0; done < n;) {
            const qint64 w = out.write(buf.constData() + done, n - done);
            if (w <= 0) {
                out.cancelWriting();
                return false;
            }
            done += w;
        }
    }
    if (::fsync(out.handle()) != 0) {
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) return false;
    QFile::setPermissions(to, in.permissions());
    return true;
}

struct CopyReport {
    int failures = 0;
    QString first;
    void fail(const QString& what)
    {
        if (failures++ == 0) first = what;
    }
};

// Makes `dir` a real folder: a link in its place is removed first.
bool ensureRealFolder(const QString& dir, CopyReport& report)
{
    if (isLink(dir) && !QFile::remove(dir)) {
        report.fail(QStringLiteral("cannot replace the link %1").arg(dir));
        return false;
    }
    QFileInfo fi(dir);
    if (fi.exists() && !fi.isDir()) {
        report.fail(QStringLiteral("%1 is a file, not a folder").arg(dir));
        return false;
    }
    if (!fi.exists() && !makeFolder(dir)) {
        report.fail(QStringLiteral("cannot create the folder %1").arg(dir));
        return false;
    }
    return true;
}

void copyTree(const QString& from, const QString& to, CopyReport& report)
{
    QDir src(from);
    const QFileInfoList entries =
        src.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& e : entries) {
        if (e.isSymLink()) continue; // never followed, never copied
        const QString target = to + QLatin1Char('/') + e.fileName();
        if (e.isDir()) {
            if (ensureRealFolder(target, report)) copyTree(e.filePath(), target, report);
        } else if (e.isFile()) {
            QFileInfo t(target);
            if (t.isSymLink() || t.exists()) {
                if (t.isDir() && !t.isSymLink()) {
                    report.fail(QStringLiteral("%1 is a folder, not a file").arg(target));
                    continue;
                }
                // A link is removed, never written through; a file is
                // replaced only by its complete copy.
                if (t.isSymLink() && !QFile::remove(target)) {
                    report.fail(QStringLiteral("cannot overwrite %1").arg(target));
                    continue;
                }
            }
            if (!copyFileChecked(e.filePath(), target)) report.fail(QStringLiteral("cannot copy %1").arg(e.filePath()));
        }
        // Other kinds (pipes, devices) are not data files: left out.
    }
}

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

bool makeFolder(const QString& path)
{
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
        if (!QDir().mkdir(m) && !QFileInfo(m).isDir()) return false;
        QFile::setPermissions(m, ownerOnly);
    }
    return QFileInfo(clean).isDir();
}

bool folderExists(const QString& path) { return QFileInfo(path).isDir(); }

bool fileExists(const QString& path)
{
    const QFileInfo fi(path);
    return fi.exists() && !fi.isDir();
}

bool renameFolder(const QString& from, const QString& to)
{
    if (!QFileInfo(from).isDir() || QFileInfo::exists(to) || isLink(to)) return false;
    return QDir().rename(from, to);
}

bool copyFolder(const QString& from, const QString& to, QString* error)
{
    CopyReport report;
    const QFileInfo src(from);
    if (!src.isDir() || src.isSymLink()) {
        report.fail(QStringLiteral("the folder %1 does not exist").arg(from));
    } else if (ensureRealFolder(QDir::cleanPath(to), report)) {
        copyTree(QDir::cleanPath(from), QDir::cleanPath(to), report);
    }
    if (error) {
        error->clear();
        if (report.failures == 1)
            *error = report.first;
        else if (report.failures > 1)
            *error = QStringLiteral("%1 (and %2 more failures)").arg(report.first).arg(report.failures - 1);
    }
    return report.failures == 0;
}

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
