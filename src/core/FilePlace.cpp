#include "FilePlace.h"

#include "SystemReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A look at an encoded path: what it found, or the system's error.
struct NamePlace {
    QByteArray path;
    int error = 0;
};

// placeOf over encoded names.
NamePlace placeOfName(QByteArray path)
{
    if (path.isEmpty()) return {{}, EINVAL};
    if (!path.startsWith('/')) {
        char* cwd = ::getcwd(nullptr, 0);
        if (!cwd) return {{}, errno};
        path = QByteArray(cwd) + '/' + path;
        std::free(cwd);
    }
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray name = path.mid(slash + 1);
    if (name.isEmpty() || name == "." || name == "..") return {{}, EINVAL};
    const QByteArray folder = slash == 0 ? QByteArray("/") : path.left(slash);
    char* real = ::realpath(folder.constData(), nullptr);
    if (!real) return {{}, errno};
    QByteArray place(real);
    std::free(real);
    if (!place.endsWith('/')) place += '/';
    return {place + name, 0};
}

ResolvedPath decoded(const NamePlace& p)
{
    if (p.error != 0) return {QString(), p.error};
    return {QFile::decodeName(p.path), 0};
}

} // namespace

ResolvedPath placeOf(const QString& path) { return decoded(placeOfName(QFile::encodeName(path))); }

ResolvedPath fileBehindLinks(const QString& path)
{
    NamePlace place = placeOfName(QFile::encodeName(path));
    for (int step = 0; step <= 40 && place.error == 0; ++step) {
        struct stat st;
        if (::lstat(place.path.constData(), &st) != 0) {
            // Nothing under the last name: the file behind the links is
            // that one, missing. Any other failure is the look's.
            if (errno == ENOENT) return decoded(place);
            return {QString(), errno};
        }
        if (!S_ISLNK(st.st_mode)) return decoded(place);
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(place.path.constData(), target.data(), size_t(target.size()));
        if (n < 0) return {QString(), errno};
        if (n == 0) return {QString(), ENOENT};
        if (n >= target.size()) return {QString(), ENAMETOOLONG};
        target.truncate(n);
        // A relative target is read from the folder the link lies in.
        place = placeOfName(target.startsWith('/') ? target
                                                   : place.path.left(place.path.lastIndexOf('/') + 1) + target);
    }
    return place.error != 0 ? decoded(place) : ResolvedPath{QString(), ELOOP};
}

QString FolderLeft::told(const QString& basePath) const
{
    if (relative.isEmpty()) return QString();
    return QStringLiteral("作りかけのフォルダ %1 は、取り除けずに残っています（%2）")
        .arg(QDir::toNativeSeparators(QDir::cleanPath(basePath + u'/' + relative)), systemReason(error));
}

bool liesInside(const QString& path, const QString& folder)
{
    if (folder.isEmpty()) return false;
    if (path == folder) return true;
    return path.startsWith(folder.endsWith(u'/') ? folder : folder + u'/');
}

namespace {

// Removes again the empty folder `name` just made in the folder open as
// `at`: 0 (gone, or gone already), or the reason it stays.
int unmake(int at, const QByteArray& name)
{
    return ::unlinkat(at, name.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT ? 0 : errno;
}

// mkdirat then fchmod: a new folder is its owner's alone, whatever the
// process's mask left of 0700. 0 when made, -1 when already there, else the
// error; a folder made whose permissions cannot be set goes again (it is
// empty), and `unmade` is the reason it would not.
int makeOne(int at, const QByteArray& name, int& unmade)
{
    if (::mkdirat(at, name.constData(), 0700) != 0) return errno == EEXIST ? -1 : errno;
    const int fd = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    int err = fd < 0 ? errno : 0;
    if (fd >= 0) {
        if (::fchmod(fd, 0700) != 0) err = errno;
        ::close(fd);
    }
    if (err != 0) unmade = unmake(at, name);
    return err;
}

} // namespace

int makeFolderAt(int base, const QString& relative, FolderMaking how, FolderLeft* left)
{
    const QList<QByteArray> names = QFile::encodeName(relative).split('/');
    for (const QByteArray& n : names)
        if (n.isEmpty() || n == "." || n == "..") return EINVAL;
    int at = base;
    int err = 0;
    for (qsizetype i = 0; i < names.size() && err == 0; ++i) {
        const QByteArray& name = names[i];
        const bool last = i + 1 == names.size();
        int unmade = 0;
        const int made = makeOne(at, name, unmade);
        int next = -1;
        if (made > 0) {
            err = made;
        } else if (made == 0 && how.flush && ::fsync(at) != 0) {
            err = errno;
        } else if (last) {
            // Already there, or just made: a folder it must be.
            struct stat st {};
            if (::fstatat(at, name.constData(), &st, how.linkTaken ? 0 : AT_SYMLINK_NOFOLLOW) != 0)
                err = errno;
            else if (!S_ISDIR(st.st_mode))
                err = EEXIST;
        } else {
            next = ::openat(at, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            // A file or a link on the way: no folder is there.
            if (next < 0) err = errno == ELOOP || errno == ENOTDIR ? EEXIST : errno;
        }
        // Made here and then not made whole (its folder's flush, the look
        // at it, its opening): it goes again, being empty. What took its
        // name meanwhile (EEXIST) is not this make's.
        if (made == 0 && err != 0 && err != EEXIST) unmade = unmake(at, name);
        if (unmade != 0 && left) *left = {QFile::decodeName(names.mid(0, i + 1).join('/')), unmade};
        if (next >= 0) {
            if (at != base) ::close(at);
            at = next;
        }
    }
    if (at != base) ::close(at);
    return err;
}

int removeFolderAt(int base, const QString& relative)
{
    const QList<QByteArray> names = QFile::encodeName(relative).split('/');
    for (const QByteArray& n : names)
        if (n.isEmpty() || n == "." || n == "..") return EINVAL;
    int at = base, err = 0;
    for (qsizetype i = 0; i + 1 < names.size() && err == 0; ++i) {
        const int next = ::openat(at, names[i].constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (next < 0) err = errno;
        if (at != base) ::close(at);
        at = next;
    }
    if (err == 0 && ::unlinkat(at, names.back().constData(), AT_REMOVEDIR) != 0) err = errno;
    if (at != base && at >= 0) ::close(at);
    return err;
}
