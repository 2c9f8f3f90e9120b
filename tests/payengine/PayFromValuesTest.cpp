// The pay computation called with values alone: settings, order items,
// roster and days of its own, no store loaded and the shared state holding
// other settings that would change every figure if they were read.
#include "PayEngine.h"
#include "TestSupport.h"

#include <memory>
#include <vector>

namespace {

TEST(PayFromValues, ComputesWithoutALoadedStore)
{
    resetSharedState();
    // What the shared state holds must not matter: another closing day,
    // pay mode, tax reserve, points and roster.
    auto& g = G();
    g.SimeKyuyo = 15;
    g.HantukiFlag = 1;
    g.KyuKingaku[18] = 50;
    g.KyuKingaku[9] = 100;
    g.SelYear = 2001;
    g.SelMonth = 1;

    // A regular hourly table (up to 30 points: 1500 an hour), 2 points a
    // main nomination, a fixed back of 1000 a main nomination, a tax
    // reserve of 10 %, paid once a month, closing at the month's end.
    SalaryState salary;
    salary.KyuTbl0.Count = 1;
    salary.KyuTbl0.c[0][0] = 30;
    salary.KyuTbl0.c[1][0] = 1500;
    salary.KyuKingaku[9] = 2;
    salary.KyuOpt[8] = salary.KyuOpt[9] = salary.KyuOpt[10] = 1;
    salary.SimeiBack[0] = 1000;
    salary.KyuKingaku[18] = 10;
    StoreSettingsState store;
    store.SimeKyuyo = 31;
    // Two entries share ID 5: a row with that ID is the first one's.
    std::vector<MeiboRec> roster(3);
    roster[0].Id = 5;
    roster[0].Hoken[0] = 2000;
    roster[0].Ryouhi = 3000;
    roster[1].Id = 6;
    roster[2].Id = 5;
    auto shown = std::make_unique<DayBuffer>();
    auto attend = [&](int d, qint32 id, double hours, double hon) {
        NippouDay& day = (*shown)[static_cast<std::size_t>(d)];
        const auto j = static_cast<std::size_t>(day.Ninzu++);
        day.SyukkinId[j] = id;
        day.Jikan[j] = hours;
        day.Honsimei[j] = hon;
    };
    attend(3, 5, 8, 2);
    attend(20, 5, 7.5, 0);

    PayEngine engine(PayStore{pay::Rules(salary, store), roster});
    const std::vector<PayResult> all =
        engine.computeAll(PayRequest::forPerson(-1, 2027, 3, nullptr, shown.get()));
    ASSERT_EQ(all.size(), 3u);
    // 4 points: 1500 an hour. Basic 15.5 x 1500 = 23250, back 2 x 1000:
    // gross 25250; reserve 2525, dormitory 3000; insurance 2000: net 17725.
    // Column 乙 on 23250: Int(23250 x 5 %) = 1162.
    const PayResult& a = all[0];
    EXPECT_FALSE(a.halves);
    EXPECT_EQ(a.daysWorked, 2);
    EXPECT_DOUBLE_EQ(a.half[0].basicPay, 23250);
    EXPECT_DOUBLE_EQ(a.half[0].nominationBack, 2000);
    EXPECT_DOUBLE_EQ(a.gross, 25250);
    EXPECT_DOUBLE_EQ(a.half[0].deductions.taxReserve, 2525);
    EXPECT_DOUBLE_EQ(a.deductions, 5525);
    EXPECT_DOUBLE_EQ(a.net, 17725);
    EXPECT_EQ(a.taxKind, TaxKind::Otsu);
    EXPECT_DOUBLE_EQ(a.tax, 1162);
    // The second entry of ID 5 has no rows: the work is paid once.
    EXPECT_EQ(all[2].daysWorked, 0);
    EXPECT_DOUBLE_EQ(all[2].gross, 0);
    EXPECT_EQ(all[1].daysWorked, 0);
    const PayStore values{pay::Rules(salary, store), roster};
    EXPECT_TRUE(values.answersToId(0));
    EXPECT_FALSE(values.answersToId(2));
    // Nothing of the shared state was changed.
    EXPECT_EQ(G().MeiboCount, 0);
    EXPECT_EQ(G().SimeKyuyo, 15);
    resetSharedState();
}

// A whole roster is computed in parts side by side: each entry's figures
// are those of the entry computed alone, whatever the order of its rows, an
// ID shared by two entries, or an entry left out.
TEST(PayFromValues, AWholeRosterComputesAsEachEntryAlone)
{
    resetSharedState();
    SalaryState salary;
    salary.KyuTbl0.Count = 2;
    salary.KyuTbl0.c[0][0] = 10;
    salary.KyuTbl0.c[1][0] = 1200;
    salary.KyuTbl0.c[0][1] = 99999;
    salary.KyuTbl0.c[1][1] = 1700;
    salary.KyuKingaku[9] = 2;
    salary.KyuOpt[8] = salary.KyuOpt[9] = salary.KyuOpt[10] = 1;
    salary.SimeiBack[0] = 1000;
    salary.KyuKingaku[18] = 10;
    salary.HantukiFlag = 1;
    StoreSettingsState store;
    store.SimeKyuyo = 20;
    constexpr int kPeople = 700;
    std::vector<MeiboRec> roster(kPeople);
    for (int i = 0; i < kPeople; ++i) roster[static_cast<std::size_t>(i)].Id = 100 + i % 650; // the last 50 share IDs
    auto prev = std::make_unique<DayBuffer>();
    auto shown = std::make_unique<DayBuffer>();
    for (int d = 1; d <= 31; ++d)
        for (DayBuffer* b : {prev.get(), shown.get()}) {
            NippouDay& day = (*b)[static_cast<std::size_t>(d)];
            for (int a = 0; a < 200; ++a) {
                const auto j = static_cast<std::size_t>(day.Ninzu++);
                day.SyukkinId[j] = 100 + (a * 7 + d * 13) % 660; // some rows name no one, some an ID twice
                day.Jikan[j] = 3 + (a + d) % 6 * 0.25;
                day.Honsimei[j] = (a + d) % 3;
            }
        }
    PayEngine engine(PayStore{pay::Rules(salary, store), roster});
    const PayRequest common = PayRequest::forPerson(-1, 2027, 3, prev.get(), shown.get());
    const std::vector<PayResult> all = engine.computeAll(common, [](int i) { return i % 9 != 4; });
    ASSERT_EQ(all.size(), std::size_t(kPeople));
    int paid = 0;
    for (int i = 0; i < kPeople; ++i) {
        const PayResult& got = all[static_cast<std::size_t>(i)];
        if (i % 9 == 4) {
            EXPECT_EQ(got.meiboIdx, -1) << i;
            continue;
        }
        PayRequest rq = common;
        rq.meiboIdx = i;
        const PayResult alone = engine.compute(rq);
        ASSERT_EQ(got.days.size(), alone.days.size()) << i;
        for (std::size_t d = 0; d < got.days.size(); ++d) ASSERT_EQ(got.days[d].rows, alone.days[d].rows) << i;
        EXPECT_EQ(got.daysWorked, alone.daysWorked) << i;
        for (int h = 0; h < 2; ++h) {
            EXPECT_EQ(got.half[h].basicPay, alone.half[h].basicPay) << i;
            EXPECT_EQ(got.half[h].nominationBack, alone.half[h].nominationBack) << i;
        }
        EXPECT_EQ(got.gross, alone.gross) << i;
        EXPECT_EQ(got.net, alone.net) << i;
        EXPECT_EQ(got.tax, alone.tax) << i;
        if (got.gross != 0) ++paid;
    }
    EXPECT_GT(paid, 500); // the fixture pays nearly everyone
    resetSharedState();
}

} // namespace

namespace {

// Sales at the store's prices, as the monthly and daily tables and the
// performance graph count them: a row's nominations and companions, and
// each order item that has a column on the day (an expense item at its
// price below 0); an item without a column adds nothing.
TEST(PayFromValues, SalesAtPriceOfARow)
{
    SalaryState salary;
    salary.SimeiKakaku = {3000, 1500, 1000, 2000, 0};
    StoreSettingsState store;
    store.FrtCount = 3;
    store.FrtData[0].Kakaku = 5000;
    store.FrtData[1].Kakaku = -300;
    store.FrtData[2].Kakaku = 800;
    const pay::Rules rules(salary, store);
    auto day = std::make_unique<NippouDay>();
    day->Ninzu = 1;
    day->Honsimei[0] = 2;
    day->Entyou[0] = 1;
    day->Jyonai[0] = 3;
    day->Douhan[0] = 1;
    day->OrderSu[0][4] = 2; // item 0 in column 4
    day->OrderSu[0][0] = 5; // item 1 in column 0
    day->OrderSu[0][1] = 7; // no item's column
    std::array<int, pay::kItems> columns;
    columns.fill(-1);
    columns[0] = 4;
    columns[1] = 0;
    EXPECT_EQ(rules.nominationSales({2, 1, 3, 1}), 12500);
    EXPECT_EQ(rules.rowSales(*day, 0, columns), 12500 + 2 * 5000 - 5 * 300);
}

} // namespace
