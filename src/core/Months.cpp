/*
 * Does month arithmetic and builds date captions. wrapMonth carries a month outside 1..12 into the
 * right year, and zenMonth and nextMonth rest on it. steppedMonth goes through wrapSpunMonth,
 * which also stops at firstYear and lastYear.
 */
#include "Months.h"

#include "Runtime.h"

#include <tuple>

std::pair<qint32, qint32> wrapMonth(qint32 year, qint32 month)
{
    // Months counted from January of the year 0, floored for negative ones.
    const qint64 k = qint64(month) - 1;
    // Plain division would truncate toward zero; month 0 gives k = -1 and years = -1, so month 12
    // of the year before.
    const qint64 years = k >= 0 ? k / 12 : -((-k + 11) / 12);
    return {qint32(year + years), qint32(k - years * 12 + 1)};
}

std::pair<qint32, qint32> zenMonth(qint32 year, qint32 month) { return wrapMonth(year, month - 1); }

std::pair<qint32, qint32> nextMonth(qint32 year, qint32 month) { return wrapMonth(year, month + 1); }

void wrapSpunMonth(int& year, int& month)
{
    if (month == 13) {
        // In lastYear the month goes back to 12 rather than into the next year.
        if (year < lastYear) std::tie(year, month) = wrapMonth(year, month);
        else month = 12;
    } else if (month == 0) {
        if (year > firstYear) std::tie(year, month) = wrapMonth(year, month);
        else month = 1;
    }
}

std::pair<int, int> steppedMonth(int year, int month, int step)
{
    // Only 0 and 13 are wrapped afterwards, so a month in 1..12 needs a step of -1, 0 or 1.
    int m = month + step;
    wrapSpunMonth(year, m);
    return {year, m};
}

QString yearMonthCaption(int year, int month)
{
    return Str(year) + QStringLiteral("年") + Str(month) + QStringLiteral("月");
}

QString dateCaption(int year, int month, int day)
{
    return yearMonthCaption(year, month) + Str(day) + QStringLiteral("日");
}

QString plainYearMonthCaption(int year, int month)
{
    return QString::number(year) + QStringLiteral("年") + QString::number(month) + QStringLiteral("月");
}

QString plainDateCaption(int year, int month, int day)
{
    return plainYearMonthCaption(year, month) + QString::number(day) + QStringLiteral("日");
}
