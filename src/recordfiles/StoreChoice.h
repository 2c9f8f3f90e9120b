// The store box the windows open with: the store list read from its file,
// the names of the list in order (a store the rule for a store's name
// refuses listed but never offered), then the preferred store (YusenTenpo)
// chosen when the list has it, else no store: no window falls back to
// another store. The main menu keeps its preferred store on a store the
// rule takes (firstUsableStore when the data is opened; frmMain.h).
// Choosing fires the box's click, which loads the store; a
// store change the window's save question cancelled puts the box back on
// the store loaded, its click meanwhile doing nothing.
// Works with any box that has AddItem, setItemOffered, ListCount and
// setListIndex.
#pragma once

#include "Paths.h"
#include "RootListFiles.h"
#include "SharedState.h"

#include <QString>
#include <algorithm>

// What a window that needs a store says when there is none.
inline QString noStoreMessage() { return QStringLiteral("先に店舗を登録する必要があります。"); }
// What an act that needs the store of a store box says when none is chosen
// there: the one text of it, for every window (`where`: the window whose
// store box it is, when it is another than the one the clerk is in).
inline QString noStoreChosenMessage(const QString& where = QString())
{
    return (where.isEmpty() ? QString() : where + QStringLiteral("で")) + QStringLiteral("店舗を選択してください。");
}

// Reads the store list (misena.dat of the data root); false when the file
// cannot be read.
inline bool readStoreList()
{
    return yomiMisena(rootFile(QStringLiteral("misena.dat"))) == ReadStatus::Ok;
}

// The store the windows open on when the data is opened: the first of the
// store list whose name can be its folder (storeUsable), -1 when none can.
// Every store of the list the rule refuses is told here (storeUsable: once
// per data root and name), so the clerk hears of it before any window
// opens, and the store register lists it for its rename.
inline int firstUsableStore()
{
    const auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    int first = -1;
    for (int i = 0; i < n; ++i)
        if (storeUsable(i) && first < 0) first = i;
    return first;
}

// Fills the box with the names of the store list, in order. A store whose
// name cannot be its folder is listed but not offered (setItemOffered: its
// reason, storeRefusedMessage, shown over it): no window loads it, and the
// store register alone, which lists every store, renames it.
template <class Box>
void fillStoreBox(Box* box)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    for (int i = 0; i < n; ++i) {
        const QString& name = g.TenpoName[size_t(i)];
        box->AddItem(name);
        if (!storeUsable(i)) box->setItemOffered(i, false, storeRefusedMessage(name));
    }
}

template <class Box>
void choosePreferredStore(Box* box)
{
    const auto& g = G();
    box->setListIndex(-1);
    if (g.YusenTenpo >= 0 && g.YusenTenpo < box->ListCount()) box->setListIndex(g.YusenTenpo);
}

// Puts the box back on `store` (-1: none) while `restoring` is true, which
// the box's click handler checks first.
template <class Box, class Flag>
void returnToStore(Box* box, int store, Flag& restoring)
{
    restoring = true;
    box->setListIndex(store);
    restoring = false;
}
