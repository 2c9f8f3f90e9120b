#include "CopyFolders.h"

#include "SystemReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace copyFolders {

namespace {

QByteArray enc(const QString& path) { return QFile::encodeName(path); }

constexpr char kMarkPrefix[] = ".lumora-copy-";

} // namespace

QString shown(const QString& path) { return QDir::toNativeSeparators(path); }

QString sysErrorOf(const QString& what, const QString& path, int error)
{
    return what.arg(shown(path)) + QStringLiteral("（%1）").arg(systemReason(error));
}

QString sysError(const QString& what, const QString& path) { return sysErrorOf(what, path, errno); }

QString lookFailed(const QString& path, int error)
{
    return sysErrorOf(QStringLiteral("%1 を確かめられません"), path, error);
}

Kind kindAt(int at, const QString& name, struct stat* out)
{
    struct stat st {};
    if (::fstatat(at, enc(name).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT ? Kind::Missing : Kind::Error;
    if (out) *out = st;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    if (S_ISREG(st.st_mode)) return Kind::File;
    return Kind::Other;
}

namespace {

// The names `d` lists, sorted: 0, or the reason the listing broke off.
int readNames(DIR* d, QStringList& names)
{
    errno = 0;
    while (dirent* e = ::readdir(d)) {
        const char* n = e->d_name;
        if (std::strcmp(n, ".") != 0 && std::strcmp(n, "..") != 0) names << QFile::decodeName(n);
        errno = 0;
    }
    const int readErr = errno;
    ::closedir(d);
    names.sort();
    return readErr;
}

} // namespace

int namesIn(const QString& path, QStringList& names)
{
    names.clear();
    DIR* d = ::opendir(enc(path).constData());
    return d ? readNames(d, names) : errno;
}

int namesAt(int fd, QStringList& names)
{
    names.clear();
    const int own = ::openat(fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0) return errno;
    DIR* d = ::fdopendir(own);
    if (!d) {
        const int err = errno;
        ::close(own);
        return err;
    }
    return readNames(d, names);
}

QString stem(const QString& name, const char* state) { return "." + name + "." + state + "-"; }

QString lettersOf(const QString& path)
{
    const QString n = QFileInfo(path).fileName();
    return n.mid(n.lastIndexOf(u'-') + 1);
}

QString markName(const QString& x) { return kMarkPrefix + x; }

bool isCopyMark(const QString& fileName)
{
    if (!fileName.startsWith(QLatin1String(kMarkPrefix))) return false;
    const QString x = markLetters(fileName);
    if (x.size() != 6) return false;
    for (const QChar c : x)
        if (!(c.isDigit() || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z'))) return false;
    return true;
}

QString markLetters(const QString& fileName) { return fileName.mid(qsizetype(std::strlen(kMarkPrefix))); }

Kind markAt(int folder, const QString& x) { return kindAt(folder, markName(x)); }

int renameNoReplace(int at, const QString& from, const QString& to)
{
    const QByteArray f = enc(from), t = enc(to);
    if (::renameat2(at, f.constData(), at, t.constData(), RENAME_NOREPLACE) == 0) return 0;
    if (errno != EINVAL && errno != ENOSYS && errno != ENOTSUP && errno != EOPNOTSUPP) return errno;
    // A file system that cannot refuse it in the same step.
    switch (kindAt(at, to)) {
    case Kind::Missing: break;
    case Kind::Error: return errno;
    default: return EEXIST;
    }
    return ::renameat2(at, f.constData(), at, t.constData(), 0) == 0 ? 0 : errno;
}

int removeTree(int at, const QString& name, int held)
{
    const QByteArray n = enc(name);
    const Kind k = kindAt(at, name);
    if (k == Kind::Missing) return 0;
    if (k == Kind::Error) return errno;
    if (k != Kind::Folder) return ::unlinkat(at, n.constData(), 0) == 0 || errno == ENOENT ? 0 : errno;
    int err = 0;
    Descriptor opened;
    if (held < 0) {
        opened.reset(::openat(at, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
        if (opened.get() < 0) err = errno;
    }
    const int folder = held >= 0 ? held : opened.get();
    if (folder >= 0) {
        QStringList names;
        err = namesAt(folder, names);
        for (const QString& entry : names)
            if (const int e = removeTree(folder, entry); e != 0 && err == 0) err = e;
    }
    // Gone whole: whatever failed on the way (a listing that broke off after
    // the last name) left nothing to tell of.
    if (::unlinkat(at, n.constData(), AT_REMOVEDIR) == 0 || errno == ENOENT) return 0;
    return err != 0 ? err : errno;
}

QString leftFolderNote(const QString& path, int error)
{
    return QStringLiteral("%1 は要らなくなったフォルダですが、消せませんでした（%2）。"
                          "原因を取り除くか、手で消してください。")
        .arg(shown(path), systemReason(error));
}

QString unflushedNote(const QString& folder, int error)
{
    return QStringLiteral("%1 で要らなくなったものを消しましたが、ディスクに書き出せませんでした（%2）。"
                          "残ったものは次の起動で消します。")
        .arg(shown(folder), systemReason(error));
}

QString unflushedFolderNote(const QString& folder, int error)
{
    return QStringLiteral("%1 をディスクに書き出せませんでした（%2）。このフォルダの中は何も変えていません。"
                          "ドライブのつなぎ方やディスクの状態を確かめてください。")
        .arg(shown(folder), systemReason(error));
}

QString unopenedNote(const QString& path, int error)
{
    return QStringLiteral("%1 は、データのコピーのフォルダですが、確かめられないため、そのままにしてあります（%2）。"
                          "原因を取り除けば、次の起動で片付けます。")
        .arg(shown(path), systemReason(error));
}

QString unlistedNote(const QString& folder, int error)
{
    return QStringLiteral("フォルダ %1 の中を読めないため、データのコピーが残っていないか確かめられませんでした（%2）。")
        .arg(shown(folder), systemReason(error));
}

void HeldFolder::adopt(int fd)
{
    release();
    m_fd = fd;
}

void HeldFolder::release()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

Hold holdFolder(int at, const QString& name, int how, HeldFolder& out, int& error)
{
    error = 0;
    const QByteArray n = enc(name);
    const int fd = ::openat(at, n.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return Hold::Gone;
        error = errno;
        return Hold::Error;
    }
    int rc;
    do {
        rc = ::flock(fd, how | LOCK_NB);
    } while (rc != 0 && errno == EINTR);
    // A file system that keeps no such locks (some network shares) gets the
    // copy as before, unheld.
    if (rc != 0 && errno != ENOLCK && errno != EOPNOTSUPP && errno != ENOTSUP && errno != ENOSYS && errno != EINVAL) {
        const int err = errno;
        ::close(fd);
        if (err == EWOULDBLOCK) return Hold::Held;
        error = err;
        return Hold::Error;
    }
    // The name still holds the folder opened: looks that fail are told,
    // never taken for a folder renamed or removed meanwhile.
    struct stat opened {}, named {};
    int err = ::fstat(fd, &opened) == 0 ? 0 : errno;
    if (err == 0 && ::fstatat(at, n.constData(), &named, AT_SYMLINK_NOFOLLOW) != 0) err = errno;
    if (err != 0 || opened.st_dev != named.st_dev || opened.st_ino != named.st_ino) {
        ::close(fd);
        if (err == 0 || err == ENOENT) return Hold::Gone;
        error = err;
        return Hold::Error;
    }
    out.adopt(fd);
    return Hold::Taken;
}

QString setAside(const CopySite& site, const QString& entry, bool& aside, LeftOver& left)
{
    aside = entry.startsWith(stem(site.name, kRemoving));
    if (aside) return entry;
    const QString removing = besideName(site.name, kRemoving, lettersOf(entry));
    int err = renameNoReplace(site.fd, entry, removing);
    if (err == EEXIST) {
        // What an earlier removal of the same copy's folder left: it goes
        // first.
        if (const int stays = removeTree(site.fd, removing); stays != 0)
            left.folders << leftFolderNote(site.pathOf(removing), stays);
        err = renameNoReplace(site.fd, entry, removing);
    }
    if (err != 0) {
        left.folders << leftFolderNote(site.pathOf(entry), err);
        return entry;
    }
    if (const int flush = site.flush(); flush != 0) {
        left.folders << leftFolderNote(site.pathOf(removing), flush);
        return removing;
    }
    aside = true;
    return removing;
}

// (The entries of a folder no longer wanted once went by name, the copy's
// mark first: what was left of a complete copy passed for an earlier
// version's, or, the destination missing, was put in its place.) A folder
// that cannot be set aside stays whole under its own name, which still says
// what it is.
QString discard(const CopySite& site, const QString& entry, int held, LeftOver& left)
{
    if (entry.isEmpty()) return QString();
    switch (kindAt(site.fd, entry)) {
    case Kind::Missing: return QString();
    case Kind::Error:
        left.folders << leftFolderNote(site.pathOf(entry), errno);
        return entry;
    default: break;
    }
    bool aside = false;
    const QString at = setAside(site, entry, aside, left);
    if (!aside) return at;
    if (const int err = removeTree(site.fd, at, held); err != 0) {
        left.folders << leftFolderNote(site.pathOf(at), err);
        return at;
    }
    return QString();
}

// Never left in the folder unsaid. (The next start removes a mark once
// nothing of its copy lies beside the folder.)
void removeMark(int folder, const QString& path, const QString& x, LeftOver& left)
{
    if (::unlinkat(folder, enc(markName(x)).constData(), 0) != 0) {
        if (errno != ENOENT)
            left.notes << QStringLiteral("%1 は要らなくなったコピーの印ですが、消せませんでした（%2）。"
                                         "原因を取り除くか、手で消してください。")
                              .arg(shown(path + "/" + markName(x)), systemReason(errno));
        return;
    }
    if (::fsync(folder) != 0) left.notes << unflushedNote(path, errno);
}

// Found under the ready name right after the exchange, under the previous
// name after two renames, or under the removing name when a crash stopped
// its removal. A start after a crash on the way finds the copy in place and
// says so. A folder that could not be set aside keeps the mark in the
// destination, which still tells the copy from it; one set aside whose
// entries would not all go is noted in `left`, and the mark goes (no start
// then takes the copy for one that stopped).
void settlePrevious(const CopySite& site, const QString& entry, int held, int dest, LeftOver& left)
{
    const QString x = lettersOf(entry);
    const QString destPath = site.pathOf(site.name);
    bool aside = false;
    const QString removing = setAside(site, entry, aside, left);
    if (!aside) {
        left.notes << QStringLiteral("%1 はコピーの印です。前の内容のフォルダを消せるまで、残しておきます。")
                          .arg(shown(destPath + "/" + markName(x)));
        return;
    }
    if (const int err = removeTree(site.fd, removing, held); err != 0)
        left.folders << leftFolderNote(site.pathOf(removing), err);
    removeMark(dest, destPath, x, left);
}

} // namespace copyFolders
