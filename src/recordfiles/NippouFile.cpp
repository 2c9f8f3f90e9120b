// <YM>.dat: the daily reports of a store's month.
//
// Layout: the two month values, then per day 1..31 the base part (sales
// boxes 0..24, day values, attendee rows, the three fine lists and the other
// fines), then the trailing blocks T1..T13, each over all 31 days: T1
// extensions, T2 work-time texts, T3 payout lines, T4 their exempt flags,
// T5 deposits, T6 withdrawals, T7 credit sales, T8 try-out rows, T9 sales
// boxes 25..40, T10 spare counts 2..4, T11 order counts of columns 0..50
// with spare values 1..50, T12 the 101 order-item IDs, T13 order counts of
// columns 51..100 with spare values 51..100.
#include "MonthFiles.h"

#include "ClearTables.h"
#include "MonthFileRows.h"
#include "ReadCache.h"

using namespace monthrows;

namespace {

constexpr int kAttendeeUpper = 200; // attendee rows 0..200
constexpr int kListUpper = 50;      // fine, payout, bank, credit and try-out rows 0..50
constexpr int kColumnUpper = 100;   // order-item columns 0..100

template <class L>
void clearIdValueList(L& l)
{
    l.Count = 0;
    l.Id.clear();
    l.Value.clear();
}

void readBakkin(RecordIn& in, NippouBakkinList& l)
{
    in.get(l.Count);
    readRows(in, l.Count, kListUpper, [&](int k) {
        in.get(l.Id[k]);
        in.get(l.Value[k]);
    });
}

void writeBakkin(RecordOut& o, const NippouBakkinList& l)
{
    o.put(storedCount(l.Count, kListUpper));
    for (int k = 0, n = rowsOf(l.Count, kListUpper); k < n; ++k) {
        o.put(l.Id[k]);
        o.put(l.Value[k]);
    }
}

void readKingaku(RecordIn& in, NippouKingakuList& l)
{
    in.get(l.Count);
    readRows(in, l.Count, kListUpper, [&](int k) {
        in.get(l.Id[k]);
        in.get(l.Kingaku[k]);
    });
}

void writeKingaku(RecordOut& o, const NippouKingakuList& l)
{
    o.put(storedCount(l.Count, kListUpper));
    for (int k = 0, n = rowsOf(l.Count, kListUpper); k < n; ++k) {
        o.put(l.Id[k]);
        o.put(l.Kingaku[k]);
    }
}

void clearKingaku(NippouKingakuList& l)
{
    l.Count = 0;
    l.Id.clear();
    l.Kingaku.clear();
}

// Rows of the day's attendee list: Ninzu, never more than the table holds.
int attendees(const NippouDay& d) { return rowsOf(d.Ninzu, kAttendeeUpper); }

} // namespace

void clearNippouDay(NippouDay& d)
{
    d.Kingaku.fill(0);
    d.HiYobi = d.Tenki = d.Tantou = d.Ninzu = 0;
    clearValues(d.SyukkinId, d.KinmuNaiyou, d.Jikan, d.Honsimei, d.Entyou, d.Jyonai, d.Douhan, d.Hibarai, d.Yobi,
                d.OrderSu, d.YobiS);
    d.OrderId.fill(0);
    clearIdValueList(d.Tikoku);
    clearIdValueList(d.TouKekkin);
    clearIdValueList(d.MuKekkin);
    d.SonotaBakkin.Count = 0;
    clearValues(d.SonotaBakkin.Id, d.SonotaBakkin.Naiyou, d.SonotaBakkin.Bakkin);
    d.Siharai.Count = 0;
    clearValues(d.Siharai.Id, d.Siharai.Kingaku, d.Siharai.Hikazei);
    clearKingaku(d.Nyukin);
    clearKingaku(d.Hikidasi);
    clearKingaku(d.Urikake);
    d.Taiken.Count = 0;
    clearValues(d.Taiken.Sougaku, d.Taiken.Zeinuki);
}

void clearNippouData()
{
    for (NippouDay& d : G().NippouData) clearNippouDay(d);
}

int orderColumn(const NippouDay& day, qint32 orderItemId)
{
    for (int k = 0; k <= kColumnUpper; ++k)
        if (day.OrderId[k] == orderItemId) return k;
    return -1;
}

namespace {

ReadStatus readNippouFile()
{
    clearNippouData();
    auto& g = G();
    // The month values too: a missing or damaged month never shows another
    // store's or month's values.
    g.NippouJikyu = 0;
    g.NippouKoteihi = 0;
    auto& days = g.NippouData;
    const ReadStatus st = readRecordFile(g.FilePath, [&](RecordIn& in) {
        in.get(g.NippouJikyu);
        in.get(g.NippouKoteihi);
        for (int day = 1; day <= 31; ++day) {
            NippouDay& d = days[day];
            for (int i = 0; i <= 24; ++i) in.get(d.Kingaku[i]);
            in.get(d.HiYobi);
            in.get(d.Tenki);
            in.get(d.Tantou);
            in.get(d.Ninzu);
            readRows(in, d.Ninzu, kAttendeeUpper, [&](int j) {
                in.get(d.SyukkinId[j]);
                in.get(d.Jikan[j]);
                in.get(d.Honsimei[j]);
                in.get(d.Jyonai[j]);
                in.get(d.Douhan[j]);
                in.get(d.Hibarai[j]);
                in.get(d.Yobi[j][0]);
                in.get(d.Yobi[j][1]);
            });
            readBakkin(in, d.Tikoku);
            readBakkin(in, d.TouKekkin);
            readBakkin(in, d.MuKekkin);
            NippouSonotaList& s = d.SonotaBakkin;
            in.get(s.Count);
            readRows(in, s.Count, kListUpper, [&](int k) {
                in.get(s.Id[k]);
                in.get(s.Naiyou[k]);
                in.get(s.Bakkin[k]);
            });
        }

        in.trailing();
        for (int day = 1; day <= 31; ++day) // T1
            for (int j = 0, n = attendees(days[day]); j < n; ++j) in.get(days[day].Entyou[j]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T2
            for (int j = 0, n = attendees(days[day]); j < n; ++j) in.get(days[day].KinmuNaiyou[j]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T3
            NippouSiharaiList& s = days[day].Siharai;
            in.get(s.Count);
            readRows(in, s.Count, kListUpper, [&](int k) {
                in.get(s.Id[k]);
                in.get(s.Kingaku[k]);
            });
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T4
            NippouSiharaiList& s = days[day].Siharai;
            for (int k = 0, n = rowsOf(s.Count, kListUpper); k < n; ++k) in.get(s.Hikazei[k]);
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) readKingaku(in, days[day].Nyukin);   // T5
        in.trailing();
        for (int day = 1; day <= 31; ++day) readKingaku(in, days[day].Hikidasi); // T6
        in.trailing();
        for (int day = 1; day <= 31; ++day) readKingaku(in, days[day].Urikake);  // T7
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T8
            NippouTaikenList& t = days[day].Taiken;
            in.get(t.Count);
            readRows(in, t.Count, kListUpper, [&](int k) {
                in.get(t.Sougaku[k]);
                in.get(t.Zeinuki[k]);
            });
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T9
            for (int i = 25; i <= 40; ++i) in.get(days[day].Kingaku[i]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T10
            NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j)
                for (int k = 2; k <= 4; ++k) in.get(d.Yobi[j][k]);
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T11
            NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j) {
                for (int k = 0; k <= 50; ++k) in.get(d.OrderSu[j][k]);
                for (int k = 1; k <= 50; ++k) in.get(d.YobiS[j][k]);
            }
        }
        in.trailing();
        for (int day = 1; day <= 31; ++day) // T12
            for (int k = 0; k <= kColumnUpper; ++k) in.get(days[day].OrderId[k]);
        in.trailing();
        for (int day = 1; day <= 31; ++day) { // T13
            NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j) {
                for (int k = 51; k <= 100; ++k) in.get(d.OrderSu[j][k]);
                for (int k = 51; k <= 100; ++k) in.get(d.YobiS[j][k]);
            }
        }
    });
    if (st != ReadStatus::Ok) {
        g.NippouJikyu = 0;
        g.NippouKoteihi = 0;
    }
    return st;
}

// What a read of a month file gave, kept for the next read of that file.
struct KeptNippou {
    double jikyu = 0, koteihi = 0;
    decltype(G().NippouData)::Storage days;
};

// A window reads its month and the one before; a few more cover going back
// and forth between windows without holding a year of months (some 5 MB each).
ReadCache<KeptNippou>& keptNippou()
{
    static ReadCache<KeptNippou> cache(4);
    return cache;
}

} // namespace

ReadStatus yomiNippou()
{
    auto& g = G();
    const FileLook look = lookAtFile(g.FilePath);
    const QString key = look.cacheable ? readCacheKey(g.FilePath) : QString();
    if (look.cacheable && !writesRefused(g.FilePath)) {
        if (const KeptNippou* kept = keptNippou().find(key, look.stamp)) {
            g.NippouJikyu = kept->jikyu;
            g.NippouKoteihi = kept->koteihi;
            g.NippouData.data() = kept->days;
            return ReadStatus::Ok;
        }
    }
    const ReadStatus st = readNippouFile();
    if (st == ReadStatus::Ok && look.cacheable && keepingReads()) {
        auto kept = std::make_unique<KeptNippou>();
        kept->jikyu = g.NippouJikyu;
        kept->koteihi = g.NippouKoteihi;
        kept->days = g.NippouData.data();
        keptNippou().keep(key, look.stamp, std::move(kept));
    }
    return st;
}

bool hozonNippou()
{
    auto& g = G();
    const auto& days = g.NippouData;
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        o.put(g.NippouJikyu);
        o.put(g.NippouKoteihi);
        for (int day = 1; day <= 31; ++day) {
            const NippouDay& d = days[day];
            for (int i = 0; i <= 24; ++i) o.put(d.Kingaku[i]);
            o.put(d.HiYobi);
            o.put(d.Tenki);
            o.put(d.Tantou);
            o.put(storedCount(d.Ninzu, kAttendeeUpper));
            for (int j = 0, n = attendees(d); j < n; ++j) {
                o.put(d.SyukkinId[j]);
                o.put(d.Jikan[j]);
                o.put(d.Honsimei[j]);
                o.put(d.Jyonai[j]);
                o.put(d.Douhan[j]);
                o.put(d.Hibarai[j]);
                o.put(d.Yobi[j][0]);
                o.put(d.Yobi[j][1]);
            }
            writeBakkin(o, d.Tikoku);
            writeBakkin(o, d.TouKekkin);
            writeBakkin(o, d.MuKekkin);
            const NippouSonotaList& s = d.SonotaBakkin;
            o.put(storedCount(s.Count, kListUpper));
            for (int k = 0, n = rowsOf(s.Count, kListUpper); k < n; ++k) {
                o.put(s.Id[k]);
                o.put(s.Naiyou[k]);
                o.put(s.Bakkin[k]);
            }
        }

        for (int day = 1; day <= 31; ++day) // T1
            for (int j = 0, n = attendees(days[day]); j < n; ++j) o.put(days[day].Entyou[j]);
        for (int day = 1; day <= 31; ++day) // T2
            for (int j = 0, n = attendees(days[day]); j < n; ++j) o.put(days[day].KinmuNaiyou[j]);
        for (int day = 1; day <= 31; ++day) { // T3
            const NippouSiharaiList& s = days[day].Siharai;
            o.put(storedCount(s.Count, kListUpper));
            for (int k = 0, n = rowsOf(s.Count, kListUpper); k < n; ++k) {
                o.put(s.Id[k]);
                o.put(s.Kingaku[k]);
            }
        }
        for (int day = 1; day <= 31; ++day) { // T4
            const NippouSiharaiList& s = days[day].Siharai;
            for (int k = 0, n = rowsOf(s.Count, kListUpper); k < n; ++k) o.put(s.Hikazei[k]);
        }
        for (int day = 1; day <= 31; ++day) writeKingaku(o, days[day].Nyukin);   // T5
        for (int day = 1; day <= 31; ++day) writeKingaku(o, days[day].Hikidasi); // T6
        for (int day = 1; day <= 31; ++day) writeKingaku(o, days[day].Urikake);  // T7
        for (int day = 1; day <= 31; ++day) { // T8
            const NippouTaikenList& t = days[day].Taiken;
            o.put(storedCount(t.Count, kListUpper));
            for (int k = 0, n = rowsOf(t.Count, kListUpper); k < n; ++k) {
                o.put(t.Sougaku[k]);
                o.put(t.Zeinuki[k]);
            }
        }
        for (int day = 1; day <= 31; ++day) // T9
            for (int i = 25; i <= 40; ++i) o.put(days[day].Kingaku[i]);
        for (int day = 1; day <= 31; ++day) { // T10
            const NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j)
                for (int k = 2; k <= 4; ++k) o.put(d.Yobi[j][k]);
        }
        for (int day = 1; day <= 31; ++day) { // T11
            const NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j) {
                for (int k = 0; k <= 50; ++k) o.put(d.OrderSu[j][k]);
                for (int k = 1; k <= 50; ++k) o.put(d.YobiS[j][k]);
            }
        }
        for (int day = 1; day <= 31; ++day) // T12
            for (int k = 0; k <= kColumnUpper; ++k) o.put(days[day].OrderId[k]);
        for (int day = 1; day <= 31; ++day) { // T13
            const NippouDay& d = days[day];
            for (int j = 0, n = attendees(d); j < n; ++j) {
                for (int k = 51; k <= 100; ++k) o.put(d.OrderSu[j][k]);
                for (int k = 51; k <= 100; ++k) o.put(d.YobiS[j][k]);
            }
        }
    });
}
