// Pay classes and eras: the rules the cards, the payslip and the pay
// computation share.
#include "Eras.h"
#include "PayClasses.h"

#include <gtest/gtest.h>

// Samples the ends of the bands and the two part-time B classes. Those two have no rate table, and
// the tables after them close the gap: class 2 has table 2, 4 has 3, 7 has 6, and 9, past both
// gaps, has 7.
TEST(PayClasses, EveryClassIsOneScheme)
{
    // -1 none; 0..4 hourly (3 part-time B); 5..9 daily (8 part-time B);
    // 10..15 special hourly; 16..51 guaranteed hourly.
    struct Case { int cls; bool daily, partTimeB, fixed; int table; };
    // A table of -1 does not by itself mean a fixed wage: class -1 has no table either, yet is not
    // fixed.
    const Case cases[] = {
        {-1, false, false, false, -1}, {0, false, false, false, 0}, {2, false, false, false, 2},
        {3, false, true, true, -1},    {4, false, false, false, 3}, {5, true, false, false, 4},
        {7, true, false, false, 6},    {8, true, true, true, -1},   {9, true, false, false, 7},
        {10, false, false, true, -1},  {15, false, false, true, -1}, {16, false, false, true, -1},
        {51, false, false, true, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(pay::isDailyClass(c.cls), c.daily);
        EXPECT_EQ(pay::isPartTimeB(c.cls), c.partTimeB);
        EXPECT_EQ(pay::isFixedWageClass(c.cls), c.fixed);
        EXPECT_EQ(pay::rateTableOf(c.cls), c.table);
    }
    // The group is no plain offset from 5: class 9 lies four places on but is group 2, because
    // part-time B at 8 is not counted.
    EXPECT_EQ(pay::contractGroup(5), 0);
    EXPECT_EQ(pay::contractGroup(6), 1);
    EXPECT_EQ(pay::contractGroup(9), 2);
}

TEST(Eras, WesternYearsBothWays)
{
    EXPECT_EQ(eraWesternYear(0, 59), 1984);
    EXPECT_EQ(eraWesternYear(1, 4), 1992);
    // The bare year goes by the two-digit rule tested below: up to 29 is 20xx, from 30 on 19xx,
    // and 100 stays as it is.
    EXPECT_EQ(eraWesternYear(-1, 4), 2004); // no era: a bare year
    EXPECT_EQ(eraWesternYear(0, -1), -1);
    EXPECT_EQ(bareWesternYear(29), 2029);
    EXPECT_EQ(bareWesternYear(30), 1930);
    EXPECT_EQ(bareWesternYear(100), 100);
    EXPECT_EQ(bareWesternYear(-1), -1);
    EXPECT_EQ(eraYear(0, 1984), 59);
    EXPECT_EQ(eraYear(1, 2001), 13);
    // 昭和 up to 昭和63 (1988), 平成 from 1989 (平成1).
    struct Case { int western, era, year; };
    // The era is chosen by the year alone, so the whole of 1989 counts as 平成1, though its first
    // days were still 昭和64.
    const Case cases[] = {{1950, 0, 25}, {1988, 0, 63}, {1989, 1, 1}, {2001, 1, 13}};
    for (const Case& c : cases) {
        const EraYear e = showaOrHeisei(c.western);
        EXPECT_EQ(e.era, c.era) << c.western;
        EXPECT_EQ(e.year, c.year) << c.western;
    }
}

TEST(Eras, ZodiacSigns)
{
    // 1924 was a year of the rat: 昭和1 (1926) the tiger, 昭和59 (1984)
    // the rat, 平成1 (1989) the snake, 平成8 (1996) the rat.
    struct Case { int era; double y; int sign; };
    // The sign counts from the rat, 0, which is also the answer for an unknown era or a negative
    // year. Rounding to even comes after the era's offset: 3.5 gives 1928.5, so 1928 and sign 4,
    // where rounding 3.5 first would give 1929 and sign 5.
    const Case cases[] = {{0, 1, 2},  {0, 59, 0}, {0, 58, 11}, {1, 1, 5}, {1, 8, 0},
                          {1, 0, 4},  {-1, 5, 0}, {2, 5, 0},   {0, -1, 0}, {0, 10.6, 0},
                          {0, 3.5, 4}};
    for (const Case& c : cases) EXPECT_EQ(zodiacSign(c.era, c.y), c.sign) << c.era << " " << c.y;
}

TEST(PayClasses, NamesAndNumbersOfEveryClass)
{
    struct Case { int cls; const char* name; int special, guaranteed; bool hourlyOrDaily; };
    // Numbers count from 1 within their band, so 0 means the class lies outside it: 24 - 15 is
    // guaranteed 9, 15 - 9 is special 6.
    const Case cases[] = {
        {0, "レギュラー時給", 0, 0, true},   {4, "アルバイトC時給", 0, 0, true}, {5, "レギュラー日給", 0, 0, true},
        {9, "アルバイトC日給", 0, 0, true},  {10, "特別時給1", 1, 0, false},     {15, "特別時給6", 6, 0, false},
        {16, "保障時給1", 0, 1, false},      {24, "保障時給9", 0, 9, false},     {25, "保障時給10", 0, 10, false},
        {51, "保障時給36", 0, 36, false},    {52, "", 0, 0, false},             {-1, "", 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cls);
        EXPECT_EQ(pay::payClassName(c.cls), QString::fromUtf8(c.name));
        EXPECT_EQ(pay::specialHourlyNo(c.cls), c.special);
        EXPECT_EQ(pay::guaranteedHourlyNo(c.cls), c.guaranteed);
        EXPECT_EQ(pay::isHourlyOrDailyClass(c.cls), c.hourlyOrDaily);
    }
}

TEST(Eras, NamesOfErasAndSignsInTheirOrder)
{
    EXPECT_EQ(eraNames(), (QStringList{"昭和", "平成"}));
    const QStringList signs = zodiacNames();
    // Stops here on a wrong size, since the lookups below would run past a short list.
    ASSERT_EQ(signs.size(), 12);
    EXPECT_EQ(signs.front(), "ねずみ");
    EXPECT_EQ(signs[zodiacSign(1, 1)], "へび"); // 平成1 (1989)
    EXPECT_EQ(signs.back(), "いのしし");
}
