// The cash carried from day to day in the sales report: a day holding only
// lines of 0 yen, or lines only picked, passes the cash on as a day only
// looked at does; a 前日残現金 the report wrote follows the balance carried
// in, one the clerk typed stays his, on screen and in the file, whatever
// corrections come before it; a month an earlier build wrote reads as it
// did.
#include "MonthFiles.h"
#include "SalesDayEntered.h"
#include "SalesDaysFixture.h"

#include <QAbstractItemView>
#include <functional>

namespace {

class CashCarried : public SalesDays {
protected:
    void SetUp() override
    {
        SalesDays::SetUp();
        G().TodayD = 8;
    }
    // A line of grid `grid` (its entry row) whose amount is typed as 0.
    static void zeroLine(FlexGrid* grid)
    {
        ::clickCell(grid, 1, 1);
        typeAtFocus("0");
        pressAtFocus(Qt::Key_Tab);
    }
    // A line of grid `grid` (its entry row) only picked: its list opened by
    // Alt+Down, the first entry taken by Down and Enter.
    static void pickedLine(FlexGrid* grid)
    {
        ::clickCell(grid, 1, 0);
        QWidget* picker = QApplication::focusWidget();
        ASSERT_TRUE(picker);
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Return);
    }
    static int lineCount(const NippouDay& d)
    {
        return d.Siharai.Count + d.Nyukin.Count + d.Hikidasi.Count + d.Urikake.Count;
    }
};

} // namespace

// Day 8 現金売上 50,000, day 9 holding only a payout or a deposit of 0 yen,
// or a payout or a credit sale only picked, day 10 10,000: day 10's
// 前日残現金 is 50,000 (最終残高 60,000). The month saved, opened again and
// day 8 corrected to 60,000: day 9 shows 60,000 carried, day 10 60,000
// (最終残高 70,000), and so its file; day 9 keeps its line and no balance of
// its own.
TEST_F(CashCarried, ADayOfLinesMovingNoMoneyPassesTheCashOnToTheDaysAfterACorrection)
{
    const struct {
        const char* what;
        std::function<void(frmNippou2&)> line;
    } cases[] = {
        {"a payout of 0 yen", [](frmNippou2& f) { zeroLine(f.Grid2); }},
        {"a deposit of 0 yen", [](frmNippou2& f) { zeroLine(f.Grid3); }},
        {"a payout only picked", [](frmNippou2& f) { pickedLine(f.Grid2); }},
        {"a credit sale only picked", [](frmNippou2& f) { pickedLine(f.Grid5); }},
    };
    int year = 2024; // a year each: nothing carried in from the case before
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        G().TodayY = qint16(year);
        {
            frmNippou2& f = openActive();
            typeBox(f, 5, "50000");
            EXPECT_EQ(f.Label10[28]->text(), "50,000");
            toDay(f, 9);
            c.line(f);
            int lines = 0;
            for (const SalesLines& l : f.sales.lines) lines += l.count;
            ASSERT_EQ(lines, 1);
            EXPECT_EQ(f.Label10[25]->text(), "50,000");
            toDay(f, 10);
            EXPECT_EQ(f.Label10[25]->text(), "50,000");
            typeBox(f, 5, "10000");
            EXPECT_EQ(f.Label10[28]->text(), "60,000");
            close(f, Msg::Yes);
        }
        {
            frmNippou2& f = openActive();
            typeBox(f, 5, "60000");
            toDay(f, 10);
            EXPECT_EQ(f.Label10[25]->text(), "60,000");
            EXPECT_EQ(f.Label10[28]->text(), "70,000");
            toDay(f, 9);
            EXPECT_EQ(f.Label10[25]->text(), "60,000");
            close(f, Msg::Yes);
        }
        ASSERT_EQ(readMonth(0, year, 4), ReadStatus::Ok);
        EXPECT_EQ(lineCount(G().NippouData[9]), 1);
        EXPECT_EQ(day(9, 25), 0);
        EXPECT_EQ(day(9, 28), 0);
        EXPECT_EQ(day(10, 25), 60000);
        EXPECT_EQ(day(10, 28), 70000);
        EXPECT_EQ(G().NippouData[10].ZanKubun, kZanCarried);
        ++year;
    }
}

// The 前日残現金 the clerk typed stays his: day 10's 55,000 when day 8's
// correction to 55,000 brings exactly that balance and a second one to
// 70,000 moves it on (a figure compared by its value alone would follow
// then); day 12's 30,000, typed on a day holding only a deposit of 0 yen,
// is carried into day 13 whatever day 10 comes to.
TEST_F(CashCarried, AFigureTheClerkTypedStaysHisThroughEveryCorrectionBeforeIt)
{
    {
        frmNippou2& f = openActive();
        typeBox(f, 5, "50000");
        toDay(f, 10);
        typeBox(f, 5, "10000");
        typeBox(f, 25, "55000");
        EXPECT_EQ(f.Label10[28]->text(), "65,000");
        toDay(f, 12);
        zeroLine(f.Grid3);
        typeBox(f, 25, "30000");
        toDay(f, 13);
        typeBox(f, 5, "5000");
        EXPECT_EQ(f.Label10[25]->text(), "30,000");
        close(f, Msg::Yes);
    }
    {
        frmNippou2& f = openActive();
        typeBox(f, 5, "55000");
        toDay(f, 8);
        typeBox(f, 5, "70000");
        toDay(f, 10);
        EXPECT_EQ(f.Label10[25]->text(), "55,000");
        typeBox(f, 5, "20000");
        EXPECT_EQ(f.Label10[28]->text(), "75,000");
        for (int d : {12, 13}) {
            SCOPED_TRACE(d);
            toDay(f, d);
            EXPECT_EQ(f.Label10[25]->text(), "30,000");
        }
        close(f, Msg::Yes);
    }
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(day(10, 25), 55000);
    EXPECT_EQ(day(10, 28), 75000);
    EXPECT_EQ(G().NippouData[10].ZanKubun, kZanTyped);
    EXPECT_EQ(day(12, 25), 30000);
    EXPECT_EQ(G().NippouData[12].ZanKubun, kZanTyped);
    EXPECT_EQ(day(13, 25), 30000);
    EXPECT_EQ(day(13, 28), 35000);
}

// A month an earlier build wrote, which does not tell what a 前日残現金 is:
// day 9, holding only a payout of 0 yen, got the balance carried in
// (50,000) stored as its own, day 10 too; day 20, holding only a payout of
// 0 yen, a figure of its own (12,345), carried into day 21. Day 8 corrected
// to 60,000: the balance day 9 held as it was moves on to day 10 (60,000,
// 最終残高 70,000) and day 9 holds none; day 20's figure stays and day 21
// keeps it.
TEST_F(CashCarried, AMonthOfAnEarlierBuildReadsAsItDid)
{
    writeMonth(0, 2024, 4, [](Arr<NippouDay, 31>& m) {
        auto cash = [&](int d, double sales, double carried) {
            auto& k = m[size_t(d)].Kingaku;
            k[5] = k[7] = k[9] = k[11] = k[22] = sales;
            k[25] = k[27] = carried;
            k[31] = k[28] = carried + sales;
        };
        auto zeroPayout = [&](int d, double carried) {
            NippouDay& day = m[size_t(d)];
            day.Siharai.Count = 1;
            day.Siharai.Id[0] = 10;
            auto& k = day.Kingaku;
            k[25] = k[27] = k[31] = k[28] = carried;
        };
        cash(8, 50000, 0);
        zeroPayout(9, 50000);
        cash(10, 10000, 50000);
        zeroPayout(20, 12345);
        cash(21, 1000, 12345);
    });
    {
        frmNippou2& f = openActive();
        typeBox(f, 5, "60000");
        toDay(f, 10);
        EXPECT_EQ(f.Label10[25]->text(), "60,000");
        EXPECT_EQ(f.Label10[28]->text(), "70,000");
        toDay(f, 9);
        EXPECT_EQ(f.Label10[25]->text(), "60,000");
        for (int d : {20, 21}) {
            SCOPED_TRACE(d);
            toDay(f, d);
            EXPECT_EQ(f.Label10[25]->text(), "12,345");
        }
        close(f, Msg::Yes);
    }
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(day(9, 25), 0);
    EXPECT_EQ(G().NippouData[9].Siharai.Count, 1);
    EXPECT_EQ(day(10, 25), 60000);
    EXPECT_EQ(day(10, 28), 70000);
    EXPECT_EQ(day(20, 25), 12345);
    EXPECT_EQ(day(21, 25), 12345);
    EXPECT_EQ(day(21, 28), 13345);
}

// The balance the report carried into 1 May follows the month before when
// that is corrected after: 30 April's 最終残高 1,000, then 2,000; 1 May
// opened again shows 2,000 carried in, and asks, as a change of the day.
TEST_F(CashCarried, TheBalanceCarriedIntoAMonthFollowsTheMonthBefore)
{
    const auto on = [this](int month, int d, const std::function<void(frmNippou2&)>& work) {
        G().TodayM = qint16(month);
        G().TodayD = qint16(d);
        frmNippou2& f = openActive();
        work(f);
        close(f, Msg::Yes);
    };
    on(4, 30, [](frmNippou2& f) { typeBox(f, 5, "1000"); });
    on(5, 1, [](frmNippou2& f) {
        typeBox(f, 5, "500");
        EXPECT_EQ(f.Label10[25]->text(), "1,000");
    });
    on(4, 30, [](frmNippou2& f) { typeBox(f, 5, "2000"); });
    on(5, 1, [](frmNippou2& f) {
        EXPECT_EQ(f.Label10[25]->text(), "2,000");
        EXPECT_EQ(f.Label10[28]->text(), "2,500");
        EXPECT_TRUE(f.changed());
    });
    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(day(1, 25), 2000);
    EXPECT_EQ(day(1, 28), 2500);
    EXPECT_EQ(G().NippouData[1].ZanKubun, kZanCarried);
}
