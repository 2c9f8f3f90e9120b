#include "AttendeeWalk.h"

#include "Lookups.h"
#include "MonthFiles.h"

#include <algorithm>

void forEachAttendeeRow(const std::vector<const NippouDay*>& days, const AttendeeRowFn& fn)
{
    const auto& g = G();
    const auto byId = rosterById(g);
    const int items = orderItemCount(g);
    for (const NippouDay* day : days) {
        std::array<int, pay::kItems> cols;
        cols.fill(-1);
        for (int i = 0; i < items; ++i)
            cols[static_cast<std::size_t>(i)] = orderColumn(*day, g.FrtData[static_cast<std::size_t>(i)].Id);
        const int rows = std::clamp<int>(day->Ninzu, 0, kNinzuMax);
        for (int a = 0; a < rows; ++a) {
            const auto it = byId.constFind(day->SyukkinId[static_cast<std::size_t>(a)]);
            if (it == byId.constEnd()) continue;
            for (int m : *it) fn(m, *day, a, cols);
        }
    }
}
