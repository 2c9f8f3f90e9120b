/*
 * workPeriodDays builds the list of a period's days, and the first day, the last day, the part up
 * to a given day and the captions are all derived from it. A month or year out of range gives an
 * empty list, which becomes invalid dates and then an empty caption for the work period.
 */
#include "WorkPeriod.h"

#include "Months.h"
#include "Runtime.h"

#include <algorithm>
#include <tuple>

bool closesInsideMonth(int closingDay)
{
    return closingDay >= 1 && closingDay <= 30;
}

// Both 0 and 31 fail closesInsideMonth, so the change does not alter the period; other values pass
// through as they are.
int monthEndAs31(int closingDay) { return closingDay == 0 ? 31 : closingDay; }

std::vector<PeriodDay> workPeriodDays(int closingDay, int year, int month)
{
    std::vector<PeriodDay> days;
    if (month < 1 || month > 12 || year < 1 || year > 9999) return days;
    const int daysOfMonth = daysInMonth(year, month);
    if (!closesInsideMonth(closingDay)) {
        for (int d = 1; d <= daysOfMonth; ++d) days.push_back({year, month, d});
        return days;
    }
    const auto [py, pm] = zenMonth(year, month);
    // January of year 1 has no previous month in range, so its period is only the days from 1
    // January to the closing day.
    if (py >= 1) {
        const int p = daysInMonth(py, pm);
        // With closing day 20, March 2023 starts on 21 February. With closing day 30, min(30, 28)
        // + 1 is 29, past the end of February, so nothing is added and the period starts on 1
        // March.
        for (int d = std::min(closingDay, p) + 1; d <= p; ++d) days.push_back({py, pm, d});
    }
    // Closing day 30 in February 2023 ends on the 28th; the period is then 31 January to 28
    // February.
    const int last = std::min(closingDay, daysOfMonth);
    for (int d = 1; d <= last; ++d) days.push_back({year, month, d});
    return days;
}

// With closing day 20, 25 May 2024 lies in June's period: the result is 21 to 25 May, or to 24 May
// without the day itself. For 10 May it runs from 21 April.
std::vector<PeriodDay> workPeriodDaysUpTo(int closingDay, int year, int month, int day, bool withDay)
{
    // May be 0, for the 1st without the day itself: the loop below then stops before the 1st,
    // leaving the previous month's days if the period has any.
    const int last = withDay ? day : day - 1;
    std::vector<PeriodDay> days;
    int py = year, pm = month;
    if (closesInsideMonth(closingDay) && day > closingDay) {
        std::tie(py, pm) = nextMonth(year, month);
        // workPeriodDays gives nothing for year 10000, so these days are listed directly.
        if (py > 9999) {
            for (int d = closingDay + 1; d <= last; ++d) days.push_back({year, month, d});
            return days;
        }
    }
    for (const PeriodDay& d : workPeriodDays(closingDay, py, pm)) {
        // The days come in order, so the first one past the limit ends the walk.
        if (d.year > year || (d.year == year && (d.month > month || (d.month == month && d.day > last)))) break;
        days.push_back(d);
    }
    return days;
}

QDate workPeriodStart(int closingDay, int year, int month)
{
    const auto days = workPeriodDays(closingDay, year, month);
    return days.empty() ? QDate() : days.front().date();
}

QDate workPeriodEnd(int closingDay, int year, int month)
{
    const auto days = workPeriodDays(closingDay, year, month);
    return days.empty() ? QDate() : days.back().date();
}

namespace {

// " 6月", with the year " 2024年 6月".
QString monthWords(int year, int month, bool withYear)
{
    return withYear ? yearMonthCaption(year, month) : Str(month) + QStringLiteral("月");
}

} // namespace

QString periodDayCaption(const QDate& day, bool withYear)
{
    return monthWords(day.year(), day.month(), withYear) + Str(day.day()) + QStringLiteral("日");
}

QString periodFirstDayCaption(int closingDay, const PeriodDay& first, bool withYear)
{
    // Only the year and month of `first` count in the calendar case; the day is written as 1
    // whatever it holds.
    if (closesInsideMonth(closingDay)) return periodDayCaption(first.date(), withYear);
    return monthWords(first.year, first.month, withYear) + QStringLiteral("1日");
}

QString periodSpanCaption(const QDate& first, const QDate& last, bool withYear)
{
    return periodDayCaption(first, withYear) + QStringLiteral("～") + periodDayCaption(last, withYear);
}

QString periodSpanCaption(const std::vector<PeriodDay>& days, bool withYear)
{
    if (days.empty()) return QString();
    return periodSpanCaption(days.front().date(), days.back().date(), withYear);
}

QString workPeriodCaption(int closingDay, int fromYear, int fromMonth, int toYear, int toMonth, bool withYear)
{
    return workPeriodsCaption(closingDay, fromYear, fromMonth, closingDay, toYear, toMonth, withYear);
}

QString workPeriodsCaption(int fromClosingDay, int fromYear, int fromMonth, int toClosingDay, int toYear, int toMonth,
                           bool withYear)
{
    const QDate first = workPeriodStart(fromClosingDay, fromYear, fromMonth);
    const QDate last = workPeriodEnd(toClosingDay, toYear, toMonth);
    // One end without a period empties the whole caption, so no half span is shown.
    if (!first.isValid() || !last.isValid()) return QString();
    // A calendar month's first day and end by words; the month again only
    // with the year or when the span ends in another month.
    const QString from = closesInsideMonth(fromClosingDay)
                             ? periodDayCaption(first, withYear)
                             : periodFirstDayCaption(fromClosingDay, {fromYear, fromMonth, 1}, withYear);
    if (closesInsideMonth(toClosingDay)) return from + QStringLiteral("～") + periodDayCaption(last, withYear);
    // Each end follows its own closing day: June under 20 to August under 31 gives " 5月 21日～
    // 8月末日".
    const bool oneMonth = fromYear == toYear && fromMonth == toMonth;
    const QString to = withYear || !oneMonth ? monthWords(toYear, toMonth, withYear) : QString();
    return from + QStringLiteral("～") + to + QStringLiteral("末日");
}

QString workPeriodCaption(int closingDay, int year, int month, bool withYear)
{
    return workPeriodCaption(closingDay, year, month, year, month, withYear);
}
