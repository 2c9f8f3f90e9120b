// The compact payslips of the whole payslip list in one print job
// (明細の一括印刷1): four payslips to a portrait page, in roster order, for
// every employee the list shows (its pay filter) who has base pay in the
// printed period. Every figure comes from the list's rows as the list built
// them; the roster gives the legal name, the pay class and the four monthly
// insurances. Nothing is computed anew and nothing is written.
//
// Layouts (CompactLayout):
//  - Whole (monthly store), FirstHalf, SecondHalf: one period a payslip,
//    user scale 2800 x 4000, payslip slot k (0..3) at top T = 1000·k: a
//    title, three caption/amount blocks (attendance and insurances, pay
//    items, deductions and transport) and a line with the two grand totals.
//    Period row of the item table 3, 1, 2; transport element 2, 0, 1. The
//    first half neither prints nor deducts the insurances (their captions
//    still follow flags 6..9); the others print the flagged ones and deduct
//    all four, and 控除額合計 includes them. An employee is printed when the
//    period's base pay is above 0.
//  - Month (whole split month): user scale 2800 x 4800, T = 1200·k; each
//    block has a first-half, a second-half and a total row; the totals are
//    the sums of the halves (the wage has none), the transport total and
//    the grand totals use the whole-month transport as the row holds it;
//    the insurances stand in the first-half row, whose 控除額合計 includes
//    them as the total's does.
//    An employee is printed when the base pay of the two halves together is
//    above 0.
// Amounts end at 300·c + 210, placed by their width at the font in use and
// printed smaller where they are wider than their column; the two grand
// totals end at 800 and 2000, clear of their captions. The texts, formats
// and column rules are the personal payslip's
// (PayslipPrint.h): the title names the in-store name under flag 0, hours
// print "###,###.##"; transport and grand totals "\\###,###". The flags are
// those of the print-item chooser (InsatuFlag, an item only when its flag
// is exactly 1).
#pragma once

#include "ItiranRows.h"
#include "PayslipPrint.h"
#include "frmMItiran.h"

#include <optional>

class QWidget;

// Draws the payslips of `layout` for the listed employees onto `p` (page
// set-up included) and leaves the document open. Returns how many were drawn.
int drawCompactBatch(Printer& p, CompactLayout layout, const ItiranList& list, const PrintFlags& flags);

// The layout of a batch for the period of the list's hook: a list of a store
// paid by the month prints Whole; one paid in two halves 1 (or 0) Month,
// 2 FirstHalf, 3 SecondHalf; a period outside 0..3 prints nothing.
std::optional<CompactLayout> compactBatchLayout(const ItiranList& list, int period);

// The print run: the printer dialog (portrait; Cancel prints nothing), then
// the payslips with G().InsatuFlag, the document ended; a failing printer
// abandons the job with "プリンターが接続されていません". Returns whether
// the job was sent.
bool printCompactBatch(QWidget* parent, const ItiranList& list, int period);

// Installs the compact batch (the print-item chooser, the period chooser and
// the print) into the list's hooks; whatever was installed for the detailed
// batch stays in charge of it.
void installCompactBatch(frmMItiran::BatchPrints& hooks);
