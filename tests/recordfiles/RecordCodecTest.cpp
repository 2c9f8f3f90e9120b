#include "Paths.h"
#include "RecordCodec.h"
#include "RecordLayout.h"
#include "StoreSettingsFiles.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <random>
#include <string>
#include <limits>
#include <cstring>
#include <unistd.h>

namespace {

struct Values {
    qint16 a = 0;
    qint32 b = 0;
    float c = 0;
    double d = 0;
    QString e;
};

void writeValues(RecordOut& o, const Values& v)
{
    o.put(v.a);
    o.put(v.b);
    o.put(v.c);
    o.put(v.d);
    o.put(v.e);
}

Values readValues(RecordIn& in)
{
    Values v;
    in.get(v.a);
    in.get(v.b);
    in.get(v.c);
    in.get(v.d);
    in.get(v.e);
    return v;
}

} // namespace

TEST(RecordCodec, EveryTypeRoundTripsExactly)
{
    const Values cases[] = {
        {0, 0, 0.0f, 0.0, ""},
        {-32768, std::numeric_limits<qint32>::min(), 0.1f, 0.1, "源氏名 ｱｲｳ"},
        {32767, std::numeric_limits<qint32>::max(), 3.4028235e38f, 1.7976931348623157e308, "a b"},
        {-1, -1, -1.0e-38f, 5e-324, "  leading blanks"},
        {12, 123456, 1234.5678f, 1234.5678901234567, "x"},
    };
    for (const Values& v : cases) {
        RecordOut o;
        writeValues(o, v);
        Values back;
        EXPECT_EQ(readRecordBytes(o.bytes(), [&](RecordIn& in) { back = readValues(in); }), ReadStatus::Ok);
        EXPECT_EQ(back.a, v.a);
        EXPECT_EQ(back.b, v.b);
        EXPECT_EQ(std::memcmp(&back.c, &v.c, sizeof v.c), 0) << v.c;
        EXPECT_EQ(std::memcmp(&back.d, &v.d, sizeof v.d), 0) << v.d;
        EXPECT_EQ(back.e, v.e);
    }
}

TEST(RecordCodec, ValuesAreLinesEndedByCrLf)
{
    RecordOut o;
    o.i16(5);
    o.text("");
    o.f32(0.5f);
    EXPECT_EQ(o.bytes(), QByteArray("5\r\n\r\n0.5\r\n"));
}

TEST(RecordCodec, TextWriterNeverWritesCommaOrLineBreak)
{
    RecordOut o;
    o.text("a,b\r\nc\nd,");
    o.i16(7);
    qint16 n = 0;
    QString t;
    readRecordBytes(o.bytes(), [&](RecordIn& in) {
        t = in.text();
        n = in.i16();
    });
    EXPECT_EQ(t, "ab c d");
    EXPECT_EQ(n, 7);
}

TEST(RecordCodec, ReadingFollowsTheOldRules)
{
    // A comma ends a text; LF alone ends a line; numbers may carry blanks.
    QString a, b;
    qint16 x = 0;
    double y = 0;
    qint32 z = 0;
    auto st = readRecordBytes("abc,def\n 12 \r\n+2.5\r\n2.5\r\n", [&](RecordIn& in) {
        a = in.text();
        b = in.text();
        x = in.i16();
        y = in.f64();
        z = in.i32();
    });
    EXPECT_EQ(st, ReadStatus::Ok);
    EXPECT_EQ(a, "abc");
    EXPECT_EQ(b, "def");
    EXPECT_EQ(x, 12);
    EXPECT_EQ(y, 2.5);
    EXPECT_EQ(z, 2); // a fraction in an integer field rounds half to even
}

TEST(RecordCodec, FailuresBeforeAndAfterTheTrailingBlocks)
{
    struct Case {
        QByteArray bytes;
        ReadStatus status;
        int valuesRead;
    };
    // One value, then a trailing block of two values and one of one.
    const Case cases[] = {
        {"1\r\n2\r\n3\r\n4\r\n", ReadStatus::Ok, 4},
        {"1\r\n", ReadStatus::Ok, 1},              // ends where the first block begins
        {"1\r\n2\r\n3\r\n", ReadStatus::Ok, 3},      // ends where the second begins
        {"1\n2\n3\n", ReadStatus::Ok, 3},            // LF alone ends a line too
        {"1\r\n2\r\n", ReadStatus::Damaged, 2},       // cut inside a block
        {"1\r\n2\r\n3", ReadStatus::Damaged, 2},      // cut before the line end
        {"1\r\n2\r\n3\r\n4\r", ReadStatus::Damaged, 3}, // cut between CR and LF
        {"1\r\n2\r\n3\r\n12", ReadStatus::Damaged, 3},   // cut inside the last value (1234)
        {"1\r\n2\r\n3\r\n4,", ReadStatus::Damaged, 3},   // cut after a comma
        {"1\r\nx\r\n", ReadStatus::Damaged, 1},       // garbled value in a block
        {"1\r\n2\r\n3\r\n4x\r\n", ReadStatus::Damaged, 3},
        {QByteArray("1\r\n2\r\n3\r\n\0\0\0\0", 13), ReadStatus::Damaged, 3}, // NUL tail
        {"x\r\n2\r\n3\r\n", ReadStatus::Damaged, 0},
        {"70000\r\n2\r\n3\r\n", ReadStatus::Damaged, 0}, // out of int16
        {"", ReadStatus::Damaged, 0},                 // ends before the trailing blocks
    };
    for (const Case& c : cases) {
        int read = 0;
        auto st = readRecordBytes(c.bytes, [&](RecordIn& in) {
            in.i16();
            ++read;
            in.trailing();
            in.i16();
            ++read;
            in.i16();
            ++read;
            in.trailing();
            in.i16();
            ++read;
        });
        EXPECT_EQ(st, c.status) << c.bytes.constData();
        EXPECT_EQ(read, c.valuesRead) << c.bytes.constData();
    }
}

TEST(RecordCodec, RowAboveItsBoundFails)
{
    auto st = readRecordBytes("3\r\n", [&](RecordIn& in) {
        qint16 n = in.i16();
        for (int r = 0; r < n; ++r) in.row(r, 1);
    });
    EXPECT_EQ(st, ReadStatus::Damaged);
}

TEST(RecordCodec, Cp932FilesFromTheOldProgramLoad)
{
    // "店舗" in CP932, then a value.
    const QByteArray bytes("\x93\x58\x95\xDC\r\n5\r\n", 9);
    QString t;
    qint16 v = 0;
    EXPECT_EQ(readRecordBytes(bytes, [&](RecordIn& in) {
                  t = in.text();
                  v = in.i16();
              }),
              ReadStatus::Ok);
    EXPECT_EQ(t, QString::fromUtf8("店舗"));
    EXPECT_EQ(v, 5);
}

TEST(RecordCodec, EncodingIsDecidedOncePerFile)
{
    // Half-width katakana of the old program (CP932, one byte each) whose
    // pairs also form valid UTF-8 (Armenian, Cyrillic, Arabic letters).
    const QByteArray legacy("\xD5\xB6\r\n\xD0\xB6\r\n\xDA\xB2\r\n", 12);
    const struct {
        QByteArray bytes;
        QString text;
    } cases[] = {
        {legacy, QString::fromUtf8("ﾕｶ\r\nﾐｶ\r\nﾚｲ\r\n")},
        {QByteArray("\x93\x58\xD5\xB6\r\n", 6), QString::fromUtf8("店ﾕｶ\r\n")}, // not UTF-8 at all
        {QString::fromUtf8("漢字\r\nﾕｶ\r\n").toUtf8(), QString::fromUtf8("漢字\r\nﾕｶ\r\n")},
        {QString::fromUtf8("ﾕｶ\r\nﾐｶ\r\n").toUtf8(), QString::fromUtf8("ﾕｶ\r\nﾐｶ\r\n")},
        {QString::fromUtf8("①～\r\nｶﾅ\r\n").toUtf8(), QString::fromUtf8("①～\r\nｶﾅ\r\n")},
        {"abc\r\n12\r\n", "abc\r\n12\r\n"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(decodeRecordBytes(c.bytes), c.text) << c.bytes.toHex().constData();
        // The reader takes the file's values from the same decoding.
        QStringList values;
        EXPECT_EQ(readRecordBytes(c.bytes,
                                  [&](RecordIn& in) {
                                      while (!in.atEnd()) values << in.text();
                                  }),
                  ReadStatus::Ok);
        EXPECT_EQ(values.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n"), c.text) << c.bytes.toHex().constData();
    }
    // A marked file that is no UTF-8 ("店" in CP932 after the mark) is
    // damaged to the decoding as to the reader: no text, not a guess.
    const QByteArray marked("\xEF\xBB\xBF\x93\x58\r\n", 7);
    EXPECT_TRUE(decodeRecordBytes(marked).isEmpty());
    EXPECT_EQ(readRecordBytes(marked, [](RecordIn& in) { in.text(); }), ReadStatus::Damaged);
    // A byte-order mark before UTF-8 is no part of the first value.
    QString first;
    readRecordBytes(QString::fromUtf8("\uFEFF漢字\r\n").toUtf8(), [&](RecordIn& in) { first = in.text(); });
    EXPECT_EQ(first, QString::fromUtf8("漢字"));
}

// The program's own files read back exactly, whatever their script: a file
// whose texts hold anything but ASCII begins with the UTF-8 mark, and a
// marked file is UTF-8. ("Moët" and "Dom Pérignon" once read back as the
// earlier program's half-width kana, "Moﾃｫt" and "Dom Pﾃｩrignon".) A
// marked file that is no UTF-8 is damaged, not guessed at; an unmarked file
// of the earlier program still reads as CP932.
TEST_F(DriveTest, OwnTextsReadBackInEveryScript)
{
    drive.makeRoot();
    const QString p = rootFile("t.dat");
    const QString texts[] = {
        "Moët", "Dom Pérignon", "ÀÉÎÕÜ ßñ", "Ωμέγα", "ﾕｶ", "ﾋﾞｰﾙ", "店舗 ①～", "😀", "\uFEFFfirst", "plain", "",
    };
    for (const QString& t : texts) {
        SCOPED_TRACE(t.toStdString());
        ASSERT_TRUE(writeRecordFile(p, [&](RecordOut& o) {
            o.text(t);
            o.text(t);
        }));
        const bool ascii = t.toUtf8().size() == t.size();
        EXPECT_EQ(readBytes(p).startsWith("\xEF\xBB\xBF"), !ascii);
        QStringList back;
        EXPECT_EQ(readRecordFile(p, [&](RecordIn& in) { back << in.text() << in.text(); }), ReadStatus::Ok);
        EXPECT_EQ(back, QStringList({t, t}));
    }

    // Order items through their own file, as the issue had them.
    auto& g = G();
    g.FrtCount = 2;
    g.FrtData[0].Name = "Moët";
    g.FrtData[1].Name = "Dom Pérignon";
    ASSERT_TRUE(hozonFrt(rootFile("frt.dat")));
    clearFrt();
    ASSERT_EQ(yomiFrt(rootFile("frt.dat")), ReadStatus::Ok);
    EXPECT_EQ(g.FrtData[0].Name, "Moët");
    EXPECT_EQ(g.FrtData[1].Name, "Dom Pérignon");

    // The earlier program's file: CP932 without the mark ("店" 93 58, "ﾕｶ"
    // D5 B6).
    writeBytes(p, QByteArray("\x93\x58\r\n\xD5\xB6\r\n", 8));
    QStringList old;
    EXPECT_EQ(readRecordFile(p, [&](RecordIn& in) { old << in.text() << in.text(); }), ReadStatus::Ok);
    EXPECT_EQ(old, QStringList({"店", "ﾕｶ"}));
    // The mark before bytes that are no UTF-8.
    writeBytes(p, QByteArray("\xEF\xBB\xBF\x93\x58\r\n", 7));
    EXPECT_EQ(readRecordFile(p, [](RecordIn& in) { in.text(); }), ReadStatus::Damaged);
}

// A count at the head of a table promises its rows: a file that ends
// before them is damaged, even at a line end where a trailing block begins
// (inside the rows or after a whole row), for a table in a trailing block
// too. A file that ends where a block begins after whole tables is the
// older, shorter form.
TEST(RecordCodec, ACountThatPromisesMoreRowsThanTheFileHoldsIsDamaged)
{
    // A count-led table, each row a block of its own, then a trailing table.
    const auto layout = [](RecordIn& in) {
        qint16 count = 0;
        LayoutReader io(in);
        io.list(count, 10, [&](int) {
            in.i16();
            io.trailing();
        });
        io.trailing();
        io.list(count, 10, [&](int) { in.i16(); });
    };
    const struct {
        QByteArray bytes;
        ReadStatus st;
    } cases[] = {
        {lines({"2", "7", "8", "1", "9"}), ReadStatus::Ok},
        {lines({"2", "7", "8"}), ReadStatus::Ok}, // ends where the trailing table begins
        {lines({"2", "7"}), ReadStatus::Damaged},
        {lines({"2", "7", "8", "2", "9"}), ReadStatus::Damaged},
        {lines({"0"}), ReadStatus::Ok},
    };
    for (const auto& c : cases) EXPECT_EQ(readRecordBytes(c.bytes, layout), c.st) << c.bytes.constData();
}

TEST_F(DriveTest, DamagedFileIsKeptAsACopyAndReported)
{
    drive.makeRoot();
    const QString p = rootFile("x.dat");
    writeBytes(p, "abc\r\n");
    auto body = [](RecordIn& in) { in.i16(); };
    EXPECT_EQ(readRecordFile(p, body), ReadStatus::Damaged);
    EXPECT_EQ(readRecordFile(p, body), ReadStatus::Damaged);
    const QStringList copies = QDir(dataRoot()).entryList({"x.dat.damaged-*"});
    ASSERT_EQ(copies.size(), 1); // the same damage is copied once
    EXPECT_EQ(readBytes(dataRoot() + copies[0]), QByteArray("abc\r\n"));
    EXPECT_EQ(drive.damagedNotices.size(), 2);
    EXPECT_EQ(readRecordFile(rootFile("none.dat"), body), ReadStatus::Missing);
}

// A folder the program may not write into (checked as an ordinary user:
// root writes everywhere).
TEST_F(DriveTest, FailedWriteKeepsTheOldFileAndReports)
{
    drive.makeRoot();
    const QString p = rootFile("y.dat");
    writeBytes(p, "old\r\n");
    const int failed = asOrdinaryUser(drive.path() + "/vorndal", [&]() -> int {
        QFile::setPermissions(dataRoot(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        if (writeRecordFile(p, [](RecordOut& o) { o.text("new"); })) return 1;
        if (readBytes(p) != QByteArray("old\r\n")) return 2;
        if (drive.writeFailedNotices != QStringList{p}) return 3;
        // Nothing half-written is left beside it.
        if (QDir(dataRoot()).entryList(QDir::Files | QDir::Hidden) != QStringList{"y.dat"}) return 4;
        return 0;
    });
    EXPECT_EQ(failed, 0);
    EXPECT_EQ(readBytes(p), QByteArray("old\r\n"));
}

TEST_F(DriveTest, WriteIntoAMissingFolderFails)
{
    EXPECT_FALSE(writeRecordFile(G().Drive + "/no/such/folder/z.dat", [](RecordOut& o) { o.i16(1); }));
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
}

TEST(Paths, MonthStems)
{
    EXPECT_EQ(monthStem(2008, 1), "20081");
    EXPECT_EQ(monthStem(2008, 11), "200811");
    EXPECT_EQ(monthStem2(2008, 1), " 2008 1");
}

namespace {
QString lastPathRead;
int readsMade = 0;
ReadStatus probeReader(const QString& path)
{
    ++readsMade;
    lastPathRead = path;
    return readRecordFile(path, [](RecordIn& in) { in.i16(); });
}
} // namespace

TEST_F(DriveTest, MonthFileFallsBackToTheSecondName)
{
    drive.makeRoot({"A"});
    G().TenpoCount = 1;
    G().TenpoName[0] = "A";
    const QString s = storeFolder(0).value();
    writeBytes(s + " 2008 1u.dat", "1\r\n");
    readsMade = 0;
    EXPECT_EQ(readMonthFile(probeReader, s, "", 2008, 1, "u.dat"), ReadStatus::Ok);
    EXPECT_EQ(readsMade, 2);
    EXPECT_EQ(lastPathRead, s + " 2008 1u.dat");
    readsMade = 0;
    writeBytes(s + "20081u.dat", "1\r\n");
    EXPECT_EQ(readMonthFile(probeReader, s, "", 2008, 1, "u.dat"), ReadStatus::Ok);
    EXPECT_EQ(readsMade, 1);
    EXPECT_EQ(readMonthFile(probeReader, s, "", 2008, 2, "u.dat"), ReadStatus::Missing);
}

TEST_F(DriveTest, EveryDamagedContentKeepsItsOwnCopy)
{
    drive.makeRoot();
    const QString p = rootFile("kanri.dat");
    auto body = [](RecordIn& in) { in.i32(); };
    const QByteArray contents[] = {"x\r\n", "y\r\n", "z\r\n", "x\r\n"};
    for (const QByteArray& c : contents) {
        writeBytes(p, c);
        EXPECT_EQ(readRecordFile(p, body), ReadStatus::Damaged);
    }
    // Three contents, three copies (the repeated one is not copied again).
    QStringList copies = QDir(drive.path() + "/vorndal").entryList({"kanri.dat.damaged-*"}, QDir::Files);
    ASSERT_EQ(copies.size(), 3);
    QList<QByteArray> kept;
    for (const QString& c : copies) kept << readBytes(drive.path() + "/vorndal/" + c);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(kept, (QList<QByteArray>{"x\r\n", "y\r\n", "z\r\n"}));
}

namespace {

template <class T>
std::string toCharsText(T v)
{
    char buf[64];
    return std::string(buf, std::to_chars(buf, buf + sizeof buf, v).ptr);
}

template <class T>
void expectWrittenAsToChars(T v)
{
    RecordOut o;
    o.put(v);
    ASSERT_EQ(o.bytes().toStdString(), toCharsText(v) + "\r\n") << toCharsText(v);
}

template <class T>
void expectReadAsFromChars(const std::string& text)
{
    T expected{};
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), expected);
    T got{};
    const ReadStatus st = readRecordBytes(QByteArray::fromStdString(text + "\r\n"), [&](RecordIn& in) { in.get(got); });
    if (ec != std::errc() || p != text.data() + text.size() || !std::isfinite(expected)) {
        ASSERT_EQ(st, ReadStatus::Damaged) << text;
        return;
    }
    ASSERT_EQ(st, ReadStatus::Ok) << text;
    ASSERT_EQ(std::memcmp(&got, &expected, sizeof(T)), 0) << text;
}

// Whole numbers, halves, quarters, tenths, hundredths and ten-thousandths
// around every size and both signs, the edges of the scientific form,
// special values and random bit patterns.
template <class T>
void writeEveryKindOfValue()
{
    for (int places : {1, 2, 4, 10, 100, 10000})
        for (int i = -300000; i <= 300000; i += (i > -2000 && i < 2000) ? 1 : 997) {
            expectWrittenAsToChars(static_cast<T>(i) / static_cast<T>(places));
            expectWrittenAsToChars(static_cast<T>(static_cast<double>(i) / places));
        }
    for (double base : {1.0, 2.0, 5.0, 1.5, 0.1, 0.25, 0.8, 12345.67, 9999.99})
        for (int e = -12; e <= 20; ++e) {
            const double v = base * std::pow(10.0, e);
            expectWrittenAsToChars(static_cast<T>(v));
            expectWrittenAsToChars(static_cast<T>(-v));
        }
    for (T v : {T(0), -T(0), std::numeric_limits<T>::min(), std::numeric_limits<T>::max(),
                std::numeric_limits<T>::denorm_min(), T(1e5), T(1e4), T(9999.995), T(0.001), T(0.01), T(99999),
                T(100000), T(16777216), T(16777217)})
        expectWrittenAsToChars(v);
    std::mt19937_64 rnd(20270301);
    // Whole numbers of every size up to and past the ones T holds exactly,
    // with and without trailing zeros (1200000 is written 1.2e+06).
    for (int i = 0; i < 100000; ++i) {
        const quint64 limit = sizeof(T) == 4 ? quint64(1) << 26 : quint64(4) * 1000000000000000;
        quint64 n = rnd() % limit;
        const quint64 zeros = rnd() % 12;
        for (quint64 z = 0; z < zeros; ++z) n /= 10;
        for (quint64 z = 0; z < zeros; ++z) n *= 10;
        expectWrittenAsToChars(static_cast<T>(n));
        expectWrittenAsToChars(-static_cast<T>(n));
    }
    for (int i = 0; i < 100000; ++i) {
        const quint64 bits = rnd();
        T v;
        if constexpr (sizeof(T) == 4)
            v = std::bit_cast<float>(static_cast<quint32>(bits));
        else
            v = std::bit_cast<double>(bits);
        if (std::isfinite(v)) expectWrittenAsToChars(v);
    }
}

} // namespace

// The writer's numbers are exactly std::to_chars' text, and the reader's
// exactly std::from_chars' value (the short values take a quicker way).
TEST(RecordCodec, NumbersAreWrittenAndReadAsTheStandardDoes)
{
    writeEveryKindOfValue<float>();
    writeEveryKindOfValue<double>();
    const char* const texts[] = {"0",    "-0",    "-0.0",   "7",         "007",      "2.5",     "0.25", "-12345.67",
                                 "0.1",  "0.3",   "1.",     ".5",        "-.5",      "1.2.3",   "1e5",  "16777217",
                                 "9999999", "99999.99", "1234567.8", "12345678", "0.001", "-", "0.10", "1.00"};
    for (const char* t : texts) {
        expectReadAsFromChars<float>(t);
        expectReadAsFromChars<double>(t);
    }
    std::mt19937_64 rnd(1109);
    for (int i = 0; i < 100000; ++i) {
        const quint64 r = rnd();
        const int digits = 1 + static_cast<int>(r % 10);
        std::string t = (r >> 8) % 4 == 0 ? "-" : "";
        std::string d;
        for (int k = 0; k < digits; ++k) d += static_cast<char>('0' + (rnd() % 10));
        const int point = static_cast<int>((r >> 16) % static_cast<quint64>(digits + 1));
        const auto at = static_cast<size_t>(point);
        t += point == 0 || point == digits ? d : d.substr(0, at) + "." + d.substr(at);
        expectReadAsFromChars<float>(t);
        expectReadAsFromChars<double>(t);
    }
}

// The short decimals' values equal the standard reading: for floats every
// decimal of up to 7 digits and 1..7 places, and 8 digits with 2..7 places
// (every 61st of them); for doubles random ones of up to 15 digits.
TEST(RecordCodec, ShortDecimalsRoundAsTheStandardDoes)
{
    char text[40];
    auto check = [&](quint64 m, int places, auto type) {
        using T = decltype(type);
        quint64 scale = 1;
        for (int i = 0; i < places; ++i) scale *= 10;
        char* p = std::to_chars(text, text + sizeof text, m / scale).ptr;
        *p++ = '.';
        char fraction[20];
        const auto f = std::to_chars(fraction, fraction + sizeof fraction, m % scale).ptr - fraction;
        for (auto i = f; i < places; ++i) *p++ = '0';
        p = std::copy(fraction, fraction + f, p);
        T expected = 0;
        std::from_chars(text, p, expected);
        const T got = shortDecimalValue<T>(m, places);
        return std::memcmp(&got, &expected, sizeof got) == 0 ? std::string() : std::string(text, p);
    };
    for (int places = 1; places <= 7; ++places) {
        ASSERT_TRUE(shortDecimal<float>(7, places));
        for (quint64 m = 0; m < 10000000; ++m)
            if (const std::string bad = check(m, places, 0.0f); !bad.empty()) FAIL() << bad;
        if (places >= 2) {
            ASSERT_TRUE(shortDecimal<float>(8, places));
            for (quint64 m = 10000000; m < 100000000; m += 61)
                if (const std::string bad = check(m, places, 0.0f); !bad.empty()) FAIL() << bad;
        }
    }
    // 8 digits with one place reach halfway points between floats
    // (8388608.5): those take the standard reading.
    EXPECT_FALSE(shortDecimal<float>(8, 1));
    std::mt19937_64 rnd(1213);
    for (int i = 0; i < 1000000; ++i) {
        const int places = 1 + static_cast<int>(rnd() % 15);
        const quint64 m = rnd() % 1000000000000000ULL;
        if (const std::string bad = check(m, places, 0.0); !bad.empty()) FAIL() << bad;
    }
}

// Whole numbers and the ends of a value, on the quick way and off it.
TEST(RecordCodec, ValueEndsAndWholeNumbersReadAsBefore)
{
    struct Case {
        QByteArray bytes;
        ReadStatus status;
        qint64 first, second;
    };
    const Case cases[] = {
        {"5,6\r\n", ReadStatus::Ok, 5, 6},
        {"5\n6\n", ReadStatus::Ok, 5, 6},
        {"5\r,6\r\n", ReadStatus::Damaged, 0, 0},      // a CR not before LF is part of the value
        {"5\r\r\n6\r\n", ReadStatus::Damaged, 0, 0},
        {"32767\r\n-32768\r\n", ReadStatus::Ok, 32767, -32768},
        {"32768\r\n0\r\n", ReadStatus::Damaged, 0, 0}, // beyond the first field's type
        {"0000000012\r\n-0\r\n", ReadStatus::Ok, 12, 0},
        {"2.5\r\n3.5\r\n", ReadStatus::Ok, 2, 4},      // half to even
        {"7\r\n2147483647\r\n", ReadStatus::Ok, 7, 2147483647},
        {"7\r\n2147483648\r\n", ReadStatus::Damaged, 7, 0},
        {"7\r\n-2147483648\r\n", ReadStatus::Ok, 7, -2147483647 - 1},
        {"7\r\n9", ReadStatus::Damaged, 7, 0},          // no line end: cut, or never ended
        {"7\r\n98765", ReadStatus::Damaged, 7, 0},
        {"7,", ReadStatus::Damaged, 0, 0},               // a comma as the file's last byte
    };
    for (const Case& c : cases) {
        qint16 a = 0;
        qint32 b = 0;
        const ReadStatus st = readRecordBytes(c.bytes, [&](RecordIn& in) {
            a = in.i16();
            b = in.i32();
        });
        EXPECT_EQ(st, c.status) << c.bytes.toStdString();
        if (st == ReadStatus::Ok || c.first != 0) {
            EXPECT_EQ(a, c.first) << c.bytes.toStdString();
            EXPECT_EQ(b, c.second) << c.bytes.toStdString();
        }
    }
}
