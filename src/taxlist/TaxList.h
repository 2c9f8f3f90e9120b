// The income-tax list of a store over a span of months, apart from widgets.
//
// For every month of the span the month's files are read into the
// computer's own buffers, and every roster employee adds that month's pay,
// tax reserve and withheld income tax to his or her sums:
//  - from the confirmed payslip of the month when there is one (two halves:
//    the first and second half figures; monthly pay: the whole period's);
//  - otherwise from the pay computation (PayEngine) on the daily reports.
// The tax of a saved month is worked out again from the saved pay less the
// insurances the payslip was saved with (pay::slipInsurances), with the
// declaration it was saved with (pay::slipTaxBasis: the hostess rule, or
// the withholding of column 甲 / 乙 with its dependants; the roster's as it
// stands for a payslip saved before it was kept); a computed month takes
// the engine's tax, on the roster's declaration as it stands. The insurance
// columns show the monthly insurances of the span's last month: as its
// payslip was saved with them, else the roster's. The month's
// try-out fees go to the entry after the last employee.
//
// The computation is a function of the store's files and the store's tables
// in memory: it neither reads nor changes the shared month (SelYear,
// SelMonth, YomiYear, YomiMonth, NippouData, MeisaiData and their counts and
// month values), so the windows opened after it see what they saw
// before.
//
// Kept months: the figures of a month are kept for the program's life and
// taken again, without reading or computing the month, as long as all it
// was computed from is as it was. It knows that from where the computation
// takes it:
//  - its files are the files a month's pay is read from (payMonthFiles,
//    MonthFiles.h: the month's daily reports, those of the month before and
//    the month's saved payslips, under both names), read as they are listed
//    (readPayMonthInto) and known by their stamps (size, modification and
//    change time, inode and device; see ReadCache.h), so a replacement that
//    keeps size and time is computed again — a file changed within the last
//    seconds is not trusted by its stamp, and such a month is not kept; a
//    write by the program to one of them drops the month;
//  - the store's values are those the pay computation reads (PayStore: the
//    salary settings, the store's settings and tables, the roster), kept
//    whole (PayStoreValues) and compared value by value with the store's in
//    memory; the computation runs on the kept values themselves (the list's
//    own edits change the roster in memory, and so the values).
// A month whose files could not be read whole (damaged, unreadable) is not
// kept, so the notice comes again.
#pragma once

#include "Dependants.h"
#include "OwnMonthRead.h"
#include "PayEngine.h"

#include <QString>
#include <array>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

struct TaxSpan {
    int fromYear = 0, fromMonth = 0;
    int toYear = 0, toMonth = 0;
};

// The months of a span in order; none when it ends before it starts.
std::vector<std::pair<int, int>> spanMonths(const TaxSpan& span);
// The label that names the span by the salary closing day (31 = month end),
// or by the closing days its first and its last month were paid under.
QString spanLabel(const TaxSpan& span, int closingDay);
QString spanLabel(const TaxSpan& span, int fromClosingDay, int toClosingDay);

// One employee's month.
struct TaxMonth {
    double pay = 0;     // 支給額合計: the pay after fines
    double reserve = 0; // 納税準備金
    double tax = 0;     // 所得税額
    pay::Insurances insurances{}; // the month's four insurances (the payslip's own, else the roster's)
};

// A month from a confirmed payslip, taxed with the declaration it was saved
// with (pay::slipTaxBasis).
TaxMonth savedTaxMonth(const MeisaiRec& rec, const MeiboRec& person, bool halves);
// A month from the pay computation.
TaxMonth computedTaxMonth(const PayResult& r);

// The tax rule a person's roster record declares, as the pay computation
// reads it: the hostess rule, no declaration (column 乙) or declared
// dependants (column 甲); in the order of the list's editor items.
using pay::TaxDeclaration;
TaxDeclaration declarationOf(const MeiboRec& person);

struct TaxList {
    TaxSpan span;                // the span computed
    int count = 0;               // roster employees listed
    // By roster index 0..count-1; index `count` holds the try-out fees.
    std::vector<double> Sikyu, Jyunbi, Syotoku;
    std::vector<bool> computed;  // the employee has at least one month in the span
    std::vector<pay::Insurances> Hoken; // the monthly insurances of the span's last month
    std::array<double, 16> Goukei{}; // totals by list column (2..10 used): taxListTotals
    int months = 0;              // months in the span
    int computedMonths = 0;      // of those, computed now (the rest were kept)
    // The closing days of the periods of the span's first and last months,
    // as they were paid (pay::paidCycle); -1 before a month is computed.
    int firstClosingDay = -1, lastClosingDay = -1;

    void reset(int employees);
};

// One line of the list, as the window shows it and the print and the CSV
// file give it: amounts in whole yen, rounded as the list shows them.
// The label of a list as computed: its span named by the periods its
// first and last months were paid over (a span of no month by the closing
// day `closingDay`).
QString spanLabelOf(const TaxList& list, int closingDay);

struct TaxListLine {
    int person = -1;              // roster index; -1 the try-out fees (体験入店費)
    QString name;
    double pay = 0, reserve = 0, tax = 0;
    std::optional<TaxDeclaration> declaration; // none when no month was computed (and for the try-out fees)
    double dependants = 0;        // the declared dependants (0 for the hostess rule and without a declaration)
    std::array<double, 4> insurance{}; // the monthly amounts of the span's last month (the roster's without a month)
};

// The lines of the list: every roster employee in roster order, whatever
// the pay over the span (0 or below too), then the try-out fees when they
// hold an amount. The window, the print and the CSV file list these.
std::vector<TaxListLine> taxListLines(const TaxList& list);
// The totals line by list column (2..10), each the sum of that column over
// the lines: pay, reserve, tax, the lines declaring dependants (あり), the
// dependants and the four insurances.
std::array<double, 16> taxListTotals(const std::vector<TaxListLine>& lines);

class TaxListComputer {
public:
    TaxListComputer();
    ~TaxListComputer();

    // Computes the list of the loaded store (its files in `storeFolder`,
    // ending in '/') over the span. Month files that cannot be read (and
    // every month without a folder) count as months without reports or
    // payslips.
    TaxList compute(const TaxSpan& span, const StoreFolder& storeFolder);

private:
    WorkMonths m_months;                      // the days of the month computed and of the month before
    std::unique_ptr<OwnMeisaiMonth> m_meisai; // the month's confirmed payslips
};
