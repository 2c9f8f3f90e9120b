/*
 * Picking a store writes back the roster edits still pending, loads that store's roster into the
 * shared state, lays out the names and then computes and fills in the figures. Grid row r,
 * m_lines[r - 1] and MeiboData[r - 1] all stand for the same person, and the in-place editors rely
 * on that to update all three together. The print and the CSV text are made from m_list, the
 * computed result, so an edit shows in the grid before it reaches them. Hyouji has to run before
 * hyouji2, which fills only the cells it has values for.
 */
#include "frmZei2.h"

#include "Busy.h"
#include "CellEditor.h"
#include "GridTab.h"
#include "CommonDialog.h"
#include "CsvExport.h"
#include "CsvFile.h"
#include "Dependants.h"
#include "Months.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Printer.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "RosterWriteBack.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TaxListOutputs.h"
#include "TryOutFees.h"
#include "Twips.h"
#include "YearMonthBoxes.h"

#include <QHBoxLayout>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <utility>

namespace {

QString amount(double v) { return Format(v, QStringLiteral("###,###")); }

// Cuts a grid back to its head row and the starting widths, so callers set the row count and texts
// afterwards. Both grids share these columns: 0 the row number, 1 the name, 2 to 4 pay, reserve
// and tax, 5 the declaration, 6 the dependants, 7 to 10 the insurances.
void layOut(FlexGrid& grid)
{
    grid.setRows(1);
    grid.setCols(11);
    grid.setFixedRows(1);
    grid.setFixedCols(2);
    grid.setColWidth(0, 300);
    for (int c = 1; c <= 10; ++c) grid.setColWidth(c, 1300);
    // The heads start at column 1, so column c takes head c - 1; the row-number column has none.
    for (int c = 1; c <= 10; ++c) grid.setTextMatrix(0, c, taxListHeads()[c - 1]);
    for (int c : {2, 3, 4, 6, 7, 8, 9, 10}) grid.setColAlignment(c, FlexAlign::RightCenter);
}

} // namespace

frmZei2::frmZei2(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("所得税一覧"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(6, 6, 6, 6);
    top->setSpacing(4);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    bar->addSpacing(12);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        if (i == 1) bar->addWidget(new QLabel(QStringLiteral("～"), this));
        m_span[k] = addYearMonthBoxes(this, bar, QStringLiteral("月"));
        txy[k] = m_span[k]->txy;
        VSy[k] = m_span[k]->VSy;
        txm[k] = m_span[k]->txm;
        VSm[k] = m_span[k]->VSm;
        // The span moves only while nothing is computed; the cell editors go.
        m_span[k]->onChanging = [this](const YMD&) {
            kesi();
            return !m_computing;
        };
        // i is captured by value because the loop variable is gone by the time a date changes.
        m_span[k]->onDateChanged = [this, i] { spanChosen(i); };
    }
    bar->addSpacing(12);
    Command1 = new QPushButton(QStringLiteral("再計算"), this);
    bar->addWidget(Command1);
    bar->addStretch();
    top->addLayout(bar);

    Label3 = new QLabel(this);
    top->addWidget(Label3);

    Grid1 = new FlexGrid(this);
    top->addWidget(Grid1, 1);
    Grid2 = new FlexGrid(this);
    Grid2->setFixedHeight(twipsToPixelsY(2 * FlexGrid::kDefaultRowHeight) + 24);
    top->addWidget(Grid2);

    auto* buttons = new QHBoxLayout;
    Command2 = new QPushButton(QStringLiteral("一覧表印刷"), this);
    Command3 = new QPushButton(QStringLiteral("CSVファイル変換"), this);
    Command4 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command4);
    buttons->addWidget(Command2);
    buttons->addWidget(Command3);
    buttons->addStretch();
    buttons->addWidget(Command4);
    top->addLayout(buttons);

    // The two editors belong to no layout: they stay hidden until layEditor puts one over a cell
    // of Grid1.
    Combo2 = new ComboBox(this);
    Combo2->hide();
    Text24 = new TextBox(this);
    Text24->setNumberField(pay::kDependantsField);
    Text24->hide();

    // Every figure shows whole: the columns grow to their texts.
    Grid1->setAutoFit(true);
    Grid2->setAutoFit(true);
    Grid2->setDisplayOnly(true); // the totals line, scrolled with the list: no stop
    layOut(*Grid1);
    layOut(*Grid2);

    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Text24->onChange = [this] { Text24_Change(); };
    Grid1->onClick = [this] { Grid1_Click(); };
    // Tab, Shift+Tab, Up and Down walk the declaration and dependants cells
    // by the grid rule (GridTab.h).
    useGridRule(Grid1, {[this](int r, int c) { return editableCell(r, c); }, [this](int, int) { Grid1_Click(); }});
    Grid1->onScroll = [this] { Grid1_Scroll(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });

    // The eleven columns (13,300 twips) and the rows fit a 1366 x 768 screen.
    resize(twipsToPixelsX(14200), 620);
    setMinimumSize(640, 400);
}

frmZei2::~frmZei2() = default;

// ============================================================ opening and closing

void frmZei2::Form_Load()
{
    auto& g = G();
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    // With no path and no store number, the Hyouji call below lists nobody, whatever roster the
    // shared state still holds.
    ZeiMeiboPath.reset();
    m_tenpoNo = -1;
    m_rosterEdits.keep();
    readStoreList();
    yomiKanri(rootFile(QStringLiteral("kanri.dat")));
    Combo1->Clear();
    fillStoreBox(Combo1);
    Hyouji();

    // The span starts as the whole current year: in 2027 it runs from 2027/1 to 2027/12.
    m_span[0]->setDate(g.TodayY, 1, 1);
    m_span[1]->setDate(g.TodayY, 12, 1);
    for (DateChoice* d : m_span) {
        d->showDigits();
        // Fills KaisiYear to SyuryouMonth from the boxes; they must be set before a store is
        // chosen, since hyouji2 computes over them.
        spanChosen(d == m_span[0] ? 0 : 1);
    }

    Combo2->Clear();
    // The items follow the order of kTaxDeclarations, because Combo2_Click uses the list index as
    // an index into that array. Grid1_Click goes the other way and uses the enum value as the list
    // index, so value and position must stay equal.
    for (const pay::TaxDeclaration d : pay::kTaxDeclarations) Combo2->AddItem(pay::taxDeclarationCaption(d));

    // Comes last because choosing a store computes the list at once, which needs the span.
    choosePreferredStore(Combo1);
}

void frmZei2::Form_Activate() { setBusy(false); }

void frmZei2::Form_QueryUnload(bool& cancel)
{
    // Cancelling keeps the window open with its edits when the user declines to go on after a
    // failed write.
    if (!writeBackRoster()) cancel = true;
}

void frmZei2::Command4_Click() { Unload(); }

bool frmZei2::writeBackRoster()
{
    return writeRosterBack(ZeiMeiboPath, m_rosterEdits, QStringLiteral("扶養申告の変更を保存せずに続けますか？"));
}

// ============================================================ store and list

void frmZei2::kesi()
{
    // m_editRow is left alone, so a change that arrives while an editor is being put away still
    // finds its row.
    Combo2->hide();
    Text24->hide();
}

void frmZei2::Combo1_Click()
{
    // Setting the combo back after a refused change would come through here again; the flag handed
    // to returnToStore makes that click do nothing.
    if (m_tenpoModosi) return;
    kesi();
    if (Combo1->ListIndex() < 0) return;
    // Must come before selTenpo, which replaces the roster in memory and with it the edits not yet
    // written.
    if (!writeBackRoster()) {
        returnToStore(Combo1, m_tenpoNo, m_tenpoModosi);
        return;
    }
    selTenpo();
    if (m_tenpoNo < 0) return;
    Hyouji();
    hyouji2();
}

void frmZei2::selTenpo()
{
    auto& g = G();
    const int idx = Combo1->ListIndex();
    m_rosterEdits.keep();
    // Cleared before anything is loaded, so an unusable store or a damaged roster leaves no path
    // to write to.
    ZeiMeiboPath.reset();
    if (!storeUsable(idx)) {
        m_tenpoNo = -1;
        clearMeibo();
        Hyouji();
        return;
    }
    m_tenpoNo = idx;
    const ReadStatus st = openStore(idx, StoreFiles::payTables()).roster;
    // A roster that is there but could not be read is never written over.
    if (st != ReadStatus::Damaged) ZeiMeiboPath = storeFile(idx, QStringLiteral("meibo.dat"));
    setWindowTitle(g.TenpoName[static_cast<std::size_t>(idx)] + QStringLiteral("の給料一覧を表示しています"));
    Hyouji();
}

void frmZei2::Hyouji()
{
    const auto& g = G();
    // Without a store of its own the window lists no one.
    const int n = m_tenpoNo < 0 ? 0 : std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    // Drops the former figures and lines together. With m_lines empty no cell can be edited until
    // hyouji2 has filled it again.
    m_list.reset(n);
    m_lines.clear();
    layOut(*Grid1);
    layOut(*Grid2);
    // 合計 replaces the name head in row 0 of the totals grid; the sums themselves go into row 1.
    Grid2->setTextMatrix(0, 1, QStringLiteral("合計"));
    Grid2->setRows(2);
    // One head row plus the employees: 3 people give 4 rows. hyouji2 adds the try-out row later.
    Grid1->setRows(n + 1);
    for (int i = 0; i < n; ++i) {
        Grid1->setTextMatrix(i + 1, 0, QString::number(i + 1));
        Grid1->setTextMatrix(i + 1, 1, g.MeiboData[static_cast<std::size_t>(i)].TennaiMei);
    }
    alignTotals();
}

void frmZei2::alignTotals()
{
    for (int c = 0; c < Grid1->Cols(); ++c) {
        // If a list column is 1300 wide and its total has grown to 1500, both become 1500. Widths
        // only grow here, and layOut takes them back, so this has to run after the texts of both
        // grids are set.
        const int w = std::max(Grid1->ColWidth(c), Grid2->ColWidth(c));
        Grid1->setColWidth(c, w);
        Grid2->setColWidth(c, w);
    }
    Grid2->setLeftCol(Grid1->LeftCol());
}

// Expects the grid as Hyouji leaves it, with names set and figures blank.
void frmZei2::hyouji2()
{
    if (m_tenpoNo < 0) return;
    auto& g = G();
    // While this is set, the onChanging handlers refuse any move of the span.
    m_computing = true;
    setBusy(true);
    const QString store = g.TenpoName[static_cast<std::size_t>(m_tenpoNo)];
    setWindowTitle(store + QStringLiteral("の給料明細　　") + yearMonthCaption(g.SelYear, g.SelMonth));
    const TaxSpan span{KaisiYear, KaisiMonth, SyuryouYear, SyuryouMonth};

    Grid1->setRedraw(false);
    m_list = m_calc.compute(span, storeFolder(m_tenpoNo));
    // The span by the periods its months were paid over.
    Label3->setText(spanLabelOf(m_list, g.SimeKyuyo));
    const int n = m_list.count;
    // The lines the print and the CSV file give, and the totals of them.
    m_lines.clear();
    // Stays at its defaults when the list has no try-out line; the grid shows the row all the
    // same, while the print and CSV leave it out.
    TaxListLine tryOut;
    for (const TaxListLine& l : taxListLines(m_list)) {
        // A negative person marks the try-out line. Keeping it out of m_lines makes the size of
        // m_lines the number of employees, which the row checks of the editors count on.
        if (l.person < 0) {
            tryOut = l;
            continue;
        }
        m_lines.push_back(l);
        const int r = l.person + 1;
        Grid1->setTextMatrix(r, 2, amount(l.pay));
        Grid1->setTextMatrix(r, 3, amount(l.reserve));
        Grid1->setTextMatrix(r, 4, amount(l.tax));
        // Without a declaration, columns 5 and 6 are not written and stay blank from Hyouji.
        if (l.declaration) {
            Grid1->setTextMatrix(r, 5, pay::taxDeclarationCaption(*l.declaration));
            Grid1->setTextMatrix(r, 6, CStr(l.dependants));
        }
        for (int c = 0; c < 4; ++c) Grid1->setTextMatrix(r, 7 + c, amount(l.insurance[static_cast<std::size_t>(c)]));
    }
    // Head, employees and try-out row: with 3 employees the try-out line is row 4 and carries the
    // number 4.
    Grid1->setRows(n + 2);
    Grid1->setTextMatrix(n + 1, 0, QString::number(n + 1));
    Grid1->setTextMatrix(n + 1, 1, pay::tryOutCaption());
    Grid1->setTextMatrix(n + 1, 2, amount(tryOut.pay));
    Grid1->setTextMatrix(n + 1, 3, amount(tryOut.reserve));
    Grid1->setTextMatrix(n + 1, 4, amount(tryOut.tax));
    Grid1->setRedraw(true);
    // Goukei is indexed by grid column, so each sum lands under its own column without an offset.
    for (int c = 2; c <= 10; ++c) Grid2->setTextMatrix(1, c, amount(m_list.Goukei[static_cast<std::size_t>(c)]));
    alignTotals();
    m_computing = false;
    setBusy(false);
}

bool frmZei2::needStore()
{
    // m_tenpoNo indexes TenpoName, so recalculating, printing and exporting all pass through here
    // first.
    if (m_tenpoNo >= 0) return true;
    MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
    return false;
}

void frmZei2::Command1_Click()
{
    kesi();
    if (!needStore()) return;
    // Blanks the old figures first, since hyouji2 would leave a stale declaration standing. The
    // roster is not written to its file here; edits wait for a store change or closing.
    Hyouji();
    hyouji2();
}

// ============================================================ the span

// The first (0) or last (1) month of the span as its boxes show it.
void frmZei2::spanChosen(int i)
{
    const DateChoice* d = m_span[static_cast<std::size_t>(i)];
    (i == 0 ? KaisiYear : SyuryouYear) = d->year();
    (i == 0 ? KaisiMonth : SyuryouMonth) = d->month();
}

// ============================================================ editing in place

void frmZei2::layEditor(QWidget* editor, int row, int col)
{
    // A little taller than the cell, for the box's frame.
    openCellEditor(editor, Grid1, row, col, cellRectFor(editor, Grid1, row, col).adjusted(0, -2, 0, 2));
}

// The cells of 扶養申告 (column 5) and 扶養者数 (6) on the employee rows: the
// try-out row has no roster record.
bool frmZei2::editableCell(int row, int col) const
{
    // Measured by m_lines, not by the grid's rows: with 3 employees rows 1 to 3 pass and the
    // try-out row 4 does not.
    return row >= 1 && row <= static_cast<int>(m_lines.size()) && (col == 5 || col == 6);
}

void frmZei2::Grid1_Click()
{
    kesi();
    const int row = Grid1->Row(), col = Grid1->Col();
    if (!editableCell(row, col)) return;
    // The editors open on what the row shows of the person (her line as
    // computed, with the edits made since).
    const TaxListLine& line = m_lines[static_cast<std::size_t>(row - 1)];
    if (col == 6) {
        m_editRow = row;
        // Setting the text or the list index can fire the editor's change handler; the flag keeps
        // mere opening from counting as an edit.
        m_opening = true;
        // 0 dependants opens as an empty box.
        Text24->setText(line.dependants != 0 ? plainDigits(line.dependants) : QString());
        m_opening = false;
        layEditor(Text24, row, col);
    } else if (col == 5) {
        m_editRow = row;
        m_opening = true;
        Combo2->setListIndex(line.declaration ? static_cast<int>(*line.declaration) : -1);
        m_opening = false;
        layEditor(Combo2, row, col);
    }
}

void frmZei2::Grid1_Scroll()
{
    // An open editor was placed by its cell's position and would stay behind as the cells scroll
    // away.
    kesi();
    Grid2->setLeftCol(Grid1->LeftCol());
}

void frmZei2::Combo2_Click()
{
    if (m_opening || Combo2->ListIndex() < 0) return;
    // The row whose editor this is (the grid's current row may have moved on
    // as the editor is put away).
    const int row = m_editRow;
    // The lines may have been cleared or have become fewer since the editor opened, so the
    // remembered row is checked again.
    if (row < 1 || row > static_cast<int>(m_lines.size())) return;
    MeiboRec& p = G().MeiboData[static_cast<std::size_t>(row - 1)];
    const auto chosen = pay::kTaxDeclarations[std::clamp(Combo2->ListIndex(), 0, int(std::size(pay::kTaxDeclarations)) - 1)];
    // The line is updated for the next opening of the editor, the grid for the eye and the roster
    // record for saving; m_list keeps what was computed.
    m_lines[static_cast<std::size_t>(row - 1)].declaration = chosen;
    Grid1->setTextMatrix(row, 5, pay::taxDeclarationCaption(chosen));
    m_rosterEdits.touch(row - 1);
    // One declaration is held in two fields of the record, HostessKazei and FuyouSinkoku, and this
    // sets them together.
    pay::setTaxDeclaration(chosen, p.HostessKazei, p.FuyouSinkoku);
}

void frmZei2::Text24_Change()
{
    if (m_opening) return;
    const int row = m_editRow;
    if (row < 1 || row > static_cast<int>(m_lines.size())) return;
    // Dependants 0..7 (Dependants.h), whole; anything else was refused by the
    // editor, which shows its number again, and nothing is stored.
    const std::optional<double> v = Text24->takeNumber();
    if (!v) return;
    const double kept = *v;
    m_lines[static_cast<std::size_t>(row - 1)].dependants = kept;
    Grid1->setTextMatrix(row, 6, CStr(kept));
    m_rosterEdits.touch(row - 1);
    // This is the value that goes to the roster file; the line and the cell above only mirror it.
    G().MeiboData[static_cast<std::size_t>(row - 1)].FuyouSu = kept;
}

// ============================================================ print and CSV

// The list holds somebody to print or write, said before any dialog.
bool frmZei2::somethingListed(const QString& act) const
{
    // Asks for the very lines the print and the CSV give, not the grid's rows, which include a
    // try-out row even when it is empty.
    return somethingToOutput(!taxListLines(m_list).empty(), {QStringLiteral("所得税一覧に載っている人がいない"), act,
                                                             QStringLiteral("所得税一覧"), QString()});
}

void frmZei2::Command2_Click()
{
    kesi();
    if (!needStore() || !somethingListed(QStringLiteral("印刷"))) return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    // No printer comes back when the dialog is left without a choice, and nothing is printed.
    if (!p) return;
    const QString title = listTitle();
    runPrint(*p, [&](Printer& pr) { printTaxList(pr, m_list, title); });
}

void frmZei2::Command3_Click()
{
    kesi();
    if (!needStore() || !somethingListed(QStringLiteral("出力"))) return;
    const CsvExport how{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QString(),
                        QStringLiteral("ファイルの作成に失敗しました。"), QStringLiteral("ファイル処理に成功しました")};
    exportCsv(this, how, [this](const QString& path, QString* note) {
        return writeCsvFile(path, taxListCsv(m_list, listTitle()), note);
    });
}

// The span the list was computed over and the store it lists.
QString frmZei2::listTitle() const
{
    // Needs a loaded store, since -1 would index outside TenpoName; both callers check needStore
    // first.
    return taxListTitle(m_list.span, G().TenpoName[static_cast<std::size_t>(m_tenpoNo)]);
}
