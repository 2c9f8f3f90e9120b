#include "frmNippou2.h"

#include "Busy.h"
#include "CellEditor.h"
#include "CommonDialog.h"
#include "DefaultLists.h"
#include "FlexGridColor.h"
#include "GridTab.h"
#include "Lookups.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "NippouSiwake.h"
#include "SalesMonth.h"
#include "Paths.h"
#include "Printer.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "StoreChoice.h"
#include "StoreFolders.h"
#include "StoreOpen.h"
#include "TabChain.h"
#include "Twips.h"
#include "frmNippouRules.h"
#include "frmSiire.h"
#include "frmiin3.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QScrollArea>
#include <QVBoxLayout>
#include <tuple>

namespace {

constexpr int kMaxLines = kDayListMax;           // positions 0..50
constexpr std::array<int, 4> kDeleteGrid{2, 0, 1, 3}; // Command2 index -> grid

const QString kFullGrid = QStringLiteral("1日に入力できるのは51行までです。");
const QString kOpenTheJournal = QStringLiteral("「伝票入力」（メイン画面では「仕入れ仕訳票」）で");

// The days whose lines were not booked because the journal month cannot be
// read: they wait for the next save of the month, or the journal's import.
// The day shown alone is "この日"; nothing when no day waits.
QString journalUnreadNote(int y, int m, int shownDay, const std::vector<int>& days)
{
    if (days.empty()) return QString();
    const bool shownAlone = days.size() == 1 && days.front() == shownDay;
    QStringList named;
    for (int d : days) named << plainDateCaption(y, m, d);
    return QStringLiteral("仕訳のファイルが読めないため、%1の仕訳は作成されませんでした。\r"
                          "仕訳のファイルが読めるようになれば、次にこの月の日報を保存するときに作成されます。"
                          "すぐに作成するには、%2%3を開いて「日報会計の吸収」を押してください。")
        .arg(shownAlone ? QStringLiteral("この日") : named.join(QStringLiteral("、")), kOpenTheJournal,
             shownAlone ? QStringLiteral("この日") : QStringLiteral("それぞれの日"));
}

// The days (day, lines) whose journal day had no room for all their lines:
// they wait as the days above.
QString journalFullNote(int y, int m, const std::vector<std::pair<int, int>>& days)
{
    QStringList told;
    for (const auto& [d, lines] : days) {
        const QString day = plainDateCaption(y, m, d);
        told << QStringLiteral("%1の仕入仕訳票は1日%2件の伝票で一杯のため、日報の仕訳%3件は作成されませんでした。"
                               "伝票を減らせば、次にこの月の日報を保存するとき、または%4%1を開いて"
                               "「日報会計の吸収」を押したときに作成されます。")
                    .arg(day)
                    .arg(kSiwakeMax)
                    .arg(lines)
                    .arg(kOpenTheJournal);
    }
    return told.join(QStringLiteral("\r"));
}

qint32 yellow() { return rgbColor(255, 255, 0); }

// The font of the boxes' display labels.
QFont boxFont()
{
    QFont mono(QStringLiteral("Courier New"));
    mono.setStyleHint(QFont::Monospace);
    return mono;
}

} // namespace

frmNippou2::frmNippou2(QWidget* parent)
    : Form(parent), ZengetuData(std::make_unique<Arr<NippouDay, 31>>()),
      SavedData(std::make_unique<Arr<NippouDay, 31>>())
{
    setWindowTitle(QStringLiteral("日報"));
    buildLayout();
    boxes.onBoxChanged = [this](int i) { boxChanged(i); };
    enableStore(false);
}

frmNippou2::~frmNippou2() = default;

// ---- layout

// The window's groups of boxes top to bottom, the buttons under them, then
// the grids' editors and the events. Widgets are created in this order,
// which is also their tab order.
void frmNippou2::buildLayout()
{
    auto* content = new QWidget;
    auto* top = new QVBoxLayout(content);
    buildHead(content, top);

    auto* frames = new QGridLayout;
    top->addLayout(frames);
    buildPayoutGroup(content, frames);
    buildSalesGroup(content, frames);
    buildSummaryGroup(content, frames);
    buildBalanceGroup(content, frames);

    layOutWindow(content);
    buildGridEditors();
    wireEvents();
}

// Store, weather, manager and date.
void frmNippou2::buildHead(QWidget* content, QVBoxLayout* top)
{
    auto* head = new QHBoxLayout;
    for (size_t i = 0; i < 3; ++i) Combo1[i] = new ComboBox(content);
    Combo1[0]->setMinimumWidth(160);
    txy = new TextBox(content);
    VSy = new SpinBar(content);
    txm = new TextBox(content);
    VSm = new SpinBar(content);
    txd = new TextBox(content);
    VSd = new SpinBar(content);
    Label6 = new QLabel(content);
    date = new DateChoice(txy, VSy, txm, VSm, txd, VSd, Label6, this);
    date->setChoosesView();
    for (TextBox* b : {txy, txm, txd}) {
        b->setFixedWidth(b == txy ? 52 : 34);
        b->setAlignment(Qt::AlignRight);
    }
    for (SpinBar* s : {VSy, VSm, VSd}) s->setFixedSize(16, 24);
    auto addHead = [&](const QString& caption, QWidget* w, QWidget* w2 = nullptr) {
        head->addWidget(new QLabel(caption, content));
        head->addWidget(w);
        if (w2) head->addWidget(w2);
    };
    addHead(QStringLiteral("店名"), Combo1[0]);
    addHead(QStringLiteral("天気"), Combo1[1]);
    addHead(QStringLiteral("担当"), Combo1[2]);
    head->addSpacing(12);
    head->addWidget(txy);
    head->addWidget(VSy);
    head->addWidget(new QLabel(QStringLiteral("年"), content));
    head->addWidget(txm);
    head->addWidget(VSm);
    head->addWidget(new QLabel(QStringLiteral("月"), content));
    head->addWidget(txd);
    head->addWidget(VSd);
    head->addWidget(new QLabel(QStringLiteral("日"), content));
    head->addWidget(Label6);
    head->addWidget(new QLabel(QStringLiteral("曜日"), content));
    head->addStretch();
    top->addLayout(head);
}

// Box i: a display label with its text field over it.
QWidget* frmNippou2::buildBoxCell(int i, QWidget* parent)
{
    auto* cell = new QWidget(parent);
    cell->setFixedSize(84, 22);
    txt[size_t(i)] = new TextBox(cell);
    txt[size_t(i)]->setGeometry(0, 0, 84, 22);
    txt[size_t(i)]->setNumberField(nippouBoxField(i)); // a double of the day record, taken at Enter or on leaving
    txt[size_t(i)]->setAlignment(Qt::AlignRight);
    txt[size_t(i)]->setFitText(true);
    if (i != 23) {
        Label10[size_t(i)] = new Label(QString(), cell);
        Label10[size_t(i)]->setGeometry(0, 0, 84, 22);
        Label10[size_t(i)]->setFont(boxFont());
        Label10[size_t(i)]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Label10[size_t(i)]->setFrameShape(QFrame::Panel);
        Label10[size_t(i)]->setFrameShadow(QFrame::Sunken);
        Label10[size_t(i)]->setFitText(true);
        txt[size_t(i)]->raise();
        txt[size_t(i)]->hide();
    }
    return cell;
}

// Box i with its caption (and mark) in row `row` of a group, from column `col`.
void frmNippou2::addBox(QGridLayout* l, int row, int col, int i, const QString& caption, const QString& mark)
{
    QWidget* parent = l->parentWidget();
    auto* cap = new QLabel(caption, parent);
    l->addWidget(cap, row, col);
    l->addWidget(buildBoxCell(i, parent), row, col + 1);
    if (!mark.isEmpty()) l->addWidget(new QLabel(mark, parent), row, col + 2);
    if (i == 17 || i == 20) { // kept, never shown
        cap->hide();
        txt[size_t(i)]->parentWidget()->hide();
    }
}

// A grid as wide as its columns (widths in twips) and a scroll bar; a column
// grows to its figures.
FlexGrid* frmNippou2::buildEntryGrid(QWidget* parent, int twips)
{
    auto* g = new FlexGrid(parent);
    g->setAutoFit(true);
    g->setMinimumHeight(130);
    g->setMinimumWidth(twipsToPixelsX(twips + 400));
    return g;
}

// The 削除 button Command2(idx).
QPushButton* frmNippou2::buildDeleteButton(size_t idx, QWidget* parent)
{
    Command2[idx] = new QPushButton(QStringLiteral("削除"), parent);
    return Command2[idx];
}

// 出金: the payouts' grid and the payout totals.
void frmNippou2::buildPayoutGroup(QWidget* content, QGridLayout* frames)
{
    auto* fOut = new QGroupBox(QStringLiteral("出金"), content);
    auto* lOut = new QGridLayout(fOut);
    lOut->addWidget(new QLabel(QStringLiteral("買出し等"), fOut), 0, 0);
    lOut->addWidget(buildDeleteButton(1, fOut), 0, 1);
    Grid2 = buildEntryGrid(fOut, 3100);
    lOut->addWidget(Grid2, 1, 0, 6, 2);
    addBox(lOut, 1, 2, 0, QStringLiteral("買出し等小計"));
    addBox(lOut, 2, 2, 1, QStringLiteral("日払合計"));
    addBox(lOut, 3, 2, 24, QStringLiteral("体験入店費"));
    addBox(lOut, 4, 2, 2, QStringLiteral("その他1"));
    addBox(lOut, 5, 2, 3, QStringLiteral("その他2"));
    addBox(lOut, 6, 2, 4, QStringLiteral("合計"));
    frames->addWidget(fOut, 0, 0);
}

// 売上: the takings and the credit sales' grid.
void frmNippou2::buildSalesGroup(QWidget* content, QGridLayout* frames)
{
    auto* fSales = new QGroupBox(QStringLiteral("売上"), content);
    auto* lSales = new QGridLayout(fSales);
    addBox(lSales, 0, 0, 5, QStringLiteral("現金売上"));
    addBox(lSales, 1, 0, 6, QStringLiteral("カード売上"));
    addBox(lSales, 2, 0, 37, QStringLiteral("売掛金合計"));
    addBox(lSales, 3, 0, 7, QStringLiteral("総売上"), QStringLiteral("⑯"));
    lSales->addWidget(new QLabel(QStringLiteral("売掛金"), fSales), 0, 3);
    lSales->addWidget(buildDeleteButton(3, fSales), 0, 4);
    Grid5 = buildEntryGrid(fSales, 2300);
    lSales->addWidget(Grid5, 1, 3, 4, 2);
    Command3 = new QPushButton(QStringLiteral("売掛用お客様登録"), fSales);
    lSales->addWidget(Command3, 4, 0, 1, 2);
    lSales->addWidget(new QLabel(QStringLiteral("売掛金の補助科目としてお客様を登録します"), fSales), 5, 0, 1, 5);
    frames->addWidget(fSales, 0, 1);
}

// 集計: visitors, hours, cast cost and the month's running figures.
void frmNippou2::buildSummaryGroup(QWidget* content, QGridLayout* frames)
{
    auto* fSum = new QGroupBox(QStringLiteral("集計"), content);
    auto* lSum = new QGridLayout(fSum);
    addBox(lSum, 0, 0, 12, QStringLiteral("総客数"), QStringLiteral("組"));
    addBox(lSum, 1, 0, 13, QString(), QStringLiteral("名様 ⑰"));
    addBox(lSum, 2, 0, 14, QStringLiteral("フリー来客数"), QStringLiteral("名様"));
    addBox(lSum, 3, 0, 15, QStringLiteral("客単価"), QStringLiteral("⑯÷⑰"));
    addBox(lSum, 4, 0, 16, QStringLiteral("組単価"));
    addBox(lSum, 5, 0, 17, QStringLiteral("キャスト数"));
    addBox(lSum, 6, 0, 23, QStringLiteral("総出勤時間数"), QStringLiteral("⑬"));
    addBox(lSum, 0, 3, 18, QStringLiteral("キャスト費"), QStringLiteral("⑬×⑭"));
    addBox(lSum, 1, 3, 19, QStringLiteral("一人1時間あたり売上"));
    addBox(lSum, 2, 3, 20, QStringLiteral("構成比"));
    addBox(lSum, 3, 3, 21, QStringLiteral("仮想粗利"));
    addBox(lSum, 4, 3, 22, QStringLiteral("累計総売上"));
    lSum->addWidget(new QLabel(QStringLiteral("累計仮想粗利"), fSum), 5, 3);
    lblRuikei = new Label(QString(), fSum);
    lblRuikei->setFont(boxFont());
    lblRuikei->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblRuikei->setFitText(true);
    lSum->addWidget(lblRuikei, 5, 4);
    Label11 = new QLabel(QStringLiteral("累計クレジット"), fSum);
    lSum->addWidget(Label11, 7, 0, 1, 4);
    lblCred = new Label(QString(), fSum);
    lblCred->setFont(boxFont());
    lblCred->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblCred->setFitText(true);
    lSum->addWidget(lblCred, 7, 4);
    Text1 = new TextBox(fSum);
    Text2 = new TextBox(fSum);
    for (TextBox* t : {Text1, Text2}) {
        t->setNumberField(kMoneyField); // doubles of the month file
        t->setAlignment(Qt::AlignRight);
        t->setFixedWidth(96);
        t->setFitText(true);
    }
    lSum->addWidget(new QLabel(QStringLiteral("今月の月間固定費"), fSum), 8, 0);
    lSum->addWidget(Text1, 8, 1);
    lSum->addWidget(new QLabel(QStringLiteral("今月の平均時給"), fSum), 8, 3);
    lSum->addWidget(Text2, 8, 4);
    lSum->addWidget(new QLabel(QStringLiteral("⑭"), fSum), 8, 5);
    lSum->addWidget(new QLabel(QStringLiteral("仮想粗利=総売上-(月刊固定費/30＋キャスト費）"), fSum), 9, 0, 1, 6);
    frames->addWidget(fSum, 0, 2);
}

// 収支: the store's reserve, the register, the cash on hand and the
// after-closing movements, with the bank grids.
void frmNippou2::buildBalanceGroup(QWidget* content, QGridLayout* frames)
{
    auto* fBal = new QGroupBox(QStringLiteral("収支"), content);
    auto* lBal = new QGridLayout(fBal);
    auto* fRes = new QGroupBox(QStringLiteral("店舗保留金"), fBal);
    auto* lRes = new QGridLayout(fRes);
    addBox(lRes, 0, 0, 25, QStringLiteral("前日残現金"), QStringLiteral("①"));
    addBox(lRes, 1, 0, 34, QStringLiteral("銀行引出し合計"), QStringLiteral("②"));
    addBox(lRes, 2, 0, 36, QStringLiteral("本部から入金"), QStringLiteral("③"));
    addBox(lRes, 3, 0, 35, QStringLiteral("その他から入金"), QStringLiteral("④"));
    addBox(lRes, 4, 0, 38, QStringLiteral("売掛金入金"), QStringLiteral("⑤"));
    addBox(lRes, 5, 0, 26, QStringLiteral("レジ補充"), QStringLiteral("⑥"));
    addBox(lRes, 6, 0, 27, QStringLiteral("残高"), QStringLiteral("⑦"));
    lRes->addWidget(new QLabel(QStringLiteral("①+②+③+④+⑤-⑥"), fRes), 7, 1, 1, 2);
    lRes->addWidget(new QLabel(QStringLiteral("銀行から引出し"), fRes), 0, 3);
    lRes->addWidget(buildDeleteButton(0, fRes), 0, 4);
    Grid4 = buildEntryGrid(fRes, 5560);
    lRes->addWidget(Grid4, 1, 3, 7, 2);
    lBal->addWidget(fRes, 0, 0, 1, 3);

    auto* fReg = new QGroupBox(QStringLiteral("レジ現金"), fBal);
    auto* lReg = new QGridLayout(fReg);
    addBox(lReg, 0, 0, 8, QStringLiteral("スタート金"));
    addBox(lReg, 1, 0, 9, QStringLiteral("現金売上"));
    addBox(lReg, 2, 0, 11, QStringLiteral("レジ最終現金"), QStringLiteral("⑧"));
    lBal->addWidget(fReg, 1, 0, Qt::AlignTop);

    auto* fMid = new QWidget(fBal);
    auto* lMid = new QGridLayout(fMid);
    addBox(lMid, 0, 0, 10, QStringLiteral("出金合計"), QStringLiteral("⑨"));
    addBox(lMid, 1, 0, 31, QStringLiteral("実在現金合計"), QStringLiteral("⑩"));
    lMid->addWidget(new QLabel(QStringLiteral("⑦+⑧-⑨"), fMid), 2, 1);
    addBox(lMid, 3, 0, 28, QStringLiteral("最終残高"));
    lMid->addWidget(new QLabel(QStringLiteral("⑩-⑪"), fMid), 4, 1);
    lBal->addWidget(fMid, 1, 1, Qt::AlignTop);

    auto* fAfter = new QGroupBox(QStringLiteral("閉店後処理"), fBal);
    auto* lAfter = new QGridLayout(fAfter);
    addBox(lAfter, 0, 0, 29, QStringLiteral("本部へ入金"));
    addBox(lAfter, 1, 0, 30, QStringLiteral("その他へ出金"));
    addBox(lAfter, 2, 0, 32, QStringLiteral("銀行入金合計"));
    addBox(lAfter, 3, 0, 33, QStringLiteral("閉店後出金合計"), QStringLiteral("⑪"));
    lAfter->addWidget(new QLabel(QStringLiteral("銀行へ入金"), fAfter), 4, 0);
    lAfter->addWidget(buildDeleteButton(2, fAfter), 4, 1);
    Grid3 = buildEntryGrid(fAfter, 5560);
    lAfter->addWidget(Grid3, 5, 0, 1, 3);
    lBal->addWidget(fAfter, 1, 2);
    frames->addWidget(fBal, 1, 0, 1, 3);
}

// The buttons below the scrolled boxes, always in view, and the scroll area.
void frmNippou2::layOutWindow(QWidget* content)
{
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(6, 4, 6, 6);
    Command6 = new QPushButton(QStringLiteral("日払い金データ吸収"), this);
    Command4 = new QPushButton(QStringLiteral("伝票入力"), this);
    Command5 = new QPushButton(QStringLiteral("日報印刷"), this);
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    buttons->addWidget(Command6);
    buttons->addStretch();
    buttons->addWidget(Command4);
    buttons->addWidget(Command5);
    buttons->addWidget(Command1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidget(content);
    scroll->setWidgetResizable(true);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    outer->addWidget(scroll, 1);
    outer->addLayout(buttons);
    setMinimumSize(640, 480);
    resize(1340, 720);
}

// Grids and their editors (children of the grid, laid over a cell).
void frmNippou2::buildGridEditors()
{
    m_grid = {Grid2, Grid3, Grid4, Grid5};
    Combo2 = new ComboBox(Grid2);
    Combo3 = new ComboBox(Grid3);
    Combo4 = new ComboBox(Grid4);
    Combo5 = new ComboBox(Grid5);
    Text25 = new TextBox(Grid2);
    Text26 = new TextBox(Grid3);
    Text3 = new TextBox(Grid4);
    Text4 = new TextBox(Grid5);
    Check1 = new CheckBox(QString(), Grid2);
    m_picker = {Combo2, Combo3, Combo4, Combo5};
    m_amount = {Text25, Text26, Text3, Text4};
    for (size_t g = 0; g < 4; ++g) {
        m_amount[g]->setNumberField(kJournalYenField); // a line's amount, booked into the journal
        m_amount[g]->hide();
        m_picker[g]->hide();
        const int gi = int(g);
        m_grid[g]->setShowsChosenRow(true); // its 削除 takes the line shown
        m_grid[g]->onClick = [this, gi] { gridClick(gi); };
        m_grid[g]->onScroll = [this] { kesi(); };
        m_picker[g]->onClick = [this, gi] { pickerClick(gi); };
        m_amount[g]->onChange = [this, gi] { amountChange(gi); };
    }
    Check1->hide();
    Check1->onClick = [this] { Check1_Click(); };
    // Tab, Shift+Tab, Up and Down walk a grid's cells by the grid rule
    // (GridTab.h), Tab and Shift+Tab on out of the grid past its ends; Enter
    // walks on as Tab does (the next cell of the row, then the next row),
    // never leaving the grid. Space on the payout grid's 非課税 ticks it.
    for (size_t g = 0; g < 4; ++g) {
        const int gi = int(g);
        GridCells cells([this, gi](int r, int c) { return editableCell(gi, r, c); },
                        [this, gi](int, int) { gridClick(gi); });
        if (g == 0) cells.tick = [](int, int c) { return c == 2; };
        useGridRule(m_grid[g], std::move(cells));
        m_picker[g]->onKeyDown = [this, gi](int k) {
            if (k == 13) openNextCell(m_picker[size_t(gi)]);
        };
        m_amount[g]->onKeyDown = [this, gi](int k) {
            if (k == 13) openNextCell(m_amount[size_t(gi)]);
        };
    }
}

// The events of the head, the boxes, the month values and the buttons.
void frmNippou2::wireEvents()
{
    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    for (int i = 0; i < 39; ++i) {
        TextBox* t = txt[size_t(i)];
        t->onChange = [this, i] {
            if (!m_syncing) typedBox(i);
        };
        t->onLostFocus = [this, i] { txt_LostFocus(i); };
        t->onKeyDown = [this, i](int k) { txt_KeyDown(i, k); };
        t->onClick = [this] { kesi(); };
        if (Label10[size_t(i)]) {
            Label10[size_t(i)]->onClick = [this, i] { Label10_Click(i); };
            // Tab reaches the box in its place on the screen.
            tabOpensBox(Label10[size_t(i)], t, [this, i] { Label10_Click(i); });
        }
    }
    Text1->onChange = [this] {
        if (!m_syncing) typedMonthValue(Text1, true);
    };
    Text2->onChange = [this] {
        if (!m_syncing) typedMonthValue(Text2, false);
    };
    for (TextBox* t : {Text1, Text2}) t->onClick = [this] { kesi(); };
    lblCred->onClick = [this] { kesi(); };
    lblRuikei->onClick = [this] { kesi(); };
    date->onChanging = [this](const YMD& to) { return dateChanging(to); };
    date->onDateChanged = [this] { dateChanged(); };
    for (size_t i = 0; i < 4; ++i)
        connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(int(i)); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

// The entry grids with their headings and one empty entry row.
void frmNippou2::Hyouji()
{
    struct Col {
        const char* heading;
        int width;
    };
    const std::vector<std::vector<Col>> cols = {
        {{"仕入先", 1300}, {"金額", 1000}, {"非課税", 800}},
        {{"銀行名", 4560}, {"金額", 1000}},
        {{"銀行名", 4560}, {"金額", 1000}},
        {{"お客様名", 1300}, {"金額", 1000}},
    };
    for (size_t g = 0; g < 4; ++g) {
        FlexGrid* grid = m_grid[g];
        grid->setCols(int(cols[g].size()));
        grid->setRows(2);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        for (size_t c = 0; c < cols[g].size(); ++c) {
            grid->setTextMatrix(0, int(c), QString::fromUtf8(cols[g][c].heading));
            grid->setColWidth(int(c), cols[g][c].width);
        }
    }
    Grid2->setCellFontSizeAt(0, 2, 8);
    Grid2->setCellBackColorAt(1, 2, yellow());
}

void frmNippou2::enableStore(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(txy), static_cast<QWidget*>(VSy), static_cast<QWidget*>(txm),
                       static_cast<QWidget*>(VSm), static_cast<QWidget*>(txd), static_cast<QWidget*>(VSd),
                       static_cast<QWidget*>(Combo1[1]), static_cast<QWidget*>(Combo1[2]),
                       static_cast<QWidget*>(Text1), static_cast<QWidget*>(Text2),
                       static_cast<QWidget*>(Command3), static_cast<QWidget*>(Command4),
                       static_cast<QWidget*>(Command5), static_cast<QWidget*>(Command6)})
        w->setEnabled(on);
    for (FlexGrid* g : m_grid) g->setEnabled(on);
    for (QPushButton* b : Command2) b->setEnabled(on);
    for (TextBox* t : txt) t->parentWidget()->setEnabled(on);
}

// ---- lifecycle

void frmNippou2::Form_Load()
{
    auto& g = G();
    Hyouji();
    // Root lists; a list that cannot be read stays empty.
    const std::pair<const char*, ReadStatus (*)(const QString&)> readers[] = {
        {"misena.dat", yomiMisena}, {"kanri.dat", yomiKanri}, {"siire.dat", yomiSiire}, {"kouza.dat", yomiKouza}};
    void (*clears[])() = {clearMisena, clearKanri, clearSiire, clearKouza};
    for (size_t i = 0; i < 4; ++i) {
        if (readers[i].second(rootFile(QString::fromLatin1(readers[i].first))) == ReadStatus::Damaged) clears[i]();
    }
    // Account items and sub-accounts: the defaults of a missing file, none
    // over a damaged one (its copy was kept and the user told).
    if (yomiTekiyou(rootFile(QStringLiteral("tekiyou.dat"))) == ReadStatus::Damaged) clearTekiyou();
    if (yomiTy(rootFile(QStringLiteral("ty.dat"))) == ReadStatus::Damaged) clearTy();
    makeDefaultLists();

    fillStoreBox(Combo1[0]);
    for (int i = 0; i < qBound(0, int(g.KanriCount), kKanriMax); ++i) Combo1[2]->AddItem(g.KanriName[size_t(i)]);
    for (const QString& w : attendance::weatherWords()) Combo1[1]->AddItem(w);

    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    g.SelDay = g.TodayD;
    HyoujiYear = g.SelYear;
    HyoujiMonth = g.SelMonth;
    HyoujiDay = g.SelDay;
    LoadFlag = 1;
    g.YomiYear = 0;
    g.YomiMonth = 0;
    date->setDate(g.SelYear, g.SelMonth, g.SelDay);
    choosePreferredStore(Combo1[0]);
    fillPickers();
    LoadFlag = 0;
}

void frmNippou2::Form_Activate()
{
    auto& g = G();
    if (storeShown()) {
        g.SelYear = HyoujiYear;
        g.SelMonth = HyoujiMonth;
        g.SelDay = HyoujiDay;
    }
    setBusy(false);
}

void frmNippou2::Form_QueryUnload(bool& cancel)
{
    if (!kesi()) CancelFlag = 1;
    else kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        cancel = true;
    }
}

// ---- store

bool frmNippou2::storeUsable(int idx) const
{
    const auto& g = G();
    if (idx < 0 || idx >= g.TenpoCount || idx >= kTenpoMax) return false;
    return storeFolder(idx).has_value();
}

void frmNippou2::Combo1_Click(int Index)
{
    const bool taken = kesi();
    if (Index != 0) {
        const int i = Combo1[size_t(Index)]->ListIndex();
        if (i < 0) return;
        if (Index == 1) sales.tenki = i;
        else if (i < kKanriMax) sales.tantou = G().KanriId[size_t(i)];
        return;
    }
    if (m_restoringStore) return;
    const int r = Combo1[0]->ListIndex();
    if (r < 0 || r == m_store) return;
    auto putBack = [this] {
        m_restoringStore = 1;
        Combo1[0]->setListIndex(m_store);
        m_restoringStore = 0;
    };
    // A store without a folder of its own counts as none; a figure refused
    // keeps the day shown.
    if (!taken || !storeUsable(r)) {
        putBack();
        return;
    }
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        putBack();
        return;
    }
    auto& g = G();
    g.YusenTenpo = r;
    m_store = r;
    m_folder = storeFolder(r);
    selTenpo();
    g.YomiYear = 0;
    g.YomiMonth = 0;
    enableStore(true);
    hyouji2();
}

void frmNippou2::selTenpo()
{
    auto& g = G();
    g.TenpoIdx = m_store;
    openStore(m_store, {.closingDays = true, .roster = true});
}

// ---- date

bool frmNippou2::dateChanging(const YMD& to)
{
    if (!storeShown() || LoadFlag == 1) return false;
    if (!inYearRange(to.y)) return false;
    if (!kesi()) return false; // a figure refused: the day stays, the clerk in its box
    return askBeforeMonthChange(to, G().SelYear, G().SelMonth, CancelFlag, [this] { kakunin(); });
}

void frmNippou2::dateChanged()
{
    if (LoadFlag == 1 || !storeShown()) return;
    // The day left into the month, compared once as it is left. A month held
    // as read, nothing changed in it: the day shown next, as the report shows
    // it (its boxes never entered with their defaults), is what the file
    // holds too.
    preHozon();
    auto& g = G();
    m_parts.leave(g.SelDay);
    const bool untouched = !changed();
    g.SelYear = qint16(date->year());
    g.SelMonth = qint16(date->month());
    g.SelDay = qint16(date->day());
    HyoujiYear = g.SelYear;
    HyoujiMonth = g.SelMonth;
    HyoujiDay = g.SelDay;
    hyouji2(untouched);
}

// ---- showing

void frmNippou2::hyouji2(bool keepShown)
{
    auto& g = G();
    std::tie(ZengetuYear, ZengetuMonth) = zenMonth(g.SelYear, g.SelMonth);
    const QString name = g.TenpoName[size_t(m_store)];
    setWindowTitle(name + QStringLiteral("業務日報　　") + dateCaption(g.SelYear, g.SelMonth, g.SelDay));
    HyoujiTenpo = name;
    const bool read = g.YomiYear != g.SelYear || g.YomiMonth != g.SelMonth;
    if (read) loadMonth();
    g.YomiYear = g.SelYear;
    g.YomiMonth = g.SelMonth;
    // The month as read, its values and the day shown as the report shows
    // them: what its file holds. The day shown, and the month values, are
    // what the clerk changes.
    if (read) {
        m_parts.keepAsRead();
        m_followed.clear();
        m_parts.show(0);
    }
    // What the day shown takes from its attendance (its hours and what
    // follows from them), and the balance carried into it where that moved
    // since the report wrote it there (the month before corrected), are a
    // change the save question asks about, and reach the other days as a
    // typed figure does.
    const bool takes = NippouBoxes::takesFromAttendance(shownDay(), rosterIds) ||
                       carriedInMoved(shownDay(), carriedIntoShownDay());
    const bool keep = (read || keepShown) && !takes;
    m_followed.beforeShowing(g.SelDay, shownDay(), [&] { m_parts.show(g.SelDay, keep); });
    hyouji3();
    if (keep) m_parts.keep();
    if (takes) followOtherDays();
    setBusy(false);
}

void frmNippou2::loadMonth()
{
    auto& g = G();
    readPayMonth(m_folder, g.SelYear, g.SelMonth, *ZengetuData, false);
    *SavedData = g.NippouData;
    NippouNissu = daysInMonth(g.SelYear, g.SelMonth);
    g.Nissu = NippouNissu;
}

// The balance carried into the day shown: the final balance the day before
// shows, back across the days not entered and into the month before.
double frmNippou2::carriedIntoShownDay() const
{
    const auto& g = G();
    return carriedBalance(g.NippouData.data(), ZengetuData.get(), daysInMonth(ZengetuYear, ZengetuMonth), g.SelDay);
}

NippouDay& frmNippou2::shownDay()
{
    auto& g = G();
    return g.NippouData[size_t(qBound(0, int(g.SelDay), 31))];
}

// Grid g from the day's lines: each line (showLine), then the entry row.
void frmNippou2::showGrid(int g)
{
    FlexGrid* grid = m_grid[size_t(g)];
    const SalesLines& l = sales.lines[size_t(g)];
    grid->setRedraw(false);
    grid->setRows(1);
    grid->setRows(l.count + 2);
    for (int r = 1; r <= l.count + 1; ++r) showLine(g, r);
    const int entry = l.count + 1;
    if (g == 0) {
        grid->setRow(entry);
        grid->setCol(2);
    } else if (l.count > 0) {
        grid->setRow(l.count);
    }
    grid->setRedraw(true);
}

// Grid row `row` of grid g as the model holds its position: the name of a
// line looked up by its ID, its amount, and in the payout grid the
// tax-exempt tick the position holds (the entry row's too) on yellow.
void frmNippou2::showLine(int g, int row)
{
    FlexGrid* grid = m_grid[size_t(g)];
    const SalesLines& l = sales.lines[size_t(g)];
    const int pos = row - 1;
    grid->setTextMatrix(row, 0, pos >= 0 && pos < l.count ? lineName(g, l.id[size_t(pos)]) : QString());
    showAmount(g, row);
    if (g == 0) {
        grid->setCellBackColorAt(row, 2, yellow());
        grid->setTextMatrix(row, 2, exemptTicked(row) ? QStringLiteral("◎") : QString());
    }
}

// The name of the entry a line of grid g names by its ID, as its list now
// holds it (the first entry with the ID); empty when none holds it.
QString frmNippou2::lineName(int g, qint32 id) const
{
    const auto& s = G();
    auto firstName = [](auto count, const auto& ids, const auto& names, qint32 id) -> QString {
        for (int i = 0, n = qBound(0, int(count), int(ids.size())); i < n; ++i)
            if (ids[size_t(i)] == id) return names[size_t(i)];
        return QString();
    };
    return g == 0   ? payoutName(id)
           : g == 3 ? firstName(s.TyCount, s.TyId, s.TyName, id)
                    : firstName(s.KouzaCount, s.KouzaId, s.KouzaName, id);
}

// The entry each line names, by its ID, with the name the clerk sees: kept
// while a window that may change the lists is open.
std::array<std::vector<KeptChoice>, 4> frmNippou2::linesChosen() const
{
    std::array<std::vector<KeptChoice>, 4> chosen;
    for (int g = 0; g < 4; ++g) {
        const SalesLines& l = sales.lines[size_t(g)];
        for (int k = 0; k < l.count; ++k) {
            const QString name = lineName(g, l.id[size_t(k)]);
            chosen[size_t(g)].push_back(name.isEmpty() ? KeptChoice() : KeptChoice(l.id[size_t(k)], name));
        }
    }
    return chosen;
}

// Back from such a window: every line shown again with its entry's name as
// the lists now hold it. A line whose entry is gone keeps its ID (nothing
// is filed under another) and shows no name; the clerk is told which.
void frmNippou2::showLinesAgain(const std::array<std::vector<KeptChoice>, 4>& chosen)
{
    QStringList gone;
    for (int g = 0; g < 4; ++g) {
        FlexGrid* grid = m_grid[size_t(g)];
        grid->setRedraw(false);
        for (int row = 1; row <= sales.lines[size_t(g)].count; ++row) showLine(g, row);
        grid->setRedraw(true);
        for (const KeptChoice& c : chosen[size_t(g)])
            if (c.chosen() && lineName(g, c.id()).isEmpty()) gone << c.name();
    }
    if (!gone.isEmpty())
        MsgBox(choicesGoneMessage(gone, QStringLiteral("一覧"),
                                  QStringLiteral("その行は相手の名前がないまま残ります。相手を選び直してください。")),
               Msg::OKOnly | Msg::Exclamation);
}

// Whether the payout grid's row holds the tax-exempt tick: its position
// (a line or the entry row) is flagged.
bool frmNippou2::exemptTicked(int row) const
{
    const SalesLines& l = sales.lines[0];
    const int pos = row - 1;
    return SalesLines::hasPosition(pos) && pos <= l.count && l.hikazei[size_t(pos)] == 1;
}

// The amount of a grid row as the model holds it (nothing for an amount
// left empty and for the entry row).
QString frmNippou2::amountText(int g, int row) const
{
    const SalesLines& l = sales.lines[size_t(g)];
    const int pos = row - 1;
    if (pos < 0 || pos >= l.count || l.empty[size_t(pos)]) return QString();
    return CStr(l.amount[size_t(pos)]);
}

void frmNippou2::showAmount(int g, int row) { m_grid[size_t(g)]->setTextMatrix(row, 1, amountText(g, row)); }

void frmNippou2::hyouji3()
{
    auto& g = G();
    kesi();
    HyoujiFlag = 1;
    const NippouDay& day = shownDay();
    boxes.ctx.month = &g.NippouData.data();
    boxes.ctx.prev = ZengetuData.get();
    boxes.ctx.selDay = g.SelDay;
    boxes.ctx.selYear = g.SelYear;
    boxes.ctx.selMonth = g.SelMonth;
    boxes.ctx.nissu = NippouNissu;
    boxes.ctx.zengetuYear = ZengetuYear;
    boxes.ctx.zengetuMonth = ZengetuMonth;
    boxes.ctx.simeCredit = g.SimeCredit;
    boxes.showing = true;
    sales.load(day, g.NippouKoteihi, g.NippouJikyu, carriedIntoShownDay(), rosterIds());
    // A day shown has no line chosen: 削除 takes nothing until the clerk
    // chooses one.
    for (int k = 0; k < 4; ++k) {
        showGrid(k);
        m_grid[size_t(k)]->setChosenRow(-1);
    }
    Combo1[1]->setListIndex(day.Tenki >= 0 && day.Tenki < 5 ? int(day.Tenki) : -1);
    Combo1[2]->setListIndex(managerPosition(day.Tantou));
    boxes.showing = false;
    HyoujiFlag = 0;
    boxes.updateCredit();
    for (int i = 0; i < 39; ++i)
        if (i != 23) txt[size_t(i)]->hide();
}

void frmNippou2::boxChanged(int i)
{
    if (!boxes.showing && (i == 7 || i == 28 || i == NippouBoxes::kText1 || i == NippouBoxes::kText2))
        followOtherDays();
    ++m_syncing;
    if (i >= 0) {
        txt[size_t(i)]->setText(boxes.text(i));
        if (Label10[size_t(i)]) Label10[size_t(i)]->setText(boxes.label(i));
    } else if (i == NippouBoxes::kText1) {
        Text1->setText(boxes.text1());
    } else if (i == NippouBoxes::kText2) {
        Text2->setText(boxes.text2());
    } else {
        lblRuikei->setText(boxes.ruikei());
        lblCred->setText(boxes.cred());
        Label11->setText(boxes.credCaption());
    }
    --m_syncing;
}

// The other days of the month follow what the shown day and the month
// values now hold (followSalesMonth): the shown day taken into the month
// first, as the days after it count it.
void frmNippou2::followOtherDays()
{
    if (!storeShown()) return;
    auto& g = G();
    NippouDay& day = shownDay();
    const SalesMonthBefore before{g.NippouKoteihi, g.NippouJikyu, salesDayFinal(day, carriedIntoShownDay())};
    sales.gather(day, g.NippouKoteihi, g.NippouJikyu);
    // A day the comparison keeps an image of (shown since the month was
    // kept) is compared with it once changed, as a day left; any other by
    // its boxes alone.
    followSalesMonth(g.NippouData.data(), boxes.ctx, before, g.NippouKoteihi, g.NippouJikyu,
                     [this](int d, NippouDay& other, const FollowedDays::Boxes& now) {
                         if (!m_parts.keepsImageOf(d)) {
                             m_followed.take(d, other, now);
                             return;
                         }
                         m_parts.show(d);
                         other.Kingaku = now;
                         m_parts.leave(d);
                     });
    // 累計仮想粗利 of the days followed (the day shown may bear none).
    boxChanged(NippouBoxes::kMonthLabels);
}

// ---- gathering and saving

// The day into the month, a figure still in its box taken first (the steps
// that go on only when it is taken take it before: kesi, kakunin).
void frmNippou2::preHozon()
{
    if (!storeShown()) return;
    applyTypedValues();
    auto& g = G();
    sales.gather(shownDay(), g.NippouKoteihi, g.NippouJikyu);
}

void frmNippou2::kakunin()
{
    // A figure refused, Cancel or a save that failed (reported) cancels the
    // step that asked.
    const bool goOn = saveDataBeforeStep(*this, [this] { return changed(); }, [this] {
        preHozon();
        return hozon();
    });
    CancelFlag = goOn ? 0 : 1;
}

bool frmNippou2::hozon()
{
    auto& g = G();
    const std::optional<QString> path = monthFile(m_folder, QString(), g.SelYear, g.SelMonth, QStringLiteral(".dat"));
    const std::optional<QString> journal =
        monthFile(m_folder, QString(), g.SelYear, g.SelMonth, QStringLiteral("u.dat"));
    if (!storeShown() || !path || !journal) return false;
    const JournalBooking booking = Hozon2();
    // The days left waiting are kept so with the month.
    std::vector<std::pair<int, qint16>> mati;
    for (const auto& [d, waits] : booking.waiting) {
        qint16& flag = g.NippouData[size_t(d)].SiwakeMati;
        mati.emplace_back(d, flag);
        flag = waits ? kBookingWaits : kBooked;
    }
    // The days and the journal lines booked from them: both or neither. The
    // save told how it ended; the days count as saved once what it wrote
    // stands (saved, or finished by the next start).
    const SaveOutcome out = saveTogether([&] {
        return hozonNippou(*path) && (!booking.write || hozonSiwake(*journal));
    });
    if (!out.newStands()) {
        for (const auto& [d, flag] : mati) g.NippouData[size_t(d)].SiwakeMati = flag;
        return false;
    }
    *SavedData = g.NippouData;
    m_parts.keep();
    m_followed.clear();
    if (!booking.note.isEmpty()) MsgBox(booking.note, Msg::OKOnly | Msg::Exclamation);
    return true;
}

bool frmNippou2::changed()
{
    return storeShown() && (m_parts.differs() || m_followed.differ(G().NippouData.data()));
}

// The parts of the month as the file's writer writes them; the day shown
// and the month values as the window holds them, gathered into a copy of
// the day: asking whether anything changed writes nothing into the month.
KeptParts::Writers frmNippou2::monthParts()
{
    KeptParts::Writers w = nippouMonthParts({});
    w.image = [this, fromMonth = w.image](int i, bool held, RecordImage& image) {
        const auto& g = G();
        if (!held || !storeShown() || (i != 0 && i != g.SelDay)) {
            fromMonth(i, held, image);
            return;
        }
        if (i == 0) {
            nippouValuesImage(boxes.t2(), boxes.t1(), image);
            return;
        }
        thread_local NippouDay day;
        double koteihi = 0, jikyu = 0;
        day = g.NippouData[size_t(i)];
        sales.gather(day, koteihi, jikyu);
        nippouDayImage(day, image);
    };
    return w;
}

std::vector<SiwakeEntry> frmNippou2::dayEntries(const NippouDay& day) const
{
    return nippouSiwake(day, sharedSiireKinds(), G().UriageKijun);
}

std::vector<int> frmNippou2::daysToBook() const
{
    const auto& g = G();
    std::vector<int> days;
    for (int d = 1, n = daysInMonth(g.SelYear, g.SelMonth); d <= n; ++d) {
        const NippouDay& day = g.NippouData[size_t(d)];
        if (day.SiwakeMati == kBookingWaits || dayEntries(day) != dayEntries((*SavedData)[size_t(d)]))
            days.push_back(d);
    }
    return days;
}

NippouBefore frmNippou2::bookedBefore(int d) const
{
    // The lines as the month was last read or saved, with their identities:
    // what a journal day that names no line by its identity is paired with,
    // once. A day that waited was last booked before that.
    const bool waited = G().NippouData[size_t(d)].SiwakeMati == kBookingWaits;
    return {waited ? NippouBefore::Waited : NippouBefore::Saved, dayEntries((*SavedData)[size_t(d)])};
}

frmNippou2::JournalBooking frmNippou2::Hozon2()
{
    auto& g = G();
    JournalBooking booking;
    auto entries = [&](int d) { return dayEntries(g.NippouData[size_t(d)]); };
    const std::vector<int> days = daysToBook();
    const ReadStatus st = readMonthFile(yomiSiwake, m_folder, QString(), g.SelYear, g.SelMonth, QStringLiteral("u.dat"));
    if (st == ReadStatus::Damaged || st == ReadStatus::Unreadable) {
        // Writing the month back would replace its other days with nothing
        // (its read told the clerk of the file): the month is saved alone,
        // each day whose lines changed since the last save (or that waited
        // already) waiting, and the clerk hears which.
        clearSiwakeData();
        for (int d : days) booking.waiting.emplace_back(d, true);
        booking.note = journalUnreadNote(g.SelYear, g.SelMonth, g.SelDay, days);
        return booking;
    }
    if (st != ReadStatus::Ok) clearSiwakeData();
    // Each day's lines in place of what the report booked there before; the
    // clerk hears once of a line his own entry stands for, and of the lines
    // a full day had no room for (that day waits).
    std::vector<std::pair<int, NippouKeptLine>> kept;
    std::vector<std::pair<int, int>> full; // day, lines left out
    for (int d : days) {
        const NippouBooking r = bookNippouDay(g.SiwakeData[size_t(d)], entries(d), bookedBefore(d));
        for (const NippouKeptLine& k : r.kept) kept.emplace_back(d, k);
        if (!r.leftOut.empty()) full.emplace_back(d, int(r.leftOut.size()));
        booking.waiting.emplace_back(d, !r.leftOut.empty());
    }
    QStringList told;
    if (!full.empty()) told << journalFullNote(g.SelYear, g.SelMonth, full);
    if (!kept.empty()) told << keptLinesNote(g.SelYear, g.SelMonth, kept);
    booking.note = told.join(QStringLiteral("\r\r"));
    booking.write = true;
    return booking;
}

// ---- boxes

void frmNippou2::Label10_Click(int Index)
{
    if (Index < 0 || Index > 38) return;
    // The box opens over its label. Box 23 has none: it is a box of its
    // own that stays where it is, focused with its figure selected.
    TextBox* t = txt[size_t(Index)];
    const Label* cell = Label10[size_t(Index)];
    if (!cell) {
        t->setFocus();
        t->selectFigure();
        return;
    }
    openCellEditor(t, cell->geometry());
}

void frmNippou2::txt_LostFocus(int Index)
{
    if (Index != 23) txt[size_t(Index)]->hide();
}

void frmNippou2::txt_KeyDown(int Index, int KeyCode)
{
    if (KeyCode != 13) return;
    const int next = NippouBoxes::nextBox(Index);
    if (next >= 0) TugiIdx = next;
    Label10_Click(TugiIdx);
}

void frmNippou2::Command6_Click()
{
    if (!storeShown() || !applyTypedValues()) return;
    boxes.setBox(1, hibaraiTotal(shownDay(), rosterIds()));
}

// A number typed into box i (a number box of the day record's doubles: one
// it refuses never reaches here). An empty box is empty (it counts 0).
void frmNippou2::typedBox(int i)
{
    if (const std::optional<TypedEntry> v = txt[size_t(i)]->takeEntry()) boxes.setBox(i, *v);
    boxChanged(i); // the box shows the value it keeps
}

// The month's fixed costs (Text1) or average hourly wage (Text2), doubles
// of the month file.
void frmNippou2::typedMonthValue(TextBox* box, bool fixedCosts)
{
    if (const std::optional<TypedEntry> v = box->takeEntry()) {
        if (fixedCosts) boxes.setText1(*v);
        else boxes.setText2(*v);
    }
    boxChanged(fixedCosts ? NippouBoxes::kText1 : NippouBoxes::kText2);
}

// ---- entry grids

// The figures still waiting in their boxes (typed, neither Enter nor the box
// left yet) are taken, then the grids' editors hidden; false when a figure
// was refused (the clerk is in its box, nothing hidden).
bool frmNippou2::kesi()
{
    if (!applyTypedValues()) return false;
    for (size_t g = 0; g < 4; ++g) {
        m_picker[g]->hide();
        m_amount[g]->hide();
    }
    Check1->hide();
    return true;
}

void frmNippou2::fillPickers()
{
    const auto& g = G();
    Combo2->Clear();
    for (int i = 0, n = qBound(0, int(g.SiireCount), kSiireMax); i < n; ++i) {
        Combo2->AddItem(g.SiireName[size_t(i)]);
        Combo2->setItemData(Combo2->ListCount() - 1, g.SiireId[size_t(i)]);
    }
    Combo2->AddItem(QStringLiteral("その他"));
    Combo2->setItemData(Combo2->ListCount() - 1, -1);
    for (ComboBox* c : {Combo3, Combo4}) {
        c->Clear();
        for (int i = 0, n = qBound(0, int(g.KouzaCount), kKouzaMax); i < n; ++i) {
            c->AddItem(g.KouzaName[size_t(i)]);
            c->setItemData(c->ListCount() - 1, g.KouzaId[size_t(i)]);
        }
    }
    fillCustomers();
}

void frmNippou2::fillCustomers()
{
    const auto& g = G();
    Combo5->Clear();
    UrikakeIdx.clear();
    for (int i = 0, n = qBound(0, int(g.TyCount), kTyMax); i < n; ++i) {
        if (g.TyOya[size_t(i)] != 4) continue;
        Combo5->AddItem(g.TyName[size_t(i)]);
        Combo5->setItemData(Combo5->ListCount() - 1, g.TyId[size_t(i)]);
        UrikakeIdx.push_back(i);
    }
}

void frmNippou2::clickCell(int g, int row, int col)
{
    FlexGrid* grid = m_grid[size_t(g)];
    grid->setRow(row);
    grid->setCol(col);
    // A click chooses the row of the cell (none on the heading).
    grid->setChosenRow(row >= grid->FixedRows() ? row : -1);
    gridClick(g);
}

void frmNippou2::gridClick(int g)
{
    if (!kesi()) return;
    FlexGrid* grid = m_grid[size_t(g)];
    const int r = grid->Row();
    const int c = grid->Col();
    CurRow = r;
    CurCol = c;
    if (r < 1 || r >= grid->Rows()) return;
    if (r - 1 >= kMaxLines) { // the row under the 51st line
        MsgBox(kFullGrid, Msg::OKOnly | Msg::Exclamation);
        return;
    }
    QWidget* editor = nullptr;
    m_editRow[size_t(g)] = r;
    if (c == 1) {
        ++m_loadingEditor; // showing the amount is no edit
        m_amount[size_t(g)]->setText(amountText(g, r));
        --m_loadingEditor;
        editor = m_amount[size_t(g)];
    } else if (c == 0) {
        // The picker opens on the line's own entry (by its ID); the entry
        // row on none.
        ComboBox* p = m_picker[size_t(g)];
        const SalesLines& l = sales.lines[size_t(g)];
        int idx = -1;
        if (r - 1 < l.count)
            for (int i = 0; i < p->ListCount() && idx < 0; ++i)
                if (p->ItemData(i) == l.id[size_t(r - 1)]) idx = i;
        YomikomiFlag = 1;
        p->setListIndex(idx);
        YomikomiFlag = 0;
        editor = p;
    } else if (c == 2 && g == 0) {
        ++m_loadingEditor;
        Check1->setValue(exemptTicked(r) ? 1 : 0);
        --m_loadingEditor;
        editor = Check1;
    }
    if (!editor) return;
    openCellEditor(editor, grid, r, c);
}

// The cells with an editor: the picker (column 0), the amount (1) and, in
// the payout grid, the tick (2), on the lines and the entry row within the
// 51 lines a grid holds.
bool frmNippou2::editableCell(int g, int r, int c) const
{
    const FlexGrid* grid = m_grid[size_t(g)];
    return r >= 1 && r < grid->Rows() && r - 1 < kMaxLines && (c == 0 || c == 1 || (c == 2 && g == 0));
}

void frmNippou2::appendEntryRow(int g)
{
    FlexGrid* grid = m_grid[size_t(g)];
    const int r = grid->Rows();
    grid->setRows(r + 1);
    showLine(g, r);
}

void frmNippou2::pickerClick(int g)
{
    ComboBox* p = m_picker[size_t(g)];
    if (YomikomiFlag == 1 || p->ListIndex() < 0) return;
    FlexGrid* grid = m_grid[size_t(g)];
    const int r = grid->Row();
    if (r < 1 || r - 1 >= kMaxLines || r >= grid->Rows()) return;
    CurRow = r;
    CurCol = 0;
    if (sales.pick(g, r - 1, p->ItemData(p->ListIndex()))) appendEntryRow(g);
    showLine(g, r);
    grid->setRow(r);
    grid->setCol(0);
}

// An amount typed into the editor of grid g (taken at Enter or when the
// editor is left): the one reading, the field of a line's amount (a double).
void frmNippou2::amountChange(int g)
{
    if (m_loadingEditor) return;
    FlexGrid* grid = m_grid[size_t(g)];
    const int r = m_editRow[size_t(g)];
    if (r < 1 || r - 1 >= kMaxLines || r >= grid->Rows()) return;
    TextBox* editor = m_amount[size_t(g)];
    if (const std::optional<TypedEntry> v = editor->takeEntry()) {
        CurRow = r;
        CurCol = 1;
        if (sales.setAmount(g, r - 1, *v)) appendEntryRow(g);
        showAmount(g, r);
        }
    // The editor shows what the line keeps (a refused text goes).
    ++m_loadingEditor;
    editor->setText(amountText(g, r));
    --m_loadingEditor;
}

void frmNippou2::Check1_Click()
{
    if (m_loadingEditor) return;
    const int r = m_editRow[0];
    if (r < 1 || r - 1 >= kMaxLines || r >= Grid2->Rows()) return;
    sales.tick(r - 1, Check1->Value() == 1);
    showLine(0, r);
}

void frmNippou2::Command2_Click(int Index)
{
    if (!kesi()) return;
    if (Index < 0 || Index > 3) return;
    const int g = kDeleteGrid[size_t(Index)];
    FlexGrid* grid = m_grid[size_t(g)];
    const int entry = grid->Rows() - 1;
    // The line the clerk chose, shown in its grid (FlexGrid::chosenRow):
    // none since the day was shown or a line deleted, or a row only passed
    // through by Tab, deletes nothing; nor does the entry row.
    const int r = grid->chosenRow();
    if (r < 1 || r >= entry) return;
    if (!sales.remove(g, r - 1)) return;
    grid->setRedraw(false);
    grid->setRows(entry);
    for (int row = r; row < entry; ++row) showLine(g, row);
    grid->setRow(entry - 1);
    grid->setRedraw(true);
    grid->setChosenRow(-1);
}

void frmNippou2::Command3_Click()
{
    auto& g = G();
    if (!kesi()) return;
    const auto chosen = linesChosen();
    g.UrikakeMode = 1;
    setBusy(true);
    {
        frmiin3 w(this);
        w.showModal();
    }
    g.UrikakeMode = 0;
    Form_Activate();
    fillCustomers();
    showLinesAgain(chosen);
}

void frmNippou2::Command4_Click()
{
    if (!kesi()) return;
    auto& g = G();
    const auto chosen = linesChosen();
    setBusy(true);
    // The journal shares the month buffer and the lists: keep this window's
    // month (with the days gathered but not yet written) and put it back.
    auto month = std::make_unique<Arr<NippouDay, 31>>(g.NippouData);
    const double koteihi = g.NippouKoteihi, jikyu = g.NippouJikyu;
    const qint16 yy = g.YomiYear, ym = g.YomiMonth;
    {
        frmSiire w(this);
        w.showModal();
    }
    g.NippouData = *month;
    g.NippouKoteihi = koteihi;
    g.NippouJikyu = jikyu;
    g.YomiYear = yy;
    g.YomiMonth = ym;
    Form_Activate(); // the shown date back into the shared date
    if (storeShown()) {
        g.YusenTenpo = m_store;
        g.TenpoIdx = m_store;
        openStore(m_store, {.closingDays = true});
        boxes.ctx.simeCredit = g.SimeCredit;
        boxes.ctx.month = &g.NippouData.data();
        boxes.updateCredit();
    }
    fillPickers();
    showLinesAgain(chosen);
    setBusy(false);
}

void frmNippou2::Command1_Click() { Unload(); }
