// What the clerk entered on a day of the sales report, told apart from what
// a window worked out into it. A day is entered by the boxes the clerk
// enters (typed, or taken from the report's lines or the attendance report:
// the payouts, day payments, other payouts, try-out fees, sales, guests,
// casts, hours, the register refill, the cash in and out, the bank lines and
// credit sales), never by the boxes worked out from others (totals, copies,
// unit prices, the cast cost, the cost ratio, 仮想粗利, 累計総売上, the
// balances) nor by 前日残現金, which carries the day before's balance. A day
// not entered bears nothing of the month (its fixed costs, its wage) and
// counts in no month's figure, whatever a window or an earlier build wrote
// into it; the cash carried into it goes on to the day after it.
#pragma once

#include "SharedState.h"

// Whether box `box` (0..38) of the sales report is one the clerk enters.
bool isSalesEntryBox(int box);

// Whether a day of the sales report was entered: a box the clerk enters
// holds something other than 0.
bool salesDayEntered(const NippouDay& day);

// The final balance a day shows (最終残高): an entered day's own; a day not
// entered carries on its 前日残現金, or where it holds none (0) the balance
// carried into it (`carried`), in whole yen as the report shows it.
double salesDayFinal(const NippouDay& day, double carried);

// The balance carried into day `day` of `month` (1..31): the final balance
// the day before shows (salesDayFinal), back across the days not entered
// and into the month before (`prev`, its `prevDays` days; none: 0).
double carriedBalance(const Arr<NippouDay, 31>& month, const Arr<NippouDay, 31>* prev, int prevDays, int day);
