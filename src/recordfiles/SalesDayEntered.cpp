/*
 * Judges whether a sales day was entered, where its carried-in amount in Kingaku[25] comes from,
 * and what balance it passes on. carriedBalance walks back to the nearest day with a balance of
 * its own, then forward again through salesDayFinal. Amounts that are not finite count as 0 in the
 * balances.
 */
#include "SalesDayEntered.h"

#include <QtGlobal>
#include <cmath>

namespace {
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }
} // namespace

CarriedIn carriedInKind(const NippouDay& day)
{
    // A zero amount counts as carried whatever ZanKubun says.
    if (finiteOr0(day.Kingaku[25]) == 0) return CarriedIn::Carried;
    switch (day.ZanKubun) {
    case kZanCarried: return CarriedIn::Carried;
    case kZanTyped: return CarriedIn::Typed;
    default: return CarriedIn::Untold;
    }
}

bool holdsCarried(const NippouDay& day, double carried)
{
    switch (carriedInKind(day)) {
    case CarriedIn::Carried: return true;
    case CarriedIn::Typed: return false;
    // With no origin recorded, the amount decides: 5000 in the day and 5000 carried match.
    case CarriedIn::Untold: return finiteOr0(day.Kingaku[25]) == carried;
    }
    return false;
}

bool isSalesEntryBox(int box)
{
    // Boxes 25 and 28 are not in this list, so a balance alone doesn't make a day entered.
    switch (box) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 5:
    case 6:
    case 12:
    case 13:
    case 14:
    case 17:
    case 23:
    case 24:
    case 26:
    case 29:
    case 30:
    case 32:
    case 34:
    case 35:
    case 36:
    case 37:
    case 38: return true;
    default: return false;
    }
}

bool salesDayEntered(const NippouDay& day)
{
    for (int i = 0; i <= 38; ++i)
        if (isSalesEntryBox(i) && day.Kingaku[size_t(i)] != 0) return true;
    return false;
}

double salesDayFigure(const NippouDay& day, int box)
{
    // A day holding only a typed 5000 in box 25 gives 0 here, though salesDayFinal gives 5000.
    if (box < 0 || box > 38 || !salesDayEntered(day)) return 0;
    return finiteOr0(day.Kingaku[size_t(box)]);
}

double salesDayFinal(const NippouDay& day, double carried)
{
    if (salesDayEntered(day)) return finiteOr0(day.Kingaku[28]);
    if (carriedInKind(day) != CarriedIn::Carried) return finiteOr0(day.Kingaku[25]);
    return std::round(finiteOr0(carried));
}

double carriedBalance(const Arr<NippouDay, 31>& month, const Arr<NippouDay, 31>* prev, int prevDays, int day)
{
    // The days before, nearest first: this month's, then the month before's.
    const NippouDay* before[62];
    int n = 0;
    // Day 1 takes none of this month's days; day 32 takes all 31. Together with the month before,
    // that fits the 62 places.
    for (int d = qBound(1, day, 32) - 1; d >= 1; --d) before[n++] = &month[size_t(d)];
    if (prev)
        for (int d = qBound(0, prevDays, 31); d >= 1; --d) before[n++] = &(*prev)[size_t(d)];
    // Back to the nearest day that holds a balance of its own, then forward
    // again, each day carrying on what reaches it.
    int from = 0;
    while (from < n && !salesDayEntered(*before[from]) && carriedInKind(*before[from]) == CarriedIn::Carried) ++from;
    // No day holds a balance of its own, so there is nothing to carry.
    if (from == n) return 0;
    // The 0 is never used: the loop stopped at a day that is entered or not Carried.
    double carried = salesDayFinal(*before[from], 0);
    // The days passed over only round what reaches them: 5000.4 becomes 5000 and stays so.
    for (int k = from - 1; k >= 0; --k) carried = salesDayFinal(*before[k], carried);
    return carried;
}

bool carriedInMoved(const NippouDay& day, double carried)
{
    // The carried amount is rounded before comparing, so 1000.4 against a stored 1000 has not
    // moved, while 1001 has.
    return day.ZanKubun == kZanCarried && salesDayEntered(day) &&
           finiteOr0(day.Kingaku[25]) != std::round(finiteOr0(carried));
}
