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

// The month a journal list or the cash book shows and the month before it,
// with that month's number of days. Setting it sets Nissu, the days of the
// shown month.
struct ShownMonth {
    qint32 HyoujiYear = 0, HyoujiMonth = 0;
    qint32 ZenYear = 0, ZenMonth = 0;
    qint16 ZenNissu = 0;

    void setMonth(int y, int m);
};

// The days of the period that holds y/m/d, before that day, in order.
std::vector<PeriodDay> journalPeriodDaysBefore(int closingDay, int year, int month, int day);

// The caption of the period up to the shown day: " 3月 1日～ 10日までの
//合計" (c 0 or 31 and above), else the period's first day (workPeriodDays)
// and the shown day, " 2月 21日～ 3月 10日までの合計".
QString journalPeriodCaption(int closingDay, int year, int month, int day);
