// List rows from the pay computation and from confirmed payslips, the
// figures of each period, denominations and the bank-transfer rows.
#include "ItiranFixture.h"

#include "ItiranRows.h"
#include "Runtime.h"

namespace {

using Cells = std::array<double, 21>;

TEST_F(ItiranTest, SplitRowFromThePayComputationAgreesWithIt)
{
    const PayResult r = pay(0);
    ASSERT_TRUE(r.halves);
    const MeisaiGyou row = rowFromPay(r, G().MeiboData[0]);
    EXPECT_EQ(row.Namae, QStringLiteral("山田花子; ﾃｽﾄ1"));
    EXPECT_EQ(row.Suuti[1][1][1], 1);    // days of the first half
    EXPECT_EQ(row.Suuti[0][2][1], 4);    // hours of the second half
    EXPECT_EQ(row.Suuti[2][1][1], 7500); // basic pay 5 h x 1500
    EXPECT_EQ(row.Suuti[2][2][1], 6000);
    EXPECT_EQ(row.Suuti[3][2][2], 500);  // dormitory in the second half
    EXPECT_EQ(row.Suuti[3][1][2], 0);
    EXPECT_EQ(row.Suuti[2][3][8], 0);    // whole period: the halves' sum, not stored

    const double ins = pay::insuranceSum(G().MeiboData[0]);
    EXPECT_EQ(ins, 1200);
    struct Case {
        ListPeriod period;
        double basic, dorm, insurance, deductions, net;
        bool insuranceShown;
    };
    const Case cases[] = {
        {ListPeriod::First, 7500, 0, 0, 0, 7500, false},
        {ListPeriod::Second, 6000, 500, 1200, 1700, 4300, true},
        {ListPeriod::Whole, 13500, 500, 1200, 1700, 11800, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.period));
        const ItiranCells cells = itiranCells(row, c.period, ins);
        EXPECT_EQ(cells.v[3], c.basic);
        EXPECT_EQ(cells.v[10], c.basic); // gross
        EXPECT_EQ(cells.v[12], c.dorm);
        EXPECT_EQ(cells.v[17], c.insurance);
        EXPECT_EQ(cells.shown[17], c.insuranceShown);
        EXPECT_EQ(cells.v[18], c.deductions);
        EXPECT_EQ(cells.net(), c.net);
    }
    // The whole period is the payslip's net pay.
    EXPECT_EQ(itiranCells(row, ListPeriod::Whole, ins).net(), r.net);
}

TEST_F(ItiranTest, MonthlyRowCarriesTransportAndBreakdowns)
{
    auto& g = G();
    g.HantukiFlag = 0;
    g.KyuChk[12] = 1;
    g.KoutuuhiGaku = 400;
    g.MeiboData[0].Kubun[3] = 2; // needs no pick-up: paid transport
    const int item = addItem(70, 1, -300); // an expense item
    order(dayOf(3), 0, 70, 2);
    g.KyuOpt[3] = 0;
    fine(dayOf(20).Tikoku, 1, 250);
    const PayResult r = pay(0);
    ASSERT_FALSE(r.halves);
    const MeisaiGyou row = rowFromPay(r, g.MeiboData[0]);
    EXPECT_EQ(row.Suuti[2][3][1], 13500);
    EXPECT_EQ(row.Suuti[2][3][7], 250);
    EXPECT_EQ(row.Suuti[3][3][1], 600);
    EXPECT_EQ(row.Suuti[0][3][9 + item], 2);
    EXPECT_EQ(row.Suuti[2][1][1], 0); // halves stay empty
    EXPECT_EQ(row.ItemBack[1][static_cast<size_t>(item)], 600);
    EXPECT_EQ(row.ItemBack[3][static_cast<size_t>(item)], 600);
    EXPECT_EQ(row.ItemBack[2][static_cast<size_t>(item)], 0);
    EXPECT_EQ(row.Bakkin[3][0], 250);
    EXPECT_EQ(row.Koutuhi[2], 800);
    EXPECT_EQ(row.Koutuhi[0], 0);
    const ItiranCells cells = itiranCells(row, ListPeriod::Monthly, 1200);
    EXPECT_EQ(cells.transport(), 800);
    // 800 + (13500 - 250) - (600 + 500) - 1200
    EXPECT_EQ(cells.net(), 11750);
    EXPECT_EQ(cells.net(), r.net);
}

TEST_F(ItiranTest, ConfirmedRowAddsItsHalvesAndKeepsItsTransport)
{
    saveConfirmedC();
    const MeisaiGyou row = rowFromMeisai(G().MeisaiData[0], G().MeiboData[2]);
    EXPECT_TRUE(row.confirmed);
    const ItiranCells first = itiranCells(row, ListPeriod::First, 1000);
    EXPECT_FALSE(first.shown[17]);
    EXPECT_EQ(first.net(), 700 + 20000);
    const ItiranCells whole = itiranCells(row, ListPeriod::Whole, 1000);
    EXPECT_EQ(whole.v[10], 30000);
    EXPECT_EQ(whole.v[13], 1000);
    EXPECT_EQ(whole.v[18], 2000);
    EXPECT_EQ(whole.net(), 1000 + 30000 - 1000 - 1000);
}

TEST(ItiranDenominations, CountsEachKind)
{
    const std::array<qint32, 9> a = denominations(18765);
    EXPECT_EQ(a, (std::array<qint32, 9>{1, 1, 3, 1, 2, 1, 1, 1, 0}));
    EXPECT_EQ(denominations(0.5), (std::array<qint32, 9>{})); // halves to even
    // Nothing to prepare for a net of 0 or below (no note taken off).
    for (double net : {-3500.0, -9000.0, -0.4})
        EXPECT_EQ(denominations(net), (std::array<qint32, 9>{})) << net;
    EXPECT_EQ(denominations(1.5), (std::array<qint32, 9>{0, 0, 0, 0, 0, 0, 0, 0, 2}));
}

TEST_F(ItiranTest, BankRowsByBankAndBranch)
{
    auto& g = G();
    // E (index 4) at 渋谷, F (index 5) also at 新宿, G at an unknown bank.
    MeiboRec& e = addPerson(5, 0);
    e.Ginkou[0] = QStringLiteral("みずほ");
    e.Ginkou[1] = QStringLiteral("渋谷");
    MeiboRec& f = addPerson(6, 0);
    f.Ginkou = g.MeiboData[0].Ginkou;
    f.CardText[57] = QStringLiteral("7654321");
    addPerson(7, 0).Ginkou[0] = QStringLiteral("よその銀行");
    g.MeiboData[1].Ginkou = g.MeiboData[0].Ginkou; // B is paid in hand
    // F (index 5) and G have no row in the list.
    int notPaid = -1;
    const std::vector<FurikomiRow> rows =
        furikomiRows({12000, 0, 0, 0, 5000}, {true, true, false, false, true}, &notPaid);
    EXPECT_EQ(notPaid, 0);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].bank, QStringLiteral("みずほ"));
    EXPECT_EQ(rows[0].branch, QStringLiteral("渋谷"));
    EXPECT_EQ(rows[0].amount, QStringLiteral(" 5000"));
    EXPECT_EQ(rows[1].bank, QString());
    EXPECT_EQ(rows[1].branch, QStringLiteral("新宿"));
    EXPECT_EQ(rows[1].account, QStringLiteral("普通1234567 ﾔﾏﾀﾞ"));
    EXPECT_EQ(rows[1].amount, QStringLiteral(" 12000"));
}

// Every transfer employee with a row, once: a bank list holding a bank and
// branch twice, banks and branches not in the list, empty texts.
TEST_F(ItiranTest, BankRowsOfEveryTransferEmployeeWithARow)
{
    auto& g = G();
    // The fixture: A (0) みずほ 新宿, B (1) in hand, C (2) みずほ with no
    // branch, D (3) without bank texts.
    g.MeiboData[1].Ginkou = g.MeiboData[0].Ginkou;
    addPerson(5, 0).Ginkou[0] = QStringLiteral("よその銀行"); // 4
    g.MeiboData[4].Ginkou[1] = QStringLiteral("本店");
    MeiboRec& q = addPerson(6, 0);                             // 5: no row
    q.Ginkou[0] = QStringLiteral("りそな");
    q.Ginkou[1] = QStringLiteral("本店");
    addPerson(7, 0);                                           // 6: no bank texts
    addPerson(8, 0).Ginkou = g.MeiboData[4].Ginkou;            // 7
    addPerson(9, 0).Ginkou = g.MeiboData[0].Ginkou;            // 8
    g.GKBankCount = 3;
    g.GKBank[1] = QStringLiteral("みずほ"); // again, with 新宿 again
    g.GKSitenCount[1] = 1;
    g.GKSiten[1][0] = QStringLiteral("新宿");
    g.GKBank[2] = QStringLiteral("りそな");
    g.GKSitenCount[2] = 1;
    g.GKSiten[2][0] = QStringLiteral("本店");

    const std::vector<double> nets{100, 200, 300, 400, 500, 600, 700, 800, 900};
    const std::vector<bool> withRow{true, true, true, true, true, false, true, true, true};
    const std::vector<FurikomiRow> rows = furikomiRows(nets, withRow);
    const struct {
        const char *bank, *branch;
        int idx;
    } want[] = {
        {"みずほ", "新宿", 0}, {"", "", 8},                  // the bank list's order, each once
        {"みずほ", "(未登録)", 2},                           // then the rest by their own texts
        {"(未登録)", "(未登録)", 3}, {"", "", 6},
        {"よその銀行", "本店", 4}, {"", "", 7},
    };
    ASSERT_EQ(rows.size(), std::size(want));
    for (std::size_t k = 0; k < rows.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(rows[k].bank, QString::fromUtf8(want[k].bank));
        EXPECT_EQ(rows[k].branch, QString::fromUtf8(want[k].branch));
        EXPECT_EQ(rows[k].meiboIdx, want[k].idx);
        EXPECT_EQ(rows[k].amount, Str(nets[static_cast<std::size_t>(want[k].idx)]));
    }
}

// A net that rounds to 0 or below (as the denominations round it) is no
// transfer: left out of the rows and counted; a net below 0 paid in hand
// is not counted.
TEST_F(ItiranTest, BankRowsLeaveOutNetsOfZeroAndBelow)
{
    auto& g = G();
    for (qint32 id : {5, 6, 7}) addPerson(id, 0).Ginkou = g.MeiboData[0].Ginkou;
    // A -39,810; B in hand -100; C 0.5 (to even: 0); D 1.5; E 0; F -0.4; G 7,000.
    const std::vector<double> nets{-39810, -100, 0.5, 1.5, 0, -0.4, 7000};
    int notPaid = -1;
    const std::vector<FurikomiRow> rows = furikomiRows(nets, std::vector<bool>(7, true), &notPaid);
    std::vector<int> got;
    for (const FurikomiRow& r : rows) got.push_back(r.meiboIdx);
    EXPECT_EQ(got, (std::vector<int>{6, 3}));
    EXPECT_EQ(notPaid, 4);
    for (double net : nets) EXPECT_EQ(paysOut(net), (denominations(net) != std::array<qint32, 9>{})) << net;
}

} // namespace

namespace {

std::vector<int> lineIndexes(const ItiranList& list)
{
    std::vector<int> v;
    for (const ItiranLine& l : list.lines) v.push_back(l.idx);
    return v;
}

} // namespace

// Who the list holds under each pay filter, and totals that add up the
// lines shown: A and B worked, C has a confirmed payslip, D has nothing.
TEST_F(ItiranTest, BuildListsWhoIsPaidAndTotalsTheLinesShown)
{
    saveConfirmedC();
    reload();
    ItiranList list;
    list.year = year;
    list.month = month;
    list.halves = true;
    list.kikan = 2; // both halves
    const PayStore store = PayStore::of(G());
    PayEngine engine(store);
    struct Case {
        int siharai;
        std::vector<int> lines; // roster indexes, -1 the try-out row
    };
    const Case cases[] = {{0, {0, 1, 2, -1}}, {1, {0, 2}}, {2, {1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.siharai);
        list.siharai = c.siharai;
        buildItiranList(list, engine, store, prev.get(), shown.get());
        EXPECT_EQ(lineIndexes(list), c.lines);
        EXPECT_EQ(list.tryOut.has_value(), c.siharai == 0);
        for (int col = 3; col <= 20; ++col) {
            double sum = 0;
            for (const ItiranLine& l : list.lines)
                if (l.cells.shown[static_cast<std::size_t>(col)]) sum += l.cells.v[static_cast<std::size_t>(col)];
            EXPECT_DOUBLE_EQ(list.goukei[static_cast<std::size_t>(col)], col == 19 ? 0 : sum) << "column " << col;
        }
        for (const ItiranLine& l : list.lines) {
            if (l.idx < 0) continue;
            EXPECT_TRUE(list.gyou[static_cast<std::size_t>(l.idx)]);
            EXPECT_EQ(list.sasihiki[static_cast<std::size_t>(l.idx)], l.cells.net());
            EXPECT_EQ(l.computed, l.idx != 2); // C is listed as confirmed
        }
        EXPECT_FALSE(list.gyou[3]);
    }
    // Paid in hand: the notes of B's net.
    ASSERT_GT(list.lines[0].cells.net(), 0);
    EXPECT_EQ(denominationTotals(list), denominations(list.lines[0].cells.net()));
}

// Standing deductions alone (a dormitory fee, insurances) list nobody.
TEST_F(ItiranTest, BuildLeavesOutDeductionsAlone)
{
    G().MeiboData[3].Ryouhi = 500;
    G().MeiboData[3].Hoken[0] = 1000;
    reload();
    ItiranList list;
    list.year = year;
    list.month = month;
    list.halves = true;
    list.kikan = 2;
    const PayStore store = PayStore::of(G());
    PayEngine engine(store);
    buildItiranList(list, engine, store, prev.get(), shown.get());
    EXPECT_EQ(lineIndexes(list), (std::vector<int>{0, 1, -1}));
    EXPECT_EQ(list.nissu[3], 0);
    EXPECT_FALSE(list.gyou[3]);
}
