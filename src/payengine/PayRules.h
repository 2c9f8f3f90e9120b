// The pay rules, one function per pay item, on plain values.
//
// These are the rules that PayEngine's per-half pass (payHalf) applies to
// the figures of a half, whether they come from a day walk or from the
// payslip window's corrections, so that a rule exists once.
//
// The rules that read a store's settings are the members of Rules, which
// is built over the store's salary settings (SalaryState) and its order
// items and order-back table (StoreSettingsState), given as values: the
// windows hand in the loaded store's (Rules(G(), G())), a test may hand in
// settings of its own. The rules change nothing and read nothing else.
//
// Conventions of all functions here:
// - Results are unrounded (double; points and rates are single precision,
//   as stored); callers format and round their own cells.
// - A stored value that is not finite (NaN, infinity) counts as 0.
// - Counts are whole numbers held as doubles (as the payslip shows them); a
//   count x yen product is exact and never overflows.
// - "Half" values are those of one half of a split month, or of the whole
//   period for monthly pay and for a free range.
// - Pay class: 0..51 (0..4 hourly, 5..9 daily, 10..15 special hourly,
//   16..51 guaranteed hourly); -1 = none chosen (paid like a guaranteed
//   class: no wage from points, no back rates).
// - Money by kind or by item (the nomination back by nomination kind, the
//   order back and the expenses by order item, the fines by kind) is kept
//   in double precision, and each total of them is the sum of its parts:
//   every paper that prints the parts adds up to the total it prints.
//
// Rules worth knowing (the same for every caller):
// - Look-ups: points above every row of a rate table or of the order-back
//   table take the last row; an empty table gives 0 (wage, premium, rates).
//   Every look-up starts from 0: no rate is carried from another half.
// - Fixed hourly pay with slide: B + Int(B x premium / 100), whole yen.
// - Part-time B and the special hourly classes under the back by points
//   get their own amounts per nomination, also when these come to 0; the
//   amounts are kept by nomination kind like any other back.
// - Fines: the amounts gathered from the daily reports are deducted in
//   every fine mode; under mode 2 only the other fines carry amounts.
// - Tax reserve on the pay before fines, common fee on the pay after
//   them, both per half; a percentage of a base not above 0 is 0.
// - The four monthly insurances fall on the second half of a split month
//   (insurancesCarried), and come off every period but the first half; a
//   saved payslip deducts those it was saved with (slipInsurances).
// - The income tax of the month (incomeTax): the hostess rule, or column
//   甲 / 乙 on the gross pay less the insurances; never below 0. A saved
//   payslip's tax is worked out with the declaration it was saved with
//   (slipTaxBasis).
#pragma once

#include "PayClasses.h"
#include "SharedState.h"

#include <array>
#include <cmath>
#include <optional>
#include <span>

namespace pay {

constexpr int kItems = kFrtMax + 1; // order items 0..kFrtMax (FrtData rows)
using ItemCounts = std::array<float, kItems>;
using ItemAmounts = std::array<double, kItems>;
using KindAmounts = std::array<double, 6>;

// A finite value, or 0.
inline double fin(double v) { return std::isfinite(v) ? v : 0.0; }
inline float fin(float v) { return std::isfinite(v) ? v : 0.0f; }

// The nomination and companion counts of a half.
struct Counts {
    double hon = 0; // main nominations (本指名)
    double ext = 0; // main-nomination extensions (本指名延長)
    double jyo = 0; // in-house nominations (場内指名)
    double dou = 0; // companion visits (同伴)
};

// How a figure an attendee row keeps (NippouDay.Jikan .. Hibarai, by
// NippouFigure, MonthState.h) becomes what is paid, the one rule for every
// window, list and paper that shows, counts or sums it. A day payment is
// cash handed over that day in whole yen (its field nippouFigureField is
// whole yen): an amount with a fraction is paid as its own whole, rounded
// once, halves to the even neighbour (5000.5 yen pay 5000, 5001.5 pay
// 5002). Hours and the counts (nominations, extensions, in-house
// nominations, companion visits) are paid as kept, and a period's figure is
// the exact sum of its days: a count is typed whole, so only an earlier
// file holds a fraction in one, and two days of 1.5 nominations count 3,
// two of 0.5 count 1, one of 2.5 counts 2.5 on the report, the payslip and
// every list and paper alike. A value that is not finite counts 0.
double paidDayFigure(int figure, double kept);
// The four counts of attendee row `row` of a day, as paid (as kept).
Counts paidCounts(const NippouDay& day, int row);

// Which points use: 0 the wage and premium, 1 the nomination back, 2 the
// order back (KyuOpt 8, 9, 10; with 2, the person's PointHeikin element).
enum class PointUse { Wage = 0, Nomination = 1, Order = 2 };

struct Wage {
    double wage = 0;        // the wage in force of the half (hourly, or daily for 5..9)
    bool set = false;       // a wage was found (always for the fixed classes 3, 8, 10..51)
    bool shownInCell = false; // the 時給/日給 cell shows it (table classes: only without first-month points)
};

struct NominationBack {
    double amount = 0;     // the half's nomination back: the sum of perKind
    KindAmounts perKind{}; // 0 main (with companions under KyuChk(9)), 1 extensions, 2 in-house
};

struct OrderBack {
    double amount = 0;     // the half's order back: the sum of perItem
    float rate = 0;        // the order-back rate % used for variable items
    ItemAmounts perItem{}; // back of each item priced 1 or more (others 0)
};

struct Expenses {
    double amount = 0;     // 諸経費: the sum of perItem
    ItemAmounts perItem{}; // expense of each item priced below 0 (others 0)
};

// The rules that read a store's settings.
class Rules {
public:
    // No settings at all: every table empty, every slot 0.
    Rules();
    Rules(const SalaryState& salary, const StoreSettingsState& store) : m_s(&salary), m_t(&store) {}

    const SalaryState& salary() const { return *m_s; }
    const StoreSettingsState& store() const { return *m_t; }

    // Settings slot KyuKingaku(i), finite.
    double kyuKingaku(int i) const;
    // The order items in use: FrtData rows 0..itemCount()-1.
    int itemCount() const;
    // How lateness and absences are fined (KyuOpt(3)).
    FineMode fineMode() const { return m_s->fineMode(); }

    // ---- Points

    bool pointsAveraged(PointUse use, const MeiboRec& person) const;
    // Points: nominations x KyuKingaku(9..11), companions x KyuKingaku(12),
    // and the order points (each item's points x its count, summed in single
    // precision over FrtData rows 0..FrtCount-1, whatever the price).
    double nominationPoints(const Counts& c) const;
    double companionPoints(const Counts& c) const;
    // The points of an order: order item i's points (FrtData row i) x the
    // count, exact in double (counts are single precision). Every figure of
    // points takes its orders from this rule: a half's figures add the items
    // in single precision, one after the other (withOrderPoints); one
    // attendee row adds them in double (rowOrderPoints).
    double orderItemPoints(int item, double count) const;
    // p plus the order points of the counts (FrtData rows 0..FrtCount-1), each
    // item's points rounded to single precision and added in single precision.
    float withOrderPoints(float p, const ItemCounts& counts) const;
    float orderPoints(const ItemCounts& counts) const;
    // Nomination + companion + order points, in single precision.
    float totalPoints(const Counts& c, const ItemCounts& counts) const;
    // The points of one attendee row of a day, in double: the order points
    // (each item whose column on the day is columns[i] >= 0, x the row's
    // count there) and, for rowPoints, the nomination and companion points
    // of the row's counts before them. The payslip's first-month points, the
    // performance graph and the rankings count their rows by these.
    double rowOrderPoints(const NippouDay& day, int row, const std::array<int, kItems>& columns) const;
    double rowPoints(const NippouDay& day, int row, const std::array<int, kItems>& columns) const;
    // The points table's total: each of the four terms (本指名延長, 本指名,
    // 場内指名, 同伴 x its points) cut down to tenths before they are added,
    // then the order points added in single precision, uncut. The payslip
    // keeps totalPoints.
    float pointsTableTotal(const Counts& c, const ItemCounts& counts) const;
    // ---- Sales at price (the personal sales of the performance graph, the
    // sales column of the monthly and daily tables)

    // The nominations and companion visits at their prices: main x
    // SimeiKakaku(0), extensions x (1), in-house x (2), companions x (3).
    double nominationSales(const Counts& c) const;
    // Order item i (FrtData row i) at its price x the count.
    double orderItemSales(int item, double count) const;
    // One attendee row of a day, in double: its nominations and companions
    // at their prices, then each item whose column on the day is
    // columns[i] >= 0 at its price x the row's count there.
    double rowSales(const NippouDay& day, int row, const std::array<int, kItems>& columns) const;

    // The rate-table row for a look-up value: the first row whose upper
    // limit c0 is not below the value (both in single precision); above
    // every row, the last row; -1 for an empty table.
    int rateRow(const KyuTblRec& table, float value) const;
    // The same on the order-back table OdbkPoint.
    int orderBackRow(float points) const;

    // ---- Wage and premium (the work figures)

    // The points P that choose the wage or premium row of a half: nomination
    // and companion points, with the order points when KyuChk(11) = 1;
    // floored average over the days when the wage points are averaged and
    // days > 0; 0 when KyuChk(10) = 1 and the days are below the contract days.
    float wageLookupPoints(const Counts& c, const ItemCounts& counts, double days, int payClass,
                           const MeiboRec& person) const;
    // Wage of the class for salary system 0: table classes by row of
    // (P - first-month points), column c5 when averaged, else c1; part-time B
    // BJikyu / BNikkyu; special hourly TokuJikyu(n)[0]; guaranteed HosyouJikyu.
    Wage wageOfClass(int payClass, float lookupPoints, float firstMonthPoints, bool averaged) const;
    // Premium % for salary system 1 with JikyuSlide = 1: table classes, the
    // row as for the wage, column c8 when averaged, else c4; other classes 0.
    float premiumOfClass(int payClass, float lookupPoints, float firstMonthPoints, bool averaged) const;

    // ---- Backs

    // The nomination back of a half (fixed amounts or by points), with the
    // rates looked up afresh (never another half's).
    NominationBack nominationBack(const Counts& c, const ItemCounts& counts, double days, int payClass,
                                  float firstMonthPoints, const MeiboRec& person) const;
    // The order back of a half: orderBackPoints, orderBackRate and
    // orderBackAtRate in turn.
    OrderBack orderBack(const Counts& c, const ItemCounts& counts, double days, int payClass,
                        const MeiboRec& person) const;
    // The points that choose the order-back row: the order points, plus the
    // nomination and companion points when OdbkFlag = 1; the floored average
    // when the order-back points are averaged and days > 0. The first-month
    // points are not taken off.
    float orderBackPoints(float orderPts, double nominationAndCompanionPts, double days, const MeiboRec& person) const;
    // The rate % for those points: row 0 when KyuChk(15) = 1 and the days are
    // below the contract days; else the first row whose limit is not below
    // the points, the last row above every limit, 0 for an empty table.
    // Column OdbkRituHeikin when averaged, else OdbkRitu.
    float orderBackRate(float points, double days, int payClass, const MeiboRec& person) const;
    // The back of each item priced 1 or more: back mode 1 count x KoteiBack,
    // 2 count x price / 100 x rate, 0 as KyuOpt(4) (and the person's
    // OrderBackHou) say; other modes nothing.
    OrderBack orderBackAtRate(const ItemCounts& counts, float rate, const MeiboRec& person) const;

    // ---- Allowances

    // Perfect attendance: only with flag 1, a class whose check (KyuChk 2, 3,
    // 4 or 7) is on and days not below the contract days: KyuKingaku(17), or
    // hours x KyuKingaku(16) when KyuOpt(2) = 0.
    double perfectAttendance(int flag, int payClass, double days, double hours) const;
    // Whether the allowance is computed at all: flag 1 and the class's check on.
    bool perfectAttendanceOffered(int flag, int payClass) const;
    // Companion allowance for n visits (KyuKingaku 5, 6, 7; KyuChk(1)).
    double companionAllowance(double visits) const;

    // ---- Deductions

    Expenses expenses(const ItemCounts& counts) const;
    // 納税準備金 on the pay before fines (gross after fines + fines), cut by
    // KyuOpt(6); 0 when that base is not above 0.
    double taxReserve(double grossAfterFines, double fines) const;
    // 共益費: waived when KyuKingaku(8) is not 0 and not above the half's total
    // points; else days x KyouekiGaku (KyouekiKotei) or the percentage
    // KyuKingaku(25) of the gross after fines, cut, 0 on a base not above 0.
    double commonFee(const Counts& c, const ItemCounts& counts, double days, double grossAfterFines) const;
    // Cut of a percentage amount: Int(base x pct / (10^d x 100)) x 10^d, d = KyuOpt(6).
    double percentCut(double base, double pct) const;

    // ---- Transport

    // Transport per day worked: KoutuuhiGaku when above 0, else the person's
    // own Koutuhi, for a person who needs no pick-up (Kubun(3) = 2) when
    // KyuChk(12) = 1; else 0.
    double transportRate(const MeiboRec& person) const;
    double transport(double days, const MeiboRec& person) const;

private:
    int opt(int i) const;
    int chk(int i) const;
    int classRow(int payClass, float lookupPoints, float firstMonthPoints) const;

    const SalaryState* m_s;
    const StoreSettingsState* m_t;
};

// ---- Rules that read no settings

// Salary system 0: first-month hours (days for the daily classes) at the
// person's first-month wage, the rest at `wage`.
double basicPayPointLinked(int payClass, double hours, double days, double firstMonthHours,
                           double firstMonthDays, double wage, qint32 firstMonthWage);
// Salary system 1 premium: B + Int(B x rate / 100), whole yen.
double withPremium(double basic, float ratePct);
// Salary systems 2 to 4: the monthly wage in force in the month (0 when none).
double monthlyWage(const MeiboRec& person, int year, int month);
// Salary system 1, one attendee row: hours x the wage in force that day
// (the wage once for the daily classes); 0 before the first history entry.
double fixedHourlyRowPay(const MeiboRec& person, int payClass, int year, int month, int day, double hours);

// The wage the 時給/日給 cell of a payslip shows for a half, none when the
// cell stays empty: the wage in force under salary system 0 where the pay
// class shows one (a rate-table class in her first month with first-month
// points shows none). The payslip window, its prints and every paper of
// the payslip list take the cell by this rule.
std::optional<double> shownWage(const MeiboRec& person, const Wage& wage);

// The four monthly insurances (health, pension, pension fund, labour) added
// up, each as every window shows it (insuranceAmount, core Insurances.h:
// whole yen): the first four amounts of `hoken` (a roster record's Hoken,
// or the four alone), or a person's.
double insuranceSum(std::span<const double> hoken);
double insuranceSum(const MeiboRec& person);
// The four monthly insurances of a payslip, each in whole yen as shown and
// deducted (insuranceAmount).
using Insurances = std::array<double, 4>;
// A person's roster insurances as they stand.
Insurances rosterInsurances(const MeiboRec& person);
// The insurances a payslip deducts, shows and prints: those a saved
// payslip was saved with (MeisaiRec.Hoken), so that a later change of the
// roster never changes a month already paid; or, for a payslip saved
// before they were kept with it (HokenCount 0) and for none saved
// (`saved` null), the person's roster insurances as they stand. Every
// output of a saved month (the payslip shown again, its papers, the
// payslip list with its CSV and bank list, the income-tax list) takes
// them from here.
Insurances slipInsurances(const MeisaiRec* saved, const MeiboRec& person);
// What a payslip's income tax is worked out with: the hostess rule
// (hostessTaxed), the dependants' declaration (dependantsDeclared) and
// their number, as a person's roster record holds them.
struct TaxBasis {
    qint16 hostessKazei = 0;
    qint16 fuyouSinkoku = 0;
    double fuyouSu = 0;
    bool operator==(const TaxBasis&) const = default;
};
// A person's declaration as her roster record holds it now.
TaxBasis rosterTaxBasis(const MeiboRec& person);
// What a payslip's income tax is worked out with, the one rule of every
// output that shows it (the payslip shown again, the income-tax list's
// months and totals): what a saved payslip was saved with (MeisaiRec
// HostessKazei, FuyouSinkoku, FuyouSu), so that a later change of the
// person's declaration (on the card, the payslip of another month, the
// income-tax list) never changes the tax of a month already paid; or, for
// a payslip saved before they were kept with it (KazeiCount 0) and for
// none saved (`saved` null), the person's roster declaration as it stands.
TaxBasis slipTaxBasis(const MeisaiRec* saved, const MeiboRec& person);
// A payslip record keeps `basis` as what its tax was worked out with.
void keepTaxBasis(MeisaiRec& rec, const TaxBasis& basis);
// What a month is paid under: its pay cycle, in two halves (前期, 後期) or
// once for the period, and its pay period, the work period
// (workPeriodDays) of the salary closing day `closingDay`.
struct PayCycle {
    bool halves = false;
    int closingDay = 0;
    bool operator==(const PayCycle&) const = default;
};
// What a month of payslips is shown, printed, listed, computed and taxed
// under, the one rule of every output of a month (the payslip with its
// papers, the payslip list with its CSV, bank list and batch payslips, the
// income-tax list, the rankings), whether a person's pay is saved or
// computed:
// - a month whose payslips keep what they were paid under (MeisaiRec
//   KikanCount): the cycle and the closing day they were saved with (the
//   first record's that keeps them), whatever the salary settings and the
//   closing days say today;
// - a month with no payslip saved, and a month saved before they were kept
//   with its payslips (none keeps them), as it was always read: today's
//   (`today`, the store's salary settings and closing day).
PayCycle paidCycle(qint32 count, const MeisaiTable& payslips, const PayCycle& today);
// A payslip record keeps `cycle` as what it was paid under (the wage cells
// it showed are the sheet's to keep).
void keepCycle(MeisaiRec& rec, const PayCycle& cycle);
// Whether a saved payslip's 時給/日給 cell of period `h` (0 the first half
// or the period, 1 the second half) showed a wage, as it was saved; none
// for a payslip saved before it was kept.
std::optional<bool> savedWageShown(const MeisaiRec& saved, int h);
// The periods a payslip, a list or a paper shows.
enum class SlipPeriod { FirstHalf, SecondHalf, BothHalves, Month };
// Whether a period carries the month's insurances: they fall on the second
// half of a split month, so every period but the first half deducts them.
bool insurancesCarried(SlipPeriod period);
// The insurances a period deducts of the month's `insurances`.
double insurancesOf(SlipPeriod period, double insurances);

// What a period shows of a payslip record (MeisaiRec, or a list row of its
// shape): of a grid of Koumoku, row 1 the first half, row 2 the second, row
// 3 the month, both halves rows 1 and 2 added (each figure finite);
// of the tables by kind (OrderBack, Bakkin, SimeiBackGaku) row 1, 2, or 3
// for both halves and the month; of the transport (Koutuhi) 0, 1 or 2.
using SlipGrid = SlipGrids::value_type; // [period row 0..3][item 0..kSlipItemMax]
double slipFigure(const SlipGrid& grid, SlipPeriod period, int item);
int slipKindRow(SlipPeriod period);
int slipTransportIndex(SlipPeriod period);

// Gross pay after fines: the pay items (basic pay, nomination back, order
// back, special, perfect-attendance and companion allowances) less the fines.
double grossPay(double basic, double nominationBack, double orderBack, double special, double perfectAttendance,
                double companionAllowance, double fines);
// Net pay: transport + gross pay after fines - deductions - insurances.
double netPay(double transport, double gross, double deductions, double insurances);

// The hostess rule: Int((gross - insurances - days x 5000) / 10), never below 0.
double hostessTax(double gross, double insurances, qint32 days);

// Monthly income-tax withholding: column 甲 when the dependants are declared
// (dependantsDeclared; fuyouSu of them), else column 乙 (never negative). A
// whole number.
float ZeiKeisan(float kazeiGaku, qint16 fuyouSinkoku, double fuyouSu);

enum class TaxKind { Hostess, Kou, Otsu };
// The caption of the tax's figure: "所得税額(ホステス)", "所得税額(甲)", "所得税額(乙)".
QString taxKindCaption(TaxKind kind);

struct IncomeTax {
    TaxKind kind = TaxKind::Otsu;
    double base = 0;   // hostess rule: gross - insurances - days x 5000; else gross - insurances
    float taxable = 0; // KazeiGaku: the base in single precision (columns 甲 and 乙)
    double tax = 0;    // whole yen, never below 0
};
// The income tax of a month: which rule applies and on what base. The
// hostess rule (hostessTaxed) on the gross pay less the insurances and
// 5000 a day worked; otherwise ZeiKeisan on the gross pay less the
// insurances, column 甲 when the dependants are declared (fuyouSu of them).
IncomeTax incomeTax(double gross, double insurances, qint32 days, qint16 hostessKazei, qint16 fuyouSinkoku,
                    double fuyouSu);
IncomeTax incomeTax(double gross, double insurances, qint32 days, const TaxBasis& basis);

} // namespace pay
