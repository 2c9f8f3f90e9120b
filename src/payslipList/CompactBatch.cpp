/*
 * Prints the list's compact payslips four to a page. printCompactBatch settles the layout, makes
 * sure there is something to print, asks for the printer and runs the job; drawCompactBatch then
 * walks list rows and roster entries by the same index and draws a slip for each row that passes
 * both filters.
 */
#include "CompactBatch.h"

#include "CommonDialog.h"
#include "ItiranOutputs.h"
#include "Meibo.h"

#include <algorithm>
#include <cmath>

int drawCompactBatch(Printer& p, CompactLayout layout, const ItiranList& list, const PrintFlags& flags)
{
    const auto& g = G();
    const bool month = layout == CompactLayout::Month;
    p.setFontSize(9);
    p.Scale(0, 0, 2800, month ? 4800 : 4000);

    // r indexes both list.rows and MeiboData, so the loop stops at the shorter of the two; a
    // negative MeiboCount counts as 0.
    const int people = std::min<int>(int(list.rows.size()), std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
    int k = -1;
    int drawn = 0;
    for (int r = 0; r < people; ++r) {
        if (!list.listed(r)) continue;
        const MeisaiGyou& row = list.rows[std::size_t(r)];
        if (!batchPayslipOf(row, compactSlipPeriod(layout))) continue;
        // k moves only for a payslip that is really drawn, so skipped employees leave no gap. The
        // page turns when a fifth slip needs room, not after the fourth.
        if (++k == 4) {
            p.NewPage();
            k = 0;
        }
        const MeiboRec& person = g.MeiboData[std::size_t(r)];
        const CompactPayslipTexts texts{qint16(list.year), qint16(list.month), list.store, person.TennaiMei,
                                        payClassName(person.Sentaku[7])};
        drawCompactSlip(p, layout,
                        CompactSlip{compactPayslipTitle(layout, texts, person.CardText[1], flags), row.Suuti,
                                    row.Koutuhi, row.Insurances},
                        flags, CompactPlace::BatchSlot, (month ? 1200.0 : 1000.0) * k);
        ++drawn;
    }
    return drawn;
}

bool printCompactBatch(QWidget* parent, const ItiranList& list, CompactLayout layout)
{
    // This must come before the check below, which asks about the period of the final layout.
    if (!list.halves)
        layout = CompactLayout::Whole;
    else if (layout == CompactLayout::Whole)
        layout = CompactLayout::Month;
    if (!somethingToOutput(list.holdsBatchPayslips(compactSlipPeriod(layout)), nobodyWithBasicPay(true))) return false;
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Portrait);
    if (!printer) return false; // Cancel: nothing printed
    const PrintFlags flags = G().InsatuFlag;
    // drawCompactBatch leaves the document open, so it is ended here, still inside runPrint.
    return runPrint(*printer, [&](Printer& p) {
        drawCompactBatch(p, layout, list, flags);
        p.EndDoc();
    });
}
