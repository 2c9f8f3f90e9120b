#include "RosterForm.h"

#include "Busy.h"
#include "MsgBox.h"
#include "Paths.h"
#include "RootListFiles.h"
#include "SaveAsk.h"
#include "SharedState.h"
#include "StoreChoice.h"

// ---- lifecycle

void RosterForm::Form_Load()
{
    auto& g = G();
    g.MeiboHenkou = 0;
    m_loadedStore = -1;
    g.FilePath = rootFile(QStringLiteral("misena.dat"));
    if (yomiMisena() != ReadStatus::Ok) {
        MsgBox(QStringLiteral("先に店舗を登録する必要があります。"), Msg::OKOnly);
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
    enableEntryButtons(false);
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
    auto& g = G();
    KakuninCancel = 0;
    if (g.MeiboHenkou != 1) return;
    // A failed save keeps the changes and the store, as Cancel does.
    if (!saveDataOrDrop(g.MeiboHenkou, [this] { return hozon(); })) KakuninCancel = 1;
}

void RosterForm::afterCardOrDelete()
{
    auto& g = G();
    g.MeiboHenkou = 1;
    enableEntryButtons(false);
    g.PersSinki = 0;
    lstIre();
}

// ---- events

void RosterForm::Combo1_Click()
{
    if (ModosiTyu == 1) return;
    kakunin();
    if (KakuninCancel == 1) {
        ModosiTyu = 1;
        Combo1->setListIndex(m_loadedStore);
        ModosiTyu = 0;
        return;
    }
    ModosiTyu = 0;
    const int s = Combo1->ListIndex();
    if (s >= 0 && !storeUsable(s)) {
        // A store whose name cannot be its folder: nothing is read or saved.
        clearRoster();
        m_loadedStore = -1;
        lstIre();
    } else if (s >= 0) {
        selTenpo();
        m_loadedStore = s;
        G().TenpoIdx = m_loadedStore;
    }
    enableEntryButtons(false);
    enableStoreButtons();
}

void RosterForm::Command5_Click()
{
    if (m_loadedStore < 0) return;
    if (hozon()) G().MeiboHenkou = 0;
}

void RosterForm::Command6_Click() { Unload(); }
