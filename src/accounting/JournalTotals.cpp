#include "JournalTotals.h"

#include "JournalPeriod.h"
#include "JournalTax.h"
#include "Runtime.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastEntry = 400;

double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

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
        const bool shownMonth = pd.year == in.year && pd.month == in.month_;
        const auto* buffer = shownMonth ? in.month : in.prevMonth;
        if (!buffer || pd.day < 1 || pd.day > 31) continue;
        const SiwakeDay& d = (*buffer)[size_t(pd.day)];
        const int rate = journalRate(pd.year, pd.month, pd.day);
        const int n = std::clamp<int>(d.Kensu, 0, kLastEntry + 1);
        for (int k = 0; k < n; ++k) {
            const double a = finiteOr0(d.Kingaku[size_t(k)]);
            add(t, d, k, a, journalZeinuki(a, d.Hikazei[size_t(k)] != 0, rate, in.zeiHasuu));
        }
    }

    // The shown day, row by row.
    static const SiwakeDay empty;
    t.rate = journalRate(in.year, in.month_, in.day);
    const SiwakeDay* shown = (in.month && in.day >= 1 && in.day <= 31) ? &(*in.month)[size_t(in.day)] : nullptr;
    const size_t rows = in.amountTexts.size();
    t.taxTexts.resize(rows);
    t.zeinukiTexts.resize(rows);
    for (size_t r = 0; r < rows; ++r) {
        const int k = int(r);
        const bool hasEntry = shown && k <= kLastEntry;
        const SiwakeDay& d = hasEntry ? *shown : empty;
        const int kk = hasEntry ? k : 0;
        const double a = Val(in.amountTexts[r]);
        t.dayTotal += a;
        const double stored = hasEntry ? finiteOr0(d.Zei[size_t(kk)]) : 0;
        const bool exempt = hasEntry && d.Hikazei[size_t(kk)] != 0;
        double tax = 0;
        if (stored != 0) {
            if (exempt) {
                t.zeinukiTexts[r] = Format(a, QStringLiteral("######"));
                t.clearZei.push_back(k);
                tax = 0;
            } else {
                t.zeinukiTexts[r] = Format(a - stored, QStringLiteral("######"));
                tax = stored;
            }
            t.taxTexts[r] = Format(tax, QStringLiteral("######"));
        } else {
            t.zeinukiTexts[r] = Format(journalZeinuki(a, exempt, t.rate, in.zeiHasuu), QStringLiteral("######"));
        }
        const double e = Val(t.zeinukiTexts[r]);
        if (stored == 0) t.taxTexts[r] = Format(a - e, QStringLiteral("######"));
        add(t, d, kk, a, e);
    }
    return t;
}

QString journalMoney(double v)
{
    return Format(v, QStringLiteral("\\\\###,###"));
}
