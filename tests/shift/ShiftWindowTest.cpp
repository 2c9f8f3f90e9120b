#include "CommonDialogDouble.h"
#include "FlexGridColor.h"
#include "KeyPresses.h"
#include "ModalDriver.h"
#include "Shift.h"
#include "frmAbt.h"
#include "frmpers.h"
#include "ShiftTestUtil.h"

#include <QApplication>
#include <QDir>

namespace {

// April 2009 starts on a Wednesday; 5 April is a Sunday.
class ShiftWindow : public ShiftTest {
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        // Weekday kinds Sunday first: 1 works 早 on Mondays and Fridays, 遅
        // on Tuesdays, 通 on Thursdays and cannot work on Wednesdays.
        writeRosterOf(0, {employee("あい", 1, {0, 10, 40, 9999, 12, 10, 0}, 2009, 1, 1),
                          employee("かな", 2, {10, 10, 10, 10, 10, 10, 10}),
                          employee("さら", 3, {10, 10, 10, 10, 10, 10, 10}, 2009, 4, 15)});
        writeRosterWithLeaver();
        Shift::SyubetuIdx() = 0;
        Shift::AbtDay() = 0;
    }
    static void writeRosterWithLeaver()
    {
        auto& g = G();
        const QString roster = storeFile(0, "meibo.dat").value();
        ASSERT_EQ(yomiMeibo(roster), ReadStatus::Ok);
        g.MeiboData[1].Taiten = 1;
        ASSERT_TRUE(hozonMeibo(roster));
        clearMeibo();
    }
    static QStringList row(const Shift& f, int r, int from, int to)
    {
        QStringList l;
        for (int c = from; c <= to; ++c) l << f.Grid1->TextMatrix(r, c);
        return l;
    }
    // Grid column of a day of April.
    static int col(int day) { return day + 1; }
    // A change the clerk makes: the first day that is no Sunday marked a
    // holiday by a click on its weekday.
    static void markHoliday(Shift& f)
    {
        for (int c = 2; c < 2 + f.RetuSu(); ++c)
            if (f.Grid1->TextMatrix(1, c) != QString::fromUtf8("日")) {
                f.clickCell(1, c);
                return;
            }
    }
};

} // namespace

TEST_F(ShiftWindow, OpensTodaysMonthAndMergesTheCurrentEmployees)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("A  ：  2009 年  4 月"));
    ASSERT_EQ(f.RetuSu(), 30);
    EXPECT_EQ(f.Grid1->Cols(), 36);
    EXPECT_EQ(f.Grid1->TextMatrix(0, 2), "1");
    EXPECT_EQ(f.Grid1->TextMatrix(0, 31), "30");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), QString::fromUtf8("水"));
    EXPECT_EQ(f.Grid1->cellForeColorAt(1, col(5)), qbColor(12));
    EXPECT_EQ(f.Grid1->cellForeColorAt(1, col(6)), 0);
    EXPECT_EQ(f.Command2[1]->text(), QString::fromUtf8("遅"));
    EXPECT_EQ(f.Command2[3]->text(), "");

    // No plan file: 1 and 3 are merged in (2 has left), as the plan is
    // shown: no change the clerk made, so nothing asks to save it.
    EXPECT_EQ(f.plan().count(), 2);
    EXPECT_FALSE(f.planChanged());
    EXPECT_EQ(f.Grid1->Rows(), 8 + 2 + 1);
    EXPECT_EQ(f.Grid1->TextMatrix(8, 0), QString::fromUtf8("あい"));
    EXPECT_EQ(f.Grid1->TextMatrix(8, 1), QString::fromUtf8("読"));
    // 1 April Wed (cannot work) .. 7 April Tue.
    EXPECT_EQ(row(f, 8, col(1), col(7)), (QStringList{"", "通", "早", "", "", "早", "遅"}));
    // 3 joined on 15 April.
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(14)), "");
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(15)), QString::fromUtf8("早"));
    EXPECT_EQ(f.plan().rows[1].day[15], cell(10, 19, 0, 1, 0));

    // The merge recounts nothing; the next redraw counts both rows.
    f.hyouji2();
    EXPECT_EQ(f.Grid1->TextMatrix(6, 0), QString::fromUtf8("合計人数"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 0), QString::fromUtf8("早番"));
    EXPECT_EQ(f.Grid1->TextMatrix(5, 0), "");
    EXPECT_EQ(f.Grid1->TextMatrix(0, 33), QString::fromUtf8("早"));
    EXPECT_EQ(f.Grid1->TextMatrix(0, 35), QString::fromUtf8("計"));
    EXPECT_EQ(f.Grid1->TextMatrix(6, col(17)), "2"); // Friday 17 April
    EXPECT_EQ(f.Grid1->TextMatrix(2, col(17)), "2");
    EXPECT_EQ(f.Grid1->TextMatrix(6, col(1)), "0");
    // Row 3: 15..30 April, 16 days of 早.
    EXPECT_EQ(row(f, 9, 33, 35), (QStringList{"16", "0", "16"}));
}

TEST_F(ShiftWindow, PeriodCaptionAndMonthSteps)
{
    writeClosingDay(0, 20);
    G().TodayY = 2009;
    G().TodayM = 1;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("A  ：  2008 年  12 月～ 2009 年  1 月"));
    EXPECT_EQ(f.RetuSu(), 31);
    EXPECT_EQ(f.Grid1->TextMatrix(0, 2), "21");
    EXPECT_EQ(f.ZengetuNissu, 31);
    markHoliday(f);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::No, "保存確認");
        s.expect(QString::fromUtf8("本当に保存しませんか？保存しない場合は「はい」を押してください"), Msg::Yes, "保存再確認");
        f.Command5_Click();
    }
    EXPECT_EQ(G().SelYear, 2008);
    EXPECT_EQ(G().SelMonth, 12);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("A  ：  2008 年  11 月～ 12 月"));
    EXPECT_FALSE(QFile::exists(monthFile(storeFolder(0).value(), "sif", 2008, 12, ".dat")));
    markHoliday(f);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::Yes, "保存確認");
        f.Command6_Click();
    }
    EXPECT_EQ(G().SelMonth, 1);
    EXPECT_TRUE(QFile::exists(monthFile(storeFolder(0).value(), "sif", 2008, 11, ".dat")));
    EXPECT_EQ(readPlan(0, 2008, 12).ids, (std::vector<qint32>{1, 3}));
}

TEST_F(ShiftWindow, CancelKeepsTheStoreAndAFailedSaveKeepsTheMonth)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    markHoliday(f);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::Cancel);
        f.Combo1->setListIndex(1);
    }
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_TRUE(f.windowTitle().startsWith(QString::fromUtf8("A  ：")));
    EXPECT_TRUE(f.planChanged());

    QDir(storeFolder(0).value()).removeRecursively();
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::Yes);
        f.Command6_Click();
    }
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_TRUE(f.planChanged());
    EXPECT_EQ(f.plan().count(), 2);
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::Cancel);
        f.Command3_Click();
    }
    EXPECT_TRUE(f.isVisible());
}

TEST_F(ShiftWindow, ClicksSetKindsAndUndoRestores)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    f.Command2_Click(1);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("出勤不可曜日になっていますが、よろしいですか？"), Msg::Cancel, "出勤不可");
        f.clickCell(8, col(8));
    }
    EXPECT_EQ(f.plan().rows[0].day[8], PlanCell{});
    f.clickCell(8, col(3)); // Friday 早 -> 遅
    EXPECT_EQ(f.plan().rows[0].day[3], cell(40, 21, 0, 3, 0));
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(3)), QString::fromUtf8("遅"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, col(3)), "0");
    EXPECT_EQ(f.Grid1->TextMatrix(3, col(3)), "1");
    EXPECT_EQ(f.Grid1->TextMatrix(8, 34), "5"); // 遅: four Tuesdays and the 3rd
    EXPECT_TRUE(f.Command1->isEnabled());
    // The double-click cycles from the kind before its click: 早 -> 遅.
    f.dblClickCell(8, col(3));
    EXPECT_EQ(f.plan().rows[0].day[3].KinmuId, 40);
    // From the last kind and from a Help cell the cycle starts at the first.
    f.clickCell(8, col(4)); // Saturday, 遅
    f.plan().rows[0].day[4] = cell(12, 18, 0, 2, 0);
    f.MaeKinmuId = 12;
    f.dblClickCell(8, col(4));
    EXPECT_EQ(f.plan().rows[0].day[4].KinmuId, 10);
    f.MaeKinmuId = 9999;
    f.dblClickCell(8, col(4));
    EXPECT_EQ(f.plan().rows[0].day[4].KinmuId, 10);
    f.Command1_Click();
    EXPECT_EQ(f.plan().rows[0].day[4].KinmuId, 10);
    EXPECT_FALSE(f.Command1->isEnabled());

    // The undo redrew, so "消去" only starts erase mode; clicks then clear.
    f.Command4_Click();
    EXPECT_EQ(Shift::SyubetuIdx(), -1);
    EXPECT_EQ(f.plan().rows[0].day[4].KinmuId, 10);
    f.clickCell(8, col(4));
    EXPECT_EQ(f.plan().rows[0].day[4], PlanCell{});
    f.clickCell(9, col(20));
    EXPECT_EQ(f.plan().rows[1].day[20], PlanCell{});
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(20)), "");
    // A kind button beyond the store's kinds clears too.
    f.Command2_Click(5);
    f.clickCell(9, col(21));
    EXPECT_EQ(f.plan().rows[1].day[21], PlanCell{});
    // "消去" clears the selected cell.
    f.Command2_Click(2);
    f.clickCell(9, col(22));
    EXPECT_EQ(f.plan().rows[1].day[22].KinmuId, 12);
    f.Command4_Click();
    EXPECT_EQ(f.plan().rows[1].day[22], PlanCell{});
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(22)), "");
    ASSERT_TRUE(f.Command1->isEnabled());
    f.Command1_Click();
    EXPECT_EQ(f.plan().rows[1].day[22].KinmuId, 12);
}

TEST_F(ShiftWindow, HolidaysTotalsSwitchesAndSelectionAcrossMonths)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    f.clickCell(1, col(5)); // Sunday: no toggle
    EXPECT_EQ(f.plan().Saijitu[5], 0);
    f.clickCell(1, col(6));
    EXPECT_EQ(f.plan().Saijitu[6], 1);
    EXPECT_EQ(f.Grid1->cellForeColorAt(1, col(6)), qbColor(12));
    f.clickCell(1, col(6));
    EXPECT_EQ(f.plan().Saijitu[6], 0);

    // The totals column steps through the kinds that have a mark.
    f.clickCell(0, 33);
    f.dblClickCell(0, 33);
    EXPECT_EQ(f.SyukeiRetu[0], 1);
    EXPECT_EQ(f.Grid1->TextMatrix(0, 33), QString::fromUtf8("遅"));
    EXPECT_EQ(f.Grid1->TextMatrix(8, 33), "4"); // Tuesdays of April
    f.clickCell(0, 33);
    f.dblClickCell(0, 33);
    f.clickCell(0, 33);
    f.dblClickCell(0, 33);
    EXPECT_EQ(f.SyukeiRetu[0], 0);
    f.clickCell(3, 0);
    f.dblClickCell(3, 0);
    EXPECT_EQ(f.SyukeiGyou[1], 2);
    EXPECT_EQ(f.Grid1->TextMatrix(3, 0), QString::fromUtf8("通し"));

    // A selection does not survive a month change. The holiday marked and
    // unmarked and the cell set to the kind it held leave nothing to ask.
    f.clickCell(8, col(6));
    {
        MsgBoxScript none;
        f.Command6_Click();
    }
    f.Command8_Click();
    EXPECT_FALSE(f.planChanged());
    const PlanCell before = f.plan().rows[0].day[5];
    f.Command4_Click();
    EXPECT_EQ(f.plan().rows[0].day[5], before);
    EXPECT_FALSE(f.planChanged());
}

TEST_F(ShiftWindow, DeletedKindsShowHelpAndDepartedEmployeesKeepTheirRows)
{
    writePlan(0, 2009, 4, {{7, {{2, cell(77, 9, 0, 17, 0)}, {3, cell(77)}}}, {1, {{2, cell(10, 19, 30, 1, 0)}}}});
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->TextMatrix(8, 0), QString::fromUtf8("名簿削除者"));
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(2)), "Help");
    EXPECT_EQ(f.plan().rows[0].day[2].KinmuId, 9999);
    // A deleted kind planned with no times is a planned day too, as the
    // kind's delete question says.
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(3)), "Help");
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(2)), QString::fromUtf8("(早)"));
    EXPECT_EQ(f.Grid1->cellBackColorAt(8, col(3)), rgbColor(253, 224, 254));
    EXPECT_EQ(f.Grid1->cellBackColorAt(9, col(3)), 0);
    // 3 is merged in after the plan's rows.
    EXPECT_EQ(f.plan().count(), 3);
    EXPECT_EQ(f.plan().rows[2].Id, 3);
    // Saved, the day of the deleted kind is a Help day, with its times.
    f.Command8_Click();
    const PlanMonth saved = readPlan(0, 2009, 4);
    const int row = saved.find(7);
    ASSERT_GE(row, 0);
    EXPECT_EQ(cellOf(saved.rows[size_t(row)], 2), cell(9999, 9, 0, 17, 0));
    EXPECT_EQ(cellOf(saved.rows[size_t(row)], 3), cell(9999));
}

TEST_F(ShiftWindow, NothingActsBeforeAStoreIsLoaded)
{
    G().YusenTenpo = 5;
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), -1);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("シフト表")); // no store's plan shown
    for (auto* b : {f.Command5, f.Command6, f.Command8, f.Command10, f.Command19, f.Command7, f.Command11, f.Command12})
        EXPECT_FALSE(b->isEnabled());
    f.Combo1->setListIndex(1); // store B: no kinds, no roster
    EXPECT_TRUE(f.windowTitle().startsWith(QLatin1Char('B'))) << f.windowTitle().toStdString();
    EXPECT_TRUE(f.Command8->isEnabled());
    EXPECT_EQ(f.Command2[0]->text(), "");
    EXPECT_EQ(f.plan().count(), 0);
}

TEST_F(ShiftWindow, WithoutWorkKindsAClickSaysSoAndMarksNothing)
{
    writeRosterOf(1, {employee("みき", 5, {}, 2009, 1, 1)});
    writePlan(1, 2009, 4, {{5, {{2, cell(77, 9, 0, 17, 0)}}}});
    Shift f;
    ASSERT_TRUE(f.showModeless());
    {
        MsgBoxScript none; // store A's roster rows, merged as shown, ask nothing
        f.Combo1->setListIndex(1); // store B has no kinds
    }
    ASSERT_EQ(f.plan().count(), 1);
    const PlanCell help = f.plan().rows[0].day[2];
    {
        MsgBoxScript s;
        for (int i = 0; i < 2; ++i)
            s.expect(QString::fromUtf8("先に勤務の種類を登録してください。"), Msg::OK, QString(),
                     Msg::OKOnly | Msg::Exclamation);
        f.clickCell(8, col(2)); // a Help cell
        f.dblClickCell(8, col(2));
        f.clickCell(8, col(3)); // an empty cell
        f.dblClickCell(8, col(3));
    }
    EXPECT_EQ(f.plan().rows[0].day[2], help);
    EXPECT_EQ(f.plan().rows[0].day[3], PlanCell{});
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(2)), "Help");
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(3)), "");
    EXPECT_FALSE(f.planChanged());
    EXPECT_FALSE(f.Command1->isEnabled());
    MsgBoxScript none; // leaving asks nothing
    EXPECT_TRUE(f.Unload());
}

TEST_F(ShiftWindow, ReadInCopiesTheWeekdayKindsAndHighlightFollowsTheClicks)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    f.plan().rows[0].day[2] = cell(40, 21, 0, 3, 0);
    f.plan().rows[0].day[1] = cell(10, 19, 0, 1, 0);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("あいさんの勤務予定を読み込みますか？"), Msg::Yes);
        f.clickCell(8, 1);
    }
    EXPECT_EQ(f.plan().rows[0].day[2], cell(12, 18, 0, 2, 0));
    EXPECT_EQ(f.plan().rows[0].day[1], PlanCell{});
    EXPECT_TRUE(f.Command1->isEnabled());
    f.Command1_Click();
    EXPECT_EQ(f.plan().rows[0].day[2], cell(40, 21, 0, 3, 0));

    // A click on a plan cell highlights its row and column; the next one
    // gives the old row back its band.
    const qint32 hi = 13040619;
    f.Command2_Click(0);
    f.clickCell(8, col(6));
    EXPECT_EQ(f.Grid1->cellBackColorAt(8, col(10)), hi);
    EXPECT_EQ(f.Grid1->cellBackColorAt(3, col(6)), hi);
    f.clickCell(9, col(7));
    EXPECT_EQ(f.Grid1->cellBackColorAt(8, col(10)), rgbColor(253, 224, 254));
    EXPECT_EQ(f.Grid1->cellBackColorAt(3, col(6)), qbColor(15));
    EXPECT_EQ(f.Grid1->cellBackColorAt(9, col(10)), hi);
}

TEST_F(ShiftWindow, AFailedRosterWriteAsksAgainBeforeLeaving)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_LE(f.minimumSizeHint().width(), 1366);
    EXPECT_LE(f.minimumSizeHint().height(), 768);
    ASSERT_TRUE(QDir().mkpath(rootFile("ttid.dat"))); // a folder: the counters cannot be written
    // A card's edit whose save failed: the roster differs from its file.
    whenModalShown([](QWidget* w) {
        G().MeiboData[0].TennaiMei = QString::fromUtf8("あいこ");
        static_cast<frmpers*>(w)->Unload();
    });
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::Yes);
        f.clickCell(8, 0);
        f.dblClickCell(8, 0);
    }
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::Yes);
        f.Command6_Click();
    }
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_EQ(G().MeiboData[0].TennaiMei, QString::fromUtf8("あいこ"));
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::No);
        f.Command6_Click();
    }
    EXPECT_EQ(G().SelMonth, 5);
    EXPECT_EQ(G().MeiboData[0].TennaiMei, QString::fromUtf8("あい"));
    MsgBoxScript none; // the roster as its file holds it: nothing to ask
    EXPECT_TRUE(f.Unload());
}

TEST_F(ShiftWindow, PartTimerTableOpensOnTheDayAndMarksThePlanOnlyWhenChanged)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.Command8_Click();
    ASSERT_FALSE(f.planChanged());
    int shownDay = 0;
    auto shownThenClosed = [&](QWidget* w) {
        shownDay = static_cast<frmAbt*>(w)->day();
        static_cast<frmAbt*>(w)->Unload();
    };
    whenModalShown(shownThenClosed);
    f.Command19_Click(); // no day chosen yet: day 1
    EXPECT_EQ(shownDay, 1);
    EXPECT_FALSE(f.planChanged());

    whenModalShown([](QWidget* w) {
        auto* t = static_cast<frmAbt*>(w);
        t->markCells(2, 1, 2, 28, 2);
        t->markCells(2, 1, 2, 2, 1);
        t->Unload();
    });
    f.clickCell(0, col(6));
    f.dblClickCell(0, col(6));
    EXPECT_EQ(Shift::AbtDay(), 6);
    EXPECT_TRUE(f.planChanged());
    EXPECT_EQ(f.plan().rows[0].day[6], cell(10, 17, 0, 18, 0));
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(6)), QString::fromUtf8("(早)"));

    // The day the table was left on is the one it opens on next.
    whenModalShown([](QWidget* w) {
        auto* t = static_cast<frmAbt*>(w);
        t->Command1_Click();
        t->Unload();
    });
    f.Command19_Click();
    EXPECT_EQ(Shift::AbtDay(), 5);
    whenModalShown(shownThenClosed);
    f.Command19_Click();
    EXPECT_EQ(shownDay, 5);
}

TEST_F(ShiftWindow, ANewPersonShowsByNameAtOnce)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.plan().count(), 2);
    whenModalShown([](QWidget* w) {
        auto& g = G();
        g.MeiboData[static_cast<size_t>(g.PersIdx)].TennaiMei = QString::fromUtf8("れな");
        static_cast<Form*>(w)->Unload();
    });
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::Yes, "確認");
        f.Command10_Click();
    }
    // Merged as every showing merges her: the plan asks nothing yet.
    ASSERT_EQ(f.plan().count(), 3);
    EXPECT_EQ(f.Grid1->TextMatrix(10, 0), QString::fromUtf8("れな"));
    EXPECT_EQ(f.GyouNamae[10], QString::fromUtf8("れな"));
    EXPECT_FALSE(f.planChanged());
    // The shift table prints the new person by name too.
    CommonDialogDouble dialogs;
    f.Command7_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_NE(dialogs.lastPrinter()->findText(QString::fromUtf8("れな")), nullptr);
}

// The month steps stop at the first and the last month of the years a
// month file can name; the changed plan is not even asked about.
TEST_F(ShiftWindow, MonthStepsStopAtTheEndsOfTheYears)
{
    struct Case {
        int y, m;
        bool next;
    };
    for (const Case c : {Case{9999, 12, true}, Case{1000, 1, false}}) {
        SCOPED_TRACE(c.y);
        G().TodayY = static_cast<qint16>(c.y);
        G().TodayM = static_cast<qint16>(c.m);
        Shift f;
        ASSERT_TRUE(f.showModeless());
        markHoliday(f);
        ASSERT_TRUE(f.planChanged());
        {
            MsgBoxScript none;
            c.next ? f.Command6_Click() : f.Command5_Click();
        }
        EXPECT_EQ(G().SelYear, c.y);
        EXPECT_EQ(G().SelMonth, c.m);
        EXPECT_TRUE(f.planChanged());
        EXPECT_TRUE(QDir(storeFolder(0).value()).entryList({"sif*"}, QDir::Files).isEmpty());
    }
}

TEST_F(ShiftWindow, NoStoreListClosesTheWindow)
{
    QFile::remove(rootFile("misena.dat"));
    MsgBoxScript s;
    s.expect(QString::fromUtf8("先に店舗を登録する必要があります。"), Msg::OK);
    Shift f;
    EXPECT_FALSE(f.showModeless());
}

// A work-kind ID that two entries of the store's list hold is the first of
// them, as the card and the attendance report's pull-in take it: the mark
// of a planned day, "(mark)" for other times, the kind's counts and the
// print.
TEST_F(ShiftWindow, AWorkKindHeldTwiceIsItsFirstEntry)
{
    auto& g = G();
    ASSERT_EQ(yomiKinmu(storeFile(0, "kinmu.dat").value()), ReadStatus::Ok);
    g.KinmuId[3] = 40; // the ID of 遅 (slot 1), with other times
    g.KinmuName[3] = QString::fromUtf8("深夜");
    g.KinmuMark[3] = QString::fromUtf8("深");
    g.KinmuTime[3] = {22, 0, 4, 0, 0};
    g.KinmuCount = 4;
    ASSERT_TRUE(hozonKinmu(storeFile(0, "kinmu.dat").value()));
    clearKinmu();
    writePlan(0, 2009, 4, {{1, {{1, cell(40, 21, 0, 3, 0)}, {2, cell(40, 22, 0, 4, 0)}}}, {3, {}}});
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    EXPECT_EQ(row(f, 8, col(1), col(2)), (QStringList{QString::fromUtf8("遅"), QString::fromUtf8("(遅)")}));
    EXPECT_EQ(f.Grid1->TextMatrix(3, 0), QString::fromUtf8("遅番"));
    EXPECT_EQ(f.Grid1->TextMatrix(5, 0), QString::fromUtf8("深夜"));
    EXPECT_EQ(f.Grid1->TextMatrix(3, col(1)), "1");
    EXPECT_EQ(f.Grid1->TextMatrix(5, col(1)), "0");
    EXPECT_EQ(f.Grid1->TextMatrix(0, 34), QString::fromUtf8("遅"));
    EXPECT_EQ(f.Grid1->TextMatrix(8, 34), "2");
    CommonDialogDouble dialogs;
    f.Command7_Click();
    const RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_NE(p->findText(QString::fromUtf8("遅")), nullptr);
    EXPECT_NE(p->findText(QString::fromUtf8("(遅)")), nullptr);
    EXPECT_EQ(p->findText(QString::fromUtf8("深")), nullptr);
    EXPECT_EQ(p->findText(QString::fromUtf8("(深)")), nullptr);
}

// An ID the roster holds twice is its first entry, as the pay computation
// pays it: the plan row, its name, the read-in of her weekday kinds and the
// question over a weekday she cannot work are hers.
TEST_F(ShiftWindow, AnIdTheRosterHoldsTwiceIsItsFirstEntry)
{
    writeRosterOf(0, {employee("あい", 1, {0, 10, 40, 9999, 12, 10, 0}),
                      employee("えま", 1, {10, 10, 10, 10, 10, 10, 10})});
    Shift f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_EQ(f.plan().count(), 1);
    f.hyouji2();
    EXPECT_EQ(f.Grid1->TextMatrix(8, 0), QString::fromUtf8("あい"));
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("あいさんの勤務予定を読み込みますか？"), Msg::Yes);
        f.clickCell(8, 1);
    }
    // 1 April is a Wednesday, when あい cannot work; 2 April a Thursday (通).
    EXPECT_EQ(row(f, 8, col(1), col(2)), (QStringList{"", QString::fromUtf8("通")}));
    f.Command2_Click(0);
    {
        MsgBoxScript s;
        s.expect(QString::fromUtf8("出勤不可曜日になっていますが、よろしいですか？"), Msg::Cancel, "出勤不可");
        f.clickCell(8, col(1));
    }
    EXPECT_EQ(f.plan().rows[0].day[1], PlanCell{});
    CommonDialogDouble dialogs;
    f.Command7_Click();
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_NE(dialogs.lastPrinter()->findText(QString::fromUtf8("あい")), nullptr);
    EXPECT_EQ(dialogs.lastPrinter()->findText(QString::fromUtf8("えま")), nullptr);
}

// Tab into the plan's grid stands on its first cell, in view, and Space
// sets it at once with the kind chosen (あい cannot work on Wednesday the
// 1st: the question first).
TEST_F(ShiftWindow, TabIntoThePlanStandsOnItsFirstCell)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    f.Combo1->setFocus();
    for (int i = 0; i < 20 && QApplication::focusWidget() != f.Grid1; ++i) pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), f.Grid1);
    EXPECT_EQ(f.Grid1->Row(), 8);
    EXPECT_EQ(f.Grid1->Col(), col(1));
    EXPECT_TRUE(f.Grid1->viewport()->geometry().contains(f.Grid1->cellRect(8, col(1))));
    MsgBoxScript s;
    s.expect(QString::fromUtf8("出勤不可曜日になっていますが、よろしいですか？"), Msg::OK, "出勤不可");
    pressAtFocus(Qt::Key_Space);
    s.verify();
    EXPECT_EQ(f.plan().rows[0].day[1].KinmuId, 10);
    EXPECT_EQ(f.Grid1->TextMatrix(8, col(1)), QString::fromUtf8("早"));
}

// A week of さら's plan (6..12 April) set by keyboard alone: Tab from the
// grid reaches the kinds and passes over the blank buttons, Enter on a kind
// chooses it, Shift+Tab goes back to the grid, whose current cell the
// arrows move and Space or Enter set as a click sets it; 消去 by Enter
// clears the cell last set.
TEST_F(ShiftWindow, AWeekIsSetByKeyboardAlone)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    makeActive(&f);
    const auto focus = [] { return QApplication::focusWidget(); };
    const auto tabs = [](int n, bool forward = true) {
        for (int i = 0; i < n; ++i) {
            if (forward) pressAtFocus(Qt::Key_Tab);
            else pressKey(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
        }
    };
    f.Combo1->setFocus();
    for (int i = 0; i < 20 && focus() != f.Grid1; ++i) tabs(1);
    ASSERT_EQ(focus(), f.Grid1);
    // 早, 遅, 通, then 消去: the eleven blank kinds are no stops.
    QList<QWidget*> walked;
    for (int i = 0; i < 4; ++i) {
        tabs(1);
        walked << focus();
    }
    EXPECT_EQ(walked, (QList<QWidget*>{f.Command2[0], f.Command2[1], f.Command2[2], f.Command4}));

    // 早 chosen, back to the grid, to さら's 6 April.
    tabs(3, false);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(Shift::SyubetuIdx(), 0);
    tabs(1, false);
    ASSERT_EQ(focus(), f.Grid1);
    const auto moveTo = [&](int row, int c) {
        for (int i = 0; i < 50 && f.Grid1->Row() != row; ++i) pressAtFocus(f.Grid1->Row() < row ? Qt::Key_Down : Qt::Key_Up);
        for (int i = 0; i < 50 && f.Grid1->Col() != c; ++i) pressAtFocus(f.Grid1->Col() < c ? Qt::Key_Right : Qt::Key_Left);
        ASSERT_EQ(f.Grid1->Row(), row);
        ASSERT_EQ(f.Grid1->Col(), c);
    };
    moveTo(9, col(6));
    pressAtFocus(Qt::Key_Space);
    for (int k : {Qt::Key_Return, Qt::Key_Space}) {
        pressAtFocus(Qt::Key_Right);
        pressAtFocus(k);
    }
    // 遅 for the 9th and 10th, 通 for the 11th and 12th.
    for (int kind : {1, 2}) {
        tabs(1 + kind);
        ASSERT_EQ(focus(), f.Command2[static_cast<size_t>(kind)]);
        pressAtFocus(Qt::Key_Return);
        tabs(1 + kind, false);
        ASSERT_EQ(focus(), f.Grid1);
        for (int i = 0; i < 2; ++i) {
            pressAtFocus(Qt::Key_Right);
            pressAtFocus(Qt::Key_Space);
        }
    }
    EXPECT_EQ(f.Grid1->Col(), col(12));
    tabs(4);
    ASSERT_EQ(focus(), f.Command4);
    pressAtFocus(Qt::Key_Return); // 消去: Sunday the 12th cleared
    EXPECT_EQ(Shift::SyubetuIdx(), -1);

    QList<qint32> week;
    for (int d = 6; d <= 12; ++d) week << f.plan().rows[1].day[static_cast<size_t>(d)].KinmuId;
    EXPECT_EQ(week, (QList<qint32>{10, 10, 10, 40, 40, 12, 0}));
    EXPECT_EQ(f.plan().rows[1].day[9], cell(40, 21, 0, 3, 0));
    EXPECT_EQ(row(f, 9, col(6), col(12)), (QStringList{"早", "早", "早", "遅", "遅", "通", ""}));
    EXPECT_EQ(f.Grid1->TextMatrix(2, col(6)), "2"); // 早 on Monday the 6th: あい and さら
    EXPECT_TRUE(f.planChanged());
    EXPECT_TRUE(f.Command1->isEnabled());
}

// 処理をひとつ戻す disables itself as it undoes: the clerk is back on the
// plan's cell he worked on, whether he pressed the button by its key or
// clicked it, and his next keys act there (never on the store box, the
// window's first control).
TEST_F(ShiftWindow, TheUndoHandsTheFocusBackToThePlansCell)
{
    Shift f;
    ASSERT_TRUE(f.showModeless());
    f.hyouji2();
    makeActive(&f);
    const auto focus = [] { return QApplication::focusWidget(); };
    f.Combo1->setFocus();
    for (int i = 0; i < 20 && focus() != f.Grid1; ++i) pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(focus(), f.Grid1);
    for (int i = 0; i < 5; ++i) pressAtFocus(Qt::Key_Right); // さら's row, the 6th
    pressAtFocus(Qt::Key_Down);
    ASSERT_EQ(f.Grid1->Row(), 9);
    ASSERT_EQ(f.Grid1->Col(), col(6));
    for (bool byClick : {false, true}) {
        SCOPED_TRACE(byClick ? "clicked" : "by its key");
        pressAtFocus(Qt::Key_Space); // 早 on the 6th
        ASSERT_EQ(f.plan().rows[1].day[6].KinmuId, 10);
        ASSERT_TRUE(f.Command1->isEnabled());
        if (byClick) {
            clickAt(f.Command1, f.Command1->rect().center());
        } else {
            f.Command1->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        }
        EXPECT_EQ(f.plan().rows[1].day[6], PlanCell{});
        EXPECT_FALSE(f.Command1->isEnabled());
        EXPECT_EQ(focus(), f.Grid1);
        EXPECT_EQ(f.Grid1->Row(), 9);
        EXPECT_EQ(f.Grid1->Col(), col(6));
    }
    pressAtFocus(Qt::Key_Right);
    EXPECT_EQ(focus(), f.Grid1);
    pressAtFocus(Qt::Key_Return); // 早 on the 7th, where the clerk stands
    EXPECT_EQ(f.plan().rows[1].day[7].KinmuId, 10);
    EXPECT_EQ(f.Grid1->TextMatrix(9, col(7)), QString::fromUtf8("早"));
}

// A question a button asks leaves the clerk on that button, though he came
// there from the plan's grid: キャンセル at 戻る's save question, and いいえ
// then はい at 前の月's. The next Enter does what the first did (戻る asks
// again), and no key reaches the grid.
TEST_F(ShiftWindow, AQuestionLeavesTheClerkOnTheButtonThatAsked)
{
    const QString save = QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？");
    const QString again = QString::fromUtf8("本当に保存しませんか？保存しない場合は「はい」を押してください");
    const auto cells = [](const FlexGrid* g) {
        QStringList l;
        for (int r = 0; r < g->Rows(); ++r)
            for (int c = 0; c < g->Cols(); ++c) l << g->TextMatrix(r, c);
        return l;
    };
    Shift f;
    ASSERT_TRUE(f.showModeless());
    markHoliday(f);
    makeActive(&f);
    const auto fromGridTo = [&](QWidget* button) {
        f.Grid1->setFocus(Qt::TabFocusReason);
        for (int i = 0; i < 40 && QApplication::focusWidget() != button; ++i) pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), button);
    };
    fromGridTo(f.Command3);
    const QStringList shown = cells(f.Grid1);
    for (int i = 0; i < 2; ++i) {
        MsgBoxScript s;
        s.expect(save, Msg::Cancel);
        pressAtFocus(Qt::Key_Return);
        s.verify();
        EXPECT_TRUE(f.isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), f.Command3);
    }
    EXPECT_EQ(cells(f.Grid1), shown);
    EXPECT_TRUE(f.planChanged());

    fromGridTo(f.Command5);
    {
        MsgBoxScript s;
        s.expect(save, Msg::No).expect(again, Msg::Yes);
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(QApplication::focusWidget(), f.Command5);
}

// Back from the employee card opened from さら's name (a row merged from the
// roster, never saved: the plan file holds あい alone), the table shows the
// roster as the card left it and さら's row is still the one chosen, by her
// ID: renamed, she is chosen under her new name; marked as left, her row is
// gone (a leaver is merged no more) and the clerk is told so, nothing chosen.
TEST_F(ShiftWindow, TheRowChosenIsKeptByItsEmployeeAcrossTheCard)
{
    writePlan(0, 2009, 4, {{1, {}}});
    const auto doubleClickName = [](Shift& f, int r) {
        FlexGrid* g = f.Grid1;
        clickCell(g, r, 0);
        const QPointF p(g->viewport()->mapFrom(g, g->cellRect(r, 0).center()));
        QMouseEvent dbl(QEvent::MouseButtonDblClick, p, g->viewport()->mapToGlobal(p), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
        QMouseEvent up(QEvent::MouseButtonRelease, p, g->viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &dbl);
        QApplication::sendEvent(g->viewport(), &up);
    };
    for (const bool leaves : {false, true}) {
        SCOPED_TRACE(leaves ? "marked as left" : "renamed");
        writeRosterOf(0, {employee("あい", 1, {0, 10, 40, 9999, 12, 10, 0}, 2009, 1, 1),
                          employee("かな", 2, {10, 10, 10, 10, 10, 10, 10}),
                          employee("さら", 3, {10, 10, 10, 10, 10, 10, 10}, 2009, 4, 15)});
        writeRosterWithLeaver();
        Shift f;
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        ASSERT_EQ(f.plan().count(), 2);
        ASSERT_EQ(f.Grid1->TextMatrix(9, 0), QString::fromUtf8("さら"));
        whenModalShown([leaves](QWidget* m) {
            auto* card = qobject_cast<frmpers*>(m);
            ASSERT_NE(card, nullptr);
            makeActive(card);
            if (leaves) {
                card->Check1->setFocus(Qt::TabFocusReason);
                spaceAtFocus();
            } else {
                card->Text1[55]->setFocus(Qt::TabFocusReason);
                retype(card->Text1[55], QString::fromUtf8("さらさ"), false);
            }
            card->Command9->setFocus(Qt::TabFocusReason);
            spaceAtFocus();
        });
        {
            MsgBoxScript s;
            s.expect(QString::fromUtf8("名簿のデータの変更を保存しますか"), Msg::Yes, "確認");
            if (leaves)
                s.expect(QString::fromUtf8("選んでいた「さら」はシフト表にもうありません。行を選び直してください。"),
                         Msg::OK, QString(), Msg::OKOnly | Msg::Exclamation);
            doubleClickName(f, 9);
        }
        if (leaves) {
            EXPECT_EQ(f.plan().count(), 1);
            EXPECT_EQ(f.SelGyou, 0);
        } else {
            ASSERT_EQ(f.plan().count(), 2);
            EXPECT_EQ(f.Grid1->TextMatrix(9, 0), QString::fromUtf8("さらさ"));
            EXPECT_EQ(f.SelGyou, 9);
            EXPECT_EQ(f.Grid1->Row(), 9);
            EXPECT_EQ(f.Grid1->TextMatrix(9, col(15)), QString::fromUtf8("早"));
            // The row is highlighted as the click on her name left it.
            const qint32 hi = f.Grid1->cellBackColorAt(9, col(3));
            EXPECT_NE(hi, f.Grid1->cellBackColorAt(8, col(3)));
        }
        ASSERT_TRUE(f.Unload());
    }
}

// The plan held for the months shown asks only while it differs from its
// files: a holiday marked and unmarked, a cell set to another kind and set
// back, the month left and come back to, then closing, asks nothing and
// writes nothing; a holiday left marked is asked about, and はい writes it.
TEST_F(ShiftWindow, AChangeUndoneAsksNothingAndWritesNothing)
{
    const QString sif = monthFile(storeFolder(0).value(), QStringLiteral("sif"), 2009, 4, QStringLiteral(".dat"));
    const QString mt = monthFile(dataRoot(), QStringLiteral("mt"), 2009, 4, QStringLiteral(".dat"));
    {
        Shift f;
        ASSERT_TRUE(f.showModeless());
        f.Command8_Click(); // the plan as shown, saved
    }
    const FileOnDisk plan = fileOnDisk(sif), holidays = fileOnDisk(mt);
    ASSERT_FALSE(plan.bytes.isEmpty());
    {
        Shift f;
        ASSERT_TRUE(f.showModeless());
        MsgBoxScript none;
        markHoliday(f);
        markHoliday(f);
        const PlanCell was = f.plan().rows[0].day[6];
        f.Command2_Click(1); // 遅
        f.clickCell(8, col(6));
        ASSERT_NE(f.plan().rows[0].day[6], was);
        f.Command2_Click(0); // 早, as it was
        f.clickCell(8, col(6));
        ASSERT_EQ(f.plan().rows[0].day[6], was);
        f.Command6_Click();
        EXPECT_EQ(G().SelMonth, 5);
        f.Command5_Click();
        EXPECT_TRUE(f.Unload());
    }
    EXPECT_TRUE(fileOnDisk(sif) == plan) << "written again";
    EXPECT_TRUE(fileOnDisk(mt) == holidays) << "written again";

    Shift f;
    ASSERT_TRUE(f.showModeless());
    markHoliday(f);
    MsgBoxScript s;
    s.expect(QString::fromUtf8("Aのシフトの内容に変更があります。保存しますか？"), Msg::Yes);
    EXPECT_TRUE(f.Unload());
    EXPECT_FALSE(fileOnDisk(mt) == holidays);
}
