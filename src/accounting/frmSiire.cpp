/*
 * Keeps the purchase journal of one store: a day's entries are edited in a grid, and the sums of
 * the closing period stand below it. The whole month lies in the shared G().SiwakeData and the
 * month before it in m_zengetu, while the shown day is worked on in `journal`. A new store or date
 * leads to hyouji2, which reads the month files when needed, then to hyouji3, which loads the day
 * and fills the rows, and to goukei for taxes and totals. The way back is preHozon, which puts the
 * day into the month, and then hozon, which writes the file. Both work on the selected date in
 * G(), so they have to run before that date moves on.
 */
#include "frmSiire.h"

#include "Busy.h"
#include "DefaultLists.h"
#include "FlexGridColor.h"
#include "GridTab.h"
#include "Fonts.h"
#include "JournalNames.h"
#include "JournalPeriod.h"
#include "JournalTax.h"
#include "JournalTotals.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SharedRoutines.h"
#include "Runtime.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "Twips.h"
#include "frmGHJ2.h"
#include "frmKG.h"
#include "frmKoguti.h"
#include "frmOptions.h"
#include "frmSime.h"
#include "frmiin.h"
#include "frmiin2.h"
#include "frmiin3.h"
#include "frmYHJ.h"
#include "frmiinGK.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <tuple>

namespace {

// Amount, tax and net cells share this pattern, which has no thousands separators; the totals go
// through journalMoney instead.
const QString kAmount = QStringLiteral("######");
const qint32 kYellow = rgbColor(255, 255, 0);

// Columns of Grid1.
enum : int {
    // These are Grid1's column numbers, without gaps. kesi and buildCellEditors walk from 0 to
    // cNote, and Hyouji has eleven widths and headings in the same order, so a new column has to
    // be added in all of these places.
    cNo = 0, cHikazei = 1, cKind = 2, cFrom = 3, cAmount = 4, cTax = 5, cZeinuki = 6,
    cTo = 7, cItem = 8, cSub = 9, cNote = 10,
};

QString storeName() { return journalStoreName(); }

// A list that keeps what memory holds when its file cannot be read.
template <class Snapshot>
void readKeeping(const QString& file, ReadStatus (*reader)(const QString&), Snapshot take)
{
    // The copy is taken before the reader runs, because the reader may already have changed the
    // lists when it fails. Any status but Ok puts the copy back, a missing file included.
    auto restore = take();
    if (reader(rootFile(file)) != ReadStatus::Ok) restore();
}

// Widens the columns of a totals grid to their headings and sums (never
// narrower), and the grid with them.
void fitTotalsGrid(FlexGrid* g)
{
    // Frame and scroll bar are counted in from the start, so that a long list with its scroll bar
    // still shows the last column whole.
    int w = 2 * g->frameWidth() + g->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < g->Cols(); ++c) {
        g->fitColWidth(c);
        w += twipsToPixelsX(g->ColWidth(c));
    }
    // 340 is the same floor that buildTotalsGroup sets. The starting widths of 2000 + 1500 + 1500
    // twips come to about 333 pixels at 96 dpi, so the floor matters only while the texts are
    // short.
    g->setMinimumWidth(std::max(340, w));
}

// Brings a totals grid back to its heading row, which drops the sums of the day or store shown
// before. `headings` must hold three texts, one per column.
void setupTotalsGrid(FlexGrid* g, const QStringList& headings)
{
    g->setRedraw(false);
    g->setRows(1);
    g->setCols(3);
    g->setFixedRows(1);
    g->setFixedCols(0);
    const int widths[3] = {2000, 1500, 1500};
    for (int c = 0; c < 3; ++c) {
        g->setColWidth(c, widths[c]);
        g->setTextMatrix(0, c, headings[c]);
    }
    g->setColAlignment(1, FlexAlign::RightCenter);
    g->setColAlignment(2, FlexAlign::RightCenter);
    fitTotalsGrid(g);
    g->setRedraw(true);
}

// Fills rows 1.. of a totals grid: one per name, with its sums.
void fillTotals(FlexGrid* g, const std::vector<std::pair<QString, JournalSums>>& rows)
{
    g->setRedraw(false);
    // The heading takes row 0, so entry i goes to row i + 1: two names make three rows. An empty
    // list leaves the heading alone.
    g->setRows(1 + int(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const int r = int(i) + 1;
        g->setTextMatrix(r, 0, rows[i].first);
        g->setTextMatrix(r, 1, journalMoney(rows[i].second.gaku));
        g->setTextMatrix(r, 2, journalMoney(rows[i].second.zeinuki));
    }
    fitTotalsGrid(g);
    g->setRedraw(true);
}

} // namespace

// Hands out a reference to one function object kept for the whole run, so a caller can put another
// opener in its place and openFromMenu will use it. Each window is built only when its item is
// chosen and is gone again once showModal returns. An item name not listed gives false.
std::function<bool(const QString& item)>& frmSiire::menuOpener()
{
    static std::function<bool(const QString&)> opener = [](const QString& item) -> bool {
        if (item == QLatin1String("mnuTItem1")) return frmiin2().showModal();
        if (item == QLatin1String("mnuTItem2")) return frmiinGK().showModal();
        if (item == QLatin1String("mnuTItem5_0")) return frmiin().showModal();
        if (item == QLatin1String("mnuTItem5_1")) return frmiin3().showModal();
        if (item == QLatin1String("mnusime")) return frmSime().showModal();
        if (item == QLatin1String("mnutax")) return frmOptions().showModal();
        if (item == QLatin1String("mnukesan")) return frmKoguti().showModal();
        if (item == QLatin1String("mnucalc")) return frmGHJ2().showModal();
        if (item == QLatin1String("mnukikan")) return frmYHJ().showModal();
        if (item == QLatin1String("mnusuitou")) return frmKG().showModal();
        return false;
    };
    return opener;
}

// The order of the steps matters: the cell editors are children of Grid1, the layout takes up the
// menu bar and every control, and the events are connected to widgets that must exist. With no
// store chosen yet, the window starts with empty grids and its store controls off.
frmSiire::frmSiire(QWidget* parent) : Form(parent), m_zengetu(std::make_unique<Arr<SiwakeDay, 31>>())
{
    setWindowTitle(QStringLiteral("小口支出一覧"));
    buildMenus();

    auto* content = new QWidget;
    buildHeadControls(content);
    buildEntryGrid(content);
    buildTotalsGroup(content);
    buildCellEditors();
    layOutWindow(content);
    wireEvents();

    Hyouji();
    setStoreControls(false);
}

// The menu bar: ファイル, 登録, 設定, ツール.
void frmSiire::buildMenus()
{
    MenuBar = new QMenuBar(this);
    mnuF = MenuBar->addMenu(QStringLiteral("ファイル(&F)"));
    mnuFItem = mnuF->addAction(QStringLiteral("戻る(&Q)"));
    mnuIpt = MenuBar->addMenu(QStringLiteral("登録(&I)"));
    mnuTItem1 = mnuIpt->addAction(QStringLiteral("仕入先(&S)"));
    mnuTItem2 = mnuIpt->addAction(QStringLiteral("銀行(&B)"));
    mnuIpt->addSeparator();
    mnuTItem5[0] = mnuIpt->addAction(QStringLiteral("勘定科目(&I)"));
    mnuTItem5[1] = mnuIpt->addAction(QStringLiteral("補助科目(&R)"));
    mnuset = MenuBar->addMenu(QStringLiteral("設定(&C)"));
    mnusime = mnuset->addAction(QStringLiteral("締め日(&C)"));
    mnutax = mnuset->addAction(QStringLiteral("税率(&T)"));
    mnukesan = mnuset->addAction(QStringLiteral("決算日(&Y)"));
    mnutulu = MenuBar->addMenu(QStringLiteral("ツール(&T)"));
    mnucalc = mnutulu->addAction(QStringLiteral("集計(&C)"));
    mnukikan = mnutulu->addAction(QStringLiteral("期間集計(&B)"));
    mnusuitou = mnutulu->addAction(QStringLiteral("出納帳(&B)"));
}

// The store list, the date, 戻る and the two buttons under the grid.
void frmSiire::buildHeadControls(QWidget* content)
{
    Combo5 = new ComboBox(content);
    Combo5->setMinimumWidth(180);
    Dates = new DateChoice(content);
    Dates->setChoosesView();
    // The form keeps its own pointers to the boxes and bars that DateChoice made, so that it can
    // lay them out singly and setStoreControls can switch them one by one.
    txy = Dates->txy;
    VSy = Dates->VSy;
    txm = Dates->txm;
    VSm = Dates->VSm;
    txd = Dates->txd;
    VSd = Dates->VSd;
    Label6 = Dates->weekdayLabel;
    for (TextBox* t : {txy, txm, txd}) t->setAlignment(Qt::AlignRight);
    txy->setFixedWidth(56);
    txm->setFixedWidth(36);
    txd->setFixedWidth(36);
    for (SpinBar* s : {VSy, VSm, VSd}) s->setFixedSize(18, 26);
    Command3 = new QPushButton(QStringLiteral("戻る"), content);
    setClosesWindow(Command3);
    Command7 = new QPushButton(QStringLiteral("選択データの削除"), content);
    Command1 = new QPushButton(QStringLiteral("日報会計の吸収"), content);
}

// The day's entries (Grid1) and the day total.
void frmSiire::buildEntryGrid(QWidget* content)
{
    Grid1 = new FlexGrid(content);
    Grid1->setAutoFit(true);
    Grid1->setMinimumHeight(200);
    Grid1->setShowsChosenRow(true); // 選択データの削除 takes the row shown
    Label4 = new QLabel(content);
    Label4->setMinimumWidth(140);
    Label4->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Label4->setFrameShape(QFrame::Panel);
    Label4->setFrameShadow(QFrame::Sunken);
}

// The totals of the closing period (Frame1): its sums and four totals grids.
void frmSiire::buildTotalsGroup(QWidget* content)
{
    Frame1 = new QGroupBox(content);
    Label10 = new QLabel(Frame1);
    Label8 = new QLabel(Frame1);
    for (QLabel* l : {Label10, Label8}) {
        l->setMinimumWidth(140);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
    }
    Grid2 = new FlexGrid(Frame1);
    Grid3 = new FlexGrid(Frame1);
    Grid4 = new FlexGrid(Frame1);
    Grid5 = new FlexGrid(Frame1);
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5}) {
        g->setMinimumWidth(340);
        g->setFixedHeight(100);
    }
}

// Editors over Grid1's cells.
void frmSiire::buildCellEditors()
{
    // With Grid1 as parent the editors are placed in the grid's own coordinates and clipped to it,
    // so they can lie exactly over a cell.
    Check1 = new CheckBox(QString(), Grid1);
    Combo6 = new ComboBox(Grid1);
    Combo2 = new ComboBox(Grid1);
    Text24 = new TextBox(Grid1);
    Text2 = new TextBox(Grid1);
    Combo1 = new ComboBox(Grid1);
    Combo3 = new ComboBox(Grid1);
    Combo4 = new ComboBox(Grid1);
    Text1 = new TextBox(Grid1);
    Text1->setRemoveCommas(true); // the note: a comma would split the record
    // Amounts and taxes, whole yen as the cells show them, are taken at Enter
    // or when the box is left.
    for (TextBox* t : {Text24, Text2}) t->setNumberField(kJournalYenField);
    // A check box leaves its background unpainted by default, and the ◎ of the cell beneath would
    // show through.
    Check1->setAutoFillBackground(true);
    for (int c = 0; c <= cNote; ++c)
        if (QWidget* w = editorOf(c)) w->hide();
}

// The head row, the notes, the grid with its buttons and total, the totals
// group, all in a scroll area under the menu bar.
void frmSiire::layOutWindow(QWidget* content)
{
    auto* top = new QHBoxLayout;
    top->addWidget(Combo5);
    top->addSpacing(12);
    top->addWidget(txy);
    top->addWidget(VSy);
    top->addWidget(new QLabel(QStringLiteral("年"), content));
    top->addWidget(txm);
    top->addWidget(VSm);
    top->addWidget(new QLabel(QStringLiteral("月"), content));
    top->addWidget(txd);
    top->addWidget(VSd);
    top->addWidget(new QLabel(QStringLiteral("日"), content));
    top->addWidget(Label6);
    top->addWidget(new QLabel(QStringLiteral("曜日"), content));
    top->addStretch();
    top->addWidget(Command3);

    auto note = [content](const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), content);
        l->setWordWrap(true);
        return l;
    };

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(Command7);
    buttons->addWidget(Command1);
    buttons->addStretch();
    buttons->addWidget(new QLabel(QStringLiteral("合計"), content));
    buttons->addWidget(Label4);

    layOutTotalsGroup();

    auto* v = new QVBoxLayout(content);
    v->addLayout(top);
    v->addWidget(note("各伝票は「どこから」出金し、「どこへ」お金が入金されたか、というかたちで入力しいってください。"));
    v->addWidget(note("「日払い」や「体験入店」などの場合は「どこから」でお店または銀行を選択して「どこへ」は未選択のまま、"
                      "勘定科目で「給料」、補助科目で「日払い」や「体験入店」を選択してください"));
    v->addWidget(note("「売上」の場合は「どこから」を未選択にし、「どこへ」でお店または銀行を選択して、"
                      "勘定科目で売上を選択してください"));
    // The stretch of 1 gives spare window height to the entry grid; the totals grids have a fixed
    // height.
    v->addWidget(Grid1, 1);
    v->addLayout(buttons);
    v->addWidget(note("詳細な集計はメニューの「ツール」の「集計」で表示できます"));
    v->addWidget(Frame1);

    auto* scroll = new QScrollArea(this);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The menu bar is handed to the outer layout, not put into the scrolled content, so it stays
    // in place while the rest scrolls.
    outer->setMenuBar(MenuBar);
    outer->addWidget(scroll);
    setMinimumSize(640, 480);
    resize(1000, 720);
}

// The totals group: its two sums over the four totals grids with their captions.
void frmSiire::layOutTotalsGroup()
{
    auto* frame = new QGridLayout(Frame1);
    auto* sums = new QHBoxLayout;
    sums->addWidget(new QLabel(QStringLiteral("合計"), Frame1));
    sums->addWidget(Label10);
    sums->addWidget(new QLabel(QStringLiteral("税抜き出金額"), Frame1));
    sums->addWidget(Label8);
    sums->addStretch();
    frame->addLayout(sums, 0, 0, 1, 2);
    const QStringList captions = {QStringLiteral("銀行・店舗からの出金額の合計です"),
                                  QStringLiteral("仕入先や銀行へ出金したもの全ての合計です"),
                                  QStringLiteral("勘定科目別の入出金の合計額です"),
                                  QStringLiteral("顧客から店舗へ入金があった場合の集計です")};
    const std::array<FlexGrid*, 4> totals = {Grid2, Grid3, Grid4, Grid5};
    // Row 0 holds the two sums across both columns, and the grids follow two to a row: i = 0 goes
    // to row 1, column 0, and i = 3 (Grid5) to row 2, column 1.
    for (int i = 0; i < 4; ++i) {
        auto* box = new QVBoxLayout;
        box->addWidget(totals[size_t(i)]);
        box->addWidget(new QLabel(captions[i], Frame1));
        frame->addLayout(box, 1 + i / 2, i % 2);
    }
}

// The events of the store list, the date, the buttons, the grid, its editors
// and the menus.
void frmSiire::wireEvents()
{
    Combo5->onClick = [this] { Combo5_Click(); };
    // Going to the store list takes a figure still waiting in its box and hides the editors before
    // another store can be picked.
    Combo5->onGotFocus = [this] { kesi(); };
    // onChanging can refuse the new date while the old one is still selected; onDateChanged then
    // moves the selection and shows the new day.
    Dates->onChanging = [this](const YMD& to) { return dateChanging(to); };
    Dates->onDateChanged = [this] { dateChanged(); };
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    Grid1->onClick = [this] {
        // A click on the heading row only hides the editors.
        if (Grid1->MouseRow() == 0) {
            kesi();
            return;
        }
        Grid1_Click();
    };
    Grid1->onScroll = [this] { Grid1_Scroll(); };
    // The row the clerk moved to by the arrow keys is his current row;
    // the grid keeps which row he chose (選択データの削除 acts on it).
    Grid1->onRowColChange = [this] { CurRow = Grid1->Row(); };
    Combo6->onClick = [this] { Combo6_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo3->onClick = [this] { Combo3_Click(); };
    Combo4->onClick = [this] { Combo4_Click(); };
    Check1->onClick = [this] { Check1_Click(); };
    Text24->onChange = [this] { Text24_Change(); };
    Text2->onChange = [this] { Text2_Change(); };
    Text1->onChange = [this] { Text1_Change(); };
    Combo6->onKeyDown = [this](int k) { Editor_KeyDown(cKind, k); };
    Combo2->onKeyDown = [this](int k) { Editor_KeyDown(cFrom, k); };
    Text24->onKeyDown = [this](int k) { Editor_KeyDown(cAmount, k); };
    Combo1->onKeyDown = [this](int k) { Editor_KeyDown(cTo, k); };
    Combo3->onKeyDown = [this](int k) { Editor_KeyDown(cItem, k); };
    Combo4->onKeyDown = [this](int k) { Editor_KeyDown(cSub, k); };
    Text1->onKeyDown = [this](int k) { Editor_KeyDown(cNote, k); };
    // Tab, Shift+Tab, Up and Down walk the entry grid's cells by the grid
    // rule (GridTab.h); Enter travels as Editor_KeyDown says; Space on a
    // 非課税 cell ticks it.
    GridCells cells([this](int r, int c) { return r <= lastRow() && rowHasPosition(r) && editorOf(c); },
                    [this](int, int) { Grid1_Click(); });
    cells.tick = [](int, int c) { return c == cHikazei; };
    useGridRule(Grid1, std::move(cells));
    connect(mnuFItem, &QAction::triggered, this, [this] { mnuFItem_Click(); });
    connect(mnuTItem1, &QAction::triggered, this, [this] { mnuTItem1_Click(); });
    connect(mnuTItem2, &QAction::triggered, this, [this] { mnuTItem2_Click(); });
    connect(mnuTItem5[0], &QAction::triggered, this, [this] { mnuTItem5_Click(0); });
    connect(mnuTItem5[1], &QAction::triggered, this, [this] { mnuTItem5_Click(1); });
    connect(mnusime, &QAction::triggered, this, [this] { mnusime_Click(); });
    connect(mnutax, &QAction::triggered, this, [this] { mnutax_Click(); });
    connect(mnukesan, &QAction::triggered, this, [this] { mnukesan_Click(); });
    connect(mnucalc, &QAction::triggered, this, [this] { mnucalc_Click(); });
    connect(mnukikan, &QAction::triggered, this, [this] { mnukikan_Click(); });
    connect(mnusuitou, &QAction::triggered, this, [this] { mnusuitou_Click(); });
}

frmSiire::~frmSiire() = default;

// The one place that ties a column to its editor. No. and 税抜き額 are not typed in and give null, so
// callers have to test the result; the grid rule in wireEvents uses the same null to pass over
// those cells.
QWidget* frmSiire::editorOf(int col) const
{
    switch (col) {
    case cHikazei: return Check1;
    case cKind: return Combo6;
    case cFrom: return Combo2;
    case cAmount: return Text24;
    case cTax: return Text2;
    case cTo: return Combo1;
    case cItem: return Combo3;
    case cSub: return Combo4;
    case cNote: return Text1;
    default: return nullptr;
    }
}

// The month is indexed by the day number itself, so the 3rd is element 3. The result is a
// reference into the shared month: gathering into it changes the month in memory at once. The
// clamp keeps the index inside the array whatever SelDay holds.
SiwakeDay& frmSiire::shownDay()
{
    auto& g = G();
    return g.SiwakeData[size_t(std::clamp<int>(g.SelDay, 0, 31))];
}

void frmSiire::setStoreControls(bool on)
{
    for (QWidget* w : std::initializer_list<QWidget*>{Grid1, txy, txm, txd, VSy, VSm, VSd, Command7, Command1})
        w->setEnabled(on);
    // The lists and the cash book work on the store shown.
    for (QAction* a : {mnukesan, mnucalc, mnukikan, mnusuitou}) a->setEnabled(on);
    // Editors left open over a disabled grid could still be typed in, so they are hidden too. This
    // needs the editors built already.
    if (!on) kesi();
}

// ---- lifecycle

void frmSiire::Form_Load()
{
    auto& g = G();
    // Without the store list there is nothing to work on, so the window tells the clerk and
    // closes. The lists further down are less strict: they fall back to what memory holds.
    if (yomiMisena(rootFile(QStringLiteral("misena.dat"))) != ReadStatus::Ok) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    Hyouji();
    readKeeping(QStringLiteral("kouza.dat"), yomiKouza, [] {
        auto& s = G();
        return [count = s.KouzaCount, name = s.KouzaName, id = s.KouzaId] {
            auto& t = G();
            t.KouzaCount = count;
            t.KouzaName = name;
            t.KouzaId = id;
        };
    });
    readKeeping(QStringLiteral("siire.dat"), yomiSiire, [] {
        auto& s = G();
        return [count = s.SiireCount, name = s.SiireName, id = s.SiireId, kubun = s.SiireKubun,
                simebi = s.SiireSimebi, tenpo = s.SiireTenpo, tuki = s.SiireTuki] {
            auto& t = G();
            t.SiireCount = count;
            t.SiireName = name;
            t.SiireId = id;
            t.SiireKubun = kubun;
            t.SiireSimebi = simebi;
            t.SiireTenpo = tenpo;
            t.SiireTuki = tuki;
        };
    });
    // Account items and sub-accounts; the defaults only where a file is
    // missing (a damaged file stays, reported by its reader).
    const ReadStatus tekiyou = yomiTekiyou(rootFile(QStringLiteral("tekiyou.dat")));
    const ReadStatus ty = yomiTy(rootFile(QStringLiteral("ty.dat")));
    // Both files are read before this test, so one missing file does not keep the other from being
    // read.
    if (tekiyou == ReadStatus::Missing || ty == ReadStatus::Missing) makeDefaultLists();

    const QDate today = QDate::currentDate();
    g.SelYear = qint16(today.year());
    g.SelMonth = qint16(today.month());
    g.SelDay = qint16(today.day());
    // While LoadFlag is 1, dateChanging lets any date pass and dateChanged does nothing. Without
    // it, setting the date here would be refused, as no store is chosen yet.
    LoadFlag = 1;
    Dates->setDate(today);
    lstIre();
    Combo6->Clear();
    Combo5->Clear();
    fillStoreBox(Combo5);
    LoadFlag = 0;
    for (const QString& k : journalKindNames()) Combo6->AddItem(k);
}

void frmSiire::Form_Activate()
{
    auto& g = G();
    // Opening: today's date of the preferred store. Back from a window of
    // the menus: the store the clerk had chosen (found by its ID) and his
    // day, so that what he types next is filed where he was.
    QDate day = QDate::currentDate();
    int store = g.YusenTenpo;
    QString gone;
    if (m_back) {
        // The store is looked up by its ID because the menu window may have changed the list, and
        // its old position could now belong to another store. The count is clamped so that the
        // search stays inside the ID array.
        const std::optional<int> at =
            m_back->store.placeIn(std::clamp<int>(g.TenpoCount, 0, kTenpoMax),
                                  [&g](int i) { return g.TenpoId[size_t(i)]; });
        if (at) {
            day = m_back->day;
            store = *at;
        } else {
            gone = m_back->store.goneMessage(QStringLiteral("店舗一覧"),
                                             QStringLiteral("メイン画面で選んだ店舗の今日の日付を表示します。"));
        }
        m_back.reset();
    }
    // The selected date is set before the store is chosen further down, because Combo5_Click leads
    // to hyouji2, which reads the month of this date.
    g.SelYear = qint16(day.year());
    g.SelMonth = qint16(day.month());
    g.SelDay = qint16(day.day());
    LoadFlag = 1;
    Dates->setDate(day);
    LoadFlag = 0;
    // The lists as the editors left them in memory.
    lstIre();
    // No month has the number 0, so the next hyouji2 finds a difference and reads the files again.
    SiwakeMonth = 0;
    // Combo5_Click returns at once for -1; setting the store's own index afterwards runs it in
    // full, with the opening of the store and the reading of its month.
    Combo5->setListIndex(-1);
    if (store >= 0 && store < Combo5->ListCount()) {
        Combo5->setListIndex(store);
    } else {
        // No store: nothing is loaded until one is chosen.
        m_store = -1;
        Hyouji();
        setStoreControls(false);
    }
    setBusy(false);
    // Told last, when the store and date that the message speaks of are already on the screen.
    if (!gone.isEmpty()) MsgBox(gone, Msg::OKOnly | Msg::Exclamation);
}

void frmSiire::Form_QueryUnload(bool& cancel)
{
    kakunin();
    if (CancelFlag == 1) {
        // The flag is put back after use, here and in the other callers of kakunin, so that this
        // refusal is not taken for the answer to a later step.
        CancelFlag = 0;
        cancel = true;
    }
}

// ---- procedures

void frmSiire::lstIre()
{
    // The items go in without sorting or gaps, so a position in Combo3 is also the index into the
    // account item arrays.
    const auto& g = G();
    Combo3->Clear();
    for (int i = 0; i < std::clamp<int>(g.TekiyouCount, 0, kTekiyouMax); ++i) Combo3->AddItem(g.TekiyouName[size_t(i)]);
}

// The figures still waiting in their boxes are taken, then the editors
// hidden; false when a figure was refused (the clerk is in its box, nothing
// hidden).
bool frmSiire::kesi()
{
    if (!applyTypedValues()) return false;
    for (int c = 0; c <= cNote; ++c)
        if (QWidget* w = editorOf(c)) w->setVisible(false);
    return true;
}

void frmSiire::Hyouji()
{
    // Sets all five grids back to their headings and leaves Grid1 with one empty entry row
    // numbered 1. It touches no journal data, so it also serves as the view without a store.
    auto& g = G();
    // The rate belongs to the shown date and is written into the tax heading, so the headings are
    // made anew for each day shown.
    g.ZeiRituNow = qint16(journalRate(g.SelYear, g.SelMonth, g.SelDay));

    Grid1->setRedraw(false);
    Grid1->setRows(1);
    Grid1->setCols(11);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    // The widths are in twips: 1350 is 90 pixels at 96 dpi, and the 450 of the 非課税 column only 30,
    // which is why its heading gets the smaller font.
    const int widths[11] = {500, 450, 1350, 1350, 1350, 1350, 1350, 1350, 1350, 1350, 2050};
    const QStringList headings = {QStringLiteral("No."), QStringLiteral("非課税"), QStringLiteral("入出金別"),
                                  QStringLiteral("どこから"), QStringLiteral("金額(税込み)"),
                                  QStringLiteral("消費税(") + Str(g.ZeiRituNow) + QStringLiteral("%)"),
                                  QStringLiteral("税抜き額"), QStringLiteral("どこへ"), QStringLiteral("勘定科目"),
                                  QStringLiteral("補助科目"), QStringLiteral("備考")};
    for (int c = 0; c < 11; ++c) {
        Grid1->setColWidth(c, widths[c]);
        Grid1->setTextMatrix(0, c, headings[c]);
        if (c == cHikazei) {
            Grid1->setCellFontSizeAt(0, c, 6);
            Grid1->setCellFontBoldAt(0, c, false);
        } else if (c != cNo) {
            Grid1->setCellFontSizeAt(0, c, 8);
        }
    }
    Grid1->setRows(2);
    Grid1->setTextMatrix(1, cNo, QStringLiteral("1"));
    Grid1->setCellBackColorAt(1, cHikazei, kYellow);
    Grid1->setRedraw(true);

    setupTotalsGrid(Grid2, {QStringLiteral("仕入先"), QStringLiteral("出金額(税込み)"), QStringLiteral("税抜き出金額")});
    setupTotalsGrid(Grid3, {QStringLiteral("出金元"), QStringLiteral("出金額(税込み)"), QStringLiteral("税抜き出金額")});
    setupTotalsGrid(Grid4,
                    {QStringLiteral("勘定科目名"), QStringLiteral("出金額(税込み)"), QStringLiteral("税抜き出金額")});
    setupTotalsGrid(Grid5, {QStringLiteral("店舗名"), QStringLiteral("入金額(税込み)"), QStringLiteral("税抜き入金額")});
}

void frmSiire::hyouji2()
{
    auto& g = G();
    Hyouji();
    setWindowTitle(QStringLiteral("仕入仕訳票(") + storeName() + QStringLiteral(")  ") +
                   dateCaption(g.SelYear, g.SelMonth, g.SelDay));
    // Moving to another day of the same month reads nothing, which keeps entries not yet saved in
    // memory. SaiyomiFlag forces the reading when the month is the same but the store is another,
    // or when changes were dropped.
    const bool read = SiwakeMonth != g.SelMonth || SiwakeYear != g.SelYear || SaiyomiFlag > 0;
    if (read) {
        std::tie(ZengetuYear, ZengetuMonth) = zenMonth(g.SelYear, g.SelMonth);
        const StoreFolder folder = storeFolder(g.TenpoIdx);
        // Both months are read through the same shared array, so the previous one comes first and
        // is copied to m_zengetu before the shown month takes its place. A month that cannot be
        // read counts as empty; otherwise the entries read before it would stay under the wrong
        // month.
        if (readMonthFile(yomiSiwake, folder, QString(), ZengetuYear, ZengetuMonth, QStringLiteral("u.dat")) !=
            ReadStatus::Ok)
            clearSiwakeData();
        *m_zengetu = g.SiwakeData.data();
        if (readMonthFile(yomiSiwake, folder, QString(), g.SelYear, g.SelMonth, QStringLiteral("u.dat")) !=
            ReadStatus::Ok)
            clearSiwakeData();
        g.Nissu = daysInMonth(g.SelYear, g.SelMonth);
        ZengetuNissu = qint16(daysInMonth(ZengetuYear, ZengetuMonth));
    }
    SiwakeYear = g.SelYear;
    SiwakeMonth = g.SelMonth;
    hyouji3();
    // The month as read, its day shown: what its file holds.
    if (read) m_asSaved.keep();
    setBusy(false);
}

void frmSiire::hyouji3()
{
    auto& g = G();
    // Comes before the load, so that no editor stays open over rows that are about to be replaced.
    kesi();
    HyoujiFlag = 1;
    journal.load(shownDay());
    showRows();
    Frame1->setTitle(journalPeriodCaption(g.SimeBi[1], g.SelYear, g.SelMonth, g.SelDay));
    HyoujiFlag = 0;
    // Comes last because goukei writes the tax and net figures into the rows that showRows has
    // just made.
    goukei();
}

// Grid1 from the model: a row per entry, then the entry row; the current
// row is the last entry's (the heading row for a day without entries).
void frmSiire::showRows()
{
    const int n = journal.entries();
    Grid1->setRedraw(false);
    // Going down to the heading row first drops the old texts and colours. With three entries the
    // grid then gets rows 1 to 3, Sounyu adds row 4 for the next entry, and row 3 becomes the
    // current one.
    Grid1->setRows(1);
    Grid1->setRows(n + 1);
    for (int r = 1; r <= n; ++r) showRow(r);
    Sounyu();
    Grid1->setRow(n);
    Grid1->setCol(0);
    CurRow = n;
    // No row is chosen after a rebuild, so a choice made on another day cannot carry over to
    // 選択データの削除.
    Grid1->setChosenRow(-1);
    Grid1->setRedraw(true);
}

// The cells of a row but its figures (columns 5 and 6: goukei).
void frmSiire::showRow(int r)
{
    // Rows count from 1 because of the heading, positions in the day from 0: row 1 shows position
    // 0. A row without a position in the day is left alone, which keeps the array accesses below
    // in range.
    if (!rowHasPosition(r)) return;
    const SiwakeDay& d = journal.day();
    const size_t p = size_t(r - 1);
    const QString store = storeName();
    Grid1->setTextMatrix(r, cNo, QString::number(r));
    Grid1->setCellBackColorAt(r, cHikazei, kYellow);
    Grid1->setTextMatrix(r, cHikazei, d.Hikazei[p] == 1 ? QStringLiteral("◎") : QString());
    Grid1->setTextMatrix(r, cKind, journalKindName(d.Kubun[p]));
    Grid1->setTextMatrix(r, cTo, journalCounterpartName(d.ToKubun[p], d.ToId[p], true, store));
    Grid1->setTextMatrix(r, cAmount, Format(d.Kingaku[p], kAmount));
    Grid1->setTextMatrix(r, cFrom, journalCounterpartName(d.FromKubun[p], d.FromId[p], false, store));
    Grid1->setTextMatrix(r, cItem, journalItemName(d.KamokuId[p]));
    Grid1->setTextMatrix(r, cSub, journalSubAccountName(d.HojoId[p]));
    Grid1->setTextMatrix(r, cNote, d.Bikou[p]);
}

void frmSiire::Sounyu()
{
    // Rows() counts the heading too, so the old count is both the index of the new row and its
    // number: with the heading and three entries it is 4.
    const int r = Grid1->Rows();
    Grid1->setRows(r + 1);
    Grid1->setTextMatrix(r, cNo, QString::number(r));
    Grid1->setCellBackColorAt(r, cHikazei, kYellow);
    // With a single choice in どこから the store is shown in advance. This sets only the text of the
    // cell; the journal model is not touched here.
    if (Combo2->ListCount() == 1) Grid1->setTextMatrix(r, cFrom, storeName());
}

void frmSiire::goukei()
{
    auto& g = G();
    JournalTotalsInput in;
    // The input points at the live month and at m_zengetu and copies neither. The previous month
    // is needed because a closing period can begin in it.
    in.month = &g.SiwakeData.data();
    in.prevMonth = m_zengetu.get();
    in.year = g.SelYear;
    in.month_ = g.SelMonth;
    in.day = g.SelDay;
    in.closingDay = g.SimeBi[1];
    in.zeiHasuu = g.ZeiHasuu;
    const JournalTotals t = journal.totals(in);
    g.ZeiRituNow = qint16(t.rate);
    // The taxes are kept as computed, besides being shown as cell text.
    m_rowTax = t.tax;

    Grid1->setRedraw(false);
    // Limited by both the rows on the screen and the taxes computed: with the entry row there are
    // four rows below the heading for three entries, and if three taxes come back only rows 1 to 3
    // are written.
    const int shownRows = std::min<int>(Grid1->Rows() - 1, int(t.tax.size()));
    for (int r = 1; r <= shownRows; ++r) {
        Grid1->setTextMatrix(r, cTax, Format(t.tax[size_t(r - 1)], kAmount));
        Grid1->setTextMatrix(r, cZeinuki, Format(t.zeinuki[size_t(r - 1)], kAmount));
    }
    Grid1->setRedraw(true);

    // The totals are yen amounts: their "\\" shows as "¥" like in the grids.
    Label4->setText(shownText(journalMoney(t.dayTotal)));
    Label10->setText(shownText(journalMoney(t.period.gaku)));
    Label8->setText(shownText(journalMoney(t.period.zeinuki)));
    // An ID without postings gives zero sums, so each supplier and account item keeps its row, in
    // the order of its list.
    auto sumsOf = [](const std::map<qint32, JournalSums>& m, qint32 id) {
        const auto it = m.find(id);
        return it == m.end() ? JournalSums{} : it->second;
    };
    std::vector<std::pair<QString, JournalSums>> rows;
    for (int i = 0; i < std::clamp<int>(g.SiireCount, 0, kSiireMax); ++i)
        rows.emplace_back(g.SiireName[size_t(i)], sumsOf(t.bySupplier, g.SiireId[size_t(i)]));
    fillTotals(Grid2, rows);
    fillTotals(Grid3, {{storeName(), t.store}});
    rows.clear();
    for (int i = 0; i < std::clamp<int>(g.TekiyouCount, 0, kTekiyouMax); ++i)
        rows.emplace_back(g.TekiyouName[size_t(i)], sumsOf(t.byItem, g.TekiyouId[size_t(i)]));
    fillTotals(Grid4, rows);
    fillTotals(Grid5, {{storeName(), t.customer}});
}

// The shown day into the journal month: the entries as the model holds
// them, with the taxes their rows show; a figure still in its editor taken
// first (the steps that go on only when it is taken take it before).
void frmSiire::preHozon()
{
    if (m_store < 0) return;
    applyTypedValues();
    const auto& g = G();
    // The tax is worked out with the rate of the shown date, so the selection must still stand on
    // the day the model was loaded from.
    journal.gather(shownDay(), journalRate(g.SelYear, g.SelMonth, g.SelDay), g.ZeiHasuu);
}

// Lets the clerk settle unsaved changes before a step that would lose them. The answer comes back
// in CancelFlag: 1 means the caller must stop, and the caller sets it to 0 again. On a save,
// preHozon goes before hozon so that the shown day is in the file.
void frmSiire::kakunin()
{
    // A figure refused, Cancel or a save that failed (reported) cancels the
    // step that asked; the changes stay.
    const bool goOn = saveDataBeforeStep(*this, [this] { return changed(); }, [this] {
        preHozon();
        return hozon();
    });
    CancelFlag = goOn ? 0 : 1;
}

// The path follows the store and month selected at the moment of the call. Saving before a change
// of store or month therefore has to happen while the old selection stands. Without a store there
// is no path.
std::optional<QString> frmSiire::monthPath() const
{
    const auto& g = G();
    if (m_store < 0) return std::nullopt;
    return monthFile(storeFolder(g.TenpoIdx), QString(), g.SelYear, g.SelMonth, QStringLiteral("u.dat"));
}

// Writes the month as it lies in memory and does not gather the shown day, so preHozon has to run
// first. The saved state is renewed only after a successful write; after a failure the month still
// counts as changed.
bool frmSiire::hozon()
{
    const std::optional<QString> path = monthPath();
    if (!path || !hozonSiwake(*path)) return false;
    m_asSaved.keep();
    return true;
}

bool frmSiire::changed() { return m_store >= 0 && m_asSaved.differs(); }

std::vector<QByteArray> frmSiire::monthBytes()
{
    const std::optional<QString> path = monthPath();
    if (!path) return {};
    preHozon();
    // Every day as the journal shows it (an entry without a stored tax with
    // the tax its row shows), so a day only looked at is no change.
    auto& g = G();
    // Copied after preHozon: the shown day stays gathered in the month, while the taxes the loop
    // fills in for the other days are undone below.
    const auto held = g.SiwakeData;
    for (int d = 1, n = daysInMonth(g.SelYear, g.SelMonth); d <= n; ++d) {
        JournalDay shown;
        shown.load(g.SiwakeData[size_t(d)]);
        // The rate is asked for each day, since it depends on the full date and not just on the
        // month.
        shown.gather(g.SiwakeData[size_t(d)], journalRate(g.SelYear, g.SelMonth, d), g.ZeiHasuu);
    }
    std::vector<QByteArray> bytes = recordBytesOf([&] { return hozonSiwake(*path); });
    g.SiwakeData = held;
    return bytes;
}

// ---- store and date

void frmSiire::Combo5_Click()
{
    if (m_storeGuard == 1 || Combo5->ListIndex() < 0) return;
    // Asked before TenpoIdx changes, because the path for saving is built from it and has to lead
    // to the store being left.
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        // Setting the list back to the old store would run this handler again; the guard makes
        // that call return at once.
        m_storeGuard = 1;
        Combo5->setListIndex(m_store);
        m_storeGuard = 0;
        return;
    }
    auto& g = G();
    g.TenpoIdx = Combo5->ListIndex();
    m_store = g.TenpoIdx;
    // The closing days are loaded here, before hyouji2, because the caption and the totals of the
    // period depend on them.
    openStore(g.TenpoIdx, {.closingDays = true, .fiscalDate = true});
    setStoreControls(true);
    // The other store may be shown in the same year and month, which hyouji2 alone would take as
    // already read.
    SaiyomiFlag = 1;
    hyouji2();
    SaiyomiFlag = 0;
}

bool frmSiire::dateChanging(const YMD& to)
{
    if (LoadFlag == 1) return true;
    if (!inYearRange(to.y) || m_store < 0 || !applyTypedValues()) return false;
    if (!askBeforeMonthChange(to, G().SelYear, G().SelMonth, CancelFlag, [this] { kakunin(); })) return false;
    // The old day is still selected here, so its entries go to their own place: on the way from
    // the 3rd to the 4th they are put into element 3 before dateChanged loads element 4.
    preHozon();
    return true;
}

void frmSiire::dateChanged()
{
    if (LoadFlag == 1) return;
    auto& g = G();
    const YMD d = Dates->ymd();
    g.SelYear = qint16(d.y);
    g.SelMonth = qint16(d.m);
    g.SelDay = qint16(d.d);
    hyouji2();
}

// ---- closing and menus

void frmSiire::Command3_Click() { Unload(); }
void frmSiire::mnuFItem_Click() { Unload(); }

// The way to every window of the menus: unsaved changes are settled first, then the store and date
// are noted for Form_Activate, and the window runs modally. A negative tourokuMode leaves the
// shared TourokuMode as it is.
void frmSiire::openFromMenu(const QString& item, qint32 tourokuMode)
{
    kakunin();
    if (CancelFlag == 1) {
        CancelFlag = 0;
        return;
    }
    // Changes dropped (No): the month as its file holds it, before the menu
    // window opens.
    if (changed()) {
        SaiyomiFlag = 1;
        hyouji2();
        SaiyomiFlag = 0;
    }
    auto& g = G();
    if (tourokuMode >= 0) g.TourokuMode = tourokuMode;
    // What the clerk had chosen, for the activation on the way back.
    if (m_store >= 0)
        m_back = Back{KeptChoice(g.TenpoId[size_t(m_store)], g.TenpoName[size_t(m_store)]),
                      QDate(g.SelYear, g.SelMonth, g.SelDay)};
    setBusy(true);
    menuOpener()(item);
    // Form_Activate normally uses this up on the way back. Clearing it here as well keeps a later
    // activation from returning to an outdated store and day.
    m_back.reset();
    setBusy(false);
}

void frmSiire::mnuTItem1_Click() { openFromMenu(QStringLiteral("mnuTItem1")); }
void frmSiire::mnuTItem2_Click() { openFromMenu(QStringLiteral("mnuTItem2")); }
void frmSiire::mnuTItem5_Click(int Index)
{
    // The index makes both the item name and the mode: 0 gives mnuTItem5_0 with mode 2, and 1
    // gives mnuTItem5_1 with mode 3.
    openFromMenu(QStringLiteral("mnuTItem5_") + QString::number(Index), Index + 2);
}
void frmSiire::mnusime_Click() { openFromMenu(QStringLiteral("mnusime")); }
void frmSiire::mnutax_Click() { openFromMenu(QStringLiteral("mnutax")); }
// This handler and the three after it need a store. Their menu items are disabled without one, and
// the test also covers a call that does not come through the menu.
void frmSiire::mnukesan_Click()
{
    if (m_store < 0) return;
    openFromMenu(QStringLiteral("mnukesan"));
}

void frmSiire::mnucalc_Click()
{
    if (m_store < 0) return;
    openFromMenu(QStringLiteral("mnucalc"));
}
void frmSiire::mnukikan_Click()
{
    if (m_store < 0) return;
    openFromMenu(QStringLiteral("mnukikan"));
}
void frmSiire::mnusuitou_Click()
{
    if (m_store < 0) return;
    openFromMenu(QStringLiteral("mnusuitou"));
}
