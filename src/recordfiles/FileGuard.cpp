// The guards around the record files: the look-up of a path, the marks kept
// of each file (refused, damaged, its kept copy), the copies kept of
// damaged files, the save of one file or of several as one, and the notices
// the user hears (see RecordCodec.h).
#include "FileGuard.h"

#include "AtomicSave.h"
#include "FilePlace.h"
#include "Paths.h"
#include "ReadCache.h"
#include "RecordCodec.h"
#include "SharedState.h"
#include "SystemReason.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QPair>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// ---- The marks kept of each file

// What the save path knows of one file.
struct FileMark {
    // Its last read found it unreadable (and why): its writes are refused.
    bool unreadable = false;
    QString unreadableReason;
    // Found damaged at its last read and not replaced by a save since: what
    // it holds is kept before a save replaces it.
    bool damaged = false;
    // The copy kept at its last damaged read (or made since), and why the
    // last one tried could not be kept.
    QString copy;
    QString copyProblem;
    // A month whose save asks first, and the damaged file that stood for it
    // (the plain name, or the older one).
    bool month = false;
    QString monthDamaged;
};

// The marks, each kept under the file behind the links: the path with every
// link followed as the system follows it (fileBehindLinks; a path that
// cannot be resolved so under its clean absolute form). A second name of
// the same file (a hard link) finds the mark by the file itself (device and
// inode), as long as the name the mark is kept under still names that file.
class FileMarks {
public:
    FileMark* find(const QString& path)
    {
        // Most of the time nothing is marked: no look-up then.
        if (m_marks.isEmpty()) return nullptr;
        const Key k = keyOf(path);
        if (auto it = m_marks.find(k.place); it != m_marks.end()) {
            if (k.known) m_names.insert(k.id, k.place);
            return &it.value();
        }
        if (!k.known) return nullptr;
        const QString place = m_names.value(k.id);
        if (place.isEmpty()) return nullptr;
        const Key there = keyOf(place);
        auto it = m_marks.find(place);
        if (!there.known || there.id != k.id || it == m_marks.end()) return nullptr;
        return &it.value();
    }
    FileMark& at(const QString& path)
    {
        if (FileMark* m = find(path)) return *m;
        const Key k = keyOf(path);
        if (k.known) m_names.insert(k.id, k.place);
        return m_marks[k.place];
    }

private:
    struct Key {
        QString place;
        bool known = false; // the file is there and its id was read
        QPair<quint64, quint64> id;
    };
    static Key keyOf(const QString& path)
    {
        Key k;
        const ResolvedPath behind = fileBehindLinks(path);
        k.place = behind.found() ? behind.path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
        struct stat st;
        if (::stat(QFile::encodeName(path).constData(), &st) == 0) {
            k.known = true;
            k.id = {quint64(st.st_dev), quint64(st.st_ino)};
        }
        return k;
    }
    QHash<QString, FileMark> m_marks;
    QHash<QPair<quint64, quint64>, QString> m_names;
};

FileMarks& marks()
{
    static FileMarks m;
    return m;
}

// ---- Copies of damaged files

// The data folder (Drive/vorndal) as the system resolves it, where the
// commit record of a save lies: none while no drive is set, or the look
// that failed (a link on the way that cannot be read), never an empty path.
RecordFolder dataFolderResolved()
{
    if (G().Drive.isEmpty()) return RecordFolder::none();
    return RecordFolder::behindLinks(G().Drive + "/" + kDataFolder);
}

// Why a save cannot go where a look at `place` (its folder as the system
// resolves it) failed: the folder is not there, or the look's reason.
QString unresolvedReason(const ResolvedPath& place)
{
    if (place.error == ENOENT || place.error == ENOTDIR) return folderNotFoundReason();
    return QStringLiteral("保存先のフォルダを確かめられませんでした（%1）").arg(systemReason(place.error));
}

// The text of a symbolic link at `path` that leads nowhere; empty for
// anything else.
QString danglingLinkTarget(const QString& path)
{
    const QFileInfo fi(path);
    if (!fi.isSymLink()) return QString();
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0 || errno != ENOENT) return QString();
    const QString target = fi.symLinkTarget();
    return target.isEmpty() ? QStringLiteral("?") : target;
}

// Whether `copyPath` is a copy as the program makes them, holding `bytes`
// when given: a regular file under that name alone. A symbolic link (to the
// damaged file itself, say), a second name of another file, a folder or
// anything else under a copy's name is no copy.
bool isKeptCopy(const QString& copyPath, const QByteArray* bytes = nullptr)
{
    if (copyPath.isEmpty()) return false;
    const int fd = ::open(QFile::encodeName(copyPath).constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st;
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
    if (ok && bytes) {
        ok = st.st_size == bytes->size();
        QFile f;
        if (ok && f.open(fd, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)) {
            ok = f.readAll() == *bytes && f.error() == QFileDevice::NoError;
        } else {
            ok = false;
        }
    }
    ::close(fd);
    return ok;
}

// What a look-up of a name finds: nothing at all (not even a link that
// leads nowhere), something, or no answer (a name too long, a failing disk,
// a folder on the way that may not be entered).
enum class NameLook { Free, Taken, Unknown };
NameLook lookUpName(const QString& path)
{
    struct stat st;
    if (::lstat(QFile::encodeName(path).constData(), &st) == 0) return NameLook::Taken;
    return errno == ENOENT ? NameLook::Free : NameLook::Unknown;
}

// The name a copy of the damaged file `path` is kept under beside it:
// <name>.damaged-<date-time>, never over anything that stands there (a
// second copy within the same second gets a number). Empty when a name
// cannot be looked up: no copy can be kept then.
QString freeDamagedCopyName(const QString& path)
{
    const QString stem = path + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    QString copy = stem;
    for (int n = 2;; ++n) {
        const NameLook look = lookUpName(copy);
        if (look == NameLook::Free) return copy;
        if (look == NameLook::Unknown) return QString();
        copy = stem + "-" + QString::number(n);
    }
}

// Keeps `bytes`, the content of `path`, beside it (see keepDamagedCopy).
QString keepCopy(const QString& path, const QByteArray& bytes)
{
    FileMark& mark = marks().at(path);
    if (isKeptCopy(mark.copy, &bytes)) return mark.copy;
    const QFileInfo fi(path);
    const QDir dir = fi.dir();
    // One copy of each damaged content is enough.
    const QStringList old =
        dir.entryList({fi.fileName() + ".damaged-*"}, QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& name : old)
        if (isKeptCopy(dir.filePath(name), &bytes)) return mark.copy = dir.filePath(name);
    mark.copyProblem.clear();
    QString copy = freeDamagedCopyName(path);
    if (copy.isEmpty()) {
        mark.copyProblem = QStringLiteral("残すファイルの名前を確かめられませんでした");
        return mark.copy = QString();
    }
    // Written where the system puts it (the save works in the folders the
    // system resolves, never through a link on the way).
    const ResolvedPath place = placeOf(copy);
    QString notice;
    mark.copyProblem = !place.found() ? unresolvedReason(place)
                                      : replaceFileWhole(place.path, bytes, true, dataFolderResolved(), &notice);
    if (!mark.copyProblem.isEmpty()) copy.clear();
    if (!notice.isEmpty()) noticeMessage(notice);
    return mark.copy = copy;
}

// What stands at a path: a file's bytes, or no file (nothing, or something
// that is no file). False when a file there cannot be read.
struct Content {
    bool file = false;
    QByteArray bytes;
    bool operator==(const Content&) const = default;
};
bool currentContent(const QString& path, Content& c)
{
    c = Content{};
    if (!QFileInfo(path).isFile()) return true;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return false;
    c.bytes = f.readAll();
    c.file = f.error() == QFileDevice::NoError;
    return c.file;
}

// Refuses the save over the damaged file `path` whose content could not be
// kept, `why` (empty: the reason its copy could not be kept).
bool refuseUnkept(const QString& path, const QString& why = QString())
{
    if (recordNotices().writeFailed)
        recordNotices().writeFailed(path, damagedNotKeptReason(why.isEmpty() ? damagedCopyProblem(path) : why));
    return false;
}

// ---- The save of one file or of several as one

// One file of a save: where it goes and what it holds, and what the
// question over a damaged file found.
struct PendingWrite {
    QString path;
    QByteArray bytes;
    bool ownerOnly = false;
    bool recordFile = false;
    bool looked = false;   // its marks were looked at (before its first question):
    QString damaged;       // the damaged file its save asks about (empty: none)
    bool replaces = false; // the save replaces that file itself...
    bool asked = false;    // ...the question was answered Yes...
    Content before;        // ...and the file held this then
};

// A folder renamed with the files of a save (a store's folder with the
// store list).
struct FolderMove {
    QString from, to;
};
// The files of a save gathered by saveTogether, not yet written.
struct SaveUnit {
    int depth = 0;
    std::vector<PendingWrite> writes;
    std::vector<FolderMove> moves;
};
SaveUnit& openUnit()
{
    static SaveUnit u;
    return u;
}

// Whether the save of `w` may go on over a file found damaged. Whatever the
// file holds just before the save replaces it is kept first: in a kept copy
// that holds the same bytes, or else in a copy of its own (the file changed
// after its copy was made, or the copy's name holds something else). Then
// the user is asked, naming that copy. A content that cannot be kept
// refuses the save, with its notice. What the file held at the answer is
// kept in `w`, so that a change while this or a later question was open is
// seen (damagedFileChanged) and asked about again, whatever the path names
// by then.
bool mayWriteOverDamaged(PendingWrite& w)
{
    if (!w.looked) {
        w.looked = true;
        const FileMark* mark = marks().find(w.path);
        const bool isMonth = mark && mark->month;
        w.damaged = isMonth ? mark->monthDamaged : w.path;
        w.replaces = (mark && mark->damaged) || (isMonth && sameFile(w.damaged, w.path));
        if (!isMonth && !w.replaces) w.damaged.clear();
    }
    if (w.damaged.isEmpty()) return true;
    QString copy;
    Content now;
    if (w.replaces) {
        if (!currentContent(w.path, now)) return refuseUnkept(w.path, QStringLiteral("今の内容を読み込めませんでした"));
        copy = now.file ? keepCopy(w.path, now.bytes) : marks().at(w.path).copy;
        if (now.file && copy.isEmpty()) return refuseUnkept(w.path);
    } else {
        // The damaged file is the month's older name, which the save leaves
        // as it is; its copy is made now where it is gone.
        const FileMark* d = marks().find(w.damaged);
        copy = d ? d->copy : QString();
        Content old;
        if (!isKeptCopy(copy) && currentContent(w.damaged, old) && old.file) copy = keepCopy(w.damaged, old.bytes);
    }
    if (!recordNotices().saveOverDamaged || !recordNotices().saveOverDamaged(w.damaged, copy, w.path)) return false;
    w.asked = true;
    w.before = now;
    return true;
}

// Whether the damaged file `w` replaces changed after its question was
// answered.
bool damagedFileChanged(const PendingWrite& w)
{
    if (!w.asked || !w.replaces) return false;
    Content after;
    return !currentContent(w.path, after) || !(after == w.before);
}

// Why `w` may not be written, before any question: no name, a file whose
// last read found it unreadable, a name whose look-up fails. Empty when it
// may go on.
QString refusalBeforeQuestions(const PendingWrite& w)
{
    dropCachedReads(w.path);
    if (w.path.isEmpty()) return QStringLiteral("ファイル名がありません");
    int err = 0;
    const PathLookup look = lookUpPath(w.path, &err);
    // A path that cannot be looked up may hold anything: it counts as there.
    const bool there = look != PathLookup::Missing || QFileInfo(w.path).isSymLink();
    // Once whatever stood in the way is gone, nothing can be lost any more.
    if (!there) clearUnreadable(w.path);
    // What the window holds was never read from this file.
    if (there && writesRefused(w.path)) return refusedOverUnreadableReason(w.path);
    if (look == PathLookup::Unknown) {
        // Nothing is written where nobody can see what stands there: told
        // as the look failed (the file may well have been read).
        const QString target = danglingLinkTarget(w.path);
        if (!target.isEmpty()) return danglingLinkReason(target);
        return QStringLiteral("このファイルがあるかどうかを確かめられなかったため、上書きしません（%1）")
            .arg(systemReason(err));
    }
    return QString();
}

// Why the file `place` (where `w` lands, looked up after the questions)
// may not be replaced, the data folder found as `dataFolder`; empty when it
// may.
QString refusalOfTarget(const PendingWrite& w, const ResolvedPath& place, const RecordFolder& dataFolder)
{
    if (!place.found()) return unresolvedReason(place);
    const QString& target = place.path;
    if (w.recordFile && dataFolder.isFound() && !liesInside(target, dataFolder.path))
        return outsideDataFolderReason(target);
    // Something that cannot be read is never replaced unseen; a look that
    // fails is told as its reason (the save's own look refuses it too). A
    // folder is the save's to refuse.
    const QByteArray name = QFile::encodeName(target);
    struct stat st {};
    if (::fstatat(AT_FDCWD, name.constData(), &st, 0) != 0)
        return errno == ENOENT ? QString()
                               : QStringLiteral("このファイルがあるかどうかを確かめられなかったため、上書きしません（%1）")
                                     .arg(systemReason(errno));
    if (S_ISDIR(st.st_mode)) return QString();
    if (!S_ISREG(st.st_mode)) return QStringLiteral("ファイルではないものがあるため、上書きしません");
    const int fd = ::openat(AT_FDCWD, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return QStringLiteral("このファイルを読み込めないため、上書きしません（%1）").arg(systemReason(errno));
    ::close(fd);
    return QString();
}

// A save refused before anything was written: every file as before. The
// refusal `error` is told as a failed write of `path` (none for a No to a
// question, which tells nothing).
SaveOutcome notSaved(const QString& path = QString(), const QString& error = QString())
{
    SaveOutcome out(SaveOutcome::End::NotSaved);
    if (error.isEmpty()) return out;
    out.troubles = {error};
    if (recordNotices().writeFailed) recordNotices().writeFailed(path, error);
    return out;
}

// Where a look at the folder move `m` found its two folders, as the system
// resolves them, or why the move may not be made (`refusal`, the look's
// reason where a look failed). Both folders lie in the data folder found as
// `dataFolder`, the first there and no link.
struct MovePlaces {
    QString from, to;
    QString refusal; // empty: the move may be made from `from` to `to`
};
MovePlaces placesOfMove(const FolderMove& m, const RecordFolder& dataFolder)
{
    auto refused = [](const QString& why) { return MovePlaces{QString(), QString(), why}; };
    const ResolvedPath fromPlace = placeOf(m.from), toPlace = placeOf(m.to);
    for (const ResolvedPath& p : {fromPlace, toPlace})
        if (!p.found()) return refused(unresolvedReason(p));
    const QString &from = fromPlace.path, &to = toPlace.path;
    for (const QString& p : {from, to})
        if (dataFolder.isFound() && !liesInside(p, dataFolder.path)) return refused(outsideDataFolderReason(p));
    const QFileInfo f(from);
    if (f.isSymLink() || !f.isDir())
        return refused(QStringLiteral("フォルダ %1 がありません").arg(QDir::toNativeSeparators(from)));
    return {from, to, QString()};
}

// Why a save of `writes` and `moves` may not be made in the data folder
// looked at as `dataFolder`: a save that keeps its record there (several
// steps) or writes into it (a record file, a folder moved) is refused while
// that look fails, told with its reason, never as no data folder; a single
// CSV or PDF elsewhere is still written, whole, with no record kept. Empty
// when it may go on.
QString refusalOfDataFolder(const std::vector<PendingWrite>& writes, const std::vector<FolderMove>& moves,
                            const RecordFolder& dataFolder)
{
    if (dataFolder.look != RecordFolder::Look::Failed) return QString();
    const bool needsIt = writes.size() + moves.size() > 1 || !moves.empty()
                         || std::any_of(writes.begin(), writes.end(), [](const PendingWrite& w) { return w.recordFile; });
    return needsIt ? heldFolderProblem(dataFolder) : QString();
}

// The steps of a save whose questions were answered, from a second look at
// every place it works on (a link re-pointed while a question was open is
// seen): the data folder, each folder moved and each file written, as the
// system resolves them now. Each step is made where that look found its
// folder or file, never beside the text of a link nor at a path looked up
// once more; a look that fails refuses the save, told as that look's reason
// (`refusal`, of the path `refused`).
struct SavePlan {
    RecordFolder dataFolder;
    std::vector<SaveStep> steps;
    std::vector<QString> targets; // the file each write lands on
    QString refused, refusal;     // why the save may not be made (empty: it may)
};
SavePlan planAfterQuestions(const std::vector<PendingWrite>& writes, const std::vector<FolderMove>& moves)
{
    SavePlan plan;
    auto refuse = [&plan](const QString& path, const QString& why) {
        plan.refused = path;
        plan.refusal = why;
        return plan;
    };
    plan.dataFolder = dataFolderResolved();
    if (const QString error = refusalOfDataFolder(writes, moves, plan.dataFolder); !error.isEmpty())
        return refuse(!writes.empty() ? writes.front().path : moves.front().from, error);
    // The folders are renamed first, then the files in the order they were
    // written.
    for (const FolderMove& m : moves) {
        const MovePlaces places = placesOfMove(m, plan.dataFolder);
        if (!places.refusal.isEmpty()) return refuse(m.from, places.refusal);
        SaveStep step;
        step.kind = SaveStep::Kind::Move;
        step.path = places.from;
        step.to = places.to;
        plan.steps.push_back(std::move(step));
    }
    for (const PendingWrite& w : writes) {
        const ResolvedPath place = fileBehindLinks(w.path);
        if (const QString error = refusalOfTarget(w, place, plan.dataFolder); !error.isEmpty())
            return refuse(w.path, error);
        plan.targets.push_back(place.path);
        SaveStep step;
        step.path = place.path;
        step.bytes = w.bytes;
        step.ownerOnly = w.ownerOnly;
        plan.steps.push_back(std::move(step));
    }
    return plan;
}

// Writes every file of `writes` and makes every folder move of `moves`, or
// none (see saveTogether), and tells how the save ended.
SaveOutcome writeAll(std::vector<PendingWrite>& writes, const std::vector<FolderMove>& moves = {})
{
    // Every file's own refusals first: no question is asked for a save that
    // cannot be made.
    const RecordFolder dataFolder = dataFolderResolved();
    if (const QString error = refusalOfDataFolder(writes, moves, dataFolder); !error.isEmpty())
        return notSaved(!writes.empty() ? writes.front().path : moves.front().from, error);
    for (const FolderMove& m : moves)
        if (const QString error = placesOfMove(m, dataFolder).refusal; !error.isEmpty()) return notSaved(m.from, error);
    for (const PendingWrite& w : writes)
        if (const QString error = refusalBeforeQuestions(w); !error.isEmpty()) return notSaved(w.path, error);
    // Every question before anything is written; a file that changed while
    // a question was open is kept and asked about again. No to any one (or
    // a content that could not be kept, which was reported) writes none.
    for (PendingWrite& w : writes)
        if (!mayWriteOverDamaged(w)) return notSaved();
    for (bool again = true; again;) {
        again = false;
        for (PendingWrite& w : writes) {
            if (!damagedFileChanged(w)) continue;
            if (!mayWriteOverDamaged(w)) return notSaved();
            again = true;
        }
    }
    const SavePlan plan = planAfterQuestions(writes, moves);
    if (!plan.refusal.isEmpty()) return notSaved(plan.refused, plan.refusal);
    // Every replacement written and flushed before any is renamed, under the
    // commit record: whole across a crash (AtomicSave.h).
    const SaveOutcome out = saveSteps(plan.steps, plan.dataFolder);
    const size_t firstFile = moves.size();
    for (size_t i = 0; i < writes.size(); ++i) dropCachedReads(plan.targets[i]);
    const int at = out.failed;
    const QString path = at >= 0 ? (size_t(at) < firstFile ? moves[size_t(at)].from : writes[size_t(at) - firstFile].path)
                         : !writes.empty() ? writes.front().path
                         : !moves.empty()  ? moves.front().from
                                           : QString();
    // Told here, once, as the save ended, and handed whole to the caller,
    // which adds nothing of its own. Not saved, every file as before: the
    // write-failure notice. Neither made nor dropped (the next start ends
    // it), or saved with something left: the save's own message (never "not
    // saved" for a save the start carries to its end).
    if (out.end == SaveOutcome::End::NotSaved) {
        if (recordNotices().writeFailed) recordNotices().writeFailed(path, saveOutcomeReason(out));
        return out;
    }
    if (const QString told = saveOutcomeMessage(out, path); !told.isEmpty()) noticeMessage(told);
    // A folder renamed, or left to the start to rename: no read kept of
    // what lay under its names.
    if (!moves.empty()) dropAllCachedReads();
    if (!out.ok()) return out;
    for (const PendingWrite& w : writes) {
        dropCachedReads(w.path);
        clearDamagedMonth(w.path);
        forgetDamagedFile(w.path);
    }
    return out;
}

// Writes `bytes` over the file `path` names (see writeFileAtomically); a
// record file (`recordFile`) is new owner-only and never written outside
// the data folder. Inside saveTogether the file is only gathered.
bool writeOver(const QString& path, const QByteArray& bytes, bool ownerOnly, bool recordFile)
{
    PendingWrite w;
    w.path = path;
    w.bytes = bytes;
    w.ownerOnly = ownerOnly;
    w.recordFile = recordFile;
    SaveUnit& unit = openUnit();
    // A save of one file is made or not: nothing of it is left to a start.
    if (unit.depth == 0) {
        std::vector<PendingWrite> one{std::move(w)};
        return writeAll(one).ok();
    }
    // A file written twice in one save is written once, with its last
    // content.
    for (PendingWrite& earlier : unit.writes)
        if (earlier.path == path || sameFile(earlier.path, path)) {
            earlier = std::move(w);
            return true;
        }
    unit.writes.push_back(std::move(w));
    return true;
}

} // namespace

// ---- The marks

bool sameFile(const QString& a, const QString& b)
{
    if (a.isEmpty() || b.isEmpty()) return false;
    const ResolvedPath ra = fileBehindLinks(a), rb = fileBehindLinks(b);
    if (ra.found() && rb.found() && ra.path == rb.path) return true;
    if (QDir::cleanPath(QFileInfo(a).absoluteFilePath()) == QDir::cleanPath(QFileInfo(b).absoluteFilePath()))
        return true;
    struct stat sa, sb;
    return ::stat(QFile::encodeName(a).constData(), &sa) == 0 && ::stat(QFile::encodeName(b).constData(), &sb) == 0
           && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

void markUnreadable(const QString& path, const QString& reason)
{
    if (path.isEmpty()) return;
    FileMark& m = marks().at(path);
    m.unreadable = true;
    m.unreadableReason = reason;
}

void clearUnreadable(const QString& path)
{
    if (FileMark* m = marks().find(path)) {
        m->unreadable = false;
        m->unreadableReason.clear();
    }
}

QString keepDamagedCopy(const QString& path, const QByteArray& bytes)
{
    marks().at(path).damaged = true;
    return keepCopy(path, bytes);
}

QString keptDamagedCopy(const QString& path)
{
    const FileMark* m = marks().find(path);
    return m ? m->copy : QString();
}

QString damagedCopyProblem(const QString& path)
{
    const FileMark* m = marks().find(path);
    return m ? m->copyProblem : QString();
}

void forgetDamagedFile(const QString& path)
{
    if (FileMark* m = marks().find(path)) m->damaged = false;
}

void markDamagedMonth(const QString& plainPath, const QString& damagedPath)
{
    if (plainPath.isEmpty()) return;
    FileMark& m = marks().at(plainPath);
    m.month = true;
    m.monthDamaged = damagedPath;
}

void clearDamagedMonth(const QString& plainPath)
{
    if (FileMark* m = marks().find(plainPath)) {
        m->month = false;
        m->monthDamaged.clear();
    }
}

PathLookup lookUpPath(const QString& path, int* error)
{
    int unused = 0;
    int& err = error ? *error : unused;
    err = 0;
    if (path.isEmpty()) return PathLookup::Missing;
    struct stat st;
    const QByteArray name = QFile::encodeName(path);
    if (::fstatat(AT_FDCWD, name.constData(), &st, 0) == 0) return PathLookup::There;
    err = errno;
    if (err != ENOENT) return PathLookup::Unknown;
    // A link that leads nowhere is no missing file: what a save would write
    // is not the file the link's name shows.
    if (::fstatat(AT_FDCWD, name.constData(), &st, AT_SYMLINK_NOFOLLOW) == 0) return PathLookup::Unknown;
    // A look at the link itself that fails: as unknown as the first.
    if (errno != ENOENT) {
        err = errno;
        return PathLookup::Unknown;
    }
    return PathLookup::Missing;
}

bool writesRefused(const QString& path)
{
    if (path.isEmpty()) return false;
    const FileMark* m = marks().find(path);
    return m && m->unreadable;
}

void refuseWritesUntilRead(const QString& path) { markUnreadable(path); }

// ---- Writing

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    return writeOver(path, bytes, ownerOnly, false);
}

bool writeRecordBytes(const QString& path, const QByteArray& bytes) { return writeOver(path, bytes, true, true); }

namespace {

// A save made inside another: nothing of it is written yet.
SaveOutcome pendingInOuterSave() { return SaveOutcome(SaveOutcome::End::Pending); }

// A save given up before anything of it was written: every file as
// before, told by the writer that refused.
SaveOutcome abandonedSave() { return SaveOutcome(SaveOutcome::End::NotSaved); }

} // namespace

SaveOutcome saveTogether(const std::function<bool()>& writes)
{
    SaveUnit& unit = openUnit();
    // Inside another save: gathered with it, which decides and tells how
    // it ends; a write not taken abandons it (its `writes` hears so).
    if (unit.depth > 0) return writes() ? pendingInOuterSave() : abandonedSave();
    unit.depth = 1;
    unit.writes.clear();
    unit.moves.clear();
    bool taken = false;
    {
        const auto closed = qScopeGuard([&unit] { unit.depth = 0; });
        taken = writes();
    }
    std::vector<PendingWrite> gathered = std::move(unit.writes);
    const std::vector<FolderMove> moves = std::move(unit.moves);
    unit.writes.clear();
    unit.moves.clear();
    // A write refused before it was gathered: nothing is written.
    if (!taken) return abandonedSave();
    return writeAll(gathered, moves);
}

SaveOutcome renameFolderInSave(const QString& from, const QString& to)
{
    SaveUnit& unit = openUnit();
    if (unit.depth > 0) {
        unit.moves.push_back({from, to});
        return pendingInOuterSave();
    }
    std::vector<PendingWrite> none;
    return writeAll(none, {{from, to}});
}

QString FolderMade::reason() const
{
    QString why = elsewhere.isEmpty() ? systemReason(error) : elsewhere;
    if (!left.isEmpty()) why += QStringLiteral("。") + left;
    return why;
}

namespace {

// `path` relative to the data folder (Drive/vorndal), both taken as
// absolute paths: a drive named by a relative path ($LUMORA_DRIVE) and a
// store's folder made absolute (storeFolderFor). Empty when it does not
// lie inside it.
QString insideDataFolder(const QString& path)
{
    const QString data = QDir::cleanPath(QDir(G().Drive + "/" + kDataFolder).absolutePath());
    const QString clean = QDir::cleanPath(QDir(path).absolutePath());
    if (G().Drive.isEmpty() || !clean.startsWith(data + "/")) return QString();
    return clean.mid(data.size() + 1);
}

// The data folder opened once by its path, when none is held (a test, a
// tool); -1 with errno.
int openDataFolderByPath()
{
    const QString data = QDir::cleanPath(QDir(G().Drive + "/" + kDataFolder).absolutePath());
    return ::open(QFile::encodeName(data).constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
}

} // namespace

FolderMade makeFolderInDataFolder(const QString& path, bool flush)
{
    FolderMade r;
    const QString relative = insideDataFolder(path);
    if (relative.isEmpty()) {
        r.error = EINVAL;
        return r;
    }
    const int held = heldDataFolderDescriptor();
    int fd = held;
    if (held >= 0) {
        r.elsewhere = heldFolderProblem(dataFolderResolved());
        if (!r.elsewhere.isEmpty()) return r;
    } else {
        fd = openDataFolderByPath();
        if (fd < 0) {
            r.error = errno;
            return r;
        }
    }
    FolderLeft left;
    r.error = makeFolderAt(fd, relative, {.flush = flush}, &left);
    r.left = left.told(G().Drive + "/" + kDataFolder);
    if (held < 0) ::close(fd);
    // Moved away or replaced while the folder was made: it was made in the
    // folder held, nothing in the one now under its name.
    else if (r.error == 0)
        r.elsewhere = heldFolderProblem(dataFolderResolved());
    return r;
}

int removeFolderInDataFolder(const QString& path)
{
    const QString relative = insideDataFolder(path);
    if (relative.isEmpty()) return EINVAL;
    // From the folder held, in which it was made, whatever is under its
    // path now.
    const int held = heldDataFolderDescriptor();
    const int fd = held >= 0 ? held : openDataFolderByPath();
    if (fd < 0) return errno;
    const int err = removeFolderAt(fd, relative);
    if (fd != held) ::close(fd);
    return err;
}

bool finishInterruptedSaves(const QString& notDone)
{
    auto tell = [&notDone](const QString& what, const QString& todo) {
        noticeMessage(what + QStringLiteral("\r") + (notDone.isEmpty() ? QString() : notDone + QStringLiteral("\r"))
                      + todo);
    };
    const RecordFolder folder = dataFolderResolved();
    // A look at the data folder that fails (a link on the way that cannot
    // be read) is no data folder without a record: whether a save waits
    // there is not known, and nothing goes on until it is.
    if (folder.look == RecordFolder::Look::Failed) {
        tell(QStringLiteral("データのフォルダ %1 を確かめられませんでした（%2）。"
                            "途中で止まった保存が残っていないかを確かめられません。")
                 .arg(QDir::toNativeSeparators(folder.path), systemReason(folder.error)),
             saveRecordRemedy({folder.error}, saveRecordPath(folder.path), false));
        return false;
    }
    // Only in the data folder the program holds: a record in another folder
    // under its path (moved away or replaced) may be another program's save
    // under way. (The finish looks again as it opens the folder, and is
    // refused so.)
    auto notHeld = [&] {
        const QString problem = heldFolderProblem(folder);
        if (!problem.isEmpty()) noticeMessage(notDone.isEmpty() ? problem : notDone + QStringLiteral("\r") + problem);
        return !problem.isEmpty();
    };
    if (notHeld()) return false;
    // A save renames a store's folder in the data folder or in the sample
    // data's root inside it, between two names the store register takes.
    SaveRecordPlaces places;
    places.storeRoots = {QString(), QString::fromLatin1(kSampleFolder).mid(qsizetype(std::strlen(kDataFolder)) + 1)};
    const InterruptedSaveResult r = finishInterruptedSave(folder, places);
    const QString recordPath = saveRecordPath(folder.path);
    const QString record = QDir::toNativeSeparators(recordPath);
    switch (r.outcome) {
    case InterruptedSave::None:
    case InterruptedSave::Finished:
    case InterruptedSave::Undone: return true;
    case InterruptedSave::FolderRefused:
        // Nothing is known of a record there: the folder alone is told.
        if (r.errors.empty()) noticeMessage(notDone.isEmpty() ? r.reason : notDone + QStringLiteral("\r") + r.reason);
        else tell(r.reason + QStringLiteral("。"), saveRecordRemedy(r.errors, recordPath, false));
        return false;
    case InterruptedSave::Failed:
        tell(interruptedSaveMessage(r),
             saveRecordRemedy(r.errors, recordPath, r.recordKept, RecordTrouble::Finishing, r.denied));
        return false;
    case InterruptedSave::Refused:
        tell(QStringLiteral("前回の保存の記録 %1 を読めません（%2）。").arg(record, r.reason),
             r.errors.empty() ? QStringLiteral("そのファイルを確かめて取り除いてから、もう一度起動してください。")
                              : saveRecordRemedy(r.errors, recordPath, true, RecordTrouble::Reading));
        return false;
    case InterruptedSave::Damaged: break;
    }
    // A record no save of this folder writes: kept aside as a damaged file
    // is (renamed on the folder held, never over a name that is there), and
    // nothing it names touched.
    const QString what = QStringLiteral("前回の保存の記録 %1 は、このデータの保存が書くことのない内容のため、"
                                        "そのとおりには何もしませんでした（%2）。")
                             .arg(record, r.reason);
    const RecordSetAside aside = setSaveRecordAside(
        folder.path, QFileInfo(recordPath).fileName() + ".damaged-"
                    + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    if (!aside.problem.isEmpty()) {
        tell(what, aside.problem);
        return false;
    }
    if (aside.path.isEmpty()) {
        QString notKept = QStringLiteral("その記録を別の名前で残せませんでした（%1）。").arg(systemReason(aside.error));
        std::vector<int> errors{aside.error};
        if (!aside.asideLeft.isEmpty()) {
            notKept += QStringLiteral("途中で付けた記録の別の名前 %1 も、取り除けずに残っています（%2）。")
                           .arg(QDir::toNativeSeparators(aside.asideLeft), systemReason(aside.asideLeftError));
            errors.push_back(aside.asideLeftError);
        }
        tell(what + notKept, saveRecordRemedy(errors, recordPath, true, RecordTrouble::SettingAside));
        return false;
    }
    QString told = what + QStringLiteral("\r記録は %1 に残してあります。").arg(QDir::toNativeSeparators(aside.path));
    // Set aside, but not known on disk: a power cut may put it back, and
    // the next start sets it aside again.
    if (aside.flushError != 0)
        told += QStringLiteral("\rフォルダ %1 をディスクに書き込めませんでした（%2）。")
                    .arg(QDir::toNativeSeparators(folder.path), systemReason(aside.flushError));
    noticeMessage(told);
    return true;
}

RecordNotices& recordNotices()
{
    static RecordNotices n;
    return n;
}

namespace {

// A reason put after what could not be done: "（reason）", or nothing.
QString reasonInBrackets(const QString& why)
{
    return why.isEmpty() ? QString() : QStringLiteral("（%1）").arg(why);
}

} // namespace

QString damagedFileMessage(const QString& path, const QString& copyPath)
{
    QString m = QStringLiteral("ファイル %1 が壊れているため読み込めませんでした。").arg(QDir::toNativeSeparators(path));
    if (!copyPath.isEmpty())
        m += QStringLiteral("\r元のファイルは %1 に保存してあります。").arg(QDir::toNativeSeparators(copyPath));
    else
        m += QStringLiteral("\r元の内容を別のファイルに残せませんでした%1。残せるようになるまで、このファイルへの保存はできません。")
                 .arg(reasonInBrackets(damagedCopyProblem(path)));
    return m;
}

QString saveOverDamagedQuestion(const QString& damagedPath, const QString& copyPath, const QString& savePath)
{
    QString m = QStringLiteral("ファイル %1 は壊れていたため、").arg(QDir::toNativeSeparators(damagedPath));
    if (!copyPath.isEmpty())
        m += QStringLiteral("元の内容を %1 に残しました。").arg(QDir::toNativeSeparators(copyPath));
    else
        m += QStringLiteral("読み込めませんでした。");
    if (sameFile(damagedPath, savePath))
        m += QStringLiteral("\r今の内容で上書きして保存しますか？");
    else
        m += QStringLiteral("\r今の内容を %1 に保存しますか？").arg(QDir::toNativeSeparators(savePath));
    return m;
}

QString unreadableFileMessage(const QString& path)
{
    const QString target = danglingLinkTarget(path);
    if (!target.isEmpty())
        return QStringLiteral("ファイル %1 はリンクですが、リンク先 %2 がないため読み込めません。\r"
                              "このファイルへの保存はできません。")
            .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(target));
    return QStringLiteral("ファイル %1 を読み込めません%2。\r"
                          "このファイルへの保存はできません。")
        .arg(QDir::toNativeSeparators(path), reasonInBrackets(unreadableReason(path)));
}

QString unreadableReason(const QString& path)
{
    const FileMark* m = path.isEmpty() ? nullptr : marks().find(path);
    return m && m->unreadable ? m->unreadableReason : QString();
}

QString refusedOverUnreadableReason(const QString& path)
{
    return QStringLiteral("このファイルは読み込めなかったため、上書きしません%1")
        .arg(reasonInBrackets(unreadableReason(path)));
}

QString danglingLinkReason(const QString& target)
{
    return QStringLiteral("このファイルはリンクですが、リンク先 %1 がありません").arg(QDir::toNativeSeparators(target));
}

QString folderNotFoundReason() { return QStringLiteral("保存先のフォルダが見つかりません"); }

QString outsideDataFolderReason(const QString& target)
{
    return QStringLiteral("このファイルはデータのフォルダの外にある %1 を指しているため、書き込みません")
        .arg(QDir::toNativeSeparators(target));
}

QString damagedNotKeptReason(const QString& why)
{
    return QStringLiteral("壊れていたこのファイルの今の内容を別のファイルに残せないため、上書きしません%1。"
                          "ディスクの空きと書き込みの権限を確かめてから、もう一度保存してください")
        .arg(reasonInBrackets(why));
}

void noticeMessage(const QString& message)
{
    if (recordNotices().message) recordNotices().message(message);
}

QString writeFailedMessage(const QString& path, const QString& error)
{
    SaveOutcome notSaved(SaveOutcome::End::NotSaved);
    notSaved.troubles = {error};
    return saveOutcomeMessage(notSaved, path);
}
