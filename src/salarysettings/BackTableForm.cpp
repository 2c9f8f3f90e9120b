#include "BackTableForm.h"

#include "Busy.h"
#include "CellEditor.h"
#include "GridTab.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "Twips.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

namespace {
TextBox* numberBox(QWidget* parent, const FieldRange& field)
{
    auto* b = new TextBox(parent);
    b->setNumberField(field);
    b->setAlignment(Qt::AlignRight);
    b->setAttribute(Qt::WA_InputMethodEnabled, false);
    b->setFitText(true);
    return b;
}
} // namespace

BackTableForm::BackTableForm(int rateColumns, QWidget* parent) : Form(parent), m_rates(rateColumns) {}

void BackTableForm::buildLayout(const QString& checkCaption, const QStringList& addCaptions)
{
    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    head->addWidget(Combo1);
    head->addStretch();
    top->addLayout(head);

    editArea = new QWidget(this);
    auto* cols = new QHBoxLayout(editArea);
    cols->setContentsMargins(0, 0, 0, 0);
    auto* left = new QVBoxLayout;
    grdSet = new FlexGrid(editArea);
    grdSet->setWordWrap(true);
    grdSet->setAutoFit(true);
    grdSet->setMinimumSize(twipsToPixelsX(1200 * (1 + m_rates) + 400), 300);
    left->addWidget(grdSet, 1);
    Command2 = new QPushButton(QStringLiteral("削除"), editArea);
    Command2->setEnabled(false);
    left->addWidget(Command2, 0, Qt::AlignLeft);
    cols->addLayout(left);

    // Upper limits are points kept in 16 bits (whole, from 0), rates
    // percentages.
    Text2 = numberBox(grdSet, kWholePointField);
    Text3 = numberBox(grdSet, kBackRateField);
    if (m_rates == 2) Text1 = numberBox(grdSet, kBackRateField);
    for (TextBox* e : {Text2, Text3, Text1})
        if (e) e->hide();

    auto* right = new QVBoxLayout;
    auto* g = new QGridLayout;
    txtJG = numberBox(editArea, kWholePointField);
    txtJK = numberBox(editArea, kBackRateField);
    if (m_rates == 2) txtJK2 = numberBox(editArea, kBackRateField);
    const std::array<TextBox*, 3> adds = {txtJG, txtJK, txtJK2};
    for (int i = 0; i < addCaptions.size(); ++i) {
        auto* l = new QLabel(addCaptions[i], editArea);
        l->setWordWrap(true);
        g->addWidget(l, 0, i * 2);
        adds[i]->setFixedWidth(70);
        g->addWidget(adds[i], 1, i * 2);
        if (i > 0) g->addWidget(new QLabel(QStringLiteral("％"), editArea), 1, i * 2 + 1);
    }
    Command1 = new QPushButton(QStringLiteral("追加"), editArea);
    g->addWidget(Command1, 2, 0, 1, int(addCaptions.size()) * 2, Qt::AlignRight);
    right->addLayout(g);
    Check1 = new CheckBox(checkCaption, editArea);
    right->addWidget(Check1);
    right->addStretch();
    cols->addLayout(right, 1);
    top->addWidget(editArea, 1);

    Combo1->onClick = [this] { Combo1_Click(); };
    // 削除 takes the row the clerk chose, shown in the grid, and is armed
    // only while there is one.
    grdSet->setShowsChosenRow(true);
    grdSet->onChosenRowChange = [this] { armDelete(); };
    grdSet->onClick = [this] { grdSet_Click(); };
    grdSet->onScroll = [this] { hideEditBoxes(); };
    for (int c = 0; c <= m_rates; ++c) {
        TextBox* e = editBox(c);
        e->onChange = [this, c] { editBox_Change(c); };
        e->onLostFocus = [this, c] { editBox_LostFocus(c); };
        e->onKeyDown = [this, c](int key) { editBox_KeyDown(c, key); };
    }
    // Tab, Shift+Tab, Up and Down walk the table's cells by the grid rule
    // (GridTab.h). A limit taken places its row first, and the editor goes
    // on from the row where it landed, as Enter's does.
    GridCells cells([this](int r, int c) { return r >= 1 && r - 1 < count() && c >= 0 && c <= m_rates; },
                    [this](int r, int c) { moveTo(r, c); });
    cells.settle = [this](int r, int c) {
        if (c != 0) return std::pair{r, c};
        editBox_LostFocus(0);
        return std::pair{SelRow + 1, 0};
    };
    useGridRule(grdSet, std::move(cells));
    for (int i = 0; i <= m_rates; ++i) {
        adds[i]->onKeyDown = [this, i](int key) { addBox_KeyDown(i, key); };
        adds[i]->onClick = [this] { Hyouji(); };
    }
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    Check1->onClick = [this] { Check1_Click(); };
}

TextBox* BackTableForm::editBox(int gridCol) const { return gridCol == 0 ? Text2 : gridCol == 1 ? Text3 : Text1; }

int BackTableForm::count() const { return std::clamp<int>(*table().count, 0, BackTable::Capacity); }

void BackTableForm::hideEditBoxes()
{
    for (int c = 0; c <= m_rates; ++c) editBox(c)->hide();
}

void BackTableForm::Form_Load()
{
    HozonPath.reset();
    m_loadedStore = -1;
    SelRow = -1;
    PointHenkou = 0;
    EnterFlag = 0;
    if (!readStoreList()) {
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1);
    editArea->setEnabled(storeLoaded());
    setBusy(false);
}

bool BackTableForm::hozon()
{
    if (!storeLoaded() || !HozonPath) return false;
    if (!writeTable(*HozonPath)) return false; // a failure is reported by the writer
    m_asSaved.keep();
    return true;
}

std::vector<QByteArray> BackTableForm::tableBytes()
{
    if (!storeLoaded() || !HozonPath) return {};
    return recordBytesOf([this] { return writeTable(*HozonPath); });
}

bool BackTableForm::changed() { return storeLoaded() && m_asSaved.differs(); }

bool BackTableForm::saveQuestion()
{
    return !changed() || saveOrDrop(saveQuestionText(), [this] { return hozon(); });
}

void BackTableForm::Combo1_Click()
{
    if (m_restoring) return;
    const int i = Combo1->ListIndex();
    if (i < 0) return;
    placePending();
    if (!saveQuestion()) {
        returnToStore(Combo1, m_loadedStore, m_restoring);
        return;
    }
    HozonPath = storeFile(i, fileName());
    if (!HozonPath || readTable(*HozonPath) != ReadStatus::Ok) clearTable();
    m_loadedStore = i;
    m_asSaved.keep();
    SelRow = -1;
    grdSet->setChosenRow(-1);
    Command2->setEnabled(false);
    hideEditBoxes();
    editArea->setEnabled(true);
    Hyouji();
}

void BackTableForm::Hyouji()
{
    HyoujiChu = 1;
    const BackTable t = table();
    const int n = count();
    grdSet->setRedraw(false);
    grdSet->setRows(n + 1);
    grdSet->setCols(1 + m_rates);
    for (int c = 0; c <= m_rates; ++c) grdSet->setColWidth(c, 1200);
    grdSet->setFixedRows(1); // the headings, with no step under them too
    grdSet->setRowHeight(0, headingRowTwips(grdSet->font(), 480)); // the headings wrap onto two lines
    grdSet->setFixedCols(0);
    const QStringList h = headers();
    for (int c = 0; c <= m_rates; ++c) grdSet->setTextMatrix(0, c, h[c]);
    for (int r = 0; r < n; ++r) {
        grdSet->setTextMatrix(r + 1, 0, QStringLiteral("～") + Str((*t.point)[r]));
        for (int j = 0; j < m_rates; ++j)
            grdSet->setTextMatrix(r + 1, 1 + j, Str((*t.rates[j])[r]) + QStringLiteral("％"));
    }
    grdSet->setRedraw(true);
    Check1->setValue(flag() ? 1 : 0);
    HyoujiChu = 0;
}

void BackTableForm::grdSet_Click()
{
    // What is typed in the open editor goes to the row it edits first.
    hideEditBoxes();
    placePending();
    const int row = grdSet->Row();
    const int col = grdSet->Col();
    const bool dataRow = row > 0 && row - 1 < count();
    SelRow = dataRow ? row - 1 : -1;
    // "削除" acts only on a row the clerk chose (FlexGrid::chosenRow).
    armDelete();
    hideEditBoxes();
    Hyouji();
    grdSet->setRow(row);
    grdSet->setCol(col);
    if (!dataRow || col < 0 || col > m_rates) return;
    HyoujiChu = 1;
    TextBox* e = editBox(col);
    const BackTable t = table();
    e->setText(col == 0 ? QString::number((*t.point)[SelRow]) : plainDigits((*t.rates[col - 1])[SelRow]));
    openCellEditor(e, grdSet, row, col);
    HyoujiChu = 0;
}

void BackTableForm::editBox_Change(int gridCol)
{
    const bool rowShown = SelRow >= 0 && SelRow < count();
    if (HyoujiChu == 1) {
        // Showing a cell stores nothing; the limit shown is where a move starts.
        if (gridCol == 0 && rowShown) NewPoint = (*table().point)[SelRow];
        return;
    }
    // A typed number beyond its field, or no number, is refused
    // (TextBox::takeNumber): the box gets its number back.
    const std::optional<double> v = editBox(gridCol)->takeNumber();
    if (!v) return;
    if (gridCol == 0) {
        NewPoint = *v;
        PointHenkou = 1;
        return;
    }
    if (rowShown) {
        float& rate = (*table().rates[gridCol - 1])[SelRow];
        rate = static_cast<float>(*v);
        // The cell shows the rate taken, whatever took it (Enter, Tab, the
        // focus leaving the editor).
        grdSet->setTextMatrix(SelRow + 1, gridCol, Str(rate) + QStringLiteral("％"));
        if (!editBox(gridCol)->isHidden()) keepOverCell(editBox(gridCol), grdSet, SelRow + 1, gridCol);
    }
}

bool BackTableForm::placePending()
{
    if (PointHenkou != 1) return false;
    PointHenkou = 0;
    if (SelRow < 0 || SelRow >= count()) return false;
    // The selection follows the placed row, and so does the clerk's choice
    // of it.
    const bool chosen = grdSet->chosenRow() == SelRow + 1;
    SelRow = placeBackRow(table(), SelRow, NewPoint);
    if (chosen) {
        grdSet->setRow(SelRow + 1);
        grdSet->setChosenRow(SelRow + 1);
    }
    return true;
}

void BackTableForm::armDelete()
{
    const int r = grdSet->chosenRow();
    Command2->setEnabled(r >= 1 && r - 1 < count());
}

void BackTableForm::editBox_LostFocus(int gridCol)
{
    editBox(gridCol)->hide();
    // The limit taken moves its row: the grid shows the table as it is now.
    if (gridCol == 0 && EnterFlag == 0 && placePending()) Hyouji();
}

void BackTableForm::moveTo(int gridRow, int gridCol)
{
    // The focus loss the move itself raises places nothing more.
    EnterFlag = 1;
    grdSet->setRow(gridRow);
    grdSet->setCol(gridCol);
    grdSet_Click();
    EnterFlag = 0;
}

void BackTableForm::editBox_KeyDown(int gridCol, int keyCode)
{
    if (keyCode != 13 || SelRow < 0) return;
    if (gridCol < m_rates) {
        editBox_LostFocus(gridCol);
        if (SelRow >= 0) moveTo(SelRow + 1, gridCol + 1);
    } else if (SelRow < count() - 1) {
        editBox_LostFocus(gridCol);
        moveTo(SelRow + 2, 0);
    }
}

void BackTableForm::addBox_KeyDown(int box, int keyCode)
{
    if (keyCode != 13) return;
    if (box < m_rates)
        (box == 0 ? txtJK : txtJK2)->setFocus();
    else
        Command1_Click();
}

void BackTableForm::Command1_Click()
{
    if (!storeLoaded()) return;
    if (count() >= BackTable::Capacity) {
        MsgBox(QStringLiteral("この表には%1行まで登録できます。これ以上追加できません。").arg(BackTable::Capacity),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // A box holding no number of its field refuses the row (it says why).
    const std::optional<double> limit = txtJG->takeNumber();
    if (!limit) return;
    std::vector<float> rates;
    for (TextBox* b : {txtJK, txtJK2}) {
        if (!b) continue;
        const std::optional<double> r = b->takeNumber();
        if (!r) return;
        rates.push_back(static_cast<float>(*r));
    }
    const int chosen = grdSet->chosenRow();
    const int p = addBackRow(table(), *limit, rates);
    if (p >= 0 && SelRow >= p) ++SelRow;
    Hyouji();
    // The row the clerk chose stays his where the new one pushed it.
    if (p >= 0 && chosen >= 1 && chosen - 1 >= p) {
        grdSet->setRow(chosen + 1);
        grdSet->setChosenRow(chosen + 1);
    }
    txtJG->setFocus();
}

void BackTableForm::Command2_Click()
{
    const int r = grdSet->chosenRow() - 1;
    if (!storeLoaded() || r < 0 || r >= count()) return;
    removeBackRow(table(), r);
    SelRow = -1;
    grdSet->setChosenRow(-1);
    Command2->setEnabled(false);
    hideEditBoxes();
    Hyouji();
}

void BackTableForm::Check1_Click()
{
    flag() = static_cast<qint16>(Check1->Value());
}

void BackTableForm::Form_QueryUnload(bool& cancel)
{
    placePending();
    if (!saveQuestion()) cancel = true;
}
