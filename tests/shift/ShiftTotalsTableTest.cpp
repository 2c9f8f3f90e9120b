// Totals of the shift grid checked against counts worked out by hand on a
// small April plan (calendar month, 30 day columns, grid columns 2..31, the
// totals columns 33 早 / 34 遅 / 35 計, totals rows 2..6).
#include "ModalDriver.h"
#include "Shift.h"
#include "ShiftTestUtil.h"

namespace {

class Totals : public ShiftTest {
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        writeRosterOf(0, {employee("あい", 1), employee("かな", 2)});
        // 1: 早 on the 1st, 遅 on the 2nd, 通 on the 3rd, "Help" on the 4th,
        //    a deleted kind (77) on the 5th.
        // 2: 早 on the 1st and 2nd.
        writePlan(0, 2009, 4,
                  {{1, {{1, cell(10, 19)}, {2, cell(40, 21)}, {3, cell(12, 18)}, {4, cell(9999, 9, 0, 17)},
                        {5, cell(77, 9, 0, 17)}}},
                   {2, {{1, cell(10, 20, 30, 2)}, {2, cell(10)}}}});
        Shift::SyubetuIdx() = 0;
        Shift::AbtDay() = 0;
    }
    // Totals rows 2..6 of one day (grid column day + 1).
    static QStringList day(const Shift& f, int d)
    {
        QStringList l;
        for (int r = 2; r <= 6; ++r) l << f.Grid1->TextMatrix(r, d + 1);
        return l;
    }
    // Totals columns 33..35 of one plan row (grid row i + 8).
    static QStringList row(const Shift& f, int i)
    {
        QStringList l;
        for (int c = 33; c <= 35; ++c) l << f.Grid1->TextMatrix(i + 8, c);
        return l;
    }
};

} // namespace

TEST_F(Totals, CountsPerDayRowAndKindThroughEditsAndSwitches)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.RetuSu(), 30);
    ASSERT_EQ(f.plan().count(), 2);
    const QStringList labels{f.Grid1->TextMatrix(2, 0), f.Grid1->TextMatrix(3, 0), f.Grid1->TextMatrix(4, 0),
                             f.Grid1->TextMatrix(5, 0), f.Grid1->TextMatrix(6, 0)};
    EXPECT_EQ(labels, (QStringList{"早番", "遅番", "通し", "", "合計人数"}));
    EXPECT_EQ((QStringList{f.Grid1->TextMatrix(0, 33), f.Grid1->TextMatrix(0, 34), f.Grid1->TextMatrix(0, 35)}),
              (QStringList{"早", "遅", "計"}));

    // Full recount. Help and a deleted kind count nowhere, not even in 計.
    const struct {
        int d;
        QStringList want;
    } days[] = {{1, {"2", "0", "0", "0", "2"}},
                {2, {"1", "1", "0", "0", "2"}},
                {3, {"0", "0", "1", "0", "1"}},
                {4, {"0", "0", "0", "0", "0"}},
                {5, {"0", "0", "0", "0", "0"}},
                {30, {"0", "0", "0", "0", "0"}}};
    for (const auto& c : days) EXPECT_EQ(day(f, c.d), c.want) << c.d;
    EXPECT_EQ(row(f, 0), (QStringList{"1", "1", "3"}));
    EXPECT_EQ(row(f, 1), (QStringList{"2", "0", "2"}));

    // Setting 遅 on day 3 of row 1 recounts that row and that day.
    f.Command2_Click(1);
    f.clickCell(9, 4);
    ASSERT_EQ(f.plan().rows[1].day[3].KinmuId, 40);
    EXPECT_EQ(row(f, 1), (QStringList{"2", "1", "3"}));
    EXPECT_EQ(day(f, 3), (QStringList{"0", "1", "1", "0", "2"}));
    EXPECT_EQ(row(f, 0), (QStringList{"1", "1", "3"}));

    // Row 2 switches from 早番 to 遅番 and counts 遅 alone; row 3 (also 遅)
    // keeps its counts until the next full recount.
    f.clickCell(2, 0);
    f.dblClickCell(2, 0);
    EXPECT_EQ(f.SyukeiGyou[0], 1);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), "遅番");
    EXPECT_EQ(day(f, 1), (QStringList{"0", "0", "0", "0", "2"}));
    EXPECT_EQ(day(f, 2), (QStringList{"1", "1", "0", "0", "2"}));
    EXPECT_EQ(day(f, 3), (QStringList{"1", "1", "1", "0", "2"}));

    // The second totals column steps from 遅 to 通.
    f.clickCell(0, 34);
    f.dblClickCell(0, 34);
    EXPECT_EQ(f.SyukeiRetu[1], 2);
    EXPECT_EQ(f.Grid1->TextMatrix(0, 34), "通");
    EXPECT_EQ(row(f, 0), (QStringList{"1", "1", "3"}));
    EXPECT_EQ(row(f, 1), (QStringList{"2", "0", "3"}));

    // A full redraw gives each cell to the first matching row: row 3 (遅
    // again) now counts nothing.
    f.hyouji2();
    EXPECT_EQ(day(f, 2), (QStringList{"1", "0", "0", "0", "2"}));
    EXPECT_EQ(day(f, 3), (QStringList{"1", "0", "1", "0", "2"}));
    EXPECT_EQ(day(f, 1), (QStringList{"0", "0", "0", "0", "2"}));

    // Stepping past the last kind with a mark returns to slot 0.
    f.clickCell(0, 34);
    f.dblClickCell(0, 34);
    EXPECT_EQ(f.SyukeiRetu[1], 0);
    EXPECT_EQ(row(f, 1), (QStringList{"2", "2", "3"}));
}
