#include "FilePlace.h"

#include <QByteArray>
#include <QFile>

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
