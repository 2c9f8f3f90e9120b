#include "PayslipSheet.h"

#include "PayClasses.h"
#include "Runtime.h"

#include <algorithm>
#include <cmath>
#include <functional>

using Pic = PayslipSheet::Pic;
using Cell = PayslipSheet::Cell;

namespace {

const QString kWhole = QStringLiteral("######");
const QString kHours = QStringLiteral("######.##");
const QString kCount = QStringLiteral("#####0.#");
const QString kAverage = QStringLiteral("###,###.##");
const QString kMoney = QStringLiteral("###,###");

size_t U(int i) { return static_cast<size_t>(i); }

// The shortest decimal text of a number, without grouping; "0" for zero.

const QString& pictureOf(Pic pic)
{
    switch (pic) {
    case Pic::Hours: return kHours;
    case Pic::Count: return kCount;
    case Pic::Average: return kAverage;
    case Pic::Money: return kMoney;
    default: return kWhole;
    }
}

// The text of a figure in a picture, from a double or from a float (whose
// own shortest decimal form is rounded).
template <typename T>
QString textOf(T v, Pic pic)
{
    switch (pic) {
    case Pic::None: return QString();
    case Pic::Plain: return CStr(double(v));
    case Pic::Fine: return QStringLiteral("▲") + Format(v, kWhole);
    default: return Format(v, pictureOf(pic));
    }
}

// Whether two figures show alike in a cell that takes typed figures.
bool showAlike(double a, double b) { return Format(a, kWhole) == Format(b, kWhole); }

// Whether Work (Grid2) column c is a count of nominations, extensions,
// in-house nominations or companion visits.
bool isNominationCount(int c) { return c >= 3 && c <= 6; }
// Work column c's figure v in the computed display's picture: a count of
// nominations and the like whole, or with its fraction as the day rows and
// the attendance report show it (only an earlier file's day holds one).
Pic workPic(int c, double v)
{
    if (c == 1) return Pic::Hours;
    if (isSlipOrderCount(PayslipSheet::Work, c)) return Pic::Count;
    return isNominationCount(c) && v != std::floor(v) ? Pic::Plain : Pic::Whole;
}

// A saved figure: hours with two decimals; a count or points with a
// fraction keep one decimal; any other figure whole.
Pic savedPic(bool hours, bool counts, double v)
{
    if (hours) return Pic::Hours;
    if (counts && v != std::floor(v)) return Pic::Count;
    return Pic::Whole;
}
Pic savedWorkPic(int c, double v)
{
    return isNominationCount(c) ? workPic(c, v) : savedPic(c == 1, isSlipOrderCount(PayslipSheet::Work, c), v);
}
Pic savedPointsPic(int c, double v) { return savedPic(c == 2, c == 6 || c == 7, v); }

// The work figure of Grid2 column c (2..8, before the order counts) of a half.
template <class Sums>
auto& workFigure(Sums& s, int c)
{
    switch (c) {
    case 2: return s.Bakkin;
    case 3: return s.Honsimei;
    case 4: return s.Entyou;
    case 5: return s.Jyonai;
    case 6: return s.Douhan;
    case 7: return s.Tokubetu;
    default: return s.Hibarai;
    }
}

// The pay item of Grid4 column c (1..7) and the deduction of Grid5 column
// c (1..6) of a half.
double& itemFigure(HalfPay& x, int c)
{
    switch (c) {
    case 1: return x.basicPay;
    case 2: return x.nominationBack;
    case 3: return x.orderBack;
    case 4: return x.special;
    case 5: return x.perfectAttendance;
    case 6: return x.companionAllowance;
    default: return x.fines;
    }
}
double& deductionFigure(HalfPay& x, int c)
{
    ::Deductions& d = x.deductions;
    switch (c) {
    case 1: return d.expenses;
    case 2: return d.dormitory;
    case 3: return d.other;
    case 4: return d.taxReserve;
    case 5: return d.dayPayments;
    default: return d.commonFee;
    }
}

} // namespace

QString PayslipSheet::text(const Cell& c) { return c.single ? textOf(static_cast<float>(c.v), c.pic) : textOf(c.v, c.pic); }

bool PayslipSheet::fineCountsShown() const { return m_basis.rules.fineMode() != pay::FineMode::Amounts; }

Pic PayslipSheet::minutesPic() const { return fineCountsShown() ? Pic::Plain : Pic::None; }

void PayslipSheet::clear(bool split)
{
    m_cells = {};
    m_transport = {};
    m_gross = {};
    m_deductions = {};
    m_net = {};
    m_half = {};
    m_insurances = 0;
    itemGaku = {};
    bakkinBetu = {};
    simeiBack = {};
    m_split = split;
}

Cell& PayslipSheet::at(GridNo g, int row, int col)
{
    static Cell spare;
    if (row < 0 || row > 3 || col < 0 || col >= kCols) {
        spare = {};
        return spare;
    }
    return m_cells[U(g)][U(row)][U(col)];
}

const Cell& PayslipSheet::cell(GridNo g, int row, int col) const
{
    static const Cell none;
    if (row < 0 || row > 3 || col < 0 || col >= kCols) return none;
    return m_cells[U(g)][U(row)][U(col)];
}

int PayslipSheet::lastCol(GridNo g) const
{
    switch (g) {
    case Work: return std::min(slipOrderCol(m_basis.rules.itemCount()) - 1, kSlipItemMax);
    case Points: return 12;
    case Items: return 8;
    default: return 7;
    }
}

void PayslipSheet::set(GridNo g, int row, int col, double v, Pic pic)
{
    at(g, row, col) = pic == Pic::None ? Cell{} : Cell{v, pic, false};
}

void PayslipSheet::setF(GridNo g, int row, int col, float v, Pic pic)
{
    at(g, row, col) = pic == Pic::None ? Cell{} : Cell{static_cast<double>(v), pic, true};
}

int PayslipSheet::halfOf(int row) const
{
    if (m_split) return row == 1 || row == 2 ? row - 1 : -1;
    return row == 3 ? 0 : -1;
}

HalfBasis PayslipSheet::halfBasis(int h) const
{
    PeriodBasis period = m_basis;
    period.split = m_split;
    period.insurances = m_insurances;
    HalfBasis b = period.half(h);
    if (m_basis.keepTransport) b.transport = m_half[U(h)].savedTransport;
    return b;
}

WorkSums PayslipSheet::bothHalves() const { return m_half[0].x.sums + m_half[1].x.sums; }

// ---------------------------------------------------------------- filling

void PayslipSheet::show(const PayResult& r, bool split)
{
    clear(split);
    m_insurances = r.insurances;
    for (int h = 0; h < halves(); ++h) {
        Half& H = m_half[U(h)];
        H.x = r.half[U(h)];
        H.walked = H.x.sums;
        H.savedTransport = H.x.transport;
        itemGaku[U(h)] = H.x.itemGaku;
        simeiBack[U(h)] = H.x.simeiBack;
        bakkinBetu[U(h)] = H.x.sums.BakkinBetu;
        renderWorkRow(h);
    }
    render(PayStage::Work);
}

void PayslipSheet::showSaved(const MeisaiRec& rec, bool split, double insurances)
{
    clear(split);
    auto K = [&rec](int g, int p, int c) { return rec.Koumoku[U(g)][U(p)][U(c)]; };
    for (size_t h = 0; h < 2; ++h) {
        for (size_t i = 0; i < static_cast<size_t>(pay::kItems); ++i) itemGaku[h][i] = rec.OrderBack[h + 1][i];
        for (size_t k = 0; k < 6; ++k) {
            bakkinBetu[h][k] = rec.Bakkin[h + 1][k];
            simeiBack[h][k] = rec.SimeiBackGaku[h + 1][k];
        }
    }
    m_insurances = insurances;

    // The figures as saved.
    const int items = m_basis.rules.itemCount();
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        Half& H = m_half[U(h)];
        HalfPay& x = H.x;
        WorkSums& s = x.sums;
        s.Jikan = K(0, r, 1);
        for (int c = 2; c < kSlipOrderCol; ++c) workFigure(s, c) = K(0, r, c);
        for (int i = 0; i < items; ++i) s.Order[U(i)] = static_cast<float>(K(0, r, slipOrderCol(i)));
        s.Nissu = CLng(K(1, r, 1));
        s.Tikoku = K(1, r, 9);
        s.TouKekkin = K(1, r, 10);
        s.MuKekkin = K(1, r, 11);
        s.Sonota = K(1, r, 12);
        s.BakkinBetu = bakkinBetu[U(h)];
        x.nominationPoints = K(1, r, 4);
        x.companionPoints = K(1, r, 5);
        x.orderPoints = static_cast<float>(K(1, r, 6));
        x.totalPoints = static_cast<float>(K(1, r, 7));
        x.averagePoints = K(1, r, 8);
        for (int c = 1; c <= 7; ++c) itemFigure(x, c) = K(2, r, c);
        x.gross = K(2, r, 8);
        for (int c = 1; c <= 6; ++c) deductionFigure(x, c) = K(3, r, c);
        x.itemGaku = itemGaku[U(h)];
        x.simeiBack = simeiBack[U(h)];
        H.walked = s;
        H.savedTransport = pay::fin(rec.Koutuhi[U(m_split ? h : 2)]);
        x.transport = H.savedTransport;

        // What the pay computation makes of the saved work figures: a saved
        // figure that shows otherwise was typed (or computed by settings
        // since changed) and stays as saved when the payslip is recalculated.
        if (!m_basis.person) continue;
        const HalfBasis b = halfBasis(h);
        HalfPay probe = x;
        payHalf(probe, PayStage::Work, b);
        const double wage = K(1, r, 3);
        const std::optional<double> computed = pay::shownWage(*m_basis.person, probe.wage);
        if (wage != 0 && !(computed && showAlike(wage, *computed))) H.typed.wage = wage;
        payHalf(probe, PayStage::Items, b, H.typed);
        for (int c = 1; c <= 7; ++c)
            if (!showAlike(itemFigure(x, c), itemFigure(probe, c))) H.typed.items[U(c)] = itemFigure(x, c);
        payHalf(probe, PayStage::Items, b, H.typed); // the deductions with the pay items as saved
        for (int c = 1; c <= 6; ++c)
            if (!showAlike(deductionFigure(x, c), deductionFigure(probe, c))) H.typed.deductions[U(c)] = deductionFigure(x, c);
        x.lookupPoints = probe.lookupPoints;
        x.wageAveraged = probe.wageAveraged;
        x.wage = probe.wage;
        x.premium = probe.premium;
        x.basicBeforePremium = probe.basicBeforePremium;
        x.orderBackRate = probe.orderBackRate;
        x.insurances = probe.insurances;
        x.net = pay::netPay(x.transport, x.gross, x.deductions.total(), x.insurances);
    }

    // The cells as saved, in the saved payslip's pictures.
    for (size_t i = 0; i < 3; ++i) m_transport[i] = {pay::fin(rec.Koutuhi[i]), Pic::Plain};
    const int last = lastCol(Work);
    const int first = split ? 1 : 3;
    for (int row = first; row <= 3; ++row)
        for (int c = 1; c <= last; ++c)
            if (c != 7 || K(0, row, c) != 0) set(Work, row, c, K(0, row, c), savedWorkPic(c, K(0, row, c)));
    if (!split) {
        for (int c = 1; c <= 12; ++c) set(Points, 3, c, K(1, 3, c), savedPointsPic(c, K(1, 3, c)));
        for (int c = 1; c <= 8; ++c) set(Items, 3, c, K(2, 3, c), c == 7 ? Pic::Fine : Pic::Whole);
        for (int c = 1; c <= 7; ++c) set(Deductions, 3, c, K(3, 3, c), Pic::Whole);
        // The saved gross as its plain figure.
        m_gross[2] = {K(2, 3, 8), Pic::Plain};
        m_net[2] = {pay::netPay(m_transport[2].v, K(2, 3, 8), K(3, 3, 7), insurances), Pic::Money};
        m_deductions[2] = {insurances + K(3, 3, 7), Pic::Money};
        return;
    }
    for (int row = 1; row <= 2; ++row)
        for (int c = 1; c <= 12; ++c) set(Points, row, c, K(1, row, c), savedPointsPic(c, K(1, row, c)));
    for (int c : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12}) {
        const double v = K(1, 1, c) + K(1, 2, c);
        set(Points, 3, c, v, savedPointsPic(c, v));
    }
    const double days = K(1, 1, 1) + K(1, 2, 1);
    if (days > 0) set(Points, 3, 8, (K(1, 1, 7) + K(1, 2, 7)) / days, Pic::Whole);
    for (int row = 1; row <= 3; ++row) {
        for (int c = 1; c <= 8; ++c)
            set(Items, row, c, row < 3 ? K(2, row, c) : K(2, 1, c) + K(2, 2, c), c == 7 ? Pic::Fine : Pic::Whole);
        for (int c = 1; c <= 7; ++c)
            set(Deductions, row, c, row < 3 ? K(3, row, c) : K(3, 1, c) + K(3, 2, c), Pic::Whole);
    }
    const double g1 = K(2, 1, 8), g2 = K(2, 2, 8), d1 = K(3, 1, 7), d2 = K(3, 2, 7);
    m_gross[0] = {g1, Pic::Money};
    m_gross[1] = {g2, Pic::Money};
    m_gross[2] = {g1 + g2, Pic::Money};
    m_net[0] = {pay::netPay(m_transport[0].v, g1, d1, pay::insurancesOf(pay::SlipPeriod::FirstHalf, insurances)), Pic::Money};
    m_net[1] = {pay::netPay(m_transport[1].v, g2, d2, pay::insurancesOf(pay::SlipPeriod::SecondHalf, insurances)), Pic::Money};
    m_net[2] = {pay::netPay(m_transport[2].v, g1 + g2, d1 + d2, insurances), Pic::Money};
    m_deductions[0] = {d1 + pay::insurancesOf(pay::SlipPeriod::FirstHalf, insurances), Pic::Money};
    m_deductions[1] = {d2 + pay::insurancesOf(pay::SlipPeriod::SecondHalf, insurances), Pic::Money};
    m_deductions[2] = {d1 + d2 + insurances, Pic::Money};
}

// ---------------------------------------------------------------- corrections

// A change of the fines deducted (Items 7) by a correction goes to the
// other fines (kind 3) of its half, so that the fines by kind still add up
// to the fines deducted.
void PayslipSheet::bookFines(const std::function<void()>& correction)
{
    std::array<double, 2> before{};
    for (int h = 0; h < halves(); ++h) before[U(h)] = m_half[U(h)].x.fines;
    correction();
    for (int h = 0; h < halves(); ++h) bakkinBetu[U(h)][3] += m_half[U(h)].x.fines - before[U(h)];
}

void PayslipSheet::correct(GridNo g, int row, int col, double v)
{
    const int h = halfOf(row);
    if (h < 0 || !m_basis.person) return;
    Half& H = m_half[U(h)];
    // A typed figure as its cell keeps it, by the field it is typed as: whole
    // (kSlipFigureField), but an order count as typed (kOrderCountField: a
    // half bottle is 0.5).
    const bool count = isSlipOrderCount(g, col);
    const double typed = typedField(g, col).whole ? shownWholeYen(v) : v;
    bookFines([&] {
        if (g == Work) {
            if (col < 2 || col > lastCol(Work)) return;
            double walked, now;
            if (!count)
                walked = workFigure(H.walked, col);
            else
                walked = H.walked.Order[U(col - kSlipOrderCol)];
            // A whole count typed over a walked one with a fraction stays typed.
            const bool back = count                                           ? Format(typed, kCount) == Format(walked, kCount)
                              : isNominationCount(col) && walked != std::floor(walked) ? typed == walked
                                                                                    : showAlike(typed, walked);
            now = back ? walked : typed;
            if (!count)
                workFigure(H.x.sums, col) = now;
            else
                H.x.sums.Order[U(col - kSlipOrderCol)] = static_cast<float>(now);
            // The pay item it feeds follows it again.
            if (col == 2) H.typed.items[7].reset();
            if (col == 7) H.typed.items[4].reset();
            if (col == 8) H.typed.deductions[5].reset();
            pass(PayStage::Work);
            if (count && back)
                setF(Work, row, col, H.x.sums.Order[U(col - kSlipOrderCol)], Pic::Count);
            else if (back)
                set(Work, row, col, now, workPic(col, now));
            else
                set(Work, row, col, now, count && now != std::floor(now) ? Pic::Count : Pic::Whole);
            render(PayStage::Work);
        } else {
            // A pay item or a deduction: what the computation gives it with every
            // other typed figure in place; typed back, it follows the computation.
            auto take = [&](auto typedOf, double& (*figure)(HalfPay&, int), PayStage from, PayStage next,
                            GridNo grid, Pic pic) {
                HalfPay probe = H.x;
                PayCorrections others = H.typed;
                (others.*typedOf)[U(col)].reset();
                payHalf(probe, from, halfBasis(h), others);
                const double computed = figure(probe, col);
                auto& kept = (H.typed.*typedOf)[U(col)];
                if (showAlike(typed, computed))
                    kept.reset();
                else
                    kept = typed;
                figure(H.x, col) = kept.value_or(computed);
                pass(next);
                set(grid, row, col, figure(H.x, col), pic);
                render(next);
            };
            if (g == Items) {
                if (col < 1 || col > 7) return;
                take(&PayCorrections::items, itemFigure, PayStage::Items, PayStage::Gross, Items,
                     col == 7 ? Pic::Fine : Pic::Whole);
            } else {
                if (col < 1 || col > 6) return;
                take(&PayCorrections::deductions, deductionFigure, PayStage::Gross, PayStage::Totals, Deductions,
                     Pic::Whole);
            }
        }
    });
}

void PayslipSheet::setWage(double wage)
{
    if (!m_basis.person) return;
    bookFines([&] {
        if (wage != 0)
            for (int h = 0; h < halves(); ++h) m_half[U(h)].typed.wage = wage;
        pass(PayStage::Items);
        if (wage != 0)
            for (int h = 0; h < halves(); ++h) set(Points, rowOf(h), 3, wage, Pic::Whole);
        render(PayStage::Items);
    });
}

void PayslipSheet::setInsurances(double insurances)
{
    m_insurances = insurances;
    recalcTotals();
}

void PayslipSheet::pass(PayStage from)
{
    if (!m_basis.person) return;
    for (int h = 0; h < halves(); ++h) {
        Half& H = m_half[U(h)];
        payHalf(H.x, from, halfBasis(h), H.typed);
        itemGaku[U(h)] = H.x.itemGaku;
        simeiBack[U(h)] = H.x.simeiBack;
    }
}

void PayslipSheet::recalcWork()
{
    if (!m_basis.person) return;
    bookFines([&] { pass(PayStage::Work); });
    render(PayStage::Work);
}

void PayslipSheet::recalcItems()
{
    if (!m_basis.person) return;
    bookFines([&] { pass(PayStage::Items); });
    render(PayStage::Items);
}

void PayslipSheet::recalcGross()
{
    if (!m_basis.person) return;
    pass(PayStage::Gross);
    render(PayStage::Gross);
}

void PayslipSheet::recalcTotals()
{
    if (!m_basis.person) return;
    pass(PayStage::Totals);
    render(PayStage::Totals);
}

// ---------------------------------------------------------------- cells

void PayslipSheet::render(PayStage from)
{
    if (from <= PayStage::Work) renderWork();
    if (from <= PayStage::Items) {
        renderItems();
        if (m_split) renderPointsRow3(from);
    }
    if (from <= PayStage::Gross) renderGross();
    renderTotals();
}

// The work figures of an edit row, the days and the minutes of its fines,
// as the computed display shows them.
void PayslipSheet::renderWorkRow(int h)
{
    const int r = rowOf(h);
    const WorkSums& s = m_half[U(h)].x.sums;
    set(Work, r, 1, s.Jikan, Pic::Hours);
    for (int c = 2; c < kSlipOrderCol; ++c) set(Work, r, c, workFigure(s, c), workPic(c, workFigure(s, c)));
    for (int i = 0; i < m_basis.rules.itemCount(); ++i) setF(Work, r, slipOrderCol(i), s.Order[U(i)], Pic::Count);
    set(Points, r, 1, s.Nissu, Pic::Whole);
    const double minutes[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
    for (int c = 9; c <= 12; ++c) set(Points, r, c, minutes[c - 9], minutesPic());
}

// Points and the wage in force of each edit row; the sums of the work
// figures in row 3.
void PayslipSheet::renderWork()
{
    const MeiboRec* p = m_basis.person;
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        const HalfPay& x = m_half[U(h)].x;
        set(Points, r, 2, x.sums.Jikan, Pic::Hours);
        set(Points, r, 4, x.nominationPoints, Pic::Whole);
        set(Points, r, 5, x.companionPoints, Pic::Whole);
        setF(Points, r, 6, x.orderPoints, Pic::Count);
        setF(Points, r, 7, x.totalPoints, Pic::Count);
        if (x.sums.Nissu > 0) set(Points, r, 8, x.averagePoints, Pic::Average);
        // The wage cell shows a wage set on the payslip, or the wage the
        // payslip shows (pay::shownWage); otherwise it stays.
        if (const auto& w = m_half[U(h)].typed.wage)
            set(Points, r, 3, *w, Pic::Whole);
        else if (const std::optional<double> w = p ? pay::shownWage(*p, x.wage) : std::nullopt)
            set(Points, r, 3, *w, pay::isPartTimeB(m_basis.payClass) ? Pic::Plain : Pic::Whole);
    }
    if (!m_split) return;
    const WorkSums s = bothHalves();
    set(Work, 3, 1, s.Jikan, Pic::Hours);
    for (int c = 2; c < kSlipOrderCol; ++c) set(Work, 3, c, workFigure(s, c), workPic(c, workFigure(s, c)));
    for (int i = 0; i < m_basis.rules.itemCount(); ++i) setF(Work, 3, slipOrderCol(i), s.Order[U(i)], Pic::Count);
}

// The month's days, hours, points and fine minutes in row 3 of a split
// month, from the sums of both halves; the average points only from the
// work figures on (a later stage leaves a saved payslip's average as saved).
void PayslipSheet::renderPointsRow3(PayStage from)
{
    const WorkSums s = bothHalves();
    const pay::Rules& R = m_basis.rules;
    const pay::Counts c = s.counts();
    const float total = R.totalPoints(c, s.Order);
    set(Points, 3, 1, s.Nissu, Pic::Whole);
    set(Points, 3, 2, s.Jikan, Pic::Hours);
    set(Points, 3, 4, R.nominationPoints(c), Pic::Whole);
    set(Points, 3, 5, R.companionPoints(c), Pic::Whole);
    setF(Points, 3, 6, R.orderPoints(s.Order), Pic::Count);
    setF(Points, 3, 7, total, Pic::Count);
    if (from <= PayStage::Work && s.Nissu > 0) set(Points, 3, 8, double(total) / s.Nissu, Pic::Average);
    const double minutes[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
    for (int k = 9; k <= 12; ++k) set(Points, 3, k, minutes[k - 9], minutesPic());
}

// The pay items of each edit row.
void PayslipSheet::renderItems()
{
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        HalfPay& x = m_half[U(h)].x;
        for (int c = 1; c <= 7; ++c) set(Items, r, c, itemFigure(x, c), c == 7 ? Pic::Fine : Pic::Whole);
    }
}

// Gross pay of each edit row and the deductions that follow from it; the
// sums of the pay items in row 3.
void PayslipSheet::renderGross()
{
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        HalfPay& x = m_half[U(h)].x;
        set(Items, r, 8, x.gross, Pic::Whole);
        for (int c = 1; c <= 6; ++c) set(Deductions, r, c, deductionFigure(x, c), Pic::Whole);
    }
    if (m_split)
        for (int k = 1; k <= 8; ++k)
            set(Items, 3, k, value(Items, 1, k) + value(Items, 2, k), k == 7 ? Pic::Fine : Pic::Whole);
}

// The deduction totals, transport, gross pay, deductions with the
// insurances and net pay of each half and of the month.
void PayslipSheet::renderTotals()
{
    std::array<HalfPay, 2> xs{m_half[0].x, m_half[1].x};
    for (int h = 0; h < halves(); ++h) set(Deductions, rowOf(h), 7, xs[U(h)].deductions.total(), Pic::Whole);
    const MonthPay m = monthPay(xs.data(), halves(), m_insurances);
    if (!m_split) {
        m_transport[0] = {0, Pic::Plain};
        m_transport[1] = {0, Pic::Plain};
        m_transport[2] = {m.transport, Pic::Plain};
        m_gross[2] = {m.gross, Pic::Money};
        m_net[2] = {m.net, Pic::Money};
        m_deductions[2] = {m.insurances + m.deductions, Pic::Money};
        return;
    }
    for (int c = 1; c <= 6; ++c) set(Deductions, 3, c, value(Deductions, 1, c) + value(Deductions, 2, c), Pic::Whole);
    set(Deductions, 3, 7, m.deductions, Pic::Whole);
    for (size_t h = 0; h < 2; ++h) {
        const HalfPay& x = xs[h];
        m_transport[h] = {x.transport, Pic::Plain};
        m_gross[h] = {x.gross, Pic::Money};
        m_net[h] = {x.net, Pic::Money};
        m_deductions[h] = {x.insurances + x.deductions.total(), Pic::Money};
    }
    m_transport[2] = {m.transport, Pic::Plain};
    m_gross[2] = {m.gross, Pic::Money};
    m_net[2] = {m.net, Pic::Money};
    m_deductions[2] = {m.insurances + m.deductions, Pic::Money};
}

// ---------------------------------------------------------------- the record

MeisaiRec PayslipSheet::record(MeisaiRec r) const
{
    for (int g = 0; g < 4; ++g) {
        const int last = lastCol(GridNo(g));
        for (int row = 1; row <= 3; ++row)
            for (int c = 1; c <= last; ++c) r.Koumoku[U(g)][U(row)][U(c)] = value(GridNo(g), row, c);
    }
    for (size_t i = 0; i < static_cast<size_t>(pay::kItems); ++i) {
        r.OrderBack[1][i] = itemGaku[0][i];
        r.OrderBack[2][i] = itemGaku[1][i];
        r.OrderBack[3][i] = itemGaku[0][i] + itemGaku[1][i];
    }
    for (size_t k = 0; k < 6; ++k) {
        r.Bakkin[1][k] = bakkinBetu[0][k];
        r.Bakkin[2][k] = bakkinBetu[1][k];
        r.Bakkin[3][k] = bakkinBetu[0][k] + bakkinBetu[1][k];
        r.SimeiBackGaku[1][k] = simeiBack[0][k];
        r.SimeiBackGaku[2][k] = simeiBack[1][k];
        r.SimeiBackGaku[3][k] = simeiBack[0][k] + simeiBack[1][k];
    }
    for (size_t i = 0; i < 3; ++i) r.Koutuhi[i] = m_transport[i].v;
    return r;
}
