/*
 * Reads and writes the roster and customer files through one layout template per file, so that
 * reading, writing, imaging and byte comparison share a single field order. A reader clears its
 * table, runs the layout over the shared state, and clears again if the result is Damaged. Writers
 * run the same layout over a const view of the state. meiboRecordBytes and meiboBytesLater run it
 * over small stand-alone rosters that have the same two member names as the shared state.
 */
#include "RosterFiles.h"

#include "ClearTables.h"
#include "RecordLayout.h"
#include "SharedState.h"

#include <array>
#include <memory>
#include <utility>

namespace {

// These bounds are highest indexes, not numbers of records, as list and forRows are given them.
constexpr int MeiboUpper = kMeiboMax - 1;
constexpr int RirekiUpper = kRirekiMax - 1;
constexpr int KokyakuUpper = kKokyakuMax - 1;

// A dated wage history: its count, then its entries.
template <class IO, class H>
void rirekiLayout(IO& io, H& h)
{
    // Values go entry by entry, not column by column: two entries are stored as year, month, day,
    // wage, year, month, day, wage.
    io.list(h.Count, RirekiUpper, [&](int e) {
        io.field(h.Year[e]);
        io.field(h.Month[e]);
        io.field(h.Day[e]);
        io.field(h.Wage[e]);
    });
}

// The monthly-wage history.
template <class IO, class H>
void gekkyuLayout(IO& io, H& h)
{
    // Same shape as the dated history but with no day, so the two layouts can't be exchanged.
    io.list(h.Count, RirekiUpper, [&](int e) {
        io.field(h.Year[e]);
        io.field(h.Month[e]);
        io.field(h.Wage[e]);
    });
}

// meibo.dat: the count and each person's base values, then the trailing
// blocks, each over all persons before the next begins.
template <class IO, class S>
void meiboLayout(IO& io, S& g)
{
    // The order of the calls in here is the file format. Moving, adding or removing one makes
    // files already written read wrongly.
    io.list(g.MeiboCount, MeiboUpper, [&](int i) {
        auto& r = g.MeiboData[i];
        io.field(r.TennaiMei);
        io.field(r.Id);
        io.field(r.Syasin);
        // Text and kind alternate: Bikou[0], Kubun[0], Bikou[1], Kubun[1] and so on up to index 5.
        for (int j = 0; j <= 5; ++j) {
            io.field(r.Bikou[j]);
            io.field(r.Kubun[j]);
        }
        for (int j = 0; j <= 10; ++j) {
            io.field(r.Hiduke.Year[j]);
            io.field(r.Hiduke.Month[j]);
            io.field(r.Hiduke.Day[j]);
        }
        for (int j = 0; j <= 19; ++j) io.field(r.Sentaku[j]);
        io.field(r.UketukeText);
        for (int j = 0; j <= 61; ++j) io.field(r.CardText[j]);
        io.field(r.Taiten);
        for (auto& t : r.Jyusyo) io.field(t);
        for (auto& t : r.JyusyoYobi) io.field(t);
    });
    // Opens a trailing block and runs one action over all persons. No count is stored again: the
    // one handled by the list above is used, so the list has to come first. A new field belongs in
    // a new block after the last one, because putting it into an existing block would shift the
    // values that follow in older files.
    auto each = [&](auto&& field) {
        io.trailing();
        forRows(g.MeiboCount, MeiboUpper, [&](int i) { field(g.MeiboData[i]); });
    };
    each([&](auto& r) {
        for (int j = 0; j <= 6; ++j) io.field(r.YoubiKinmu[j]);
    });
    each([&](auto& r) { rirekiLayout(io, r.JikyuRireki); });
    // Both values share one block, so they alternate person by person; two separate blocks would
    // be a different format.
    each([&](auto& r) {
        io.field(r.FuyouSinkoku);
        io.field(r.FuyouSu);
    });
    each([&](auto& r) {
        io.field(r.HostessKazei);
        for (auto& h : r.Hoken) io.field(h);
    });
    each([&](auto& r) { io.field(r.Ryouhi); });
    each([&](auto& r) { io.field(r.KyuyoHousiki); });
    each([&](auto& r) { gekkyuLayout(io, r.GekkyuRireki); });
    each([&](auto& r) { io.field(r.SiharaiHouhou); });
    each([&](auto& r) { io.field(r.SyogetuKyuyo); });
    each([&](auto& r) {
        for (auto& t : r.Ginkou) io.field(t);
    });
    each([&](auto& r) { io.field(r.Houmen); });
    // Each person's history brings its own count, so this block's length varies from person to
    // person.
    each([&](auto& r) { rirekiLayout(io, r.NikkyuRireki); });
    each([&](auto& r) { io.field(r.OrderBackHou); });
    each([&](auto& r) { io.field(r.JikyuSlide); });
    each([&](auto& r) { io.field(r.SimeiBackHou); });
    each([&](auto& r) { io.field(r.NikkyuSlide); });
    each([&](auto& r) {
        for (auto& p : r.PointHeikin) io.field(p);
    });
    each([&](auto& r) { io.field(r.Koutuhi); });
}

// meibok.dat: the count and each customer, no trailing blocks.
template <class IO, class S>
void meibokLayout(IO& io, S& g)
{
    io.list(g.KokyakuCount, KokyakuUpper, [&](int i) {
        auto& r = g.KokyakuData[static_cast<std::size_t>(i)];
        io.field(r.Simei);
        io.field(r.Id);
        for (int j = 0; j <= 2; ++j) {
            io.field(r.Hiduke.Year[j]);
            io.field(r.Hiduke.Month[j]);
            io.field(r.Hiduke.Day[j]);
        }
        for (auto& t : r.Text) io.field(t);
        // Choice and kind alternate here too: Sentaku[0], Kubun[0], then Sentaku[1], Kubun[1].
        for (int j = 0; j <= 3; ++j) {
            io.field(r.Sentaku[j]);
            io.field(r.Kubun[j]);
        }
        for (auto& t : r.Jyusyo) io.field(t);
        io.field(r.JyusyoYobi);
    });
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
    // The size is a template parameter because employees and customers hold different numbers of
    // dates.
    clearValues(d.Year, d.Month, d.Day);
}

} // namespace

void clearValue(MeiboRec& r)
{
    // Each field of the record has to be named here or below. The trailing blocks may be absent
    // from a file, and a field left out would then keep the value of the roster loaded before.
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
    // Runs over the whole table, not just the rows in use, so that no old person remains beyond a
    // shorter list.
    for (MeiboRec& r : g.MeiboData) clearValue(r);
}

void clearKokyaku()
{
    SharedState& g = G();
    g.KokyakuCount = 0;
    clearValue(g.KokyakuData);
}

// ---- meibo.dat -----------------------------------------------------------

ReadStatus yomiMeibo(const QString& path)
{
    clearMeibo();
    const ReadStatus st = readLayout(path, [](LayoutReader& io) { meiboLayout(io, G()); });
    // A read that fails part-way may already have filled the count and some records; this second
    // clearing removes them.
    if (st == ReadStatus::Damaged) clearMeibo();
    return st;
}

bool hozonMeibo(const QString& path)
{
    // The const view makes the layout take its fields as const, so writing can't alter the roster.
    return writeLayout(path, [](LayoutWriter& io) { meiboLayout(io, std::as_const(G())); });
}

QByteArray meiboRecordBytes(const MeiboRec& person)
{
    // The member names have to match those meiboLayout uses. With the count fixed at 1, the bytes
    // of two persons differ only through their own values.
    struct One {
        qint32 MeiboCount = 1;
        std::array<MeiboRec, 1> MeiboData;
    };
    One one{1, {person}};
    RecordOut out;
    LayoutWriter io(out);
    meiboLayout(io, std::as_const(one));
    return out.bytes();
}

void meiboImage(RecordImage& image)
{
    layoutImage(image, [](LayoutImager& io) { meiboLayout(io, std::as_const(G())); });
}

std::function<std::vector<QByteArray>()> meiboBytesLater(const QString& path)
{
    // The roster's records in use, as the writer walks the shared state.
    struct Roster {
        qint32 MeiboCount = 0;
        std::vector<MeiboRec> MeiboData;
    };
    const auto& g = G();
    auto copy = std::make_shared<Roster>();
    copy->MeiboCount = g.MeiboCount;
    // Only the records in use are copied, which spares the unused rest of the table.
    const int rows = rowsOf(g.MeiboCount, MeiboUpper);
    copy->MeiboData.assign(g.MeiboData.begin(), g.MeiboData.begin() + rows);
    // The path and the roster copy are held by the function itself, so later edits don't reach its
    // bytes. Sharing the copy by pointer keeps copies of the function cheap.
    return [path, copy = std::shared_ptr<const Roster>(std::move(copy))] {
        return recordBytesOf([&] { return writeLayout(path, [&](LayoutWriter& io) { meiboLayout(io, *copy); }); });
    };
}

// ---- meibok.dat ----------------------------------------------------------

ReadStatus yomiMeibok(const QString& path)
{
    clearKokyaku();
    const ReadStatus st = readLayout(path, [](LayoutReader& io) { meibokLayout(io, G()); });
    // As with the roster, a half-filled list is not left behind.
    if (st == ReadStatus::Damaged) clearKokyaku();
    return st;
}

bool hozonMeibok(const QString& path)
{
    return writeLayout(path, [](LayoutWriter& io) { meibokLayout(io, std::as_const(G())); });
}
