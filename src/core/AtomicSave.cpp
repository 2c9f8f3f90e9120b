#include "AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <functional>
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
QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }
QString shown(const QByteArray& path) { return QDir::toNativeSeparators(dec(path)); }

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

enum class Kind { Missing, File, Folder, Other, Unknown };
// What stands at `path` (a link is no folder nor file: Other). Unknown when
// the look-up fails for another reason than "no such file" (its error in
// `err`).
Kind kindAt(const QByteArray& path, struct stat* out = nullptr, int* err = nullptr)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) {
        if (err) *err = errno;
        return errno == ENOENT ? Kind::Missing : Kind::Unknown;
    }
    if (out) *out = st;
    if (S_ISREG(st.st_mode)) return Kind::File;
    if (S_ISDIR(st.st_mode)) return Kind::Folder;
    return Kind::Other;
}

// Flushes the folder's entries to disk; 0 or the error.
int syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return errno;
    const int err = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return err;
}

// Flushes every folder of `folders`; the first error, empty when all were.
QString syncFolders(const std::set<QByteArray>& folders)
{
    QString error;
    for (const QByteArray& f : folders)
        if (const int err = syncFolder(f); err != 0 && error.isEmpty())
            error = QStringLiteral("cannot flush the folder %1 to disk: %2").arg(shown(f), systemError(err));
    return error;
}

// What a save's end, its undo or a start's finish could not do: a line for
// the user each, with the system's error behind it.
struct Trouble {
    QStringList lines;
    std::vector<int> errors;
    void add(const QString& line, int err)
    {
        lines << line;
        errors.push_back(err);
    }
    bool any() const { return !lines.isEmpty(); }
};

QString notPutInPlace(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を保存の前か後の内容にそろえられませんでした（%2）").arg(shown(path), systemError(err));
}
QString notRemoved(const QByteArray& path, int err)
{
    return QStringLiteral("保存の途中のファイル %1 を取り除けませんでした（%2）").arg(shown(path), systemError(err));
}
QString notLookedAt(const QByteArray& path, int err)
{
    return QStringLiteral("%1 を確かめられませんでした（%2）").arg(shown(path), systemError(err));
}
QString notFlushed(const QByteArray& folder, int err)
{
    return QStringLiteral("フォルダ %1 をディスクに書き込めませんでした（%2）").arg(shown(folder), systemError(err));
}
QString recordNotRemoved(const QByteArray& record, int err)
{
    return QStringLiteral("保存の記録 %1 を取り除けませんでした（%2）").arg(shown(record), systemError(err));
}

// Flushes every folder of `folders`, each failure added to `t`; a folder
// that is not there (nothing of the save in it) has nothing to flush.
void syncFoldersAt(const std::set<QByteArray>& folders, Trouble& t)
{
    for (const QByteArray& f : folders)
        if (const int err = syncFolder(f); err != 0 && err != ENOENT) t.add(notFlushed(f, err), err);
}

// Writes all of `bytes` to `fd`; the error, empty on success.
QString writeWhole(int fd, const char* data, qint64 size)
{
    qint64 done = 0;
    while (done < size) {
        const ssize_t n = ::write(fd, data + done, size_t(size - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int err = n < 0 ? errno : ENOSPC;
            return QStringLiteral("only %1 of %2 bytes written: %3").arg(done).arg(size).arg(systemError(err));
        }
        done += n;
    }
    return QString();
}

int renameOver(const QByteArray& from, const QByteArray& to)
{
    return ::rename(from.constData(), to.constData()) == 0 ? 0 : errno;
}

// ---- The commit record

// One step as the record names it: a file replaced (its temporary file,
// the file, and the second name of the old file, empty for a file that was
// not there before) or a folder renamed.
struct Entry {
    bool move = false;
    QByteArray from; // the temporary file, or the folder
    QByteArray to;   // the file, or the folder's new path
    QByteArray old;  // a replaced file's old content kept under this name
    bool hadOld = false;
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
            t += "replace " + field(e.from) + ' ' + field(e.to) + ' ' + (e.hadOld ? field(e.old) : "-") + '\n';
        }
    }
    return t + "end\n";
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

// The record of the save under way: made where none is, flushed with every
// entry before the first temporary file, marked "commit" or "undo", then
// removed. A record that is there already belongs to a save not finished
// yet: it is never written over, and no save is made until a start has
// finished it.
class Record {
public:
    ~Record() { close(); }
    // Pending: a record is there already (a save not finished). Left: the
    // record could not be made whole and could not be removed either: it
    // stays for the next start.
    enum class Opened { Yes, NoFolder, Pending, Failed, Left };
    Opened open(const QString& folder, const std::vector<Entry>& entries, QString& error)
    {
        if (folder.isEmpty()) return Opened::NoFolder;
        m_folder = enc(folder);
        m_path = m_folder + '/' + kRecordName;
        const QByteArray text = recordText(entries, m_folder);
        if (text.size() > kRecordMax) {
            error = QStringLiteral("the save's record %1 would be too large").arg(shown(m_path));
            return Opened::Failed;
        }
        m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            const int err = errno;
            if (err == EEXIST) {
                error = pendingSaveError(m_path);
                return Opened::Pending;
            }
            // No data folder (yet): no record can be kept, and none is
            // needed for what lies outside it.
            if (err == ENOENT) return Opened::NoFolder;
            error = QStringLiteral("cannot keep the save's record %1: %2").arg(shown(m_path), systemError(err));
            return Opened::Failed;
        }
        error = writeWhole(m_fd, text.constData(), text.size());
        if (error.isEmpty() && ::fsync(m_fd) != 0)
            error = QStringLiteral("cannot flush the save's record %1: %2").arg(shown(m_path), systemError(errno));
        if (error.isEmpty())
            if (const int err = syncFolder(m_folder); err != 0)
                error = QStringLiteral("cannot flush the folder %1 to disk: %2").arg(shown(m_folder), systemError(err));
        if (!error.isEmpty()) {
            if (const QString left = remove(); !left.isEmpty()) {
                error += QStringLiteral("; ") + left + QStringLiteral("; ") + leftForTheStart();
                return Opened::Left;
            }
            return Opened::Failed;
        }
        return Opened::Yes;
    }
    bool isOpen() const { return m_fd >= 0; }
    // Adds "commit" or "undo" and flushes it; the error, empty on success.
    QString mark(const char* state)
    {
        if (m_fd < 0) return QString();
        const QByteArray line = QByteArray(state) + '\n';
        QString error = writeWhole(m_fd, line.constData(), line.size());
        if (error.isEmpty() && ::fsync(m_fd) != 0) error = systemError(errno);
        if (error.isEmpty()) return error;
        return QStringLiteral("cannot mark the save's record %1 \"%2\": %3").arg(shown(m_path), state, error);
    }
    // The save is over: the record goes. Returns the error, empty when it
    // went; otherwise it stays, and every save is refused until a start
    // has ended it.
    QString remove()
    {
        if (m_fd < 0) return QString();
        close();
        if (::unlink(m_path.constData()) == 0 || errno == ENOENT) return QString();
        return recordNotRemoved(m_path, errno);
    }
    // The save could not be ended: the record stays for the next start.
    void close()
    {
        if (m_fd >= 0) ::close(m_fd);
        m_fd = -1;
    }

private:
    QByteArray m_folder, m_path;
    int m_fd = -1;
};

// ---- Writing a replacement

// Writes `bytes` to the new temporary file `temp` beside `target` and
// flushes it; the error, empty on success. A temporary file made and not
// written whole stays for the caller, which removes every file of the
// save's own (removeLeftovers) and reports what cannot go.
QString writeTemporary(const QByteArray& temp, const QByteArray& target, const QByteArray& bytes, bool ownerOnly)
{
    struct stat st {};
    const bool there = ::stat(target.constData(), &st) == 0;
    if (there && S_ISDIR(st.st_mode)) return QStringLiteral("%1 is a folder").arg(dec(target));
    // A file the user may not write is not replaced behind its back.
    if (there && ::access(target.constData(), W_OK) != 0)
        return QStringLiteral("the file %1 is not writable: %2").arg(dec(target), systemError(errno));
    const mode_t mode = there ? (st.st_mode & 07777) : (ownerOnly ? 0600 : 0666);
    const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, there ? 0600 : mode);
    if (fd < 0) return QStringLiteral("cannot create %1: %2").arg(dec(temp), systemError(errno));
    QString error;
    // A replaced file keeps its permissions.
    if (there && ::fchmod(fd, mode) != 0)
        error = QStringLiteral("cannot set the permissions of %1: %2").arg(dec(temp), systemError(errno));
    if (error.isEmpty()) error = writeWhole(fd, bytes.constData(), bytes.size());
    if (error.isEmpty() && ::fsync(fd) != 0) error = QStringLiteral("flush to disk failed: ") + systemError(errno);
    if (::close(fd) != 0 && error.isEmpty()) error = QStringLiteral("close failed: ") + systemError(errno);
    return error;
}

// Keeps the old content of `target` under `old`: a second name of the same
// file, or a flushed copy where the file system has no hard links.
QString keepOld(const QByteArray& target, const QByteArray& old)
{
    if (::link(target.constData(), old.constData()) == 0) return QString();
    const int linkErr = errno;
    if (linkErr != EPERM && linkErr != ENOTSUP && linkErr != EOPNOTSUPP && linkErr != EMLINK && linkErr != EXDEV)
        return QStringLiteral("cannot keep the old %1: %2").arg(dec(target), systemError(linkErr));
    QFile in(dec(target));
    if (!in.open(QIODevice::ReadOnly)) return QStringLiteral("cannot read %1: %2").arg(dec(target), in.errorString());
    const QByteArray bytes = in.readAll();
    if (in.error() != QFileDevice::NoError) return QStringLiteral("cannot read %1: %2").arg(dec(target), in.errorString());
    return writeTemporary(old, target, bytes, true);
}

std::vector<Entry> entriesOf(const std::vector<SaveStep>& steps, bool keepOlds)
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
            e.hadOld = keepOlds && kindAt(e.to) == Kind::File;
            if (e.hadOld) e.old = ownNameBeside(e.to, kOldSuffix);
        }
        entries.push_back(std::move(e));
    }
    return entries;
}

// Why the folder step `e` cannot be made; empty when it can.
QString moveProblem(const Entry& e)
{
    struct stat from {}, to {};
    if (kindAt(e.from, &from) != Kind::Folder) return QStringLiteral("the folder %1 is not there").arg(dec(e.from));
    const Kind there = kindAt(e.to, &to);
    // A file system that ignores letter case finds the folder itself under
    // its new name: that is no clash.
    if (there != Kind::Missing && !(from.st_dev == to.st_dev && from.st_ino == to.st_ino))
        return QStringLiteral("%1 is already there").arg(dec(e.to));
    return QString();
}

// Removes the file `path` of the save's own (its name ends in `suffix`)
// where it is there; anything else under that name is never touched. What
// cannot be removed (nor looked up) is added to `t`; the folder of what was
// removed to `removedIn`.
void removeOwn(const QByteArray& path, const char* suffix, Trouble& t, std::set<QByteArray>& removedIn)
{
    if (!isOwnName(nameOf(path), suffix)) return;
    int err = 0;
    const Kind k = kindAt(path, nullptr, &err);
    if (k == Kind::Unknown) t.add(notRemoved(path, err), err);
    if (k != Kind::File) return;
    if (::unlink(path.constData()) == 0) {
        removedIn.insert(folderOf(path));
    } else if (const int gone = errno; gone != ENOENT) {
        t.add(notRemoved(path, gone), gone);
    }
}

// Removes what a save made besides its files: its temporary files and the
// old files' second names (the files themselves stay); with `record` (a
// record names them), their removal is flushed to disk before the record
// goes. What cannot go, or cannot be flushed, is added to `t`: it is still
// named by the record, which then stays.
void removeLeftovers(const std::vector<Entry>& entries, Trouble& t, bool record)
{
    std::set<QByteArray> removedIn;
    for (const Entry& e : entries) {
        if (e.move) continue;
        removeOwn(e.from, kTempSuffix, t, removedIn);
        if (e.hadOld) removeOwn(e.old, kOldSuffix, t, removedIn);
    }
    if (record) syncFoldersAt(removedIn, t);
}

// Ends a save that did not take effect: its own files go, then its record.
// What cannot go is added to `error`; the record then stays (it names what
// is left) for the next start.
void dropSave(const std::vector<Entry>& entries, Record& record, QString& error)
{
    Trouble t;
    removeLeftovers(entries, t, record.isOpen());
    if (t.any()) {
        error += QStringLiteral("; ") + t.lines.join(QStringLiteral("; "));
        if (record.isOpen()) {
            record.close();
            error += QStringLiteral("; ") + leftForTheStart();
        }
        return;
    }
    if (const QString left = record.remove(); !left.isEmpty())
        error += QStringLiteral("; ") + left + QStringLiteral("; ") + leftForTheStart();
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

// Takes back the step `e`, made before a failure; 0 or the error.
int undoStep(const Entry& e)
{
    if (e.move) return renameOver(e.to, e.from);
    if (e.hadOld) return renameOver(e.old, e.to);
    // A file that was not there before goes again.
    return ::unlink(e.to.constData()) == 0 || errno == ENOENT ? 0 : errno;
}

// ---- Reading a record at the next start

struct ReadRecord {
    std::vector<Entry> entries;
    bool whole = false; // every entry was written ("end")
    QByteArray state;   // "", "commit" or "undo": the last one written whole
    bool outside = false; // its one step is a file outside the record's folder
};

// Where a save renames a folder: the store roots, relative to the record's
// folder ("" the folder itself), and the names no store folder takes there.
struct MovePlaces {
    std::set<QByteArray> roots;
    std::set<QByteArray> reserved;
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
// record's folder) renames a store's folder beside itself: both names in one
// store root, two names, neither one of the save's own nor one that no
// store folder takes.
bool renamesBesideItself(const QByteArray& from, const QByteArray& to, const MovePlaces& places)
{
    const QByteArray root = parentOf(from);
    if (parentOf(to) != root || !places.roots.count(root) || from == to) return false;
    for (const QByteArray& name : {nameOf(from), nameOf(to)})
        if (isOwnSaveName(name) || places.reserved.count(name)) return false;
    return true;
}

// Whether `path` is `folder` itself or lies below it.
bool under(const QByteArray& path, const QByteArray& folder) { return path == folder || path.startsWith(folder + '/'); }

// Parses the record `text` kept in `folder` (as the system resolves it).
// False when it holds what no save of that folder writes: a line of
// another form, a path outside the folder (but the one file of a save of
// one file), a "..", a name or path longer than the system takes, a
// temporary or kept file that is not of the program's own names beside its
// file, a step over one of the save's own files, a path named twice (a save
// writes each file once, and gives every temporary and kept file a name of
// its own), a save of one file committed or keeping an old file, a folder
// renamed other than beside itself in a store root, or a file saved in a
// folder renamed with it. `cut` is set for a record that
// stops inside its first line (a crash while it was made). What stands on
// the disk is looked at afterwards (recordOnDisk).
bool readRecord(const QByteArray& text, const QByteArray& folder, const MovePlaces& places, ReadRecord& r, bool& cut)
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
    const QByteArray inside = folder + '/';
    // A field as a path under `folder`; `outside` set for an absolute path
    // that does not lie in it.
    auto place = [&](const QByteArray& field, QByteArray& path, bool& outside) {
        QByteArray named = QByteArray::fromPercentEncoding(field);
        outside = false;
        if (named.startsWith(inside)) named = named.mid(inside.size());
        if (named.startsWith('/')) {
            outside = true;
            path = named;
            return plainRelative(named.mid(1)) && path.size() < PATH_MAX;
        }
        path = inside + named;
        return plainRelative(named) && path.size() < PATH_MAX;
    };
    qsizetype i = 1;
    bool anyOutside = false;
    std::set<QByteArray> seen;     // every path the record names
    std::vector<QByteArray> moved; // every folder name a rename names
    for (; i < whole && lines[i] != "end"; ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        Entry e;
        if (f.size() == 3 && f[0] == "move") {
            e.move = true;
        } else if (f.size() != 4 || f[0] != "replace") {
            return false;
        }
        bool fromOut = false, toOut = false, oldOut = false;
        if (!place(f[1], e.from, fromOut) || !place(f[2], e.to, toOut)) return false;
        if (!e.move && f[3] != "-") {
            e.hadOld = true;
            if (!place(f[3], e.old, oldOut)) return false;
        }
        if (fromOut != toOut || (e.hadOld && oldOut != toOut)) return false;
        anyOutside = anyOutside || toOut;
        if (isOwnSaveName(nameOf(e.to))) return false;
        for (const QByteArray& path : {e.from, e.to, e.old})
            if (!path.isEmpty() && !seen.insert(path).second) return false;
        if (e.move) {
            // A store's folder renamed beside itself, in the folder alone.
            if (toOut || !renamesBesideItself(e.from.mid(inside.size()), e.to.mid(inside.size()), places))
                return false;
            moved.push_back(e.from);
            moved.push_back(e.to);
        } else {
            // The temporary and kept files lie beside their file, under the
            // program's own names.
            if (!isOwnName(nameOf(e.from), kTempSuffix) || folderOf(e.from) != folderOf(e.to)) return false;
            if (e.hadOld && (!isOwnName(nameOf(e.old), kOldSuffix) || folderOf(e.old) != folderOf(e.to)))
                return false;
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

// Whether the record read stands on the disk as a save of this folder
// leaves it, looked at before anything is touched: on the way from the
// folder to each path only folders (no link, no file); a replaced file, its
// temporary file and its kept file each a file or nothing; a folder
// renamed either not yet (the folder under its old name, nothing under the
// new one) or already (the other way round); outside the folder, a
// temporary file that lies in no folder holding a save record of its own
// (in that folder or one above it: a record other than `own`, another data
// folder's). Returns why not (the record is then damaged), empty when it
// does; what cannot be looked at is added to `t`.
QString recordOnDisk(const ReadRecord& rec, const QByteArray& folder, const struct stat& own, Trouble& t)
{
    auto look = [&t](const QByteArray& path, struct stat* st = nullptr) {
        int err = 0;
        const Kind k = kindAt(path, st, &err);
        if (k == Kind::Unknown) t.add(notLookedAt(path, err), err);
        return k;
    };
    auto fileOrNothing = [](Kind k) { return k != Kind::Folder && k != Kind::Other; };
    if (rec.outside) {
        const Entry& e = rec.entries[0];
        if (!fileOrNothing(look(e.from))) return notAFile(e.from);
        if (kindAt(e.to) == Kind::Folder) return notAFile(e.to);
        // The folders above it as the system resolves them: a link on the
        // way into another data folder is seen there.
        QByteArray at = folderOf(e.from);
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
                        .arg(shown(e.from), shown(there));
            } else if (const int err = errno; err != ENOENT && err != ENOTDIR) {
                t.add(notLookedAt(there, err), err);
            }
            if (at == "/") break;
            at = folderOf(at);
        }
        return QString();
    }
    const QByteArray inside = folder + '/';
    for (const Entry& e : rec.entries) {
        for (const QByteArray& path : {e.from, e.to, e.old}) {
            if (path.isEmpty()) continue;
            // Only folders on the way: nothing leads out of the folder.
            QByteArray at = folder;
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
void carryForward(const std::vector<Entry>& entries, Trouble& t)
{
    for (const Entry& e : entries) {
        int err = 0;
        if (e.move) {
            const Kind kf = kindAt(e.from, nullptr, &err);
            const Kind kt = kf == Kind::Unknown ? kf : kindAt(e.to, nullptr, &err);
            if (kf == Kind::Unknown || kt == Kind::Unknown) {
                t.add(notPutInPlace(e.to, err), err);
            } else if (kf == Kind::Folder && kt == Kind::Missing) {
                if (const int r = renameOver(e.from, e.to); r != 0) t.add(notPutInPlace(e.to, r), r);
            }
            continue;
        }
        const Kind k = kindAt(e.from, nullptr, &err);
        if (k == Kind::Unknown) {
            t.add(notPutInPlace(e.to, err), err);
        } else if (k == Kind::File) {
            if (const int r = renameOver(e.from, e.to); r != 0) t.add(notPutInPlace(e.to, r), r);
        }
    }
}

// Undoes the save of `entries` after "undo", the last step first; what
// could not be put back is added to `t`.
void carryBack(const std::vector<Entry>& entries, Trouble& t)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        int err = 0;
        if (e.move) {
            const Kind kt = kindAt(e.to, nullptr, &err);
            const Kind kf = kt == Kind::Unknown ? kt : kindAt(e.from, nullptr, &err);
            if (kf == Kind::Unknown || kt == Kind::Unknown) {
                t.add(notPutInPlace(e.from, err), err);
            } else if (kt == Kind::Folder && kf == Kind::Missing) {
                if (const int r = renameOver(e.to, e.from); r != 0) t.add(notPutInPlace(e.from, r), r);
            }
            continue;
        }
        // Its temporary file still there: this step was never made.
        const Kind temp = kindAt(e.from, nullptr, &err);
        if (temp == Kind::Unknown) {
            t.add(notPutInPlace(e.to, err), err);
            continue;
        }
        if (temp == Kind::File) continue;
        if (e.hadOld) {
            const Kind old = kindAt(e.old, nullptr, &err);
            if (old == Kind::Unknown) {
                t.add(notPutInPlace(e.to, err), err);
            } else if (old == Kind::File) {
                if (const int r = renameOver(e.old, e.to); r != 0) t.add(notPutInPlace(e.to, r), r);
            }
            continue;
        }
        // A file new with the save was removed when the save undid it, or
        // is removed now; one that is gone already stays gone.
        const Kind now = kindAt(e.to, nullptr, &err);
        if (now == Kind::Unknown) {
            t.add(notPutInPlace(e.to, err), err);
        } else if (now == Kind::File && ::unlink(e.to.constData()) != 0) {
            if (const int gone = errno; gone != ENOENT) t.add(notPutInPlace(e.to, gone), gone);
        }
    }
}

} // namespace

// ---- The data folder held

namespace {

std::function<int()>& heldDataFolder()
{
    static std::function<int()> held;
    return held;
}

} // namespace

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

SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const QString& heldRecordFolder)
{
    // Only into the data folder the program holds (setHeldDataFolder). A
    // file outside it (a CSV, a PDF) is still saved while that path leads
    // elsewhere, whole by its one rename, with no record kept there.
    SaveOutcome out;
    QString recordFolder = heldRecordFolder;
    if (const QString problem = heldFolderProblem(recordFolder); !problem.isEmpty()) {
        const QByteArray inside = enc(recordFolder) + '/';
        if (steps.size() != 1 || steps[0].kind != SaveStep::Kind::Replace || enc(steps[0].path).startsWith(inside)) {
            out.error = problem;
            return out;
        }
        recordFolder.clear();
    }
    if (steps.empty()) return out;
    const bool together = steps.size() > 1;
    const std::vector<Entry> entries = entriesOf(steps, together);
    auto fail = [&out](int step, const QString& error) {
        out.failed = step;
        out.error = error;
        return out;
    };
    for (size_t i = 0; i < entries.size(); ++i)
        if (entries[i].move)
            if (const QString p = moveProblem(entries[i]); !p.isEmpty()) return fail(int(i), p);

    // The record first, so that no temporary file is made unnamed. A save of
    // one file is whole without it, so it goes on when no record can be
    // kept; several files never do. A record already there is a save not
    // finished: no save is made over it.
    Record record;
    QString recordError;
    const Record::Opened opened = record.open(recordFolder, entries, recordError);
    if (opened == Record::Opened::Pending || opened == Record::Opened::Left
        || (opened == Record::Opened::Failed && together))
        return fail(-1, recordError);

    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.move) continue;
        const SaveStep& s = steps[i];
        QString error = writeTemporary(e.from, e.to, s.bytes, s.ownerOnly);
        if (error.isEmpty() && e.hadOld) error = keepOld(e.to, e.old);
        if (!error.isEmpty()) {
            dropSave(entries, record, error);
            return fail(int(i), error);
        }
    }
    if (together) {
        // The names of the temporary and kept files on disk before the
        // commit: a committed record never names a file a power cut lost.
        QString error = syncFolders(foldersWrittenIn(entries));
        if (error.isEmpty()) error = record.mark("commit");
        if (!error.isEmpty()) {
            dropSave(entries, record, error);
            return fail(-1, error);
        }
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        const int err = renameOver(entries[i].from, entries[i].to);
        if (err == 0) continue;
        fail(int(i), systemError(err));
        if (i == 0) {
            // Nothing renamed yet: every file as before.
            dropSave(entries, record, out.error);
            return out;
        }
        // The steps made so far are taken back: every file as before. Only
        // once the record says so: a record left at "commit" is carried to
        // its end by the next start, and must not find a step undone.
        if (const QString marked = record.mark("undo"); !marked.isEmpty()) {
            record.close();
            out.error += QStringLiteral("; ") + marked + QStringLiteral("; ") + leftForTheStart();
            return out;
        }
        bool undone = true;
        for (size_t j = i; j-- > 0;) undone = undoStep(entries[j]) == 0 && undone;
        const QString synced = syncFolders(foldersRenamedIn(entries));
        if (undone && synced.isEmpty()) {
            dropSave(entries, record, out.error);
        } else if (record.isOpen()) {
            // The next start undoes what is left.
            record.close();
            out.error += QStringLiteral("; the files saved before it could not all be put back");
            if (!synced.isEmpty()) out.error += QStringLiteral(" (") + synced + QStringLiteral(")");
            out.error += QStringLiteral("; ") + leftForTheStart();
        } else if (!undone) {
            out.error += QStringLiteral("; the files saved before it could not all be put back");
        }
        return out;
    }
    const QString synced = syncFolders(foldersRenamedIn(entries));
    if (together && !synced.isEmpty() && record.isOpen()) {
        // Every file renamed, but not known to be on disk: the next start
        // carries the save to its end again and flushes it.
        record.close();
        return fail(-1, synced + QStringLiteral("; ") + leftForTheStart());
    }
    // Every file saved. The old files' second names go, then the record;
    // what cannot go is told, and the record naming it stays for the next
    // start (meanwhile every save is refused, as the notice says).
    Trouble t;
    removeLeftovers(entries, t, record.isOpen());
    if (t.any()) {
        if (record.isOpen()) {
            record.close();
            out.notice = savedButLeft(t.lines);
        } else {
            out.notice = QStringLiteral("保存しましたが、次のことができませんでした。\r") + t.lines.join(QStringLiteral("\r"));
        }
        return out;
    }
    if (const QString left = record.remove(); !left.isEmpty()) out.notice = savedButLeft({left});
    return out;
}

QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly, const QString& recordFolder,
                         QString* notice)
{
    if (path.isEmpty()) return QStringLiteral("no file name");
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
    if (recordFolder.isEmpty()) return r;
    const QByteArray folder = enc(recordFolder);
    const QByteArray path = folder + '/' + kRecordName;
    auto refuse = [&r](const QString& reason, int err = 0) {
        r.outcome = InterruptedSave::Refused;
        r.reason = reason;
        if (err != 0) r.errors.push_back(err);
        return r;
    };
    // Only a record as the program writes it: a plain file under its name,
    // never waited on (a fifo), never read whole when it is larger than any
    // save writes.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT) return r;
        if (err == ELOOP) return refuse(QStringLiteral("ファイルではありません"));
        return refuse(systemError(err), err);
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return refuse(systemError(err), err);
    }
    if (!S_ISREG(st.st_mode)) {
        ::close(fd);
        return refuse(QStringLiteral("ファイルではありません"));
    }
    if (st.st_size > kRecordMax) {
        ::close(fd);
        return refuse(QStringLiteral("保存の記録としては大きすぎます"));
    }
    QByteArray text(qsizetype(st.st_size) + 1, Qt::Uninitialized);
    qsizetype got = 0;
    int readErr = 0;
    while (got < text.size()) {
        const ssize_t n = ::read(fd, text.data() + got, size_t(text.size() - got));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) readErr = errno;
        if (n <= 0) break;
        got += n;
    }
    ::close(fd);
    if (readErr != 0) return refuse(systemError(readErr), readErr);
    if (got > kRecordMax) return refuse(QStringLiteral("保存の記録としては大きすぎます"));
    text.truncate(got);

    // Not what a save of this folder writes, or not as it leaves the disk:
    // nothing it names is touched, and the record stays for the caller to
    // keep aside. The whole record is looked at before anything is done.
    auto damaged = [&r](const QString& reason) {
        r.outcome = InterruptedSave::Damaged;
        r.reason = reason;
        return r;
    };
    MovePlaces movePlaces;
    for (const QString& root : places.storeRoots) movePlaces.roots.insert(enc(root));
    if (movePlaces.roots.empty()) movePlaces.roots.insert(QByteArray());
    for (const QString& name : places.notStoreNames) movePlaces.reserved.insert(enc(name));
    ReadRecord rec;
    bool cut = false;
    if (!readRecord(text, folder, movePlaces, rec, cut))
        return damaged(QStringLiteral("保存が書くことのない手順があります"));
    Trouble t;
    // A record cut short while it was made names no file yet: it goes alone.
    if (!cut && rec.whole) {
        if (const QString reason = recordOnDisk(rec, folder, st, t); !reason.isEmpty()) return damaged(reason);
        if (!t.any() && !rec.outside) {
            // After "commit" every step is carried to its end; after "undo"
            // the steps made are taken back; before "commit" nothing was
            // renamed but by a save of one step, which is whole as it is.
            if (rec.state == "commit") {
                carryForward(rec.entries, t);
                r.outcome = InterruptedSave::Finished;
            } else {
                if (rec.state == "undo") carryBack(rec.entries, t);
                r.outcome = InterruptedSave::Undone;
            }
            syncFoldersAt(foldersRenamedIn(rec.entries), t);
        }
        // Then what the save made of its own goes (outside the folder: the
        // one temporary file of a save of one file), on disk before the
        // record that names it.
        if (!t.any()) {
            if (rec.outside) r.outcome = InterruptedSave::Undone;
            removeLeftovers(rec.entries, t, true);
        }
    }
    auto failed = [&r, &t](bool recordKept) {
        r.outcome = InterruptedSave::Failed;
        r.left = t.lines;
        r.errors = t.errors;
        r.recordKept = recordKept;
        return r;
    };
    // What cannot be done yet keeps the record, which names it, for the
    // next start.
    if (t.any()) return failed(true);
    // The record goes last.
    if (::unlink(path.constData()) != 0) {
        if (const int err = errno; err != ENOENT) {
            t.add(recordNotRemoved(path, err), err);
            return failed(true);
        }
    }
    if (const int err = syncFolder(folder); err != 0) {
        t.add(notFlushed(folder, err), err);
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

QString saveRecordRemedy(const std::vector<int>& errors, const QString& recordPath, bool recordKept)
{
    bool readOnly = false, permission = false, room = false, disk = false;
    for (const int err : errors) {
        if (err == EROFS) readOnly = true;
        else if (err == EACCES || err == EPERM) permission = true;
        else if (err == ENOSPC || err == EDQUOT) room = true;
        else disk = true;
    }
    QStringList todo;
    if (readOnly) todo << QStringLiteral("ドライブが読み取り専用になっています。書き込めるようにしてください。");
    if (permission)
        todo << QStringLiteral("名前を挙げたファイルやフォルダに書き込む権限がありません。"
                               "そのフォルダを書き込めるようにしてください。");
    if (room) todo << QStringLiteral("ディスクに空きがありません。不要なファイルを消して空きを作ってください。");
    if (disk) todo << QStringLiteral("ディスクかその接続に問題があります。ディスクとその接続を確かめてください。");
    if (!recordKept) {
        todo << QStringLiteral("それから、もう一度起動してください。");
        return todo.join(QStringLiteral("\r"));
    }
    todo << QStringLiteral("それから、もう一度起動してください。起動のときに、その保存を終わらせます。");
    todo << QStringLiteral("直せないときは、保存の記録 %1 の名前を変えて脇に置けば、Lumora はその記録に触れずに"
                           "起動します。その保存は途中のまま残り、記録が名前を挙げる保存の途中のファイルも残ります。")
                .arg(QDir::toNativeSeparators(recordPath));
    return todo.join(QStringLiteral("\r"));
}

bool isOwnSaveFileName(const QString& fileName) { return isOwnSaveName(enc(fileName)); }
