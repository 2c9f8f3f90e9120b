// The small month files: shift plan sif<YM>.dat, cash-book balances
// <YM>v.dat and the profit-and-loss sheet <YM>sk.dat; and the two-name read
// of every month file.
#include "MonthFiles.h"
#include "MonthFilesTestUtil.h"
#include "Paths.h"
#include "TestSupport.h"

#include <functional>
#include <memory>

using namespace mft;

namespace {

using SifRows = GrowArr<SifRow, 1000>;

// Day 0 of the arrays is never written, yet diffSifRow compares it too, so the row has to be
// cleared first, as fillSif does. The values come from one generator in sequence: reordering the
// lines changes them for a given seed.
void fillSifRow(SifRow& s, Gen& r)
{
    for (int d = 1; d <= 31; ++d) {
        // About one day in three gets 0 here, so days with and without an ID are mixed in a month.
        s.KinmuId[d] = r.below(3) ? r.i32() : 0;
        s.YobiL[0][d] = r.i32();
        s.YobiL[1][d] = r.i32();
        s.SyukkinJi[d] = r.i16();
        s.TaisyutuJi[d] = r.i16();
        s.SyukkinFun[d] = r.i16();
        s.TaisyutuFun[d] = r.i16();
        for (int i = 0; i <= 7; ++i) s.YobiI[i][d] = r.i16();
    }
}

// Gives the place of the first difference, such as "YobiI[3][12]", or an empty string for equal
// rows. Differ ignores later differences, so the order of these calls decides which field is
// named.
QString diffSifRow(const SifRow& a, const SifRow& b)
{
    Differ d;
    d.eq("KinmuId", a.KinmuId, b.KinmuId);
    d.eq("YobiL", a.YobiL, b.YobiL);
    d.eq("SyukkinJi", a.SyukkinJi, b.SyukkinJi);
    d.eq("TaisyutuJi", a.TaisyutuJi, b.TaisyutuJi);
    d.eq("SyukkinFun", a.SyukkinFun, b.SyukkinFun);
    d.eq("TaisyutuFun", a.TaisyutuFun, b.TaisyutuFun);
    d.eq("YobiI", a.YobiI, b.YobiI);
    return d.first();
}

// Employee IDs above the 16-bit range among them.
void fillSif(quint32 seed, qint16 count)
{
    Gen r(seed);
    clearSifData();
    G().SifCount = count;
    for (int i = 0; i < count; ++i) {
        // Even places get 1, 3, 5 and so on, odd ones 40001, 40003 and so on: no ID comes twice,
        // and every second one is past 32767.
        G().SifId[i] = i % 2 ? 40000 + i : i + 1;
        fillSifRow(G().SifData[i], r);
    }
}

// Rows from count on keep what they held. Kinds alternate between 2 and 4 and each pair shares an
// ID, so rows 0 to 3 are (2, 0), (4, 0), (2, 1), (4, 1).
void fillZan(quint32 seed, qint16 count)
{
    Gen r(seed);
    auto& g = G();
    g.ZanCount = count;
    for (int i = 0; i < count; ++i) {
        g.ZanKind[i] = i % 2 ? 4 : 2;
        g.ZanId[i] = i / 2;
        g.ZanGaku[i] = r.f64();
    }
}

void fillSk(quint32 seed)
{
    Gen r(seed);
    // Pointers, so that the shared tables themselves are filled and not copies. Index 0 is filled
    // as well, since the file holds it.
    for (auto* a : {&G().SkTxt, &G().SkTxt22, &G().SkTxt12, &G().SkTxt13})
        for (qint32& v : *a) v = r.i32();
}

class SmallMonthFiles : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"本店"});
        // Ends in a slash, because the tests append the file name directly.
        folder = drive.path() + "/vorndal/本店/";
    }
    QString folder;
    QString filePath; // the file the test reads and writes
};

} // namespace

TEST_F(SmallMonthFiles, ShiftMonthRoundTripsWith32BitIds)
{
    filePath = folder + "sif20264.dat";
    fillSif(1, 40);
    // The rows and IDs are copied now, as the second fillSif overwrites the shared state before
    // the comparison.
    auto rows = std::make_unique<SifRows>(G().SifData);
    const auto ids = G().SifId;
    ASSERT_TRUE(hozonSif(filePath));
    const QByteArray bytes = readBytes(filePath);
    // The count, then per employee the ID and 15 values for each of 31 days (1 + 2 + 4 + 8): 1 +
    // 40 * 466 = 18641 lines.
    EXPECT_EQ(lineCount(bytes), 1 + 40 * (1 + 31 * 15));

    // Another seed and 20 more rows: the first 40 must be replaced by the file's, and rows 40 to
    // 59 are there to show whether old ones stay.
    fillSif(2, 60);
    ASSERT_EQ(yomiSif(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().SifCount, 40);
    for (int i = 0; i < 40; ++i) {
        EXPECT_EQ(G().SifId[i], ids[i]) << i;
        EXPECT_EQ(diffSifRow(G().SifData[i], (*rows)[i]), QString()) << i;
    }
    // Held in 16 bits, 40001 would come back as -25535.
    EXPECT_EQ(G().SifId[1], 40001);
    // The reader clears the rows and the IDs.
    auto empty = std::make_unique<SifRow>();
    EXPECT_EQ(diffSifRow(G().SifData[45], *empty), QString());
    EXPECT_EQ(G().SifId[45], 0);

    ASSERT_TRUE(hozonSif(filePath));
    EXPECT_EQ(readBytes(filePath), bytes);
}

TEST_F(SmallMonthFiles, ShiftFileOfTheEarlierFormReadsAndSavesTheSame)
{
    // Two employees, one with no planned work: 465 zeros after the ID.
    QByteArray file = "2\r\n32767\r\n" + repeatLine("0", 465) + "5\r\n";
    // 15 lines a day in file order: KinmuId, both YobiL, the two hours, the two minutes, then the
    // eight YobiI.
    for (int d = 1; d <= 31; ++d) file += "3\r\n-7\r\n8\r\n19\r\n24\r\n30\r\n0\r\n" + repeatLine("-2", 8);
    filePath = folder + "sif20265.dat";
    writeBytes(filePath, file);
    ASSERT_EQ(yomiSif(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().SifId[0], 32767);
    EXPECT_EQ(G().SifData[1].YobiL[0][31], -7);
    EXPECT_EQ(G().SifData[1].YobiI[7][1], -2);
    ASSERT_TRUE(hozonSif(filePath));
    EXPECT_EQ(readBytes(filePath), file);

    // The file has all 466 lines for each of its 1002 rows, so only the count can be the reason
    // for the refusal, not a missing line.
    writeBytes(filePath, "1002\r\n" + repeatLine("1", 466 * 1002));
    EXPECT_EQ(yomiSif(filePath), ReadStatus::Damaged);
    EXPECT_LE(G().SifCount, 1001);
}

TEST_F(SmallMonthFiles, BalancesRoundTripAndAShorterFileKeepsNoOldRows)
{
    filePath = folder + "20266v.dat";
    fillZan(1, 2);
    ASSERT_TRUE(hozonVdat(filePath));
    EXPECT_EQ(lineCount(readBytes(filePath)), 1 + 2 * 3);
    // Taken before the next fill. That fill gives rows 0 and 1 the same kinds and IDs again, so
    // only the amounts show that the file was really read.
    const double cash = G().ZanGaku[0], bank = G().ZanGaku[1];
    fillZan(2, 30); // another store's balances
    ASSERT_EQ(yomiVdat(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().ZanCount, 2);
    EXPECT_EQ(G().ZanKind[0], 2);
    EXPECT_EQ(G().ZanId[0], 0);
    EXPECT_EQ(G().ZanKind[1], 4);
    EXPECT_EQ(G().ZanId[1], 0);
    // Compared bit by bit: the amounts are thirds without a short decimal form, so the text in the
    // file must carry full precision.
    EXPECT_TRUE(same(G().ZanGaku[0], cash));
    EXPECT_TRUE(same(G().ZanGaku[1], bank));
    EXPECT_EQ(G().ZanKind[2], 0);
    EXPECT_EQ(G().ZanGaku[29], 0);

    writeBytes(filePath, "802\r\n" + repeatLine("1", 3 * 802));
    EXPECT_EQ(yomiVdat(filePath), ReadStatus::Damaged);
    EXPECT_LE(G().ZanCount, 801);
}

TEST_F(SmallMonthFiles, ProfitAndLossAlwaysHolds124Values)
{
    filePath = folder + "20267sk.dat";
    fillSk(1);
    const auto a = G().SkTxt, b = G().SkTxt22, c = G().SkTxt12, d = G().SkTxt13;
    ASSERT_TRUE(hozonSk(filePath));
    const QByteArray bytes = readBytes(filePath);
    // Four tables of 31 rows, index 0 included.
    EXPECT_EQ(lineCount(bytes), 124);
    fillSk(2);
    ASSERT_EQ(yomiSk(filePath), ReadStatus::Ok);
    EXPECT_EQ(G().SkTxt, a);
    EXPECT_EQ(G().SkTxt22, b);
    EXPECT_EQ(G().SkTxt12, c);
    EXPECT_EQ(G().SkTxt13, d);

    // A short file fails; what it did not hold is 0, not the old values.
    writeBytes(filePath, firstLines(bytes, 8));
    fillSk(3);
    EXPECT_EQ(yomiSk(filePath), ReadStatus::Damaged);
    // The 8 lines kept are rows 0 and 1 of all four tables, so row 1 is still read and row 2 is
    // the first one missing.
    EXPECT_EQ(G().SkTxt[1], a[1]);
    EXPECT_EQ(G().SkTxt[2], 0);
    EXPECT_EQ(G().SkTxt13[30], 0);
}

TEST_F(SmallMonthFiles, EveryMonthFileReadsUnderItsSecondName)
{
    // Written under the older name form (" 2008 1"), read through the
    // two-name read.
    struct File {
        const char* prefix;
        const char* suffix;
        ReaderFn reader;
        bool (*writer)(const QString&);
        // Plants one telling value in the shared state; loaded looks for the same value after the
        // read.
        std::function<void()> fill;
        std::function<bool()> loaded;
    };
    const File files[] = {
        {"", ".dat", yomiNippou, hozonNippou, [] { G().NippouData[31].Tenki = 3; },
         [] { return G().NippouData[31].Tenki == 3; }},
        {"", ".dat2", yomiMeisai, hozonMeisai,
         [] {
             G().MeisaiCount = 1;
             G().MeisaiData[0].KojinId = 77;
         },
         [] { return findMeisai(77) == 0; }},
        {"", "u.dat", yomiSiwake, hozonSiwake,
         [] {
             G().SiwakeData[5].Kensu = 1;
             G().SiwakeData[5].Bikou[0] = "氷";
         },
         [] { return G().SiwakeData[5].Bikou[0] == "氷"; }},
        {"sif", ".dat", yomiSif, hozonSif,
         [] {
             G().SifCount = 1;
             G().SifId[0] = 70000;
         },
         [] { return G().SifCount == 1 && G().SifId[0] == 70000; }},
        {"", "v.dat", yomiVdat, hozonVdat,
         [] {
             G().ZanCount = 1;
             G().ZanGaku[0] = 12.5;
         },
         [] { return G().ZanGaku[0] == 12.5; }},
        {"", "sk.dat", yomiSk, hozonSk, [] { G().SkTxt13[30] = 9; }, [] { return G().SkTxt13[30] == 9; }},
    };
    // Runs before the fill, so that no earlier file's values are saved, and again before the read,
    // so that the planted value can only come from the file.
    auto clearAll = [] {
        clearNippouData();
        clearMeisaiData();
        clearSiwakeData();
        clearSifData();
        G().SifCount = 0;
        G().SifId.fill(0);
        clearVdat();
        clearSk();
    };
    for (const File& f : files) {
        SCOPED_TRACE(std::string(f.prefix) + "<YM>" + f.suffix);
        clearAll();
        f.fill();
        // Makes names such as "sif 2008 1.dat". Nothing is written under the first name, so an Ok
        // below means the second one was tried.
        ASSERT_TRUE(f.writer(folder + f.prefix + " 2008 1" + f.suffix));
        clearAll();
        EXPECT_EQ(readMonthFile(f.reader, folder, f.prefix, 2008, 1, f.suffix), ReadStatus::Ok);
        EXPECT_TRUE(f.loaded());
    }
}

// A round trip can't notice two fields swapped in both reader and writer. Here the expected lines
// are built by hand from values that tell the fields apart: day 3 gives 3, 103, 203, 19, 1, 30,
// 45, then -1 to -8.
TEST_F(SmallMonthFiles, LayoutValueByValue)
{
    filePath = folder + "sif20268.dat";
    clearSifData();
    G().SifCount = 1;
    G().SifId[0] = 123456;
    SifRow& s = G().SifData[0];
    for (int d = 1; d <= 31; ++d) {
        s.KinmuId[d] = d;
        s.YobiL[0][d] = 100 + d;
        s.YobiL[1][d] = 200 + d;
        s.SyukkinJi[d] = 19;
        s.TaisyutuJi[d] = 1;
        s.SyukkinFun[d] = 30;
        s.TaisyutuFun[d] = 45;
        for (int i = 0; i <= 7; ++i) s.YobiI[i][d] = static_cast<qint16>(-(i + 1));
    }
    ASSERT_TRUE(hozonSif(filePath));
    QStringList v{"1", "123456"};
    for (int d = 1; d <= 31; ++d) {
        v << QString::number(d) << QString::number(100 + d) << QString::number(200 + d) << "19" << "1" << "30" << "45";
        for (int i = 0; i <= 7; ++i) v << QString::number(-(i + 1));
    }
    EXPECT_EQ(readBytes(filePath), lines(v));

    filePath = folder + "20268v.dat";
    G().ZanCount = 2;
    G().ZanKind[0] = 2;
    G().ZanId[0] = 0;
    G().ZanGaku[0] = 150000.5;
    G().ZanKind[1] = 4;
    G().ZanId[1] = 1;
    G().ZanGaku[1] = -20;
    ASSERT_TRUE(hozonVdat(filePath));
    // Whole amounts are written without a decimal part: -20, not -20.0.
    EXPECT_EQ(readBytes(filePath), lines({"2", "2", "0", "150000.5", "4", "1", "-20"}));

    for (int r = 0; r <= 30; ++r) {
        G().SkTxt[r] = r;
        G().SkTxt22[r] = 100 + r;
        G().SkTxt12[r] = 200 + r;
        G().SkTxt13[r] = 300 + r;
    }
    filePath = folder + "20268sk.dat";
    ASSERT_TRUE(hozonSk(filePath));
    v.clear();
    // The sheet goes row by row, not table by table, with SkTxt22 ahead of SkTxt12: row 5 is 5,
    // 105, 205, 305.
    for (int r = 0; r <= 30; ++r)
        v << QString::number(r) << QString::number(100 + r) << QString::number(200 + r) << QString::number(300 + r);
    EXPECT_EQ(readBytes(filePath), lines(v));
}

TEST_F(DriveTest, MonthValuesNeverLeakIntoAnotherStoresMissingMonth)
{
    drive.makeRoot({"A", "B"});
    SharedState& g = G();
    const QString a = drive.path() + "/vorndal/A/", b = drive.path() + "/vorndal/B/";
    g.NippouJikyu = 1500;
    g.NippouKoteihi = 300;
    ASSERT_TRUE(hozonNippou(a + "20263.dat"));
    g.SifCount = 2;
    g.SifId[0] = 11;
    g.SifId[1] = 12;
    ASSERT_TRUE(hozonSif(a + "sif20263.dat"));
    ASSERT_EQ(readMonthFile(yomiNippou, a, "", 2026, 3, ".dat"), ReadStatus::Ok);
    ASSERT_EQ(readMonthFile(yomiSif, a, "sif", 2026, 3, ".dat"), ReadStatus::Ok);
    ASSERT_EQ(g.NippouJikyu, 1500);
    ASSERT_EQ(g.SifCount, 2);

    // Store B has no such month; then a damaged one.
    for (const QByteArray& content : {QByteArray(), QByteArray("1500\r\nx\r\n")}) {
        // The first pass writes nothing, so the month is missing. The second writes files that
        // begin with store A's own values and then go wrong, so a value kept from a partial read
        // would show as well.
        if (!content.isEmpty()) {
            writeBytes(b + "20263.dat", content);
            writeBytes(b + "sif20263.dat", "2\r\n11\r\n");
        }
        // Store A is loaded again in each pass; otherwise the zeros left by the pass before would
        // hide a leak.
        readMonthFile(yomiNippou, a, "", 2026, 3, ".dat");
        readMonthFile(yomiSif, a, "sif", 2026, 3, ".dat");
        // Only "not Ok" is asked for, as the same check serves the missing and the damaged month.
        EXPECT_NE(readMonthFile(yomiNippou, b, "", 2026, 3, ".dat"), ReadStatus::Ok);
        EXPECT_NE(readMonthFile(yomiSif, b, "sif", 2026, 3, ".dat"), ReadStatus::Ok);
        EXPECT_EQ(g.NippouJikyu, 0);
        EXPECT_EQ(g.NippouKoteihi, 0);
        EXPECT_EQ(g.SifCount, 0);
        EXPECT_EQ(g.SifId[0], 0);
        EXPECT_EQ(g.SifId[1], 0);
    }
}
