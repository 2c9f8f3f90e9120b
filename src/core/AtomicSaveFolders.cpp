// The folders a save and a start's finish work in, each by its
// descriptor; the data folder held; the save's own files and their removal.
#include "AtomicSaveParts.h"

#include "FilePlace.h"
#include "StoreName.h"

#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <unistd.h>

namespace savework {

QByteArray ownNameBeside(const QByteArray& beside, const char* suffix)
{
    static const char letters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QByteArray token(kTokenLength, Qt::Uninitialized);
    for (char& c : token) c = letters[QRandomGenerator::global()->bounded(36)];
    QByteArray folder = folderOf(beside);
    if (!folder.endsWith('/')) folder += '/';
    return folder + kOwnPrefix + token + suffix;
}

bool isOwnName(const QByteArray& name, const char* suffix)
{
    const qsizetype prefix = qsizetype(std::strlen(kOwnPrefix)), tail = qsizetype(std::strlen(suffix));
    if (name.size() != prefix + kTokenLength + tail || !name.startsWith(kOwnPrefix) || !name.endsWith(suffix))
        return false;
    for (qsizetype i = prefix; i < prefix + kTokenLength; ++i) {
        const char c = name[i];
        if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    }
    return true;
}

bool isOwnSaveName(const QByteArray& name)
{
    return name == kRecordName || isOwnName(name, kTempSuffix) || isOwnName(name, kOldSuffix);
}

bool isStoreFolderName(const QByteArray& name, bool kept)
{
    const QString named = dec(name);
    const bool taken = kept ? isMovableStoreFolderName(named) : storeNameFault(named) == StoreNameFault::None;
    return enc(named) == name && taken;
}

// ---- The folders a save works in, each by its descriptor

Folders::~Folders()
{
    for (const auto& [path, fd] : m_open) ::close(fd);
    if (m_base >= 0) ::close(m_base);
}

int Folders::folder(const QByteArray& folder, int& err)
{
    if (m_base >= 0 && folder == m_basePath) return m_base;
    if (const auto it = m_open.find(folder); it != m_open.end()) return it->second;
    int fd = -1;
    if (inside(folder)) {
        const int parent = this->folder(folderOf(folder), err);
        if (parent < 0) return -1;
        fd = ::openat(parent, nameOf(folder).constData(),
                      O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    } else {
        fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    }
    if (fd < 0) {
        err = errno;
        return -1;
    }
    m_open.emplace(folder, fd);
    return fd;
}

Kind kindAt(Folders& f, const QByteArray& path, struct stat* out, int* err)
{
    int e = 0;
    const int dir = f.folder(folderOf(path), e);
    struct stat st {};
    if (dir >= 0 && ::fstatat(dir, nameOf(path).constData(), &st, AT_SYMLINK_NOFOLLOW) != 0) e = errno;
    if (e != 0) {
        if (err) *err = e;
        return e == ENOENT ? Kind::Missing : Kind::Unknown;
    }
    if (out) *out = st;
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return Kind::Other;
}

int renameIn(Folders& f, const QByteArray& from, const QByteArray& to)
{
    int err = 0;
    const int dir = f.folder(folderOf(from), err);
    if (dir < 0) return err;
    const int toDir = f.folder(folderOf(to), err);
    if (toDir < 0) return err;
    return ::renameat(dir, nameOf(from).constData(), toDir, nameOf(to).constData()) == 0 ? 0 : errno;
}

int unlinkIn(Folders& f, const QByteArray& path)
{
    int err = 0;
    const int dir = f.folder(folderOf(path), err);
    if (dir < 0) return err;
    return ::unlinkat(dir, nameOf(path).constData(), 0) == 0 ? 0 : errno;
}

int syncFolder(Folders& f, const QByteArray& folder)
{
    int err = 0;
    const int fd = f.folder(folder, err);
    if (fd < 0) return err;
    return ::fsync(fd) == 0 ? 0 : errno;
}

int writeWhole(int fd, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        done += n;
    }
    return 0;
}

// ---- What a permission error is told with

namespace {

// Whether the user may use the folder `folder` (a path as the steps name
// it) for `mode` (access(2)), as the system decides for this process.
bool mayUseFolder(Folders& f, const QByteArray& folder, int mode)
{
    if (folder == f.basePath() && f.base() >= 0) return ::faccessat(f.base(), ".", mode, AT_EACCESS) == 0;
    if (!f.inside(folder)) return ::faccessat(AT_FDCWD, folder.constData(), mode, AT_EACCESS) == 0;
    int err = 0;
    const int parent = f.folder(folderOf(folder), err);
    return parent >= 0 && ::faccessat(parent, nameOf(folder).constData(), mode, AT_EACCESS) == 0;
}

// Where the permission lies that an action on `path` was refused for:
// the first folder on its way (from the record's folder) that the user may
// not search and read, or, its own folder, write for a change; a folder
// opened itself. When every folder allows it, the file itself (a folder
// whose sticky bit keeps others' files, a file made unchangeable).
struct Denied {
    QByteArray path;
    bool folder = false;
};
Denied deniedAt(Folders& f, const QByteArray& path, Action a)
{
    const QByteArray last = a == Action::OpenFolder ? path : folderOf(path);
    std::vector<QByteArray> way{last};
    if (f.inside(last))
        while (way.front() != f.basePath()) way.insert(way.begin(), folderOf(way.front()));
    for (const QByteArray& at : way) {
        const int mode = R_OK | X_OK | (at == last && a == Action::Change ? W_OK : 0);
        if (!mayUseFolder(f, at, mode)) return {at, true};
    }
    return {path, a == Action::OpenFolder};
}

} // namespace

void Trouble::add(Folders& f, const QString& line, int err, const QByteArray& path, Action a)
{
    add(line, err);
    if (err != EACCES && err != EPERM) return;
    const Denied d = deniedAt(f, path, a);
    (d.folder ? deniedFolders : deniedFiles).insert(d.path);
}

void syncFoldersAt(Folders& f, const std::set<QByteArray>& folders, Trouble& t)
{
    for (const QByteArray& folder : folders)
        if (const int err = syncFolder(f, folder); err != 0 && err != ENOENT)
            t.add(f, notFlushed(folder, err), err, folder, Action::OpenFolder);
}

QString syncFolders(Folders& f, const std::set<QByteArray>& folders)
{
    Trouble t;
    syncFoldersAt(f, folders, t);
    return t.lines.join(QStringLiteral("\r"));
}

// ---- The save's own files

namespace {

// Removes the file `path` of the save's own (its name ends in `suffix`)
// where it is there; anything else under that name is never touched. What
// cannot be removed (nor looked up) is added to `t`; the folder of what was
// removed to `removedIn`.
void removeOwn(Folders& f, const QByteArray& path, const char* suffix, Trouble& t, std::set<QByteArray>& removedIn)
{
    if (!isOwnName(nameOf(path), suffix)) return;
    int err = 0;
    const Kind k = kindAt(f, path, nullptr, &err);
    if (k == Kind::Unknown) t.add(f, notRemoved(path, err), err, path, Action::Look);
    if (k != Kind::File) return;
    if (const int gone = unlinkIn(f, path); gone == 0) {
        removedIn.insert(folderOf(path));
    } else if (gone != ENOENT) {
        t.add(f, notRemoved(path, gone), gone, path, Action::Change);
    }
}

} // namespace

void removeLeftovers(Folders& f, const std::vector<Entry>& entries, Trouble& t, bool record)
{
    std::set<QByteArray> removedIn;
    for (const Entry& e : entries) {
        if (e.move) continue;
        removeOwn(f, e.from, kTempSuffix, t, removedIn);
        if (e.hadOld) removeOwn(f, e.old, kOldSuffix, t, removedIn);
    }
    if (record) syncFoldersAt(f, removedIn, t);
}

std::set<QByteArray> foldersRenamedIn(const std::vector<Entry>& entries)
{
    std::set<QByteArray> folders;
    for (const Entry& e : entries) {
        folders.insert(folderOf(e.to));
        if (e.move) folders.insert(folderOf(e.from));
    }
    return folders;
}

// ---- The data folder held

namespace {

std::function<int()>& heldDataFolder()
{
    static std::function<int()> held;
    return held;
}

} // namespace

int openRecordFolder(const RecordFolder& recordFolder, int& err, QString& problem)
{
    err = ENOENT;
    if (recordFolder.isNone()) return -1;
    // The folder held first, then its path looked at: a look that failed,
    // or a path that no longer leads to it, opens nothing by that path.
    const int held = heldDataFolder() ? heldDataFolder()() : -1;
    problem = heldFolderProblem(recordFolder);
    if (!problem.isEmpty()) {
        err = 0;
        return -1;
    }
    const int fd = held >= 0 ? ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)
                             : ::open(enc(recordFolder.path).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    err = fd < 0 ? errno : 0;
    return fd;
}

} // namespace savework

using namespace savework;

namespace {

// What a look at the data folder held that failed with `err` is told: the
// folder, the reason and what to do for it.
QString heldFolderNotLookedAt(const QString& folder, int err)
{
    QString todo;
    if (err == EACCES || err == EPERM)
        todo = QStringLiteral("Lumora を使う利用者が、データのフォルダとそこまでのフォルダを開けるようにしてください");
    else if (err == EIO || err == ENXIO || err == ENODEV || err == EUCLEAN)
        todo = QStringLiteral("ディスクとその接続を確かめてください");
    else
        todo = QStringLiteral("データのフォルダを確かめてください");
    return QStringLiteral("データのフォルダ %1 を確かめられませんでした（%2）。保存はできません。%3")
        .arg(QDir::toNativeSeparators(folder), systemReason(err), todo);
}

} // namespace

RecordFolder RecordFolder::behindLinks(const QString& path)
{
    const ResolvedPath behind = fileBehindLinks(path);
    return behind.found() ? found(behind.path) : failed(path, behind.error);
}

QString heldFolderProblem(const RecordFolder& recordFolder)
{
    switch (recordFolder.look) {
    case RecordFolder::Look::None: return QString();
    case RecordFolder::Look::Failed: return heldFolderNotLookedAt(recordFolder.path, recordFolder.error);
    case RecordFolder::Look::Found: break;
    }
    return heldFolderProblem(recordFolder.path);
}

QString heldFolderProblem(const QString& recordFolder)
{
    const int fd = heldDataFolder() ? heldDataFolder()() : -1;
    if (fd < 0) return QString();
    // Each look that fails is told as its reason; only a look that answers
    // says the folder is gone from its path or another one stands there.
    struct stat held {}, now {};
    if (::fstat(fd, &held) != 0) return heldFolderNotLookedAt(recordFolder, errno);
    if (::fstatat(AT_FDCWD, enc(recordFolder).constData(), &now, 0) != 0) {
        const int err = errno;
        if (err != ENOENT) return heldFolderNotLookedAt(recordFolder, err);
        return QStringLiteral("データのフォルダ %1 がなくなっています（移されたか、消されています）。保存はできません。"
                              "Lumora を終了して、データのフォルダを確かめてから、もう一度起動してください")
            .arg(QDir::toNativeSeparators(recordFolder));
    }
    if (S_ISDIR(now.st_mode) && held.st_dev == now.st_dev && held.st_ino == now.st_ino) return QString();
    return QStringLiteral("データのフォルダ %1 が、この Lumora が起動したときのフォルダではなくなっています"
                          "（移されたか、置き換えられています）。保存はできません。"
                          "Lumora を終了して、データのフォルダを確かめてから、もう一度起動してください")
        .arg(QDir::toNativeSeparators(recordFolder));
}

void setHeldDataFolder(std::function<int()> heldFolder) { heldDataFolder() = std::move(heldFolder); }

int heldDataFolderDescriptor() { return heldDataFolder() ? heldDataFolder()() : -1; }

bool isOwnSaveFileName(const QString& fileName) { return isOwnSaveName(enc(fileName)); }
