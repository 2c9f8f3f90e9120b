/*
 * Prints the list's detailed statements four to a landscape page. printDetailedBatch checks that
 * somebody has basic pay, asks for the printer and runs drawDetailedBatch, which gets the
 * employees from detailedBatchPeople and the heading's dates from detailedBatchPeriodLine. Frames
 * and captions are drawn page by page, the values slot by slot on top of them.
 */
#include "DetailedBatchPrint.h"

#include "CommonDialog.h"
#include "ItiranOutputs.h"
#include "Months.h"
#include "PayEngine.h"
#include "Runtime.h"
#include "WorkPeriod.h"

#include <QDate>
#include <algorithm>
#include <cmath>

namespace {


} // namespace

QString detailedBatchPeriodLine(DetailedPeriod period, int year, int month, int closingDay)
{
    const bool inside = closesInsideMonth(closingDay);
    const QString tilde = QStringLiteral("～");
    const QString ym = yearMonthCaption(year, month);
    const auto days = workPeriodDays(closingDay, year, month);
    // Without days there is no first or last one to name; front() and back() below rely on this
    // return.
    if (days.empty()) return QString();
    // The halves as the pay computation splits the period.
    const size_t firstHalfEnd = std::min(days.size(), size_t(kFirstHalfDays));
    auto slash = [](const PeriodDay& d) { return d.date().toString(QStringLiteral("yyyy/MM/dd")); };
    switch (period) {
    case DetailedPeriod::FirstHalf:
        if (!inside) return ym + QStringLiteral("1日～") + ym + QStringLiteral("15日");
        return slash(days.front()) + tilde + slash(days[firstHalfEnd - 1]);
    case DetailedPeriod::SecondHalf:
        if (!inside) return ym + QStringLiteral("16日～") + ym + QStringLiteral("末日");
        // The first half took every day, so the second has no first day to show.
        if (firstHalfEnd == days.size()) return QString();
        return slash(days[firstHalfEnd]) + tilde + slash(days.back());
    // Month and Whole both end here, as each covers the full work period.
    default:
        return workPeriodCaption(closingDay, year, month, true);
    }
}

std::vector<int> detailedBatchPeople(const ItiranList& list, DetailedPeriod period)
{
    std::vector<int> out;
    // The indexes returned are used on list.rows and on MeiboData alike, so both sizes limit them.
    const int n = std::min<int>(G().MeiboCount, int(list.rows.size()));
    for (int r = 0; r < n; ++r) {
        if (!list.listed(r)) continue; // only the rows the list shows under its pay filter
        if (batchPayslipOf(list.rows[size_t(r)], detailedSlipPeriod(period))) out.push_back(r);
    }
    return out;
}

void drawDetailedBatch(Printer& p, const ItiranList& list, DetailedPeriod period, const DetailedFlags& flags)
{
    const auto& g = G();
    const DetailedItemLists lists = detailedItemLists();
    const pay::FineMode fineMode = g.fineMode();
    const DetailedForm form{detailedMonthCaption(period, list.year, list.month),
                            detailedBatchPeriodLine(period, list.year, list.month, list.periodClosingDay()), list.store,
                            detailedCarriesInsurances(period)};
    const std::vector<int> people = detailedBatchPeople(list, period);

    p.setOrientation(PrintOrientation::Landscape);
    setUpDetailedPage(p);
    // The box is 4000 units wide, from 70 to 4070, and the separators at 1070, 2070 and 3070 cut
    // it into four strips of 1000.
    auto frame = [&] {
        p.setDrawWidth(1);
        p.Line(70, 150, 4070, 3950, -1, LineKind::Box);
        for (int k = 1; k <= 3; ++k) p.Line(1000.0 * k + 70, 150, 1000.0 * k + 70, 3950);
        for (int k = 0; k < 4; ++k) drawDetailedForm(p, k, form, lists, flags, fineMode);
    };
    // The first frame is drawn outside the loop, which only adds frames for further pages.
    frame();
    int slot = -1;
    for (int r : people) {
        // The fifth person turns the page, and the new page needs its own frame before any values.
        // With six people, slots 0 and 1 of page two are filled and slots 2 and 3 stay empty
        // forms.
        if (++slot == 4) {
            p.NewPage();
            frame();
            slot = 0;
        }
        const MeisaiGyou& row = list.rows[size_t(r)];
        const MeiboRec& person = g.MeiboData[size_t(r)];
        // The row keeps its insurances separately, while the figures take their sum.
        const DetailedFigures f = detailedFigures(row.Suuti, row.ItemBack, row.Bakkin, row.SimeiBackUtiwake,
                                                  row.Koutuhi, pay::insuranceSum(row.Insurances), period);
        drawDetailedValues(p, slot, f, detailedAddressee(person.CardText[1], person.TennaiMei, flags), lists, flags,
                           fineMode);
    }
    // The document is ended here, so the caller's print callback must not end it again.
    p.EndDoc();
}

bool printDetailedBatch(QWidget* parent, const ItiranList& list, DetailedPeriod period)
{
    if (!somethingToOutput(list.holdsBatchPayslips(detailedSlipPeriod(period)), nobodyWithBasicPay(true))) return false;
    std::shared_ptr<Printer> printer = showPrinterDialog(parent, PrintOrientation::Landscape);
    if (!printer) return false; // Cancel: nothing printed
    // The flags are copied once before the run, so all pages print the same items.
    const DetailedFlags flags = G().InsatuFlag;
    return runPrint(*printer, [&](Printer& p) { drawDetailedBatch(p, list, period, flags); });
}
