#include "CompactBatch.h"

#include "CommonDialog.h"
#include "Meibo.h"

#include <algorithm>
#include <cmath>

namespace {

// The base pay of a row that decides whether the employee gets a payslip.
double basePay(CompactLayout layout, const MeisaiGyou& row)
{
    auto basic = [&](int p) {
        const double v = row.Suuti[2][std::size_t(p)][1];
        return std::isfinite(v) ? v : 0.0;
    };
    switch (layout) {
    case CompactLayout::Month: return basic(1) + basic(2);
    case CompactLayout::FirstHalf: return basic(1);
    case CompactLayout::SecondHalf: return basic(2);
    case CompactLayout::Whole: break;
    }
    return basic(3);
}

} // namespace

int drawCompactBatch(Printer& p, CompactLayout layout, const ItiranList& list, const PrintFlags& flags)
{
    const auto& g = G();
    const bool month = layout == CompactLayout::Month;
    p.setFontSize(9);
    p.Scale(0, 0, 2800, month ? 4800 : 4000);

    const int people = std::min<int>(int(list.rows.size()), std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
    int k = -1;
    int drawn = 0;
    for (int r = 0; r < people; ++r) {
        if (!list.listed(r)) continue;
        const MeisaiGyou& row = list.rows[std::size_t(r)];
        if (!(basePay(layout, row) > 0)) continue;
        if (++k == 4) {
            p.NewPage();
            k = 0;
        }
        const MeiboRec& person = g.MeiboData[std::size_t(r)];
        const CompactPayslipTexts texts{qint16(list.year), qint16(list.month), list.store, person.TennaiMei,
                                        payClassName(person.Sentaku[7])};
        drawCompactSlip(p, layout,
                        CompactSlip{compactPayslipTitle(layout, texts, person.CardText[1], flags), row.Suuti,
                                    row.Koutuhi, person.Hoken},
                        flags, CompactPlace::BatchSlot, (month ? 1200.0 : 1000.0) * k);
        ++drawn;
    }
    return drawn;
}

bool printCompactBatch(QWidget* parent, const ItiranList& list, CompactLayout layout)
{
    if (!list.halves)
        layout = CompactLayout::Whole;
    else if (layout == CompactLayout::Whole)
        layout = CompactLayout::Month;
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Portrait);
    if (!printer) return false; // Cancel: nothing printed
    const PrintFlags flags = G().InsatuFlag;
    return runPrint(*printer, [&](Printer& p) {
        drawCompactBatch(p, layout, list, flags);
        p.EndDoc();
    });
}
