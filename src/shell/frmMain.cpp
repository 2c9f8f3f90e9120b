#include "frmMain.h"

#include "Busy.h"
#include "LookupFiles.h"
#include "MenuWindows.h"
#include "MsgBox.h"
#include "Paths.h"
#include "ProgramVersion.h"
#include "RootListFiles.h"
#include "Runtime.h"
#include "SampleData.h"
#include "Settings.h"
#include "SharedState.h"
#include "StoreChoice.h"
#include "Twips.h"
#include "WindowPlace.h"
#include "frmRecov.h"
#include "saigo.h"
#include "startup.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMenuBar>
#include <QVBoxLayout>
#include <algorithm>
#include <vector>

namespace {

// Whether the sample data is shown: the data root in use says so.
bool showingSample() { return G().RootFolder == QLatin1String(kSampleFolder); }

struct ButtonDef {
    int number;
    const char* caption;
};

struct GroupDef {
    const char* caption;
    QColor colour;
    std::vector<ButtonDef> buttons; // on-screen order, two to a row
    std::vector<int> hidden;        // buttons of the group never shown
};

QString colourStyle(const QColor& c)
{
    return QStringLiteral("background-color: %1; color: black;").arg(c.name());
}

} // namespace

frmMain::frmMain(QWidget* parent) : MainForm(parent)
{
    setWindowTitle(QStringLiteral("Lumora ") + programVersion() + QStringLiteral("  Tessavo"));

    auto* central = new QWidget(this);
    central->setObjectName(QStringLiteral("mainPanel"));
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, QColor(0, 0, 255));
    central->setPalette(pal);
    setCentralWidget(central);
    buildTitleAndStoreBox(central);
    buildMenuButtons(central);
    buildSampleSwitch(central);
    layOutPanel(central);
    buildMenuBar();
    buildStatusBar();
    connectEvents();
}

void frmMain::buildTitleAndStoreBox(QWidget* central)
{
    const QString whiteText = QStringLiteral("color: white;");

    Label1[0] = new QLabel(QStringLiteral("Lumora"), central);
    QFont big = Label1[0]->font();
    big.setPointSize(28);
    big.setBold(true);
    Label1[0]->setFont(big);
    Label1[0]->setStyleSheet(whiteText);
    Label1[1] = new QLabel(QStringLiteral("Ver. ") + programVersion(), central);
    Label1[1]->setStyleSheet(whiteText);
    Label2 = new QLabel(QStringLiteral("優先表示店舗"), central);
    Label2->setStyleSheet(whiteText);
    Combo1 = new ComboBox(central);
    Combo1->setMinimumWidth(200);
    Combo1->onClick = [this] { Combo1_Click(); };
}

void frmMain::buildMenuButtons(QWidget* central)
{
    const QString frameStyle = QStringLiteral(
        "QGroupBox { color: rgb(128,255,255); border: 1px solid rgb(128,255,255); margin-top: 1.2em; "
        "padding: 6px; } QGroupBox::title { subcontrol-origin: margin; left: 8px; }");
    const QColor green(128, 255, 128), orange(255, 128, 0), yellow(255, 255, 0), pink(255, 128, 255),
        teal(0, 192, 192);
    const std::array<GroupDef, 6> groups = {{
        {"基本設定", green,
         {{1, "店舗登録"}, {11, "締め日"}, {14, "勤務設定"}, {15, "仕入先登録"}, {4, "管理者登録"},
          {21, "銀行登録"}, {3, "従業員登録・　表示・変更"}, {25, "個人売上設定"}, {26, "顧客登録"}},
         {25, 26}},
        {"給料設定", orange,
         {{5, "給料設定"}, {23, "指名設定"}, {29, "オーダー設定"}, {30, "オーダーバック"}, {31, "指名バック"}},
         {31}},
        {"ツール", yellow, {{13, "名刺作成"}, {12, "シフト表"}}, {}},
        {"日常データ入力", yellow, {{2, "出勤日報"}, {22, "売上日報"}, {10, "仕入れ仕訳票"}}, {}},
        // 集計: left column, then right column, row by row.
        {"集計", pink,
         {{6, "個人給料明細"}, {9, "個人成績表"}, {7, "給料明細一覧"}, {16, "所得税計算"}, {8, "売上一覧"},
          {24, "成績グラフ"}, {19, "売上推移グラフ"}, {27, "送迎表"}, {32, "月間売上数"}, {17, "ポイント表"},
          {33, "本日売上集計"}, {18, "簡易損益表"}},
         {18}},
        {"ファイル処理", teal, {{34, "バックアップ"}, {35, "リカバリー"}}, {}},
    }};

    for (size_t gi = 0; gi < groups.size(); ++gi) {
        const GroupDef& gd = groups[gi];
        auto* box = new QGroupBox(QString::fromUtf8(gd.caption), central);
        box->setStyleSheet(frameStyle);
        auto* grid = new QGridLayout(box);
        int slot = 0;
        for (const ButtonDef& bd : gd.buttons) {
            auto* b = new QPushButton(QString::fromUtf8(bd.caption), box);
            b->setStyleSheet(colourStyle(gd.colour));
            b->setMinimumSize(130, 36);
            // A caption too long for the button's width goes on two lines,
            // broken at its ideographic space ("従業員登録・　表示・変更").
            if (b->fontMetrics().horizontalAdvance(b->text()) > 130 - 16)
                b->setText(b->text().replace(QChar(0x3000), QLatin1Char('\n')));
            Command[static_cast<size_t>(bd.number)] = b;
            const bool hidden = std::find(gd.hidden.begin(), gd.hidden.end(), bd.number) != gd.hidden.end();
            if (hidden) {
                b->hide();
            } else {
                grid->addWidget(b, slot / 2, slot % 2);
                ++slot;
            }
        }
        Frame[gi] = box;
    }
    Command[34]->setToolTip(QStringLiteral("勤務のデータを一括でバックアップします"));
    Command[35]->setToolTip(QStringLiteral("勤務のデータを一括でリカバリーします"));
}

void frmMain::buildSampleSwitch(QWidget* central)
{
    Command[28] = new QPushButton(QString::fromUtf8(showSampleCaption), central);
    Command[28]->setMinimumSize(160, 40);

    Label3[0] = new QLabel(
        QStringLiteral("シフト表を保存すると、日報に反映され、日報を保存すると給料明細に反映されます。"), central);
    Label3[1] = new QLabel(QStringLiteral("サンプルデータはシミュレーション用としてお使いください。"
                                          "サンプルの場合は書き換えたデータは保存されません。"),
                           central);
    for (QLabel* l : Label3) {
        l->setStyleSheet(QStringLiteral("color: yellow;"));
        l->setWordWrap(true);
    }
    Label3[1]->hide();
}

void frmMain::layOutPanel(QWidget* central)
{
    // Arrangement: left column 基本設定 over 給料設定; middle ツール over
    // 日常データ入力; right 集計; ファイル処理 under middle and right.
    auto* top = new QHBoxLayout;
    auto* storeBox = new QVBoxLayout;
    storeBox->addWidget(Label2);
    storeBox->addWidget(Combo1);
    top->addLayout(storeBox);
    top->addStretch();
    auto* title = new QVBoxLayout;
    title->addWidget(Label1[0], 0, Qt::AlignHCenter);
    title->addWidget(Label1[1], 0, Qt::AlignHCenter);
    top->addLayout(title);
    top->addStretch();

    auto* grid = new QGridLayout;
    grid->addWidget(Frame[0], 0, 0);
    grid->addWidget(Frame[1], 1, 0, 2, 1);
    grid->addWidget(Frame[2], 0, 1);
    grid->addWidget(Frame[3], 1, 1);
    grid->addWidget(Frame[4], 0, 2, 2, 1);
    grid->addWidget(Frame[5], 2, 1, 1, 2);

    auto* bottom = new QHBoxLayout;
    auto* notes = new QVBoxLayout;
    notes->addWidget(Label3[0]);
    notes->addWidget(Label3[1]);
    bottom->addLayout(notes, 1);
    bottom->addWidget(Command[28], 0, Qt::AlignRight | Qt::AlignBottom);

    auto* col = new QVBoxLayout(central);
    col->addLayout(top);
    col->addLayout(grid);
    col->addLayout(bottom);
}

void frmMain::buildMenuBar()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    mnuFileExit = file->addAction(QStringLiteral("終了(&X)"));
    QMenu* view = menuBar()->addMenu(QStringLiteral("表示(&V)"));
    mnuViewStatusBar = view->addAction(QStringLiteral("ｽﾃｰﾀｽ ﾊﾞｰ(&B)"));
    mnuViewStatusBar->setCheckable(true);
    mnuViewStatusBar->setChecked(true);
    view->addSeparator();
    mnuViewOptions = view->addAction(QStringLiteral("ｵﾌﾟｼｮﾝ(&O)..."));
    QMenu* help = menuBar()->addMenu(QStringLiteral("ﾍﾙﾌﾟ(&H)"));
    mnuHelpAbout = help->addAction(QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報(&A)"));
}

void frmMain::buildStatusBar()
{
    sbStatusBar = new QStatusBar(this);
    setStatusBar(sbStatusBar);
    sbPanels[0] = new QLabel(QStringLiteral("ｽﾃｰﾀｽ"), sbStatusBar);
    sbPanels[1] = new QLabel(sbStatusBar);
    sbPanels[2] = new QLabel(sbStatusBar);
    sbStatusBar->addWidget(sbPanels[0], 1);
    sbStatusBar->addPermanentWidget(sbPanels[1]);
    sbStatusBar->addPermanentWidget(sbPanels[2]);
    updateClock();
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, [this] { updateClock(); });
    m_clock.start();
}

void frmMain::connectEvents()
{
    for (size_t n = 1; n < Command.size(); ++n) {
        if (!Command[n]) continue;
        const int number = static_cast<int>(n);
        connect(Command[n], &QPushButton::clicked, this, [this, number] {
            if (number == 28)
                Command28_Click();
            else if (number == 34)
                Command34_Click();
            else if (number == 35)
                Command35_Click();
            else
                Command_Click(number);
        });
    }
    connect(mnuFileExit, &QAction::triggered, this, [this] { mnuFileExit_Click(); });
    // The handler inverts the check mark; Qt's own toggle is taken back.
    connect(mnuViewStatusBar, &QAction::triggered, this, [this] {
        mnuViewStatusBar->setChecked(!mnuViewStatusBar->isChecked());
        mnuViewStatusBar_Click();
    });
    connect(mnuViewOptions, &QAction::triggered, this, [this] { mnuViewOptions_Click(); });
    connect(mnuHelpAbout, &QAction::triggered, this, [this] { mnuHelpAbout_Click(); });
}

void frmMain::updateClock()
{
    const QDateTime now = QDateTime::currentDateTime();
    sbPanels[1]->setText(now.toString(QStringLiteral("yyyy/MM/dd")));
    sbPanels[2]->setText(now.toString(QStringLiteral("H:mm")));
}

void frmMain::fillStoreList()
{
    Combo1->Clear();
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1);
}

namespace {

// The index of the store with the ID `id`: `at` while the store there holds
// it, else the first that does; -1 when none does.
int storeWithId(qint32 id, int at)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    if (at >= 0 && at < n && g.TenpoId[size_t(at)] == id) return at;
    for (int i = 0; i < n; ++i)
        if (g.TenpoId[size_t(i)] == id) return i;
    return -1;
}

// The store registered first among those the windows can open: IDs are
// issued rising (EditedList.h), so the one with the lowest ID; -1 when
// none can be opened.
int firstRegisteredStore()
{
    const auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    int first = -1;
    for (int i = 0; i < n; ++i)
        if (storeUsable(i) && (first < 0 || g.TenpoId[size_t(i)] < g.TenpoId[size_t(first)])) first = i;
    return first;
}

} // namespace

void frmMain::keepPreferredStore()
{
    const auto& g = G();
    m_preferred = g.YusenTenpo;
    m_preferredId = m_preferred >= 0 && m_preferred < int(g.TenpoId.size()) ? g.TenpoId[size_t(m_preferred)] : 0;
}

void frmMain::settlePreferredStore()
{
    auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    // No window chose another store: the one preferred, where it now is;
    // with none preferred before (no store yet), the first registered,
    // whatever was inserted before it since.
    if (g.YusenTenpo == m_preferred)
        g.YusenTenpo = m_preferred >= 0 ? storeWithId(m_preferredId, m_preferred) : firstRegisteredStore();
    if (g.YusenTenpo < 0 || g.YusenTenpo >= n || !storeUsable(g.YusenTenpo)) g.YusenTenpo = firstUsableStore();
    keepPreferredStore();
}

void frmMain::showDataState()
{
    const bool sample = showingSample();
    Command[28]->setText(QString::fromUtf8(sample ? showRealCaption : showSampleCaption));
    Label3[1]->setVisible(sample);
}

void frmMain::Form_Load()
{
    SharedState& g = G();

    // Only the place of the frame's top-left corner is restored (on the
    // screen); width and height are not.
    const double left = Val(getSetting(QStringLiteral("MainLeft"), QStringLiteral("1000")));
    const double topEdge = Val(getSetting(QStringLiteral("MainTop"), QStringLiteral("1000")));
    placeFrameOnScreen(this, QPoint(twipsToPixelsX(left), twipsToPixelsY(topEdge)));

    if (!readStoreList()) g.TenpoCount = 0;
    // A store whose name cannot be its folder is told now, once, and no
    // window opens on it.
    g.YusenTenpo = firstUsableStore();
    keepPreferredStore();
    fillStoreList();

    // Look-up lists: a file that cannot be read is passed over.
    yomiSitem(rootFile(QStringLiteral("Sitem.dat")));
    yomiGKitem(rootFile(QStringLiteral("GKitem.dat")));
    yomiHMitem(rootFile(QStringLiteral("HMitem.dat")));

    showDataState();
    setBusy(false);
}

void frmMain::Form_Activate()
{
    settlePreferredStore();
    fillStoreList();
    setBusy(false);
}

void frmMain::Form_QueryUnload(bool& cancel)
{
    (void)cancel;
    if (m_ended) return;
    saigo(this);
}

void frmMain::Combo1_Click()
{
    G().YusenTenpo = Combo1->ListIndex();
    keepPreferredStore();
}

void frmMain::Command_Click(int number)
{
    const QString key = QStringLiteral("Command%1").arg(number);
    if (!mayOpenMenuWindow(key)) return;
    // A store list the menu had none of, read again just now: the window
    // opens on its preferred store, which the box shows.
    if (G().YusenTenpo < 0 && worksOnStore(key)) {
        settlePreferredStore();
        fillStoreList();
    }
    if (number == 1) G().TourokuMode = 0;
    if (number == 4) G().TourokuMode = 1;
    setBusy(true);
    if (!openMenuWindow(key)) setBusy(false);
}

void frmMain::Command28_Click()
{
    SharedState& g = G();
    if (showingSample()) {
        // Back to the real data: the look-up lists of the sample must not
        // stay where the real root has no file.
        dropSampleLists();
        g.RootFolder = kDataFolder;
    } else if (sampleSakusei()) {
        g.RootFolder = kSampleFolder;
    } else {
        // The rebuild did not stand (the clerk was told why): the program
        // stays on the real data, whose lists are read again.
        dropSampleLists();
    }
    showDataState();
    if (!readCountersAndOptions(false)) {
        endProgram();
        return;
    }
    setBusy(true);
    Form_Load();
}

void frmMain::Command34_Click()
{
    // BACKUP: opens frmBuckUp modally, without touching the pointer.
    openMenuWindow(QStringLiteral("Command34"));
}

void frmMain::Command35_Click()
{
    // The recovery dialogue (password, question, frmRecov); after a
    // recovery the program ends so that it starts on the restored data.
    if (runRecoveryDialogue(this)) Unload();
}

void frmMain::mnuFileExit_Click() { Unload(); }

void frmMain::mnuViewStatusBar_Click()
{
    mnuViewStatusBar->setChecked(!mnuViewStatusBar->isChecked());
    sbStatusBar->setVisible(mnuViewStatusBar->isChecked());
}

void frmMain::mnuViewOptions_Click()
{
    setBusy(true);
    if (!openMenuWindow(QStringLiteral("mnuViewOptions"))) setBusy(false);
}

void frmMain::mnuHelpAbout_Click()
{
    // ABOUT: frmAbout, modal with the main menu as owner.
    setBusy(true);
    if (!openMenuWindow(QStringLiteral("mnuHelpAbout"))) setBusy(false);
}

void frmMain::endProgram()
{
    // Ends without the shutdown: nothing is written.
    m_ended = true;
    Unload();
    QCoreApplication::exit(0);
}
