#include "SalesMonth.h"

#include "Runtime.h"

#include <cmath>

void FollowedDays::take(int d, NippouDay& day, const Boxes& now)
{
    if (now == day.Kingaku) return;
    m_before.try_emplace(d, day.Kingaku);
    day.Kingaku = now;
}

bool FollowedDays::differ(const Arr<NippouDay, 31>& month) const
{
    for (const auto& [d, before] : m_before)
        if (month[size_t(d)].Kingaku != before) return true;
    return false;
}

void FollowedDays::beforeShowing(int d, NippouDay& day, const std::function<void()>& show)
{
    const auto it = m_before.find(d);
    if (it == m_before.end()) {
        show();
        return;
    }
    std::swap(day.Kingaku, it->second);
    show();
    std::swap(day.Kingaku, it->second);
    m_before.erase(it);
}

namespace {

// Whether an entered day's 前日残現金 takes `carried`, the balance now
// carried into it (`carriedWas` before the change): one that holds the
// balance carried in follows it; the clerk's stays his.
bool carriedFollows(const NippouDay& rec, double carriedWas, double carried)
{
    return rec.Kingaku[25] != carried && holdsCarried(rec, carriedWas);
}

// A day not entered after the shown one, which writes nothing of its own:
// the balance it shows carries on (`was`, `now`). A 前日残現金 a file does
// not tell of that held the balance carried in as it was is the one a
// window wrote, and no longer the balance carried in once that moved: the
// day holds none, as the report gathers such a day.
void passOn(int d, NippouDay& rec, double& was, double& now, const FollowTake& take)
{
    if (std::round(now) != std::round(was) && rec.Kingaku[25] != 0 && holdsCarried(rec, std::round(was))) {
        FollowedDays::Boxes boxes = rec.Kingaku;
        for (int i : {25, 27, 31, 28}) boxes[size_t(i)] = 0;
        take(d, rec, boxes);
    }
    was = salesDayFinal(rec, was);
    now = salesDayFinal(rec, now);
}

} // namespace

void followSalesMonth(Arr<NippouDay, 31>& month, const NippouBoxContext& ctx, const SalesMonthBefore& before,
                      double koteihi, double jikyu, const FollowTake& take)
{
    const int shown = ctx.selDay;
    const int days = qBound(1, ctx.nissu, 31);
    NippouBoxes day;
    day.ctx = ctx;
    day.ctx.month = &month;
    // The final balance of the day before the one walked, as it was and as
    // it is now: the shown day's first (a day not entered shows the balance
    // carried into it).
    const int prevDays = ctx.prev ? daysInMonth(ctx.zengetuYear, ctx.zengetuMonth) : 0;
    const double carriedIn = carriedBalance(month, ctx.prev, prevDays, shown);
    double was = before.finalBalance, now = salesDayFinal(month[size_t(qBound(0, shown, 31))], carriedIn);
    for (int d = 1; d <= days; ++d) {
        if (d == shown) continue;
        NippouDay& rec = month[size_t(d)];
        if (!salesDayEntered(rec)) {
            if (d > shown) passOn(d, rec, was, now, take);
            continue;
        }
        const double finalWas = rec.Kingaku[28];
        day.ctx.selDay = d;
        day.hold(rec, before.koteihi, before.jikyu);
        day.setText1(koteihi);
        day.setText2(jikyu);
        if (d > shown) {
            day.setBox(22, day.runningSales());
            if (const double carried = std::round(now); carriedFollows(rec, std::round(was), carried))
                day.setBox(25, carried);
        }
        FollowedDays::Boxes boxes = rec.Kingaku;
        for (int i = 0; i < NippouBoxes::kBoxes; ++i) boxes[size_t(i)] = day.value(i);
        if (boxes != rec.Kingaku) take(d, rec, boxes);
        if (d > shown) {
            was = finalWas;
            now = rec.Kingaku[28];
        }
    }
}
