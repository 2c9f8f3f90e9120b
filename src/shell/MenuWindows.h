// The windows the main menu opens, in one table: key -> opener. A key is
// the name of a main-menu button ("Command6") or menu item
// ("mnuViewOptions"). An opener creates its window, shows it modally and
// returns false when the opening failed (the window unloaded itself while
// loading). A key without an entry behaves as a window that failed to open.
//
// Each window joins the menu by one entry in MenuWindows.cpp.
#pragma once

#include <QString>
#include <functional>
#include <map>

using WindowOpener = std::function<bool()>;

// The table (tests may replace entries and put them back).
std::map<QString, WindowOpener>& menuWindows();

// Opens the window behind `key`; false when there is none or it failed to open.
bool openMenuWindow(const QString& key);

// Whether the window behind `key` works on a store (the store windows of
// every group; not the store register, the managers, the suppliers, the own
// bank accounts, the backup, the recovery, the options or the about box).
bool worksOnStore(const QString& key);
// Whether the window behind `key` may open now. One that works on a store
// opens only while the store list has a store the rule for a store's name
// takes (the list in memory, else read again from its file). Without one
// the clerk is told once, and nothing opens: noStoreMessage, whether the
// list file is missing or holds no store or none the rule takes; or, for a
// list file that cannot be read, what its reader told.
bool mayOpenMenuWindow(const QString& key);

// Opener of a window class W that is shown modally (Form::showModal).
template <class W>
bool openModal()
{
    W w;
    return w.showModal();
}
