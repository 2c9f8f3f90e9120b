// The busy (hourglass) pointer: one state for the whole program, not a
// stack. setBusy(true) sets the wait cursor once, however often it is
// called; setBusy(false) restores the normal pointer once.
#pragma once

void setBusy(bool busy);
bool isBusy();
