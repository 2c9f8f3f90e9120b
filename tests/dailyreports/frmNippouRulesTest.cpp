/*
 * Checks the attendance rules as plain functions, with no window or month file: the split of a
 * try-out amount into reserve and net, worked hours from start and end times, and the decimal
 * value of an order count. Tables of inputs and exact results drive the tests, and a sweep over
 * nets and rates backs up the split. The last test compares results taken before and after a
 * locale change, so its order matters.
 */
#include "frmNippouRules.h"
#include "DecimalCommaLocale.h"

#include <gtest/gtest.h>

using namespace attendance;

TEST(frmNippouRules, TryOutAmountsAreExactInBothDirections)
{
    struct Case {
        double rate, typed;
        bool fromTotal;
        double total, reserve, net;
    };
    // The net is cut to whole yen and the reserve takes the rest: 99 at 10 % leaves 89.1, so 89
    // and 10. From a net the total is cut instead: 89 × 100 / 90 = 98.8, so 98 and 9.
    const Case cases[] = {
        // From the total.
        {10, 100, true, 100, 10, 90},
        {10, 99, true, 99, 10, 89},
        {0, 29, true, 29, 0, 29},
        {10.21, 10000, true, 10000, 1021, 8979},
        {10.21, 9999, true, 9999, 1021, 8978},
        {0, 0, true, 0, 0, 0},
        // From the amount excluding the reserve.
        {10, 89, false, 98, 9, 89},
        {0, 29, false, 29, 0, 29},
        {10, 207, false, 230, 23, 207},
        {10, 9000, false, 10000, 1000, 9000},
        {10.21, 8979, false, 10000, 1021, 8979},
        {20, 8, false, 10, 2, 8},
        {33.3333, 2, false, 2, 0, 2},
        {99.9999, 1, false, 1000000, 999999, 1},
    };
    for (const Case& c : cases) {
        const TaikenAmounts a = c.fromTotal ? taikenFromTotal(c.typed, c.rate) : taikenFromNet(c.typed, c.rate);
        ASSERT_TRUE(a.ok);
        EXPECT_EQ(a.total, c.total) << c.rate << " " << c.typed;
        EXPECT_EQ(a.reserve, c.reserve) << c.rate << " " << c.typed;
        EXPECT_EQ(a.net, c.net) << c.rate << " " << c.typed;
    }
    // The total from the net is the whole part of E × 100 / (100 − r).
    for (int e = 0; e <= 3000; e += 7)
        for (double rate : {0.0, 5.0, 10.0, 10.21, 15.5}) {
            const TaikenAmounts a = taikenFromNet(e, rate);
            EXPECT_LE(a.total * (100 - rate), e * 100.0 + 1e-6) << e << " " << rate;
            // Catches a total one yen short: 63 at 10 % is exactly 70, and 69 would give 70 × 90 =
            // 6300, not above the bound.
            EXPECT_GT((a.total + 1) * (100 - rate), e * 100.0 + 1e-6) << e << " " << rate;
        }
    // A rate of 100 % or more gives no amounts.
    EXPECT_FALSE(taikenFromNet(100, 100).ok);
    EXPECT_FALSE(taikenFromNet(100, 150).ok);
    EXPECT_FALSE(taikenFromTotal(100, 100).ok);
    EXPECT_FALSE(taikenFromNet(100, 99.99999).ok); // 100 at four decimals
}

TEST(frmNippouRules, PlannedAndBulkHours)
{
    struct Planned {
        qint16 sh, sm, eh, em;
        double hours;
    };
    // An end before the start falls on the next day, equal times give 0, and hours are cut to
    // tenths: 4 h 59 min is 4.9.
    const Planned planned[] = {{20, 0, 2, 0, 6}, {18, 0, 18, 0, 0}, {19, 0, 23, 59, 4.9},
                               {17, 0, 23, 30, 6.5}, {19, 10, 3, 0, 7.8}, {20, 0, 20, 54, 0.9}};
    for (const Planned& c : planned) EXPECT_DOUBLE_EQ(plannedHours(c.sh, c.sm, c.eh, c.em), c.hours);

    struct Bulk {
        float sh, sm, eh, em;
        const char* text;
        const char* hours;
    };
    // A half hour in the hour box rounds to the even hour for the sum, though the text keeps it:
    // 20.5 counts as 20, 21.5 as 22.
    const Bulk bulk[] = {
        {20, 0, 2, 30, " 20: 0～ 2: 30", "6.5"}, {18, 0, 26, 0, " 18: 0～ 26: 0", "8."},
        {23, 30, 0, 0, " 23: 30～ 0: 0", ".5"},   {0, 0, 0, 0, " 0: 0～ 0: 0", "."},
        {20.5, 0, 22, 0, " 20.5: 0～ 22: 0", "2."}, {21.5, 0, 23, 15, " 21.5: 0～ 23: 15", "1.25"},
    };
    for (const Bulk& c : bulk) {
        EXPECT_EQ(timeText(c.sh, c.sm, c.eh, c.em), QString::fromUtf8(c.text));
        EXPECT_EQ(bulkHoursText(bulkHours(c.sh, c.sm, c.eh, c.em)), QString::fromUtf8(c.hours));
    }
}

// An order count is taken as the decimal it shows as (1.1f counts 1.1, not
// 1.10000002), the same under a locale that writes a decimal comma.
TEST(frmNippouRules, AnOrderCountIsTheDecimalItShowsInEveryLocale)
{
    const float counts[] = {1.1f, 0.5f, 2.675f, 16777216.0f, 3.0f, 1234.5677f};
    std::vector<double> inC;
    // Filled before the locale object exists, as the reference for the comparison below.
    for (float v : counts) inC.push_back(countValue(v));
    EXPECT_EQ(inC[0], 1.1);
    EXPECT_EQ(countText(1.1f), "1.1");
    DecimalCommaLocale de;
    if (!de.active()) GTEST_SKIP() << de.why().toStdString();
    for (size_t i = 0; i < std::size(counts); ++i) EXPECT_EQ(countValue(counts[i]), inC[i]) << counts[i];
    EXPECT_EQ(countText(1.1f), "1.1");
}
