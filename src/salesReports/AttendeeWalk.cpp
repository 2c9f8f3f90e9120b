/*
 * Calls fn for each attendee row whose ID is in the roster, passing the roster index and a table,
 * built once per day, from order items to that day's columns.
 */
#include "AttendeeWalk.h"

#include "Lookups.h"
#include "MonthFiles.h"

#include <algorithm>

void forEachAttendeeRow(const std::vector<const NippouDay*>& days, const AttendeeRowFn& fn)
{
    const auto& g = G();
    // A row counts for the first roster entry of its ID, as the pay counts it.
    const QHash<qint32, int> byId = firstRosterEntries(loadedRoster());
    const int items = orderItemCount(g);
    for (const NippouDay* day : days) {
        std::array<int, pay::kItems> cols;
        cols.fill(-1);
        for (int i = 0; i < items; ++i)
            cols[static_cast<std::size_t>(i)] = orderColumn(*day, g.FrtData[static_cast<std::size_t>(i)].Id);
        // Ninzu comes from the day's data and bounds the index into SyukkinId, hence the clamp.
        const int rows = std::clamp<int>(day->Ninzu, 0, kNinzuMax);
        for (int a = 0; a < rows; ++a) {
            const auto it = byId.constFind(day->SyukkinId[static_cast<std::size_t>(a)]);
            if (it == byId.constEnd()) continue;
            fn(*it, *day, a, cols);
        }
    }
}
