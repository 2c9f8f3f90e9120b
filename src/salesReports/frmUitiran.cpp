/*
 * Shows a store's month of sales as one row per day with a total and averages below, and prints
 * the table or writes it as CSV. Hyouji lays out the empty month, then hyouji2 fills the grids and
 * m_text; it needs the day count and the rows Hyouji has set. Grid2 joins the day and weekday
 * columns of Grid1 into one label column, so value column c of Grid1 stands above column c - 1 of
 * Grid2. Every change of width has to keep that pairing.
 */
#include "frmUitiran.h"

#include "CommonDialog.h"
#include "CsvExport.h"
#include "CsvFile.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Printer.h"
#include "Runtime.h"
#include "StoreChoice.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QScrollBar>
#include <QStandardPaths>
#include <algorithm>
#include <utility>

namespace {

const QString kCaption = QStringLiteral("売上一覧");

// Places a fixed text by twips. The parent owns the label, so callers may ignore the returned
// pointer.
QLabel* label(QWidget* parent, const QString& text, double l, double t, double w, double h)
{
    auto* lb = new QLabel(text, parent);
    lb->setGeometry(twipsRect(l, t, w, h));
    return lb;
}

} // namespace

frmUitiran::frmUitiran(QWidget* parent) : UriageMonthForm(parent)
{
    setWindowTitle(kCaption);
    makeMonthControls();
    txy->setGeometry(twipsRect(840, 240, 675, 315));
    VSy->setGeometry(twipsRect(1515, 240, 195, 315));
    label(this, QStringLiteral("年"), 1770, 240, 435, 315);
    txm->setGeometry(twipsRect(2160, 240, 675, 315));
    VSm->setGeometry(twipsRect(2835, 240, 195, 315));
    label(this, QStringLiteral("月分"), 3030, 240, 435, 315);
    label(this, QStringLiteral("店名"), 3900, 0, 1275, 255);
    Combo1->setGeometry(twipsRect(3660, 240, 2415, 300));
    QFont century(QStringLiteral("Century"), 9);
    Grid1 = new FlexGrid(this);
    Grid1->setFont(century);
    Grid2 = new FlexGrid(this);
    century.setPointSizeF(8.25);
    Grid2->setFont(century);
    Grid2->setDisplayOnly(true); // the totals under the days, scrolled with them: no stop
    // The value columns hold their headings and eight-digit figures (a
    // month's sales in the tens of millions) at the grids' fonts; the grids
    // and the window widen to show every column without scrolling.
    const QString widest = QStringLiteral("99,999,999");
    int labels = 0;
    for (const QString& l : uitiran::totalLabels()) labels = std::max(labels, Grid2->colWidthFor(l));
    m_colWidth[0] = std::max(300, Grid1->colWidthFor(QStringLiteral("31")));
    // Grid2's label column is as wide as Grid1's first two columns together, so the weekday column
    // takes what the day column leaves of the widest label. With a label of 1500 and a day column
    // of 300 it gets at least 1200.
    m_colWidth[1] = std::max({300, Grid1->colWidthFor(QStringLiteral("水")), labels - m_colWidth[0]});
    for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c) {
        const QString& head = uitiran::heads()[c - uitiran::kFirstCol];
        // Both grids are measured because their fonts differ (9 and 8.25 points); the wider result
        // serves both, and 1000 twips is the least.
        m_colWidth[static_cast<std::size_t>(c)] =
            std::max({1000, Grid1->colWidthFor(head), Grid1->colWidthFor(widest), Grid2->colWidthFor(head),
                      Grid2->colWidthFor(widest)});
    }
    // Besides the columns, the grid needs room for its vertical scroll bar, its frame on both
    // sides and two spare pixels. The sum is kept in pixels, with each column converted by itself.
    int columns = Grid1->verticalScrollBar()->sizeHint().width() + 2 * Grid1->frameWidth() + 2;
    for (int w : m_colWidth) columns += twipsToPixelsX(w);
    // At most as wide as a 1366-pixel screen allows (its columns then scroll).
    const QMargins frame = assumedFrameMargins();
    // 15240 - 15015 is the 225 twips by which the window is wider than its grids; they are taken
    // off the screen width along with the window frame.
    const double screenWidth = pixelsToTwipsX(1366 - frame.left() - frame.right()) - (15240 - 15015);
    // The inner max keeps the upper bound from falling below 15015, because std::clamp needs its
    // bounds in order. The grid is therefore never narrower than 15015, whatever the screen width
    // comes to.
    const double gridWidth = std::clamp(pixelsToTwipsX(columns), 15015.0, std::max(15015.0, screenWidth));
    // The extra width goes to the grids, the window and the left edges of the three buttons alike,
    // so the buttons keep their distance from the right side.
    const double wider = gridWidth - 15015;
    Grid1->setGeometry(twipsRect(120, 600, gridWidth, 7575));
    Grid2->setGeometry(twipsRect(120, 8160, gridWidth, 1575));
    Command2 = new QPushButton(QStringLiteral("印刷"), this);
    Command2->setGeometry(twipsRect(11040 + wider, 120, 1365, 345));
    Command3 = new QPushButton(QStringLiteral("CSVファイル"), this);
    Command3->setGeometry(twipsRect(12660 + wider, 120, 1365, 345));
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    Command1->setGeometry(twipsRect(13440 + wider, 9840, 1155, 375));
    Grid1->setRows(1);
    Grid2->setRows(1);
    // Figures beyond eight digits widen their columns; the rows under the
    // days then scroll sideways with the days.
    Grid1->onScroll = [this] { Grid2->setLeftCol(std::max(1, Grid1->LeftCol() - 1)); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    setFixedSize(twipsToPixelsX(15240 + wider), twipsToPixelsY(10260));
}

frmUitiran::~frmUitiran() = default;

void frmUitiran::Command1_Click() { Unload(); }

void frmUitiran::selTenpo()
{
    setWindowTitle(storeName() + QStringLiteral("の売上げ一覧を表示しています"));
}

// The day count and the texts are emptied together with the grids, so no figures of the earlier
// month remain in textTable.
void frmUitiran::showNothing()
{
    setWindowTitle(kCaption);
    m_nissu = 0;
    m_text = uitiran::TextTable{};
    Grid1->setRows(1);
    Grid2->setRows(1);
}

void frmUitiran::Hyouji()
{
    const auto& g = G();
    // Both grids stay hidden from here until the end of hyouji2, so the table is not seen half
    // built.
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    Grid1->setRows(1);
    Grid1->setCols(16);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(2);
    // The widths go back to those measured in the constructor, so columns that fitColumns widened
    // for one month do not stay wide for the next.
    Grid1->setColWidth(0, m_colWidth[0]);
    Grid1->setColWidth(1, m_colWidth[1]);
    Grid2->setRows(1);
    Grid2->setCols(15);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(1);
    Grid2->setColWidth(0, m_colWidth[0] + m_colWidth[1]);
    for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c) {
        const QString& head = uitiran::heads()[c - uitiran::kFirstCol];
        Grid1->setColWidth(c, m_colWidth[static_cast<std::size_t>(c)]);
        Grid1->setColAlignment(c, FlexAlign::RightCenter);
        Grid1->setTextMatrix(0, c, head);
        Grid2->setColWidth(c - 1, m_colWidth[static_cast<std::size_t>(c)]);
        Grid2->setColAlignment(c - 1, FlexAlign::RightCenter);
        Grid2->setTextMatrix(0, c - 1, head);
    }
    m_nissu = daysInMonth(g.SelYear, g.SelMonth);
    m_text = uitiran::TextTable{};
    m_text.nissu = m_nissu;
    // Row 0 is left unused so that a day's number is its row index; the four total rows follow the
    // days. A month of 31 days has 36 rows, with the totals in 32 to 35.
    m_text.rows.resize(static_cast<std::size_t>(m_nissu + 5));
    Grid1->setRows(m_nissu + 1);
    for (int d = 1; d <= m_nissu; ++d) {
        Grid1->setTextMatrix(d, 0, QString::number(d));
        Grid1->setTextMatrix(d, 1, weekdayKanji(g.SelYear, g.SelMonth, d));
    }
    // One heading row and the four rows of total and averages that hyouji2 fills.
    Grid2->setRows(5);
}

void frmUitiran::hyouji2()
{
    Grid1->setVisible(false);
    Grid2->setVisible(false);
    const UriageMonth& month = days();
    m_text.nissu = m_nissu;
    m_text.rows.resize(static_cast<std::size_t>(m_nissu + 5));
    auto text = [&](int r, int c) -> QString& {
        return m_text.rows[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
    };
    for (int d = 1; d <= m_nissu; ++d)
        for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c) {
            // The text is stored in m_text first and the grid is filled from it, so the output
            // shows the same figures as the screen.
            text(d, c) = uitiran::cellText(uitiran::dayValue(month[static_cast<std::size_t>(d)], c));
            Grid1->setTextMatrix(d, c, text(d, c));
        }
    const uitiran::TotalRows t = uitiran::totals(month, m_nissu);
    for (int r = 0; r < 4; ++r) {
        Grid2->setTextMatrix(r + 1, 0, uitiran::totalLabels()[r]);
        for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c) {
            const auto& v = t[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)];
            // A total or average without a value gives an empty cell. The row index continues
            // after the last day: in a 30-day month the four rows are 31 to 34.
            text(m_nissu + 1 + r, c) = v ? uitiran::cellText(*v) : QString();
            Grid2->setTextMatrix(r + 1, c - 1, text(m_nissu + 1 + r, c));
        }
    }
    // The widths are fitted only now, since they are measured from the texts just written to both
    // grids.
    fitColumns();
    Grid1->setVisible(true);
    Grid2->setVisible(true);
}

// Every heading and figure shows whole: the columns widen to their texts
// (never narrower), the rows under the days with the days' columns.
void frmUitiran::fitColumns()
{
    Grid1->fitColWidth(0);
    Grid1->fitColWidth(1);
    const int under = Grid2->fittingColWidth(0);
    // Only the weekday column grows when a label needs more room. With columns of 300 and 900 and
    // a label of 1400, column 1 becomes 1100 and the label column below 1400.
    if (under > Grid1->ColWidth(0) + Grid1->ColWidth(1)) Grid1->setColWidth(1, under - Grid1->ColWidth(0));
    Grid2->setColWidth(0, Grid1->ColWidth(0) + Grid1->ColWidth(1));
    for (int c = uitiran::kFirstCol; c <= uitiran::kLastCol; ++c) {
        // Both grids get the wider of the two needs, which keeps each figure under its day column.
        const int w = std::max(Grid1->fittingColWidth(c), Grid2->fittingColWidth(c - 1));
        Grid1->setColWidth(c, w);
        Grid2->setColWidth(c - 1, w);
    }
}

// Tells the user when no store is shown. Both output commands ask this first, so the month's data
// is looked at only with a store.
bool frmUitiran::needStore()
{
    if (storeShown()) return true;
    MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
    return false;
}

// The month holds a sales day to print or write, said before any dialog.
bool frmUitiran::somethingListed(const QString& act) const
{
    return somethingToOutput(uitiran::anySales(days(), m_nissu), {QStringLiteral("この月の日報に売上のデータがない"), act,
                                                                  QStringLiteral("売上一覧"), QString()});
}

void frmUitiran::Command2_Click()
{
    if (!needStore() || !somethingListed(QStringLiteral("印刷"))) return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    // textTable returns a copy, so the print keeps one fixed set of texts.
    const uitiran::TextTable t = textTable();
    const auto& g = G();
    const QString store = storeName();
    runPrint(*p, [&](Printer& pr) { uitiran::print(pr, t, g.SelYear, g.SelMonth, store); });
}

void frmUitiran::Command3_Click()
{
    if (!needStore() || !somethingListed(QStringLiteral("出力"))) return;
    const CsvExport how{QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QString(),
                        QStringLiteral("ファイルの作成に失敗しました。"), QStringLiteral("ﾌｧｲﾙ処理に成功しました")};
    // The CSV text is built inside the callback, so it is made only when exportCsv calls with a
    // path. The result of writeCsvFile is handed back for exportCsv to act on.
    exportCsv(this, how, [this](const QString& path, QString* note) {
        const auto& g = G();
        return writeCsvFile(path, uitiran::csvText(textTable(), g.SelYear, g.SelMonth, storeName()), note);
    });
}
