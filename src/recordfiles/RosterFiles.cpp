#include "RosterFiles.h"

#include "ClearTables.h"
#include "SharedState.h"

#include <algorithm>

namespace {

constexpr int MeiboUpper = 1000;
constexpr int RirekiUpper = 1000;
constexpr int KokyakuUpper = 50000;

template <class N>
N rowsToWrite(N count, int upper)
{
    return static_cast<N>(std::min<qint64>(count, upper + 1));
}

// A history: its count, then its entries (a count below 0 or above the
// bound fails the read; the count is cut to the entries read).
template <class H, class Entry>
void readHistory(RecordIn& in, H& h, Entry entry)
{
    readCountedList(in, h.Count, RirekiUpper, entry);
}

void readRireki(RecordIn& in, RirekiRec& h)
{
    readHistory(in, h, [&](int e) {
        in.get(h.Year[e]);
        in.get(h.Month[e]);
        in.get(h.Day[e]);
        in.get(h.Wage[e]);
    });
}

void writeRireki(RecordOut& out, const RirekiRec& h)
{
    const qint16 k = rowsToWrite(h.Count, RirekiUpper);
    out.put(k);
    for (int e = 0; e < k; ++e) {
        out.put(h.Year[e]);
        out.put(h.Month[e]);
        out.put(h.Day[e]);
        out.put(h.Wage[e]);
    }
}

void readGekkyu(RecordIn& in, GekkyuRirekiRec& h)
{
    readHistory(in, h, [&](int e) {
        in.get(h.Year[e]);
        in.get(h.Month[e]);
        in.get(h.Wage[e]);
    });
}

void writeGekkyu(RecordOut& out, const GekkyuRirekiRec& h)
{
    const qint16 k = rowsToWrite(h.Count, RirekiUpper);
    out.put(k);
    for (int e = 0; e < k; ++e) {
        out.put(h.Year[e]);
        out.put(h.Month[e]);
        out.put(h.Wage[e]);
    }
}

void clearRireki(RirekiRec& h)
{
    clearValues(h.Count, h.Year, h.Month, h.Day, h.Wage);
}

void clearGekkyu(GekkyuRirekiRec& h)
{
    clearValues(h.Count, h.Year, h.Month, h.Wage);
}

template <std::size_t U>
void clearHiduke(HidukeRec<U>& d)
{
    clearValues(d.Year, d.Month, d.Day);
}

} // namespace

void clearValue(MeiboRec& r)
{
    clearValues(r.TennaiMei, r.Id, r.Syasin, r.CardText, r.Taiten, r.Jyusyo, r.JyusyoYobi, r.Bikou, r.Sentaku,
                r.UketukeText, r.Kubun, r.YoubiKinmu, r.FuyouSinkoku, r.FuyouSu, r.Hoken, r.HostessKazei, r.Ryouhi,
                r.KyuyoHousiki, r.SiharaiHouhou, r.SyogetuKyuyo, r.Ginkou, r.Houmen, r.OrderBackHou, r.SimeiBackHou,
                r.JikyuSlide, r.NikkyuSlide, r.PointHeikin, r.Koutuhi);
    clearHiduke(r.Hiduke);
    clearRireki(r.JikyuRireki);
    clearGekkyu(r.GekkyuRireki);
    clearRireki(r.NikkyuRireki);
}

void clearValue(KokyakuRec& r)
{
    clearValues(r.Simei, r.Id, r.Jyusyo, r.JyusyoYobi, r.Text, r.Sentaku, r.Kubun);
    clearHiduke(r.Hiduke);
}

void clearMeibo()
{
    SharedState& g = G();
    g.MeiboCount = 0;
    for (MeiboRec& r : g.MeiboData) clearValue(r);
}

void clearKokyaku()
{
    SharedState& g = G();
    g.KokyakuCount = 0;
    clearValue(g.KokyakuData);
}

// ---- meibo.dat -----------------------------------------------------------

ReadStatus yomiMeibo()
{
    clearMeibo();
    const ReadStatus st = readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        in.get(g.MeiboCount);
        readCountedRows(in, g.MeiboCount, MeiboUpper, [&](int i) {
            MeiboRec& r = g.MeiboData[i];
            in.get(r.TennaiMei);
            in.get(r.Id);
            in.get(r.Syasin);
            for (int j = 0; j <= 5; ++j) {
                in.get(r.Bikou[j]);
                in.get(r.Kubun[j]);
            }
            for (int j = 0; j <= 10; ++j) {
                in.get(r.Hiduke.Year[j]);
                in.get(r.Hiduke.Month[j]);
                in.get(r.Hiduke.Day[j]);
            }
            for (int j = 0; j <= 19; ++j) in.get(r.Sentaku[j]);
            in.get(r.UketukeText);
            for (int j = 0; j <= 61; ++j) in.get(r.CardText[j]);
            in.get(r.Taiten);
            for (QString& t : r.Jyusyo) in.get(t);
            for (QString& t : r.JyusyoYobi) in.get(t);
        });

        // Every block runs over all persons before the next begins.
        const int n = g.MeiboCount;
        auto each = [&](auto field) {
            in.trailing();
            for (int i = 0; i < n; ++i) field(g.MeiboData[i]);
        };
        each([&](MeiboRec& r) {
            for (int j = 0; j <= 6; ++j) in.get(r.YoubiKinmu[j]);
        });
        each([&](MeiboRec& r) { readRireki(in, r.JikyuRireki); });
        each([&](MeiboRec& r) {
            in.get(r.FuyouSinkoku);
            in.get(r.FuyouSu);
        });
        each([&](MeiboRec& r) {
            in.get(r.HostessKazei);
            for (double& h : r.Hoken) in.get(h);
        });
        each([&](MeiboRec& r) { in.get(r.Ryouhi); });
        each([&](MeiboRec& r) { in.get(r.KyuyoHousiki); });
        each([&](MeiboRec& r) { readGekkyu(in, r.GekkyuRireki); });
        each([&](MeiboRec& r) { in.get(r.SiharaiHouhou); });
        each([&](MeiboRec& r) { in.get(r.SyogetuKyuyo); });
        each([&](MeiboRec& r) {
            for (QString& t : r.Ginkou) in.get(t);
        });
        each([&](MeiboRec& r) { in.get(r.Houmen); });
        each([&](MeiboRec& r) { readRireki(in, r.NikkyuRireki); });
        each([&](MeiboRec& r) { in.get(r.OrderBackHou); });
        each([&](MeiboRec& r) { in.get(r.JikyuSlide); });
        each([&](MeiboRec& r) { in.get(r.SimeiBackHou); });
        each([&](MeiboRec& r) { in.get(r.NikkyuSlide); });
        each([&](MeiboRec& r) {
            for (qint16& p : r.PointHeikin) in.get(p);
        });
        each([&](MeiboRec& r) { in.get(r.Koutuhi); });
    });
    if (st == ReadStatus::Damaged) clearMeibo();
    return st;
}

bool hozonMeibo()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint32 n = rowsToWrite(g.MeiboCount, MeiboUpper);
        out.put(n);
        for (int i = 0; i < n; ++i) {
            const MeiboRec& r = g.MeiboData[i];
            out.put(r.TennaiMei);
            out.put(r.Id);
            out.put(r.Syasin);
            for (int j = 0; j <= 5; ++j) {
                out.put(r.Bikou[j]);
                out.put(r.Kubun[j]);
            }
            for (int j = 0; j <= 10; ++j) {
                out.put(r.Hiduke.Year[j]);
                out.put(r.Hiduke.Month[j]);
                out.put(r.Hiduke.Day[j]);
            }
            for (int j = 0; j <= 19; ++j) out.put(r.Sentaku[j]);
            out.put(r.UketukeText);
            for (int j = 0; j <= 61; ++j) out.put(r.CardText[j]);
            out.put(r.Taiten);
            for (const QString& t : r.Jyusyo) out.put(t);
            for (const QString& t : r.JyusyoYobi) out.put(t);
        }

        auto each = [&](auto field) {
            for (int i = 0; i < n; ++i) field(g.MeiboData[i]);
        };
        each([&](const MeiboRec& r) {
            for (int j = 0; j <= 6; ++j) out.put(r.YoubiKinmu[j]);
        });
        each([&](const MeiboRec& r) { writeRireki(out, r.JikyuRireki); });
        each([&](const MeiboRec& r) {
            out.put(r.FuyouSinkoku);
            out.put(r.FuyouSu);
        });
        each([&](const MeiboRec& r) {
            out.put(r.HostessKazei);
            for (double h : r.Hoken) out.put(h);
        });
        each([&](const MeiboRec& r) { out.put(r.Ryouhi); });
        each([&](const MeiboRec& r) { out.put(r.KyuyoHousiki); });
        each([&](const MeiboRec& r) { writeGekkyu(out, r.GekkyuRireki); });
        each([&](const MeiboRec& r) { out.put(r.SiharaiHouhou); });
        each([&](const MeiboRec& r) { out.put(r.SyogetuKyuyo); });
        each([&](const MeiboRec& r) {
            for (const QString& t : r.Ginkou) out.put(t);
        });
        each([&](const MeiboRec& r) { out.put(r.Houmen); });
        each([&](const MeiboRec& r) { writeRireki(out, r.NikkyuRireki); });
        each([&](const MeiboRec& r) { out.put(r.OrderBackHou); });
        each([&](const MeiboRec& r) { out.put(r.JikyuSlide); });
        each([&](const MeiboRec& r) { out.put(r.SimeiBackHou); });
        each([&](const MeiboRec& r) { out.put(r.NikkyuSlide); });
        each([&](const MeiboRec& r) {
            for (qint16 p : r.PointHeikin) out.put(p);
        });
        each([&](const MeiboRec& r) { out.put(r.Koutuhi); });
    });
}

// ---- meibok.dat ----------------------------------------------------------

ReadStatus yomiMeibok()
{
    clearKokyaku();
    const ReadStatus st = readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        readCountedList(in, g.KokyakuCount, KokyakuUpper, [&](int i) {
            KokyakuRec& r = g.KokyakuData[static_cast<std::size_t>(i)];
            in.get(r.Simei);
            in.get(r.Id);
            for (int j = 0; j <= 2; ++j) {
                in.get(r.Hiduke.Year[j]);
                in.get(r.Hiduke.Month[j]);
                in.get(r.Hiduke.Day[j]);
            }
            for (QString& t : r.Text) in.get(t);
            for (int j = 0; j <= 3; ++j) {
                in.get(r.Sentaku[j]);
                in.get(r.Kubun[j]);
            }
            for (QString& t : r.Jyusyo) in.get(t);
            in.get(r.JyusyoYobi);
        });
    });
    if (st == ReadStatus::Damaged) clearKokyaku();
    return st;
}

bool hozonMeibok()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint32 n = rowsToWrite(g.KokyakuCount, KokyakuUpper);
        out.put(n);
        for (int i = 0; i < n; ++i) {
            const KokyakuRec& r = g.KokyakuData[static_cast<std::size_t>(i)];
            out.put(r.Simei);
            out.put(r.Id);
            for (int j = 0; j <= 2; ++j) {
                out.put(r.Hiduke.Year[j]);
                out.put(r.Hiduke.Month[j]);
                out.put(r.Hiduke.Day[j]);
            }
            for (const QString& t : r.Text) out.put(t);
            for (int j = 0; j <= 3; ++j) {
                out.put(r.Sentaku[j]);
                out.put(r.Kubun[j]);
            }
            for (const QString& t : r.Jyusyo) out.put(t);
            out.put(r.JyusyoYobi);
        }
    });
}
