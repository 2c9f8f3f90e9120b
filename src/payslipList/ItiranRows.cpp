/*
 * Turns saved payslips and computed pay into the rows of the payslip list, and those rows into
 * cells, lines, totals, denomination counts and bank-transfer rows. buildItiranList drives the
 * list: it empties it, looks up confirmed payslips, has the engine compute the remaining
 * employees, then passes rows through itiranCells to addLine. Both sources end in the same
 * MeisaiGyou shape, so the later steps need not tell them apart. Roster, saved payslips and bank
 * tables come from the shared state G(), and the list's per-person vectors use the roster index,
 * so a reordered roster needs a new build.
 */
#include "ItiranRows.h"

#include "MonthFiles.h"
#include "Runtime.h"
#include "SavedOrders.h"

#include <algorithm>
#include <cmath>

QString rowName(const MeiboRec& person) { return person.CardText[1] + QStringLiteral("; ") + person.TennaiMei; }

// Monthly leaves the switch and takes the final return, as would a value outside the enumeration.
pay::SlipPeriod slipPeriodOf(ListPeriod period)
{
    switch (period) {
    case ListPeriod::First: return pay::SlipPeriod::FirstHalf;
    case ListPeriod::Second: return pay::SlipPeriod::SecondHalf;
    case ListPeriod::Whole: return pay::SlipPeriod::BothHalves;
    case ListPeriod::Monthly: break;
    }
    return pay::SlipPeriod::Month;
}

// Rebuilds a row from a confirmed payslip. Suuti, Koutuhi and Hoken must be filled before the last
// loop, because the net pay is derived from them through itiranCells.
MeisaiGyou rowFromMeisai(const MeisaiRec& saved, const MeiboRec& person)
{
    // The order figures under their own items, by the list as it stands.
    const MeisaiRec rec = withListedOrders(saved, G());
    MeisaiGyou row;
    row.confirmed = true;
    row.Namae = rowName(person);
    row.Suuti = rec.Koumoku;
    for (int p = 1; p <= 3; ++p) {
        const auto pp = static_cast<std::size_t>(p);
        row.ItemBack[pp] = rec.OrderBack[pp];
        row.Bakkin[pp] = rec.Bakkin[pp];
        row.SimeiBackUtiwake[pp] = rec.SimeiBackGaku[pp];
    }
    // The transport as the payslip showed and saved it.
    for (int k = 0; k < 3; ++k) row.Koutuhi[static_cast<std::size_t>(k)] = pay::fin(rec.Koutuhi[static_cast<std::size_t>(k)]);
    // Read from the record as saved, not from the copy whose order figures were moved.
    row.Insurances = pay::slipInsurances(&saved, person);
    const double ins = pay::insuranceSum(row.Insurances);
    for (int k = 0; k < 4; ++k)
        row.Hoken[static_cast<std::size_t>(k)] = pay::insurancesOf(slipPeriodOf(static_cast<ListPeriod>(k)), ins);
    // Slot k of Hoken and Sasihiki belongs to the ListPeriod of value k, so the net of each period
    // is worked out here once and later read back by that index.
    for (int k = 0; k < 4; ++k) {
        const ItiranCells c = itiranCells(row, static_cast<ListPeriod>(k), row.Hoken[static_cast<std::size_t>(k)]);
        row.Sasihiki[static_cast<std::size_t>(k)] = c.net();
    }
    return row;
}

namespace {

// The payslip's grids of one half or period into period p of the table,
// each cell as the payslip shows it (the wage cell by pay::shownWage).
void fillPeriod(MeisaiGyou& row, int p, const HalfPay& x, const MeiboRec& person)
{
    // Suuti is indexed [grid][period][column], with periods and columns counted from 1.
    // itiranCells and rowHasAmount rely on these column numbers.
    const auto& g = G();
    auto& s = row.Suuti;
    const auto pp = static_cast<std::size_t>(p);
    const WorkSums& w = x.sums;
    // Work figures.
    s[0][pp][1] = w.Jikan;
    s[0][pp][2] = w.Bakkin;
    s[0][pp][3] = w.Honsimei;
    s[0][pp][4] = w.Entyou;
    s[0][pp][5] = w.Jyonai;
    s[0][pp][6] = w.Douhan;
    s[0][pp][7] = x.special;
    s[0][pp][8] = w.Hibarai;
    // Columns are written just for the order items in use; those beyond the count keep what the
    // new row started with.
    const int items = orderItemCount(g);
    for (int k = 0; k < items; ++k)
        s[0][pp][static_cast<std::size_t>(slipOrderCol(k))] = w.Order[static_cast<std::size_t>(k)];
    // Attendance and points.
    s[1][pp][1] = w.Nissu;
    s[1][pp][2] = w.Jikan;
    // A wage that is not to be shown comes back empty and is stored as 0.
    s[1][pp][3] = pay::shownWage(person, x.wage).value_or(0);
    s[1][pp][4] = x.nominationPoints;
    s[1][pp][5] = x.companionPoints;
    s[1][pp][6] = x.orderPoints;
    s[1][pp][7] = x.totalPoints;
    s[1][pp][8] = x.averagePoints;
    s[1][pp][9] = w.Tikoku;
    s[1][pp][10] = w.TouKekkin;
    s[1][pp][11] = w.MuKekkin;
    s[1][pp][12] = w.Sonota;
    // Pay items; fines positive, the total after them.
    s[2][pp][1] = x.basicPay;
    s[2][pp][2] = x.nominationBack;
    s[2][pp][3] = x.orderBack;
    s[2][pp][4] = x.special;
    s[2][pp][5] = x.perfectAttendance;
    s[2][pp][6] = x.companionAllowance;
    s[2][pp][7] = x.fines;
    s[2][pp][8] = x.gross;
    // Deductions.
    const Deductions& d = x.deductions;
    s[3][pp][1] = d.expenses;
    s[3][pp][2] = d.dormitory;
    s[3][pp][3] = d.other;
    s[3][pp][4] = d.taxReserve;
    s[3][pp][5] = d.dayPayments;
    s[3][pp][6] = d.commonFee;
    // itiranCells adds the insurances on top of this figure for its total deductions, so they must
    // not be counted in it.
    s[3][pp][7] = d.total();
}

// Callers pass period 1 or 2; rowFromPay makes period 3 itself as the sum of the two.
void fillBreakdowns(MeisaiGyou& row, int p, const HalfPay& x)
{
    const auto pp = static_cast<std::size_t>(p);
    for (int k = 0; k <= kFrtMax; ++k) row.ItemBack[pp][static_cast<std::size_t>(k)] = x.itemGaku[static_cast<std::size_t>(k)];
    for (int k = 0; k <= 5; ++k) {
        row.Bakkin[pp][static_cast<std::size_t>(k)] = x.sums.BakkinBetu[static_cast<std::size_t>(k)];
        row.SimeiBackUtiwake[pp][static_cast<std::size_t>(k)] = x.simeiBack[static_cast<std::size_t>(k)];
    }
}

} // namespace

// Pay by halves fills the grids of periods 1 and 2, while whole-month pay, which sits in half[0],
// fills period 3. The net pay is taken from the engine's result, not recalculated from the cells.
MeisaiGyou rowFromPay(const PayResult& pay, const MeiboRec& person)
{
    MeisaiGyou row;
    row.Namae = rowName(person);
    row.Insurances = pay.hoken;
    if (pay.halves) {
        fillPeriod(row, 1, pay.half[0], person);
        fillPeriod(row, 2, pay.half[1], person);
        fillBreakdowns(row, 1, pay.half[0]);
        fillBreakdowns(row, 2, pay.half[1]);
        row.Koutuhi[0] = pay.half[0].transport;
        row.Koutuhi[1] = pay.half[1].transport;
        row.Koutuhi[2] = pay.transport;
        // Slots in ListPeriod order: first half, second half, then the month's figure for both
        // Whole and Monthly.
        row.Hoken = {pay.half[0].insurances, pay.half[1].insurances, pay.insurances, pay.insurances};
        row.Sasihiki = {pay.half[0].net, pay.half[1].net, pay.net, pay.net};
    } else {
        fillPeriod(row, 3, pay.half[0], person);
        // The month's breakdown goes into period 1, unlike its grids, because the loops below
        // overwrite period 3 with the sum of periods 1 and 2.
        fillBreakdowns(row, 1, pay.half[0]);
        row.Koutuhi[2] = pay.half[0].transport;
        row.Hoken = {0, 0, pay.insurances, pay.insurances};
        row.Sasihiki = {0, 0, pay.net, pay.net};
    }
    // Backs of 300 and 200 in the halves give 500 here; for whole-month pay, with nothing put in
    // period 2, the period 1 figure carries over.
    for (int k = 0; k <= kFrtMax; ++k) row.ItemBack[3][static_cast<std::size_t>(k)] = row.ItemBack[1][static_cast<std::size_t>(k)] + row.ItemBack[2][static_cast<std::size_t>(k)];
    for (int k = 0; k <= 5; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        row.Bakkin[3][kk] = row.Bakkin[1][kk] + row.Bakkin[2][kk];
        row.SimeiBackUtiwake[3][kk] = row.SimeiBackUtiwake[1][kk] + row.SimeiBackUtiwake[2][kk];
    }
    return row;
}

// Cells are numbered by list column. Pay items 1 to 8 land in columns 3 to 10, so the gross pay
// (item 8) is column 10. The deductions follow in 11 to 16 in the list's own order, not the
// grid's: "other", grid column 3, comes last.
ItiranCells itiranCells(const MeisaiGyou& row, ListPeriod period, double insurances)
{
    ItiranCells c;
    const pay::SlipPeriod sp = slipPeriodOf(period);
    auto val = [&](int a, int i) { return pay::slipFigure(row.Suuti[static_cast<std::size_t>(a)], sp, i); };
    const double ins = pay::insurancesOf(sp, insurances);
    for (int i = 1; i <= 8; ++i) c.v[static_cast<std::size_t>(2 + i)] = val(2, i);
    c.v[11] = val(3, 1);
    c.v[12] = val(3, 2);
    c.v[13] = val(3, 4);
    c.v[14] = val(3, 5);
    c.v[15] = val(3, 6);
    c.v[16] = val(3, 3);
    c.v[17] = ins;
    c.v[18] = val(3, 7) + ins;
    c.v[19] = pay::fin(row.Koutuhi[static_cast<std::size_t>(pay::slipTransportIndex(sp))]);
    c.v[20] = pay::netPay(c.v[19], val(2, 8), val(3, 7), ins);
    for (int col = 3; col <= 20; ++col) c.shown[static_cast<std::size_t>(col)] = true;
    // A period that does not carry insurances hides the cell, which also keeps it out of the
    // totals in addLine.
    c.shown[17] = pay::insurancesCarried(sp);
    return c;
}

// Uses the row's stored insurances and replaces the calculated net pay with the stored one, so the
// list agrees with the pay result. Hoken and Sasihiki must already be filled for the period.
ItiranCells itiranCells(const MeisaiGyou& row, ListPeriod period)
{
    const auto k = static_cast<std::size_t>(period);
    ItiranCells c = itiranCells(row, period, row.Hoken[k]);
    c.v[20] = row.Sasihiki[k];
    return c;
}

// Looks at the pay items and transport of all three periods, not at deductions. A negative figure
// counts as an amount, and so does a row holding nothing but fines.
bool rowHasAmount(const MeisaiGyou& row)
{
    for (std::size_t p = 1; p <= 3; ++p)
        for (std::size_t i = 1; i <= 8; ++i)
            if (pay::fin(row.Suuti[2][p][i]) != 0) return true;
    for (std::size_t t = 0; t < 3; ++t)
        if (pay::fin(row.Koutuhi[t]) != 0) return true;
    return false;
}

// Tests column 1, the basic pay, so an employee with just backs or allowances gets no batch
// payslip.
bool batchPayslipOf(const MeisaiGyou& row, pay::SlipPeriod period) { return pay::slipFigure(row.Suuti[2], period, 1) > 0; }

// Fills gross, tax reserve and net, and marks just these three as shown, so addLine leaves the
// other columns' totals untouched.
ItiranCells tryOutCells(const pay::TryOutFees& fees)
{
    ItiranCells c;
    c.v[10] = fees.fees;
    c.v[13] = fees.reserve();
    c.v[20] = fees.net;
    c.shown[10] = c.shown[13] = c.shown[20] = true;
    return c;
}

// Judged on the whole amount, so 0.4 pays nothing out; neither does a negative net.
bool paysOut(double net) { return CLng(pay::fin(net)) > 0; }

// Counts run from 10000 down to 1 with the fives between: 10000, 5000, 1000, 500 and so on. An
// amount that does not pay out gives nine zeros. For 17680 the result is 1, 1, 2, 1, 1, 1, 3, 0,
// 0.
std::array<qint32, 9> denominations(double amount)
{
    std::array<qint32, 9> n{};
    if (!paysOut(amount)) return n;
    double g = CLng(pay::fin(amount));
    const double big[5] = {10000, 1000, 100, 10, 1};
    const double half[4] = {5000, 500, 50, 5};
    for (int k = 0; k < 5; ++k) {
        const double q = Int(g / big[k]);
        n[static_cast<std::size_t>(2 * k)] += static_cast<qint32>(q);
        g -= q * big[k];
        // After the larger unit is taken off, the remainder is below twice the half unit, so one
        // piece at most is needed. The test on k comes first because half has no fifth entry.
        if (k < 4 && g >= half[k]) {
            n[static_cast<std::size_t>(2 * k + 1)] += 1;
            g -= half[k];
        }
    }
    return n;
}

// Collects the employees with SiharaiHouhou 0 who have a row. Those without a positive net are
// counted into notPaid, which may be null. The others are placed by the registered banks and
// branches first, then by whatever bank and branch texts remain.
std::vector<FurikomiRow> furikomiRows(const std::vector<double>& netByIdx, const std::vector<bool>& rowByIdx,
                                      int* notPaid)
{
    const auto& g = G();
    const int people = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    auto netOf = [&](int i) { return i < static_cast<int>(netByIdx.size()) ? netByIdx[static_cast<std::size_t>(i)] : 0.0; };
    std::vector<int> payees; // roster indexes still to place, in roster order
    int left = 0;
    for (int i = 0; i < people; ++i)
        if (g.MeiboData[static_cast<std::size_t>(i)].SiharaiHouhou == 0 && i < static_cast<int>(rowByIdx.size()) &&
            rowByIdx[static_cast<std::size_t>(i)]) {
            if (paysOut(netOf(i)))
                payees.push_back(i);
            else
                ++left;
        }
    if (notPaid) *notPaid = left;

    std::vector<FurikomiRow> rows;
    // The employees of one bank and branch, in roster order, taken off `payees`.
    auto place = [&](const QString& bank, const QString& branch, bool& bankShown) {
        // Starts anew for each branch, while bankShown belongs to the caller and lasts across a
        // bank's branches. Names thus appear on the first row of their group and stay blank below
        // it.
        bool branchShown = false;
        // The iterator moves on by hand only for a skipped employee; erase already returns the
        // next one.
        for (auto it = payees.begin(); it != payees.end();) {
            const int i = *it;
            const MeiboRec& m = g.MeiboData[static_cast<std::size_t>(i)];
            if (m.Ginkou[0] != bank || m.Ginkou[1] != branch) {
                ++it;
                continue;
            }
            FurikomiRow r;
            const QString unknown = QStringLiteral("(未登録)");
            if (!bankShown) r.bank = bank.isEmpty() ? unknown : bank;
            if (!branchShown) r.branch = branch.isEmpty() ? unknown : branch;
            bankShown = branchShown = true;
            r.account = m.Ginkou[2] + m.CardText[57];
            r.amount = Str(netOf(i));
            r.name = m.TennaiMei;
            r.meiboIdx = i;
            rows.push_back(r);
            it = payees.erase(it);
        }
    };
    const int banks = std::clamp<int>(g.GKBankCount, 0, kLookupMax);
    for (int b = 0; b < banks; ++b) {
        const auto bb = static_cast<std::size_t>(b);
        bool bankShown = false;
        const int branches = std::clamp<int>(g.GKSitenCount[bb], 0, kLookupMax);
        // Placed employees leave payees, so a branch registered twice finds nobody the second
        // time.
        for (int s = 0; s < branches; ++s) place(g.GKBank[bb], g.GKSiten[bb][static_cast<std::size_t>(s)], bankShown);
    }
    // The rest: bank by bank and branch by branch as they first come in the roster.
    while (!payees.empty()) {
        const QString bank = g.MeiboData[static_cast<std::size_t>(payees.front())].Ginkou[0];
        bool bankShown = false;
        // k stays put after place, since the next payee has moved into that position. Branches in
        // roster order x, y, x come out as x, x, y.
        for (std::size_t k = 0; k < payees.size();) {
            const MeiboRec& m = g.MeiboData[static_cast<std::size_t>(payees[k])];
            if (m.Ginkou[0] != bank) {
                ++k;
                continue;
            }
            place(bank, m.Ginkou[1], bankShown); // removes payees[k] and those of the same branch
        }
    }
    return rows;
}

// The try-out line's index of -1 is refused here, so callers can pass a line's idx unchecked.
bool ItiranList::listed(int i) const
{
    return i >= 0 && i < static_cast<int>(gyou.size()) && i < static_cast<int>(rows.size()) &&
           gyou[static_cast<std::size_t>(i)];
}

bool ItiranList::holdsEmployees() const
{
    return std::any_of(lines.begin(), lines.end(), [this](const ItiranLine& l) { return listed(l.idx); });
}

bool ItiranList::holdsBatchPayslips(pay::SlipPeriod period) const
{
    // The roster may have changed in size since the build, so the shorter of the two counts limits
    // the loop.
    const int people = std::min<int>(int(rows.size()), std::clamp<int>(G().MeiboCount, 0, kMeiboMax));
    for (int r = 0; r < people; ++r)
        if (listed(r) && batchPayslipOf(rows[static_cast<std::size_t>(r)], period)) return true;
    return false;
}

// A negative closingDay means none was chosen for this list, and the general setting applies.
int ItiranList::periodClosingDay() const { return closingDay >= 0 ? closingDay : G().SimeKyuyo; }

std::vector<pay::SlipPeriod> ItiranList::batchPeriods() const
{
    if (!halves) return {pay::SlipPeriod::Month};
    return {pay::SlipPeriod::FirstHalf, pay::SlipPeriod::SecondHalf, pay::SlipPeriod::BothHalves};
}

// Sizes the per-person vectors to the present roster, which lets addLine index them directly. The
// selection (year, month, halves, closing day, payment method) is kept.
void ItiranList::clear()
{
    const auto n = static_cast<std::size_t>(std::clamp<int>(G().MeiboCount, 0, kMeiboMax));
    rows.assign(n, MeisaiGyou{});
    nissu.assign(n, 0);
    sasihiki.assign(n, 0.0);
    gyou.assign(n, false);
    tryOut.reset();
    lines.clear();
    goukei.fill(0);
}

namespace {

void addLine(ItiranList& list, int idx, const ItiranCells& cells, bool computed)
{
    // Each cell as it shows ("###,###": whole yen, read back without
    // writing it out).
    for (int c = 3; c <= 20; ++c) {
        const auto cc = static_cast<std::size_t>(c);
        // Summing the rounded cells makes the total match the printed column: two cells of 100.4
        // give 200, where the raw sum of 200.8 would show 201. Transport, column 19, is not
        // totalled, so its entry stays 0.
        if (cells.shown[cc] && c != 19) list.goukei[cc] += shownWholeYen(cells.v[cc]);
    }
    // The try-out line passes -1 and has no place in the per-person vectors.
    if (idx >= 0) {
        list.sasihiki[static_cast<std::size_t>(idx)] = cells.net();
        list.gyou[static_cast<std::size_t>(idx)] = true;
    }
    list.lines.push_back({idx, cells, computed});
}

} // namespace

void buildItiranList(ItiranList& list, const PayEngine& engine, const PayStore& store, const DayBuffer* previous,
                     const DayBuffer* shown)
{
    const auto& g = G();
    list.clear();
    const int n = static_cast<int>(list.rows.size());
    // A confirmed payslip gives its person's row; the others are computed.
    std::vector<int> saved(static_cast<std::size_t>(n), -1);
    // -1 marks a person without a usable saved payslip; the engine is asked to compute exactly
    // those.
    for (int idx = 0; idx < n; ++idx)
        if (store.answersToId(idx)) saved[static_cast<std::size_t>(idx)] = findMeisai(g.MeiboData[static_cast<std::size_t>(idx)].Id);
    // Everybody under the month's cycle and period, as its payslips are.
    PayRequest common = PayRequest::forPerson(-1, list.year, list.month, previous, shown);
    common.halves = list.halves ? 1 : 0;
    common.closingDay = list.closingDay;
    const std::vector<PayResult> computed =
        engine.computeAll(common, [&](int idx) { return idx < n && saved[static_cast<std::size_t>(idx)] < 0; });
    for (int idx = 0; idx < n; ++idx) {
        const auto ii = static_cast<std::size_t>(idx);
        const MeiboRec& person = g.MeiboData[ii];
        // siharai 1 leaves out employees with SiharaiHouhou 1, siharai 2 those with 0, and 0
        // leaves out nobody.
        const bool passes = !(list.siharai == 1 && person.SiharaiHouhou == 1) &&
                            !(list.siharai == 2 && person.SiharaiHouhou == 0);
        if (saved[ii] >= 0) {
            list.rows[ii] = rowFromMeisai(g.MeisaiData[static_cast<std::size_t>(saved[ii])], person);
            // The row is already stored, so a filtered person keeps their figures but gets no line
            // and no share in the totals.
            if (!passes) continue;
            // A fixed mark for a confirmed payslip, not its number of days.
            list.nissu[ii] = 1;
            addLine(list, idx, itiranCells(list.rows[ii], list.period()), false);
            continue;
        }
        // Stands in when the engine returns fewer results than there are rows.
        static const PayResult none;
        const PayResult& pay = ii < computed.size() ? computed[ii] : none;
        list.rows[ii] = rowFromPay(pay, person);
        list.nissu[ii] = pay.daysWorked;
        // Without days the row is listed only when it pays something (a
        // monthly wage, a guaranteed amount).
        if ((pay.daysWorked == 0 && !rowHasAmount(list.rows[ii])) || !passes) continue;
        addLine(list, idx, itiranCells(list.rows[ii], list.period()), true);
    }
    // The fees belong to no payment method, so they appear only in the unfiltered list, after the
    // employees. Without shown days the line is still added, from default fees.
    if (list.siharai == 0) {
        list.tryOut = shown ? pay::tryOutFees(*shown) : pay::TryOutFees{};
        addLine(list, -1, tryOutCells(*list.tryOut), false);
    }
}

// Counts the pieces for each person's own pay and adds those up, since every envelope is filled
// separately: two nets of 5000 need two 5000 notes, not one of 10000. The try-out line is skipped.
std::array<qint32, 9> denominationTotals(const ItiranList& list)
{
    std::array<qint32, 9> sum{};
    for (const ItiranLine& line : list.lines) {
        if (line.idx < 0) continue;
        const auto n = denominations(line.cells.net());
        for (std::size_t k = 0; k < 9; ++k) sum[k] += n[k];
    }
    return sum;
}
