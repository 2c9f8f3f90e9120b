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

// Whether a figure of grid g, column c is kept in single precision (an
// order count, the order points, the total points): its text rounds its own
// shortest form, however it came (computed, typed or saved).
bool isSingle(PayslipSheet::GridNo g, int c)
{
    return isSlipOrderCount(g, c) || (g == PayslipSheet::Points && (c == 6 || c == 7));
}

// A total beside the grids: the transport as its plain figure, the others
// grouped by thousands.
Cell transportCell(double v) { return {v, Pic::Plain}; }
Cell totalCell(double v) { return {v, Pic::Money}; }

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

// The one picture of each figure, computed, typed or saved alike.
Pic PayslipSheet::picOf(GridNo g, int col, double v) const
{
    switch (g) {
    case Work:
        if (col == 1) return Pic::Hours;
        if (isSlipOrderCount(Work, col)) return Pic::Count;
        // A count of nominations and the like whole, or with its fraction as
        // the day rows and the attendance report show it (only an earlier
        // file's day holds one).
        return isNominationCount(Work, col) && v != std::floor(v) ? Pic::Plain : Pic::Whole;
    case Points:
        switch (col) {
        case 2: return Pic::Hours;
        case 3: return pay::isPartTimeB(m_basis.payClass) ? Pic::Plain : Pic::Whole;
        case 6:
        case 7: return Pic::Count;
        case 8: return Pic::Average;
        case 9:
        case 10:
        case 11:
        case 12: return fineCountsShown() ? Pic::Plain : Pic::None;
        default: return Pic::Whole;
        }
    case Items: return col == 7 ? Pic::Fine : Pic::Whole;
    default: return Pic::Whole;
    }
}

Cell PayslipSheet::cellOf(GridNo g, int col, double v) const
{
    const bool single = isSingle(g, col);
    return {single ? double(static_cast<float>(v)) : v, picOf(g, col, v), single};
}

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
    m_goneOrders.clear();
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

void PayslipSheet::set(GridNo g, int row, int col, double v)
{
    const Cell c = cellOf(g, col, v);
    at(g, row, col) = c.pic == Pic::None ? Cell{} : c;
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

void PayslipSheet::showSaved(const MeisaiRec& saved, bool split, double insurances)
{
    clear(split);
    // The order figures under their own items, by the list as it stands;
    // those of items deleted since kept apart for the record.
    const MeisaiRec rec = withListedOrders(saved, m_basis.rules.store());
    m_goneOrders = goneOrders(saved, m_basis.rules.store());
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
    std::array<bool, 2> wageShown{true, true};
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
        // The wage cell shows as it was saved; a payslip saved before that
        // was kept shows a wage typed or the one the payslip shows.
        wageShown[U(h)] = pay::savedWageShown(rec, h).value_or(wage != 0 || computed);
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

    renderSaved(rec, insurances, wageShown);
}

// The cells of a confirmed payslip as saved, each figure in its one picture
// (picOf), so that it reads as the computed payslip read when it was saved:
// the work figures of rows 1 and 2 and their saved total row, the points
// and the pay of each half with their sums in row 3 (split), or row 3
// alone. A figure the computed payslip leaves empty (the fine minutes where
// fines are entered as amounts, the average of no days worked, a wage the
// payslip shows none of) is empty here too and keeps its saved value.
void PayslipSheet::renderSaved(const MeisaiRec& rec, double insurances, const std::array<bool, 2>& wageShown)
{
    auto K = [&rec](int g, int p, int c) { return rec.Koumoku[U(g)][U(p)][U(c)]; };
    auto keep = [this](GridNo g, int row, int col, double v, bool shown = true) {
        Cell c = cellOf(g, col, v);
        if (!shown) c.pic = Pic::None;
        at(g, row, col) = c;
    };
    for (size_t i = 0; i < 3; ++i) m_transport[i] = transportCell(pay::fin(rec.Koutuhi[i]));
    for (int row = m_split ? 1 : 3; row <= 3; ++row)
        for (int c = 1; c <= lastCol(Work); ++c) keep(Work, row, c, K(0, row, c));
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        for (int c = 1; c <= 12; ++c) {
            const bool shown = c == 3 ? wageShown[U(h)] : c != 8 || K(1, r, 1) > 0;
            keep(Points, r, c, K(1, r, c), shown);
        }
        for (int c = 1; c <= 8; ++c) keep(Items, r, c, K(2, r, c));
        for (int c = 1; c <= 7; ++c) keep(Deductions, r, c, K(3, r, c));
    }
    if (!m_split) {
        m_gross[2] = totalCell(K(2, 3, 8));
        m_net[2] = totalCell(pay::netPay(m_transport[2].v, K(2, 3, 8), K(3, 3, 7), insurances));
        m_deductions[2] = totalCell(insurances + K(3, 3, 7));
        return;
    }
    auto sum = [&K](int g, int c) { return K(g, 1, c) + K(g, 2, c); };
    for (int c : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12}) keep(Points, 3, c, sum(1, c));
    const double days = sum(1, 1);
    if (days > 0) keep(Points, 3, 8, sum(1, 7) / days);
    for (int c = 1; c <= 8; ++c) keep(Items, 3, c, sum(2, c));
    for (int c = 1; c <= 7; ++c) keep(Deductions, 3, c, sum(3, c));
    const double g1 = K(2, 1, 8), g2 = K(2, 2, 8), d1 = K(3, 1, 7), d2 = K(3, 2, 7);
    m_gross[0] = totalCell(g1);
    m_gross[1] = totalCell(g2);
    m_gross[2] = totalCell(g1 + g2);
    m_net[0] = totalCell(pay::netPay(m_transport[0].v, g1, d1, pay::insurancesOf(pay::SlipPeriod::FirstHalf, insurances)));
    m_net[1] = totalCell(pay::netPay(m_transport[1].v, g2, d2, pay::insurancesOf(pay::SlipPeriod::SecondHalf, insurances)));
    m_net[2] = totalCell(pay::netPay(m_transport[2].v, g1 + g2, d1 + d2, insurances));
    m_deductions[0] = totalCell(d1 + pay::insurancesOf(pay::SlipPeriod::FirstHalf, insurances));
    m_deductions[1] = totalCell(d2 + pay::insurancesOf(pay::SlipPeriod::SecondHalf, insurances));
    m_deductions[2] = totalCell(d1 + d2 + insurances);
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

bool PayslipSheet::showsAsTyped(GridNo g, int row, int col, double v) const
{
    const double typed = typedField(g, col).whole ? shownWholeYen(v) : v;
    return text(cellOf(g, col, typed)) == text(g, row, col);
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
                              : isNominationCount(Work, col) && walked != std::floor(walked) ? typed == walked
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
            set(Work, row, col, now);
            render(PayStage::Work);
        } else {
            // A pay item or a deduction: what the computation gives it with every
            // other typed figure in place; typed back, it follows the computation.
            auto take = [&](auto typedOf, double& (*figure)(HalfPay&, int), PayStage from, PayStage next,
                            GridNo grid) {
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
                set(grid, row, col, figure(H.x, col));
                render(next);
            };
            if (g == Items) {
                if (col < 1 || col > 7) return;
                take(&PayCorrections::items, itemFigure, PayStage::Items, PayStage::Gross, Items);
            } else {
                if (col < 1 || col > 6) return;
                take(&PayCorrections::deductions, deductionFigure, PayStage::Gross, PayStage::Totals, Deductions);
            }
        }
    });
}

PayslipSheet::Typed PayslipSheet::typed() const
{
    Typed t;
    t.split = m_split;
    const int items = m_basis.rules.itemCount();
    for (int h = 0; h < halves(); ++h) {
        const Half& H = m_half[U(h)];
        auto& work = t.work[U(h)];
        for (int c = 2; c < kSlipOrderCol; ++c)
            if (workFigure(H.x.sums, c) != workFigure(H.walked, c)) work.emplace_back(c, workFigure(H.x.sums, c));
        for (int i = 0; i < items; ++i)
            if (H.x.sums.Order[U(i)] != H.walked.Order[U(i)]) work.emplace_back(slipOrderCol(i), H.x.sums.Order[U(i)]);
        t.corrections[U(h)] = H.typed;
    }
    return t;
}

bool PayslipSheet::retype(const Typed& t)
{
    if (t.split != m_split || !m_basis.person) return false;
    bool any = false;
    for (int h = 0; h < halves(); ++h) {
        Half& H = m_half[U(h)];
        for (const auto& [col, v] : t.work[U(h)]) {
            if (isSlipOrderCount(Work, col))
                H.x.sums.Order[U(col - kSlipOrderCol)] = static_cast<float>(v);
            else
                workFigure(H.x.sums, col) = v;
            any = true;
        }
        const PayCorrections& c = t.corrections[U(h)];
        H.typed = c;
        const auto held = [](const auto& x) { return x.has_value(); };
        any = any || c.wage || std::any_of(c.items.begin(), c.items.end(), held) ||
              std::any_of(c.deductions.begin(), c.deductions.end(), held);
    }
    if (!any) return false;
    bookFines([&] { pass(PayStage::Work); });
    for (int h = 0; h < halves(); ++h) renderWorkRow(h);
    render(PayStage::Work);
    return true;
}

void PayslipSheet::setWage(double wage)
{
    if (!m_basis.person) return;
    bookFines([&] {
        if (wage != 0)
            for (int h = 0; h < halves(); ++h) m_half[U(h)].typed.wage = wage;
        pass(PayStage::Items);
        if (wage != 0)
            for (int h = 0; h < halves(); ++h) set(Points, rowOf(h), 3, wage);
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
    set(Work, r, 1, s.Jikan);
    for (int c = 2; c < kSlipOrderCol; ++c) set(Work, r, c, workFigure(s, c));
    for (int i = 0; i < m_basis.rules.itemCount(); ++i) set(Work, r, slipOrderCol(i), s.Order[U(i)]);
    set(Points, r, 1, s.Nissu);
    const double minutes[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
    for (int c = 9; c <= 12; ++c) set(Points, r, c, minutes[c - 9]);
}

// Points and the wage in force of each edit row; the sums of the work
// figures in row 3.
void PayslipSheet::renderWork()
{
    const MeiboRec* p = m_basis.person;
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        const HalfPay& x = m_half[U(h)].x;
        set(Points, r, 2, x.sums.Jikan);
        set(Points, r, 4, x.nominationPoints);
        set(Points, r, 5, x.companionPoints);
        set(Points, r, 6, x.orderPoints);
        set(Points, r, 7, x.totalPoints);
        if (x.sums.Nissu > 0) set(Points, r, 8, x.averagePoints);
        // The wage cell shows a wage set on the payslip, or the wage the
        // payslip shows (pay::shownWage); otherwise it stays.
        if (const auto& w = m_half[U(h)].typed.wage)
            set(Points, r, 3, *w);
        else if (const std::optional<double> w = p ? pay::shownWage(*p, x.wage) : std::nullopt)
            set(Points, r, 3, *w);
    }
    if (!m_split) return;
    const WorkSums s = bothHalves();
    set(Work, 3, 1, s.Jikan);
    for (int c = 2; c < kSlipOrderCol; ++c) set(Work, 3, c, workFigure(s, c));
    for (int i = 0; i < m_basis.rules.itemCount(); ++i) set(Work, 3, slipOrderCol(i), s.Order[U(i)]);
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
    set(Points, 3, 1, s.Nissu);
    set(Points, 3, 2, s.Jikan);
    set(Points, 3, 4, R.nominationPoints(c));
    set(Points, 3, 5, R.companionPoints(c));
    set(Points, 3, 6, R.orderPoints(s.Order));
    set(Points, 3, 7, total);
    if (from <= PayStage::Work && s.Nissu > 0) set(Points, 3, 8, double(total) / s.Nissu);
    const double minutes[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
    for (int k = 9; k <= 12; ++k) set(Points, 3, k, minutes[k - 9]);
}

// The pay items of each edit row.
void PayslipSheet::renderItems()
{
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        HalfPay& x = m_half[U(h)].x;
        for (int c = 1; c <= 7; ++c) set(Items, r, c, itemFigure(x, c));
    }
}

// Gross pay of each edit row and the deductions that follow from it; the
// sums of the pay items in row 3.
void PayslipSheet::renderGross()
{
    for (int h = 0; h < halves(); ++h) {
        const int r = rowOf(h);
        HalfPay& x = m_half[U(h)].x;
        set(Items, r, 8, x.gross);
        for (int c = 1; c <= 6; ++c) set(Deductions, r, c, deductionFigure(x, c));
    }
    if (m_split)
        for (int k = 1; k <= 8; ++k)
            set(Items, 3, k, value(Items, 1, k) + value(Items, 2, k));
}

// The deduction totals, transport, gross pay, deductions with the
// insurances and net pay of each half and of the month.
void PayslipSheet::renderTotals()
{
    std::array<HalfPay, 2> xs{m_half[0].x, m_half[1].x};
    for (int h = 0; h < halves(); ++h) set(Deductions, rowOf(h), 7, xs[U(h)].deductions.total());
    const MonthPay m = monthPay(xs.data(), halves(), m_insurances);
    if (!m_split) {
        m_transport[0] = transportCell(0);
        m_transport[1] = transportCell(0);
        m_transport[2] = transportCell(m.transport);
        m_gross[2] = totalCell(m.gross);
        m_net[2] = totalCell(m.net);
        m_deductions[2] = totalCell(m.insurances + m.deductions);
        return;
    }
    for (int c = 1; c <= 6; ++c) set(Deductions, 3, c, value(Deductions, 1, c) + value(Deductions, 2, c));
    set(Deductions, 3, 7, m.deductions);
    for (size_t h = 0; h < 2; ++h) {
        const HalfPay& x = xs[h];
        m_transport[h] = transportCell(x.transport);
        m_gross[h] = totalCell(x.gross);
        m_net[h] = totalCell(x.net);
        m_deductions[h] = totalCell(x.insurances + x.deductions.total());
    }
    m_transport[2] = transportCell(m.transport);
    m_gross[2] = totalCell(m.gross);
    m_net[2] = totalCell(m.net);
    m_deductions[2] = totalCell(m.insurances + m.deductions);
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
    // Whether each period's wage cell shows a wage or stands blank.
    for (int h = 0; h < 2; ++h)
        r.JikyuHyouji[U(h)] = h < halves() && cell(Points, rowOf(h), 3).pic != Pic::None ? 1 : 0;
    keepOrderItems(r, m_basis.rules.store(), m_goneOrders);
    return r;
}
