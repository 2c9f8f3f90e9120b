#include "AtomicSave.h"

#include "StoreName.h"
#include "SystemReason.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr char kOwnPrefix[] = ".lumora-";
constexpr char kTempSuffix[] = ".tmp";
constexpr char kOldSuffix[] = ".old";
constexpr char kRecordName[] = ".lumora-save";
constexpr char kRecordHeader[] = "lumora-save 1";
constexpr int kTokenLength = 12;
// No save writes a record this large (a step names at most three paths of
// the system's length, and a save has a few dozen steps at most); a larger
// file under the record's name is not read.
constexpr qint64 kRecordMax = 4 * 1024 * 1024;

QByteArray enc(const QString& path) { return QFile::encodeName(path); }
QString dec(const QByteArray& path) { return QFile::decodeName(path); }
QString shown(const QByteArray& path) { return QDir::toNativeSeparators(dec(path)); }
QString why(int err) { return QStringLiteral("（%1）").arg(systemReason(err)); }

QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// A name of the program's own in the folder of `beside`: ".lumora-",
// twelve letters or digits and `suffix`.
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

// Whether `name` (a folder's name, as the system spells it) is one a store's
// folder may take: the one rule of the store register (StoreName.h).
bool isStoreFolderName(const QByteArray& name)
{
    const QString named = dec(name);
    return enc(named) == name && storeNameFault(named) == StoreNameFault::None;
}

// ---- The folders a save works in, each by its descriptor

// The folders of a save, or of a start's finish, each opened once and
// acted in by its descriptor (openat, renameat, unlinkat, linkat, fsync).
// The folders inside the base (the record's folder: the data folder held)
// are reached from its descriptor name by name, never through a link, so a
// folder put in the place of one of them (or of the data folder itself)
// after they were opened is never written into; a folder outside it (that
// of a CSV or PDF) is opened by its path.
class Folders {
public:
    Folders() = default;
    // `base` (owned) is the descriptor of the folder `basePath`; -1: none.
    Folders(int base, const QByteArray& basePath) : m_base(base), m_basePath(basePath) {}
    ~Folders()
    {
        for (const auto& [path, fd] : m_open) ::close(fd);
        if (m_base >= 0) ::close(m_base);
    }
    Folders(const Folders&) = delete;
    Folders& operator=(const Folders&) = delete;

    int base() const { return m_base; }
    const QByteArray& basePath() const { return m_basePath; }
    bool inside(const QByteArray& path) const
    {
        return m_base >= 0 && (path == m_basePath || path.startsWith(m_basePath + '/'));
    }
    // The descriptor of the folder `folder` (a path as the steps name it);
    // -1 with the system's error in `err` when it cannot be opened.
    int folder(const QByteArray& folder, int& err)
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

private:
    int m_base = -1;
    QByteArray m_basePath;
    std::map<QByteArray, int> m_open;
};

enum class Kind { Missing, File, Folder, Other, Unknown };
// What stands at `path` (a link is no folder nor file: Other). Unknown when
// the look-up fails for another reason than "no such file" (its error in
// `err`), a folder on the way that is no folder included.
Kind kindAt(Folders& f, const QByteArray& path, struct stat* out = nullptr, int* err = nullptr)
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

// Renames `from` to `to`, both in one folder; 0 or the error.
int renameIn(Folders& f, const QByteArray& from, const QByteArray& to)
{
    int err = 0;
    const int dir = f.folder(folderOf(from), err);
    if (dir < 0) return err;
    const int toDir = f.folder(folderOf(to), err);
    if (toDir < 0) return err;
    return ::renameat(dir, nameOf(from).constData(), toDir, nameOf(to).constData()) == 0 ? 0 : errno;
}

// Removes the file `path`; 0 or the error.
int unlinkIn(Folders& f, const QByteArray& path)
{
    int err = 0;
    const int dir = f.folder(folderOf(path), err);
    if (dir < 0) return err;
    return ::unlinkat(dir, nameOf(path).constData(), 0) == 0 ? 0 : errno;
}

// Flushes the folder's entries to disk; 0 or the error.
int syncFolder(Folders& f, const QByteArray& folder)
{
    int err = 0;
    const int fd = f.folder(folder, err);
    if (fd < 0) return err;
    return ::fsync(fd) == 0 ? 0 : errno;
}

// ---- What the user is told

// What an action on a path needs of the folders on its way: to look it up
// (search them), to change it (write its folder too), or to open it as a
// folder (read it).
enum class Action { Look, Change, OpenFolder };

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

// What a save's end, its undo or a start's finish could not do: a line for
// the user each, with the system's error behind it, and where a permission
// is wanting, the folders and files that want it.
struct Trouble {
    QStringList lines;
    std::vector<int> errors;
    std::set<QByteArray> deniedFolders, deniedFiles;
    void add(const QString& line, int err)
    {
        lines << line;
        errors.push_back(err);
    }
    // The same for the action `a` on `path`.
    void add(Folders& f, const QString& line, int err, const QByteArray& path, Action a)
    {
        add(line, err);
        if (err != EACCES && err != EPERM) return;
        const Denied d = deniedAt(f, path, a);
        (d.folder ? deniedFolders : deniedFiles).insert(d.path);
    }
    bool any() const { return !lines.isEmpty(); }
};

QString notPutInPlace(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を保存の前か後の内容にそろえられませんでした%2").arg(shown(path), why(err));
}
QString notRemoved(const QByteArray& path, int err)
{
    return QStringLiteral("保存の途中のファイル %1 を取り除けませんでした%2").arg(shown(path), why(err));
}
QString notLookedAt(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を確かめられませんでした%2").arg(shown(path), why(err));
}
QString notFlushed(const QByteArray& folder, int err)
{
    return QStringLiteral("フォルダ %1 をディスクに書き込めませんでした%2").arg(shown(folder), why(err));
}
QString recordNotRemoved(const QByteArray& record, int err)
{
    return QStringLiteral("保存の記録 %1 を取り除けませんでした%2").arg(shown(record), why(err));
}
QString notOpened(const QByteArray& folder, int err)
{
    return QStringLiteral("フォルダ %1 を開けませんでした%2").arg(shown(folder), why(err));
}

QString pendingSaveError(const QByteArray& record)
{
    return QStringLiteral("保存の途中の記録 %1 が残っているため、保存できません。"
                          "Lumora を終了して、もう一度起動してください。起動のときに、その保存を終わらせます")
        .arg(shown(record));
}

QString leftForTheStart()
{
    return QStringLiteral("保存の途中の記録を残しました。Lumora を終了して、もう一度起動してください。"
                          "それまで、ほかの保存もできません");
}

// What the user is told when a save was made but could not be ended
// cleanly: the record stays for the next start.
QString savedButLeft(const QStringList& lines)
{
    return QStringLiteral("保存しましたが、次のことができませんでした。\r%1\r%2")
        .arg(lines.join(QStringLiteral("\r")), leftForTheStart());
}

QString joined(const QString& first, const QString& then) { return first + QStringLiteral("\r") + then; }

// Flushes every folder of `folders`, each failure added to `t`; a folder
// that is not there (nothing of the save in it) has nothing to flush.
void syncFoldersAt(Folders& f, const std::set<QByteArray>& folders, Trouble& t)
{
    for (const QByteArray& folder : folders)
        if (const int err = syncFolder(f, folder); err != 0 && err != ENOENT)
            t.add(f, notFlushed(folder, err), err, folder, Action::OpenFolder);
}

// The same, the failures as one text (empty when every folder was flushed).
QString syncFolders(Folders& f, const std::set<QByteArray>& folders)
{
    Trouble t;
    syncFoldersAt(f, folders, t);
    return t.lines.join(QStringLiteral("\r"));
}

// Writes all of `data` to `fd`; 0 or the error.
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

// ---- The commit record

// One step as the record names it: a file replaced (its temporary file,
// the file, and the second name of the old file) or a folder renamed. A
// file that was not there when the save looked is named new ("+"): only
// such a file goes when the save is undone. "-" (a save of one file, which
// is never undone, or a record of an earlier version, which wrote it for a
// new file and for one it could not look at alike) names neither: an undo
// keeps what stands there.
struct Entry {
    bool move = false;
    QByteArray from; // the temporary file, or the folder
    QByteArray to;   // the file, or the folder's new path
    QByteArray old;  // a replaced file's old content kept under this name
    bool hadOld = false;
    bool isNew = false; // no file was there: the save makes it
};

// A path as the record names it: relative to the record's folder when it
// lies inside it, so that a data folder reached by another path (moved,
// another drive, another mount) is finished where it lies; absolute only
// for the one file of a save outside the data folder.
QByteArray recordField(const QByteArray& path, const QByteArray& folder)
{
    const QByteArray inside = folder.endsWith('/') ? folder : folder + '/';
    const QByteArray named = path.startsWith(inside) && path.size() > inside.size() ? path.mid(inside.size()) : path;
    return named.toPercentEncoding("/");
}

QByteArray recordText(const std::vector<Entry>& entries, const QByteArray& folder)
{
    auto field = [&folder](const QByteArray& path) { return recordField(path, folder); };
    QByteArray t = QByteArray(kRecordHeader) + '\n';
    for (const Entry& e : entries) {
        if (e.move) {
            t += "move " + field(e.from) + ' ' + field(e.to) + '\n';
        } else {
            const QByteArray old = e.hadOld ? field(e.old) : e.isNew ? QByteArray("+") : QByteArray("-");
            t += "replace " + field(e.from) + ' ' + field(e.to) + ' ' + old + '\n';
        }
    }
    return t + "end\n";
}

// The record of the save under way, in the folder of the descriptor it is
// given: made where none is, flushed with every entry before the first
// temporary file, marked "commit" or "undo", then removed. A record that is
// there already belongs to a save not finished yet: it is never written
// over, and no save is made until a start has finished it. A mark that
// cannot be confirmed is taken back (settle): the record is cut back to
// what it held before, and flushed. The record is only ever cut back or
// written whole: each mark is written at the end of what the record holds,
// and a step back never lengthens it (no gap the system fills with zeros,
// which no start reads as a mark).
class Record {
public:
    ~Record() { close(); }
    // Pending: a record is there already (a save not finished). Left: the
    // record could not be made whole and could not be removed either: it
    // stays for the next start.
    enum class Opened { Yes, NoFolder, Pending, Failed, Left };
    Opened open(int folder, const QByteArray& folderPath, const std::vector<Entry>& entries, QString& error)
    {
        if (folder < 0) return Opened::NoFolder;
        m_folder = folder;
        m_path = folderPath + '/' + kRecordName;
        const QByteArray text = recordText(entries, folderPath);
        if (text.size() > kRecordMax) {
            error = QStringLiteral("保存の記録 %1 が大きくなりすぎます").arg(shown(m_path));
            return Opened::Failed;
        }
        m_fd = ::openat(folder, kRecordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            const int err = errno;
            if (err == EEXIST) {
                error = pendingSaveError(m_path);
                return Opened::Pending;
            }
            error = QStringLiteral("保存の記録 %1 を作れませんでした%2").arg(shown(m_path), why(err));
            return Opened::Failed;
        }
        int err = writeWhole(m_fd, text.constData(), text.size());
        if (err == 0 && ::fsync(m_fd) != 0) err = errno;
        if (err != 0) error = QStringLiteral("保存の記録 %1 を書き込めませんでした%2").arg(shown(m_path), why(err));
        if (err == 0 && ::fsync(m_folder) != 0) error = notFlushed(folderPath, errno);
        if (!error.isEmpty()) {
            if (const QString left = remove(); !left.isEmpty()) {
                error = joined(joined(error, left), leftForTheStart());
                return Opened::Left;
            }
            return Opened::Failed;
        }
        m_content = text;
        m_made = text.size();
        return Opened::Yes;
    }
    bool isOpen() const { return m_fd >= 0; }
    // Its length once made whole, and once "commit" is on disk.
    qint64 made() const { return m_made; }
    qint64 committed() const { return m_committed; }
    // Adds "commit" or "undo" after what the record holds and flushes it;
    // the error, empty on success. A mark not confirmed may have reached the
    // file, whole or in part: the caller takes it back (settle).
    QString mark(const char* state)
    {
        if (m_fd < 0) return QString();
        const QByteArray line = QByteArray(state) + '\n';
        const qint64 at = m_content.size();
        m_content += line;
        int err = writeWholeAt(at, line);
        if (err == 0 && ::fsync(m_fd) != 0) err = errno;
        if (err == 0) {
            if (line == "commit\n") m_committed = m_content.size();
            return QString();
        }
        return QStringLiteral("保存の記録 %1 に、保存を%2印を書き込めませんでした%3")
            .arg(shown(m_path), line == "commit\n" ? QStringLiteral("確定する") : QStringLiteral("取り消す"), why(err));
    }
    // Takes the record back to its first `length` bytes (what it held before
    // a mark that could not be confirmed) and flushes it: true once that is
    // on disk. What lies beyond is cut off; what a former step back cut off
    // (the file now shorter) is written again whole, each mark as it was.
    bool settle(qint64 length)
    {
        if (m_fd < 0 || length <= 0 || length > m_content.size()) return false;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0) return false;
        if (st.st_size > length && ::ftruncate(m_fd, length) != 0) return false;
        if (st.st_size < length && writeWholeAt(st.st_size, m_content.mid(st.st_size, length - st.st_size)) != 0)
            return false;
        m_content.truncate(length);
        if (m_committed > length) m_committed = 0;
        return ::fsync(m_fd) == 0;
    }
    // The save is over: the record goes. Returns the error, empty when it
    // went; otherwise it stays, and every save is refused until a start
    // has ended it.
    QString remove()
    {
        if (m_fd < 0) return QString();
        close();
        if (::unlinkat(m_folder, kRecordName, 0) == 0 || errno == ENOENT) return QString();
        return recordNotRemoved(m_path, errno);
    }
    // The save could not be ended: the record stays for the next start.
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    // Writes `bytes` at `at`; 0 or the error.
    int writeWholeAt(qint64 at, const QByteArray& bytes)
    {
        qint64 done = 0;
        while (done < bytes.size()) {
            const ssize_t n = ::pwrite(m_fd, bytes.constData() + done, size_t(bytes.size() - done), off_t(at + done));
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) return n < 0 ? errno : ENOSPC;
            done += n;
        }
        return 0;
    }

    QByteArray m_path;
    int m_folder = -1; // the descriptor of the record's folder (not its own)
    int m_fd = -1;
    // What the record holds as written (its marks included): a step back
    // takes the file back to a beginning of it.
    QByteArray m_content;
    qint64 m_made = 0, m_committed = 0;
};

// ---- Writing a replacement

// Writes `bytes` to the new temporary file `temp` beside `target` and
// flushes it; the error, empty on success. A temporary file made and not
// written whole stays for the caller, which removes every file of the
// save's own (removeLeftovers) and reports what cannot go.
QString writeTemporary(Folders& f, const QByteArray& temp, const QByteArray& target, const QByteArray& bytes,
                       bool ownerOnly)
{
    int err = 0;
    const int dir = f.folder(folderOf(target), err);
    if (dir < 0) return notOpened(folderOf(target), err);
    const QByteArray name = nameOf(target);
    struct stat st {};
    const int looked = ::fstatat(dir, name.constData(), &st, 0) == 0 ? 0 : errno;
    const bool there = looked == 0;
    // A file that cannot be looked at is never taken for a new one.
    if (looked != 0 && looked != ENOENT)
        return QStringLiteral("%1 があるかどうかを確かめられませんでした%2").arg(shown(target), why(looked));
    if (there && S_ISDIR(st.st_mode)) return QStringLiteral("%1 はフォルダです").arg(shown(target));
    // A file the user may not write is not replaced behind its back.
    if (there && ::faccessat(dir, name.constData(), W_OK, 0) != 0)
        return QStringLiteral("ファイル %1 には書き込めません%2").arg(shown(target), why(errno));
    const mode_t mode = there ? (st.st_mode & 07777) : (ownerOnly ? 0600 : 0666);
    const int fd = ::openat(dir, nameOf(temp).constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                            there ? 0600 : mode);
    if (fd < 0) return QStringLiteral("一時ファイル %1 を作れませんでした%2").arg(shown(temp), why(errno));
    QString error;
    // A replaced file keeps its permissions.
    if (there && ::fchmod(fd, mode) != 0)
        error = QStringLiteral("一時ファイル %1 の権限を設定できませんでした%2").arg(shown(temp), why(errno));
    if (error.isEmpty())
        if (const int w = writeWhole(fd, bytes.constData(), bytes.size()); w != 0)
            error = QStringLiteral("一時ファイル %1 に書き込めませんでした%2").arg(shown(temp), why(w));
    if (error.isEmpty() && ::fsync(fd) != 0)
        error = QStringLiteral("一時ファイル %1 をディスクに書き込めませんでした%2").arg(shown(temp), why(errno));
    if (::close(fd) != 0 && error.isEmpty())
        error = QStringLiteral("一時ファイル %1 に書き込めませんでした%2").arg(shown(temp), why(errno));
    return error;
}

// Keeps the old content of `target` under `old`: a second name of the same
// file, or a flushed copy where the file system has no hard links.
QString keepOld(Folders& f, const QByteArray& target, const QByteArray& old)
{
    int err = 0;
    const int dir = f.folder(folderOf(target), err);
    if (dir < 0) return notOpened(folderOf(target), err);
    if (::linkat(dir, nameOf(target).constData(), dir, nameOf(old).constData(), 0) == 0) return QString();
    err = errno;
    if (err != EPERM && err != ENOTSUP && err != EOPNOTSUPP && err != EMLINK && err != EXDEV)
        return QStringLiteral("元のファイル %1 を残せませんでした%2").arg(shown(target), why(err));
    QByteArray bytes;
    const int in = ::openat(dir, nameOf(target).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    err = in < 0 ? errno : 0;
    for (char chunk[65536]; err == 0;) {
        const ssize_t n = ::read(in, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) err = errno;
        if (n <= 0) break;
        bytes.append(chunk, n);
    }
    if (in >= 0) ::close(in);
    if (err != 0) return QStringLiteral("元のファイル %1 を読み込めませんでした%2").arg(shown(target), why(err));
    return writeTemporary(f, old, target, bytes, true);
}

std::vector<Entry> entriesOf(const std::vector<SaveStep>& steps)
{
    std::vector<Entry> entries;
    entries.reserve(steps.size());
    for (const SaveStep& s : steps) {
        Entry e;
        if (s.kind == SaveStep::Kind::Move) {
            e.move = true;
            e.from = enc(s.path);
            e.to = enc(s.to);
        } else {
            e.to = enc(s.path);
            e.from = ownNameBeside(e.to, kTempSuffix);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Looks at what the file step `e` replaces, before anything is written: a
// file (its old content kept under a second name when `keepOld`) or nothing
// (a file new with the save, which alone an undo removes). Anything else,
// or a look-up that fails for another cause than "no such file" (a failing
// disk, a folder on the way that may not be entered), refuses the save: a
// file that could not be seen is never taken for a new one. Returns why,
// empty when the save may go on.
QString lookAtReplaced(Folders& f, Entry& e, bool keepOld)
{
    int err = 0;
    switch (kindAt(f, e.to, nullptr, &err)) {
    case Kind::Missing: e.isNew = true; return QString();
    case Kind::File:
        e.hadOld = keepOld;
        if (keepOld) e.old = ownNameBeside(e.to, kOldSuffix);
        return QString();
    case Kind::Folder: return QStringLiteral("%1 はフォルダです").arg(shown(e.to));
    case Kind::Other: return QStringLiteral("%1 はファイルではありません").arg(shown(e.to));
    case Kind::Unknown: break;
    }
    return QStringLiteral("%1 があるかどうかを確かめられませんでした%2").arg(shown(e.to), why(err));
}

// Whether `path` is `folder` itself or lies below it.
bool under(const QByteArray& path, const QByteArray& folder) { return path == folder || path.startsWith(folder + '/'); }

// Why the folder step `e` of `entries` cannot be made; empty when it can. A
// store's folder is renamed beside itself, between two names the store
// register takes, with nothing of the save inside it: what a start finishes.
QString moveProblem(Folders& f, const Entry& e, const std::vector<Entry>& entries)
{
    for (const QByteArray& path : {e.from, e.to})
        if (!isStoreFolderName(nameOf(path)))
            return QStringLiteral("「%1」は店舗のフォルダの名前に使えないため、フォルダ %2 の名前を変えられません")
                .arg(dec(nameOf(path)), shown(e.from));
    if (folderOf(e.from) != folderOf(e.to) || e.from == e.to)
        return QStringLiteral("フォルダ %1 の名前を %2 に変えられません").arg(shown(e.from), shown(e.to));
    for (const Entry& other : entries)
        if (!other.move && (under(other.to, e.from) || under(other.to, e.to)))
            return QStringLiteral("フォルダ %1 の名前を変える保存では、その中のファイル %2 を保存できません")
                .arg(shown(e.from), shown(other.to));
    struct stat from {}, to {};
    int err = 0;
    const Kind was = kindAt(f, e.from, &from, &err);
    if (was == Kind::Unknown) return QStringLiteral("フォルダ %1 を確かめられませんでした%2").arg(shown(e.from), why(err));
    if (was != Kind::Folder) return QStringLiteral("フォルダ %1 がありません").arg(shown(e.from));
    const Kind there = kindAt(f, e.to, &to, &err);
    if (there == Kind::Unknown) return QStringLiteral("%1 があるかどうかを確かめられませんでした%2").arg(shown(e.to), why(err));
    // A file system that ignores letter case finds the folder itself under
    // its new name: that is no clash.
    if (there != Kind::Missing && !(from.st_dev == to.st_dev && from.st_ino == to.st_ino))
        return QStringLiteral("%1 が既にあります").arg(shown(e.to));
    return QString();
}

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

// Removes what a save made besides its files: its temporary files and the
// old files' second names (the files themselves stay); with `record` (a
// record names them), their removal is flushed to disk before the record
// goes. What cannot go, or cannot be flushed, is added to `t`: it is still
// named by the record, which then stays.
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

// The folders a save's renames change.
std::set<QByteArray> foldersRenamedIn(const std::vector<Entry>& entries)
{
    std::set<QByteArray> folders;
    for (const Entry& e : entries) {
        folders.insert(folderOf(e.to));
        if (e.move) folders.insert(folderOf(e.from));
    }
    return folders;
}

// The folders that hold a save's temporary files and kept old files (each
// beside its file).
std::set<QByteArray> foldersWrittenIn(const std::vector<Entry>& entries)
{
    std::set<QByteArray> folders;
    for (const Entry& e : entries)
        if (!e.move) folders.insert(folderOf(e.to));
    return folders;
}

// Makes the step `e`; 0 or the error.
int makeStep(Folders& f, const Entry& e) { return renameIn(f, e.from, e.to); }

// Takes back the step `e`, made before a failure; 0 or the error.
int undoStep(Folders& f, const Entry& e)
{
    if (e.move) return renameIn(f, e.to, e.from);
    if (e.hadOld) return renameIn(f, e.old, e.to);
    // A file that was not there before goes again; one the save found stays
    // (a save of several files keeps every file it found, so none is here).
    if (!e.isNew) return 0;
    const int err = unlinkIn(f, e.to);
    return err == ENOENT ? 0 : err;
}

QString notMade(const Entry& e, int err)
{
    if (e.move)
        return QStringLiteral("フォルダ %1 の名前を %2 に変えられませんでした%3").arg(shown(e.from), shown(e.to), why(err));
    return QStringLiteral("%1 を新しい内容に置き換えられませんでした%2").arg(shown(e.to), why(err));
}

// ---- Reading a record at the next start

struct ReadRecord {
    std::vector<Entry> entries;
    bool whole = false; // every entry was written ("end")
    QByteArray state;   // "", "commit" or "undo": the last one written whole
    bool outside = false; // its one step is a file outside the record's folder
};

// Whether `rel` names something inside a folder by a plain relative path:
// no leading "/", no empty, "." or ".." part, no NUL, no name longer than
// a folder takes.
bool plainRelative(const QByteArray& rel)
{
    if (rel.isEmpty() || rel.startsWith('/') || rel.contains('\0')) return false;
    for (const QByteArray& part : rel.split('/'))
        if (part.isEmpty() || part == "." || part == ".." || part.size() > NAME_MAX) return false;
    return true;
}

// The folder part of a relative path ("" for a name alone).
QByteArray parentOf(const QByteArray& rel)
{
    const qsizetype slash = rel.lastIndexOf('/');
    return slash < 0 ? QByteArray() : rel.left(slash);
}

// Whether the move of the folder `from` to `to` (paths relative to the
// record's folder) renames a store's folder beside itself: both names in
// one store root of `roots`, two names, each one the store register takes
// (never one of the save's own, which begin with a dot, nor one of the
// root's own folders and files, letter case aside).
bool renamesBesideItself(const QByteArray& from, const QByteArray& to, const std::set<QByteArray>& roots)
{
    const QByteArray root = parentOf(from);
    if (parentOf(to) != root || !roots.count(root) || from == to) return false;
    return isStoreFolderName(nameOf(from)) && isStoreFolderName(nameOf(to));
}

// One step of the record, from the line's fields `f`, checked on its own
// (readRecord): true when it is a step a save of `folder` writes.
bool readStep(const QList<QByteArray>& f, const QByteArray& folder, const std::set<QByteArray>& roots, Entry& e,
              bool& outside)
{
    if (f.size() == 3 && f[0] == "move") {
        e.move = true;
    } else if (f.size() != 4 || f[0] != "replace") {
        return false;
    }
    const QByteArray inside = folder + '/';
    // A field as a path under `folder`; `out` set for an absolute path that
    // does not lie in it.
    auto place = [&inside](const QByteArray& field, QByteArray& path, bool& out) {
        QByteArray named = QByteArray::fromPercentEncoding(field);
        out = false;
        if (named.startsWith(inside)) named = named.mid(inside.size());
        if (named.startsWith('/')) {
            out = true;
            path = named;
            return plainRelative(named.mid(1)) && path.size() < PATH_MAX;
        }
        path = inside + named;
        return plainRelative(named) && path.size() < PATH_MAX;
    };
    bool fromOut = false, toOut = false, oldOut = false;
    if (!place(f[1], e.from, fromOut) || !place(f[2], e.to, toOut)) return false;
    if (!e.move && f[3] == "+") {
        e.isNew = true;
    } else if (!e.move && f[3] != "-") {
        e.hadOld = true;
        if (!place(f[3], e.old, oldOut)) return false;
    }
    if (fromOut != toOut || (e.hadOld && oldOut != toOut)) return false;
    outside = toOut;
    if (isOwnSaveName(nameOf(e.to))) return false;
    // A store's folder renamed beside itself, in the folder alone.
    if (e.move) return !toOut && renamesBesideItself(e.from.mid(inside.size()), e.to.mid(inside.size()), roots);
    // The temporary and kept files lie beside their file, under the
    // program's own names.
    if (!isOwnName(nameOf(e.from), kTempSuffix) || folderOf(e.from) != folderOf(e.to)) return false;
    return !e.hadOld || (isOwnName(nameOf(e.old), kOldSuffix) && folderOf(e.old) == folderOf(e.to));
}

// Parses the record `text` kept in `folder` (as the system resolves it).
// False when it holds what no save of that folder writes: a line of
// another form, a path outside the folder (but the one file of a save of
// one file), a "..", a name or path longer than the system takes, a
// temporary or kept file that is not of the program's own names beside its
// file, a step over one of the save's own files, a path named twice (a save
// writes each file once, and gives every temporary and kept file a name of
// its own), a save of one file committed or keeping an old file, a folder
// renamed other than beside itself in a store root between two names the
// store register takes, or a file saved in a folder renamed with it. `cut`
// is set for a record that stops inside its first line (a crash while it
// was made). What stands on the disk is looked at afterwards (recordOnDisk).
bool readRecord(const QByteArray& text, const QByteArray& folder, const std::set<QByteArray>& roots, ReadRecord& r,
                bool& cut)
{
    cut = false;
    const qsizetype firstEnd = text.indexOf('\n');
    if (firstEnd < 0) {
        cut = QByteArray(kRecordHeader).startsWith(text);
        return cut;
    }
    const QList<QByteArray> lines = text.split('\n');
    // The last piece follows the last line end: a line cut short.
    const qsizetype whole = lines.size() - 1;
    if (lines[0] != kRecordHeader) return false;
    qsizetype i = 1;
    bool anyOutside = false;
    std::set<QByteArray> seen;     // every path the record names
    std::vector<QByteArray> moved; // every folder name a rename names
    for (; i < whole && lines[i] != "end"; ++i) {
        Entry e;
        bool outside = false;
        if (!readStep(lines[i].split(' '), folder, roots, e, outside)) return false;
        anyOutside = anyOutside || outside;
        for (const QByteArray& path : {e.from, e.to, e.old})
            if (!path.isEmpty() && !seen.insert(path).second) return false;
        if (e.move) {
            moved.push_back(e.from);
            moved.push_back(e.to);
        }
        r.entries.push_back(std::move(e));
    }
    r.whole = i < whole;
    // No file is saved in a folder renamed with it (nor over the folder).
    for (const Entry& e : r.entries)
        if (!e.move)
            for (const QByteArray& name : moved)
                if (under(e.to, name)) return false;
    // Outside the folder only the one file of a save of one file, with no
    // second name kept: its temporary file is all the record may remove.
    if (anyOutside) {
        if (r.entries.size() != 1 || r.entries[0].move || r.entries[0].hadOld) return false;
        r.outside = true;
    }
    // After "end": "commit", then "undo" after it.
    for (++i; i < whole; ++i) {
        if (lines[i] == "commit" && r.state.isEmpty()) {
            r.state = lines[i];
        } else if (lines[i] == "undo" && r.state == "commit") {
            r.state = lines[i];
        } else {
            return false;
        }
    }
    // A save of one step is whole by its one rename: it is never committed,
    // and it keeps no second name of an old file.
    if (r.entries.size() == 1 && (!r.state.isEmpty() || r.entries[0].hadOld)) return false;
    return true;
}

QString notAFile(const QByteArray& path)
{
    return QStringLiteral("%1 はファイルではありません").arg(shown(path));
}

// Why the temporary file `temp` of a save of one file outside the record's
// folder is not one of this folder's: it lies in a folder holding a save
// record of its own (in that folder or one above it: a record other than
// `own`, another data folder's). Empty when it is not; what cannot be
// looked at is added to `t`.
QString inAnotherDataFolder(const QByteArray& temp, const struct stat& own, Trouble& t)
{
    // The folders above it as the system resolves them: a link on the way
    // into another data folder is seen there.
    QByteArray at = folderOf(temp);
    if (char* real = ::realpath(at.constData(), nullptr)) {
        at = real;
        std::free(real);
    }
    for (;;) {
        const QByteArray there = (at == "/" ? QByteArray() : at) + '/' + kRecordName;
        struct stat st {};
        if (::lstat(there.constData(), &st) == 0) {
            if (st.st_dev != own.st_dev || st.st_ino != own.st_ino)
                return QStringLiteral("%1 は、保存の記録 %2 を持つ別のデータのフォルダの中にあります")
                    .arg(shown(temp), shown(there));
        } else if (const int err = errno; err != ENOENT && err != ENOTDIR) {
            t.add(notLookedAt(there, err), err);
        }
        if (at == "/") return QString();
        at = folderOf(at);
    }
}

// Whether the record read stands on the disk as a save of this folder
// leaves it, looked at before anything is touched: on the way from the
// folder to each path only folders (no link, no file); a replaced file, its
// temporary file and its kept file each a file or nothing; a folder
// renamed either not yet (the folder under its old name, nothing under the
// new one) or already (the other way round); outside the folder, a
// temporary file in no other data folder (inAnotherDataFolder). Returns why
// not (the record is then damaged), empty when it does; what cannot be
// looked at is added to `t`.
QString recordOnDisk(Folders& f, const ReadRecord& rec, const struct stat& own, Trouble& t)
{
    auto look = [&t, &f](const QByteArray& path, struct stat* st = nullptr) {
        int err = 0;
        const Kind k = kindAt(f, path, st, &err);
        if (k == Kind::Unknown) t.add(f, notLookedAt(path, err), err, path, Action::Look);
        return k;
    };
    auto fileOrNothing = [](Kind k) { return k != Kind::Folder && k != Kind::Other; };
    if (rec.outside) {
        const Entry& e = rec.entries[0];
        if (!fileOrNothing(look(e.from))) return notAFile(e.from);
        if (kindAt(f, e.to) == Kind::Folder) return notAFile(e.to);
        return inAnotherDataFolder(e.from, own, t);
    }
    const QByteArray inside = f.basePath() + '/';
    for (const Entry& e : rec.entries) {
        for (const QByteArray& path : {e.from, e.to, e.old}) {
            if (path.isEmpty()) continue;
            // Only folders on the way: nothing leads out of the folder.
            QByteArray at = f.basePath();
            const QList<QByteArray> parts = path.mid(inside.size()).split('/');
            for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
                at += '/' + parts[i];
                const Kind k = look(at);
                if (k == Kind::Missing || k == Kind::Unknown) break;
                if (k != Kind::Folder) return QStringLiteral("%1 はフォルダではありません").arg(shown(at));
            }
        }
        if (e.move) {
            struct stat from {}, to {};
            const Kind kf = look(e.from, &from), kt = look(e.to, &to);
            if (kf == Kind::Unknown || kt == Kind::Unknown) continue;
            const bool notYet = kf == Kind::Folder && kt == Kind::Missing;
            const bool made = kf == Kind::Missing && kt == Kind::Folder;
            // A file system that ignores letter case finds the folder
            // itself under its new name.
            const bool itself = kf == Kind::Folder && kt == Kind::Folder && from.st_dev == to.st_dev
                                && from.st_ino == to.st_ino;
            if (!notYet && !made && !itself)
                return QStringLiteral("フォルダ %1 から %2 への名前の変更は、保存が残す形ではありません")
                    .arg(shown(e.from), shown(e.to));
        } else {
            for (const QByteArray& path : {e.from, e.to, e.old})
                if (!path.isEmpty() && !fileOrNothing(look(path))) return notAFile(path);
        }
    }
    return QString();
}

// Carries the save of `entries` to its end after "commit"; what could not
// be put in place is added to `t`.
void carryForward(Folders& f, const std::vector<Entry>& entries, Trouble& t)
{
    for (const Entry& e : entries) {
        int err = 0;
        if (e.move) {
            const Kind kf = kindAt(f, e.from, nullptr, &err);
            const Kind kt = kf == Kind::Unknown ? kf : kindAt(f, e.to, nullptr, &err);
            if (kf == Kind::Unknown || kt == Kind::Unknown) {
                t.add(f, notPutInPlace(e.to, err), err, e.to, Action::Look);
            } else if (kf == Kind::Folder && kt == Kind::Missing) {
                if (const int r = renameIn(f, e.from, e.to); r != 0)
                    t.add(f, notPutInPlace(e.to, r), r, e.to, Action::Change);
            }
            continue;
        }
        const Kind k = kindAt(f, e.from, nullptr, &err);
        if (k == Kind::Unknown) {
            t.add(f, notPutInPlace(e.to, err), err, e.to, Action::Look);
        } else if (k == Kind::File) {
            if (const int r = renameIn(f, e.from, e.to); r != 0)
                t.add(f, notPutInPlace(e.to, r), r, e.to, Action::Change);
        }
    }
}

// Takes back the file step `e` after "undo"; what could not be put back is
// added to `t`.
void carryFileBack(Folders& f, const Entry& e, Trouble& t)
{
    int err = 0;
    // Its temporary file still there: this step was never made.
    const Kind temp = kindAt(f, e.from, nullptr, &err);
    if (temp == Kind::Unknown) {
        t.add(f, notPutInPlace(e.to, err), err, e.to, Action::Look);
        return;
    }
    if (temp == Kind::File) return;
    if (e.hadOld) {
        const Kind old = kindAt(f, e.old, nullptr, &err);
        if (old == Kind::Unknown) {
            t.add(f, notPutInPlace(e.to, err), err, e.to, Action::Look);
        } else if (old == Kind::File) {
            if (const int r = renameIn(f, e.old, e.to); r != 0)
                t.add(f, notPutInPlace(e.to, r), r, e.to, Action::Change);
        }
        return;
    }
    // A file new with the save was removed when the save undid it, or is
    // removed now; one that is gone already stays gone. A record that does
    // not name the file new (one of an earlier version, which wrote the same
    // for a file it could not look at) keeps what stands there.
    if (!e.isNew) return;
    const Kind now = kindAt(f, e.to, nullptr, &err);
    if (now == Kind::Unknown) {
        t.add(f, notPutInPlace(e.to, err), err, e.to, Action::Look);
    } else if (now == Kind::File) {
        if (const int gone = unlinkIn(f, e.to); gone != 0 && gone != ENOENT)
            t.add(f, notPutInPlace(e.to, gone), gone, e.to, Action::Change);
    }
}

// Undoes the save of `entries` after "undo", the last step first; what
// could not be put back is added to `t`.
void carryBack(Folders& f, const std::vector<Entry>& entries, Trouble& t)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (!e.move) {
            carryFileBack(f, e, t);
            continue;
        }
        int err = 0;
        const Kind kt = kindAt(f, e.to, nullptr, &err);
        const Kind kf = kt == Kind::Unknown ? kt : kindAt(f, e.from, nullptr, &err);
        if (kf == Kind::Unknown || kt == Kind::Unknown) {
            t.add(f, notPutInPlace(e.from, err), err, e.from, Action::Look);
        } else if (kt == Kind::Folder && kf == Kind::Missing) {
            if (const int r = renameIn(f, e.to, e.from); r != 0)
                t.add(f, notPutInPlace(e.from, r), r, e.from, Action::Change);
        }
    }
}

// ---- The data folder held

std::function<int()>& heldDataFolder()
{
    static std::function<int()> held;
    return held;
}

// A descriptor of the record folder `recordFolder` of its own: opened from
// the data folder held while `recordFolder` leads to it, so that the save
// or the finish acts on the folder held, whatever takes its path later;
// never by its path while a folder is held (`problem` then says why not,
// and -1 is returned). With no folder held (a test, a tool), opened by its
// path. -1 with the error in `err` when there is none.
int openRecordFolder(const QString& recordFolder, int& err, QString& problem)
{
    err = ENOENT;
    if (recordFolder.isEmpty()) return -1;
    const int held = heldDataFolder() ? heldDataFolder()() : -1;
    int fd = -1;
    if (held >= 0) {
        problem = heldFolderProblem(recordFolder);
        if (!problem.isEmpty()) {
            err = 0;
            return -1;
        }
        fd = ::openat(held, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else {
        fd = ::open(enc(recordFolder).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    }
    err = fd < 0 ? errno : 0;
    return fd;
}

// ---- A save

// A save of several steps, or of one, as saveSteps makes it (AtomicSave.h),
// in its phases: the checks and the record, the temporary and kept files,
// the commit, the renames, the end. Each failure ends it as the record on
// disk says: before "commit" (or once it is taken back) every file of the
// save's own goes and every file is as before; after "commit" nothing is
// dropped until "undo" is on disk.
class Save {
public:
    Save(const std::vector<SaveStep>& steps, const QString& recordFolder)
        : m_steps(steps), m_recordFolder(recordFolder), m_together(steps.size() > 1)
    {
    }
    SaveOutcome run()
    {
        if (begin() && writeAll() && commit() && renameAll()) end();
        return m_out;
    }

private:
    bool begin();
    bool writeAll();
    bool commit();
    bool renameAll();
    void end();
    void renameFailed(size_t i, int err);
    void commitNotConfirmed();
    void drop();
    void leaveToTheStart(SaveOutcome::Later later, const QString& why);
    bool fail(int step, const QString& error)
    {
        m_out.failed = step;
        m_out.error = error;
        return false;
    }

    const std::vector<SaveStep>& m_steps;
    QString m_recordFolder;
    const bool m_together;
    bool m_anyInside = false;
    std::unique_ptr<Folders> m_folders;
    std::vector<Entry> m_entries;
    Record m_record;
    SaveOutcome m_out;
};

// Only into the data folder the program holds (setHeldDataFolder), reached
// by its descriptor.
bool Save::begin()
{
    if (m_steps.empty()) return false;
    int err = 0;
    QString moved;
    const int base = openRecordFolder(m_recordFolder, err, moved);
    // The data folder held moved or replaced: nothing is made in the folder
    // under its path now. A file outside that path (a CSV, a PDF) is still
    // saved, whole by its one rename, with no record kept.
    if (!moved.isEmpty()) {
        const QByteArray inside = enc(m_recordFolder) + '/';
        if (m_steps.size() != 1 || m_steps[0].kind != SaveStep::Kind::Replace
            || enc(m_steps[0].path).startsWith(inside))
            return fail(-1, moved);
        m_recordFolder.clear();
        err = ENOENT;
    }
    // No data folder (yet): no record can be kept, and none is needed for
    // what lies outside it. A save of several files never goes on without.
    if (base < 0 && err != ENOENT && m_together)
        return fail(-1, QStringLiteral("保存の記録を置くフォルダ %1 を開けませんでした%2")
                            .arg(QDir::toNativeSeparators(m_recordFolder), why(err)));
    m_folders = std::make_unique<Folders>(base, base < 0 ? QByteArray() : enc(m_recordFolder));
    m_entries = entriesOf(m_steps);
    for (size_t i = 0; i < m_entries.size(); ++i) {
        Entry& e = m_entries[i];
        if (m_folders->inside(e.to)) m_anyInside = true;
        const QString p = e.move ? moveProblem(*m_folders, e, m_entries) : lookAtReplaced(*m_folders, e, m_together);
        if (!p.isEmpty()) return fail(int(i), p);
    }
    // The record first, so that no temporary file is made unnamed. A save of
    // one file is whole without it, so it goes on when no record can be
    // kept; several files never do. A record already there is a save not
    // finished: no save is made over it.
    QString error;
    const Record::Opened opened = m_record.open(base, m_folders->basePath(), m_entries, error);
    if (opened == Record::Opened::Pending || opened == Record::Opened::Left
        || (opened == Record::Opened::Failed && m_together))
        return fail(-1, error);
    return true;
}

bool Save::writeAll()
{
    for (size_t i = 0; i < m_entries.size(); ++i) {
        const Entry& e = m_entries[i];
        if (e.move) continue;
        const SaveStep& s = m_steps[i];
        QString error = writeTemporary(*m_folders, e.from, e.to, s.bytes, s.ownerOnly);
        if (error.isEmpty() && e.hadOld) error = keepOld(*m_folders, e.to, e.old);
        if (!error.isEmpty()) {
            fail(int(i), error);
            drop();
            return false;
        }
    }
    return true;
}

// Before anything is renamed: the data folder's path still leads to the
// folder held (the save was made in that folder, never in one put in its
// place meanwhile, which is left untouched); for several steps, the names of
// the temporary and kept files on disk (a committed record never names a
// file a power cut lost), then "commit".
bool Save::commit()
{
    QString error = m_anyInside ? heldFolderProblem(m_recordFolder) : QString();
    if (error.isEmpty() && m_together) error = syncFolders(*m_folders, foldersWrittenIn(m_entries));
    if (!error.isEmpty()) {
        fail(-1, error);
        drop();
        return false;
    }
    if (!m_together) return true;
    if (const QString marked = m_record.mark("commit"); !marked.isEmpty()) {
        fail(-1, marked);
        commitNotConfirmed();
        return false;
    }
    return true;
}

// "commit" could not be confirmed on disk (its write or flush failed, after
// it may have reached the file): the record is cut back to what it held
// before, and the save dropped. Never finished by a start: the clerk is told
// it failed.
void Save::commitNotConfirmed()
{
    if (m_record.settle(m_record.made())) {
        drop();
        return;
    }
    leaveToTheStart(SaveOutcome::Later::FinishesOrUndoes, m_out.error);
}

bool Save::renameAll()
{
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (const int err = makeStep(*m_folders, m_entries[i]); err != 0) {
            renameFailed(i, err);
            return false;
        }
    return true;
}

// The rename of step `i` failed. A save of one step is whole as it is. After
// "commit", "undo" goes on disk first; then the steps made so far are taken
// back and the save dropped: every file as before. Where "undo" cannot be
// written, the record is cut back to a state a start acts on as told: to
// before its commit while nothing was renamed (the save dropped), else to
// "commit" (the next start carries the save to its end, and the clerk is
// told so). A cut back not confirmed on disk either leaves the record as
// the disk holds it, "commit" with or without "undo", or (nothing renamed)
// neither: the clerk is told that the next start finishes or undoes the
// save, which it does whole, whichever the record says.
void Save::renameFailed(size_t i, int err)
{
    fail(int(i), notMade(m_entries[i], err));
    if (!m_together) {
        drop();
        return;
    }
    if (const QString marked = m_record.mark("undo"); !marked.isEmpty()) {
        m_out.error = joined(m_out.error, marked);
        if (!m_record.settle(i == 0 ? m_record.made() : m_record.committed()))
            leaveToTheStart(SaveOutcome::Later::FinishesOrUndoes, m_out.error);
        else if (i == 0)
            drop();
        else
            leaveToTheStart(SaveOutcome::Later::Finishes, m_out.error);
        return;
    }
    bool undone = true;
    for (size_t j = i; j-- > 0;) undone = undoStep(*m_folders, m_entries[j]) == 0 && undone;
    const QString synced = syncFolders(*m_folders, foldersRenamedIn(m_entries));
    if (undone && synced.isEmpty()) {
        drop();
        return;
    }
    // The next start undoes what is left.
    m_record.close();
    m_out.error = joined(m_out.error, QStringLiteral("それまでに保存したファイルを、すべては元に戻せませんでした"));
    if (!synced.isEmpty()) m_out.error = joined(m_out.error, synced);
    m_out.error = joined(m_out.error, leftForTheStart());
}

// Every file renamed. Their folders flushed, the old files' second names
// go, then the record; what cannot be done is told, and the record naming
// it stays for the next start (meanwhile every save is refused, as the
// notice says). The save is made: after "commit" every later start leaves
// every file new.
void Save::end()
{
    Trouble flushed;
    syncFoldersAt(*m_folders, foldersRenamedIn(m_entries), flushed);
    // A save of several steps not known to be on disk stays committed: the
    // next start carries it to its end again and flushes it.
    if (flushed.any() && m_together && m_record.isOpen()) {
        m_record.close();
        m_out.notice = savedButLeft(flushed.lines);
        return;
    }
    Trouble t;
    removeLeftovers(*m_folders, m_entries, t, m_record.isOpen());
    QStringList lines = flushed.lines + t.lines;
    if (t.any() && m_record.isOpen()) {
        m_record.close();
        m_out.notice = savedButLeft(lines);
        return;
    }
    if (!t.any())
        if (const QString left = m_record.remove(); !left.isEmpty()) {
            m_out.notice = savedButLeft(lines << left);
            return;
        }
    if (!lines.isEmpty())
        m_out.notice = QStringLiteral("保存しましたが、次のことができませんでした。\r") + lines.join(QStringLiteral("\r"));
}

// Ends a save that did not take effect, as the record on disk says (never
// committed, or undone): its own files go, then its record. What cannot go
// is added to the error; the record then stays (it names what is left) for
// the next start.
void Save::drop()
{
    Trouble t;
    removeLeftovers(*m_folders, m_entries, t, m_record.isOpen());
    if (t.any()) {
        m_out.error = joined(m_out.error, t.lines.join(QStringLiteral("\r")));
        if (m_record.isOpen()) {
            m_record.close();
            m_out.error = joined(m_out.error, leftForTheStart());
        }
        return;
    }
    if (const QString left = m_record.remove(); !left.isEmpty())
        m_out.error = joined(joined(m_out.error, left), leftForTheStart());
}

// The save is neither made nor dropped: everything stays for the next
// start, which carries it to its end (or, when the record's last mark is
// not known, to its end or back, as the record on disk says).
void Save::leaveToTheStart(SaveOutcome::Later later, const QString& why)
{
    m_record.close();
    m_out.later = later;
    m_out.error = joined(why, later == SaveOutcome::Later::Finishes
                                  ? QStringLiteral("この保存は、次に Lumora を起動したときに最後まで終わらせます"
                                                   "（保存した内容になります）。それまで、ほかの保存はできません")
                                  : QStringLiteral("保存の記録を書き直せなかったため、この保存は、次に Lumora を"
                                                   "起動したときに、最後まで終わらせるか、すべて元に戻します"
                                                   "（どちらになるかは、ディスクに残った記録によります）。"
                                                   "それまで、ほかの保存はできません"));
}

// ---- A start's finish

// Reads the record `name` in the folder `folder` into `text`: a plain file
// only, never waited on (a fifo), never read whole when it is larger than
// any save writes. `st` gets what it is. Empty when it was read; else why
// not (with the system's error in `err`, or 0), or "-" when there is none.
QString readRecordFile(int folder, QByteArray& text, struct stat& st, int& err)
{
    err = 0;
    const int fd = ::openat(folder, kRecordName, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        err = errno;
        if (err == ENOENT) return QStringLiteral("-");
        if (err == ELOOP) {
            err = 0;
            return QStringLiteral("ファイルではありません");
        }
        return systemReason(err);
    }
    QString refused;
    if (::fstat(fd, &st) != 0) {
        err = errno;
        refused = systemReason(err);
    } else if (!S_ISREG(st.st_mode)) {
        refused = QStringLiteral("ファイルではありません");
    } else if (st.st_size > kRecordMax) {
        refused = QStringLiteral("保存の記録としては大きすぎます");
    }
    qsizetype got = 0;
    if (refused.isEmpty()) {
        text = QByteArray(qsizetype(st.st_size) + 1, Qt::Uninitialized);
        while (got < text.size()) {
            const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
            if (n < 0 && errno == EINTR) continue;
            if (n < 0) err = errno;
            if (n <= 0) break;
            got += n;
        }
        if (err != 0) refused = systemReason(err);
        else if (got > kRecordMax) refused = QStringLiteral("保存の記録としては大きすぎます");
    }
    ::close(fd);
    text.truncate(got);
    return refused;
}

// Acts on the record read, looked at whole on disk first: after "commit"
// every step is carried to its end; after "undo" the steps made are taken
// back; before "commit" nothing was renamed but by a save of one step,
// which is whole as it is. Then what the save made of its own goes
// (outside the folder: the one temporary file of a save of one file), on
// disk before the record that names it. Returns why the record is damaged,
// empty when it is not; what could not be done is added to `t`.
QString actOnRecord(Folders& f, const ReadRecord& rec, const struct stat& st, InterruptedSaveResult& r, Trouble& t)
{
    if (const QString reason = recordOnDisk(f, rec, st, t); !reason.isEmpty()) return reason;
    if (!t.any() && !rec.outside) {
        if (rec.state == "commit") {
            carryForward(f, rec.entries, t);
            r.outcome = InterruptedSave::Finished;
        } else {
            if (rec.state == "undo") carryBack(f, rec.entries, t);
            r.outcome = InterruptedSave::Undone;
        }
        syncFoldersAt(f, foldersRenamedIn(rec.entries), t);
    }
    if (!t.any()) {
        if (rec.outside) r.outcome = InterruptedSave::Undone;
        removeLeftovers(f, rec.entries, t, true);
    }
    return QString();
}

} // namespace

// ---- The data folder held

QString heldFolderProblem(const QString& recordFolder)
{
    const int fd = heldDataFolder() && !recordFolder.isEmpty() ? heldDataFolder()() : -1;
    if (fd < 0) return QString();
    struct stat held {}, now {};
    if (::fstat(fd, &held) == 0 && ::stat(enc(recordFolder).constData(), &now) == 0 && S_ISDIR(now.st_mode)
        && held.st_dev == now.st_dev && held.st_ino == now.st_ino)
        return QString();
    return QStringLiteral("データのフォルダ %1 が、この Lumora が起動したときのフォルダではなくなっています"
                          "（移されたか、置き換えられたか、なくなっています）。保存はできません。"
                          "Lumora を終了して、データのフォルダを確かめてから、もう一度起動してください")
        .arg(QDir::toNativeSeparators(recordFolder));
}

void setHeldDataFolder(std::function<int()> heldFolder) { heldDataFolder() = std::move(heldFolder); }

int heldDataFolderDescriptor() { return heldDataFolder() ? heldDataFolder()() : -1; }

SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const QString& recordFolder)
{
    return Save(steps, recordFolder).run();
}

QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly, const QString& recordFolder,
                         QString* notice)
{
    if (path.isEmpty()) return QStringLiteral("ファイル名がありません");
    SaveStep step;
    step.path = path;
    step.bytes = bytes;
    step.ownerOnly = ownerOnly;
    const SaveOutcome out = saveSteps({step}, recordFolder);
    if (notice) *notice = out.notice;
    return out.error;
}

QString saveRecordPath(const QString& recordFolder)
{
    return recordFolder + QLatin1Char('/') + QLatin1String(kRecordName);
}

InterruptedSaveResult finishInterruptedSave(const QString& recordFolder, const SaveRecordPlaces& places)
{
    InterruptedSaveResult r;
    auto refuse = [&r](const QString& reason, int err) {
        r.outcome = InterruptedSave::Refused;
        r.reason = reason;
        if (err != 0) r.errors.push_back(err);
        return r;
    };
    int err = 0;
    QString moved;
    const int base = openRecordFolder(recordFolder, err, moved);
    if (!moved.isEmpty()) return refuse(moved, 0);
    if (base < 0) return err == ENOENT ? r : refuse(systemReason(err), err);
    const QByteArray folder = enc(recordFolder);
    Folders f(base, folder);
    QByteArray text;
    struct stat st {};
    if (const QString refused = readRecordFile(base, text, st, err); !refused.isEmpty())
        return refused == QLatin1String("-") ? r : refuse(refused, err);

    // Not what a save of this folder writes, or not as it leaves the disk:
    // nothing it names is touched, and the record stays for the caller to
    // keep aside. The whole record is looked at before anything is done.
    auto damaged = [&r](const QString& reason) {
        r.outcome = InterruptedSave::Damaged;
        r.reason = reason;
        return r;
    };
    std::set<QByteArray> roots;
    for (const QString& root : places.storeRoots) roots.insert(enc(root));
    if (roots.empty()) roots.insert(QByteArray());
    ReadRecord rec;
    bool cut = false;
    if (!readRecord(text, folder, roots, rec, cut)) return damaged(QStringLiteral("保存が書くことのない手順があります"));
    Trouble t;
    // A record cut short while it was made names no file yet: it goes alone.
    if (!cut && rec.whole)
        if (const QString reason = actOnRecord(f, rec, st, r, t); !reason.isEmpty()) return damaged(reason);
    auto failed = [&r, &t](bool recordKept) {
        r.outcome = InterruptedSave::Failed;
        r.left = t.lines;
        r.errors = t.errors;
        for (const QByteArray& folder : t.deniedFolders) r.denied.folders << dec(folder);
        for (const QByteArray& file : t.deniedFiles) r.denied.files << dec(file);
        r.recordKept = recordKept;
        return r;
    };
    // What cannot be done yet keeps the record, which names it, for the
    // next start.
    if (t.any()) return failed(true);
    // The record goes last.
    const QByteArray path = folder + '/' + kRecordName;
    if (::unlinkat(base, kRecordName, 0) != 0) {
        if (const int gone = errno; gone != ENOENT) {
            t.add(f, recordNotRemoved(path, gone), gone, path, Action::Change);
            return failed(true);
        }
    }
    if (::fsync(base) != 0) {
        const int e = errno;
        t.add(notFlushed(folder, e), e);
        return failed(false);
    }
    return r;
}

QString interruptedSaveMessage(const InterruptedSaveResult& result)
{
    if (result.outcome != InterruptedSave::Failed) return QString();
    QString m = QStringLiteral("前回、保存の途中で Lumora が終了していました。"
                               "その保存を終わらせるときに、次のことができませんでした。\r%1")
                    .arg(result.left.join(QStringLiteral("\r")));
    if (result.recordKept) m += QStringLiteral("\r保存の記録は残してあります。");
    return m;
}

namespace {

// The advice for the permissions `denied` wants, each folder and file named.
QStringList accessWanted(const DeniedAccess& denied)
{
    auto named = [](const QStringList& paths) {
        QStringList shownPaths;
        for (const QString& p : paths) shownPaths << QDir::toNativeSeparators(p);
        return shownPaths.join(QStringLiteral("、"));
    };
    QStringList todo;
    if (!denied.folders.isEmpty())
        todo << QStringLiteral("フォルダ %1 を読み書きする権限がありません。"
                               "Lumora を使う利用者が、そのフォルダを読み書きできるようにしてください。")
                    .arg(named(denied.folders));
    if (!denied.files.isEmpty())
        todo << QStringLiteral("ファイル %1 を変える権限がありません（そのフォルダには書き込めます）。"
                               "Lumora を使う利用者が、そのファイルを変えられるようにしてください"
                               "（ファイルの持ち主と属性を確かめてください）。")
                    .arg(named(denied.files));
    return todo;
}

} // namespace

QString saveRecordRemedy(const std::vector<int>& errors, const QString& recordPath, bool recordKept,
                         RecordTrouble about, const DeniedAccess& denied)
{
    bool readOnly = false, permission = false, room = false, disk = false, other = false;
    for (const int err : errors) {
        if (err == EROFS) readOnly = true;
        else if (err == EACCES || err == EPERM) permission = true;
        else if (err == ENOSPC || err == EDQUOT) room = true;
        else if (err == EIO || err == ENXIO || err == ENODEV || err == EUCLEAN) disk = true;
        else other = true;
    }
    const QString record = QDir::toNativeSeparators(recordPath);
    QStringList todo;
    if (readOnly) todo << QStringLiteral("ドライブが読み取り専用になっています。書き込めるようにしてください。");
    if (permission) {
        if (about == RecordTrouble::Reading)
            todo << QStringLiteral("保存の記録 %1 を読む権限がありません。"
                                   "Lumora を使う利用者が、そのファイルを読めるようにしてください。")
                        .arg(record);
        else if (about == RecordTrouble::SettingAside)
            todo << QStringLiteral("保存の記録があるフォルダ %1 に書き込む権限がありません。"
                                   "Lumora を使う利用者が、そのフォルダに書き込めるようにしてください。")
                        .arg(QDir::toNativeSeparators(recordPath.left(recordPath.lastIndexOf(u'/'))));
        else if (denied.folders.isEmpty() && denied.files.isEmpty())
            todo << QStringLiteral("名前を挙げたファイルやフォルダを読み書きする権限がありません。"
                                   "Lumora を使う利用者が、それを読み書きできるようにしてください。");
        else
            todo << accessWanted(denied);
    }
    if (room) todo << QStringLiteral("ディスクに空きがありません。不要なファイルを消して空きを作ってください。");
    if (disk) todo << QStringLiteral("ディスクかその接続に問題があります。ディスクとその接続を確かめてください。");
    if (other)
        todo << (about == RecordTrouble::Reading
                     ? QStringLiteral("保存の記録 %1 を確かめてください。").arg(record)
                     : QStringLiteral("名前を挙げたファイルやフォルダを確かめてください。"));
    if (!recordKept) {
        todo << QStringLiteral("それから、もう一度起動してください。");
        return todo.join(QStringLiteral("\r"));
    }
    todo << QStringLiteral("それから、もう一度起動してください。起動のときに、その保存を終わらせます。");
    todo << QStringLiteral("直せないときは、保存の記録 %1 の名前を変えて脇に置けば、Lumora はその記録に触れずに"
                           "起動します。その保存は途中のまま残り、記録が名前を挙げる保存の途中のファイルも残ります。")
                .arg(record);
    return todo.join(QStringLiteral("\r"));
}

bool isOwnSaveFileName(const QString& fileName) { return isOwnSaveName(enc(fileName)); }
