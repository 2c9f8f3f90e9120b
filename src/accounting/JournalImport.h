// Taking a saved sales report's day into a journal day: the report month
// file of the store and month is read and the day's lines (NippouSiwake.h)
// booked into the journal day as the report's save books them: its entries
// that no longer stand made anew, the lines no entry holds appended, the
// clerk's entries left as they are. The shared report buffer and its keys
// (NippouData, NippouJikyu, NippouKoteihi, YomiYear, YomiMonth) hold
// afterwards exactly what they held before, so a sales report open
// underneath keeps its unsaved month. A report month that cannot be read
// (none saved, or damaged) books nothing.
#pragma once

#include "NippouSiwake.h"
#include "SharedState.h"

NippouBooking importSalesReportDay(int tenpoIdx, int year, int month, int day, SiwakeDay& target);
