/*
 * Builds the journal's totals in two passes that share add, which puts one entry into each group
 * it belongs to. The first pass reads the month buffers for the days before the shown one. The
 * second reads the shown day as edited, and also fills the row columns and the day total.
 */
#include "JournalTotals.h"

#include "JournalPeriod.h"
#include "JournalTax.h"
#include "Runtime.h"

#include <algorithm>

namespace {

constexpr int kLastEntry = 400;

void add(JournalTotals& t, const SiwakeDay& d, int k, double gaku, double zeinuki)
{
    auto put = [&](JournalSums& s) {
        s.gaku += gaku;
        s.zeinuki += zeinuki;
    };
    put(t.period);
    put(t.byItem[d.KamokuId[size_t(k)]]);
    if (d.ToKubun[size_t(k)] == 1) put(t.bySupplier[d.ToId[size_t(k)]]);
    if (d.FromKubun[size_t(k)] == 2) put(t.store);
}

} // namespace

JournalTotals journalTotals(const JournalTotalsInput& in)
{
    JournalTotals t;
    // The buffered days of the period.
    for (const PeriodDay& pd : journalPeriodDaysBefore(in.closingDay, in.year, in.month_, in.day)) {
        // A period from 21 February to 10 March takes its February days from prevMonth and its
        // March days from month.
        const bool shownMonth = pd.year == in.year && pd.month == in.month_;
        const auto* buffer = shownMonth ? in.month : in.prevMonth;
        if (!buffer || pd.day < 1 || pd.day > 31) continue;
        const SiwakeDay& d = (*buffer)[size_t(pd.day)];
        const int rate = journalRate(pd.year, pd.month, pd.day);
        // Positions 0 to 400 are valid, so the count may reach 401.
        const int n = std::clamp<int>(d.Kensu, 0, kLastEntry + 1);
        for (int k = 0; k < n; ++k) {
            // The stored tax is not consulted here.
            const JournalFigures f = journalEntryFigures(d.Kingaku[size_t(k)], 0, d.Hikazei[size_t(k)] != 0, rate,
                                                         in.zeiHasuu);
            add(t, d, k, f.gaku, f.zeinuki);
        }
    }

    // The shown day, row by row.
    t.rate = journalRate(in.year, in.month_, in.day);
    const size_t rows = size_t(std::max(0, in.shownRows));
    // Sized before the null check, so both columns match the row count even without a shown day;
    // rows past position 400 keep 0.
    t.tax.resize(rows);
    t.zeinuki.resize(rows);
    if (!in.shown) return t;
    const SiwakeDay& d = *in.shown;
    for (size_t r = 0; r < rows && r <= size_t(kLastEntry); ++r) {
        const JournalFigures f = journalEntryFigures(d.Kingaku[r], d.Zei[r], d.Hikazei[r] != 0, t.rate, in.zeiHasuu);
        t.dayTotal += f.gaku;
        t.zeinuki[r] = f.zeinuki;
        t.tax[r] = f.zei;
        add(t, d, int(r), f.gaku, f.zeinuki);
    }
    return t;
}

QString journalMoney(double v)
{
    // The literal holds two backslashes, the first escaping the second in the format.
    return Format(v, QStringLiteral("\\\\###,###"));
}
