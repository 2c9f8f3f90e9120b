// A start's finish of a save a crash left part-way (finishInterruptedSave):
// the record looked at whole, then every step carried to its end or back as
// the record says, the save's own files removed, and the record last.
#include "AtomicSaveParts.h"

#include <cerrno>
#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

using namespace savework;

namespace {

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

InterruptedSaveResult finishInterruptedSave(const RecordFolder& recordFolder, const SaveRecordPlaces& places)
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
    // No look at the record yet: the folder is told, never a record.
    auto folderRefused = [&r](const QString& reason, int err) {
        r.outcome = InterruptedSave::FolderRefused;
        r.reason = reason;
        if (err != 0) r.errors.push_back(err);
        return r;
    };
    // A look at the folder that failed is told as its reason, never taken
    // for a folder without a record: only none, or a folder that is not
    // there, holds none.
    if (recordFolder.look == RecordFolder::Look::Failed) return folderRefused(moved, recordFolder.error);
    if (!moved.isEmpty()) return folderRefused(moved, 0);
    if (base < 0 && err != ENOENT)
        return folderRefused(QStringLiteral("データのフォルダ %1 を開けませんでした%2")
                                 .arg(QDir::toNativeSeparators(recordFolder.path), why(err)),
                             err);
    if (base < 0) return r;
    const QByteArray folder = enc(recordFolder.path);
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

RecordSetAside setSaveRecordAside(const QString& recordFolder, const QString& asideName)
{
    RecordSetAside r;
    const int folder = openRecordFolder(RecordFolder::found(recordFolder), r.error, r.problem);
    if (folder < 0) return r;
    const QByteArray stem = enc(asideName);
    QByteArray name;
    for (int n = 1; n <= 1000; ++n) {
        name = n == 1 ? stem : stem + '-' + QByteArray::number(n);
        if (::renameat2(folder, kRecordName, folder, name.constData(), RENAME_NOREPLACE) == 0) {
            r.error = 0;
            break;
        }
        r.error = errno;
        // A file system without a rename that keeps what is there: a second
        // name first (never over one), then the first one goes.
        if (r.error == EINVAL || r.error == ENOSYS) {
            r.error = ::linkat(folder, kRecordName, folder, name.constData(), 0) == 0 ? 0 : errno;
            if (r.error == 0 && ::unlinkat(folder, kRecordName, 0) != 0) {
                // The record stays under its own name: its second name
                // goes again, or is named.
                r.error = errno;
                if (::unlinkat(folder, name.constData(), 0) != 0 && errno != ENOENT) {
                    r.asideLeft = recordFolder + QLatin1Char('/') + dec(name);
                    r.asideLeftError = errno;
                }
            }
            if (r.error == 0) break;
        }
        if (r.error != EEXIST) break;
    }
    if (r.error == 0) {
        r.path = recordFolder + QLatin1Char('/') + dec(name);
        if (::fsync(folder) != 0) r.flushError = errno;
    }
    ::close(folder);
    return r;
}
