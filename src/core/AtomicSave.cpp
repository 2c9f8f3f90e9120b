#include "AtomicSave.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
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

QByteArray enc(const QString& path) { return QFile::encodeName(path); }
QString dec(const QByteArray& path) { return QFile::decodeName(path); }
QString systemError(int err) { return QString::fromLocal8Bit(std::strerror(err)); }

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

bool syncFolder(const QByteArray& folder)
{
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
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

QByteArray recordText(const std::vector<Entry>& entries)
{
    auto field = [](const QByteArray& path) { return path.toPercentEncoding("/"); };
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

// The record of the save under way: made and flushed with every entry
// before the first temporary file, marked "commit" or "undo", then removed.
class Record {
public:
    ~Record() { close(); }
    // False (and `error`) when it cannot be kept.
    bool open(const QString& folder, const std::vector<Entry>& entries, QString& error)
    {
        if (folder.isEmpty()) return false;
        m_folder = enc(folder);
        m_path = m_folder + '/' + kRecordName;
        m_fd = ::open(m_path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (m_fd < 0) {
            // No data folder (yet): no record can be kept, and none is
            // needed for what lies outside it.
            if (errno != ENOENT)
                error = QStringLiteral("cannot keep the save's record %1: %2").arg(dec(m_path), systemError(errno));
            return false;
        }
        const QByteArray text = recordText(entries);
        error = writeWhole(m_fd, text.constData(), text.size());
        if (error.isEmpty() && (::fsync(m_fd) != 0 || !syncFolder(m_folder)))
            error = QStringLiteral("cannot flush the save's record %1: %2").arg(dec(m_path), systemError(errno));
        if (!error.isEmpty()) {
            remove();
            return false;
        }
        return true;
    }
    bool isOpen() const { return m_fd >= 0; }
    // Adds "commit" or "undo" and flushes it.
    bool mark(const char* state)
    {
        if (m_fd < 0) return true;
        const QByteArray line = QByteArray(state) + '\n';
        return writeWhole(m_fd, line.constData(), line.size()).isEmpty() && ::fsync(m_fd) == 0;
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

void syncFoldersOf(const std::vector<Entry>& entries)
{
    std::set<QByteArray> folders;
    for (const Entry& e : entries) {
        folders.insert(folderOf(e.to));
        if (e.move) folders.insert(folderOf(e.from));
    }
    for (const QByteArray& f : folders) syncFolder(f);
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
    bool whole = false;          // every entry was written ("end")
    QByteArray state;            // "", "commit" or "undo": the last one written whole
};

bool readRecord(const QByteArray& text, ReadRecord& r)
{
    const QList<QByteArray> lines = text.split('\n');
    // The last piece follows the last line end: a line cut short.
    const qsizetype whole = lines.size() - 1;
    if (whole < 1 || lines[0] != kRecordHeader) return false;
    qsizetype i = 1;
    for (; i < whole && lines[i] != "end"; ++i) {
        const QList<QByteArray> f = lines[i].split(' ');
        Entry e;
        if (f.size() == 3 && f[0] == "move") {
            e.move = true;
        } else if (f.size() != 4 || f[0] != "replace") {
            return false;
        }
        e.from = QByteArray::fromPercentEncoding(f[1]);
        e.to = QByteArray::fromPercentEncoding(f[2]);
        if (!e.move && f[3] != "-") {
            e.hadOld = true;
            e.old = QByteArray::fromPercentEncoding(f[3]);
        }
        if (e.from.isEmpty() || e.to.isEmpty() || (e.hadOld && e.old.isEmpty())) return false;
        r.entries.push_back(std::move(e));
    }
    r.whole = i < whole;
    for (++i; i < whole; ++i)
        if (lines[i] == "commit" || lines[i] == "undo") r.state = lines[i];
    return true;
}

// Carries the save of `entries` to its end after "commit"; the paths that
// could not be put in place are added to `left`.
void carryForward(const std::vector<Entry>& entries, QStringList& left)
{
    for (const Entry& e : entries) {
        if (e.move) {
            if (kindAt(e.from) == Kind::Folder && kindAt(e.to) == Kind::Missing && renameOver(e.from, e.to) != 0)
                left << dec(e.to);
        } else if (isOwnName(nameOf(e.from), kTempSuffix) && kindAt(e.from) == Kind::File) {
            if (renameOver(e.from, e.to) != 0) left << dec(e.to);
        }
    }
}

// Undoes the save of `entries` after "undo", the last step first.
void carryBack(const std::vector<Entry>& entries, QStringList& left)
{
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const Entry& e = *it;
        if (e.move) {
            if (kindAt(e.to) == Kind::Folder && kindAt(e.from) == Kind::Missing && renameOver(e.to, e.from) != 0)
                left << dec(e.from);
            continue;
        }
        // Its temporary file still there: this step was never made.
        if (isOwnName(nameOf(e.from), kTempSuffix) && kindAt(e.from) == Kind::File) continue;
        if (e.hadOld) {
            if (isOwnName(nameOf(e.old), kOldSuffix) && kindAt(e.old) == Kind::File && renameOver(e.old, e.to) != 0)
                left << dec(e.to);
        }
        // A file new with the save was removed when the save undid it, or
        // is removed now; one that is gone already stays gone.
        else if (kindAt(e.to) == Kind::File && ::unlink(e.to.constData()) != 0) {
            left << dec(e.to);
        }
    }
}

} // namespace

SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const QString& recordFolder)
{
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
    // one file is whole without it, so it goes on when the record cannot be
    // kept; several files never do.
    Record record;
    QString recordError;
    if (!record.open(recordFolder, entries, recordError) && together && !recordError.isEmpty())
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
    if (together && !record.mark("commit")) {
        removeLeftovers(entries);
        record.remove();
        return fail(-1, QStringLiteral("cannot flush the save's record: ") + systemError(errno));
    }

    for (size_t i = 0; i < entries.size(); ++i) {
        const int err = renameOver(entries[i].from, entries[i].to);
        if (err == 0) continue;
        fail(int(i), systemError(err));
        // The steps made so far are taken back: every file as before.
        record.mark("undo");
        bool undone = true;
        for (size_t j = i; j-- > 0;) undone = undoStep(entries[j]) == 0 && undone;
        syncFoldersOf(entries);
        if (undone) {
            removeLeftovers(entries);
            record.remove();
        } else {
            // The next start undoes what is left.
            record.close();
            out.error += QStringLiteral("; the files saved before it could not all be put back yet");
        }
        return out;
    }
    syncFoldersOf(entries);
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

InterruptedSaveResult finishInterruptedSave(const QString& recordFolder)
{
    InterruptedSaveResult r;
    if (recordFolder.isEmpty()) return r;
    const QByteArray path = enc(recordFolder) + '/' + kRecordName;
    // Only a record as the program writes it: a plain file under its name.
    const int fd = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return r;
    struct stat st {};
    QByteArray text;
    bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    if (regular) {
        QFile f;
        regular = f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle);
        if (regular) text = f.readAll();
    }
    ::close(fd);
    if (!regular) return r;

    ReadRecord rec;
    if (!readRecord(text, rec) || !rec.whole) {
        // Cut short while it was written: no temporary file was made yet.
        ::unlink(path.constData());
        return r;
    }
    if (rec.state == "commit") {
        carryForward(rec.entries, r.left);
        r.outcome = InterruptedSave::Finished;
    } else {
        if (rec.state == "undo") carryBack(rec.entries, r.left);
        r.outcome = InterruptedSave::Undone;
    }
    syncFoldersOf(rec.entries);
    if (!r.left.isEmpty()) {
        r.outcome = InterruptedSave::Failed;
        return r;
    }
    removeLeftovers(rec.entries);
    ::unlink(path.constData());
    syncFolder(enc(recordFolder));
    return r;
}

QString interruptedSaveMessage(const InterruptedSaveResult& result)
{
    if (result.outcome != InterruptedSave::Failed) return QString();
    QStringList names;
    for (const QString& p : result.left) names << QDir::toNativeSeparators(p);
    return QStringLiteral("前回、保存の途中で Lumora が終了していました。\r"
                          "次のファイルを保存の前か後の内容にそろえられませんでした。\r%1\r"
                          "ファイルとフォルダの書き込みの権限を確かめてから、もう一度起動してください。")
        .arg(names.join(QStringLiteral("\r")));
}

bool isOwnSaveFileName(const QString& fileName)
{
    const QByteArray name = enc(fileName);
    return name == kRecordName || isOwnName(name, kTempSuffix) || isOwnName(name, kOldSuffix);
}
