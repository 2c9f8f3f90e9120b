#include "frmbusyo2.h"

#include "Busy.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "RosterOrder.h"
#include "StoreChoice.h"
#include "frmpers2.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

KokyakuRec& rec(int i) { return G().KokyakuData[static_cast<size_t>(i)]; }

int customerCount() { return std::clamp(G().KokyakuCount, 0, kKokyakuMax); }

} // namespace

QString customerListFullMessage()
{
    return QStringLiteral("顧客は50001人までしか登録できません。これ以上追加できません。");
}

frmbusyo2::frmbusyo2(QWidget* parent) : RosterForm(parent)
{
    setWindowTitle(QStringLiteral("顧客管理"));
    Label1[0] = new QLabel(QStringLiteral("顧客管理"), this);
    QFont big = Label1[0]->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Label1[0]->setFont(big);
    Combo1 = new ComboBox(this);
    Combo1->setMinimumWidth(220);

    Command5 = new QPushButton(QStringLiteral("名簿の保存"), this);
    Command5->setToolTip(QStringLiteral("名簿の変更や個人データの変更・入力等を保存します"));
    cmdname[1] = new QPushButton(QStringLiteral("削除"), this);
    cmdname[1]->setToolTip(QStringLiteral("リストで選択した人を削除します"));
    cmdname[2] = new QPushButton(QStringLiteral("変更・表示"), this);
    cmdname[2]->setToolTip(QStringLiteral("リストで選んだ人の名前を変更します。"));
    cmdname[3] = new QPushButton(QStringLiteral("新規追加"), this);
    cmdname[3]->setToolTip(QStringLiteral("新しい人を登録します"));

    List1 = new ListBox(this);
    List1->setToolTip(QStringLiteral("この部署に所属する人の一覧です"));

    const std::array<const char*, 4> arrows = {"∧", "∨", "≫", "≪"};
    const std::array<const char*, 4> tips = {"ひとつ上へ移動します", "ひとつ下へ移動します", "一番上へ移動します",
                                             "一番下へ移動します"};
    for (size_t i = 0; i < 4; ++i) {
        Command4[i] = i < 2 ? new QPushButton(QString::fromUtf8(arrows[i]), this)
                            : new TurnedCaptionButton(QString::fromUtf8(arrows[i]), this);
        Command4[i]->setToolTip(QString::fromUtf8(tips[i]));
    }

    // No overview of the customers exists: the button stays hidden.
    Command3 = new QPushButton(QStringLiteral("名簿の一覧"), this);
    Command3->hide();
    Command6 = new QPushButton(QStringLiteral("メイン画面に戻る"), this);

    auto* top = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    head->addWidget(Label1[0]);
    head->addWidget(Combo1);
    head->addStretch(1);
    top->addLayout(head);
    auto* row = new QHBoxLayout;
    row->addWidget(Command5);
    row->addWidget(cmdname[1]);
    row->addStretch(1);
    top->addLayout(row);

    auto* lists = new QGridLayout;
    lists->addWidget(List1, 0, 0, 5, 1);
    for (int i = 0; i < 4; ++i) lists->addWidget(Command4[static_cast<size_t>(i)], i, 1);
    auto* under = new QVBoxLayout;
    under->addWidget(cmdname[2]);
    under->addWidget(cmdname[3]);
    under->addWidget(Command6);
    lists->addLayout(under, 5, 0);
    top->addLayout(lists);
    resize(380, 520);

    Combo1->onClick = [this] { Combo1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    for (int i = 1; i <= 3; ++i)
        connect(cmdname[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(Command4[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    enableEntryButtons(false);
    enableStoreButtons();
}

frmbusyo2::~frmbusyo2() = default;

// ---- procedures

void frmbusyo2::clearRoster() { clearKokyaku(); }

void frmbusyo2::selTenpo()
{
    auto& g = G();
    const int s = Combo1->ListIndex();
    g.FilePath = storeFile(s, QStringLiteral("meibok.dat"));
    if (yomiMeibok() != ReadStatus::Ok) clearKokyaku();
    setWindowTitle(g.TenpoName[static_cast<size_t>(s)] + QStringLiteral("のデータを表示しています"));
    lstIre();
}

void frmbusyo2::lstIre()
{
    const auto& g = G();
    List1->Clear();
    const int n = customerCount();
    for (int i = 0; i < n; ++i) List1->AddItem(g.KokyakuData[static_cast<size_t>(i)].Simei);
}

bool frmbusyo2::hozon()
{
    auto& g = G();
    if (m_loadedStore < 0 || !storeUsable(m_loadedStore)) return false;
    g.FilePath = storeFile(m_loadedStore, QStringLiteral("meibok.dat"));
    if (!hozonMeibok()) return false;
    g.FilePath = rootFile(QStringLiteral("ttid.dat"));
    return hozonTtid();
}

// ---- events

void frmbusyo2::List1_Click()
{
    if (List1->ListIndex() < 0 || m_loadedStore < 0) return;
    cmdname[1]->setEnabled(true);
    cmdname[2]->setEnabled(true);
    for (auto* b : Command4) b->setEnabled(true);
    IdouIdx = List1->ListIndex();
}

void frmbusyo2::cmdname_Click(int Index)
{
    auto& g = G();
    if (m_loadedStore < 0) return;
    switch (Index) {
    case 1: {
        const int k = List1->ListIndex();
        const int n = customerCount();
        if (k < 0 || k >= n) return;
        if (MsgBox(QStringLiteral("削除するとその人の来店データもすべて削除されます。本当に削除しますか？"),
                   Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) != Msg::OK)
            return;
        if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation, QStringLiteral("再確認")) !=
            Msg::OK)
            return;
        g.KokyakuCount = removeRosterRecord(rec, n, k);
        afterCardOrDelete();
        return;
    }
    case 2:
        if (List1->ListIndex() < 0 && List1->ListCount() > 0) List1->setListIndex(0);
        if (g.KokyakuCount <= 0) {
            g.PersIdx = 0;
            g.PersSinki = 1;
        } else {
            g.PersSinki = 0;
            g.PersIdx = List1->ListIndex();
        }
        if (g.PersSinki == 1 && customerCount() >= kKokyakuMax) {
            MsgBox(customerListFullMessage(), Msg::OKOnly | Msg::Exclamation);
            return;
        }
        openCard();
        return;
    case 3:
        if (customerCount() >= kKokyakuMax) {
            MsgBox(customerListFullMessage(), Msg::OKOnly | Msg::Exclamation);
            return;
        }
        g.PersIdx = g.KokyakuCount;
        g.PersSinki = 1;
        openCard();
        return;
    default:
        return;
    }
}

void frmbusyo2::openCard()
{
    G().PersCaller = 0;
    setBusy(true);
    {
        frmpers2 card;
        card.showModal();
    }
    setBusy(false);
    afterCardOrDelete();
}

void frmbusyo2::Command4_Click(int Index)
{
    auto& g = G();
    g.MeiboHenkou = 1;
    const int n = customerCount();
    const int i = static_cast<int>(IdouIdx);
    const int to = moveRosterRecord(rec, n, i, Index, IdouRec);
    if (to < 0) return;
    IdouIdx = to;
    lstIre();
    List1->setListIndex(to);
}

