// The parts of the save (AtomicSave.h) that its files share: the names of
// the save's own files, the folders a save works in by their descriptors,
// what could not be done, the commit record, and the texts the user is told.
// Only the save's own files include this header; callers use AtomicSave.h.
//
//   AtomicSaveFolders.cpp  the folders by descriptor, the data folder held,
//                          the save's own files and their removal
//   AtomicSaveRecord.cpp   the commit record: writing it, reading it, and
//                          trusting it only as a save leaves the disk
//   AtomicSave.cpp         a save: its checks, files, commit, renames, undo
//   AtomicSaveFinish.cpp   a start's finish of a record left by a crash
//   AtomicSaveTexts.cpp    what the user is told, and the advice
#pragma once

#include "AtomicSave.h"
#include "SystemReason.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>

#include <map>
#include <set>
#include <sys/stat.h>
#include <vector>

namespace savework {

inline constexpr char kOwnPrefix[] = ".lumora-";
inline constexpr char kTempSuffix[] = ".tmp";
inline constexpr char kOldSuffix[] = ".old";
inline constexpr char kRecordName[] = ".lumora-save";
inline constexpr char kRecordHeader[] = "lumora-save 1";
inline constexpr int kTokenLength = 12;
// No save writes a record this large (a step names at most three paths of
// the system's length, and a save has a few dozen steps at most); a larger
// file under the record's name is not read.
inline constexpr qint64 kRecordMax = 4 * 1024 * 1024;

inline QByteArray enc(const QString& path) { return QFile::encodeName(path); }
inline QString dec(const QByteArray& path) { return QFile::decodeName(path); }
inline QString shown(const QByteArray& path) { return QDir::toNativeSeparators(dec(path)); }
inline QString why(int err) { return QStringLiteral("（%1）").arg(systemReason(err)); }

inline QByteArray folderOf(const QByteArray& path)
{
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArray(".");
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

inline QByteArray nameOf(const QByteArray& path) { return path.mid(path.lastIndexOf('/') + 1); }

// Whether `path` is `folder` itself or lies below it.
inline bool under(const QByteArray& path, const QByteArray& folder)
{
    return path == folder || path.startsWith(folder + '/');
}

// ---- The save's own names

// A name of the program's own in the folder of `beside`: ".lumora-",
// twelve letters or digits and `suffix`.
QByteArray ownNameBeside(const QByteArray& beside, const char* suffix);
bool isOwnName(const QByteArray& name, const char* suffix);
bool isOwnSaveName(const QByteArray& name);
// Whether `name` (a folder's name, as the system spells it) is one a store's
// folder may take: the one rule of the store register (StoreName.h). With
// `kept`, one a store's folder may have before it is renamed: as the system
// of an older store made it, a hidden one too (isMovableStoreFolderName,
// StoreName.h: "本|店", ".隠し店"), nothing looser.
bool isStoreFolderName(const QByteArray& name, bool kept = false);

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
    ~Folders();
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
    int folder(const QByteArray& folder, int& err);

private:
    int m_base = -1;
    QByteArray m_basePath;
    std::map<QByteArray, int> m_open;
};

enum class Kind { Missing, File, Folder, Other, Unknown };
// What stands at `path` (a link is no folder nor file: Other). Unknown when
// the look-up fails for another reason than "no such file" (its error in
// `err`), a folder on the way that is no folder included.
Kind kindAt(Folders& f, const QByteArray& path, struct stat* out = nullptr, int* err = nullptr);
// Renames `from` to `to`, both in one folder; 0 or the error.
int renameIn(Folders& f, const QByteArray& from, const QByteArray& to);
// Removes the file `path`; 0 or the error.
int unlinkIn(Folders& f, const QByteArray& path);
// Flushes the folder's entries to disk; 0 or the error.
int syncFolder(Folders& f, const QByteArray& folder);
// Writes all of `data` to `fd`; 0 or the error.
int writeWhole(int fd, const char* data, qint64 size);

// What an action on a path needs of the folders on its way: to look it up
// (search them), to change it (write its folder too), or to open it as a
// folder (read it).
enum class Action { Look, Change, OpenFolder };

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
    void add(Folders& f, const QString& line, int err, const QByteArray& path, Action a);
    bool any() const { return !lines.isEmpty(); }
};

// Flushes every folder of `folders`, each failure added to `t`; a folder
// that is not there (nothing of the save in it) has nothing to flush.
void syncFoldersAt(Folders& f, const std::set<QByteArray>& folders, Trouble& t);
// The same, the failures as one text (empty when every folder was flushed).
QString syncFolders(Folders& f, const std::set<QByteArray>& folders);

// A descriptor of the record folder `recordFolder` of its own: opened from
// the data folder held while `recordFolder` leads to it, so that the save
// or the finish acts on the folder held, whatever takes its path later;
// never by its path while a folder is held, nor when the look at it failed
// (`problem` then says why not, and -1 is returned). With no folder held
// (a test, a tool), opened by its path. -1 with the error in `err` when
// there is none (ENOENT: none given, or no such folder).
int openRecordFolder(const RecordFolder& recordFolder, int& err, QString& problem);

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

// Removes what a save made besides its files: its temporary files and the
// old files' second names (the files themselves stay); with `record` (a
// record names them), their removal is flushed to disk before the record
// goes. What cannot go, or cannot be flushed, is added to `t`: it is still
// named by the record, which then stays.
void removeLeftovers(Folders& f, const std::vector<Entry>& entries, Trouble& t, bool record);
// The folders a save's renames change.
std::set<QByteArray> foldersRenamedIn(const std::vector<Entry>& entries);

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
    // stays for the next start. What failed is added to `troubles`.
    enum class Opened { Yes, NoFolder, Pending, Failed, Left };
    Opened open(int folder, const QByteArray& folderPath, const std::vector<Entry>& entries, QStringList& troubles);
    bool isOpen() const { return m_fd >= 0; }
    // Its length once made whole, and once "commit" is on disk.
    qint64 made() const { return m_made; }
    qint64 committed() const { return m_committed; }
    // Adds "commit" or "undo" after what the record holds and flushes it;
    // the error, empty on success. A mark not confirmed may have reached the
    // file, whole or in part: the caller takes it back (settle).
    QString mark(const char* state);
    // Takes the record back to its first `length` bytes (what it held before
    // a mark that could not be confirmed) and flushes it: true once that is
    // on disk. What lies beyond is cut off; what a former step back cut off
    // (the file now shorter) is written again whole, each mark as it was.
    bool settle(qint64 length);
    // The save is over: the record goes. Returns the error, empty when it
    // went; otherwise it stays, and every save is refused until a start
    // has ended it.
    QString remove();
    // The save could not be ended: the record stays for the next start.
    void close();

private:
    // Writes `bytes` at `at`; 0 or the error.
    int writeWholeAt(qint64 at, const QByteArray& bytes);

    QByteArray m_path;
    int m_folder = -1; // the descriptor of the record's folder (not its own)
    int m_fd = -1;
    // What the record holds as written (its marks included): a step back
    // takes the file back to a beginning of it.
    QByteArray m_content;
    qint64 m_made = 0, m_committed = 0;
};

// A record read at the next start.
struct ReadRecord {
    std::vector<Entry> entries;
    bool whole = false; // every entry was written ("end")
    QByteArray state;   // "", "commit" or "undo": the last one written whole
    bool outside = false; // its one step is a file outside the record's folder
};

// Reads the record in the folder `folder` into `text`: a plain file only,
// never waited on (a fifo), never read whole when it is larger than any
// save writes. `st` gets what it is. Empty when it was read; else why not
// (with the system's error in `err`, or 0), or "-" when there is none.
QString readRecordFile(int folder, QByteArray& text, struct stat& st, int& err);
// Parses the record `text` kept in `folder` (as the system resolves it).
// False when it holds what no save of that folder writes (see the
// definition). `cut` is set for a record that stops inside its first line
// (a crash while it was made). What stands on the disk is looked at
// afterwards (recordOnDisk).
bool readRecord(const QByteArray& text, const QByteArray& folder, const std::set<QByteArray>& roots, ReadRecord& r,
                bool& cut);
// Whether the record read stands on the disk as a save of this folder
// leaves it, looked at before anything is touched. Returns why not (the
// record is then damaged), empty when it does; what cannot be looked at is
// added to `t`.
QString recordOnDisk(Folders& f, const ReadRecord& rec, const struct stat& own, Trouble& t);

// ---- What the user is told

QString notPutInPlace(const QByteArray& path, int err);
QString notRemoved(const QByteArray& path, int err);
QString notLookedAt(const QByteArray& path, int err);
QString notFlushed(const QByteArray& folder, int err);
QString recordNotRemoved(const QByteArray& record, int err);
QString notOpened(const QByteArray& folder, int err);
QString notAFile(const QByteArray& path);
QString notMade(const Entry& e, int err);
QString notPutBack(const QByteArray& path, int err);
QString pendingSaveError(const QByteArray& record);

inline QString joined(const QString& first, const QString& then) { return first + QStringLiteral("\r") + then; }

} // namespace savework
