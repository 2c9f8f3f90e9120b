// The purchase journal's editing: the cell editors of Grid1, Enter travel,
// entry rows and the delete of the chosen entry.
#include "frmSiire.h"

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
    Grid1->setRow(row);
    Grid1->setCol(col);
    Grid1_Click();
}

void frmSiire::selectByText(ComboBox* c, const QString& text)
{
    int found = -1;
    if (!text.isEmpty())
        for (int i = 0; i < c->ListCount(); ++i)
            if (c->List(i) == text) {
                found = i;
                break;
            }
    c->setListIndex(found);
}

void frmSiire::fillCounterparts(ComboBox* c, std::vector<JournalCounterpart>& items, bool from, int row)
{
    const auto& g = G();
    const SiwakeDay& d = shownDay();
    const qint32 storeId = g.TenpoIdx >= 0 && g.TenpoIdx <= 300 ? g.TenpoId[size_t(g.TenpoIdx)] : 0;
    items = journalCounterpartChoices(d.Kubun[size_t(row - 1)], from, storeId, currentStoreName());
    c->Clear();
    for (const auto& it : items) c->AddItem(it.name);
}

void frmSiire::showEditor(QWidget* w, int row, int col)
{
    // A row out of view is scrolled to first (the scroll hides the editors,
    // so it comes before the editor is shown).
    const QRect view = Grid1->viewport()->geometry();
    QRect cell = Grid1->cellRect(row, col);
    if (cell.top() < Grid1->cellRect(0, col).bottom() || cell.bottom() > view.bottom()) {
        Grid1->setTopRow(row);
        cell = Grid1->cellRect(row, col);
    }
    w->setGeometry(cell);
    w->show();
    w->raise();
    w->setFocus();
}

void frmSiire::Grid1_Click()
{
    CurRow = Grid1->Row();
    kesi();
    if (CurRow < 1) return;
    m_chosenRow = CurRow;
    const int col = Grid1->Col();
    QWidget* editor = editorOf(col);
    if (!editor) return;
    if (refuseFullRow(CurRow)) return;
    m_editRow = CurRow;
    m_editCol = col;
    const int row = CurRow;
    const SiwakeDay& d = shownDay();
    const QString text = Grid1->TextMatrix(row, col);
    // Loading an editor from its cell is no edit.
    YomikomiFlag = 1;
    switch (col) {
    case cHikazei: Check1->setValue(text.isEmpty() ? 0 : 1); break;
    case cKind: selectByText(Combo6, text); break;
    case cFrom:
        fillCounterparts(Combo2, m_from, true, row);
        selectByText(Combo2, text);
        break;
    case cAmount: Text24->setText(text); break;
    case cTax: Text2->setText(text); break;
    case cTo:
        fillCounterparts(Combo1, m_to, false, row);
        selectByText(Combo1, text);
        break;
    case cItem: selectByText(Combo3, text); break;
    case cSub: {
        const auto& g = G();
        m_ty = journalSubAccountChoices(d.KamokuId[size_t(row - 1)]);
        Combo4->Clear();
        for (int i : m_ty) Combo4->AddItem(g.TyName[size_t(i)]);
        selectByText(Combo4, text);
        break;
    }
    case cNote: Text1->setText(text); break;
    default: break;
    }
    YomikomiFlag = 0;
    showEditor(editor, row, col);
}

void frmSiire::Grid1_Scroll() { kesi(); }

void frmSiire::afterPick(int row)
{
    if (row == lastRow()) Sounyu();
    goukei();
    if (HyoujiFlag == 0) HenkouFlag = 1;
}

void frmSiire::Combo6_Click()
{
    if (YomikomiFlag == 1 || Combo6->ListIndex() < 0) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    const size_t p = size_t(row - 1);
    CurRow = row;
    CurCol = cKind;
    m_chosenRow = row;
    SiwakeDay& d = shownDay();
    const int kind = Combo6->ListIndex();
    d.Hikazei[p] = kind >= 3 ? 1 : 0;
    Grid1->setTextMatrix(row, cHikazei, kind >= 3 ? QStringLiteral("◎") : QString());
    Grid1->setTextMatrix(row, cKind, Combo6->Text());
    d.Kubun[p] = qint16(kind);
    afterPick(row);
}

void frmSiire::counterpartPicked(ComboBox* c, const std::vector<JournalCounterpart>& items, bool from)
{
    const int i = c->ListIndex();
    if (YomikomiFlag == 1 || i < 0 || size_t(i) >= items.size()) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    const size_t p = size_t(row - 1);
    CurRow = row;
    CurCol = from ? cFrom : cTo;
    m_chosenRow = row;
    SiwakeDay& d = shownDay();
    const JournalCounterpart& it = items[size_t(i)];
    Grid1->setTextMatrix(row, CurCol, it.name);
    if (from) {
        d.FromKubun[p] = it.kubun;
        d.FromId[p] = it.id;
    } else {
        d.ToKubun[p] = it.kubun;
        d.ToId[p] = it.id;
    }
    afterPick(row);
}

void frmSiire::Combo2_Click() { counterpartPicked(Combo2, m_from, true); }
void frmSiire::Combo1_Click() { counterpartPicked(Combo1, m_to, false); }

void frmSiire::Combo3_Click()
{
    const int i = Combo3->ListIndex();
    if (YomikomiFlag == 1 || i < 0) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    const size_t p = size_t(row - 1);
    CurRow = row;
    CurCol = cItem;
    m_chosenRow = row;
    SiwakeDay& d = shownDay();
    if (Combo3->Text() != Grid1->TextMatrix(row, cItem)) {
        d.HojoId[p] = 0;
        Grid1->setTextMatrix(row, cSub, QString());
    }
    Grid1->setTextMatrix(row, cItem, Combo3->Text());
    d.KamokuId[p] = G().TekiyouId[size_t(i)];
    afterPick(row);
}

void frmSiire::Combo4_Click()
{
    const int i = Combo4->ListIndex();
    if (YomikomiFlag == 1 || i < 0 || size_t(i) >= m_ty.size()) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cSub;
    m_chosenRow = row;
    Grid1->setTextMatrix(row, cSub, Combo4->Text());
    shownDay().HojoId[size_t(row - 1)] = G().TyId[size_t(m_ty[size_t(i)])];
    afterPick(row);
}

void frmSiire::Check1_Click()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cHikazei;
    m_chosenRow = row;
    const bool on = Check1->Value() != 0;
    Grid1->setTextMatrix(row, cHikazei, on ? QStringLiteral("◎") : QString());
    shownDay().Hikazei[size_t(row - 1)] = on ? 1 : 0;
    goukei();
    if (HyoujiFlag == 0) HenkouFlag = 1;
}

void frmSiire::Text24_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cAmount;
    m_chosenRow = row;
    const QString text = Text24->Text();
    Grid1->setTextMatrix(row, cAmount, Format(text, QStringLiteral("######")));
    // The row's tax follows the rate again until one is typed.
    shownDay().Zei[size_t(row - 1)] = 0;
    goukei();
    if (row == lastRow() && !text.isEmpty()) Sounyu();
    if (HyoujiFlag == 0) HenkouFlag = 1;
}

void frmSiire::Text2_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    CurRow = row;
    CurCol = cTax;
    m_chosenRow = row;
    const QString text = Text2->Text();
    Grid1->setTextMatrix(row, cTax, Format(text, QStringLiteral("######")));
    const double rest = Val(Grid1->TextMatrix(row, cAmount)) - Val(text);
    Grid1->setTextMatrix(row, cZeinuki, Str(rest).trimmed());
    shownDay().Zei[size_t(row - 1)] = Val(text);
    if (HyoujiFlag == 0) HenkouFlag = 1;
}

void frmSiire::Text1_Change()
{
    if (YomikomiFlag == 1) return;
    const int row = m_editRow;
    if (!rowHasPosition(row)) return;
    if (HyoujiFlag == 0) HenkouFlag = 1;
    CurRow = row;
    CurCol = cNote;
    m_chosenRow = row;
    const QString text = Text1->Text();
    Grid1->setTextMatrix(row, cNote, text);
    shownDay().Bikou[size_t(row - 1)] = text;
    if (row == lastRow()) Sounyu();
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
        if (row == lastRow()) Sounyu();
        ++row;
        next = cKind;
        break;
    default: return;
    }
    clickCell(row, next);
}

void frmSiire::Command7_Click()
{
    preHozon();
    SiwakeDay& d = shownDay();
    const int row = m_chosenRow;
    if (row >= 1 && row <= d.Kensu && row - 1 <= kLastPosition) {
        const int n = d.Kensu;
        for (int k = row - 1; k < n - 1; ++k) {
            const size_t a = size_t(k), b = size_t(k + 1);
            d.Kubun[a] = d.Kubun[b];
            d.Hikazei[a] = d.Hikazei[b];
            d.FromKubun[a] = d.FromKubun[b];
            d.FromId[a] = d.FromId[b];
            d.Kingaku[a] = d.Kingaku[b];
            d.Zei[a] = d.Zei[b];
            d.ToKubun[a] = d.ToKubun[b];
            d.ToId[a] = d.ToId[b];
            d.KamokuId[a] = d.KamokuId[b];
            d.HojoId[a] = d.HojoId[b];
            d.Bikou[a] = d.Bikou[b];
        }
        const size_t last = size_t(n - 1);
        d.Kubun[last] = d.Hikazei[last] = d.FromKubun[last] = d.ToKubun[last] = 0;
        d.FromId[last] = d.ToId[last] = d.KamokuId[last] = d.HojoId[last] = 0;
        d.Kingaku[last] = d.Zei[last] = 0;
        d.Bikou[last].clear();
        d.Kensu = qint16(n - 1);
        HenkouFlag = 1;
    }
    hyouji3();
}

void frmSiire::Command1_Click()
{
    if (m_store < 0) return;
    // An entry begun in the entry row joins the day first.
    preHozon();
    const auto& g = G();
    const JournalImportResult r = importSalesReportDay(g.TenpoIdx, g.SelYear, g.SelMonth, g.SelDay, shownDay());
    HenkouFlag = 1;
    hyouji3();
    if (r.leftOut > 0)
        MsgBox(QStringLiteral("1日に入力できる伝票は") + QString::number(kLastPosition + 1) +
                   QStringLiteral("件までのため、日報の") + QString::number(r.leftOut) +
                   QStringLiteral("件は取り込めませんでした。"),
               Msg::OKOnly | Msg::Exclamation);
}
