// Whole payslips of realistic months, every figure worked out by hand from
// the pay rules (the working is in the comments), compared with the engine.
#include "PayFixture.h"

#include "Lookups.h"

using namespace pay;

namespace {

class HandFigures : public PayTest {};

// ---------------------------------------------------------------------------
// A split-month store, closing day 20, shown month March 2027: the period is
// 21..28 February (running days 1..8) and 1..20 March (9..28); the first half
// is 21 February .. 7 March, the second 8..20 March.
//
// Settings: points 2 / 1 / 1 / 3 (main, extension, in-house, companion);
// totals everywhere; orders count in the points (KyuChk 11); companions count
// as main nominations in the back (KyuChk 9); nomination back by points on
// prices 3000 / 2000 / 1000; order back by points for mode-0 items; order-back
// table (20: 10 %, avg 5 %), (100: 20 %, avg 10 %); fines priced: 1000 per
// 30 minutes late, 5000 a same-day absence, 10000 a no-notice absence;
// perfect attendance fixed 10000 from 2 contract days (regular); companion
// allowance 1000 up to 1 visit, 2000 above (stepped); reserve 7 % cut to tens;
// common fee 3 % cut to tens, waived from 30 points; transport from the
// person's own 800 a day.
//
// Items: A (id 101) 2 points, 1000 yen, by points; B (102) 1 point, 500 yen,
// fixed back 100; C (103) no points, -300 yen (an expense).
//
// Person 11: regular hourly, point-linked, first month up to 25 February at
// 1200 an hour; dormitory 15000; insurances 8000 + 12000 + 0 + 2000 = 22000.
//
// First half: 22 Feb (first-month day) 6 h, 2 main, 1 ext, 1 companion,
// day payment 5000, A x3; 3 Mar 5 h, 1 main, 2 in-house, B x4, C x2, 45 min
// late.
//   days 2, hours 11, main 3, ext 1, in-house 2, companions 1
//   points: nominations 1 + 6 + 2 = 9, companions 3, orders 3x2 + 4x1 = 10,
//   total 22; first-month points 2x2 + 1 + 3 + 3x2 = 14 over 6 h, 1 day.
//   wage row for 22 - 14 = 8: row 0, 1500.
//   basic 1200 x 6 + (11 - 6) x 1500 = 14700
//   nomination back: row 0 (20 %, 10 %); main 3 + 1 companion = 4:
//     4x3000/100x20 + 1x2000/100x20 + 2x1000/100x10 = 2400 + 400 + 200 = 3000
//   order back: 10 points -> 10 %: A 3x1000/100x10 = 300, B 4x100 = 400: 700
//   perfect attendance 10000; companion 1 x 1000 = 1000
//   fines 45/30 x 1000 = 1500
//   gross 14700 + 3000 + 700 + 10000 + 1000 - 1500 = 27900
//   expenses 2 x 300 = 600; reserve Int(29400 x 7 / 1000) x 10 = 2050;
//   day payments 5000; common fee (22 < 30) Int(27900 x 3 / 1000) x 10 = 830
//   deductions 8480; transport 2 x 800 = 1600; net 1600 + 27900 - 8480 = 21020
// Second half: 10 Mar 7.5 h, 3 main, 2 ext, 1 in-house, 2 companions, A x10;
// 12 Mar a no-notice absence; 15 Mar two rows: 4 h 1 main, 3 h 1 in-house;
// other fine 2000 on 15 Mar.
//   days 3, hours 14.5, main 4, ext 2, in-house 2, companions 2
//   points: 2 + 8 + 2 = 12, companions 6, orders 20, total 38 -> row 1
//   basic 14.5 x 1800 = 26100
//   nomination back row 1 (30 %, 15 %), main 4 + 2 = 6:
//     6x3000/100x30 + 2x2000/100x30 + 2x1000/100x15 = 5400 + 1200 + 300 = 6900
//   order back: 20 points (the limit itself) -> 10 %: 10x1000/100x10 = 1000
//   perfect attendance 10000; companions 1x1000 + 1x2000 = 3000
//   fines 10000 + 2000 = 12000
//   gross 26100 + 6900 + 1000 + 10000 + 3000 - 12000 = 35000
//   reserve Int(47000 x 7 / 1000) x 10 = 3290; common fee waived (38 >= 30);
//   dormitory 15000; deductions 18290; transport 2400;
//   net 2400 + 35000 - 18290 - 22000 = -2890
// Month: gross 62900, deductions 26770, transport 4000, net 18130;
//   taxable 62900 - 22000 = 40900, column 乙: Int(40900 x 0.05) = 2045;
//   hostess rule: Int((62900 - 22000 - 5 x 5000) / 10) = 1590.
class SplitStore : public HandFigures {
protected:
    void SetUp() override
    {
        HandFigures::SetUp();
        setMonth(2027, 3, 20);
        auto& g = G();
        g.HantukiFlag = 1;
        g.KyuChk[11] = 1;
        g.KyuChk[9] = 1;
        g.KyuOpt[7] = 1;
        g.SimeiKakaku = {3000, 2000, 1000};
        g.KyuOpt[4] = 1;
        g.OdbkCount = 2;
        g.OdbkPoint[0] = 20;
        g.OdbkRitu[0] = 10;
        g.OdbkRituHeikin[0] = 5;
        g.OdbkPoint[1] = 100;
        g.OdbkRitu[1] = 20;
        g.OdbkRituHeikin[1] = 10;
        g.KyuOpt[3] = 1;
        g.KyuKingaku[19] = 1000;
        g.KyuKingaku[21] = 5000;
        g.KyuKingaku[22] = 10000;
        g.KyuChk[2] = 1;
        g.KyuKingaku[0] = 2;
        g.KyuOpt[2] = 1;
        g.KyuKingaku[17] = 10000;
        g.KyuKingaku[5] = 1;
        g.KyuKingaku[6] = 1000;
        g.KyuKingaku[7] = 2000;
        g.KyuKingaku[18] = 7;
        g.KyuOpt[6] = 1;
        g.KyuKingaku[25] = 3;
        g.KyuKingaku[8] = 30;
        g.KyuChk[12] = 1;

        addItem(101, 2, 1000, 0, 2);
        addItem(102, 1, 500, 100, 1);
        addItem(103, 0, -300, 0, 0);

        MeiboRec& p = addPerson(11, 0);
        p.SyogetuKyuyo = 1200;
        p.Hiduke.Year[6] = 2027;
        p.Hiduke.Month[6] = 2;
        p.Hiduke.Day[6] = 25;
        p.Ryouhi = 15000;
        p.Hoken[0] = 8000;
        p.Hoken[1] = 12000;
        p.Hoken[3] = 2000;
        p.Kubun[3] = 2;
        p.Koutuhi = 800;

        NippouDay& f22 = dayOf(2027, 2, 22);
        order(f22, attend(f22, 11, 6, 2, 1, 0, 1, 5000), 101, 3);
        NippouDay& m3 = dayOf(3);
        const int j = attend(m3, 11, 5, 1, 0, 2);
        order(m3, j, 102, 4);
        order(m3, j, 103, 2);
        fine(m3.Tikoku, 11, 45);
        NippouDay& m10 = dayOf(10);
        order(m10, attend(m10, 11, 7.5, 3, 2, 1, 2), 101, 10);
        fine(dayOf(12).MuKekkin, 11, 1);
        attend(dayOf(15), 11, 4, 1);
        attend(dayOf(15), 11, 3, 0, 0, 1);
        otherFine(dayOf(15), 11, 2000);
    }
};

TEST_F(SplitStore, BothHalvesAndTheMonth)
{
    const PayResult r = pay(0);
    ASSERT_TRUE(r.halves);
    struct Row {
        const char* what;
        double got, want;
    };
    const HalfPay& a = r.half[0];
    const HalfPay& b = r.half[1];
    const Row rows[] = {
        {"days 1", double(a.sums.Nissu), 2},
        {"hours 1", a.sums.Jikan, 11},
        {"points 1", a.totalPoints, 22},
        {"first-month points", r.syogetu[0][0], 14},
        {"first-month hours", r.syogetu[0][1], 6},
        {"first-month days", r.syogetu[0][2], 1},
        {"first-month main", r.syogetu[0][3], 2},
        {"first-month companions", r.syogetu[0][6], 1},
        {"wage 1", a.wage.wage, 1500},
        {"basic 1", a.basicPay, 14700},
        {"nomination back 1", a.nominationBack, 3000},
        {"back main 1", a.simeiBack[0], 2400},
        {"back ext 1", a.simeiBack[1], 400},
        {"back in-house 1", a.simeiBack[2], 200},
        {"order back 1", a.orderBack, 700},
        {"item A 1", a.itemGaku[0], 300},
        {"item B 1", a.itemGaku[1], 400},
        {"item C expense 1", a.itemGaku[2], 600},
        {"perfect attendance 1", a.perfectAttendance, 10000},
        {"companion 1", a.companionAllowance, 1000},
        {"fines 1", a.fines, 1500},
        {"lateness minutes 1", a.sums.Tikoku, 45},
        {"lateness fine 1", a.sums.BakkinBetu[0], 1500},
        {"gross 1", a.gross, 27900},
        {"expenses 1", a.deductions.expenses, 600},
        {"reserve 1", a.deductions.taxReserve, 2050},
        {"day payments 1", a.deductions.dayPayments, 5000},
        {"common fee 1", a.deductions.commonFee, 830},
        {"dormitory 1", a.deductions.dormitory, 0},
        {"deductions 1", a.deductions.total(), 8480},
        {"transport 1", a.transport, 1600},
        {"net 1", a.net, 21020},

        {"days 2", double(b.sums.Nissu), 3},
        {"hours 2", b.sums.Jikan, 14.5},
        {"points 2", b.totalPoints, 38},
        {"first-month points 2", r.syogetu[1][0], 0},
        {"wage 2", b.wage.wage, 1800},
        {"basic 2", b.basicPay, 26100},
        {"nomination back 2", b.nominationBack, 6900},
        {"order back 2", b.orderBack, 1000},
        {"item A 2", b.itemGaku[0], 1000},
        {"perfect attendance 2", b.perfectAttendance, 10000},
        {"companion 2", b.companionAllowance, 3000},
        {"fines 2", b.fines, 12000},
        {"absences 2", b.sums.MuKekkin, 1},
        {"absence fine 2", b.sums.BakkinBetu[2], 10000},
        {"other fines 2", b.sums.BakkinBetu[3], 2000},
        {"gross 2", b.gross, 35000},
        {"reserve 2", b.deductions.taxReserve, 3290},
        {"common fee 2", b.deductions.commonFee, 0},
        {"dormitory 2", b.deductions.dormitory, 15000},
        {"deductions 2", b.deductions.total(), 18290},
        {"transport 2", b.transport, 2400},
        {"insurances 2", b.insurances, 22000},
        {"net 2", b.net, -2890},

        {"gross", r.gross, 62900},
        {"deductions", r.deductions, 26770},
        {"transport", r.transport, 4000},
        {"net", r.net, 18130},
        {"taxable", r.taxable, 40900},
        {"tax 乙", r.tax, 2045},
    };
    for (const Row& row : rows) EXPECT_DOUBLE_EQ(row.got, row.want) << row.what;
    EXPECT_EQ(r.taxKind, TaxKind::Otsu);

    const PayResult h = pay(0, [](PayRequest& rq) { rq.hostessKazei = 1; });
    EXPECT_EQ(h.taxKind, TaxKind::Hostess);
    EXPECT_DOUBLE_EQ(h.tax, 1590);
}

// Fines entered as minutes and counts (mode 2): only the other fine of the
// second half carries an amount: fines 2000, gross 45000, the reserve on
// the pay before fines unchanged (47000 -> 3290). The first half loses its
// 1500: gross 29400, reserve Int(29400 x 7 / 1000) x 10 = 2050, common fee
// Int(29400 x 3 / 1000) x 10 = 880.
TEST_F(SplitStore, FinesAsMinutesAndCounts)
{
    G().KyuOpt[3] = 2;
    const PayResult r = pay(0);
    EXPECT_DOUBLE_EQ(r.half[0].fines, 0);
    EXPECT_DOUBLE_EQ(r.half[0].sums.Tikoku, 45);
    EXPECT_DOUBLE_EQ(r.half[0].gross, 29400);
    EXPECT_DOUBLE_EQ(r.half[0].deductions.taxReserve, 2050);
    EXPECT_DOUBLE_EQ(r.half[0].deductions.commonFee, 880);
    EXPECT_DOUBLE_EQ(r.half[1].fines, 2000);
    EXPECT_DOUBLE_EQ(r.half[1].sums.MuKekkin, 1);
    EXPECT_DOUBLE_EQ(r.half[1].sums.BakkinBetu[2], 0);
    EXPECT_DOUBLE_EQ(r.half[1].gross, 45000);
    EXPECT_DOUBLE_EQ(r.half[1].deductions.taxReserve, 3290);
}

// Person 12 of the same store: regular hourly on the fixed hourly wage with
// the premium by points (table 0, c4: 5 % / 10 % / 15 %); wages 1000 from
// 1 February, 1100 from 5 March; no first-month date.
// First half: 23 Feb 7 h, 5 main (10 points); 5 Mar 3.5 h, 1 companion (3).
//   walked pay 7 x 1000 + 3.5 x 1100 = 10850; 13 points: row 0, 5 %:
//   Int(542.5) = 542, basic 11392
//   back 6 x 3000 x 20 % = 3600; perfect attendance (2 days) 10000;
//   companion 1000; gross 25992; reserve Int(25992 x 7 / 1000) x 10 = 1810;
//   common fee (13 < 30) Int(25992 x 3 / 1000) x 10 = 770; net 23412
// Second half: 9 Mar 7.75 h, 20 main (40 points).
//   walked pay 8525; row 1, 10 %: Int(852.5) = 852, basic 9377
//   back 20 x 3000 x 30 % = 18000; one day: no perfect attendance;
//   gross 27377; reserve Int(27377 x 7 / 1000) x 10 = 1910; fee waived;
//   net 25467
// Month: taxable 53369, column 乙: Int(2668.45) = 2668.
TEST_F(SplitStore, FixedHourlyPremiumPerHalf)
{
    MeiboRec& p = addPerson(12, 0, 1);
    p.JikyuSlide = 1;
    insertWage(p.JikyuRireki, 2027, 2, 1, 1000);
    insertWage(p.JikyuRireki, 2027, 3, 5, 1100);
    attend(dayOf(2027, 2, 23), 12, 7, 5);
    attend(dayOf(5), 12, 3.5, 0, 0, 0, 1);
    attend(dayOf(9), 12, 7.75, 20);

    const PayResult r = pay(1);
    const HalfPay& a = r.half[0];
    const HalfPay& b = r.half[1];
    EXPECT_DOUBLE_EQ(a.basicBeforePremium, 10850);
    EXPECT_FLOAT_EQ(a.premium, 5);
    EXPECT_DOUBLE_EQ(a.basicPay, 11392);
    EXPECT_DOUBLE_EQ(a.nominationBack, 3600);
    EXPECT_DOUBLE_EQ(a.perfectAttendance, 10000);
    EXPECT_DOUBLE_EQ(a.gross, 25992);
    EXPECT_DOUBLE_EQ(a.deductions.taxReserve, 1810);
    EXPECT_DOUBLE_EQ(a.deductions.commonFee, 770);
    EXPECT_DOUBLE_EQ(a.net, 23412);
    EXPECT_DOUBLE_EQ(b.basicBeforePremium, 8525);
    EXPECT_FLOAT_EQ(b.premium, 10);
    EXPECT_DOUBLE_EQ(b.basicPay, 9377);
    EXPECT_DOUBLE_EQ(b.nominationBack, 18000);
    EXPECT_DOUBLE_EQ(b.perfectAttendance, 0);
    EXPECT_DOUBLE_EQ(b.gross, 27377);
    EXPECT_DOUBLE_EQ(b.deductions.taxReserve, 1910);
    EXPECT_DOUBLE_EQ(b.deductions.commonFee, 0);
    EXPECT_DOUBLE_EQ(b.net, 25467);
    EXPECT_DOUBLE_EQ(r.tax, 2668);

    // The walked pay alone, as the recalculation asks for it.
    PayEngine engine(PayStore::of(G()));
    PayRequest rq = PayRequest::forPerson(1, 2027, 3, prev.get(), shown.get());
    const auto walked = engine.fixedHourlyPay(rq);
    EXPECT_DOUBLE_EQ(walked[0], 10850);
    EXPECT_DOUBLE_EQ(walked[1], 8525);
}

// ---------------------------------------------------------------------------
// A monthly store, calendar month March 2027. Fixed nomination backs 1000 /
// 500 / 300 (companions not as main); fines as amounts (mode 0); perfect
// attendance 100 an hour from 4 contract days (regular groups); companions
// 1000 up to 3, every visit 1500 above 3 (KyuChk 1); reserve 5 % cut to
// hundreds; common fee 500 a day worked with no waiver threshold; transport
// 1200 a day from the store.
class MonthlyStore : public HandFigures {
protected:
    void SetUp() override
    {
        HandFigures::SetUp();
        auto& g = G();
        g.HantukiFlag = 0;
        g.KyuOpt[7] = 0;
        g.SimeiBack = {1000, 500, 300};
        g.KyuOpt[3] = 0;
        g.KyuChk[2] = 1;
        g.KyuKingaku[0] = 4;
        g.KyuKingaku[1] = 4;
        g.KyuOpt[2] = 0;
        g.KyuKingaku[16] = 100;
        g.KyuKingaku[5] = 3;
        g.KyuKingaku[6] = 1000;
        g.KyuKingaku[7] = 1500;
        g.KyuChk[1] = 1;
        g.KyuKingaku[18] = 5;
        g.KyuOpt[6] = 2;
        g.KyouekiKotei = 1;
        g.KyouekiGaku = 500;
        g.KyuKingaku[8] = 0;
        g.KyuChk[12] = 1;
        g.KoutuuhiGaku = 1200;
        g.KyuOpt[8] = 2; // wage points as each card says
        setTable(1, {{20, 0, 0, 0, 8, 0, 0, 0, 4}, {60, 0, 0, 0, 7.5, 0, 0, 0, 3.5}});
    }
};

// Person 21: regular daily, point-linked, wage by average points, first
// month up to 1 March at 8000 a day. Four days of 5 h, each 3 main and
// 2 companions (12 points a day); 10000 day payment on the 4th; a lateness
// fine of 1000 yen on the 2nd and another fine of 500 on the 3rd.
//   points 48, average 12; first-month points 12 (1 day):
//   row for 12 - 12 = 0: row 0, by average c5 = 9000 (without the first
//   month it would be row 1)
//   basic 8000 x 1 + (4 - 1) x 9000 = 35000
//   back 12 x 1000 = 12000; perfect attendance 20 h x 100 = 2000;
//   companions 8 > 3: 8 x 1500 = 12000; fines 1500
//   gross 35000 + 12000 + 2000 + 12000 - 1500 = 59500
//   reserve Int(61000 x 5 / 10000) x 100 = 3000; common fee 4 x 500 = 2000;
//   day payments 10000: deductions 15000; no transport (pick-up needed);
//   net 44500. Column 甲 with no dependants: 59500 - 54167 - 31667 < 0: tax 0.
TEST_F(MonthlyStore, PointLinkedDaily)
{
    MeiboRec& p = addPerson(21, 5);
    p.PointHeikin[0] = 1;
    p.SyogetuKyuyo = 8000;
    p.Hiduke.Year[6] = 2027;
    p.Hiduke.Month[6] = 3;
    p.Hiduke.Day[6] = 1;
    p.Kubun[3] = 1;
    p.FuyouSinkoku = 1;
    for (int d = 1; d <= 4; ++d) attend(dayOf(d), 21, 5, 3, 0, 0, 2, d == 4 ? 10000 : 0);
    fine(dayOf(2).Tikoku, 21, 1000);
    otherFine(dayOf(3), 21, 500);

    const PayResult r = pay(0);
    ASSERT_FALSE(r.halves);
    const HalfPay& x = r.half[0];
    EXPECT_DOUBLE_EQ(x.averagePoints, 12);
    EXPECT_FLOAT_EQ(r.syogetu[0][0], 12);
    EXPECT_DOUBLE_EQ(x.wage.wage, 9000);
    EXPECT_FALSE(x.wage.shownInCell);
    EXPECT_DOUBLE_EQ(x.basicPay, 35000);
    EXPECT_DOUBLE_EQ(x.nominationBack, 12000);
    EXPECT_DOUBLE_EQ(x.perfectAttendance, 2000);
    EXPECT_DOUBLE_EQ(x.companionAllowance, 12000);
    EXPECT_DOUBLE_EQ(x.fines, 1500);
    EXPECT_DOUBLE_EQ(x.sums.BakkinBetu[0], 1000);
    EXPECT_DOUBLE_EQ(x.sums.BakkinBetu[3], 500);
    EXPECT_DOUBLE_EQ(x.gross, 59500);
    EXPECT_DOUBLE_EQ(x.deductions.taxReserve, 3000);
    EXPECT_DOUBLE_EQ(x.deductions.commonFee, 2000);
    EXPECT_DOUBLE_EQ(x.deductions.dayPayments, 10000);
    EXPECT_DOUBLE_EQ(x.deductions.total(), 15000);
    EXPECT_DOUBLE_EQ(r.transport, 0);
    EXPECT_DOUBLE_EQ(r.net, 44500);
    EXPECT_EQ(r.taxKind, TaxKind::Kou);
    EXPECT_DOUBLE_EQ(r.tax, 0);
    EXPECT_DOUBLE_EQ(r.half[1].gross, 0);
}

// Person 22: semi-regular hourly on the fixed hourly wage with the premium
// by points (totals). Wages 2000 from 1 February, 2500 from 15 March.
// 10 Mar 8 h 5 main; 14 Mar 8 h 5 main; 15 Mar 6 h 3 in-house; 20 Mar
// 7.25 h 2 extensions.
//   walked pay 8x2000 + 8x2000 + 6x2500 + 7.25x2500 = 65125
//   points 10x2 + 2 + 3 = 25 -> table 1 row 1, premium 7.5 %:
//   Int(65125 x 7.5 / 100) = Int(4884.375) = 4884; basic 70009
//   back 10x1000 + 2x500 + 3x300 = 11900; no perfect attendance (KyuChk 3 off)
//   gross 81909; reserve Int(81909 x 5 / 10000) x 100 = 4000; common fee
//   4 x 500 = 2000; transport 4 x 1200 = 4800; insurances 12500;
//   net 4800 + 81909 - 6000 - 12500 = 68209
//   taxable 69409, column 乙: Int(69409 x 0.05) = 3470.
TEST_F(MonthlyStore, FixedHourlyWithPremium)
{
    MeiboRec& p = addPerson(22, 1, 1);
    p.JikyuSlide = 1;
    insertWage(p.JikyuRireki, 2027, 2, 1, 2000);
    insertWage(p.JikyuRireki, 2027, 3, 15, 2500);
    p.Kubun[3] = 2;
    p.Koutuhi = 300; // the store's amount is set: this one is not used
    p.Hoken[0] = 5000;
    p.Hoken[1] = 7000;
    p.Hoken[3] = 500;
    attend(dayOf(10), 22, 8, 5);
    attend(dayOf(14), 22, 8, 5);
    attend(dayOf(15), 22, 6, 0, 0, 3);
    attend(dayOf(20), 22, 7.25, 0, 2);

    const PayResult r = pay(0);
    const HalfPay& x = r.half[0];
    EXPECT_DOUBLE_EQ(x.basicBeforePremium, 65125);
    EXPECT_FLOAT_EQ(x.premium, 7.5f);
    EXPECT_DOUBLE_EQ(x.basicPay, 70009);
    EXPECT_DOUBLE_EQ(x.nominationBack, 11900);
    EXPECT_DOUBLE_EQ(x.perfectAttendance, 0);
    EXPECT_DOUBLE_EQ(x.gross, 81909);
    EXPECT_DOUBLE_EQ(x.deductions.taxReserve, 4000);
    EXPECT_DOUBLE_EQ(x.deductions.commonFee, 2000);
    EXPECT_DOUBLE_EQ(r.transport, 4800);
    EXPECT_DOUBLE_EQ(r.insurances, 12500);
    EXPECT_DOUBLE_EQ(r.net, 68209);
    EXPECT_FLOAT_EQ(r.taxable, 69409);
    EXPECT_DOUBLE_EQ(r.tax, 3470);
}

// Person 23: part-time A on a monthly wage (system 3): 280000 from December
// 2026, 320000 from March 2027 (the shown month itself), 999999 from April.
// No attendance. Basic 320000; reserve Int(320000 x 5 / 10000) x 100 =
// 16000; common fee 0 days x 500 = 0; dormitory 30000; insurances 20000.
// Net 320000 - 46000 - 20000 = 254000. Taxable 300000, column 甲 with two
// dependants: D = 300000 x 0.2 + 45000 = 105000; B = 195000 - 3 x 31667 =
// 100000 - 1; 99999 x 0.08 = 7999.92 -> 8000.
TEST_F(MonthlyStore, MonthlyWageAndColumnKou)
{
    MeiboRec& p = addPerson(23, 2, 3);
    insertWage(p.GekkyuRireki, 2026, 12, 280000);
    insertWage(p.GekkyuRireki, 2027, 3, 320000);
    insertWage(p.GekkyuRireki, 2027, 4, 999999);
    p.Ryouhi = 30000;
    p.Hoken[0] = 15000;
    p.Hoken[1] = 5000;
    p.FuyouSinkoku = 1;
    p.FuyouSu = 2;

    const PayResult r = pay(0);
    const HalfPay& x = r.half[0];
    EXPECT_DOUBLE_EQ(x.basicPay, 320000);
    EXPECT_DOUBLE_EQ(x.gross, 320000);
    EXPECT_DOUBLE_EQ(x.deductions.taxReserve, 16000);
    EXPECT_DOUBLE_EQ(x.deductions.commonFee, 0);
    EXPECT_DOUBLE_EQ(x.deductions.dormitory, 30000);
    EXPECT_DOUBLE_EQ(r.net, 254000);
    EXPECT_FLOAT_EQ(r.taxable, 300000);
    EXPECT_EQ(r.taxKind, TaxKind::Kou);
    EXPECT_DOUBLE_EQ(r.tax, 8000);
}

} // namespace

namespace {

// ---------------------------------------------------------------------------
// A monthly store closing on the 25th, shown month January 2027: the period
// runs from 26 December 2026 to 25 January 2027. Person 31 works 27 Dec
// (6 h, 2 main, 1 ext, 3 in-house, 1 companion) and 25 Jan (4 h, 1 main);
// a row on 26 Jan lies outside the period. A same-day absence on 10 Jan
// (5000 a time). Nomination backs by points on prices 3000 / 2000 / 1000,
// extensions at the in-house rate, companions as main nominations.
// Companions 700 each (no threshold). Special and guaranteed classes get
// perfect attendance from 3 days: 2 days get none.
//   counts: 2 days, 10 h, main 3 (+1 companion = 4), ext 1, in-house 3
//   points 3x2 + 1 + 3 + 1x3 = 13
class ClosingOn25th : public HandFigures {
protected:
    void SetUp() override
    {
        HandFigures::SetUp();
        setMonth(2027, 1, 25);
        auto& g = G();
        g.HantukiFlag = 0;
        g.KyuOpt[7] = 1;
        g.KyuChk[9] = 1;
        g.EntyouJyonai = 1;
        g.SimeiKakaku = {3000, 2000, 1000};
        g.TokuJikyu1 = {1300, 200, 50, 0};
        g.TokuJikyu4 = {1400, 300, 60, 40};
        g.BJikyu = 1000;
        g.BJikyuBack = 150;
        g.BNikkyu = 9000;
        g.BNikkyuBack = 100;
        g.HosyouJikyu[4] = 1100;
        g.kyuTbl(2).Count = 0;
        g.KyuOpt[3] = 1;
        g.KyuKingaku[21] = 5000;
        g.KyuKingaku[5] = 0;
        g.KyuKingaku[6] = 700;
        g.KyuKingaku[7] = 9999;
        g.KyuChk[7] = 1;
        g.KyuKingaku[2] = 3;
        g.KyuOpt[2] = 1;
        g.KyuKingaku[17] = 8000;
        addPerson(31, 10);
        attend(dayOf(2026, 12, 27), 31, 6, 2, 1, 3, 1);
        attend(dayOf(25), 31, 4, 1);
        attend(dayOf(26), 31, 5, 9);
        fine(dayOf(10).TouKekkin, 31, 1);
    }
};

TEST_F(ClosingOn25th, EveryPayClassKind)
{
    struct Case {
        const char* what;
        int payClass;
        double k9; // points per main nomination
        double basic, back;
    };
    const Case cases[] = {
        // 10 h x 1300; 4 x 200 + (1 + 3) x 50
        {"special 1", 10, 2, 13000, 1000},
        // 10 h x 1400; 4 x 300 + 1 x 60 + 3 x 40
        {"special 4", 13, 2, 14000, 1380},
        // 10 h x 1000; (4 + 1 + 3) x 150
        {"part-time B hourly", 3, 2, 10000, 1200},
        // 2 days x 9000; 8 x 100
        {"part-time B daily", 8, 2, 18000, 800},
        // 10 h x 1100; no back
        {"guaranteed 5", 20, 2, 11000, 0},
        // empty table: wage 0, rates 0
        {"part-time A, empty table", 2, 2, 0, 0},
        // 13 points: row 0, 1500 an hour; rates 20 / 10:
        // 4x3000 x 20 % + 1x2000 x 10 % + 3x1000 x 10 % = 2400 + 200 + 300
        {"regular, row 0", 0, 2, 15000, 2900},
        // 3x50 + 1 + 3 + 3 = 157 points, above the last row (80): row 2,
        // 2000 an hour; 40 / 20: 4800 + 400 + 600
        {"regular, above the last row", 0, 50, 20000, 5800},
        // no class: no wage, no back
        {"no class", -1, 2, 0, 0},
    };
    for (const Case& c : cases) {
        G().KyuKingaku[9] = c.k9;
        const PayResult r = pay(0, [&](PayRequest& rq) { rq.payClass = c.payClass; });
        const HalfPay& x = r.half[0];
        EXPECT_EQ(x.sums.Nissu, 2) << c.what;
        EXPECT_DOUBLE_EQ(x.sums.Jikan, 10) << c.what;
        EXPECT_DOUBLE_EQ(x.basicPay, c.basic) << c.what;
        EXPECT_DOUBLE_EQ(x.nominationBack, c.back) << c.what;
        EXPECT_DOUBLE_EQ(x.companionAllowance, 700) << c.what;
        EXPECT_DOUBLE_EQ(x.fines, 5000) << c.what;
        EXPECT_DOUBLE_EQ(x.sums.TouKekkin, 1) << c.what;
        EXPECT_DOUBLE_EQ(x.perfectAttendance, 0) << c.what;
        EXPECT_DOUBLE_EQ(x.gross, c.basic + c.back + 700 - 5000) << c.what;
    }
}

// A free range from 1 December to 10 January, clipped to the period: only
// 27 December and the absence of 10 January count. Special 1: 6 h x 1300 =
// 7800; back 3 x 200 + 4 x 50 = 800; companions 700; fines 5000:
// gross 4300. From 11 January on: 25 January only: 4 h x 1300 = 5200, back
// 1 x 200 = 200, no companions or fines: gross 5400.
TEST_F(ClosingOn25th, FreeRangeClippedToThePeriod)
{
    const PayResult a = pay(0, [](PayRequest& rq) {
        rq.rangeFrom = QDate(2026, 12, 1);
        rq.rangeTo = QDate(2027, 1, 10);
    });
    EXPECT_EQ(a.half[0].sums.Nissu, 1);
    EXPECT_DOUBLE_EQ(a.half[0].basicPay, 7800);
    EXPECT_DOUBLE_EQ(a.half[0].nominationBack, 800);
    EXPECT_DOUBLE_EQ(a.half[0].gross, 4300);
    const PayResult b = pay(0, [](PayRequest& rq) {
        rq.rangeFrom = QDate(2027, 1, 11);
        rq.rangeTo = QDate(2027, 2, 28);
    });
    EXPECT_EQ(b.half[0].sums.Nissu, 1);
    EXPECT_DOUBLE_EQ(b.half[0].gross, 5400);
}

} // namespace

namespace {

// First-month end dates as the employee card stores them, with the
// calendar's roll-over; nonsense from a damaged file gives no date.
TEST(FirstMonthEnd, Dates)
{
    struct Case {
        qint32 y, m, d;
        QDate want; // invalid: none
    };
    const Case cases[] = {
        {2027, 3, 10, QDate(2027, 3, 10)},
        {2027, 0, 0, QDate(2026, 11, 30)}, // month 0 = December before, day 0 = its eve
        {2027, 2, 30, QDate(2027, 3, 2)},
        {0, 0, 0, QDate()},
        // The year as the card writes it, read bare: 0..29 in 2000.., 30..99
        // in 1900..; beyond 9999 the card takes no date, nor does the pay.
        {29, 3, 10, QDate(2029, 3, 10)},
        {30, 3, 10, QDate(1930, 3, 10)},
        {12000, 3, 10, QDate()},
        {-5, 3, 10, QDate()},
        {2027, std::numeric_limits<qint32>::min(), 1, QDate()},
        {2027, 1, std::numeric_limits<qint32>::min(), QDate()},
    };
    for (const Case& c : cases) {
        MeiboRec p;
        p.Hiduke.Year[6] = c.y;
        p.Hiduke.Month[6] = c.m;
        p.Hiduke.Day[6] = c.d;
        const auto got = PayEngine::firstMonthEnd(p);
        EXPECT_EQ(got.value_or(QDate()), c.want) << c.y << "-" << c.m << "-" << c.d;
    }
}

} // namespace

namespace {

// A split-month store closing on the 30th, shown month March 2027 after a
// 28-day February: the period is 1..30 March (halves 1..15 and 16..30), the
// 31st lies in the next period. Person 41 is on a monthly wage of 250000
// (from January), paid whole with the second half. A fine of 3000 on
// 20 March, a day she did not work, counts; her row and fine of the 31st
// do not. First half: 1 day, gross 0. Second half: 1 day, 250000 - 3000 =
// 247000.
TEST_F(HandFigures, MonthlyWageInASplitMonthAfterFebruary)
{
    setMonth(2027, 3, 30);
    G().HantukiFlag = 1;
    MeiboRec& p = addPerson(41, 2, 2);
    insertWage(p.GekkyuRireki, 2027, 1, 250000);
    attend(dayOf(15), 41, 5);
    attend(dayOf(16), 41, 5);
    attend(dayOf(31), 41, 5);
    otherFine(dayOf(20), 41, 3000);
    fine(dayOf(31).Tikoku, 41, 800);

    const PayResult r = pay(0);
    ASSERT_EQ(r.days.size(), 30U);
    EXPECT_EQ(r.half[0].sums.Nissu, 1);
    EXPECT_EQ(r.half[1].sums.Nissu, 1);
    EXPECT_DOUBLE_EQ(r.half[0].basicPay, 0);
    EXPECT_DOUBLE_EQ(r.half[0].gross, 0);
    EXPECT_DOUBLE_EQ(r.half[1].basicPay, 250000);
    EXPECT_DOUBLE_EQ(r.half[1].fines, 3000);
    EXPECT_DOUBLE_EQ(r.half[1].gross, 247000);
    EXPECT_DOUBLE_EQ(r.gross, 247000);
}

} // namespace
