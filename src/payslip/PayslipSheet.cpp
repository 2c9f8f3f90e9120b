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

int itemCount() { return std::clamp<int>(G().FrtCount, 0, pay::kItems - 1); }

size_t U(int i) { return static_cast<size_t>(i); }

// The shortest decimal text of a number, without grouping; "0" for zero.
QString plain(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); }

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
    case Pic::Plain: return plain(double(v));
    case Pic::Fine: return QStringLiteral("▲") + Format(v, kWhole);
    default: return Format(v, pictureOf(pic));
    }
}

// The figure a text shows (a fine without its mark).
double shown(const QString& t, Pic pic) { return Val(pic == Pic::Fine ? t.mid(1) : t); }

// Work (Grid2) column c in the computed display's picture.
Pic workPic(int c) { return c == 1 ? Pic::Hours : c >= 9 ? Pic::Count : Pic::Whole; }

// A saved figure: hours with two decimals; a count or points with a
// fraction keep one decimal; any other figure whole.
Pic savedPic(bool hours, bool counts, double v)
{
    if (hours) return Pic::Hours;
    if (counts && v != std::floor(v)) return Pic::Count;
    return Pic::Whole;
}
Pic savedWorkPic(int c, double v) { return savedPic(c == 1, c >= 9, v); }
Pic savedPointsPic(int c, double v) { return savedPic(c == 2, c == 6 || c == 7, v); }

} // namespace

QString PayslipSheet::text(const Cell& c) { return textOf(c.v, c.pic); }

// A total keeps its unrounded figure (it is shown rounded and read by
// nothing); every other figure counts as shown.
Cell PayslipSheet::made(double v, Pic pic)
{
    if (pic == Pic::None) return {};
    if (pic == Pic::Money) return {v, pic};
    return {shown(textOf(v, pic), pic), pic};
}

Cell PayslipSheet::madeF(float v, Pic pic)
{
    if (pic == Pic::None) return {};
    return {shown(textOf(v, pic), pic), pic};
}

bool PayslipSheet::fineCountsShown() { return G().fineMode() != pay::FineMode::Amounts; }

void PayslipSheet::clear(bool split)
{
    m_cells = {};
    m_transport = {};
    m_gross = {};
    m_deductions = {};
    m_net = {};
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
    case Work: return std::min(8 + itemCount(), 110);
    case Points: return 12;
    case Items: return 8;
    default: return 7;
    }
}

void PayslipSheet::set(GridNo g, int row, int col, double v, Pic pic) { at(g, row, col) = made(v, pic); }
void PayslipSheet::setF(GridNo g, int row, int col, float v, Pic pic) { at(g, row, col) = madeF(v, pic); }

pay::Counts PayslipSheet::counts(int row) const
{
    return {value(Work, row, 3), value(Work, row, 4), value(Work, row, 5), value(Work, row, 6)};
}

pay::ItemCounts PayslipSheet::orders(int row) const
{
    pay::ItemCounts o{};
    const int items = itemCount();
    for (int k = 0; k < items; ++k) o[U(k)] = static_cast<float>(value(Work, row, 9 + k));
    return o;
}

// The wage cell of a row: the wage in force when the cell shows one (the
// plain figure for part-time B); otherwise the cell stays as it is.
void PayslipSheet::wageCell(int row, const pay::Wage& w)
{
    if (!w.set || !w.shownInCell) return;
    set(Points, row, 3, w.wage, pay::isPartTimeB(m_basis.payClass) ? Pic::Plain : Pic::Whole);
}

// ---------------------------------------------------------------- filling

void PayslipSheet::show(const PayResult& r, bool split)
{
    clear(split);
    const int items = itemCount();
    const Pic minutes = fineCountsShown() ? Pic::Plain : Pic::None;
    const MeiboRec* p = m_basis.person;
    for (int h = 0; h < (split ? 2 : 1); ++h) {
        const HalfPay& x = r.half[U(h)];
        const int row = split ? h + 1 : 3;
        const WorkSums& s = x.sums;
        set(Work, row, 1, s.Jikan, Pic::Hours);
        set(Work, row, 2, s.Bakkin, Pic::Whole);
        set(Work, row, 3, s.Honsimei, Pic::Whole);
        set(Work, row, 4, s.Entyou, Pic::Whole);
        set(Work, row, 5, s.Jyonai, Pic::Whole);
        set(Work, row, 6, s.Douhan, Pic::Whole);
        set(Work, row, 8, s.Hibarai, Pic::Whole);
        for (int i = 0; i < items; ++i) setF(Work, row, 9 + i, s.Order[U(i)], Pic::Count);
        set(Points, row, 1, s.Nissu, Pic::Whole);
        set(Points, row, 2, s.Jikan, Pic::Hours);
        set(Points, row, 4, x.nominationPoints, Pic::Whole);
        set(Points, row, 5, x.companionPoints, Pic::Whole);
        setF(Points, row, 6, x.orderPoints, Pic::Count);
        setF(Points, row, 7, x.totalPoints, Pic::Count);
        if (s.Nissu > 0) set(Points, row, 8, x.averagePoints, Pic::Average);
        const double fines[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
        for (int c = 9; c <= 12; ++c) set(Points, row, c, fines[c - 9], minutes);
        if (p && p->KyuyoHousiki == 0) wageCell(row, x.wage);
        set(Items, row, 1, x.basicPay, Pic::Whole);
        set(Items, row, 2, x.nominationBack, Pic::Whole);
        set(Items, row, 3, x.orderBack, Pic::Whole);
        set(Items, row, 5, x.perfectAttendance, Pic::Whole);
        set(Items, row, 6, x.companionAllowance, Pic::Whole);
        set(Items, row, 7, x.fines, Pic::Fine);
        set(Items, row, 8, x.gross, Pic::Whole);
        const ::Deductions& d = x.deductions;
        set(Deductions, row, 1, d.expenses, Pic::Whole);
        set(Deductions, row, 2, d.dormitory, Pic::Whole);
        set(Deductions, row, 4, d.taxReserve, Pic::Whole);
        set(Deductions, row, 5, d.dayPayments, Pic::Whole);
        set(Deductions, row, 6, d.commonFee, Pic::Whole);
        set(Deductions, row, 7, d.total(), Pic::Whole);
        itemGaku[U(h)] = x.itemGaku;
        simeiBack[U(h)] = x.simeiBack;
        bakkinBetu[U(h)] = s.BakkinBetu;
    }
    m_insurances = r.insurances;
    if (split) {
        const WorkSums s = r.half[0].sums + r.half[1].sums;
        set(Work, 3, 1, s.Jikan, Pic::Hours);
        set(Work, 3, 2, s.Bakkin, Pic::Whole);
        set(Work, 3, 3, s.Honsimei, Pic::Whole);
        set(Work, 3, 4, s.Entyou, Pic::Whole);
        set(Work, 3, 5, s.Jyonai, Pic::Whole);
        set(Work, 3, 6, s.Douhan, Pic::Whole);
        set(Work, 3, 8, s.Hibarai, Pic::Whole);
        for (int i = 0; i < items; ++i) setF(Work, 3, 9 + i, s.Order[U(i)], Pic::Count);
        const pay::Counts c = s.counts();
        const float total = pay::totalPoints(c, s.Order);
        set(Points, 3, 1, s.Nissu, Pic::Whole);
        set(Points, 3, 2, s.Jikan, Pic::Hours);
        set(Points, 3, 4, pay::nominationPoints(c), Pic::Whole);
        set(Points, 3, 5, pay::companionPoints(c), Pic::Whole);
        setF(Points, 3, 6, pay::orderPoints(s.Order), Pic::Count);
        setF(Points, 3, 7, total, Pic::Count);
        if (s.Nissu > 0) set(Points, 3, 8, double(total) / s.Nissu, Pic::Average);
        const double fines[4] = {s.Tikoku, s.TouKekkin, s.MuKekkin, s.Sonota};
        for (int k = 9; k <= 12; ++k) set(Points, 3, k, fines[k - 9], minutes);
        for (int k = 1; k <= 8; ++k)
            set(Items, 3, k, value(Items, 1, k) + value(Items, 2, k), k == 7 ? Pic::Fine : Pic::Whole);
        for (int k = 1; k <= 7; ++k) set(Deductions, 3, k, value(Deductions, 1, k) + value(Deductions, 2, k), Pic::Whole);
        for (size_t h = 0; h < 2; ++h) {
            m_transport[h] = made(r.half[h].transport, Pic::Plain);
            m_gross[h] = made(r.half[h].gross, Pic::Money);
            m_net[h] = made(r.half[h].net, Pic::Money);
        }
        m_transport[2] = made(r.transport, Pic::Plain);
        m_deductions[0] = made(r.half[0].deductions.total(), Pic::Money);
        m_deductions[1] = made(m_insurances + r.half[1].deductions.total(), Pic::Money);
    } else {
        m_transport[0] = made(0, Pic::Plain);
        m_transport[1] = made(0, Pic::Plain);
        m_transport[2] = made(r.transport, Pic::Plain);
    }
    m_gross[2] = made(r.gross, Pic::Money);
    m_deductions[2] = made(m_insurances + r.deductions, Pic::Money);
    m_net[2] = made(r.net, Pic::Money);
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
    for (size_t i = 0; i < 3; ++i) m_transport[i] = made(double(rec.Koutuhi[i]), Pic::Plain);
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
        m_gross[2] = made(K(2, 3, 8), Pic::Plain);
        m_net[2] = made(pay::netPay(m_transport[2].v, K(2, 3, 8), K(3, 3, 7), insurances), Pic::Money);
        m_deductions[2] = made(insurances + K(3, 3, 7), Pic::Money);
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
    m_gross[0] = made(g1, Pic::Money);
    m_gross[1] = made(g2, Pic::Money);
    m_gross[2] = made(g1 + g2, Pic::Money);
    m_net[0] = made(pay::netPay(m_transport[0].v, g1, d1, 0), Pic::Money);
    m_net[1] = made(pay::netPay(m_transport[1].v, g2, d2, insurances), Pic::Money);
    m_net[2] = made(pay::netPay(m_transport[2].v, g1 + g2, d1 + d2, insurances), Pic::Money);
    m_deductions[0] = made(d1, Pic::Money);
    m_deductions[1] = made(insurances + d2, Pic::Money);
    m_deductions[2] = made(d1 + d2 + insurances, Pic::Money);
}

// ---------------------------------------------------------------- corrections

// A change of the fines deducted (Items 7) by a correction goes to the
// other fines (kind 3) of its half, so that the fines by kind still add up
// to the fines deducted.
void PayslipSheet::bookFines(const std::function<void()>& correction)
{
    std::array<double, 4> before{};
    for (int r : editRows()) before[U(r)] = value(Items, r, 7);
    correction();
    for (int r : editRows()) {
        float& other = bakkinBetu[r == 2 ? 1 : 0][3];
        other = static_cast<float>(double(other) + value(Items, r, 7) - before[U(r)]);
    }
}

void PayslipSheet::correct(GridNo g, int row, int col, double v)
{
    bookFines([&] {
        set(g, row, col, v, g == Items && col == 7 ? Pic::Fine : Pic::Whole);
        if (g == Work)
            recalcWork();
        else if (g == Items)
            recalcGross();
        else
            recalcTotals();
    });
}

void PayslipSheet::setWage(double wage)
{
    bookFines([&] {
        for (int r : editRows()) set(Points, r, 3, wage, Pic::Whole);
        recalcItems();
    });
}

void PayslipSheet::setInsurances(double insurances)
{
    m_insurances = insurances;
    recalcTotals();
}

// Work figures: hours, points and the wage in force of each row, and the
// sums of the halves; then the pay items.
void PayslipSheet::recalcWork()
{
    const MeiboRec* person = m_basis.person;
    if (!person) return;
    const MeiboRec& p = *person;
    const int cls = m_basis.payClass;
    const bool avg = pay::pointsAveraged(pay::PointUse::Wage, p);
    for (int r : editRows()) {
        const auto& fm = m_basis.firstMonth[U(m_split ? r - 1 : 0)];
        const double d = value(Points, r, 1);
        const pay::Counts c = counts(r);
        const pay::ItemCounts o = orders(r);
        const float total = pay::totalPoints(c, o);
        set(Points, r, 2, value(Work, r, 1), Pic::Hours);
        set(Points, r, 4, pay::nominationPoints(c), Pic::Whole);
        set(Points, r, 5, pay::companionPoints(c), Pic::Whole);
        setF(Points, r, 6, pay::orderPoints(o), Pic::Count);
        setF(Points, r, 7, total, Pic::Count);
        if (d > 0) set(Points, r, 8, double(total) / d, Pic::Average);
        if (p.KyuyoHousiki == 0)
            wageCell(r, pay::wageOfClass(cls, pay::wageLookupPoints(c, o, d, cls, p), fm[0], avg));
    }
    if (m_split) {
        const int items = itemCount();
        const pay::ItemCounts o1 = orders(1), o2 = orders(2);
        for (int c = 1; c <= 8; ++c) set(Work, 3, c, value(Work, 1, c) + value(Work, 2, c), workPic(c));
        pay::ItemCounts both{};
        for (int k = 0; k < items; ++k) {
            both[U(k)] = o1[U(k)] + o2[U(k)];
            setF(Work, 3, 9 + k, both[U(k)], Pic::Count);
        }
        set(Points, 3, 2, value(Work, 1, 1) + value(Work, 2, 1), Pic::Hours);
        for (int c : {4, 5}) set(Points, 3, c, value(Points, 1, c) + value(Points, 2, c), Pic::Whole);
        const double totals = double(pay::totalPoints(counts(1), o1)) + double(pay::totalPoints(counts(2), o2));
        setF(Points, 3, 6, pay::orderPoints(both), Pic::Count);
        set(Points, 3, 7, totals, Pic::Count);
        const double days = value(Points, 1, 1) + value(Points, 2, 1);
        if (days > 0) set(Points, 3, 8, totals / days, Pic::Average);
    }
    recalcItems();
}

// Pay items of each row from its work figures and wage; then gross pay.
void PayslipSheet::recalcItems()
{
    const MeiboRec* person = m_basis.person;
    if (!person) return;
    const MeiboRec& p = *person;
    const int cls = m_basis.payClass;
    const int kaikin = m_basis.kaikin;
    const bool avg = pay::pointsAveraged(pay::PointUse::Wage, p);
    for (int r : editRows()) {
        const size_t h = r == 2 ? 1 : 0;
        const bool last = r != 1;
        const double N = value(Points, r, 1), hours = value(Points, r, 2);
        const pay::Counts c = counts(r);
        const pay::ItemCounts o = orders(r);
        const auto& fm = m_basis.firstMonth[h];
        const float P = pay::wageLookupPoints(c, o, N, cls, p);
        double basic = 0;
        if (p.KyuyoHousiki == 0) {
            // The wage cell, or the wage in force when first-month points
            // leave the cell empty.
            double wage = value(Points, r, 3);
            if (text(Points, r, 3).trimmed().isEmpty()) {
                const pay::Wage w = pay::wageOfClass(cls, P, fm[0], avg);
                wage = w.set ? w.wage : 0;
            }
            basic = pay::basicPayPointLinked(cls, hours, N, fm[1], fm[2], wage, p.SyogetuKyuyo);
        } else if (p.KyuyoHousiki == 1) {
            const double walked = m_basis.fixedHourlyPay[h];
            basic = p.JikyuSlide == 1 ? pay::withPremium(walked, pay::premiumOfClass(cls, P, fm[0], avg)) : walked;
        } else {
            basic = last ? pay::monthlyWage(p, m_basis.year, m_basis.month) : 0;
        }
        const pay::NominationBack nb = pay::nominationBack(c, o, N, cls, fm[0], p);
        const pay::OrderBack ob = pay::orderBack(c, o, N, cls, p);
        simeiBack[h] = nb.perKind;
        itemGaku[h] = ob.perItem;
        set(Items, r, 1, basic, Pic::Whole);
        set(Items, r, 2, nb.amount, Pic::Whole);
        set(Items, r, 3, ob.amount, Pic::Whole);
        set(Items, r, 4, value(Work, r, 7), Pic::Whole);
        // Not offered: the allowance stays as the cell shows it.
        if (pay::perfectAttendanceOffered(kaikin, cls))
            set(Items, r, 5, pay::perfectAttendance(kaikin, cls, N, hours), Pic::Whole);
        set(Items, r, 6, pay::companionAllowance(c.dou), Pic::Whole);
        set(Items, r, 7, value(Work, r, 2), Pic::Fine);
    }
    if (m_split) {
        const Pic minutes = fineCountsShown() ? Pic::Plain : Pic::None;
        for (int k : {1, 2, 4, 5, 6, 7, 9, 10, 11, 12}) {
            const double v = value(Points, 1, k) + value(Points, 2, k);
            const Pic pic = k == 2 ? Pic::Hours : k == 6 || k == 7 ? Pic::Count : k >= 9 ? minutes : Pic::Whole;
            set(Points, 3, k, v, pic);
        }
    }
    recalcGross();
}

// Gross pay of each row (the items less the fines) and the deductions that
// follow from it; then the totals.
void PayslipSheet::recalcGross()
{
    const MeiboRec* person = m_basis.person;
    if (!person) return;
    const MeiboRec& p = *person;
    const auto& frt = G().FrtData;
    const int items = itemCount();
    for (int r : editRows()) {
        auto v = [&](int k) { return value(Items, r, k); };
        set(Items, r, 8, pay::grossPay(v(1), v(2), v(3), v(4), v(5), v(6), v(7)), Pic::Whole);
    }
    if (m_split)
        for (int k = 1; k <= 8; ++k)
            set(Items, 3, k, value(Items, 1, k) + value(Items, 2, k), k == 7 ? Pic::Fine : Pic::Whole);
    for (int r : editRows()) {
        const size_t h = r == 2 ? 1 : 0;
        const pay::ItemCounts o = orders(r);
        const double gross = value(Items, r, 8);
        const pay::Expenses ex = pay::expenses(o);
        for (int k = 0; k < items; ++k)
            if (frt[U(k)].Kakaku < 0) itemGaku[h][U(k)] = ex.perItem[U(k)];
        set(Deductions, r, 1, ex.amount, Pic::Whole);
        if (r != 1) set(Deductions, r, 2, pay::fin(p.Ryouhi), Pic::Whole);
        set(Deductions, r, 4, pay::taxReserve(gross, value(Items, r, 7)), Pic::Whole);
        set(Deductions, r, 5, value(Work, r, 8), Pic::Whole);
        set(Deductions, r, 6, pay::commonFee(counts(r), o, value(Points, r, 1), gross), Pic::Whole);
    }
    recalcTotals();
}

// The deduction totals, transport, gross pay, deductions with the
// insurances and net pay (the insurances fall on the second half).
void PayslipSheet::recalcTotals()
{
    const MeiboRec* person = m_basis.person;
    if (!person) return;
    const MeiboRec& p = *person;
    const double I = m_insurances;
    auto deductionTotal = [this](int r) {
        auto v = [&](int c) { return value(Deductions, r, c); };
        const double d = ::Deductions{v(1), v(2), v(3), v(4), v(5), v(6)}.total();
        set(Deductions, r, 7, d, Pic::Whole);
        return d;
    };
    if (!m_split) {
        const double D = deductionTotal(3);
        const double G = value(Items, 3, 8);
        if (!m_basis.keepTransport) {
            m_transport[0] = made(0, Pic::Plain);
            m_transport[1] = made(0, Pic::Plain);
            m_transport[2] = made(pay::transport(value(Points, 3, 1), p), Pic::Plain);
        }
        m_gross[2] = made(G, Pic::Money);
        m_net[2] = made(pay::netPay(m_transport[2].v, G, D, I), Pic::Money);
        m_deductions[2] = made(I + D, Pic::Money);
        return;
    }
    const double D1 = deductionTotal(1), D2 = deductionTotal(2);
    for (int c = 1; c <= 6; ++c) set(Deductions, 3, c, value(Deductions, 1, c) + value(Deductions, 2, c), Pic::Whole);
    deductionTotal(3);
    const double G1 = value(Items, 1, 8), G2 = value(Items, 2, 8), G = G1 + G2;
    if (!m_basis.keepTransport) {
        const double d1 = value(Points, 1, 1), d2 = value(Points, 2, 1);
        m_transport[0] = made(pay::transport(d1, p), Pic::Plain);
        m_transport[1] = made(pay::transport(d2, p), Pic::Plain);
        m_transport[2] = made(pay::transport(d1 + d2, p), Pic::Plain);
    }
    m_gross[0] = made(G1, Pic::Money);
    m_gross[1] = made(G2, Pic::Money);
    m_gross[2] = made(G, Pic::Money);
    m_net[0] = made(pay::netPay(m_transport[0].v, G1, D1, 0), Pic::Money);
    m_net[1] = made(pay::netPay(m_transport[1].v, G2, D2, I), Pic::Money);
    m_net[2] = made(pay::netPay(m_transport[2].v, G, D1 + D2, I), Pic::Money);
    m_deductions[0] = made(D1, Pic::Money);
    m_deductions[1] = made(I + D2, Pic::Money);
    m_deductions[2] = made(I + (D1 + D2), Pic::Money);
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
    for (size_t i = 0; i < 3; ++i) r.Koutuhi[i] = static_cast<float>(m_transport[i].v);
    return r;
}
