// The months of the calendar: the month before and after, and any month
// number brought back into 1..12 around its year.
#include "Months.h"

#include <gtest/gtest.h>

TEST(Months, NumbersOutsideTheYearWrapIntoTheNeighbouringYears)
{
    struct Case { int y, m, wantY, wantM; };
    const Case cases[] = {
        {2026, 1, 2026, 1},   {2026, 12, 2026, 12}, {2026, 13, 2027, 1},  {2026, 0, 2025, 12},
        {2026, 14, 2027, 2},  {2026, -1, 2025, 11}, {2026, 25, 2028, 1},  {2026, -12, 2024, 12},
        {2026, -11, 2025, 1}, {1, 0, 0, 12},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(wrapMonth(c.y, c.m), (std::pair<qint32, qint32>{c.wantY, c.wantM})) << c.y << "/" << c.m;
    }
}

TEST(Months, BeforeAndAfterCrossTheYearEnd)
{
    EXPECT_EQ(zenMonth(2027, 1), (std::pair<qint32, qint32>{2026, 12}));
    EXPECT_EQ(zenMonth(2027, 6), (std::pair<qint32, qint32>{2027, 5}));
    EXPECT_EQ(nextMonth(2026, 12), (std::pair<qint32, qint32>{2027, 1}));
    EXPECT_EQ(nextMonth(2027, 5), (std::pair<qint32, qint32>{2027, 6}));
    for (int m = 1; m <= 12; ++m) {
        const auto [y, before] = zenMonth(2027, m);
        EXPECT_EQ(nextMonth(y, before), (std::pair<qint32, qint32>{2027, m})) << m;
    }
}

// A month button or spin steps one month, carrying into the year and
// stopping at the first and last month of the years 1000..9999.
TEST(Months, StepsCarryIntoTheYearAndStopAtTheYearsEnds)
{
    struct Case { int y, m, step, wantY, wantM; };
    const Case cases[] = {
        {2024, 6, 1, 2024, 7},     {2024, 12, 1, 2025, 1},   {2024, 1, -1, 2023, 12},
        {9999, 12, 1, 9999, 12},   {1000, 1, -1, 1000, 1},   {9999, 11, 1, 9999, 12},
        {1000, 2, -1, 1000, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(steppedMonth(c.y, c.m, c.step), (std::pair<int, int>{c.wantY, c.wantM})) << c.y << "/" << c.m;
    }
}

// Titles and printed lines name a month and a day with each number as Str
// writes it: a blank before it.
TEST(Months, CaptionsWriteABlankBeforeEachNumber)
{
    EXPECT_EQ(yearMonthCaption(2024, 6), QStringLiteral(" 2024年 6月"));
    EXPECT_EQ(yearMonthCaption(1000, 12), QStringLiteral(" 1000年 12月"));
    EXPECT_EQ(dateCaption(2024, 6, 5), QStringLiteral(" 2024年 6月 5日"));
    EXPECT_EQ(dateCaption(9999, 12, 31), QStringLiteral(" 9999年 12月 31日"));
    // The plain form has no blanks.
    EXPECT_EQ(plainYearMonthCaption(2024, 6), QStringLiteral("2024年6月"));
    EXPECT_EQ(plainDateCaption(2024, 12, 31), QStringLiteral("2024年12月31日"));
}
