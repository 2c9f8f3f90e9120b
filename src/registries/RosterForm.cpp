#include "RosterForm.h"

#include "Busy.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SaveAsk.h"
#include "SharedState.h"
#include "RosterOrder.h"
#include "StoreChoice.h"

#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

void RosterForm::buildCommon(const QString& title, QGridLayout*& lists)
{
    setWindowTitle(title);
    Title = new QLabel(title, this);
    QFont big = Title->font();
    big.setPointSize(big.pointSize() + 6);
    big.setBold(true);
    Title->setFont(big);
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
    head->addWidget(Title);
    head->addWidget(Combo1);
    head->addStretch(1);
    top->addLayout(head);
    auto* row = new QHBoxLayout;
    row->addWidget(Command5);
    row->addWidget(cmdname[1]);
    row->addStretch(1);
    top->addLayout(row);
    lists = new QGridLayout;
    lists->addWidget(List1, 0, 0, 5, 1);
    for (int i = 0; i < 4; ++i) lists->addWidget(Command4[static_cast<size_t>(i)], i, 1);
    top->addLayout(lists);

    Combo1->onClick = [this] { Combo1_Click(); };
    List1->onClick = [this] { List1_Click(); };
    for (int i = 1; i <= 3; ++i)
        connect(cmdname[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { cmdname_Click(i); });
    for (int i = 0; i < 4; ++i)
        connect(Command4[static_cast<size_t>(i)], &QPushButton::clicked, this, [this, i] { Command4_Click(i); });
    connect(Command5, &QPushButton::clicked, this, [this] { Command5_Click(); });
    connect(Command6, &QPushButton::clicked, this, [this] { Command6_Click(); });
}

// ---- lifecycle

void RosterForm::Form_Load()
{
    m_loadedStore = -1;
    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        Unload();
        return;
    }
    Combo1->Clear();
    fillStoreBox(Combo1);
    choosePreferredStore(Combo1);
    enableStoreButtons();
}

void RosterForm::Form_Activate()
{
    // The person shown chosen is chosen: the buttons stay armed.
    enableEntryButtons(m_loadedStore >= 0 && List1->ListIndex() >= 0);
    setBusy(false);
}

void RosterForm::Form_QueryUnload(bool& cancel)
{
    kakunin();
    if (KakuninCancel == 1) cancel = true;
}

// ---- procedures

void RosterForm::enableEntryButtons(bool on)
{
    cmdname[1]->setEnabled(on);
    for (auto* b : Command4) b->setEnabled(on);
}

void RosterForm::enableStoreButtons()
{
    const bool loaded = m_loadedStore >= 0;
    Command5->setEnabled(loaded);
    cmdname[2]->setEnabled(loaded);
    cmdname[3]->setEnabled(loaded);
    if (!loaded) cmdname[1]->setEnabled(false);
}

void RosterForm::kakunin()
{
    KakuninCancel = 0;
    if (!changed()) return;
    // A failed save keeps the changes and the store, as Cancel does.
    if (!saveDataOrDrop([this] { return hozon(); })) KakuninCancel = 1;
}

std::vector<ListFileWrite> RosterForm::rosterFiles()
{
    const std::optional<QString> file = m_loadedStore >= 0 ? storeFile(m_loadedStore, rosterFile()) : std::nullopt;
    if (!file) return {};
    return {{*file, [this](const QString& path) { return writeRoster(path); }}};
}

bool RosterForm::hozon()
{
    const std::vector<ListFileWrite> files = rosterFiles();
    if (files.empty()) return false;
    // The save told how it ended; the roster counts as saved once what it
    // wrote stands (saved, or finished by the next start).
    if (!saveWithIdCounters(files).newStands()) return false;
    m_asSaved.keep();
    return true;
}

void RosterForm::afterCardOrDelete()
{
    enableEntryButtons(false);
    G().PersSinki = 0;
    lstIre();
}

// ---- events

void RosterForm::Combo1_Click()
{
    if (ModosiTyu == 1) return;
    kakunin();
    if (KakuninCancel == 1) {
        returnToStore(Combo1, m_loadedStore, ModosiTyu);
        return;
    }
    ModosiTyu = 0;
    const int s = Combo1->ListIndex();
    if (s >= 0 && !storeUsable(s)) {
        // A store whose name cannot be its folder: nothing is read or saved.
        clearRoster();
        m_loadedStore = -1;
        lstIre();
        m_asSaved.keep();
    } else if (s >= 0) {
        selTenpo();
        m_loadedStore = s;
        G().TenpoIdx = m_loadedStore;
        m_asSaved.keep();
    }
    enableEntryButtons(false);
    enableStoreButtons();
}

void RosterForm::List1_Click()
{
    if (List1->ListIndex() < 0 || m_loadedStore < 0) return;
    cmdname[1]->setEnabled(true);
    cmdname[2]->setEnabled(true);
    for (auto* b : Command4) b->setEnabled(true);
    IdouIdx = List1->ListIndex();
}

void RosterForm::cmdname_Click(int Index)
{
    auto& g = G();
    if (m_loadedStore < 0) return;
    const int n = rosterCount();
    switch (Index) {
    case 1: {
        const int k = List1->ListIndex();
        if (k < 0 || k >= n) return;
        if (MsgBox(deleteQuestion(), Msg::OKCancel | Msg::Critical, QStringLiteral("削除")) != Msg::OK) return;
        if (MsgBox(QStringLiteral("本当に削除しますか？"), Msg::OKCancel | Msg::Exclamation, QStringLiteral("再確認")) !=
            Msg::OK)
            return;
        removeEntry(k);
        afterCardOrDelete();
        return;
    }
    case 2:
        if (List1->ListIndex() < 0 && List1->ListCount() > 0) List1->setListIndex(0);
        if (n <= 0) {
            g.PersIdx = 0;
            g.PersSinki = 1;
        } else {
            g.PersSinki = 0;
            g.PersIdx = List1->ListIndex();
        }
        break;
    case 3:
        if (n >= rosterMax()) {
            MsgBox(fullMessage(), Msg::OKOnly | Msg::Exclamation);
            return;
        }
        g.PersIdx = n;
        g.PersSinki = 1;
        break;
    default:
        return;
    }
    if (g.PersSinki == 1 && n >= rosterMax()) {
        MsgBox(fullMessage(), Msg::OKOnly | Msg::Exclamation);
        return;
    }
    setBusy(true);
    const bool opened = openCard();
    setBusy(false);
    if (opened) {
        afterCardOrDelete();
    } else {
        g.PersSinki = 0; // the card refused: nothing was added or changed
    }
}

void RosterForm::Command4_Click(int Index)
{
    const int to = moveEntry(IdouIdx, Index);
    if (to < 0) return; // at its end already: nothing moved
    IdouIdx = to;
    lstIre();
    List1->setListIndex(to);
}

void RosterForm::Command5_Click()
{
    if (m_loadedStore < 0) return;
    (void)hozon(); // a save that failed was told; the list still differs from its file
}

void RosterForm::Command6_Click() { Unload(); }
