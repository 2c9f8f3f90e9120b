// The store box most windows open with: the names of the store list in
// order, then the preferred store (YusenTenpo) chosen when the list has it,
// else no store. Choosing fires the box's click, which loads the store.
// Works with any box that has AddItem, ListCount and setListIndex.
#pragma once

#include "SharedState.h"

#include <algorithm>

template <class Box>
void fillStoreBox(Box* box)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.TenpoCount, 0, int(g.TenpoName.size()));
    for (int i = 0; i < n; ++i) box->AddItem(g.TenpoName[size_t(i)]);
}

template <class Box>
void choosePreferredStore(Box* box)
{
    const auto& g = G();
    box->setListIndex(-1);
    if (g.YusenTenpo >= 0 && g.YusenTenpo < box->ListCount()) box->setListIndex(g.YusenTenpo);
}
