#include "frmKG.h"

#include "Busy.h"
#include "CommonDialog.h"
#include "JournalList.h"
#include "JournalListForm.h"
#include "Months.h"
#include "OwnMonthRead.h"
#include "JournalNames.h"
#include "JournalTax.h"
#include "JournalTotals.h"
#include "MonthFiles.h"
#include "SpinBar.h"
#include "MsgBox.h"
#include "NothingToOutput.h"
#include "Paths.h"
#include "Printer.h"
#include "RecordCodec.h"
#include "Runtime.h"
#include "SharedRoutines.h"
#include "WorkPeriod.h"

#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>
#include <optional>
#include <tuple>

namespace {

// Asked when another month or account is chosen and the balances of the
// pair shown could not be stored.
const QString kLeaveQuestion = QStringLiteral("残高を保存せずに表示を切り替えますか？");

} // namespace

frmKG::frmKG(QWidget* parent) : Form(parent)
{
    setWindowTitle(QStringLiteral("月間支出一覧"));
    for (int i : {0, 2, 3, 4}) {
        Combo1[size_t(i)] = new ComboBox(this);
        Combo1[size_t(i)]->setMinimumWidth(130);
    }
    Text1 = new TextBox(this);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setFixedWidth(120);
    Text1->setFitText(true);
    Text1->setNumberField(kZanField); // whole yen, as the box shows a balance
    Check1 = new CheckBox(QStringLiteral("売掛金をはずす"), this);
    Check2 = new CheckBox(QStringLiteral("買掛金をはずす"), this);
    MonthLabel = new QLabel(this);
    Command1 = new QPushButton(QStringLiteral("前の月"), this);
    Command2 = new QPushButton(QStringLiteral("次の月"), this);
    Command3 = new QPushButton(QStringLiteral("戻る"), this);
    Command5 = new QPushButton(QStringLiteral("印刷"), this);
    Grid1 = new FlexGrid(this);
    Grid2 = new FlexGrid(this);
    Grid2->setFixedHeight(60);
    Grid2->setDisplayOnly(true); // the totals line: no stop
    for (FlexGrid* g : {Grid1, Grid2}) g->setAutoFit(true);

    auto* top = new QGridLayout;
    const char* labels[4] = {"表示会計", "勘定科目", "補助科目", "種別"};
    const int order[4] = {0, 2, 3, 4};
    for (int i = 0; i < 4; ++i) {
        top->addWidget(new QLabel(QString::fromUtf8(labels[i]), this), 0, i);
        top->addWidget(Combo1[size_t(order[i])], 1, i);
    }
    top->setColumnStretch(4, 1);
    top->addWidget(MonthLabel, 0, 4, Qt::AlignRight);
    top->addWidget(Command1, 0, 5);
    top->addWidget(Command2, 0, 6);
    top->addWidget(new QLabel(QStringLiteral("先月残高"), this), 1, 5, Qt::AlignRight);
    top->addWidget(Text1, 1, 6);
    top->addWidget(Check1, 0, 7);
    top->addWidget(Check2, 1, 7);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Command5);
    bottom->addWidget(Command3);
    auto* all = new QVBoxLayout(this);
    all->addLayout(top);
    all->addWidget(Grid1, 1);
    all->addWidget(Grid2);
    all->addLayout(bottom);
    resize(1000, 660);

    bindArray(Combo1, &ComboBox::onClick, [this](int i) { Combo1_Click(i); });
    Check1->onClick = [this] { Check1_Click(); };
    Check2->onClick = [this] { Check2_Click(); };
    Text1->onChange = [this] { Text1_Change(); };
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
}

QString frmKG::storeName() const { return journalStoreName(); }

void frmKG::Form_Load()
{
    if (!journalStoreChosen()) {
        Unload();
        return;
    }
    auto& g = G();
    FilterIdx.fill(0);
    FilterTy.clear();
    UrikakeHazusu = KaikakeHazusu = 0;
    YomikomiChu = 1;
    ZenPath.reset();
    HyoujiPath.reset();
    for (ComboBox* c : Combo1)
        if (c) c->Clear();
    Combo1[2]->AddItem(QStringLiteral("全て"));
    Combo1[4]->AddItem(QStringLiteral("全て"));
    for (const char* k : {"支払い", "入金", "銀行から出金", "銀行へ入金"}) Combo1[4]->AddItem(QString::fromUtf8(k));
    KaikeiKind = {2, 2};
    KaikeiId = {0, 1};
    Combo1[0]->AddItem(storeName());
    Combo1[0]->AddItem(QStringLiteral("本部"));
    for (int i = 0; i < std::clamp<int>(g.KouzaCount, 0, int(g.KouzaName.size())); ++i) {
        Combo1[0]->AddItem(g.KouzaName[size_t(i)]);
        KaikeiKind.push_back(4);
        KaikeiId.push_back(i);
    }
    for (int i = 0; i < std::clamp<int>(g.TekiyouCount, 0, int(g.TekiyouName.size())); ++i)
        Combo1[2]->AddItem(g.TekiyouName[size_t(i)]);
    const QDate today = QDate::currentDate();
    showMonth(today.year(), today.month());
    for (int i : {0, 2, 4}) Combo1[size_t(i)]->setListIndex(0);
    YomikomiChu = 0;
    loadPair();
    preHyouji();
}

void frmKG::Form_Activate() { setBusy(false); }

void frmKG::Form_QueryUnload(bool& cancel)
{
    if (!leavePair(QStringLiteral("残高を保存せずに閉じますか？"))) cancel = true;
}

void frmKG::showMonth(int y, int m)
{
    setMonth(y, m);
    MonthLabel->setText(yearMonthCaption(HyoujiYear, HyoujiMonth));
}

CashBookFilter frmKG::currentFilter() const
{
    const auto& g = G();
    CashBookFilter f = account(FilterIdx[0]).wholeListing();
    f.kind = FilterIdx[4];
    const int item = FilterIdx[2];
    if (item > 0 && item <= std::min<int>(g.TekiyouCount, int(g.TekiyouId.size()))) {
        f.kamokuId = g.TekiyouId[size_t(item - 1)];
        const int sub = FilterIdx[3];
        if (sub > 0 && sub <= int(FilterTy.size())) f.hojoId = g.TyId[size_t(FilterTy[size_t(sub - 1)])];
    }
    f.withoutUrikake = UrikakeHazusu == 1;
    f.withoutKaikake = KaikakeHazusu == 1;
    return f;
}

// ---- balances

CashBookAccount frmKG::account(int pos) const
{
    const auto& g = G();
    CashBookAccount a;
    if (KaikeiKind.empty()) return a;
    const size_t p = size_t(std::clamp<int>(pos, 0, int(KaikeiKind.size()) - 1));
    a.kind = KaikeiKind[p];
    if (a.kind == 4) {
        a.bankPos = KaikeiId[p];
        a.id = a.bankPos >= 0 && a.bankPos < int(g.KouzaId.size()) ? g.KouzaId[size_t(a.bankPos)] : 0;
    } else {
        a.id = KaikeiId[p];
    }
    return a;
}

namespace {

// A copy of the shared balance table (ZanCount, ZanKind, ZanId, ZanGaku).
struct ZanTable {
    qint16 count = 0;
    Arr<qint32, kZanMax - 1> kind{}, id{};
    Arr<double, kZanMax - 1> gaku{};
    static ZanTable shared()
    {
        const auto& g = G();
        return {g.ZanCount, g.ZanKind, g.ZanId, g.ZanGaku};
    }
    void toShared() const
    {
        auto& g = G();
        g.ZanCount = count;
        g.ZanKind = kind;
        g.ZanId = id;
        g.ZanGaku = gaku;
    }
};

// A leave that stored nothing: every file as before.
SaveOutcome nothingStored() { return SaveOutcome(SaveOutcome::End::NotSaved); }

// The balance file of a month, read afresh, with the account's row set to
// `balance`: the table to write back, and whether that writes anything but
// what the file holds (the one comparison: the bytes its writer makes, as
// read and as set). None when the file cannot be read (its read told the
// clerk) or is full (told here).
struct BalanceTable {
    ZanTable table;
    bool differs = false;
};
std::optional<BalanceTable> balanceTable(int year, int month, const QString& path, const CashBookAccount& a,
                                         double balance)
{
    auto& g = G();
    // The file is read afresh (the second name when only that exists), so
    // the rows of the other accounts stay. An unreadable file was told by
    // its read, which says it is not saved over.
    const ReadStatus st =
        readMonthFile(yomiVdat, storeFolder(g.TenpoIdx), QString(), year, month, QStringLiteral("v.dat"));
    g.YomiErr = 0;
    if (st == ReadStatus::Unreadable) {
        clearVdat();
        return std::nullopt;
    }
    // A damaged month was kept aside when it was read; its save asks first
    // (what the file held is then only in the kept copy).
    if (st != ReadStatus::Ok) clearVdat();
    const auto bytes = [&path] { return recordBytesOf([&path] { return hozonVdat(path); }); };
    const std::vector<QByteArray> asRead = bytes();
    if (!setAccountZan(a, balance)) {
        MsgBox(QStringLiteral("残高ファイル ") + path +
                   QStringLiteral(" は801行で一杯のため、この会計の残高を書き込めません。どちらの月の残高ファイルもそのままです。"),
               Msg::OKOnly | Msg::Exclamation);
        return std::nullopt;
    }
    // A file that is not whole is written whatever it would hold.
    return BalanceTable{ZanTable::shared(), st != ReadStatus::Ok || bytes() != asRead};
}

} // namespace

std::optional<SaveOutcome> frmKG::storeLeaving()
{
    if (!ZenPath || !HyoujiPath) return std::nullopt;
    const CashBookAccount a = account(ZanKaikei);
    // Both months' balances are made ready before anything is written: a
    // file that cannot take its row stores neither.
    const std::optional<BalanceTable> zen =
        balanceTable(m_pairZen.first, m_pairZen.second, *ZenPath, a, Kurikosi);
    if (!zen) return nothingStored();
    const std::optional<BalanceTable> shown =
        balanceTable(m_pairShown.first, m_pairShown.second, *HyoujiPath, a, GetumatuZan);
    if (!shown) return nothingStored();
    // Both files hold these balances already: nothing is written.
    if (!zen->differs && !shown->differs) return std::nullopt;
    // One save: both files or neither, across a crash too. The save tells
    // how it ended.
    return saveTogether([&] {
        zen->table.toShared();
        if (zen->differs && !hozonVdat(*ZenPath)) return false;
        shown->table.toShared();
        return !shown->differs || hozonVdat(*HyoujiPath);
    });
}

bool frmKG::leavePair(const QString& question)
{
    const std::optional<SaveOutcome> out = storeLeaving();
    // Stored, or left to the next start (which the save told): the clerk
    // goes on. Every file as before: he chooses, the pair shown meanwhile.
    if (!out || !out->oldStands()) return true;
    return MsgBox(question, Msg::YesNo | Msg::Exclamation | Msg::DefaultButton2) == Msg::Yes;
}

void frmKG::loadPair()
{
    auto& g = G();
    const StoreFolder folder = storeFolder(g.TenpoIdx);
    HyoujiPath = monthFile(folder, QString(), HyoujiYear, HyoujiMonth, QStringLiteral("v.dat"));
    ZenPath = monthFile(folder, QString(), ZenYear, ZenMonth, QStringLiteral("v.dat"));
    m_pairShown = {HyoujiYear, HyoujiMonth};
    m_pairZen = {ZenYear, ZenMonth};
    if (readMonthFile(yomiVdat, folder, QString(), ZenYear, ZenMonth, QStringLiteral("v.dat")) != ReadStatus::Ok)
        clearVdat();
    g.YomiErr = 0;
    const CashBookAccount a = account(FilterIdx[0]);
    const int r = findAccountZan(a);
    // The balance as stored is the opening balance (a fraction an earlier
    // file holds stays as it is, to be stored back unchanged); the box shows
    // it in whole yen, as the rows count it. The caller lists the pair.
    if (r >= 0) {
        Kurikosi = g.ZanGaku[size_t(r)];
    } else {
        // No balance stored for the month before: the one carried forward.
        Kurikosi = cashBookCarriedBalance(g.TenpoIdx, a, g.SimeBi[1], ZenYear, ZenMonth);
    }
    const QString text = r < 0 && Kurikosi == 0 ? QStringLiteral("0") : Format(Kurikosi, QStringLiteral("######"));
    ++m_showingBalance;
    Text1->setText(text);
    --m_showingBalance;
    ZanKaikei = FilterIdx[0];
}

// ---- listing

void frmKG::Hyouji()
{
    static const char* heads[10] = {"日付", "入金額", "入金額計", "出金額", "出金額計",
                                    "差し引き額", "勘定相手", "勘定科目", "補助科目", "備考"};
    Grid1->setRedraw(false);
    Grid1->setRows(1);
    Grid1->setCols(10);
    Grid1->setFixedRows(1);
    Grid1->setFixedCols(0);
    for (int c = 0; c < 10; ++c) {
        Grid1->setColWidth(c, c == 0 ? 1000 : 1450);
        Grid1->setColAlignment(c, c <= 5 ? FlexAlign::RightCenter : FlexAlign::LeftCenter);
        Grid1->setTextMatrix(0, c, QString::fromUtf8(heads[c]));
    }
    Grid1->setRedraw(true);
    Grid2->setRedraw(false);
    Grid2->setRows(2);
    Grid2->setCols(9);
    Grid2->setFixedRows(1);
    Grid2->setFixedCols(0);
    for (int c = 0; c < 9; ++c) {
        Grid2->setColWidth(c, c == 0 ? 1000 : 1500);
        if (c <= 5) Grid2->setColAlignment(c, FlexAlign::RightCenter);
    }
    Grid2->setTextMatrix(0, 2, QStringLiteral("入金額計"));
    Grid2->setTextMatrix(0, 4, QStringLiteral("出金額計"));
    Grid2->setTextMatrix(0, 5, QStringLiteral("差し引き額"));
    Grid2->setRedraw(true);
}

void frmKG::hyouji2()
{
    const auto& g = G();
    Grid1->setVisible(false);
    CashBookBuilder b(currentFilter(), storeName(), Kurikosi);
    CashBookBuilder whole(account(FilterIdx[0]).wholeListing(), storeName(), Kurikosi);
    auto buffer = std::make_unique<SiwakeMonth>();
    int bufY = -1, bufM = -1;
    for (const PeriodDay& d : workPeriodDays(g.SimeBi[1], HyoujiYear, HyoujiMonth)) {
        if (d.year != bufY || d.month != bufM) {
            readJournalMonth(g.TenpoIdx, d.year, d.month, *buffer);
            bufY = d.year;
            bufM = d.month;
        }
        b.addDay((*buffer)[size_t(d.day)], d.month, d.day);
        whole.addDay((*buffer)[size_t(d.day)], d.month, d.day);
    }
    NyukinKei = b.NyukinKei;
    SyukinKei = b.SyukinKei;
    // The balance stored for the month is that of the account's whole
    // listing, whatever the filters shown.
    GetumatuZan = whole.GetumatuZan();
    PriData = b.rows;
    Grid1->setRedraw(false);
    Grid1->setRows(1 + int(PriData.size()));
    for (size_t i = 0; i < PriData.size(); ++i)
        for (int c = 0; c < 10; ++c) Grid1->setTextMatrix(int(i) + 1, c, PriData[i][size_t(c)]);
    Grid1->setRedraw(true);
    Grid1->setVisible(true);
}

void frmKG::preHyouji()
{
    Hyouji();
    hyouji2();
    Grid2->setTextMatrix(1, 2, journalMoney(NyukinKei));
    Grid2->setTextMatrix(1, 4, journalMoney(SyukinKei));
    Grid2->setTextMatrix(1, 5, journalMoney(NyukinKei - SyukinKei));
}

// ---- events

void frmKG::Combo1_Click(int Index)
{
    if (m_comboGuard) return;
    const qint16 before = FilterIdx[size_t(Index)];
    FilterIdx[size_t(Index)] = qint16(std::max(0, Combo1[size_t(Index)]->ListIndex()));
    if (Index == 2) {
        FilterIdx[3] = 0;
        if (fillSubAccountList(Combo1[3], FilterTy, FilterIdx[2])) {
            ++m_inSubReset;
            Combo1[3]->setListIndex(0);
            --m_inSubReset;
        }
    }
    if (YomikomiChu == 1 || m_inSubReset > 0) return;
    if (Index == 0) {
        if (!leavePair(kLeaveQuestion)) {
            // The pair stays shown: its balances were not stored.
            FilterIdx[0] = before;
            ++m_comboGuard;
            Combo1[0]->setListIndex(before);
            --m_comboGuard;
            return;
        }
        loadPair();
    }
    preHyouji();
}

void frmKG::Check1_Click()
{
    UrikakeHazusu = qint16(Check1->Value());
    preHyouji();
}

void frmKG::Check2_Click()
{
    KaikakeHazusu = qint16(Check2->Value());
    preHyouji();
}

void frmKG::stepMonth(int delta)
{
    const auto [y, m] = steppedMonth(HyoujiYear, HyoujiMonth, delta);
    if (y == HyoujiYear && m == HyoujiMonth) return; // the years end here: nothing moves, nothing is written
    if (!leavePair(kLeaveQuestion)) return;
    showMonth(y, m);
    loadPair();
    preHyouji();
}

void frmKG::Command1_Click() { stepMonth(-1); }
void frmKG::Command2_Click() { stepMonth(1); }
void frmKG::Command3_Click() { Unload(); }

void frmKG::Text1_Change()
{
    // The balance loaded is shown, not read back from the box.
    if (m_showingBalance > 0) return;
    // A balance beyond what the month file keeps, a fraction (the box shows
    // whole yen) or no number is refused (TextBox::takeNumber): the box gets
    // its balance back.
    const std::optional<double> v = Text1->takeNumber();
    if (!v) return;
    Kurikosi = *v;
    Hyouji();
    hyouji2();
    // The totals line keeps its figures: they do not depend on the balance.
    Grid2->setTextMatrix(1, 2, journalMoney(NyukinKei));
    Grid2->setTextMatrix(1, 4, journalMoney(SyukinKei));
    Grid2->setTextMatrix(1, 5, journalMoney(NyukinKei - SyukinKei));
}

void frmKG::Command5_Click()
{
    // A month with a balance carried in and no movement yet prints its page:
    // the balance is the month's record.
    const bool something = !PriData.empty() || journalShownYen(Kurikosi) != 0;
    if (!somethingToOutput(something, {QStringLiteral("この条件に合う入出金も先月残高もない"), QStringLiteral("印刷"),
                                       QStringLiteral("出納帳"), QString()}))
        return;
    std::shared_ptr<Printer> p = showPrinterDialog(this, PrintOrientation::Landscape);
    if (!p) return;
    CashBookPrintJob job;
    job.title = yearMonthCaption(HyoujiYear, HyoujiMonth) + QStringLiteral("　種別") +
                Combo1[4]->Text() + QStringLiteral("；") + Combo1[0]->Text() + Combo1[2]->Text() +
                QStringLiteral("の") + Combo1[3]->Text();
    job.rows = PriData;
    job.nyukin = NyukinKei;
    job.syukin = SyukinKei;
    job.kurikosi = Kurikosi;
    runPrint(*p, [&](Printer& pr) { printCashBook(pr, job); });
}
