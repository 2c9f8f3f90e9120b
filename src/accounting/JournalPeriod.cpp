#include "JournalPeriod.h"

#include "Runtime.h"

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
    return periodDayCaption(first) + QStringLiteral("～") + periodDayCaption(QDate(year, month, day)) +
           QStringLiteral("までの合計");
}
