/*
 * Shows one of three point tables in a main grid with a totals grid below it, and prints it.
 * hyouji2 rebuilds the headings through Hyouji, has the counter compute m_table, fills both grids
 * from it and lines up their columns. Printing works from that same m_table without counting
 * again, so the paper carries the figures last computed for the screen. m_kind is fixed at
 * construction and selects the headings, the titles, the visible date controls and the counting.
 */
#include "frmPointFrame.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "Months.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Runtime.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "Twips.h"
#include "frmPointPrint.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

frmPointFrame::frmPointFrame(PointTableKind kind, QWidget* parent) : StoreDayForm(parent), m_kind(kind)
{
    setWindowTitle(QStringLiteral("ポイント表"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(4);

    auto* bar = new QHBoxLayout;
    QLabel* dayLabel = nullptr;
    QLabel* weekLabel = nullptr;
    // Hands back the two labels that have no member of their own, so that the monthly table can
    // hide them along with the day box. It must run before the hiding below, which uses the
    // controls it builds.
    buildStoreDayBar(bar, dayLabel, weekLabel);
    Command2 = new QPushButton(QStringLiteral("印刷"), this);
    bar->addWidget(Command2);
    bar->addStretch();
    top->addLayout(bar);
    // The monthly counts table shows the year and month only.
    if (m_kind == PointTableKind::MonthlyCounts)
        for (QWidget* w : std::initializer_list<QWidget*>{txd, VSd, dayLabel, Label6, weekLabel}) w->hide();

    Grid1 = new FlexGrid(this);
    top->addWidget(Grid1, 1);
    Grid2 = new FlexGrid(this);
    Grid2->setFixedHeight(twipsToPixelsY(1305));
    top->addWidget(Grid2);
    // Every heading and figure shows whole: the columns grow to their texts.
    Grid1->setAutoFit(true);
    Grid2->setAutoFit(true);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    bottom->addWidget(Command1);
    top->addLayout(bottom);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // 13,305 x 9,000 twips: well inside a 1366 x 768 screen.
    resize(twipsToPixelsX(13305), twipsToPixelsY(9000));
    setMinimumSize(640, 400);
}

frmPointFrame::~frmPointFrame() = default;

QString frmPointFrame::lastHead() const
{
    // Points totals points; the other two kinds total yen.
    return m_kind == PointTableKind::Points ? QStringLiteral("ポイント合計") : QStringLiteral("売上金額");
}

QString frmPointFrame::lastPrintHead() const
{
    // Differs from lastHead() for the points table, where the paper gets a shorter heading.
    return m_kind == PointTableKind::Points ? QStringLiteral("ﾎﾟｲﾝﾄ計") : QStringLiteral("売上金額");
}

void frmPointFrame::Command1_Click() { Unload(); }

// ============================================================ store

void frmPointFrame::forgetStore()
{
    // Clearing the table as well as the loaded months leaves nobody listed, so the old store's
    // rows can neither be printed nor be taken for the new store's.
    m_table = PointTable{};
    m_counter.forget();
}

QString frmPointFrame::storeTitle(const QString& storeName) const
{
    // The daily table supplies an empty title here; its caption is set in hyouji2.
    if (m_kind == PointTableKind::Daily) return QString();
    return storeName + QStringLiteral("のポイント一覧を表示しています");
}

// ============================================================ grids

void frmPointFrame::Hyouji()
{
    const auto& g = G();
    const int n = orderItemCount(g);

    // Cut down to the heading row, so the employee rows of the previous table go before the
    // columns change. The column count follows the number of order items now loaded.
    Grid1->setRows(1);
    Grid1->setCols(n + 7);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setColWidth(0, 400);
    Grid1->setColWidth(1, 1400);
    for (int c = 2; c <= n + 6; ++c) Grid1->setColWidth(c, 1000);
    Grid1->setRowHeight(0, 700);
    Grid1->setWordWrap(true);
    for (int c = 0; c <= n + 6; ++c) Grid1->setTextMatrix(0, c, pointTableHeading(c, n, lastHead()));

    Grid2->setRows(1);
    // One column fewer than Grid1, because the number and name columns share a single column here.
    Grid2->setCols(n + 6);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    Grid2->setColWidth(0, 1800);
    for (int c = 1; c <= n + 5; ++c) Grid2->setColWidth(c, 1000);
    Grid2->setRowHeight(0, 700);
    Grid2->setWordWrap(true);
    // The totals under the table's columns 2 and on, one column to the left.
    Grid2->setTextMatrix(0, 0, QStringLiteral("合計"));
    // Column 1 takes table column 2 (本指名), and column n+5 takes table column n+6, the last one.
    for (int c = 1; c <= n + 5; ++c) Grid2->setTextMatrix(0, c, pointTableHeading(c + 1, n, lastHead()));
    // Row 1 holds the totals, which hyouji2 fills in.
    Grid2->setRows(2);

    for (FlexGrid* grid : {Grid1, Grid2}) {
        grid->setRow(0);
        grid->setCol(grid->Cols() - 1);
    }
    alignTotals();
}

void frmPointFrame::alignTotals()
{
    // Grid1's first two columns together must equal Grid2's first. With 400 + 1700 against 1800,
    // both come to 2100: the name column stays at 1700 and Grid2's first column grows to 2100.
    const int first = std::max(Grid1->ColWidth(0) + Grid1->ColWidth(1), Grid2->ColWidth(0));
    Grid1->setColWidth(1, first - Grid1->ColWidth(0));
    Grid2->setColWidth(0, first);
    for (int c = 1; c < Grid2->Cols(); ++c) {
        // Widths are only raised to the wider of the pair, so no text that fitted before is cut.
        // The c + 1 relies on Grid1 having exactly one column more than Grid2.
        const int w = std::max(Grid1->ColWidth(c + 1), Grid2->ColWidth(c));
        Grid1->setColWidth(c + 1, w);
        Grid2->setColWidth(c, w);
    }
}

void frmPointFrame::hyouji2()
{
    if (m_tenpo < 0) return; // no store: nothing to count
    auto& g = G();
    m_computing = true;
    // Drawing stays off while headings and rows are replaced, and has to be switched on again
    // after the fill.
    Grid1->setRedraw(false);
    // Headings come first, because the item count may have changed with the store and the cells
    // below need the new columns.
    Hyouji();
    const QString store = g.TenpoName[size_t(m_tenpo)];
    const QString month = yearMonthCaption(g.SelYear, g.SelMonth);
    // This title with store and month remains only when nobody is listed; otherwise the counted
    // period replaces it below.
    if (m_kind == PointTableKind::Points) setWindowTitle(store + QStringLiteral("のポイント一覧表　　") + month);
    if (m_kind == PointTableKind::MonthlyCounts)
        setWindowTitle(store + QStringLiteral("の売り上げ数集計表　　") + month);

    // The counter takes its date from the shared selection, so SelYear, SelMonth and SelDay must
    // be current before this call.
    m_table = m_counter.compute(m_kind, storeFolder(m_tenpo), store, g.SelYear, g.SelMonth, g.SelDay);
    const int rows = int(m_table.cells.size());
    Grid1->setRows(rows + 1);
    for (int r = 0; r < rows; ++r) {
        const QStringList& cells = m_table.cells[size_t(r)];
        // Table row r goes to grid row r + 1, below the heading.
        for (int c = 0; c < cells.size(); ++c) Grid1->setTextMatrix(r + 1, c, cells[c]);
    }
    Grid1->setRedraw(true);
    for (int c = 1; c < Grid2->Cols(); ++c) Grid2->setTextMatrix(1, c, CStr(m_table.total(c + 1)));
    // Hyouji aligned the grids with headings alone; the figures may have widened columns since, so
    // the widths are matched again.
    alignTotals();
    if (rows > 0) setWindowTitle(m_table.SyukeiKikan);
    else if (m_kind == PointTableKind::Daily) setWindowTitle(QStringLiteral("ポイント表"));
    m_computing = false;
    setBusy(false);
}

// ============================================================ print

void frmPointFrame::Command2_Click()
{
    // A missing store and an empty table are told apart, so the user learns which of the two
    // prevents printing.
    if (m_tenpo < 0) {
        MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    if (!somethingToOutput(!m_table.listed.empty(), {QStringLiteral("表に載っている人がいない"), QStringLiteral("印刷"),
                                                     QStringLiteral("表"), QString()}))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Portrait);
    // No printer comes back when none was chosen, and nothing is printed.
    if (!p) return;
    // A copy, so a recompute that replaces m_table cannot change the pages while they are being
    // printed.
    const PointTable table = m_table;
    const QString head = lastPrintHead();
    runPrint(*p, [&](Printer& pr) { printPointTable(pr, table, head); });
}
