// What the clerk entered on a day of the sales report, told apart from what
// a window worked out into it: the one rule every reader of a month goes
// by (the report, its running figures and its print, 売上一覧, the graphs,
// the profit-and-loss sheet, the days a change reaches). A day is entered
// by the boxes the clerk enters (typed, or taken from the report's lines
// or the attendance report: the payouts, day payments, other payouts,
// try-out fees, sales, guests, casts, hours, the register refill, the cash
// in and out, the bank lines and credit sales), never by the boxes worked
// out from others (totals, copies, unit prices, the cast cost, the cost
// ratio, 仮想粗利, 累計総売上, the balances) nor by 前日残現金, which
// carries the day before's balance, nor by lines of 0 yen or a line only
// picked. A day not entered bears nothing of the month (its fixed costs,
// its wage) and counts in no month's figure, whatever a window or an
// earlier build wrote into it (salesDayFigure); the cash carried into it
// goes on to the day after it, unless the clerk typed its 前日残現金.
#pragma once

#include "SharedState.h"

// NippouDay.ZanKubun: what a day's 前日残現金 is.
enum : qint16 {
    kZanUntold = 0,  // the file does not tell (a day an earlier build or program wrote)
    kZanCarried = 1, // the balance carried into the day, which the report wrote
    kZanTyped = 2,   // a figure the clerk typed
};

// Whose a day's 前日残現金 is, as every reader takes it:
// - Carried: none of the day's own, but the balance carried into it (a
//   figure the report wrote, or none: 0): it follows that balance;
// - Typed: the clerk's own figure, never replaced by what is carried;
// - Untold: a figure other than 0 in a day whose file does not tell, read
//   as before: a day not entered keeps it as its own; an entered day's
//   follows the balance carried in while it holds that balance as it was.
enum class CarriedIn { Carried, Typed, Untold };
CarriedIn carriedInKind(const NippouDay& day);

// Whether a day's 前日残現金 is the balance carried into it, `carried`
// (whole yen): one the report wrote (Carried, whatever it holds), or one a
// file does not tell of (Untold) that holds `carried`, as the report wrote
// it there; never the clerk's.
bool holdsCarried(const NippouDay& day, double carried);

// Whether box `box` (0..38) of the sales report is one the clerk enters.
bool isSalesEntryBox(int box);

// Whether a day of the sales report was entered: a box the clerk enters
// holds something other than 0.
bool salesDayEntered(const NippouDay& day);

// The figure box `box` (0..38) of a day stands for wherever the month is
// read: an entered day's own, a day not entered's none (0), whatever was
// worked out into it. The cash a day not entered carries (its 前日残現金
// and the balances from it) is salesDayFinal's and carriedBalance's.
double salesDayFigure(const NippouDay& day, int box);

// The final balance a day shows (最終残高): an entered day's own; a day not
// entered carries on its own 前日残現金 (Typed, Untold), else the balance
// carried into it (`carried`), in whole yen as the report shows it.
double salesDayFinal(const NippouDay& day, double carried);

// The balance carried into day `day` of `month` (1..31): the final balance
// the day before shows (salesDayFinal), back across the days not entered
// and into the month before (`prev`, its `prevDays` days; none: 0).
double carriedBalance(const Arr<NippouDay, 31>& month, const Arr<NippouDay, 31>* prev, int prevDays, int day);

// Whether an entered day the report marked as holding the balance carried
// into it holds another balance than `carried` (the balance carried into
// it now): its sources changed where no follow reached it (the month
// before). Showing it brings the balance, a change of the day.
bool carriedInMoved(const NippouDay& day, double carried);
