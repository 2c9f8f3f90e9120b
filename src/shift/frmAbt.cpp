/*
 * Shows one day of the shift plan as a grid of half-hour marks with a head count per slot and a
 * bar graph, and lets the mouse change the marks. Hyouji builds m_slots from the plan and fills
 * the grid from it. Each mouse release edits m_slots and the grid together through markCells, and
 * keisan then recounts and redraws the graph. The plan itself changes only in hozon, which
 * therefore has to run before Hyouji loads another day.
 */
#include "frmAbt.h"

#include "Busy.h"
#include "FlexGridColor.h"
#include "Fonts.h"
#include "PrintFit.h"
#include "Months.h"
#include "Runtime.h"
#include "ShiftLookups.h"
#include "ShiftPlan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kMark = QStringLiteral("◎");
constexpr int kSlots = DaySlots::kSlots;
} // namespace

frmAbt::frmAbt(ShiftPlan& plan, const ShiftLookups& look, int day, QWidget* parent)
    : Form(parent), m_plan(plan), m_look(look), m_day(day)
{
    setWindowTitle(QStringLiteral("ｱﾙﾊﾞｲﾄ出勤表"));
    auto* top = new QVBoxLayout(this);
    Label1 = new QLabel(
        QStringLiteral("表内のセルをクリックすると出勤マーク(◎)が表示されます。左クリックで追加、右クリックで削除です。"), this);
    Label1->setWordWrap(true);
    top->addWidget(Label1);
    Grid1 = new FlexGrid(this);
    Grid1->setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 8));
    Grid1->setAutoFit(true);
    Grid1->setCols(kSlots + 1);
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    top->addWidget(Grid1, 3);
    Picture1 = new GraphCanvas(this);
    // A fixed box: the graph is drawn in its scale once per count.
    Picture1->setFixedSize(640, 240);
    top->addWidget(Picture1, 0, Qt::AlignHCenter);
    auto* bar = new QHBoxLayout;
    Command1 = new QPushButton(QStringLiteral("前の日"), this);
    Command2 = new QPushButton(QStringLiteral("次の日"), this);
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    bar->addWidget(Command1);
    bar->addWidget(Command2);
    bar->addStretch();
    bar->addWidget(Command3);
    top->addLayout(bar);
    resize(900, 640);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    Grid1->onMouseDown = [this](int button, int, double, double) { Grid1_MouseDown(button); };
    Grid1->onMouseUp = [this](int button, int, double, double) { Grid1_MouseUp(button); };
}

frmAbt::~frmAbt() = default;

void frmAbt::Form_Load()
{
    Grid1->setColWidth(0, 2000);
    for (int c = 1; c <= kSlots; ++c) Grid1->setColWidth(c, 250);
    // Each hour heads the first of its two half-hour columns: u = 0 puts 17 in column 1, u = 7
    // puts 0 in column 15, u = 13 puts 6 in column 27.
    for (int u = 0; u <= 13; ++u) Grid1->setTextMatrix(0, 2 * u + 1, QString::number(u <= 6 ? u + 17 : u - 7));
    Command1->setEnabled(m_day > 1);
    Command2->setEnabled(m_day < m_plan.RetuSu());
    Hyouji();
}

void frmAbt::Form_Activate() { setBusy(false); }

// The close is never refused, as cancel stays untouched; the marks go into the plan first.
void frmAbt::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    hozon();
}

void frmAbt::Hyouji()
{
    Grid1->setRedraw(false);
    // Cutting back to two rows drops the previous day's people. Row 1, the counts, becomes fixed
    // only once row 2 exists, so a plan without rows keeps one fixed row.
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    for (int c = 0; c <= kSlots; ++c) Grid1->setTextMatrix(1, c, QString());
    // Replaces the marks of the day shown before; those not yet written back by hozon would be
    // lost here.
    m_slots = DaySlots(m_plan, m_day);
    for (int r = 0; r < m_slots.rows(); ++r) {
        const int g = Grid1->Rows();
        Grid1->setRows(g + 1);
        if (g == 2) Grid1->setFixedRows(2);
        Grid1->setRowHeight(g, 216);
        Grid1->setTextMatrix(g, 0, m_look.name(m_plan.rows[static_cast<size_t>(r)].Id));
        for (int s = 1; s <= kSlots; ++s)
            if (m_slots.marked(r, s)) Grid1->setTextMatrix(g, s, kMark);
    }
    Grid1->setRedraw(true);
    keisan();
    const PeriodDay& d = m_plan.column(m_day);
    setWindowTitle(QStringLiteral("アルバイト出勤表") + dateCaption(d.year, d.month, d.day));
}

void frmAbt::Grid1_MouseDown(int button)
{
    (void)button;
    m_downRow = Grid1->MouseRow();
    m_downCol = Grid1->MouseCol();
}

void frmAbt::Grid1_MouseUp(int button)
{
    markCells(m_downRow, m_downCol, Grid1->MouseRow(), Grid1->MouseCol(), button);
}

void frmAbt::markCells(int r1, int c1, int r2, int c2, int button)
{
    // Leaves without a recount, whereas a negative cell only skips the marking below.
    if (r1 == 0 || c1 == 0) return;
    if (r1 >= 0 && c1 >= 0 && r2 >= 0 && c2 >= 0) {
        Grid1->setRedraw(false);
        const bool on = button == 1;
        // The corners may come in either order. Row 1 and column 0 are clamped away: a press on
        // (1, 3) released on (3, 5) marks rows 2 to 3, columns 3 to 5. Grid row r is row r - 2 of
        // m_slots.
        for (int r = std::max(2, std::min(r1, r2)); r <= std::max(r1, r2) && r < Grid1->Rows(); ++r)
            for (int c = std::max(1, std::min(c1, c2)); c <= std::max(c1, c2) && c <= kSlots; ++c)
                if (m_slots.mark(r - 2, c, on)) Grid1->setTextMatrix(r, c, on ? kMark : QString());
        Grid1->setRedraw(true);
    }
    keisan();
}

void frmAbt::keisan()
{
    for (int c = 1; c <= kSlots; ++c) {
        const int n = m_slots.heads(c);
        m_values[static_cast<size_t>(c)] = n;
        Grid1->setTextMatrix(1, c, QString::number(n));
    }
    // Runs after the counts are written, since their text can widen a column.
    evenSlotWidths();
    Graph();
}

void frmAbt::evenSlotWidths()
{
    int w = 0;
    for (int c = 1; c <= kSlots; ++c) w = std::max(w, Grid1->ColWidth(c));
    for (int c = 1; c <= kSlots; ++c)
        if (Grid1->ColWidth(c) != w) Grid1->setColWidth(c, w);
}

void frmAbt::Graph()
{
    // dataIre, saidai
    m_max = 0;
    for (int e = 1; e <= kSlots; ++e) m_max = std::max(m_max, m_values[static_cast<size_t>(e)]);
    GraphCanvas& p = *Picture1;
    p.Cls();
    // The top is the larger y, so bars grow upwards; the plot is 2000 by 1000 and the rest is
    // margin for labels.
    p.Scale(-450, 1100, 2350, -300);
    p.Line(0, 0, 2000, 0);
    p.Line(0, 0, 0, 1000);
    p.Line(2000, 0, 2000, 1000);
    p.Line(0, 1000, 2000, 1000);
    p.Line(0, 500, 10, 500);
    p.Line(1000, 10, 1000, 0);
    p.Line(2000, 500, 1990, 500);
    // bouGraph
    if (m_max > 0) {
        for (int e = 1; e <= kSlots; ++e) {
            const double x1 = (e - 1) * 2000.0 / kSlots, x2 = e * 2000.0 / kSlots;
            // The highest count fills the frame: 3 of 4 gives 750. The cast keeps the division
            // from truncating to 0.
            const double h = static_cast<double>(m_values[static_cast<size_t>(e)]) / m_max * 1000;
            // Filled before outlined, so that the fill doesn't cover the outline.
            p.Line(x1, 0, x2, h, qbColor(9), LineKind::BoxFill);
            p.Line(x1, 0, x2, h, qbColor(10), LineKind::Box);
        }
    }
    // memori
    p.setFontSize(9);
    printAt(p, -300, 420, QStringLiteral("数"));
    printAt(p, -300, 620, QStringLiteral("人"));
    printAt(p, 800, -140, QStringLiteral("時     刻"));
    for (int o = 0; o <= 14; ++o) {
        // Fifteen labels, one every two bars, run from 17 through 23 and 0 to 7; two-digit hours
        // start 6 units further left.
        const int hour = o <= 6 ? o + 17 : o - 7;
        const int digits = QString::number(hour).size();
        printAt(p, o * 2000.0 / 14 - 22 - 6 * (digits - 1), -20, Str(hour));
    }
    // A count ends short of the frame, measured at the font in use; a
    // figure with at most one place (axisFigure).
    auto value = [&](double v, double y) {
        const QString t = axisFigure(v, 1);
        printAt(p, -20 - p.TextWidth(t), y, t);
    };
    value(0, 20);
    value(m_max, 1020);
    // Half the highest count, cut to one decimal, beside the middle tick: 4 gives 20 / 10 = 2.
    value(Int(m_max * 10.0 / 2) / 10, 520);
}

void frmAbt::hozon()
{
    m_slots.writeBack(m_plan);
}

void frmAbt::Command1_Click()
{
    hozon();
    --m_day;
    // Disabling the button at day 1 is what keeps m_day from going below the first column.
    if (m_day <= 1) Command1->setEnabled(false);
    Hyouji();
    Command2->setEnabled(true);
}

void frmAbt::Command2_Click()
{
    hozon();
    ++m_day;
    if (m_day >= m_plan.RetuSu()) Command2->setEnabled(false);
    Hyouji();
    // After a step forward there is always a day before.
    Command1->setEnabled(true);
}

// Saves nothing itself; that is left to Form_QueryUnload.
void frmAbt::Command3_Click() { Unload(); }
