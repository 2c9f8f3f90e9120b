// <YM>u.dat: the journal of a store's month.
//
// Layout: per day 1..31 the entry count and each entry's payee ID, amount,
// payer ID and account item; then the trailing blocks, each over all 31
// days: T1 sub-accounts, T2 notes, T3 exempt flags, T4 entry kinds, T5 the
// two counterpart kinds, T6 the tax amounts.
#include "MonthFiles.h"

#include "ClearTables.h"
#include "MonthFileRows.h"
#include "ReadCache.h"

using namespace monthrows;

namespace {

constexpr int kEntryUpper = 400;

int entries(const SiwakeDay& d) { return rowsOf(d.Kensu, kEntryUpper); }

} // namespace

void clearSiwakeDay(SiwakeDay& d)
{
    d.Kensu = 0;
    clearValues(d.ToKubun, d.ToId, d.Kingaku, d.Zei, d.Kubun, d.FromKubun, d.FromId, d.KamokuId, d.HojoId, d.Bikou,
                d.Hikazei);
}

void clearSiwakeData()
{
    for (SiwakeDay& d : G().SiwakeData) clearSiwakeDay(d);
}

namespace {

ReadStatus readSiwakeFile()
{
    clearSiwakeData();
    auto& g = G();
    auto& days = g.SiwakeData;
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        for (int day = 1; day <= 31; ++day) {
            SiwakeDay& d = days[day];
            in.get(d.Kensu);
            readRows(in, d.Kensu, kEntryUpper, [&](int r) {
                in.get(d.ToId[r]);
                in.get(d.Kingaku[r]);
                in.get(d.FromId[r]);
                in.get(d.KamokuId[r]);
            });
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T1
            for (int r = 0, n = entries(days[day]); r < n; ++r) in.get(days[day].HojoId[r]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T2
            for (int r = 0, n = entries(days[day]); r < n; ++r) in.get(days[day].Bikou[r]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T3
            for (int r = 0, n = entries(days[day]); r < n; ++r) in.get(days[day].Hikazei[r]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T4
            for (int r = 0, n = entries(days[day]); r < n; ++r) in.get(days[day].Kubun[r]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T5
            for (int r = 0, n = entries(days[day]); r < n; ++r) {
                in.get(days[day].ToKubun[r]);
                in.get(days[day].FromKubun[r]);
            }
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T6
            for (int r = 0, n = entries(days[day]); r < n; ++r) in.get(days[day].Zei[r]);
    });
}

// A year of journal months (some 0.6 MB each) for the year's lists.
ReadCache<decltype(G().SiwakeData)::Storage>& keptSiwake()
{
    static ReadCache<decltype(G().SiwakeData)::Storage> cache(13);
    return cache;
}

} // namespace

ReadStatus yomiSiwake()
{
    auto& g = G();
    const FileLook look = lookAtFile(g.FilePath);
    const QString key = look.cacheable ? readCacheKey(g.FilePath) : QString();
    if (look.cacheable && !writesRefused(g.FilePath)) {
        if (const auto* kept = keptSiwake().find(key, look.stamp)) {
            g.SiwakeData.data() = *kept;
            return ReadStatus::Ok;
        }
    }
    const ReadStatus st = readSiwakeFile();
    if (st == ReadStatus::Ok && look.cacheable && keepingReads())
        keptSiwake().keep(key, look.stamp, std::make_unique<decltype(G().SiwakeData)::Storage>(g.SiwakeData.data()));
    return st;
}

bool hozonSiwake()
{
    auto& g = G();
    const auto& days = g.SiwakeData;
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        for (int day = 1; day <= 31; ++day) {
            const SiwakeDay& d = days[day];
            o.put(storedCount(d.Kensu, kEntryUpper));
            for (int r = 0, n = entries(d); r < n; ++r) {
                o.put(d.ToId[r]);
                o.put(d.Kingaku[r]);
                o.put(d.FromId[r]);
                o.put(d.KamokuId[r]);
            }
        }
        for (int day = 1; day <= 31; ++day) // T1
            for (int r = 0, n = entries(days[day]); r < n; ++r) o.put(days[day].HojoId[r]);
        for (int day = 1; day <= 31; ++day) // T2
            for (int r = 0, n = entries(days[day]); r < n; ++r) o.put(days[day].Bikou[r]);
        for (int day = 1; day <= 31; ++day) // T3
            for (int r = 0, n = entries(days[day]); r < n; ++r) o.put(days[day].Hikazei[r]);
        for (int day = 1; day <= 31; ++day) // T4
            for (int r = 0, n = entries(days[day]); r < n; ++r) o.put(days[day].Kubun[r]);
        for (int day = 1; day <= 31; ++day) // T5
            for (int r = 0, n = entries(days[day]); r < n; ++r) {
                o.put(days[day].ToKubun[r]);
                o.put(days[day].FromKubun[r]);
            }
        for (int day = 1; day <= 31; ++day) // T6
            for (int r = 0, n = entries(days[day]); r < n; ++r) o.put(days[day].Zei[r]);
    });
}
