// What a period save writes into each month file, worked out by hand for
// closing days 20 and 30 around February 2009 (28 days).
#include "ShiftTestUtil.h"

#include <QFile>

namespace {

class PeriodFiles : public ShiftTest {
protected:
    ShiftPlan plan;
    void open(int closingDay, int y, int m)
    {
        plan.setPeriod(closingDay, y, m);
        plan.load(storeFolder(0), dataRoot());
    }
    PlanCell& col(int j) { return plan.rows[0].day[static_cast<size_t>(j)]; }
    static std::array<qint16, 32> holidays(int y, int m)
    {
        G().FilePath = monthFile(dataRoot(), "mt", y, m, ".dat");
        EXPECT_EQ(yomiMt(), ReadStatus::Ok);
        std::array<qint16, 32> f{};
        for (int d = 1; d <= 31; ++d) f[static_cast<size_t>(d)] = static_cast<qint16>(G().MtFlag[static_cast<size_t>(d)]);
        return f;
    }
    // Day -> cell of employee 1 in a plan file, days 1..31 (empty ones left out).
    static std::map<int, PlanCell> fileDays(int y, int m)
    {
        const PlanMonth p = readPlanMonth(storeFolder(0), y, m);
        EXPECT_EQ(p.ids, (std::vector<qint32>{1}));
        std::map<int, PlanCell> out;
        for (int d = 1; d <= 31; ++d)
            if (fileCell(p, 1, d).planned()) out[d] = fileCell(p, 1, d);
        return out;
    }
};

} // namespace

TEST_F(PeriodFiles, ClosingDay20AroundFebruary)
{
    // Period of March with closing day 20: 21..28 Feb (columns 1..8), then
    // 1..20 Mar (columns 9..28).
    writePlan(0, 2009, 2, {{1, {{5, cell(10)}, {21, cell(40)}, {28, cell(12)}, {30, cell(77)}}}});
    writePlan(0, 2009, 3, {{1, {{1, cell(10)}, {20, cell(40)}, {21, cell(12)}, {31, cell(10)}}}});
    writeHolidays(2009, 2, {5, 21});
    writeHolidays(2009, 3, {25});
    open(20, 2009, 3);
    ASSERT_EQ(plan.RetuSu(), 28);
    ASSERT_EQ(plan.count(), 1);
    EXPECT_EQ(col(1), cell(40));
    EXPECT_EQ(col(8), cell(12));
    EXPECT_EQ(col(9), cell(10));
    EXPECT_EQ(col(28), cell(40));
    for (int j : {2, 3, 4, 5, 6, 7, 10, 27}) EXPECT_EQ(col(j), PlanCell{}) << j;
    EXPECT_EQ(plan.Saijitu[1], 1);
    for (int j = 2; j <= 28; ++j) EXPECT_EQ(plan.Saijitu[static_cast<size_t>(j)], 0) << j;

    col(1) = PlanCell{};
    col(2) = cell(10, 19, 0, 1, 0);
    col(27) = cell(12, 18, 30, 2, 0);
    col(28) = PlanCell{};
    plan.Saijitu[8] = 1;
    plan.Saijitu[9] = 1;
    ASSERT_TRUE(plan.save(storeFolder(0), dataRoot()));

    EXPECT_EQ(fileDays(2009, 2),
              (std::map<int, PlanCell>{{5, cell(10)}, {22, cell(10, 19, 0, 1, 0)}, {28, cell(12)}, {30, cell(77)}}));
    EXPECT_EQ(fileDays(2009, 3),
              (std::map<int, PlanCell>{{1, cell(10)}, {19, cell(12, 18, 30, 2, 0)}, {21, cell(12)}, {31, cell(10)}}));
    std::array<qint16, 32> feb{}, mar{};
    feb[5] = feb[21] = feb[28] = 1;
    mar[1] = mar[25] = 1;
    EXPECT_EQ(holidays(2009, 2), feb);
    EXPECT_EQ(holidays(2009, 3), mar);
}

TEST_F(PeriodFiles, ClosingDay30AroundFebruary)
{
    // Closing day 30: March is 1..30 Mar (February has no day past the
    // 28th); April is 31 Mar, then 1..30 Apr.
    writePlan(0, 2009, 2, {{1, {{28, cell(12)}}}});
    writePlan(0, 2009, 3, {{1, {{1, cell(10)}, {30, cell(40)}, {31, cell(12)}}}});
    open(30, 2009, 3);
    ASSERT_EQ(plan.RetuSu(), 30);
    EXPECT_EQ(col(1), cell(10));
    EXPECT_EQ(col(30), cell(40));
    col(2) = cell(40);
    ASSERT_TRUE(plan.save(storeFolder(0), dataRoot()));
    EXPECT_EQ(fileDays(2009, 2), (std::map<int, PlanCell>{{28, cell(12)}}));
    EXPECT_EQ(fileDays(2009, 3), (std::map<int, PlanCell>{{1, cell(10)}, {2, cell(40)}, {30, cell(40)}, {31, cell(12)}}));

    open(30, 2009, 4);
    ASSERT_EQ(plan.RetuSu(), 31);
    EXPECT_EQ(col(1), cell(12)); // 31 March
    col(1) = PlanCell{};
    col(31) = cell(10); // 30 April
    ASSERT_TRUE(plan.save(storeFolder(0), dataRoot()));
    EXPECT_EQ(fileDays(2009, 3), (std::map<int, PlanCell>{{1, cell(10)}, {2, cell(40)}, {30, cell(40)}}));
    EXPECT_EQ(fileDays(2009, 4), (std::map<int, PlanCell>{{30, cell(10)}}));
}
