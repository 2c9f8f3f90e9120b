// After a damaged ttid.dat: the ID counters are raised to at least the
// largest ID of their kind found in the data root (stores, managers, own
// bank accounts, suppliers, account items, sub-accounts) and in every
// store's roster, customer list, work kinds and order items, so that no ID
// is ever issued twice. The shared tables those files fill are given back
// as they were.
#pragma once

#include <QString>

// Raises the counters in memory; true when any counter changed.
bool raiseIdCountersFromData();

// What the user is told after a damaged ttid.dat.
QString idCountersRebuiltMessage();
