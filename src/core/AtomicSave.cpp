// A save (AtomicSave.h): its checks and record, its temporary and kept
// files, the commit, the renames, and the undo of a save that did not take
// effect.
#include "AtomicSaveParts.h"

#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

using namespace savework;

namespace {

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

// Why the folder step `e` of `entries` cannot be made; empty when it can. A
// store's folder is renamed beside itself, from a name a store's folder may
// have (as an older store's system made it) to one the store register
// takes, with nothing of the save inside it: what a start finishes.
QString moveProblem(Folders& f, const Entry& e, const std::vector<Entry>& entries)
{
    for (const QByteArray& path : {e.from, e.to})
        if (!isStoreFolderName(nameOf(path), path == e.from))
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

// ---- A save

// A save of several steps, or of one, as saveSteps makes it (AtomicSave.h),
// in its phases: the checks and the record, the temporary and kept files,
// the commit, the renames, the end. Each failure ends it as the record on
// disk says: before "commit" (or once it is taken back) every file of the
// save's own goes and every file is as before; after "commit" nothing is
// dropped until "undo" is on disk.
class Save {
public:
    Save(const std::vector<SaveStep>& steps, const RecordFolder& recordFolder)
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
    void leaveToTheStart(SaveOutcome::End end);
    // Not saved: the first trouble, on step `step`.
    bool fail(int step, const QString& trouble)
    {
        m_out.end = SaveOutcome::End::NotSaved;
        m_out.failed = step;
        m_out.troubles = {trouble};
        return false;
    }

    const std::vector<SaveStep>& m_steps;
    RecordFolder m_recordFolder;
    const bool m_together;
    bool m_anyInside = false;
    std::unique_ptr<Folders> m_folders;
    std::vector<Entry> m_entries;
    Record m_record;
    // Nothing made until every step is (end).
    SaveOutcome m_out{SaveOutcome::End::NotSaved};
};

// Only into the data folder the program holds (setHeldDataFolder), reached
// by its descriptor.
bool Save::begin()
{
    // A save of nothing: every step of it (none) made.
    if (m_steps.empty()) {
        m_out.end = SaveOutcome::End::Saved;
        return false;
    }
    int err = 0;
    QString moved;
    const int base = openRecordFolder(m_recordFolder, err, moved);
    // The data folder held moved or replaced, or a look at it failed:
    // nothing is made in the folder under its path now. A file outside that
    // path (a CSV, a PDF) is still saved, whole by its one rename, with no
    // record kept.
    if (!moved.isEmpty()) {
        const QByteArray inside = enc(m_recordFolder.path) + '/';
        if (m_steps.size() != 1 || m_steps[0].kind != SaveStep::Kind::Replace
            || enc(m_steps[0].path).startsWith(inside))
            return fail(-1, moved);
        m_recordFolder = RecordFolder::none();
        err = ENOENT;
    }
    // No data folder (yet): no record can be kept, and none is needed for
    // what lies outside it. A save of several files never goes on without.
    if (base < 0 && err != ENOENT && m_together)
        return fail(-1, QStringLiteral("保存の記録を置くフォルダ %1 を開けませんでした%2")
                            .arg(QDir::toNativeSeparators(m_recordFolder.path), why(err)));
    m_folders = std::make_unique<Folders>(base, base < 0 ? QByteArray() : enc(m_recordFolder.path));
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
    QStringList troubles;
    const Record::Opened opened = m_record.open(base, m_folders->basePath(), m_entries, troubles);
    if (opened == Record::Opened::Pending || opened == Record::Opened::Left
        || (opened == Record::Opened::Failed && m_together)) {
        fail(-1, troubles.value(0));
        m_out.troubles = troubles;
        m_out.recordLeft = opened == Record::Opened::Left;
        return false;
    }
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
    leaveToTheStart(SaveOutcome::End::StartFinishesOrUndoes);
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
// save, which it does whole, whichever the record says. An undo not known
// whole (a step back failed or its folders not flushed) keeps the record at
// "undo", which is on disk: the clerk is told that the next start undoes
// the save, which it does.
void Save::renameFailed(size_t i, int err)
{
    fail(int(i), notMade(m_entries[i], err));
    if (!m_together) {
        drop();
        return;
    }
    if (const QString marked = m_record.mark("undo"); !marked.isEmpty()) {
        m_out.troubles << marked;
        if (!m_record.settle(i == 0 ? m_record.made() : m_record.committed()))
            leaveToTheStart(SaveOutcome::End::StartFinishesOrUndoes);
        else if (i == 0)
            drop();
        else
            leaveToTheStart(SaveOutcome::End::StartFinishes);
        return;
    }
    Trouble t;
    for (size_t j = i; j-- > 0;) {
        const Entry& e = m_entries[j];
        if (const int back = undoStep(*m_folders, e); back != 0) t.add(notPutBack(e.move ? e.from : e.to, back), back);
    }
    syncFoldersAt(*m_folders, foldersRenamedIn(m_entries), t);
    if (!t.any()) {
        drop();
        return;
    }
    m_out.troubles << t.lines;
    leaveToTheStart(SaveOutcome::End::StartUndoes);
}

// Every file renamed. Their folders flushed, the old files' second names
// go, then the record; what cannot be done is told, and the record naming
// it stays for the next start (meanwhile every save is refused, as the
// notice says). The save is made: after "commit" every later start leaves
// every file new.
void Save::end()
{
    m_out.end = SaveOutcome::End::Saved;
    Trouble flushed;
    syncFoldersAt(*m_folders, foldersRenamedIn(m_entries), flushed);
    m_out.troubles = flushed.lines;
    // A save of several steps not known to be on disk stays committed: the
    // next start carries it to its end again and flushes it.
    if (flushed.any() && m_together && m_record.isOpen()) {
        m_record.close();
        m_out.recordLeft = true;
        return;
    }
    Trouble t;
    removeLeftovers(*m_folders, m_entries, t, m_record.isOpen());
    m_out.troubles << t.lines;
    if (t.any() && m_record.isOpen()) {
        m_record.close();
        m_out.recordLeft = true;
        return;
    }
    if (!t.any())
        if (const QString left = m_record.remove(); !left.isEmpty()) {
            m_out.troubles << left;
            m_out.recordLeft = true;
        }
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
        m_out.troubles << t.lines;
        if (m_record.isOpen()) {
            m_record.close();
            m_out.recordLeft = true;
        }
        return;
    }
    if (const QString left = m_record.remove(); !left.isEmpty()) {
        m_out.troubles << left;
        m_out.recordLeft = true;
    }
}

// The save is neither made nor dropped: everything stays for the next
// start, which carries it to its end or back as `end` says (or, when the
// record's last mark is not known, to its end or back, as the record on
// disk says).
void Save::leaveToTheStart(SaveOutcome::End end)
{
    m_record.close();
    m_out.end = end;
    m_out.recordLeft = true;
}

} // namespace

SaveOutcome saveSteps(const std::vector<SaveStep>& steps, const RecordFolder& recordFolder)
{
    return Save(steps, recordFolder).run();
}

QString replaceFileWhole(const QString& path, const QByteArray& bytes, bool ownerOnly,
                         const RecordFolder& recordFolder, QString* notice)
{
    if (path.isEmpty()) return QStringLiteral("ファイル名がありません");
    SaveStep step;
    step.path = path;
    step.bytes = bytes;
    step.ownerOnly = ownerOnly;
    const SaveOutcome out = saveSteps({step}, recordFolder);
    if (notice) *notice = out.ok() ? saveOutcomeMessage(out, path) : QString();
    return out.ok() ? QString() : saveOutcomeReason(out);
}

