#include "OwnMonthRead.h"

#include "MonthFiles.h"
#include "Paths.h"

#include <utility>

bool readJournalMonth(int tenpoIdx, int year, int month, SiwakeMonth& out)
{
    return readJournalMonthIn(storeFolder(tenpoIdx), year, month, out);
}

bool readJournalMonthIn(const QString& folder, int year, int month, SiwakeMonth& out)
{
    auto& g = G();
    std::swap(g.SiwakeData.data(), out);
    bool ok = false;
    if (!folder.isEmpty())
        ok = readMonthFile(yomiSiwake, folder, QString(), year, month, QStringLiteral("u.dat")) == ReadStatus::Ok;
    if (!ok) clearSiwakeData();
    g.YomiErr = 0;
    std::swap(g.SiwakeData.data(), out);
    return ok;
}

NippouMonthRead readNippouMonth(const QString& storeFolder, int year, int month)
{
    auto& g = G();
    NippouMonthRead r;
    const double jikyu = g.NippouJikyu, koteihi = g.NippouKoteihi;
    std::swap(g.NippouData.data(), *r.days);
    if (!storeFolder.isEmpty())
        r.ok = readMonthFile(yomiNippou, storeFolder, QString(), year, month, QStringLiteral(".dat")) == ReadStatus::Ok;
    if (r.ok) {
        r.jikyu = g.NippouJikyu;
        r.koteihi = g.NippouKoteihi;
    } else {
        clearNippouData();
    }
    g.YomiErr = 0;
    std::swap(g.NippouData.data(), *r.days);
    g.NippouJikyu = jikyu;
    g.NippouKoteihi = koteihi;
    return r;
}
