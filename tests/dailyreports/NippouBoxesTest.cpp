// The sales report's amount boxes without widgets: recomputation order,
// formulas and guards, month-to-date figures, card credit and the defaults
// of a shown day; the day's lines and what the day gathers into its record.
#include "NippouBoxes.h"
#include "SalesDay.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

struct Month {
    std::unique_ptr<Arr<NippouDay, 31>> cur = std::make_unique<Arr<NippouDay, 31>>();
    std::unique_ptr<Arr<NippouDay, 31>> prev = std::make_unique<Arr<NippouDay, 31>>();
};

class Boxes : public ::testing::Test {
protected:
    Month m;
    NippouBoxes b;
    QList<int> order;
    int edits = 0;
    void SetUp() override
    {
        b.ctx.month = m.cur.get();
        b.ctx.prev = m.prev.get();
        b.ctx.selDay = 10;
        b.ctx.selYear = 2009;
        b.ctx.selMonth = 4;
        b.ctx.nissu = 30;
        b.ctx.zengetuMonth = 3;
        b.ctx.simeCredit = 31;
        b.onBoxChanged = [this](int i) {
            if (i >= 0) order << i;
        };
        b.onEdited = [this] { ++edits; };
    }
};

} // namespace

TEST(NumText, PlainDigitsWithoutBlankOrSeparators)
{
    EXPECT_EQ(CStr(1500), "1500");
    EXPECT_EQ(CStr(7.5), "7.5");
    EXPECT_EQ(CStr(0.5), "0.5");
    EXPECT_EQ(CStr(-20), "-20");
    EXPECT_EQ(CStr(-0.0), "0");
    EXPECT_EQ(CStr(1000.0 / 3), "333.333333333333");
    EXPECT_EQ(CStr(1e15), "1E+15");
}

TEST_F(Boxes, TypingCashSalesRecomputesDepthFirstInRowOrder)
{
    b.setBox(5, 1500);
    EXPECT_EQ(b.text(5), "1500");
    EXPECT_EQ(b.label(5), "1,500");
    // 5, then 7 with its whole row (22, 21; 16, 15, 19 stay empty, 20 needs a
    // cost), then the copy into 9 with 11, 31 and 28.
    EXPECT_EQ(order, (QList<int>{5, 7, 22, 21, 9, 11, 31, 28}));
    EXPECT_EQ(b.text(28), "1500");
    EXPECT_GT(edits, 0);
}

TEST_F(Boxes, RegisterRefillReachesBalanceAndStartMoney)
{
    b.setBox(25, 10000);
    b.setBox(26, 3000);
    EXPECT_EQ(b.text(27), "7000");
    EXPECT_EQ(b.text(8), "3000");
    EXPECT_EQ(b.text(11), "3000");
    EXPECT_EQ(b.text(31), "10000"); // 7000 + 3000 - 0
    b.setBox(29, 2000);
    b.setBox(32, 500);
    EXPECT_EQ(b.text(33), "2500");
    EXPECT_EQ(b.text(28), "7500");
}

TEST_F(Boxes, FormulasAndGuards)
{
    const std::optional<double> empty;
    struct Case {
        const char* what;
        std::vector<std::pair<int, std::optional<double>>> typed;
        int box;
        const char* text;
    };
    const std::vector<Case> cases = {
        {"payout total", {{0, 100}, {1, 20}, {2, 3}, {3, 4}, {24, 5}}, 4, "132"},
        {"payout total copied", {{0, 100}}, 10, "100"},
        {"total sales", {{5, 100}, {6, 20}, {37, 3}}, 7, "123"},
        {"group price", {{12, 4}, {5, 1000}}, 16, "250"},
        {"guest price", {{13, 3}, {5, 1000}}, 15, "333.333333333333"},
        {"per hour", {{23, 8}, {5, 1000}}, 19, "125"},
        {"zero groups empty the price", {{12, 4}, {5, 1000}, {12, 0}}, 16, ""},
        {"negative guests empty the price", {{13, 2}, {5, 1000}, {13, -1}}, 15, ""},
        {"hours removed empty the rate", {{23, 8}, {5, 1000}, {23, empty}}, 19, ""},
        {"an emptied box counts 0", {{5, 700}, {6, 7}, {5, empty}}, 7, "7"},
        {"fractions as they are", {{5, 1234.5}, {6, 0.25}}, 7, "1234.75"},
        {"negative amounts", {{25, -500}}, 27, "-500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        NippouBoxes x;
        x.ctx = b.ctx;
        for (const auto& [box, v] : c.typed) x.setBox(box, v);
        EXPECT_EQ(x.text(c.box), c.text);
    }
    // Empty and 0 are told apart on screen, not in the figures.
    NippouBoxes x;
    x.ctx = b.ctx;
    x.setBox(2, 0.0);
    EXPECT_EQ(x.text(2), "0");
    EXPECT_EQ(x.label(2), "0");
    x.setBox(2, empty);
    EXPECT_EQ(x.text(2), "");
    EXPECT_EQ(x.label(2), "");
    EXPECT_EQ(x.text(4), "0");
}

TEST_F(Boxes, VirtualGrossProfitOverTheMonthsDays)
{
    // Fixed costs 600, cast cost 300 (hours 3 at 100), total sales 800.
    for (int n : {28, 29, 30, 31}) {
        SCOPED_TRACE(n);
        NippouBoxes x;
        x.ctx = b.ctx;
        x.ctx.nissu = n;
        x.setText1(600);
        x.setText2(100);
        x.setBox(23, 3);
        x.setBox(5, 800);
        EXPECT_EQ(x.text(18), "300");
        EXPECT_NEAR(x.value(21), 800 - (600.0 / n + 300), 1e-9);
        EXPECT_NEAR(x.value(20), 800 / (600.0 / n + 300), 1e-12);
    }
    NippouBoxes x;
    x.ctx = b.ctx;
    x.setText1(600);
    x.setText2(100);
    x.setBox(23, 3);
    x.setBox(5, 800);
    EXPECT_EQ(x.label(21), "480");
    x.ctx.nissu = 31;
    x.setText1(600); // the same value: no change
    EXPECT_EQ(x.label(21), "480");
    x.setText1(620);
    EXPECT_EQ(x.label(21), "480"); // 800 - (20 + 300)
    // A new average wage reaches the cast cost and the gross profit.
    x.setText2(200);
    EXPECT_EQ(x.text(18), "600");
    EXPECT_EQ(x.label(21), "180");
    // The cost ratio is the sales over the cost whichever source changed,
    // the fixed costs too; without a cost it is empty, as every ratio
    // without its divisor.
    EXPECT_NEAR(x.value(20), 800 / (620.0 / 31 + 600), 1e-12);
    x.setText1(0);
    x.setBox(23, 0);
    x.setBox(5, 900);
    EXPECT_EQ(x.text(20), "");
    EXPECT_EQ(x.text(21), "900");
}

TEST_F(Boxes, MonthToDateCountsEarlierDaysOnly)
{
    auto& d = *m.cur;
    d[1].Kingaku[5] = d[1].Kingaku[7] = 100;
    d[9].Kingaku[5] = d[9].Kingaku[7] = 200;
    d[10].Kingaku[5] = d[10].Kingaku[7] = 5000; // the shown day itself: its box counts instead
    d[11].Kingaku[5] = d[11].Kingaku[7] = 7000;
    d[3].Kingaku[13] = 2; // guests, no sales
    d[3].Kingaku[21] = 50;
    // A day not entered counts nothing, whatever was worked out into it.
    d[5].Kingaku[7] = d[5].Kingaku[22] = 900;
    d[5].Kingaku[21] = -3000;
    b.setBox(5, 1000);
    EXPECT_EQ(b.text(22), "1300");
    EXPECT_EQ(b.ruikei(), "1,050");
    b.ctx.selDay = 1;
    b.setBox(5, 900);
    EXPECT_EQ(b.text(22), "900");
    b.setBox(5, 0);
    EXPECT_EQ(b.ruikei(), ""); // 0 shows nothing
}

TEST_F(Boxes, CardCreditAndItsCaption)
{
    struct Case {
        int month, zmonth, nissu, C, day;
        double v6;
        double total;
        const char* caption;
        int year = 2009;
    };
    auto& cur = *m.cur;
    auto& prev = *m.prev;
    for (int k = 1; k <= 31; ++k) {
        cur[size_t(k)].Kingaku[6] = k;         // day k of this month: k
        prev[size_t(k)].Kingaku[6] = 100 * k;  // day k of the previous month: 100k
    }
    auto sum = [](int a, int z, double f) {
        double s = 0;
        for (int k = a; k <= z; ++k) s += f * k;
        return s;
    };
    const Case cases[] = {
        {4, 3, 30, 31, 10, 1000, sum(1, 9, 1) + 1000, "累計クレジット; 4月1日～ 4月 30日のカード売り"},
        {4, 3, 30, 0, 10, 1000, sum(1, 9, 1) + 1000, "累計クレジット; 4月1日～ 4月 30日のカード売り"},
        {4, 3, 30, 15, 10, 1000, sum(16, 31, 100) + sum(1, 15, 1) - 10 + 1000,
         "累計クレジット; 3月 16日～ 4月 15日のカード売り"},
        {4, 3, 30, 15, 20, 1000, sum(16, 31, 100) + sum(1, 15, 1), "累計クレジット; 3月 16日～ 4月 15日のカード売り"},
        {1, 12, 31, 20, 5, 7, sum(21, 31, 100) + sum(1, 20, 1) - 5 + 7, "累計クレジット; 12月 21日～ 1月 20日のカード売り"},
        {4, 3, 30, 1, 1, 7, sum(2, 31, 100) + 7, "累計クレジット; 3月 2日～ 4月 1日のカード売り"},
        {4, 3, 30, 30, 30, 7, sum(1, 29, 1) + 7 + 3100, "累計クレジット; 3月 31日～ 4月 30日のカード売り"},
        // After a February whose buffer holds values on days 29..31: only
        // the days February has count, and the caption names real days.
        {3, 2, 31, 28, 10, 7, sum(1, 28, 1) - 10 + 7, "累計クレジット; 3月 1日～ 3月 28日のカード売り", 2023},
        {3, 2, 31, 29, 30, 7, sum(1, 29, 1), "累計クレジット; 3月 1日～ 3月 29日のカード売り", 2023},
        {3, 2, 31, 30, 30, 7, sum(1, 29, 1) + 7, "累計クレジット; 3月 1日～ 3月 30日のカード売り", 2023},
        {3, 2, 31, 28, 10, 7, 2900 + sum(1, 28, 1) - 10 + 7, "累計クレジット; 2月 29日～ 3月 28日のカード売り", 2024},
        {2, 1, 28, 30, 10, 7, 3100 + sum(1, 28, 1) - 10 + 7, "累計クレジット; 1月 31日～ 2月 28日のカード売り", 2023},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        NippouBoxContext x = b.ctx;
        x.selYear = c.year;
        x.selMonth = c.month;
        x.zengetuMonth = c.zmonth;
        x.nissu = c.nissu;
        x.simeCredit = c.C;
        x.selDay = c.day;
        QString cap;
        EXPECT_DOUBLE_EQ(NippouBoxes::cardCredit(x, c.v6, &cap), c.total);
        EXPECT_EQ(cap, QString::fromUtf8(c.caption));
    }
    // A shorter previous month: its missing days hold 0 in the buffer.
    for (int k = 29; k <= 31; ++k) prev[size_t(k)].Kingaku[6] = 0;
    NippouBoxContext x = b.ctx;
    x.simeCredit = 25;
    x.selDay = 26;
    EXPECT_DOUBLE_EQ(NippouBoxes::cardCredit(x, 99, nullptr), sum(26, 28, 100) + sum(1, 25, 1));
    b.setBox(6, 5000);
    EXPECT_EQ(b.cred(), "5,045"); // days 1..9 + 5000
}

// A stored day shows as it is: every box holds the stored number, shows it
// whole with its sign (the hours box as it is), and the day gathers back
// exactly as it was read, derived boxes included; showing is no edit.
TEST_F(Boxes, AStoredDayShowsWholeWithItsSignAndGathersBackAsStored)
{
    struct Case {
        double v;
        const char* text;  // a box's text field
        const char* label; // its display label
        const char* count; // the label of the guest counts (the text itself)
        const char* hours; // the hours box
    };
    const Case cases[] = {
        {1500, "1500", "1,500", "1500", "1500"},
        {1234.5, "1235", "1,235", "1235", "1234.5"},
        {-40, "-40", "-40", "-40", "-40"}, // a refund, a correction
        {-1234.5, "-1235", "-1,235", "-1235", "-1234.5"},
        {0.3, "", "0", "0", "0.3"},
        {-0.4, "", "0", "0", "-0.4"},
        {0, "", "0", "0", "0"}, // never entered: its defaults, all 0 here
        {999999999999999, "999999999999999", "999,999,999,999,999", "999999999999999", "999999999999999"},
        {-999999999999999, "-999999999999999", "-999,999,999,999,999", "-999999999999999", "-999999999999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.v);
        NippouDay stored;
        for (double& k : stored.Kingaku) k = c.v;
        SalesDay d;
        d.boxes.ctx = b.ctx;
        int edited = 0;
        d.boxes.onEdited = [&] { ++edited; };
        d.load(stored, c.v, c.v, 0, {});
        for (int i = 0; i < NippouBoxes::kBoxes; ++i) {
            SCOPED_TRACE(i);
            if (i == 23) {
                EXPECT_EQ(d.boxes.text(i), c.hours);
                continue;
            }
            // A box never entered takes its default as plain text: "0" here.
            const bool defaulted = c.v == 0 && (i == 0 || i == 1 || i == 32 || i == 34 || i == 37);
            EXPECT_EQ(d.boxes.text(i), defaulted ? "0" : c.text);
            if (i == 12 || i == 13 || i == 14 || i == 17) {
                EXPECT_EQ(d.boxes.label(i), c.count);
            } else if (i != 20) {
                EXPECT_EQ(d.boxes.label(i), c.label);
            }
        }
        EXPECT_EQ(edited, 0);
        NippouDay out = stored;
        for (double& k : out.Kingaku) k = 12345;
        double koteihi = 0, jikyu = 0;
        d.gather(out, koteihi, jikyu);
        for (int i = 0; i < NippouBoxes::kBoxes; ++i) EXPECT_EQ(out.Kingaku[size_t(i)], c.v) << i;
        EXPECT_EQ(koteihi, c.v);
        EXPECT_EQ(jikyu, c.v);
    }
}

// A typed value replaces its own box; the boxes of its row are computed from
// the held values, and every other box keeps what the day stored, a derived
// box the clerk typed over included.
TEST_F(Boxes, ATypedValueReplacesOnlyItsBox)
{
    (*m.cur)[3].Kingaku[21] = 50;
    (*m.cur)[3].Kingaku[6] = 7;
    NippouDay stored;
    const std::pair<int, double> held[] = {
        {5, 1234.5}, {6, 0.25}, {7, 5000},   // total sales typed over by the clerk
        {12, 3},     {16, 411.5}, {20, 0.331}, // the cost ratio of a fixed-cost change
        {21, -20.5}, {22, 5000}, {23, 7.5},  {25, 800.4}, {26, 0.6},  {27, 799.8}, // 22: 累計総売上, the days before sold nothing
        {29, -100},  {30, 0.5},   {31, 799.8}, {32, 10},   {33, -89.5}, {28, 889.3},
    };
    for (const auto& [box, v] : held) stored.Kingaku[size_t(box)] = v;
    SalesDay d;
    d.boxes.ctx = b.ctx;
    d.load(stored, 3000, 1200.5, 55, {});
    EXPECT_EQ(d.boxes.ruikei(), "30");    // day 3's 50 with the day's own -20.5
    EXPECT_EQ(d.boxes.cred(), "7");       // day 3's 7 with the day's own 0.25
    EXPECT_EQ(d.boxes.label(27), "800");  // 799.8 shown whole
    int edited = 0;
    d.boxes.onEdited = [&] { ++edited; };
    d.boxes.setBox(5, 1234.5); // typed out as it is held: no change, shown as typed
    EXPECT_EQ(d.boxes.text(5), "1234.5");
    EXPECT_EQ(edited, 0);
    d.boxes.setBox(29, 2000);
    EXPECT_EQ(d.boxes.text(29), "2000");
    EXPECT_EQ(d.boxes.text(33), "2010.5"); // 2000 + 0.5 + 10
    EXPECT_EQ(d.boxes.text(28), "-1210.7"); // 799.8 - 2010.5

    NippouDay out = stored;
    double koteihi = 0, jikyu = 0;
    d.gather(out, koteihi, jikyu);
    for (int i = 0; i < NippouBoxes::kBoxes; ++i) {
        if (i == 29 || i == 33 || i == 28) continue;
        EXPECT_EQ(out.Kingaku[size_t(i)], stored.Kingaku[size_t(i)]) << i;
    }
    EXPECT_EQ(out.Kingaku[29], 2000);
    EXPECT_EQ(out.Kingaku[33], 2000 + 0.5 + 10.0);
    EXPECT_EQ(out.Kingaku[28], 799.8 - (2000 + 0.5 + 10.0));
    EXPECT_EQ(koteihi, 3000);
    EXPECT_EQ(jikyu, 1200.5);
}

TEST_F(Boxes, DefaultsOfADayNeverEntered)
{
    NippouDay day;
    day.Ninzu = 3;
    day.SyukkinId[0] = 11;
    day.Jikan[0] = 5.5;
    day.Hibarai[0] = 3000;
    day.SyukkinId[1] = 12;
    day.Jikan[1] = 2;
    day.Hibarai[1] = 2000.5; // an earlier file's half yen: paid, and so taken, as 2000
    day.SyukkinId[2] = 99; // no longer in the roster
    day.Hibarai[2] = 7000;
    day.Nyukin.Count = 2;
    day.Nyukin.Kingaku[0] = 100;
    day.Nyukin.Kingaku[1] = 50;
    day.Urikake.Count = 1;
    day.Urikake.Kingaku[0] = 7000;
    day.Taiken.Count = 2;
    day.Taiken.Zeinuki[0] = 900.25;
    day.Taiken.Zeinuki[1] = 100;
    b.showDay(day, 0, 0, 1234.4, {11, 12});
    EXPECT_EQ(b.text(25), "1234"); // the balance carried in whole yen, as shown
    EXPECT_EQ(b.value(25), 1234);
    EXPECT_EQ(b.text(23), "7.5");
    EXPECT_EQ(b.text(0), "0");
    EXPECT_EQ(b.text(32), "150");
    EXPECT_EQ(b.text(34), "0");
    EXPECT_EQ(b.text(37), "7000");
    EXPECT_EQ(b.text(1), "5000");
    EXPECT_EQ(b.value(1), 5000);
    EXPECT_EQ(b.text(24), "1000");
    EXPECT_EQ(b.value(24), 1000);
    EXPECT_EQ(b.text(4), "6000");
    EXPECT_EQ(b.text(7), "7000");
    EXPECT_EQ(b.text(27), "1234");
    EXPECT_EQ(b.text(10), "6000");
    EXPECT_EQ(b.text(28), "-4916"); // (1234 + 0 - 6000) - 150
    EXPECT_EQ(b.label(5), "0");
    EXPECT_EQ(edits, 0);

    // Day 1 without a previous month, a negative previous balance elsewhere.
    NippouDay empty;
    b.showDay(empty, 0, 0, 0, {});
    EXPECT_EQ(b.text(25), "");
    EXPECT_EQ(b.label(25), "0");
    EXPECT_EQ(b.text(23), "0");
    EXPECT_EQ(b.text(1), "0");
    b.showDay(empty, 0, 0, -300, {});
    EXPECT_EQ(b.text(25), "-300");
    EXPECT_EQ(hibaraiTotal(day, {}), 0);
}

// A box is never entered when it is stored as exactly 0 (the file keeps an
// empty box as 0); a stored negative or a fraction that shows empty is an
// entry and keeps its value, whatever the day's lines, attendees and the
// previous balance would give.
TEST_F(Boxes, OnlyABoxStoredAs0TakesItsDefault)
{
    NippouDay day;
    day.Siharai.Count = 1;
    day.Siharai.Kingaku[0] = 500;
    day.Urikake.Count = 1;
    day.Urikake.Kingaku[0] = 600;
    day.Hikidasi.Count = 1;
    day.Hikidasi.Kingaku[0] = 700;
    day.Nyukin.Count = 1;
    day.Nyukin.Kingaku[0] = 800;
    day.Taiken.Count = 1;
    day.Taiken.Zeinuki[0] = 900;
    day.Ninzu = 1;
    day.SyukkinId[0] = 11;
    day.Jikan[0] = 6;
    day.Hibarai[0] = 1000;
    const std::pair<int, double> defaults[] = {{25, 1100}, {23, 6},   {0, 500}, {37, 600},
                                               {34, 700},  {32, 800}, {1, 1000}, {24, 900}};
    for (const double stored : {0.0, -40.0, 0.3, -0.4, 1234.5}) {
        SCOPED_TRACE(stored);
        for (const auto& [box, v] : defaults) day.Kingaku[size_t(box)] = stored;
        b.showDay(day, 0, 0, 1100, {11});
        for (const auto& [box, v] : defaults) EXPECT_EQ(b.value(box), stored == 0 ? v : stored) << box;
    }
    EXPECT_EQ(edits, 0);
}

TEST(NippouBoxesEnter, TravelPassesTheHiddenBoxes)
{
    QList<int> seen;
    int i = 0;
    do {
        seen << i;
        i = NippouBoxes::nextBox(i);
    } while (i != 0 && seen.size() < 40);
    EXPECT_EQ(seen, (QList<int>{0, 1, 24, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 23, 19, 18, 21, 22}));
    EXPECT_EQ(NippouBoxes::nextBox(17), 18);
    EXPECT_EQ(NippouBoxes::nextBox(20), 21);
    EXPECT_EQ(NippouBoxes::nextBox(30), -1);
}

// The day's lines as the window edits them, and the day gathered back: the
// lines with their IDs, amounts and flags as held (1,234.5 stays 1,234.5),
// the totals in their boxes, the boxes and the month values.
TEST_F(Boxes, LinesEditedAndTheDayGathered)
{
    NippouDay stored;
    stored.Siharai.Count = 2;
    stored.Siharai.Id[0] = 10;
    stored.Siharai.Kingaku[0] = 1234.5;
    stored.Siharai.Id[1] = 20;
    stored.Siharai.Kingaku[1] = 800;
    stored.Siharai.Hikazei[1] = 1;
    stored.Siharai.Id[2] = 77; // the entry row's position holds an ID
    stored.Urikake.Count = 1;
    stored.Urikake.Id[0] = 21;
    stored.Urikake.Kingaku[0] = 5000;
    stored.Kingaku[5] = 1000;
    stored.Kingaku[39] = 12; // no box: kept
    stored.Tenki = 2;
    stored.Tantou = 7;
    SalesDay d;
    d.boxes.ctx = b.ctx;
    d.load(stored, 30000, 1500, 0, {});
    EXPECT_EQ(d.boxes.text(0), "2034.5"); // the stored lines' sum
    using S = SalesDay;
    // Amount, pick, emptied amount and tick in the payouts; each amount and
    // delete puts the lines' sum into box 0.
    EXPECT_TRUE(d.setAmount(S::Payouts, 2, 300));  // the entry row becomes a line
    EXPECT_FALSE(d.setAmount(S::Payouts, 1, 900)); // a line stays a line
    EXPECT_EQ(d.boxes.text(0), "2434.5");          // 1234.5 + 900 + 300
    EXPECT_TRUE(d.pick(S::Payouts, 3, -1));
    EXPECT_EQ(d.boxes.text(0), "2434.5");          // a pick changes no total
    EXPECT_FALSE(d.setAmount(S::Payouts, 4, std::nullopt)); // an empty amount begins nothing
    d.tick(4, true);                               // nor does a tick
    EXPECT_EQ(d.lines[S::Payouts].count, 4);
    EXPECT_TRUE(d.remove(S::Payouts, 0));
    EXPECT_FALSE(d.remove(S::Payouts, 3)); // the entry row
    EXPECT_EQ(d.boxes.text(0), "1200");    // 900 + 300 + 0
    EXPECT_FALSE(d.setAmount(S::CreditSales, 0, 1234.5)); // the stored line
    EXPECT_EQ(d.boxes.text(37), "1234.5");
    EXPECT_EQ(d.boxes.text(7), "2234.5"); // 1000 + 0 + 1234.5
    d.boxes.setBox(6, 250.25);
    d.boxes.setText1(std::nullopt);
    d.tantou = 9;

    NippouDay out = stored;
    double koteihi = -1, jikyu = -1;
    d.gather(out, koteihi, jikyu);
    const auto& p = out.Siharai;
    EXPECT_EQ(p.Count, 3);
    EXPECT_EQ((std::vector<qint32>{p.Id[0], p.Id[1], p.Id[2], p.Id[3]}), (std::vector<qint32>{20, 77, -1, 0}));
    EXPECT_EQ((std::vector<double>{p.Kingaku[0], p.Kingaku[1], p.Kingaku[2]}), (std::vector<double>{900, 300, 0}));
    EXPECT_EQ((std::vector<qint16>{p.Hikazei[0], p.Hikazei[1], p.Hikazei[2], p.Hikazei[3]}),
              (std::vector<qint16>{1, 0, 0, 1}));
    EXPECT_EQ(out.Urikake.Count, 1);
    EXPECT_EQ(out.Urikake.Kingaku[0], 1234.5);
    EXPECT_EQ(out.Kingaku[0], 1200);
    EXPECT_EQ(out.Kingaku[6], 250.25);
    EXPECT_EQ(out.Kingaku[7], 2484.75);
    EXPECT_EQ(out.Kingaku[39], 12);
    EXPECT_EQ(koteihi, 0);
    EXPECT_EQ(jikyu, 1500);
    EXPECT_EQ(out.Tenki, 2); // no weather chosen: kept
    EXPECT_EQ(out.Tantou, 9);
}

TEST_F(Boxes, AFullListHasNoEntryRowPosition)
{
    NippouDay stored;
    stored.Nyukin.Count = 51;
    for (size_t k = 0; k < 51; ++k) {
        stored.Nyukin.Id[k] = qint32(100 + k);
        stored.Nyukin.Kingaku[k] = 1;
    }
    SalesDay d;
    d.boxes.ctx = b.ctx;
    d.load(stored, 0, 0, 0, {});
    EXPECT_FALSE(d.pick(SalesDay::Deposits, 51, 5));
    EXPECT_TRUE(d.remove(SalesDay::Deposits, 0));
    EXPECT_EQ(d.lines[SalesDay::Deposits].id[49], 150);
    EXPECT_EQ(d.lines[SalesDay::Deposits].id[50], 0);
    EXPECT_EQ(d.boxes.text(32), "50");
}
