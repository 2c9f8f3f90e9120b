/*
 * Checks how one store's wage settings are written to and read back from Hkyuyo.dat, and how rate
 * tables are searched and edited. The file tests fill the shared state behind G(), save it with
 * hozonHkyuyo, then clear or overwrite that state before yomiHkyuyo loads it again, so leftovers
 * cannot pass for values read. The file is a plain run of lines: a base part that must be
 * complete, then trailing blocks that an older file may lack from some block on. Line positions
 * are therefore computed from the row counts, and a changed layout means changing those sums too.
 * The RateTables tests work on local tables and need no drive.
 */
#include "Lookups.h"
#include "Paths.h"
#include "SalaryFile.h"
#include "SharedState.h"
#include "TestSupport.h"

#include <memory>

namespace {

class SalaryFile : public DriveTest {
protected:
    void SetUp() override
    {
        // Store 0 and store 1 carry the same names as the folders made below; tests reach store 1
        // through storeFile(1, ...).
        G().TenpoName[0] = "本店";
        G().TenpoName[1] = "二号店";
        drive.makeRoot({"本店", "二号店"});
        filePath = storeFile(0, "Hkyuyo.dat").value();
    }
    QString filePath; // the file the test reads and writes
};

// Every value distinct, so a value read into the wrong place shows.
void fillSettings(SalaryState& s, int rows0)
{
    // The first value is 1.75 and each later one is 1.25 more, all exact in binary, so a mismatch
    // means a misplaced value and not rounding.
    double v = 0.5;
    auto next = [&v] { return v += 1.25; };
    for (int k = 0; k < 8; ++k) {
        KyuTblRec& t = s.kyuTbl(k);
        // With rows0 = 3 the eight tables hold 3, 1, 2, 0, 1, 2, 0 and 1 rows, so empty tables are
        // covered as well.
        t.Count = k == 0 ? rows0 : k % 3;
        for (int r = 0; r < t.Count; ++r)
            for (auto& col : t.c) col[r] = next();
    }
    s.KyuTbl1.c[8][0] = 0.1; // not exact in binary
    s.BJikyu = 2000, s.BJikyuBack = 500, s.BNikkyu = 12000, s.BNikkyuBack = 1500;
    for (double& x : s.KyuKingaku) x = next();
    for (int k = 0; k <= 20; ++k) s.KyuOpt[k] = 100 + k, s.KyuChk[k] = 200 + k;
    s.KihonSimei = 3000, s.SimeiKijun = 1;
    for (int sc = 1; sc <= 6; ++sc)
        for (int e = 0; e <= 3; ++e) s.tokuJikyu(sc)[e] = sc * 10 + e;
    s.HantukiFlag = 1, s.EntyouJyonai = 1, s.KyouekiKotei = 1;
    for (int k = 0; k <= 4; ++k) s.KoteiBackHon[k] = 30 + k, s.KoteiBackJyo[k] = 40 + k;
    // So small that text with a fixed number of decimals would turn it into 0.
    s.KyouekiGaku = 1e-300;
    for (int k = 0; k <= 5; ++k) s.SimeiKakaku[k] = 1000 + k, s.SimeiPoint[k] = k, s.SimeiBack[k] = 500 + k;
    for (int k = 0; k <= 35; ++k) s.HosyouJikyu[k] = 1500 + k + 0.3;
    s.KoutuuhiGaku = 1000.5;
}

// Given G(), this copies only its SalaryState part, which later reads into G() leave unchanged.
std::unique_ptr<SalaryState> copyOf(const SalaryState& s) { return std::make_unique<SalaryState>(s); }

} // namespace

TEST_F(SalaryFile, EveryValueRoundTripsInItsPlace)
{
    fillSettings(G(), 3);
    ASSERT_TRUE(hozonHkyuyo(filePath));
    const auto saved = copyOf(G());
    clearKyuyoSettei();
    ASSERT_EQ(yomiHkyuyo(filePath), ReadStatus::Ok);
    EXPECT_TRUE(static_cast<SalaryState&>(G()) == *saved);
    // Compared exactly: the text in the file must carry enough digits to give back the same
    // double.
    EXPECT_EQ(G().KyuTbl1.c[8][0], 0.1);

    // Block order: six schemes' element 0 first, then element 1; prices,
    // points and backs interleaved.
    const QList<QByteArray> l = readBytes(filePath).split('\n');
    // Tables 0..3 hold 3, 1, 2 and 0 rows of three values in the base part.
    const int base = 4 + (3 + 1 + 2 + 0) * 3 + 2 + 31 + 22 + 1;
    // Here base is 78 and l counts from 0, so l[78] is the first trailing line and these rates
    // start at l[79]. Six lines on, at l[85], element 1 of the first scheme follows.
    EXPECT_EQ(l[base + 1].trimmed(), "10"); // TokuJikyu1(0)
    EXPECT_EQ(l[base + 2].trimmed(), "20"); // TokuJikyu2(0)
    EXPECT_EQ(l[base + 7].trimmed(), "11"); // TokuJikyu1(1)
    const int prices = base + 1 + 24 + 1 + 5 + 6 + 1 + 15 + 10 + 1;
    const QByteArray block[] = {"1000", "0", "500", "1001", "1", "501"};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(l[prices + i].trimmed(), block[i]) << i;
}

TEST_F(SalaryFile, ColumnBlocksFollowTheRowCounts)
{
    // Two rows in table 0, none elsewhere.
    SalaryState& s = G();
    s.KyuTbl0.Count = 2;
    ASSERT_TRUE(hozonHkyuyo(filePath));
    const int base = 4 + 2 * 3 + 2 + 31 + 22 + 1;
    // Each later column of tables 0..3 adds one line per row, hence the 2s. Tables 4..7 are empty
    // but still write their counts. The file has 66 + 152 = 218 lines.
    const int trailing = 1 + 24 + 1 + 5 + 2 /*c3*/ + 1 + 15 + 10 + 1 + 18 + 20 + 2 /*c4*/ + 4 /*tables 4..7*/ + 2 +
                         2 /*c5*/ + 6 /*c6..c8*/ + 1 + 36 + 1;
    EXPECT_EQ(readBytes(filePath).count("\r\n"), base + trailing);
}

TEST_F(SalaryFile, OlderFilesReadZeroForWhatTheyDoNotHold)
{
    fillSettings(G(), 2);
    ASSERT_TRUE(hozonHkyuyo(filePath));
    const QList<QByteArray> all = readBytes(filePath).split('\n');
    const int base = 4 + (2 + 1 + 2 + 0) * 3 + 2 + 31 + 22 + 1;
    // The split leaves an empty piece after the last line end, hence the 1. The 37 are the 36
    // guaranteed wages and the transport allowance.
    const int guaranteed = static_cast<int>(all.size()) - 1 - 37;
    // Each piece keeps its "\r", so joining with "\n" restores the original line ends.
    auto firstLines = [&](int n) { return all.mid(0, n).join('\n') + '\n'; };
    const auto full = copyOf(G());

    // Another store's settings are loaded before each read.
    const struct {
        int lines;
        ReadStatus status;
    } cases[] = {
        {base, ReadStatus::Ok},           // only the base part
        {guaranteed, ReadStatus::Ok},     // ends with KyouekiKotei
        {guaranteed + 36, ReadStatus::Ok}, // without the transport allowance
        {base - 1, ReadStatus::Damaged},  // ends inside the base part
    };
    for (const auto& c : cases) {
        writeBytes(storeFile(1, "Hkyuyo.dat").value(), firstLines(c.lines));
        // Three rows in table 0 against the file's two: a count left over from this fill would
        // show.
        fillSettings(G(), 3);
        EXPECT_EQ(yomiHkyuyo(storeFile(1, "Hkyuyo.dat").value()), c.status) << c.lines;
        const SalaryState& s = G();
        if (c.status == ReadStatus::Damaged) {
            // A failed read leaves nothing half loaded, not even the values read before the end
            // was met.
            EXPECT_TRUE(s == SalaryState{});
            continue;
        }
        EXPECT_EQ(s.KyuTbl0.Count, 2);
        EXPECT_EQ(s.KyuTbl0.c[2], full->KyuTbl0.c[2]);
        EXPECT_EQ(s.KihonSimei, 3000);
        EXPECT_EQ(s.KyuKingaku[30], full->KyuKingaku[30]);
        EXPECT_EQ(s.KyuChk[10], 210);
        const bool trailing = c.lines > base;
        EXPECT_EQ(s.SimeiKijun, trailing ? 1 : 0);
        // Columns 0 to 2 belong to the base part; column 3 is the first in the trailing blocks.
        EXPECT_EQ(s.KyuTbl0.c[3][1], trailing ? full->KyuTbl0.c[3][1] : 0.0);
        EXPECT_EQ(s.KyuTbl4.Count, trailing ? 1 : 0);
        EXPECT_EQ(s.KyuKingaku[50], trailing ? full->KyuKingaku[50] : 0.0);
        EXPECT_EQ(s.KyouekiKotei, trailing ? 1 : 0);
        EXPECT_EQ(s.HosyouJikyu[35], c.lines > guaranteed ? full->HosyouJikyu[35] : 0.0);
        EXPECT_EQ(s.HosyouJikyu[0], c.lines > guaranteed ? full->HosyouJikyu[0] : 0.0);
        // Zero in every case, since even the longest cut stops one line before this value.
        EXPECT_EQ(s.KoutuuhiGaku, 0.0);
    }
}

TEST_F(SalaryFile, GuaranteedWagesAndTransportAllowanceBelongToTheStore)
{
    SalaryState& s = G();
    s.HosyouJikyu[0] = 1800;
    s.HosyouJikyu[35] = 2500;
    s.KoutuuhiGaku = 1000;
    s.KyuKingaku[9] = 2; // points per main nomination, kept apart
    ASSERT_TRUE(hozonHkyuyo(filePath));
    filePath = storeFile(1, "Hkyuyo.dat").value();
    clearKyuyoSettei();
    ASSERT_TRUE(hozonHkyuyo(filePath)); // the second store has none

    ASSERT_EQ(yomiHkyuyo(storeFile(0, "Hkyuyo.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(s.HosyouJikyu[0], 1800.0);
    EXPECT_EQ(s.HosyouJikyu[35], 2500.0);
    EXPECT_EQ(s.KoutuuhiGaku, 1000.0);
    EXPECT_EQ(s.KyuKingaku[9], 2.0);
    ASSERT_EQ(yomiHkyuyo(storeFile(1, "Hkyuyo.dat").value()), ReadStatus::Ok);
    // Store 0's 1800 was loaded just before, so the zero must come from store 1's own file.
    EXPECT_EQ(s.HosyouJikyu[0], 0.0);
    EXPECT_EQ(s.KoutuuhiGaku, 0.0);
}

TEST_F(SalaryFile, MissingOrDamagedFilesGiveEmptySettings)
{
    fillSettings(G(), 2);
    EXPECT_EQ(yomiHkyuyo(storeFile(1, "Hkyuyo.dat").value()), ReadStatus::Missing);
    // A missing file also empties the state, so another store's settings never stay loaded.
    EXPECT_TRUE(static_cast<SalaryState&>(G()) == SalaryState{});
    setKyuyoNewStoreDefaults();
    EXPECT_EQ(G().KyuChk[9], 1);

    // A table count of 202 fails the read at row 201.
    QStringList l = {"202"};
    for (int i = 0; i < 202 * 3; ++i) l << "1";
    writeBytes(filePath, lines(l));
    fillSettings(G(), 2);
    EXPECT_EQ(yomiHkyuyo(filePath), ReadStatus::Damaged);
    EXPECT_TRUE(static_cast<SalaryState&>(G()) == SalaryState{});
    // Only the damaged file gives a notice; the missing one above gave none.
    EXPECT_EQ(drive.damagedNotices.size(), 1);
}

TEST_F(SalaryFile, TrailingTableAboveItsBoundIsDamaged)
{
    ASSERT_TRUE(hozonHkyuyo(filePath)); // empty settings
    QList<QByteArray> l = readBytes(filePath).split('\n');
    // Replace the count of table 4 with 300 followed by 201 full rows.
    const int base = 4 + 2 + 31 + 22 + 1;
    // With no rows the column blocks of tables 0..3 take no lines, so they are absent from the
    // sum: 60 + 96 = 156.
    const int at = base + 1 + 24 + 1 + 5 + 1 + 15 + 10 + 1 + 18 + 20;
    ASSERT_EQ(l[at].trimmed(), "0");
    // The last piece kept has lost its "\n" to the split, so the new text starts with one.
    QByteArray bytes = l.mid(0, at).join('\n') + "\n300\r\n";
    for (int i = 0; i < 201 * 5; ++i) bytes += "7\r\n";
    writeBytes(filePath, bytes);
    ASSERT_EQ(yomiHkyuyo(filePath), ReadStatus::Damaged);
    EXPECT_EQ(G().KyuTbl4.Count, 0);
    // The 201 rows supplied reach row 200, the table's last; zero there shows that the failed read
    // was cleared.
    EXPECT_EQ(G().KyuTbl4.c[4][200], 0.0);
}

TEST(RateTables, RowForPoints)
{
    KyuTblRec t;
    t.Count = 3;
    t.c[0][0] = 10, t.c[0][1] = 20, t.c[0][2] = 30;
    const struct {
        double points;
        int row;
    } cases[] = {{-5, 0}, {0, 0}, {10, 0}, {10.5, 1}, {20, 1}, {30, 2}, {30.01, -1}, {31, -1}};
    for (const auto& c : cases) EXPECT_EQ(rateRow(t, c.points), c.row) << c.points;
    t.Count = 0;
    EXPECT_EQ(rateRow(t, 0), -1);
    t.Count = 5000; // never beyond the table
    // 1e9 exceeds every limit, so no early match can end the search before the table's end.
    EXPECT_EQ(rateRow(t, 1e9), -1);

    Arr<qint16, 1000> odbk{};
    odbk[0] = 100, odbk[1] = 200;
    EXPECT_EQ(rateRow(odbk, 2, 150), 1);
    EXPECT_EQ(rateRow(odbk, 2, 201), -1);
}

TEST(RateTables, AddingARowKeepsTheLimitsAscending)
{
    KyuTblRec t;
    for (double limit : {10.0, 20.0, 30.0}) insertRateRow(t, {limit, limit + 1});
    // Goes in at row 2; the 5 added next at row 0 pushes it to row 3, where its wage 99 and its
    // column 8 are checked.
    EXPECT_EQ(insertRateRow(t, {20, 99, 0, 0, 0, 0, 0, 0, 8}), 2); // after the existing 20
    EXPECT_EQ(insertRateRow(t, {5}), 0);
    EXPECT_EQ(insertRateRow(t, {40}), 5);
    ASSERT_EQ(t.Count, 6);
    const double limits[] = {5, 10, 20, 20, 30, 40};
    // Columns not given for a new row are zero, as for limits 5 and 40.
    const double wages[] = {0, 11, 21, 99, 31, 0};
    for (int r = 0; r < 6; ++r) {
        EXPECT_EQ(t.c[0][r], limits[r]) << r;
        EXPECT_EQ(t.c[1][r], wages[r]) << r;
    }
    EXPECT_EQ(t.c[8][3], 8.0);

    EXPECT_TRUE(removeRateRow(t, 0));
    EXPECT_FALSE(removeRateRow(t, 5));
    EXPECT_EQ(t.Count, 5);
    EXPECT_EQ(t.c[0][0], 10.0);
    // The row vacated at the end is zeroed, not left holding the old 40.
    EXPECT_EQ(t.c[0][5], 0.0);

    t.Count = 201; // full
    EXPECT_EQ(insertRateRow(t, {1}), -1);
    EXPECT_EQ(t.Count, 201);
}

TEST_F(SalaryFile, OnlyAFileEndingWhereATrailingBlockBeginsIsTheOlderForm)
{
    fillSettings(G(), 3);
    ASSERT_TRUE(hozonHkyuyo(filePath));
    const QByteArray full = readBytes(filePath);
    QList<QByteArray> l = full.split('\n');
    l.removeLast();
    // For n = 0 no line end is added, so the first cut is a truly empty file.
    auto first = [&l](qsizetype n) { return l.mid(0, n).join('\n') + (n > 0 ? "\n" : ""); };
    // Ok exactly where each of the 22 trailing blocks begins, and for the
    // whole file; every other cut, and a garbled value, is damaged.
    int ok = 0;
    for (qsizetype n = 0; n <= l.size(); ++n) {
        writeBytes(filePath, first(n));
        const ReadStatus st = yomiHkyuyo(filePath);
        ok += st == ReadStatus::Ok;
        if (st != ReadStatus::Ok) {
            EXPECT_EQ(G().KyuTbl0.Count, 0) << n;
        }
    }
    EXPECT_EQ(ok, 22 + 1);
    QList<QByteArray> garbled = l;
    // The line count stays right, so only the unreadable number can make this file fail.
    garbled[garbled.size() - 3] = "42x2\r";
    writeBytes(filePath, garbled.join('\n') + "\n");
    EXPECT_EQ(yomiHkyuyo(filePath), ReadStatus::Damaged);
    // Cut by bytes, so the end need not fall between two lines.
    writeBytes(filePath, full.left(full.size() * 85 / 100));
    EXPECT_EQ(yomiHkyuyo(filePath), ReadStatus::Damaged);
    EXPECT_EQ(G().KyuTbl0.Count, 0);
}
