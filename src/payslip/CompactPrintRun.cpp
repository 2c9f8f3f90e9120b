#include "CompactPrintRun.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "frmPriMode.h"
#include "frmSentaku.h"

std::optional<CompactLayout> chooseCompactLayout(QWidget* parent)
{
    auto& g = G();
    {
        frmSentaku items(parent);
        items.showModal();
    }
    if (g.DlgKekka[1] == 1) return std::nullopt;
    if (g.HantukiFlag == 0) return CompactLayout::Whole;
    setBusy(true);
    {
        frmPriMode period(parent);
        period.showModal();
    }
    setBusy(false);
    switch (g.PriMode) {
    case 1: return CompactLayout::Month;
    case 2: return CompactLayout::FirstHalf;
    case 3: return CompactLayout::SecondHalf;
    default: return std::nullopt;
    }
}

bool printCompactPayslip(QWidget* parent, CompactLayout layout,
                         const std::function<std::optional<CompactPayslipSource>()>& gather)
{
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Portrait);
    if (!printer) return false; // Cancel: nothing gathered, nothing printed
    const std::optional<CompactPayslipSource> src = gather ? gather() : std::nullopt;
    if (!src || !src->rec || !src->person) return false;
    const PrintFlags flags = G().InsatuFlag;
    return runPrint(*printer, [&](Printer& p) {
        drawCompactPayslip(p, layout, *src->rec, *src->person, src->texts, flags);
        p.EndDoc();
    });
}
