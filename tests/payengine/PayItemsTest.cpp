// Backs, allowances, deductions, transport, net pay and tax.
#include "PayFixture.h"
#include "Insurances.h"

#include "Lookups.h"

#include <cmath>

using namespace pay;

namespace {

// Tests of single rules set the shared settings, call reload so the values pass through the
// store's files, then build fresh Rules with R() and check one figure. Changing a setting without
// a reload would leave its file form untested.
class PayItemsTest : public PayTest {
protected:
    // Looks up roster index 0 at each call, so after a reload it gives the entry as read back from
    // the file. A test must add a person first.
    const MeiboRec& person() const { return G().MeiboData[0]; }
    // The rules over the store's settings as they stand.
    static Rules R() { return Rules(G(), G()); }
};

// Checks the back for nominations by pay class and settings, both as a total and split into main,
// extension and in-house.
TEST_F(PayItemsTest, NominationBack)
{
    auto& g = G();
    g.SimeiBack = {1000, 500, 300};
    // The prices to which the table's percentages apply when the back goes by points; the fixed
    // amounts above are paid per nomination as they stand.
    g.SimeiKakaku = {1000, 500, 200};
    g.BJikyuBack = 100;
    g.TokuJikyu1 = {1300, 200, 50, 0};
    g.TokuJikyu4 = {1300, 200, 50, 30};
    // Class 2 reads this table. With no rows there is no percentage to find, so its case expects
    // 0.
    g.kyuTbl(2).Count = 0;
    addPerson(5, 0);
    // 20 main, 1 extension, 2 in-house, 1 companion: 46 points; 2 days.
    struct Case {
        const char* what;
        // opt7 chooses fixed (0) or by points (1), opt9 totals (1) or the average per day (0).
        // chk9 counts companions as main nominations, and chk14 holds the person to the first row
        // while the days are below contractDays.
        int payClass, opt7, opt9, chk9, chk14, entyouJyonai, contractDays;
        double hon;
        // Taken off the points before the row is looked up: 46 - 16 = 30, which still falls in the
        // row with limit 30.
        float firstMonthPoints;
        double bjikyuBack;
        double amount;
        std::array<float, 3> perKind;
    };
    // By points, 46 is above 30 and within 50, so row 1 gives 30 % and 15 %: 20 x 1000 x 30 % =
    // 6000, 1 x 500 x 30 % = 150, 2 x 200 x 15 % = 60. Averaged over 2 days, 23 points fall in row
    // 0, whose average columns give 15 % and 8 %. With 40 main nominations the 86 points pass the
    // last limit, 80, and the last row still applies. Part-time B and the special classes multiply
    // counts by an amount of their own and use no table.
    const Case cases[] = {
        {"fixed", 0, 0, 1, 0, 0, 0, 0, 20, 0, 100, 21100, {20000, 500, 600}},
        {"fixed, companions as main", 3, 0, 1, 1, 0, 0, 0, 20, 0, 100, 22100, {21000, 500, 600}},
        {"by points, row 1", 0, 1, 1, 0, 0, 0, 0, 20, 0, 100, 6210, {6000, 150, 60}},
        {"extensions at the in-house rate", 0, 1, 1, 0, 0, 1, 0, 20, 0, 100, 6135, {6000, 75, 60}},
        {"companions as main", 0, 1, 1, 1, 0, 0, 0, 20, 0, 100, 6510, {6300, 150, 60}},
        {"averaged: 23 points", 0, 1, 0, 0, 0, 0, 0, 20, 0, 100, 3107, {3000, 75, 32}},
        {"below the contract days", 0, 1, 1, 0, 1, 0, 3, 20, 0, 100, 4140, {4000, 100, 40}},
        {"at the contract days", 0, 1, 1, 0, 1, 0, 2, 20, 0, 100, 6210, {6000, 150, 60}},
        {"first-month points: 30, the limit", 0, 1, 1, 0, 0, 0, 0, 20, 16, 100, 4140, {4000, 100, 40}},
        {"beyond the last row", 0, 1, 1, 0, 0, 0, 0, 40, 0, 100, 16280, {16000, 200, 80}},
        {"daily class table, last row", 5, 1, 1, 0, 0, 0, 0, 20, 0, 100, 12500, {12000, 300, 200}},
        {"empty table", 2, 1, 1, 0, 0, 0, 0, 20, 0, 100, 0, {0, 0, 0}},
        // The direct amounts are kept by kind too, so that the kinds add up
        // to the back on the detailed payslip.
        {"part-time B", 3, 1, 1, 0, 0, 0, 0, 20, 0, 100, 2300, {2000, 100, 200}},
        {"part-time B, companions as main", 3, 1, 1, 1, 0, 0, 0, 20, 0, 100, 2400, {2100, 100, 200}},
        {"part-time B, own back 0", 3, 1, 1, 0, 0, 0, 0, 20, 0, 0, 0, {0, 0, 0}},
        {"special 1", 10, 1, 1, 0, 0, 0, 0, 20, 0, 100, 4150, {4000, 50, 100}},
        {"special 4", 13, 1, 1, 0, 0, 0, 0, 20, 0, 100, 4110, {4000, 50, 60}},
        {"guaranteed", 20, 1, 1, 0, 0, 0, 0, 20, 0, 100, 0, {0, 0, 0}},
        {"no class", -1, 1, 1, 0, 0, 0, 0, 20, 0, 100, 0, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.KyuOpt[7] = c.opt7;
        g.KyuOpt[9] = c.opt9;
        g.KyuChk[9] = c.chk9;
        g.KyuChk[14] = c.chk14;
        g.EntyouJyonai = static_cast<qint16>(c.entyouJyonai);
        g.KyuKingaku[0] = c.contractDays;
        g.BJikyuBack = static_cast<qint32>(c.bjikyuBack);
        // The case's settings go through the files here, so the Rules built on the next line see
        // what was read back.
        reload();
        // The counts are main, extension, in-house and companion, in that order; the 2 after the
        // item counts is the days worked, used for the average and for the contract days.
        const NominationBack b = R().nominationBack({c.hon, 1, 2, 1}, ItemCounts{}, 2, c.payClass, c.firstMonthPoints, person());
        EXPECT_FLOAT_EQ(static_cast<float>(b.amount), static_cast<float>(c.amount));
        for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(b.perKind[static_cast<std::size_t>(k)], c.perKind[static_cast<std::size_t>(k)]) << k;
    }
    // Per employee: the card says fixed or by points.
    g.KyuOpt[7] = 2;
    // The cases above leave their last values in the settings, so those that matter to the
    // by-points figure are set again.
    g.KyuOpt[9] = 1;
    g.KyuChk[9] = 0;
    g.KyuKingaku[0] = 0;
    // 0 on the card means fixed and 1 by points. Both results match the first and third cases
    // above, so the card leads to the same figures as the setting for the whole store.
    g.MeiboData[0].SimeiBackHou = 0;
    reload();
    EXPECT_DOUBLE_EQ(R().nominationBack({20, 1, 2, 1}, ItemCounts{}, 2, 0, 0, person()).amount, 21100);
    g.MeiboData[0].SimeiBackHou = 1;
    reload();
    EXPECT_DOUBLE_EQ(R().nominationBack({20, 1, 2, 1}, ItemCounts{}, 2, 0, 0, person()).amount, 6210);
}

// Checks the back for order items: which items follow the points table, which pay a fixed amount,
// and which pay none but still add points.
TEST_F(PayItemsTest, OrderBack)
{
    auto& g = G();
    addPerson(5, 2);
    addItem(7, 2, 1000, 0, 2);   // variable
    addItem(8, 1, 2000, 200, 1); // fixed 200
    addItem(9, 1, 500, 30, 0);   // as the settings say: fixed 30 or 5 % of 500
    addItem(10, 3, -500, 0, 0);  // an expense
    addItem(11, 1, 0, 100, 1);   // free: no back
    addItem(12, 1, 1000, 100, 3); // unknown mode: no back
    // Fills the three parallel columns of the table from rows of limit, rate on totals and rate on
    // averages. An empty list only sets the count to 0.
    auto setOdbk = [&](std::vector<std::array<float, 3>> rows) {
        g.OdbkCount = static_cast<qint16>(rows.size());
        for (std::size_t r = 0; r < rows.size(); ++r) {
            g.OdbkPoint[r] = static_cast<qint16>(rows[r][0]);
            g.OdbkRitu[r] = rows[r][1];
            g.OdbkRituHeikin[r] = rows[r][2];
        }
    };
    const std::vector<std::array<float, 3>> table = {{10, 5, 3}, {30, 10, 6}, {50, 15, 9}};
    // Counts 5, 3, 4, 2, 1, 1: order points 5*2 + 3 + 4 + 2*3 + 1 + 1 = 25.
    ItemCounts counts{};
    // Counts go by the item's position in the item list, not by its ID: index 0 is the item with
    // ID 7.
    const float base[6] = {5, 3, 4, 2, 1, 1};
    std::copy(base, base + 6, counts.begin());
    struct Case {
        const char* what;
        // opt4 settles items whose own mode is 0: fixed (0), by points (1) or as backHou on the
        // card says (2). odbkFlag adds the nomination points to the order points, and chk15
        // applies the contract days.
        int opt4, backHou, opt10, odbkFlag, chk15, contractDays;
        float count0;
        bool emptyTable;
        double amount;
        float item0, item2;
    };
    // 25 points fall in the row with limit 30, so item 0 earns 5 x 1000 x 10 % = 500. Item 1 is
    // fixed at 3 x 200 = 600 in each case. Item 2 earns 4 x 30 = 120 fixed or 4 x 500 x 10 % = 200
    // by points. Nomination points add 3 x 2 + 1 x 3 = 9, and 34 points reach 15 %. Averaged, 25 /
    // 3 falls in the first row at 3 %. A count of 7.5 makes exactly 30 points and stays at 10 %.
    // An empty table removes only the variable back.
    const Case cases[] = {
        {"settings fixed, 10 %", 0, 0, 1, 0, 0, 0, 5, false, 500 + 600 + 120, 500, 120},
        {"settings by points", 1, 0, 1, 0, 0, 0, 5, false, 500 + 600 + 200, 500, 200},
        {"per employee, fixed", 2, 0, 1, 0, 0, 0, 5, false, 500 + 600 + 120, 500, 120},
        {"per employee, by points", 2, 1, 1, 0, 0, 0, 5, false, 500 + 600 + 200, 500, 200},
        {"nomination points added: 34", 0, 0, 1, 1, 0, 0, 5, false, 750 + 600 + 120, 750, 120},
        {"averaged: 8 points", 0, 0, 0, 0, 0, 0, 5, false, 150 + 600 + 120, 150, 120},
        {"below the contract days", 0, 0, 1, 0, 1, 4, 5, false, 250 + 600 + 120, 250, 120},
        {"at the contract days", 0, 0, 1, 0, 1, 3, 5, false, 500 + 600 + 120, 500, 120},
        {"30 points: the limit", 0, 0, 1, 0, 0, 0, 7.5, false, 750 + 600 + 120, 750, 120},
        {"beyond the last row", 0, 0, 1, 0, 0, 0, 30, false, 4500 + 600 + 120, 4500, 120},
        {"empty table", 0, 0, 1, 0, 0, 0, 5, true, 600 + 120, 0, 120},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.KyuOpt[4] = c.opt4;
        g.MeiboData[0].OrderBackHou = static_cast<qint16>(c.backHou);
        g.KyuOpt[10] = c.opt10;
        g.OdbkFlag = static_cast<qint16>(c.odbkFlag);
        g.KyuChk[15] = c.chk15;
        // The person is computed as class 2, whose contract days are held here; class 0 has its
        // own in element 0.
        g.KyuKingaku[2] = c.contractDays;
        setOdbk(c.emptyTable ? std::vector<std::array<float, 3>>{} : table);
        reload();
        counts[0] = c.count0;
        // 3 main nominations and 1 companion: 9 points when added; 3 days.
        const OrderBack b = R().orderBack({3, 0, 0, 1}, counts, 3, 2, person());
        EXPECT_FLOAT_EQ(static_cast<float>(b.amount), static_cast<float>(c.amount));
        EXPECT_FLOAT_EQ(b.perItem[0], c.item0);
        EXPECT_FLOAT_EQ(b.perItem[1], 600);
        EXPECT_FLOAT_EQ(b.perItem[2], c.item2);
        // The expense, the free item and the item of unknown mode earn nothing, though their 2 x 3
        // + 1 + 1 points are part of the 25.
        for (int i = 3; i < 6; ++i) EXPECT_EQ(b.perItem[static_cast<std::size_t>(i)], 0) << i;
    }
    // The expenses of the negative-price items: 2 x 500.
    const Expenses e = R().expenses(counts);
    // The negative price comes out as a positive expense, and items with a price above 0 add
    // nothing to it.
    EXPECT_DOUBLE_EQ(e.amount, 1000);
    EXPECT_FLOAT_EQ(e.perItem[3], 1000);
    EXPECT_FLOAT_EQ(e.perItem[0], 0);
}

TEST_F(PayItemsTest, Allowances)
{
    auto& g = G();
    addPerson(5, 0);
    g.KyuKingaku[5] = 3;
    g.KyuKingaku[6] = 1000;
    g.KyuKingaku[7] = 1500;
    struct Companion {
        int chk1;
        double t, n, amount;
    };
    // With a threshold of 3 and 5 companions, chk1 off pays 3 x 1000 + 2 x 1500 = 6000, and chk1
    // on pays all 5 at 1500. Exactly 3 still earn the lower rate. A threshold of 0 means there is
    // none, so the lower rate holds throughout.
    const Companion companions[] = {
        {0, 3, 5, 6000}, {1, 3, 5, 7500}, {0, 3, 3, 3000}, {1, 3, 3, 3000}, {0, 0, 5, 5000}, {1, 0, 5, 5000}, {0, 3, 0, 0},
    };
    for (const Companion& c : companions) {
        SCOPED_TRACE(QString("chk1 %1 T %2 n %3").arg(c.chk1).arg(c.t).arg(c.n).toStdString());
        g.KyuChk[1] = c.chk1;
        g.KyuKingaku[5] = c.t;
        reload();
        EXPECT_DOUBLE_EQ(R().companionAllowance(c.n), c.amount);
    }

    g.KyuKingaku[0] = 10;
    g.KyuKingaku[2] = 4;
    g.KyuKingaku[16] = 100;
    g.KyuKingaku[17] = 20000;
    g.KyuChk[2] = 1;
    g.KyuChk[4] = 0;
    g.KyuChk[7] = 1;
    struct Kaikin {
        int flag, payClass, opt2;
        double days, amount;
    };
    // opt2 chooses between an amount per hour (0) and a fixed allowance (1). The last case passes
    // with 4 days because its group has 4 contract days, where class 0 needs 10.
    const Kaikin kaikin[] = {
        {1, 0, 0, 10, 5250},  // 52.5 hours x 100
        {1, 0, 0, 9, 0},      // below the contract days
        {0, 0, 0, 10, 0},     // not a target
        {1, 0, 1, 10, 20000}, // fixed allowance
        {1, 2, 1, 10, 0},     // part-time: not offered
        {1, 20, 1, 4, 20000}, // guaranteed class, group 2
    };
    for (const Kaikin& k : kaikin) {
        SCOPED_TRACE(QString("flag %1 class %2 days %3").arg(k.flag).arg(k.payClass).arg(k.days).toStdString());
        g.KyuOpt[2] = k.opt2;
        reload();
        EXPECT_DOUBLE_EQ(R().perfectAttendance(k.flag, k.payClass, k.days, 52.5), k.amount);
        // Offered whatever the days: below the contract days it is computed as 0.
        EXPECT_EQ(R().perfectAttendanceOffered(k.flag, k.payClass), k.flag == 1 && k.payClass != 2);
    }
}

TEST_F(PayItemsTest, ReserveAndCommonFee)
{
    auto& g = G();
    addPerson(5, 0);
    g.KyuKingaku[18] = 10;
    for (int d : {0, 1, 2}) {
        g.KyuOpt[6] = d;
        reload();
        // 10 % of 127,456 is 12745.6, cut down to whole yen, tens or hundreds as KyuOpt[6] is 0, 1
        // or 2.
        const double expected[] = {12745, 12740, 12700};
        EXPECT_DOUBLE_EQ(R().taxReserve(123456, 4000), expected[d]) << d; // base 127,456
        // The second argument is the fines, added back to the pay. A base of -2000 here, and of
        // exactly 0 below, gives no reserve instead of a negative one.
        EXPECT_DOUBLE_EQ(R().taxReserve(-5000, 3000), 0);
        EXPECT_DOUBLE_EQ(R().taxReserve(-3000, 3000), 0);
    }
    // Reserve on the pay before fines, percentage fee after them.
    g.KyuOpt[6] = 0;
    g.KyuKingaku[25] = 5;
    g.KyuKingaku[8] = 0;
    reload();
    // The base is 900 + 100 = 1000, so the reserve is 100, while the fee takes 5 % of the 900 left
    // after fines.
    EXPECT_DOUBLE_EQ(R().taxReserve(900, 100), 100);
    EXPECT_DOUBLE_EQ(R().commonFee({}, ItemCounts{}, 20, 900), 45);

    struct Case {
        const char* what;
        double waiver, hon; // points: hon x 2
        int kotei;
        double gross, fee;
    };
    // Points that reach the threshold waive the fee, so 20 against 20 pays nothing and 20 against
    // 21 pays 5 %. A threshold of 0 switches the waiver off; otherwise any points at all would
    // reach it. The fee per day is 16 x 20 days = 320 and does not depend on the gross. A negative
    // gross gives 0, not a negative fee.
    const Case cases[] = {
        {"no waiver threshold", 0, 10, 0, 100000, 5000},
        {"points equal the threshold", 20, 10, 0, 100000, 0},
        {"points below", 21, 10, 0, 100000, 5000},
        {"points above", 19, 10, 0, 100000, 0},
        {"per day", 0, 0, 1, 100000, 320},
        {"negative gross", 0, 0, 0, -1234, 0},
    };
    g.KyouekiGaku = 16;
    g.KyuOpt[6] = 2;
    g.KyuKingaku[25] = 5;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g.KyuKingaku[8] = c.waiver;
        g.KyouekiKotei = static_cast<qint16>(c.kotei);
        reload();
        EXPECT_DOUBLE_EQ(R().commonFee({c.hon, 0, 0, 0}, ItemCounts{}, 20, c.gross), c.fee);
    }
}

TEST_F(PayItemsTest, TransportAndHostessRule)
{
    auto& g = G();
    MeiboRec& p = addPerson(5, 0);
    // This amount has an exact float form, so 12 days of it can be compared as doubles without a
    // rounding difference.
    p.Koutuhi = 800.5f;
    struct Case {
        int kubun, chk12;
        double own, perDay;
    };
    // Transport is paid only with Kubun[3] at 2 and KyuChk[12] on. The store's amount per day goes
    // first, and the person's own 800.5 counts when the store's is 0.
    const Case cases[] = {{2, 1, 1000, 1000}, {2, 1, 0, 800.5}, {1, 1, 1000, 0}, {0, 1, 1000, 0}, {2, 0, 1000, 0}};
    for (const Case& c : cases) {
        g.MeiboData[0].Kubun[3] = c.kubun;
        g.KyuChk[12] = c.chk12;
        g.KoutuuhiGaku = c.own;
        reload();
        EXPECT_DOUBLE_EQ(R().transport(12, person()), 12 * c.perDay) << c.kubun << c.chk12 << c.own;
    }
    // (200000 - 20000 - 10 x 5000) x 10 % = 13000. At 40 days the allowance exceeds the pay and
    // the tax stops at 0. The last line shows the cut to whole yen: 10000.5 becomes 10000.
    EXPECT_DOUBLE_EQ(hostessTax(200000, 20000, 10), 13000);
    EXPECT_DOUBLE_EQ(hostessTax(300000, 20000, 10), 23000);
    EXPECT_DOUBLE_EQ(hostessTax(200000, 20000, 40), 0);
    EXPECT_DOUBLE_EQ(hostessTax(100005, 0, 0), 10000);
}

// The insurances count as the card shows them, in whole yen, each on its
// own (an amount an earlier version stored with a fraction included; one
// that is not finite counts 0): the figure every window deducts.
TEST_F(PayItemsTest, InsurancesCountInWholeYen)
{
    // Halves round away from zero, so 5000.5 gives 5001 and, below, -2.5 gives -3.
    EXPECT_EQ(pay::insuranceAmount(5000.5), 5001);
    EXPECT_EQ(pay::insuranceAmount(0.4), 0);
    EXPECT_EQ(pay::insuranceAmount(-2.5), -3);
    const double hoken[] = {5000.5, 12000.5, 0.4, std::nan(""), 7.5}; // the fifth is no insurance
    // Rounding before adding matters: 5001 + 12001 is 17002, while the raw sum would be 17001.
    // Only the first four elements are added, so the 7.5 is left out.
    EXPECT_EQ(pay::insuranceSum(hoken), 5001 + 12001);
    MeiboRec& p = addPerson(5, 0);
    p.Hoken[0] = 5000.5;
    p.Hoken[3] = 999.5;
    EXPECT_EQ(pay::insuranceSum(p), 5001 + 1000);
}

// A payslip deducts the insurances it was saved with, whatever the roster
// holds since; one saved before they were kept with it, or none saved, the
// roster's as they stand. The computation takes them as values.
TEST_F(PayItemsTest, APayslipDeductsTheInsurancesItWasSavedWith)
{
    MeiboRec& p = addPerson(5, 0);
    p.Hoken = {5500, 9000, 0, 500.5};
    const pay::Insurances roster{5500, 9000, 0, 501};
    MeisaiRec older; // saved before the insurances were kept: none held
    MeisaiRec saved;
    // The count marks the slip as holding insurances. Without it, as in the older record, the
    // roster's amounts are used.
    saved.HokenCount = 4;
    saved.Hoken = {5000, 9000, 1000.5, 0};
    EXPECT_EQ(pay::slipInsurances(nullptr, p), roster);
    EXPECT_EQ(pay::slipInsurances(&older, p), roster);
    // Saved amounts are rounded like the roster's: 1000.5 becomes 1001.
    EXPECT_EQ(pay::slipInsurances(&saved, p), (pay::Insurances{5000, 9000, 1001, 0}));

    const PayResult fromRoster = pay(0);
    EXPECT_EQ(fromRoster.hoken, roster);
    EXPECT_EQ(fromRoster.insurances, 5500 + 9000 + 501);
    // The tweak runs after the request is filled for the person and before the computation, so
    // these amounts replace the roster's for this call only.
    const PayResult given = pay(0, [&](PayRequest& rq) { rq.insurances = pay::slipInsurances(&saved, p); });
    EXPECT_EQ(given.insurances, 5000 + 9000 + 1001);
    EXPECT_EQ(given.net, fromRoster.net + (5500 + 9000 + 501) - (5000 + 9000 + 1001));
}

// A whole split-month payslip, figured by hand:
//   day 2: 8 h, 2 main, 1 companion, day payment 3000; day 16: 6 h, 1 main;
//   other fine 1000 on day 16. Wage row 0 (1500), fixed backs, companion 500,
//   reserve 10 %, common fee 5 % (no waiver), transport 1000 a day,
//   dormitory 20000, insurances 30000.
class WholePayslip : public PayItemsTest {
protected:
    void SetUp() override
    {
        // Must come first: it creates the store, the wage table and the empty month buffers into
        // which the rows below are written.
        PayItemsTest::SetUp();
        auto& g = G();
        g.KyuOpt[7] = 0;
        g.SimeiBack = {1000, 500, 300};
        g.KyuKingaku[6] = 500;
        g.KyuKingaku[18] = 10;
        g.KyuKingaku[25] = 5;
        g.KyuChk[12] = 1;
        g.KoutuuhiGaku = 1000;
        MeiboRec& p = addPerson(5, 0);
        // Together with KyuChk[12] above this turns on transport; either one alone would pay none.
        p.Kubun[3] = 2;
        p.Ryouhi = 20000;
        p.Hoken[0] = 10000;
        p.Hoken[1] = 15000;
        p.Hoken[3] = 5000;
        attend(dayOf(2), 5, 8, 2, 0, 0, 1, 3000);
        attend(dayOf(16), 5, 6, 1);
        otherFine(dayOf(16), 5, 1000);
    }
};

TEST_F(WholePayslip, SplitMonth)
{
    // The halves split between day 15 and day 16, so each half holds one working day.
    const PayResult r = pay(0, [](PayRequest& rq) { rq.halves = 1; });
    const HalfPay& a = r.half[0];
    const HalfPay& b = r.half[1];
    EXPECT_DOUBLE_EQ(a.basicPay, 12000);
    EXPECT_DOUBLE_EQ(a.nominationBack, 2000);
    EXPECT_DOUBLE_EQ(a.companionAllowance, 500);
    // 12000 + 2000 + 500. The 7 points stay within the first row's 30, hence 1500 an hour.
    EXPECT_DOUBLE_EQ(a.gross, 14500);
    EXPECT_DOUBLE_EQ(a.deductions.taxReserve, 1450);
    EXPECT_DOUBLE_EQ(a.deductions.dayPayments, 3000);
    EXPECT_DOUBLE_EQ(a.deductions.commonFee, 725);
    // Dormitory and insurances fall on the second half alone.
    EXPECT_DOUBLE_EQ(a.deductions.dormitory, 0);
    EXPECT_DOUBLE_EQ(a.deductions.total(), 5175);
    EXPECT_DOUBLE_EQ(a.transport, 1000);
    // 14500 gross + 1000 transport - 5175 deductions.
    EXPECT_DOUBLE_EQ(a.net, 10325);

    EXPECT_DOUBLE_EQ(b.basicPay, 9000);
    EXPECT_DOUBLE_EQ(b.fines, 1000);
    // 9000 basic + 1000 back - 1000 fine. Fines lower the gross and are not among the deductions,
    // so they are not taken twice.
    EXPECT_DOUBLE_EQ(b.gross, 9000);
    EXPECT_DOUBLE_EQ(b.deductions.taxReserve, 1000); // on the pay before fines
    EXPECT_DOUBLE_EQ(b.deductions.commonFee, 450);   // on the gross after fines
    EXPECT_DOUBLE_EQ(b.deductions.dormitory, 20000);
    EXPECT_DOUBLE_EQ(b.insurances, 30000);
    EXPECT_DOUBLE_EQ(b.net, 1000 + 9000 - 21450 - 30000);

    EXPECT_DOUBLE_EQ(r.gross, 23500);
    EXPECT_DOUBLE_EQ(r.deductions, 26625);
    EXPECT_DOUBLE_EQ(r.transport, 2000);
    EXPECT_DOUBLE_EQ(r.net, -31125);
    EXPECT_EQ(r.daysWorked, 2);
    // Taxable pay below 0: column 乙 gives 0, not a negative tax.
    EXPECT_EQ(r.taxKind, TaxKind::Otsu);
    // 23500 gross - 30000 insurances; transport is not part of the taxable pay.
    EXPECT_FLOAT_EQ(r.taxable, -6500);
    EXPECT_DOUBLE_EQ(r.tax, 0);
}

TEST_F(WholePayslip, MonthlyAndFreeRangeAgree)
{
    const PayResult m = pay(0, [](PayRequest& rq) { rq.halves = 0; });
    const HalfPay& a = m.half[0];
    EXPECT_DOUBLE_EQ(a.basicPay, 21000);
    EXPECT_DOUBLE_EQ(a.nominationBack, 3000);
    EXPECT_DOUBLE_EQ(a.gross, 23500);
    // 10 % of 24500, the gross with the fine of 1000 added back. It equals the two halves' 1450 +
    // 1000, as no rounding or change of wage row comes between them.
    EXPECT_DOUBLE_EQ(a.deductions.taxReserve, 2450);
    EXPECT_DOUBLE_EQ(a.deductions.commonFee, 1175);
    EXPECT_DOUBLE_EQ(a.deductions.total(), 26625);
    EXPECT_DOUBLE_EQ(m.net, -31125);
    // An unsplit month is kept whole in the first half, and the second stays empty.
    EXPECT_EQ(m.half[1].sums.Nissu, 0);

    // A free range covering the same days must give the monthly figures.
    const PayResult f = pay(0, [](PayRequest& rq) {
        rq.rangeFrom = QDate(2027, 3, 1);
        rq.rangeTo = QDate(2027, 3, 31);
    });
    EXPECT_DOUBLE_EQ(f.gross, m.gross);
    EXPECT_DOUBLE_EQ(f.deductions, m.deductions);
    EXPECT_DOUBLE_EQ(f.net, m.net);
    EXPECT_DOUBLE_EQ(f.half[0].basicPay, a.basicPay);

    // Hostess taxation: 10 % of the pay less insurances and 5000 a day, never below 0.
    const PayResult h = pay(0, [](PayRequest& rq) {
        rq.halves = 0;
        rq.hostessKazei = 1;
        // With the roster's 30000 of insurances the base would fall below 0, as h2 shows, so they
        // are set to 0 here to leave an amount to tax.
        rq.insurances = std::array<double, 4>{0, 0, 0, 0};
    });
    EXPECT_EQ(h.taxKind, TaxKind::Hostess);
    EXPECT_DOUBLE_EQ(h.tax, 1350); // (23500 - 10000) / 10
    const PayResult h2 = pay(0, [](PayRequest& rq) { rq.hostessKazei = 1; });
    EXPECT_DOUBLE_EQ(h2.tax, 0);
    // Column 甲 on 300,000 of taxable pay with two dependants.
    const PayResult k = pay(0, [](PayRequest& rq) {
        rq.fuyouSinkoku = 1;
        rq.fuyouSu = 2;
        // A negative insurance lifts the taxable pay without changing the work: 23500 + 276500 =
        // 300000.
        rq.insurances = std::array<double, 4>{-276500, 0, 0, 0};
    });
    EXPECT_EQ(k.taxKind, TaxKind::Kou);
    EXPECT_DOUBLE_EQ(k.tax, 8000);
}

TEST_F(WholePayslip, AllEmployeesAtOnce)
{
    addPerson(6, 3);
    addPerson(5, 0); // the same ID again: the rows of ID 5 are the first entry's
    attend(dayOf(4), 6, 5);
    // Called directly because this test builds its own engine and does not go through pay, which
    // would reload by itself.
    reload();
    const PayStore store = PayStore::of(G());
    // A lookup by ID gives the first entry that has it, and -1 when none does.
    EXPECT_EQ(store.rosterIndexOf(5), 0);
    EXPECT_EQ(store.rosterIndexOf(6), 1);
    EXPECT_EQ(store.rosterIndexOf(99), -1);
    PayEngine engine(store);
    // The index -1 names no one: computeAll goes through the roster itself and returns one result
    // per entry, in roster order.
    PayRequest rq = PayRequest::forPerson(-1, year, month, prev.get(), shown.get());
    rq.halves = 1;
    const std::vector<PayResult> all = engine.computeAll(rq);
    ASSERT_EQ(all.size(), 3u);
    EXPECT_DOUBLE_EQ(all[0].gross, 23500);
    EXPECT_EQ(all[1].half[0].sums.Nissu, 1);
    EXPECT_DOUBLE_EQ(all[2].gross, 0); // paid once, to the first entry
}

} // namespace
