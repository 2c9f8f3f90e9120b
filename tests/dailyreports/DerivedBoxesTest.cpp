// Every derived box of the sales report follows its sources on every day
// they reach, shown or not, by the rules of the shown day: the month's
// fixed costs reach each day's 仮想粗利, its cost ratio and 累計仮想粗利; an
// earlier day's cash reaches the later days' 前日残現金 and 実在現金合計;
// what a day shown takes from its attendance is asked about at closing; a
// day only looked at writes nothing. Checked in the report, in its file and
// in the sales list (売上一覧).
#include "KeyPresses.h"
#include "MonthFiles.h"
#include "SalesDaysFixture.h"
#include "frmUitiran.h"

#include <QApplication>
#include <cmath>

namespace {

// May 2024 (31 days) as the report saved it, fixed costs and wage 0: cash
// sales of 120,000 / 280,000 / 300,000 / 400,000 / 500,000 on the 1st to the
// 5th. The 2nd's 前日残現金 200,000 and the 5th's 999,999 were typed by the
// clerk; the 3rd and the 4th carried the day before's final balance; 180,000
// went to head office on the 2nd. The attendance report holds 11 hours on
// the 1st and 7 on the 5th, which the sales report never took.
void savedMay(Arr<NippouDay, 31>& m)
{
    const double sales[] = {0, 120000, 280000, 300000, 400000, 500000};
    const double carried[] = {0, 0, 200000, 300000, 600000, 999999};
    double running = 0;
    for (int d = 1; d <= 5; ++d) {
        auto& k = m[size_t(d)].Kingaku;
        running += sales[d];
        k[5] = k[7] = k[9] = k[11] = sales[d];
        k[21] = sales[d];
        k[22] = running;
        k[25] = k[27] = carried[d];
        k[29] = k[33] = d == 2 ? 180000 : 0;
        k[31] = k[27] + k[11] - k[10];
        k[28] = k[31] - k[33];
    }
    auto attend = [&](int d, std::vector<double> hours) {
        NippouDay& day = m[size_t(d)];
        day.Ninzu = qint32(hours.size());
        for (size_t j = 0; j < hours.size(); ++j) {
            day.SyukkinId[j] = qint32(11 + j);
            day.Jikan[j] = hours[j];
        }
    };
    attend(1, {6, 5});
    attend(5, {7});
}

class DerivedBoxes : public SalesDays {
protected:
    void SetUp() override
    {
        SalesDays::SetUp();
        G().TodayM = 5;
        G().TodayD = 3;
        writeMonth(0, 2024, 5, savedMay);
    }
    QString may() const { return month(0, 2024, 5); }
    static void typeFixedCosts(frmNippou2& f, const QString& figure)
    {
        f.Text1->setFocus();
        f.Text1->selectAll();
        typeAtFocus(figure);
        pressAtFocus(Qt::Key_Tab);
    }
};

constexpr double kPerDay = 300000.0 / 31; // 9,677.42

} // namespace

// 今月の月間固定費 300,000 typed on the 3rd: every day's 仮想粗利 is its
// sales less 9,677.42, whether shown or not, in the report, its file and
// the sales list (1,551,613 by hand); the 1st's and the 5th's hours taken
// from the attendance report are asked about and stored.
TEST_F(DerivedBoxes, TheMonthsFixedCostsReachEveryDayItsFileAndTheSalesList)
{
    frmNippou2& f = openActive();
    typeFixedCosts(f, "300,000");
    EXPECT_EQ(f.Label10[21]->text(), "290,323");
    toDay(f, 4);
    EXPECT_EQ(f.Text1->Text(), "300000");
    EXPECT_EQ(f.Label10[21]->text(), "390,323");
    toDay(f, 5);
    EXPECT_EQ(f.txt[23]->Text(), "7");
    EXPECT_EQ(f.Label10[21]->text(), "490,323");
    EXPECT_EQ(f.lblRuikei->text(), "1,551,613");
    toDay(f, 1);
    EXPECT_EQ(f.txt[23]->Text(), "11");
    EXPECT_EQ(f.Label10[21]->text(), "110,323");
    close(f, Msg::Yes);

    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(G().NippouKoteihi, 300000);
    const double sales[] = {0, 120000, 280000, 300000, 400000, 500000};
    for (int d = 1; d <= 5; ++d) {
        SCOPED_TRACE(d);
        EXPECT_NEAR(day(d, 21), sales[d] - kPerDay, 1e-6);
        EXPECT_NEAR(day(d, 20), sales[d] / kPerDay, 1e-9);
    }
    EXPECT_EQ(day(1, 23), 11);
    EXPECT_EQ(day(5, 23), 7);
    EXPECT_EQ(day(6, 21), 0); // never entered

    frmUitiran list;
    ASSERT_TRUE(list.showModeless());
    EXPECT_EQ(list.Grid2->TextMatrix(1, 2), "1,551,613"); // the month's 仮想粗利
    EXPECT_EQ(list.Grid1->TextMatrix(4, 3), "390,323");
    EXPECT_EQ(list.Grid1->TextMatrix(1, 15), "11"); // キャスト時数
    EXPECT_EQ(list.Grid1->TextMatrix(5, 15), "7");
    list.Unload();
}

// Days only looked at show what their file gives and write nothing; a day
// that takes its hours from the attendance report is asked about (いいえ
// writes nothing), and はい stores the hours and what follows from them.
TEST_F(DerivedBoxes, ADayOnlyLookedAtWritesNothingAndTakenHoursAreAskedAbout)
{
    const FileOnDisk before = fileOnDisk(may());
    {
        frmNippou2& f = openActive();
        for (int d : {2, 4, 3}) {
            SCOPED_TRACE(d);
            toDay(f, d);
            EXPECT_EQ(f.boxes.value(21), day(d, 21));
            EXPECT_EQ(f.boxes.value(31), day(d, 31));
            EXPECT_FALSE(f.changed());
        }
        close(f, std::nullopt);
    }
    EXPECT_TRUE(fileOnDisk(may()) == before) << "a day only looked at was written";
    {
        frmNippou2& f = openActive();
        toDay(f, 1);
        EXPECT_EQ(f.txt[23]->Text(), "11");
        EXPECT_TRUE(f.changed());
        toDay(f, 2);
        close(f, Msg::No);
    }
    EXPECT_TRUE(fileOnDisk(may()) == before) << "いいえ wrote the month";
    frmNippou2& f = openActive();
    toDay(f, 5);
    EXPECT_EQ(f.Label10[19]->text(), "71,429"); // 500,000 / 7 hours
    close(f, Msg::Yes);
    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(day(5, 23), 7);
    EXPECT_NEAR(day(5, 19), 500000.0 / 7, 1e-9);
    EXPECT_EQ(day(1, 23), 0); // only the day shown took its hours
}

// The 2nd's 前日残現金 corrected from 200,000 to 280,000: the 3rd's and the
// 4th's, which carried the day before's final balance, follow (380,000 and
// 680,000), with their 実在現金合計 (680,000 and 1,080,000); the 5th's,
// typed by the clerk, stays his.
TEST_F(DerivedBoxes, AnEarlierDaysCashCorrectionReachesTheLaterDays)
{
    frmNippou2& f = openActive();
    toDay(f, 2);
    typeBox(f, 25, "280000");
    EXPECT_EQ(f.Label10[28]->text(), "380,000");
    const struct {
        int day;
        const char* carried;
        const char* cash;
    } later[] = {{3, "380,000", "680,000"}, {4, "680,000", "1,080,000"}, {5, "999,999", "1,499,999"}};
    for (const auto& l : later) {
        SCOPED_TRACE(l.day);
        toDay(f, l.day);
        EXPECT_EQ(f.Label10[25]->text(), l.carried);
        EXPECT_EQ(f.Label10[31]->text(), l.cash);
    }
    toDay(f, 2);
    close(f, Msg::Yes);
    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(day(3, 25), 380000);
    EXPECT_EQ(day(3, 31), 680000);
    EXPECT_EQ(day(4, 25), 680000);
    EXPECT_EQ(day(4, 28), 1080000);
    EXPECT_EQ(day(5, 25), 999999);
}

// Box 20 (the cost ratio) is the total sales over the day's cost whichever
// source changed, on the day shown and on a day it reaches.
TEST_F(DerivedBoxes, TheCostRatioIsOneFormulaWhicheverSourceChanged)
{
    frmNippou2& f = openActive();
    const struct {
        const char* what;
        std::function<void()> act;
    } steps[] = {
        {"fixed costs", [&] { typeFixedCosts(f, "310000"); }},
        {"hours", [&] { typeBox(f, 23, "10"); }},
        {"average wage", [&] { f.Text2->setFocus(); f.Text2->selectAll(); typeAtFocus("1500"); pressAtFocus(Qt::Key_Tab); }},
        {"cash sales", [&] { typeBox(f, 5, "350000"); }},
    };
    for (const auto& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        ASSERT_GT(f.boxes.cost(), 0);
        EXPECT_NEAR(f.boxes.value(20), f.boxes.value(7) / f.boxes.cost(), 1e-12);
        // The 4th, not shown: 400,000 over its own cost (no hours there).
        EXPECT_NEAR(day(4, 20), 400000 / (310000.0 / 31), 1e-9);
    }
    close(f, Msg::No);
}

// Asking whether the report holds anything its file does not reads the
// window: the figure typed stays out of the month until the day is left
// or saved.
TEST_F(DerivedBoxes, AskingWhetherAnythingChangedWritesNothingIntoTheMonth)
{
    frmNippou2& f = openActive();
    typeBox(f, 12, "5");
    EXPECT_TRUE(f.changed());
    EXPECT_EQ(day(3, 12), 0);
    typeBox(f, 12, "0");
    EXPECT_FALSE(f.changed());
    close(f, std::nullopt);
}

// The report opened on the 6th, a day never entered, which shows the 5th's
// final balance and the month's running sales; the fixed costs typed there,
// the 10th and the 12th looked at, the 2nd's takings and the 5th's
// 前日残現金 corrected, the month saved: the days only looked at are
// written nothing, neither 累計総売上 nor the balance carried in, nor a
// share of the fixed costs, which reach the entered days alone. The cash
// carried in goes on across the days not entered.
TEST_F(DerivedBoxes, ADayOnlyLookedAtIsWrittenNothingBySavesOfOtherDays)
{
    G().TodayD = 6;
    {
        frmNippou2& f = openActive();
        EXPECT_EQ(f.Label10[25]->text(), "1,499,999");
        EXPECT_EQ(f.Label10[22]->text(), "1,600,000");
        typeFixedCosts(f, "310000");
        EXPECT_EQ(f.Label10[21]->text(), "0");
        EXPECT_EQ(f.lblRuikei->text(), "1,550,000");
        toDay(f, 10);
        EXPECT_EQ(f.Label10[25]->text(), "1,499,999");
        EXPECT_EQ(f.Label10[21]->text(), "0");
        toDay(f, 2);
        typeBox(f, 5, "290000");
        EXPECT_EQ(f.Label10[21]->text(), "280,000");
        toDay(f, 5);
        typeBox(f, 25, "1000000");
        toDay(f, 12);
        EXPECT_EQ(f.Label10[25]->text(), "1,500,000");
        close(f, Msg::Yes);
    }
    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(G().NippouKoteihi, 310000);
    EXPECT_EQ(day(2, 21), 280000);
    EXPECT_EQ(day(5, 21), 490000);
    for (int d = 6; d <= 31; ++d) {
        SCOPED_TRACE(d);
        for (int i = 0; i < NippouBoxes::kBoxes; ++i) EXPECT_EQ(day(d, i), 0) << i;
    }
    // Looked at again: nothing to ask.
    frmNippou2& f = openActive();
    toDay(f, 10);
    close(f, std::nullopt);
}

// A month whose 8th, never entered, an earlier build wrote the running
// sales, the balance carried in and a share of the fixed costs into
// (仮想粗利 -10,000): the month's 仮想粗利 is 1,550,000 (1,600,000 less
// five days of 10,000) in 売上一覧 and in the report's 累計仮想粗利 on
// every day after the 5th, whichever days were looked at; the fixed costs doubled, on
// the 8th, reach the five entered days alone (1,500,000), and the 8th is
// written nothing.
TEST_F(DerivedBoxes, TheMonthsGrossProfitIsTheSameWhateverDaysWereLookedAt)
{
    writeMonth(
        0, 2024, 5,
        [](Arr<NippouDay, 31>& m) {
            savedMay(m);
            for (int d = 1; d <= 5; ++d) m[size_t(d)].Kingaku[21] -= 10000;
            auto& k = m[8].Kingaku;
            k[22] = 1600000;
            k[25] = k[27] = k[31] = k[28] = 1499999;
            k[21] = -10000;
        },
        310000);
    const auto grossProfitListed = [](const char* month, const char* eighth) {
        frmUitiran list;
        ASSERT_TRUE(list.showModeless());
        EXPECT_EQ(list.Grid2->TextMatrix(1, 2), month);
        EXPECT_EQ(list.Grid1->TextMatrix(8, 3), eighth);
        list.Unload();
    };
    grossProfitListed("1,550,000", "0");
    G().TodayD = 8;
    {
        frmNippou2& f = openActive();
        EXPECT_EQ(f.Label10[21]->text(), "0");
        EXPECT_EQ(f.Label10[22]->text(), "1,600,000");
        for (int d : {8, 12, 31}) {
            SCOPED_TRACE(d);
            toDay(f, d);
            EXPECT_EQ(f.lblRuikei->text(), "1,550,000");
        }
        close(f, std::nullopt);
    }
    grossProfitListed("1,550,000", "0");
    {
        frmNippou2& f = openActive();
        typeFixedCosts(f, "620000");
        EXPECT_EQ(f.Label10[21]->text(), "0");
        EXPECT_EQ(f.lblRuikei->text(), "1,500,000");
        toDay(f, 31);
        EXPECT_EQ(f.lblRuikei->text(), "1,500,000");
        close(f, Msg::Yes);
    }
    grossProfitListed("1,500,000", "0");
    ASSERT_EQ(readMonth(0, 2024, 5), ReadStatus::Ok);
    EXPECT_EQ(day(8, 21), -10000); // as it was: written nothing
    EXPECT_EQ(day(8, 22), 1600000);
    EXPECT_EQ(day(5, 21), 480000);
}
