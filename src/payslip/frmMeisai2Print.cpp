// The payslip window's compact print (パターン1印刷): the choosers, then the
// page of the chosen period drawn from the gathered screen (PayslipPrint.h);
// the detailed print (パターン2印刷) likewise (DetailedPrint.h).
#include "CompactPrintRun.h"
#include "DetailedPrint.h"
#include "Months.h"
#include "Runtime.h"
#include "frmMeisai2.h"

void frmMeisai2::Command2_Click()
{
    if (!someoneShown(QStringLiteral("印刷"))) return;
    const std::optional<CompactLayout> layout = chooseCompactLayout(this, m_cycle.halves);
    if (!layout) return;
    switch (*layout) {
    case CompactLayout::Month: pri1(); break;
    case CompactLayout::FirstHalf: pri2(); break;
    case CompactLayout::SecondHalf: pri3(); break;
    case CompactLayout::Whole: pri12(); break;
    }
}

void frmMeisai2::pri1()
{
    if (!m_cycle.halves) {
        pri12();
        return;
    }
    compactPrint(CompactLayout::Month);
}

void frmMeisai2::pri2() { compactPrint(CompactLayout::FirstHalf); }
void frmMeisai2::pri3() { compactPrint(CompactLayout::SecondHalf); }
void frmMeisai2::pri12() { compactPrint(CompactLayout::Whole); }

void frmMeisai2::compactPrint(CompactLayout layout)
{
    MeisaiRec printed;
    printCompactPayslip(this, layout, [&]() -> std::optional<CompactPayslipSource> {
        const MeiboRec* p = person();
        if (!p) return std::nullopt;
        // The shown payslip goes into the month's list (a new one is counted
        // in); a free range's screen and a payslip the full list refuses are
        // printed without being stored.
        preHozon();
        printed = screenRecord();
        const auto& g = G();
        return CompactPayslipSource{
            &printed, p, {g.SelYear, g.SelMonth, shownStoreName(), p->TennaiMei, pay::payClassName(printed.Keitai)}};
    });
}

// ---- The detailed print (パターン2印刷) -------------------------------------

void frmMeisai2::Command8_Click()
{
    if (!someoneShown(QStringLiteral("印刷"))) return;
    const std::optional<DetailedPeriod> period = chooseDetailedPeriod(this, m_cycle.halves);
    if (!period) return;
    switch (*period) {
    case DetailedPeriod::Whole: pri1x(); break;
    case DetailedPeriod::FirstHalf: pri2x(); break;
    case DetailedPeriod::SecondHalf: pri3x(); break;
    case DetailedPeriod::Month: pri12x(); break;
    }
}

void frmMeisai2::pri1x() { detailedPrint(m_cycle.halves ? DetailedPeriod::Whole : DetailedPeriod::Month); }
void frmMeisai2::pri2x() { detailedPrint(DetailedPeriod::FirstHalf); }
void frmMeisai2::pri3x() { detailedPrint(DetailedPeriod::SecondHalf); }
void frmMeisai2::pri12x() { detailedPrint(DetailedPeriod::Month); }

void frmMeisai2::detailedPrint(DetailedPeriod period)
{
    printDetailedPayslip(this, [&]() -> std::optional<DetailedSource> {
        const MeiboRec* p = person();
        if (!p) return std::nullopt;
        // As the compact print: the shown payslip goes into the month's list;
        // a free range's figures are printed without being stored.
        preHozon();
        const MeisaiRec printed = screenRecord();
        const auto& g = G();
        auto date = [](const SpinBar* y, const SpinBar* m, const SpinBar* d) {
            return dateCaption(y->Value(), m->Value(), d->Value());
        };
        DetailedSource src;
        src.figures = detailedFigures(printed, pay::insuranceSum(pay::slipInsurances(&printed, *p)), period);
        src.legalName = p->CardText[1];
        src.tennaiMei = p->TennaiMei;
        src.form.monthCaption = detailedMonthCaption(period, g.SelYear, g.SelMonth);
        src.form.periodLine = date(VSy2[0], VSm2[0], VSd2[0]) + QStringLiteral("～") + date(VSy2[1], VSm2[1], VSd2[1]);
        src.form.storeName = shownStoreName();
        src.form.insuranceRow = detailedCarriesInsurances(period);
        return src;
    });
}
