/*
 * Runs the shared part of the two journal list windows: five filter lists, the list grid, a totals
 * grid and the print. A click on a filter stores its list position and starts a rebuild through
 * preHyouji, which calls the derived window's Hyouji and listRows. Built rows come in through
 * showRows, which keeps them for the grid, the print copy and the totals together, so that all
 * three show the same rebuild. While YomikomiTyu is 1 clicks only store positions; loadFilters
 * sets it and leaves it so, and the derived window has to change it before clicks rebuild.
 */
#include "JournalListForm.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "Fonts.h"
#include "JournalListPrint.h"
#include "JournalNames.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Printer.h"
#include "StoreChoice.h"
#include "Twips.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

bool journalStoreChosen()
{
    const auto& g = G();
    // The range is tested before storeUsable is asked, so that call gets only a position inside
    // both the loaded count and kTenpoMax.
    if (g.TenpoIdx < 0 || g.TenpoIdx >= std::min<int>(g.TenpoCount, kTenpoMax) || !storeUsable(g.TenpoIdx)) {
        MsgBox(noStoreChosenMessage(QStringLiteral("仕入仕訳票")), Msg::OKOnly | Msg::Exclamation);
        return false;
    }
    return true;
}

// Position 0 of the box is 全て, so list position p belongs to ty[p - 1], and item 3 reads
// TekiyouId[2]. Box and ty are emptied before the range test, so a false return leaves no choices
// of an earlier item behind.
bool fillSubAccountList(ComboBox* box, std::vector<qint32>& ty, int item)
{
    const auto& g = G();
    box->Clear();
    ty.clear();
    if (item <= 0 || item > std::min<int>(g.TekiyouCount, int(g.TekiyouId.size()))) return false;
    box->AddItem(QStringLiteral("全て"));
    for (int i : journalListSubAccounts(g.TekiyouId[size_t(item - 1)])) {
        box->AddItem(g.TyName[size_t(i)]);
        ty.push_back(i);
    }
    return true;
}

JournalListForm::JournalListForm(bool rangeList, QWidget* parent) : Form(parent), m_range(rangeList)
{
    setWindowTitle(QStringLiteral("月間支出一覧"));
    const char* labels[5] = {"どこへ", "どこから", "勘定科目", "補助科目", "種別"};
    Frame1 = new QGroupBox(this);
    for (int i = 0; i < 5; ++i) {
        QWidget* owner = i <= 1 ? static_cast<QWidget*>(Frame1) : this;
        Combo1[size_t(i)] = new ComboBox(owner);
        Combo1[size_t(i)]->setMinimumWidth(130);
        Label1[size_t(i)] = new QLabel(QString::fromUtf8(labels[i]), owner);
    }
    Option1[0] = new OptionButton(QStringLiteral("両方一致"), Frame1);
    Option1[1] = new OptionButton(QStringLiteral("どちらか一致"), Frame1);
    Grid1 = new FlexGrid(this);
    // Grid1 asks for its text cell by cell instead of storing it. Grid row 0 is the heading, so
    // grid row 1 is entry 0 of m_rows. Before the first showRows there are no rows and the text is
    // empty.
    Grid1->setTextSource(1, [this](int r, int c) { return m_rows ? m_rows->cell(size_t(r - 1), c) : QString(); });
    Grid2 = new FlexGrid(this);
    Grid2->setFixedHeight(60);
    Grid2->setDisplayOnly(true); // the totals line: no stop
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command3);
    Command4 = new QPushButton(QStringLiteral("再計算"), this);
    Command5 = new QPushButton(QStringLiteral("印刷"), this);

    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    bindArray(Option1, &OptionButton::onClick, [this](int i) { Option1_Click(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

// Call once per window: it installs the layouts of the window and of Frame1, and a Qt widget takes
// only one. Combo 1 (どこから) is placed left of combo 0 (どこへ), the reverse of their index order.
void JournalListForm::layOut(QGroupBox* periodFrame, QLayout* topRight)
{
    auto* frame1 = new QGridLayout(Frame1);
    frame1->addWidget(Label1[1], 0, 0);
    frame1->addWidget(Label1[0], 0, 1);
    frame1->addWidget(Combo1[1], 1, 0);
    frame1->addWidget(Combo1[0], 1, 1);
    frame1->addWidget(Option1[0], 0, 2);
    frame1->addWidget(Option1[1], 1, 2);
    auto labelled = [](QLabel* l, QWidget* w) {
        auto* v = new QVBoxLayout;
        v->addWidget(l);
        v->addWidget(w);
        return v;
    };
    auto* top = new QHBoxLayout;
    top->addLayout(labelled(Label1[4], Combo1[4]));
    top->addWidget(Frame1);
    top->addLayout(labelled(Label1[2], Combo1[2]));
    top->addLayout(labelled(Label1[3], Combo1[3]));
    top->addStretch();
    if (topRight) top->addLayout(topRight);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(periodFrame);
    bottom->addStretch();
    bottom->addWidget(Command5);
    bottom->addWidget(Command3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(Grid1, 1);
    all->addWidget(Grid2);
    all->addLayout(bottom);
    resize(960, 640);
}

QString JournalListForm::storeName() const { return journalStoreName(); }

// Needs a usable store, since TenpoIdx indexes TenpoId below without a further test. After a false
// return the window has been unloaded and the caller should go no further.
bool JournalListForm::loadFilters()
{
    if (!journalStoreChosen()) {
        Unload();
        return false;
    }
    const auto& g = G();
    FilterIdx.fill(0);
    FilterTy.clear();
    IttiMode = 0;
    // Set before the lists are touched, so that clicks raised by the selections below do not each
    // start a rebuild.
    YomikomiTyu = 1;
    for (ComboBox* c : Combo1) c->Clear();
    // List 3 is left out: its choices depend on the account item, and it stays empty while that is
    // 全て.
    for (int i : {0, 1, 2, 4}) Combo1[size_t(i)]->AddItem(QStringLiteral("全て"));
    for (const char* k : {"支払い", "入金", "銀行から出金", "銀行へ入金"}) Combo1[4]->AddItem(QString::fromUtf8(k));
    Aite = journalListCounterparts(g.TenpoId[size_t(g.TenpoIdx)], storeName());
    // Both counterpart lists take the same entries in the same order, so one Aite serves both:
    // position p is Aite[p - 1].
    for (const auto& a : Aite) {
        Combo1[0]->AddItem(a.name);
        Combo1[1]->AddItem(a.name);
    }
    for (int i = 0; i < std::clamp<int>(g.TekiyouCount, 0, int(g.TekiyouName.size())); ++i)
        Combo1[2]->AddItem(g.TekiyouName[size_t(i)]);
    for (int i : {0, 1, 2, 4}) Combo1[size_t(i)]->setListIndex(0);
    Option1[0]->setValue(true);
    IttiMode = 0;
    return true;
}

void JournalListForm::Form_Activate() { setBusy(false); }

// Turns list positions into IDs. Position 0 is 全て and leaves its condition unset, as does a
// position past its list. With FilterIdx[2] = 2 and FilterIdx[3] = 1, kamokuId is TekiyouId[1] and
// hojoId is TyId[FilterTy[0]]. A sub-account counts only together with a valid account item.
JournalListFilter JournalListForm::currentFilter() const
{
    const auto& g = G();
    JournalListFilter f;
    f.kind = FilterIdx[4];
    auto side = [this](int pos) -> std::optional<JournalSide> {
        if (pos <= 0 || pos > int(Aite.size())) return std::nullopt;
        return Aite[size_t(pos - 1)].side;
    };
    f.to = side(FilterIdx[0]);
    f.from = side(FilterIdx[1]);
    f.either = IttiMode == 1;
    const int item = FilterIdx[2];
    if (item > 0 && item <= std::min<int>(g.TekiyouCount, int(g.TekiyouId.size()))) {
        f.kamokuId = g.TekiyouId[size_t(item - 1)];
        const int sub = FilterIdx[3];
        if (sub > 0 && sub <= int(FilterTy.size())) f.hojoId = g.TyId[size_t(FilterTy[size_t(sub - 1)])];
    }
    return f;
}

void JournalListForm::preHyouji()
{
    Hyouji();
    listRows();
}

// Grid1 is cut back to its heading row, and Grid2 gets a heading and one totals row. Both have
// nine columns, so that each total can stand under the list column it sums.
void JournalListForm::layoutGrids()
{
    const QStringList heads = journalListHeads(m_range);
    for (FlexGrid* g : {Grid1, Grid2}) {
        g->setVisible(false);
        g->setRedraw(false);
        g->setRows(g == Grid1 ? 1 : 2);
        g->setCols(9);
        g->setFixedRows(1);
        g->setFixedCols(g == Grid1 ? 1 : 0);
        for (int c = 0; c < 9; ++c) {
            g->setColWidth(c, c == 0 ? 1000 : 1500);
            g->setColAlignment(c, FlexAlign::RightCenter);
        }
        g->setRedraw(true);
    }
    for (int c = 0; c < 9; ++c) Grid1->setTextMatrix(0, c, heads[c]);
    Grid1->setCol(0);
    Grid2->setTextMatrix(1, 0, QStringLiteral("合計"));
    Grid2->setTextMatrix(0, 1, QStringLiteral("税抜き額合計"));
    Grid2->setTextMatrix(0, 3, QStringLiteral("消費税合計"));
    Grid2->setTextMatrix(0, 5, QStringLiteral("金額合計"));
}

// Moves the rows out of the builder, so b.rows must not be read afterwards. The rows are held as
// shared const data: a later rebuild points m_rows at a new set and leaves the old one unchanged
// for whatever still holds it.
void JournalListForm::showRows(JournalListBuilder& b)
{
    m_rows = std::make_shared<const JournalListRows>(std::move(b.rows));
    InsatuText = JournalListPrintCopy(m_rows);
    RetuGoukei = b.RetuGoukei;
    Grid1->setRedraw(false);
    // m_rows is already replaced here, because the grid's text source reads it as soon as the new
    // rows are drawn.
    Grid1->setRows(1 + int(m_rows->size()));
    // Makes the last entry the current row; with no entries only the heading row exists and the
    // current row is left alone.
    if (Grid1->Rows() > 1) Grid1->setRow(Grid1->Rows() - 1);
    Grid1->setRedraw(true);
    Grid1->setVisible(true);
    m_heading = printHeading();
    goukei();
    // Comes after goukei, since the totals just written are among the texts measured.
    fitColumns();
}

void JournalListForm::fitColumns()
{
    const QStringList heads = journalListHeads(m_range);
    for (int c = 0; c < 9; ++c) {
        QStringList texts{heads[c], Grid2->TextMatrix(0, c), Grid2->TextMatrix(1, c)};
        if (m_rows) texts << m_rows->widestCandidates(c);
        // Starts from the design width and only grows: if the widest text of column 3 needs 1800
        // twips, both grids get 1800, otherwise 1500. Equal widths keep the totals under their
        // columns.
        int twips = c == 0 ? 1000 : 1500;
        for (const QString& t : texts)
            if (!t.isEmpty()) twips = std::max(twips, Grid1->colWidthFor(t));
        for (FlexGrid* g : {Grid1, Grid2}) g->setColWidth(c, twips);
    }
    // Brings both grids back to their first scrolling column: 1 in Grid1, whose date column is
    // fixed, and 0 in Grid2.
    for (FlexGrid* g : {Grid1, Grid2}) g->setLeftCol(g->FixedCols());
}

// The index into RetuGoukei is also the column number, so the sums go to columns 1, 3 and 5 under
// the headings layoutGrids wrote there.
void JournalListForm::goukei()
{
    Grid2->setRow(1);
    Grid2->setTextMatrix(1, 1, journalListMoney(RetuGoukei[1]));
    Grid2->setTextMatrix(1, 3, journalListMoney(RetuGoukei[3]));
    Grid2->setTextMatrix(1, 5, journalListMoney(RetuGoukei[5]));
    Grid2->setCol(5);
    Grid2->setVisible(true);
}

void JournalListForm::Combo1_Click(int Index)
{
    // A list without a selection reports a negative index, which is stored as 0 and so counts as
    // 全て.
    FilterIdx[size_t(Index)] = qint16(std::max(0, Combo1[size_t(Index)]->ListIndex()));
    if (Index == 2) {
        // The old position pointed into the previous item's FilterTy, so it is dropped even when
        // the new item offers no sub-account list.
        FilterIdx[3] = 0;
        if (fillSubAccountList(Combo1[3], FilterTy, FilterIdx[2])) {
            // The sub-account list starts on 全て; the list is rebuilt once, below.
            ++m_inSubReset;
            Combo1[3]->setListIndex(0);
            --m_inSubReset;
        }
    }
    if (YomikomiTyu != 1 && m_inSubReset == 0) preHyouji();
}

void JournalListForm::Option1_Click(int Index)
{
    // 0 asks for both sides to match, 1 for either; currentFilter tests for 1.
    IttiMode = qint16(Index);
    if (YomikomiTyu != 1) preHyouji();
}

void JournalListForm::Command3_Click() { Unload(); }
void JournalListForm::Command4_Click() { preHyouji(); }

void JournalListForm::Command5_Click()
{
    // The smaller of the print copy and the grid's data rows: 41 grid rows with the heading give
    // at most 40. The max keeps a grid with no rows from giving -1, which would become a huge
    // size_t.
    const size_t count = std::min(InsatuText.size(), size_t(std::max(0, Grid1->Rows() - 1)));
    if (!somethingToOutput(count > 0, {QStringLiteral("この条件に合う仕訳がない"), QStringLiteral("印刷"),
                                       QStringLiteral("仕訳一覧"), QString()}))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    JournalListPrintJob job;
    // Heading, rows and totals are those kept by the last showRows, not read anew from the
    // controls.
    job.heading = m_heading;
    job.rows = InsatuText;
    job.count = count;
    job.totalZeinuki = RetuGoukei[1];
    job.totalZei = RetuGoukei[3];
    job.totalGaku = RetuGoukei[5];
    job.left = m_printLeft;
    job.dateX = m_printDateX;
    runPrint(*p, [&](Printer& pr) { printJournalList(pr, job); });
}
