// The payslip list's batch print of detailed payslips (明細の一括印刷2): one
// print job with a detailed statement (DetailedPrint.h) for every listed
// employee whose basic pay in the chosen period is above 0, in roster order,
// four statements side by side on each landscape page.
//
// Each page first gets its frame: the page box, the three strip separators
// and all four strips with their captions (so the last page shows empty
// frames after its last statement, and a run without anybody to print gives
// one page of empty frames); then the statements fill slots 0 to 3 and a
// fifth statement begins a new page. The figures come from the list's rows
// (ItiranRows.h) as the list computed or loaded them, never recomputed.
//
// The period line under the month caption, with c the salary closing day
// (0 and 31 the month's end) and py/pm the month before:
//  - Month, Whole: c 31: " y年 m月1日～ y年 m月末日"; else
//    " py年 pm月 c+1日～ y年 m月 c日" (the day number as it is).
//  - FirstHalf: c 31: " y年 m月1日～ y年 m月15日"; else the dates of day
//    c+1 and day c+15 counted from the first of py/pm, "yyyy/MM/dd～yyyy/MM/dd".
//  - SecondHalf: c 31: " y年 m月16日～ y年 m月末日"; else day c+16 from the
//    first of py/pm to day c counted from the first of y/m.
#pragma once

#include "DetailedPrint.h"
#include "ItiranRows.h"
#include "frmMItiran.h"

#include <vector>

class QWidget;
class frmMItiran;

QString detailedBatchPeriodLine(DetailedPeriod period, int year, int month, int closingDay);

// The roster indexes printed, in order: those the list shows under its pay
// filter whose basic pay (grid 2, item 1) of the period is above 0 (Whole:
// the first half's plus the second half's).
std::vector<int> detailedBatchPeople(const ItiranList& list, DetailedPeriod period);

// Every page of the run (see above), the document ended at its close.
void drawDetailedBatch(Printer& p, const ItiranList& list, DetailedPeriod period, const DetailedFlags& flags);

// The printer dialog (landscape; Cancel prints nothing), then the run
// through runPrint: a failing printer abandons the whole document and shows
// "プリンターが接続されていません". Returns whether the job was sent.
bool printDetailedBatch(QWidget* parent, const ItiranList& list, DetailedPeriod period);

// Installs the detailed batch print into the payslip list's batch hooks
// (frmMItiran::batchPrints) for its button 明細の一括印刷2, keeping whatever
// the hooks already do for the compact batch print. Safe to call again.
void installDetailedBatchPrint();
void installDetailedBatchPrint(frmMItiran::BatchPrints& hooks);
