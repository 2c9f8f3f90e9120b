#include "JournalPeriod.h"

#include "Runtime.h"

std::vector<PeriodDay> journalPeriodDaysBefore(int closingDay, int year, int month, int day)
{
    std::vector<PeriodDay> result;
    int py = year, pm = month;
    if (closesInsideMonth(closingDay) && day > closingDay) {
        // The period closing next month holds the shown day.
        if (++pm == 13) {
            pm = 1;
            ++py;
        }
        if (py > 9999) {
            for (int d = closingDay + 1; d < day; ++d) result.push_back({year, month, d});
            return result;
        }
    }
    for (const PeriodDay& d : workPeriodDays(closingDay, py, pm)) {
        if (d.year > year || (d.year == year && (d.month > month || (d.month == month && d.day >= day)))) break;
        result.push_back(d);
    }
    return result;
}

QString journalPeriodCaption(int closingDay, int year, int month, int day)
{
    if (!closesInsideMonth(closingDay))
        return Str(month) + QStringLiteral("月 1日～") + Str(day) + QStringLiteral("日までの合計");
    const auto before = journalPeriodDaysBefore(closingDay, year, month, day);
    const QDate first = before.empty() ? QDate(year, month, day) : before.front().date();
    return periodDayCaption(first) + QStringLiteral("～") + periodDayCaption(QDate(year, month, day)) +
           QStringLiteral("までの合計");
}
