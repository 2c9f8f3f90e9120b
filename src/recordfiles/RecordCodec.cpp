#include "RecordCodec.h"

#include "FileGuard.h"
#include "ReadCache.h"
#include "NumberReading.h"
#include "NumberText.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QSet>
#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iconv.h>
#include <limits>
#include <string_view>
#include <type_traits>
#include <sys/stat.h>
#include <unistd.h>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// A numeric token as plain ASCII without surrounding blanks and leading '+'.
template <class Ch>
bool numberChars(const Ch* tok, qsizetype n, char* buf, size_t cap, size_t& len)
{
    qsizetype b = 0, e = n;
    while (b < e && (tok[b] == Ch(' ') || tok[b] == Ch('\t'))) ++b;
    while (e > b && (tok[e - 1] == Ch(' ') || tok[e - 1] == Ch('\t'))) --e;
    if (b < e && tok[b] == Ch('+')) ++b;
    len = 0;
    for (qsizetype i = b; i < e; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Ch>>(tok[i]);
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
template <class Ch>
bool shortWhole(const Ch* tok, qsizetype n, qint32& v, bool& negative)
{
    if (n == 0 || n > 10) return false;
    qsizetype i = 0;
    negative = tok[0] == Ch('-');
    if (negative) ++i;
    if (i == n || n - i > 9) return false;
    qint32 x = 0;
    for (; i < n; ++i) {
        const auto c = static_cast<std::make_unsigned_t<Ch>>(tok[i]);
        if (c < '0' || c > '9') return false;
        x = x * 10 + static_cast<qint32>(c - '0');
    }
    v = negative ? -x : x;
    return true;
}

// The general parser of a decimal field. Only finite values are numbers:
// "nan", "inf", "infinity" (in any case, with a sign) and values beyond the
// type's range fail the read like any other text that is not a number.
template <class T, class Ch>
T parseDecimal(const Ch* tok, qsizetype n)
{
    char buf[128];
    size_t len;
    if (!numberChars(tok, n, buf, sizeof buf, len)) throw ReadFailure{};
    if (len == 0) return T(0); // an empty number field reads as 0
    T v = 0;
    auto [p, ec] = std::from_chars(buf, buf + len, v);
    if (ec != std::errc() || p != buf + len || !std::isfinite(v)) throw ReadFailure{};
    return v;
}

// A decimal of the decoded text (the general reader).
template <class T>
T readDecimal(QStringView tok)
{
    qint32 whole;
    bool negative;
    if (g_fastPath && shortWhole(tok.utf16(), tok.size(), whole, negative)) {
        // Rounded to the nearest value of T, as the general parser does.
        const T v = static_cast<T>(whole);
        return negative && whole == 0 ? -v : v;
    }
    return parseDecimal<T>(tok.utf16(), tok.size());
}

template <class Ch>
qint64 parseInteger(const Ch* tok, qsizetype n, qint64 lo, qint64 hi, bool quick)
{
    qint32 whole;
    bool negative;
    if (quick && shortWhole(tok, n, whole, negative)) {
        if (whole < lo || whole > hi) throw ReadFailure{};
        return whole;
    }
    char buf[128];
    size_t len;
    if (!numberChars(tok, n, buf, sizeof buf, len)) throw ReadFailure{};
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

} // namespace

// ---- Reading

QStringView RecordIn::next()
{
    if (m_pos >= m_end) {
        m_hitEnd = true;
        throw ReadFailure{};
    }
    const qsizetype start = m_pos;
    const qsizetype n = m_end;
    const QChar* d = m_text.constData();
    qsizetype i = start;
    while (i < n && d[i] != u'\n' && d[i] != u',') ++i;
    qsizetype end = i;
    if (i < n && d[i] == u'\n' && end > start && d[end - 1] == u'\r') --end;
    m_pos = i < n ? i + 1 : n;
    return QStringView(d + start, end - start);
}

// What the fast reader keeps beside the bytes.
//
// Where the values end: the line feeds and commas of the bytes are found a
// block at a time (16 bytes in one step), so that finding the next value
// does not wait on reading the one before.
//
// The numbers already read, by their text: the values of a month file
// repeat (counts, amounts, zeros), and a text met before is taken from here
// at the cost of one look-up. The key is the text's bytes with the line feed
// or comma that ends it (a CR before a comma is part of the text, one before
// a line feed is not) and its length; a text of up to six bytes has a key.
// One table per type, as a text may be a number of one type and not of
// another.
struct RecordIn::Fast {
    static constexpr qsizetype kBlock = 4096; // bytes indexed at a time
    qsizetype scanned = 0;                     // bytes indexed so far
    int at = 0, count = 0;                     // the stops of the last block not yet taken
    qsizetype stops[kBlock];
    bool indexNext(const char* d, qsizetype end);

    template <class T>
    struct Table {
        std::array<quint64, 256> key{}; // 0: empty (no key is 0: its ending byte is not)
        std::array<T, 256> value{};
    };
    Table<qint16> i16;
    Table<qint32> i32;
    Table<float> f32;
    Table<double> f64;
    template <class T>
    Table<T>& of()
    {
        if constexpr (std::is_same_v<T, qint16>) return i16;
        else if constexpr (std::is_same_v<T, qint32>) return i32;
        else if constexpr (std::is_same_v<T, float>) return f32;
        else return f64;
    }
};

namespace {

// The positions of the line feeds and commas in d[from, to) into out (which
// has room for to - from); their number.
int findStops(const char* d, qsizetype from, qsizetype to, qsizetype* out)
{
    int n = 0;
    qsizetype i = from;
#if defined(__SSE2__)
    // 64 bytes at a time: one bit a byte.
    const __m128i lf = _mm_set1_epi8('\n'), comma = _mm_set1_epi8(',');
    for (; i + 64 <= to; i += 64) {
        quint64 m = 0;
        for (int k = 0; k < 4; ++k) {
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i + 16 * k));
            const __m128i hits = _mm_or_si128(_mm_cmpeq_epi8(c, lf), _mm_cmpeq_epi8(c, comma));
            m |= static_cast<quint64>(static_cast<unsigned>(_mm_movemask_epi8(hits))) << (16 * k);
        }
        for (; m; m &= m - 1) out[n++] = i + std::countr_zero(m);
    }
#endif
    for (; i < to; ++i)
        if (d[i] == '\n' || d[i] == ',') out[n++] = i;
    return n;
}

} // namespace

RecordIn::RecordIn(QString text) : m_text(std::move(text)), m_end(m_text.size()) {}

RecordIn::RecordIn(QByteArray utf8, qsizetype begin)
    : m_bytes(std::move(utf8)), m_data(m_bytes.constData()), m_utf8(true), m_pos(begin), m_begin(begin),
      m_end(m_bytes.size()), m_fast(std::make_unique<Fast>())
{
    m_fast->scanned = begin;
}

RecordIn::~RecordIn() = default;

// The stops of the next block that has any; false at the end of the bytes.
bool RecordIn::Fast::indexNext(const char* d, qsizetype end)
{
    do {
        if (scanned >= end) return false;
        const qsizetype to = std::min(end, scanned + kBlock);
        count = findStops(d, scanned, to, stops);
        at = 0;
        scanned = to;
    } while (count == 0);
    return true;
}

inline qsizetype RecordIn::nextStop()
{
    Fast& f = *m_fast;
    if (f.at == f.count && !f.indexNext(m_data, m_end)) return m_end;
    return f.stops[f.at++];
}

std::string_view RecordIn::nextBytes()
{
    if (m_pos >= m_end) {
        m_hitEnd = true;
        throw ReadFailure{};
    }
    const qsizetype start = m_pos;
    const qsizetype stop = nextStop();
    qsizetype end = stop;
    if (stop < m_end && m_data[stop] == '\n' && end > start && m_data[end - 1] == '\r') --end;
    m_pos = stop < m_end ? stop + 1 : m_end;
    return std::string_view(m_data + start, static_cast<size_t>(end - start));
}

// A number of the bytes: plainly written, read on the bytes; else the
// general parser.
template <class T>
T RecordIn::parsedNumber(std::string_view t)
{
    const auto n = static_cast<qsizetype>(t.size());
    if constexpr (std::is_floating_point_v<T>) {
        T v;
        if (numbertext::readPlain(t, v)) return v;
        return parseDecimal<T>(t.data(), n);
    } else {
        constexpr qint64 lo = std::numeric_limits<T>::min(), hi = std::numeric_limits<T>::max();
        qint64 v;
        if (numbertext::readPlain(t, v)) {
            if (v < lo || v > hi) throw ReadFailure{};
            return static_cast<T>(v);
        }
        return static_cast<T>(parseInteger(t.data(), n, lo, hi, false));
    }
}

template <class T>
T RecordIn::number()
{
    const qsizetype start = m_pos;
    if (m_end - start >= 8) {
        const qsizetype stop = nextStop();
        const qsizetype length = stop - start; // bytes before the line feed or comma
        if (length <= 6) {
            quint64 w;
            std::memcpy(&w, m_data + start, 8);
            const quint64 key = (w & ((quint64(1) << (8 * (length + 1))) - 1)) | (quint64(length) << 56);
            auto& t = m_fast->of<T>();
            const auto h = static_cast<unsigned>((key * 0x9E3779B97F4A7C15ULL) >> 56);
            m_pos = stop + 1;
            if (t.key[h] == key) return t.value[h];
            const bool cr = length > 0 && m_data[stop - 1] == '\r' && m_data[stop] == '\n';
            const T v = parsedNumber<T>(std::string_view(m_data + start, static_cast<size_t>(length - cr)));
            t.key[h] = key;
            t.value[h] = v;
            return v;
        }
        // Longer: as nextBytes, with the stop already found.
        qsizetype end = stop;
        if (stop < m_end && m_data[stop] == '\n' && m_data[end - 1] == '\r') --end;
        m_pos = stop < m_end ? stop + 1 : m_end;
        return parsedNumber<T>(std::string_view(m_data + start, static_cast<size_t>(end - start)));
    }
    return parsedNumber<T>(nextBytes());
}

qint16 RecordIn::i16()
{
    if (m_utf8) return number<qint16>();
    const QStringView t = next();
    return static_cast<qint16>(parseInteger(t.utf16(), t.size(), -32768, 32767, g_fastPath));
}
qint32 RecordIn::i32()
{
    if (m_utf8) return number<qint32>();
    const QStringView t = next();
    return static_cast<qint32>(parseInteger(t.utf16(), t.size(), std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max(), g_fastPath));
}
float RecordIn::f32() { return m_utf8 ? number<float>() : readDecimal<float>(next()); }
double RecordIn::f64() { return m_utf8 ? number<double>() : readDecimal<double>(next()); }
QString RecordIn::text()
{
    if (m_utf8) {
        const std::string_view t = nextBytes();
        return QString::fromUtf8(t.data(), static_cast<qsizetype>(t.size()));
    }
    return next().toString();
}

// ---- Writing

void RecordOut::grow(qsizetype n)
{
    m_bytes.resize(std::max<qsizetype>({m_size + n, 2 * m_bytes.size(), 4096}));
}

const QByteArray& RecordOut::bytes() const
{
    if (m_bytes.size() != m_size) m_bytes.resize(m_size);
    return m_bytes;
}

void RecordOut::i16(qint16 v)
{
    char* p = room(16);
    p = std::to_chars(p, p + 14, v).ptr;
    *p++ = '\r';
    *p++ = '\n';
    done(p);
}
void RecordOut::i32(qint32 v)
{
    char* p = room(16);
    p = std::to_chars(p, p + 14, v).ptr;
    *p++ = '\r';
    *p++ = '\n';
    done(p);
}
// The texts of the numbers written before, by their bits: the values of a
// month file repeat, and a value met before costs a copy of its text.
struct RecordOut::Memo {
    struct Entry {
        quint64 bits = 0;
        int length = 0; // 0: empty
        char text[24];  // the number and its CR LF
    };
    std::array<Entry, 256> f32, f64;
};

RecordOut::RecordOut() = default;
RecordOut::~RecordOut() = default;

template <class T>
void RecordOut::decimal(T v)
{
    char* p = room(numbertext::kMaxLength + 8);
    if (!m_memo) m_memo = std::make_unique<Memo>();
    quint64 bits;
    if constexpr (std::is_same_v<T, float>)
        bits = std::bit_cast<quint32>(v);
    else
        bits = std::bit_cast<quint64>(v);
    auto& e = (std::is_same_v<T, float> ? m_memo->f32 : m_memo->f64)[(bits * 0x9E3779B97F4A7C15ULL) >> 56];
    if (e.bits == bits && e.length > 0) {
        std::memcpy(p, e.text, sizeof e.text);
        done(p + e.length);
        return;
    }
    char* q = numbertext::write(p, v);
    *q++ = '\r';
    *q++ = '\n';
    const auto length = static_cast<int>(q - p);
    if (length <= static_cast<int>(sizeof e.text) && std::isfinite(v)) {
        e.bits = bits;
        e.length = length;
        std::memcpy(e.text, p, static_cast<size_t>(length));
    }
    done(q);
}

void RecordOut::f32(float v) { decimal(v); }
void RecordOut::f64(double v) { decimal(v); }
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
    char* p = room(u.size() + 2);
    std::memcpy(p, u.constData(), static_cast<size_t>(u.size()));
    p += u.size();
    *p++ = '\r';
    *p++ = '\n';
    done(p);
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

namespace {

// What a look over a file's bytes tells of it, as decodeRecordBytes decides.
struct Utf8Look {
    bool valid = true;      // well-formed UTF-8 throughout
    bool middle = false;    // a character in U+0080..U+07FF
    bool high = false;      // a character at or above U+0800
    qsizetype begin = 0;    // where the values begin (after byte-order marks)
};

bool isBom(const QByteArray& b, qsizetype at)
{
    return b.size() - at >= 3 && static_cast<uchar>(b[at]) == 0xEF && static_cast<uchar>(b[at + 1]) == 0xBB &&
           static_cast<uchar>(b[at + 2]) == 0xBF;
}

// The decoder drops a byte-order mark at the start and decodeRecordBytes a
// second one; the classes of the characters are seen after the first.
Utf8Look lookAtUtf8(const QByteArray& bytes)
{
    Utf8Look look;
    const auto* d = reinterpret_cast<const uchar*>(bytes.constData());
    const qsizetype n = bytes.size();
    qsizetype i = isBom(bytes, 0) ? 3 : 0;
    const qsizetype first = i;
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
    look.begin = isBom(bytes, first) ? first + 3 : first;
    return look;
}

} // namespace

ReadStatus readRecordBytes(const QByteArray& bytes, const std::function<void(RecordIn&)>& body)
{
    // Files of UTF-8 alone (all the program writes) are read on their bytes;
    // anything decodeRecordBytes might read as CP932 goes the general way.
    const Utf8Look look = g_fastPath ? lookAtUtf8(bytes) : Utf8Look{false};
    const bool fast = look.valid && !(look.middle && !look.high);
    RecordIn in = fast ? RecordIn(bytes, look.begin) : RecordIn(decodeRecordBytes(bytes));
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

bool writeRecordFile(const QString& path, const std::function<void(RecordOut&)>& body)
{
    RecordOut out;
    body(out);
    return writeFileAtomically(path, out.bytes(), true);
}
