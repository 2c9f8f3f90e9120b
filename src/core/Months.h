// Months of the calendar as the windows step through them: the month before
// and after a month, and the step of a month spin past December or January.
//
// A month number outside 1..12 stands for a month of a neighbouring year:
// 13 is January of the next year, 0 December of the year before (14 is
// February of the next year, -1 November of the year before, and so on).
#pragma once

#include "FieldRange.h"

#include <QString>
#include <QtGlobal>
#include <utility>

// The years every year box and spin keeps to: a year of fewer digits would
// name another month's files (year 202, month 11 -> "20211...").
inline constexpr int firstYear = 1000;
inline constexpr int lastYear = 9999;
// What a year box takes (named without digit grouping: "1000 から 9999").
inline constexpr FieldRange kYearField = yearsField(firstYear, lastYear);
constexpr bool inYearRange(int year) { return year >= firstYear && year <= lastYear; }

// {year, month} of the month number `month` of `year`, brought into 1..12.
std::pair<qint32, qint32> wrapMonth(qint32 year, qint32 month);
// The month before `month` of `year` (January: December of the year before).
std::pair<qint32, qint32> zenMonth(qint32 year, qint32 month);
// The month after `month` of `year` (December: January of the next year).
std::pair<qint32, qint32> nextMonth(qint32 year, qint32 month);

// A month spin (0..13) stepped past an end: 13 is January of the next year,
// 0 December of the year before; at the first or last year the step stops
// (the month stays 1 or 12 and the year is kept). Any other month is left
// as it is.
void wrapSpunMonth(int& year, int& month);
// The month a month button (前の月 -1, 次の月 +1) moves to from month/year:
// the spin's step, so the first and last month of the years move nowhere.
std::pair<int, int> steppedMonth(int year, int month, int step);

// A year and month as titles, captions and printed lines name them, each
// number as Str writes it (a blank before it): " 2024年 6月".
QString yearMonthCaption(int year, int month);
// A day named the same way: " 2024年 6月 5日".
QString dateCaption(int year, int month, int day);
// The same in plain digits, as the income-tax list's title and the journal
// list's heading name them: "2024年6月", "2024年6月5日".
QString plainYearMonthCaption(int year, int month);
QString plainDateCaption(int year, int month, int day);
