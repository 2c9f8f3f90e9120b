// The purchase journal's editing: the cell editors of Grid1, Enter travel,
// entry rows and the delete of the chosen entry.
#include "frmSiire.h"

#include "CellEditor.h"
#include "JournalImport.h"
#include "JournalNames.h"
#include "MsgBox.h"
#include "Runtime.h"

#include <algorithm>

namespace {

enum : int {
    cNo = 0, cHikazei = 1, cKind = 2, cFrom = 3, cAmount = 4, cTax = 5, cZeinuki = 6,
    cTo = 7, cItem = 8, cSub = 9, cNote = 10,
};

QString currentStoreName() { return journalStoreName(); }

} // namespace

bool frmSiire::refuseFullRow(int row)
{
    if (rowHasPosition(row)) return false;
    MsgBox(QStringLiteral("1日に入力できる伝票は") + QString::number(kLastPosition + 1) +
               QStringLiteral("件までです。この行には入力できません。"),
           Msg::OKOnly | Msg::Exclamation);
    return true;
}

void frmSiire::clickCell(int row, int col)
{
    // A click chooses the row of the cell (none on the heading row).
    Grid1->setRow(row);
    Grid1->setChosenRow(row >= Grid1->FixedRows() ? row : -1);
    openCell(row, col);
}

void frmSiire::openCell(int row, int col)
{
    Grid1->setRow(row);
    Grid1->setCol(col);
    Grid1_Click();
}

void frmSiire::fillCounterparts(ComboBox* c, std::vector<JournalCounterpart>& items, bool from, int row)
{
    const auto& g = G();
    const SiwakeDay& d = journal.day();
    const qint32 storeId = g.TenpoIdx >= 0 && g.TenpoIdx < kTenpoMax ? g.TenpoId[size_t(g.TenpoIdx)] : 0;
    items = journalCounterpartChoices(d.Kubun[size_t(row - 1)], from, storeId, currentStoreName());
    c->Clear();
    for (const auto& it : items) c->AddItem(it.name);
}

void frmSiire::showEditor(QWidget* w, int row, int col)
{
    // A row out of view is scrolled to first (the scroll hides the editors,
    // so it comes before the editor is shown).
    const QRect view = Grid1->viewport()->geometry();
    const QRect cell = Grid1->cellRect(row, col);
    if (cell.top() < Grid1->cellRect(0, col).bottom() || cell.bottom() > view.bottom()) Grid1->setTopRow(row);
    openCellEditor(w, Grid1, row, col);
}

// An amount or tax as its editor shows it: the value held, in full; empty
// for 0.
QString frmSiire::plainAmount(double v)
{
    return v == 0 ? QString() : CStr(v);
}

void frmSiire::Grid1_Click()
{
    if (!kesi()) return;
    CurRow = Grid1->Row();
    if (CurRow < 1) return;
    const int col = Grid1->Col();
    QWidget* editor = editorOf(col);
    if (!editor) return;
    if (refuseFullRow(CurRow)) return;
    m_editRow = CurRow;
    m_editCol = col;
    const int row = CurRow;
    // An editor opens on the entry's own values, as the day holds them.
    const SiwakeDay& d = journal.day();
    const size_t p = size_t(row - 1);
    // Loading an editor from the entry is no edit.
    YomikomiFlag = 1;
    switch (col) {
    case cHikazei: Check1->setValue(d.Hikazei[p] == 1 ? 1 : 0); break;
    case cKind: Combo6->setListIndex(d.Kubun[p] > 0 && d.Kubun[p] < Combo6->ListCount() ? d.Kubun[p] : -1); break;
    case cFrom:
        fillCounterparts(Combo2, m_from, true, row);
        Combo2->setListIndex(journalCounterpartChoice(m_from, d.FromKubun[p], d.FromId[p]));
        break;
    case cAmount: Text24->setText(plainAmount(d.Kingaku[p])); break;
    case cTax: Text2->setText(plainAmount(p < m_rowTax.size() ? m_rowTax[p] : 0)); break;
    case cTo:
        fillCounterparts(Combo1, m_to, false, row);
        Combo1->setListIndex(journalCounterpartChoice(m_to, d.ToKubun[p], d.ToId[p]));
        break;
    case cItem: {
        const int i = journalItemPosition(d.KamokuId[p]);
        Combo3->setListIndex(i < Combo3->ListCount() ? i : -1);
        break;
    }
    case cSub: {
        const auto& g = G();
        m_ty = journalSubAccountChoices(d.KamokuId[p]);
        Combo4->Clear();
        for (int i : m_ty) Combo4->AddItem(g.TyName[size_t(i)]);
        const auto at = std::find(m_ty.begin(), m_ty.end(), journalSubAccountPosition(d.HojoId[p]));
        Combo4->setListIndex(at == m_ty.end() ? -1 : int(at - m_ty.begin()));
        break;
    }
    case cNote: Text1->setText(d.Bikou[p]); break;
    default: break;
    }
    YomikomiFlag = 0;
    showEditor(editor, row, col);
}

void frmSiire::Grid1_Scroll() { kesi(); }

// The end of an edit that may begin an entry: the row shown again, a new
// entry row when the edit made one, the totals.
void frmSiire::afterPick(int row, bool appended)
{
    showRow(row);
    if (appended) Sounyu();
    goukei();
}

void frmSiire::Combo6_Click()
{
    if (YomikomiFlag == 1 || Combo6->ListIndex() < 0) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cKind;
    const bool appended = journal.setKind(row - 1, Combo6->ListIndex());
    afterPick(row, appended);
}

void frmSiire::counterpartPicked(ComboBox* c, const std::vector<JournalCounterpart>& items, bool from)
{
    const int i = c->ListIndex();
    if (YomikomiFlag == 1 || i < 0 || size_t(i) >= items.size()) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = from ? cFrom : cTo;
    const JournalCounterpart& it = items[size_t(i)];
    const bool appended = from ? journal.setFrom(row - 1, it.kubun, it.id) : journal.setTo(row - 1, it.kubun, it.id);
    afterPick(row, appended);
    Grid1->setTextMatrix(row, CurCol, it.name); // the name picked
}

void frmSiire::Combo2_Click() { counterpartPicked(Combo2, m_from, true); }
void frmSiire::Combo1_Click() { counterpartPicked(Combo1, m_to, false); }

void frmSiire::Combo3_Click()
{
    const int i = Combo3->ListIndex();
    if (YomikomiFlag == 1 || i < 0) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cItem;
    const bool appended = journal.setItem(row - 1, G().TekiyouId[size_t(i)]);
    afterPick(row, appended);
    Grid1->setTextMatrix(row, cItem, Combo3->Text()); // the name picked
}

void frmSiire::Combo4_Click()
{
    const int i = Combo4->ListIndex();
    if (YomikomiFlag == 1 || i < 0 || size_t(i) >= m_ty.size()) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cSub;
    const bool appended = journal.setSub(row - 1, G().TyId[size_t(m_ty[size_t(i)])]);
    afterPick(row, appended);
    Grid1->setTextMatrix(row, cSub, Combo4->Text()); // the name picked
}

void frmSiire::Check1_Click()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cHikazei;
    const bool on = Check1->Value() != 0;
    journal.setExempt(row - 1, on);
    Grid1->setTextMatrix(row, cHikazei, on ? QStringLiteral("◎") : QString());
    goukei();
}

// An amount typed (taken at Enter or when the box is left): whole yen.
void frmSiire::Text24_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    if (const std::optional<TypedEntry> v = Text24->takeEntry()) {
        CurRow = row;
        CurCol = cAmount;
            // An amount typed (even 0) begins an entry on the entry row; an empty box does not.
        const double amount = v->value_or(0);
        const bool appended = journal.setAmount(row - 1, amount, v->has_value());
        Grid1->setTextMatrix(row, cAmount, Format(amount, QStringLiteral("######")));
        goukei();
        if (appended) Sounyu();
    }
    // The box shows the amount the entry keeps (a refused text goes).
    YomikomiFlag = 1;
    Text24->setText(plainAmount(journal.day().Kingaku[size_t(row - 1)]));
    YomikomiFlag = 0;
}

// A tax typed (taken at Enter or when the box is left): stored as the
// entry's tax, whole yen.
void frmSiire::Text2_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    if (const std::optional<double> v = Text2->takeNumber()) {
        CurRow = row;
        CurCol = cTax;
            journal.setTax(row - 1, *v);
        goukei();
    }
    YomikomiFlag = 1;
    Text2->setText(plainAmount(size_t(row - 1) < m_rowTax.size() ? m_rowTax[size_t(row - 1)] : 0));
    YomikomiFlag = 0;
}

void frmSiire::Text1_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cNote;
    const QString text = Text1->Text();
    Grid1->setTextMatrix(row, cNote, text);
    if (journal.setNote(row - 1, text)) Sounyu();
}

void frmSiire::Editor_KeyDown(int col, int keyCode)
{
    if (keyCode != 13) return;
    int row = m_editRow;
    int next = -1;
    switch (col) {
    case cKind: next = cFrom; break;
    case cFrom: next = cAmount; break;
    case cAmount: next = cTo; break;
    case cTo: next = cItem; break;
    case cItem: next = cSub; break;
    case cSub: next = cNote; break;
    case cNote:
        if (row == lastRow() && journal.begin(row - 1)) Sounyu();
        ++row;
        next = cKind;
        break;
    default: return;
    }
    // Enter walks on, as Tab does: a row it comes onto is not chosen.
    openCell(row, next);
}

// The entry the clerk chose (FlexGrid::chosenRow, shown in the grid) is
// deleted; with none chosen (the day just shown, an entry just deleted, a
// row only passed through by Tab) nothing is.
void frmSiire::Command7_Click()
{
    if (!kesi()) return;
    const int chosen = Grid1->chosenRow();
    if (chosen >= 1 && journal.remove(chosen - 1)) {
        showRows();
    } else {
        Grid1->setRow(journal.entries());
        Grid1->setCol(0);
        CurRow = journal.entries();
        Grid1->setChosenRow(-1);
    }
    goukei();
}

void frmSiire::Command1_Click()
{
    // An entry begun in the entry row joins the day first.
    if (m_store < 0 || !applyTypedValues()) return;
    preHozon();
    const auto& g = G();
    const NippouBooking r = importSalesReportDay(g.TenpoIdx, g.SelYear, g.SelMonth, g.SelDay, shownDay());
    hyouji3();
    QStringList told;
    if (const QString booked = importedLinesNote(r); !booked.isEmpty()) told << booked;
    if (!r.leftOut.empty())
        told << QStringLiteral("1日に入力できる伝票は") + QString::number(kLastPosition + 1) +
                    QStringLiteral("件までのため、日報の") + QString::number(r.leftOut.size()) +
                    QStringLiteral("件は取り込めませんでした。");
    std::vector<std::pair<int, NippouKeptLine>> kept;
    for (const NippouKeptLine& k : r.kept) kept.emplace_back(g.SelDay, k);
    if (!kept.empty()) told << keptLinesNote(g.SelYear, g.SelMonth, kept);
    if (!told.isEmpty()) MsgBox(told.join(QStringLiteral("\r\r")), Msg::OKOnly | Msg::Exclamation);
}
