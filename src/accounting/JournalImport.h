// Taking a saved sales report's day into a journal day: the report month
// file of the store and month is read, the day's entries (NippouSiwake.h,
// import form) are taken into the journal day unless a matching entry holds
// them already. The shared report buffer and its keys (NippouData,
// NippouJikyu, NippouKoteihi, YomiYear, YomiMonth) hold afterwards exactly
// what they held before, so a sales report open underneath keeps its
// unsaved month. A report month that cannot be read gives no candidates.
#pragma once

#include "SharedState.h"

struct JournalImportResult {
    int appended = 0; // entries appended to the journal day
    int leftOut = 0;  // candidates that did not fit into the 401 positions
};

JournalImportResult importSalesReportDay(int tenpoIdx, int year, int month, int day, SiwakeDay& target);
