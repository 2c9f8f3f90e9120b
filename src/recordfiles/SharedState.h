// The program's shared state: every shared variable under its own name and
// type, sized by its bounds. One instance lives on the heap for the whole
// program; tests start from a fresh one with resetSharedState().
#pragma once

#include "state/CommonState.h"
#include "state/LookupState.h"
#include "state/MonthState.h"
#include "state/RootListsState.h"
#include "state/RosterState.h"
#include "state/SalaryState.h"
#include "state/ShellState.h"
#include "state/StoreSettingsState.h"
#include "state/WindowState.h"

struct SharedState : CommonState,
                     RootListsState,
                     LookupState,
                     StoreSettingsState,
                     SalaryState,
                     RosterState,
                     MonthState,
                     ShellState,
                     WindowState {
};

SharedState& G();
void resetSharedState();
