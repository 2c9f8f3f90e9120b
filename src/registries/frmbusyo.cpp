/*
 * Puts one store's employees into the window that the base form runs. The base calls back here for
 * loading, listing, counting, moving, deleting and writing, so these overrides decide which shared
 * records its buttons act on. Those records live in G(), where the employee card edits them too.
 * The two lists are copies, so a change to the records shows once lstIre has run again.
 */
#include "frmbusyo.h"

#include "Busy.h"
#include "Meibo.h"
#include "RosterFiles.h"
#include "RosterLimits.h"
#include "RosterOrder.h"
#include "StoreOpen.h"
#include "frmpers.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

MeiboRec& rec(int i) { return G().MeiboData[static_cast<size_t>(i)]; }

} // namespace

frmbusyo::frmbusyo(QWidget* parent) : RosterForm(parent)
{
    QGridLayout* lists = nullptr;
    buildCommon(QStringLiteral("従業員登録"), lists);
    List2 = new ListBox(this);
    Label2 = new QLabel(QStringLiteral("現存者一覧"), this);
    Label1 = new QLabel(QStringLiteral("個人情報を表示するには左側の一覧から選んでください"), this);
    Label1->setWordWrap(true);
    lists->addWidget(Label2, 0, 2);
    lists->addWidget(List2, 1, 2, 3, 1);
    lists->addWidget(Label1, 4, 2);
    auto* under = new QVBoxLayout;
    under->addWidget(cmdname[2]);
    under->addWidget(cmdname[3]);
    under->addWidget(Command3);
    lists->addLayout(under, 5, 0);
    lists->addWidget(Command6, 5, 2, Qt::AlignRight | Qt::AlignBottom);
    resize(620, 520);
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_Click(); });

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

// The store has to be loaded into G() before lstIre draws, because the lists are filled from there
// and not from the file.
void frmbusyo::selTenpo()
{
    auto& g = G();
    const int s = Combo1->ListIndex();
    openStore(s, {.roster = true, .workKinds = true, .salary = true, .salaryDefaults = true});
    setWindowTitle(g.TenpoName[static_cast<size_t>(s)] + QStringLiteral("のデータを表示しています"));
    lstIre();
}

// Row k of List1 is roster record k. List2 skips whoever has a Taiten other than 0, so its rows
// are no roster indexes: with three people and the second one gone, List2 row 1 is record 2.
void frmbusyo::lstIre()
{
    const auto& g = G();
    List1->Clear();
    List2->Clear();
    const int n = rosterCount();
    for (int i = 0; i < n; ++i) {
        const MeiboRec& r = g.MeiboData[static_cast<size_t>(i)];
        List1->AddItem(r.TennaiMei);
        if (r.Taiten == 0) List2->AddItem(r.TennaiMei);
    }
}

// A count outside the array is cut to its bounds: -1 reads as 0, and a number above kMeiboMax as
// kMeiboMax.
int frmbusyo::rosterCount() const { return std::clamp(G().MeiboCount, 0, kMeiboMax); }
int frmbusyo::rosterMax() const { return kMeiboMax; }
QString frmbusyo::fullMessage() const { return rosterFullMessage(); }
QString frmbusyo::rosterFile() const { return QStringLiteral("meibo.dat"); }
bool frmbusyo::writeRoster(const QString& path) { return hozonMeibo(path); }

QString frmbusyo::deleteQuestion() const
{
    // The delete takes the person off the roster only: her files stay.
    return QStringLiteral("削除しても、その人の出勤データ、保存した給料明細とシフトはそれぞれのファイルに残りますが、"
                          "名簿から外れるため、給料明細一覧や所得税計算などにはその人が出なくなります。\r"
                          "退店した人は削除せず、個人データの「退店済み」で退店処理をしてください。本当に削除しますか？");
}

void frmbusyo::removeEntry(int k) { G().MeiboCount = removeRosterRecord(rec, rosterCount(), k); }

int frmbusyo::moveEntry(int i, int Index) { return moveRosterRecord(rec, rosterCount(), i, Index, IdouRec); }

bool frmbusyo::openCard()
{
    frmpers card;
    return card.showModal();
}

// ---- events

void frmbusyo::Command3_Click()
{
    if (m_loadedStore < 0) return;
    G().TenpoIdx = Combo1->ListIndex();
    // The inner block ends the overview window's life before the busy state is lifted.
    setBusy(true);
    {
        Meibo overview;
        overview.showModal();
    }
    setBusy(false);
}
