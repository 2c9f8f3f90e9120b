// <YM>u.dat: the journal of a store's month.
//
// Layout: per day 1..31 the entry count and each entry's payee ID, amount,
// payer ID and account item; then the trailing blocks, each over all 31
// days: T1 sub-accounts, T2 notes, T3 exempt flags, T4 entry kinds, T5 the
// two counterpart kinds, T6 the tax amounts, T7 the sales-report line an
// entry was booked from, T8 the entry as it was booked, T9 per day what the
// sales report's last booking booked (its mark, the count of lines, each
// line's code and booked text; a file without it is an older program's,
// each day read as kKirokuOlder and written back so), T10 per day whether
// the day names the report's lines by their identities (GyouIdKiroku, 0 or
// 1), then each entry's line identity and each recorded line's (a file
// without it names them by their places: read as kGyouIdNone).
#include "MonthFiles.h"

#include "ClearTables.h"
#include "RecordLayout.h"

#include <algorithm>

namespace {

constexpr int kEntryUpper = kSiwakeMax - 1;

// The whole file; M is MonthState (read) or const MonthState (written).
template <class IO, class M>
void siwakeLayout(IO& io, M& m)
{
    auto& days = m.SiwakeData;
    for (int day = 1; day <= 31; ++day) {
        auto& d = days[day];
        io.list(d.Kensu, kEntryUpper, [&](int r) {
            io.field(d.ToId[r]);
            io.field(d.Kingaku[r]);
            io.field(d.FromId[r]);
            io.field(d.KamokuId[r]);
        });
    }
    // A file that ends before T9 was written by an older program: each of
    // its days is one whose bookings no record tells (T9 read below says
    // otherwise for a file that holds it).
    if constexpr (IO::reading)
        for (int day = 1; day <= 31; ++day) days[day].Kiroku = kKirokuOlder;
    // Each entry of every day, in a trailing block.
    auto entryBlock = [&](auto&& entry) {
        io.trailing();
        for (int day = 1; day <= 31; ++day) {
            auto& d = days[day];
            forRows(d.Kensu, kEntryUpper, [&](int r) { entry(d, r); });
        }
    };
    entryBlock([&](auto& d, int r) { io.field(d.HojoId[r]); });  // T1
    entryBlock([&](auto& d, int r) { io.field(d.Bikou[r]); });   // T2
    entryBlock([&](auto& d, int r) { io.field(d.Hikazei[r]); }); // T3
    entryBlock([&](auto& d, int r) { io.field(d.Kubun[r]); });   // T4
    entryBlock([&](auto& d, int r) {                             // T5
        io.field(d.ToKubun[r]);
        io.field(d.FromKubun[r]);
    });
    entryBlock([&](auto& d, int r) { io.field(d.Zei[r]); });          // T6
    entryBlock([&](auto& d, int r) { io.field(d.NippouGyou[r]); });   // T7
    entryBlock([&](auto& d, int r) { io.field(d.NippouNaiyou[r]); }); // T8
    io.trailing(); // T9
    for (int day = 1; day <= 31; ++day) {
        auto& d = days[day];
        io.field(d.Kiroku);
        io.list(d.KirokuKensu, kKirokuMax - 1, [&](int r) {
            io.field(d.KirokuGyou[r]);
            io.field(d.KirokuNaiyou[r]);
        });
    }
    io.trailing(); // T10
    for (int day = 1; day <= 31; ++day) {
        auto& d = days[day];
        io.field(d.GyouIdKiroku);
        if constexpr (IO::reading)
            if (d.GyouIdKiroku != kGyouIdNone && d.GyouIdKiroku != kGyouIdKept) throw ReadFailure{};
        forRows(d.Kensu, kEntryUpper, [&](int r) { io.field(d.NippouGyouId[r]); });
        forRows(d.KirokuKensu, kKirokuMax - 1, [&](int r) { io.field(d.KirokuGyouId[r]); });
    }
}

} // namespace

void clearSiwakeDay(SiwakeDay& d)
{
    d.Kensu = 0;
    clearValues(d.ToKubun, d.ToId, d.Kingaku, d.Zei, d.Kubun, d.FromKubun, d.FromId, d.KamokuId, d.HojoId, d.Bikou,
                d.Hikazei, d.NippouGyou, d.NippouNaiyou, d.NippouGyouId, d.KirokuGyou, d.KirokuNaiyou,
                d.KirokuGyouId);
    d.Kiroku = d.KirokuKensu = d.GyouIdKiroku = 0;
}

void removeSiwakeEntry(SiwakeDay& d, int pos, int count)
{
    count = std::min(count, kSiwakeMax);
    if (pos < 0 || pos >= count) return;
    const SiwakeDay& c = d;
    for (int k = pos; k < count - 1; ++k) {
        const size_t a = size_t(k), b = size_t(k + 1);
        d.ToKubun[a] = c.ToKubun[b];
        d.ToId[a] = c.ToId[b];
        d.Kingaku[a] = c.Kingaku[b];
        d.Zei[a] = c.Zei[b];
        d.Kubun[a] = c.Kubun[b];
        d.FromKubun[a] = c.FromKubun[b];
        d.FromId[a] = c.FromId[b];
        d.KamokuId[a] = c.KamokuId[b];
        d.HojoId[a] = c.HojoId[b];
        d.Bikou[a] = c.Bikou[b];
        d.Hikazei[a] = c.Hikazei[b];
        d.NippouGyou[a] = c.NippouGyou[b];
        d.NippouNaiyou[a] = c.NippouNaiyou[b];
        d.NippouGyouId[a] = c.NippouGyouId[b];
    }
    const size_t last = size_t(count - 1);
    d.ToKubun[last] = d.Kubun[last] = d.FromKubun[last] = d.Hikazei[last] = d.NippouGyou[last] = 0;
    d.ToId[last] = d.FromId[last] = d.KamokuId[last] = d.HojoId[last] = d.NippouGyouId[last] = 0;
    d.Kingaku[last] = d.Zei[last] = 0;
    d.Bikou[last].clear();
    d.NippouNaiyou[last].clear();
}

void clearSiwakeData(MonthState& m)
{
    for (int day = 0; day <= 31; ++day) clearSiwakeDay(m.SiwakeData[day]);
}

void clearSiwakeData() { clearSiwakeData(G()); }

ReadStatus readSiwakeInto(const QString& path, MonthState& m)
{
    clearSiwakeData(m);
    return readLayout(path, [&](LayoutReader& io) { siwakeLayout(io, m); });
}

bool writeSiwakeFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { siwakeLayout(io, m); });
}

ReadStatus yomiSiwake(const QString& path) { return readSiwakeInto(path, G()); }

bool hozonSiwake(const QString& path) { return writeSiwakeFrom(path, G()); }
