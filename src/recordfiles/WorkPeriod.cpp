#include "WorkPeriod.h"

#include "Months.h"
#include "Runtime.h"

#include <algorithm>
#include <tuple>

bool closesInsideMonth(int closingDay)
{
    return closingDay >= 1 && closingDay <= 30;
}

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
    if (py >= 1) {
        const int p = daysInMonth(py, pm);
        for (int d = std::min(closingDay, p) + 1; d <= p; ++d) days.push_back({py, pm, d});
    }
    const int last = std::min(closingDay, daysOfMonth);
    for (int d = 1; d <= last; ++d) days.push_back({year, month, d});
    return days;
}

std::vector<PeriodDay> workPeriodDaysUpTo(int closingDay, int year, int month, int day, bool withDay)
{
    const int last = withDay ? day : day - 1;
    std::vector<PeriodDay> days;
    int py = year, pm = month;
    if (closesInsideMonth(closingDay) && day > closingDay) {
        std::tie(py, pm) = nextMonth(year, month);
        if (py > 9999) {
            for (int d = closingDay + 1; d <= last; ++d) days.push_back({year, month, d});
            return days;
        }
    }
    for (const PeriodDay& d : workPeriodDays(closingDay, py, pm)) {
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

QString periodDayCaption(const QDate& day, bool withYear)
{
    // The numbers are never negative: each gets the blank of a sign.
    auto number = [](int v) { return QLatin1Char(' ') + QString::number(v); };
    const QString md = number(day.month()) + QStringLiteral("月") + number(day.day()) + QStringLiteral("日");
    return withYear ? number(day.year()) + QStringLiteral("年") + md : md;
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
    if (!closesInsideMonth(closingDay)) {
        const auto ym = [withYear](int y, int m) {
            return (withYear ? Str(y) + QStringLiteral("年") : QString()) + Str(m) + QStringLiteral("月");
        };
        const bool oneMonth = fromYear == toYear && fromMonth == toMonth;
        return ym(fromYear, fromMonth) + QStringLiteral("1日～") +
               (withYear || !oneMonth ? ym(toYear, toMonth) : QString()) + QStringLiteral("末日");
    }
    const QDate first = workPeriodStart(closingDay, fromYear, fromMonth);
    const QDate last = workPeriodEnd(closingDay, toYear, toMonth);
    if (!first.isValid() || !last.isValid()) return QString();
    return periodSpanCaption(first, last, withYear);
}

QString workPeriodCaption(int closingDay, int year, int month, bool withYear)
{
    return workPeriodCaption(closingDay, year, month, year, month, withYear);
}
