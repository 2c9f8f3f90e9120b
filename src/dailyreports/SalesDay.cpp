#include "SalesDay.h"

#include "SalesDayEntered.h"

#include <algorithm>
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
    for (int k = 0; k < l.count; ++k) l.gyouId[size_t(k)] = from.GyouId[size_t(k)];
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
        if (held.GyouId[k] != l.gyouId[k]) to.GyouId[k] = l.gyouId[k];
    }
}

} // namespace

void SalesDay::load(const NippouDay& day, double koteihi, double jikyu, double prevFinal, const QSet<qint32>& roster)
{
    loadList(lines[Payouts], day.Siharai);
    loadList(lines[Deposits], day.Nyukin);
    loadList(lines[Withdrawals], day.Hikidasi);
    loadList(lines[CreditSales], day.Urikake);
    // A line without an identity (a day put together in memory) takes the
    // next one, as a day read from a file that kept none (giveGyouIds).
    m_loadedSaidai = m_saidaiGyouId = day.SaidaiGyouId;
    for (SalesLines& l : lines)
        for (int k = 0; k < l.count; ++k)
            if (l.gyouId[size_t(k)] == 0) l.gyouId[size_t(k)] = ++m_saidaiGyouId;
    tenki.reset();
    tantou.reset();
    const bool was = boxes.showing;
    boxes.showing = true;
    boxes.showDay(day, koteihi, jikyu, prevFinal, roster);
    boxes.showing = was;
    m_heldEntries = salesDayEntered(day) || std::any_of(lines.begin(), lines.end(), [](const SalesLines& l) {
                        return l.count > 0;
                    });
    m_shown25 = boxes.box(25);
    m_carriedIn = std::isfinite(prevFinal) ? std::round(prevFinal) : 0;
    m_loadedKind = carriedInKind(day);
    std::copy_n(day.Kingaku.begin(), m_loadedBoxes.size(), m_loadedBoxes.begin());
    m_loadedTenki = day.Tenki;
    m_loadedTantou = day.Tantou;
}

bool SalesDay::onlyLookedAt() const
{
    return !m_heldEntries && !boxes.entered() &&
           std::none_of(lines.begin(), lines.end(), [](const SalesLines& l) { return l.count > 0; }) &&
           boxes.box(25) == m_shown25 && tenki.value_or(m_loadedTenki) == m_loadedTenki &&
           tantou.value_or(m_loadedTantou) == m_loadedTantou;
}

void SalesDay::gather(NippouDay& day, double& koteihi, double& jikyu) const
{
    koteihi = boxes.t1();
    jikyu = boxes.t2();
    if (onlyLookedAt()) {
        // As it was loaded, whatever a gathering on the way wrote.
        std::copy(m_loadedBoxes.begin(), m_loadedBoxes.end(), day.Kingaku.begin());
        day.Tenki = m_loadedTenki;
        day.Tantou = m_loadedTantou;
        for (auto* list : {&day.Nyukin, &day.Hikidasi, &day.Urikake}) list->Count = 0;
        day.Siharai.Count = 0;
        day.SaidaiGyouId = m_loadedSaidai;
        return;
    }
    gatherList(lines[Payouts], day.Siharai);
    gatherList(lines[Deposits], day.Nyukin);
    gatherList(lines[Withdrawals], day.Hikidasi);
    gatherList(lines[CreditSales], day.Urikake);
    // The largest identity the day's lines now hold, never below the one
    // loaded: a line made and deleted again before a save leaves no trace.
    qint32 saidai = m_loadedSaidai;
    for (const SalesLines& l : lines)
        for (int k = 0; k < l.count; ++k) saidai = std::max(saidai, l.gyouId[size_t(k)]);
    day.SaidaiGyouId = saidai;
    for (int i = 0; i < NippouBoxes::kBoxes; ++i) day.Kingaku[size_t(i)] = boxes.value(i);
    day.ZanKubun = zanKubun();
    if (!boxes.entered()) {
        // A day holding nothing entered (its lines, if any, of 0 yen or
        // only picked) keeps no running figure of the month, nor the
        // balance carried into it as a figure of its own.
        day.Kingaku[22] = 0;
        if (day.ZanKubun == kZanCarried)
            for (int i : {25, 27, 31, 28}) day.Kingaku[size_t(i)] = 0;
    }
    if (tenki) day.Tenki = *tenki;
    if (tantou) day.Tantou = *tantou;
}

qint16 SalesDay::zanKubun() const
{
    // Only the clerk puts another figure into the box than the report
    // showed there (nothing worked out writes it): what he typed is his,
    // an emptied box takes the balance carried in again.
    if (boxes.box(25) != m_shown25) return boxes.value(25) != 0 ? kZanTyped : kZanCarried;
    switch (m_loadedKind) {
    case CarriedIn::Typed: return kZanTyped;
    case CarriedIn::Carried: return kZanCarried;
    case CarriedIn::Untold: break;
    }
    // A figure a file did not tell of: the balance carried in is the
    // report's, as every day showing it held it; another stays untold.
    return boxes.value(25) == m_carriedIn ? kZanCarried : kZanUntold;
}

bool SalesDay::pick(int l, int pos, qint32 id)
{
    SalesLines& s = lines[size_t(l)];
    if (!SalesLines::hasPosition(pos) || pos > s.count) return false;
    s.id[size_t(pos)] = id;
    if (pos < s.count) return false;
    newLine(s, pos);
    return true;
}

void SalesDay::newLine(SalesLines& s, int pos)
{
    s.gyouId[size_t(pos)] = ++m_saidaiGyouId;
    ++s.count;
}

bool SalesDay::setAmount(int l, int pos, std::optional<double> amount)
{
    SalesLines& s = lines[size_t(l)];
    if (!SalesLines::hasPosition(pos) || pos > s.count) return false;
    const double a = amount && std::isfinite(*amount) ? *amount : 0;
    s.amount[size_t(pos)] = a;
    s.empty[size_t(pos)] = !amount.has_value();
    const bool begun = pos == s.count && amount;
    if (begun) newLine(s, pos);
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
        s.gyouId[a] = beyond || p + 1 >= s.count ? 0 : s.gyouId[b];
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

