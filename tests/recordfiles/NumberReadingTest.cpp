// Numbers in the record files: what each field type takes from a text, how
// a value ends (line end or comma), and that number texts that are no
// finite number ("nan", "inf", ...) are damage in every file.
#include "../../bench/common/FileKinds.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>
#include <optional>
#include <vector>

namespace {

// Puts `f32` / `f64` into every decimal field of the generated files for
// the rest of a scope.
struct DecimalTexts {
    DecimalTexts(const QString& f32, const QString& f64) { storegen::Gen::decimalTexts() = {f32, f64}; }
    ~DecimalTexts() { storegen::Gen::decimalTexts() = {}; }
};

template <class T>
std::optional<T> readOne(const QByteArray& text)
{
    T v{};
    const ReadStatus st = readRecordBytes(text + "\r\n", [&](RecordIn& in) { in.get(v); });
    if (st != ReadStatus::Ok) return std::nullopt;
    return v;
}

template <class T>
bool sameBits(std::optional<T> got, std::optional<T> expected)
{
    if (got.has_value() != expected.has_value()) return false;
    return !got || std::memcmp(&*got, &*expected, sizeof(T)) == 0;
}

// A fresh shared state on the test's drive.
void resetOnDrive()
{
    const QString drive = G().Drive, rootFolder = G().RootFolder;
    resetSharedState();
    G().Drive = drive;
    G().RootFolder = rootFolder;
}

const char* const kNonFinite[] = {"nan", "-nan", "NaN", "inf", "-inf", "infinity"};

} // namespace

TEST(NumberReading, EveryTypeTakesItsTexts)
{
    constexpr auto no = std::nullopt;
    using I16 = std::optional<qint16>;
    using I32 = std::optional<qint32>;
    using F32 = std::optional<float>;
    using F64 = std::optional<double>;
    const struct {
        const char* text;
        I16 i16;
        I32 i32;
        F32 f32;
        F64 f64;
    } cases[] = {
        {"0", 0, 0, 0.0f, 0.0},
        {"-0", 0, 0, -0.0f, -0.0},
        {"007", 7, 7, 7.0f, 7.0},
        {"", 0, 0, 0.0f, 0.0}, // an empty number field reads as 0
        {" 12 ", 12, 12, 12.0f, 12.0},
        {"\t+3", 3, 3, 3.0f, 3.0},
        {"99.99", 100, 100, 99.99f, 99.99},
        {"2.5", 2, 2, 2.5f, 2.5}, // whole numbers round half to even
        {"3.5", 4, 4, 3.5f, 3.5},
        {"-2.5", -2, -2, -2.5f, -2.5},
        {"1e5", no, 100000, 1e5f, 1e5},
        {"32767", 32767, 32767, 32767.0f, 32767.0},
        {"32768", no, 32768, 32768.0f, 32768.0},
        {"-32768", -32768, -32768, -32768.0f, -32768.0},
        {"-32769", no, -32769, -32769.0f, -32769.0},
        {"2147483647", no, 2147483647, 2147483648.0f, 2147483647.0},
        {"2147483648", no, no, 2147483648.0f, 2147483648.0},
        {"-2147483648", no, -2147483647 - 1, -2147483648.0f, -2147483648.0},
        {"16777217", no, 16777217, 16777216.0f, 16777217.0},
        {"3.4028235e38", no, no, 3.4028235e38f, 3.4028235e38},
        {"3.5e38", no, no, no, 3.5e38},
        {"1.7976931348623157e308", no, no, no, 1.7976931348623157e308},
        {"1e999", no, no, no, no},
        {"99999999999999999999", no, no, 1e20f, 1e20},
        {"++1", no, no, no, no},
        {"-", no, no, no, no},
        {"--1", no, no, no, no},
        {"1-", no, no, no, no},
        {"1 2", no, no, no, no},
        {"12a", no, no, no, no},
        {"0x10", no, no, no, no},
        {"１２", no, no, no, no}, // full-width digits are no number
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(sameBits(readOne<qint16>(c.text), c.i16)) << c.text;
        EXPECT_TRUE(sameBits(readOne<qint32>(c.text), c.i32)) << c.text;
        EXPECT_TRUE(sameBits(readOne<float>(c.text), c.f32)) << c.text;
        EXPECT_TRUE(sameBits(readOne<double>(c.text), c.f64)) << c.text;
    }
    // A number text of up to 127 characters is read; a longer one is not.
    const QByteArray zeros(125, '0');
    EXPECT_EQ(readOne<double>(zeros + "12"), 12.0);
    EXPECT_EQ(readOne<qint32>(" " + zeros + "12 "), 12);
    EXPECT_FALSE(readOne<double>(zeros + "123"));
    EXPECT_FALSE(readOne<qint32>(zeros + "123"));
}

TEST(NumberReading, NonFiniteTextIsNoNumber)
{
    for (const char* t : kNonFinite) {
        EXPECT_FALSE(readOne<float>(t)) << t;
        EXPECT_FALSE(readOne<double>(t)) << t;
        EXPECT_FALSE(readOne<qint32>(t)) << t;
    }
    EXPECT_FALSE(readOne<float>("1e39")); // beyond float32
    EXPECT_TRUE(readOne<double>("1e39"));
}

// A value ends at a line feed (with the CR before it) or at a comma; a CR
// anywhere else belongs to the value.
TEST(NumberReading, ValuesEndAtLineEndOrComma)
{
    const struct {
        QByteArray bytes;
        QStringList texts;
    } cases[] = {
        {"1\r\n2\n3,4\n", {"1", "2", "3", "4"}},
        {"5\r,6\r\n", {"5\r", "6"}},
        {"7\r\r\n,\n", {"7\r", "", ""}},
        {",,\r\n", {"", "", ""}},
        {"ｱ,\xE6\xBC\xA2\r\n", {QString::fromUtf8("ｱ"), QString::fromUtf8("漢")}},
    };
    for (const auto& c : cases) {
        QStringList got;
        EXPECT_EQ(readRecordBytes(c.bytes,
                                  [&](RecordIn& in) {
                                      while (!in.atEnd()) got << in.text();
                                  }),
                  ReadStatus::Ok);
        EXPECT_EQ(got, c.texts) << c.bytes.toHex().constData();
    }
    // A CR before a comma is part of the number's text: no number.
    EXPECT_EQ(readRecordBytes("5\r,6\r\n", [](RecordIn& in) { in.i32(); }), ReadStatus::Damaged);
    qint32 a = 0, b = 0;
    EXPECT_EQ(readRecordBytes("5,6\n", [&](RecordIn& in) {
                  a = in.i32();
                  b = in.i32();
              }),
              ReadStatus::Ok);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(b, 6);
}

// Every file kind, its decimal fields filled with each text of the table:
// read, and written back in the shortest form (or the file is damaged).
TEST_F(DriveTest, EveryFileReadsDecimalTextsAndWritesThemShortest)
{
    drive.makeRoot();
    const QString root = dataRoot(); // the shared state is reset for every read
    const struct {
        const char* text;
        const char* written; // nullptr: damaged
    } values[] = {{"0", "0"},          {"-0", "-0"},          {"1", "1"},          {"99.99", "99.99"},
                  {"1e5", "1e+05"},    {" 5", "5"},           {"+2.5", "2.5"},     {"3.4e38", "3.4e+38"},
                  {"-12345.67", "-12345.67"}, {"1e999", nullptr}, {"x", nullptr}};
    int kinds = 0;
    for (const FileKind& k : fileKinds()) {
        const QByteArray plain = k.generate(storegen::Size::Small);
        {
            const DecimalTexts texts(QStringLiteral("x"), QStringLiteral("x"));
            if (k.generate(storegen::Size::Small) == plain) continue; // no decimal fields
        }
        ++kinds;
        for (const auto& v : values) {
            QByteArray bytes, expected;
            {
                const DecimalTexts texts(QString::fromLatin1(v.text), QString::fromLatin1(v.text));
                bytes = k.generate(storegen::Size::Small);
            }
            if (v.written) {
                const DecimalTexts texts(QString::fromLatin1(v.written), QString::fromLatin1(v.written));
                expected = k.generate(storegen::Size::Small);
            }
            const QString path = root + k.fileName, out = path + ".out";
            writeBytes(path, bytes);
            resetOnDrive();
            const ReadStatus st = k.read(path);
            ASSERT_EQ(st, v.written ? ReadStatus::Ok : ReadStatus::Damaged) << k.name << " " << v.text;
            if (st == ReadStatus::Ok) {
                EXPECT_TRUE(k.write(out)) << k.name;
                EXPECT_EQ(readBytes(out), expected) << k.name << " " << v.text;
            }
            QFile::remove(out);
            for (const QString& copy : QDir(root).entryList({QString::fromLatin1(k.fileName) + ".damaged-*"}))
                QFile::remove(root + copy);
        }
    }
    EXPECT_GE(kinds, 5);
}

// Each non-finite spelling in each decimal field kind (float32, float64) of
// every file that has one: damaged, reported, a copy kept and the file
// untouched.
TEST_F(DriveTest, NonFiniteNumberTextDamagesEveryFile)
{
    drive.makeRoot();
    const QString root = dataRoot(); // the shared state is reset for every read
    QStringList withDecimals;
    for (const FileKind& k : fileKinds()) {
        const QByteArray plain = k.generate(storegen::Size::Small);
        bool hasDecimals = false;
        for (const char* t : kNonFinite) {
            for (int type = 0; type < 2; ++type) {
                QByteArray bytes;
                {
                    const QString s = QString::fromLatin1(t);
                    const DecimalTexts texts(type == 0 ? s : QString(), type == 1 ? s : QString());
                    bytes = k.generate(storegen::Size::Small);
                }
                if (bytes == plain) continue; // no field of that type
                hasDecimals = true;
                const QString dir = root + QStringLiteral("%1-%2-%3/").arg(k.name).arg(t).arg(type);
                QDir().mkpath(dir);
                const QString path = dir + k.fileName;
                writeBytes(path, bytes);
                drive.damagedNotices.clear();
                resetOnDrive();
                EXPECT_EQ(k.read(path), ReadStatus::Damaged) << k.name << " " << t << " type " << type;
                EXPECT_EQ(drive.damagedNotices.size(), 1) << k.name << " " << t;
                const QStringList copies = QDir(dir).entryList({QString::fromLatin1(k.fileName) + ".damaged-*"});
                ASSERT_EQ(copies.size(), 1) << k.name << " " << t;
                EXPECT_EQ(readBytes(dir + copies[0]), bytes);
                EXPECT_EQ(readBytes(path), bytes);
            }
        }
        if (hasDecimals) withDecimals << k.name;
    }
    for (const char* name : {"hkyuyo", "nippou", "meisai", "siwake", "vdat"}) EXPECT_TRUE(withDecimals.contains(name)) << name;
}
