// The journal's tax rule, its closing period with the caption, the period
// totals over two month buffers and the shown day's rows, and the shown day
// as the window edits and saves it.
#include "JournalDay.h"
#include "JournalPeriod.h"
#include "JournalTax.h"
#include "JournalTotals.h"
#include "TestSupport.h"

#include <cmath>
#include <memory>

namespace {

void setRates(std::initializer_list<std::array<int, 4>> rows)
{
    auto& g = G();
    g.ZeiCount = 0;
    for (const auto& r : rows) {
        g.ZeiYear[size_t(g.ZeiCount)] = qint16(r[0]);
        g.ZeiMonth[size_t(g.ZeiCount)] = qint16(r[1]);
        g.ZeiDay[size_t(g.ZeiCount)] = qint16(r[2]);
        g.ZeiRate[size_t(g.ZeiCount)] = qint16(r[3]);
        ++g.ZeiCount;
    }
}

} // namespace

TEST(JournalTax, RuleByRoundingRateAndSign)
{
    const struct {
        double amount;
        bool exempt;
        int rate;
        int hasuu;
        double zeinuki;
    } cases[] = {
        // whole quotients stay under both rules
        {108, false, 8, 0, 100}, {108, false, 8, 1, 100},
        {110, false, 10, 0, 100}, {110, false, 10, 1, 100},
        {1080, false, 8, 0, 1000}, {1080, false, 8, 1, 1000},
        {1100, false, 10, 1, 1000},
        // fractions: up under 切り捨て (0), down under 切り上げ (1)
        {1100, false, 8, 1, 1018}, {1100, false, 8, 0, 1019},
        {1000, false, 10, 1, 909}, {1000, false, 10, 0, 910},
        {-1100, false, 8, 1, -1019}, {-1100, false, 8, 0, -1018},
        {-110, false, 10, 0, -100},
        // exempt and no rate: the whole amount
        {1100, true, 8, 0, 1100}, {1234.5, true, 10, 1, 1234.5},
        {1100, false, 0, 0, 1100}, {1100, false, 0, 1, 1100},
        // decimals at their shortest form: 110.55 / 1.1 = 100.5 exactly
        {110.55, false, 10, 0, 101}, {110.55, false, 10, 1, 100},
        {0.1, false, 10, 1, 0}, {0.1, false, 10, 0, 1},
        {1.1, false, 10, 0, 1}, {1.1, false, 10, 1, 1},
        {0, false, 10, 0, 0},
        {NAN, false, 10, 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(journalZeinuki(c.amount, c.exempt, c.rate, qint16(c.hasuu)), c.zeinuki)
            << c.amount << " at " << c.rate << "% rule " << c.hasuu;
}

// An entry's figures are whole yen as its row shows them and add up: the
// amount as its cell shows it ("######", halves away from zero), the tax
// and the amount without tax from that shown amount.
TEST(JournalTax, AnEntrysFiguresAreWholeYenAsShown)
{
    const struct {
        double amount, storedTax;
        bool exempt;
        int rate, hasuu;
        JournalFigures shown; // gaku, zeinuki, zei
    } cases[] = {
        {1234.5, 0, false, 10, 0, {1235, 1123, 112}}, // 1235 / 1.1 = 1122.72..
        {500.5, 0, false, 10, 0, {501, 456, 45}},
        {500.4, 0, false, 10, 0, {500, 455, 45}},
        {-1234.5, 0, false, 10, 0, {-1235, -1122, -113}},
        {1234.5, 100.5, false, 10, 0, {1235, 1134, 101}}, // a stored tax as its cell shows it
        {1000, 9.25, false, 8, 0, {1000, 991, 9}},
        {1000, 0.25, false, 8, 0, {1000, 1000, 0}},        // a stored tax that shows nothing
        {1234.5, 55, true, 10, 0, {1235, 1235, 0}},        // exempt
        {0.4, 0, false, 10, 0, {0, 0, 0}},
        {NAN, 0, false, 10, 0, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        const JournalFigures f = journalEntryFigures(c.amount, c.storedTax, c.exempt, c.rate, qint16(c.hasuu));
        EXPECT_EQ(f.gaku, c.shown.gaku) << c.amount << " tax " << c.storedTax;
        EXPECT_EQ(f.zeinuki, c.shown.zeinuki) << c.amount << " tax " << c.storedTax;
        EXPECT_EQ(f.zei, c.shown.zei) << c.amount << " tax " << c.storedTax;
        EXPECT_EQ(f.gaku, f.zeinuki + f.zei) << c.amount << " tax " << c.storedTax;
    }
}

TEST(JournalTax, RateFromTheTableOrZero)
{
    TempDrive drive;
    setRates({{1997, 4, 1, 5}, {2014, 4, 1, 8}, {2019, 10, 1, 10}});
    EXPECT_EQ(journalRate(1990, 1, 1), 0);
    EXPECT_EQ(journalRate(2019, 9, 30), 8);
    EXPECT_EQ(journalRate(2019, 10, 1), 10);
}

TEST(JournalPeriod, DaysBeforeTheShownDay)
{
    auto span = [](int c, int y, int m, int d) {
        const auto days = journalPeriodDaysBefore(c, y, m, d);
        if (days.empty()) return QString("-");
        return days.front().date().toString("M/d") + ".." + days.back().date().toString("M/d") + " " +
               QString::number(days.size());
    };
    // closing days 0 and 31: the calendar month up to the day before
    EXPECT_EQ(span(0, 2025, 3, 10), "3/1..3/9 9");
    EXPECT_EQ(span(31, 2025, 3, 10), "3/1..3/9 9");
    EXPECT_EQ(span(0, 2025, 3, 1), "-");
    // closing day 20: before, on and after it
    EXPECT_EQ(span(20, 2025, 3, 10), "2/21..3/9 17");
    EXPECT_EQ(span(20, 2025, 3, 20), "2/21..3/19 27");
    EXPECT_EQ(span(20, 2025, 3, 21), "-");
    EXPECT_EQ(span(20, 2025, 3, 25), "3/21..3/24 4");
    // January: the period starts in December of the year before
    EXPECT_EQ(span(20, 2025, 1, 5), "12/21..1/4 15");
    EXPECT_EQ(journalPeriodDaysBefore(20, 2025, 1, 5).front().year, 2024);
    // closing day 30 after a shorter month: none of it; after a longer one its 31st
    EXPECT_EQ(span(30, 2025, 3, 28), "3/1..3/27 27");
    EXPECT_EQ(span(30, 2025, 2, 28), "1/31..2/27 28");
    // the last year the dates reach
    EXPECT_EQ(span(20, 9999, 12, 25), "12/21..12/24 4");
}

TEST(JournalPeriod, CaptionNamesThePeriod)
{
    EXPECT_EQ(journalPeriodCaption(0, 2025, 3, 10), " 3月 1日～ 10日までの合計");
    EXPECT_EQ(journalPeriodCaption(31, 2025, 3, 25), " 3月 1日～ 25日までの合計");
    EXPECT_EQ(journalPeriodCaption(20, 2025, 3, 10), " 2月 21日～ 3月 10日までの合計");
    EXPECT_EQ(journalPeriodCaption(20, 2025, 3, 20), " 2月 21日～ 3月 20日までの合計");
    EXPECT_EQ(journalPeriodCaption(20, 2025, 3, 25), " 3月 21日～ 3月 25日までの合計");
    EXPECT_EQ(journalPeriodCaption(20, 2025, 1, 5), " 12月 21日～ 1月 5日までの合計");
    // Around February the caption names days the months have.
    EXPECT_EQ(journalPeriodCaption(30, 2025, 3, 5), " 3月 1日～ 3月 5日までの合計");
    EXPECT_EQ(journalPeriodCaption(29, 2025, 3, 5), " 3月 1日～ 3月 5日までの合計");
    EXPECT_EQ(journalPeriodCaption(28, 2024, 3, 5), " 2月 29日～ 3月 5日までの合計");
    EXPECT_EQ(journalPeriodCaption(30, 2025, 2, 5), " 1月 31日～ 2月 5日までの合計");
    EXPECT_EQ(journalPeriodCaption(30, 2025, 3, 31), " 3月 31日～ 3月 31日までの合計");
}

// ---- totals

namespace {

class JournalTotalsTest : public DriveTest {
protected:
    void SetUp() override
    {
        month = std::make_unique<Arr<SiwakeDay, 31>>();
        prev = std::make_unique<Arr<SiwakeDay, 31>>();
        setRates({{2019, 10, 1, 10}, {2025, 3, 15, 8}});
        G().ZeiHasuu = 0;
    }
    // Appends an entry to a day.
    static int entry(SiwakeDay& d, double amount, int toKubun, qint32 toId, int fromKubun, qint32 kamoku,
                     double zei = 0, int hikazei = 0)
    {
        const size_t k = size_t(d.Kensu++);
        d.Kingaku[k] = amount;
        d.ToKubun[k] = qint16(toKubun);
        d.ToId[k] = toId;
        d.FromKubun[k] = qint16(fromKubun);
        d.KamokuId[k] = kamoku;
        d.Zei[k] = zei;
        d.Hikazei[k] = qint16(hikazei);
        return int(k);
    }
    // The totals with the shown day as `shown` holds it (by default the
    // month buffer's day as loaded).
    JournalTotals run(int y, int m, int d, int closing, const JournalDay* shown = nullptr)
    {
        JournalTotalsInput in;
        in.month = month.get();
        in.prevMonth = prev.get();
        in.year = y;
        in.month_ = m;
        in.day = d;
        in.closingDay = closing;
        in.zeiHasuu = G().ZeiHasuu;
        if (shown) return shown->totals(in);
        JournalDay loaded;
        loaded.load((*month)[size_t(d)]);
        return loaded.totals(in);
    }
    std::unique_ptr<Arr<SiwakeDay, 31>> month, prev;
};

} // namespace

TEST_F(JournalTotalsTest, ShownDayRowsStoredTaxFirstExemptCleared)
{
    SiwakeDay& day = (*month)[20];
    entry(day, 1000, 1, 7, 2, 1, 50);       // stored tax 50: 950 / 50 whatever the rate
    entry(day, 1080, 1, 7, 2, 1);           // rate of 20 March: 8 %
    entry(day, 5000, 4, 3, 2, 0, 300, 1);   // exempt with a stored tax: cleared
    entry(day, -1100, 0, 0, 0, 2);          // negative
    JournalDay shown;
    shown.load(day);
    EXPECT_EQ(shown.day().Zei[2], 0);
    const auto t = run(2025, 3, 20, 0, &shown);
    EXPECT_EQ(t.rate, 8);
    EXPECT_EQ(t.zeinuki, (std::vector<double>{950, 1000, 5000, -1018, 0})); // the entry row last
    EXPECT_EQ(t.tax, (std::vector<double>{50, 80, 0, -82, 0}));
    EXPECT_EQ(t.dayTotal, 1000 + 1080 + 5000 - 1100);
    EXPECT_EQ(t.bySupplier.at(7).gaku, 2080);
    EXPECT_EQ(t.bySupplier.at(7).zeinuki, 1950);
    EXPECT_EQ(t.store.gaku, 7080);
    EXPECT_EQ(t.store.zeinuki, 6950);
    EXPECT_EQ(t.byItem.at(0).gaku, 5000);
    EXPECT_EQ(t.byItem.at(2).zeinuki, -1018);
    EXPECT_EQ(t.customer.gaku, 0);
}

TEST_F(JournalTotalsTest, PeriodAcrossTwoMonthsWithARateChange)
{
    // Closing day 20, shown 10 March: 21..28 February and 1..9 March from the
    // buffers (stored taxes not consulted), 10 March from the rows.
    entry((*prev)[20], 9999, 1, 500, 2, 401);  // before the period
    entry((*prev)[21], 1100, 1, 500, 2, 401, 77); // 10 %: 1000
    entry((*prev)[28], 1100, 1, -1, 2, 0);        // "その他", no item
    entry((*month)[9], 1080, 1, 500, 2, 401);     // still 10 % on 9 March: 982
    entry((*month)[15], 5000, 1, 500, 2, 401);    // after the shown day
    entry((*month)[10], 216, 4, 2, 2, 402);
    G().ZeiHasuu = 1;
    auto t = run(2025, 3, 10, 20);
    EXPECT_EQ(t.rate, 10);
    EXPECT_EQ(t.bySupplier.at(500).gaku, 2180);
    EXPECT_EQ(t.bySupplier.at(500).zeinuki, 1000 + 981);
    EXPECT_EQ(t.bySupplier.at(-1).gaku, 1100);
    EXPECT_EQ(t.byItem.at(401).gaku, 2180);
    EXPECT_EQ(t.byItem.at(402).zeinuki, 196);
    EXPECT_EQ(t.byItem.at(0).gaku, 1100);
    EXPECT_EQ(t.period.gaku, 2180 + 1100 + 216);
    EXPECT_EQ(t.period.zeinuki, 1000 + 1000 + 981 + 196);
    EXPECT_EQ(t.store.gaku, t.period.gaku);

    // Shown 16 March: 8 % from the 15th; 10 March now comes from the buffer.
    t = run(2025, 3, 16, 20);
    EXPECT_EQ(t.rate, 8);
    EXPECT_EQ(t.period.gaku, 1100 + 1100 + 1080 + 216 + 5000);
    EXPECT_EQ(t.period.zeinuki, 1000 + 1000 + 981 + 196 + 4629);
    // Shown 25 March: 21..24 March, no entries.
    t = run(2025, 3, 25, 20);
    EXPECT_EQ(t.period.gaku, 0);
}

TEST_F(JournalTotalsTest, RowsBeyondPosition400StandForNoEntry)
{
    SiwakeDay& day = (*month)[1];
    for (int i = 0; i < 401; ++i) entry(day, 110, 1, 3, 0, 5);
    const auto t = run(2025, 3, 1, 0);
    ASSERT_EQ(t.tax.size(), 402u);
    EXPECT_EQ(t.bySupplier.at(3).gaku, 110 * 401);
    EXPECT_EQ(t.zeinuki[400], 100);
    EXPECT_EQ(t.zeinuki[401], 0);
}

// The shown day edited as the window edits it, its figures, and what a save
// stores: amounts as held, each entry's tax as its row shows it.
TEST_F(JournalTotalsTest, TheShownDayEditedAndGathered)
{
    SiwakeDay& stored = (*month)[20]; // 20 March 2025: 8 %
    entry(stored, 1000, 1, 7, 2, 1, 50); // a typed tax
    entry(stored, 2000, 1, 7, 2, 1);
    stored.HojoId[1] = 3;
    JournalDay j;
    j.load(stored);
    EXPECT_TRUE(j.setAmount(2, 1234.5, true));  // the entry row becomes entry 2
    EXPECT_FALSE(j.setAmount(0, 1080, true));   // drops the typed tax: the rate's again
    j.setTax(1, 100);
    EXPECT_FALSE(j.setItem(1, 1));              // the same item keeps the sub-account
    EXPECT_EQ(j.day().HojoId[1], 3);
    EXPECT_FALSE(j.setItem(1, 9));              // another one drops it
    EXPECT_EQ(j.day().HojoId[1], 0);
    EXPECT_FALSE(j.setAmount(3, 0, false));     // an empty amount begins nothing
    j.setExempt(3, true);                       // nor does a tick
    EXPECT_TRUE(j.setKind(3, 1));               // a kind does; 支払い is not exempt
    EXPECT_EQ(j.day().Hikazei[3], 0);
    j.setKind(3, 4);                            // 銀行へ入金: exempt, no tax
    j.setTax(3, 5);
    EXPECT_EQ(j.day().Zei[3], 0);
    EXPECT_EQ(j.entries(), 4);
    EXPECT_TRUE(j.remove(3));
    EXPECT_FALSE(j.remove(3)); // the entry row
    const auto t = run(2025, 3, 20, 0, &j);
    // 1080 / 1.08 = 1000; 2000 - 100; 1234.5 as its cell shows it, 1235:
    // 1235 / 1.08 = 1143.51.., up to 1144, tax 91.
    EXPECT_EQ(t.zeinuki, (std::vector<double>{1000, 1900, 1144, 0}));
    EXPECT_EQ(t.tax, (std::vector<double>{80, 100, 91, 0}));
    EXPECT_EQ(t.dayTotal, 1080 + 2000 + 1235);
    EXPECT_EQ(t.bySupplier.at(7).zeinuki, 2900);
    SiwakeDay out;
    j.gather(out, t.rate, G().ZeiHasuu);
    EXPECT_EQ(out.Kensu, 3);
    EXPECT_EQ((std::vector<double>{out.Kingaku[0], out.Kingaku[1], out.Kingaku[2]}),
              (std::vector<double>{1080, 2000, 1234.5}));
    EXPECT_EQ((std::vector<double>{out.Zei[0], out.Zei[1], out.Zei[2]}), (std::vector<double>{80, 100, 91}));
    EXPECT_EQ(out.KamokuId[1], 9);
    EXPECT_EQ(out.Kubun[3], 0); // the position freed by the delete is cleared
}

TEST(JournalTotalsFormat, MoneyWithBackslash)
{
    EXPECT_EQ(journalMoney(0), "\\");
    EXPECT_EQ(journalMoney(1234567), "\\1,234,567");
    EXPECT_EQ(journalMoney(-1500), "-\\1,500");
}
