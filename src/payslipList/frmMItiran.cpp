/*
 * Runs the payslip list window: the user picks a store, a month, a pay filter and a period, and
 * the grids, the bank panel, the prints and the CSV files show the result. A change of one of them
 * ends in Hyouji(), which empties the grids down to their headings, and then hyouji2(), which
 * reads the month's files if needed, has buildItiranList() fill m_list and writes its lines. The
 * outputs take m_list or m_furikomi as last built and compute nothing anew. m_loadTyu and
 * m_keisanTyu keep handlers from rebuilding while code sets the controls. A changed payment method
 * goes into the shared roster at once and to disk only through saveRoster().
 */
#include "frmMItiran.h"

#include "RosterWriteBack.h"

#include "Busy.h"
#include "CellEditor.h"
#include "GridTab.h"
#include "CommonDialog.h"
#include "CompactBatch.h"
#include "CompactPrintRun.h"
#include "CsvExport.h"
#include "CsvFile.h"
#include "DateChoice.h"
#include "DetailedBatchPrint.h"
#include "FlexGridColor.h"
#include "ItiranOutputs.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "RosterWriteBack.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TabChain.h"
#include "Twips.h"
#include "WorkPeriod.h"

#include <QDate>
#include <QEvent>
#include <QHBoxLayout>
#include <QScrollBar>
#include <QStandardPaths>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace {

// Indexed by Grid1 column, so the order must match ItiranCells. Hyouji() takes the headings of the
// totals grid from here as well, shifted by one column, so a caption moved here moves there too.
const char* const kGrid1Captions[21] = {"", "名前(緑は未確定)", "方法", "基本給", "指名バック", "ｵｰﾀﾞｰﾊﾞｯｸ", "特別手当",
                                        "皆勤手当", "同伴手当", "遅刻･欠勤", "支給額合計", "諸経費", "寮費",
                                        "納税準備金", "日払金", "共益費", "その他控除", "健康保険等", "控除額合計",
                                        "交通費", "差引支給額"};

} // namespace

// Builds the controls first and binds their handlers last; stores and dates are filled in by
// Form_Load().
frmMItiran::frmMItiran(QWidget* parent) : Form(parent), m_zengetu(std::make_unique<DayBuffer>())
{
    setWindowTitle(QStringLiteral("給料明細一覧"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(3);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    txy = new TextBox(this);
    txy->setFixedWidth(50);
    VSy = new SpinBar(this);
    txm = new TextBox(this);
    txm->setFixedWidth(30);
    VSm = new SpinBar(this);
    bar->addWidget(txy);
    bar->addWidget(VSy);
    bar->addWidget(new QLabel(QStringLiteral("年"), this));
    bar->addWidget(txm);
    bar->addWidget(VSm);
    bar->addWidget(new QLabel(QStringLiteral("月分"), this));
    // The boxes given are the year's and the month's only; the list has no day to choose, and
    // Form_Load() and setYearMonth() pass day 1.
    m_date = new DateChoice(txy, VSy, txm, VSm, nullptr, nullptr, nullptr, this);
    m_date->setChoosesView();

    Frame1 = new QGroupBox(QStringLiteral("表示給料"), this);
    auto* f1 = new QHBoxLayout(Frame1);
    f1->setContentsMargins(4, 0, 4, 0);
    // The position of a caption is the filter's value: the button index goes unchanged into
    // m_list.siharai (0 all, 1 transfer, 2 in hand), so the order cannot be changed alone.
    const char* const filters[3] = {"全て", "振込み", "手渡し"};
    for (int i = 0; i < 3; ++i) {
        Option1[static_cast<size_t>(i)] = new OptionButton(QString::fromUtf8(filters[i]), Frame1);
        f1->addWidget(Option1[static_cast<size_t>(i)]);
    }
    bar->addWidget(Frame1);
    Frame2 = new QWidget(this);
    auto* f2 = new QHBoxLayout(Frame2);
    f2->setContentsMargins(4, 0, 4, 0);
    // As with the filter, the index is stored as it is, in m_list.kikan, and ItiranList::period()
    // casts it to ListPeriod.
    const char* const periods[3] = {"前期", "後期", "全期"};
    for (int i = 0; i < 3; ++i) {
        Option2[static_cast<size_t>(i)] = new OptionButton(QString::fromUtf8(periods[i]), Frame2);
        f2->addWidget(Option2[static_cast<size_t>(i)]);
    }
    bar->addWidget(Frame2);
    Label3 = new QLabel(this);
    bar->addWidget(Label3);
    bar->addStretch();
    top->addLayout(bar);

    Grid1 = new FlexGrid(this);
    top->addWidget(Grid1, 1);
    Grid2 = new FlexGrid(this);
    top->addWidget(Grid2);

    auto* kinsyu = new QHBoxLayout;
    Grid3 = new FlexGrid(this);
    Grid3->setVisible(false);
    kinsyu->addWidget(Grid3);
    kinsyu->addStretch();
    top->addLayout(kinsyu);

    auto* bottom = new QHBoxLayout;
    auto button = [this, bottom](const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), this);
        bottom->addWidget(b);
        return b;
    };
    Command1 = button("明細の一括印刷1");
    Command9 = button("明細の一括印刷2");
    Command2 = button("一覧表印刷");
    Command3 = button("CSVファイル変換");
    Command8 = button("オーダー一覧表印刷");
    Command18 = button("オーダー一覧表CSV");
    Command6 = button("振り込み銀行別集計");
    bottom->addStretch();
    Command4 = button("戻る");
    setClosesWindow(Command4);
    top->addLayout(bottom);

    // Belongs to no layout: Grid1_Click() lays it over the method cell being edited, and it stays
    // hidden otherwise.
    Combo2 = new ComboBox(this);
    Combo2->setVisible(false);

    // A floating panel, likewise outside the layouts, so that it can lie over the grids and be
    // dragged. It needs its own filled background, or the grids would show through.
    Picture1 = new PictureBox(this);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setGeometry(200, 120, 560, 300);
    auto* pv = new QVBoxLayout(Picture1);
    pv->setContentsMargins(6, 6, 6, 6);
    auto* ph = new QHBoxLayout;
    Command7 = new QPushButton(QStringLiteral("銀行別集計印刷"), Picture1);
    Command5 = new QPushButton(QStringLiteral("×"), Picture1);
    Command5->setFixedWidth(30);
    ph->addWidget(Command7);
    notPaidNote = new QLabel(Picture1);
    notPaidNote->setVisible(false);
    ph->addWidget(notPaidNote);
    ph->addStretch();
    ph->addWidget(Command5);
    pv->addLayout(ph);
    Grid4 = new FlexGrid(Picture1);
    pv->addWidget(Grid4, 1);
    // The left button drags the panel.
    Picture1->onMouseDown = [this](int button, int, double x, double y) {
        if (button == 1) Picture1_MouseDown(x, y);
    };
    Picture1->onMouseUp = [this](int button, int, double x, double y) {
        if (button == 1) Picture1_MouseUp(x, y);
    };
    Picture1->setVisible(false);
    holdKeysWhileShown(Picture1, Command5); // Escape closes it (×)

    Combo1->onClick = [this] { Combo1_Click(); };
    bindArray(Option1, &OptionButton::onClick, [this](int i) { Option1_Click(i); });
    bindArray(Option2, &OptionButton::onClick, [this](int i) { Option2_Click(i); });
    m_date->onDateChanged = [this] { dateChanged(); };
    // A year or month typed beyond those a month's files are named by, or
    // no number, is refused by the date choice with the message naming the
    // range; its box shows the month shown again.
    Grid1->onClick = [this] { Grid1_Click(); };
    // Tab and Shift+Tab walk the method cells by the grid rule (GridTab.h).
    useGridRule(Grid1, {[this](int r, int c) { return methodCell(r, c); }, [this](int, int) { Grid1_Click(); }});
    Grid1->onScroll = [this] { Grid1_Scroll(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo2->onLostFocus = [this] { Combo2_LostFocus(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command18, &QPushButton::clicked, this, [this] { Command18_Click(); });

    setMinimumSize(900, 500);
    resize(1340, 700);
}

// Defined here, where DayBuffer is a complete type, as the unique_ptr that owns the previous
// month's days needs in order to delete them.
frmMItiran::~frmMItiran() = default;

// ============================================================ opening, closing

void frmMItiran::Form_Load()
{
    // No store is open yet: with m_meiboWritable false, saveRoster() passes no path, so choosing
    // the first store cannot write a roster left in memory to a file.
    auto& g = G();
    m_meiboPath.reset();
    m_meiboWritable = false;
    m_store = -1;
    const QDate today = QDate::currentDate();
    g.SelYear = g.TodayY > 0 ? g.TodayY : static_cast<qint16>(today.year());
    g.SelMonth = g.TodayM > 0 ? g.TodayM : static_cast<qint16>(today.month());

    // A file that cannot be read leaves its table cleared, not filled with what was in memory
    // before.
    if (!readStoreList()) clearMisena();
    if (yomiKanri(rootFile(QStringLiteral("kanri.dat"))) != ReadStatus::Ok) clearKanri();
    Combo1->Clear();
    fillStoreBox(Combo1);
    Hyouji();

    // Both flags are up while the first filter and date are set. The handlers still store their
    // values (dateChanged() the selected month, Option1_Click() the filter), but build no list;
    // the choice of a store at the end does that.
    m_keisanTyu = m_loadTyu = true;
    Option1[0]->setValue(true);
    m_list.siharai = 0;
    m_date->setDate(g.SelYear, g.SelMonth, 1);
    m_date->showDigits();
    m_keisanTyu = m_loadTyu = false;

    Combo2->Clear();
    // The item order is the stored code: Combo2_Click() writes the chosen index into
    // SiharaiHouhou, 0 for transfer and 1 for in hand.
    for (int item : {0, 1}) Combo2->AddItem(methodText(item));
    Frame2->setVisible(false);

    // Without a store it opens empty: the main menu does not open it then,
    // and has told the clerk so.
    choosePreferredStore(Combo1);
}

void frmMItiran::Form_Activate() { setBusy(false); }

void frmMItiran::Form_QueryUnload(bool& cancel)
{
    // A false from saveRoster() means the change is unsaved and the user did not agree to go on,
    // so the window stays open.
    if (!saveRoster()) cancel = true;
}

void frmMItiran::Command4_Click() { Unload(); }

bool frmMItiran::saveRoster()
{
    // Only a payment method changed here is written: showing the list never
    // rewrites a roster.
    return writeRosterBack(m_meiboWritable ? m_meiboPath : std::nullopt, m_rosterEdits,
                           QStringLiteral("支払方法の変更を保存せずに続けますか？"));
}

// ============================================================ store and date

void frmMItiran::Combo1_Click()
{
    // Setting the box back to the former store further down can call this handler again; the flag
    // makes that inner call do nothing.
    if (m_tenpoModosi) return;
    const int s = Combo1->ListIndex();
    if (s < 0) return;
    // The roster of the store left, with its payment methods; kept with its
    // store when it cannot be written and the user does not go on.
    if (!saveRoster()) {
        // m_store still names the store whose roster is in memory, since selTenpo() has not run
        // yet; the box returns to it and the list on screen stays valid. The former flag value is
        // put back, not simply false, so that nested use works.
        const bool was = std::exchange(m_tenpoModosi, true);
        Combo1->setListIndex(m_store);
        m_tenpoModosi = was;
        return;
    }
    // Must follow the save: opening the new store replaces the shared roster that holds the
    // unsaved payment methods.
    selTenpo();
    // A store starts at the first half of a month paid in two halves.
    const bool was = std::exchange(m_loadTyu, true);
    // With m_loadTyu up, Option2_Click() does not build a list here; the one build for the new
    // store comes below, once the period is set.
    Option2[0]->setValue(true);
    m_loadTyu = was;
    m_list.kikan = 0;
    if (!m_loadTyu) {
        // hyouji2() compares only year and month, not the store. If May was loaded for the former
        // store and May is still selected, the files would not be read again and the new store
        // would show the old one's reports; 0 never equals a selected year, so it forces the read.
        G().YomiYear = 0;
        G().YomiMonth = 0;
        Hyouji();
        hyouji2();
    }
}

void frmMItiran::selTenpo()
{
    auto& g = G();
    const int s = Combo1->ListIndex();
    // Without a usable store nothing of the former one may remain: the path and the write
    // permission go too, so that the emptied roster cannot be written over the former store's
    // file.
    if (!storeUsable(s)) {
        m_store = -1;
        m_meiboPath.reset();
        m_meiboWritable = false;
        clearMeibo();
        m_rosterEdits.keep();
        clearList();
        return;
    }
    m_rosterEdits.keep();
    m_meiboPath = storeFile(s, QStringLiteral("meibo.dat"));
    const ReadStatus roster = openStore(s, StoreFiles::payTables()).roster;
    // A roster file that is there but could not be read is never replaced.
    m_meiboWritable = roster != ReadStatus::Damaged;
    // Set only after the roster has been opened, as hyouji2() takes the store's name and folder
    // from m_store and Combo1_Click() returns the box to it.
    m_store = s;
    setWindowTitle(g.TenpoName[static_cast<size_t>(s)] + QStringLiteral("の給料一覧を表示しています"));
    Hyouji();
}

// Goes through the date choice, so the boxes and the list cannot name different months.
void frmMItiran::setYearMonth(int year, int month) { m_date->setDate(year, month, 1); }

void frmMItiran::dateChanged()
{
    // The selected month is stored even while a flag is up; only the rebuild is skipped. YomiYear
    // and YomiMonth need no reset here, because hyouji2() sees by itself that the month differs.
    auto& g = G();
    g.SelYear = static_cast<qint16>(m_date->year());
    g.SelMonth = static_cast<qint16>(m_date->month());
    if (m_keisanTyu || m_loadTyu) return;
    Hyouji();
    hyouji2();
}

void frmMItiran::Option1_Click(int Index)
{
    // The denomination table belongs to the in-hand filter (2) alone. Both values are set before
    // the flag is tested, so they hold during loading too. Clearing YomiYear and YomiMonth makes a
    // change of filter read the month's files again.
    m_list.siharai = Index;
    Grid3->setVisible(Index == 2);
    if (m_loadTyu) return;
    G().YomiYear = 0;
    G().YomiMonth = 0;
    Hyouji();
    hyouji2();
}

void frmMItiran::Option2_Click(int Index)
{
    // Unlike the filter, a change of period keeps the month's files in memory and only builds the
    // list from them again.
    m_list.kikan = Index;
    if (m_loadTyu) return;
    Hyouji();
    hyouji2();
}

// ============================================================ the list

void frmMItiran::Hyouji()
{
    // Has to run before hyouji2() fills the list: writeRow() appends below the last row of Grid1,
    // so without the cut back to the heading row the old lines would stay above the new ones and
    // the row numbers would no longer match m_gyouIdx.
    m_list.goukei.fill(0);
    Grid1->setRedraw(false);
    Grid1->setRows(1);
    Grid1->setCols(21);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(2);
    Grid1->Clear();
    Grid1->setColWidth(0, 300);
    Grid1->setColWidth(1, 2000);
    Grid1->setColWidth(2, 500);
    for (int c = 3; c <= 20; ++c) {
        Grid1->setColWidth(c, 1000);
        Grid1->setColAlignment(c, FlexAlign::RightCenter);
    }
    for (int c = 1; c <= 20; ++c) Grid1->setTextMatrix(0, c, QString::fromUtf8(kGrid1Captions[c]));
    Grid1->setRedraw(true);

    Grid2->setRows(2);
    Grid2->setCols(19);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(2);
    Grid2->Clear();
    Grid2->setColWidth(0, 300);
    Grid2->setColWidth(1, 1500);
    for (int c = 2; c <= 18; ++c) {
        Grid2->setColWidth(c, 1000);
        Grid2->setColAlignment(c, FlexAlign::RightCenter);
    }
    Grid2->setTextMatrix(0, 1, QStringLiteral("合計"));
    // The totals grid has no payment-method column, so its column c carries list column c + 1:
    // column 2 is the basic pay (3) and column 17 the total of deductions (18). Column 18 is set
    // apart because it jumps over the transport (19), which is not totalled, to the net pay (20).
    for (int c = 2; c <= 17; ++c) Grid2->setTextMatrix(0, c, QString::fromUtf8(kGrid1Captions[c + 1]));
    Grid2->setTextMatrix(0, 18, QStringLiteral("差引支給額"));

    const char* const kinds[10] = {"金種表", "1万円", "5千円", "千円", "5百円", "百円", "50円", "10円", "5円", "1円"};
    Grid3->setRows(2);
    Grid3->setCols(10);
    Grid3->setFixedRows(1);
    Grid3->setFixedCols(1);
    for (int c = 0; c < 10; ++c) {
        Grid3->setColWidth(c, 1000);
        Grid3->setTextMatrix(0, c, QString::fromUtf8(kinds[c]));
        Grid3->setCellAlignmentAt(0, c, FlexAlign::CenterCenter);
        Grid3->setCellAlignmentAt(1, c, FlexAlign::RightCenter);
    }

    const char* const bank[5] = {"銀行名", "支店名", "口座番号・口座名義", "振り込み額", "従業員名"};
    const int widths[5] = {1500, 1500, 2000, 1000, 1500};
    Grid4->setRows(1);
    Grid4->setCols(5);
    Grid4->setFixedRows(1);
    Grid4->setFixedCols(1);
    for (int c = 0; c < 5; ++c) {
        Grid4->setColWidth(c, widths[c]);
        Grid4->setTextMatrix(0, c, QString::fromUtf8(bank[c]));
    }
    fitGrids();
}

// Every heading and figure of the list, of its totals row and of the
// denomination table whole in its column, the columns widened to the widest
// text (a list wider than the window scrolls sideways). The totals row keeps
// room for its scroll bar under its figures; the denomination table is as
// wide as its columns.
void frmMItiran::fitGrids()
{
    // Widths come first, as the sizes below are measured from the cells. A QRect's bottom() is the
    // last pixel inside it, hence the + 1; the frame counts twice, for its two opposite edges.
    for (FlexGrid* grid : {Grid1, Grid2, Grid3})
        for (int c = 0; c < grid->Cols(); ++c) grid->fitColWidth(c);
    const int bar = Grid2->horizontalScrollBar()->sizeHint().height();
    Grid2->setFixedHeight(Grid2->cellRect(1, 0).bottom() + 1 + 2 * Grid2->frameWidth() + bar);
    int w = 2 * Grid3->frameWidth();
    for (int c = 0; c < Grid3->Cols(); ++c) w += Grid3->cellRect(0, c).width();
    Grid3->setFixedSize(w, Grid3->cellRect(1, 0).bottom() + 1 + 2 * Grid3->frameWidth());
}

void frmMItiran::clearList()
{
    // The two row tables count differently. m_gyouIdx starts at the first line, so grid row r is
    // entry r - 1; m_gyouSasihiki is indexed by the grid row itself, and its first 0.0 stands for
    // the heading row.
    m_list.clear();
    m_gyouIdx.clear();
    m_gyouSasihiki.assign(1, 0.0);
    m_furikomi.clear();
}

void frmMItiran::hyouji2()
{
    // Fills the grids that Hyouji() has emptied. The order matters: month files, pay cycle, header
    // fields of m_list, clearing, build, then the grids. Without a loaded store the list is
    // emptied too, so that the outputs find nothing from before.
    auto& g = G();
    if (!storeLoaded()) {
        clearList();
        return;
    }
    Grid1->setRedraw(false);
    Grid2->setRedraw(false);
    // Holds back dateChanged() and Combo2_Click() until the list is complete.
    m_keisanTyu = true;
    setBusy(true);
    const QString store = g.TenpoName[static_cast<size_t>(m_store)];
    setWindowTitle(store + QStringLiteral("の給料明細　　") + yearMonthCaption(g.SelYear, g.SelMonth));

    // The files are read only when the month in memory is another one or a caller has set it to 0.
    // The read also fills m_zengetu with the days of the month before, which the pay computation
    // needs next to the month's own.
    if (g.YomiYear != g.SelYear || g.YomiMonth != g.SelMonth) {
        readPayMonth(storeFolder(m_store), g.SelYear, g.SelMonth, *m_zengetu);
    }
    g.YomiYear = g.SelYear;
    g.YomiMonth = g.SelMonth;

    const PayStore payStore = PayStore::of(g);
    // The month as it is paid: its payslips' cycle and period, else today's.
    const pay::PayCycle cycle = pay::paidCycle(g.MeisaiCount, g.MeisaiData, payStore.cycle());
    // The build and the outputs take the month, store and cycle from m_list, not from the
    // controls, so these are set before the build. clearList() below drops rows, lines and totals,
    // not these fields.
    m_list.year = g.SelYear;
    m_list.month = g.SelMonth;
    m_list.store = store;
    m_list.halves = cycle.halves;
    m_list.closingDay = cycle.closingDay;
    // The halves to choose from, for a month paid in two halves.
    Frame2->setVisible(cycle.halves);
    clearList();
    periodCaption();

    PayEngine engine(payStore);
    buildItiranList(m_list, engine, payStore, m_zengetu.get(), &g.NippouData.data());
    for (const ItiranLine& line : m_list.lines) writeRow(line);
    KinSyu();
    GKHyouji();
    // The same shift as in the headings: the total of list column 3 goes to column 2 here, that of
    // 18 to 17.
    for (int c = 2; c <= 17; ++c) Grid2->setTextMatrix(1, c, Format(m_list.goukei[static_cast<size_t>(c + 1)], QStringLiteral("###,###")));
    Grid2->setTextMatrix(1, 18, Format(m_list.goukei[20], QStringLiteral("###,###")));
    fitGrids();

    m_keisanTyu = false;
    setBusy(false);
    Grid1->setRedraw(true);
    Grid2->setRedraw(true);
}

void frmMItiran::periodCaption()
{
    // Reads the closing day from m_list, so hyouji2() must have set it first. A period that closes
    // inside the month is named by its span of days; otherwise, or when no days result, the
    // month's name is enough.
    const auto& g = G();
    const int closing = m_list.periodClosingDay();
    const auto days = workPeriodDays(closing, g.SelYear, g.SelMonth);
    if (!closesInsideMonth(closing) || days.empty())
        Label3->setText(Str(g.SelMonth) + QStringLiteral("月の給料です"));
    else
        Label3->setText(periodSpanCaption(days) + QStringLiteral("の給料明細です"));
}

void frmMItiran::writeRow(const ItiranLine& line)
{
    // Row 0 holds the headings, so the row count is the number of the new row: the first line gets
    // r = 1 and its roster index becomes m_gyouIdx[0]. The try-out row enters its -1 there too,
    // which keeps the later rows in step and lets methodCell() refuse it.
    const int r = Grid1->Rows();
    m_gyouIdx.push_back(line.idx);
    Grid1->setRows(r + 1);
    Grid1->setTextMatrix(r, 0, QString::number(r));
    m_gyouSasihiki.resize(static_cast<size_t>(r) + 1, 0.0);
    // The try-out row has no person behind it, so it must leave before the roster is indexed with
    // -1. Its method cell stays empty and its entry in m_gyouSasihiki stays 0.
    if (line.idx < 0) {
        Grid1->setTextMatrix(r, 1, pay::tryOutCaption());
        for (int c = 3; c <= 20; ++c)
            if (line.cells.shown[static_cast<size_t>(c)])
                Grid1->setTextMatrix(r, c, Format(line.cells.v[static_cast<size_t>(c)], QStringLiteral("###,###")));
        return;
    }
    const MeiboRec& person = G().MeiboData[static_cast<size_t>(line.idx)];
    Grid1->setRow(r);
    Grid1->setTextMatrix(r, 1, m_list.rows[static_cast<size_t>(line.idx)].Namae);
    // Green marks a figure still computed from the daily reports, as the heading of the name
    // column tells the user.
    if (line.computed) Grid1->setCellForeColorAt(r, 1, qbColor(2));
    Grid1->setTextMatrix(r, 2, methodText(methodItem(person.SiharaiHouhou)));
    const ListPeriod period = m_list.period();
    for (int c = 3; c <= 20; ++c) {
        const auto cc = static_cast<size_t>(c);
        if (!line.cells.shown[cc]) continue;
        const double v = line.cells.v[cc];
        if (c == 19) {
            Grid1->setTextMatrix(r, c, CStr(static_cast<float>(v))); // the transport is held in single precision
            continue;
        }
        // A computed row shows a charged common fee of the month or of the
        // first half in plain digits, without the thousands separator.
        if (c == 15 && line.computed && v != 0 && (period == ListPeriod::Monthly || period == ListPeriod::First)) {
            Grid1->setTextMatrix(r, c, CStr(v));
            continue;
        }
        Grid1->setTextMatrix(r, c, Format(v, QStringLiteral("###,###")));
    }
    m_gyouSasihiki[static_cast<size_t>(r)] = line.cells.net();
}

// ============================================================ try-out row, denominations, bank panel

void frmMItiran::KinSyu()
{
    // The counts are needed only under the in-hand filter, the one that shows the table. Column 0
    // is the caption, so count k goes to column k + 1: the 10000-yen notes to column 1, the 1-yen
    // coins to column 9.
    if (m_list.siharai != 2) return;
    const auto sum = denominationTotals(m_list);
    for (int k = 0; k < 9; ++k) Grid3->setTextMatrix(1, k + 1, QString::number(sum[static_cast<size_t>(k)]));
}

void frmMItiran::GKHyouji()
{
    // Called after each build and after a payment method changes under the filter for all.
    // m_furikomi is kept because Command7_Click() prints these same rows, so paper and panel
    // agree.
    Grid4->setRedraw(false);
    int notPaid = 0;
    m_furikomi = furikomiRows(m_list.sasihiki, m_list.gyou, &notPaid);
    notPaidNote->setText(notPaid > 0 ? QStringLiteral("差引支給額が0以下: %1名").arg(notPaid) : QString());
    notPaidNote->setVisible(notPaid > 0);
    Grid4->setRows(1 + static_cast<int>(m_furikomi.size()));
    for (int r = 1; r <= static_cast<int>(m_furikomi.size()); ++r) {
        const FurikomiRow& f = m_furikomi[static_cast<size_t>(r - 1)];
        Grid4->setTextMatrix(r, 0, f.bank);
        Grid4->setTextMatrix(r, 1, f.branch);
        Grid4->setTextMatrix(r, 2, f.account);
        Grid4->setTextMatrix(r, 3, f.amount.trimmed());
        Grid4->setTextMatrix(r, 4, f.name);
    }
    // Every heading and cell whole ("普通1234567 タカハシミク"), the panel as
    // wide as its columns need within the window.
    int need = 2 * Grid4->frameWidth() + Grid4->verticalScrollBar()->sizeHint().width();
    for (int c = 0; c < Grid4->Cols(); ++c) {
        Grid4->fitColWidth(c);
        need += Grid4->cellRect(0, c).width();
    }
    const QMargins m = Picture1->layout()->contentsMargins();
    need += m.left() + m.right() + 2 * Picture1->frameWidth();
    // At least 560 pixels wide, but 16 less than the window at most, the window's limit winning.
    // In a window 900 wide, a need of 400 gives 560 and a need of 1000 gives 884. A panel at x =
    // 200 would then pass the right edge and moves to x = 16.
    const int w = std::min(std::max(need, 560), width() - 16);
    Picture1->resize(w, Picture1->height());
    if (Picture1->x() + w > width()) Picture1->move(std::max(0, width() - w), Picture1->y());
    Grid4->setRedraw(true);
}

// ============================================================ payment-method editor

// The item of the payment-method box for a payment method: 0 振込 for a
// transfer, 1 手渡 for any other; the list's column 2 shows its text.
int frmMItiran::methodItem(qint16 siharaiHouhou) { return siharaiHouhou == 0 ? 0 : 1; }
QString frmMItiran::methodText(int item) { return item == 0 ? QStringLiteral("振込") : QStringLiteral("手渡"); }

// The method cells (column 2) of the rows of a person: the try-out row
// belongs to nobody, its method cannot be changed.
bool frmMItiran::methodCell(int r, int c) const
{
    return c == 2 && r >= 1 && r - 1 < static_cast<int>(m_gyouIdx.size()) && m_gyouIdx[static_cast<size_t>(r - 1)] >= 0;
}

void frmMItiran::Grid1_Click()
{
    // Column 2 is the first one after the two fixed columns, so LeftCol() is 2 only while the list
    // is not scrolled sideways; otherwise the cell may be out of sight and no editor opens.
    const int r = Grid1->Row();
    if (!methodCell(r, Grid1->Col()) || Grid1->LeftCol() != 2) return;
    // Showing the present method must not count as a choice: the flag makes Combo2_Click() return
    // if setting the index calls it.
    const bool was = std::exchange(m_keisanTyu, true);
    Combo2->setListIndex(methodItem(G().MeiboData[static_cast<size_t>(m_gyouIdx[static_cast<size_t>(r - 1)])].SiharaiHouhou));
    m_keisanTyu = was;
    m_editRow = r;
    const QRect cell = cellRectFor(Combo2, Grid1, r, 2);
    openCellEditor(Combo2, Grid1, r, 2, QRect(cell.topLeft(), QSize(std::max(cell.width(), 70), cell.height() + 4)));
}

void frmMItiran::Combo2_Click()
{
    // m_editRow is 0 when no cell is being edited. It is copied and cleared before the box is
    // hidden, because hiding can take the focus away and so run Combo2_LostFocus(), which clears
    // it as well.
    if (m_keisanTyu || m_editRow <= 0) return;
    const int r = m_editRow;
    m_editRow = 0;
    Combo2->setVisible(false);
    const int k = Combo2->ListIndex();
    if (k < 0 || r - 1 >= static_cast<int>(m_gyouIdx.size())) return;
    const int idx = m_gyouIdx[static_cast<size_t>(r - 1)];
    if (idx < 0 || idx >= G().MeiboCount) return;
    qint16& how = G().MeiboData[static_cast<size_t>(idx)].SiharaiHouhou;
    // Choosing the method already stored marks no edit, so the roster is not written for it.
    if (how == k) return;
    m_rosterEdits.touch(idx);
    how = static_cast<qint16>(k);
    // Under the filter 振込み or 手渡し the method decides who is listed: the
    // list is built again, so the screen, its totals and every output follow
    // it together. Under 全て the lines stay; the panel follows the method.
    if (m_list.siharai != 0) {
        // YomiYear and YomiMonth are left alone, so this rebuild works from the files already in
        // memory.
        Hyouji();
        hyouji2();
        return;
    }
    Grid1->setTextMatrix(r, 2, methodText(methodItem(how)));
    fitGrids();
    // The bank panel picks people by the roster's present method, so a switch to transfer adds a
    // line and a switch away removes it. The denomination table is not shown under this filter and
    // needs no update.
    GKHyouji();
}

void frmMItiran::Combo2_LostFocus()
{
    // Leaves the edit without a change; the roster is touched only by Combo2_Click().
    m_editRow = 0;
    Combo2->setVisible(false);
}

// The box is placed at the cell's position on opening and does not move with the grid, so after
// scrolling it would lie over another row.
void frmMItiran::Grid1_Scroll() { Combo2_LostFocus(); }

// ============================================================ bank panel

void frmMItiran::Command6_Click()
{
    // The rows are already there from the last GKHyouji(); opening the panel only brings it in
    // front of the grids.
    Picture1->setVisible(true);
    Picture1->raise();
}

void frmMItiran::Command5_Click() { Picture1->setVisible(false); }

void frmMItiran::Picture1_MouseDown(double x, double y)
{
    // Only the starting point is noted; the panel jumps to its new place on release. The mouse
    // position comes in twips and the panel's in pixels, so the distance is converted before it is
    // added.
    m_dragX = x;
    m_dragY = y;
    m_dragPos = Picture1->pos();
    m_dragging = true;
}

void frmMItiran::Picture1_MouseUp(double x, double y)
{
    if (!m_dragging) return;
    m_dragging = false;
    Picture1->move(m_dragPos + QPoint(twipsToPixelsX(x - m_dragX), twipsToPixelsY(y - m_dragY)));
}

// ============================================================ outputs

namespace {

bool haveStore(const frmMItiran& w)
{
    if (w.storeLoaded()) return true;
    MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
    return false;
}

// A batch print holds somebody, said before its choosers: a listed employee
// with basic pay in a period the print may print.
bool batchToPrint(const ItiranList& list)
{
    // Two refusals with different messages: nobody is listed, or people are listed but none has
    // basic pay in a period on offer. In a store paid in halves, one employee with basic pay in
    // the second half alone is enough to go on.
    if (!somethingToOutput(list.holdsEmployees(), nobodyListed(QStringLiteral("印刷"), QStringLiteral("給料明細"))))
        return false;
    const std::vector<pay::SlipPeriod> periods = list.batchPeriods();
    const bool paid = std::any_of(periods.begin(), periods.end(),
                                  [&list](pay::SlipPeriod p) { return list.holdsBatchPayslips(p); });
    return somethingToOutput(paid, nobodyWithBasicPay(false));
}

} // namespace

// The batch payslips: the item chooser and, for a store paid in halves,
// the period chooser, as the payslip window's prints ask them; then the
// print of the list as built.
void frmMItiran::Command1_Click()
{
    // The chooser is told whether the month itself is paid in halves, which can differ from the
    // store's present setting. An empty answer means it was cancelled, and nothing is printed.
    if (!haveStore(*this) || !batchToPrint(m_list)) return;
    if (const std::optional<CompactLayout> layout = chooseCompactLayout(this, m_list.halves))
        printCompactBatch(this, m_list, *layout);
}

void frmMItiran::Command9_Click()
{
    if (!haveStore(*this) || !batchToPrint(m_list)) return;
    if (const std::optional<DetailedPeriod> period = chooseDetailedPeriod(this, m_list.halves))
        printDetailedBatch(this, m_list, *period);
}

void frmMItiran::Command2_Click()
{
    if (!haveStore(*this) ||
        !somethingToOutput(itiranHasLines(m_list), nobodyListed(QStringLiteral("印刷"), QStringLiteral("一覧表"))))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    runPrint(*p, [this](Printer& pr) { printItiranList(pr, m_list); });
}

namespace {

// The CSV exports of the list: the documents folder, the export's own
// failure text.
void exportListCsv(QWidget* parent, const QString& text, const QString& failure)
{
    const CsvExport how{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QString(), failure,
                        QStringLiteral("ファイル処理に成功しました")};
    exportCsv(parent, how, [&text](const QString& path, QString* note) { return writeCsvFile(path, text, note); });
}

} // namespace

void frmMItiran::Command3_Click()
{
    if (!haveStore(*this) ||
        !somethingToOutput(itiranHasLines(m_list), nobodyListed(QStringLiteral("出力"), QStringLiteral("一覧表"))))
        return;
    // The text is complete before the export begins, so it holds the list as it stood when the
    // button was pressed.
    exportListCsv(this, itiranCsvText(m_list), QStringLiteral("ファイルの作成に失敗しました。"));
}

void frmMItiran::Command7_Click()
{
    // Tests the panel's rows, not the list's: a list can hold employees and still have nobody to
    // pay by transfer.
    if (!haveStore(*this) ||
        !somethingToOutput(!m_furikomi.empty(), {QStringLiteral("振り込みで支払う人がいない"), QStringLiteral("印刷"),
                                                 QStringLiteral("銀行別集計"), QString()}))
        return;
    const bool names = MsgBox(QStringLiteral("従業員名を印刷しますか？"), Msg::YesNo, QStringLiteral("名前印刷確認")) == Msg::Yes;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!p) return;
    runPrint(*p, [this, names](Printer& pr) {
        // Month and store come from the built list, so the heading fits the printed rows.
        printFurikomiList(pr, m_furikomi, m_list.year, m_list.month, m_list.store, names);
    });
}

void frmMItiran::Command8_Click()
{
    // Needs an employee's line; the try-out row alone has no orders to print. The CSV of the
    // orders asks the same.
    if (!haveStore(*this) || !somethingToOutput(m_list.holdsEmployees(), nobodyListed(QStringLiteral("印刷"),
                                                                                       QStringLiteral("オーダー一覧表"))))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    runPrint(*p, [this](Printer& pr) { printOrderList(pr, m_list); });
}

void frmMItiran::Command18_Click()
{
    if (!haveStore(*this) || !somethingToOutput(m_list.holdsEmployees(), nobodyListed(QStringLiteral("出力"),
                                                                                       QStringLiteral("オーダー一覧表"))))
        return;
    exportListCsv(this, orderCsvText(m_list), QStringLiteral("ファイルが作成できませんでした"));
}
