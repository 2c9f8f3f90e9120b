// What a change on the sales report's shown day reaches on the other days
// of its month, without widgets: every derived box follows its sources on
// every day they reach, by the rules of the shown day's boxes (NippouBoxes,
// each other day held as stored and worked out there).
//
// Only a day entered (salesDayEntered: a box the clerk enters holding
// something) follows; a day not entered is written nothing, whatever an
// earlier build wrote into it, and carries the cash that reaches it on to
// the day after it (its own 前日残現金 where it holds one: the clerk's; a
// balance an earlier build carried into it is taken away once the balance
// moves, holdsCarried). What reaches a day:
// - the month values (今月の月間固定費, 今月の平均時給): the cast cost, the
//   cost ratio and the virtual gross profit of every day, and so
//   累計仮想粗利;
// - the shown day's total sales: 累計総売上 of every later day;
// - the shown day's final balance: the next entered day's 前日残現金 where
//   it is the balance carried in (holdsCarried: one the report wrote; one
//   a file does not tell of while it holds that balance as it was; a
//   figure the clerk typed there stays his), and from it that day's
//   balances, and so on to the days after; a day between them not entered
//   (lines of 0 yen or only picked too) passes it on.
//
// FollowedDays keeps each day so changed as it was before it first
// followed, until the month is kept (read or saved): the report's comparison
// of those days is of their boxes alone, the only values a follow changes
// (for a day the report holds no image of: one it holds as its file does).
#pragma once

#include "NippouBoxes.h"
#include "SalesDayEntered.h"
#include "SharedState.h"

#include <functional>
#include <map>

class FollowedDays {
public:
    using Boxes = decltype(NippouDay::Kingaku);

    // Day d takes `now` as its boxes (kept as they were, the first time).
    void take(int d, NippouDay& day, const Boxes& now);
    // Whether a day followed holds other boxes than it held before.
    bool differ(const Arr<NippouDay, 31>& month) const;
    // The month is kept as it stands (read, or saved).
    void clear() { m_before.clear(); }
    // Day d is to be shown: `show` runs while the day holds its boxes as
    // they were before it followed (what its file holds as far as the
    // window knows), and the day is no longer one followed.
    void beforeShowing(int d, NippouDay& day, const std::function<void()>& show);

private:
    std::map<int, Boxes> m_before;
};

// The month values and the shown day's final balance as the month held
// them before the change being followed.
struct SalesMonthBefore {
    double koteihi = 0;
    double jikyu = 0;
    double finalBalance = 0; // the shown day's final balance as it showed (salesDayFinal)
};

// Every day of `month` but the shown one (ctx.selDay, already holding what
// the window shows) follows the change from `before` to the month values
// given and the shown day as it stands: `take(d, day, boxes)` gives day d
// the boxes it now holds, for each day whose boxes change.
using FollowTake = std::function<void(int d, NippouDay& day, const FollowedDays::Boxes& boxes)>;
void followSalesMonth(Arr<NippouDay, 31>& month, const NippouBoxContext& ctx, const SalesMonthBefore& before,
                      double koteihi, double jikyu, const FollowTake& take);
