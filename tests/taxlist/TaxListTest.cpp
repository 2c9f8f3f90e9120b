// The income-tax list's computation: span, computed and saved months,
// try-out fees and totals.
#include "TaxListTestUtil.h"
#include "CsvReader.h"
#include "TaxListOutputs.h"

#include <QFileInfo>

namespace {

TEST(TaxSpanTest, MonthsAndLabel)
{
    using V = std::vector<std::pair<int, int>>;
    EXPECT_EQ(spanMonths({2007, 12, 2008, 2}), (V{{2007, 12}, {2008, 1}, {2008, 2}}));
    EXPECT_EQ(spanMonths({2008, 5, 2008, 4}).size(), 0u);
    EXPECT_EQ(spanMonths({2008, 1, 2007, 12}).size(), 0u);
    EXPECT_EQ(spanMonths({2006, 1, 2008, 12}).size(), 36u);
    EXPECT_EQ(spanLabel({2008, 1, 2008, 12}, 31),
              QString::fromUtf8(" 2008年 1月1日～ 2008年 12月末日の所得一覧です"));
    EXPECT_EQ(spanLabel({2008, 1, 2008, 12}, 20),
              QString::fromUtf8(" 2007年 12月 21日～ 2008年 12月 20日の所得一覧です"));
    // Closing days 29 and 30 around February name days the months have.
    EXPECT_EQ(spanLabel({2023, 3, 2024, 2}, 30),
              QString::fromUtf8(" 2023年 3月 1日～ 2024年 2月 29日の所得一覧です"));
    EXPECT_EQ(spanLabel({2027, 3, 2027, 3}, 29),
              QString::fromUtf8(" 2027年 3月 1日～ 2027年 3月 29日の所得一覧です"));
    EXPECT_EQ(spanLabel({2023, 2, 2023, 2}, 29),
              QString::fromUtf8(" 2023年 1月 30日～ 2023年 2月 28日の所得一覧です"));
}

// A computed month is the pay computation's: pay after fines, the reserve
// of the payslip, the tax by the hostess rule.
TEST_F(TaxTest, ComputedMonthTakesTheEnginesFigures)
{
    MeiboRec& a = addPerson(1, 0);
    a.HostessKazei = 1;
    a.Hoken[0] = 6000;
    a.Hoken[3] = 4000;
    addPerson(2, 0).FuyouSinkoku = 1;
    twentyDays(1);
    fine(dayOf(3).Tikoku, 1, 1000); // an amount (KyuOpt(3) = 0)
    for (int d = 1; d <= 10; ++d) attend(dayOf(d), 2, 8, 1);
    reload();

    const TaxList l = computeSpan({2027, 3, 2027, 3});
    // 120 h x 1,500 = 180,000, less the fine 1,000.
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 179000);
    EXPECT_DOUBLE_EQ(l.Jyunbi[0], 18000); // on the pay before fines
    EXPECT_DOUBLE_EQ(l.Syotoku[0], 6900); // (179,000 - 10,000 - 20 x 5,000) / 10

    const PayResult r = pay(1);
    double reserve = r.half[0].deductions.taxReserve + r.half[1].deductions.taxReserve;
    EXPECT_DOUBLE_EQ(l.Sikyu[1], r.gross);
    EXPECT_DOUBLE_EQ(l.Jyunbi[1], reserve);
    EXPECT_DOUBLE_EQ(l.Syotoku[1], r.tax);
    EXPECT_GT(l.Syotoku[1], 0);
    EXPECT_DOUBLE_EQ(l.Goukei[2], l.Sikyu[0] + l.Sikyu[1]);
    EXPECT_DOUBLE_EQ(l.Goukei[4], l.Syotoku[0] + l.Syotoku[1]);
    EXPECT_TRUE(l.computed[0]);
}

// A declaration flag other than 0 and 1 (left by an earlier version) is no
// declaration, for the list's cells and its dependants as for the tax the
// pay computation takes.
TEST_F(TaxTest, TheDeclarationIsReadAsThePayComputationReadsIt)
{
    MeiboRec& a = addPerson(1, 0);
    a.FuyouSinkoku = 2;
    a.FuyouSu = 3;
    for (int d = 1; d <= 10; ++d) attend(dayOf(d), 1, 8, 1);
    reload();
    const TaxList l = computeSpan({2027, 3, 2027, 3});
    const PayResult r = pay(0);
    EXPECT_EQ(r.taxKind, TaxKind::Otsu);
    EXPECT_DOUBLE_EQ(l.Syotoku[0], r.tax);
    EXPECT_EQ(declarationOf(G().MeiboData[0]), TaxDeclaration::None);
    const std::vector<TaxListLine> lines = taxListLines(l);
    EXPECT_EQ(lines[0].declaration, TaxDeclaration::None);
    EXPECT_EQ(lines[0].dependants, 0);
}

// Two halves: the reserve is each half's own, as the payslip takes it.
TEST_F(TaxTest, SplitMonthReserveIsThePayslips)
{
    auto& g = G();
    g.HantukiFlag = 1;
    g.KyuOpt[6] = 2; // cut to hundreds
    addPerson(1, 0);
    attend(dayOf(1), 1, 6.5);  // 9,750 in the first half
    attend(dayOf(20), 1, 6.5); // 9,750 in the second
    reload();
    const TaxList l = computeSpan({2027, 3, 2027, 3});
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 19500);
    EXPECT_DOUBLE_EQ(l.Jyunbi[0], 1800); // 900 + 900 (one cut on 19,500 would give 1,900)
}

TEST_F(TaxTest, SavedMonthsTakeThePayslipsFigures)
{
    auto& g = G();
    MeiboRec& a = addPerson(1, 0);
    a.HostessKazei = 1;
    a.FuyouSinkoku = 1; // the hostess rule still applies
    a.Hoken[0] = 20000;
    MeiboRec& b = addPerson(2, 0);
    b.FuyouSinkoku = 1;
    b.FuyouSu = 2;
    addPerson(3, 0);
    twentyDays(1); // a saved month is never computed
    reload();
    MeisaiRec ra, rb;
    confirm(ra, 1, {0, 100000, 200000, 999999}, {0, 10000, 20000, 99999}, {0, 10, 10, 99});
    confirm(rb, 2, {0, 1, 1, 300000}, {0, 1, 1, 30000}, {0, 1, 1, 20});
    writeMeisai(2027, 3, {ra, rb});

    // Two halves: periods 1 and 2.
    g.HantukiFlag = 1;
    TaxList l = computeSpan({2027, 3, 2027, 3});
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 300000);
    EXPECT_DOUBLE_EQ(l.Jyunbi[0], 30000);
    EXPECT_DOUBLE_EQ(l.Syotoku[0], 18000); // (300,000 - 20,000 - 20 x 5,000) / 10
    EXPECT_DOUBLE_EQ(l.Sikyu[2], 0);       // no report, no payslip

    // Monthly pay: the whole period only.
    g.HantukiFlag = 0;
    l = computeSpan({2027, 3, 2027, 3});
    EXPECT_DOUBLE_EQ(l.Sikyu[1], 300000);
    EXPECT_DOUBLE_EQ(l.Jyunbi[1], 30000);
    EXPECT_DOUBLE_EQ(l.Syotoku[1], 8000); // column 甲, two dependants
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 999999);

    // Roster totals as listed: the hostess rule counts neither a
    // declaration nor dependants.
    a.FuyouSu = 1;
    l = computeSpan({2027, 3, 2027, 3});
    EXPECT_DOUBLE_EQ(l.Goukei[5], 1);
    EXPECT_DOUBLE_EQ(l.Goukei[6], 2);
    EXPECT_DOUBLE_EQ(l.Goukei[7], 20000);
}

// A halves flag other than 0 and 1 (left by an earlier version, or a file
// edited by hand) pays in halves, as the payslip and the pay computation
// read it: a saved month gives its two halves, not its whole-period figures.
TEST_F(TaxTest, AStorePaysInHalvesAsThePayslipReadsTheFlag)
{
    auto& g = G();
    addPerson(1, 0);
    twentyDays(1);
    reload();
    MeisaiRec r;
    confirm(r, 1, {0, 100000, 200000, 999999}, {0, 10000, 20000, 99999}, {0, 10, 10, 99});
    writeMeisai(2027, 3, {r});
    g.HantukiFlag = 2;
    EXPECT_TRUE(pay(0).halves);
    const TaxList l = computeSpan({2027, 3, 2027, 3});
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 300000);
    EXPECT_DOUBLE_EQ(l.Jyunbi[0], 30000);
}

TEST_F(TaxTest, SpanSumsMonthsAndTryOutFees)
{
    addPerson(1, 0);
    attend(dayOf(2027, 2, 10), 1, 2); // February: 3,000
    attend(dayOf(5), 1, 4);           // March: 6,000
    tryOut(dayOf(2027, 2, 1), {{10000, 9000}, {10000, 9000}, {10000, 9000}});
    tryOut(dayOf(31), {{12345, 12000}});
    reload();

    const TaxList l = computeSpan({2027, 2, 2027, 3});
    EXPECT_EQ(l.months, 2);
    EXPECT_DOUBLE_EQ(l.Sikyu[0], 9000);
    EXPECT_DOUBLE_EQ(l.Sikyu[1], 42345);
    EXPECT_DOUBLE_EQ(l.Jyunbi[1], 3345);
    EXPECT_DOUBLE_EQ(l.Syotoku[1], 1500 + 734.5); // each month taxed by itself

    // A span that ends before it starts computes nothing.
    const TaxList none = computeSpan({2027, 3, 2027, 2});
    EXPECT_EQ(none.months, 0);
    EXPECT_DOUBLE_EQ(none.Goukei[2], 0);
    EXPECT_FALSE(none.computed[0]);
}

} // namespace

// Names holding a quote, a comma or a line break stay one field each: a
// spreadsheet reads every listed line and the totals line whole.
TEST_F(TaxTest, CsvFieldsWithQuotesCommasAndLineBreaksKeepTheirRows)
{
    const QStringList names = {"\"ママ", "A,B", "上\r\n下"};
    G().MeiboCount = 3;
    for (int i = 0; i < 3; ++i) G().MeiboData[static_cast<std::size_t>(i)].TennaiMei = names[i];
    TaxList list;
    list.reset(3);
    list.Sikyu = {1000, 2000, 3000, 0};
    list.Goukei[2] = 6000;
    const QString title = "2027年1月　～2027年3月　\"本店\", 2号";
    const auto rows = readCsvRows(taxListCsv(list, title));
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 1 + 1 + 3 + 1);
    EXPECT_EQ((*rows)[0], QStringList{title});
    for (int i = 0; i < 3; ++i) {
        const QStringList& r = (*rows)[2 + i];
        ASSERT_EQ(r.size(), 10) << i;
        EXPECT_EQ(r[0], names[i]);
        EXPECT_EQ(r[1], QString::number(1000 * (i + 1)));
    }
    EXPECT_EQ((*rows)[5].mid(0, 2), (QStringList{"合計", "6000"}));
    EXPECT_EQ((*rows)[5].size(), 10);
}

namespace {

// What a writer of the shared month would save of it: its bytes in a
// scratch file.
QByteArray sharedMonthBytes(bool (*writer)(const QString&), const QString& scratch)
{
    EXPECT_TRUE(writer(scratch));
    return readBytes(scratch);
}

} // namespace

// The computation over a span works in buffers of its own: the shared
// selected month (its days, payslips, counts, month values, the names of
// the month read) is as it was before, unsaved changes
// included, and is never read or written by it.
TEST_F(TaxTest, AComputationLeavesTheSharedMonthAsItFoundIt)
{
    addPerson(1, 0);
    addPerson(2, 0);
    twentyDays(1);
    attend(dayOf(2027, 2, 10), 2, 4);
    reload();
    MeisaiRec r;
    confirm(r, 2, {0, 0, 0, 150000}, {0, 0, 0, 15000}, {0, 0, 0, 10});
    writeMeisai(2027, 2, {r});
    const TaxList fromFiles = computeSpan({2027, 1, 2027, 12});

    // Another window's month in the shared state: March as read, with an
    // edit not saved, and a payslip of its own.
    auto& g = G();
    ASSERT_EQ(yomiNippou(monthFile(storeFolder(0).value(), "", 2027, 3, ".dat")), ReadStatus::Ok);
    g.NippouData[5].Jikan[0] = 11;
    g.NippouJikyu = 1234;
    g.NippouKoteihi = 56;
    MeisaiRec own;
    confirm(own, 1, {0, 0, 0, 999999}, {0, 0, 0, 1}, {0, 0, 0, 1});
    clearMeisaiData();
    g.MeisaiData[0] = own;
    g.MeisaiCount = 1;
    g.SelYear = g.YomiYear = 2027;
    g.SelMonth = g.YomiMonth = 3;
    g.YomiErr = 0;

    const QString scratch = drive.path() + "/vorndal/scratch"; // record files are written in the data folder
    const QByteArray days = sharedMonthBytes(hozonNippou, scratch);
    const QByteArray payslips = sharedMonthBytes(hozonMeisai, scratch);
    const NippouDay* const daysAt = &g.NippouData[1];
    const MeisaiRec* const payslipsAt = &g.MeisaiData[0];

    TaxListComputer c;
    const TaxList l = c.compute({2027, 1, 2027, 12}, storeFolder(0).value());
    EXPECT_EQ(l.months, 12);
    EXPECT_EQ(l.Sikyu, fromFiles.Sikyu); // from the files, not the shared month
    EXPECT_EQ(l.Syotoku, fromFiles.Syotoku);

    EXPECT_EQ(g.SelYear, 2027);
    EXPECT_EQ(g.SelMonth, 3);
    EXPECT_EQ(g.YomiYear, 2027);
    EXPECT_EQ(g.YomiMonth, 3);
    EXPECT_EQ(g.YomiErr, 0);
    EXPECT_EQ(g.NippouJikyu, 1234);
    EXPECT_EQ(g.NippouKoteihi, 56);
    EXPECT_EQ(g.MeisaiCount, 1);
    EXPECT_EQ(&g.NippouData[1], daysAt);
    EXPECT_EQ(&g.MeisaiData[0], payslipsAt);
    EXPECT_EQ(g.NippouData[5].Jikan[0], 11);
    EXPECT_EQ(sharedMonthBytes(hozonNippou, scratch), days);
    EXPECT_EQ(sharedMonthBytes(hozonMeisai, scratch), payslips);
    EXPECT_FALSE(QFileInfo::exists(storeFolder(0).value() + "somewhere.dat"));
}
