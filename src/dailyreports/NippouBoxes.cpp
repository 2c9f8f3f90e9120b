#include "NippouBoxes.h"

#include "Lookups.h"
#include "PayRules.h"
#include "Runtime.h"
#include "SalesDayEntered.h"
#include "SharedRoutines.h"
#include "WorkPeriod.h"

#include <cmath>

double hibaraiTotal(const NippouDay& day, const QSet<qint32>& roster)
{
    double sum = 0;
    const int n = qBound(0, int(day.Ninzu), kNinzuMax);
    for (int j = 0; j < n; ++j)
        if (roster.contains(day.SyukkinId[size_t(j)])) sum += pay::paidDayFigure(kHibaraiFigure, day.Hibarai[size_t(j)]);
    return sum;
}

std::vector<DayPayment> hibaraiLines(const NippouDay& day)
{
    const std::span<const MeiboRec> roster = loadedRoster();
    const QHash<qint32, int> entry = firstRosterEntries(roster);
    std::vector<DayPayment> lines;
    const int n = qBound(0, int(day.Ninzu), kNinzuMax);
    for (int j = 0; j < n; ++j) {
        const double amount = pay::paidDayFigure(kHibaraiFigure, day.Hibarai[size_t(j)]);
        const int i = entry.value(day.SyukkinId[size_t(j)], -1);
        if (amount == 0 || i < 0) continue;
        lines.push_back({roster[size_t(i)].TennaiMei, amount});
    }
    return lines;
}

QString payoutName(qint32 id)
{
    const auto& g = G();
    for (int i = 0, n = qBound(0, int(g.SiireCount), int(g.SiireId.size())); i < n; ++i)
        if (g.SiireId[size_t(i)] == id) return g.SiireName[size_t(i)];
    return id == -1 ? QStringLiteral("その他") : QString();
}

namespace {
template <class List>
double sumOfLines(const List& l)
{
    double s = 0;
    for (int k = 0, n = qBound(0, int(l.Count), kDayListMax); k < n; ++k) s += l.Kingaku[size_t(k)];
    return s;
}
} // namespace

double lineTotal(const NippouSiharaiList& list) { return sumOfLines(list); }
double lineTotal(const NippouKingakuList& list) { return sumOfLines(list); }

QSet<qint32> rosterIds()
{
    const auto& g = G();
    QSet<qint32> ids;
    const int n = qBound(0, int(g.MeiboCount), kMeiboMax);
    for (int i = 0; i < n; ++i) ids.insert(g.MeiboData[size_t(i)].Id);
    return ids;
}

double NippouBoxes::cost() const { return t1() / (ctx.nissu > 0 ? ctx.nissu : 30) + value(18); }

void NippouBoxes::edited()
{
    if (!showing && onEdited) onEdited();
}

bool NippouBoxes::differs(const Value& now, const Value& v)
{
    if (now.has_value() != v.has_value()) return true;
    return v && *now != *v;
}

QString NippouBoxes::text(int i) const
{
    const Value& v = m_box[size_t(i)];
    if (!v) return QString();
    return m_whole[size_t(i)] ? Format(*v, QStringLiteral("######")) : CStr(*v);
}

void NippouBoxes::setBox(int i, Value v)
{
    if (i < 0 || i >= kBoxes) return;
    if (put(i, v, false) || !m_whole[size_t(i)]) return;
    // The value the box holds already, typed out: no change of the day, but
    // the box shows it as typed from now on.
    m_whole[size_t(i)] = false;
    refreshLabel(i);
    if (onBoxChanged) onBoxChanged(i);
}

bool NippouBoxes::put(int i, Value v, bool whole)
{
    if (v && !std::isfinite(*v)) v = 0.0;
    if (!differs(m_box[size_t(i)], v)) return false;
    m_box[size_t(i)] = v;
    m_whole[size_t(i)] = whole;
    changed(i);
    return true;
}

void NippouBoxes::fill(int i, double v, bool whole)
{
    if (put(i, v, whole)) return;
    m_whole[size_t(i)] = whole;
    refreshLabel(i);
    if (onBoxChanged) onBoxChanged(i);
}

void NippouBoxes::changed(int i)
{
    edited();
    refreshLabel(i);
    if (onBoxChanged) onBoxChanged(i);
    // The first figure entered on a day (or the last one taken away) brings
    // the month's share of its costs (or takes it away).
    const bool turned = isSalesEntryBox(i) && entered() != m_entered;
    if (turned) m_entered = !m_entered;
    recompute(i);
    if (turned) grossProfit();
}

void NippouBoxes::refreshLabel(int i)
{
    const Value& v = m_box[size_t(i)];
    switch (i) {
    case 12:
    case 13:
    case 14:
    case 17: {
        // The text itself; a stored value whose whole form is empty shows "0".
        const QString t = text(i);
        m_label[size_t(i)] = t.isEmpty() && v && m_whole[size_t(i)] ? QStringLiteral("0") : t;
        break;
    }
    case 20: m_label[size_t(i)] = Format(value(20) * 100, QStringLiteral("#0.##\\%")); break;
    case 23: break;
    default: m_label[size_t(i)] = v ? Format(*v, QStringLiteral("###,##0")) : QString(); break;
    }
}

// A ratio box: written while its divisor is above 0, emptied otherwise.
void NippouBoxes::ratio(int box, double num, double divisor)
{
    if (divisor > 0) write(box, num / divisor);
    else setBox(box, std::nullopt);
}

void NippouBoxes::recompute(int i)
{
    auto V = [this](int k) { return value(k); };
    switch (i) {
    case 0:
    case 1:
    case 2:
    case 3:
    case 24: write(4, V(0) + V(1) + V(2) + V(3) + V(24)); break;
    case 4: copy(10, 4); break;
    case 5:
    case 6:
    case 37:
        write(7, V(5) + V(6) + V(37));
        copy(9, 5);
        break;
    case 7:
        ratio(16, V(7), V(12));
        ratio(15, V(7), V(13));
        ratio(19, V(7), V(23));
        write(22, runningSales());
        updateCredit();
        grossProfit();
        break;
    case 8:
    case 9: write(11, V(8) + V(9)); break;
    case 10:
    case 11:
    case 27: write(31, V(27) + V(11) - V(10)); break;
    case 12: ratio(16, V(7), V(12)); break;
    case 13: ratio(15, V(7), V(13)); break;
    case 17:
    case 23:
        ratio(19, V(7), V(23));
        write(18, V(23) * t2());
        grossProfit();
        break;
    case 18: // the cast cost reaches the virtual gross profit
        grossProfit();
        break;
    case 21:
        if (onBoxChanged) onBoxChanged(kMonthLabels);
        break;
    case 25:
    case 26:
    case 34:
    case 35:
    case 36:
    case 38:
        write(27, V(25) + V(34) + V(36) + V(35) + V(38) - V(26));
        copy(8, 26);
        break;
    case 29:
    case 30:
    case 32: write(33, V(29) + V(30) + V(32)); break;
    case 31:
    case 33: write(28, V(31) - V(33)); break;
    default: break;
    }
}

void NippouBoxes::setText1(Value v)
{
    if (v && !std::isfinite(*v)) v = 0.0;
    if (!differs(m_text1, v)) return;
    m_text1 = v;
    edited();
    if (onBoxChanged) onBoxChanged(kText1);
    grossProfit();
}

// The cost ratio (box 20: the total sales to the day's cost, emptied
// without a cost) and the virtual gross profit (box 21), one rule whichever
// source changed: the sales, the hours, the cast cost or the fixed costs.
void NippouBoxes::grossProfit()
{
    // A day not entered bears nothing of the month: no cost, no profit.
    if (!m_entered) {
        write(20, 0);
        write(21, 0);
        return;
    }
    ratio(20, value(7), cost());
    write(21, value(7) - cost());
}

bool NippouBoxes::entered() const
{
    for (int i = 0; i < kBoxes; ++i)
        if (isSalesEntryBox(i) && value(i) != 0) return true;
    return false;
}

double NippouBoxes::runningSales() const { return monthBefore(7) + value(7); }

void NippouBoxes::setText2(Value v)
{
    if (v && !std::isfinite(*v)) v = 0.0;
    if (!differs(m_text2, v)) return;
    m_text2 = v;
    edited();
    if (onBoxChanged) onBoxChanged(kText2);
    write(18, t2() * value(23));
}

QString NippouBoxes::ruikei() const { return Format(runningGrossProfit(), QStringLiteral("###,###")); }

double NippouBoxes::monthBefore(int k) const
{
    if (!ctx.month) return 0;
    double sum = 0;
    for (int d = 1; d < ctx.selDay && d <= 31; ++d) sum += salesDayFigure((*ctx.month)[size_t(d)], k);
    return sum;
}

double NippouBoxes::cardCredit(const NippouBoxContext& c, double v6, QString* caption)
{
    const int C = c.simeCredit;
    const int d = c.selDay;
    double total = 0;
    // The credit period that closes on day C of the shown month (the
    // calendar month for 0 or 31): the days the months have.
    const auto days = workPeriodDays(C, c.selYear, c.selMonth);
    if (!closesInsideMonth(C)) {
        if (c.month)
            for (int k = 1; k < d && k <= 31; ++k) total += salesDayFigure((*c.month)[size_t(k)], 6);
        total += v6;
    } else {
        // The shown day is taken from the screen.
        for (const PeriodDay& pd : days) {
            const bool shownMonth = pd.month == c.selMonth;
            if (shownMonth && pd.day == d) total += v6;
            else if (const auto* buf = shownMonth ? c.month : c.prev) total += salesDayFigure((*buf)[size_t(pd.day)], 6);
        }
    }
    if (caption) {
        *caption = QStringLiteral("累計クレジット;");
        if (!days.empty())
            *caption += periodFirstDayCaption(C, days.front()) + QStringLiteral("～") +
                        periodDayCaption(days.back().date()) + QStringLiteral("のカード売り");
    }
    return total;
}

void NippouBoxes::updateCredit()
{
    const double total = cardCredit(ctx, value(6), &m_credCaption);
    m_cred = Format(total, QStringLiteral("###,###"));
    if (onBoxChanged) onBoxChanged(kMonthLabels);
}

double attendanceHours(const NippouDay& day)
{
    double h = 0;
    for (int j = 0, n = qBound(0, int(day.Ninzu), kNinzuMax); j < n; ++j)
        if (std::isfinite(day.Jikan[size_t(j)])) h += day.Jikan[size_t(j)];
    return h;
}

double tryOutFees(const NippouDay& day)
{
    double sum = 0;
    for (int k = 0, n = qBound(0, int(day.Taiken.Count), kDayListMax); k < n; ++k)
        if (std::isfinite(day.Taiken.Zeinuki[size_t(k)])) sum += day.Taiken.Zeinuki[size_t(k)];
    return sum > 0 ? std::round(sum) : 0;
}

namespace {
double finiteOr0(double v) { return std::isfinite(v) ? v : 0.0; }
} // namespace

bool NippouBoxes::takesFromAttendance(const NippouDay& day, const std::function<QSet<qint32>()>& roster)
{
    auto stored = [&](int i) { return finiteOr0(day.Kingaku[size_t(i)]); };
    return (stored(24) == 0 && tryOutFees(day) != 0) || (stored(23) == 0 && attendanceHours(day) != 0) ||
           (stored(1) == 0 && day.Ninzu > 0 && hibaraiTotal(day, roster()) != 0);
}

void NippouBoxes::hold(const NippouDay& day, double koteihi, double jikyu)
{
    for (int i = 0; i < kBoxes; ++i) {
        m_box[size_t(i)] = finiteOr0(day.Kingaku[size_t(i)]);
        m_whole[size_t(i)] = i != 23;
    }
    m_text1 = finiteOr0(koteihi);
    m_text2 = finiteOr0(jikyu);
    m_entered = entered();
}

void NippouBoxes::showDay(const NippouDay& day, double koteihi, double jikyu, double prevFinal,
                          const QSet<qint32>& roster)
{
    const bool was = showing;
    showing = true;
    auto stored = [&](int i) { return finiteOr0(day.Kingaku[size_t(i)]); };
    // Every box takes its stored value as it is, the hours box as plain
    // text, every other in the whole form; nothing is recomputed from them.
    // A day not entered shows only what it holds of the clerk's (its
    // 前日残現金, and the balances from it): what a window or an earlier
    // build worked out into it is none of its own.
    hold(day, koteihi, jikyu);
    if (!m_entered) {
        for (int i = 0; i < kBoxes; ++i)
            if (!isSalesEntryBox(i) && i != 25) m_box[size_t(i)] = 0.0;
        if (stored(25) != 0) recompute(25);
    }
    for (int i = 0; i < kBoxes; ++i) {
        refreshLabel(i);
        if (onBoxChanged) onBoxChanged(i);
    }
    if (onBoxChanged) {
        onBoxChanged(kText1);
        onBoxChanged(kText2);
    }

    // Defaults of the boxes never entered (stored as exactly 0): changes
    // like typed values, each recomputing its row from the held values. The
    // try-out fees and the balance carried over are written in the whole
    // form, so the box holds the whole yen it shows (halves away from zero).
    // What the day takes from its attendance (the try-out fees, the hours,
    // the day payments) is what takesFromAttendance tells.
    if (stored(24) == 0) { // the try-out rows' amounts after the tax reserve
        if (const double fees = tryOutFees(day); fees != 0) fill(24, fees, true);
    }
    // 前日残現金: the clerk's stays; any other is the previous day's final
    // balance as it stands now.
    const double carried = std::round(finiteOr0(prevFinal));
    if (carriedInKind(day) == CarriedIn::Carried && stored(25) != carried) fill(25, carried, true);
    if (stored(23) == 0) fill(23, attendanceHours(day), false);
    if (stored(0) == 0) fill(0, lineTotal(day.Siharai), false);
    if (stored(37) == 0) fill(37, lineTotal(day.Urikake), false);
    if (stored(34) == 0) fill(34, lineTotal(day.Hikidasi), false);
    if (stored(32) == 0) fill(32, lineTotal(day.Nyukin), false);
    if (value(1) == 0) fill(1, hibaraiTotal(day, roster), false);
    // 累計総売上 follows the days as they stand (as 累計仮想粗利 does): the
    // days before, corrected since this day was saved, count as they are now.
    put(22, runningSales(), true);
    showing = was;
    updateCredit();
}

int NippouBoxes::nextBox(int i)
{
    switch (i) {
    case 0: return 1;
    case 1: return 24;
    case 24: return 2;
    case 16: return 23;
    case 23: return 19;
    case 19: return 18;
    case 18: return 21;
    case 21: return 22;
    case 22: return 0;
    case 17: return 18;
    case 20: return 21;
    default:
        if (i >= 2 && i <= 15) return i + 1;
        return -1;
    }
}
