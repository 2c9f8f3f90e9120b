/*
 * Shows one store's shift plan for one period in a grid, people down and days across, and lets the
 * clerk fill it. m_plan holds the data and Grid1 is its picture: loadStore and changeMonth end in
 * loadPeriod, which reads the plan, draws it and merges in roster people without a row. An edit on
 * a cell takes an undo state, changes m_plan, then repaints the cell and its totals. Images of
 * roster and plan, taken after a load or a save, tell later whether a question is due; a store
 * change, a month change and closing ask about the roster first, then the plan.
 */
#include "Shift.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "CsvExport.h"
#include "CsvFile.h"
#include "FlexGridColor.h"
#include "Fonts.h"
#include "Lookups.h"
#include "frmAbt.h"
#include "CardFromWindow.h"
#include "KeptChoice.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "Runtime.h"
#include "SaveQuestion.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "ShiftPrint.h"
#include "SpinBar.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TabChain.h"
#include "Twips.h"
#include "WindowPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QVBoxLayout>

#include <utility>

namespace {

// The rows above the people: 0 day numbers, 1 weekdays, 2 to 5 the counts of four chosen kinds, 6
// the head count, 7 a thin line. Columns: 0 name, 1 the 読 cell, 2 to n + 1 the days, n + 2 a thin
// line, n + 3 and n + 4 the counts of two chosen kinds, n + 5 the row's total. So day d stands in
// column d + 1, and with 30 days the totals are columns 33 to 35.
constexpr int kPlanRow0 = 8; // grid row of plan row 0
const qint32 kHighlight = 13040619;

qint32 bandColor() { return rgbColor(253, 224, 254); }

// Weekday of a date, 0 = Sunday .. 6 = Saturday.
int weekdayIndex(const PeriodDay& d) { return Weekday(d.date()) - 1; }

} // namespace

// Slot of the work kind that a click on a plan cell enters: 0 to 13 from the kind buttons, -1
// after 消去. As a function's static it outlives the window, so the next one opened starts with the
// kind last chosen.
qint32& Shift::SyubetuIdx()
{
    static qint32 v = 0;
    return v;
}

// Day, counted from 1, at which the time table opens; 0 means none chosen yet. It outlives the
// window too and can exceed the period now shown, so resetSelection and Arbt bring it back into
// range.
qint16& Shift::AbtDay()
{
    static qint16 v = 0;
    return v;
}

Shift::Shift(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("シフト表"));
    auto* top = new QVBoxLayout(this);
    top->setContentsMargins(4, 4, 4, 4);
    top->setSpacing(3);
    top->addLayout(buildCommandBar());

    Grid1 = new FlexGrid(this);
    Grid1->setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));
    Grid1->setAutoFit(true);
    top->addWidget(Grid1, 1);
    Label3 = new QLabel(QStringLiteral("シフト表の集計項目をダブルクリックすると集計項目を切り替えることができます。"), this);
    top->addWidget(Label3);
    top->addLayout(buildKindsAndEditing());

    buildLastMonthPanel();
    buildProgressPanel();
    connectEvents();
    setMinimumSize(800, 500);
    enableStoreActions();
}

// The store box and the row of command buttons along the top.
QHBoxLayout* Shift::buildCommandBar()
{
    auto* bar = new QHBoxLayout;
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(160);
    bar->addWidget(Combo1);
    auto button = [this, bar](const QString& caption) {
        auto* b = new QPushButton(caption, this);
        bar->addWidget(b);
        return b;
    };
    Command5 = button(QStringLiteral("前の月"));
    Command6 = button(QStringLiteral("次の月"));
    Command8 = button(QStringLiteral("保存"));
    Command10 = button(QStringLiteral("新規名簿登録者の追加"));
    Command16 = button(QStringLiteral("先月最終"));
    Command16->setToolTip(QStringLiteral("先月の最終出勤状態ウィンドウを表示します"));
    Command19 = button(QStringLiteral("時間出勤表"));
    Command7 = button(QStringLiteral("印刷"));
    Command11 = button(QStringLiteral("A3印刷"));
    Command12 = button(QStringLiteral("csvﾌｧｲﾙ作成"));
    Command9 = button(QStringLiteral("タイムカード今月"));
    Command13 = button(QStringLiteral("タイムカード前月"));
    for (auto* b : {Command9, Command13}) {
        b->setToolTip(QStringLiteral("タイムカードの記録、労働時間、給料の計算ができます"));
        b->setVisible(false);
        b->setEnabled(false);
    }
    bar->addStretch();
    Command3 = button(QStringLiteral("戻る"));
    return bar;
}

// Under the grid: the work-kind buttons (出勤種別), 消去 and 処理をひとつ戻す,
// and the hints.
QHBoxLayout* Shift::buildKindsAndEditing()
{
    auto* bottom = new QHBoxLayout;
    Frame1 = new QGroupBox(QStringLiteral("出勤種別"), this);
    auto* kinds = new QHBoxLayout(Frame1);
    kinds->setContentsMargins(4, 2, 4, 2);
    kinds->setSpacing(2);
    // The button's index is its work-kind slot. Captions and tooltips come from hyouji2, since the
    // kinds change with the store.
    for (int i = 0; i < 14; ++i) {
        Command2[static_cast<size_t>(i)] = new QPushButton(Frame1);
        Command2[static_cast<size_t>(i)]->setFixedWidth(40);
        kinds->addWidget(Command2[static_cast<size_t>(i)]);
    }
    bottom->addWidget(Frame1);
    auto* edit = new QVBoxLayout;
    Command4 = new QPushButton(QStringLiteral("消去"), this);
    Command4->setToolTip(QStringLiteral("シフト表内の選択したデータを削除します"));
    Command1 = new QPushButton(QStringLiteral("処理をひとつ戻す"), this);
    Command1->setEnabled(false);
    edit->addWidget(Command4);
    edit->addWidget(Command1);
    bottom->addLayout(edit);
    auto* hints = new QVBoxLayout;
    Label7[0] = new QLabel(QStringLiteral("日付をダブルクリックしても時間出勤表を表示します"), this);
    Label7[1] = new QLabel(QStringLiteral("曜日クリックで祭日(赤色)表示切替"), this);
    Label5 = new QLabel(QStringLiteral("表内のセルをダブルクリックしてもシフトを切り替えることができます。"), this);
    hints->addWidget(Label7[0]);
    hints->addWidget(Label7[1]);
    hints->addWidget(Label5);
    bottom->addLayout(hints);
    bottom->addStretch();
    return bottom;
}

// The last-month panel (先月の最終出勤状態): floats over the window, moved
// by its blue strip, hidden until 先月最終.
void Shift::buildLastMonthPanel()
{
    // The panel stands outside the layout, with places and sizes in twips, 15 to a pixel at 96
    // dpi. Its top 300 twips (20 pixels) are left free of children, so the panel's own blue shows
    // there as the strip to drag.
    Picture1 = new PictureBox(this);
    Picture1->setAutoFillBackground(true);
    QPalette pal = Picture1->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 192));
    Picture1->setPalette(pal);
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setGeometry(twipsRect(7200, 1050, 4575, 5232));
    Label2 = new QLabel(QStringLiteral("先月の最終出勤状態"), Picture1);
    Label2->setGeometry(twipsRect(0, 300, 4515, 255));
    Label6 = new QLabel(QStringLiteral("上の青い部分をドラッグすると移動します"), Picture1);
    Label6->setGeometry(twipsRect(0, 540, 3555, 375));
    for (QLabel* l : {Label2, Label6}) {
        l->setAutoFillBackground(true);
        QPalette lp = l->palette();
        lp.setColor(QPalette::Window, QColor(240, 240, 240));
        lp.setColor(QPalette::WindowText, Qt::black);
        l->setPalette(lp);
    }
    Command15 = new QPushButton(QStringLiteral("非表示"), Picture1);
    Command15->setGeometry(twipsRect(3540, 540, 972, 372));
    Grid2 = new FlexGrid(Picture1);
    Grid2->setFont(makeFont(QStringLiteral("ＭＳ Ｐゴシック"), 9, true));
    Grid2->setAutoFit(true);
    Grid2->setGeometry(twipsRect(0, 900, 4515, 4275));
    Grid2->setCols(11);
    Grid2->setRows(1);
    Grid2->setFixedRows(0);
    Grid2->setFixedCols(1);
    Grid2->setColWidth(0, 1200);
    Grid2->setDisplayOnly(true); // last month's days only show: no stop, its 非表示 the panel's one
    Picture1->hide();
    holdKeysWhileShown(Picture1, Command15); // Escape hides it (非表示)
}

// The progress panel of the roster merge (シフト表作成中).
void Shift::buildProgressPanel()
{
    Picture2 = new QFrame(this);
    Picture2->setFrameShape(QFrame::Box);
    Picture2->setAutoFillBackground(true);
    auto* pl = new QVBoxLayout(Picture2);
    Label1 = new QLabel(QStringLiteral("シフト表作成中"), Picture2);
    ProgressBar1 = new QProgressBar(Picture2);
    ProgressBar1->setRange(0, 100);
    pl->addWidget(Label1);
    pl->addWidget(ProgressBar1);
    Picture2->resize(300, 70);
    Picture2->hide();
}

// Every control's event to its procedure.
void Shift::connectEvents()
{
    Combo1->onClick = [this] { Combo1_Click(); };
    const std::pair<QPushButton*, void (Shift::*)()> buttons[] = {
        {Command5, &Shift::Command5_Click},   {Command6, &Shift::Command6_Click},   {Command8, &Shift::Command8_Click},
        {Command3, &Shift::Command3_Click},   {Command10, &Shift::Command10_Click}, {Command16, &Shift::Command16_Click},
        {Command15, &Shift::Command15_Click}, {Command19, &Shift::Command19_Click}, {Command7, &Shift::Command7_Click},
        {Command11, &Shift::Command11_Click}, {Command12, &Shift::Command12_Click}, {Command4, &Shift::Command4_Click},
        {Command1, &Shift::Command1_Click},
    };
    for (const auto& [button, click] : buttons)
        connect(button, &QPushButton::clicked, this, [this, click] { (this->*click)(); });
    for (int i = 0; i < 14; ++i)
        connect(Command2[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    Grid1->onClick = [this] {
        if (Grid1->MouseRow() >= 0 && Grid1->MouseCol() >= 0) clickCell(Grid1->MouseRow(), Grid1->MouseCol());
    };
    Grid1->onDblClick = [this] {
        if (Grid1->MouseRow() >= 0 && Grid1->MouseCol() >= 0) dblClickCell(Grid1->MouseRow(), Grid1->MouseCol());
    };
    // Any button drags the panel.
    Picture1->onMouseDown = [this](int, int, double x, double y) { Picture1_MouseDown(x, y); };
    Picture1->onMouseUp = [this](int, int, double x, double y) { Picture1_MouseUp(x, y); };
}

Shift::~Shift() = default;

// ============================================================ opening

void Shift::Form_Load()
{
    auto& g = G();
    // With TodayY still 0 the computer's date is used, or the month's length would be worked out
    // for year 0.
    if (g.TodayY == 0) {
        const QDate t = QDate::currentDate();
        g.TodayY = static_cast<qint16>(t.year());
        g.TodayM = static_cast<qint16>(t.month());
    }
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;
    setMonthState();
    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    fillStoreBox(Combo1);
    // Cleared before the box gets its choice: with no store loaded, Combo1_Click skips the save
    // questions and goes straight to loadStore.
    m_storeLoaded = false;
    enableStoreActions();
    hyouji2();
    choosePreferredStore(Combo1);

    // The whole frame spans the screen's width, 400 twips short of its height.
    if (const QScreen* s = QGuiApplication::primaryScreen()) {
        const QRect a = s->availableGeometry();
        setFrameRect(this, QRect(a.left(), a.top(), a.width(), std::max(540, a.height() - twipsToPixelsY(400))));
    }
}

void Shift::Form_Activate() { setBusy(false); }

// The roster is asked about first, then the plan; a Cancel or a failed save at either keeps the
// window open. Torikesi may stay 1 here, as HozonKakunin sets it back to 0 when it starts.
void Shift::Form_QueryUnload(bool& cancel)
{
    if (!m_storeLoaded) return;
    if (!rosterKakunin()) {
        cancel = true;
        return;
    }
    HozonKakunin();
    if (Torikesi == 1) cancel = true;
}

void Shift::Form_Resize()
{
    applyDayColumnWidths();
    Picture2->move(std::max(0, (width() - Picture2->width()) / 2), std::max(0, (height() - Picture2->height()) / 2));
}

// Must follow a change of SelYear or SelMonth, or the two lengths describe the month left behind.
// For March 2023 they are 31 and 28.
void Shift::setMonthState()
{
    auto& g = G();
    g.Nissu = daysInMonth(g.SelYear, g.SelMonth);
    const auto [zy, zm] = zenMonth(g.SelYear, g.SelMonth);
    ZengetuNissu = daysInMonth(zy, zm);
}

void Shift::enableStoreActions()
{
    for (auto* b : {Command5, Command6, Command8, Command10, Command19, Command7, Command11, Command12})
        b->setEnabled(m_storeLoaded);
}

// ============================================================ store and month

void Shift::Combo1_Click()
{
    if (m_tenpoModosi || Combo1->ListIndex() < 0) return;
    if (m_storeLoaded) {
        // Until loadStore runs, m_tenpoNo and the data in memory still belong to the old store,
        // although the box shows the new one; so both questions save to the old store's folder,
        // where the changes belong.
        bool cancelled = !rosterKakunin();
        if (!cancelled) {
            HozonKakunin();
            cancelled = Torikesi == 1;
        }
        if (cancelled) {
            Torikesi = 0;
            returnToStore(Combo1, m_tenpoNo, m_tenpoModosi);
            return;
        }
    }
    loadStore();
}

// The order matters: openStore comes before m_look.build, which works from the roster and kinds
// just read. m_storeLoaded must be true before keepRoster, enableStoreActions and loadPeriod,
// because while it is false rosterFile gives no file, the buttons stay off and sinIre returns at
// once.
void Shift::loadStore()
{
    auto& g = G();
    g.SifCount = 0;
    clearSifData();
    m_tenpoNo = Combo1->ListIndex();
    openStore(m_tenpoNo, {.closingDays = true, .roster = true, .workKinds = true});
    SyukeiRetu = {0, 1, 2};
    SyukeiGyou = {0, 1, 2, 3, 4, 0};
    m_look.build();
    m_storeLoaded = true;
    keepRoster();
    enableStoreActions();
    loadPeriod();
}

// hyouji3 comes first because, besides filling the last-month panel, it reads m_plan for the
// chosen month; hyouji2 would otherwise draw the month left behind.
void Shift::loadPeriod()
{
    hyouji3();
    hyouji2();
    rosterMerge();
    // The plan as shown, the roster merged: what its files hold.
    keepPlan();
}

void Shift::rosterMerge()
{
    Grid1->setRows(Grid1->Rows() - 1);
    sinIre();
    Grid1->setRows(Grid1->Rows() + 1);
    Grid1->setRowHeight(Grid1->Rows() - 1, 30);
}

// The questions come before SelYear and SelMonth move, so that a Cancel or a failed save leaves
// month, plan and title as they were.
void Shift::changeMonth(int step)
{
    if (!m_storeLoaded) return;
    auto& g = G();
    const auto [y, m] = steppedMonth(g.SelYear, g.SelMonth, step);
    if (y == g.SelYear && m == g.SelMonth) return; // the years end here: nothing moves, nothing is written
    if (!rosterKakunin()) return;
    HozonKakunin();
    if (Torikesi == 1) {
        Torikesi = 0;
        return;
    }
    g.SelYear = static_cast<qint16>(y);
    g.SelMonth = static_cast<qint16>(m);
    setMonthState();
    loadPeriod();
}

void Shift::Command5_Click() { changeMonth(-1); }
void Shift::Command6_Click() { changeMonth(1); }

void Shift::Command3_Click() { Unload(); }

void Shift::Command8_Click()
{
    if (!m_storeLoaded) return;
    (void)hozonmae(); // a save that failed was told; the plan still differs from its files
}

// ============================================================ save

bool Shift::hozonmae()
{
    if (!m_storeLoaded) return false;
    // The save told how it ended; the plan counts as saved once what it
    // wrote stands (saved, or finished by the next start).
    if (!m_plan.save(storeFolder(m_tenpoNo), dataRoot()).newStands()) return false;
    keepPlan();
    return true;
}

bool Shift::planChanged() { return m_storeLoaded && m_planAsSaved.differs(); }

std::vector<QByteArray> Shift::planBytes() const
{
    if (!m_storeLoaded) return {};
    return m_plan.savedBytes(storeFolder(m_tenpoNo), dataRoot());
}

void Shift::planImage(RecordImage& image) const
{
    // Between two keeps only the rows and the holidays change: the files as
    // read and the period stay as kept (a read or a save keeps again).
    image.put(static_cast<qint32>(m_plan.rows.size()));
    image.putValues(m_plan.rows.data(), m_plan.rows.size());
    image.putValues(m_plan.Saijitu.data(), m_plan.Saijitu.size());
}

void Shift::keepPlan()
{
    // Its bytes as kept made from a copy, only once the plan no longer
    // holds what it held now.
    auto plan = std::make_shared<const ShiftPlan>(m_plan);
    // Folder and root are captured as of now, because another store may be open when the bytes are
    // asked for. The shared pointer lets the function be passed on without copying the plan again.
    m_planAsSaved.keepLater([plan, folder = storeFolder(m_tenpoNo), root = dataRoot()] {
        return folder ? plan->savedBytes(folder, root) : std::vector<QByteArray>{};
    });
}

// The answer comes back in Torikesi: 0 go on (unchanged, saved or dropped), 1 stop (Cancel or a
// failed save). Dropping leaves the edited m_plan in memory, so a caller that stays open must read
// the plan again, as loadPeriod and openCard do.
void Shift::HozonKakunin()
{
    Torikesi = 0;
    if (!planChanged()) return;
    if (!saveOrDropPlan(G().TenpoName[static_cast<size_t>(m_tenpoNo)], [this] { return hozonmae(); })) Torikesi = 1;
}

// ============================================================ drawing

int Shift::dayColumnWidth() const
{
    // In twips: 2700 are set aside for the other columns and 1 for each day, the rest is shared
    // out and widened by 1.4. A grid 15030 wide with 30 days gives (15030 - 2700 - 30) / 30 = 410,
    // times 1.4 = 574. Without a period n counts as 1, which avoids dividing by 0; the least width
    // is 200.
    const int n = std::max(1, RetuSu());
    const double w = pixelsToTwipsX(Grid1->width() > 0 ? Grid1->width() : width());
    const int cw = CLng((w - 2700 - n) / n * 1.4);
    return std::max(200, cw);
}

void Shift::applyDayColumnWidths()
{
    const int n = RetuSu();
    // A resize can come before hyouji2 has laid the grid out for this period; the widths are then
    // left to hyouji2.
    if (Grid1->Cols() != n + 6) return;
    const int cw = dayColumnWidth();
    for (int j = 1; j <= n; ++j) Grid1->setColWidth(j + 1, cw);
}

QString Shift::caption() const
{
    const auto& g = G();
    if (m_tenpoNo < 0) return QStringLiteral("シフト表");
    return shiftCaption(g.TenpoName[static_cast<size_t>(m_tenpoNo)], g.SimeBi[0], g.SelYear, g.SelMonth);
}

// Back to nothing chosen. SelRetu is the grid column less 1, so -1 is the name column, while 0
// would be the 読 column. 0 in HutoGyou or HutoRetu means no highlight to take off. AbtDay is kept
// but cut to the period: 31 becomes 30 in one of 30 days.
void Shift::resetSelection()
{
    SelGyou = 0;
    SelRetu = -1;
    SifGyou = 0;
    HutoGyou = 0;
    HutoRetu = 0;
    if (AbtDay() > RetuSu()) AbtDay() = static_cast<qint16>(RetuSu());
}

// Reads the previous period into a plan object of its own for the panel, then sets m_plan to the
// chosen month and loads it, both with the same SimeBi[0].
void Shift::hyouji3()
{
    auto& g = G();
    HutoGyou = 0;
    HutoRetu = 0;
    const int C = g.SimeBi[0];
    const auto [py, pm] = zenMonth(g.SelYear, g.SelMonth);
    ShiftPlan prev;
    prev.setPeriod(C, py, pm);
    prev.loadPlanOnly(storeFolder(m_tenpoNo));
    const int L = prev.RetuSu();
    Grid2->setRedraw(false);
    Grid2->setRows(0);
    Grid2->setRows(1);
    for (int c = 1; c <= 10; ++c) Grid2->setColWidth(c, 320);
    // Column e shows day L - 10 + e: with L = 31, columns 1 to 10 are days 22 to 31. The loop over
    // the rows turns this round, day 22 going to column 22 - 31 + 10 = 1.
    for (int e = 1; e <= 10; ++e) {
        const int p = L - 10 + e;
        Grid2->setTextMatrix(0, e, p >= 1 ? QString::number(prev.column(p).day) : QString());
    }
    for (const PlanRow& row : prev.rows) {
        const int r = Grid2->Rows();
        Grid2->setRows(r + 1);
        Grid2->setTextMatrix(r, 0, m_look.name(row.Id));
        for (int p = std::max(1, L - 9); p <= L; ++p) {
            const int s = m_look.kindSlot(row.day[static_cast<size_t>(p)].KinmuId);
            if (s < 0) continue;
            Grid2->setTextMatrix(r, p - L + 10, kindMark(s));
            Grid2->setCellForeColorAt(r, p - L + 10, qbColor(kinmuColorIndex(s)));
        }
    }
    Grid2->setRedraw(true);

    m_plan.setPeriod(C, g.SelYear, g.SelMonth);
    m_plan.load(storeFolder(m_tenpoNo), dataRoot());
}

void Shift::hyouji2()
{
    setBusy(true);
    Grid1->setRedraw(false);
    resetSelection();
    const int n = RetuSu();
    Grid1->setRows(0);
    Grid1->setCols(0);
    Grid1->setCols(n + 6);
    Grid1->setRows(8);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(1);
    Grid1->setColWidth(0, 1000);
    Grid1->setColWidth(1, 300);
    Grid1->setColWidth(n + 2, 30);
    for (int c = n + 3; c <= n + 5; ++c) Grid1->setColWidth(c, 350);
    Grid1->setRowHeight(7, 30);
    const int cw = dayColumnWidth();
    for (int j = 1; j <= n; ++j) {
        const PeriodDay& d = m_plan.column(j);
        Grid1->setColWidth(j + 1, cw);
        Grid1->setTextMatrix(0, j + 1, QString::number(d.day));
        Grid1->setTextMatrix(1, j + 1, weekdayKanji(d.date()));
        // Red for a Sunday or a day marked as a holiday. Grid1_Click recolours by the same rule,
        // so the two must change together.
        const bool red = weekdayIndex(d) == 0 || m_plan.Saijitu[static_cast<size_t>(j)] == 1;
        Grid1->setCellForeColorAt(1, j + 1, red ? qbColor(12) : qbColor(0));
    }
    for (int i = 0; i < 14; ++i) {
        Command2[static_cast<size_t>(i)]->setText(kindMark(i));
        Command2[static_cast<size_t>(i)]->setToolTip(kindName(i));
    }
    GyouNamae.assign(static_cast<size_t>(kPlanRow0 + m_plan.count() + 2), QString());
    Grid1->setRows(kPlanRow0 + m_plan.count());
    for (int i = 0; i < m_plan.count(); ++i) drawPlanRow(i);
    // A month without a plan gets its rows from the roster here, before the closing line goes on.
    // The rosterMerge that follows in loadPeriod passes over the people just added.
    if (m_plan.count() == 0 && m_storeLoaded) sinIre();
    Grid1->setRows(Grid1->Rows() + 1);
    Grid1->setRowHeight(Grid1->Rows() - 1, 30);
    // The clerk entering the plan stands on its first cell: Space or Enter
    // sets it at once.
    if (m_plan.count() > 0 && n > 0) {
        Grid1->setRow(kPlanRow0);
        Grid1->setCol(2);
    }
    setWindowTitle(caption());
    goukei();
    Grid1->setRedraw(true);
    setBusy(false);
}

void Shift::drawPlanRow(int i)
{
    const int r = kPlanRow0 + i;
    const qint32 id = m_plan.rows[static_cast<size_t>(i)].Id;
    const QString name = m_look.rosterIndex(id) >= 0 ? m_look.name(id) : QStringLiteral("名簿削除者");
    // hyouji2 gives an empty plan 10 entries, 0 to 9. The third person merged into it lands on
    // grid row 10, and the list grows to 11.
    if (static_cast<int>(GyouNamae.size()) <= r) GyouNamae.resize(static_cast<size_t>(r) + 1);
    GyouNamae[static_cast<size_t>(r)] = name;
    Grid1->setTextMatrix(r, 0, name);
    Grid1->setCellBackColorAt(r, 1, qbColor(8));
    Grid1->setTextMatrix(r, 1, QStringLiteral("読"));
    for (int j = 1; j <= RetuSu(); ++j) SifCellHyouji(i, j);
}

// Drawing can change the plan: a cell with the help look gets KinmuId kHelpKind. So loadPeriod and
// openCard draw before keepPlan takes its image; the other way round, drawing alone could make the
// plan look changed.
void Shift::SifCellHyouji(int i, int j)
{
    const int r = kPlanRow0 + i, c = j + 1;
    if (r % 2 == 0) Grid1->setCellBackColorAt(r, c, bandColor());
    PlanCell& cell = m_plan.rows[static_cast<size_t>(i)].day[static_cast<size_t>(j)];
    const int s = m_look.kindSlot(cell.KinmuId);
    const CellLook look = cellLook(cell, s);
    if (look == CellLook::Mark || look == CellLook::Bracketed) {
        Grid1->setCellForeColorAt(r, c, qbColor(kinmuColorIndex(s)));
        Grid1->setCellFontSizeAt(r, c, 8);
    } else if (look == CellLook::Help) {
        Grid1->setCellFontSizeAt(r, c, 7);
        Grid1->setCellFontBoldAt(r, c, false);
        Grid1->setCellForeColorAt(r, c, qbColor(9));
        cell.KinmuId = kHelpKind;
    }
    Grid1->setTextMatrix(r, c, cellText(cell, s));
}

// ============================================================ roster merge

void Shift::sinIre()
{
    // Gives a row to roster people whose Taiten is 0 and who have none, filled from their weekday
    // pattern. Existing rows are not touched, so entries made by hand survive a second run. The
    // closing line must be off the grid, or the first new row would be drawn onto it.
    if (!m_storeLoaded) return;
    auto& g = G();
    Picture2->show();
    Picture2->raise();
    Picture2->repaint();
    // The roster may have grown since the look-ups were built (a person
    // registered from the employee card): rows drawn here show its names.
    m_look.build();
    bool full = false;
    // Held to the size of MeiboData, so the index stays inside it. With n = 0 the loop does not
    // run, and neither does its division by n.
    const int n = std::clamp<int>(g.MeiboCount, 0, static_cast<int>(g.MeiboData.size()));
    for (int i = 0; i < n; ++i) {
        const MeiboRec& rec = g.MeiboData[static_cast<size_t>(i)];
        if (rec.Taiten == 0 && m_plan.findRow(rec.Id) < 0) {
            const int r = m_plan.addRow(rec.Id);
            if (r < 0) {
                full = true;
            } else {
                // Days before this date get no kind: with the 10th, the 1st to the 9th stay as
                // addRow made them and the 10th is filled. An invalid date sets no limit.
                const QDate joined(rec.Hiduke.Year[2], rec.Hiduke.Month[2], rec.Hiduke.Day[2]);
                PlanRow& row = m_plan.rows[static_cast<size_t>(r)];
                for (int k = 1; k <= RetuSu(); ++k) {
                    const PeriodDay& d = m_plan.column(k);
                    const qint32 K = rec.YoubiKinmu[static_cast<size_t>(weekdayIndex(d))];
                    const int s = K == kCannotWork ? -1 : m_look.kindSlot(K);
                    if (s < 0)
                        row.day[static_cast<size_t>(k)] = PlanCell{};
                    else if (!(joined.isValid() && joined > d.date()))
                        setKind(row.day[static_cast<size_t>(k)], s);
                }
                if (Grid1->Rows() < kPlanRow0 + r + 1) Grid1->setRows(kPlanRow0 + r + 1);
                Grid1->setRow(kPlanRow0 + r);
                drawPlanRow(r);
            }
        }
        ProgressBar1->setValue((i + 1) * 100 / n);
    }
    Picture2->hide();
    if (full)
        MsgBox(QStringLiteral("シフト表の行数が上限(%1人)に達したため、追加できない従業員がいます。").arg(ShiftPlan::kMaxRows),
               Msg::OKOnly | Msg::Exclamation);
}

// ============================================================ totals

KindSlotOf Shift::kindSlotOf() const
{
    return [this](qint32 kinmuId) { return m_look.kindSlot(kinmuId); };
}

void Shift::goukei()
{
    setBusy(true);
    const int n = RetuSu();
    Grid1->setTextMatrix(0, n + 3, kindMark(SyukeiRetu[0]));
    Grid1->setTextMatrix(0, n + 4, kindMark(SyukeiRetu[1]));
    Grid1->setTextMatrix(0, n + 5, QStringLiteral("計"));
    for (int t = 0; t < 4; ++t) Grid1->setTextMatrix(2 + t, 0, kindName(SyukeiGyou[static_cast<size_t>(t)]));
    Grid1->setTextMatrix(6, 0, QStringLiteral("合計人数"));
    for (int i = 0; i < m_plan.count(); ++i) showRowTotals(i);
    for (int j = 1; j <= n; ++j) showDayTotals(j);
    setBusy(false);
}

void Shift::showRowTotals(int i)
{
    const KindCounts k = m_plan.countRow(i, {SyukeiRetu[0], SyukeiRetu[1]}, kindSlotOf());
    const int c = RetuSu() + 3;
    Grid1->setTextMatrix(kPlanRow0 + i, c, QString::number(k.of[0]));
    Grid1->setTextMatrix(kPlanRow0 + i, c + 1, QString::number(k.of[1]));
    Grid1->setTextMatrix(kPlanRow0 + i, c + 2, QString::number(k.all));
}

void Shift::showDayTotals(int d)
{
    const KindCounts k = m_plan.countDay(d, {SyukeiGyou[0], SyukeiGyou[1], SyukeiGyou[2], SyukeiGyou[3]}, kindSlotOf());
    for (int t = 0; t < 4; ++t) Grid1->setTextMatrix(2 + t, d + 1, QString::number(k.of[static_cast<size_t>(t)]));
    Grid1->setTextMatrix(6, d + 1, QString::number(k.all));
}

// One changed cell alters the totals of its own row and its own day, so just these two are
// recounted. The place comes from SelGyou and SelRetu, which must already point to the cell
// edited.
void Shift::goukei2()
{
    const int i = SelGyou - kPlanRow0;
    if (i < 0 || i >= m_plan.count() || SelRetu < 1 || SelRetu > RetuSu()) return;
    showRowTotals(i);
    showDayTotals(SelRetu);
}

// Passes over slots without a mark and after 13 starts again at 0. With marks in slots 0, 1 and 3,
// slot 1 gives 3 and slot 3 gives 0.
int Shift::nextCountedKind(int slot) const
{
    for (int m = slot + 1; m <= 13; ++m)
        if (!kindMark(m).isEmpty()) return m;
    return 0;
}

// SelRetu + 1 is the grid column; less n + 3 it is the index of the totals column. With 30 days,
// column 33 gives 0 and 34 gives 1; column 35 (計) gives 2 and is turned away.
void Shift::henkou()
{
    const int t = SelRetu + 1 - RetuSu() - 3;
    if (t < 0 || t > 1) return;
    SyukeiRetu[static_cast<size_t>(t)] = static_cast<qint16>(nextCountedKind(SyukeiRetu[static_cast<size_t>(t)]));
    goukei3(t);
}

void Shift::henkouyoko()
{
    const int t = SelGyou - 2;
    if (t < 0 || t > 3) return;
    SyukeiGyou[static_cast<size_t>(t)] = static_cast<qint16>(nextCountedKind(SyukeiGyou[static_cast<size_t>(t)]));
    goukei4(t);
}

// A switched totals column or row counts its own kind alone, whatever the
// other columns or rows count.
void Shift::goukei3(int t)
{
    const int c = RetuSu() + 3 + t;
    const int kind = SyukeiRetu[static_cast<size_t>(t)];
    Grid1->setRedraw(false);
    Grid1->setTextMatrix(0, c, kindMark(kind));
    for (int i = 0; i < m_plan.count(); ++i)
        Grid1->setTextMatrix(kPlanRow0 + i, c, QString::number(m_plan.countRow(i, {kind}, kindSlotOf()).of[0]));
    Grid1->setRedraw(true);
}

void Shift::goukei4(int t)
{
    const int r = 2 + t;
    const int kind = SyukeiGyou[static_cast<size_t>(t)];
    Grid1->setRedraw(false);
    Grid1->setTextMatrix(r, 0, kindName(kind));
    for (int j = 1; j <= RetuSu(); ++j)
        Grid1->setTextMatrix(r, j + 1, QString::number(m_plan.countDay(j, {kind}, kindSlotOf()).of[0]));
    Grid1->setRedraw(true);
}

// ============================================================ editing

void Shift::Command2_Click(int Index) { SyubetuIdx() = Index; }

void Shift::clickCell(int row, int col)
{
    Grid1->setRow(row);
    Grid1->setCol(col);
    Grid1_Click();
}

void Shift::dblClickCell(int row, int col)
{
    Grid1->setRow(row);
    Grid1->setCol(col);
    Grid1_DblClick();
}

// What a click does depends on its place: the weekday row switches a holiday, 読 loads the weekday
// pattern, a person's day takes the chosen kind, and a name or a totals cell is merely chosen.
// SelGyou and SelRetu are set before the highlight and the edit, since both read them.
void Shift::Grid1_Click()
{
    const int Row = Grid1->Row(), Col = Grid1->Col(), D = RetuSu();
    Grid1->setCellFontSize(9);
    Grid1->setCellFontBold(true);
    if (Col >= 2 && Col <= D + 1) AbtDay() = static_cast<qint16>(Col - 1);
    if (Row == Grid1->Rows() - 1) return;
    SelGyou = Row;
    SelRetu = Col - 1;
    if (Col == 0 && Row >= kPlanRow0)
        GyouHuto2();
    else if (Col >= 2 && Col <= D + 1 && Row >= kPlanRow0)
        GyouHuto();
    else if (Col >= 2 && Col <= D + 1 && Row <= 6)
        GyouHuto3();
    Command9->setEnabled(Row >= kPlanRow0);
    Command13->setEnabled(Row >= kPlanRow0);
    if (Col > D + 1) return;
    // A weekday other than Sunday turns a holiday or back (a day shows red
    // when it is a Sunday or a holiday).
    if (Row == 1 && Col >= 2 && weekdayIndex(m_plan.column(SelRetu)) != 0) {
        // planImage takes in the holidays, so this switch alone is enough to bring up the save
        // question on leaving.
        auto& h = m_plan.Saijitu[static_cast<size_t>(SelRetu)];
        h = h == 1 ? 0 : 1;
        Grid1->setCellForeColorAt(Row, Col, h == 1 ? qbColor(12) : 0);
    }
    if (Row < kPlanRow0) return;
    SifGyou = Row - kPlanRow0;
    if (SifGyou >= m_plan.count()) return;
    if (Col == 1) {
        if (MsgBox(GyouNamae[static_cast<size_t>(Row)] + QStringLiteral("さんの勤務予定を読み込みますか？"), Msg::YesNo)
            == Msg::Yes) {
                yomikomi();
            hyouji2();
            Command1->setEnabled(true);
        }
        return;
    }
    if (Col >= 2 && kindsDefined()) setOrClearCell(SifGyou, Col - 1);
}

bool Shift::kindsDefined()
{
    if (G().KinmuCount > 0) return true;
    MsgBox(QStringLiteral("先に勤務の種類を登録してください。"), Msg::OKOnly | Msg::Exclamation);
    return false;
}

// Enters the slot in SyubetuIdx into plan row r, day d; -1, left by 消去, empties the cell. The
// question about a weekday the person cannot work stands before takeUndo, so that Cancel touches
// neither the plan nor the undo state.
void Shift::setOrClearCell(int r, int d)
{
    auto& g = G();
    PlanCell& cell = m_plan.rows[static_cast<size_t>(r)].day[static_cast<size_t>(d)];
    // Kept for a double click, whose first click passes through here: cycleCell goes on from this
    // kind, not from the one just entered. A cell in slot 2, with slot 0 chosen, turns to 0 on the
    // click and to 3 on the double click if slot 3 has a mark.
    MaeKinmuId = cell.KinmuId;
    const int w = weekdayIndex(m_plan.column(d));
    const int i = rosterIndexOf(loadedRoster(), m_plan.rows[static_cast<size_t>(r)].Id);
    if (i >= 0 && g.MeiboData[static_cast<size_t>(i)].YoubiKinmu[static_cast<size_t>(w)] == kCannotWork
        && MsgBox(QStringLiteral("出勤不可曜日になっていますが、よろしいですか？"), Msg::OKCancel,
                  QStringLiteral("出勤不可"))
               == Msg::Cancel)
        return;
    Grid1->setRedraw(false);
    m_plan.takeUndo();
    setKind(cell, SyubetuIdx());
    paintCell(kPlanRow0 + r, d);
    goukei2();
    Command1->setEnabled(true);
    Grid1->setRow(SelGyou);
    Grid1->setCol(SelRetu + 1);
    Grid1->setRedraw(true);
}

void Shift::paintCell(int gridRow, int d)
{
    const PlanCell& cell = m_plan.rows[static_cast<size_t>(gridRow - kPlanRow0)].day[static_cast<size_t>(d)];
    const int s = m_look.kindSlot(cell.KinmuId);
    if (s < 0) {
        Grid1->setTextMatrix(gridRow, d + 1, QString());
        return;
    }
    Grid1->setCellForeColorAt(gridRow, d + 1, qbColor(kinmuColorIndex(s)));
    Grid1->setCellFontSizeAt(gridRow, d + 1, 8);
    Grid1->setTextMatrix(gridRow, d + 1, kindMark(s));
}

// Follows its own click, so SelGyou and SelRetu already stand for this cell. Day headings open the
// time table, names the employee card, totals headings switch the counted kind, and a person's day
// steps to the next kind.
void Shift::Grid1_DblClick()
{
    const int Row = Grid1->Row(), Col = Grid1->Col(), D = RetuSu();
    if (Row == Grid1->Rows() - 1) return;
    if (Col >= 2 && Col <= D + 1 && Row < kPlanRow0) {
        if (!m_storeLoaded) return;
        AbtDay() = static_cast<qint16>(Col - 1);
        Arbt();
        return;
    }
    Grid1->setRow(SelGyou);
    Grid1->setCol(SelRetu + 1);
    if (Row >= kPlanRow0 && Col == 0) {
        namaehyouji();
        return;
    }
    if ((Col == D + 3 || Col == D + 4) && Row < 7) {
        henkou();
        return;
    }
    if (Col == 0 && Row >= 2 && Row <= 5) henkouyoko();
    if (Row == 0 || Col == 0 || Col > D + 1 || Row < kPlanRow0 || Col == 1) return;
    if (Row - kPlanRow0 >= m_plan.count()) return;
    if (G().KinmuCount <= 0) return; // its click has said so
    cycleCell(Row - kPlanRow0, Col - 1);
}

// Steps on from MaeKinmuId; an empty cell starts at slot 0. Unlike nextCountedKind, it goes back
// to 0 at a slot without a mark instead of passing over it: with marks in 0, 1 and 3, slot 1 is
// followed by 0.
void Shift::cycleCell(int r, int d)
{
    Grid1->setRedraw(false);
    m_plan.takeUndo();
    const int i = m_look.kindSlot(MaeKinmuId);
    const int next = (i < 0 || kindMark(i + 1).isEmpty()) ? 0 : i + 1;
    setKind(m_plan.rows[static_cast<size_t>(r)].day[static_cast<size_t>(d)], next);
    paintCell(kPlanRow0 + r, d);
    goukei2();
    Grid1->setRow(kPlanRow0 + r);
    Grid1->setCol(d + 1);
    Grid1->setRedraw(true);
}

// Works in two ways: the kind becomes -1, so that further clicks clear cells until a kind button
// is pressed, and the chosen cell is emptied now. With no person's day chosen, just the first
// takes effect.
void Shift::Command4_Click()
{
    SyubetuIdx() = -1;
    if (SelRetu < 1 || SelRetu > RetuSu() || SelGyou < kPlanRow0 || SelGyou - kPlanRow0 >= m_plan.count()) return;
    m_plan.takeUndo();
    m_plan.rows[static_cast<size_t>(SelGyou - kPlanRow0)].day[static_cast<size_t>(SelRetu)] = PlanCell{};
    Grid1->setTextMatrix(SelGyou, SelRetu + 1, QString());
    goukei2();
}

void Shift::Command1_Click()
{
    // Disabled while it has the focus, the button hands it back to the plan
    // (Form.h), where the clerk stays on his cell once it shows again.
    const int row = Grid1->Row(), col = Grid1->Col();
    Command1->setEnabled(false);
    m_plan.restoreUndo();
    hyouji2();
    // hyouji2 has moved to the first cell, and the restored plan may have fewer rows, so the old
    // place is taken up again if it is still a person's day.
    if (row >= kPlanRow0 && row < kPlanRow0 + m_plan.count() && col >= 2 && col <= RetuSu() + 1) {
        Grid1->setRow(row);
        Grid1->setCol(col);
        Grid1->ensureVisible(row, col);
    }
}

void Shift::restoreRow(int h)
{
    for (int c = 2; c <= RetuSu() + 1; ++c) Grid1->setCellBackColorAt(h, c, h % 2 == 0 ? bandColor() : qbColor(15));
}

// Goes from the weekday row to the last person. Heading rows turn plain white, as the band belongs
// to the people's rows; skipRow is the row whose highlight must stay.
void Shift::restoreColumn(int c, int skipRow)
{
    for (int j = 1; j <= Grid1->Rows() - 2; ++j) {
        if (j == skipRow) continue;
        Grid1->setCellBackColorAt(j, c, j % 2 == 0 && j >= kPlanRow0 ? bandColor() : qbColor(15));
    }
}

// Moves both highlights to the chosen cell. The new row is painted before the old column is taken
// off, so restoreColumn must skip that row, or a gap would stay where they cross. HutoGyou and
// HutoRetu then hold what the next call has to take off.
void Shift::GyouHuto()
{
    Grid1->setRedraw(false);
    if (HutoGyou > 0 && HutoGyou != SelGyou) restoreRow(HutoGyou);
    for (int c = 2; c <= RetuSu() + 1; ++c) Grid1->setCellBackColorAt(SelGyou, c, kHighlight);
    if (HutoRetu > 0 && HutoRetu != SelRetu + 1) restoreColumn(HutoRetu, SelGyou);
    for (int j = 1; j <= Grid1->Rows() - 2; ++j) Grid1->setCellBackColorAt(j, SelRetu + 1, kHighlight);
    HutoGyou = SelGyou;
    HutoRetu = SelRetu + 1;
    Grid1->setRedraw(true);
}

// Moves the row highlight and leaves the column's standing. restoreRow also wipes the cell where
// the old row crosses that column, so its colour is read first and put back, unless HutoRetu is 0
// and there is no such column.
void Shift::GyouHuto2()
{
    Grid1->setRedraw(false);
    if (HutoGyou > 0 && HutoGyou != SelGyou) {
        const qint32 keep = Grid1->cellBackColorAt(HutoGyou, HutoRetu);
        restoreRow(HutoGyou);
        if (HutoRetu > 0) Grid1->setCellBackColorAt(HutoGyou, HutoRetu, keep);
    }
    for (int c = 2; c <= RetuSu() + 1; ++c) Grid1->setCellBackColorAt(SelGyou, c, kHighlight);
    HutoGyou = SelGyou;
    Grid1->setRedraw(true);
}

void Shift::GyouHuto3()
{
    Grid1->setRedraw(false);
    if (HutoRetu > 0 && HutoRetu != SelRetu + 1) restoreColumn(HutoRetu, HutoGyou);
    for (int j = 1; j <= Grid1->Rows() - 2; ++j) Grid1->setCellBackColorAt(j, SelRetu + 1, kHighlight);
    HutoRetu = SelRetu + 1;
    Grid1->setRedraw(true);
}

// ============================================================ roster and card

void Shift::yomikomi()
{
    // Overwrites the chosen row's whole period with the person's weekday pattern, days set by hand
    // included, hence the undo state taken first. kCannotWork becomes slot -1, an empty day.
    // Someone no longer in the roster keeps the row as it is.
    auto& g = G();
    m_plan.takeUndo();
    if (SifGyou < 0 || SifGyou >= m_plan.count()) return;
    PlanRow& row = m_plan.rows[static_cast<size_t>(SifGyou)];
    const int i = rosterIndexOf(loadedRoster(), row.Id);
    if (i < 0) return;
    const MeiboRec& rec = g.MeiboData[static_cast<size_t>(i)];
    for (int k = 1; k <= RetuSu(); ++k) {
        const qint32 K = rec.YoubiKinmu[static_cast<size_t>(weekdayIndex(m_plan.column(k)))];
        setKind(row.day[static_cast<size_t>(k)], K == kCannotWork ? -1 : m_look.kindSlot(K));
    }
}

// The save question comes first because openCard reads the plan from its files again, and unsaved
// changes would be lost without a word.
void Shift::namaehyouji()
{
    if (!m_storeLoaded) return;
    const int r = SelGyou - kPlanRow0;
    if (r < 0 || r >= m_plan.count()) return;
    HozonKakunin();
    if (Torikesi == 1) {
        Torikesi = 0;
        return;
    }
    openCard(m_plan.rows[static_cast<size_t>(r)].Id);
}

void Shift::namaehyouji2()
{
    HozonKakunin();
    if (Torikesi == 1) {
        Torikesi = 0;
        return;
    }
    openCard(kNewPerson);
}

// The chosen row is remembered by employee ID and name, not by its number, because the plan is
// read anew after the card and hyouji2 clears the selection. keepPlan stands after the merge, so
// that the merged rows do not count as changes of the clerk's.
void Shift::openCard(qint32 personId)
{
    const int chosen = SelGyou - kPlanRow0;
    const KeptChoice kept = chosen >= 0 && chosen < m_plan.count()
                                ? KeptChoice(m_plan.rows[static_cast<size_t>(chosen)].Id,
                                             GyouNamae[static_cast<size_t>(SelGyou)])
                                : KeptChoice();
    const int keptCol = SelRetu;
    (void)employeeCardFrom(this, personId, m_tenpoNo, storeFile(m_tenpoNo, QStringLiteral("meibo.dat")),
                           [this] { return saveRoster(); });
    // Shown again as every showing shows the plan: the names as the roster
    // now holds them, the current employees merged (rows merged and never
    // saved are not in the files the plan is read back from).
    m_plan.load(storeFolder(m_tenpoNo), dataRoot());
    m_look.build();
    hyouji2();
    rosterMerge();
    keepPlan();
    keepRow(kept, keptCol);
}

// The row the clerk had chosen before the card, found again by its
// employee's ID and chosen as his click chose it; when it is gone (she has
// left and her row was never saved) nothing is chosen and he is told so.
void Shift::keepRow(const KeptChoice& kept, int col)
{
    if (!kept.chosen()) return;
    const std::optional<int> r =
        kept.placeIn(m_plan.count(), [this](int i) { return m_plan.rows[static_cast<size_t>(i)].Id; });
    if (!r) {
        MsgBox(kept.goneMessage(QStringLiteral("シフト表"), QStringLiteral("行を選び直してください。")),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    // Set directly instead of through Grid1_Click, which would enter the chosen kind into the
    // cell. A col of -1, a choice on the name, makes grid column 0 current.
    SelGyou = kPlanRow0 + *r;
    SelRetu = col;
    SifGyou = *r;
    Grid1->setRow(SelGyou);
    Grid1->setCol(std::max(0, SelRetu + 1));
    if (SelRetu >= 1 && SelRetu <= RetuSu())
        GyouHuto();
    else
        GyouHuto2();
}

// Writes the roster in one save with the ID counters. On false the kept image stays as it was, so
// the roster still counts as changed.
bool Shift::saveRoster()
{
    const std::optional<QString> roster = storeFile(m_tenpoNo, QStringLiteral("meibo.dat"));
    if (!roster || !saveWithIdCounters({{*roster, hozonMeibo}}).newStands()) return false;
    keepRoster();
    return true;
}

std::vector<QByteArray> Shift::rosterBytes() const
{
    const std::optional<QString> roster = rosterFile();
    if (!roster) return {};
    return bytesOfFiles({{*roster, hozonMeibo}});
}

std::optional<QString> Shift::rosterFile() const
{
    return m_storeLoaded ? storeFile(m_tenpoNo, QStringLiteral("meibo.dat")) : std::nullopt;
}

// Marks the roster as equal to its file; call it right after reading or saving, or changes not yet
// written would go unnoticed.
void Shift::keepRoster()
{
    if (const std::optional<QString> roster = rosterFile()) m_rosterAsSaved.keepLater(meiboBytesLater(*roster));
    else m_rosterAsSaved.keep();
}

bool Shift::rosterKakunin()
{
    // Only a card whose changes could not be saved leaves the roster other
    // than its file.
    if (!m_rosterAsSaved.differs()) return true;
    return askRosterSave([this] { return saveRoster(); },
                         [this] {
                             // Dropping reads the roster from its file again and keeps that, so
                             // the next check finds no difference.
                             openStore(m_tenpoNo, {.roster = true});
                             keepRoster();
                         }) != RosterAnswer::NotSaved;
}

void Shift::Command10_Click()
{
    if (!m_storeLoaded) return;
    namaehyouji2();
    rosterMerge();
}

// ============================================================ panel

void Shift::Command16_Click()
{
    Picture1->show();
    Picture1->raise();
}

void Shift::Command15_Click() { Picture1->hide(); }

void Shift::Picture1_MouseDown(double x, double y)
{
    DragX = x;
    DragY = y;
    DragLeft = static_cast<int>(pixelsToTwipsX(Picture1->x()));
    DragTop = static_cast<int>(pixelsToTwipsY(Picture1->y()));
    DragFlag = 1;
}

// The panel moves on release, so x is still measured from its old corner, and x - DragX is how far
// the pointer went. Left edge 7200, pressed at 300, let go at 900: 7200 + 900 - 300 = 7800 twips.
// DragFlag makes a release without a press do nothing.
void Shift::Picture1_MouseUp(double x, double y)
{
    if (DragFlag == 1)
        Picture1->move(twipsToPixelsX(DragLeft + x - DragX), twipsToPixelsY(DragTop + y - DragY));
    DragFlag = 0;
}

// ============================================================ part-timer table

void Shift::Command19_Click()
{
    if (!m_storeLoaded) return;
    if (AbtDay() == 0) AbtDay() = 1;
    Arbt();
}

// Opens the time table on AbtDay, held to 1 .. RetuSu, and takes back the day on which it was
// left. The inner block ends the table before the grid is redrawn.
void Shift::Arbt()
{
    if (!m_storeLoaded || RetuSu() == 0) return;
    if (AbtDay() < 1) AbtDay() = 1;
    if (AbtDay() > RetuSu()) AbtDay() = static_cast<qint16>(RetuSu());
    setBusy(true);
    {
        frmAbt table(m_plan, m_look, AbtDay(), this);
        table.showModal();
        AbtDay() = static_cast<qint16>(table.day());
    }
    setBusy(false);
    hyouji2();
}

// ============================================================ prints and CSV

void Shift::printTable(bool a3)
{
    if (!m_storeLoaded) return;
    std::shared_ptr<Printer> p = a3 ? showPrinterDialog(this, PrintOrientation::Landscape, PaperKind::A3)
                                    : showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    const QString store = G().TenpoName[static_cast<size_t>(m_tenpoNo)];
    runPrint(*p, [&](Printer& pr) { printShiftTable(pr, m_plan, m_look, store, a3); });
}

void Shift::Command7_Click() { printTable(false); }
void Shift::Command11_Click() { printTable(true); }

// The file is made from the grid as it stands, so its totals are those of the kinds switched to at
// the moment; printTable works from m_plan instead.
void Shift::Command12_Click()
{
    if (!m_storeLoaded) return;
    const CsvExport how{dataRoot(), QStringLiteral("csv"), QStringLiteral("ファイルが作成できませんでした"),
                        QStringLiteral("ﾌｧｲﾙ処理に成功しました")};
    exportCsv(this, how, [this](const QString& path, QString* note) {
        return writeCsvFile(path, gridCsvText(*Grid1), note);
    });
}
