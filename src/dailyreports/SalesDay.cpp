#include "SalesDay.h"

#include <cmath>

double SalesLines::total() const
{
    double sum = 0;
    for (int k = 0; k < count; ++k) sum += amount[size_t(k)];
    return sum;
}

namespace {

template <class List>
void loadList(SalesLines& l, const List& from)
{
    l = SalesLines{};
    l.count = qBound(0, int(from.Count), SalesLines::kPositions);
    for (size_t k = 0; k < size_t(SalesLines::kPositions); ++k) {
        l.id[k] = from.Id[k];
        const double a = from.Kingaku[k];
        l.amount[k] = std::isfinite(a) ? a : 0;
    }
    if constexpr (requires { from.Hikazei; })
        for (size_t k = 0; k < size_t(SalesLines::kPositions); ++k) l.hikazei[k] = from.Hikazei[k];
}

template <class List>
void gatherList(const SalesLines& l, List& to)
{
    to.Count = qint16(l.count);
    // Only what differs is written: a record holds the positions in use.
    const auto& held = to;
    for (size_t k = 0; k < size_t(SalesLines::kPositions); ++k) {
        if (held.Id[k] != l.id[k]) to.Id[k] = l.id[k];
        if constexpr (requires { to.Hikazei; })
            if (held.Hikazei[k] != l.hikazei[k]) to.Hikazei[k] = l.hikazei[k];
    }
    for (size_t k = 0; k < size_t(l.count); ++k) {
        const double a = l.empty[k] ? 0 : l.amount[k];
        if (held.Kingaku[k] != a) to.Kingaku[k] = a;
    }
}

} // namespace

void SalesDay::load(const NippouDay& day, double koteihi, double jikyu, double prevFinal, const QSet<qint32>& roster)
{
    loadList(lines[Payouts], day.Siharai);
    loadList(lines[Deposits], day.Nyukin);
    loadList(lines[Withdrawals], day.Hikidasi);
    loadList(lines[CreditSales], day.Urikake);
    tenki.reset();
    tantou.reset();
    const bool was = boxes.showing;
    boxes.showing = true;
    boxes.showDay(day, koteihi, jikyu, prevFinal, roster);
    boxes.showing = was;
}

void SalesDay::gather(NippouDay& day, double& koteihi, double& jikyu) const
{
    gatherList(lines[Payouts], day.Siharai);
    gatherList(lines[Deposits], day.Nyukin);
    gatherList(lines[Withdrawals], day.Hikidasi);
    gatherList(lines[CreditSales], day.Urikake);
    for (int i = 0; i < NippouBoxes::kBoxes; ++i) day.Kingaku[size_t(i)] = boxes.value(i);
    koteihi = boxes.t1();
    jikyu = boxes.t2();
    if (tenki) day.Tenki = *tenki;
    if (tantou) day.Tantou = *tantou;
}

bool SalesDay::pick(int l, int pos, qint32 id)
{
    SalesLines& s = lines[size_t(l)];
    if (!SalesLines::hasPosition(pos) || pos > s.count) return false;
    s.id[size_t(pos)] = id;
    if (pos < s.count) return false;
    ++s.count;
    return true;
}

bool SalesDay::setAmount(int l, int pos, std::optional<double> amount)
{
    SalesLines& s = lines[size_t(l)];
    if (!SalesLines::hasPosition(pos) || pos > s.count) return false;
    const double a = amount && std::isfinite(*amount) ? *amount : 0;
    s.amount[size_t(pos)] = a;
    s.empty[size_t(pos)] = !amount.has_value();
    const bool begun = pos == s.count && amount;
    if (begun) ++s.count;
    boxes.setBox(kTotalBox[size_t(l)], s.total());
    return begun;
}

void SalesDay::tick(int pos, bool exempt)
{
    SalesLines& s = lines[Payouts];
    if (!SalesLines::hasPosition(pos) || pos > s.count) return;
    s.hikazei[size_t(pos)] = exempt ? 1 : 0;
}

bool SalesDay::remove(int l, int pos)
{
    SalesLines& s = lines[size_t(l)];
    if (pos < 0 || pos >= s.count) return false;
    // Positions pos .. count-1 take the next one's line; the entry row's
    // position (count) moves up with its ID and flag, its amount empty.
    for (int p = pos; p < s.count; ++p) {
        const size_t a = size_t(p), b = size_t(p + 1);
        const bool beyond = p + 1 >= SalesLines::kPositions; // a full list: no position 51
        s.id[a] = beyond ? 0 : s.id[b];
        s.hikazei[a] = beyond ? qint16(0) : s.hikazei[b];
        if (p + 1 < s.count) {
            s.amount[a] = s.amount[b];
            s.empty[a] = s.empty[b];
        } else {
            s.amount[a] = 0;
            s.empty[a] = true;
        }
    }
    --s.count;
    boxes.setBox(kTotalBox[size_t(l)], s.total());
    return true;
}
