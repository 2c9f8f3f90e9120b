/*
 * Sets up the month on display with its day counts, and gives the days and the caption of a work
 * period running up to a chosen day.
 */
#include "JournalPeriod.h"

#include "Months.h"
#include "Runtime.h"
#include "SharedState.h"

#include <tuple>

void ShownMonth::setMonth(int y, int m)
{
    HyoujiYear = y;
    HyoujiMonth = m;
    // Writes the shared day count too, so changing the shown month here affects other readers of
    // G().Nissu.
    G().Nissu = daysInMonth(HyoujiYear, HyoujiMonth);
    std::tie(ZenYear, ZenMonth) = zenMonth(HyoujiYear, HyoujiMonth);
    ZenNissu = qint16(daysInMonth(ZenYear, ZenMonth));
}

std::vector<PeriodDay> journalPeriodDaysBefore(int closingDay, int year, int month, int day)
{
    return workPeriodDaysUpTo(closingDay, year, month, day, false);
}

QString journalPeriodCaption(int closingDay, int year, int month, int day)
{
    const QDate shown(year, month, day);
    const auto days = workPeriodDaysUpTo(closingDay, year, month, day, true);
    // When the period has no days, the caption starts at the shown day itself.
    const QDate first = days.empty() ? shown : days.front().date();
    // The calendar month names the shown day without its month.
    const QString last = closesInsideMonth(closingDay) ? periodDayCaption(shown) : Str(day) + QStringLiteral("日");
    return periodDayCaption(first) + QStringLiteral("～") + last + QStringLiteral("までの合計");
}
