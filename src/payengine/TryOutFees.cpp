/*
 * Sums a month's try-out rows and works out the tax withheld on them.
 */
#include "TryOutFees.h"

#include <algorithm>

namespace pay {

TryOutFees tryOutFees(const DayBuffer& days)
{
    TryOutFees t;
    for (std::size_t d = 1; d <= 31; ++d) {
        const NippouTaikenList& l = days[d].Taiken;
        // A negative count reads no rows, and a large one stops at kDayListMax.
        const int n = std::clamp<int>(l.Count, 0, kDayListMax);
        for (int r = 0; r < n; ++r) {
            t.fees += fin(l.Sougaku[static_cast<std::size_t>(r)]);
            t.net += fin(l.Zeinuki[static_cast<std::size_t>(r)]);
        }
        t.rows += n;
    }
    return t;
}

double tryOutTax(double fees, qint32 rows)
{
    // Two rows with fees of 30000 give (30000 - 10000) / 10 = 2000.
    const double t = (fees - double(rows) * 5000) / 10;
    return t > 0 ? t : 0;
}

} // namespace pay
