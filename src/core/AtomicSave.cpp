#include "AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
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
Kind kindAt(const QByteArray& path, struct stat* out = nullptr)
{
    struct stat st {};
    if (::lstat(path.constData(), &st) != 0) return errno == ENOENT ? Kind::Missing : Kind::Unknown;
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

// The record of the save under way: made where none is, flushed with every
// entry before the first temporary file, marked "commit" or "undo", then
// removed. A record that is there already belongs to a save not finished
// yet: it is never written over, and no save is made until a start has
// finished it.
class Record {
public:
    ~Record() { close(); }
    // Pending: a record is there already (a save not finished).
    enum class Opened { Yes, NoFolder, Pending, Failed };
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
            remove();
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
    // The save is over: the record goes.
    void remove()
    {
        if (m_fd < 0) return;
        close();
        ::unlink(m_path.constData());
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
// flushes it; the error, empty on success (the temporary file is then gone).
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
    if (!error.isEmpty()) ::unlink(temp.constData());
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

// Removes what a save made that did not take effect: its temporary files
// and the old files' second names (the files themselves stay).
void removeLeftovers(const std::vector<Entry>& entries)
{
    for (const Entry& e : entries) {
        if (e.move) continue;
        if (isOwnName(nameOf(e.from), kTempSuffix) && kindAt(e.from) == Kind::File) ::unlink(e.from.constData());
        if (e.hadOld && isOwnName(nameOf(e.old), kOldSuffix) && kindAt(e.old) == Kind::File)
            ::unlink(e.old.constData());
    }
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
    return ::unlink(e.to.constData()) == 0 ? 0 : errno;
}

// ---- Reading a record at the next start

struct ReadRecord {
    std::vector<Entry> entries;
    bool whole = false; // every entry was written ("end")
    QByteArray state;   // "", "commit" or "undo": the last one written whole
    bool outside = false; // its one step is a file outside the record's folder
};

// Whether `rel` names something inside a folder by a plain relative path:
// no leading "/", no empty, "." or ".." part, no NUL.
bool plainRelative(const QByteArray& rel)
{
    if (rel.isEmpty() || rel.startsWith('/') || rel.contains('\0')) return false;
    for (const QByteArray& part : rel.split('/'))
        if (part.isEmpty() || part == "." || part == "..") return false;
    return true;
}

// Whether a folder on the way from `folder` to `rel` (the last part
// excepted) is a symbolic link or anything but a folder: a path that could
// lead out of the data folder.
bool leavesByTheWay(const QByteArray& folder, const QByteArray& rel)
{
    QByteArray at = folder;
    const QList<QByteArray> parts = rel.split('/');
    for (qsizetype i = 0; i + 1 < parts.size(); ++i) {
        at += '/' + parts[i];
        const Kind k = kindAt(at);
        if (k == Kind::Missing) return false;
        if (k != Kind::Folder) return true;
    }
    return false;
}

// Parses the record `text` kept in `folder` (as the system resolves it).
// False when it holds what no save of that folder writes: a line of
// another form, a path outside the folder (but the one file of a save of
// one file), a ".." or a link on the way out, a temporary or kept file that
// is not of the program's own names beside its file, or a step over one of
// the save's own files. `cut` is set for a record that stops inside its
// first line (a crash while it was made).
bool readRecord(const QByteArray& text, const QByteArray& folder, ReadRecord& r, bool& cut)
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
            return plainRelative(named.mid(1));
        }
        path = inside + named;
        return plainRelative(named) && !leavesByTheWay(folder, named);
    };
    qsizetype i = 1;
    bool anyOutside = false;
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
        if (e.move) {
            if (isOwnSaveName(nameOf(e.from)) || e.from == e.to) return false;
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
    // A save of one file is never committed: it is whole by its one rename.
    if (r.outside && !r.state.isEmpty()) return false;
    return true;
}

// Carries the save of `entries` to its end after "commit"; what could not
// be put in place is added to `left`.
void carryForward(const std::vector<Entry>& entries, QStringList& left)
{
    for (const Entry& e : entries) {
        if (e.move) {
            if (kindAt(e.from) == Kind::Folder && kindAt(e.to) == Kind::Missing)
                if (const int err = renameOver(e.from, e.to); err != 0)
                    left << QStringLiteral("%1（%2）").arg(shown(e.to), systemError(err));
        } else if (isOwnName(nameOf(e.from), kTempSuffix) && kindAt(e.from) == Kind::File) {
            if (const int err = renameOver(e.from, e.to); err != 0)
                left << QStringLiteral("%1（%2）").arg(shown(e.to), systemError(err));
        }
    }
}

// Undoes the save of `entries` after "undo", the last step first.
void carryBack(const std::vector<Entry>& entries, QStringList& left)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (e.move) {
            if (kindAt(e.to) == Kind::Folder && kindAt(e.from) == Kind::Missing)
                if (const int err = renameOver(e.to, e.from); err != 0)
                    left << QStringLiteral("%1（%2）").arg(shown(e.from), systemError(err));
            continue;
        }
        // Its temporary file still there: this step was never made.
        if (isOwnName(nameOf(e.from), kTempSuffix) && kindAt(e.from) == Kind::File) continue;
        if (e.hadOld) {
            if (isOwnName(nameOf(e.old), kOldSuffix) && kindAt(e.old) == Kind::File)
                if (const int err = renameOver(e.old, e.to); err != 0)
                    left << QStringLiteral("%1（%2）").arg(shown(e.to), systemError(err));
        }
        // A file new with the save was removed when the save undid it, or
        // is removed now; one that is gone already stays gone.
        else if (kindAt(e.to) == Kind::File && ::unlink(e.to.constData()) != 0) {
            left << QStringLiteral("%1（%2）").arg(shown(e.to), systemError(errno));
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

// Why nothing may be saved with its record in `recordFolder`: the program
// holds a data folder, and that path no longer leads to it. Empty when it
// does, or when no folder is held or no record folder given.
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

} // namespace

void setHeldDataFolder(std::function<int()> heldFolder) { heldDataFolder() = std::move(heldFolder); }

SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const QString& recordFolder)
{
    // Only into the data folder the program holds (setHeldDataFolder).
    if (QString moved = heldFolderProblem(recordFolder); !moved.isEmpty()) return SaveOutcome{std::move(moved), -1};
    SaveOutcome out;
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
    if (opened == Record::Opened::Pending || (opened == Record::Opened::Failed && together))
        return fail(-1, recordError);

    for (size_t i = 0; i < entries.size(); ++i) {
        const Entry& e = entries[i];
        if (e.move) continue;
        const SaveStep& s = steps[i];
        QString error = writeTemporary(e.from, e.to, s.bytes, s.ownerOnly);
        if (error.isEmpty() && e.hadOld) error = keepOld(e.to, e.old);
        if (!error.isEmpty()) {
            removeLeftovers(entries);
            record.remove();
            return fail(int(i), error);
        }
    }
    if (together) {
        // The names of the temporary and kept files on disk before the
        // commit: a committed record never names a file a power cut lost.
        QString error = syncFolders(foldersWrittenIn(entries));
        if (error.isEmpty()) error = record.mark("commit");
        if (!error.isEmpty()) {
            removeLeftovers(entries);
            record.remove();
            return fail(-1, error);
        }
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        const int err = renameOver(entries[i].from, entries[i].to);
        if (err == 0) continue;
        fail(int(i), systemError(err));
        if (i == 0) {
            // Nothing renamed yet: every file as before.
            removeLeftovers(entries);
            record.remove();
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
            removeLeftovers(entries);
            record.remove();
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
    removeLeftovers(entries);
    record.remove();
    return out;
}

QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly, const QString& recordFolder)
{
    if (path.isEmpty()) return QStringLiteral("no file name");
    SaveStep step;
    step.path = path;
    step.bytes = bytes;
    step.ownerOnly = ownerOnly;
    return saveSteps({step}, recordFolder).error;
}

QString saveRecordPath(const QString& recordFolder)
{
    return recordFolder + QLatin1Char('/') + QLatin1String(kRecordName);
}

InterruptedSaveResult finishInterruptedSave(const QString& recordFolder)
{
    InterruptedSaveResult r;
    if (recordFolder.isEmpty()) return r;
    const QByteArray folder = enc(recordFolder);
    const QByteArray path = folder + '/' + kRecordName;
    auto refuse = [&r](const QString& reason) {
        r.outcome = InterruptedSave::Refused;
        r.reason = reason;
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
        return refuse(systemError(err));
    }
    struct stat st {};
    if (::fstat(fd, &st) != 0) {
        const int err = errno;
        ::close(fd);
        return refuse(systemError(err));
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
    if (readErr != 0) return refuse(systemError(readErr));
    if (got > kRecordMax) return refuse(QStringLiteral("保存の記録としては大きすぎます"));
    text.truncate(got);

    ReadRecord rec;
    bool cut = false;
    if (!readRecord(text, folder, rec, cut)) {
        // Not what a save of this folder writes: nothing it names is
        // touched, and the record stays for the caller to keep aside.
        r.outcome = InterruptedSave::Damaged;
        r.reason = QStringLiteral("このデータのフォルダの保存が書くことのない内容です");
        return r;
    }
    if (cut || !rec.whole) {
        // Cut short while it was made: no temporary file was made yet.
        ::unlink(path.constData());
        syncFolder(folder);
        return r;
    }
    if (rec.outside) {
        // A save of one file outside the data folder: its temporary file
        // goes, nothing else is touched.
        removeLeftovers(rec.entries);
        r.outcome = InterruptedSave::Undone;
        ::unlink(path.constData());
        syncFolder(folder);
        return r;
    }
    if (rec.state == "commit") {
        carryForward(rec.entries, r.left);
        r.outcome = InterruptedSave::Finished;
    } else {
        if (rec.state == "undo") carryBack(rec.entries, r.left);
        r.outcome = InterruptedSave::Undone;
    }
    if (const QString synced = syncFolders(foldersRenamedIn(rec.entries)); !synced.isEmpty() && r.left.isEmpty())
        r.left << synced;
    if (!r.left.isEmpty()) {
        r.outcome = InterruptedSave::Failed;
        return r;
    }
    removeLeftovers(rec.entries);
    ::unlink(path.constData());
    syncFolder(folder);
    return r;
}

QString interruptedSaveMessage(const InterruptedSaveResult& result)
{
    if (result.outcome != InterruptedSave::Failed) return QString();
    return QStringLiteral("前回、保存の途中で Lumora が終了していました。\r"
                          "次のファイルを保存の前か後の内容にそろえられませんでした。\r%1")
        .arg(result.left.join(QStringLiteral("\r")));
}

bool isOwnSaveFileName(const QString& fileName) { return isOwnSaveName(enc(fileName)); }
