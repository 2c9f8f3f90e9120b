// The payslip window's compact print (パターン1印刷): the choosers, then the
// page of the chosen period drawn from the gathered screen (PayslipPrint.h).
#include "CompactPrintRun.h"
#include "frmMeisai2.h"

void frmMeisai2::Command2_Click()
{
    if (!person()) return; // nothing shown, nothing to print
    const std::optional<CompactLayout> layout = chooseCompactLayout(this);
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
    if (G().HantukiFlag == 0) {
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
        return CompactPayslipSource{&printed, p,
                                    {g.SelYear, g.SelMonth, Combo1->Text(), Combo2->Text(), Combo3->Text()}};
    });
}
