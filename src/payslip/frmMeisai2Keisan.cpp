// frmMeisai2: corrections on screen and the recalculation chain.
//
// The editing boxes hand the figure the clerk typed to the sheet
// (PayslipSheet), which runs the stages that follow: keisan0 from the work
// figures (Grid2), keisan from the wage, keisan2 from the pay items (Grid4),
// keisan3 the totals (a deduction of Grid5, the insurances and the tax
// inputs). The window then writes the sheet into its grids and captions and
// shows the income tax of the month.
#include "frmMeisai2.h"

#include "CellEditor.h"
#include "Insurances.h"
#include "MsgBox.h"
#include "Runtime.h"

#include <algorithm>

namespace {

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
// without its mark; nothing for 0). The fill is no change: only a figure
// the clerk types marks the payslip changed.
void frmMeisai2::placeEditor(TextBox* box, FlexGrid* g, bool fine)
{
    Guard guard(HenkouTyu);
    const int r = g->Row(), c = g->Col();
    const PayslipSheet::GridNo n = gridNo(*this, g);
    // The cell the box edits: what is typed goes there, wherever the grid's
    // current cell has moved by the time the box is done with.
    m_editCell = {r, c};
    QString t = sheet.text(n, r, c);
    if (fine) t = t.mid(1);
    box->setText(sheet.value(n, r, c) != 0 ? t : QString());
    openCellEditor(box, g, r, c);
}

// The cells a correction is typed into: the rows of the periods paid
// (editRows) of the work sums (not 労働時間, nor 罰金 when fines are typed in
// the daily reports by hand), the pay items and the deductions (not their
// totals).
bool frmMeisai2::editableCell(const FlexGrid* g, int r, int c) const
{
    if (!person()) return false;
    const auto rows = editRows();
    if (std::find(rows.begin(), rows.end(), r) == rows.end()) return false;
    if (g == Grid2) return c > 1 && !(c == 2 && G().fineMode() == pay::FineMode::ByHand);
    if (g == Grid4) return c >= 1 && c < 8;
    if (g == Grid5) return c >= 1 && c < 7;
    return false;
}

void frmMeisai2::Grid2_Click()
{
    kesi();
    if (!editableCell(Grid2, Grid2->Row(), Grid2->Col())) return;
    // An order count takes what the attendance report takes.
    Text6->setNumberField(PayslipSheet::typedField(PayslipSheet::Work, Grid2->Col()));
    placeEditor(Text6, Grid2, false);
}

void frmMeisai2::Grid4_Click()
{
    kesi();
    if (editableCell(Grid4, Grid4->Row(), Grid4->Col())) placeEditor(Text4, Grid4, Grid4->Col() == 7);
}

void frmMeisai2::Grid5_Click()
{
    kesi();
    if (editableCell(Grid5, Grid5->Row(), Grid5->Col())) placeEditor(Text5, Grid5, false);
}

// The box over the cell it edits, as wide as the cell.
void frmMeisai2::keepOnCell(TextBox* box, FlexGrid* g)
{
    keepOverCell(box, g, m_editCell.first, m_editCell.second);
}

// The box's figure into the sheet's cell, which recalculates from there. A
// figure beyond what the cell holds, or no figure, is refused by the box
// before it comes here (a number box takes an edit whole or not at all): the
// box shows the cell's figure again and nothing changes.
void frmMeisai2::editorChanged(TextBox* box, FlexGrid* g, bool fineCol)
{
    (void)fineCol; // the box was filled with the fine without its mark
    if (HenkouTyu > 0 || !person()) return;
    const auto [r, c] = m_editCell;
    const PayslipSheet::GridNo n = gridNo(*this, g);
    const std::optional<double> typed = box->takeNumber();
    if (!typed) {
        if (box->isVisible()) box->setFocus();
        return;
    }
    const double v = *typed;
    // A figure retyped as its cell shows it changes nothing.
    if (sheet.showsAsTyped(n, r, c, v)) return;
    sheet.setSource(rules(), slipPerson());
    sheet.correct(n, r, c, v);
    afterRecalc();
    // The columns fitted again (wider or narrower): the box keeps to its cell.
    if (!box->isHidden()) keepOnCell(box, g);
    if (box->isVisible()) box->setFocus();
    corrected = true;
}

void frmMeisai2::Text6_Change() { editorChanged(Text6, Grid2, false); }
void frmMeisai2::Text4_Change() { editorChanged(Text4, Grid4, Grid4->Col() == 7); }
void frmMeisai2::Text5_Change() { editorChanged(Text5, Grid5, false); }

// ---------------------------------------------------------------- check boxes

void frmMeisai2::wageChecked(int kyuIdx, bool byClass)
{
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
    sheet.setSource(rules(), slipPerson());
    sheet.setWage(rules().kyuKingaku(idx));
    afterRecalc();
}

// A wage box unticked, or 皆勤手当対象 changed, works the payslip out again
// from the daily reports: a paid one only when the clerk says so, else the
// box goes back as it was.
namespace {
// The box as it was (its click, under the display guard, only notes it).
void putBack(CheckBox* box, int& guard)
{
    ++guard;
    box->setValue(box->Value() == 1 ? 0 : 1);
    --guard;
}
} // namespace

void frmMeisai2::Check1_Click()
{
    if (HyoujiTyuu > 0) {
        Rec.SyogetuFlag = Check1->Value();
        return;
    }
    if (Check1->Value() != 1 && !mayWorkOutAgain()) {
        putBack(Check1, HyoujiTyuu);
        return;
    }
    Rec.SyogetuFlag = Check1->Value();
    if (Check1->Value() == 1)
        wageChecked(3, true);
    else
        saiYomi();
}

void frmMeisai2::Check2_Click()
{
    if (HyoujiTyuu > 0) {
        Rec.TaitenFlag = Check2->Value();
        return;
    }
    if (Check2->Value() != 1 && !mayWorkOutAgain()) {
        putBack(Check2, HyoujiTyuu);
        return;
    }
    Rec.TaitenFlag = Check2->Value();
    if (Check2->Value() == 1)
        wageChecked(23, false);
    else
        saiYomi();
}

void frmMeisai2::Check3_Click()
{
    if (HyoujiTyuu > 0) {
        KaikinTaisyou = static_cast<qint16>(Check3->Value());
        Rec.KaikinFlag = KaikinTaisyou;
        return;
    }
    if (!mayWorkOutAgain()) {
        putBack(Check3, HyoujiTyuu);
        return;
    }
    KaikinTaisyou = static_cast<qint16>(Check3->Value());
    Rec.KaikinFlag = KaikinTaisyou;
    keepKaikin = true;
    saiYomi();
    keepKaikin = false;
    corrected = true; // the person recomputed with the box as the user set it
}

// ---------------------------------------------------------------- tax inputs

// The taxation, the declaration and the dependants changed: the payslip's
// (what its tax is worked out with, kept when it is saved) and the roster
// record's (the months not yet saved take them), then the totals.

void frmMeisai2::Check4_Click()
{
    updateTaxEnables();
    if (KeisanTyu > 0 || !person()) return;
    MeiboRec* p = personToChange();
    p->FuyouSinkoku = m_tax.fuyouSinkoku = static_cast<qint16>(Check4->Value() == 1 ? 1 : 0);
    keisan3();
}

void frmMeisai2::Option1_Click(int index)
{
    updateTaxEnables();
    if (KeisanTyu > 0 || !person()) return;
    MeiboRec* p = personToChange();
    p->HostessKazei = m_tax.hostessKazei = static_cast<qint16>(index);
    keisan3();
}

// An insurance typed: the payslip's and the roster record's, then the
// totals. A figure beyond what the record holds, or no figure, is refused
// and the box shows the one it held. A figure typed as the payslip shows it
// changes nothing; typed back as the payslip was shown, the roster's figure
// is put back as its file holds it. The first insurance typed tells the
// clerk that the months already saved keep theirs. The dependants likewise
// (0..7, Dependants.h).
void frmMeisai2::Text8_Change(int index)
{
    if (KeisanTyu > 0 || !person()) return;
    const std::optional<double> v = Text8[U(index)]->takeNumber();
    if (!v || *v == m_hoken[U(index)]) return;
    MeiboRec* p = personToChange();
    const MeiboRec* kept = m_rosterEdits.kept(shownMeibo);
    p->Hoken[U(index)] = *v == m_hokenShown[U(index)] && kept ? kept->Hoken[U(index)] : *v;
    m_hoken[U(index)] = pay::insuranceAmount(*v);
    sheet.setSource(rules(), slipPerson());
    sheet.setInsurances(insurances());
    afterRecalc();
    tellSavedMonthsKeep();
}

QString frmMeisai2::savedMonthsKeepNote()
{
    return QStringLiteral("入力した保険料は、保存すると名簿に記録され、この月と、まだ給料明細を保存していない月に使われます。\r"
                          "給料明細を保存済みのほかの月は、保存したときの保険料のままです。");
}

void frmMeisai2::tellSavedMonthsKeep()
{
    if (m_toldSavedKeep) return;
    m_toldSavedKeep = true;
    MsgBox(savedMonthsKeepNote(), Msg::OKOnly | Msg::Information);
}

void frmMeisai2::Text9_Change()
{
    if (KeisanTyu > 0 || !person()) return;
    const std::optional<double> v = Text9->takeNumber();
    if (!v) return;
    MeiboRec* p = personToChange();
    p->FuyouSu = m_tax.fuyouSu = CInt(*v);
    keisan3();
}

// ---------------------------------------------------------------- stages

void frmMeisai2::keisan0()
{
    if (!person()) return;
    sheet.setSource(rules(), slipPerson());
    sheet.recalcWork();
    afterRecalc();
}

void frmMeisai2::keisan()
{
    if (!person()) return;
    sheet.setSource(rules(), slipPerson());
    sheet.recalcItems();
    afterRecalc();
}

void frmMeisai2::keisan2()
{
    if (!person()) return;
    sheet.setSource(rules(), slipPerson());
    sheet.recalcGross();
    afterRecalc();
}

void frmMeisai2::keisan3()
{
    if (!person()) return;
    sheet.setSource(rules(), slipPerson());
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
