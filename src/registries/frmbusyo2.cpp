/*
 * Puts one store's customers into the window that the base form runs, by answering its calls for
 * loading, listing, moving, deleting and writing. The records stay in G() and the list is a copy
 * of their names, so lstIre has to follow a load. Row k of the list is customer record k.
 */
#include "frmbusyo2.h"

#include "Paths.h"
#include "RosterFiles.h"
#include "RosterOrder.h"
#include "frmpers2.h"

#include <QGridLayout>
#include <QVBoxLayout>
#include <algorithm>

namespace {

KokyakuRec& rec(int i) { return G().KokyakuData[static_cast<size_t>(i)]; }

} // namespace

QString customerListFullMessage()
{
    return QStringLiteral("顧客は%1人までしか登録できません。これ以上追加できません。").arg(kKokyakuMax);
}

frmbusyo2::frmbusyo2(QWidget* parent) : RosterForm(parent)
{
    QGridLayout* lists = nullptr;
    buildCommon(QStringLiteral("顧客管理"), lists);
    // No overview of the customers exists: the button stays hidden.
    Command3->hide();
    auto* under = new QVBoxLayout;
    under->addWidget(cmdname[2]);
    under->addWidget(cmdname[3]);
    under->addWidget(Command6);
    lists->addLayout(under, 5, 0);
    resize(380, 520);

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
    // With no usable path, or a read that ends in anything but Ok, the customers are cleared.
    // Otherwise the people of the store shown before would stay under the new store's title.
    const std::optional<QString> path = storeFile(s, QStringLiteral("meibok.dat"));
    if (!path || yomiMeibok(*path) != ReadStatus::Ok) clearKokyaku();
    setWindowTitle(g.TenpoName[static_cast<size_t>(s)] + QStringLiteral("のデータを表示しています"));
    lstIre();
}

void frmbusyo2::lstIre()
{
    const auto& g = G();
    List1->Clear();
    const int n = rosterCount();
    for (int i = 0; i < n; ++i) List1->AddItem(g.KokyakuData[static_cast<size_t>(i)].Simei);
}

int frmbusyo2::rosterCount() const { return std::clamp(G().KokyakuCount, 0, kKokyakuMax); }
int frmbusyo2::rosterMax() const { return kKokyakuMax; }
QString frmbusyo2::fullMessage() const { return customerListFullMessage(); }
QString frmbusyo2::rosterFile() const { return QStringLiteral("meibok.dat"); }
bool frmbusyo2::writeRoster(const QString& path) { return hozonMeibok(path); }

QString frmbusyo2::deleteQuestion() const
{
    return QStringLiteral("削除するとその人の来店データもすべて削除されます。本当に削除しますか？");
}

// The helper returns the count after the removal. Storing it is what shortens the list, as
// rosterCount reads it from there.
void frmbusyo2::removeEntry(int k) { G().KokyakuCount = removeRosterRecord(rec, rosterCount(), k); }

int frmbusyo2::moveEntry(int i, int Index) { return moveRosterRecord(rec, rosterCount(), i, Index, IdouRec); }

bool frmbusyo2::openCard()
{
    // Set before the card is built, so that the card finds the caller's number when it loads.
    G().PersCaller = 0;
    frmpers2 card;
    return card.showModal();
}
