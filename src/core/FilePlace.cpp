#include "FilePlace.h"

#include <QByteArray>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// placeOf over encoded names.
QByteArray placeOfName(QByteArray path)
{
    if (path.isEmpty()) return {};
    if (!path.startsWith('/')) {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd) return {};
        path = QByteArray(cwd) + '/' + path;
        std::free(cwd);
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return {};
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    char* real = ::realpath(folder.constData(), nullptr);
    if (!real) return {};
    QByteArray place(real);
    std::free(real);
    if (!place.endsWith('/')) place += '/';
    return place + name;
}

} // namespace

QString placeOf(const QString& path)
{
    const QByteArray place = placeOfName(QFile::encodeName(path));
    return place.isEmpty() ? QString() : QFile::decodeName(place);
}

QString fileBehindLinks(const QString& path)
{
    QByteArray place = placeOfName(QFile::encodeName(path));
    for (int step = 0; step <= 40 && !place.isEmpty(); ++step) {
        struct stat st;
        if (::lstat(place.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return QFile::decodeName(place);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(place.constData(), target.data(), size_t(target.size()));
        if (n <= 0 || n >= target.size()) return QString();
        target.truncate(n);
        // A relative target is read from the folder the link lies in.
        place = placeOfName(target.startsWith('/') ? target : place.left(place.lastIndexOf('/') + 1) + target);
    }
    return QString();
}

bool liesInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty()) return false;
    if (path == folder) return true;
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

QString writeReplacement(QSaveFile& f, const QByteArray& bytes, bool ownerOnly)
{
    if (f.fileName().isEmpty()) return QStringLiteral("no file name");
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
    if (ownerOnly && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString error = f.errorString();
        f.cancelWriting();
        return error.isEmpty() ? QStringLiteral("cannot set the file's permissions") : error;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size()) {
        QString error = f.errorString();
        if (f.error() == QFileDevice::NoError || error.isEmpty())
            error = QStringLiteral("only %1 of %2 bytes written").arg(done).arg(bytes.size());
        f.cancelWriting();
        return error;
    }
    if (f.handle() >= 0 && ::fsync(f.handle()) != 0) {
        const QString error = QStringLiteral("flush to disk failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        return error;
    }
    return QString();
}

QString commitReplacement(QSaveFile& f)
{
    if (!f.commit()) return f.errorString().isEmpty() ? QStringLiteral("commit failed") : f.errorString();
    return QString();
}

QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    QSaveFile f(path);
    const QString error = writeReplacement(f, bytes, ownerOnly);
    return error.isEmpty() ? commitReplacement(f) : error;
}
