#include "RecordCodec.h"

#include "ReadCache.h"
#include "NumberReading.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A numeric token as plain ASCII without surrounding blanks and leading '+'.
bool numberChars(QStringView tok, char* buf, size_t cap, size_t& len)
{
    qsizetype b = 0, e = tok.size();
    while (b < e && (tok[b] == u' ' || tok[b] == u'\t')) ++b;
    while (e > b && (tok[e - 1] == u' ' || tok[e - 1] == u'\t')) --e;
    if (b < e && tok[b] == u'+') ++b;
    len = 0;
    for (qsizetype i = b; i < e; ++i) {
        const char16_t c = tok[i].unicode();
        if (c > 127 || len + 1 >= cap) return false;
        buf[len++] = static_cast<char>(c);
    }
    buf[len] = 0;
    return true;
}

bool g_fastPath = true;

// The common short values ("0", "1", "-12", "2500") without the general
// parser: at most 9 digits after an optional '-', nothing else. `negative`
// tells "-0" from "0".
bool shortWhole(QStringView tok, qint32& v, bool& negative)
{
    const qsizetype n = tok.size();
    if (!g_fastPath || n == 0 || n > 10) return false;
    qsizetype i = 0;
    negative = tok[0] == u'-';
    if (negative) ++i;
    if (i == n || n - i > 9) return false;
    qint32 x = 0;
    for (; i < n; ++i) {
        const char16_t c = tok[i].unicode();
        if (c < u'0' || c > u'9') return false;
        x = x * 10 + static_cast<qint32>(c - u'0');
    }
    v = negative ? -x : x;
    return true;
}

// The general parser of a decimal field. Only finite values are numbers:
// "nan", "inf", "infinity" (in any case, with a sign) and values beyond the
// type's range fail the read like any other text that is not a number.
template <class T>
T parseDecimal(QStringView tok)
{
    char buf[128];
    size_t len;
    if (!numberChars(tok, buf, sizeof buf, len)) throw ReadFailure{};
    if (len == 0) return T(0); // an empty number field reads as 0
    T v = 0;
    auto [p, ec] = std::from_chars(buf, buf + len, v);
    if (ec != std::errc() || p != buf + len || !std::isfinite(v)) throw ReadFailure{};
    return v;
}

template <class T>
T readDecimal(QStringView tok)
{
    qint32 whole;
    bool negative;
    if (shortWhole(tok, whole, negative)) {
        // Rounded to the nearest value of T, as the general parser does.
        const T v = static_cast<T>(whole);
        return negative && whole == 0 ? -v : v;
    }
    return parseDecimal<T>(tok);
}

qint64 parseInteger(QStringView tok, qint64 lo, qint64 hi)
{
    qint32 whole;
    bool negative;
    if (shortWhole(tok, whole, negative)) {
        if (whole < lo || whole > hi) throw ReadFailure{};
        return whole;
    }
    char buf[128];
    size_t len;
    if (!numberChars(tok, buf, sizeof buf, len)) throw ReadFailure{};
    if (len == 0) return 0;
    qint64 v = 0;
    auto [p, ec] = std::from_chars(buf, buf + len, v);
    if (ec == std::errc() && p == buf + len) {
        if (v < lo || v > hi) throw ReadFailure{};
        return v;
    }
    // A number written with a fraction or exponent: rounded half to even.
    double d = 0;
    auto [p2, ec2] = std::from_chars(buf, buf + len, d);
    if (ec2 != std::errc() || p2 != buf + len || !std::isfinite(d)) throw ReadFailure{};
    d = std::nearbyint(d);
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) throw ReadFailure{};
    return static_cast<qint64>(d);
}

// `valid` (when given) tells whether every byte decoded.
QString decodeCp932(const QByteArray& bytes, bool* valid = nullptr)
{
    if (valid) *valid = true;
    iconv_t cd = iconv_open("UTF-16LE", "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        if (valid) *valid = false;
        return QString::fromLatin1(bytes);
    }
    QByteArray out;
    out.resize(bytes.size() * 2 + 16);
    char* in = const_cast<char*>(bytes.constData());
    size_t inLeft = static_cast<size_t>(bytes.size());
    char* o = out.data();
    size_t outLeft = static_cast<size_t>(out.size());
    while (inLeft > 0) {
        size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        if (r == static_cast<size_t>(-1)) {
            if (valid) *valid = false;
            if (outLeft < 2) break;
            // An undecodable byte becomes U+FFFD; decoding goes on.
            *o++ = static_cast<char>(0xFD);
            *o++ = static_cast<char>(0xFF);
            outLeft -= 2;
            ++in;
            --inLeft;
        }
    }
    iconv_close(cd);
    const qsizetype used = out.size() - static_cast<qsizetype>(outLeft);
    return QString(reinterpret_cast<const QChar*>(out.constData()), used / 2);
}

// Writes `bytes` to `path` atomically; returns the error, empty on success.
// Unbuffered, so that every write's result is seen here: a short write, a
// failing flush to disk or a failing commit leaves the old file untouched.
// A new file is made readable and writable by its owner only when
// `ownerOnly`; a replaced file keeps its own permissions.
QString writeAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    if (path.isEmpty()) return QStringLiteral("no file name");
    const bool isNew = pathMissing(path);
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) return f.errorString();
    if (ownerOnly && isNew && !f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        const QString error = f.errorString();
        f.cancelWriting();
        return error.isEmpty() ? QStringLiteral("cannot set the file's permissions") : error;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = f.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) break;
        done += n;
    }
    if (done != bytes.size()) {
        QString error = f.errorString();
        if (f.error() == QFileDevice::NoError || error.isEmpty())
            error = QStringLiteral("only %1 of %2 bytes written").arg(done).arg(bytes.size());
        f.cancelWriting();
        return error;
    }
    if (f.handle() >= 0 && ::fsync(f.handle()) != 0) {
        const QString error = QStringLiteral("flush to disk failed: ") + QString::fromLocal8Bit(std::strerror(errno));
        f.cancelWriting();
        return error;
    }
    if (!f.commit()) return f.errorString().isEmpty() ? QStringLiteral("commit failed") : f.errorString();
    return QString();
}

// The paths whose writes are refused (see writesRefused).
QSet<QString>& unreadablePaths()
{
    static QSet<QString> s;
    return s;
}

QString pathKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

} // namespace

QString keepDamagedCopy(const QString& path, const QByteArray& bytes)
{
    QFileInfo fi(path);
    QDir dir = fi.dir();
    // One copy of each damaged content is enough.
    const QStringList old = dir.entryList({fi.fileName() + ".damaged-*"}, QDir::Files);
    for (const QString& name : old) {
        QFile f(dir.filePath(name));
        if (f.size() == bytes.size() && f.open(QIODevice::ReadOnly) && f.readAll() == bytes)
            return dir.filePath(name);
    }
    const QString stem = path + ".damaged-" + QDateTime::currentDateTime().toString("yyyyMMdd-HHmmss");
    // Never over another copy: a second one within the same second gets a number.
    QString copy = stem;
    for (int n = 2; QFileInfo::exists(copy) || QFileInfo(copy).isSymLink(); ++n) copy = stem + "-" + QString::number(n);
    return writeAtomically(copy, bytes, true).isEmpty() ? copy : QString();
}

QStringView RecordIn::next()
{
    if (m_pos >= m_text.size()) {
        m_hitEnd = true;
        throw ReadFailure{};
    }
    const qsizetype start = m_pos;
    const qsizetype n = m_text.size();
    const QChar* d = m_text.constData();
    qsizetype i = start;
    while (i < n && d[i] != u'\n' && d[i] != u',') ++i;
    qsizetype end = i;
    if (i < n && d[i] == u'\n' && end > start && d[end - 1] == u'\r') --end;
    m_pos = i < n ? i + 1 : n;
    return QStringView(d + start, end - start);
}

qint16 RecordIn::i16() { return static_cast<qint16>(parseInteger(next(), -32768, 32767)); }
qint32 RecordIn::i32()
{
    return static_cast<qint32>(parseInteger(next(), std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()));
}
float RecordIn::f32() { return readDecimal<float>(next()); }
double RecordIn::f64() { return readDecimal<double>(next()); }
QString RecordIn::text() { return next().toString(); }

void RecordOut::line(const char* s, size_t n)
{
    m_bytes.append(s, static_cast<qsizetype>(n));
    m_bytes.append("\r\n", 2);
}
void RecordOut::i16(qint16 v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    line(buf, static_cast<size_t>(r.ptr - buf));
}
void RecordOut::i32(qint32 v)
{
    char buf[16];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    line(buf, static_cast<size_t>(r.ptr - buf));
}
void RecordOut::f32(float v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    line(buf, static_cast<size_t>(r.ptr - buf));
}
void RecordOut::f64(double v)
{
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    line(buf, static_cast<size_t>(r.ptr - buf));
}
void RecordOut::text(const QString& v)
{
    QString t;
    t.reserve(v.size());
    for (qsizetype i = 0; i < v.size(); ++i) {
        const QChar c = v[i];
        if (c == u',') continue;
        if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < v.size() && v[i + 1] == u'\n') ++i;
            t.append(u' ');
            continue;
        }
        t.append(c);
    }
    m_bytes.append(t.toUtf8());
    m_bytes.append("\r\n", 2);
}

QString decodeRecordBytes(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString s = utf8.decode(bytes);
    if (!utf8.hasError()) {
        bool high = false, middle = false;
        for (const QChar c : std::as_const(s)) {
            const char16_t u = c.unicode();
            if (u >= 0x800) {
                high = true;
                break;
            }
            if (u >= 0x80) middle = true;
        }
        if (middle && !high) {
            bool cp932 = false;
            QString legacy = decodeCp932(bytes, &cp932);
            if (cp932) return legacy;
        }
        if (s.startsWith(QChar(0xFEFF))) s.remove(0, 1);
        return s;
    }
    return decodeCp932(bytes);
}

ReadStatus readRecordBytes(const QByteArray& bytes, const std::function<void(RecordIn&)>& body)
{
    RecordIn in(decodeRecordBytes(bytes));
    try {
        body(in);
    } catch (const ReadFailure&) {
        return in.endedAtBlock() ? ReadStatus::Ok : ReadStatus::Damaged;
    }
    return ReadStatus::Ok;
}

ReadStatus readRecordFile(const QString& path, const std::function<void(RecordIn&)>& body)
{
    if (path.isEmpty()) return ReadStatus::Missing;
    const QString key = pathKey(path);
    const PathLookup look = lookUpPath(path);
    QFile f(path);
    QByteArray bytes;
    bool unreadable = false;
    if (look == PathLookup::Missing) {
        unreadablePaths().remove(key);
        return ReadStatus::Missing;
    }
    // Only a plain file is read: a folder (or a pipe, a device) in its place
    // is reported, never waited on; so is a path that could not be looked up.
    if (look != PathLookup::There || !QFileInfo(path).isFile() || !f.open(QIODevice::ReadOnly)) {
        unreadable = true;
    } else {
        bytes = f.readAll();
        unreadable = f.error() != QFileDevice::NoError;
        f.close();
    }
    if (unreadable) {
        unreadablePaths().insert(key);
        if (recordNotices().unreadable) recordNotices().unreadable(path);
        return ReadStatus::Unreadable;
    }
    unreadablePaths().remove(key);
    const ReadStatus st = readRecordBytes(bytes, body);
    if (st == ReadStatus::Damaged) {
        const QString copy = keepDamagedCopy(path, bytes);
        if (recordNotices().damaged) recordNotices().damaged(path, copy);
    }
    return st;
}

void setNumberFastPath(bool on) { g_fastPath = on; }

PathLookup lookUpPath(const QString& path)
{
    if (path.isEmpty()) return PathLookup::Missing;
    struct stat st;
    if (::stat(QFile::encodeName(path).constData(), &st) == 0) return PathLookup::There;
    return errno == ENOENT ? PathLookup::Missing : PathLookup::Unknown;
}

bool writesRefused(const QString& path) { return !path.isEmpty() && unreadablePaths().contains(pathKey(path)); }

void refuseWritesUntilRead(const QString& path)
{
    if (!path.isEmpty()) unreadablePaths().insert(pathKey(path));
}

bool writeFileAtomically(const QString& path, const QByteArray& bytes, bool ownerOnly)
{
    dropCachedReads(path);
    QString error;
    const QFileInfo fi(path);
    const PathLookup look = lookUpPath(path);
    // A path that cannot be looked up may hold anything: it counts as there.
    const bool there = look != PathLookup::Missing || fi.isSymLink();
    // Once whatever stood in the way is gone, nothing can be lost any more.
    if (!there && !path.isEmpty()) unreadablePaths().remove(pathKey(path));
    if (there && writesRefused(path)) {
        // What the window holds was never read from this file.
        error = refusedOverUnreadableReason();
    } else if (look == PathLookup::Unknown) {
        // Nothing is written where nobody can see what stands there.
        error = refusedOverUnreadableReason();
    } else if (there && !fi.isDir() && (!fi.isFile() || !QFile(path).open(QIODevice::ReadOnly))) {
        // Something that cannot be read is never replaced unseen.
        error = refusedOverUnreadableReason();
    } else {
        error = writeAtomically(path, bytes, ownerOnly);
    }
    if (error.isEmpty()) return true;
    if (recordNotices().writeFailed) recordNotices().writeFailed(path, error);
    return false;
}

bool writeRecordFile(const QString& path, const std::function<void(RecordOut&)>& body)
{
    RecordOut out;
    body(out);
    return writeFileAtomically(path, out.bytes(), true);
}

RecordNotices& recordNotices()
{
    static RecordNotices n;
    return n;
}

QString damagedFileMessage(const QString& path, const QString& copyPath)
{
    QString m = QStringLiteral("ファイル %1 が壊れているため読み込めませんでした。").arg(QDir::toNativeSeparators(path));
    if (!copyPath.isEmpty())
        m += QStringLiteral("\r元のファイルは %1 に保存してあります。").arg(QDir::toNativeSeparators(copyPath));
    return m;
}

QString unreadableFileMessage(const QString& path)
{
    return QStringLiteral("ファイル %1 を読み込めません（読み取りの権限がないか、ファイルではありません）。\r"
                          "このファイルへの保存はできません。")
        .arg(QDir::toNativeSeparators(path));
}

QString refusedOverUnreadableReason()
{
    return QStringLiteral("読み込めなかったファイルには上書きしません");
}

void noticeMessage(const QString& message)
{
    if (recordNotices().message) recordNotices().message(message);
}

QString writeFailedMessage(const QString& path, const QString& error)
{
    return QStringLiteral("ファイル %1 に書き込めませんでした。\r(%2)\rデータは保存されていません。")
        .arg(QDir::toNativeSeparators(path), error);
}
