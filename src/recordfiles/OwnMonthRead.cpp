#include "OwnMonthRead.h"

#include "MonthFiles.h"
#include "Paths.h"

#include <algorithm>
#include <utility>

namespace {

// Puts back, when it ends, the shared values a month read changes besides
// the buffer it reads into.
class SharedReadState {
public:
    SharedReadState() : m_path(G().FilePath), m_yomiErr(G().YomiErr) {}
    ~SharedReadState()
    {
        G().FilePath = m_path;
        G().YomiErr = m_yomiErr;
    }
    SharedReadState(const SharedReadState&) = delete;
    SharedReadState& operator=(const SharedReadState&) = delete;

private:
    QString m_path;
    decltype(G().YomiErr) m_yomiErr;
};

} // namespace

bool readJournalMonth(int tenpoIdx, int year, int month, SiwakeMonth& out)
{
    return readJournalMonthIn(storeFolder(tenpoIdx), year, month, out);
}

bool readJournalMonthIn(const QString& folder, int year, int month, SiwakeMonth& out)
{
    auto& g = G();
    const SharedReadState shared;
    std::swap(g.SiwakeData.data(), out);
    bool ok = false;
    if (!folder.isEmpty())
        ok = readMonthFile(yomiSiwake, folder, QString(), year, month, QStringLiteral("u.dat")) == ReadStatus::Ok;
    if (!ok) clearSiwakeData();
    std::swap(g.SiwakeData.data(), out);
    return ok;
}

NippouMonthRead readNippouMonth(const QString& storeFolder, int year, int month)
{
    auto& g = G();
    const SharedReadState shared;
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
    std::swap(g.NippouData.data(), *r.days);
    g.NippouJikyu = jikyu;
    g.NippouKoteihi = koteihi;
    return r;
}

int OwnMeisaiMonth::find(qint32 kojinId) const
{
    const int n = std::clamp<int>(count, 0, static_cast<int>(recs.size()));
    for (int r = 0; r < n; ++r)
        if (recs[static_cast<std::size_t>(r)].KojinId == kojinId) return r;
    return -1;
}

ReadStatus readNippouMonthInto(const QString& storeFolder, int year, int month, OwnNippouMonth& out)
{
    auto& g = G();
    const SharedReadState shared;
    const double jikyu = g.NippouJikyu, koteihi = g.NippouKoteihi;
    std::swap(g.NippouData, out.days);
    const ReadStatus st = storeFolder.isEmpty()
                              ? ReadStatus::Missing
                              : readMonthFile(yomiNippou, storeFolder, QString(), year, month, QStringLiteral(".dat"));
    if (st == ReadStatus::Ok) {
        out.jikyu = g.NippouJikyu;
        out.koteihi = g.NippouKoteihi;
    } else {
        clearNippouData();
        out.jikyu = out.koteihi = 0;
    }
    std::swap(g.NippouData, out.days);
    g.NippouJikyu = jikyu;
    g.NippouKoteihi = koteihi;
    return st;
}

ReadStatus readMeisaiMonthInto(const QString& storeFolder, int year, int month, OwnMeisaiMonth& out)
{
    auto& g = G();
    const SharedReadState shared;
    const qint32 count = g.MeisaiCount;
    std::swap(g.MeisaiData, out.recs);
    const ReadStatus st = storeFolder.isEmpty()
                              ? ReadStatus::Missing
                              : readMonthFile(yomiMeisai, storeFolder, QString(), year, month, QStringLiteral(".dat2"));
    if (st != ReadStatus::Ok) clearMeisaiData();
    out.count = g.MeisaiCount;
    std::swap(g.MeisaiData, out.recs);
    g.MeisaiCount = count;
    return st;
}
