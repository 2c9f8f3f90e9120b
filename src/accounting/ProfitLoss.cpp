/*
 * Works out a month's profit-and-loss figures and keeps them consistent while cells are edited.
 * Two functions gather amounts over closing periods from the daily report and the journal.
 * ProfitLossSheet::load then fills the cells and computes the totals once. After that an edit goes
 * from type to write, and write and recompute call each other along the chain of totals until a
 * value stays the same or the result is reached. text, store and beyondFile only read the cells.
 */
#include "ProfitLoss.h"

#include "JournalTax.h"
#include "Months.h"
#include "Runtime.h"
#include "SalesDayEntered.h"
#include "WorkPeriod.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <utility>

double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int c, int year, int month, int k)
{
    if (k < 0 || k >= int(shown[1].Kingaku.size())) return 0;
    double sum = 0;
    for (const PeriodDay& pd : workPeriodDays(c, year, month)) {
        // A day outside the shown month is looked up in previous with no check of which month that
        // buffer holds, so the caller must pass the month before. With closing day 20 and June
        // shown, May's days come from previous and June's from shown.
        const NippouMonth& buf = pd.month == month && pd.year == year ? shown : previous;
        sum += salesDayFigure(buf[size_t(pd.day)], k);
    }
    return sum;
}

std::vector<PlSupplierLine> plCreditSuppliers(const StoreFolder& storeFolder, int selYear, int selMonth)
{
    const auto& g = G();
    auto paidTo = [](const SiwakeDay& day, qint32 id) {
        double sum = 0;
        const int n = std::clamp<int>(day.Kensu, 0, kSiwakeMax);
        for (int k = 0; k < n; ++k)
            if (day.ToKubun[size_t(k)] == 1 && day.ToId[size_t(k)] == id) sum += journalShownYen(day.Kingaku[size_t(k)]);
        return sum;
    };
    // Each credit supplier's days, gathered by journal month, so that every
    // month is read once into the one buffer. A supplier's days come in
    // order, and the months are taken in order, so each sum adds its days
    // in their order.
    struct Due {
        int line;
        int day;
    };
    std::vector<PlSupplierLine> lines;
    std::vector<qint32> ids;
    std::map<std::pair<int, int>, std::vector<Due>> byMonth;
    const int n = std::clamp<int>(g.SiireCount, 0, int(g.SiireId.size()));
    for (int i = 0; i < n; ++i) {
        if (g.SiireKubun[size_t(i)] != 0) continue;
        // Suppliers of other kinds are skipped, so i and the line number drift apart; lines and
        // ids grow together and are both indexed by line.
        const int line = int(lines.size());
        lines.push_back({g.SiireName[size_t(i)], 0.0});
        ids.push_back(g.SiireId[size_t(i)]);
        // January with an offset of 2 gives month -1, which wrapMonth turns into November of the
        // year before.
        const auto [y, m] = wrapMonth(selYear, selMonth - g.SiireTuki[size_t(i)]);
        for (const PeriodDay& pd : workPeriodDays(g.SiireSimebi[size_t(i)], y, m))
            byMonth[{pd.year, pd.month}].push_back({line, pd.day});
    }
    auto journal = std::make_unique<SiwakeMonth>();
    for (const auto& [ym, dues] : byMonth) {
        readJournalMonthIn(storeFolder, ym.first, ym.second, *journal);
        for (const Due& d : dues) lines[size_t(d.line)].sum += paidTo((*journal)[size_t(d.day)], ids[size_t(d.line)]);
    }
    return lines;
}

QString plSupplierText(const PlSupplierLine& line)
{
    return line.name + QStringLiteral(" ;\\") + Str(line.sum);
}

qint64 plWhole(double v)
{
    if (std::isnan(v)) return 0;
    const double r = std::nearbyint(v); // the default mode: halves to even
    // Just under 2^63 (about 9.223e18), so the casts below stay within qint64. Infinities are
    // caught by the same two comparisons; NaN would pass both and is dealt with first.
    constexpr double limit = 9.2e18;
    if (r >= limit) return qint64(limit);
    if (r <= -limit) return -qint64(limit);
    return qint64(r);
}

bool plFitsCell(qint64 v)
{
    return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
}

// ---- the sheet

void ProfitLossSheet::load(const std::array<const Arr<qint32, 30>*, kColumns>& values, const std::vector<BigFill>& big,
                           double siireGoukei)
{
    m_cell = {};
    // An infinity or NaN would spread through txt12(9) and txt(8) to the result.
    m_siireGoukei = std::isfinite(siireGoukei) ? siireGoukei : 0;
    // The cells as the file holds them, txt(7) among them; the totals and
    // the copies are computed below.
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i < cells(c); ++i) {
            const double v = (*values[size_t(c)])[size_t(i)];
            m_cell[size_t(c)][size_t(i)] = {v, v != 0 ? Form::Read : Form::Empty};
        }
    for (const BigFill& f : big)
        if (f.column >= 0 && f.column < kColumns && f.cell >= 0 && f.cell < cells(f.column))
            m_cell[size_t(f.column)][size_t(f.cell)] = {double(f.value), Form::Read};
    // Writes a cell without setting off recompute, so the calls below must run in dependency
    // order: the column totals, their copies in txt(8) and txt(9), then txt(20), which sums those
    // copies, and txt(21). txt(7) stays as read, even where it differs from its parts.
    auto set = [this](int c, int i, double v, Form f) { m_cell[size_t(c)][size_t(i)] = {v, f}; };
    set(Txt22, 9, sum(Txt22, 0, 8), Form::Signed);
    set(Txt12, 9, sum(Txt12, 0, 8) + m_siireGoukei, Form::Plain);
    set(Txt13, 9, sum(Txt13, 0, 8), Form::Plain);
    set(Txt, 8, value(Txt12, 9), Form::Plain);
    set(Txt, 9, value(Txt13, 9), Form::Plain);
    set(Txt, 20, sum(Txt, 8, 19), Form::Plain);
    set(Txt, 21, value(Txt, 7) + value(Txt, 20), Form::Plain);
    m_result = value(Txt22, 9) - value(Txt, 21);
}

double ProfitLossSheet::sum(int column, int from, int to) const
{
    qint64 s = 0;
    // Rounding at each step can differ from rounding once: 0.5 + 0.5 gives 0 here, as each half
    // goes to the even 0.
    for (int i = from; i <= to; ++i) s = plWhole(double(s) + value(column, i));
    return double(s);
}

QString ProfitLossSheet::text(int column, int cell) const
{
    const Value& v = m_cell[size_t(column)][size_t(cell)];
    switch (v.form) {
    case Form::Empty: return QString();
    case Form::Read: return v.value != 0 ? Str(v.value) : QString();
    case Form::Signed: return Str(v.value);
    case Form::Plain: break;
    }
    return CStr(v.value);
}

QString ProfitLossSheet::label(int column, int cell) const
{
    return Format(value(column, cell), QStringLiteral("###,###"));
}

QString ProfitLossSheet::resultText() const { return CStr(m_result); }

void ProfitLossSheet::type(int column, int cell, std::optional<qint64> whole)
{
    if (column < 0 || column >= kColumns || cell < 0 || cell >= cells(column)) return;
    write(column, cell, whole ? double(*whole) : 0, whole ? Form::Plain : Form::Empty);
}

void ProfitLossSheet::write(int column, int cell, double v, Form form)
{
    Value& c = m_cell[size_t(column)][size_t(cell)];
    // The form is replaced even when the number is not: a 0 typed into an empty cell shows as "0",
    // while the totals are left alone.
    const bool changed = c.value != v;
    c = {v, form};
    if (changed) recompute(column, cell);
}

// Passes a change one link on, and write calls back for the next. An edit of txt12(3) runs through
// txt12(9), txt(8), txt(20) and txt(21) to the result. The recursion ends because no link leads
// back to an earlier cell.
void ProfitLossSheet::recompute(int column, int cell)
{
    switch (column) {
    case Txt:
        if (cell <= 6) write(Txt, 7, sum(Txt, 0, 6), Form::Plain);
        else if (cell >= 8 && cell <= 19) write(Txt, 20, sum(Txt, 8, 19), Form::Plain);
        else if (cell == 7 || cell == 20) write(Txt, 21, value(Txt, 7) + value(Txt, 20), Form::Plain);
        else if (cell == 21) m_result = value(Txt22, 9) - value(Txt, 21);
        break;
    case Txt22:
        if (cell <= 8) write(Txt22, 9, sum(Txt22, 0, 8), Form::Signed);
        else m_result = value(Txt22, 9) - value(Txt, 21);
        break;
    case Txt12:
        if (cell <= 8) write(Txt12, 9, sum(Txt12, 0, 8) + m_siireGoukei, Form::Plain);
        else write(Txt, 8, value(Txt12, 9), Form::Plain);
        break;
    case Txt13:
        if (cell <= 8) write(Txt13, 9, sum(Txt13, 0, 8), Form::Plain);
        else write(Txt, 9, value(Txt13, 9), Form::Plain);
        break;
    default: break;
    }
}

void ProfitLossSheet::store(const std::array<Arr<qint32, 30>*, kColumns>& values) const
{
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i < cells(c); ++i) (*values[size_t(c)])[size_t(i)] = CLng(value(c, i));
}

// Rounds before testing, so 2147483647.4 still fits and 2147483647.6 does not.
std::optional<ProfitLossSheet::Cell> ProfitLossSheet::beyondFile() const
{
    for (int c = 0; c < kColumns; ++c)
        for (int i = 0; i < cells(c); ++i)
            if (!plFitsCell(plWhole(value(c, i)))) return Cell{c, i};
    return std::nullopt;
}
