// The compact payslips of the whole payslip list in one print job
// (明細の一括印刷1): four payslips to a portrait page, in roster order, for
// every employee the list shows (its pay filter) who has base pay in the
// printed period. Each payslip is the payslip window's own (drawCompactSlip,
// PayslipPrint.h), drawn from the list's row as the list built it; the
// roster gives the legal name, the in-store name, the pay class and the
// four monthly insurances. Nothing is computed anew and nothing is written.
//
// Pages: portrait, font size 9. One period a payslip (Whole for a monthly
// store, FirstHalf, SecondHalf): user scale 2800 x 4000, slot k (0..3) at
// top 1000·k; an employee is printed when the period's base pay is above 0.
// The whole split month (Month): user scale 2800 x 4800, slot k at top
// 1200·k; an employee is printed when the base pay of the two halves
// together is above 0. A fifth payslip begins a new page; no page follows
// the last payslip.
#pragma once

#include "ItiranRows.h"
#include "PayslipPrint.h"

class QWidget;

// Draws the payslips of `layout` for the listed employees onto `p` (page
// set-up included) and leaves the document open. Returns how many were drawn.
int drawCompactBatch(Printer& p, CompactLayout layout, const ItiranList& list, const PrintFlags& flags);

// The print run of the layout chosen (chooseCompactLayout), held to what
// the list's rows hold: a list of a store paid by the month prints Whole,
// one paid in halves prints the chosen half or, for Whole, Month. Nobody
// with basic pay in that period: said before the printer dialog
// (nobodyWithBasicPay), nothing printed. The printer dialog (portrait;
// Cancel prints nothing), then the payslips with
// G().InsatuFlag, the document ended; a failing printer abandons the job
// with "プリンターが接続されていません". Returns whether the job was sent.
bool printCompactBatch(QWidget* parent, const ItiranList& list, CompactLayout layout);
