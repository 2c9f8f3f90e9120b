// The run of a compact payslip print (パターン1印刷): the item and period
// choosers (frmSentaku, frmPriMode) and the print of one page through the
// printer dialog and runPrint. The payslip window uses both; the payslip
// list's batch print (明細の一括印刷1) asks with the same choosers.
#pragma once

#include "PayslipPrint.h"

#include <functional>
#include <optional>

class QWidget;

// What a compact print prints: the gathered record, the person and the texts.
struct CompactPayslipSource {
    const MeisaiRec* rec = nullptr;
    const MeiboRec* person = nullptr;
    CompactPayslipTexts texts;
};

// The print-item chooser, then for a month paid in two halves (`halves`:
// the month's cycle) the period chooser (hourglass pointer first): the
// layout chosen, or none when a chooser was cancelled. A month paid once
// prints Whole without the period chooser.
std::optional<CompactLayout> chooseCompactLayout(QWidget* parent, bool halves);

// One compact print: the printer dialog (portrait; Cancel ends silently and
// calls nothing), then `gather`, which copies the screen into the record and
// returns what to print (none: nothing is printed; the gatherer has said
// why), then the page through runPrint with the flags G().InsatuFlag: a
// failing printer abandons the document and shows "プリンターが接続されていません".
// Returns whether a page was sent.
bool printCompactPayslip(QWidget* parent, CompactLayout layout,
                         const std::function<std::optional<CompactPayslipSource>()>& gather);
