/*
 * Checks how a shift plan whose period ends on a closing day is gathered from calendar month
 * files, edited in memory and written back. The fixture tests write month files, open a period,
 * change cells through the plan, save, and read the files again, so they cover both the merged
 * view and what reaches the disk. The file helpers pass their data through the global G(), so each
 * read or write there replaces what the previous one left. The last two tests need no files: one
 * scripts the answers to the save questions, the other counts kinds in a plan built by hand.
 */
#include "SaveQuestion.h"
#include "ShiftTestUtil.h"

#include <QDir>
#include <QFile>
#include <map>
#include <string>

namespace {

class Plan : public ShiftTest {
protected:
    ShiftPlan plan;
    // The period must be set before load, which is given folders but no dates. Opening again
    // reuses the same plan object, so a second load has to replace the first one's rows.
    void open(int closingDay, int y, int m, int store = 0)
    {
        plan.setPeriod(closingDay, y, m);
        plan.load(storeFolder(store).value(), dataRoot());
    }
    // The day column of a date, 0 when the period lacks it.
    int columnOf(int y, int m, int d) const
    {
        // Day columns are numbered from 1, which leaves 0 free to mean "not in the period".
        for (int j = 1; j <= plan.RetuSu(); ++j)
            if (plan.column(j) == PeriodDay{y, m, d}) return j;
        return 0;
    }
    // Returns a reference into plan.rows, so assigning to the result edits the plan that save
    // writes. The employee must already have a row and the date must lie in the period.
    PlanCell& at(qint32 id, int y, int m, int d)
    {
        const int r = plan.findRow(id);
        const int j = columnOf(y, m, d);
        EXPECT_GE(r, 0);
        EXPECT_GT(j, 0);
        return plan.rows[static_cast<size_t>(r)].day[static_cast<size_t>(j)];
    }
    // Keeps the row order, so comparisons check the order of the merged rows as well as who is in
    // them.
    QList<qint32> ids() const
    {
        QList<qint32> l;
        for (const PlanRow& r : plan.rows) l << r.Id;
        return l;
    }
};

} // namespace

TEST_F(Plan, ColumnsFollowTheClosingDayAndTileTheCalendar)
{
    struct Case {
        int c, y, m, columns;
        QDate first, last;
    };
    // Closing days 0 and 31 both give the whole month here. Otherwise the period starts the day
    // after the previous closing: day 20 for January 2009 gives 21 to 31 December (11) plus 1 to
    // 20 January (20), 31 columns. A closing day the month lacks falls on its last day: day 29 in
    // February 2009 ends on the 28th, so March starts on the 1st and has 29 columns.
    const Case cases[] = {
        {0, 2009, 2, 28, {2009, 2, 1}, {2009, 2, 28}},
        {31, 2008, 12, 31, {2008, 12, 1}, {2008, 12, 31}},
        {15, 2009, 3, 28, {2009, 2, 16}, {2009, 3, 15}},
        {20, 2009, 1, 31, {2008, 12, 21}, {2009, 1, 20}},
        {20, 2008, 3, 29, {2008, 2, 21}, {2008, 3, 20}},
        {29, 2009, 2, 30, {2009, 1, 30}, {2009, 2, 28}},
        {29, 2009, 3, 29, {2009, 3, 1}, {2009, 3, 29}},
        {29, 2009, 4, 31, {2009, 3, 30}, {2009, 4, 29}},
        {30, 2008, 3, 30, {2008, 3, 1}, {2008, 3, 30}},
        {30, 2009, 5, 30, {2009, 5, 1}, {2009, 5, 30}},
    };
    for (const Case& c : cases) {
        ShiftPlan p;
        p.setPeriod(c.c, c.y, c.m);
        ASSERT_EQ(p.RetuSu(), c.columns) << c.c << " " << c.m;
        EXPECT_EQ(p.column(1).date(), c.first) << c.c << " " << c.m;
        EXPECT_EQ(p.column(p.RetuSu()).date(), c.last) << c.c << " " << c.m;
        // The next period starts the day after this one ends.
        ShiftPlan next;
        // December rolls over into January of the next year, as the 2008/12 case needs.
        next.setPeriod(c.c, c.m == 12 ? c.y + 1 : c.y, c.m == 12 ? 1 : c.m + 1);
        EXPECT_EQ(next.column(1).date(), c.last.addDays(1)) << c.c << " " << c.m;
    }
}

TEST_F(Plan, PeriodRowsAreMatchedByEmployeeIdInBothFiles)
{
    // Closing day 15, March 2009: 16 Feb .. 15 Mar. February's file lists
    // 1, 2, 9 (9 left the roster, planned on 20 Feb); March's lists 2, 1.
    writePlan(0, 2009, 2, {{1, {{10, cell(10, 19, 0, 1, 0)}, {20, cell(40, 21, 0, 3, 0)}}},
                           {2, {{16, cell(12, 18, 0, 2, 0)}}},
                           {9, {{20, cell(10, 19, 0, 1, 0)}}}});
    // The files list employees 1 and 2 in opposite orders, so matching rows by position would swap
    // their cells. The cell on 20 March lies after the period and must neither show nor be lost.
    writePlan(0, 2009, 3, {{2, {{5, cell(10, 19, 0, 1, 0)}, {20, cell(40, 21, 0, 3, 0)}}}, {1, {{1, cell(12)}}}});
    // A spare field of February's file travels with its employee.
    auto feb = readPlan(0, 2009, 2);
    feb.rows[0].YobiI[3][20] = 7;
    {
        // hozonSif takes just a path and writes what G() holds, so the changed rows are copied
        // back there, with the count set to February's three employees.
        auto& g = G();
        g.SifCount = 3;
        for (int r = 0; r < 3; ++r) {
            g.SifId[static_cast<size_t>(r)] = feb.ids[static_cast<size_t>(r)];
            g.SifData[static_cast<size_t>(r)] = feb.rows[static_cast<size_t>(r)];
        }
        ASSERT_TRUE(hozonSif(monthFile(storeFolder(0).value(), "sif", 2009, 2, ".dat")));
    }
    // 3 February and 20 March fall outside the period; 20 February is the one holiday inside it.
    writeHolidays(2009, 2, {3, 20});
    writeHolidays(2009, 3, {20});

    open(15, 2009, 3);
    // The later month's rows come first in their own order, then those found in February alone.
    // Employee 9 is kept for the cell on 20 February.
    EXPECT_EQ(ids(), (QList<qint32>{2, 1, 9}));
    EXPECT_EQ(at(1, 2009, 2, 20), cell(40, 21, 0, 3, 0));
    EXPECT_EQ(at(2, 2009, 2, 16), cell(12, 18, 0, 2, 0));
    EXPECT_EQ(at(9, 2009, 2, 20), cell(10, 19, 0, 1, 0));
    EXPECT_EQ(at(2, 2009, 3, 5), cell(10, 19, 0, 1, 0));
    EXPECT_EQ(at(1, 2009, 3, 1), cell(12));
    // Holiday flags are indexed by day column, not by day of the month: 16 February is column 1,
    // so the 20th is column 5.
    EXPECT_EQ(plan.Saijitu[static_cast<size_t>(columnOf(2009, 2, 20))], 1);
    EXPECT_EQ(plan.Saijitu[static_cast<size_t>(columnOf(2009, 3, 15))], 0);
    // The undo data must stay as long as the rows.
    EXPECT_EQ(plan.undo.size(), plan.rows.size());

    // The edits fall on both sides of the month boundary, so one save has to split them between
    // the two files: 17 and 20 February go to one, 2 and 3 March to the other.
    at(1, 2009, 3, 2) = cell(10, 19, 0, 1, 0);
    at(9, 2009, 2, 20) = PlanCell{};
    at(2, 2009, 2, 17) = cell(40, 21, 0, 3, 0);
    const int z = plan.addRow(5);
    plan.rows[static_cast<size_t>(z)].day[static_cast<size_t>(columnOf(2009, 3, 3))] = cell(12, 18, 0, 2, 0);
    plan.Saijitu[static_cast<size_t>(columnOf(2009, 2, 20))] = 0;
    plan.Saijitu[static_cast<size_t>(columnOf(2009, 3, 2))] = 1;
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());

    const PlanMonth f = readPlan(0, 2009, 2);
    // Each file keeps its own row order and gains the missing employees at the end. Employee 5 is
    // added here though planned in March alone, and 9 keeps a row although the one planned day was
    // cleared.
    EXPECT_EQ(f.ids, (std::vector<qint32>{1, 2, 9, 5}));
    EXPECT_EQ(fileCell(f, 1, 10), cell(10, 19, 0, 1, 0)); // outside the period
    EXPECT_EQ(fileCell(f, 1, 20), cell(40, 21, 0, 3, 0));
    // Survives only if save updates the row already in the file instead of building a new one from
    // the plan's cells.
    EXPECT_EQ(f.rows[0].YobiI[3][20], 7);
    EXPECT_EQ(fileCell(f, 9, 20), PlanCell{});
    EXPECT_EQ(fileCell(f, 2, 16), cell(12, 18, 0, 2, 0));
    EXPECT_EQ(fileCell(f, 2, 17), cell(40, 21, 0, 3, 0));
    const PlanMonth m = readPlan(0, 2009, 3);
    EXPECT_EQ(m.ids, (std::vector<qint32>{2, 1, 9, 5}));
    EXPECT_EQ(fileCell(m, 2, 20), cell(40, 21, 0, 3, 0)); // outside the period
    EXPECT_EQ(fileCell(m, 1, 1), cell(12));
    EXPECT_EQ(fileCell(m, 1, 2), cell(10, 19, 0, 1, 0));
    EXPECT_EQ(fileCell(m, 5, 3), cell(12, 18, 0, 2, 0));

    // yomiMt loads the flags into G().MtFlag, so February's must be checked before March's are
    // read over them.
    ASSERT_EQ(yomiMt(monthFile(dataRoot(), "mt", 2009, 2, ".dat")), ReadStatus::Ok);
    EXPECT_EQ(G().MtFlag[3], 1); // outside the period, kept
    EXPECT_EQ(G().MtFlag[20], 0);
    ASSERT_EQ(yomiMt(monthFile(dataRoot(), "mt", 2009, 3, ".dat")), ReadStatus::Ok);
    EXPECT_EQ(G().MtFlag[2], 1);
    EXPECT_EQ(G().MtFlag[20], 1);
}

TEST_F(Plan, ANewPeriodTakesOnlyEmployeesPlannedInsideIt)
{
    // The first opening of March: only February's file exists. Employee 2
    // plans only days outside the period and has left since.
    writePlan(0, 2009, 2, {{2, {{3, cell(10)}}}, {1, {{25, cell(40)}}}});
    open(20, 2009, 3);
    // The period runs from 21 February to 20 March. Employee 1 is in it through the 25th; employee
    // 2's only day, the 3rd, is before it.
    EXPECT_EQ(ids(), (QList<qint32>{1}));
    at(1, 2009, 3, 4) = cell(12);
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    const PlanMonth f = readPlan(0, 2009, 2);
    // An employee left out of the opened plan must still keep the row and cells in the file.
    EXPECT_EQ(f.ids, (std::vector<qint32>{2, 1}));
    EXPECT_EQ(fileCell(f, 2, 3), cell(10));
    EXPECT_EQ(fileCell(f, 1, 25), cell(40));
    const PlanMonth m = readPlan(0, 2009, 3);
    EXPECT_EQ(m.ids, (std::vector<qint32>{1}));
    EXPECT_EQ(fileCell(m, 1, 4), cell(12));
}

TEST_F(Plan, ClosingDaysPastFebruaryTouchOnlyTheirOwnDays)
{
    // Closing day 29: March 2009 is 1..29 March, April 30 March .. 29 April.
    writePlan(0, 2009, 2, {{1, {{28, cell(10)}}}});
    // Both days come after March's closing on the 29th, so saving March must leave them alone;
    // they are the first two columns of April's period.
    writePlan(0, 2009, 3, {{1, {{30, cell(40)}, {31, cell(12)}}}});
    open(29, 2009, 3);
    EXPECT_EQ(plan.RetuSu(), 29);
    at(1, 2009, 3, 1) = cell(10);
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    open(29, 2009, 4);
    EXPECT_EQ(at(1, 2009, 3, 30), cell(40));
    at(1, 2009, 3, 31) = PlanCell{};
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    const PlanMonth m = readPlan(0, 2009, 3);
    // The 1st was written by the March save and the 30th by the set-up; saving April, which clears
    // just the 31st in this file, must keep both.
    EXPECT_EQ(fileCell(m, 1, 1), cell(10));
    EXPECT_EQ(fileCell(m, 1, 30), cell(40));
    EXPECT_EQ(fileCell(m, 1, 31), PlanCell{});
    EXPECT_EQ(fileCell(readPlan(0, 2009, 2), 1, 28), cell(10));

    // Closing day 30 after a leap February: March 2008 is 1..30 March and no
    // February file is written.
    open(30, 2008, 3);
    EXPECT_EQ(plan.column(1).date(), QDate(2008, 3, 1));
    // A row without any planned day is enough for the March file to be written.
    plan.addRow(1);
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    EXPECT_FALSE(QFile::exists(monthFile(storeFolder(0).value(), "sif", 2008, 2, ".dat")));
    EXPECT_TRUE(QFile::exists(monthFile(storeFolder(0).value(), "sif", 2008, 3, ".dat")));
}

TEST_F(Plan, CalendarMonthKeepsTheDaysBeyondTheMonthAndReadsTheOlderName)
{
    // A month file can hold a cell for day 30 even in February. The plan shows 28 columns, so this
    // cell is out of sight and must come through the save unchanged.
    writePlan(0, 2009, 2, {{1, {{2, cell(10)}, {30, cell(40)}}}});
    QDir().rename(monthFile(storeFolder(0).value(), "sif", 2009, 2, ".dat"), storeFolder(0).value() + "sif 2009 2.dat");
    open(0, 2009, 2);
    ASSERT_EQ(plan.RetuSu(), 28);
    EXPECT_EQ(at(1, 2009, 2, 2), cell(10));
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    const PlanMonth m = readPlan(0, 2009, 2);
    EXPECT_EQ(m.status, ReadStatus::Ok);
    // The plan was read under the other file name, but save writes it under the usual one.
    EXPECT_TRUE(QFile::exists(monthFile(storeFolder(0).value(), "sif", 2009, 2, ".dat")));
    EXPECT_EQ(fileCell(m, 1, 30), cell(40));
}

TEST_F(Plan, AFailedWriteIsReported)
{
    open(0, 2009, 4, 1);
    plan.addRow(1);
    // With the store's folder gone the plan file cannot be written; save must return a failure and
    // a notice must be raised too.
    QDir(storeFolder(1).value()).removeRecursively();
    EXPECT_FALSE(plan.save(storeFolder(1).value(), dataRoot()).ok());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
}

TEST(SaveQuestion, AnswersDecideWhetherTheCallerGoesOn)
{
    const QString q = QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？");
    const QString again = QString::fromUtf8("本当に保存しませんか？保存しない場合は「はい」を押してください");
    struct Case {
        QList<int> answers; // to q, then to `again`
        bool saveWorks;
        bool goOn;
        int saves;
    };
    // Yes saves, and the caller goes on only if the save worked. Cancel stops at once. No leads to
    // the second question, where Yes goes on without saving and No stops.
    const Case cases[] = {
        {{Msg::Yes}, true, true, 1},
        {{Msg::Yes}, false, false, 1},
        {{Msg::Cancel}, true, false, 0},
        {{Msg::No, Msg::Yes}, true, true, 0},
        {{Msg::No, Msg::No}, true, false, 0},
    };
    for (const Case& c : cases) {
        MsgBoxScript s;
        s.expect(q, c.answers[0], "保存確認", Msg::YesNoCancel | Msg::Question);
        if (c.answers.size() > 1) s.expect(again, c.answers[1], "保存再確認", Msg::YesNo | Msg::Question);
        int saves = 0;
        // Stands in for the caller's save and counts its calls, so a run that goes on without
        // saving can be told from one that saved.
        const bool goOn = saveOrDropPlan("A", [&] {
            ++saves;
            return c.saveWorks;
        });
        EXPECT_EQ(goOn, c.goOn);
        EXPECT_EQ(saves, c.saves);
    }
}

// The counts behind every total: a cell counts for the first listed kind
// that is its own, and in "all" when its kind is known at all.
TEST(PlanCounts, KindsPerRowAndPerDay)
{
    ShiftPlan plan;
    plan.setPeriod(31, 2009, 4); // 30 day columns
    ASSERT_EQ(plan.RetuSu(), 30);
    const std::map<qint32, int> kindSlots = {{10, 0}, {40, 1}, {12, 2}};
    // Maps a kind ID to its slot, with -1 for a kind that is not listed. The kinds in the cases
    // below are these slots, not IDs.
    const KindSlotOf slotOf = [&](qint32 id) {
        const auto it = kindSlots.find(id);
        return it == kindSlots.end() ? -1 : it->second;
    };
    auto kindOn = [&](int row, int day, qint32 id) { plan.rows[static_cast<size_t>(row)].day[static_cast<size_t>(day)].KinmuId = id; };
    plan.addRow(1);
    plan.addRow(2);
    kindOn(0, 1, 10);
    kindOn(0, 2, 40);
    kindOn(0, 3, 12);
    kindOn(0, 4, 9999); // "Help": counts nowhere
    kindOn(0, 5, 77);   // a kind no longer listed
    kindOn(0, 30, 10);
    kindOn(1, 1, 10);
    kindOn(1, 2, 10);

    // "at" is a row index from 0 when "row" is set, otherwise a day column from 1. "of" holds one
    // count per entry of "kinds", in the same order.
    struct Case {
        bool row;
        int at;
        std::vector<int> kinds;
        std::vector<int> of;
        int all;
    };
    // Row 0 holds 10 twice and 40 and 12 once each, so slots 0 and 1 give 2 and 1 while "all" is
    // 4: the 12 counts there without being asked for, and 9999 and 77 do not. An index outside the
    // plan gives zeros, still one per kind asked for.
    const Case cases[] = {
        {true, 0, {0, 1}, {2, 1}, 4},
        {true, 1, {0, 1}, {2, 0}, 2},
        {true, 0, {0, 0}, {2, 0}, 4}, // the same kind twice: the first takes it
        {true, 0, {1}, {1}, 4},
        {false, 1, {0, 1, 2, 3}, {2, 0, 0, 0}, 2},
        {false, 2, {0, 1, 2, 3}, {1, 1, 0, 0}, 2},
        {false, 2, {1, 1}, {1, 0}, 2},
        {false, 4, {0, 1, 2, 3}, {0, 0, 0, 0}, 0},
        {false, 30, {2, 0}, {0, 1}, 1},
        {true, 2, {0}, {0}, 0},   // no such row
        {false, 31, {0}, {0}, 0}, // no such day column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE((c.row ? "row " : "day ") + std::to_string(c.at));
        const KindCounts k = c.row ? plan.countRow(c.at, c.kinds, slotOf) : plan.countDay(c.at, c.kinds, slotOf);
        EXPECT_EQ(k.of, c.of);
        EXPECT_EQ(k.all, c.all);
    }
}
