// The record-file codec: one value per line (CR LF written, LF also read),
// each value in its declared type (int16, int32, float32, float64, text);
// a value ends at its line end or at the first comma.
//
// Reading: readRecordFile() opens and decodes a file (UTF-8, surely so for
// the program's own files, which carry the UTF-8 mark when their texts are
// not all ASCII; or CP932 for files written by the earlier Windows program;
// decided once per file, see decodeRecordBytes) and hands a RecordIn over
// its text's UTF-8 bytes to the layout code. Numbers are read with std::from_chars: blanks around
// them and a leading '+' are allowed, an empty value reads as 0, a whole
// number written with a fraction or exponent is rounded half to even, a
// decimal must be finite ("nan", "inf" and values beyond the field's type
// are no numbers), and a number's text is at most 127 characters long
// (blanks and '+' aside). Every get() throws ReadFailure when the file ends or a
// value does not read as its type; row() throws for an index above its
// bound, readCountedList() also for a count below 0, readWholeBlock() for
// any count but 0 and its block's size.
//
// Every writer ends each value with a line end: a value the file's end cuts
// (no line end after it, or a comma as the file's last byte) fails the read,
// whatever the value's bytes would read as. A whole value that lacks only
// its line end cannot be told from a cut one, so it fails too.
//
// Trailing blocks: the layout code calls trailing() where each trailing
// block begins. A file that ends exactly where a block begins (after a line
// end, nothing after it) is the older, shorter form: the read is Ok and the
// fields not read keep what they held; but never inside a list whose count
// promises more rows (readCountedRows). Any other failure, before or inside
// the trailing blocks, is Damaged: the file is copied beside itself
// (<name>.damaged-<date-time>) before anything can be written over it, and
// the notice handler is told.
//
// Missing: no file there (the look-up says "no such file"). Unreadable:
// something is there that cannot be read (no permission, a folder in the
// file's place, a read error), or the look-up itself failed for another
// reason (no search permission on a folder on the way, a part of the path
// that is not a folder, an I/O error): nobody can tell what stands there.
// The notice handler is told (unreadableFileMessage names the reason the
// read found: the system's, or that no file stands there), and until a
// later read of that path succeeds
// (or nothing stands there any more) every write to it is refused (with the
// write-failed notice), so that the empty tables a window shows are never
// saved over the real file.
//
// Writing: numbers are written in their shortest form that reads back to
// the same value, as std::to_chars writes them.
// writeRecordFile() builds the whole file in memory and replaces
// the old one atomically (saveSteps: a temporary file beside it, each
// write's length and the flush to disk checked, then one rename); a failure leaves the old file byte-identical,
// is reported to the notice handler and returns false.
#pragma once

#include "AtomicSave.h"

#include <QByteArray>
#include <QString>
#include <functional>
#include <limits>
#include <type_traits>
#include <string_view>
#include <utility>
#include <vector>

enum class ReadStatus { Ok, Missing, Damaged, Unreadable };

// Whether a decimal of `digits` digits in all, `places` of them after the
// point, is read by shortDecimalValue<T>.
template <class T>
constexpr bool shortDecimal(int digits, int places)
{
    if constexpr (std::is_same_v<T, float>)
        return places <= 7 && (digits <= 7 || (digits == 8 && places >= 2));
    else
        return digits <= 15 && places <= 15;
}

// digits / 10^places correctly rounded to T (for a decimal shortDecimal<T>
// takes): the value std::from_chars gives for the decimal's text.
//
// A double: the digits (below 2^53) and the power of ten are exact, so
// their quotient is. A float: the digits times 10^-places in double lie
// within 2^-52 of the quotient q, and rounding that product to float
// rounds q, because q lies farther than that from every halfway point
// between two floats: q < 2^24 (q is below 10^7, or 10^6 with 8 digits and
// 2 places or more), and a halfway point there is an odd multiple of
// 2^(e-24) for the power of two 2^e <= q, whose distance from q = m/10^p,
// when not 0, is at least 2^(e-24)/10^p, some 2^-48 of q at most 7 places;
// and q is no halfway point itself: that needs q >= 2^(24-p), which no
// such decimal reaches.
template <class T>
T shortDecimalValue(quint64 digits, int places)
{
    if (places == 0) return static_cast<T>(digits);
    if constexpr (std::is_same_v<T, float>) {
        static constexpr double kInverse[] = {1, 1e-1, 1e-2, 1e-3, 1e-4, 1e-5, 1e-6, 1e-7};
        return static_cast<float>(static_cast<double>(digits) * kInverse[places]);
    } else {
        static constexpr double kPow10[] = {1,    1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        return static_cast<double>(digits) / kPow10[places];
    }
}

struct ReadFailure {};

class RecordIn {
public:
    // Over a file's text as UTF-8 bytes, from `begin` on (after a byte-order
    // mark).
    RecordIn(QByteArray utf8, qsizetype begin);

    qint16 i16() { return whole<qint16>(); }
    qint32 i32() { return whole<qint32>(); }
    float f32() { return decimal<float>(); }
    double f64() { return decimal<double>(); }
    QString text();

    // Overloads so a field is read with its own declared type.
    void get(qint16& v) { v = i16(); }
    void get(qint32& v) { v = i32(); }
    void get(float& v) { v = f32(); }
    void get(double& v) { v = f64(); }
    void get(QString& v) { v = text(); }

    // Fails the read when index lies above the list's bound.
    void row(qint64 index, qint64 upperBound) const
    {
        if (index > upperBound || index < 0) throw ReadFailure{};
    }
    // A trailing block begins here; everything read after the first call
    // belongs to the trailing blocks. Called before every trailing block.
    void trailing()
    {
        m_trailing = true;
        m_blockStart = m_pos;
    }
    bool inTrailing() const { return m_trailing; }
    bool atEnd() const { return m_pos >= m_end; }
    // The layout ends here: a file that holds anything more (a block whose
    // count its values do not fill, the rest of the file read into it) is
    // damaged.
    void endsHere()
    {
        if (atEnd()) return;
        m_rowsCut = true;
        throw ReadFailure{};
    }
    // A list's rows failed before its count was reached: the file holds
    // fewer rows than its count promises, which no older layout does.
    void rowsCut() { m_rowsCut = true; }
    // The read failed because the file ended exactly where a trailing block
    // begins, after a line end: the older, shorter form of the file.
    bool endedAtBlock() const
    {
        return m_trailing && m_hitEnd && !m_rowsCut && m_blockStart >= m_end && m_end > m_begin &&
               m_data[m_end - 1] == '\n';
    }

private:
    // The next value's bytes (without its line end or comma).
    std::string_view next();

    // The common value, read in the one pass that finds its end: [-]digits
    // or [-]digits.digits (1 or 2 places) followed at once by LF, CR LF or a
    // comma that is not the file's last byte. False (nothing moved) for
    // anything else: blanks, '+', an exponent, a value the file's end cuts;
    // the general path reads those.
    struct Short {
        quint64 digits; // the number's digits as a whole number
        int whole;      // digits before the point (at most 16 are looked at)
        int places;     // after it (at most 16 are looked at)
        bool point;
        bool negative;
    };
    bool shortNumber(Short& n)
    {
        const char* p = m_data + m_pos;
        const char* const e = m_data + m_end;
        n.negative = p < e && *p == '-';
        p += n.negative;
        const char* const first = p;
        quint64 m = 0;
        unsigned d;
        while (p < e && p - first < 16 && (d = static_cast<unsigned char>(*p) - unsigned('0')) <= 9) {
            m = m * 10 + d;
            ++p;
        }
        n.whole = static_cast<int>(p - first);
        n.point = p < e && *p == '.';
        const char* const f = p += n.point;
        if (n.point)
            while (p < e && p - f < 16 && (d = static_cast<unsigned char>(*p) - unsigned('0')) <= 9) {
                m = m * 10 + d;
                ++p;
            }
        n.places = static_cast<int>(p - f);
        if (n.whole == 0 || p >= e) return false;
        if (*p == '\n' || (*p == ',' && p + 1 < e)) {
            ++p;
        } else if (*p == '\r' && p + 1 < e && p[1] == '\n') {
            p += 2;
        } else {
            return false;
        }
        n.digits = m;
        m_pos = p - m_data;
        return true;
    }

    template <class T>
    T whole()
    {
        Short n;
        const qsizetype at = m_pos;
        if (shortNumber(n) && !n.point && n.whole <= 9) {
            const qint64 v = n.negative ? -qint64(n.digits) : qint64(n.digits);
            if (v >= std::numeric_limits<T>::min() && v <= std::numeric_limits<T>::max()) return static_cast<T>(v);
        }
        m_pos = at;
        return wholeText<T>();
    }

    template <class T>
    T decimal()
    {
        Short n;
        const qsizetype at = m_pos;
        if (shortNumber(n) && (!n.point || n.places > 0) && shortDecimal<T>(n.whole + n.places, n.places)) {
            const T x = shortDecimalValue<T>(n.digits, n.places);
            return n.negative ? -x : x;
        }
        m_pos = at;
        return decimalText<T>();
    }
    template <class T>
    T wholeText();
    template <class T>
    T decimalText();

    QByteArray m_bytes;
    const char* m_data = nullptr; // m_bytes' bytes
    qsizetype m_pos = 0;
    qsizetype m_begin = 0;
    qsizetype m_end = 0;
    qsizetype m_blockStart = 0;
    bool m_trailing = false;
    bool m_hitEnd = false;
    bool m_rowsCut = false;
};

// Reads rows 0 .. count-1 of a list whose count is already read, through
// readRow(r). A count below 0, or a row above `upper`, fails the read; on
// any failure the count is cut to the rows read whole, so no count in
// memory ever lies above the rows behind it. A file that ends before the
// count's last row is damaged, even where a row ends at a line end: a
// count that promises more rows than the file holds is no older layout.
template <class C, class F>
void readCountedRows(RecordIn& in, C& count, qint64 upper, F&& readRow)
{
    if (count < 0) {
        count = 0;
        throw ReadFailure{};
    }
    const qint64 n = count;
    qint64 r = 0;
    try {
        for (; r < n; ++r) {
            in.row(r, upper);
            readRow(static_cast<int>(r));
        }
    } catch (const ReadFailure&) {
        count = static_cast<C>(r);
        in.rowsCut();
        throw;
    }
}

// Reads a list's count into `count`, then its rows (readCountedRows).
template <class C, class F>
void readCountedList(RecordIn& in, C& count, qint64 upper, F&& readRow)
{
    in.get(count);
    readCountedRows(in, count, upper, std::forward<F>(readRow));
}

// Reads a block kept whole: its count, then values 0 .. size-1 through
// readRow(k). A count of 0 holds none; a count of `size` holds them all;
// any other count (a block cut short, a count out of range) is damage,
// never read as a shorter list, and leaves the count 0.
template <class C, class F>
void readWholeBlock(RecordIn& in, C& count, qint64 size, F&& readRow)
{
    in.get(count);
    if (count != 0 && count != size) {
        count = 0;
        in.rowsCut();
        throw ReadFailure{};
    }
    readCountedRows(in, count, size - 1, std::forward<F>(readRow));
}

class RecordOut {
public:
    RecordOut() = default;
    void i16(qint16 v);
    void i32(qint32 v);
    // Numbers in the shortest form that reads back to the same value (the
    // form std::to_chars gives).
    void f32(float v);
    void f64(double v);
    // Never writes a comma or a raw line break: they would shift every
    // later value of the file.
    void text(const QString& v);

    void put(qint16 v) { i16(v); }
    void put(qint32 v) { i32(v); }
    void put(float v) { f32(v); }
    void put(double v) { f64(v); }
    void put(const QString& v) { text(v); }

    // The file's bytes, once every value is written: the UTF-8 mark
    // (EF BB BF) first when a text holds anything but ASCII (see
    // decodeRecordBytes).
    const QByteArray& bytes() const;

private:
    // Room for `n` more bytes at the end; the bytes go to room() and are
    // then taken with done().
    char* room(qsizetype n)
    {
        if (m_size + n > m_bytes.size()) grow(n);
        return m_bytes.data() + m_size;
    }
    void done(const char* end) { m_size = end - m_bytes.constData(); }
    void grow(qsizetype n);
    template <class T>
    void number(T v);
    // m_bytes holds the file in its first m_size bytes, after room for the
    // mark; bytes() cuts it there and fills or drops the room.
    static constexpr qsizetype kMarkRoom = 3;
    mutable QByteArray m_bytes;
    qsizetype m_size = kMarkRoom;
    bool m_nonAscii = false;
    mutable bool m_finished = false;
};

// Decodes a whole file's bytes, deciding once for the file.
//
// The program's own files are sure: every file it writes whose texts hold
// anything but ASCII begins with the UTF-8 mark (EF BB BF, the byte-order
// mark), and a file that begins with it is UTF-8, whatever its script
// ("Moët" as surely as "店舗"). The mark stands before the first value and
// is no part of it; the values keep their layout. No file of the earlier
// Windows program begins with it: EF is no lead byte CP932 assigns, so those
// three bytes are no CP932 text. A marked file that is not valid UTF-8 is
// damaged: its read reports Damaged, and it decodes as no text (empty).
//
// A file without the mark is ASCII (the same in both encodings), a file of
// the earlier program (CP932, half-width kana) or one this program wrote
// before it marked its files (UTF-8): CP932 when the bytes are valid CP932
// and their UTF-8 reading holds no character at or above U+0800 but at
// least one in U+0080..U+07FF (what pairs of half-width katakana bytes look
// like in UTF-8); otherwise UTF-8 when valid, else CP932.
QString decodeRecordBytes(const QByteArray& bytes);

// Reads `path` through `body` (see above for the outcomes).
ReadStatus readRecordFile(const QString& path, const std::function<void(RecordIn&)>& body);
ReadStatus readRecordBytes(const QByteArray& bytes, const std::function<void(RecordIn&)>& body);

// Writes the whole file at once; false (and a notice) on failure: a save of
// one file is made or not, nothing of it is left to a start, so that is its
// whole outcome. A new
// record file is readable and writable by its owner only (0600); a replaced
// one keeps its permissions. writeFileAtomically makes a new file owner-only
// only when asked (an export keeps the usual permissions).
//
// Every write lands on the file its path names as the system resolves it
// (fileBehindLinks: folders by their real path, a link in the file's place
// followed from the folder it lies in): the new content is written beside
// that file and renamed over it. A record file's write is refused when that
// file lies outside the data folder (Drive/vorndal as the system resolves
// it), as through a link put in a month's place.
// Inside saveTogether a write is only gathered: true then says it was
// taken into that save, which decides how it ends.
[[nodiscard]] bool writeRecordFile(const QString& path, const std::function<void(RecordOut&)>& body);
// The bytes of each record file `writes` writes (writeRecordFile, so every
// writer hozon...), in the order written, with nothing written, looked at or
// asked: what a save by the same writers would put in those files now.
// What `writes` returns is not looked at.
std::vector<QByteArray> recordBytesOf(const std::function<bool()>& writes);
[[nodiscard]] bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly = false);

// Saves several files as one: every write `writes` makes (writeRecordFile,
// writeFileAtomically, so every writer hozon..., and renameFolderInSave) is
// gathered, not made, and returns true at once; then every gathered file is
// checked and every question over a damaged file asked (a file that changed
// while a question was open is asked about again), and only when every file
// may be written are they written: each to a replacement beside it, flushed
// to disk, and only then all renamed over their files (the folders first,
// then the files in the order written) under a commit record in the data
// folder (saveSteps, AtomicSave.h). A refusal, a No, a failed write or a
// failed rename of any one leaves every file as it was (with the notice one
// file gives), so files that go together never disagree; a crash at any
// point is finished or undone at the next start (finishInterruptedSaves).
// Returns how the save ended (AtomicSave.h: saved; not saved, every file as
// before, also for a refusal or a No; or left to the next start, which
// finishes it, undoes it, or finishes or undoes it), told to the user here
// once, in the one message of that end: the caller adds nothing to it and
// shows what stands (SaveOutcome::newStands, oldStands). A file written
// twice is written once, with its last content; a saveTogether inside
// another joins it and returns Pending: nothing of it is written yet, and
// the outer one decides and tells how it ends.
// Nothing gathered is on disk before the end: `writes` must not read back a
// file it wrote, and no file written may lie in a folder renamed with it.
// `writes` returns whether every write it made was taken into the save (a
// writer's or an inner save's result); false abandons the whole save before
// anything is written: not saved, every file as before (a save inside
// another then abandons the outer one through its own `writes`), the
// writer that refused having told why.
SaveOutcome saveTogether(const std::function<bool()>& writes);
// Gives the folder `from` (in the data folder, no link) the new name `to`
// (a name nothing in the data folder holds yet) as a step of the save under
// way (saveTogether: Pending), or on its own outside one: how it ended,
// told as saveTogether tells it.
SaveOutcome renameFolderInSave(const QString& from, const QString& to);
// What makeFolderInDataFolder did: the folder is there (ok), or the
// system's error that kept it from being made, or why the data folder is
// not the one the program holds.
struct FolderMade {
    int error = 0;
    QString elsewhere;
    // A folder begun on the way that could not be made whole and would not
    // go again either, as the clerk is told of it (FolderLeft::told,
    // FilePlace.h); empty when none stays.
    QString left;
    bool ok() const { return error == 0 && elsewhere.isEmpty(); }
    // Why it is not there, in the clerk's language, with the folder left
    // on the way named.
    QString reason() const;
};
// Makes the folder `path` in the data folder (every folder on the way in it
// too), each new one owner-only, on the data folder the program holds: from
// its descriptor, name by name (makeFolderAt, FilePlace.h), never by its
// path after a check. So a data folder moved away or replaced meanwhile
// never gets a folder, nor is the data folder made again. Refused
// (`elsewhere`) while the data folder's path leads to another folder than
// the one held (heldFolderProblem, AtomicSave.h), as no file is saved there
// either; found so just after the folder was made (in the folder held), it
// is refused all the same, so the clerk hears of it. With no folder held (a
// test, a tool) the data folder is opened once by its path, never made.
// `flush`: every folder a new one was made in is flushed to disk. Nothing
// is told: the caller says what the folder was for.
FolderMade makeFolderInDataFolder(const QString& path, bool flush = false);
// Removes the empty folder `path` of the data folder (one
// makeFolderInDataFolder made) from the data folder the program holds, in
// which it was made, name by name from its descriptor (removeFolderAt,
// FilePlace.h), never by its path: a folder put under that path meanwhile
// is never touched. With no folder held, the data folder is opened once by
// its path. Returns 0 or the system's error (ENOTEMPTY: something is in it
// now; EINVAL: the path is not in the data folder). Nothing is told.
int removeFolderInDataFolder(const QString& path);
// Finishes or undoes a save that a crash interrupted (its commit record in
// the data folder), before anything is read. Returns false, with a message
// naming the files and the reason and saying what to do for that reason,
// when the save is still unfinished: a step could not be put in place, a
// file of the save's own or the record could not be removed, a folder not
// flushed, or the record is no plain file, cannot be read or is too large;
// the record then stays, every save is refused, and the caller copies,
// opens or writes nothing (`notDone`, when given, says what was not done).
// A record that names what no save of this folder makes, or not as a save
// leaves it on disk, is kept aside under a damaged copy's name, the user
// told, and nothing it names touched (true). While the data folder's path
// leads to another folder than the one the program holds (moved away or
// replaced), or a look at it fails (a link in its place that cannot be
// read, an input/output error: never taken for a folder without a record),
// nothing there is touched: false, told with the folder and the reason.
[[nodiscard]] bool finishInterruptedSaves(const QString& notDone = QString());

// What a look-up of a path found: a file (or folder) there, nothing there
// (ENOENT only), or no answer (any other failure of stat(), such as EACCES,
// ENOTDIR, ELOOP or EIO, and a symbolic link that leads nowhere: a save
// would not write the file its name shows, so it reads as unreadable, with
// its notice naming the link's target, and writes to it are refused).
// `error`, when given, gets the system's error of a look that failed.
enum class PathLookup { There, Missing, Unknown };
PathLookup lookUpPath(const QString& path, int* error = nullptr);
// Only a look-up answered with "no such file" is a missing file.
inline bool pathMissing(const QString& path) { return lookUpPath(path) == PathLookup::Missing; }

// What the save path knows of a file (refused, damaged and its kept copy, a
// damaged month) it knows by the file behind the links, whatever path
// spells it: a file read through a link and saved under its own name (or
// the other way round, or through a folder's link, or a second name of the
// same file) is the same file.
//
// Whether writes to `path` are refused: its last read found it unreadable,
// or refuseWritesUntilRead() was called for it.
bool writesRefused(const QString& path);
// Refuses every write to `path` until a later read of it succeeds or nothing
// stands there any more, as after an unreadable read.
void refuseWritesUntilRead(const QString& path);

// Copies a damaged file's bytes beside it (<name>.damaged-<date-time>; a
// copy already there that holds the same bytes is reused) and returns the
// copy's path, or an empty text when the copy could not be written. Only a
// regular file under that name alone is a copy: a symbolic link, a second
// name of another file, a folder or anything else under a copy's name is
// passed over, and the new copy takes a name where nothing stands. A name
// whose look-up fails with anything but "no such file" (too long, a failing
// disk) ends the search: no copy, and the file's saves are refused until
// one can be kept.
//
// The file counts as found damaged from then on, until a later read finds
// it whole, missing or unreadable, or a save replaces it: just before a
// save replaces it, what it holds then is compared with its kept copy and,
// where they differ (changed after the copy was made, or a copy's name that
// holds something else), kept under a copy of its own first. A save whose
// content cannot be kept writes nothing and reports it (the write-failed
// notice).
QString keepDamagedCopy(const QString& path, const QByteArray& bytes);
// The copy kept at the last damaged read of `path` (empty: none).
QString keptDamagedCopy(const QString& path);
// Why the last copy of the damaged file `path` could not be kept (the
// save's own reason, in the user's language); empty when it was, or none
// was tried.
QString damagedCopyProblem(const QString& path);

// Every write over a file found damaged asks first, in the one save path
// (RecordNotices::saveOverDamaged, naming the damaged file and the copy that
// holds what the save replaces: the file's content is kept as
// keepDamagedCopy says before the question, and again, with the question
// asked again, when it changed while the question was open). No, or no one
// to ask, writes nothing and reports nothing: the caller keeps what it
// shows.
//
// A month whose file was found damaged (readMonthFile): `damagedPath` (the
// plain name, or the older name with the plain one missing) stood for the
// month whose plain name is `plainPath`. Until a later read of the month
// succeeds or a save of it goes through, every write to `plainPath` asks
// first as above, naming the damaged file (an older name's copy is made
// then if it is gone).
void markDamagedMonth(const QString& plainPath, const QString& damagedPath);
void clearDamagedMonth(const QString& plainPath);

// Where the user hears of damaged files and failed writes. The application
// installs message boxes; tests install recorders. Without a handler the
// notices are dropped.
struct RecordNotices {
    std::function<void(const QString& path, const QString& copyPath)> damaged;
    std::function<void(const QString& path, const QString& error)> writeFailed;
    std::function<void(const QString& path)> unreadable;
    // Any other message for the user (a refused new ID, counters raised).
    std::function<void(const QString& message)> message;
    // The question before a file (or month) found damaged is saved (true:
    // save what the window shows). savePath is where the save writes.
    std::function<bool(const QString& damagedPath, const QString& copyPath, const QString& savePath)> saveOverDamaged;
};
RecordNotices& recordNotices();

// The message texts shown for those notices.
QString damagedFileMessage(const QString& path, const QString& copyPath);
// A write refused or a save not made, every file as before (the save's own
// message for that end, saveOutcomeMessage).
QString writeFailedMessage(const QString& path, const QString& error);
// An unreadable file, named with what its read found (the system's reason:
// an input/output error, no permission; or no file there).
QString unreadableFileMessage(const QString& path);
// What the last read of `path` found, when it found it unreadable (empty
// otherwise), in the clerk's language.
QString unreadableReason(const QString& path);
QString saveOverDamagedQuestion(const QString& damagedPath, const QString& copyPath, const QString& savePath);
// The reasons given when a write is refused: over an unreadable file (with
// what the read of `path` found), over
// a link that leads nowhere, into a folder that cannot be found, a record
// file outside the data folder, over a damaged file whose content could not
// be kept aside.
QString refusedOverUnreadableReason(const QString& path = QString());
QString danglingLinkReason(const QString& target);
QString folderNotFoundReason();
QString outsideDataFolderReason(const QString& target);
QString damagedNotKeptReason(const QString& why = QString());
// Passes a message to the notice handler (dropped without one).
void noticeMessage(const QString& message);
