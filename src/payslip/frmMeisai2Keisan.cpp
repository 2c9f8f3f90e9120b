// frmMeisai2: corrections on screen and the recalculation chain.
//
// The editing boxes hand the figure the clerk typed to the sheet
// (PayslipSheet), which runs the stages that follow: keisan0 from the work
// figures (Grid2), keisan from the wage, keisan2 from the pay items (Grid4),
// keisan3 the totals (a deduction of Grid5, the insurances and the tax
// inputs). The window then writes the sheet into its grids and captions and
// shows the income tax of the month.
#include "frmMeisai2.h"

#include "FieldCheck.h"
#include "Runtime.h"

#include <algorithm>

namespace {

const QString F = QStringLiteral("######");

QString plain(double v) { return v == 0 ? QStringLiteral("0") : QString::number(v, 'g', 15); }

size_t U(int i) { return static_cast<size_t>(i); }

} // namespace

void frmMeisai2::GKesi()
{
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5}) g->setVisible(false);
}

void frmMeisai2::GIre()
{
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5}) g->setVisible(true);
}

// Rows 1 and 2 in a store paid in halves; row 3 in monthly pay and for a
// free range, which is always one period.
std::vector<int> frmMeisai2::editRows() const { return sheet.editRows(); }

// ---------------------------------------------------------------- editors

namespace {
PayslipSheet::GridNo gridNo(const frmMeisai2& w, const FlexGrid* g)
{
    if (g == w.Grid2) return PayslipSheet::Work;
    if (g == w.Grid3) return PayslipSheet::Points;
    if (g == w.Grid4) return PayslipSheet::Items;
    return PayslipSheet::Deductions;
}
} // namespace

void frmMeisai2::Grid1_Click() { kesi(); }
void frmMeisai2::Grid2_Scroll() { Text6->setVisible(false); }

// The box over the clicked cell, filled with the cell's figure (a fine
// without its mark; nothing for 0).
void frmMeisai2::placeEditor(TextBox* box, FlexGrid* g, bool fine)
{
    Guard guard(HenkouTyu);
    const int r = g->Row(), c = g->Col();
    const PayslipSheet::GridNo n = gridNo(*this, g);
    box->setGeometry(g->cellRect(r, c).translated(g->geometry().topLeft()));
    box->setVisible(true);
    box->raise();
    QString t = sheet.text(n, r, c);
    if (fine) t = t.mid(1);
    const QString before = box->Text();
    box->setText(sheet.value(n, r, c) != 0 ? t : QString());
    if (box->Text() != before) HenkouFlag = 1; // the fill itself writes nothing back
    box->setFocus();
}

void frmMeisai2::Grid2_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid2->Row(), c = Grid2->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c <= 1) return;
    if (c == 2 && G().fineMode() == pay::FineMode::ByHand) return;
    placeEditor(Text6, Grid2, false);
}

void frmMeisai2::Grid4_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid4->Row(), c = Grid4->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c < 1 || c >= 8) return;
    placeEditor(Text4, Grid4, c == 7);
}

void frmMeisai2::Grid5_Click()
{
    kesi();
    if (!person()) return;
    const int r = Grid5->Row(), c = Grid5->Col();
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end() || c < 1 || c >= 7) return;
    placeEditor(Text5, Grid5, false);
}

// The box's figure into the sheet's cell, which recalculates from there. A
// figure beyond what the cell holds is refused: the box shows the cell's
// figure again and nothing changes.
void frmMeisai2::editorChanged(TextBox* box, FlexGrid* g, bool fineCol)
{
    if (HenkouTyu > 0 || !person()) return;
    const int r = g->Row(), c = g->Col();
    const PayslipSheet::GridNo n = gridNo(*this, g);
    const double v = Val(box->Text());
    if (!acceptFieldValue(v, kSlipFigureField)) {
        Guard guard(HenkouTyu);
        QString t = sheet.text(n, r, c);
        if (fineCol) t = t.mid(1);
        box->setText(sheet.value(n, r, c) != 0 ? t : QString());
        if (box->isVisible()) box->setFocus();
        return;
    }
    sheet.setSource(rules(), person());
    sheet.correct(n, r, c, v);
    afterRecalc();
    if (box->isVisible()) box->setFocus();
    HenkouFlag = 1;
    corrected = true;
}

void frmMeisai2::Text6_Change() { editorChanged(Text6, Grid2, false); }
void frmMeisai2::Text4_Change() { editorChanged(Text4, Grid4, Grid4->Col() == 7); }
void frmMeisai2::Text5_Change() { editorChanged(Text5, Grid5, false); }

// ---------------------------------------------------------------- check boxes

void frmMeisai2::wageChecked(int kyuIdx, bool byClass)
{
    HenkouFlag = 1;
    if (!person()) return;
    corrected = true;
    const int cls = Combo3->ListIndex();
    int idx = kyuIdx;
    if (byClass) {
        if (cls == 0) idx = 3;
        else if (cls == 1) idx = 4;
        else idx = -1;
    }
    if (idx < 0) {
        keisan();
        return;
    }
    sheet.setSource(rules(), person());
    sheet.setWage(rules().kyuKingaku(idx));
    afterRecalc();
}

void frmMeisai2::Check1_Click()
{
    Rec.SyogetuFlag = Check1->Value();
    if (HyoujiTyuu > 0) return;
    if (Check1->Value() == 1)
        wageChecked(3, true);
    else {
        HenkouFlag = 1;
        saiYomi();
    }
}

void frmMeisai2::Check2_Click()
{
    Rec.TaitenFlag = Check2->Value();
    if (HyoujiTyuu > 0) return;
    if (Check2->Value() == 1)
        wageChecked(23, false);
    else {
        HenkouFlag = 1;
        saiYomi();
    }
}

void frmMeisai2::Check3_Click()
{
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Rec.KaikinFlag = KaikinTaisyou;
    if (HyoujiTyuu > 0) return;
    HenkouFlag = 1;
    keepKaikin = true;
    saiYomi();
    keepKaikin = false;
    corrected = true; // the person recomputed with the box as the user set it
}

// ---------------------------------------------------------------- tax inputs

void frmMeisai2::Check4_Click()
{
    updateTaxEnables();
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->FuyouSinkoku = static_cast<qint16>(Check4->Value() == 1 ? 1 : 0);
    meiboChanged = true;
    keisan3();
}

void frmMeisai2::Option1_Click(int index)
{
    updateTaxEnables();
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    p->HostessKazei = static_cast<qint16>(index);
    meiboChanged = true;
    keisan3();
}

// An insurance typed: into the roster record, then the totals. A figure
// beyond what the record holds is refused and the box shows the record's.
void frmMeisai2::Text8_Change(int index)
{
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    TextBox* box = Text8[U(index)];
    const double v = Val(box->Text());
    if (!acceptFieldValue(v, kSlipFigureField)) {
        Guard k(KeisanTyu);
        box->setText(plain(pay::fin(p->Hoken[U(index)])));
        return;
    }
    p->Hoken[U(index)] = v;
    meiboChanged = true;
    sheet.setSource(rules(), p);
    sheet.setInsurances(insurances());
    afterRecalc();
}

void frmMeisai2::Text9_Change()
{
    MeiboRec* p = person();
    if (KeisanTyu > 0 || !p) return;
    const double v = Val(Text9->Text());
    if (!acceptFieldValue(v, kSlipFigureField)) {
        Guard k(KeisanTyu);
        Text9->setText(Format(pay::fin(p->FuyouSu), F));
        return;
    }
    p->FuyouSu = v;
    meiboChanged = true;
    keisan3();
}

// ---------------------------------------------------------------- stages

void frmMeisai2::keisan0()
{
    if (!person()) return;
    sheet.setSource(rules(), person());
    sheet.recalcWork();
    afterRecalc();
}

void frmMeisai2::keisan()
{
    if (!person()) return;
    sheet.setSource(rules(), person());
    sheet.recalcItems();
    afterRecalc();
}

void frmMeisai2::keisan2()
{
    if (!person()) return;
    sheet.setSource(rules(), person());
    sheet.recalcGross();
    afterRecalc();
}

void frmMeisai2::keisan3()
{
    if (!person()) return;
    sheet.setSource(rules(), person());
    sheet.recalcTotals();
    afterRecalc();
}

// The recalculated sheet on screen, with the income tax of the month.
void frmMeisai2::afterRecalc()
{
    paint();
    showTax(sheet.grossOfMonth(), sheet.insurances(), NissuZenki + NissuKouki);
    fitFigures();
}
