// The counting of the point tables: counted days and period texts, the
// rounded sums, order quantities found by item ID, the point total of the
// pay rules, the sales amount, and the shared month buffer left alone.
#include "FileOpens.h"
#include "frmPointFixture.h"
#include "frmPointCount.h"
#include "Runtime.h"

namespace {

class PointCount : public PointsTest {
protected:
    PointTable count(PointTableKind kind, int day)
    {
        PointTableCounter c;
        return c.compute(kind, storeFolder(0).value(), QStringLiteral("テスト店"), 2024, 6, day);
    }
};

TEST_F(PointCount, CountedDaysFollowTheSalaryPeriodAndTheChosenDay)
{
    addPerson(1, 0);
    for (int d : {20, 21, 30, 31}) attend(dayOf(2024, 5, d), 1, 6, 1);
    for (int d : {5, 6, 20, 21, 25}) attend(dayOf(d), 1, 6, 1);
    reload();
    struct Case {
        PointTableKind kind;
        int closing, day;
        int counted;
        const char* period;
    };
    const Case cases[] = {
        {PointTableKind::Points, 31, 5, 1, " 2024年 6月1日から 2024年 6月 5日までの集計です。　テスト店"},
        {PointTableKind::Points, 20, 25, 2, " 2024年 6月 21日から 2024年 6月 25日までの集計です。　テスト店"},
        {PointTableKind::Points, 20, 20, 6, " 2024年 5月 21日から 2024年 6月 20日までの集計です。　テスト店"},
        {PointTableKind::Points, 20, 5, 4, " 2024年 5月 21日から 2024年 6月 5日までの集計です。　テスト店"},
        {PointTableKind::MonthlyCounts, 20, 1, 6, " 2024年 5月 21日から 2024年 6月 20日までの集計です。　テスト店"},
        {PointTableKind::MonthlyCounts, 31, 1, 5, " 2024年 6月1日から 2024年 6月 30日までの集計です。　テスト店"},
        {PointTableKind::MonthlyCounts, 0, 30, 5, " 2024年 6月1日から 2024年 6月 30日までの集計です。　テスト店"},
        {PointTableKind::Daily, 20, 21, 1, " 2024年 6月 21日の集計です。　テスト店"},
        {PointTableKind::Daily, 20, 22, 0, " 2024年 6月 22日の集計です。　テスト店"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << int(k.kind) << " closing " << k.closing << " day " << k.day);
        G().SimeKyuyo = qint16(k.closing);
        const PointTable t = count(k.kind, k.day);
        EXPECT_EQ(t.HyouKaisu[0], k.counted);
        EXPECT_EQ(t.SyukeiKikan, QString::fromUtf8(k.period));
        ASSERT_EQ(t.cells.size(), k.counted ? 1u : 0u);
        if (k.counted) {
            EXPECT_EQ(t.cells[0][2], QString::number(k.counted));
        }
    }
}

// A row counts for the first roster entry of its ID, as the pay counts it.
TEST_F(PointCount, AnIdTheRosterHoldsTwiceCountsForItsFirstEntry)
{
    addPerson(1, 0);
    addPerson(1, 0);
    attend(dayOf(5), 1, 6, 1);
    reload();
    const PointTable t = count(PointTableKind::Points, 30);
    EXPECT_EQ(t.HyouKaisu, (std::vector<qint16>{1, 0}));
    EXPECT_EQ(t.listed, (std::vector<int>{0}));
}

TEST_F(PointCount, SumsRoundAtEachRowAndItemsAreFoundByTheirId)
{
    auto& g = G();
    g.KyuKingaku[9] = 1.25;
    g.KyuKingaku[12] = 0.33;
    const int a = addItem(7, 2, 1500);
    addItem(9, 1, -200);
    addPerson(1, 0);
    addPerson(2, 0); // never attends
    addPerson(3, 0);
    NippouDay& d1 = dayOf(1);
    order(d1, attend(d1, 1, 6, 0.5, 1.5), 7, 2.5f);
    attend(d1, 1, 6, 0.5, 1.5);
    NippouDay& d2 = dayOf(2);
    const int j = attend(d2, 1, 6, 0, 0, 2.5);
    order(d2, j, 9, 1); // item 9 takes column 0, item 7 column 1 that day
    order(d2, j, 7, 3);
    attend(dayOf(3), 3, 6, 3, 0, 0, 1);
    NippouDay& may = dayOf(2024, 5, 31); // not counted with closing day 31
    order(may, attend(may, 1, 6, 5), 7, 50);
    reload();
    EXPECT_EQ(a, 0);

    const PointTable t = count(PointTableKind::Points, 30);
    EXPECT_EQ(t.listed, (std::vector<int>{0, 2}));
    EXPECT_EQ(t.HyouKaisu, (std::vector<qint16>{3, 0, 1}));
    // An earlier file's fractions add exactly, as the payslip counts them:
    // 0.5 + 0.5 is 1, 1.5 + 1.5 is 3 (a sum rounded at each addition gave 0
    // and 4), 2.5 stays 2.5.
    EXPECT_EQ(t.cells[0].mid(0, 8), (QStringList{"1", "ﾃｽﾄ1", "1", "3", "2.5", "0", "5.5", "1"}));
    pay::ItemCounts items{};
    items[0] = 5.5f;
    items[1] = 1;
    EXPECT_EQ(t.cells[0][8], CStr(float(pay::Rules(G(), G()).pointsTableTotal({1, 3, 2.5, 0}, items))));
    EXPECT_EQ(t.cells[0][8], "18.7"); // 1 x 1.25 cut to 1.2, 3 x 1 + 2.5 x 1 + 5.5 x 2 + 1 x 1
    // Each nomination kind's points are cut to tenths before they are added:
    // 3 x 1.25 -> 3.7 and 1 x 0.33 -> 0.3 (the payslip's points give 4.08).
    EXPECT_EQ(t.cells[1], (QStringList{"2", "ﾃｽﾄ3", "3", "0", "0", "1", "0", "0", "4"}));
    EXPECT_NEAR(pay::Rules(G(), G()).totalPoints({3, 0, 0, 1}, {}), 4.08, 1e-5);
    EXPECT_DOUBLE_EQ(t.data(0, 6), 5.5);
    EXPECT_DOUBLE_EQ(t.total(2), 1 + 3);
    EXPECT_DOUBLE_EQ(t.total(6), 5.5);
    EXPECT_NEAR(t.total(8), 18.7 + 4, 1e-5);
}

TEST_F(PointCount, SalesAmountIsPriceTimesCount)
{
    auto& g = G();
    g.SimeiKakaku[0] = 3000;
    g.SimeiKakaku[1] = 12345678;
    g.SimeiKakaku[3] = 5000;
    addItem(7, 2, 1500);
    addItem(9, 1, -200);
    addPerson(1, 0);
    addPerson(2, 0);
    NippouDay& d = dayOf(10);
    const int j = attend(d, 1, 6, 3, 0, 0, 1);
    order(d, j, 7, 2);
    order(d, j, 9, 1);
    attend(dayOf(11), 2, 6, 0, 1);
    reload();
    for (PointTableKind kind : {PointTableKind::MonthlyCounts, PointTableKind::Daily}) {
        const PointTable t = count(kind, 10);
        ASSERT_FALSE(t.cells.empty());
        // 9,000 + 5,000 + 2 x 1,500 - 200
        EXPECT_EQ(t.cells[0][8], "16800");
    }
    const PointTable t = count(PointTableKind::MonthlyCounts, 1);
    ASSERT_EQ(t.cells.size(), 2u);
    EXPECT_EQ(t.cells[1][8], "1.234568E+07");
    EXPECT_DOUBLE_EQ(t.data(1, 8), 12345680);
    EXPECT_DOUBLE_EQ(t.total(8), 16800.0 + 12345680.0); // the cells as they show
}

// A column's total is the sum of its cells as they show, also for counts that
// a single holds only near their decimal (a third shows as 0.3333333).
TEST_F(PointCount, AColumnTotalIsTheSumOfItsCellsAsShown)
{
    addItem(7, 1, 100);
    for (qint32 id : {1, 2, 3}) addPerson(id, 0);
    NippouDay& d = dayOf(5);
    const float counts[] = {1 / 3.0f, 1 / 3.0f, 2 / 3.0f};
    for (qint32 id : {1, 2, 3}) order(d, attend(d, id, 6), 7, counts[id - 1]);
    reload();
    for (PointTableKind kind : {PointTableKind::Points, PointTableKind::Daily}) {
        SCOPED_TRACE(int(kind));
        const PointTable t = count(kind, 5);
        ASSERT_EQ(t.cells.size(), 3u);
        EXPECT_EQ(t.cells[0][6], "0.3333333");
        EXPECT_EQ(t.cells[2][6], "0.6666667");
        for (int c = 2; c <= t.lastCol(); ++c) {
            double shown = 0;
            for (const QStringList& row : t.cells) shown += shownFigure(row[c]);
            EXPECT_EQ(t.total(c), shown) << "column " << c;
        }
        // What the totals row and the paper show of the order column.
        EXPECT_EQ(CStr(t.total(6)), "1.3333333");
    }
}

TEST_F(PointCount, PreviousMonthDaysUseTheirOwnColumnsAndYear)
{
    setMonth(2025, 1, 20); // January: the previous month is December of 2024
    addItem(7, 1, 100);
    addItem(8, 1, 100);
    addPerson(1, 0);
    NippouDay& dec = dayOf(2024, 12, 31);
    const int j = attend(dec, 1, 6);
    order(dec, j, 8, 1);
    order(dec, j, 7, 2); // item 7 in column 1 on 31 December
    NippouDay& jan = dayOf(2025, 1, 3);
    order(jan, attend(jan, 1, 6), 7, 3); // and in column 0 on 3 January
    reload();
    PointTableCounter c;
    const PointTable t = c.compute(PointTableKind::MonthlyCounts, storeFolder(0).value(), "S", 2025, 1, 1);
    ASSERT_EQ(t.cells.size(), 1u);
    EXPECT_EQ(t.cells[0].mid(6, 2), (QStringList{"5", "1"}));
    EXPECT_EQ(t.SyukeiKikan, QString::fromUtf8(" 2024年 12月 21日から 2025年 1月 20日までの集計です。　S"));
}

TEST_F(PointCount, MonthsAreReadIntoTheCountersOwnBuffers)
{
    addPerson(1, 0);
    attend(dayOf(3), 1, 6, 2);
    reload();
    auto& g = G();
    clearNippouData();
    g.NippouData[3].Ninzu = 0;
    g.NippouData[1].Ninzu = 1;
    g.NippouJikyu = 1234;
    g.YomiYear = 1999;
    g.YomiMonth = 4;
    PointTableCounter c;
    const QString folder = storeFolder(0).value();
    const QString may = monthFile(folder, QString(), 2024, 5, ".dat");
    const QString june = monthFile(folder, QString(), 2024, 6, ".dat");
    FileOpens opens(folder);
    EXPECT_EQ(c.compute(PointTableKind::Points, folder, "S", 2024, 6, 5).HyouKaisu[0], 1);
    EXPECT_EQ(opens.of(may), 1);
    EXPECT_EQ(opens.of(june), 1);
    opens.reset();
    c.compute(PointTableKind::Points, folder, "S", 2024, 6, 2); // a day step: no read
    EXPECT_EQ(opens.total(), 0);
    c.compute(PointTableKind::Points, folder, "S", 2024, 7, 2); // July and June, the month before
    EXPECT_EQ(opens.of(june), 1);
    opens.reset();
    c.compute(PointTableKind::Daily, folder, "S", 2024, 6, 3); // the daily table reads every time
    c.compute(PointTableKind::Daily, folder, "S", 2024, 6, 3);
    EXPECT_EQ(opens.of(june), 2);
    EXPECT_EQ(opens.of(may), 0); // its month alone
    EXPECT_TRUE(c.compute(PointTableKind::Points, QString(), "S", 2024, 6, 5).listed.empty()); // no store
    EXPECT_EQ(g.NippouData[1].Ninzu, 1);
    EXPECT_EQ(g.NippouData[3].Ninzu, 0);
    EXPECT_EQ(g.NippouJikyu, 1234);
    EXPECT_EQ(g.YomiYear, 1999);
    EXPECT_EQ(g.YomiMonth, 4);
}

} // namespace
