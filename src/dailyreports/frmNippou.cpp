#include "frmNippou.h"

#include "Busy.h"
#include "CellEditor.h"
#include "CommonDialog.h"
#include "FlexGridColor.h"
#include "GridTab.h"
#include "Lookups.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "Printer.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "TabChain.h"
#include "Twips.h"
#include "frmNippouRules.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>

using namespace attendance;

namespace {

constexpr qint32 kMarkColor = 12975870; // pale yellow of the current attendee row

// The bulk-input panel: a frame that reports presses and releases on
// itself (not on its children) in twips.
class DragPanel : public QFrame {
public:
    using QFrame::QFrame;
    std::function<void(double, double)> onDown, onUp;

protected:
    void mousePressEvent(QMouseEvent* e) override
    {
        if (onDown) onDown(pixelsToTwipsX(e->position().x()), pixelsToTwipsY(e->position().y()));
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (onUp) onUp(pixelsToTwipsX(e->position().x()), pixelsToTwipsY(e->position().y()));
    }
};

// A cell editor: a number box of the field its cells are stored in (it
// takes its text whole when the clerk is done with it: Enter, Tab, the focus
// leaving, the editor put away), or a text box (a work time, what a fine is
// for: no commas, which would split the record).
TextBox* editorBox(QWidget* parent, const FieldRange* field)
{
    auto* b = new TextBox(parent);
    if (field) b->setNumberField(*field);
    else b->setRemoveCommas();
    b->hide();
    return b;
}

FlexGrid* newGrid(QWidget* parent)
{
    auto* g = new FlexGrid(parent);
    g->setFixedRows(1);
    g->setFixedCols(0);
    return g;
}

NippouDay& shownDay() { return G().NippouData[static_cast<size_t>(qBound<int>(1, G().SelDay, 31))]; }

// 追加 or 上書き追加 with nobody marked in the bulk list.
const QString kNobodyMarked = QStringLiteral(
    "勤務に◎が付いた人がいません。追加する人の勤務の欄をクリックするか、スペースキーを押して◎を付けてください。");

// A time of the bulk list as its cell shows it.
QString bulkTimeText(const std::optional<float>& t) { return t ? CStr(*t) : QString(); }

} // namespace

frmNippou::frmNippou(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("日報"));
    auto* top = new QVBoxLayout(this);
    buildHeadBar(top);

    // Attendees and their totals on the left, the lists on the right.
    auto* mid = new QHBoxLayout;
    buildAttendeeColumn(mid);
    buildListsColumn(mid);
    top->addLayout(mid, 1);

    buildCellEditors();
    buildBulkPanel();
    wireEvents();

    Hyouji();
    resize(1340, 720);
    setMinimumSize(1000, 600);
}

// Store, date, weather, manager and the buttons.
void frmNippou::buildHeadBar(QVBoxLayout* top)
{
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("店名"), this));
    for (auto& c : Combo1) c = new ComboBox(this);
    Combo1[0]->setMinimumWidth(140);
    bar->addWidget(Combo1[0]);
    txy = new TextBox(this);
    VSy = new SpinBar(this);
    txm = new TextBox(this);
    VSm = new SpinBar(this);
    txd = new TextBox(this);
    VSd = new SpinBar(this);
    Label6 = new QLabel(this);
    const std::pair<TextBox*, SpinBar*> parts[3] = {{txy, VSy}, {txm, VSm}, {txd, VSd}};
    const char* units[3] = {"年", "月", "日"};
    for (int i = 0; i < 3; ++i) {
        parts[i].first->setMaximumWidth(i == 0 ? 56 : 36);
        parts[i].second->setFixedHeight(parts[i].first->sizeHint().height() + 6);
        bar->addWidget(parts[i].first);
        bar->addWidget(parts[i].second);
        bar->addWidget(new QLabel(QString::fromUtf8(units[i]), this));
    }
    bar->addWidget(Label6);
    bar->addWidget(new QLabel(QStringLiteral("曜日"), this));
    Dates = new DateChoice(txy, VSy, txm, VSm, txd, VSd, Label6, this);
    Dates->setChoosesView();
    bar->addSpacing(12);
    bar->addWidget(new QLabel(QStringLiteral("天気"), this));
    bar->addWidget(Combo1[1]);
    bar->addWidget(new QLabel(QStringLiteral("担当"), this));
    Combo1[2]->setMinimumWidth(110);
    bar->addWidget(Combo1[2]);
    bar->addStretch();
    Command4 = new QPushButton(QStringLiteral("出勤者一括入力"), this);
    Command3 = new QPushButton(QStringLiteral("日報印刷"), this);
    Command1 = new QPushButton(QStringLiteral("戻る"), this);
    setClosesWindow(Command1);
    bar->addWidget(Command4);
    bar->addWidget(Command3);
    bar->addWidget(Command1);
    top->addLayout(bar);
}

// The attendees, their totals under them and the delete button.
void frmNippou::buildAttendeeColumn(QHBoxLayout* mid)
{
    auto* left = new QVBoxLayout;
    Grid1 = newGrid(this);
    Grid1->setFixedCols(1);
    Grid6 = newGrid(this);
    Grid6->setFixedCols(1);
    Grid6->setFixedHeight(40);
    Grid6->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid6->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Grid6->setDisplayOnly(true); // the totals follow the attendees: no stop
    left->addWidget(Grid1, 1);
    left->addWidget(Grid6);
    auto* delRow = new QHBoxLayout;
    Command2[0] = new QPushButton(QStringLiteral("選択データの削除"), this);
    delRow->addWidget(Command2[0]);
    delRow->addStretch();
    left->addLayout(delRow);
    mid->addLayout(left, 1);
}

// The four fine lists (遅刻・欠勤等) and the try-out list with its total.
void frmNippou::buildListsColumn(QHBoxLayout* mid)
{
    auto* right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(3);
    auto* frame = new QGroupBox(QStringLiteral("遅刻・欠勤等"), this);
    auto* fl = new QVBoxLayout(frame);
    fl->setSpacing(2);
    fl->setContentsMargins(6, 4, 6, 4);
    const char* captions[4] = {"遅刻", "当日欠勤", "無断欠勤", "その他"};
    FlexGrid** fineGrids[4] = {&Grid2, &Grid3, &Grid4, &Grid5};
    for (int i = 0; i < 4; ++i) {
        auto* head = new QHBoxLayout;
        head->addWidget(new QLabel(QString::fromUtf8(captions[i]), frame));
        if (i == 1 || i == 2) head->addWidget(new QLabel(QStringLiteral("0.5や2の入力可"), frame));
        head->addStretch();
        Command2[i + 1] = new QPushButton(QStringLiteral("削除"), frame);
        Command2[i + 1]->setMaximumHeight(24);
        head->addWidget(Command2[i + 1]);
        fl->addLayout(head);
        *fineGrids[i] = newGrid(frame);
        (*fineGrids[i])->setFixedHeight(80);
        fl->addWidget(*fineGrids[i]);
    }
    right->addWidget(frame);
    auto* tHead = new QHBoxLayout;
    tHead->addWidget(new QLabel(QStringLiteral("体験入店"), this));
    tHead->addStretch();
    Command2[5] = new QPushButton(QStringLiteral("削除"), this);
    Command2[5]->setMaximumHeight(24);
    tHead->addWidget(Command2[5]);
    right->addLayout(tHead);
    Grid7 = newGrid(this);
    Grid7->setFixedHeight(80);
    right->addWidget(Grid7);
    auto* tFoot = new QHBoxLayout;
    tFoot->addWidget(new QLabel(QStringLiteral("税抜き体験入店費合計"), this));
    Text3 = new TextBox(this);
    Text3->setReadOnly(true);
    tFoot->addWidget(Text3);
    right->addLayout(tFoot);
    right->addStretch();
    auto* rightBox = new QWidget(this);
    rightBox->setLayout(right);
    rightBox->setFixedWidth(380);
    mid->addWidget(rightBox);
}

// Cell editors, laid over the cells they serve.
void frmNippou::buildCellEditors()
{
    Text24[0] = editorBox(Grid1, nullptr); // the work time, a text
    for (size_t i = 1; i < Text24.size(); ++i) Text24[i] = editorBox(Grid1, &figureField(int(i) - 1));
    Text5 = editorBox(Grid1, &kOrderCountField);
    Combo2[0] = new ComboBox(Grid1);
    Combo2[1] = new ComboBox(Grid2);
    Combo2[2] = new ComboBox(Grid3);
    Combo2[3] = new ComboBox(Grid4);
    Combo2[4] = new ComboBox(Grid5);
    for (auto* c : Combo2) c->hide();
    // The fine lists' values (their field set as each opens: fineField).
    Text25 = editorBox(Grid2, &kInt32Field);
    Text26 = editorBox(Grid3, &kInt32Field);
    Text27 = editorBox(Grid4, &kInt32Field);
    Text28 = editorBox(Grid5, nullptr); // what the fine is for, a text
    Text29 = editorBox(Grid5, &kInt32Field);
    Text1 = editorBox(Grid7, &kMoneyField);
    Text2 = editorBox(Grid7, &kMoneyField);
}

// The bulk-input panel (出勤者一括入力), hidden until asked for.
void frmNippou::buildBulkPanel()
{
    auto* panel = new DragPanel(this);
    Picture1 = panel;
    Picture1->setFrameShape(QFrame::Box);
    Picture1->setAutoFillBackground(true);
    Picture1->setGeometry(60, 70, 620, 470);
    auto* pl = new QVBoxLayout(Picture1);
    auto* pb = new QHBoxLayout;
    Command7 = new QPushButton(QStringLiteral("上書き追加"), Picture1);
    Command6 = new QPushButton(QStringLiteral("追加"), Picture1);
    Command5 = new QPushButton(QStringLiteral("キャンセル"), Picture1);
    pb->addWidget(Command7);
    pb->addWidget(Command6);
    pb->addWidget(Command5);
    pb->addStretch();
    pl->addLayout(pb);
    Grid8 = newGrid(Picture1);
    pl->addWidget(Grid8, 1);
    Text4 = editorBox(Grid8, &kBulkHourField); // the hour or minute of its column (Grid8_Click)
    Picture1->hide();
    holdKeysWhileShown(Picture1, Command5); // Escape closes it (キャンセル)
    panel->onDown = [this](double x, double y) { Picture1_MouseDown(x, y); };
    panel->onUp = [this](double x, double y) { Picture1_MouseUp(x, y); };
}

// The events of the editors, the grids, the buttons and the date.
void frmNippou::wireEvents()
{
    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    bindArray(Combo2, &ComboBox::onClick, [this](int i) { Combo2_Click(i); });
    bindArray(Combo2, &ComboBox::onKeyDown, [this](int i, int k) { Combo2_KeyDown(i, k); });
    bindArray(Text24, &TextBox::onChange, [this](int i) { Text24_Change(i); });
    bindArray(Text24, &TextBox::onKeyDown, [this](int i, int k) { Text24_KeyDown(i, k); });
    Text5->onChange = [this] { Text5_Change(); };
    Text5->onKeyDown = [this](int k) { Text5_KeyDown(k); };
    Text25->onChange = [this] { Text25_Change(); };
    Text26->onChange = [this] { Text26_Change(); };
    Text27->onChange = [this] { Text27_Change(); };
    Text28->onChange = [this] { Text28_Change(); };
    Text29->onChange = [this] { Text29_Change(); };
    Text25->onKeyDown = [this](int k) { TextFine_KeyDown(Grid2, Text25, k); };
    Text26->onKeyDown = [this](int k) { TextFine_KeyDown(Grid3, Text26, k); };
    Text27->onKeyDown = [this](int k) { TextFine_KeyDown(Grid4, Text27, k); };
    Text29->onKeyDown = [this](int k) { TextFine_KeyDown(Grid5, Text29, k); };
    Text28->onKeyDown = [this](int k) {
        if (k != 13) return;
        Grid5->setCol(Grid5->Col() + 1);
        Grid5_Click();
    };
    useGridRules();
    Text1->onChange = [this] { Text1_Change(); };
    Text2->onChange = [this] { Text2_Change(); };
    Text4->onChange = [this] { Text4_Change(); };
    Text4->onKeyDown = [this](int k) { Text4_KeyDown(k); };
    Text4->onLostFocus = [this] { Text4->hide(); };
    // The grids with a 削除 show the row it takes; the attendee grid paints
    // it too, as its current row.
    for (FlexGrid* g : {Grid1, Grid2, Grid3, Grid4, Grid5, Grid7}) g->setShowsChosenRow(true);
    Grid1->onChosenRowChange = [this] { markRow(std::max(0, Grid1->chosenRow())); };
    Grid1->onClick = [this] { Grid1_Click(); };
    Grid2->onClick = [this] { Grid2_Click(); };
    Grid3->onClick = [this] { Grid3_Click(); };
    Grid4->onClick = [this] { Grid4_Click(); };
    Grid5->onClick = [this] { Grid5_Click(); };
    Grid6->onClick = [this] { Grid6_Click(); };
    Grid7->onClick = [this] { Grid7_Click(); };
    Grid8->onClick = [this] { Grid8_Click(); };
    Grid1->onScroll = [this] {
        Grid6->setLeftCol(Grid1->LeftCol());
        kesi();
    };
    for (FlexGrid* g : {Grid2, Grid3, Grid4, Grid5, Grid7}) g->onScroll = [this] { kesi(); };
    Grid8->onScroll = [this] { Text4->hide(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    for (int i = 0; i < 6; ++i) connect(Command2[i], &QPushButton::clicked, this, [this, i] { Command2_Click(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    Dates->onChanging = [this](const YMD& to) { return dateChanging(to); };
    Dates->onDateChanged = [this] { dateChanged(); };
}

// Tab, Shift+Tab, Up and Down walk the grids' cells by the grid rule
// (GridTab.h); Up and Down in the attendee grid and the bulk list are their
// own named moves (Row ± 1 within their limits), Enter walks as each
// editor's KeyDown says.
void frmNippou::useGridRules()
{
    auto rowsOf = [this](const FlexGrid* g, int r) { return storeLoaded() && r >= 1 && r < g->Rows(); };
    GridCells attendees([this, rowsOf](int r, int c) { return rowsOf(Grid1, r) && c >= 1; },
                        [this](int, int) { Grid1_Click(); });
    attendees.rowStep = [this](int r, int c, int step) {
        Grid1->setRow(r);
        Grid1->setCol(c);
        Text5_KeyDown(step < 0 ? 38 : 40);
        return true;
    };
    useGridRule(Grid1, std::move(attendees));
    for (int i = 1; i <= 4; ++i) {
        FlexGrid* g = listGrid(i);
        const int cols = i == 4 ? 3 : 2; // その他: name, 内容, 罰金
        useGridRule(g, {[g, cols, rowsOf](int r, int c) { return rowsOf(g, r) && c < cols; },
                        [this, i](int, int) { fineGridClick(i); }});
    }
    useGridRule(Grid7, {[this, rowsOf](int r, int c) { return rowsOf(Grid7, r) && (c == 1 || c == 3); },
                        [this](int, int) { Grid7_Click(); }});
    auto bulkRow = [this](int r) { return r >= 1 && r <= int(Bulk.size()); };
    GridCells bulk([bulkRow](int r, int c) { return bulkRow(r) && c >= 3 && c <= 6; },
                   [this](int, int) { Grid8_Click(); });
    bulk.mark = [bulkRow](int r, int c) { return bulkRow(r) && c == 1; }; // 勤務: ◎ by Space or Enter
    bulk.rowStep = [this](int r, int c, int step) {
        Grid8->setRow(r);
        Grid8->setCol(c);
        Text4_KeyDown(step < 0 ? 38 : 40);
        return true;
    };
    useGridRule(Grid8, std::move(bulk));
}

frmNippou::~frmNippou() = default;

// ---- Opening, store and month --------------------------------------------

void frmNippou::Form_Load()
{
    auto& g = G();
    yomiMisena(rootFile(QStringLiteral("misena.dat")));
    yomiKanri(rootFile(QStringLiteral("kanri.dat")));
    if (g.TenpoCount <= 0) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    fillStoreBox(Combo1[0]);
    for (int i = 0; i < g.KanriCount && i < kKanriMax; ++i) Combo1[2]->AddItem(g.KanriName[i]);
    for (const QString& w : weatherWords()) Combo1[1]->AddItem(w);

    LoadFlag = 1;
    Dates->setDate(g.TodayY, g.TodayM, g.TodayD);
    g.SelYear = ShownYear = static_cast<qint16>(Dates->year());
    g.SelMonth = ShownMonth = static_cast<qint16>(Dates->month());
    g.SelDay = ShownDay = static_cast<qint16>(Dates->day());
    g.YomiYear = 0;
    g.YomiMonth = 0;
    // A preferred store outside the list: no store is chosen and nothing loaded.
    choosePreferredStore(Combo1[0]);
    LoadFlag = 0;
}

void frmNippou::Form_Activate()
{
    auto& g = G();
    if (ShownYear > 0) {
        g.SelYear = ShownYear;
        g.SelMonth = ShownMonth;
        g.SelDay = ShownDay;
    }
    setBusy(false);
}

void frmNippou::Form_QueryUnload(bool& cancel)
{
    if (!kakunin()) {
        CancelFlag = 0;
        cancel = true;
    }
}

bool frmNippou::storeLoaded() const { return m_loadedStore >= 0 && m_loadedStore < G().TenpoCount; }

void frmNippou::Combo1_Click(int Index)
{
    if (Combo1[Index]->ListIndex() < 0 || TenpoFlag == 1) return;
    if (Index == 0) {
        if (!kakunin()) {
            TenpoFlag = 1;
            CancelFlag = 0;
            Combo1[0]->setListIndex(m_loadedStore);
            TenpoFlag = 0;
            return;
        }
        MarkRow = 0;
        G().YusenTenpo = Combo1[0]->ListIndex();
        selTenpo();
        G().YomiYear = 0;
        G().YomiMonth = 0;
        Hyouji();
        hyouji2();
    } else if (HyoujiFlag == 0 && storeLoaded()) {
        if (Index == 1) Day.setWeather(Combo1[1]->ListIndex());
        else Day.setManager(Combo1[2]->ListIndex());
    }
    kesi();
}

void frmNippou::selTenpo()
{
    const int s = Combo1[0]->ListIndex();
    openStore(s, {.roster = true, .workKinds = true, .salary = true, .orderItems = true});
    m_loadedStore = s;
    IDSkn();
    lstIre();
}

void frmNippou::IDSkn()
{
    MeiboIdx = firstRosterEntries(loadedRoster());
}

void frmNippou::lstIre()
{
    const auto& g = G();
    for (auto* c : Combo2) c->Clear();
    ListIds.clear();
    currentIds.clear();
    Bulk.clear();
    Grid8->setRedraw(false);
    Grid8->setRows(1);
    for (int i = 0; i < g.MeiboCount && i < kMeiboMax; ++i) {
        const MeiboRec& m = g.MeiboData[i];
        if (m.Taiten != 0) continue;
        for (auto* c : Combo2) c->AddItem(m.TennaiMei);
        const int r = Grid8->Rows();
        Grid8->setRows(r + 1);
        Grid8->setTextMatrix(r, 0, m.CardText[56]);
        Grid8->setTextMatrix(r, 2, m.TennaiMei);
        ListIds.push_back(m.Id);
        currentIds.insert(m.Id);
        Bulk.push_back({m.Id, m.CardText[56], m.TennaiMei});
    }
    Grid8->setRedraw(true);
}

void frmNippou::hyouji2(bool keepShown)
{
    auto& g = G();
    const QString name = g.TenpoName[static_cast<size_t>(m_loadedStore)];
    setWindowTitle(name + QStringLiteral("業務日報　　") + dateCaption(g.SelYear, g.SelMonth, g.SelDay));
    YomiTenpo = name;
    if (g.YomiYear != g.SelYear || g.YomiMonth != g.SelMonth) {
        if (readMonthFile(yomiNippou, storeFolder(m_loadedStore), QString(), g.SelYear, g.SelMonth,
                          QStringLiteral(".dat")) != ReadStatus::Ok) {
            clearNippouData();
            g.NippouJikyu = 0;
            g.NippouKoteihi = 0;
        }
    }
    const bool read = g.YomiYear != g.SelYear || g.YomiMonth != g.SelMonth;
    g.YomiYear = g.SelYear;
    g.YomiMonth = g.SelMonth;
    m_loadedYear = g.SelYear;
    m_loadedMonth = g.SelMonth;
    // The month as read, its day as shown: what its file holds; a pull-in
    // the showing offered (a day nobody is entered on yet) and the clerk
    // took is a change. The day shown is what the clerk changes.
    if (read) m_parts.keepAsRead();
    const bool keep = read || keepShown;
    m_parts.show(shownDayIndex(), keep && shownDay().Ninzu != 0);
    hyouji3();
    if (keep && !m_pulledIn) m_parts.keep();
    setBusy(false);
}

bool frmNippou::dateChanging(const YMD& to)
{
    if (LoadFlag == 1 || !storeLoaded()) return true;
    if (!applyTypedValues()) return false; // a figure refused: the day stays, the clerk in its box
    return askBeforeMonthChange(to, G().SelYear, G().SelMonth, CancelFlag, [this] { kakunin(); });
}

void frmNippou::dateChanged()
{
    auto& g = G();
    const bool shown = LoadFlag == 0 && storeLoaded();
    // The day left into the month, compared once as it is left. A month held
    // as read, nothing changed in it: the day shown next, as the report shows
    // it (its order columns laid out as the order items stand), is what the
    // file holds too, unless its plan was pulled in.
    if (shown) {
        preHozon();
        m_parts.leave(shownDayIndex());
    }
    const bool untouched = shown && !changed();
    g.SelYear = ShownYear = static_cast<qint16>(Dates->year());
    g.SelMonth = ShownMonth = static_cast<qint16>(Dates->month());
    g.SelDay = ShownDay = static_cast<qint16>(Dates->day());
    if (!shown) return;
    hyouji2(untouched);
}

bool frmNippou::kakunin()
{
    if (!storeLoaded()) return true;
    // An edit still in its editor counts; a figure refused, Cancel or a save
    // that failed (reported) cancels the step that asked, the edits kept.
    const bool goOn = saveDataBeforeStep(*this, [this] { return changed(); }, [this] {
        preHozon();
        return hozon();
    });
    CancelFlag = goOn ? 0 : 1;
    return goOn;
}

std::optional<QString> frmNippou::monthPath() const
{
    // Only ever the folder of the store whose month is loaded.
    const StoreFolder folder = storeFolderFor(YomiTenpo);
    if (!storeLoaded() || !folder || !inYearRange(m_loadedYear)) return std::nullopt;
    return monthFile(*folder + QLatin1Char('/'), QString(), m_loadedYear, m_loadedMonth, QStringLiteral(".dat"));
}

bool frmNippou::hozon()
{
    const std::optional<QString> path = monthPath();
    if (!path || !hozonNippou(*path)) return false;
    m_parts.keep();
    return true;
}

bool frmNippou::changed() { return monthPath() && m_parts.differs(); }

int frmNippou::shownDayIndex() { return qBound<int>(1, G().SelDay, 31); }

void frmNippou::Command1_Click() { Unload(); }

// ---- Layout, showing a day, totals ---------------------------------------

void frmNippou::Hyouji()
{
    const auto& g = G();
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5, Grid6, Grid7, Grid8}) gr->setRedraw(false);

    const char* g8[7] = {"コード", "勤務", "名前", "出勤時", "分", "退出時", "分"};
    const int g8w[7] = {800, 500, 1300, 700, 500, 700, 500};
    Grid8->setCols(7);
    if (Grid8->Rows() < 1) Grid8->setRows(1);
    for (int c = 0; c < 7; ++c) {
        Grid8->setTextMatrix(0, c, QString::fromUtf8(g8[c]));
        Grid8->setColWidth(c, g8w[c]);
    }

    const char* g1[9] = {"No.", "名前", "勤務内容", "労働時間", "本指名", "本指延長", "場内指名", "同伴", "日払金"};
    const int g1w[9] = {400, 1000, 1500, 720, 600, 600, 600, 600, 720};
    const int items = orderItemCount(g);
    Grid1->setRows(1);
    MarkRow = 0;
    Grid1->setCols(9 + items);
    Grid6->setRows(2);
    Grid6->setCols(9 + items);
    for (int c = 0; c < 9; ++c) {
        Grid1->setTextMatrix(0, c, QString::fromUtf8(g1[c]));
        Grid6->setTextMatrix(0, c, c >= 2 ? QString::fromUtf8(g1[c]) : QString());
        Grid1->setColWidth(c, g1w[c]);
        Grid6->setColWidth(c, g1w[c]);
    }
    Grid6->setTextMatrix(1, 0, QStringLiteral("合計"));
    for (int k = 0; k < items; ++k) {
        Grid1->setTextMatrix(0, 9 + k, g.FrtData[k].Name);
        Grid6->setTextMatrix(0, 9 + k, g.FrtData[k].Name);
        Grid1->setColWidth(9 + k, 795);
        Grid6->setColWidth(9 + k, 795);
    }
    Grid1->setRows(2);
    Grid1->setTextMatrix(1, 0, QStringLiteral("1"));

    const bool amounts = g.fineMode() == pay::FineMode::Amounts;
    const QString value = amounts ? QStringLiteral("罰金") : QString();
    const QString headings[3] = {amounts ? value : QStringLiteral("時間(分)"),
                                 amounts ? value : QStringLiteral("1日分で1"),
                                 amounts ? value : QStringLiteral("1日分で1")};
    FlexGrid* fines[3] = {Grid2, Grid3, Grid4};
    for (int i = 0; i < 3; ++i) {
        fines[i]->setRows(1);
        fines[i]->setCols(2);
        fines[i]->setTextMatrix(0, 0, QStringLiteral("名前"));
        fines[i]->setTextMatrix(0, 1, headings[i]);
        fines[i]->setColWidth(0, 1500);
        fines[i]->setColWidth(1, 1000);
        fines[i]->setRows(2);
    }
    Grid5->setRows(1);
    Grid5->setCols(3);
    const char* g5[3] = {"名前", "内容", "罰金"};
    const int g5w[3] = {1300, 1500, 900};
    for (int c = 0; c < 3; ++c) {
        Grid5->setTextMatrix(0, c, QString::fromUtf8(g5[c]));
        Grid5->setColWidth(c, g5w[c]);
    }
    Grid5->setRows(2);
    Grid7->setRows(1);
    Grid7->setCols(4);
    const char* g7[4] = {"No.", "総額", "納税準備金", "税抜き額"};
    const int g7w[4] = {400, 1000, 1100, 1000};
    for (int c = 0; c < 4; ++c) {
        Grid7->setTextMatrix(0, c, QString::fromUtf8(g7[c]));
        Grid7->setColWidth(c, g7w[c]);
    }
    Grid7->setRows(2);
    fitColumns();
    for (FlexGrid* gr : {Grid1, Grid2, Grid3, Grid4, Grid5, Grid6, Grid7, Grid8}) gr->setRedraw(true);
}

// Every heading and figure shows whole: each column is widened to its texts
// (never narrowed), a totals column together with its attendee column.
void frmNippou::fitAttendeeColumn(int c)
{
    const int w = std::max(Grid1->fittingColWidth(c), Grid6->fittingColWidth(c));
    if (w != Grid1->ColWidth(c)) Grid1->setColWidth(c, w);
    if (w != Grid6->ColWidth(c)) Grid6->setColWidth(c, w);
}

void frmNippou::fitColumns()
{
    for (int c = 0; c < Grid1->Cols(); ++c) fitAttendeeColumn(c);
    for (FlexGrid* gr : {Grid2, Grid3, Grid4, Grid5, Grid7, Grid8})
        for (int c = 0; c < gr->Cols(); ++c) gr->fitColWidth(c);
}

// A column after a text of it changed, with the editor open over its cell
// kept on it.
void frmNippou::fitCell(FlexGrid* grid, int col, QWidget* editor)
{
    if (grid == Grid1) fitAttendeeColumn(col);
    else grid->fitColWidth(col);
    if (editor && editor->isVisible() && grid == EditGrid) keepOverCell(editor, grid, EditRow, EditCol);
}

QString frmNippou::nameOf(qint32 id) const
{
    if (const int i = MeiboIdx.value(id, -1); i >= 0) return G().MeiboData[static_cast<size_t>(i)].TennaiMei;
    // An employee no longer in the roster keeps the row under a placeholder.
    return QStringLiteral("(ID %1)").arg(id);
}

FlexGrid* frmNippou::listGrid(int index) const
{
    switch (index) {
    case Attendees: return Grid1;
    case Tikoku: return Grid2;
    case TouKekkin: return Grid3;
    case MuKekkin: return Grid4;
    case Sonota: return Grid5;
    default: return Grid7;
    }
}

List frmNippou::listOf(const FlexGrid* grid) const
{
    for (int l = Attendees; l <= TryOuts; ++l)
        if (listGrid(l) == grid) return List(l);
    return Attendees;
}

// What cell (r, c) of a list's grid shows: its row of the day; the entry
// row and the attendee numbers are the grid's own.
QString frmNippou::cellText(List l, int r, int c) const
{
    if (r < 1 || r > Day.rows(l)) return QString();
    if (l == Attendees) return c >= 1 ? Day.attendeeText(r - 1, c) : QString();
    if (l == TryOuts) return Day.tryOutText(r - 1, c);
    return Day.fineText(l, r - 1, c);
}

void frmNippou::showAttendee(int r)
{
    for (int c = 1; c < Grid1->Cols(); ++c) Grid1->setTextMatrix(r, c, Day.attendeeText(r - 1, c));
}

void frmNippou::showListRow(List l, int r)
{
    if (l == Attendees) {
        showAttendee(r);
        return;
    }
    FlexGrid* gr = listGrid(l);
    for (int c = l == TryOuts ? 1 : 0; c < gr->Cols(); ++c) gr->setTextMatrix(r, c, cellText(l, r, c));
}

void frmNippou::hyouji3()
{
    NippouDay& day = shownDay();
    HyoujiFlag = 1;
    kesi();
    Day.load(day, [this](qint32 id) { return nameOf(id); });
    Grid1->setRedraw(false);
    Grid1->setRows(1);
    MarkRow = 0;
    const int n = Day.rows(Attendees);
    Grid1->setRows(n + 1);
    for (int r = 1; r <= n; ++r) {
        Grid1->setTextMatrix(r, 0, QString::number(r));
        showAttendee(r);
        Grid1->setCellFontSizeAt(r, 2, 6);
        Grid1->setCellFontSizeAt(r, 3, 10);
    }

    m_pulledIn = day.Ninzu == 0 &&
                 MsgBox(QStringLiteral("予定表のデータを日報に吸い上げますか？"), Msg::YesNo | Msg::Question,
                        QStringLiteral("吸い上げ確認")) == Msg::Yes;
    if (m_pulledIn) pullIn();

    const int last = Grid1->Rows();
    Grid1->setRows(last + 1);
    Grid1->setTextMatrix(last, 0, QString::number(last));
    Grid1->setRedraw(true);

    // Fine lists and try-out rows, each with its entry row.
    for (List l : {Tikoku, TouKekkin, MuKekkin, Sonota, TryOuts}) {
        FlexGrid* gr = listGrid(l);
        gr->setRedraw(false);
        gr->setRows(1);
        gr->setRows(Day.rows(l) + 2);
        for (int r = 1; r <= Day.rows(l); ++r) showListRow(l, r);
        if (l == TryOuts) sumTaiken();
        gr->setRedraw(true);
    }

    // Weather and manager; an index outside the lists shows no choice.
    Combo1[1]->setListIndex(Day.weather());
    Combo1[2]->setListIndex(Day.manager());

    // A day shown has no row chosen.
    for (FlexGrid* g : {Grid1, Grid2, Grid3, Grid4, Grid5, Grid7}) g->setChosenRow(-1);
    HyoujiFlag = 0;
    goukei();
    fitColumns();
}

void frmNippou::pullIn()
{
    auto& g = G();
    if (readMonthFile(yomiSif, storeFolder(m_loadedStore), QStringLiteral("sif"), g.SelYear, g.SelMonth,
                      QStringLiteral(".dat")) != ReadStatus::Ok) {
        g.SifCount = 0;
        g.SifId.fill(0);
        clearSifData();
    }
    const auto pulled = Day.pullIn(g.SelDay, currentIds, [this](qint32 id) { return nameOf(id); });
    for (const AttendanceDay::Pulled& p : pulled.rows) {
        const int r = p.row + 1;
        Grid1->setRows(r + 1);
        Grid1->setTextMatrix(r, 0, QString::number(r));
        showAttendee(r);
        Grid1->setCellFontSizeAt(r, 2, 6);
        if (p.kind >= 0) Grid1->setCellForeColorAt(r, 2, qbColor(kinmuColorIndex(p.kind)));
        else if (!Day.attendee(p.row).work.isEmpty()) Grid1->setCellFontSizeAt(r, 2, 7);
        Grid1->setCellFontSizeAt(r, 3, 10);
    }
    if (pulled.full)
        MsgBox(QStringLiteral("出勤者は1日%1人までです。これ以上は追加できません。").arg(kAttendeeRows),
               Msg::OKOnly | Msg::Exclamation);
}

// The totals row, from the day.
void frmNippou::goukei()
{
    const AttendanceDay::Totals t = Day.totals();
    Grid6->setRedraw(false);
    for (int c = 3; c < Grid6->Cols() && c < Grid1->Cols(); ++c) {
        const int k = c - 3, j = k - kFigures;
        const double v = k < kFigures ? t.figures[size_t(k)] : j < int(t.orders.size()) ? t.orders[size_t(j)] : 0.0;
        Grid6->setTextMatrix(1, c, CStr(v));
        if (Grid6->fittingColWidth(c) > Grid1->ColWidth(c)) fitAttendeeColumn(c);
    }
    Grid6->setRedraw(true);
}

void frmNippou::sumTaiken() { Text3->setText(CStr(Day.tryOutSum())); }

// Hides every cell editor, what the boxes hold taken first; false when a
// figure was refused (the clerk is in its box, nothing hidden).
bool frmNippou::kesi()
{
    if (!applyTypedValues()) return false;
    for (auto* b : Text24) b->hide();
    for (auto* c : Combo2) c->hide();
    for (auto* b : {Text1, Text2, Text25, Text26, Text27, Text28, Text29, Text5}) b->hide();
    EditGrid = nullptr;
    return true;
}

// ---- Gathering the day into the month ------------------------------------

// The day into the month, a figure still in its editor taken first (the
// steps that go on only when it is taken take it before: kesi, kakunin).
void frmNippou::preHozon()
{
    if (!storeLoaded()) return;
    applyTypedValues();
    Day.save(shownDay());
}

// ---- Pickers and deletion -------------------------------------------------

void frmNippou::refuseRow(FlexGrid* grid)
{
    const QString text = grid == Grid1
                             ? QStringLiteral("出勤者は1日%1人までです。これ以上は追加できません。").arg(kAttendeeRows)
                         : grid == Grid7
                             ? QStringLiteral("体験入店は1日%1件までです。これ以上は追加できません。").arg(kListRows)
                             : QStringLiteral("この一覧は1日%1件までです。これ以上は追加できません。").arg(kListRows);
    MsgBox(text, Msg::OKOnly | Msg::Exclamation);
}

void frmNippou::fillPicker(int index, FlexGrid* grid)
{
    // The preset only shows the row's employee: it writes nothing.
    const List l = List(index);
    const int r = grid->Row();
    int p = -1;
    if (r >= 1 && r <= Day.rows(l) && !Day.name(l, r - 1).isEmpty()) {
        const qint32 id = Day.id(l, r - 1);
        for (size_t i = 0; i < ListIds.size(); ++i)
            if (ListIds[i] == id) {
                p = int(i);
                break;
            }
    }
    PickerFlag = 1;
    Combo2[index]->setListIndex(p);
    PickerFlag = 0;
}

void frmNippou::Combo2_Click(int Index)
{
    if (PickerFlag == 1) return;
    ComboBox* cb = Combo2[Index];
    const int p = cb->ListIndex();
    if (p < 0 || p >= int(ListIds.size()) || !storeLoaded()) return;
    const List l = List(Index);
    FlexGrid* gr = listGrid(Index);
    const int nameCol = Index == 0 ? 1 : 0;
    // The row the picker was opened on (a choice is taken when the clerk is
    // done with the picker: the grid's current cell may be on its way on).
    SaveRow = static_cast<qint16>(EditGrid == gr ? EditRow : gr->Row());
    SaveCol = static_cast<qint16>(EditGrid == gr ? EditCol : gr->Col());
    const qint32 id = ListIds[static_cast<size_t>(p)];
    auto undo = [&] {
        PickerFlag = 1;
        cb->setListIndex(-1);
        PickerFlag = 0;
    };
    const int row = SaveRow - 1;
    if (row < 0 || row > Day.rows(l) || (row == Day.rows(l) && !Day.hasRoom(l))) {
        refuseRow(gr);
        undo();
        return;
    }
    if (Day.holds(l, id)) {
        MsgBox(QStringLiteral("同じ名前があります"), Msg::OKOnly);
        undo();
        return;
    }
    if (row == Day.rows(l)) appendRow(l);
    Day.setName(l, row, id, cb->List(p));
    gr->setTextMatrix(SaveRow, nameCol, Day.name(l, row));
    fitCell(gr, nameCol, cb);
}

void frmNippou::Combo2_KeyDown(int Index, int KeyCode)
{
    if (KeyCode != 13) return;
    FlexGrid* gr = listGrid(Index);
    gr->setCol(Index == 0 ? 2 : 1);
    switch (Index) {
    case 0: Grid1_Click(); break;
    case 1: Grid2_Click(); break;
    case 2: Grid3_Click(); break;
    case 3: Grid4_Click(); break;
    default: Grid5_Click(); break;
    }
}

void frmNippou::addEntryRow(FlexGrid* grid, bool numbered)
{
    const int r = grid->Rows();
    grid->setRows(r + 1);
    if (numbered) grid->setTextMatrix(r, 0, QString::number(r));
}

// A new row of the day at the end of a list: the grid's entry row becomes
// its row and a new entry row follows.
void frmNippou::appendRow(List l)
{
    Day.addRow(l);
    addEntryRow(listGrid(l), l == Attendees);
}

void frmNippou::Command2_Click(int Index)
{
    if (!storeLoaded() || !kesi()) return;
    const List l = List(Index);
    FlexGrid* gr = listGrid(Index);
    // The row the clerk chose, shown in its grid (FlexGrid::chosenRow):
    // none (a day just shown, a row just deleted, a row only passed
    // through by Tab) deletes nothing and asks nothing; nor does the entry
    // row.
    const int row = gr->chosenRow();
    if (row <= 0 || row >= gr->Rows() - 1) return;
    if (MsgBox(QStringLiteral("本当に削除しますか"), Msg::YesNo, QStringLiteral("削除確認")) != Msg::Yes) return;
    Day.remove(l, row - 1);
    gr->setRedraw(false);
    for (int r = row; r <= Day.rows(l); ++r) showListRow(l, r);
    // The last data row becomes the entry row.
    for (int c = l == Attendees ? 1 : 0; c < gr->Cols(); ++c) gr->setTextMatrix(gr->Rows() - 2, c, QString());
    gr->setRows(gr->Rows() - 1);
    if (gr == Grid1) {
        gr->setTextMatrix(gr->Rows() - 1, 0, QString::number(gr->Rows() - 1));
        if (MarkRow >= gr->Rows()) MarkRow = 0;
    }
    gr->setChosenRow(-1);
    gr->setRedraw(true);
    // The totals follow the deletion at once.
    if (l == Attendees) goukei();
    if (l == TryOuts) sumTaiken();
}

// ---- Cell editing --------------------------------------------------------

// The editor of the grid's current cell, filled from it, opens over it
// (openCellEditor: focused, its text selected).
void frmNippou::openEditor(FlexGrid* grid, QWidget* editor)
{
    EditGrid = grid;
    EditRow = grid->Row();
    EditCol = grid->Col();
    openCellEditor(editor, grid, EditRow, EditCol);
}

// Filling an editor from its cell writes nothing back: only what the user
// then types goes into the day and marks it changed.
void frmNippou::fillEditor(TextBox* box, const QString& text)
{
    m_filling = true;
    box->setText(text);
    m_filling = false;
}

void frmNippou::fillKeep(TextBox* box, const QString& cellText)
{
    fillEditor(box, cellText == QStringLiteral("0") ? QString() : cellText);
}

void frmNippou::fillFigure(TextBox* box, const QString& cellText, double value)
{
    fillEditor(box, value != 0 ? cellText : QString());
}

// The attendee row the clerk chose painted as the current row (columns 1
// onward), the one painted before unpainted; 0: none painted.
void frmNippou::markRow(int r)
{
    if (r == MarkRow) return;
    if (MarkRow > 0 && MarkRow < Grid1->Rows())
        for (int cc = 1; cc < Grid1->Cols(); ++cc) Grid1->setCellBackColorAt(MarkRow, cc, 0);
    if (r > 0 && r < Grid1->Rows())
        for (int cc = 1; cc < Grid1->Cols(); ++cc) Grid1->setCellBackColorAt(r, cc, kMarkColor);
    MarkRow = static_cast<qint16>(r > 0 && r < Grid1->Rows() ? r : 0);
}

void frmNippou::Grid1_Click()
{
    if (!kesi() || !storeLoaded()) return;
    const int r = Grid1->Row(), c = Grid1->Col();
    if (r == 0) return;
    if (c >= 2 && c <= 8) {
        fillKeep(Text24[c - 2], cellText(Attendees, r, c));
        openEditor(Grid1, Text24[c - 2]);
    } else if (c >= 9) {
        fillKeep(Text5, cellText(Attendees, r, c));
        openEditor(Grid1, Text5);
    } else if (c == 1 && Grid1->LeftCol() <= 1) {
        fillPicker(0, Grid1);
        openEditor(Grid1, Combo2[0]);
    }
}

void frmNippou::fineGridClick(int index)
{
    if (!kesi() || !storeLoaded()) return;
    const List l = List(index);
    FlexGrid* gr = listGrid(index);
    const int r = gr->Row(), c = gr->Col();
    if (r == 0) return;
    if (c == 0) {
        fillPicker(index, gr);
        openEditor(gr, Combo2[index]);
        return;
    }
    TextBox* box = nullptr;
    switch (l) {
    case Tikoku: box = c == 1 ? Text25 : nullptr; break;
    case TouKekkin: box = c == 1 ? Text26 : nullptr; break;
    case MuKekkin: box = c == 1 ? Text27 : nullptr; break;
    default: box = c == 1 ? Text28 : c == 2 ? Text29 : nullptr; break;
    }
    if (!box) return;
    if (l != Sonota) box->setNumberField(fineField(l));
    if (l == Sonota) {
        fillEditor(box, cellText(l, r, c));
    } else {
        const double v = r <= Day.rows(l) ? Day.fine(l, r - 1).value.value_or(0) : 0;
        fillFigure(box, cellText(l, r, c), v);
    }
    openEditor(gr, box);
}

void frmNippou::Grid2_Click() { fineGridClick(1); }
void frmNippou::Grid3_Click() { fineGridClick(2); }
void frmNippou::Grid4_Click() { fineGridClick(3); }
void frmNippou::Grid5_Click() { fineGridClick(4); }
void frmNippou::Grid6_Click() { kesi(); }

void frmNippou::Grid7_Click()
{
    if (!kesi() || !storeLoaded()) return;
    const int r = Grid7->Row(), c = Grid7->Col();
    if (r == 0 || (c != 1 && c != 3)) return;
    if (!taikenFromTotal(0, G().KyuKingaku[18]).ok) {
        MsgBox(QStringLiteral("納税準備金の率が100%以上のため体験入店費を計算できません。給料設定を確認してください。"),
               Msg::OKOnly | Msg::Exclamation);
        return;
    }
    TextBox* box = c == 1 ? Text2 : Text1;
    box->setNumberField(AttendanceDay::tryOutField(c == 1, G().KyuKingaku[18]));
    const TryOut none{};
    const TryOut& t = r <= Day.rows(TryOuts) ? Day.tryOut(r - 1) : none;
    fillFigure(box, cellText(TryOuts, r, c), (c == 1 ? t.total : t.net).value_or(0));
    openEditor(Grid7, box);
}

// Sets an editor's text from the program: its Change takes nothing.
void frmNippou::setQuietly(TextBox* box, const QString& text)
{
    const bool was = m_refusing;
    m_refusing = true;
    box->setText(text);
    m_refusing = was;
}

// The field the value of a lateness or absence entry is stored in: minutes,
// days or yen, 32-bit; the absence lists' days as whole days, told so when a
// half is typed.
const FieldRange& frmNippou::fineField(List l)
{
    const bool days = (l == TouKekkin || l == MuKekkin) && G().fineMode() != pay::FineMode::Amounts;
    return days ? kAbsenceDaysField : kInt32Field;
}

// The row of the open editor, ready for an edit: on the entry row an edit
// that puts something there makes it a row of the day (refused, the box
// emptied, when the list is full); an empty one changes nothing.
bool frmNippou::editRow(List l, TextBox* box, bool something)
{
    if (EditRow - 1 < Day.rows(l)) return true;
    if (!something) return false;
    if (!Day.hasRoom(l)) {
        refuseRow(listGrid(l));
        setQuietly(box, QString());
        return false;
    }
    appendRow(l);
    return true;
}

// After an edit of the day through the open editor: its cell (a try-out
// row: the row) and the totals show the day, the editor shows the value
// kept, and the day counts as changed.
void frmNippou::edited(List l, TextBox* box)
{
    FlexGrid* gr = listGrid(l);
    if (l == TryOuts) {
        gr->setRedraw(false);
        showListRow(l, EditRow);
        sumTaiken();
        for (int c = 1; c <= 3; ++c) gr->fitColWidth(c);
        gr->setRedraw(true);
    } else {
        gr->setTextMatrix(EditRow, EditCol, cellText(l, EditRow, EditCol));
    }
    if (l == Attendees) goukei();
    fitCell(gr, EditCol, box);
    setQuietly(box, cellText(l, EditRow, EditCol));
}

void frmNippou::Text24_Change(int Index)
{
    if (m_refusing || m_filling || EditGrid != Grid1) return;
    TextBox* box = Text24[static_cast<size_t>(Index)];
    if (Index == 0) {
        if (!editRow(Attendees, box, !box->Text().isEmpty())) return;
        Day.setWork(EditRow - 1, box->Text());
    } else {
        const int figure = Index - 1;
        const std::optional<TypedEntry> v = box->takeEntry();
        if (!v || !editRow(Attendees, box, v->has_value())) return;
        Day.setFigure(EditRow - 1, figure, *v);
    }
    edited(Attendees, box);
}

void frmNippou::Text5_Change()
{
    if (m_refusing || m_filling || EditGrid != Grid1) return;
    const std::optional<TypedEntry> v = Text5->takeEntry();
    if (!v) return;
    // Order counts exist for the first 101 attendee rows only.
    if (EditRow > kOrderRows && v->has_value()) {
        MsgBox(QStringLiteral("オーダー数は%1人目までの出勤者にしか入力できません。").arg(kOrderRows),
               Msg::OKOnly | Msg::Exclamation);
        setQuietly(Text5, QString());
        return;
    }
    if (!editRow(Attendees, Text5, v->has_value())) return;
    Day.setOrder(EditRow - 1, EditCol - 9, *v ? std::optional<float>(float(**v)) : std::nullopt);
    edited(Attendees, Text5);
}

// The value of a fine-list entry: a 32-bit whole number (fineField: a typed
// fraction never reaches here).
void frmNippou::fineValueChanged(List l, TextBox* box)
{
    if (m_refusing || m_filling || EditGrid != listGrid(l)) return;
    const std::optional<TypedEntry> v = box->takeEntry();
    if (!v || !editRow(l, box, v->has_value())) return;
    Day.setFineValue(l, EditRow - 1, *v);
    edited(l, box);
}

void frmNippou::Text25_Change() { fineValueChanged(Tikoku, Text25); }
void frmNippou::Text26_Change() { fineValueChanged(TouKekkin, Text26); }
void frmNippou::Text27_Change() { fineValueChanged(MuKekkin, Text27); }
void frmNippou::Text29_Change() { fineValueChanged(Sonota, Text29); }

void frmNippou::Text28_Change()
{
    if (m_refusing || m_filling || EditGrid != Grid5) return;
    if (!editRow(Sonota, Text28, !Text28->Text().isEmpty())) return;
    Day.setNaiyou(EditRow - 1, Text28->Text());
    edited(Sonota, Text28);
}

void frmNippou::Text24_KeyDown(int Index, int KeyCode)
{
    (void)Index;
    FlexGrid* g = Grid1;
    switch (KeyCode) {
    case 13:
    case 39:
        if (g->Col() < g->Cols() - 1) {
            g->setCol(g->Col() + 1);
            Grid1_Click();
        }
        break;
    case 37:
        if (g->Col() > 1) {
            g->setCol(g->Col() - 1);
            if (g->Col() < g->LeftCol()) g->setLeftCol(g->Col());
            Grid1_Click();
        }
        break;
    case 38:
    case 40: Text5_KeyDown(KeyCode); break;
    default: break;
    }
}

void frmNippou::Text5_KeyDown(int KeyCode)
{
    FlexGrid* g = Grid1;
    switch (KeyCode) {
    case 38:
        if (g->Row() > 1) {
            g->setRow(g->Row() - 1);
            if (g->Row() < g->TopRow()) g->setTopRow(g->Row());
            Grid1_Click();
        }
        break;
    case 40:
        if (g->Row() < g->Rows() - 1) {
            g->setRow(g->Row() + 1);
            if (g->Row() > 29 && g->Row() > g->TopRow() + 27) g->setTopRow(g->TopRow() + 1);
            Grid1_Click();
        }
        break;
    case 13:
    case 39:
        if (g->Col() < g->Cols() - 1) {
            g->setCol(g->Col() + 1);
            if (g->Col() >= 14 && g->Col() > g->LeftCol() + 11) g->setLeftCol(g->LeftCol() + 1);
        } else if (KeyCode == 13) {
            if (g->Row() == g->Rows() - 1) {
                if (!Day.hasRoom(Attendees)) {
                    refuseRow(g);
                    return;
                }
                appendRow(Attendees);
            }
            g->setRow(g->Row() + 1);
            g->setCol(1);
            g->setLeftCol(1);
        }
        Grid1_Click();
        break;
    case 37:
        g->setCol(g->Col() - 1);
        if (g->Col() < g->LeftCol()) g->setLeftCol(g->Col());
        Grid1_Click();
        break;
    default: break;
    }
}

void frmNippou::TextFine_KeyDown(FlexGrid* grid, TextBox* box, int KeyCode)
{
    (void)box;
    if (KeyCode != 13) return;
    if (grid->Row() == grid->Rows() - 1) {
        const List l = listOf(grid);
        if (!Day.hasRoom(l)) {
            refuseRow(grid);
            return;
        }
        appendRow(l);
    }
    grid->setRow(grid->Row() + 1);
    grid->setCol(0);
    if (grid == Grid2) Grid2_Click();
    else if (grid == Grid3) Grid3_Click();
    else if (grid == Grid4) Grid4_Click();
    else Grid5_Click();
}

void frmNippou::Text1_Change() { taikenChanged(false); }
void frmNippou::Text2_Change() { taikenChanged(true); }

// A try-out total (column 1) or amount without the reserve (column 3) as
// typed; the day computes the other two. An amount whose computed other one
// lies beyond what its field holds is refused by the box as any number
// beyond its field, the range it names the one the clerk can type.
void frmNippou::taikenChanged(bool fromTotal)
{
    TextBox* box = fromTotal ? Text2 : Text1;
    if (m_refusing || m_filling || EditGrid != Grid7) return;
    const double rate = G().KyuKingaku[18];
    const std::optional<TypedEntry> typed = box->takeEntry(AttendanceDay::tryOutField(fromTotal, rate));
    if (!typed) return;
    const std::optional<double> v = *typed;
    if (!editRow(TryOuts, box, v.has_value())) return;
    Day.setTryOut(EditRow - 1, fromTotal, v, rate);
    edited(TryOuts, box);
}

// ---- Bulk attendee input -------------------------------------------------

void frmNippou::Command4_Click()
{
    if (!storeLoaded()) return;
    Picture1->show();
    Picture1->raise();
}

void frmNippou::Command5_Click() { Picture1->hide(); }
void frmNippou::Command6_Click() { bulkAdd(false); }
void frmNippou::Command7_Click() { bulkAdd(true); }


void frmNippou::Grid8_Click()
{
    Text4->applyTyped(); // a time still waiting goes to the cell it was typed into
    const int r = Grid8->Row(), c = Grid8->Col();
    if (r == 0 || r > int(Bulk.size())) return;
    BulkRow& b = Bulk[size_t(r - 1)];
    if (c == 1) {
        b.marked = !b.marked;
        Grid8->setTextMatrix(r, 1, b.marked ? QStringLiteral("◎") : QString());
    } else if (c >= 3 && c <= 6) {
        BulkEditRow = r;
        BulkEditCol = c;
        const std::optional<float>& t = b.times[size_t(c - 3)];
        Text4->setNumberField(c == 3 || c == 5 ? kBulkHourField : kBulkMinuteField);
        fillFigure(Text4, bulkTimeText(t), t.value_or(0));
        openCellEditor(Text4, Grid8, r, c);
    }
}

// The hours and minutes of the bulk times are the day's own clock: an end
// past midnight is written on (26 for 2 a.m.), so an hour takes 0..48 and a
// minute a work kind's 0..60 (kBulkHourField, kBulkMinuteField).
void frmNippou::Text4_Change()
{
    if (m_refusing || m_filling || BulkEditRow < 1 || BulkEditRow > int(Bulk.size())) return;
    const std::optional<TypedEntry> v = Text4->takeEntry();
    if (!v) return;
    std::optional<float>& t = Bulk[size_t(BulkEditRow - 1)].times[size_t(BulkEditCol - 3)];
    t = *v ? std::optional<float>(float(**v)) : std::nullopt;
    Grid8->setTextMatrix(BulkEditRow, BulkEditCol, bulkTimeText(t));
    setQuietly(Text4, bulkTimeText(t));
}

void frmNippou::Text4_KeyDown(int KeyCode)
{
    FlexGrid* g = Grid8;
    switch (KeyCode) {
    case 13:
        if (g->Col() < 6) {
            g->setCol(g->Col() + 1);
        } else if (g->Row() < g->Rows() - 1) {
            g->setCol(3);
            g->setRow(g->Row() + 1);
        } else {
            return;
        }
        break;
    case 37:
        if (g->Col() < 4) return;
        g->setCol(g->Col() - 1);
        break;
    case 39:
        if (g->Col() > 5) return;
        g->setCol(g->Col() + 1);
        break;
    case 38:
        if (g->Row() < 2) return;
        g->setRow(g->Row() - 1);
        break;
    case 40:
        if (g->Row() >= g->Rows() - 1) return;
        g->setRow(g->Row() + 1);
        break;
    default: return;
    }
    Grid8_Click();
}

void frmNippou::bulkAdd(bool overwrite)
{
    if (!storeLoaded() || !applyTypedValues()) return;
    // Nobody marked adds nobody: the clerk hears it, the panel stays.
    if (std::none_of(Bulk.cbegin(), Bulk.cend(), [](const BulkRow& b) { return b.marked; })) {
        MsgBox(kNobodyMarked, Msg::OKOnly | Msg::Exclamation);
        return;
    }
    SaveRow = static_cast<qint16>(Grid1->Row());
    SaveCol = static_cast<qint16>(Grid1->Col());
    const AttendanceDay::BulkOutcome added = Day.bulkAdd(Bulk, overwrite);
    Grid1->setRedraw(false);
    // New rows: each numbered, the last the entry row.
    const int before = Grid1->Rows();
    Grid1->setRows(Day.rows(Attendees) + 2);
    for (int r = before; r < Grid1->Rows(); ++r) Grid1->setTextMatrix(r, 0, QString::number(r));
    for (int row : added.rows) showAttendee(row + 1);
    Grid1->setRow(SaveRow);
    Grid1->setCol(SaveCol);
    Grid1->setRedraw(true);
    if (added.full) refuseRow(Grid1);
    goukei(); // the added hours count in the totals at once
    fitColumns();
    Picture1->hide();
}

void frmNippou::Picture1_MouseDown(double x, double y)
{
    DragFlag = 1;
    DragX = x;
    DragY = y;
    DragLeft = pixelsToTwipsX(Picture1->x());
    DragTop = pixelsToTwipsY(Picture1->y());
}

void frmNippou::Picture1_MouseUp(double x, double y)
{
    if (DragFlag == 1)
        Picture1->move(twipsToPixelsX(x + DragLeft - DragX), twipsToPixelsY(y + DragTop - DragY));
    DragFlag = 0;
}

// ---- Print ---------------------------------------------------------------

void frmNippou::Command3_Click()
{
    if (!storeLoaded()) {
        MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    if (!applyTypedValues()) return;
    preHozon();
    auto printer = showPrinterDialog(this, PrintOrientation::Portrait);
    if (!printer) return;
    runPrint(*printer, [this](Printer& p) { printReport(p); });
}
