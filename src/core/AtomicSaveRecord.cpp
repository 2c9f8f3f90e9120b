// The commit record: written as a save goes (made, marked "commit" or
// "undo", cut back, removed), read at the next start, and trusted only for
// what a save of its folder writes and leaves on the disk.
#include "AtomicSaveParts.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <fcntl.h>
#include <unistd.h>

namespace savework {

namespace {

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

} // namespace

// ---- Writing it

Record::Opened Record::open(int folder, const QByteArray& folderPath, const std::vector<Entry>& entries,
                            QStringList& troubles)
{
    QString error;
    if (folder < 0) return Opened::NoFolder;
    m_folder = folder;
    m_path = folderPath + '/' + kRecordName;
    const QByteArray text = recordText(entries, folderPath);
    if (text.size() > kRecordMax) {
        troubles << QStringLiteral("保存の記録 %1 が大きくなりすぎます").arg(shown(m_path));
        return Opened::Failed;
    }
    m_fd = ::openat(folder, kRecordName, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        const int err = errno;
        if (err == EEXIST) {
            troubles << pendingSaveError(m_path);
            return Opened::Pending;
        }
        troubles << QStringLiteral("保存の記録 %1 を作れませんでした%2").arg(shown(m_path), why(err));
        return Opened::Failed;
    }
    int err = writeWhole(m_fd, text.constData(), text.size());
    if (err == 0 && ::fsync(m_fd) != 0) err = errno;
    if (err != 0) error = QStringLiteral("保存の記録 %1 を書き込めませんでした%2").arg(shown(m_path), why(err));
    if (err == 0 && ::fsync(m_folder) != 0) error = notFlushed(folderPath, errno);
    if (!error.isEmpty()) {
        troubles << error;
        if (const QString left = remove(); !left.isEmpty()) {
            troubles << left;
            return Opened::Left;
        }
        return Opened::Failed;
    }
    m_content = text;
    m_made = text.size();
    return Opened::Yes;
}

QString Record::mark(const char* state)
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

bool Record::settle(qint64 length)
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

QString Record::remove()
{
    if (m_fd < 0) return QString();
    close();
    if (::unlinkat(m_folder, kRecordName, 0) == 0 || errno == ENOENT) return QString();
    return recordNotRemoved(m_path, errno);
}

void Record::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

int Record::writeWholeAt(qint64 at, const QByteArray& bytes)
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

// ---- Reading it at the next start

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

namespace {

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
// one store root of `roots`, two names, the new one a name the store
// register takes, the old one that or a folder an older store's system
// made, hidden by a dot too (never one of the program's own, which begin
// with ".lumora", nor one of the root's own folders and files, letter case
// aside: isMovableStoreFolderName).
bool renamesBesideItself(const QByteArray& from, const QByteArray& to, const std::set<QByteArray>& roots)
{
    const QByteArray root = parentOf(from);
    if (parentOf(to) != root || !roots.count(root) || from == to) return false;
    return isStoreFolderName(nameOf(from), true) && isStoreFolderName(nameOf(to));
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

} // namespace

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

namespace {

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
    } else if (const int err = errno; err != ENOENT && err != ENOTDIR) {
        // Not known where it leads: nothing is looked for there.
        t.add(notLookedAt(at, err), err);
        return QString();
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

} // namespace

// Whether the record read stands on the disk as a save of this folder
// leaves it, looked at before anything is touched (AtomicSaveParts.h): on the way from the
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

} // namespace savework

QString saveRecordPath(const QString& recordFolder)
{
    return recordFolder + QLatin1Char('/') + QLatin1String(savework::kRecordName);
}
