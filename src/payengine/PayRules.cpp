/*
 * Turns stored counts, points and settings into the separate amounts of a payslip, from wage and
 * backs through fines and fees to income tax and net pay. Counts become points, points (perhaps
 * averaged over the days) choose a row of a rate table, and the row gives a wage, premium or back
 * rate. Rules only reads the two settings records it points to, so calls don't affect one another,
 * and the caller carries results from step to step. Gross pay has to exist before the tax reserve,
 * the common fee and the income tax, and net pay comes last. Free functions near the end decide
 * whether a saved payslip's own figures or the current roster and settings apply.
 */
#include "PayRules.h"

#include "Dependants.h"
#include "Insurances.h"
#include "Lookups.h"
#include "Runtime.h"

#include <algorithm>
#include <cmath>

namespace pay {

namespace {

// Reads one rate-table cell, column before row. Neither index is checked here, so callers pass a
// row that rateRow or rateRowCount has shown to exist.
double c(const KyuTblRec& t, int col, int row)
{
    return fin(t.c[static_cast<std::size_t>(col)][static_cast<std::size_t>(row)]);
}

// Divides without a check: each caller tests days > 0 first and keeps the plain sum otherwise.
double floorAverage(double points, double days) { return Int(points / days); }

// The whole number nearest v, a half to the even one (no bound: a double of
// 2^52 or more is whole already).
double roundHalfEven(double v)
{
    const double f = std::floor(v);
    const double d = v - f;
    const double r = d > 0.5 ? f + 1 : d < 0.5 ? f : std::fmod(f, 2.0) == 0 ? f : f + 1;
    // A kept -0.0 passes through fin and floor unchanged; this turns it into plain 0.
    return r == 0 ? 0.0 : r;
}

const SalaryState& noSalary()
{
    // Created on first use and never deleted, so a Rules built without settings keeps valid
    // pointers even while other static objects are being destroyed at exit.
    static const SalaryState* s = new SalaryState();
    return *s;
}

const StoreSettingsState& noStore()
{
    static const StoreSettingsState* s = new StoreSettingsState();
    return *s;
}

} // namespace

double paidDayFigure(int figure, double kept)
{
    const double v = fin(kept);
    return figure == kHibaraiFigure ? roundHalfEven(v) : v;
}

Counts paidCounts(const NippouDay& day, int row)
{
    const auto r = static_cast<std::size_t>(row);
    // The values fill Counts by position (hon, ext, jyo, dou), so this order must follow the order
    // of the struct's fields.
    return {paidDayFigure(kHonsimeiFigure, day.Honsimei[r]), paidDayFigure(kEntyouFigure, day.Entyou[r]),
            paidDayFigure(kJyonaiFigure, day.Jyonai[r]), paidDayFigure(kDouhanFigure, day.Douhan[r])};
}

// Rules holds pointers, not copies. Pointing them at the shared empty records lets every member
// read settings without a null test; settings passed to the other constructor must outlive the
// object.
Rules::Rules() : m_s(&noSalary()), m_t(&noStore()) {}

int Rules::opt(int i) const { return m_s->KyuOpt[static_cast<std::size_t>(i)]; }
int Rules::chk(int i) const { return m_s->KyuChk[static_cast<std::size_t>(i)]; }

// The item loops index the fixed arrays of kItems elements by this count with no check of their
// own, so it must not exceed kItems.
int Rules::itemCount() const { return orderItemCount(*m_t); }

// The row of a table class for (P - first-month points): the look-up of
// the wage, the premium and the nomination-back rates.
int Rules::classRow(int payClass, float lookupPoints, float firstMonthPoints) const
{
    // Gives -1 both for a class without a rate table and for an empty table, so callers need one
    // test for "no row".
    const int k = rateTableOf(payClass);
    if (k < 0) return -1;
    // Subtracts in double and narrows once, giving rateRow a single-precision value to compare.
    // With 120 points of which 30 are from the first month, the row is chosen by 90.
    const float v = static_cast<float>(static_cast<double>(lookupPoints) - static_cast<double>(firstMonthPoints));
    return rateRow(m_s->kyuTbl(k), v);
}

double Rules::kyuKingaku(int i) const { return fin(m_s->KyuKingaku[static_cast<std::size_t>(i)]); }

// ---- Pay classes and points

bool Rules::pointsAveraged(PointUse use, const MeiboRec& person) const
{
    const int u = static_cast<int>(use);
    // The enum's value is an offset into the settings: uses 0, 1 and 2 read options 8, 9 and 10.
    // Option 0 averages for everybody, 2 asks the person's own setting, and other values mean no
    // averaging.
    const int o = opt(8 + u);
    return o == 0 || (o == 2 && person.PointHeikin[static_cast<std::size_t>(u)] == 1);
}

double Rules::nominationPoints(const Counts& n) const
{
    return n.ext * kyuKingaku(10) + n.hon * kyuKingaku(9) + n.jyo * kyuKingaku(11);
}

double Rules::companionPoints(const Counts& n) const { return n.dou * kyuKingaku(12); }

double Rules::orderItemPoints(int item, double count) const
{
    return static_cast<double>(m_t->FrtData[static_cast<std::size_t>(item)].Point) * fin(count);
}

float Rules::withOrderPoints(float p, const ItemCounts& counts) const
{
    // The running sum is narrowed to single precision at each item, so the order of the items is
    // part of the result. Summing in double or in another order could move a total across a table
    // limit and choose another row.
    for (int i = 0; i < itemCount(); ++i)
        p = static_cast<float>(orderItemPoints(i, counts[static_cast<std::size_t>(i)])) + p;
    return p;
}

float Rules::orderPoints(const ItemCounts& counts) const { return withOrderPoints(0, counts); }

float Rules::totalPoints(const Counts& n, const ItemCounts& counts) const
{
    return withOrderPoints(static_cast<float>(nominationPoints(n) + companionPoints(n)), counts);
}

float Rules::pointsTableTotal(const Counts& n, const ItemCounts& counts) const
{
    // Cutting before adding can give less than totalPoints: one extension and one main nomination
    // at 1.25 points each give 1.2 + 1.2 = 2.4 here, but 2.5 there.
    auto tenths = [](double v) { return std::floor(v * 10) / 10; };
    return withOrderPoints(static_cast<float>(tenths(n.ext * kyuKingaku(10)) + tenths(n.hon * kyuKingaku(9)) +
                                              tenths(n.jyo * kyuKingaku(11)) + tenths(n.dou * kyuKingaku(12))),
                           counts);
}

double Rules::rowOrderPoints(const NippouDay& day, int row, const std::array<int, kItems>& columns) const
{
    const auto r = static_cast<std::size_t>(row);
    double p = 0;
    // The array is indexed by item and holds that item's column on this day; a negative entry
    // means the day has no column for it, and the item is skipped before OrderSu is read.
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] >= 0) p += orderItemPoints(static_cast<int>(i), day.OrderSu[r][static_cast<std::size_t>(columns[i])]);
    return p;
}

double Rules::rowPoints(const NippouDay& day, int row, const std::array<int, kItems>& columns) const
{
    const Counts n = paidCounts(day, row);
    return nominationPoints(n) + companionPoints(n) + rowOrderPoints(day, row, columns);
}

double Rules::nominationSales(const Counts& n) const
{
    const auto& price = m_s->SimeiKakaku;
    return n.hon * price[0] + n.ext * price[1] + n.jyo * price[2] + n.dou * price[3];
}

double Rules::orderItemSales(int item, double count) const
{
    // The price is used with its sign, so in rowSales an item priced below 0 lowers the sum.
    return static_cast<double>(m_t->FrtData[static_cast<std::size_t>(item)].Kakaku) * fin(count);
}

double Rules::rowSales(const NippouDay& day, int row, const std::array<int, kItems>& columns) const
{
    const auto r = static_cast<std::size_t>(row);
    double s = nominationSales(paidCounts(day, row));
    for (std::size_t i = 0; i < columns.size(); ++i)
        if (columns[i] >= 0) s += orderItemSales(static_cast<int>(i), day.OrderSu[r][static_cast<std::size_t>(columns[i])]);
    return s;
}

int Rules::rateRow(const KyuTblRec& table, float value) const
{
    const int n = rateRowCount(table);
    if (n == 0) return -1;
    // The first match wins, so the limits must rise from row to row. With limits 100, 200 and 300,
    // a value of 100 takes row 0, 100.5 takes row 1 and 999 falls through to the last row.
    for (int r = 0; r < n; ++r)
        if (value <= static_cast<float>(c(table, 0, r))) return r;
    return n - 1;
}

int Rules::orderBackRow(float points) const
{
    // The stored row count is clamped before use, so a negative or oversized one can't lead the
    // loop outside the table.
    const int n = std::clamp<int>(m_t->OdbkCount, 0, kBackRowsMax);
    if (n == 0) return -1;
    for (int r = 0; r < n; ++r)
        if (points <= static_cast<float>(m_t->OdbkPoint[static_cast<std::size_t>(r)])) return r;
    return n - 1;
}

// ---- Wage and premium

float Rules::wageLookupPoints(const Counts& n, const ItemCounts& counts, double days, int payClass,
                       const MeiboRec& person) const
{
    float p = static_cast<float>(nominationPoints(n) + companionPoints(n));
    if (chk(11) == 1) p = withOrderPoints(p, counts);
    // Order points have to be in the sum before it is averaged: 100 nomination points and 50 order
    // points over 4 days give 37, not 100 / 4 + 50.
    if (pointsAveraged(PointUse::Wage, person) && days > 0) p = static_cast<float>(floorAverage(p, days));
    // Too few days don't take the wage away; they only make the look-up start from 0 points, which
    // normally leads to a low row. The test comes last so that it overrides the sum and the
    // average.
    if (chk(10) == 1 && days < kyuKingaku(contractGroup(payClass))) p = 0;
    return p;
}

Wage Rules::wageOfClass(int payClass, float lookupPoints, float firstMonthPoints, bool averaged) const
{
    Wage w;
    const int k = rateTableOf(payClass);
    if (k >= 0) {
        const int r = classRow(payClass, lookupPoints, firstMonthPoints);
        // An empty table returns the untouched Wage, with set still false, which tells a missing
        // wage from a wage of 0.
        if (r < 0) return w;
        w.wage = c(m_s->kyuTbl(k), averaged ? 5 : 1, r);
        w.set = true;
        w.shownInCell = firstMonthPoints == 0;
        return w;
    }
    // In these tests a number of 0 means the class is not of that kind, and guaranteed numbers
    // start at 1, hence n - 1. A fixed amount counts as set even when it is 0.
    if (payClass == 3) w.wage = m_s->BJikyu;
    else if (payClass == 8) w.wage = m_s->BNikkyu;
    else if (const int n = specialHourlyNo(payClass)) w.wage = m_s->tokuJikyu(n)[0];
    else if (const int n = guaranteedHourlyNo(payClass)) w.wage = fin(m_s->HosyouJikyu[static_cast<std::size_t>(n - 1)]);
    else return w;
    w.set = w.shownInCell = true;
    return w;
}

float Rules::premiumOfClass(int payClass, float lookupPoints, float firstMonthPoints, bool averaged) const
{
    const int k = rateTableOf(payClass);
    // A premium of 0 for a class without a table makes withPremium return the basic pay unchanged.
    if (k < 0) return 0;
    const int r = classRow(payClass, lookupPoints, firstMonthPoints);
    if (r < 0) return 0;
    return static_cast<float>(c(m_s->kyuTbl(k), averaged ? 8 : 4, r));
}

// ---- Basic pay

double basicPayPointLinked(int payClass, double hours, double days, double firstMonthHours,
                           double firstMonthDays, double wage, qint32 firstMonthWage)
{
    const double q = isDailyClass(payClass) ? days : hours;
    const double f = isDailyClass(payClass) ? firstMonthDays : firstMonthHours;
    // The first-month quantity is part of the total, not an addition to it. Of 100 hours, 30 in
    // the first month at 1000 yen and the rest at 1500 give 30000 + 70 x 1500 = 135000.
    return static_cast<double>(firstMonthWage) * f + (q - f) * wage;
}

double withPremium(double basic, float ratePct)
{
    // Only the premium is cut to whole yen: 5 % of 100333 is 5016.65, so 105349 is returned. A
    // fraction already in the basic pay stays.
    return basic + Int(basic * static_cast<double>(fin(ratePct)) / 100.0);
}

double monthlyWage(const MeiboRec& person, int year, int month)
{
    return fin(wageInMonth(person.GekkyuRireki, year, month).value_or(0.0));
}

double fixedHourlyRowPay(const MeiboRec& person, int payClass, int year, int month, int day, double hours)
{
    const auto w = wageOnDay(person.JikyuRireki, year, month, day);
    if (!w) return 0;
    const double wage = fin(*w);
    // A daily class gets the full day's wage whatever the hours, even 0, so the caller decides
    // which rows count as worked.
    return isDailyClass(payClass) ? wage : fin(hours) * wage;
}

// ---- Backs

NominationBack Rules::nominationBack(const Counts& n, const ItemCounts& counts, double days, int payClass,
                              float firstMonthPoints, const MeiboRec& person) const
{
    NominationBack b;
    // With this check on, companion visits are paid as main nominations in each branch below, and
    // so appear under kind 0.
    const double m1 = chk(9) == 1 ? n.hon + n.dou : n.hon; // M'
    const auto& back = m_s->SimeiBack;
    // Option 7 picks the method: 0 fixes the amounts for everybody, 2 leaves it to the person, and
    // other values go by points.
    const bool fixed = opt(7) == 0 || (opt(7) == 2 && person.SimeiBackHou == 0);
    // The amount is the sum of the three kinds, so that a paper printing
    // the kinds adds up to it.
    auto kinds = [&b](double main, double ext, double jyo) {
        b.perKind[0] = main;
        b.perKind[1] = ext;
        b.perKind[2] = jyo;
        b.amount = main + ext + jyo;
        return b;
    };
    if (fixed) return kinds(m1 * back[0], n.ext * back[1], n.jyo * back[2]);

    // By points.
    float p = static_cast<float>(nominationPoints(n) + companionPoints(n));
    // These points serve only to choose a row of a rate table; the part-time B and special hourly
    // branches return without using them.
    if (chk(11) == 1) p = withOrderPoints(p, counts);
    const bool avg = pointsAveraged(PointUse::Nomination, person);
    if (avg && days > 0) p = static_cast<float>(floorAverage(p, days));

    // Part-time B and the special hourly schemes have their own amounts,
    // also when they come to 0, kept by kind like the others.
    if (isPartTimeB(payClass)) {
        const double per = payClass == 3 ? m_s->BJikyuBack : m_s->BNikkyuBack;
        return kinds(m1 * per, n.ext * per, n.jyo * per);
    }
    if (const int scheme = specialHourlyNo(payClass)) {
        const auto& t = m_s->tokuJikyu(scheme);
        // Schemes 1 to 3 pay an in-house nomination the same amount as an extension, t[2]; the
        // later ones have a fourth amount, t[3], for it.
        return kinds(m1 * t[1], n.ext * t[2], n.jyo * (scheme <= 3 ? t[2] : t[3]));
    }

    float hon = 0, jyo = 0; // rates %, 0 unless a row gives them
    const int k = rateTableOf(payClass);
    if (k >= 0) {
        const KyuTblRec& t = m_s->kyuTbl(k);
        // Below the contract days, when check 14 is on, the first row applies however many points
        // there are. An empty table still gives -1 and leaves both rates at 0.
        const bool slide = !(chk(14) == 1 && days < kyuKingaku(contractGroup(payClass)));
        const int r = slide ? classRow(payClass, p, firstMonthPoints) : (rateRowCount(t) > 0 ? 0 : -1);
        if (r >= 0) {
            hon = static_cast<float>(c(t, avg ? 6 : 2, r));
            jyo = static_cast<float>(c(t, avg ? 7 : 3, r));
        }
    }
    const auto& price = m_s->SimeiKakaku;
    const double a = m1 * price[0], e = n.ext * price[1], j = n.jyo * price[2];
    // This setting decides whether extensions are paid at the in-house rate or at the main rate;
    // their price stays their own.
    const float x = m_s->EntyouJyonai != 0 ? jyo : hon;
    // The rates are percentages of sales at price: 10 main nominations at 2000 yen and a rate of
    // 15 give 20000 / 100 x 15 = 3000.
    return kinds(a / 100 * hon, e / 100 * x, j / 100 * jyo);
}

OrderBack Rules::orderBack(const Counts& n, const ItemCounts& counts, double days, int payClass, const MeiboRec& person) const
{
    // The rate is found once for the half from all its orders and then applied to each item, so
    // one item's count can change the back on the others.
    const float p = orderBackPoints(orderPoints(counts), nominationPoints(n) + companionPoints(n), days, person);
    return orderBackAtRate(counts, orderBackRate(p, days, payClass, person), person);
}

float Rules::orderBackPoints(float orderPts, double nominationAndCompanionPts, double days, const MeiboRec& person) const
{
    float p = fin(orderPts);
    if (m_t->OdbkFlag == 1) p = static_cast<float>(fin(nominationAndCompanionPts) + p);
    if (pointsAveraged(PointUse::Order, person) && days > 0) p = static_cast<float>(floorAverage(p, days));
    return p;
}

float Rules::orderBackRate(float points, double days, int payClass, const MeiboRec& person) const
{
    const bool noSlide = chk(15) == 1 && days < kyuKingaku(contractGroup(payClass));
    // Row 0 is forced only when the table has rows, because the index is used below without
    // another check.
    const int r = noSlide ? (m_t->OdbkCount > 0 ? 0 : -1) : orderBackRow(points);
    if (r < 0) return 0;
    const auto i = static_cast<std::size_t>(r);
    return fin(pointsAveraged(PointUse::Order, person) ? m_t->OdbkRituHeikin[i] : m_t->OdbkRitu[i]);
}

OrderBack Rules::orderBackAtRate(const ItemCounts& counts, float rate, const MeiboRec& person) const
{
    OrderBack b;
    b.rate = fin(rate);
    // This is only the default for items with mode 0; an item's own mode 1 or 2 takes precedence
    // over both the store's option and the person's setting.
    const bool settingsFixed = opt(4) == 0 || (opt(4) == 2 && person.OrderBackHou == 0);
    double sum = 0;
    for (int i = 0; i < itemCount(); ++i) {
        const FrtItem& item = m_t->FrtData[static_cast<std::size_t>(i)];
        if (!item.isPriced()) continue;
        bool fixed;
        if (item.BackHou == 1) fixed = true;
        else if (item.BackHou == 2) fixed = false;
        else if (item.BackHou == 0) fixed = settingsFixed;
        else continue;
        const double cnt = fin(counts[static_cast<std::size_t>(i)]);
        // The count is a double and comes first, so price / 100 is never an integer division: 4
        // items at 1550 yen and a rate of 10 give 620.
        const double a = fixed ? cnt * static_cast<double>(fin(item.KoteiBack))
                               : cnt * item.Kakaku / 100 * static_cast<double>(b.rate);
        sum += a;
        b.perItem[static_cast<std::size_t>(i)] = a;
    }
    b.amount = sum;
    return b;
}

// ---- Allowances

bool Rules::perfectAttendanceOffered(int flag, int payClass) const
{
    if (flag != 1) return false;
    // KyuChk 2 and 3 for the contract groups 0 and 1, 4 for the other hourly
    // and daily classes, 7 for the special and guaranteed classes and none.
    const int group = contractGroup(payClass);
    const int check = group < 2 ? 2 + group : isHourlyOrDailyClass(payClass) ? 4 : 7;
    return chk(check) == 1;
}

double Rules::perfectAttendance(int flag, int payClass, double days, double hours) const
{
    if (!perfectAttendanceOffered(flag, payClass)) return 0;
    // Working exactly the contract days is enough; only fewer days lose the allowance.
    if (days < kyuKingaku(contractGroup(payClass))) return 0;
    return opt(2) == 0 ? kyuKingaku(16) * fin(hours) : kyuKingaku(17);
}

double Rules::companionAllowance(double visits) const
{
    const double t = kyuKingaku(5), a = kyuKingaku(6), b = kyuKingaku(7);
    const double n = fin(visits);
    // With the check on, passing the threshold moves all visits to the second amount. For t = 5, a
    // = 1000 and b = 1500, 5 visits pay 5000 and 7 pay 10500. A threshold of 0 keeps every visit
    // at the first amount.
    if (chk(1) != 0) return (n > t && t != 0) ? n * b : n * a;
    const double m = CLng(n);
    if (m <= 0) return 0;
    // With the check off, only the visits beyond the threshold get the second amount: the same 7
    // visits pay 5 x 1000 + 2 x 1500 = 8000. The return above for m <= 0 is needed because
    // std::clamp requires its lower bound not to exceed the upper one.
    const double atLow = t == 0 ? m : std::clamp(Int(t), 0.0, m);
    return atLow * a + (m - atLow) * b;
}

// ---- Deductions

Expenses Rules::expenses(const ItemCounts& counts) const
{
    Expenses e;
    for (int i = 0; i < itemCount(); ++i) {
        const FrtItem& item = m_t->FrtData[static_cast<std::size_t>(i)];
        if (!item.isExpense()) continue;
        // Expense items carry a negative price, so the sign is turned and the deduction comes out
        // positive: 4 at -300 yen give 1200.
        const double x = fin(counts[static_cast<std::size_t>(i)]) * -static_cast<double>(item.Kakaku);
        e.amount += x;
        e.perItem[static_cast<std::size_t>(i)] = x;
    }
    return e;
}

double Rules::percentCut(double base, double pct) const
{
    const double unit = std::pow(10.0, std::clamp(opt(6), 0, 9));
    // Cuts down to a multiple of the unit. With option 6 at 2, the unit is 100, and 10 % of 234567
    // gives Int(234.567) x 100 = 23400.
    return Int(base * pct / (unit * 100)) * unit;
}

double Rules::taxReserve(double grossAfterFines, double fines) const
{
    // grossPay has already taken the fines off, so they are added back here; passing a gross from
    // before the fines would count them twice.
    const double base = grossAfterFines + fines;
    return base > 0 ? percentCut(base, kyuKingaku(18)) : 0;
}

double Rules::commonFee(const Counts& n, const ItemCounts& counts, double days, double grossAfterFines) const
{
    const double waiver = kyuKingaku(8);
    // A waiver of 0 switches the waiver off. Otherwise reaching the figure is enough: with a
    // waiver of 500, exactly 500 points already free her from the fee. Both sides are compared in
    // single precision.
    if (waiver != 0 && !(static_cast<float>(waiver) > totalPoints(n, counts))) return 0;
    // The fixed fee depends on the days alone and is charged even when the gross is 0 or less,
    // unlike the percentage below.
    if (m_s->KyouekiKotei != 0) return days * fin(m_s->KyouekiGaku);
    return grossAfterFines > 0 ? percentCut(grossAfterFines, kyuKingaku(25)) : 0;
}

// ---- Transport

double Rules::transportRate(const MeiboRec& person) const
{
    if (person.Kubun[3] != 2 || chk(12) != 1) return 0;
    const double own = fin(m_s->KoutuuhiGaku);
    return own > 0 ? own : static_cast<double>(fin(person.Koutuhi));
}

double Rules::transport(double days, const MeiboRec& person) const { return days * transportRate(person); }

std::optional<double> shownWage(const MeiboRec& person, const Wage& wage)
{
    if (person.KyuyoHousiki != 0 || !wage.set || !wage.shownInCell) return std::nullopt;
    return wage.wage;
}

double insuranceSum(std::span<const double> hoken)
{
    double s = 0;
    // A shorter span is accepted and adds what it has; amounts after the fourth are ignored.
    for (std::size_t k = 0; k < std::min<std::size_t>(4, hoken.size()); ++k) s += insuranceAmount(hoken[k]);
    return s;
}

double insuranceSum(const MeiboRec& person) { return insuranceSum(person.Hoken); }

Insurances rosterInsurances(const MeiboRec& person)
{
    Insurances out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = insuranceAmount(person.Hoken[k]);
    return out;
}

Insurances slipInsurances(const MeisaiRec* saved, const MeiboRec& person)
{
    // HokenCount marks whether the record kept its insurances. All four come from one source,
    // never mixed, and a saved amount of 0 stays 0 instead of falling back to the roster.
    if (!saved || saved->HokenCount != MeisaiRec::kHokenKept) return rosterInsurances(person);
    Insurances out{};
    for (std::size_t k = 0; k < out.size(); ++k) out[k] = insuranceAmount(saved->Hoken[k]);
    return out;
}

TaxBasis rosterTaxBasis(const MeiboRec& person) { return {person.HostessKazei, person.FuyouSinkoku, person.FuyouSu}; }

TaxBasis slipTaxBasis(const MeisaiRec* saved, const MeiboRec& person)
{
    if (!saved || saved->KazeiCount != MeisaiRec::kKazeiKept) return rosterTaxBasis(person);
    return {saved->HostessKazei, saved->FuyouSinkoku, saved->FuyouSu};
}

void keepTaxBasis(MeisaiRec& rec, const TaxBasis& basis)
{
    // The counterpart of slipTaxBasis: without this mark the three values below would be stored
    // but ignored when the record is read again.
    rec.KazeiCount = MeisaiRec::kKazeiKept;
    rec.HostessKazei = basis.hostessKazei;
    rec.FuyouSinkoku = basis.fuyouSinkoku;
    rec.FuyouSu = basis.fuyouSu;
}

PayCycle paidCycle(qint32 count, const MeisaiTable& payslips, const PayCycle& today)
{
    const int n = std::clamp<int>(count, 0, kMeisaiMax);
    for (int r = 0; r < n; ++r) {
        const MeisaiRec& rec = payslips[static_cast<std::size_t>(r)];
        // The first marked record speaks for the whole month, so the records of one month should
        // all be given the same cycle by keepCycle.
        if (rec.KikanCount == MeisaiRec::kKikanKept) return {rec.HantukiFlag != 0, rec.SimeKyuyo};
    }
    return today;
}

void keepCycle(MeisaiRec& rec, const PayCycle& cycle)
{
    rec.KikanCount = MeisaiRec::kKikanKept;
    rec.HantukiFlag = cycle.halves ? 1 : 0;
    rec.SimeKyuyo = static_cast<qint16>(cycle.closingDay);
}

std::optional<bool> savedWageShown(const MeisaiRec& saved, int h)
{
    // None means "not known", which callers must tell apart from false, a cell that was saved
    // empty.
    if (saved.KikanCount != MeisaiRec::kKikanKept || h < 0 || h > 1) return std::nullopt;
    return saved.JikyuHyouji[static_cast<std::size_t>(h)] != 0;
}

bool insurancesCarried(SlipPeriod period) { return period != SlipPeriod::FirstHalf; }

double insurancesOf(SlipPeriod period, double insurances) { return insurancesCarried(period) ? insurances : 0.0; }

double slipFigure(const SlipGrid& grid, SlipPeriod period, int item)
{
    if (item < 0 || item > kSlipItemMax) return 0;
    const auto i = static_cast<std::size_t>(item);
    switch (period) {
    case SlipPeriod::FirstHalf: return fin(grid[1][i]);
    case SlipPeriod::SecondHalf: return fin(grid[2][i]);
    // Adds the two halves rather than reading row 3, which Month uses. Each half is made finite on
    // its own, so a bad value in one doesn't wipe out the other.
    case SlipPeriod::BothHalves: return fin(grid[1][i]) + fin(grid[2][i]);
    case SlipPeriod::Month: break;
    }
    return fin(grid[3][i]);
}

int slipKindRow(SlipPeriod period)
{
    // BothHalves shares row 3 with Month here, unlike slipFigure, because these tables hold their
    // combined figures in that row.
    return period == SlipPeriod::FirstHalf ? 1 : period == SlipPeriod::SecondHalf ? 2 : 3;
}

int slipTransportIndex(SlipPeriod period) { return slipKindRow(period) - 1; }

double grossPay(double basic, double nominationBack, double orderBack, double special, double perfectAttendance,
                double companionAllowance, double fines)
{
    return basic + nominationBack + orderBack + special + perfectAttendance + companionAllowance - fines;
}

double netPay(double transport, double gross, double deductions, double insurances)
{
    // Transport joins the pay only here; grossPay has no part for it, so amounts based on the
    // gross leave it out.
    return transport + gross - deductions - insurances;
}

double hostessTax(double gross, double insurances, qint32 days)
{
    // The days are widened to 64 bits before the multiplication, which could overflow in 32. A
    // gross of 400000, insurances of 20000 and 20 days give (380000 - 100000) / 10 = 28000.
    const double t = Int((gross - insurances - static_cast<double>(static_cast<qint64>(days) * 5000)) / 10);
    return t < 0 ? 0 : t;
}

namespace {

// Employment-income deduction, rounded up to whole yen.
double kyuyoKoujo(double x)
{
    double d;
    if (x <= 135416) d = 54167;
    else if (x <= 149999) d = x * 0.4;
    else if (x <= 299999) d = x * 0.3 + 15000;
    else if (x <= 549999) d = x * 0.2 + 45000;
    else if (x <= 833333) d = x * 0.1 + 100000;
    else d = x * 0.05 + 141667;
    // A whole amount stays as it is and any fraction goes up: 200001 gives 60000.3 + 15000 =
    // 75000.3, hence 75001.
    return d == Int(d) ? d : Int(d) + 1;
}

double rateOf(double b)
{
    // The subtracted constants make neighbouring brackets meet at their limits: at 275000 both the
    // first and the second formula give 22000. A changed rate or limit needs new constants in the
    // brackets above it.
    if (b <= 275000) return b * 0.08;
    if (b <= 658334) return b * 0.16 - 22000;
    if (b <= 750000) return b * 0.2 - 48334;
    if (b <= 1500000) return b * 0.3 - 123334;
    return b * 0.37 - 228334;
}

float roundHalfUp(double v, double unit)
{
    // The quotient is narrowed to single precision before the half is tested, so the narrowed
    // value decides borderline cases. With a unit of 10, 1234 gives 1230 and 1235 gives 1240.
    const float q = static_cast<float>(v / unit);
    const double f = static_cast<double>(q) - Int(q);
    return static_cast<float>((f < 0.5 ? Int(q) : Int(q) + 1) * unit);
}

// Column 甲 without dependants on an amount X: the tax before rounding.
float otsuPart(double x)
{
    // Takes off one allowance of 31667, the same as the declared branch of ZeiKeisan does for 0
    // dependants.
    const float y = static_cast<float>(x - kyuyoKoujo(x) - 31667);
    return y < 0 ? 0.0f : static_cast<float>(rateOf(y));
}

} // namespace

float ZeiKeisan(float kazeiGaku, qint16 fuyouSinkoku, double fuyouSu)
{
    const float a = fin(kazeiGaku);
    if (dependantsDeclared(fuyouSinkoku)) {
        float b = static_cast<float>(static_cast<double>(a) - kyuyoKoujo(a));
        // The 1 added to the dependants stands for the person herself. An amount of 200000 without
        // dependants leaves 200000 - 75000 - 31667 = 93333, of which 8 % is 7466.64, rounded to
        // 7470.
        b = static_cast<float>(static_cast<double>(b) - (fin(fuyouSu) + 1) * 31667);
        const float t = b < 0 ? 0.0f : static_cast<float>(rateOf(b));
        return roundHalfUp(t, 10);
    }
    const double x = a;
    if (x < 87000) return x <= 0 ? 0.0f : static_cast<float>(Int(x * 0.05));
    if (x >= 1130000) return static_cast<float>(Int((x - 1130000) * 0.35) + 392800);
    double start;
    // Moves the amount down to the start of its band, 1000, 2000 or 3000 yen wide, so everybody
    // within a band pays the same tax: 150000 becomes 149000.
    if (x < 99000) start = Int((x - 87000) / 1000) * 1000 + 87000;
    else if (x < 221000) start = Int((x - 99000) / 2000) * 2000 + 99000;
    else start = Int((x - 221000) / 3000) * 3000 + 221000;
    // The tax is the difference between the taxes on 2.5 and 1.5 times the band's start. For
    // 149000 that is 17706.64 - 8782.64 = 8924, rounded to 8900.
    const float diff = otsuPart(2.5 * start) - otsuPart(1.5 * start);
    return roundHalfUp(diff, 100);
}

IncomeTax incomeTax(double gross, double insurances, qint32 days, qint16 hostessKazei, qint16 fuyouSinkoku,
                    double fuyouSu)
{
    IncomeTax t;
    if (hostessTaxed(hostessKazei)) {
        t.kind = TaxKind::Hostess;
        // The base is kept as it comes and may be negative, while hostessTax brings the tax itself
        // to 0. The taxable field stays 0 under this rule.
        t.base = gross - insurances - static_cast<double>(static_cast<qint64>(days) * 5000);
        t.tax = hostessTax(gross, insurances, days);
        return t;
    }
    t.kind = dependantsDeclared(fuyouSinkoku) ? TaxKind::Kou : TaxKind::Otsu;
    t.base = gross - insurances;
    // ZeiKeisan works on this narrowed value, so the field shows exactly the amount that was
    // taxed.
    t.taxable = static_cast<float>(t.base);
    t.tax = std::max(0.0, static_cast<double>(ZeiKeisan(t.taxable, fuyouSinkoku, fin(fuyouSu))));
    return t;
}

IncomeTax incomeTax(double gross, double insurances, qint32 days, const TaxBasis& basis)
{
    return incomeTax(gross, insurances, days, basis.hostessKazei, basis.fuyouSinkoku, basis.fuyouSu);
}

QString taxKindCaption(TaxKind kind)
{
    switch (kind) {
    case TaxKind::Hostess: return QStringLiteral("所得税額(ホステス)");
    case TaxKind::Kou: return QStringLiteral("所得税額(甲)");
    case TaxKind::Otsu: break;
    }
    return QStringLiteral("所得税額(乙)");
}

} // namespace pay
