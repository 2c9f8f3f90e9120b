// What a period save writes into each month file, worked out by hand for
// closing days 20 and 30 around February 2009 (28 days).
#include "CommonDialogDouble.h"
#include "SharedRoutines.h"
#include "Shift.h"
#include "ShiftTestUtil.h"

#include <QFile>
#include <functional>

namespace {

// Loads a plan from month files, lets the test edit columns, saves it and reads the files back one
// by one. A period that crosses a month end is spread over two files, and days outside it must
// survive the save.
class PeriodFiles : public ShiftTest {
protected:
    ShiftPlan plan;
    void open(int closingDay, int y, int m)
    {
        // The period comes first, as it decides which month files are loaded and which day each
        // column stands for.
        plan.setPeriod(closingDay, y, m);
        plan.load(storeFolder(0).value(), dataRoot());
    }
    // Column j of the period, counted from 1, not the day of the month. It needs a loaded row 0
    // and returns a reference, so that tests can edit the plan through it.
    PlanCell& col(int j) { return plan.rows[0].day[static_cast<size_t>(j)]; }
    static std::array<qint16, 32> holidays(int y, int m)
    {
        // yomiMt leaves its result in G().MtFlag, so each call overwrites the month read before;
        // the flags are copied out for that reason. Index 0 stays 0.
        EXPECT_EQ(yomiMt(monthFile(dataRoot(), "mt", y, m, ".dat")), ReadStatus::Ok);
        std::array<qint16, 32> f{};
        for (int d = 1; d <= 31; ++d) f[static_cast<size_t>(d)] = static_cast<qint16>(G().MtFlag[static_cast<size_t>(d)]);
        return f;
    }
    // Day -> cell of employee 1 in a plan file, days 1..31 (empty ones left out).
    static std::map<int, PlanCell> fileDays(int y, int m)
    {
        const PlanMonth p = readPlanMonth(storeFolder(0).value(), y, m);
        // A save must neither drop the employee nor add rows for others.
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
    // 1 and 20 March are the ends of the March part, columns 9 and 28. 21 and 31 March belong to
    // the next period and only have to be kept.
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
    // Of the holidays only 21 February lies in the period; 5 February and 25 March are outside.
    EXPECT_EQ(plan.Saijitu[1], 1);
    for (int j = 2; j <= 28; ++j) EXPECT_EQ(plan.Saijitu[static_cast<size_t>(j)], 0) << j;

    // Column 1 is 21 February, 2 is 22 February, 27 is 19 March and 28 is 20 March. Emptied cells
    // have to vanish from the files, new ones appear under their own month.
    col(1) = PlanCell{};
    col(2) = cell(10, 19, 0, 1, 0);
    col(27) = cell(12, 18, 30, 2, 0);
    col(28) = PlanCell{};
    // Columns 8 and 9 are the two sides of the month end, 28 February and 1 March, so one flag
    // goes to each file.
    plan.Saijitu[8] = 1;
    plan.Saijitu[9] = 1;
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());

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
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    EXPECT_EQ(fileDays(2009, 2), (std::map<int, PlanCell>{{28, cell(12)}}));
    EXPECT_EQ(fileDays(2009, 3), (std::map<int, PlanCell>{{1, cell(10)}, {2, cell(40)}, {30, cell(40)}, {31, cell(12)}}));

    // The same plan is used again for the next period; 31 March is now column 1, and April day d
    // is column d + 1.
    open(30, 2009, 4);
    ASSERT_EQ(plan.RetuSu(), 31);
    EXPECT_EQ(col(1), cell(12)); // 31 March
    col(1) = PlanCell{};
    col(31) = cell(10); // 30 April
    ASSERT_TRUE(plan.save(storeFolder(0).value(), dataRoot()).ok());
    // Emptying column 1 takes 31 March out of the March file and leaves the days of the period
    // before as they were.
    EXPECT_EQ(fileDays(2009, 3), (std::map<int, PlanCell>{{1, cell(10)}, {2, cell(40)}, {30, cell(40)}}));
    EXPECT_EQ(fileDays(2009, 4), (std::map<int, PlanCell>{{30, cell(10)}}));
}

// The CSV export of the March 2009 period (closing day 20), byte for byte:
// 34 columns (28 days), rows 0..7, two plan rows and the closing row.
TEST_F(PeriodFiles, CsvBytesOfAPeriod)
{
    writeClosingDay(0, 20);
    writeRosterOf(0, {employee("あい", 1)});
    // 1: 早 at its standard times on 21 Feb, 遅 at other times on 1 Mar,
    // times without a kind on 20 Mar. 7 (not in the roster): 通 on 2 Mar.
    const QList<FileRow> rows{{1, {{1, cell(40, 22, 0, 3, 0)}, {20, cell(0, 20, 0, 23, 0)}}},
                              {7, {{2, cell(12, 18, 0, 2, 0)}}}};
    writePlan(0, 2009, 3, rows);
    writePlan(0, 2009, 2, {{1, {{21, cell(10, 19, 0, 1, 0)}}}, {7, {}}});
    // Set before the window is made, so that it opens on March.
    G().TodayY = 2009;
    G().TodayM = 3;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.RetuSu(), 28);
    CommonDialogDouble dialogs;
    const QString path = drive.path() + "/period.csv";
    dialogs.saveAnswers = {path};
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("ﾌｧｲﾙ処理に成功しました"), Msg::OK);
        f.Command12_Click();
    }
    const QStringList week{"土", "日", "月", "火", "水", "木", "金"}; // 21 Feb 2009 is a Saturday
    // The leading comma stands before the 34 fields: two in front, 28 days, a blank one and three
    // totals.
    auto line = [](const QStringList& fields) { return "," + fields.join(',') + "\r\n"; };
    auto days = [](const std::function<QString(int)>& f) {
        QStringList l;
        for (int j = 1; j <= 28; ++j) l << f(j);
        return l;
    };
    // A count row with 1 in a single column. Columns start at 1, so count(0) gives zeros
    // throughout, as in the row without a kind.
    auto count = [&](int atCol) { return days([atCol](int j) { return QString(j == atCol ? "1" : "0"); }); };
    QString want;
    want += line(QStringList{"", ""} + days([](int j) { return QString::number(j <= 8 ? 20 + j : j - 8); })
                 + QStringList{"", "早", "遅", "計"});
    want += line(QStringList{"", ""} + days([&](int j) { return week[(j - 1) % 7]; }) + QStringList{"", "", "", ""});
    want += line(QStringList{"早番", ""} + count(1) + QStringList{"", "", "", ""});
    want += line(QStringList{"遅番", ""} + count(9) + QStringList{"", "", "", ""});
    want += line(QStringList{"通し", ""} + count(10) + QStringList{"", "", "", ""});
    want += line(QStringList{"", ""} + count(0) + QStringList{"", "", "", ""});
    // Column 28 stays 0 although employee 1 has times there: a Help cell has no kind and is not
    // counted.
    want += line(QStringList{"合計人数", ""}
                 + days([](int j) { return QString(j == 1 || j == 9 || j == 10 ? "1" : "0"); })
                 + QStringList{"", "", "", ""});
    const QString empty = QString(34, ',') + "\r\n";
    want += empty;
    // 早 on 21 February is column 1, the bracketed 遅 on 1 March column 9 and Help on 20 March
    // column 28. The total is 2, as Help does not count.
    want += line(QStringList{"あい", "読"} + days([](int j) {
                     return QString(j == 1 ? "早" : j == 9 ? "(遅)" : j == 28 ? "Help" : "");
                 })
                 + QStringList{"", "1", "1", "2"});
    // 通 has no total column of its own, so it shows up in 計 only: 0, 0, 1.
    want += line(QStringList{"名簿削除者", "読"} + days([](int j) { return QString(j == 10 ? "通" : ""); })
                 + QStringList{"", "0", "0", "1"});
    want += empty;
    want += "\r\n";
    EXPECT_EQ(readBytes(path), encodeCp932(want));
}
