/*
 * Turns daily records into one finished table of texts and figures. compute makes the needed
 * months available, picks the day records that count for the table kind, and adds their attendee
 * rows into one Sums per roster index. It then writes the rows as text and reads the stored
 * figures back from that text, so the cells, the column totals and the print agree. The window and
 * the print take their column layout from PointTable and pointTableHeading.
 */
#include "frmPointCount.h"

#include "AttendeeWalk.h"
#include "MonthFiles.h"
#include "Months.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedState.h"
#include "WorkPeriod.h"

#include <algorithm>
#include <utility>

namespace {

using pay::fin;

// One employee's running sums. kaisu counts attendee rows, and it alone decides whether the
// employee is listed, so someone with rows but no sales still appears.
struct Sums {
    qint32 kaisu = 0;
    // The counts as paid (pay::paidCounts), added exactly: a fraction an
    // earlier file holds counts as the payslip counts it (1.5 + 1.5 is 3).
    double hon = 0, ext = 0, jyo = 0, dou = 0;
    pay::ItemCounts order{};
};

// The records point into the day buffers of m_months, so the months must not be read again until
// the rows are summed.
struct CountedDays {
    std::vector<const NippouDay*> records;
    QString period; // the period text without the store name
};

// The text of a counted span: its first day (periodFirstDayCaption) and its
// last, with the years.
QString countedSpan(int c, const PeriodDay& first, const QDate& last)
{
    // The trailing wide space separates this text from the store name that compute appends.
    return periodFirstDayCaption(c, first, true) + QStringLiteral("から") + periodDayCaption(last, true) +
           QStringLiteral("までの集計です。　");
}

} // namespace

QString pointTableHeading(int c, int items, const QString& last)
{
    static const char* const fixed[6] = {"No.", "名前", "本指名", "本指名延長", "場内指名", "同伴"};
    if (c >= 0 && c < 6) return QString::fromUtf8(fixed[c]);
    // Item columns start at 6: with 3 items, columns 6 to 8 take FrtData 0 to 2 and column 9 takes
    // the last heading.
    if (c < items + 6) return G().FrtData[size_t(c - 6)].Name;
    return c == items + 6 ? last : QString();
}

double PointTable::data(int r, int c) const
{
    // Columns past the last one are normal input here: printPointTable asks for ten columns per
    // page, however few the table has, and gets 0 for the surplus.
    if (r < 0 || r >= int(HyouData.size())) return 0;
    const auto& row = HyouData[size_t(r)];
    return c >= 0 && c < int(row.size()) ? row[size_t(c)] : 0;
}

double PointTable::total(int c) const { return c >= 0 && c < int(HyouGoukei.size()) ? HyouGoukei[size_t(c)] : 0; }


PointTableCounter::PointTableCounter() = default;

PointTableCounter::~PointTableCounter() = default;

void PointTableCounter::forget() { m_months.forget(); }

PointTable PointTableCounter::compute(PointTableKind kind, const StoreFolder& folder, const QString& storeName, int y,
                                      int m, int d)
{
    const auto& g = G();
    if (kind == PointTableKind::Daily) {
        m_months.read(folder, y, m, false); // the daily table reads its month on every run
        // The day buffer is still read further down, so forget() has to leave m_months.month in
        // place.
        m_months.forget();
    } else if (!m_months.holds(folder, y, m)) {
        m_months.read(folder, y, m);
    }
    const auto [zy, zm] = zenMonth(y, m);
    const int c = g.SimeKyuyo;

    // The counted days, in order, and the period text.
    CountedDays counted;
    // Finds a day by its own year and month in one of the two loaded months. A day outside both,
    // or outside 1 to 31, gives null and is left out of the count.
    auto recordOf = [&](const PeriodDay& p) -> const NippouDay* {
        if (p.day < 1 || p.day > 31) return nullptr;
        if (p.year == y && p.month == m) return &m_months.month->days[size_t(p.day)];
        if (p.year == zy && p.month == zm) return &m_months.before->days[size_t(p.day)];
        return nullptr;
    };
    switch (kind) {
    case PointTableKind::Points: {
        // The period holding the chosen day, up to that day.
        const auto days = workPeriodDaysUpTo(c, y, m, d, true);
        for (const PeriodDay& p : days)
            if (const NippouDay* r = recordOf(p)) counted.records.push_back(r);
        // With no days in the period, the text starts at the 1st of the chosen month.
        counted.period = countedSpan(c, days.empty() ? PeriodDay{y, m, 1} : days.front(), QDate(y, m, d));
        break;
    }
    case PointTableKind::MonthlyCounts: {
        const auto days = workPeriodDays(c, y, m);
        for (const PeriodDay& p : days)
            if (const NippouDay* r = recordOf(p)) counted.records.push_back(r);
        if (!days.empty()) counted.period = countedSpan(c, days.front(), days.back().date());
        break;
    }
    case PointTableKind::Daily:
        // A day outside 1 to 31 counts no rows, but the period text is still written.
        if (d >= 1 && d <= 31) counted.records.push_back(&m_months.month->days[size_t(d)]);
        counted.period = dateCaption(y, m, d) + QStringLiteral("の集計です。　");
        break;
    }

    // Sum every counted attendee row into its employee's sums.
    const int people = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    const int n = orderItemCount(g);
    // Indexed by roster position, so the r handed to the callback must stay below people.
    std::vector<Sums> sums(static_cast<size_t>(people));
    forEachAttendeeRow(counted.records, [&](int r, const NippouDay& day, int a, const std::array<int, pay::kItems>& cols) {
        Sums& s = sums[size_t(r)];
        ++s.kaisu;
        const pay::Counts c = pay::paidCounts(day, a);
        s.hon += c.hon;
        s.ext += c.ext;
        s.jyo += c.jyo;
        s.dou += c.dou;
        for (int k = 0; k < n; ++k) {
            const int col = cols[size_t(k)];
            // A negative column means that this day's record has no column for item k, so the item
            // adds nothing for that day.
            if (col < 0) continue;
            // Rounded to single precision after each addition, so the order of the records can
            // affect the last digits.
            s.order[size_t(k)] = float(s.order[size_t(k)] + fin(day.OrderSu[size_t(a)][size_t(col)]));
        }
    });

    // The rows.
    PointTable t;
    t.items = n;
    t.SyukeiKikan = counted.period + storeName;
    // lastCol() depends on items, which therefore has to be set first.
    const int cols_ = t.lastCol() + 1;
    t.HyouKaisu.assign(size_t(people), 0);
    t.HyouData.assign(size_t(people), std::vector<double>(size_t(cols_), 0.0));
    t.HyouGoukei.assign(size_t(cols_), 0.0);
    for (int r = 0; r < people; ++r) {
        const Sums& s = sums[size_t(r)];
        // Capped because a plain cast would wrap: 40000 rows would become -25536, while here they
        // become 32767.
        t.HyouKaisu[size_t(r)] = qint16(std::min<qint32>(s.kaisu, 32767));
        if (s.kaisu == 0) continue;
        t.listed.push_back(r);
        QStringList row;
        // The roster index is pushed before this line, so numbering starts at 1 and skips
        // employees without rows.
        row << QString::number(t.listed.size()) << g.MeiboData[size_t(r)].TennaiMei;
        // A cell keeps the figure its text shows; a column's total adds those.
        auto put = [&](const QString& text) {
            // The column is the count of texts already in the row. Number and name are in place,
            // so the first put lands in column 2, the items in 6 to n+5 and the final figure in
            // n+6. Reordering the put calls would shift figures under other headings.
            const int col = int(row.size());
            row << text;
            const double shown = shownFigure(text);
            t.HyouGoukei[size_t(col)] += shown;
            t.HyouData[size_t(r)][size_t(col)] = shown;
        };
        for (double v : {s.hon, s.ext, s.jyo, s.dou}) put(CStr(v));
        for (int k = 0; k < n; ++k) put(CStr(s.order[size_t(k)]));
        const pay::Rules rules(g, g);
        const pay::Counts counts{s.hon, s.ext, s.jyo, s.dou};
        float last = 0;
        if (kind == PointTableKind::Points) {
            last = rules.pointsTableTotal(counts, s.order);
        } else {
            // The sales in single precision, item after item.
            last = float(rules.nominationSales(counts));
            // Each step adds in double precision and rounds back to single, so summing the items
            // first and rounding once could give another amount.
            for (int k = 0; k < n; ++k) last = float(rules.orderItemSales(k, s.order[size_t(k)]) + double(last));
        }
        put(CStr(last));
        t.cells.push_back(row);
    }
    return t;
}
