// The payslip window's sheet without the window: the engine's result put
// in, then the corrections the window allows, each and in a chain, against
// figures worked out by hand; a confirmed payslip shown as saved; the
// record the window saves and prints.
//
// The store: a regular on the hourly table (1500 up to 30 points, 1800 up
// to 50; main-nomination back 20 % / 30 % of 3000), item 11 (2 points, a
// fixed back of 300), item 12 (an expense of 500), companion allowance
// 1000 a visit, tax reserve 10 %, transport 500 a day, health insurance
// 2000, dormitory 3000. March 2027: on the 3rd 8 hours, 2 main nominations,
// 2 of item 11 and 1 of item 12; on the 20th 7 hours and a companion visit.
//
// Computed: points 4 + 3 + 4 = 11, the wage's 7: 1500 an hour. Basic 15 x
// 1500 = 22500, back 2 x 3000 x 20 % = 1200, order back 600, companion 1000:
// gross 25300. Expense 500, dormitory 3000, reserve 2530: deductions 6030.
// Transport 1000, insurance 2000: net 1000 + 25300 - 6030 - 2000 = 18270.
#include "../payengine/PayFixture.h"
#include "PayslipSheet.h"
#include "Runtime.h"

#include <functional>

namespace {

using Sheet = PayslipSheet;

class SheetTest : public PayTest {
protected:
    void SetUp() override
    {
        PayTest::SetUp();
        auto& g = G();
        g.KyuOpt[7] = 1; // nomination back by points
        g.SimeiKakaku[0] = 3000;
        g.KyuKingaku[18] = 10; // tax reserve %
        g.KyuKingaku[6] = 1000; // a companion visit
        g.KyuChk[12] = 1;       // transport paid
        addItem(11, 2, 1000, 300, 1);
        addItem(12, 0, -500);
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 2000;
        a.Ryouhi = 3000;
        a.Kubun[3] = 2;
        a.Koutuhi = 500;
        const int j = attend(dayOf(3), 1, 8, 2);
        order(dayOf(3), j, 11, 2);
        order(dayOf(3), j, 12, 1);
        attend(dayOf(20), 1, 7, 0, 0, 0, 1);
    }

    // The engine's figures of the person in the sheet, as the window puts
    // them there.
    void computed(bool split)
    {
        PayRequest rq = PayRequest::forPerson(0, year, month, prev.get(), shown.get());
        rq.halves = split ? 1 : 0;
        PayEngine engine(PayStore::of(G()));
        const PayResult r = engine.compute(rq);
        Sheet::Basis b;
        b.rules = pay::Rules(G(), G());
        b.person = &G().MeiboData[0];
        b.payClass = 0;
        b.year = year;
        b.month = month;
        b.firstMonth = r.syogetu;
        b.walkedPay = {r.half[0].basicBeforePremium, r.half[1].basicBeforePremium};
        sheet.setBasis(b);
        sheet.show(r, split);
    }

    // Gross pay, deductions and net pay of row `row` (a half or the month).
    struct Figures {
        double gross, deductions, net;
    };
    Figures figures(int row) const
    {
        const int i = row - 1;
        return {sheet.value(Sheet::Items, row, 8), sheet.value(Sheet::Deductions, row, 7), sheet.net(i).v};
    }

    Sheet sheet;
};

// Each correction of a monthly payslip on the computed sheet, with the
// gross pay, the deductions and the net pay it leads to.
TEST_F(SheetTest, EachCorrectionOfAMonthlyPayslip)
{
    struct Case {
        const char* what;
        std::function<void(Sheet&)> edit;
        double gross, deductions, net;
    };
    const Case cases[] = {
        {"as computed", [](Sheet&) {}, 25300, 6030, 18270},
        // 15 points: still 1500 an hour; back 6 x 3000 x 20 % = 3600.
        {"6 main nominations", [](Sheet& s) { s.correct(Sheet::Work, 3, 3, 6); }, 27700, 6270, 20430},
        // 31 points: 1800 an hour, back 30 %: 27000 + 1800 + 600 + 9000.
        {"9 companion visits", [](Sheet& s) { s.correct(Sheet::Work, 3, 6, 9); }, 38400, 7340, 30060},
        // 5 x 300 order back; the order points do not choose the wage.
        {"5 of item 11", [](Sheet& s) { s.correct(Sheet::Work, 3, 9, 5); }, 26200, 6120, 19080},
        {"3 of the expense item", [](Sheet& s) { s.correct(Sheet::Work, 3, 10, 3); }, 25300, 7030, 17270},
        // Fines come off the gross; the reserve is on the pay before them.
        {"fines 800 in the work sums", [](Sheet& s) { s.correct(Sheet::Work, 3, 2, 800); }, 24500, 6030, 17470},
        {"fines 800 in the pay items", [](Sheet& s) { s.correct(Sheet::Items, 3, 7, 800); }, 24500, 6030, 17470},
        {"special allowance 5000 in the work sums", [](Sheet& s) { s.correct(Sheet::Work, 3, 7, 5000); }, 30300,
         6530, 22770},
        {"special allowance 5000 in the pay items", [](Sheet& s) { s.correct(Sheet::Items, 3, 4, 5000); }, 30300,
         6530, 22770},
        {"day payments 4000", [](Sheet& s) { s.correct(Sheet::Work, 3, 8, 4000); }, 25300, 10030, 14270},
        {"basic pay 30000", [](Sheet& s) { s.correct(Sheet::Items, 3, 1, 30000); }, 32800, 6780, 25020},
        {"other deduction 1000", [](Sheet& s) { s.correct(Sheet::Deductions, 3, 3, 1000); }, 25300, 7030, 17270},
        {"no tax reserve", [](Sheet& s) { s.correct(Sheet::Deductions, 3, 4, 0); }, 25300, 3500, 20800},
        {"a guaranteed wage of 2000", [](Sheet& s) { s.setWage(2000); }, 32800, 6780, 25020},
        {"insurances 5000", [](Sheet& s) { s.setInsurances(5000); }, 25300, 6030, 15270},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        computed(false);
        k.edit(sheet);
        const Figures f = figures(3);
        EXPECT_EQ(f.gross, k.gross);
        EXPECT_EQ(f.deductions, k.deductions);
        EXPECT_EQ(f.net, k.net);
        // The month's totals beside the grids follow the cells.
        EXPECT_EQ(sheet.gross(2).v, k.gross);
        EXPECT_EQ(sheet.deductions(2).v, k.deductions + sheet.insurances());
        EXPECT_EQ(Sheet::text(sheet.net(2)), Format(k.net, QStringLiteral("###,###")));
        EXPECT_EQ(sheet.transport(2).v, 1000);
    }
}

// The figures a correction writes besides the totals: points, the wage in
// force, the per-kind tables.
TEST_F(SheetTest, WhatACorrectionWrites)
{
    computed(false);
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 3), "1500");
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 7), "11.");
    sheet.correct(Sheet::Work, 3, 6, 9);
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 5), "27");
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 7), "35.");
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 8), "17.5");
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 3), "1800");
    EXPECT_FLOAT_EQ(sheet.simeiBack[0][0], 1800);
    EXPECT_EQ(sheet.text(Sheet::Items, 3, 6), "9000");

    computed(false);
    sheet.correct(Sheet::Work, 3, 10, 3);
    EXPECT_FLOAT_EQ(sheet.itemGaku[0][1], 1500); // the expense of item 12
    EXPECT_FLOAT_EQ(sheet.itemGaku[0][0], 600);  // the back of item 11

    // A change of the fines deducted is booked to the other fines of its
    // half, whichever correction makes it: the kinds add up to the fines.
    computed(false);
    sheet.correct(Sheet::Items, 3, 7, 800);
    EXPECT_EQ(sheet.text(Sheet::Items, 3, 7), "▲800");
    EXPECT_FLOAT_EQ(sheet.bakkinBetu[0][3], 800);
    sheet.correct(Sheet::Work, 3, 2, 300);
    EXPECT_EQ(sheet.text(Sheet::Items, 3, 7), "▲300");
    EXPECT_FLOAT_EQ(sheet.bakkinBetu[0][3], 300);
    sheet.correct(Sheet::Items, 3, 7, 900);
    sheet.correct(Sheet::Work, 3, 3, 6); // the pay items again: the fines typed stay
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 7), 900);
    EXPECT_FLOAT_EQ(sheet.bakkinBetu[0][3], 900);
    sheet.correct(Sheet::Work, 3, 2, 300); // the work sums' fines: deducted again
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 7), 300);
    sheet.setWage(2000);
    EXPECT_FLOAT_EQ(sheet.bakkinBetu[0][3], 300);
    EXPECT_EQ(sheet.record(MeisaiRec{}).Bakkin[3][3], 300);
}

// Corrections one after another, as the clerk makes them: each changes
// what depends on it, and a figure typed stays in place.
TEST_F(SheetTest, AChainOfCorrections)
{
    computed(false);
    sheet.correct(Sheet::Deductions, 3, 3, 1000); // kept through every later stage
    sheet.correct(Sheet::Items, 3, 4, 5000);
    EXPECT_EQ(figures(3).net, 1000 + 30300 - 7530 - 2000);
    // Six main nominations: back 3600; the special allowance typed into the
    // pay items stays.
    sheet.correct(Sheet::Work, 3, 3, 6);
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 4), 5000);
    EXPECT_EQ(sheet.value(Sheet::Deductions, 3, 3), 1000);
    EXPECT_EQ(figures(3).gross, 32700);
    EXPECT_EQ(figures(3).deductions, 7770);
    sheet.setWage(2000); // 30000 basic
    EXPECT_EQ(figures(3).gross, 30000 + 3600 + 600 + 5000 + 1000);
    sheet.setInsurances(0);
    EXPECT_EQ(figures(3).net, 1000 + 40200 - (500 + 3000 + 1000 + 4020));
    // The work sums again: the wage set stays until the person is shown again.
    sheet.correct(Sheet::Work, 3, 6, 1);
    EXPECT_EQ(sheet.value(Sheet::Points, 3, 3), 2000);
    EXPECT_EQ(figures(3).gross, 40200);
    // The special allowance typed into the work sums is the pay item again.
    sheet.correct(Sheet::Work, 3, 7, 0);
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 4), 0);
    EXPECT_EQ(figures(3).gross, 35200);
}

// Two halves: the first half carries no dormitory and no insurance, row 3
// holds the sums.
//  First half: 8 hours, 2 main nominations, the items: 12000 + 1200 + 600 =
//   13800; expense 500, reserve 1380: 1880; net 500 + 13800 - 1880 = 12420.
//  Second half: 7 hours, a visit: 10500 + 1000 = 11500; dormitory 3000,
//   reserve 1150: 4150; net 500 + 11500 - 4150 - 2000 = 5850.
TEST_F(SheetTest, CorrectionsOfASplitMonth)
{
    computed(true);
    EXPECT_EQ((std::vector<double>{figures(1).gross, figures(1).deductions, figures(1).net}),
              (std::vector<double>{13800, 1880, 12420}));
    EXPECT_EQ((std::vector<double>{figures(2).gross, figures(2).deductions, figures(2).net}),
              (std::vector<double>{11500, 4150, 5850}));
    EXPECT_EQ(sheet.net(2).v, 18270);
    EXPECT_EQ(sheet.deductions(1).v, 6150);

    // A main nomination in the second half: back 600, reserve 1210.
    sheet.correct(Sheet::Work, 2, 3, 1);
    EXPECT_EQ(sheet.value(Sheet::Work, 3, 3), 3);
    EXPECT_EQ(sheet.value(Sheet::Items, 2, 2), 600);
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 2), 1800);
    EXPECT_EQ(figures(2).net, 500 + 12100 - 4210 - 2000);
    EXPECT_EQ(figures(1).net, 12420);
    EXPECT_EQ(sheet.net(2).v, 18810);
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 8), 25900);

    // An other deduction of the first half.
    sheet.correct(Sheet::Deductions, 1, 3, 1000);
    EXPECT_EQ(sheet.value(Sheet::Deductions, 3, 3), 1000);
    EXPECT_EQ(sheet.value(Sheet::Deductions, 3, 7), 2880 + 4210);
    EXPECT_EQ(figures(1).net, 11420);
    EXPECT_EQ(sheet.net(2).v, 17810);

    // The insurances fall on the second half alone.
    sheet.setInsurances(5000);
    EXPECT_EQ(figures(1).net, 11420);
    EXPECT_EQ(figures(2).net, 500 + 12100 - 4210 - 5000);
    EXPECT_EQ(sheet.deductions(1).v, 4210 + 5000);
    EXPECT_EQ(sheet.deductions(2).v, 2880 + 4210 + 5000);
}

// Every figure keeps its full value: a basic pay of 15.5 x 1333 = 20661.5
// shows as 20662, and the recalculation adds the full figures.
TEST_F(SheetTest, FiguresKeepTheirFullValue)
{
    setTable(0, {{30, 1333, 20, 10, 5, 1333, 15, 8, 3}});
    dayOf(20).Jikan[0] = 7.5;
    computed(false);
    EXPECT_EQ(sheet.text(Sheet::Items, 3, 1), "20662");
    EXPECT_EQ(sheet.value(Sheet::Items, 3, 1), 20661.5);
    sheet.correct(Sheet::Deductions, 3, 3, 0);
    sheet.correct(Sheet::Items, 3, 6, 1000); // the pay items added again
    EXPECT_EQ(figures(3).gross, 20661.5 + 1200 + 600 + 1000);
    EXPECT_EQ(sheet.text(Sheet::Items, 3, 8), "23462");
    EXPECT_EQ(sheet.value(Sheet::Deductions, 3, 4), 2346); // Int(23461.5 x 10 %)
    EXPECT_EQ(sheet.text(Sheet::Points, 3, 2), "15.5");
}

// The saved record shows again as saved, with the saved transport, and a
// correction on it keeps that transport.
TEST_F(SheetTest, ASavedPayslip)
{
    for (bool split : {false, true}) {
        SCOPED_TRACE(split);
        computed(split);
        sheet.correct(Sheet::Deductions, split ? 2 : 3, 3, 1000);
        const MeisaiRec rec = sheet.record(MeisaiRec{});
        EXPECT_FLOAT_EQ(rec.Koutuhi[2], 1000);
        EXPECT_DOUBLE_EQ(rec.Koumoku[3][3][3], 1000);
        EXPECT_DOUBLE_EQ(rec.Koumoku[2][3][7], 0);
        EXPECT_FLOAT_EQ(rec.OrderBack[3][0], 600);

        Sheet saved;
        Sheet::Basis b = sheet.basis();
        b.keepTransport = true;
        saved.setBasis(b);
        saved.showSaved(rec, split, 2000);
        for (int g = 0; g < 4; ++g)
            for (int row = 1; row <= 3; ++row)
                for (int c = 1; c <= saved.lastCol(Sheet::GridNo(g)); ++c) {
                    const Sheet::GridNo n = Sheet::GridNo(g);
                    EXPECT_EQ(saved.value(n, row, c), sheet.value(n, row, c)) << g << " " << row << "," << c;
                    EXPECT_EQ(saved.text(n, row, c), sheet.text(n, row, c)) << g << " " << row << "," << c;
                }
        for (int i = split ? 0 : 2; i < 3; ++i) {
            for (auto total : {&Sheet::transport, &Sheet::gross, &Sheet::deductions, &Sheet::net}) {
                EXPECT_EQ((saved.*total)(i).v, (sheet.*total)(i).v) << i;
                EXPECT_EQ(Sheet::text((saved.*total)(i)), Sheet::text((sheet.*total)(i))) << i;
            }
        }
        // Today's transport rate is not the payslip's.
        G().MeiboData[0].Koutuhi = 800;
        saved.correct(Sheet::Deductions, split ? 2 : 3, 3, 0);
        EXPECT_EQ(saved.transport(2).v, 1000);
        EXPECT_EQ(saved.net(2).v, 18270);
        G().MeiboData[0].Koutuhi = 500;
    }
}

// The minutes and counts of the fines show only where the store enters
// fines as minutes and counts. A stored option beyond 0..2 is entered as
// minutes and counts and fined by hand, by the sheet as by the pay
// computation.
TEST_F(SheetTest, FineCountsShownByTheFineInput)
{
    fine(dayOf(3).Tikoku, 1, 30);
    otherFine(dayOf(20), 1, 500);
    G().KyuKingaku[19] = 600; // per 30 minutes
    const struct {
        qint32 mode;
        QString minutes, other;
        double fines;
    } cases[] = {{0, "", "", 530}, {1, "30", "500", 1100}, {2, "30", "500", 500}, {3, "30", "500", 500}};
    for (const auto& k : cases) {
        SCOPED_TRACE(k.mode);
        G().KyuOpt[3] = k.mode;
        computed(false);
        EXPECT_EQ(sheet.text(Sheet::Points, 3, 9), k.minutes);
        EXPECT_EQ(sheet.text(Sheet::Points, 3, 12), k.other);
        EXPECT_EQ(sheet.value(Sheet::Items, 3, 7), k.fines);
    }
}

} // namespace
