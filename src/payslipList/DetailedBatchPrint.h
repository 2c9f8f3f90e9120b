// The payslip list's batch print of detailed payslips (明細の一括印刷2): one
// print job with a detailed statement (DetailedPrint.h) for every listed
// employee whose basic pay in the chosen period is above 0, in roster order,
// four statements side by side on each landscape page.
//
// Each page first gets its frame: the page box, the three strip separators
// and all four strips with their captions (so the last page shows empty
// frames after its last statement, and drawn without anybody to print one
// page of empty frames, which the print run never sends: it says there is
// nobody to print first); then the statements fill slots 0 to 3 and a
// fifth statement begins a new page. The figures come from the list's rows
// (ItiranRows.h) as the list computed or loaded them, never recomputed.
//
// The period line under the month caption, with c the salary closing day
// (0 and 31 the month's end) and py/pm the month before:
//  - Month, Whole: c 31: " y年 m月1日～ y年 m月末日"; else the first and
//    last day of the work period (workPeriodDays), " 2024年 4月 21日～
//    2024年 5月 20日".
//  - FirstHalf: c 31: " y年 m月1日～ y年 m月15日"; else the first and last
//    day of the period's first half as the pay computation splits it,
//    "yyyy/MM/dd～yyyy/MM/dd".
//  - SecondHalf: c 31: " y年 m月16日～ y年 m月末日"; else the first and last
//    day of the period's second half, "yyyy/MM/dd～yyyy/MM/dd".
#pragma once

#include "DetailedPrint.h"
#include "ItiranRows.h"

#include <vector>

class QWidget;

QString detailedBatchPeriodLine(DetailedPeriod period, int year, int month, int closingDay);

// The roster indexes printed, in order: those the list shows under its pay
// filter whose basic pay (grid 2, item 1) of the period is above 0 (Whole:
// the first half's plus the second half's).
std::vector<int> detailedBatchPeople(const ItiranList& list, DetailedPeriod period);

// Every page of the run (see above), the document ended at its close.
void drawDetailedBatch(Printer& p, const ItiranList& list, DetailedPeriod period, const DetailedFlags& flags);

// The print run of the period chosen (chooseDetailedPeriod: the item
// chooser, and for a store paid in halves the period chooser): nobody with
// basic pay in the period is said before the printer dialog
// (nobodyWithBasicPay), nothing printed; else the printer dialog
// (landscape; Cancel prints nothing), then the run
// through runPrint: a failing printer abandons the whole document and shows
// "プリンターが接続されていません". Returns whether the job was sent.
bool printDetailedBatch(QWidget* parent, const ItiranList& list, DetailedPeriod period);
