// The detailed printed payslip (給与支払明細書, パターン2印刷), drawn on a
// Printer with no widget in it: the payslip window prints one statement on a
// landscape page, the payslip list's batch print puts four statements side
// by side on each page, both with these renderers.
//
// Page: landscape, user scale (0, 0)-(4200, 4100), font size 9. A statement
// is a strip 1000 units wide; the strip in slot k (0..3) is drawn with every
// x shifted by 1000 k. A right-aligned text (a figure with its unit, the
// addressee line, the store name) is placed by its width measured at the
// font in use and ends at its edge; every text ends before the next rule of
// its row (an item name, the caption lines and the names too long for their
// room are cut short). Figures: "###,###" (zero prints the unit alone) and
// "###,###.##" (a whole number keeps its point; zero prints "." and the
// unit), the unit right after the number. Values that are not finite count
// as 0.
//
// Periods (DetailedPeriod):
//  - Month: a store paid by the month; period row 3, transport 2.
//  - Whole: the whole month of a store paid in two halves; every figure of
//    the item table is the sum of rows 1 and 2 (row 3 is not read), the
//    per-item, fine and nomination-back tables are read from row 3 (which
//    holds the sum of the halves), transport 2.
//  - FirstHalf / SecondHalf: rows 1 / 2, transport 0 / 1.
// The four monthly insurances of the payslip (pay::slipInsurances) count
// in 控除額合計 and are deducted from 差引支給額 as on the payslip, except
// in the first half, which carries none. Where they are deducted they have a row of their own
// in the deduction block, "社会保険等", in the first band of the
// expense-item rows that no expense item takes, or in the third band when
// all three are taken (the third expense item then gets no row).
// The caption after the month: "月分)", "月分)", "月前期分)", "月後期分)".
//
// InsatuFlag (an item counts as chosen only when its flag is exactly 1):
// 0 legal name and 1 in-store name in the addressee line, 12 特別手当,
// 13 皆勤手当, 14 同伴 (count and allowance), 16 寮費, 17 その他控除, 18 税金
// (tax reserve), 19 前借り (day payments), 20 共益費. The transport row and
// the totals always print; an item left off still counts in the totals.
// Of the order items, the first five priced ones (price 1 or more) and the
// first three others (price 0 or below) get rows.
#pragma once

#include "PayRules.h"
#include "Printer.h"
#include "SharedState.h"

#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

enum class DetailedPeriod { Month, Whole, FirstHalf, SecondHalf };

using DetailedFlags = Arr<qint16, 25>;

// The period a statement prints.
pay::SlipPeriod detailedSlipPeriod(DetailedPeriod period);
// Whether a statement of the period deducts the insurances (every period
// but the first half), and so prints their row.
bool detailedCarriesInsurances(DetailedPeriod period);

// The rows of FrtData (0..FrtCount-1) split into priced items (price 1 or
// more) and the others, each in row order, at most 20 each.
struct DetailedItemLists {
    std::vector<int> priced;
    std::vector<int> others;
};
DetailedItemLists detailedItemLists();

// The figures of one statement, read from the period's rows.
struct DetailedFigures {
    Arr2<double, 3, kSlipItemMax> k{}; // [grid 0..3][item 0..kSlipItemMax]
    Arr<double, kFrtMax> items{};               // order back / expense by order-item row
    std::array<double, 6> fines{};              // 0 遅刻, 1 当日欠勤, 2 無断欠勤, 3 その他罰金
    std::array<double, 6> backs{};              // 0 本指名, 1 本指名延長, 2 場内指名
    double transport = 0;
    double insurances = 0;                      // deducted (0 in the first half)
    bool insuranceRow = false;                  // the period deducts them: their row prints
};
// From the tables of a payslip record (or a list row of the same shape) and
// the sum of the payslip's four monthly insurances (pay::slipInsurances).
DetailedFigures detailedFigures(const SlipGrids& koumoku, const Arr2<double, 3, kFrtMax>& items,
                                const Arr2<double, 3, 5>& fines, const Arr2<double, 3, 5>& backs,
                                const Arr<double, 3>& koutuhi, double insurances, DetailedPeriod period);
DetailedFigures detailedFigures(const MeisaiRec& rec, double insurances, DetailedPeriod period);

// The texts of the strip's head and foot.
struct DetailedForm {
    QString monthCaption; // "( 2008年 11月分)"
    QString periodLine;   // the 8-point line under it
    QString storeName;
    bool insuranceRow = false; // the period deducts the insurances: the caption of their row
};
// "(" Str(year) "年" Str(month) and the period's ending.
QString detailedMonthCaption(DetailedPeriod period, int year, int month);

// The addressee line: legal name (flag 0), " ; ", in-store name (flag 1),
// " 殿".
QString detailedAddressee(const QString& legalName, const QString& tennaiMei, const DetailedFlags& flags);

// Font size 9 and the user scale of the page.
void setUpDetailedPage(Printer& p);
// The frame, title, captions, item names, store name and side captions of
// the strip in `slot`.
void drawDetailedForm(Printer& p, int slot, const DetailedForm& form, const DetailedItemLists& lists,
                      const DetailedFlags& flags, pay::FineMode fineMode);
// The addressee line and every figure of the strip in `slot`.
void drawDetailedValues(Printer& p, int slot, const DetailedFigures& f, const QString& addressee,
                        const DetailedItemLists& lists, const DetailedFlags& flags, pay::FineMode fineMode);

// The single statement of the payslip window: the cut frame of slot 0, the
// form and the values; the caller ends the document.
void drawDetailedPayslip(Printer& p, const DetailedForm& form, const DetailedFigures& f, const QString& addressee,
                         const DetailedItemLists& lists, const DetailedFlags& flags, pay::FineMode fineMode);

// ---- The run of the payslip window's print --------------------------------

// The print-item chooser (frmSentaku2), then for a month paid in two halves
// (`halves`: the month's cycle) the period chooser (frmPriMode, hourglass
// pointer first): the period, or none when cancelled. The payslip window's
// パターン2印刷 and the payslip list's 明細の一括印刷2 ask with it.
std::optional<DetailedPeriod> chooseDetailedPeriod(QWidget* parent, bool halves);

// What a statement prints, gathered after the printer dialog.
struct DetailedSource {
    DetailedFigures figures;
    QString legalName, tennaiMei;
    DetailedForm form;
};
// The printer dialog (landscape; Cancel ends silently and gathers nothing),
// then `gather` (none: nothing printed), then the page through runPrint with
// the flags G().InsatuFlag: a failing printer abandons the document and
// shows "プリンターが接続されていません". Returns whether the page was sent.
bool printDetailedPayslip(QWidget* parent, const std::function<std::optional<DetailedSource>()>& gather);
