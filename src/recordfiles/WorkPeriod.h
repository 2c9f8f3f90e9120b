// The days of a work period: the one rule every window that walks a month
// of work uses (shift plan, payslips, lists, tables, journal totals).
//
// The period of month M of year Y with closing day C:
//   C in 1..30: days min(C, P)+1 .. P of the previous month (P its number
//               of days), then days 1 .. min(C, days of M) of M;
//   C 0 or 31 (or any other value): the calendar month M.
// Consecutive periods therefore tile the calendar: no day is left out and
// none is counted twice, whatever the lengths of the months.
#pragma once

#include <QDate>
#include <QString>
#include <vector>

struct PeriodDay {
    qint32 year = 0;
    qint32 month = 0;
    qint32 day = 0;
    QDate date() const { return QDate(year, month, day); }
    bool operator==(const PeriodDay&) const = default;
};

// True when C closes the period inside the month (1..30); 0 and 31 mean the
// calendar month.
bool closesInsideMonth(int closingDay);
// A stored closing day as the windows hold it: 0 is 31, the end of the month.
int monthEndAs31(int closingDay);

// The period's days in order. Empty when the month is not 1..12 or the year
// is outside 1..9999.
std::vector<PeriodDay> workPeriodDays(int closingDay, int year, int month);

// The days of the period that holds day y/m/d, in order, up to that day
// (with the day itself when withDay): the next month's period when the day
// lies after a closing day inside the month, else the month's own. Beyond
// December 9999 (no such period) the days after the closing day.
std::vector<PeriodDay> workPeriodDaysUpTo(int closingDay, int year, int month, int day, bool withDay);

// First and last day of the period (both invalid when the period is empty).
QDate workPeriodStart(int closingDay, int year, int month);
QDate workPeriodEnd(int closingDay, int year, int month);

// A period's first or last day as captions and printed lines name it: the
// month and day, each number as Str writes it (a blank before it),
// " 2月 21日"; with the year first, " 2023年 2月 21日".
QString periodDayCaption(const QDate& day, bool withYear = false);

// A period's first day as captions name it: under a closing day 1..30 as
// periodDayCaption names it (" 5月 21日"), else the first of the calendar
// month by words, " 6月1日" (with the year " 2024年 6月1日").
QString periodFirstDayCaption(int closingDay, const PeriodDay& first, bool withYear = false);

// The days from `first` to `last` as captions name a closing period:
// " 1月 21日～ 2月 20日" (with the years " 2023年 1月 21日～ 2023年 2月 20日").
QString periodSpanCaption(const QDate& first, const QDate& last, bool withYear = false);
// The same from the first to the last day of `days` (empty when none).
QString periodSpanCaption(const std::vector<PeriodDay>& days, bool withYear = false);

// The work periods of the months from/to under closing day C as the
// captions name them: C in 1..30, the first period's first day to the last
// period's last day (periodSpanCaption); C 0 or 31, the calendar months by
// words, " 6月1日～末日" for one month without the year, " 6月1日～ 8月末日"
// for several, " 2024年 6月1日～ 2024年 6月末日" with the years. Empty when a
// closing period does not exist (a month outside 1..12, a year outside
// 1..9999).
QString workPeriodCaption(int closingDay, int fromYear, int fromMonth, int toYear, int toMonth, bool withYear);
// The same where the first month's period is that of closing day
// `fromClosingDay` and the last month's that of `toClosingDay` (months paid
// under closing days of their own): its first day named as the first
// closing day names it, its last day as the last one does.
QString workPeriodsCaption(int fromClosingDay, int fromYear, int fromMonth, int toClosingDay, int toYear, int toMonth,
                           bool withYear);
// The work period of one month.
QString workPeriodCaption(int closingDay, int year, int month, bool withYear = false);
