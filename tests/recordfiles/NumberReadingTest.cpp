// Numbers in the record files: the short-number fast path reads every value
// exactly as the general parser does, and number texts that are no finite
// number ("nan", "inf", ...) are damage on both paths in every file.
#include "../../bench/common/FileKinds.h"
#include "NumberReading.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>

#include <cmath>
#include <cstring>
#include <optional>
#include <random>
#include <vector>

namespace {

// Turns the fast path off for the rest of a scope.
struct GeneralParserOnly {
    GeneralParserOnly() { setNumberFastPath(false); }
    ~GeneralParserOnly() { setNumberFastPath(true); }
};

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
void expectSameOnBothPaths(const QByteArray& text)
{
    const std::optional<T> fast = readOne<T>(text);
    std::optional<T> general;
    {
        GeneralParserOnly g;
        general = readOne<T>(text);
    }
    ASSERT_EQ(fast.has_value(), general.has_value()) << text.constData();
    if (fast) {
        EXPECT_EQ(std::memcmp(&*fast, &*general, sizeof(T)), 0) << text.constData();
    }
}

// Whether the kind's generated file has float32 or float64 fields.
bool hasDecimalFields(const FileKind& k)
{
    const QByteArray plain = k.generate(storegen::Size::Small);
    const DecimalTexts texts(QStringLiteral("x"), QStringLiteral("x"));
    return k.generate(storegen::Size::Small) != plain;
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

TEST(NumberReading, FastPathReadsEveryTypeAsTheGeneralParser)
{
    const char* const texts[] = {
        "0", "-0", "1", "-1", "7", "007", "99.99", "1e5", "3.4e38", "-3.4e38", "3.4028235e38", "3.5e38",
        "1.7976931348623157e308", "1e-45", "5e-324", "123456789", "-123456789", "16777217", "1234567890",
        "32767", "32768", "-32768", "-32769", "2147483647", "2147483648", "-2147483648", "-2147483649",
        "2.5", " 12 ", "+3", "", "-", "--1", "1-", "12a", "a", "0x10", "1e999", "nan", "-nan", "NaN", "inf",
        "-inf", "infinity", "INF"};
    for (const char* t : texts) {
        expectSameOnBothPaths<qint16>(t);
        expectSameOnBothPaths<qint32>(t);
        expectSameOnBothPaths<float>(t);
        expectSameOnBothPaths<double>(t);
    }
    // The fast path keeps the sign of a zero.
    EXPECT_TRUE(std::signbit(*readOne<double>("-0")));
    EXPECT_TRUE(std::signbit(*readOne<float>("-0")));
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

// Streams of tricky values with every kind of line end, read as every
// type: the fast reader (on the bytes, with its values met before) and the
// general reader give the same values and the same outcome.
TEST(NumberReading, FastReaderReadsEveryStreamAsTheGeneralReader)
{
    const char* const texts[] = {"0",   "-0",   "5",   "05",  "-5",   "2.5",  "2.50", "0.25", "1e5", "+1",
                                 " 7",  "7 ",   "1.",  ".5",  "",     "x",    "nan",  "-",    "1,5", "70000",
                                 "32767", "-32768", "2147483648", "123456789", "1234567890", "12345.67",
                                 "3.5e38", "ｱ",  "1\r"};
    const char* const ends[] = {"\r\n", "\n", ",", "\r,", "\r\r\n"};
    std::mt19937 rnd(20270331);
    for (int round = 0; round < 400; ++round) {
        QByteArray bytes;
        std::vector<int> types;
        const int n = 1 + static_cast<int>(rnd() % 40);
        for (int i = 0; i < n; ++i) {
            bytes += texts[rnd() % std::size(texts)];
            if (i + 1 < n || rnd() % 4) bytes += ends[rnd() % std::size(ends)];
            types.push_back(static_cast<int>(rnd() % 5));
        }
        // Every value read, as its bytes, until the first failure.
        auto readAll = [&] {
            QByteArray got;
            auto keep = [&](const auto& v) { got.append(reinterpret_cast<const char*>(&v), sizeof v); };
            const ReadStatus st = readRecordBytes(bytes, [&](RecordIn& in) {
                in.trailing();
                for (int t : types) {
                    switch (t) {
                    case 0: keep(in.i16()); break;
                    case 1: keep(in.i32()); break;
                    case 2: keep(in.f32()); break;
                    case 3: keep(in.f64()); break;
                    default: got.append(in.text().toUtf8()).append('|'); break;
                    }
                }
            });
            return std::pair{st, got};
        };
        const auto fast = readAll();
        std::pair<ReadStatus, QByteArray> general;
        {
            GeneralParserOnly g;
            general = readAll();
        }
        ASSERT_EQ(fast.first, general.first) << bytes.toHex().constData();
        ASSERT_EQ(fast.second, general.second) << bytes.toHex().constData();
    }
}

// Every file kind, its decimal fields filled with each value of the table:
// the fast path and the general parser read the same (the writer gives the
// same bytes back) or both find the file damaged.
TEST_F(DriveTest, EveryFileReadsTheSameOnBothPaths)
{
    drive.makeRoot();
    const QString root = dataRoot(); // the shared state is reset for every read
    const char* const values[] = {"0",      "-0",           "1",
                                  "99.99",  "1e5",          "3.4e38",
                                  "3.4028235e38", "1.7976931348623157e308", "1e999",
                                  "-12345.67", " 5"};
    for (const FileKind& k : fileKinds()) {
        if (!hasDecimalFields(k)) continue;
        for (const char* v : values) {
            const DecimalTexts texts(QString::fromLatin1(v), QString::fromLatin1(v));
            const QString path = root + k.fileName;
            writeBytes(path, k.generate(storegen::Size::Small));
            // Read, then written back by the kind's writer.
            auto readAndWrite = [&](const QString& out) {
                resetOnDrive();
                G().FilePath = path;
                const ReadStatus st = k.read();
                if (st == ReadStatus::Ok) {
                    G().FilePath = out;
                    EXPECT_TRUE(k.write()) << k.name;
                }
                return st;
            };
            const QString fastOut = path + ".fast", generalOut = path + ".general";
            const ReadStatus fast = readAndWrite(fastOut);
            ReadStatus general;
            {
                GeneralParserOnly g;
                general = readAndWrite(generalOut);
            }
            ASSERT_EQ(fast, general) << k.name << " " << v;
            if (fast == ReadStatus::Ok) {
                EXPECT_EQ(readBytes(fastOut), readBytes(generalOut)) << k.name << " " << v;
            }
            QFile::remove(fastOut);
            QFile::remove(generalOut);
        }
    }
}

// Each non-finite spelling in each decimal field kind (float32, float64) of
// every file that has one: damaged on both paths, reported, a copy kept and
// the file untouched.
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
                for (bool fast : {true, false}) {
                    setNumberFastPath(fast);
                    const QString dir = root + QStringLiteral("%1-%2-%3-%4/").arg(k.name).arg(t).arg(type).arg(fast);
                    QDir().mkpath(dir);
                    const QString path = dir + k.fileName;
                    writeBytes(path, bytes);
                    drive.damagedNotices.clear();
                    resetOnDrive();
                    G().FilePath = path;
                    EXPECT_EQ(k.read(), ReadStatus::Damaged) << k.name << " " << t << " type " << type;
                    EXPECT_EQ(drive.damagedNotices.size(), 1) << k.name << " " << t;
                    const QStringList copies = QDir(dir).entryList({QString::fromLatin1(k.fileName) + ".damaged-*"});
                    ASSERT_EQ(copies.size(), 1) << k.name << " " << t;
                    EXPECT_EQ(readBytes(dir + copies[0]), bytes);
                    EXPECT_EQ(readBytes(path), bytes);
                }
                setNumberFastPath(true);
            }
        }
        if (hasDecimals) withDecimals << k.name;
    }
    for (const char* name : {"hkyuyo", "nippou", "meisai", "siwake", "vdat"}) EXPECT_TRUE(withDecimals.contains(name)) << name;
}
