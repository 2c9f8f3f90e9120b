#include "Shift.h"
#include "ShiftTestUtil.h"
#include "frmAbt.h"

namespace {

std::array<bool, 29> marks(const QList<std::pair<int, int>>& runs)
{
    std::array<bool, 29> m{};
    for (auto [a, b] : runs)
        for (int s = a; s <= b; ++s) m[static_cast<size_t>(s)] = true;
    return m;
}

class Abt : public ShiftTest {
protected:
    ShiftPlan plan;
    ShiftLookups look;
    void SetUp() override
    {
        ShiftTest::SetUp();
        auto& g = G();
        g.MeiboCount = 2;
        g.MeiboData[0] = employee("あい", 1);
        g.MeiboData[1] = employee("かな", 2);
        plan.setPeriod(0, 2009, 4);
        plan.addRow(1);
        plan.addRow(2);
        plan.addRow(8); // not in the roster
        plan.rows[0].day[2] = cell(10, 19, 15, 23, 45);
        plan.rows[1].day[2] = cell(10, 10, 0, 19, 0); // daytime: no slot
        plan.rows[2].day[2] = cell(40, 18, 0, 9, 0);  // ends after 07:00
        plan.rows[0].day[3] = cell(10, 19, 0, 1, 0);
        look.build();
    }
    static QString marksOf(const frmAbt& f, int gridRow)
    {
        QString s;
        for (int c = 1; c <= 28; ++c) s += f.Grid1->TextMatrix(gridRow, c).isEmpty() ? '.' : 'o';
        return s;
    }
    // The count the graph's scale shows at its top (the highest head count
    // of the day): the topmost figure left of the graph's frame.
    static QString graphTop(const frmAbt& f)
    {
        const double frameLeft = f.Picture1->toTwips(0, 0).x();
        const GraphCanvas::Op* top = nullptr;
        for (const GraphCanvas::Op& op : f.Picture1->displayList()) {
            bool number = false;
            op.text.trimmed().toDouble(&number);
            if (op.kind != GraphCanvas::Op::Text || !number || op.bounds.left() >= frameLeft) continue;
            if (!top || op.bounds.top() < top->bounds.top()) top = &op;
        }
        return top ? top->text.trimmed() : QString();
    }
};

} // namespace

TEST(AbtSlots, TimesToSlotsAndBack)
{
    struct Case {
        PlanCell in;
        int first, last;
        PlanCell back;
    };
    const Case cases[] = {
        {cell(1, 19, 0, 1, 0), 5, 16, cell(1, 19, 0, 1, 0)},
        {cell(1, 19, 0, 25, 0), 5, 16, cell(1, 19, 0, 1, 0)},
        {cell(1, 19, 15, 23, 45), 5, 13, cell(1, 19, 0, 23, 30)},
        {cell(1, 17, 0, 7, 0), 1, 28, cell(1, 17, 0, 7, 0)},
        {cell(1, 0, 0, 3, 0), 15, 20, cell(1, 0, 0, 3, 0)},
        {cell(1, 18, 0, 9, 0), 3, 28, cell(1, 18, 0, 7, 0)},
    };
    for (const Case& c : cases) {
        int first = 0, last = 0;
        DaySlots::slotRange(c.in, first, last);
        EXPECT_EQ(first, c.first) << c.in.SyukkinJi;
        EXPECT_EQ(last, c.last) << c.in.SyukkinJi;
        std::array<bool, 29> m{};
        for (int s = first; s <= last; ++s) m[static_cast<size_t>(s)] = true;
        PlanCell back = c.in;
        DaySlots::timesOfMarks(m, back);
        EXPECT_EQ(back, c.back) << c.in.SyukkinJi;
    }
    // No cell, and daytime times that have no slot, mark nothing.
    for (const PlanCell& c : {cell(0), cell(1, 10, 0, 19, 0), cell(1, 8, 0, 12, 0)}) {
        int first = 0, last = 0;
        DaySlots::slotRange(c, first, last);
        EXPECT_GT(first, last);
    }
    // Only the last run is written; no marks give 0:00 and keep the kind.
    PlanCell c = cell(40, 20, 0, 2, 0);
    DaySlots::timesOfMarks(marks({{3, 5}, {8, 10}}), c);
    EXPECT_EQ(c, cell(40, 20, 30, 22, 0));
    DaySlots::timesOfMarks(marks({}), c);
    EXPECT_EQ(c, cell(40));
}

TEST_F(Abt, ShowsTheDayAndWritesBackOnlyChangedRows)
{
    frmAbt f(plan, look, 2);
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("アルバイト出勤表 2009年 4月 2日"));
    EXPECT_EQ(f.Grid1->TextMatrix(0, 1), "17");
    EXPECT_EQ(f.Grid1->TextMatrix(0, 15), "0");
    EXPECT_EQ(f.Grid1->Rows(), 5);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), QString::fromUtf8("あい"));
    EXPECT_EQ(f.Grid1->TextMatrix(4, 0), "");
    EXPECT_EQ(marksOf(f, 2), "....ooooooooo...............");
    EXPECT_EQ(marksOf(f, 3), "............................");
    EXPECT_EQ(marksOf(f, 4), "..oooooooooooooooooooooooooo");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 1), "0");
    EXPECT_EQ(graphTop(f), "2");
    EXPECT_TRUE(f.Command1->isEnabled());

    // A press on the name column marks nothing; a right-button drag clears.
    f.markCells(3, 0, 3, 10, 1);
    EXPECT_EQ(marksOf(f, 3), "............................");
    f.markCells(3, 7, 3, 10, 1);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 7), "3");
    f.markCells(4, 20, 2, 28, 2);
    EXPECT_EQ(marksOf(f, 4), "..ooooooooooooooooo.........");

    f.Command2_Click(); // next day: writes rows 2 and 3 back
    EXPECT_EQ(f.day(), 3);
    EXPECT_EQ(plan.rows[0].day[2], cell(10, 19, 15, 23, 45));
    EXPECT_EQ(plan.rows[1].day[2], cell(10, 20, 0, 22, 0));
    EXPECT_EQ(plan.rows[2].day[2], cell(40, 18, 0, 2, 30));
    EXPECT_EQ(marksOf(f, 2), "....oooooooooooo............");
    f.Command3_Click();
    EXPECT_EQ(plan.rows[0].day[3], cell(10, 19, 0, 1, 0));
}

TEST_F(Abt, UnchangedDaysLeaveThePlanAlone)
{
    const std::vector<PlanRow> before = plan.rows;
    frmAbt f(plan, look, 30);
    ASSERT_TRUE(f.showModeless());
    EXPECT_FALSE(f.Command2->isEnabled());
    f.Command1_Click();
    f.Command3_Click();
    EXPECT_EQ(plan.rows, before);
    EXPECT_EQ(plan.rows[1].day[2], cell(10, 10, 0, 19, 0));
}

// The head count per half hour, worked out by hand from three plan cells.
TEST_F(Abt, HeadCountsPerHalfHour)
{
    plan.rows[0].day[4] = cell(10, 19, 0, 1, 0);   // slots 5..16
    plan.rows[1].day[4] = cell(10, 18, 30, 23, 0); // slots 4..12
    plan.rows[2].day[4] = cell(40, 0, 30, 3, 0);   // slots 16..20
    frmAbt f(plan, look, 4);
    ASSERT_TRUE(f.showModeless());
    const int want[29] = {0, 0, 0, 0, 1, 2, 2, 2, 2, 2, 2, 2, 2, 1, 1, 1, 2, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int c = 1; c <= 28; ++c) EXPECT_EQ(f.Grid1->TextMatrix(1, c), QString::number(want[c])) << c;
    EXPECT_EQ(graphTop(f), "2");
    // Marking slots 1..4 of the first row with a drag adds one to each; its
    // marks then run unbroken from 17:00.
    f.markCells(2, 1, 2, 4, 1);
    for (int c = 1; c <= 4; ++c) EXPECT_EQ(f.Grid1->TextMatrix(1, c), c == 4 ? "2" : "1") << c;
    f.Command3_Click();
    EXPECT_EQ(plan.rows[0].day[4], cell(10, 17, 0, 1, 0));
    EXPECT_EQ(plan.rows[1].day[4], cell(10, 18, 30, 23, 0));
}

// A full plan (1,001 rows in one slot): every heading and count shows whole,
// the slots stay one width, and the graph's counts end left of its frame.
TEST_F(Abt, AFullDayShowsItsCountsWhole)
{
    for (int r = 3; r < 1001; ++r) plan.addRow(100 + r);
    for (PlanRow& row : plan.rows) row.day[2] = cell(10, 19, 0, 19, 30); // slot 5
    frmAbt f(plan, look, 2);
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.Grid1->TextMatrix(1, 5), "1001");
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c <= 28; ++c) EXPECT_TRUE(f.Grid1->textFits(r, c)) << r << "," << c;
    for (int c = 2; c <= 28; ++c) EXPECT_EQ(f.Grid1->ColWidth(c), f.Grid1->ColWidth(1)) << c;
    const double frameLeft = f.Picture1->toTwips(0, 0).x();
    int counts = 0;
    for (const GraphCanvas::Op& op : f.Picture1->displayList()) {
        if (op.kind != GraphCanvas::Op::Text || op.bounds.left() >= frameLeft) continue;
        const QString t = op.text.trimmed();
        if (t != "0" && t != "1,001" && t != "500.5") continue;
        ++counts;
        EXPECT_LT(op.bounds.right(), frameLeft) << t.toStdString();
    }
    EXPECT_EQ(counts, 3);
}
