// Opening a sales window's store box: the store list is read; a list that
// cannot be read says so and closes the window (false). Otherwise the box
// gets the store names and the preferred store is chosen, whose click loads
// that store.
#pragma once

#include "Controls.h"
#include "Form.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SharedState.h"
#include "StoreChoice.h"

#include <algorithm>

inline bool openStoreBox(Form* form, ComboBox* box)
{
    if (!readStoreList()) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        form->Unload();
        return false;
    }
    box->Clear();
    fillStoreBox(box);
    choosePreferredStore(box);
    return true;
}

// The store list read whatever its state; with no store at all the window
// says so and closes (false).
inline bool storesOrClose(Form* form)
{
    auto& g = G();
    readStoreList();
    if (std::clamp<int>(g.TenpoCount, 0, kTenpoMax) == 0) {
        MsgBox(noStoreMessage(), Msg::OKOnly);
        form->Unload();
        return false;
    }
    return true;
}
