#include "frmAbt.h"

#include "Busy.h"
#include "FlexGridColor.h"
#include "Fonts.h"
#include "Months.h"
#include "Runtime.h"
#include "Shift.h"
#include "ShiftLookups.h"
#include "ShiftPlan.h"

#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {
const QString kMark = QStringLiteral("◎");
constexpr int kSlots = 28;
} // namespace

frmAbt::frmAbt(ShiftPlan& plan, const ShiftLookups& look, QWidget* parent)
    : Form(parent), m_plan(plan), m_look(look)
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
    for (int u = 0; u <= 13; ++u) Grid1->setTextMatrix(0, 2 * u + 1, QString::number(u <= 6 ? u + 17 : u - 7));
    const int day = Shift::AbtDay();
    Command1->setEnabled(day > 1);
    Command2->setEnabled(day < m_plan.RetuSu());
    Hyouji();
}

void frmAbt::Form_Activate() { setBusy(false); }

void frmAbt::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    hozon();
}

void frmAbt::slotRange(const PlanCell& c, int& first, int& last)
{
    first = c.SyukkinJi >= 17 ? 2 * (c.SyukkinJi - 17) + static_cast<int>(Int(c.SyukkinFun / 30.0)) + 1
                              : 2 * (c.SyukkinJi + 7) + static_cast<int>(Int(c.SyukkinFun / 30.0)) + 1;
    last = c.TaisyutuJi >= 17 ? 2 * (c.TaisyutuJi - 17) + static_cast<int>(Int(c.TaisyutuFun / 30.0))
                              : 2 * (c.TaisyutuJi + 7) + static_cast<int>(Int(c.TaisyutuFun / 30.0));
    // Times outside 17:00-07:00 have no slot: the range is held to the grid.
    first = std::max(first, 1);
    last = std::min(last, kSlots);
}

void frmAbt::timesOfMarks(const std::array<bool, 29>& marked, PlanCell& c)
{
    c.SyukkinJi = c.SyukkinFun = c.TaisyutuJi = c.TaisyutuFun = 0;
    bool run = false, gap = false;
    auto hourOf = [](int slot) { return static_cast<qint16>((slot - 1) / 2 + 17); };
    auto minuteOf = [](int slot) { return static_cast<qint16>(slot % 2 == 0 ? 30 : 0); };
    for (int s = 1; s <= kSlots; ++s) {
        if (!marked[static_cast<size_t>(s)]) {
            gap = true;
            if (run) {
                c.TaisyutuJi = hourOf(s);
                c.TaisyutuFun = minuteOf(s);
                run = false;
            }
            continue;
        }
        if (s == 1 || gap) {
            c.SyukkinJi = hourOf(s);
            c.SyukkinFun = minuteOf(s);
            run = true;
            gap = false;
        }
        if (s == kSlots && run) {
            c.TaisyutuJi = 7;
            c.TaisyutuFun = 0;
        }
    }
    if (c.SyukkinJi > 23) c.SyukkinJi = static_cast<qint16>(c.SyukkinJi - 24);
    if (c.TaisyutuJi > 23) c.TaisyutuJi = static_cast<qint16>(c.TaisyutuJi - 24);
}

void frmAbt::Hyouji()
{
    const int day = Shift::AbtDay();
    Grid1->setRedraw(false);
    Grid1->setRows(2);
    Grid1->setFixedRows(1);
    for (int c = 0; c <= kSlots; ++c) Grid1->setTextMatrix(1, c, QString());
    for (int r = 0; r < m_plan.count(); ++r) {
        const int g = Grid1->Rows();
        Grid1->setRows(g + 1);
        if (g == 2) Grid1->setFixedRows(2);
        Grid1->setRowHeight(g, 216);
        const PlanRow& row = m_plan.rows[static_cast<size_t>(r)];
        Grid1->setTextMatrix(g, 0, m_look.name(row.Id));
        int first = 0, last = 0;
        slotRange(row.day[static_cast<size_t>(day)], first, last);
        for (int s = first; s <= last; ++s) Grid1->setTextMatrix(g, s, kMark);
    }
    m_rowChanged.assign(static_cast<size_t>(Grid1->Rows()), false);
    Grid1->setRedraw(true);
    keisan();
    const PeriodDay& d = m_plan.column(day);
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
    if (r1 == 0 || c1 == 0) return;
    if (r1 >= 0 && c1 >= 0 && r2 >= 0 && c2 >= 0) {
        Grid1->setRedraw(false);
        const QString text = button == 1 ? kMark : QString();
        for (int r = std::max(2, std::min(r1, r2)); r <= std::max(r1, r2) && r < Grid1->Rows(); ++r)
            for (int c = std::max(1, std::min(c1, c2)); c <= std::max(c1, c2) && c <= kSlots; ++c) {
                if (Grid1->TextMatrix(r, c) == text) continue;
                Grid1->setTextMatrix(r, c, text);
                m_rowChanged[static_cast<size_t>(r)] = true;
            }
        Grid1->setRedraw(true);
    }
    keisan();
}

void frmAbt::keisan()
{
    for (int c = 1; c <= kSlots; ++c) {
        int n = 0;
        for (int r = 2; r < Grid1->Rows(); ++r)
            if (Grid1->TextMatrix(r, c) == kMark) ++n;
        m_values[static_cast<size_t>(c)] = n;
        Grid1->setTextMatrix(1, c, QString::number(n));
    }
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
            const double h = static_cast<double>(m_values[static_cast<size_t>(e)]) / m_max * 1000;
            p.Line(x1, 0, x2, h, qbColor(9), LineKind::BoxFill);
            p.Line(x1, 0, x2, h, qbColor(10), LineKind::Box);
        }
    }
    // memori
    p.setFontSize(9);
    auto print = [&p](double x, double y, const QString& t) {
        p.setCurrentX(x);
        p.setCurrentY(y);
        p.Print(t);
    };
    print(-300, 420, QStringLiteral("数"));
    print(-300, 620, QStringLiteral("人"));
    print(800, -140, QStringLiteral("時     刻"));
    for (int o = 0; o <= 14; ++o) {
        const int hour = o <= 6 ? o + 17 : o - 7;
        const int digits = QString::number(hour).size();
        print(o * 2000.0 / 14 - 22 - 6 * (digits - 1), -20, Str(hour));
    }
    // A count ends short of the frame, measured at the font in use.
    auto value = [&](double v, double y) {
        const QString t = Str(v);
        print(-20 - p.TextWidth(t), y, t);
    };
    value(0, 20);
    value(m_max, 1020);
    value(Int(m_max * 10.0 / 2) / 10, 520);
}

void frmAbt::hozon()
{
    const int day = Shift::AbtDay();
    for (int g = 2; g < Grid1->Rows(); ++g) {
        if (!m_rowChanged[static_cast<size_t>(g)]) continue;
        const int r = g - 2;
        if (r >= m_plan.count()) break;
        std::array<bool, 29> marked{};
        for (int s = 1; s <= kSlots; ++s) marked[static_cast<size_t>(s)] = Grid1->TextMatrix(g, s) == kMark;
        timesOfMarks(marked, m_plan.rows[static_cast<size_t>(r)].day[static_cast<size_t>(day)]);
        m_rowChanged[static_cast<size_t>(g)] = false;
        m_planChanged = true;
    }
}

void frmAbt::Command1_Click()
{
    hozon();
    Shift::AbtDay() = static_cast<qint16>(Shift::AbtDay() - 1);
    if (Shift::AbtDay() <= 1) Command1->setEnabled(false);
    Hyouji();
    Command2->setEnabled(true);
}

void frmAbt::Command2_Click()
{
    hozon();
    Shift::AbtDay() = static_cast<qint16>(Shift::AbtDay() + 1);
    if (Shift::AbtDay() >= m_plan.RetuSu()) Command2->setEnabled(false);
    Hyouji();
    Command1->setEnabled(true);
}

void frmAbt::Command3_Click() { Unload(); }
