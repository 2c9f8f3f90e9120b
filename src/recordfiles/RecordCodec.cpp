#include "RecordCodec.h"

#include "FileGuard.h"
#include "SystemReason.h"
#include "state/BlockPool.h"
#include "state/ReadBuffer.h"
#include "ReadCache.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QScopeGuard>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <limits>
#include <string_view>
#include <type_traits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A number's text without the blanks around it and a leading '+'; false
// for a text too long to be one.
bool numberText(std::string_view t, const char*& b, const char*& e)
{
    b = t.data();
    e = t.data() + t.size();
    while (b < e && (*b == ' ' || *b == '\t')) ++b;
    while (e > b && (e[-1] == ' ' || e[-1] == '\t')) --e;
    if (b < e && *b == '+') ++b;
    return e - b <= 127;
}

constexpr double kPow10[] = {1, 10, 100};

// Most decimals of the month files are short: counts, halves and quarters,
// yen with sen, whole yen. They are written without std::to_chars (which the month
// file's write budget cannot afford for each of them) and to the same
// result (their reading takes the quick way in RecordIn):
//
// Writing a value that is c / 10^p exactly as a decimal (p = 0..2, the
// smallest such, so c ends in a nonzero digit when p > 0) below 10000: no
// decimal of fewer digits lies within half a unit of the value's last
// place, so c's digits are the shortest that read back to it, and the
// fixed form is shorter than the scientific one: std::to_chars writes
// [-]c with the point p digits from the right. nullptr for any other value.
// A whole number of 10000 and above, below the point where T holds every
// whole number (2^24 for a float; 10^15 for a double, well inside 2^53):
// the whole numbers around it lie one apart or closer, so no decimal of
// fewer significant digits reads back to it, and its digits without their
// trailing zeros are the shortest. std::to_chars writes them fixed, as the
// whole number, unless the scientific form (those digits, a point after
// the first when there are more, "e+XX") is shorter: nullptr then.
template <class T>
char* writeWholeDecimal(char* out, T v, double a)
{
    constexpr double limit = sizeof(T) == 4 ? 16777216.0 : 1e15;
    if (!(a < limit) || a != std::floor(a)) return nullptr;
    char digits[24];
    const int d = static_cast<int>(std::to_chars(digits, digits + sizeof digits, static_cast<quint64>(a)).ptr - digits);
    int m = d;
    while (m > 1 && digits[m - 1] == '0') --m;
    if (d > m + (m > 1 ? 1 : 0) + 4) return nullptr;
    char* o = out;
    if (std::signbit(v)) *o++ = '-';
    std::memcpy(o, digits, static_cast<size_t>(d));
    return o + d;
}

template <class T>
char* writeShortDecimal(char* out, T v)
{
    const double a = std::fabs(static_cast<double>(v));
    if (a >= 10000) return writeWholeDecimal(out, v, a);
    if (!(a < 10000)) return nullptr; // NaN
    for (int p = 0; p <= 2; ++p) {
        const double x = a * kPow10[p];
        if (x != std::floor(x) || x / kPow10[p] != a) continue;
        const auto c = static_cast<quint32>(x);
        const auto scale = static_cast<quint32>(kPow10[p]);
        if (p > 0 && c % 10 == 0) return nullptr; // a rounding of a * 10^p misled
        char* o = out;
        if (std::signbit(v)) *o++ = '-';
        o = std::to_chars(o, o + 8, c / scale).ptr;
        if (p > 0) {
            *o++ = '.';
            const quint32 fraction = c % scale;
            if (p == 2 && fraction < 10) *o++ = '0';
            o = std::to_chars(o, o + 2, fraction).ptr;
        }
        return o;
    }
    return nullptr;
}

// A decimal field. Only finite values are numbers: "nan", "inf",
// "infinity" (in any case, with a sign) and values beyond the type's range
// fail the read like any other text that is not a number. An empty field
// reads as 0.
template <class T>
T readDecimal(std::string_view t)
{
    const char *b, *e;
    if (!numberText(t, b, e)) throw ReadFailure{};
    if (b == e) return T(0);
    T v = 0;
    const auto [p, ec] = std::from_chars(b, e, v);
    if (ec != std::errc() || p != e || !std::isfinite(v)) throw ReadFailure{};
    return v;
}

// A whole-number field of type T. A number written with a fraction or an
// exponent is rounded half to even; a value beyond T fails the read. An
// empty field reads as 0.
template <class T>
T readWhole(std::string_view t)
{
    constexpr qint64 lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
    const char *b, *e;
    if (!numberText(t, b, e)) throw ReadFailure{};
    if (b == e) return T(0);
    qint64 v = 0;
    const auto [p, ec] = std::from_chars(b, e, v);
    if (ec == std::errc() && p == e) {
        if (v < lo || v > hi) throw ReadFailure{};
        return static_cast<T>(v);
    }
    double d = 0;
    const auto [p2, ec2] = std::from_chars(b, e, d);
    if (ec2 != std::errc() || p2 != e || !std::isfinite(d)) throw ReadFailure{};
    d = std::nearbyint(d);
    if (d < static_cast<double>(lo) || d > static_cast<double>(hi)) throw ReadFailure{};
    return static_cast<T>(d);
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

} // namespace

// ---- Reading

RecordIn::RecordIn(QByteArray utf8, qsizetype begin)
    : m_bytes(std::move(utf8)), m_data(m_bytes.constData()), m_pos(begin), m_begin(begin), m_end(m_bytes.size())
{
}

std::string_view RecordIn::next()
{
    if (m_pos >= m_end) {
        m_hitEnd = true;
        throw ReadFailure{};
    }
    const char* d = m_data;
    const qsizetype start = m_pos;
    qsizetype i = start;
    while (i < m_end && d[i] != '\n' && d[i] != ',') ++i;
    // The file ends inside this value: it was cut (or lacks its last line end).
    if (i == m_end || (d[i] == ',' && i + 1 == m_end)) throw ReadFailure{};
    qsizetype end = i;
    if (i < m_end && d[i] == '\n' && end > start && d[end - 1] == '\r') --end;
    m_pos = i + 1;
    return std::string_view(d + start, static_cast<size_t>(end - start));
}

template <class T>
T RecordIn::wholeText()
{
    return readWhole<T>(next());
}
template <class T>
T RecordIn::decimalText()
{
    return readDecimal<T>(next());
}
template qint16 RecordIn::wholeText<qint16>();
template qint32 RecordIn::wholeText<qint32>();
template float RecordIn::decimalText<float>();
template double RecordIn::decimalText<double>();
namespace {

// UTF-8 bytes as text, a U+FEFF at their start kept (QString::fromUtf8 skips
// it as a byte-order mark, but inside a file it is a value's own character).
QString utf8Text(const char* d, qsizetype n)
{
    if (n >= 3 && static_cast<uchar>(d[0]) == 0xEF && static_cast<uchar>(d[1]) == 0xBB &&
        static_cast<uchar>(d[2]) == 0xBF) {
        QStringDecoder keep(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                      QStringDecoder::Flag::ConvertInitialBom);
        return keep.decode(QByteArrayView(d, n));
    }
    return QString::fromUtf8(d, n);
}

} // namespace

QString RecordIn::text()
{
    const std::string_view t = next();
    return utf8Text(t.data(), static_cast<qsizetype>(t.size()));
}

// ---- Writing

void RecordOut::grow(qsizetype n)
{
    m_bytes.resize(std::max<qsizetype>({m_size + n, 2 * m_bytes.size(), 4096}));
}

const QByteArray& RecordOut::bytes() const
{
    if (m_finished) return m_bytes;
    m_finished = true;
    m_bytes.resize(m_size);
    if (m_nonAscii)
        std::memcpy(m_bytes.data(), "\xEF\xBB\xBF", kMarkRoom);
    else
        m_bytes.remove(0, kMarkRoom); // only moves the array's start
    return m_bytes;
}

template <class T>
void RecordOut::number(T v)
{
    constexpr int room = 64; // the longest number text and its CR LF
    char* p = this->room(room);
    char* shortEnd = nullptr;
    if constexpr (std::is_floating_point_v<T>) shortEnd = writeShortDecimal(p, v);
    p = shortEnd ? shortEnd : std::to_chars(p, p + room - 2, v).ptr;
    *p++ = '\r';
    *p++ = '\n';
    done(p);
}

void RecordOut::i16(qint16 v) { number(v); }
void RecordOut::i32(qint32 v) { number(v); }
void RecordOut::f32(float v) { number(v); }
void RecordOut::f64(double v) { number(v); }

void RecordOut::text(const QString& v)
{
    QString t;
    const QString* plain = &v;
    if (v.contains(u',') || v.contains(u'\r') || v.contains(u'\n')) {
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
        plain = &t;
    }
    const QByteArray u = plain->toUtf8();
    // UTF-8 is as long as UTF-16 for ASCII alone.
    if (u.size() != plain->size()) m_nonAscii = true;
    char* p = room(u.size() + 2);
    std::memcpy(p, u.constData(), static_cast<size_t>(u.size()));
    p += u.size();
    *p++ = '\r';
    *p++ = '\n';
    done(p);
}

namespace {

bool isBom(const QByteArray& b, qsizetype at)
{
    return b.size() - at >= 3 && static_cast<uchar>(b[at]) == 0xEF && static_cast<uchar>(b[at + 1]) == 0xBB &&
           static_cast<uchar>(b[at + 2]) == 0xBF;
}

} // namespace

namespace {

// What a look over a file's bytes tells of it, as decodeRecordBytes decides.
struct Utf8Look {
    bool marked = false;    // begins with the UTF-8 mark (the program's own)
    bool valid = true;      // well-formed UTF-8 throughout
    bool middle = false;    // a character in U+0080..U+07FF
    bool high = false;      // a character at or above U+0800
    qsizetype begin = 0;    // where the values begin (after the mark)
};

// The characters are classed after the mark; a second mark is the first
// value's own U+FEFF.
Utf8Look lookAtUtf8(const QByteArray& bytes)
{
    Utf8Look look;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    look.marked = isBom(bytes, 0);
    look.begin = look.marked ? 3 : 0;
    qsizetype i = look.begin;
    while (i < n) {
        // ASCII bytes 32 at a time, then one by one up to the next other byte.
        if (i + 32 <= n) {
            quint64 w[4];
            std::memcpy(w, d + i, 32);
            if (((w[0] | w[1] | w[2] | w[3]) & 0x8080808080808080ULL) == 0) {
                i += 32;
                continue;
            }
        }
        while (i < n && d[i] < 0x80) ++i;
        if (i == n) break;
        const uchar c = d[i];
        int more;
        uchar lo = 0x80, hi = 0xBF; // the range of the second byte
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            look.middle = true;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            if (c == 0xE0) lo = 0xA0;      // no overlong form
            else if (c == 0xED) hi = 0x9F; // no surrogate
            look.high = true;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            if (c == 0xF0) lo = 0x90;      // no overlong form
            else if (c == 0xF4) hi = 0x8F; // nothing above U+10FFFF
            look.high = true;
        } else {
            look.valid = false;
            return look;
        }
        if (n - i <= more || d[i + 1] < lo || d[i + 1] > hi) {
            look.valid = false;
            return look;
        }
        for (int k = 2; k <= more; ++k)
            if ((d[i + k] & 0xC0) != 0x80) {
                look.valid = false;
                return look;
            }
        i += more + 1;
    }
    return look;
}

// How a file's bytes are taken, decided once for the file (see
// decodeRecordBytes): UTF-8 from `begin` on, CP932 (decoded into `text`),
// or damaged.
struct RecordBytesKind {
    enum { Utf8, Cp932, Damaged } kind = Utf8;
    qsizetype begin = 0;
    QString text;
};

RecordBytesKind classifyRecordBytes(const QByteArray& bytes)
{
    const Utf8Look look = lookAtUtf8(bytes);
    // A marked file is the program's own: UTF-8, or damaged (EF BB is no
    // CP932 text).
    if (look.marked) return look.valid ? RecordBytesKind{RecordBytesKind::Utf8, look.begin, {}}
                                       : RecordBytesKind{RecordBytesKind::Damaged, 0, {}};
    if (!look.valid) return {RecordBytesKind::Cp932, 0, decodeCp932(bytes)};
    if (look.middle && !look.high) {
        bool cp932 = false;
        QString legacy = decodeCp932(bytes, &cp932);
        if (cp932) return {RecordBytesKind::Cp932, 0, std::move(legacy)};
    }
    return {RecordBytesKind::Utf8, 0, {}};
}

} // namespace

QString decodeRecordBytes(const QByteArray& bytes)
{
    RecordBytesKind k = classifyRecordBytes(bytes);
    switch (k.kind) {
    case RecordBytesKind::Utf8: return utf8Text(bytes.constData() + k.begin, bytes.size() - k.begin);
    case RecordBytesKind::Cp932: return std::move(k.text);
    case RecordBytesKind::Damaged: break;
    }
    return QString();
}

ReadStatus readRecordBytes(const QByteArray& bytes, const std::function<void(RecordIn&)>& body)
{
    // Files of UTF-8 (all the program writes) are read on their own bytes;
    // a file of the earlier program on its decoded text.
    RecordBytesKind k = classifyRecordBytes(bytes);
    if (k.kind == RecordBytesKind::Damaged) return ReadStatus::Damaged;
    RecordIn in = k.kind == RecordBytesKind::Utf8 ? RecordIn(bytes, k.begin) : RecordIn(k.text.toUtf8(), 0);
    try {
        body(in);
    } catch (const ReadFailure&) {
        return in.endedAtBlock() ? ReadStatus::Ok : ReadStatus::Damaged;
    }
    return ReadStatus::Ok;
}

namespace {

// A file open for reading by its descriptor, which keeps the system's error
// of a read that failed (QFile keeps only that one failed).
class FileReading : public QIODevice {
public:
    explicit FileReading(int fd) : m_fd(fd) { open(QIODevice::ReadOnly | QIODevice::Unbuffered); }
    ~FileReading() override;
    qint64 size() const override;
    // The error of the read that failed (0: none failed).
    int error() const { return m_error; }

protected:
    qint64 readData(char* data, qint64 max) override;
    qint64 writeData(const char* data, qint64 size) override;

private:
    int m_fd;
    int m_error = 0;
};

FileReading::~FileReading() { ::close(m_fd); }

qint64 FileReading::size() const
{
    struct stat st;
    return ::fstat(m_fd, &st) == 0 ? qint64(st.st_size) : 0;
}

qint64 FileReading::readData(char* data, qint64 max)
{
    ssize_t n;
    do {
        n = ::read(m_fd, data, size_t(max));
    } while (n < 0 && errno == EINTR);
    if (n < 0) m_error = errno;
    return n;
}

// Never written.
qint64 FileReading::writeData(const char*, qint64) { return -1; }

// Opens the plain file at `path` for reading, looked up as `look` (with its
// error `lookError`): null, with why it cannot be read in `why` (the
// system's reason, or what stands there), when it cannot.
std::unique_ptr<FileReading> openToRead(const QString& path, PathLookup look, int lookError, QString& why)
{
    // Only a plain file is read: a folder (or a pipe, a device) in its place
    // is reported, never opened nor waited on.
    auto notAFile = [&why](const struct stat& st) {
        why = S_ISDIR(st.st_mode) ? QStringLiteral("フォルダです") : QStringLiteral("ファイルではありません");
    };
    if (look != PathLookup::There) {
        // "No such file" from a name that is there: a link leading nowhere.
        why = lookError == ENOENT ? QStringLiteral("リンク先がありません") : systemReason(lookError);
        return nullptr;
    }
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::fstatat(AT_FDCWD, name.constData(), &st, 0) != 0) {
        why = systemReason(errno);
        return nullptr;
    }
    if (!S_ISREG(st.st_mode)) {
        notAFile(st);
        return nullptr;
    }
    const int fd = ::openat(AT_FDCWD, name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        why = systemReason(errno);
        return nullptr;
    }
    struct stat opened;
    if (::fstat(fd, &opened) != 0) why = systemReason(errno);
    else if (!S_ISREG(opened.st_mode)) notAFile(opened);
    if (!why.isEmpty()) {
        ::close(fd);
        return nullptr;
    }
    return std::make_unique<FileReading>(fd);
}

} // namespace

ReadStatus readRecordFile(const QString& path, const std::function<void(RecordIn&)>& body)
{
    if (path.isEmpty()) return ReadStatus::Missing;
    int lookError = 0;
    const PathLookup look = lookUpPath(path, &lookError);
    ReadBuffer& shared = readBuffer();
    ReadBuffer* const buffer = shared.inUse ? nullptr : &shared;
    if (buffer) buffer->inUse = true;
    const auto done = qScopeGuard([buffer] {
        if (!buffer) return;
        buffer->inUse = false;
        // The sanitizer sees a use of the bytes after the read.
        if (LUMORA_WATCHED_MEMORY) buffer->release();
    });
    QByteArray bytes;
    if (look == PathLookup::Missing) {
        clearUnreadable(path);
        forgetDamagedFile(path);
        return ReadStatus::Missing;
    }
    // A path that could not be looked up, opened or read is told with the
    // reason.
    QString why;
    if (std::unique_ptr<FileReading> f = openToRead(path, look, lookError, why)) {
        bytes = readWholeFile(*f, buffer);
        if (f->error() != 0) why = systemReason(f->error());
    }
    if (!why.isEmpty()) {
        markUnreadable(path, why);
        forgetDamagedFile(path);
        if (recordNotices().unreadable) recordNotices().unreadable(path);
        return ReadStatus::Unreadable;
    }
    clearUnreadable(path);
    const ReadStatus st = readRecordBytes(bytes, body);
    if (st == ReadStatus::Damaged) {
        const QString copy = keepDamagedCopy(path, bytes);
        if (recordNotices().damaged) recordNotices().damaged(path, copy);
    } else {
        forgetDamagedFile(path);
    }
    return st;
}


namespace {

// The bytes taken by recordBytesOf while it runs its writes (none outside).
thread_local std::vector<QByteArray>* t_takenBytes = nullptr;

} // namespace

bool writeRecordFile(const QString& path, const std::function<void(RecordOut&)>& body)
{
    RecordOut out;
    body(out);
    if (t_takenBytes) {
        t_takenBytes->push_back(out.bytes());
        return true;
    }
    return writeRecordBytes(path, out.bytes());
}

std::vector<QByteArray> recordBytesOf(const std::function<bool()>& writes)
{
    std::vector<QByteArray> taken;
    std::vector<QByteArray>* const outer = t_takenBytes;
    t_takenBytes = &taken;
    const auto restore = qScopeGuard([outer] { t_takenBytes = outer; });
    (void)writes();
    return taken;
}
