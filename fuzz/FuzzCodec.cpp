// libFuzzer target of the record codec alone. The input is a small program
// of field types followed by the file bytes: input[0] gives the program's
// length (1..16), the next bytes are the types read in turn (i16, i32, f32,
// f64, text, a row check, the start of the trailing blocks), the rest is the
// file. Every value read must come back unchanged through RecordOut, and
// the values the reader takes as texts must be the file's decoded text cut
// at its line ends and commas.
#include "RecordCodec.h"

#include <QStringDecoder>
#include <QStringList>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <type_traits>
#include <utility>

namespace {

template <class T>
bool same(T a, T b)
{
    if constexpr (std::is_floating_point_v<T>) {
        if (std::isnan(a) || std::isnan(b)) return std::isnan(a) && std::isnan(b);
        return a == b && std::signbit(a) == std::signbit(b);
    } else {
        return a == b;
    }
}

template <class T>
void roundTrip(const T& v)
{
    RecordOut out;
    out.put(v);
    T back{};
    const ReadStatus st = readRecordBytes(out.bytes(), [&](RecordIn& in) { in.get(back); });
    T expected = v;
    if constexpr (std::is_same_v<T, QString>) {
        expected.replace(QChar(u'\r'), QChar(u' '));
    }
    if (st != ReadStatus::Ok || !same(back, expected)) {
        std::fprintf(stderr, "value does not survive a write and a read\n");
        std::abort();
    }
}

// Runs the program over the bytes; every value read must survive a write
// and a read.
void run(const uint8_t* prog, size_t progLen, const QByteArray& bytes)
{
    readRecordBytes(bytes, [&](RecordIn& in) {
        qint64 lastCount = 0;
        for (size_t step = 0; !in.atEnd() && step < 1000000; ++step) {
            switch (prog[step % progLen] % 7) {
            case 0: { qint16 v; in.get(v); roundTrip(v); lastCount = v; break; }
            case 1: { qint32 v; in.get(v); roundTrip(v); lastCount = v; break; }
            case 2: { float v; in.get(v); roundTrip(v); break; }
            case 3: { double v; in.get(v); roundTrip(v); break; }
            case 4: { QString v; in.get(v); roundTrip(v); break; }
            case 5: in.row(lastCount, 300); break;
            case 6: in.trailing(); break;
            }
        }
    });
}

// Every value of the file read as a text is the decoded file's text up to
// the next line feed or comma (a CR before the line feed dropped). A value
// the file's end cuts (no line feed after it, or a comma as the last
// character) is not read: the file is damaged.
void checkTexts(const QByteArray& bytes)
{
    QStringList got;
    const ReadStatus st = readRecordBytes(bytes, [&](RecordIn& in) {
        while (!in.atEnd()) got << in.text();
    });
    // A file with the program's UTF-8 mark that is no UTF-8 is damaged.
    if (bytes.startsWith("\xEF\xBB\xBF")) {
        // Stateless: a sequence the file's end cuts is an error, not a wait for more.
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = utf8.decode(bytes); // decodes only when taken as a text
        if (utf8.hasError()) {
            if (st != ReadStatus::Damaged) {
                std::fprintf(stderr, "a marked file that is no UTF-8 reads\n");
                std::abort();
            }
            return;
        }
    }
    const QString text = decodeRecordBytes(bytes);
    QStringList expected;
    bool cut = false;
    for (qsizetype i = 0; i < text.size();) {
        qsizetype j = i;
        while (j < text.size() && text[j] != u'\n' && text[j] != u',') ++j;
        if (j == text.size() || (text[j] == u',' && j + 1 == text.size())) {
            cut = true;
            break;
        }
        qsizetype end = j;
        if (text[j] == u'\n' && end > i && text[end - 1] == u'\r') --end;
        expected << text.mid(i, end - i);
        i = j + 1;
    }
    if (got != expected) {
        std::fprintf(stderr, "the reader's texts are not the decoded file's\n");
        std::abort();
    }
    if (st != (cut ? ReadStatus::Damaged : ReadStatus::Ok)) {
        std::fprintf(stderr, cut ? "a file cut inside a value reads whole\n" : "a whole file reads as damaged\n");
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) return 0;
    const size_t progLen = std::min<size_t>(data[0] % 16 + 1, size - 1);
    const uint8_t* prog = data + 1;
    const QByteArray bytes(reinterpret_cast<const char*>(data + 1 + progLen),
                           static_cast<qsizetype>(size - 1 - progLen));
    run(prog, progLen, bytes);
    checkTexts(bytes);
    return 0;
}
