/*
 * Asks what a compact payslip shall cover and prints it as one document, stopping without output
 * as soon as a chooser, the printer dialog or the gathering yields nothing.
 */
#include "CompactPrintRun.h"

#include "CommonDialog.h"
#include "PrintItemChooser.h"
#include "frmSentaku.h"

std::optional<CompactLayout> chooseCompactLayout(QWidget* parent, bool halves)
{
    const std::optional<pay::SlipPeriod> period = choosePrintPeriod(parent, halves, [parent] {
        frmSentaku items(parent);
        items.showModal();
    });
    if (!period) return std::nullopt;
    // The names cross over: BothHalves becomes CompactLayout::Month, while SlipPeriod::Month, the
    // month paid once, falls out of the switch to Whole.
    switch (*period) {
    case pay::SlipPeriod::BothHalves: return CompactLayout::Month;
    case pay::SlipPeriod::FirstHalf: return CompactLayout::FirstHalf;
    case pay::SlipPeriod::SecondHalf: return CompactLayout::SecondHalf;
    case pay::SlipPeriod::Month: break;
    }
    return CompactLayout::Whole;
}

bool printCompactPayslip(QWidget* parent, CompactLayout layout,
                         const std::function<std::optional<CompactPayslipSource>()>& gather)
{
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Portrait);
    if (!printer) return false; // Cancel: nothing gathered, nothing printed
    const std::optional<CompactPayslipSource> src = gather ? gather() : std::nullopt;
    // Both pointers are dereferenced in the drawing below, so a source lacking either one ends
    // here, before a document is started.
    if (!src || !src->rec || !src->person) return false;
    const PrintFlags flags = G().InsatuFlag;
    return runPrint(*printer, [&](Printer& p) {
        drawCompactPayslip(p, layout, *src->rec, *src->person, src->texts, flags);
        p.EndDoc();
    });
}
