// <YM>u.dat: the journal of a store's month.
//
// Layout: per day 1..31 the entry count and each entry's payee ID, amount,
// payer ID and account item; then the trailing blocks, each over all 31
// days: T1 sub-accounts, T2 notes, T3 exempt flags, T4 entry kinds, T5 the
// two counterpart kinds, T6 the tax amounts.
#include "MonthFiles.h"

#include "MonthFileRows.h"

using namespace monthrows;

namespace {

constexpr int kEntryUpper = 400;

int entries(const SiwakeDay& d) { return rowsOf(d.Kensu, kEntryUpper); }

} // namespace

void clearSiwakeDay(SiwakeDay& d)
{
    d.Kensu = 0;
    d.ToKubun.fill(0);
    d.ToId.fill(0);
    d.Kingaku.fill(0);
    d.Zei.fill(0);
    d.Kubun.fill(0);
    d.FromKubun.fill(0);
    d.FromId.fill(0);
    d.KamokuId.fill(0);
    d.HojoId.fill(0);
    for (QString& s : d.Bikou) s.clear();
    d.Hikazei.fill(0);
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

} // namespace

ReadStatus yomiSiwake() { return readSiwakeFile(); }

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
