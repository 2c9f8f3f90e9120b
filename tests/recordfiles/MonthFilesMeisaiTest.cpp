// The confirmed-payslip month file <YM>.dat2.
#include "MonthFiles.h"
#include "MonthFilesTestUtil.h"
#include "TestSupport.h"

#include <array>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <memory>

using namespace mft;

namespace {

using Records = GrowArr<MeisaiRec, 500>;

// Every cell gets a value, also those the file never holds (item 0,
// period 0, items 16..110 of grids 1..3, Koutuhi(3)).
void fillRec(MeisaiRec& m, Gen& r)
{
    m.KojinId = r.i32();
    m.Tantou = r.text();
    m.Keitai = r.below(52);
    m.SyogetuFlag = r.below(2);
    m.TaitenFlag = r.below(2);
    m.KaikinFlag = r.below(2);
    for (auto& grid : m.Koumoku)
        for (auto& period : grid)
            for (double& v : period) v = r.f64();
    m.Yobi = r.f64();
    for (auto& row : m.Syogetu)
        for (float& v : row) v = r.f32();
    // These cells are doubles but get values a float can hold, so they compare equal even after
    // passing through a float.
    for (auto& row : m.OrderBack)
        for (double& v : row) v = r.f32();
    for (auto* t : {&m.Bakkin, &m.SimeiBackGaku})
        for (auto& row : *t)
            for (double& v : row) v = r.f32();
    for (double& v : m.Koutuhi) v = r.f32();
    // 0..101, from no IDs to all 101 slots of OrderItemId.
    m.OrderItemCount = static_cast<qint16>(r.below(102));
    for (qint32& id : m.OrderItemId) id = r.i32();
    // The blocks kept whole hold all their values or none.
    m.HokenCount = r.below(2) ? MeisaiRec::kHokenKept : 0;
    // Filled even when the count is 0. The file then holds none of these values, and dropUnstored
    // has to clear them from the expected record.
    for (double& h : m.Hoken) h = r.f64();
    m.KazeiCount = r.below(2) ? MeisaiRec::kKazeiKept : 0;
    m.HostessKazei = static_cast<qint16>(r.below(3));
    m.FuyouSinkoku = static_cast<qint16>(r.below(3));
    m.FuyouSu = r.f64();
    m.KikanCount = r.below(2) ? MeisaiRec::kKikanKept : 0;
    m.HantukiFlag = static_cast<qint16>(r.below(2));
    m.SimeKyuyo = static_cast<qint16>(r.below(32));
    for (qint16& f : m.JikyuHyouji) f = static_cast<qint16>(r.below(2));
}

// What a record reads back as: the cells the file never holds are 0.
void dropUnstored(MeisaiRec& m)
{
    for (int g = 0; g <= 3; ++g) {
        // Period 0 is in no block of the file, for any grid.
        m.Koumoku[g][0].fill(0);
        for (int p = 1; p <= 3; ++p) {
            m.Koumoku[g][p][0] = 0;
            // Grids 1..3 are stored up to item 15; grid 0 alone goes on to item 110, in T6.
            if (g > 0)
                for (int i = 16; i <= 110; ++i) m.Koumoku[g][p][i] = 0;
        }
    }
    m.OrderBack[0].fill(0);
    m.Bakkin[0].fill(0);
    m.SimeiBackGaku[0].fill(0);
    m.Koutuhi[3] = 0;
    // Clears from the count upwards: with 2 IDs slots 2..100 go, with 101 the loop does not run.
    for (int k = m.OrderItemCount; k <= 100; ++k) m.OrderItemId[k] = 0;
    // The count is 0 or the whole block here, so this clears all four values or none.
    for (int k = m.HokenCount; k <= 3; ++k) m.Hoken[k] = 0;
    if (m.KazeiCount == 0) m.HostessKazei = m.FuyouSinkoku = 0, m.FuyouSu = 0;
    if (m.KikanCount == 0) m.HantukiFlag = m.SimeKyuyo = 0, m.JikyuHyouji.fill(0);
}

// Clears what trailing blocks `from` .. 16 hold.
void dropBlocks(MeisaiRec& m, int from)
{
    // A block is lost when its number is `from` or higher, so each test below asks whether the
    // cell's block lies at or past the cut. T1 holds Yobi alone.
    if (from <= 1) m.Yobi = 0;
    for (int g = 0; g <= 3; ++g)
        for (int p = 1; p <= 3; ++p)
            for (int i = 1; i <= 110; ++i) {
                // Periods 1 and 2 are spread over the base part (items 1..10), T2 (11..15) and T6
                // (16 and up); period 3 over T3 and T6. Item 12 of period 1 is in T2: a file cut
                // before T3 keeps it, one cut before T2 loses it.
                const int block = p == 3 ? (i <= 15 ? 3 : 6) : (i <= 10 ? 0 : i <= 15 ? 2 : 6);
                if (block >= from) m.Koumoku[g][p][i] = 0;
            }
    for (int h = 0; h <= 1; ++h)
        for (int k = 0; k <= 6; ++k) {
            // The columns are not stored in index order: 0 and 1 are in T4, 3..6 in T5, and column
            // 2 follows later in T7.
            const int block = k <= 1 ? 4 : k == 2 ? 7 : 5;
            if (block >= from) m.Syogetu[h][k] = 0;
        }
    for (int p = 1; p <= 3; ++p) {
        // Period 1 has blocks of its own, T8 and T9; periods 2 and 3 share T10 and T11.
        const int backs = p == 1 ? 8 : 10;
        if (backs >= from) {
            m.OrderBack[p].fill(0);
            m.Bakkin[p].fill(0);
        }
        if ((p == 1 ? 9 : 11) >= from) m.SimeiBackGaku[p].fill(0);
    }
    if (from <= 12) m.Koutuhi.fill(0);
    // The count goes together with its IDs; an old count over cleared IDs would not match what the
    // reader leaves.
    if (from <= 13) {
        m.OrderItemCount = 0;
        m.OrderItemId.fill(0);
    }
    if (from <= 14) {
        m.HokenCount = 0;
        m.Hoken.fill(0);
    }
    if (from <= 15) {
        m.KazeiCount = 0;
        m.HostessKazei = m.FuyouSinkoku = 0;
        m.FuyouSu = 0;
    }
    if (from <= 16) {
        m.KikanCount = 0;
        m.HantukiFlag = m.SimeKyuyo = 0;
        m.JikyuHyouji.fill(0);
    }
}

QString diffRec(const MeisaiRec& a, const MeisaiRec& b)
{
    // Every field of the two records is compared under its name, and an empty result means they
    // are equal, which is how expectRecords takes it. A field added to the record needs a line
    // here, or a difference in it goes unseen.
    Differ d;
    d.eq("KojinId", a.KojinId, b.KojinId);
    d.eq("Tantou", a.Tantou, b.Tantou);
    d.eq("Keitai", a.Keitai, b.Keitai);
    d.eq("SyogetuFlag", a.SyogetuFlag, b.SyogetuFlag);
    d.eq("TaitenFlag", a.TaitenFlag, b.TaitenFlag);
    d.eq("KaikinFlag", a.KaikinFlag, b.KaikinFlag);
    d.eq("Koumoku", a.Koumoku, b.Koumoku);
    d.eq("Yobi", a.Yobi, b.Yobi);
    d.eq("Syogetu", a.Syogetu, b.Syogetu);
    d.eq("OrderBack", a.OrderBack, b.OrderBack);
    d.eq("Bakkin", a.Bakkin, b.Bakkin);
    d.eq("SimeiBackGaku", a.SimeiBackGaku, b.SimeiBackGaku);
    d.eq("Koutuhi", a.Koutuhi, b.Koutuhi);
    d.eq("OrderItemCount", a.OrderItemCount, b.OrderItemCount);
    d.eq("OrderItemId", a.OrderItemId, b.OrderItemId);
    d.eq("HokenCount", a.HokenCount, b.HokenCount);
    d.eq("Hoken", a.Hoken, b.Hoken);
    d.eq("KazeiCount", a.KazeiCount, b.KazeiCount);
    d.eq("HostessKazei", a.HostessKazei, b.HostessKazei);
    d.eq("FuyouSinkoku", a.FuyouSinkoku, b.FuyouSinkoku);
    d.eq("FuyouSu", a.FuyouSu, b.FuyouSu);
    d.eq("KikanCount", a.KikanCount, b.KikanCount);
    d.eq("HantukiFlag", a.HantukiFlag, b.HantukiFlag);
    d.eq("SimeKyuyo", a.SimeKyuyo, b.SimeKyuyo);
    d.eq("JikyuHyouji", a.JikyuHyouji, b.JikyuHyouji);
    return d.first();
}

void fillMonth(quint32 seed, int count)
{
    Gen r(seed);
    // Clears the whole table first, so the records from `count` on are empty in any copy taken as
    // the expected result.
    clearMeisaiData();
    G().MeisaiCount = count;
    for (int i = 0; i < count; ++i) fillRec(G().MeisaiData[i], r);
}

void expectRecords(const Records& expected, int count)
{
    EXPECT_EQ(G().MeisaiCount, count);
    // Runs over all 501 slots, not just `count`: a record left over from a month loaded earlier
    // fails here.
    for (int i = 0; i <= 500; ++i) {
        const QString diff = diffRec(G().MeisaiData[i], expected[i]);
        EXPECT_TRUE(diff.isEmpty()) << "record " << i << ": " << diff.toStdString();
    }
}

// Values per record of the base part and of each trailing block T1..T12;
// T13 holds a count and as many order-item IDs per record, T14 a count and
// as many insurances, T15 a count and as many values of the tax's basis,
// T16 a count and as many values of what the payslip was paid under.
constexpr int kBlockValues[13] = {86, 1, 40, 60, 4, 8, 285, 2, 107, 6, 214, 12, 3};

// The first line of trailing block t (1..17: 17 the end of the file) of the
// shared records 0..count-1.
qsizetype blockStart(int t, int count)
{
    // Starts at 1 for the line with the record count. The result is the number of lines before
    // block t, so it also serves as the zero-based index of the block's first line.
    qsizetype lines = 1;
    // Each block runs over all records before the next begins. For 3 records T1 starts at 1 + 86 *
    // 3 = 259 and T2 at 262.
    for (int b = 0; b < t && b < 13; ++b) lines += static_cast<qsizetype>(kBlockValues[b]) * count;
    // From T13 on the size depends on the counts in the records: one count line plus the values
    // for each. G() must therefore still hold the records that were saved when a start past T13 is
    // worked out.
    if (t >= 14)
        for (int i = 0; i < count; ++i) lines += 1 + G().MeisaiData[i].OrderItemCount;
    if (t >= 15)
        for (int i = 0; i < count; ++i) lines += 1 + G().MeisaiData[i].HokenCount;
    if (t >= 16)
        for (int i = 0; i < count; ++i) lines += 1 + G().MeisaiData[i].KazeiCount;
    if (t >= 17)
        for (int i = 0; i < count; ++i) lines += 1 + G().MeisaiData[i].KikanCount;
    return lines;
}

class MeisaiFile : public DriveTest {
protected:
    void SetUp() override
    {
        drive.makeRoot({"本店"});
        path = drive.path() + "/vorndal/本店/202612.dat2";
    }
    // The records as they read back from a save of the shared ones.
    std::unique_ptr<Records> expectedAfterSave() const
    {
        // Takes its copy from G(), so call it after the records are filled and before anything
        // else is loaded over them.
        auto e = std::make_unique<Records>(G().MeisaiData);
        for (int i = 0; i < G().MeisaiCount; ++i) dropUnstored((*e)[i]);
        return e;
    }
    QString path;
};

} // namespace

TEST_F(MeisaiFile, SeveralRecordsRoundTripFieldByField)
{
    fillMonth(1, 5);
    const auto expected = expectedAfterSave();
    ASSERT_TRUE(hozonMeisai(path));
    const QByteArray bytes = readBytes(path);
    // The length has to match exactly, so a value written twice or a line after T16 would show.
    EXPECT_EQ(lineCount(bytes), blockStart(17, 5));

    fillMonth(2, 9); // another month loaded before
    ASSERT_EQ(yomiMeisai(path), ReadStatus::Ok);
    expectRecords(*expected, 5);
    // Saving what was read gives the same bytes, so numbers do not drift from one save to the
    // next.
    ASSERT_TRUE(hozonMeisai(path));
    EXPECT_EQ(readBytes(path), bytes);
}

TEST_F(MeisaiFile, Record500IsAnOrdinaryRecord)
{
    // 501 is the largest count, filling indexes 0..500; the ID set below is searched for in the
    // last slot.
    fillMonth(3, 501);
    G().MeisaiData[500].KojinId = 4242;
    const auto expected = expectedAfterSave();
    ASSERT_TRUE(hozonMeisai(path));
    clearMeisaiData();
    ASSERT_EQ(yomiMeisai(path), ReadStatus::Ok);
    expectRecords(*expected, 501);
    EXPECT_EQ(findMeisai(4242), 500);
}

TEST_F(MeisaiFile, ShortFileEndingBeforeEachTrailingBlockLoads)
{
    fillMonth(4, 3);
    const auto full = expectedAfterSave();
    ASSERT_TRUE(hozonMeisai(path));
    const QByteArray bytes = readBytes(path);
    std::array<qsizetype, 17> start{};
    // All starts are worked out before the loop, because fillMonth inside it replaces the records
    // that blockStart counts.
    for (int t = 1; t <= 16; ++t) start[t] = blockStart(t, 3);
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        writeBytes(path, firstLines(bytes, start[t]));
        // Seven other records are in memory before each read. A block the short file lacks has to
        // come back as zeros, not as their values, and records 3..6 have to be gone.
        fillMonth(5, 7);
        ASSERT_EQ(yomiMeisai(path), ReadStatus::Ok);
        auto expected = std::make_unique<Records>(*full);
        // A file that ends exactly before block t keeps the blocks below t; t and all later ones
        // are cleared.
        for (int i = 0; i < 3; ++i) dropBlocks((*expected)[i], t);
        expectRecords(*expected, 3);
    }
    // Inside the base part the read fails.
    writeBytes(path, firstLines(bytes, blockStart(1, 3) - 1));
    EXPECT_EQ(yomiMeisai(path), ReadStatus::Damaged);
}

TEST_F(MeisaiFile, FileCutInsideEachTrailingBlockIsDamaged)
{
    fillMonth(9, 3);
    G().MeisaiData[0].OrderItemCount = 5; // T13 holds more than its counts
    G().MeisaiData[0].HokenCount = 4;     // and T14
    G().MeisaiData[0].KazeiCount = 3;     // and T15
    G().MeisaiData[0].KikanCount = 4;     // and T16
    ASSERT_TRUE(hozonMeisai(path));
    const QByteArray bytes = readBytes(path);
    // Index 17 is the end of the file, needed as the far edge of T16.
    std::array<qsizetype, 18> start{};
    for (int t = 1; t <= 17; ++t) start[t] = blockStart(t, 3);
    for (int t = 1; t <= 16; ++t) {
        SCOPED_TRACE(t);
        // Halfway between two starts lies inside block t. For T1 that is (259 + 262) / 2 = 260
        // lines, so one of its three values is left.
        writeBytes(path, firstLines(bytes, (start[t] + start[t + 1]) / 2));
        EXPECT_EQ(yomiMeisai(path), ReadStatus::Damaged);
    }
}

// A block kept whole (T14 the insurances, T15 what the tax was worked out
// with, T16 what the payslip was paid under), of either record, whose count its values do not fill or whose
// count is out of range is damage (told), never read as a shorter list: a
// count cut to 2 with its values, a value gone, a count above the block's
// size with a value more, a count below 0.
TEST_F(MeisaiFile, ABlockKeptWholeCutShortIsDamaged)
{
    fillMonth(10, 2);
    // With full counts in both records, each takes 1 + size lines in its block, which the index
    // arithmetic in the loop below relies on.
    for (int i = 0; i < 2; ++i) {
        G().MeisaiData[i].HokenCount = MeisaiRec::kHokenKept;
        G().MeisaiData[i].KazeiCount = MeisaiRec::kKazeiKept;
        G().MeisaiData[i].KikanCount = MeisaiRec::kKikanKept;
    }
    ASSERT_TRUE(hozonMeisai(path));
    const QByteArray whole = readBytes(path);
    ASSERT_EQ(yomiMeisai(path), ReadStatus::Ok);
    // Splitting at \n leaves the \r on each line, so the lines put in by the cuts end in \r too.
    const QList<QByteArray> file = whole.split('\n');
    // Taken while G() still holds the sound month; the damaged reads below change the records it
    // counts.
    const std::map<int, qsizetype> start = {{14, blockStart(14, 2)}, {15, blockStart(15, 2)}, {16, blockStart(16, 2)}};
    struct Cut {
        const char* what;
        std::function<void(QList<QByteArray>& lines, qsizetype count, int size)> cut;
    };
    const Cut cuts[] = {
        {"the count cut to 2 with its values",
         [](QList<QByteArray>& l, qsizetype at, int size) {
             // Keeps the count and two values and removes the rest, 2 lines for a size of 4. The
             // next count then stands just where a reader trusting the 2 would look for it, so the
             // count itself has to be refused.
             l[at] = "2\r";
             l.remove(at + 3, size - 2);
         }},
        {"a value gone", [](QList<QByteArray>& l, qsizetype at, int) { l.remove(at + 1); }},
        {"a count above the block's size",
         [](QList<QByteArray>& l, qsizetype at, int size) {
             // The extra line matches the raised count, so here too the lines add up and only the
             // size of the count is wrong.
             l[at] = QByteArray::number(size + 1) + "\r";
             l.insert(at + 1, "0\r");
         }},
        {"a count below 0", [](QList<QByteArray>& l, qsizetype at, int) { l[at] = "-1\r"; }},
    };
    for (const auto& [t, size] : {std::pair{14, int(MeisaiRec::kHokenKept)}, std::pair{15, int(MeisaiRec::kKazeiKept)},
                                  std::pair{16, int(MeisaiRec::kKikanKept)}})
        for (int r = 0; r < 2; ++r)
            for (const Cut& c : cuts) {
                SCOPED_TRACE(std::string("T") + std::to_string(t) + ", record " + std::to_string(r) + ": " + c.what);
                QList<QByteArray> lines = file;
                // The index of record r's count line: with a size of 4, record 1's count lies 5
                // lines after record 0's.
                c.cut(lines, start.at(t) + r * (1 + size), size);
                writeBytes(path, lines.join('\n'));
                // Emptied for each case, so the one notice expected below belongs to this read.
                drive.damagedNotices.clear();
                EXPECT_EQ(yomiMeisai(path), ReadStatus::Damaged);
                EXPECT_EQ(drive.damagedNotices.size(), 1);
            }
}

TEST_F(MeisaiFile, CountPastItsBoundFailsTheRead)
{
    // The base part is complete for all 502 records, so the read fails on the count and not for
    // want of lines.
    writeBytes(path, "502\r\n" + repeatLine("0", 86 * 502));
    EXPECT_EQ(yomiMeisai(path), ReadStatus::Damaged);
    // The count left behind stays within the table's 501 records, so the save below does not run
    // past its end.
    EXPECT_LE(G().MeisaiCount, 501);
    drive.saveOverDamagedAnswer = true; // the save over the damaged file allowed
    EXPECT_TRUE(hozonMeisai(path));
}

TEST_F(MeisaiFile, EmptyMonthHoldsOneValue)
{
    fillMonth(6, 0);
    ASSERT_TRUE(hozonMeisai(path));
    // With no records no block adds a line, not even the counts of T13..T16.
    EXPECT_EQ(readBytes(path), QByteArray("0\r\n"));
}

TEST_F(MeisaiFile, FindsTheFirstRecordOfAnEmployee)
{
    fillMonth(7, 4);
    auto& m = G().MeisaiData;
    m[0].KojinId = 11;
    m[1].KojinId = 22;
    // The same ID as the record before it; the search has to return index 1, not 2.
    m[2].KojinId = 22;
    m[3].KojinId = 33;
    m[4].KojinId = 44; // beyond the count: no confirmed payslip
    struct Case {
        qint32 id;
        int index;
    };
    for (const Case& c : {Case{11, 0}, Case{22, 1}, Case{33, 3}, Case{44, -1}, Case{55, -1}})
        EXPECT_EQ(findMeisai(c.id), c.index) << c.id;
}

TEST_F(MeisaiFile, LayoutValueByValue)
{
    // Two records whose values tell their field; each block runs over both
    // records before the next block.
    clearMeisaiData();
    G().MeisaiCount = 2;
    // Record 1's values lie 100000 above record 0's, so a value in the wrong record shows at once.
    auto value = [](int r, double x) { return r * 100000 + x; };
    for (int r = 0; r < 2; ++r) {
        MeisaiRec& m = G().MeisaiData[r];
        m.KojinId = 77 + r;
        m.Tantou = r ? "・・・" : "ﾏﾈｰｼﾞｬｰ";
        m.Keitai = 5;
        m.SyogetuFlag = 1;
        m.TaitenFlag = 0;
        m.KaikinFlag = 1;
        // Grid, period and item can be read off the number: record 1, grid 2, period 1, item 11 is
        // 102211.5. Cells the file leaves out get values too, so one written by mistake would be
        // noticed.
        for (int g = 0; g <= 3; ++g)
            for (int p = 0; p <= 3; ++p)
                for (int i = 0; i <= 110; ++i) m.Koumoku[g][p][i] = value(r, g * 1000 + p * 200 + i + 0.5);
        m.Yobi = value(r, 0.125);
        // The fractions .5, .25 and .125 help to tell the tables apart and are exact in binary, so
        // the casts to float lose nothing.
        for (int h = 0; h <= 1; ++h)
            for (int k = 0; k <= 6; ++k) m.Syogetu[h][k] = static_cast<float>(value(r, h * 10 + k + 0.25));
        for (int p = 0; p <= 3; ++p) {
            for (int k = 0; k <= 100; ++k) m.OrderBack[p][k] = static_cast<float>(value(r, p * 1000 + k + 0.5));
            for (int k = 0; k <= 5; ++k) {
                // Negative, since p * 10 + k + 0.5 would give the same numbers as some OrderBack
                // cells.
                m.Bakkin[p][k] = static_cast<float>(value(r, -(p * 10 + k) - 0.5));
                m.SimeiBackGaku[p][k] = static_cast<float>(value(r, p * 10 + k + 0.125));
            }
        }
        for (int i = 0; i <= 3; ++i) m.Koutuhi[i] = static_cast<float>(value(r, 100 * i + 0.5));
        m.OrderItemCount = r ? 0 : 2;
        m.OrderItemId[0] = 7;
        m.OrderItemId[1] = 3;
        // Record 0 has a count of 0 although Hoken is filled: the writer has to go by the count.
        // T13 and T15 have the empty record second, T14 and T16 first.
        m.HokenCount = r ? 4 : 0;
        m.Hoken = {5500, 9000, 0, 500.5};
        m.KazeiCount = r ? 0 : 3;
        m.HostessKazei = 0;
        m.FuyouSinkoku = 1;
        m.FuyouSu = 2;
        m.KikanCount = r ? 4 : 0;
        m.HantukiFlag = 1;
        m.SimeKyuyo = 20;
        m.JikyuHyouji = {1, 0};
    }
    ASSERT_TRUE(hozonMeisai(path));

    // The expected file, built line by line in the order of the blocks and starting with the
    // record count.
    QStringList v{"2"};
    auto num = [&](int r, double x) { v << QString::number(value(r, x), 'g', 17); };
    auto koumoku = [&](int r, int g, int p, int i) { num(r, g * 1000 + p * 200 + i + 0.5); };
    auto syogetu = [&](int r, int h, int k) { num(r, h * 10 + k + 0.25); };
    for (int r = 0; r < 2; ++r) {
        v << QString::number(77 + r) << (r ? "・・・" : "ﾏﾈｰｼﾞｬｰ") << "5" << "1" << "0" << "1";
        // The base part stops at period 2 and item 10; the other cells follow in T2, T3 and T6.
        for (int g = 0; g <= 3; ++g)
            for (int p = 1; p <= 2; ++p)
                for (int i = 1; i <= 10; ++i) koumoku(r, g, p, i);
    }
    for (int r = 0; r < 2; ++r) num(r, 0.125); // T1
    for (int r = 0; r < 2; ++r)                // T2
        for (int g = 0; g <= 3; ++g)
            for (int p = 1; p <= 2; ++p)
                for (int i = 11; i <= 15; ++i) koumoku(r, g, p, i);
    for (int r = 0; r < 2; ++r) // T3
        for (int g = 0; g <= 3; ++g)
            for (int i = 1; i <= 15; ++i) koumoku(r, g, 3, i);
    // Both rows of column 0 come before both rows of column 1, not row after row.
    for (int r = 0; r < 2; ++r) { // T4
        syogetu(r, 0, 0);
        syogetu(r, 1, 0);
        syogetu(r, 0, 1);
        syogetu(r, 1, 1);
    }
    for (int r = 0; r < 2; ++r) // T5
        for (int k : {3, 4, 5, 6}) {
            syogetu(r, 0, k);
            syogetu(r, 1, k);
        }
    for (int r = 0; r < 2; ++r) // T6
        for (int p = 1; p <= 3; ++p)
            for (int i = 16; i <= 110; ++i) koumoku(r, 0, p, i);
    for (int r = 0; r < 2; ++r) { // T7
        syogetu(r, 0, 2);
        syogetu(r, 1, 2);
    }
    // 101 values of OrderBack and then 6 of Bakkin, 107 lines for one period.
    auto backs = [&](int r, int p) {
        for (int k = 0; k <= 100; ++k) num(r, p * 1000 + k + 0.5);
        for (int k = 0; k <= 5; ++k) num(r, -(p * 10 + k) - 0.5);
    };
    auto simei = [&](int r, int p) {
        for (int k = 0; k <= 5; ++k) num(r, p * 10 + k + 0.125);
    };
    for (int r = 0; r < 2; ++r) backs(r, 1); // T8
    for (int r = 0; r < 2; ++r) simei(r, 1); // T9
    // Periods 2 and 3 of one record stand together before the next record starts.
    for (int r = 0; r < 2; ++r) {            // T10
        backs(r, 2);
        backs(r, 3);
    }
    for (int r = 0; r < 2; ++r) { // T11
        simei(r, 2);
        simei(r, 3);
    }
    // Stops at index 2; the 300.5 put into Koutuhi[3] must not turn up in the file.
    for (int r = 0; r < 2; ++r) // T12
        for (int i = 0; i <= 2; ++i) num(r, 100 * i + 0.5);
    v << "2" << "7" << "3" << "0"; // T13: the order items of record 0, none of record 1
    v << "0" << "4" << "5500" << "9000" << "0" << "500.5"; // T14: the insurances of record 1, none of record 0
    v << "3" << "0" << "1" << "2" << "0"; // T15: the tax's basis of record 0, none of record 1
    v << "0" << "4" << "1" << "20" << "1" << "0"; // T16: what record 1 was paid under, none of record 0
    // Compared line by line, stopping at the first difference, since one missing or extra line
    // shifts all that follow. Only the common length is walked; the size check after the loop
    // catches a missing or surplus end.
    const QList<QByteArray> got = readBytes(path).split('\n'), want = ownBytes(lines(v)).split('\n');
    for (qsizetype i = 0; i < std::min(got.size(), want.size()); ++i)
        ASSERT_EQ(got[i], want[i]) << "line " << i;
    EXPECT_EQ(got.size(), want.size());
}
