#include "JournalImport.h"

#include "MonthFiles.h"
#include "NippouSiwake.h"
#include "Paths.h"

#include <memory>

NippouBooking importSalesReportDay(int tenpoIdx, int year, int month, int day, SiwakeDay& target)
{
    auto& g = G();
    // The report buffer as it stands (a sales report may have it open).
    auto saved = std::make_unique<Arr<NippouDay, 31>>();
    std::swap(*saved, g.NippouData.data());
    const double jikyu = g.NippouJikyu, koteihi = g.NippouKoteihi;
    const qint16 yomiYear = g.YomiYear, yomiMonth = g.YomiMonth;

    NippouBooking r;
    // A report month that cannot be read books nothing (and takes nothing
    // out: its lines are unknown, not gone).
    const bool read = readMonthFile(yomiNippou, storeFolder(tenpoIdx), QString(), year, month,
                                    QStringLiteral(".dat")) == ReadStatus::Ok;
    if (!read) clearNippouData();
    if (read && day >= 1 && day <= 31)
        r = bookNippouDay(target, nippouSiwake(g.NippouData[size_t(day)], sharedSiireKinds(), g.UriageKijun));

    std::swap(*saved, g.NippouData.data());
    g.NippouJikyu = jikyu;
    g.NippouKoteihi = koteihi;
    g.YomiYear = yomiYear;
    g.YomiMonth = yomiMonth;
    return r;
}
