#include "frmbusyo.h"

#include "Busy.h"
#include "MsgBox.h"
#include "SaveAsk.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "RosterFiles.h"
#include "RosterOrder.h"
#include "RosterLimits.h"
#include "StoreChoice.h"
#include "StoreOpen.h"
#include "Meibo.h"
#include "frmpers.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

namespace {

MeiboRec& rec(int i) { return G().MeiboData[static_cast<size_t>(i)]; }

} // namespace

frmbusyo::frmbusyo(QWidget* parent) : RosterForm(parent)
{
    setWindowTitle(QStringLiteral("従業員登録"));
    Label1[0] = new QLabel(QStringLiteral("従業員登録"), this);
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
    List2 = new ListBox(this);
    Label2 = new QLabel(QStringLiteral("現存者一覧"), this);
    Label1[1] = new QLabel(QStringLiteral("個人情報を表示するには左側の一覧から選んでください"), this);
    Label1[1]->setWordWrap(true);

    const std::array<const char*, 4> arrows = {"∧", "∨", "≫", "≪"};
    const std::array<const char*, 4> tips = {"ひとつ上へ移動します", "ひとつ下へ移動します", "一番上へ移動します",
                                             "一番下へ移動します"};
    for (size_t i = 0; i < 4; ++i) {
        // "≫" and "≪" are drawn turned a quarter turn, as double arrows
        // pointing up and down.
        Command4[i] = i < 2 ? new QPushButton(QString::fromUtf8(arrows[i]), this)
                            : new TurnedCaptionButton(QString::fromUtf8(arrows[i]), this);
        Command4[i]->setToolTip(QString::fromUtf8(tips[i]));
    }

    Command3 = new QPushButton(QStringLiteral("名簿の一覧"), this);
    Command3->setToolTip(QStringLiteral("個人データで登録した内容を一覧できます"));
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
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(List2, 1, 2, 3, 1);
    lists->addWidget(Label1[1], 4, 2);
    auto* under = new QVBoxLayout;
    under->addWidget(cmdname[2]);
    under->addWidget(cmdname[3]);
    under->addWidget(Command3);
    lists->addLayout(under, 5, 0);
    lists->addWidget(Command6, 5, 2, Qt::AlignRight | Qt::AlignBottom);
    top->addLayout(lists);
    resize(620, 520);

    Combo1->onClick = [this] { Combo1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    for (int i = 1; i <= 3; ++i)
        connect(cmdname[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(Command4[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });

    enableEntryButtons(false);
    enableStoreButtons();
}

frmbusyo::~frmbusyo() = default;

// ---- procedures

void frmbusyo::enableStoreButtons()
{
    RosterForm::enableStoreButtons();
    Command3->setEnabled(m_loadedStore >= 0);
}

void frmbusyo::clearRoster() { clearMeibo(); }

void frmbusyo::selTenpo()
{
    auto& g = G();
    const int s = Combo1->ListIndex();
    openStore(s, {.roster = true, .workKinds = true, .salary = true, .salaryDefaults = true});
    setWindowTitle(g.TenpoName[static_cast<size_t>(s)] + QStringLiteral("のデータを表示しています"));
    lstIre();
}

void frmbusyo::lstIre()
{
    const auto& g = G();
    List1->Clear();
    List2->Clear();
    const int n = std::clamp(g.MeiboCount, 0, kMeiboMax);
    for (int i = 0; i < n; ++i) {
        const MeiboRec& r = g.MeiboData[static_cast<size_t>(i)];
        List1->AddItem(r.TennaiMei);
        if (r.Taiten == 0) List2->AddItem(r.TennaiMei);
    }
}

bool frmbusyo::hozon()
{
    auto& g = G();
    if (m_loadedStore < 0) return false;
    g.FilePath = storeFile(m_loadedStore, QStringLiteral("meibo.dat"));
    if (!hozonMeibo()) return false;
    g.FilePath = rootFile(QStringLiteral("ttid.dat"));
    return hozonTtid();
}

// ---- events

void frmbusyo::List1_Click()
{
    if (List1->ListIndex() < 0 || m_loadedStore < 0) return;
    cmdname[1]->setEnabled(true);
    cmdname[2]->setEnabled(true);
    for (auto* b : Command4) b->setEnabled(true);
    IdouIdx = List1->ListIndex();
}

void frmbusyo::cmdname_Click(int Index)
{
    auto& g = G();
    if (m_loadedStore < 0) return;
    switch (Index) {
    case 1: {
        const int k = List1->ListIndex();
        const int n = std::clamp(g.MeiboCount, 0, kMeiboMax);
        if (k < 0 || k >= n) return;
        if (MsgBox(QStringLiteral("削除するとその人の出勤データもすべて削除されます。退店した場合は個人データで退店処理が"
                                  "できます。本当に削除しますか？"),
                   Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) != Msg::OK)
            return;
        if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation, QStringLiteral("再確認")) !=
            Msg::OK)
            return;
        g.MeiboCount = removeRosterRecord(rec, n, k);
        afterCardOrDelete();
        return;
    }
    case 2:
        if (List1->ListIndex() < 0 && List1->ListCount() > 0) List1->setListIndex(0);
        if (g.MeiboCount <= 0) {
            g.PersIdx = 0;
            g.PersSinki = 1;
        } else {
            g.PersSinki = 0;
            g.PersIdx = List1->ListIndex();
        }
        openCard();
        return;
    case 3:
        if (g.MeiboCount >= kMeiboMax) {
            MsgBox(rosterFullMessage(), Msg::OKOnly | Msg::Exclamation);
            return;
        }
        g.PersIdx = g.MeiboCount;
        g.PersSinki = 1;
        openCard();
        return;
    default:
        return;
    }
}

void frmbusyo::openCard()
{
    setBusy(true);
    {
        frmpers card;
        card.showModal();
    }
    setBusy(false);
    afterCardOrDelete();
}

void frmbusyo::Command4_Click(int Index)
{
    auto& g = G();
    g.MeiboHenkou = 1;
    const int n = std::clamp(g.MeiboCount, 0, kMeiboMax);
    const int i = IdouIdx;
    const int to = moveRosterRecord(rec, n, i, Index, IdouRec);
    if (to < 0) return;
    IdouIdx = to;
    lstIre();
    List1->setListIndex(to);
}

void frmbusyo::Command3_Click()
{
    if (m_loadedStore < 0) return;
    G().TenpoIdx = Combo1->ListIndex();
    setBusy(true);
    {
        Meibo overview;
        overview.showModal();
    }
    setBusy(false);
}

