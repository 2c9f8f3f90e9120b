/*
 * Checks how a closing day and a month become a work period, and how a period is worded. A closing
 * day of 0 or 31 gives the calendar month; any other gives the day after the previous month's
 * closing day up to this month's, cut to the month's length where the month is too short. The day
 * list, the start and end functions and the captions have to agree on these bounds.
 */
#include "WorkPeriod.h"

#include <gtest/gtest.h>

TEST(WorkPeriod, FirstLastAndLengthByClosingDay)
{
    // Closing day 20 for March 2025 takes February 21 to 28, 8 days, and March 1 to 20, 28 days in
    // all.
    const struct {
        int c, y, m;
        QDate first, last;
        int count;
    } cases[] = {
        {0, 2025, 2, {2025, 2, 1}, {2025, 2, 28}, 28},
        {31, 2024, 2, {2024, 2, 1}, {2024, 2, 29}, 29},
        {20, 2025, 3, {2025, 2, 21}, {2025, 3, 20}, 28},
        {20, 2025, 1, {2024, 12, 21}, {2025, 1, 20}, 31},
        {15, 2025, 4, {2025, 3, 16}, {2025, 4, 15}, 31},
        // closing day beyond a short month: February ends on its last day,
        // March starts the day after it
        {30, 2025, 2, {2025, 1, 31}, {2025, 2, 28}, 29},
        {30, 2025, 3, {2025, 3, 1}, {2025, 3, 30}, 30},
        {29, 2024, 2, {2024, 1, 30}, {2024, 2, 29}, 31},
        {29, 2024, 3, {2024, 3, 1}, {2024, 3, 29}, 29},
        {29, 2025, 3, {2025, 3, 1}, {2025, 3, 29}, 29},
        {30, 2025, 5, {2025, 5, 1}, {2025, 5, 30}, 30},
        {30, 2025, 6, {2025, 5, 31}, {2025, 6, 30}, 31},
    };
    for (const auto& c : cases) {
        const auto days = workPeriodDays(c.c, c.y, c.m);
        // Stops the test here, since front() and back() on an empty list are undefined.
        ASSERT_FALSE(days.empty());
        EXPECT_EQ(days.front().date(), c.first) << c.c << " " << c.y << "/" << c.m;
        EXPECT_EQ(days.back().date(), c.last) << c.c << " " << c.y << "/" << c.m;
        EXPECT_EQ(int(days.size()), c.count) << c.c << " " << c.y << "/" << c.m;
        EXPECT_EQ(workPeriodStart(c.c, c.y, c.m), c.first);
        EXPECT_EQ(workPeriodEnd(c.c, c.y, c.m), c.last);
    }
}

TEST(WorkPeriod, PeriodsTileTheCalendar)
{
    for (int c = 0; c <= 31; ++c) {
        QDate expected(2023, 12, 1);
        for (int y = 2024; y <= 2025; ++y) {
            for (int m = 1; m <= 12; ++m) {
                const auto days = workPeriodDays(c, y, m);
                // The first day depends on the closing day, so it is taken from the first period.
                // From there each day must follow the one before, across month ends, the leap day
                // and the new year, so a gap or an overlap fails.
                if (y == 2024 && m == 1) expected = days.front().date();
                for (const auto& d : days) {
                    ASSERT_TRUE(d.date().isValid());
                    ASSERT_EQ(d.date(), expected) << "closing day " << c;
                    expected = expected.addDays(1);
                }
            }
        }
    }
}

TEST(WorkPeriod, OutOfRangeMonthGivesNoDays)
{
    EXPECT_TRUE(workPeriodDays(20, 2025, 0).empty());
    EXPECT_TRUE(workPeriodDays(20, 2025, 13).empty());
    EXPECT_TRUE(workPeriodDays(0, 10000, 1).empty());
    // A single date has no empty list to return, so an invalid QDate stands for no period.
    EXPECT_FALSE(workPeriodStart(20, 2025, 13).isValid());
}

TEST(WorkPeriod, CaptionsNameTheFirstAndLastDayOrTheCalendarMonths)
{
    // A span runs from the start of the first month's period to the end of the last month's:
    // closing day 20 over January to December 2008 starts on 21 December 2007. The wording follows
    // the closing day, not the dates, so day 30 keeps numbers even where its period starts on the
    // 1st.
    const struct {
        int c, fy, fm, ty, tm;
        bool withYear;
        const char* caption;
    } cases[] = {
        // a closing period: its first and last day, one blank before each number
        {20, 2024, 5, 2024, 5, false, " 4月 21日～ 5月 20日"},
        {20, 2024, 1, 2024, 1, true, " 2023年 12月 21日～ 2024年 1月 20日"},
        {20, 2008, 1, 2008, 12, true, " 2007年 12月 21日～ 2008年 12月 20日"},
        {30, 2027, 3, 2027, 3, false, " 3月 1日～ 3月 30日"}, // February ends before day 30
        // the calendar month by words: the month again only with the year or
        // when the span ends in another month
        {31, 2027, 6, 2027, 6, false, " 6月1日～末日"},
        {0, 2027, 6, 2027, 8, false, " 6月1日～ 8月末日"},
        {31, 2024, 5, 2024, 5, true, " 2024年 5月1日～ 2024年 5月末日"},
        {31, 2008, 1, 2008, 12, true, " 2008年 1月1日～ 2008年 12月末日"},
        // no such period
        {20, 2024, 13, 2024, 13, false, ""},
        {20, 10000, 1, 10000, 1, true, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(workPeriodCaption(c.c, c.fy, c.fm, c.ty, c.tm, c.withYear), QString::fromUtf8(c.caption))
            << c.c << " " << c.fy << "/" << c.fm;
    // The short form stands for a single month without the year.
    EXPECT_EQ(workPeriodCaption(20, 2024, 5), workPeriodCaption(20, 2024, 5, 2024, 5, false));
    EXPECT_EQ(periodSpanCaption({}), QString());
}
