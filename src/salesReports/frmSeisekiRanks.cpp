/*
 * Computes the figures behind the rankings and the performance graph, and prints a ranking. The
 * order of calls matters: seisekiLoadStore, then seisekiLoadMonths, then the figures, because
 * seisekiCounts, seisekiPay and postValues also read the shared G(). seisekiWorkDays picks the
 * days that seisekiCounts and postValues sum, while seisekiPay takes the two months whole. The
 * figures are held by roster index, and seisekiOrder turns such a list into ranked rows.
 */
#include "frmSeisekiRanks.h"

#include "AttendeeWalk.h"
#include "MonthFiles.h"
#include "Paths.h"
#include "PrintFit.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "StoreOpen.h"
#include "WorkPeriod.h"

#include <algorithm>

// The answer is storeUsable's alone, asked before the store is opened; openStore runs either way.
// On false the callers drop their loaded days.
bool seisekiLoadStore(int tenpoIdx)
{
    const bool usable = storeUsable(tenpoIdx);
    openStore(tenpoIdx, StoreFiles::payTables());
    return usable;
}

void seisekiLoadMonths(int tenpoIdx, int year, int month, DayBuffer& zen, DayBuffer& kon)
{
    auto& g = G();
    readPayMonth(storeFolder(tenpoIdx), year, month, zen);
    kon = g.NippouData.data();
    // NippouData and MeisaiData now hold this window's months: no other
    // window may take them for the month its cache key names.
    g.YomiYear = 0;
    g.YomiMonth = 0;
}

// The pointers lead into zen and kon and hold only while those buffers live. A period day outside
// the shown month is looked up in zen, with the day number as the index.
std::vector<const NippouDay*> seisekiWorkDays(int closingDay, int year, int month, const DayBuffer& zen,
                                              const DayBuffer& kon)
{
    // The shown month's days first, then the previous month's: the sums of
    // the rankings are added in this order.
    std::vector<const NippouDay*> days, before;
    for (const PeriodDay& p : workPeriodDays(closingDay, year, month)) {
        if (p.year == year && p.month == month)
            days.push_back(&kon[static_cast<std::size_t>(p.day)]);
        else
            before.push_back(&zen[static_cast<std::size_t>(p.day)]);
    }
    // Adding doubles in another order can change the last bits, and seisekiOrder counts two people
    // as tied only when their sums are exactly equal.
    days.insert(days.end(), before.begin(), before.end());
    return days;
}

QString seisekiPeriodText(int c, int selYear, int selMonth)
{
    return QStringLiteral("勤務の締め日にしたがって") + workPeriodCaption(c, selYear, selMonth) +
           QStringLiteral("までの期間で集計しています");
}

namespace {

// The points of an attendee row with the five spare counts, weighed by
// KyuKingaku 27, 26, 28, 29 and 30 (in that crossed order).
double rankingPoints(const pay::Rules& rules, const NippouDay& day, int a, const std::array<int, pay::kItems>& cols)
{
    // Spare counts of 2 in y[0] and 1 in y[1] add 2 x KyuKingaku 27 and 1 x KyuKingaku 26. Measure
    // 5 of postValues uses rowPoints alone, so the graph's points leave these out.
    const auto& y = day.Yobi[static_cast<std::size_t>(a)];
    return rules.rowPoints(day, a, cols) + double(y[0]) * rules.kyuKingaku(27) + double(y[1]) * rules.kyuKingaku(26) +
           double(y[2]) * rules.kyuKingaku(28) + double(y[3]) * rules.kyuKingaku(29) +
           double(y[4]) * rules.kyuKingaku(30);
}

} // namespace

std::vector<double> seisekiCounts(SeisekiKind kind, const std::vector<const NippouDay*>& days)
{
    const pay::Rules rules(G(), G());
    std::vector<double> v(static_cast<std::size_t>(std::clamp<int>(G().MeiboCount, 0, kMeiboMax)), 0.0);
    forEachAttendeeRow(days, [&](int m, const NippouDay& day, int a, const std::array<int, pay::kItems>& cols) {
        const auto aa = static_cast<std::size_t>(a);
        double add = 0;
        switch (kind) {
        case SeisekiKind::Points: add = rankingPoints(rules, day, a, cols); break;
        case SeisekiKind::Douhan: add = pay::paidDayFigure(kDouhanFigure, day.Douhan[aa]); break;
        case SeisekiKind::Honsimei: add = pay::paidDayFigure(kHonsimeiFigure, day.Honsimei[aa]); break;
        case SeisekiKind::Jyonai: add = pay::paidDayFigure(kJyonaiFigure, day.Jyonai[aa]); break;
        case SeisekiKind::Pay: break;
        }
        v[static_cast<std::size_t>(m)] += add;
    });
    return v;
}

// Takes each person's pay from the saved payslip where there is one and computes the rest, both
// before fines. The payslips are read from G(), so seisekiLoadMonths for the same store and month
// must have run last.
std::vector<double> seisekiPay(int year, int month, const DayBuffer& zen, const DayBuffer& kon)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    std::vector<double> v(static_cast<std::size_t>(n), 0.0);
    const PayStore store = PayStore::of(g);
    PayEngine engine(store);
    std::vector<int> saved(static_cast<std::size_t>(n), -1);
    for (int m = 0; m < n; ++m)
        if (store.answersToId(m)) saved[static_cast<std::size_t>(m)] = findMeisai(g.MeiboData[static_cast<std::size_t>(m)].Id);
    // The month as it was paid: its payslips' cycle and period, else today's.
    const pay::PayCycle cycle = pay::paidCycle(g.MeisaiCount, g.MeisaiData, store.cycle());
    PayRequest common = PayRequest::forPerson(-1, year, month, &zen, &kon);
    common.paidUnder(cycle);
    common.kaikin = 1;
    const std::vector<PayResult> computed =
        engine.computeAll(common, [&](int m) { return m < n && saved[static_cast<std::size_t>(m)] < 0; });
    for (int m = 0; m < n; ++m) {
        const auto mm = static_cast<std::size_t>(m);
        if (saved[mm] >= 0) {
            // The saved pay total with the saved fines added back, the same
            // basis as a computed member's.
            const auto& k = g.MeisaiData[static_cast<std::size_t>(saved[mm])].Koumoku[2];
            const auto before = [&](std::size_t p) { return pay::fin(k[p][8]) + pay::fin(k[p][7]); };
            // A cycle with halves adds rows 1 and 2, otherwise row 3 counts. A saved total of
            // 200000 with fines of 5000 ranks as 205000.
            v[mm] = cycle.halves ? before(1) + before(2) : before(3);
            continue;
        }
        if (mm >= computed.size()) continue;
        // The pay items before fines: the gross pay with the fines added back.
        double sum = 0;
        for (const HalfPay& h : computed[mm].half) sum += h.gross + h.fines;
        v[mm] = sum;
    }
    return v;
}

// Sums one measure per person; the numbers are the places in kPostMeasures, and one outside 0 to 6
// leaves every sum at 0.
PostValues postValues(int measure, const std::vector<const NippouDay*>& days)
{
    const auto& g = G();
    const pay::Rules rules(g, g);
    PostValues v;
    v.yen = measure == 6;
    v.atai.assign(static_cast<std::size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax)), 0.0);
    forEachAttendeeRow(days, [&](int m, const NippouDay& day, int a, const std::array<int, pay::kItems>& cols) {
        const pay::Counts n = pay::paidCounts(day, a);
        const double hon = n.hon, ent = n.ext, jyo = n.jyo, dou = n.dou;
        double add = 0;
        switch (measure) {
        case 0: add = hon; break;
        case 1: add = jyo; break;
        case 2: add = ent; break;
        case 3: add = dou; break;
        case 4: add = rules.rowOrderPoints(day, a, cols); break;
        case 5: add = rules.rowPoints(day, a, cols); break;
        case 6: add = rules.rowSales(day, a, cols); break;
        default: break;
        }
        double& x = v.atai[static_cast<std::size_t>(m)];
        x += add;
        // saidai scales the bars: with sums of 5 and 2 it ends at 5, and drawPostGraph makes the
        // second bar 2 / 5 * 2000 = 800 units long.
        if (x > v.saidai) v.saidai = x;
    });
    return v;
}

// Sorts from the highest value down, equal values with the later roster entry first and sharing
// one rank. Values 5, 8, 5, 3 come out as indexes 1, 2, 0, 3 with ranks 1, 2, 2, 4. A NaN must not
// occur, as the comparison would no longer be a valid order.
std::vector<SeisekiRow> seisekiOrder(const std::vector<double>& values)
{
    std::vector<int> idx(values.size());
    for (std::size_t i = 0; i < idx.size(); ++i) idx[i] = static_cast<int>(i);
    std::stable_sort(idx.begin(), idx.end(), [&](int a, int b) {
        const double va = values[static_cast<std::size_t>(a)], vb = values[static_cast<std::size_t>(b)];
        if (va != vb) return va > vb;
        return a > b;
    });
    std::vector<SeisekiRow> rows;
    rows.reserve(idx.size());
    double above = 0;
    int rank = 0;
    for (std::size_t i = 0; i < idx.size(); ++i) {
        const double v = values[static_cast<std::size_t>(idx[i])];
        // The test for i == 0 is needed because above starts at 0: a highest value of 0 would
        // otherwise keep rank 0.
        if (i == 0 || v != above) rank = static_cast<int>(i) + 1;
        rows.push_back({rank, idx[i], v});
        above = v;
    }
    return rows;
}


void printSeiseki(Printer& pr, const QString& title, const QString& valueHead,
                  const std::vector<SeisekiPrintRow>& rows)
{
    // Bands between the rules: rank 60..320, name 320..920, value 920..1400.
    // Each text ends at its edge as measured; a rank or value wider than its
    // band prints smaller, a name is cut before the rule.
    constexpr double kGap = 10;
    const auto head = [&] {
        pr.setFontSize(12);
        printAt(pr, 400, 50, title);
        printAt(pr, 100, 180, QStringLiteral("順位"));
        printAt(pr, 500, 180, QStringLiteral("名前"));
        printAt(pr, 1100, 180, valueHead);
    };
    double y = 0;
    // Draws the frame down to 80 units below the last row's rule, so y must still be that row's:
    // after 3 rows y is 210 and the box ends at 460. With no rows it encloses the heading alone.
    const auto close = [&] {
        pr.setDrawWidth(1);
        for (int c = 1; c <= 2; ++c) pr.Line(320 + 600 * (c - 1), 170, 320 + 600 * (c - 1), y + 250);
        pr.setDrawWidth(4);
        pr.Line(60, 170, 1400, y + 250, -1, LineKind::Box);
        pr.setDrawWidth(1);
    };
    pr.Scale(0, 0, 1500, 3000);
    head();
    int i = 0;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // A page takes 37 rows; the 38th closes the frame, starts a new page and becomes its row
        // 1.
        if (++i == 38) {
            close();
            pr.NewPage();
            head();
            i = 1;
        }
        y = 70.0 * i;
        printRightFitted(pr, 60 + kGap, 200, y + 180, Str(rows[r].rank) + QStringLiteral("位"));
        printRightFitted(pr, 320 + kGap, 720, y + 180, textCutToWidth(pr, rows[r].name, 720 - 320 - kGap));
        printRightFitted(pr, 920 + kGap, 1320, y + 180, rows[r].value);
        pr.Line(60, y + 170, 1400, y + 170);
    }
    close();
    pr.EndDoc();
}
