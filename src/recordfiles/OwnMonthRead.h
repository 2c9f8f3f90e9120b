// Reading a store's journal or daily-report month into a window's own
// buffer (for lists, reports and graphs that look at other months). The shared buffers (SiwakeData; NippouData with NippouJikyu and
// NippouKoteihi) hold afterwards exactly what they held before, so the month
// another window shows is never replaced by a list's reads. The plain file
// name is tried first, the second form only when nothing is there; a month
// that cannot be read comes back empty (head values 0).
#pragma once

#include "SharedState.h"

#include <memory>

using SiwakeMonth = Arr<SiwakeDay, 31>;
using NippouMonth = Arr<NippouDay, 31>;

// False when no file could be read (the buffer is then empty).
bool readJournalMonth(int tenpoIdx, int year, int month, SiwakeMonth& out);
// The same from a store folder (storeFolder / storeFolderFor; empty: none).
bool readJournalMonthIn(const QString& storeFolder, int year, int month, SiwakeMonth& out);

struct NippouMonthRead {
    std::unique_ptr<NippouMonth> days = std::make_unique<NippouMonth>();
    double jikyu = 0, koteihi = 0;
    bool ok = false;
};
NippouMonthRead readNippouMonth(const QString& storeFolder, int year, int month);
