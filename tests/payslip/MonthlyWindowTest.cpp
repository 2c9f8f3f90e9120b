// The payslip window in a store paid once a month: the recomputed row 3,
// the saved payslip, the perfect-attendance box and the free range.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "CrashRun.h"
#include "SlipFixture.h"
#include "StoreChoice.h"

#include <QApplication>

namespace {

class MonthlyTest : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        g.HantukiFlag = 0;
        g.KyuOpt[7] = 1;
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10;
        g.KyuKingaku[6] = 1000; // companion allowance
        g.KyuKingaku[17] = 20000;
        g.KyuOpt[2] = 1; // fixed perfect-attendance allowance
        g.KyuChk[2] = 1;
        g.KyuChk[12] = 1;
        addItem(11, 2, 1000, 300, 1);
    }

    // Person 1 working on some days of the period of (y, m, closing day).
    void people(int y, int m, int closing)
    {
        setMonth(y, m, closing);
        auto& g = G();
        g.MeiboCount = 0;
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.Ryouhi = 5000;
        a.Kubun[3] = 2;
        a.Koutuhi = 700;
        const auto days = workPeriodDays(closing, y, m);
        for (size_t i = 0; i < days.size(); i += 4) {
            const PeriodDay& d = days[i];
            const int j = attend(dayOf(d.year, d.month, d.day), 1, i == 0 ? 7.5 : 6, 1, 0, 1, i == 4 ? 1 : 0, i == 8 ? 2000 : 0);
            order(dayOf(d.year, d.month, d.day), j, 11, 1);
        }
        otherFine(dayOf(days[1].year, days[1].month, days[1].day), 1, 400);
    }
};

TEST_F(MonthlyTest, RowThreeEqualsTheEngineAndTheSavedPayslipShowsAsSaved)
{
    struct Case {
        int y, m, closing, rows;
    };
    const Case cases[] = {{2027, 2, 25, 31}, {2027, 3, 30, 30}, {2027, 3, 31, 31}};
    for (const Case& k : cases) {
        SCOPED_TRACE(QString("%1-%2 closing %3").arg(k.y).arg(k.m).arg(k.closing).toStdString());
        people(k.y, k.m, k.closing);
        QFile::remove(monthFile(storeFolder(0).value(), "", k.y, k.m, ".dat2"));
        open();
        const PayResult r = engine(0);
        const HalfPay& x = r.half[0];
        EXPECT_EQ(w->Grid1->Rows(), k.rows + 1);
        EXPECT_EQ(cell(w->Grid1, 1, 2), QStringLiteral("7.5"));
        for (int row = 1; row <= 2; ++row)
            for (int c = 1; c < 8; ++c) EXPECT_TRUE(cell(w->Grid4, row, c).isEmpty());
        EXPECT_EQ(cell(w->Grid2, 3, 1), Format(x.sums.Jikan, kH));
        EXPECT_EQ(cell(w->Grid2, 3, 2), QStringLiteral("400"));
        EXPECT_EQ(cell(w->Grid3, 3, 1), Format(x.sums.Nissu, kF));
        EXPECT_EQ(cell(w->Grid3, 3, 3), Format(x.wage.wage, kF));
        const double items[] = {x.basicPay, x.nominationBack, x.orderBack, 0, x.perfectAttendance, x.companionAllowance};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(cell(w->Grid4, 3, c), Format(items[c - 1], kF)) << c;
        EXPECT_EQ(cell(w->Grid4, 3, 5), QStringLiteral("20000"));
        EXPECT_EQ(cell(w->Grid4, 3, 7), QStringLiteral("▲400"));
        EXPECT_EQ(cell(w->Grid4, 3, 8), Format(x.gross, kF));
        EXPECT_EQ(cell(w->Grid5, 3, 2), QStringLiteral("5000"));
        EXPECT_EQ(cell(w->Grid5, 3, 7), Format(x.deductions.total(), kF));
        EXPECT_EQ(w->Label18[0]->text(), QStringLiteral("0"));
        EXPECT_EQ(w->Label18[2]->text(), QString::number(700 * x.sums.Nissu));
        EXPECT_EQ(w->Label12->text(), Format(r.gross, kM));
        EXPECT_EQ(w->Label13->text(), Format(r.net, kM));
        EXPECT_EQ(w->Label11->text(), Format(r.deductions + 2000, kM));
        EXPECT_EQ(w->Text7->Text(), Format(r.tax, kF));
        EXPECT_TRUE(w->Label15[0]->text().isEmpty());
        EXPECT_EQ(w->NissuZenki, x.sums.Nissu);

        const QStringList before = screen();
        w->Command3_Click();
        ASSERT_EQ(G().MeisaiCount, 1);
        const MeisaiRec saved = G().MeisaiData[0];
        EXPECT_EQ(saved.Koumoku[2][1], (std::array<double, 111>{}));
        EXPECT_FLOAT_EQ(saved.OrderBack[1][0], x.itemGaku[0]);
        EXPECT_FLOAT_EQ(saved.Bakkin[1][3], 400);
        G().YomiMonth = 0;
        w->hyouji2();
        w->hyouji3();
        EXPECT_EQ(screen(), before);
        EXPECT_FALSE(w->changed());
        EXPECT_EQ(G().MeisaiData[0].OrderBack, saved.OrderBack);
        EXPECT_EQ(G().MeisaiData[0].Bakkin, saved.Bakkin);
        // Shown as saved: a changed record shows its own figure.
        G().MeisaiData[0].Koumoku[2][3][1] = 12345;
        ASSERT_TRUE(hozonMeisai(monthFile(storeFolder(0).value(), "", k.y, k.m, ".dat2")));
        G().YomiMonth = 0;
        w->hyouji2();
        w->hyouji3();
        EXPECT_EQ(cell(w->Grid4, 3, 1), QStringLiteral("12345"));
        EXPECT_FALSE(w->changed());
        MsgBoxScript none;
        ASSERT_TRUE(w->Unload());
    }
}

TEST_F(MonthlyTest, ClearingThePerfectAttendanceBoxStaysCleared)
{
    people(2027, 2, 25);
    open();
    ASSERT_EQ(cell(w->Grid4, 3, 5), QStringLiteral("20000"));
    const double gross = Val(cell(w->Grid4, 3, 8));
    w->Check3->setValue(0);
    EXPECT_EQ(w->Check3->Value(), 0);
    EXPECT_TRUE(cell(w->Grid4, 3, 5).isEmpty());
    EXPECT_DOUBLE_EQ(Val(cell(w->Grid4, 3, 8)), gross - 20000);
    EXPECT_TRUE(w->changed());
    w->Command3_Click();
    EXPECT_EQ(G().MeisaiData[0].KaikinFlag, 0);
    w->hyouji3(); // shown as saved: the box as saved
    EXPECT_EQ(w->Check3->Value(), 0);
    EXPECT_EQ(w->KaikinTaisyou, 0);
    // Ticked again on the paid payslip: worked out again once the clerk says so.
    MsgBoxScript s;
    s.expect(w->workOutAgainQuestion(), Msg::Yes, QStringLiteral("確認"));
    w->Check3->setValue(1);
    EXPECT_EQ(cell(w->Grid4, 3, 5), QStringLiteral("20000"));
}

TEST_F(MonthlyTest, FreeRange)
{
    people(2027, 2, 25); // January 26 .. February 25
    open();
    const QStringList monthly = values();
    w->Grid5->setRow(3);
    w->Grid5->setCol(3);
    w->Grid5_Click();
    w->Text5->setText(QStringLiteral("1000")); // その他控除, gathered before the range
    const double grossBefore = Val(cell(w->Grid4, 3, 8));

    // Reversed dates: a message and nothing else.
    const QStringList shown = screen();
    w->VSd2[0]->setValue(20);
    w->VSm2[0]->setValue(2);
    w->VSd2[1]->setValue(10);
    w->VSm2[1]->setValue(2);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("計算期間の順序が逆になっています。"), Msg::OK);
        w->Command9_Click();
    }
    EXPECT_EQ(screen(), shown);
    EXPECT_EQ(G().MeisaiCount, 0);

    // The whole period equals the monthly display.
    w->VSm2[0]->setValue(1);
    w->VSd2[0]->setValue(26);
    w->VSd2[1]->setValue(25);
    w->Command9_Click();
    EXPECT_EQ(G().MeisaiCount, 1); // the shown payslip was gathered first
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[3][3][3], 1000);
    EXPECT_EQ(values(), monthly);

    // A range inside the period counts only its days (period days 9 .. 17:
    // attendance on days 9, 13 and 17 of the walk).
    const auto days = workPeriodDays(25, 2027, 2);
    w->VSm2[0]->setValue(days[8].month);
    w->VSd2[0]->setValue(days[8].day);
    w->VSm2[1]->setValue(days[16].month);
    w->VSd2[1]->setValue(days[16].day);
    w->Command9_Click();
    EXPECT_EQ(cell(w->Grid3, 3, 1), QStringLiteral("3"));
    EXPECT_EQ(w->Grid1->Rows(), 32);
    EXPECT_TRUE(cell(w->Grid1, 1, 2).isEmpty());
    EXPECT_EQ(cell(w->Grid1, 9, 2), QStringLiteral("6."));
    EXPECT_TRUE(cell(w->Grid5, 3, 3).isEmpty());
    EXPECT_EQ(w->NissuZenki, 3);
    // A print takes the range's figures from the screen record.
    EXPECT_DOUBLE_EQ(w->screenRecord().Koumoku[2][3][8], Val(cell(w->Grid4, 3, 8)));
    EXPECT_NE(Val(cell(w->Grid4, 3, 8)), grossBefore);

    // Saving after the range keeps the count and the record gathered before
    // it, and says so.
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("期間給与計算の結果は保存していません。\r") + G().MeiboData[0].TennaiMei +
                     QStringLiteral("の2027年2月の給料明細は、期間給与計算の前の表示のとおり保存しました。"),
                 Msg::OK);
        w->Command3_Click();
    }
    EXPECT_FALSE(w->changed());
    EXPECT_EQ(G().MeisaiCount, 1);
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[2][3][8], grossBefore);
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[3][3][3], 1000);
    // A person change gathers nothing from the range either.
    w->preHozon();
    EXPECT_DOUBLE_EQ(G().MeisaiData[0].Koumoku[2][3][8], grossBefore);
    // The reload shows the period again and may be gathered, the paid
    // payslip worked out again once the clerk says so.
    {
        MsgBoxScript s;
        s.expect(w->workOutAgainQuestion(), Msg::Yes, QStringLiteral("確認"));
        w->Command1_Click();
    }
    EXPECT_FALSE(w->rangeShown);
    EXPECT_EQ(w->VSd2[0]->Value(), 26);
}

TEST_F(MonthlyTest, AFreeRangeInASplitStoreIsOnePeriod)
{
    G().HantukiFlag = 1;
    people(2027, 2, 25);
    open();
    w->Command9_Click(); // the whole period
    const PayResult r = engine(0, [](PayRequest& rq) { rq.halves = 0; });
    EXPECT_EQ(cell(w->Grid4, 3, 8), Format(r.half[0].gross, kF));
    EXPECT_TRUE(cell(w->Grid4, 1, 8).isEmpty());
    EXPECT_EQ(w->Label13->text(), Format(r.net, kM));
    // Corrections work on the range's one period (row 3).
    type(w->Grid5, 3, 3, "1000");
    EXPECT_EQ(Val(QString(w->Label13->text()).remove(',')), CLng(r.net) - 1000);
    EXPECT_TRUE(cell(w->Grid5, 1, 7).isEmpty());
}

} // namespace

// A preferred store the store list no longer holds chooses no store, as in
// every other window: the window shows nobody's payslip until a store is
// picked, never another store's.
TEST_F(MonthlyTest, APreferredStoreBeyondTheListChoosesNoStore)
{
    people(2027, 3, 31);
    reload();
    auto& g = G();
    g.TodayY = static_cast<qint16>(year);
    g.TodayM = static_cast<qint16>(month);
    g.YomiYear = g.YomiMonth = 0;
    g.YusenTenpo = 5;
    w = std::make_unique<frmMeisai2>();
    ASSERT_TRUE(w->showModeless());
    EXPECT_EQ(w->Combo1->ListIndex(), -1);
    EXPECT_EQ(w->Combo2->ListCount(), 0);
    EXPECT_TRUE(w->windowTitle().startsWith(QStringLiteral("の給料明細")));
    w->Combo1->setListIndex(0);
    EXPECT_EQ(w->Combo2->ListCount(), 1);
}

// With nobody's payslip shown (no store chosen, or a store whose roster is
// empty), 保存 and both prints say there is no one, and write or print
// nothing. (保存 wrote the month's payslip file, the prints did nothing.)
TEST_F(MonthlyTest, WithNobodyShownSavePrintsAndThePeriodsPaySaySoAndDoNothing)
{
    people(2027, 3, 31);
    drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
    for (const bool storeChosen : {false, true}) {
        SCOPED_TRACE(storeChosen ? "a store without employees" : "no store");
        reload();
        auto& g = G();
        g.TodayY = static_cast<qint16>(year);
        g.TodayM = static_cast<qint16>(month);
        g.YomiYear = g.YomiMonth = 0;
        g.YusenTenpo = storeChosen ? 1 : 5;
        w = std::make_unique<frmMeisai2>();
        ASSERT_TRUE(w->showModeless());
        ASSERT_EQ(w->Combo2->ListCount(), 0);
        const TreeContents before = treeContents(drive.path());
        // No store: what every window says of it.
        const QString told = storeChosen
                                 ? QStringLiteral("この店舗の名簿には従業員がいないため、%1する給料明細がありません。")
                                 : noStoreChosenMessage();
        const std::pair<QPushButton*, QString> acts[] = {
            {w->Command3, QStringLiteral("保存")},
            {w->Command2, QStringLiteral("印刷")},
            {w->Command8, QStringLiteral("印刷")},
            {w->Command9, QStringLiteral("計算")}};
        for (const auto& [button, act] : acts) {
            SCOPED_TRACE(button->text().toStdString());
            MsgBoxScript s;
            s.expect(storeChosen ? told.arg(act) : told, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            button->click();
        }
        EXPECT_EQ(treeContents(drive.path()), before);
        TearDown();
    }
}

// The free range's dates are reached by Tab in their place, after the wage
// list: the start's year, month and day, the end's, then 期間給与計算, and
// back the same way by Shift+Tab; Down lowers a date, Enter on the button
// computes the range.
TEST_F(MonthlyTest, TheFreeRangesDatesAreReachedByTab)
{
    people(2027, 2, 25); // January 26 .. February 25
    open();
    makeActive(w.get());
    const auto focused = [] { return QApplication::focusWidget(); };
    const QList<QWidget*> range = {w->VSy2[0], w->VSm2[0], w->VSd2[0], w->VSy2[1], w->VSm2[1], w->VSd2[1], w->Command9};
    w->List1->setFocus();
    QList<QWidget*> walked;
    for (int i = 0; i < range.size(); ++i) {
        pressAtFocus(Qt::Key_Tab);
        walked << focused();
    }
    EXPECT_EQ(walked, range);
    walked.clear();
    for (int i = 0; i < range.size(); ++i) {
        walked.prepend(focused());
        pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    }
    EXPECT_EQ(walked, range);
    EXPECT_EQ(focused(), w->List1);

    for (int i = 0; i < 6; ++i) pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(focused(), w->VSd2[1]);
    for (int i = 0; i < 3; ++i) pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(w->VSd2[1]->Value(), 22);
    EXPECT_EQ(w->lbd[1]->text(), "22");
    pressAtFocus(Qt::Key_Tab);
    pressAtFocus(Qt::Key_Return);
    EXPECT_TRUE(w->rangeShown);
    EXPECT_EQ(w->NissuZenki, 7); // every fourth day from 26 January to 22 February
}

// The column of boxes right of the five grids (the wage list, the period,
// 期間給与計算, the insurances, the tax kind, 扶養) is walked whole after
// them: from 健康保険 Tab reaches 年金, 年金基金 and 労働保険 before any grid
// cell, and Shift+Tab from the wage list goes back into the last grid.
TEST_F(MonthlyTest, TheColumnRightOfTheGridsIsWalkedWholeAfterThem)
{
    people(2027, 2, 25);
    open();
    makeActive(w.get());
    const auto gridAt = []() -> QWidget* {
        QWidget* at = QApplication::focusWidget();
        if (isCellEditor(at)) return editorCell(at).sheet;
        return qobject_cast<FlexGrid*>(at);
    };
    w->Text8[0]->setFocus();
    QList<QWidget*> walked;
    for (int i = 0; i < 40 && !gridAt(); ++i) {
        pressAtFocus(Qt::Key_Tab);
        walked << QApplication::focusWidget();
    }
    ASSERT_EQ(gridAt(), w->Grid1);
    for (TextBox* t : {w->Text8[1], w->Text8[2], w->Text8[3]}) EXPECT_TRUE(walked.contains(t));
    w->List1->setFocus();
    pressKey(w->List1, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(gridAt(), w->Grid5);
}
