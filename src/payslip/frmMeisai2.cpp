// frmMeisai2: the frame, the store, month and person navigation, the save
// question, gathering and saving, and the employee card.
#include "frmMeisai2.h"

#include "Busy.h"
#include "Dependants.h"
#include "GridTab.h"
#include "Insurances.h"
#include "MonthFiles.h"
#include "Months.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "PayClasses.h"
#include "RecordCodec.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "Runtime.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "Twips.h"
#include "CardFromWindow.h"
#include "KeptChoice.h"

#include <QDate>
#include <algorithm>
#include <memory>
#include <tuple>

namespace {
// The captions of the insurance boxes Text8, in the order of MeiboRec.Hoken.
const char* const kInsuranceCaptions[4] = {"健康保険", "年金", "年金基金", "労働保険"};

// An amount of yen in a message, whole with its sign ("14,500円", "-14,500円", "0円").
QString yenText(double v)
{
    return (v == 0 ? QStringLiteral("0") : Format(v, QStringLiteral("###,###"))) + QStringLiteral("円");
}
} // namespace

namespace {

QLabel* label(QWidget* parent, const QString& text, const QRect& r, bool framed = false)
{
    auto* l = new QLabel(text, parent);
    l->setGeometry(r);
    if (framed) {
        l->setFrameShape(QFrame::Panel);
        l->setFrameShadow(QFrame::Sunken);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    return l;
}

QPushButton* button(QWidget* parent, const QString& text, const QRect& r)
{
    auto* b = new QPushButton(text, parent);
    b->setGeometry(r);
    return b;
}


} // namespace

frmMeisai2::frmMeisai2(QWidget* parent) : Form(parent), ZenNippou(std::make_unique<DayBuffer>())
{
    setWindowTitle(QStringLiteral("給料明細書"));
    buildControls();
}

frmMeisai2::~frmMeisai2() = default;

void frmMeisai2::buildControls()
{
    setFixedSize(1350, 700);
    buildHead();
    buildGrids();
    buildTotalsBlock();
    buildWageListAndRange();
    buildInsuranceAndTax();
    connectEvents();
}

void frmMeisai2::buildHead()
{
    QWidget* w = this;
    label(w, QStringLiteral("店名"), {8, 8, 30, 22});
    Combo1 = new ComboBox(w);
    Combo1->setGeometry(40, 6, 150, 24);
    label(w, QStringLiteral("キャスト名"), {198, 8, 60, 22});
    Combo2 = new ComboBox(w);
    Combo2->setGeometry(258, 6, 140, 24);
    Command6 = button(w, QStringLiteral("▲"), {400, 6, 26, 24});
    Command7 = button(w, QStringLiteral("▼"), {428, 6, 26, 24});
    Command6->setToolTip(QStringLiteral("表示する人を切り替えます"));
    Command7->setToolTip(QStringLiteral("表示する人を切り替えます"));
    label(w, QStringLiteral("従業形態"), {462, 8, 50, 22});
    Combo3 = new ComboBox(w);
    Combo3->setGeometry(512, 6, 140, 24);
    label(w, QStringLiteral("担当者"), {660, 8, 40, 22});
    Combo4 = new ComboBox(w);
    Combo4->setEditable(true);
    Combo4->setRemoveCommas(true);
    Combo4->setGeometry(700, 6, 120, 24);
    m_date = new DateChoice(w, true, false);
    m_date->setChoosesView();
    txy = m_date->txy;
    VSy = m_date->VSy;
    txm = m_date->txm;
    VSm = m_date->VSm;
    txy->setGeometry(830, 6, 50, 24);
    VSy->setGeometry(880, 4, 16, 28);
    label(w, QStringLiteral("年"), {898, 8, 16, 22});
    txm->setGeometry(916, 6, 30, 24);
    VSm->setGeometry(946, 4, 16, 28);
    label(w, QStringLiteral("月分"), {964, 8, 30, 22});
    Command1 = button(w, QStringLiteral("再読み込み"), {1000, 6, 90, 26});
    Command3 = button(w, QStringLiteral("保存"), {1094, 6, 80, 26});
    Command5 = button(w, QStringLiteral("戻る"), {1260, 6, 80, 26});
    setClosesWindow(Command5);

    Label8 = label(w, QString(), {8, 36, 330, 22});
    Check1 = new CheckBox(QStringLiteral("初月給料保障の対象にする"), w);
    Check1->setGeometry(340, 36, 180, 22);
    Check2 = new CheckBox(QStringLiteral("退店届ペナルティーにする"), w);
    Check2->setGeometry(522, 36, 170, 22);
    Check3 = new CheckBox(QStringLiteral("皆勤手当対象にする"), w);
    Check3->setGeometry(694, 36, 150, 22);
    Command4 = button(w, QStringLiteral("個人情報変更"), {900, 34, 110, 26});
    Command2 = button(w, QStringLiteral("パターン1印刷"), {1016, 34, 110, 26});
    Command8 = button(w, QStringLiteral("パターン2印刷"), {1130, 34, 110, 26});
}

void frmMeisai2::buildGrids()
{
    QWidget* w = this;
    auto grid = [w](const QRect& r) {
        auto* g = new FlexGrid(w);
        g->setGeometry(r);
        return g;
    };
    Grid1 = grid({8, 64, 1000, 198});
    Grid2 = grid({8, 266, 1000, 88});
    Grid3 = grid({8, 358, 1000, 88});
    Grid4 = grid({8, 450, 714, 88});
    Grid5 = grid({8, 542, 714, 88});
    Text6 = new TextBox(w);
    Text4 = new TextBox(w);
    Text5 = new TextBox(w);
    for (TextBox* t : {Text4, Text5, Text6}) {
        t->setNumberField(kSlipFigureField);
        t->setVisible(false);
    }
}

void frmMeisai2::buildTotalsBlock()
{
    QWidget* w = this;
    const int x0 = 728, cw = 66, rh = 22;
    const QString heads[4] = {QStringLiteral("交通費"), QStringLiteral("総支給額"), QStringLiteral("控除額計"),
                              QStringLiteral("差引支給額")};
    for (int i = 0; i < 4; ++i) totalHeads[static_cast<size_t>(i)] = label(w, heads[i], {x0 + 40 + i * (cw + 2), 452, cw, rh});
    const QString rows[3] = {QStringLiteral("前期"), QStringLiteral("後期"), QStringLiteral("合計")};
    for (int r = 0; r < 3; ++r) {
        const int y = 476 + r * (rh + 4);
        label(w, rows[r], {x0, y, 38, rh});
        Label18[static_cast<size_t>(r)] = label(w, QStringLiteral("0"), {x0 + 40, y, cw, rh}, true);
        QLabel* g = label(w, QString(), {x0 + 40 + (cw + 2), y, cw, rh}, true);
        QLabel* d = label(w, QString(), {x0 + 40 + 2 * (cw + 2), y, cw, rh}, true);
        QLabel* n = label(w, QString(), {x0 + 40 + 3 * (cw + 2), y, cw, rh}, true);
        if (r < 2) {
            Label15[static_cast<size_t>(r)] = g;
            Label16[static_cast<size_t>(r)] = d;
            Label14[static_cast<size_t>(r)] = n;
        } else {
            Label12 = g;
            Label11 = d;
            Label13 = n;
        }
    }
}

void frmMeisai2::buildWageListAndRange()
{
    QWidget* w = this;
    Label10 = label(w, QStringLiteral("時給リスト"), {1016, 64, 200, 20});
    List1 = new ListBox(w);
    List1->setGeometry(1016, 84, 326, 80);

    Frame4 = new QGroupBox(QStringLiteral("期間計算"), w);
    Frame4->setGeometry(1016, 168, 326, 128);
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        const int y = 20 + i * 30;
        lby[k] = label(Frame4, QString(), {8, y, 40, 22}, true);
        VSy2[k] = new SpinBar(2000, 2000, Frame4);
        VSy2[k]->setGeometry(48, y - 2, 16, 26);
        label(Frame4, QStringLiteral("年"), {66, y, 16, 22});
        lbm[k] = label(Frame4, QString(), {84, y, 26, 22}, true);
        VSm2[k] = new SpinBar(1, 1, Frame4);
        VSm2[k]->setGeometry(110, y - 2, 16, 26);
        label(Frame4, QStringLiteral("月"), {128, y, 16, 22});
        lbd[k] = label(Frame4, QString(), {146, y, 26, 22}, true);
        VSd2[k] = new SpinBar(1, 1, Frame4);
        VSd2[k]->setGeometry(172, y - 2, 16, 26);
        label(Frame4, i == 0 ? QStringLiteral("日～") : QStringLiteral("日"), {190, y, 30, 22});
    }
    // The dates are shown on labels: their spin bars are the clerk's stops.
    for (auto* spins : {&VSy2, &VSm2, &VSd2})
        for (SpinBar* s : *spins) s->setTabStop(true);
    Command9 = button(Frame4, QStringLiteral("期間給与計算"), {222, 34, 98, 28});
    Label17 = label(Frame4, QStringLiteral("計算期間の順序が逆になっていると正しく計算されません。"), {8, 82, 312, 40});
    Label17->setWordWrap(true);
}

void frmMeisai2::buildInsuranceAndTax()
{
    QWidget* w = this;
    for (int k = 0; k < 4; ++k) {
        const int y = 304 + k * 26;
        label(w, QString::fromUtf8(kInsuranceCaptions[k]), {1016, y, 70, 22});
        Text8[static_cast<size_t>(k)] = new TextBox(w);
        Text8[static_cast<size_t>(k)]->setGeometry(1090, y, 100, 22);
        Text8[static_cast<size_t>(k)]->setNumberField(pay::kInsuranceField);
    }
    Option1[0] = new OptionButton(QStringLiteral("通常課税"), w);
    Option1[0]->setGeometry(1200, 304, 120, 22);
    Option1[1] = new OptionButton(QStringLiteral("ホステス課税"), w);
    Option1[1]->setGeometry(1200, 330, 120, 22);
    Check4 = new CheckBox(QStringLiteral("扶養申告あり"), w);
    Check4->setGeometry(1200, 360, 120, 22);
    Label38 = label(w, QStringLiteral("扶養家族"), {1200, 386, 60, 22});
    Text9 = new TextBox(w);
    Text9->setGeometry(1262, 386, 60, 22);
    Text9->setNumberField(pay::kDependantsField);
    Label41 = label(w, QStringLiteral("人"), {1324, 386, 20, 22});
    Label7[0] = label(w, pay::taxKindCaption(pay::TaxKind::Otsu), {1016, 420, 120, 22});
    Text7 = new TextBox(w);
    Text7->setGeometry(1140, 420, 100, 22);
    Text7->setReadOnly(true);
    Label7[1] = label(w,
                      QStringLiteral("ポイント対応でない場合は時給の欄は表示されません。   "
                                     "変動時給でも初月給与期間内のポイントは集計されず、時給の表示もありません。"),
                      {8, 636, 1000, 28});
    Label7[2] = label(w,
                      QStringLiteral("変動時給で、初月給与の期間ではなく、時給が表示されている場合に限り、"
                                     "表内での時給に関わるポイントや労働時間の変更が可能になります。"),
                      {8, 664, 1000, 28});
    Label7[1]->setWordWrap(true);
    Label7[2]->setWordWrap(true);
}

void frmMeisai2::connectEvents()
{
    Combo1->onClick = [this] { Combo1_Click(); };
    Combo2->onClick = [this] { Combo2_Click(); };
    Combo3->onClick = [this] { Combo3_Click(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command8, &QPushButton::clicked, this, [this] { Command8_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command4, &QPushButton::clicked, this, [this] { Command4_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
    connect(Command7, &QPushButton::clicked, this, [this] { Command7_Click(); });
    connect(Command9, &QPushButton::clicked, this, [this] { Command9_Click(); });
    // A move into another month asks the save question first.
    m_date->onChanging = [this](const YMD& to) {
        return askBeforeMonthChange(to, G().SelYear, G().SelMonth, TorikesiFlag, [this] { kakunin(); });
    };
    m_date->onDateChanged = [this] { monthChosen(); };
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<size_t>(i);
        VSy2[k]->onChange = [this, i] { VSy2_Change(i); };
        VSm2[k]->onChange = [this, i] { VSm2_Change(i); };
        VSd2[k]->onChange = [this, i] { VSd2_Change(i); };
    }
    Grid1->onClick = [this] { Grid1_Click(); };
    Grid2->onClick = [this] { Grid2_Click(); };
    Grid2->onScroll = [this] { Grid2_Scroll(); };
    Grid3->onClick = [] {};
    Grid4->onClick = [this] { Grid4_Click(); };
    Grid5->onClick = [this] { Grid5_Click(); };
    Text4->onChange = [this] { Text4_Change(); };
    Text5->onChange = [this] { Text5_Change(); };
    Text6->onChange = [this] { Text6_Change(); };
    for (TextBox* t : {Text4, Text5, Text6}) t->onLostFocus = [this] { kesi(); };
    // Tab, Shift+Tab, Up and Down walk the corrections' cells by the grid
    // rule (GridTab.h).
    for (FlexGrid* g : {Grid2, Grid4, Grid5})
        useGridRule(g, {[this, g](int r, int c) { return editableCell(g, r, c); }, [this, g](int, int) {
                            if (g == Grid2) Grid2_Click();
                            else if (g == Grid4) Grid4_Click();
                            else Grid5_Click();
                        }});
    Check1->onClick = [this] { Check1_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
    Check3->onClick = [this] { Check3_Click(); };
    Check4->onClick = [this] { Check4_Click(); };
    Option1[0]->onClick = [this] { Option1_Click(0); };
    Option1[1]->onClick = [this] { Option1_Click(1); };
    bindArray(Text8, &TextBox::onChange, [this](int i) { Text8_Change(i); });
    Text9->onChange = [this] { Text9_Change(); };
}

// ---------------------------------------------------------------- opening

void frmMeisai2::Form_Load()
{
    auto& g = G();
    MeiboPath.reset();
    if (g.TodayY <= 0) {
        const QDate t = QDate::currentDate();
        g.TodayY = static_cast<qint16>(t.year());
        g.TodayM = static_cast<qint16>(t.month());
    }
    g.SelYear = g.TodayY;
    g.SelMonth = g.TodayM;

    readStoreList();
    yomiKanri(rootFile(QStringLiteral("kanri.dat")));
    if (std::clamp<int>(g.TenpoCount, 0, kTenpoMax) == 0) {
        MsgBox(noStoreMessage());
        Unload();
        return;
    }

    fillStoreBox(Combo1);
    for (int i = 0; i < pay::kPayClasses; ++i) Combo3->AddItem(pay::payClassName(i));
    for (int i = 0, n = std::clamp<int>(g.KanriCount, 0, kKanriMax); i < n; ++i)
        Combo4->AddItem(g.KanriName[static_cast<size_t>(i)]);

    LoadTyu = 1;
    m_date->setDate(g.SelYear, g.SelMonth, 1);
    m_date->showDigits();
    SentakuIdx = 0;
    choosePreferredStore(Combo1);
    m_cycle = PayStore::of(g).cycle(); // the store's, until its month is read
    Hyouji();
    LoadTyu = 0;
    g.YomiMonth = 0;
    hyouji2();
}

void frmMeisai2::Form_Activate() { setBusy(false); }

void frmMeisai2::Form_QueryUnload(bool& cancel)
{
    kakunin();
    if (TorikesiFlag == 1) {
        TorikesiFlag = 0;
        cancel = true;
    }
}

void frmMeisai2::Command5_Click() { Unload(); }

// ---------------------------------------------------------------- store

bool frmMeisai2::saveRoster()
{
    if (!MeiboPath || meiboDamaged) return false;
    // With the ID counters: a person added from the card here keeps her ID's
    // counter with her.
    return saveWithIdCounters({{*MeiboPath, hozonMeibo}}).newStands();
}

MeiboRec* frmMeisai2::personToChange()
{
    MeiboRec* p = person();
    if (p) m_rosterEdits.touch(shownMeibo);
    return p;
}

void frmMeisai2::Combo1_Click()
{
    SentakuIdx = 0;
    const int idx = Combo1->ListIndex();
    if (idx < 0 || TorikesiFlag == 1) return;
    kakunin();
    if (TorikesiFlag == 1) {
        Combo1->setListIndex(TenpoListIdx);
        TorikesiFlag = 0;
        return;
    }
    TenpoListIdx = static_cast<qint16>(idx);
    selTenpo();
    if (LoadTyu != 1) {
        G().YomiMonth = 0;
        G().YomiYear = 0;
        hyouji2();
    }
}

void frmMeisai2::selTenpo()
{
    const ReadStatus meibo = openStore(TenpoListIdx, StoreFiles::payTables()).roster;
    meiboDamaged = meibo == ReadStatus::Damaged;
    MeiboPath = storeFile(TenpoListIdx, QStringLiteral("meibo.dat"));
    m_rosterEdits.keep();
    m_hokenOf = -1;
    lstIre();
}

void frmMeisai2::lstIre()
{
    const auto& g = G();
    Combo2->Clear();
    for (int i = std::clamp<int>(g.MeiboCount, 0, kMeiboMax) - 1; i >= 0; --i)
        Combo2->AddItem(g.MeiboData[static_cast<size_t>(i)].TennaiMei);
}

int frmMeisai2::personIdx() const
{
    const int k = Combo2->ListIndex();
    const int n = std::clamp<int>(G().MeiboCount, 0, kMeiboMax);
    if (k < 0 || k >= n) return -1;
    return n - 1 - k;
}

bool frmMeisai2::rowsEmpty() const { return G().MeiboCount <= 0; }

MeiboRec* frmMeisai2::person()
{
    if (shownMeibo < 0 || shownMeibo >= std::clamp<int>(G().MeiboCount, 0, kMeiboMax)) return nullptr;
    return &G().MeiboData[static_cast<size_t>(shownMeibo)];
}

const MeiboRec* frmMeisai2::person() const { return const_cast<frmMeisai2*>(this)->person(); }

bool frmMeisai2::someoneShown(const QString& act)
{
    if (person()) return true;
    // No store chosen: what every window says of it.
    if (TenpoListIdx < 0) {
        MsgBox(noStoreChosenMessage(), Msg::OKOnly | Msg::Exclamation);
        return false;
    }
    NothingToOutput nothing{QString(), act, QStringLiteral("給料明細"), QString()};
    if (Combo2->ListCount() == 0) {
        nothing.why = QStringLiteral("この店舗の名簿には従業員がいない");
    } else {
        nothing.why = QStringLiteral("従業員が選ばれていない");
        nothing.advice = QStringLiteral("従業員を選んでから%1してください。").arg(act);
    }
    return somethingToOutput(false, nothing);
}

QString frmMeisai2::shownStoreName() const
{
    return TenpoListIdx >= 0 ? G().TenpoName[static_cast<size_t>(TenpoListIdx)] : QString();
}

// ---------------------------------------------------------------- month

void frmMeisai2::hyouji2()
{
    auto& g = G();
    setWindowTitle(shownStoreName() + QStringLiteral("の給料明細　　") + yearMonthCaption(g.SelYear, g.SelMonth));
    std::tie(ZenYear, ZenMonth) = zenMonth(g.SelYear, g.SelMonth);
    if (g.YomiMonth != g.SelMonth || g.YomiYear != g.SelYear) {
        readPayMonth(storeFolder(TenpoListIdx), g.SelYear, g.SelMonth, *ZenNippou);
        // What the month is paid under: its payslips', else today's.
        m_cycle = pay::paidCycle(g.MeisaiCount, g.MeisaiData, PayStore::of(g).cycle());
        m_savedCount = g.MeisaiCount;
        m_monthRead = true;
        m_parts.keepAsRead();
        m_shownSlot = -1;
        TouNissu = daysInMonth(g.SelYear, g.SelMonth);
        ZenNissu = daysInMonth(ZenYear, ZenMonth);
    }
    g.YomiMonth = g.SelMonth;
    g.YomiYear = g.SelYear;
    TukiKirikae = 1;
    KojinIdx = SentakuIdx;
    if (SentakuIdx >= 0 && SentakuIdx < Combo2->ListCount()) Combo2->setListIndex(SentakuIdx);
    TukiKirikae = 0;
    if (Combo2->ListIndex() < 0) {
        shownMeibo = -1;
        followShownPayslip();
        rangeShown = false;
        Hyouji();
        shownAfresh();
    }
    setBusy(false);
    kesi();
}

void frmMeisai2::shownAfresh()
{
    // The month's payslips as read, the person shown as shown: what the
    // file holds.
    if (m_monthRead) m_parts.keep();
    m_monthRead = false;
}

void frmMeisai2::kakunin()
{
    TorikesiFlag = 0;
    if (!changed()) return;
    const int a = MsgBox(QStringLiteral("後変更したデータを保存しますか"), Msg::YesNoCancel | Msg::Question,
                         QStringLiteral("確認"));
    if (a == Msg::Yes) {
        if (!preHozon() || !hozon()) TorikesiFlag = 1;
    } else if (a == Msg::No) {
        // Nothing written: the persons changed here as the roster's file holds
        // them (the step that asked shows afresh, or the window closes).
        m_rosterEdits.putBack();
        m_hokenOf = -1;
    } else {
        TorikesiFlag = 1;
    }
}

bool frmMeisai2::payslipsChanged() { return payslipPath() && m_parts.differs(); }

bool frmMeisai2::changed() { return payslipsChanged() || (TenpoListIdx >= 0 && m_rosterEdits.differs()); }

std::optional<QString> frmMeisai2::payslipPath() const
{
    const auto& g = G();
    if (TenpoListIdx < 0) return std::nullopt;
    return monthFile(storeFolder(TenpoListIdx), QString(), g.SelYear, g.SelMonth, QStringLiteral(".dat2"));
}

KeptParts::Writers frmMeisai2::payslipParts()
{
    // The month's payslips as a save would write them (`held`): those read
    // or kept, with the payslip shown as a record made from the window's own
    // sheet where a move to another person puts it (shownSlot, as preHozon
    // puts it). Asking writes nothing: the month's payslips are only read.
    KeptParts::Writers w;
    w.count = [this](bool held) {
        const int count = G().MeisaiCount;
        if (!held) return count;
        const std::optional<ShownSlot> at = shownSlot();
        return at && at->slot == count ? count + 1 : count;
    };
    w.image = [this](int i, bool held, RecordImage& image) {
        if (held)
            if (const std::optional<ShownSlot> at = shownSlot(); at && at->slot == i) {
                meisaiRecordImage(at->rec, image);
                return;
            }
        meisaiRecordImage(std::as_const(G()).MeisaiData[static_cast<size_t>(i)], image);
    };
    return w;
}

int frmMeisai2::followedSlot() const
{
    const MeiboRec* p = person();
    if (!p) return -1;
    const int found = findMeisai(p->Id);
    return found >= 0 ? found : static_cast<int>(G().MeisaiCount);
}

void frmMeisai2::followShownPayslip()
{
    const int slot = followedSlot();
    if (slot == m_shownSlot) return;
    if (m_shownSlot >= 0) m_parts.leave(m_shownSlot);
    if (slot >= 0) m_parts.show(slot);
    m_shownSlot = slot;
}

void frmMeisai2::kesi()
{
    for (TextBox* t : {Text4, Text5, Text6}) t->setVisible(false);
}

// ---------------------------------------------------------------- person

void frmMeisai2::Combo2_Click()
{
    if (KeepingPerson > 0) return; // the box filled again, its person kept (keepPerson)
    SentakuIdx = 0;
    const int idx = Combo2->ListIndex();
    if (idx < 0) return;
    SentakuIdx = static_cast<qint16>(idx);
    // Nothing changed in the month so far: the next person's payslip, as
    // shown, goes into it as the one before did, asking nothing. A month
    // just read is kept as it shows by the showing itself (shownAfresh):
    // nothing to compare.
    const bool keptByShowing = m_monthRead && SaiKeisan == 0;
    const bool untouched = !keptByShowing && !payslipsChanged();
    if (TukiKirikae != 1) preHozon();
    KojinIdx = static_cast<qint16>(idx);
    const int p = personIdx();
    const int cls = p >= 0 ? G().MeiboData[static_cast<size_t>(p)].Sentaku[7] : -1;
    {
        // Her class for the showing that follows, not a class chosen.
        Guard h(HyoujiTyuu);
        Combo3->setListIndex(cls >= 0 && cls < Combo3->ListCount() ? cls : -1);
    }
    HitoKirikae = 1;
    hyouji3();
    HitoKirikae = 0;
    SaiKeisan = 0;
    if (untouched) m_parts.keep();
}

void frmMeisai2::Combo3_Click()
{
    if (Combo2->ListIndex() < 0 || SaiYomiTyu == 1) return;
    // Another class chosen by the clerk works the payslip out again with it:
    // a paid one only when he says so, else the class shown comes back.
    if (TukiKirikae != 1 && HyoujiTyuu == 0 && !mayWorkOutAgain()) {
        SaiYomiTyu = 1;
        Combo3->setListIndex(m_shownClass);
        SaiYomiTyu = 0;
        return;
    }
    if (TukiKirikae != 1) SaiKeisan = 1;
    if (HyoujiTyuu == 0) {
        hyouji3();
        // A class other than the roster's is the user's correction.
        if (const MeiboRec* p = person()) {
            const int cls = p->Sentaku[7];
            if (Combo3->ListIndex() != (cls >= 0 && cls < Combo3->ListCount() ? cls : -1)) corrected = true;
        }
    }
    SaiKeisan = 0;
}

void frmMeisai2::Command6_Click()
{
    const int i = Combo2->ListIndex();
    if (i > 0) Combo2->setListIndex(i - 1);
}

void frmMeisai2::Command7_Click()
{
    const int i = Combo2->ListIndex();
    if (i >= 0 && i < Combo2->ListCount() - 1) Combo2->setListIndex(i + 1);
}

void frmMeisai2::Command1_Click()
{
    if (personIdx() < 0) return;
    if (paidSlip()) {
        if (!mayWorkOutAgain()) return;
    } else if (corrected && MsgBox(QStringLiteral("変更を破棄して読み直しますか？"), Msg::YesNo | Msg::Question,
                                   QStringLiteral("確認")) != Msg::Yes) {
        return;
    }
    saiYomi();
}

void frmMeisai2::saiYomi()
{
    const int p = personIdx();
    if (p < 0) return;
    SaiKeisan = 1;
    SaiYomiTyu = 1;
    const int cls = G().MeiboData[static_cast<size_t>(p)].Sentaku[7];
    Combo3->setListIndex(cls >= 0 && cls < Combo3->ListCount() ? cls : -1);
    SaiYomiTyu = 0;
    hyouji3();
    SaiKeisan = 0;
}

const MeisaiRec* frmMeisai2::paidSlip() const
{
    const MeiboRec* p = person();
    if (!p) return nullptr;
    const int found = findMeisai(p->Id);
    return found >= 0 && found < m_savedCount ? &G().MeisaiData[static_cast<size_t>(found)] : nullptr;
}

bool frmMeisai2::mayWorkOutAgain()
{
    if (!paidSlip()) return true;
    return MsgBox(workOutAgainQuestion(), Msg::YesNo | Msg::Question | Msg::DefaultButton2,
                  QStringLiteral("確認")) == Msg::Yes;
}

// The question before a paid payslip is worked out again: that it is saved,
// what it shows (the figures replaced), from what it is worked out again,
// and that its cycle and period stay the month's where today's differ.
QString frmMeisai2::workOutAgainQuestion() const
{
    const auto& g = G();
    QStringList lines;
    lines << QStringLiteral("%1の%2年%3月分の給料明細は保存されています。")
                 .arg(person()->TennaiMei)
                 .arg(g.SelYear)
                 .arg(g.SelMonth);
    const QString shown = rangeShown ? QStringLiteral("表示している金額")
                                     : QStringLiteral("表示している金額（総支給額 %1、差引支給額 %2）")
                                           .arg(yenText(sheet.gross(2).v), yenText(sheet.net(2).v));
    lines << shown + QStringLiteral("を、日報と今の給料設定・個人情報から計算し直した金額に置き換えますか？");
    if (corrected) lines << QStringLiteral("入力した変更も破棄されます。");
    if (m_cycle != PayStore::of(g).cycle())
        lines << QStringLiteral("全期・半期の区切りと給料の締め日は、保存したときのままで計算します。");
    return lines.join(QChar('\r'));
}

// ---------------------------------------------------------------- month

// A month chosen in the boxes (after the save question): shown.
void frmMeisai2::monthChosen()
{
    if (LoadTyu == 1) return;
    auto& g = G();
    g.SelYear = static_cast<qint16>(m_date->year());
    g.SelMonth = static_cast<qint16>(m_date->month());
    hyouji2();
    hyouji3();
}

// ---------------------------------------------------------------- saving

// The shown payslip as a record: the sheet's figures and tables, with the
// person, the person in charge, the pay class and the check boxes.
MeisaiRec frmMeisai2::screenRecord()
{
    MeisaiRec r = sheet.record(Rec);
    if (const MeiboRec* p = person()) r.KojinId = p->Id;
    r.Tantou = Combo4->Text().isEmpty() ? QStringLiteral("・・・") : Combo4->Text();
    r.Keitai = Combo3->ListIndex();
    r.SyogetuFlag = Check1->Value();
    r.TaitenFlag = Check2->Value();
    r.KaikinFlag = Check3->Value();
    if (rangeShown) r.Syogetu = Syogetu;
    // The insurances it shows and what its tax is worked out with, kept with it.
    r.HokenCount = MeisaiRec::kHokenKept;
    for (std::size_t k = 0; k < m_hoken.size(); ++k) r.Hoken[k] = m_hoken[k];
    pay::keepTaxBasis(r, m_tax);
    // And what it is paid under, the month's cycle and period.
    pay::keepCycle(r, m_cycle);
    return r;
}

std::optional<frmMeisai2::ShownSlot> frmMeisai2::shownSlot()
{
    const MeiboRec* p = person();
    if (rangeShown || !p) return std::nullopt;
    ShownSlot at{screenRecord(), findMeisai(p->Id)};
    if (at.slot >= 0) return at;
    if (nothingToConfirm(at.rec)) return std::nullopt;
    const qint32 count = G().MeisaiCount;
    at.slot = count < kMeisaiMax ? count : -1;
    return at;
}

bool frmMeisai2::preHozon()
{
    auto& g = G();
    const std::optional<ShownSlot> at = shownSlot();
    if (!at) return true;
    if (at->slot < 0) {
        MsgBox(QStringLiteral("この月の給料明細は%1件までしか保存できません。").arg(kMeisaiMax) + QChar('\r') +
                   person()->TennaiMei + QStringLiteral("の明細は保存されません。"),
               Msg::OKOnly | Msg::Exclamation);
        return false;
    }
    if (at->slot == g.MeisaiCount) ++g.MeisaiCount;
    g.MeisaiData[static_cast<size_t>(at->slot)] = at->rec;
    Rec = at->rec;
    MeisaiIdx = at->slot;
    HozonZumi = 1;
    return true;
}

// No days, no pay, no deduction, no transport and no correction.
bool frmMeisai2::nothingToConfirm(const MeisaiRec& r) const
{
    if (corrected) return false;
    for (size_t row = 1; row <= 3; ++row) {
        if (pay::fin(r.Koumoku[1][row][1]) != 0) return false;
        for (size_t c = 1; c <= 8; ++c)
            if (pay::fin(r.Koumoku[2][row][c]) != 0 || pay::fin(r.Koumoku[3][row][c]) != 0) return false;
    }
    for (size_t i = 0; i < 3; ++i)
        if (pay::fin(r.Koutuhi[i]) != 0) return false;
    return true;
}

// The month's payslips, and with them the roster when this window changed
// it (the insurances, the dependants and the taxation typed here are the
// person's roster figures): one save, both files or neither. The month's
// file is written when it differs from what the file holds, or, for 保存
// (`shownToo`), when it keeps a payslip of the person shown; a save that
// keeps nothing of the month writes no month file (none is made for a
// month without payslips).
bool frmMeisai2::hozon(bool shownToo)
{
    auto& g = G();
    m_rosterSaved = false;
    m_monthSaved = false;
    if (TenpoListIdx < 0) return true;
    const std::optional<QString> path =
        monthFile(storeFolder(TenpoListIdx), QString(), g.SelYear, g.SelMonth, QStringLiteral(".dat2"));
    if (!path) return false;
    const MeiboRec* p = person();
    const bool month = (shownToo && p && findMeisai(p->Id) >= 0) || m_parts.differs();
    const bool roster = MeiboPath && !meiboDamaged && rosterChanged();
    if (month && !roster) {
        if (!hozonMeisai(*path)) return false;
    } else if (roster) {
        // With the ID counters, as the roster is always written here.
        const SaveOutcome out = saveTogether([&] {
            return (!month || hozonMeisai(*path)) && saveWithIdCounters({{*MeiboPath, hozonMeibo}}).pending();
        });
        if (!out.newStands()) return false;
        m_rosterEdits.keep();
        m_rosterSaved = true;
    }
    if (month) {
        m_parts.keep(); // what the file now holds
        m_savedCount = g.MeisaiCount;
    }
    m_monthSaved = month;
    return true;
}

void frmMeisai2::Command3_Click()
{
    if (!someoneShown(QStringLiteral("保存"))) return;
    if (!preHozon()) return;
    const QStringList rosterChanges = shownRosterChanges();
    if (!hozon(true)) return; // a save that failed was told; the month still differs from its file
    tellNothingKept(m_rosterSaved ? rosterChanges : QStringList{});
}

// A 保存 that kept no payslip of what is shown says so: a free range's
// figures (never a payslip; the month's payslip kept as it was shown before
// the range), or a person with nothing to confirm (no days, no pay, no
// deduction but her insurances, no transport), with what the save kept and
// wrote: the roster's figures typed for her (her insurances are the
// months' not yet saved; the months saved keep theirs), the month's other
// payslips, or nothing at all.
void frmMeisai2::tellNothingKept(const QStringList& rosterKept)
{
    const auto& g = G();
    const MeiboRec* p = person();
    const bool kept = p && findMeisai(p->Id) >= 0;
    if (!p || (kept && !rangeShown)) return;
    const QString month = QStringLiteral("%1の%2年%3月").arg(p->TennaiMei).arg(g.SelYear).arg(g.SelMonth);
    QStringList lines;
    if (rangeShown) lines << QStringLiteral("期間給与計算の結果は保存していません。");
    if (kept) {
        lines << month + QStringLiteral("の給料明細は、期間給与計算の前の表示のとおり保存しました。");
        MsgBox(lines.join(QChar('\r')), Msg::OKOnly | Msg::Information);
        return;
    }
    const double deducted = sheet.deductions(2).v;
    if (deducted != 0)
        lines << month + QStringLiteral("は出勤も支給もなく、控除は保険料だけのため、"
                                        "給料明細（控除額計 %1、差引支給額 %2）は保存していません。")
                             .arg(yenText(deducted), yenText(sheet.net(2).v));
    else
        lines << month + QStringLiteral("は出勤も支給もないため、給料明細は保存していません。");
    if (meiboDamaged && rosterChanged())
        lines << QStringLiteral("名簿（meibo.dat）は壊れていて書き込まないため、入力した保険料などは保存されていません。");
    if (!rosterKept.isEmpty())
        lines << rosterKept.join(QStringLiteral("、")) + QStringLiteral("は名簿に保存しました。");
    else if (m_rosterSaved)
        lines << QStringLiteral("名簿の変更は保存しました。");
    if (m_monthSaved) lines << QStringLiteral("この月のほかの人の給料明細は保存しました。");
    if (!m_rosterSaved && !m_monthSaved) lines << QStringLiteral("ファイルには何も書き込んでいません。");
    MsgBox(lines.join(QChar('\r')), Msg::OKOnly | Msg::Information);
}

QStringList frmMeisai2::shownRosterChanges() const
{
    const MeiboRec* p = person();
    const MeiboRec* was = p ? m_rosterEdits.kept(shownMeibo) : nullptr;
    if (!was) return {};
    QStringList out;
    for (std::size_t k = 0; k < 4; ++k) {
        const double now = pay::insuranceAmount(p->Hoken[k]);
        if (now != pay::insuranceAmount(was->Hoken[k]))
            out << QString::fromUtf8(kInsuranceCaptions[k]) + QChar(' ') + yenText(now);
    }
    if (p->HostessKazei != was->HostessKazei || p->FuyouSinkoku != was->FuyouSinkoku ||
        pay::fin(p->FuyouSu) != pay::fin(was->FuyouSu))
        out << QStringLiteral("課税・扶養の変更");
    return out;
}

// ---------------------------------------------------------------- employee card

void frmMeisai2::Command4_Click()
{
    auto& g = G();
    const int p = personIdx();
    if (p < 0) return;
    const MeiboRec before = g.MeiboData[static_cast<size_t>(p)];
    const KeptChoice kept(before.Id, before.TennaiMei);
    // The insurances and declaration shown are hers, wherever the card
    // moves her in the roster.
    const bool ownFigures = m_hokenOf >= 0 && m_hokenOf == shownMeibo;
    // The figures typed here and not saved stay the payslip's: the card
    // finds the roster as meibo.dat holds it, its はい writes the card's own
    // changes alone, and after it they are the payslip's again, for its own
    // question (いいえ puts them back).
    const RosterEdits::Aside typed = m_rosterEdits.setAside();
    const RosterAnswer answer =
        employeeCardFrom(nullptr, before.Id, TenpoListIdx, MeiboPath, [this] { return saveRoster(); });
    m_rosterEdits.bringBack(typed, answer == RosterAnswer::Saved);
    const std::optional<int> now = keepPerson(kept);
    if (!now) return;
    if (ownFigures) m_hokenOf = *now;
    // The pay reads the person's record; a card that left it as it was
    // changes no figure, and the shown payslip (corrections and all) stays.
    if (g.MeiboData[static_cast<size_t>(*now)] == before) return;
    if (paidSlip()) {
        // A paid payslip stays as it was paid and as the clerk has it on
        // screen: the card changed the card (her wage list shows it); the
        // payslip takes it only when he works it out again (再読み込み).
        personBoxes();
        return;
    }
    followCard(before);
}

void frmMeisai2::followCard(const MeiboRec& before)
{
    const auto classOf = [this](const MeiboRec& m) {
        const int cls = m.Sentaku[7];
        return cls >= 0 && cls < Combo3->ListCount() ? cls : -1;
    };
    // The figures typed in its cells (none on a free range's screen), its
    // check boxes and a class other than her card's are the clerk's.
    const std::optional<PayslipSheet::Typed> typed =
        rangeShown ? std::nullopt : std::optional<PayslipSheet::Typed>(sheet.typed());
    const bool wasCorrected = corrected && !rangeShown;
    const bool classChosen = Combo3->ListIndex() != classOf(before);
    m_retakeInsurances = true; // her insurances and declaration as the card left them, typed ones included
    SaiKeisan = 1;
    if (!classChosen) {
        SaiYomiTyu = 1;
        Combo3->setListIndex(classOf(*person()));
        SaiYomiTyu = 0;
    }
    keepBoxes = !rangeShown;
    hyouji3();
    keepBoxes = false;
    SaiKeisan = 0;
    m_retakeInsurances = false;
    if (typed && sheet.retype(*typed)) afterRecalc();
    corrected = wasCorrected;
}

// The person box filled again from the roster as the card left it (a
// person added, a name changed, the roster read back), the person shown
// found again by her ID: never by the place her name had in the box, which
// a person added moves. When she is gone nobody is shown and the clerk is
// told so.
std::optional<int> frmMeisai2::keepPerson(const KeptChoice& kept)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.MeiboCount, 0, kMeiboMax);
    const std::optional<int> at =
        kept.placeIn(n, [&g](int i) { return g.MeiboData[static_cast<size_t>(i)].Id; });
    const int box = at ? n - 1 - *at : -1;
    {
        Guard refill(KeepingPerson);
        lstIre();
        Combo2->setListIndex(box);
    }
    SentakuIdx = KojinIdx = static_cast<qint16>(std::max(box, 0));
    if (at) {
        shownMeibo = *at;
        return at;
    }
    shownMeibo = -1;
    followShownPayslip();
    rangeShown = false;
    Hyouji();
    MsgBox(kept.goneMessage(QStringLiteral("名簿"), QStringLiteral("従業員を選び直してください。")),
           Msg::OKOnly | Msg::Exclamation);
    return std::nullopt;
}
