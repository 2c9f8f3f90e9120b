// The cash-purchase closing period of the journal up to a shown day, and the
// caption that names it.
//
// With the closing day c (SimeBi(1)): 0, or 31 and above, the calendar
// month; 1..30 the work period (workPeriodDays) that holds the shown day.
// The period's days before the shown day are summed from the month buffers;
// the shown day itself comes from the screen.
#pragma once

#include "WorkPeriod.h"

#include <QString>
#include <vector>

// The days of the period that holds y/m/d, before that day, in order.
std::vector<PeriodDay> journalPeriodDaysBefore(int closingDay, int year, int month, int day);

// The caption of the period: " 3月 1日～ 10日までの合計" (c 0 or 31 and
// above), " 3月 21日～ 3月 25日までの合計" (1 <= c < day) or
// " 2月 21日～ 3月 10日までの合計" (c >= day, starting in prevMonth). Every
// number has one blank before it; day c + 1 is named even where the month
// lacks it.
QString journalPeriodCaption(int closingDay, int month, int day, int prevMonth);
