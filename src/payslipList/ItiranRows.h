// The rows of the payslip list, apart from widgets.
//
// MeisaiGyou is one employee's list row: the name text and the item table
// of all periods with the slots of a confirmed payslip (MeisaiRec.Koumoku),
// the order back (or expense) per order item, the fines and nomination
// backs by kind, and the transport of each period. A row comes either from
// the employee's confirmed payslip (copied as saved) or from the one pay
// computation (PayEngine), written into the same slots the payslip saves, so
// a list row never disagrees with the payslip of the same employee.
//
// Periods p: 1 first half, 2 second half, 3 whole period (0 never used).
// A computed row of a store paid in two halves fills p 1 and 2 of the item
// table (p 3 stays 0: the whole period is the sum of the halves); one of a
// store paid by the month fills p 3 only. The per-item, fine and
// nomination-back tables always hold p 3 = p 1 + p 2 (monthly: p 1 = p 3).
//
// ItiranCells gives the list's amount columns 3..20 of a row for the
// period shown; the screen, the list print and the CSV export all take
// their figures from it.
//
// buildItiranList() makes the whole list of the loaded store: every row,
// which of them are shown, the try-out row and the column totals. The
// window shows what it built; the outputs read it.
#pragma once

#include "PayEngine.h"
#include "SharedState.h"
#include "TryOutFees.h"
#include "state/BlockPool.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

struct MeisaiGyou {
    QString Namae;                           // legal name "; " in-store name
    SlipGrids Suuti{};                       // [a 0..3][p 0..3][i 0..kSlipItemMax]
    Arr2<double, 3, kFrtMax> ItemBack{};       // [p][order-item row]
    Arr2<double, 3, 5> Bakkin{};             // [p][kind 0..3]
    Arr2<double, 3, 5> SimeiBackUtiwake{};   // [p][kind 0..2]
    Arr<double, 3> Koutuhi{};                // 0 first half, 1 second half, 2 whole
    bool confirmed = false;                  // from a confirmed payslip
    // The payslip's four monthly insurances (health, pension, pension fund,
    // labour): a confirmed row's as its payslip was saved with them
    // (pay::slipInsurances), a computed row's as the pay computation took
    // them (the roster's); the batch payslips print them.
    pay::Insurances Insurances{};
    // The insurances and the net pay by ListPeriod (first half, second half,
    // both halves, month): a computed row's from the pay computation, a
    // confirmed row's as its payslip shows them.
    std::array<double, 4> Hoken{};
    std::array<double, 4> Sasihiki{};
};

// Legal name "; " in-store name.
QString rowName(const MeiboRec& person);

// Period shown: 0 first half (前期), 1 second half (後期), 2 both (全期);
// a store paid by the month always shows the whole period.
enum class ListPeriod { First = 0, Second = 1, Whole = 2, Monthly = 3 };
// The period a list period shows (whether it carries the insurances).
pay::SlipPeriod slipPeriodOf(ListPeriod period);

// The row of a confirmed payslip, as saved (transport included), its order
// figures under their own items by the order list as it stands
// (withListedOrders, SavedOrders.h), with the insurances it was saved with
// as the payslip charges them (pay::slipInsurances: the person's roster
// insurances for a payslip saved before they were kept with it).
MeisaiGyou rowFromMeisai(const MeisaiRec& rec, const MeiboRec& person);
// The row of a computed pay (halves: the result of a two-halves request).
MeisaiGyou rowFromPay(const PayResult& pay, const MeiboRec& person);
// Whether a row pays something: a pay item (a fine included) or transport
// in any period. An employee without days is listed only with such a row
// (a monthly wage, a guaranteed amount); deductions alone (a dormitory fee,
// the insurances) list nobody.
bool rowHasAmount(const MeisaiGyou& row);
// Whether a listed row gets a payslip of the period in a batch print (the
// compact and the detailed alike): its basic pay (基本給) of the period is
// above 0.
bool batchPayslipOf(const MeisaiGyou& row, pay::SlipPeriod period);

// Amount columns of a row (index = Grid1 column 3..20). A column whose
// `shown` is false stays an empty cell and adds nothing to the totals.
struct ItiranCells {
    static constexpr std::size_t kColumns = 21; // Grid1 columns 0..20
    std::array<double, kColumns> v{};
    std::array<bool, kColumns> shown{};
    double net() const { return v[20]; }
    double transport() const { return v[19]; }
};

// One line the list shows, in the order shown: an employee's (roster
// index) or the try-out row (-1).
struct ItiranLine {
    int idx = -1;
    ItiranCells cells;
    bool computed = false; // from the pay computation, not a confirmed payslip
};
// The cells of a row with its own insurances and net pay.
ItiranCells itiranCells(const MeisaiGyou& row, ListPeriod period);
// The cells with the given insurances (charged to the second half, or to
// the month), the net pay worked out by the pay computation's rule.
ItiranCells itiranCells(const MeisaiGyou& row, ListPeriod period, double insurances);
// The list's totals add the figures as their lines show them
// (shownWholeYen, shownValue, Runtime.h: "###,###", "\\###,###",
// "###,###.##"), so every total is the sum of its lines on the screen, on
// paper and in the CSV.

// The list as a build left it; the outputs read it. Rows and counts are
// indexed by roster index (a count of 0: no row), the totals by the list's
// column (3..18 and 20 are summed, each cell as it shows in whole yen; 19,
// the transport, is not). Which
// employees are listed is decided once, by the build: every output (the
// list print, the CSV, the bank-transfer panel, the batch payslips, the order
// list) takes the lines the list holds, so a payment method changed after
// the build moves nobody in or out of them until the list is built again.
struct ItiranList {
    int year = 0, month = 0;
    QString store;
    // What the month is paid under (pay::paidCycle): in two halves, and the
    // salary closing day of its period (-1: the store's as it stands).
    bool halves = false;
    int closingDay = -1;
    int kikan = 0;   // 0 前期, 1 後期, 2 全期
    int siharai = 0; // pay filter: 0 all, 1 transfer only, 2 in hand only
    // The rows by roster index (a row is some 17 KB: a full roster's take
    // large pages, BlockPool.h).
    std::vector<MeisaiGyou, blockpool::Allocator<MeisaiGyou>> rows;
    std::vector<qint32> nissu;
    std::vector<double> sasihiki;     // net pay shown, by roster index
    std::vector<bool> gyou;           // the build wrote a line for the roster index
    std::array<double, ItiranCells::kColumns> goukei{}; // the totals by Grid1 column
    std::optional<pay::TryOutFees> tryOut; // the try-out row (体験入店費), when the list shows it
    std::vector<ItiranLine> lines;    // the lines shown, in order
    ListPeriod period() const
    {
        return halves ? static_cast<ListPeriod>(kikan < 0 || kikan > 2 ? 0 : kikan) : ListPeriod::Monthly;
    }
    // The closing day of the month's period (closingDay, else the store's).
    int periodClosingDay() const;
    // Whether the list holds a line for roster index i (gyou).
    bool listed(int i) const;
    // Whether the list holds an employee's line.
    bool holdsEmployees() const;
    // Whether a listed employee gets a batch payslip of the period
    // (batchPayslipOf), of the roster's entries.
    bool holdsBatchPayslips(pay::SlipPeriod period) const;
    // The periods a batch print of the list may print: the halves and the
    // two together (a store paid in two halves), or the month.
    std::vector<pay::SlipPeriod> batchPeriods() const;
    // No rows, no lines, no totals; one empty row per roster employee.
    void clear();
};

// Builds the list of the loaded store (roster, payslips of the month, daily
// reports of the month and of the month before it) for the year, month,
// halves and closing day (the month's cycle), period and pay filter the
// list names:
// - a confirmed payslip is listed as saved, every other employee by the pay
//   computation over `previous` and `shown` (the days of the month before
//   and of the month);
// - an employee is listed when the pay filter passes the payment method
//   and the row is a confirmed payslip, has days, or pays something
//   without days (rowHasAmount);
// - the try-out row follows the employees under the filter "all" only;
// - the totals add every shown cell of every line, the transport (column
//   19) excepted.
// An employee who is not the roster entry her ID names (an ID the roster
// holds twice) has no payslip and no days in the list: the first entry has them.
void buildItiranList(ItiranList& list, const PayEngine& engine, const PayStore& store, const DayBuffer* previous,
                     const DayBuffer* shown);

// The denomination counts of the shown employees' net pays (the table of
// the filter "手渡し").
std::array<qint32, 9> denominationTotals(const ItiranList& list);

// The try-out row's cells: 支給額合計 the fees, 納税準備金 the reserve,
// 差引支給額 the fees net of it; every other column empty.
ItiranCells tryOutCells(const pay::TryOutFees& fees);

// Whether a net pay is paid out: rounded to whole yen (halves to even) it
// is above 0. A net of 0 or below is no transfer and counts no notes.
bool paysOut(double net);

// Denomination counts of 10000, 5000, 1000, 500, 100, 50, 10, 5 and 1 yen
// for an amount rounded to whole yen (halves to even); none for an amount
// that is not paid out: there is no cash to prepare.
std::array<qint32, 9> denominations(double amount);

// One row of the bank-transfer panel: bank, branch (only on the first row of
// the bank, of the branch), account text, amount text (Str form) and name.
struct FurikomiRow {
    QString bank, branch, account, amount, name;
    int meiboIdx = -1;
};
// One line for every roster employee paid by transfer who has a row in the
// list (rowByIdx) and a net pay that is paid out (netByIdx), with that net:
// first bank by bank and branch by branch in the order of the bank list (a
// bank and branch the list holds twice counted once), then those whose bank
// or branch text is not in the bank list, grouped by their own texts in
// roster order, an empty text shown as "(未登録)". `notPaid`, when given,
// gets the number of those left out because their net is 0 or below.
std::vector<FurikomiRow> furikomiRows(const std::vector<double>& netByIdx, const std::vector<bool>& rowByIdx,
                                      int* notPaid = nullptr);
