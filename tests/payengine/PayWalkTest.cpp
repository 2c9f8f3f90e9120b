// The day walk, the work sums, the wage and the basic pay.
#include "PayFixture.h"

#include "Lookups.h"

#include <cmath>

namespace {

TEST_F(PayTest, PeriodHalvesByClosingDay)
{
    struct Case {
        int closing, y, m;      // shown month
        int ay, am, ad;         // one day worked
        int half;               // expected half, -1 outside the period
        int periodDays;
    };
    const Case cases[] = {
        {20, 2027, 3, 2027, 2, 21, 0, 28}, // Feb 21 is day 1
        {20, 2027, 3, 2027, 3, 7, 0, 28},  // day 15
        {20, 2027, 3, 2027, 3, 8, 1, 28},  // day 16
        {20, 2027, 3, 2027, 2, 20, -1, 28},
        {20, 2027, 3, 2027, 3, 21, -1, 28},
        {29, 2027, 3, 2027, 2, 28, -1, 29}, // February ends before day 30: March 1..29
        {29, 2027, 3, 2027, 3, 16, 1, 29},
        {29, 2027, 3, 2027, 3, 30, -1, 29},
        {30, 2027, 1, 2026, 12, 31, 0, 31}, // Dec 31 then Jan 1..30
        {30, 2027, 1, 2027, 1, 14, 0, 31},
        {30, 2027, 1, 2027, 1, 15, 1, 31},
        {30, 2027, 1, 2027, 1, 31, -1, 31},
        {30, 2028, 3, 2028, 2, 29, -1, 30}, // after a leap February: March 1..30
        {0, 2028, 2, 2028, 2, 29, 1, 29},
        {31, 2027, 3, 2027, 3, 15, 0, 31},
        {31, 2027, 3, 2027, 3, 16, 1, 31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("C=%1 %2/%3 day %4/%5/%6").arg(c.closing).arg(c.y).arg(c.m).arg(c.ay).arg(c.am).arg(c.ad).toStdString());
        resetSharedState();
        G().Drive = drive.path();
        G().RootFolder = "vorndal";
        drive.makeStores({QStringLiteral("テスト店")});
        setMonth(c.y, c.m, c.closing);
        addPerson(5, 0);
        attend(dayOf(c.ay, c.am, c.ad), 5, 1);
        const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
        EXPECT_EQ(static_cast<int>(r.days.size()), c.periodDays);
        EXPECT_EQ(r.half[0].sums.Nissu, c.half == 0 ? 1 : 0);
        EXPECT_EQ(r.half[1].sums.Nissu, c.half == 1 ? 1 : 0);
    }
}

TEST_F(PayTest, SumsTwoRowsOrdersAndFines)
{
    addPerson(5, 0);
    addPerson(6, 0);
    const int a = addItem(7, 2, 1000);
    const int b = addItem(9, 1, -500);
    // Day 2: columns 7, 9. Day 3: columns 9, 5 (no item), 7.
    NippouDay& d2 = dayOf(2);
    int j = attend(d2, 5, 8, 1.5, 0, 0, 0, 0.5);
    order(d2, j, 7, 3);
    order(d2, j, 9, 1);
    j = attend(d2, 5, 2, 1.5, 0, 0, 0, 0.5); // a second row of the same person
    NippouDay& d3 = dayOf(3);
    d3.OrderId[0] = 9;
    d3.OrderId[1] = 5;
    d3.OrderId[2] = 7;
    j = attend(d3, 5, 4);
    d3.OrderSu[static_cast<std::size_t>(j)][0] = 2;
    d3.OrderSu[static_cast<std::size_t>(j)][1] = 10;
    d3.OrderSu[static_cast<std::size_t>(j)][2] = 1;
    // Day 5: the person on attendee row 150, with orders.
    NippouDay& d5 = dayOf(5);
    for (int k = 0; k < 150; ++k) attend(d5, 6, 1);
    j = attend(d5, 5, 3);
    ASSERT_EQ(j, 150);
    order(d5, j, 7, 2);
    // Day 6: a fine without attendance; day 7: hours that are not a number
    // in memory (a file holding "nan" is damaged, so they come only from memory).
    otherFine(dayOf(6), 5, 700);
    attend(dayOf(7), 5, 1);

    const PayResult r = pay(0, [&](PayRequest& rq) {
        rq.halves = 1;
        (*shown)[7].Jikan[0] = std::nan("");
    });
    const WorkSums& s = r.half[0].sums;
    EXPECT_EQ(s.Nissu, 5);
    EXPECT_DOUBLE_EQ(s.Jikan, 8 + 2 + 4 + 3); // the "nan" hours count 0
    EXPECT_EQ(s.Honsimei, 3); // 1.5 + 1.5, added exactly (a sum rounded at each addition paid 4)
    EXPECT_EQ(s.Hibarai, 0);  // each row's 0.5 yen pays its whole, 0
    EXPECT_FLOAT_EQ(s.Order[static_cast<std::size_t>(a)], 3 + 1 + 2);
    EXPECT_FLOAT_EQ(s.Order[static_cast<std::size_t>(b)], 1 + 2);
    EXPECT_FLOAT_EQ(r.half[0].orderPoints, 6 * 2 + 3 * 1);
    EXPECT_DOUBLE_EQ(s.Bakkin, 700);
    EXPECT_DOUBLE_EQ(r.days[5].fine, 700);
    EXPECT_EQ(r.days[1].rows, (std::vector<int>{0, 1}));
    EXPECT_EQ(r.half[1].sums.Nissu, 0);
}

// A fraction an earlier file holds: a day payment is paid as its own whole
// yen, rounded once, halves to the even one, day by day (day payments
// beyond 32 bits add up whole); hours and counts are paid as kept and a
// period adds them exactly: 2.5 + 1 + 1.5 nominations count 5, 0.5 + 0.5
// extensions 1 (a sum rounded at each addition made them 4 and 0). The
// first-month points and counts take them alike.
TEST_F(PayTest, AStoredFractionIsPaidAsItShowsDayByDay)
{
    struct Case {
        int figure;
        double kept, paid;
    };
    const Case cases[] = {
        {kHonsimeiFigure, 2.5, 2.5},    {kEntyouFigure, 0.5, 0.5},        {kDouhanFigure, -2.5, -2.5},
        {kHibaraiFigure, 5000.5, 5000}, {kHibaraiFigure, 5001.5, 5002},   {kHibaraiFigure, -0.5, 0},
        {kHibaraiFigure, 4e9 + 0.5, 4e9}, {kJikanFigure, 7.25, 7.25},     {kHonsimeiFigure, std::nan(""), 0},
        {kHibaraiFigure, std::nan(""), 0},
    };
    for (const Case& c : cases) EXPECT_EQ(pay::paidDayFigure(c.figure, c.kept), c.paid) << c.figure << " " << c.kept;

    MeiboRec& p = addPerson(5, 0);
    p.Hiduke.Year[6] = 2027; // the first-month days end on 2 March
    p.Hiduke.Month[6] = 3;
    p.Hiduke.Day[6] = 2;
    attend(dayOf(2), 5, 5, 2.5, 0.5, 0, 0, 1.5e9 + 0.5);
    attend(dayOf(3), 5, 5, 1, 0.5, 0, 0, 1.5e9);
    attend(dayOf(4), 5, 5, 1.5);
    const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 0; });
    const WorkSums& s = r.half[0].sums;
    EXPECT_EQ(s.Honsimei, 5);
    EXPECT_EQ(s.Entyou, 1);
    EXPECT_EQ(s.Hibarai, 3e9);
    EXPECT_EQ(r.half[0].deductions.dayPayments, 3e9);
    EXPECT_EQ(r.half[0].nominationPoints, 5 * 2 + 1); // 2 points a nomination, 1 an extension
    EXPECT_FLOAT_EQ(r.syogetu[0][0], 2.5 * 2 + 0.5);
    EXPECT_FLOAT_EQ(r.syogetu[0][3], 2.5);
}

TEST_F(PayTest, FineModes)
{
    auto& g = G();
    g.KyuKingaku[19] = 1000; // per 30 minutes late
    g.KyuKingaku[21] = 5000; // per same-day absence
    g.KyuKingaku[22] = 10000; // per absence without notice
    addPerson(5, 0);
    NippouDay& d = dayOf(4);
    fine(d.Tikoku, 5, 45);
    fine(d.TouKekkin, 5, 1);
    fine(d.MuKekkin, 5, 1);
    fine(d.MuKekkin, 6, 1); // someone else
    otherFine(d, 5, 700);
    struct Case {
        int mode;
        double bakkin, tikoku;
        std::array<float, 4> betu;
    };
    const Case cases[] = {
        {0, 45 + 1 + 1 + 700, 0, {45, 1, 1, 700}},
        {1, 1500 + 5000 + 10000 + 700, 45, {1500, 5000, 10000, 700}},
        {2, 700, 45, {0, 0, 0, 700}}, // only the other fines carry an amount
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        g.KyuOpt[3] = c.mode;
        const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 0; });
        const HalfPay& h = r.half[0];
        EXPECT_DOUBLE_EQ(h.sums.Bakkin, c.bakkin);
        EXPECT_DOUBLE_EQ(h.sums.Tikoku, c.tikoku);
        EXPECT_DOUBLE_EQ(h.sums.Sonota, 700);
        for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(h.sums.BakkinBetu[static_cast<std::size_t>(k)], c.betu[static_cast<std::size_t>(k)]);
        EXPECT_DOUBLE_EQ(h.fines, c.bakkin);
        EXPECT_DOUBLE_EQ(h.gross, -c.bakkin); // the fines are deducted in every mode
    }
}

// 12 main nominations, 3 extensions, 5 in-house, 2 companions: 38 points.
void busyDay(PayTest*, NippouDay& d, qint32 id, double hours, int points38 = 1)
{
    const auto j = static_cast<std::size_t>(d.Ninzu++);
    d.SyukkinId[j] = id;
    d.Jikan[j] = hours;
    d.Honsimei[j] = 12.0 * points38;
    d.Entyou[j] = 3.0 * points38;
    d.Jyonai[j] = 5.0 * points38;
    d.Douhan[j] = 2.0 * points38;
}

TEST_F(PayTest, PointLinkedWageByTableRow)
{
    struct Case {
        const char* what;
        int opt8, chk10, contractDays;
        int hon; // main nominations on day 2 (2 points each)
        double wage, basic; // first half: 8 + 4 hours on two days
    };
    const Case cases[] = {
        {"total 38 points", 1, 0, 0, 0, 1800, 12 * 1800},
        {"average 19 points", 0, 0, 0, 0, 1400, 12 * 1400},
        {"below contract days", 1, 1, 3, 0, 1500, 12 * 1500},
        {"at the contract days", 1, 1, 2, 0, 1800, 12 * 1800},
        {"50 points: the limit", 1, 0, 0, 6, 1800, 12 * 1800},
        {"51 points", 1, 0, 0, 6, 2000, 12 * 2000},
        {"beyond the last row", 1, 0, 0, 28, 2000, 12 * 2000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto& g = G();
        g.MeiboCount = 0;
        setMonth(2027, 3, 31);
        g.KyuOpt[8] = c.opt8;
        g.KyuChk[10] = c.chk10;
        g.KyuKingaku[0] = c.contractDays;
        addPerson(5, 0);
        busyDay(this, dayOf(2), 5, 8);
        const int j = attend(dayOf(3), 5, 4, c.hon);
        if (std::string(c.what) == "51 points") dayOf(3).Entyou[static_cast<std::size_t>(j)] = 1;
        const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
        EXPECT_TRUE(r.half[0].wage.set);
        EXPECT_TRUE(r.half[0].wage.shownInCell);
        EXPECT_DOUBLE_EQ(r.half[0].wage.wage, c.wage);
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, c.basic);
        EXPECT_DOUBLE_EQ(r.half[0].gross, c.basic);
    }
}

TEST_F(PayTest, WageByPayClass)
{
    auto& g = G();
    g.BJikyu = 1100;
    g.BNikkyu = 9000;
    g.TokuJikyu1[0] = 1300;
    g.HosyouJikyu[1] = 1450.5;
    g.HosyouJikyu[35] = 1600; // class 51, the last guaranteed class
    g.HosyouJikyu[36] = g.HosyouJikyu[39] = 2500; // classes 52 and 55: beyond the classes
    struct Case {
        int payClass;
        double wage, basic; // 10 hours on 2 days, 6 points
        bool set;
    };
    const Case cases[] = {
        {0, 1500, 15000, true},   // hourly table
        {5, 10000, 20000, true},  // daily table: per day
        {3, 1100, 11000, true},   // part-time B hourly
        {8, 9000, 18000, true},   // part-time B daily
        {10, 1300, 13000, true},  // special hourly 1
        {17, 1450.5, 14505, true}, // guaranteed hourly 2
        {51, 1600, 16000, true},  // guaranteed hourly 36
        {52, 0, 0, false},        // above the classes: none, as in the payslip's class box
        {55, 0, 0, false},
        {2, 0, 0, false},         // empty table
        {-1, 0, 0, false},        // no class
    };
    addPerson(5, 0);
    attend(dayOf(2), 5, 6, 3);
    attend(dayOf(20), 5, 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.payClass);
        const PayResult r = pay(0, [&](PayRequest& rq) {
            rq.halves = 0;
            rq.payClass = c.payClass;
        });
        EXPECT_EQ(r.half[0].wage.set, c.set);
        EXPECT_DOUBLE_EQ(r.half[0].wage.wage, c.wage);
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, c.basic);
    }
}

TEST_F(PayTest, FirstMonthDaysInEitherHalf)
{
    struct Case {
        int y, m, d; // first-month end date; 0 0 0 unset
        std::array<float, 7> first, second;
        double basic0, basic1;
    };
    // Day 2: 8 h, 38 points; day 18: 4 h, 1 main nomination; day 25: 5 h.
    const Case cases[] = {
        {2027, 3, 20, {38, 8, 1, 12, 3, 5, 2}, {2, 4, 1, 1, 0, 0, 0}, 1000 * 8, 1000 * 4 + 5 * 1500},
        {2027, 3, 2, {38, 8, 1, 12, 3, 5, 2}, {0, 0, 0, 0, 0, 0, 0}, 1000 * 8, 9 * 1500},
        {0, 0, 0, {0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}, 8 * 1800, 9 * 1500},
        {2027, 4, 0, {38, 8, 1, 12, 3, 5, 2}, {2, 9, 2, 1, 0, 0, 0}, 1000 * 8, 1000 * 9}, // day 0 of April = March 31
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString("%1/%2/%3").arg(c.y).arg(c.m).arg(c.d).toStdString());
        G().MeiboCount = 0;
        setMonth(2027, 3, 31);
        MeiboRec& p = addPerson(5, 0);
        p.SyogetuKyuyo = 1000;
        p.Hiduke.Year[6] = c.y;
        p.Hiduke.Month[6] = c.m;
        p.Hiduke.Day[6] = c.d;
        busyDay(this, dayOf(2), 5, 8);
        attend(dayOf(18), 5, 4, 1);
        attend(dayOf(25), 5, 5);
        const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
        for (int k = 0; k < 7; ++k) {
            EXPECT_FLOAT_EQ(r.syogetu[0][static_cast<std::size_t>(k)], c.first[static_cast<std::size_t>(k)]) << k;
            EXPECT_FLOAT_EQ(r.syogetu[1][static_cast<std::size_t>(k)], c.second[static_cast<std::size_t>(k)]) << k;
        }
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, c.basic0);
        EXPECT_DOUBLE_EQ(r.half[1].basicPay, c.basic1);
        EXPECT_EQ(r.half[0].wage.shownInCell, c.first[0] == 0);
    }
}

TEST_F(PayTest, FixedHourlyFromTheHistoryWithPremium)
{
    MeiboRec& p = addPerson(5, 0, 1);
    insertWage(p.JikyuRireki, 2027, 3, 1, 1234.5);
    insertWage(p.JikyuRireki, 2027, 3, 20, 1500);
    busyDay(this, dayOf(5), 5, 4); // 38 points: premium row 1 (10 %)
    attend(dayOf(19), 5, 1);
    attend(dayOf(20), 5, 2);
    attend(dayOf(20), 5, 1); // a second row on the 20th is paid as well

    // Without the premium: each row at the wage in force on its day.
    PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 4 * 1234.5);
    EXPECT_DOUBLE_EQ(r.half[1].basicPay, 1234.5 + 3 * 1500);
    EXPECT_FALSE(r.half[0].wage.set);

    // With the premium: B + Int(B x r / 100) per half, or per period.
    G().MeiboData[0].JikyuSlide = 1;
    r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
    EXPECT_FLOAT_EQ(r.half[0].premium, 10);
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 4938 + 493); // 493.8 floored
    EXPECT_FLOAT_EQ(r.half[1].premium, 5);
    EXPECT_DOUBLE_EQ(r.half[1].basicPay, 5734.5 + 286); // 286.725 floored
    r = pay(0, [](PayRequest& rq) { rq.halves = 0; });
    EXPECT_DOUBLE_EQ(r.half[0].basicBeforePremium, 10672.5);
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 10672.5 + 1067); // 38 points: 10 %

    // A daily class is paid the day's wage once per row.
    r = pay(0, [](PayRequest& rq) {
        rq.halves = 0;
        rq.payClass = 5;
    });
    EXPECT_DOUBLE_EQ(r.half[0].basicBeforePremium, 1234.5 * 2 + 1500 * 2);

    // A day before the first entry earns nothing.
    attend(dayOf(1), 5, 3);
    G().MeiboData[0].JikyuSlide = 0;
    insertWage(G().MeiboData[0].JikyuRireki, 2027, 3, 2, 5000);
    removeWage(G().MeiboData[0].JikyuRireki, 0);
    r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 4 * 5000);
}

TEST_F(PayTest, MonthlyWageInTheSecondHalf)
{
    for (qint16 system : {2, 3, 4}) {
        SCOPED_TRACE(system);
        G().MeiboCount = 0;
        MeiboRec& p = addPerson(5, 0, system);
        p.GekkyuRireki = GekkyuRirekiRec{};
        insertWage(p.GekkyuRireki, 2027, 2, 250000);
        insertWage(p.GekkyuRireki, 2027, 4, 300000);
        attend(dayOf(3), 5, 8);
        PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, 0);
        EXPECT_DOUBLE_EQ(r.half[1].basicPay, 250000);
        r = pay(0, [](PayRequest& rq) { rq.halves = 0; });
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, 250000);
        // A free range still pays the whole month.
        r = pay(0, [](PayRequest& rq) {
            rq.rangeFrom = QDate(2027, 3, 10);
            rq.rangeTo = QDate(2027, 3, 12);
        });
        EXPECT_DOUBLE_EQ(r.half[0].basicPay, 250000);
    }
}

TEST_F(PayTest, FreeRangeClippedToThePeriod)
{
    setMonth(2027, 3, 20); // Feb 21 .. Mar 20
    addPerson(5, 0);
    attend(dayOf(2027, 2, 15), 5, 1); // before the period
    attend(dayOf(2027, 2, 21), 5, 2);
    attend(dayOf(2027, 3, 5), 5, 4);
    attend(dayOf(2027, 3, 6), 5, 8);  // after the range
    attend(dayOf(2027, 3, 25), 5, 16); // after the period
    const PayResult r = pay(0, [](PayRequest& rq) {
        rq.halves = 1; // a free range is always one period
        rq.rangeFrom = QDate(2027, 2, 10);
        rq.rangeTo = QDate(2027, 3, 5);
    });
    EXPECT_FALSE(r.halves);
    EXPECT_EQ(r.half[0].sums.Nissu, 2);
    EXPECT_DOUBLE_EQ(r.half[0].sums.Jikan, 6);
    EXPECT_EQ(r.days.size(), 28u);
    EXPECT_FALSE(r.days[13].counted); // Mar 6

    // A range wider than the period on both sides counts the period only.
    const PayResult w = pay(0, [](PayRequest& rq) {
        rq.rangeFrom = QDate(2027, 2, 10);
        rq.rangeTo = QDate(2027, 3, 25);
    });
    EXPECT_EQ(w.half[0].sums.Nissu, 3);
    EXPECT_DOUBLE_EQ(w.half[0].sums.Jikan, 14);
}

TEST_F(PayTest, FixedHourlyHalvesAcrossTheMonths)
{
    setMonth(2027, 4, 10); // Mar 11 .. Apr 10: Mar 25 is day 15
    MeiboRec& p = addPerson(5, 0, 1);
    insertWage(p.JikyuRireki, 2027, 3, 1, 1000);
    insertWage(p.JikyuRireki, 2027, 4, 1, 2000);
    attend(dayOf(2027, 3, 25), 5, 1);
    attend(dayOf(2027, 3, 26), 5, 2);
    attend(dayOf(2027, 4, 1), 5, 4);
    attend(dayOf(2027, 4, 11), 5, 8); // after the period
    const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 1000);
    EXPECT_DOUBLE_EQ(r.half[1].basicPay, 2 * 1000 + 4 * 2000);
    PayEngine engine(PayStore::of(G()));
    PayRequest rq = PayRequest::forPerson(0, 2027, 4, prev.get(), shown.get());
    rq.halves = 1;
    EXPECT_EQ(engine.fixedHourlyPay(rq), (std::array<double, 2>{1000, 10000}));
}

} // namespace
