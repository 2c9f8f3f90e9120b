#include "JournalPeriod.h"

#include "Months.h"
#include "Runtime.h"
#include "SharedState.h"

#include <tuple>

void ShownMonth::setMonth(int y, int m)
{
    HyoujiYear = y;
    HyoujiMonth = m;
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
    if (!closesInsideMonth(closingDay))
        return Str(month) + QStringLiteral("月 1日～") + Str(day) + QStringLiteral("日までの合計");
    const auto before = journalPeriodDaysBefore(closingDay, year, month, day);
    const QDate first = before.empty() ? QDate(year, month, day) : before.front().date();
    return periodSpanCaption(first, QDate(year, month, day)) + QStringLiteral("までの合計");
}
