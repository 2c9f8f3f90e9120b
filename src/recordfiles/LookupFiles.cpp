#include "LookupFiles.h"

#include "ClearTables.h"
#include "RecordLayout.h"
#include "SharedState.h"

#include <utility>

namespace {

// GKitem.dat: the banks' and the account kinds' counts, each bank with its
// branches (a value per account kind beside each), then the kinds' names.
// The kinds' count governs rows inside every branch before the kinds
// themselves: out of its bounds it fails the read at once.
template <class IO, class S>
void gkitemLayout(IO& io, S& g)
{
    io.count(g.GKBankCount, kLookupMax - 1);
    io.count(g.GKSyubetuCount, 3);
    if constexpr (IO::reading) {
        if (g.GKSyubetuCount < 0 || g.GKSyubetuCount > 4) {
            g.GKSyubetuCount = 0;
            throw ReadFailure{};
        }
    }
    io.rows(g.GKBankCount, kLookupMax - 1, [&](int b) {
        io.field(g.GKBank[b]);
        io.list(g.GKSitenCount[b], kLookupMax - 1, [&](int s) {
            io.field(g.GKSiten[b][s]);
            forRows(g.GKSyubetuCount, 3, [&](int k) { io.field(g.GKYobi[b][s][k]); });
        });
    });
    forRows(g.GKSyubetuCount, 3, [&](int k) { io.field(g.GKSyubetu[k]); });
}

// Sitem.dat: three levels of address names, each level a counted list
// inside the one above.
template <class IO, class S>
void sitemLayout(IO& io, S& g)
{
    io.list(g.SitemCount1, kLookupMax - 1, [&](int a) {
        io.field(g.SitemLv1[a]);
        io.list(g.SitemCount2[a], kLookupMax - 1, [&](int c) {
            io.field(g.SitemLv2[a][c]);
            io.list(g.SitemCount3[a][c], kSitemLv3Max - 1, [&](int t) {
                io.field(g.SitemLv3[a][c][t]);
                io.field(g.SitemYobi[a][c][t]);
            });
        });
    });
}

// HMitem.dat: the pick-up areas.
template <class IO, class S>
void hmitemLayout(IO& io, S& g)
{
    io.list(g.HMCount, kLookupMax - 1, [&](int r) { io.field(g.HMName[r]); });
}

// msf.dat: the business-card fonts.
template <class IO, class S>
void msfLayout(IO& io, S& g)
{
    for (auto& t : g.MsfText) io.field(t);
}

// mt<YM>.dat: the holiday flags of days 1..31.
template <class IO, class S>
void mtLayout(IO& io, S& g)
{
    for (int d = 1; d <= 31; ++d) io.field(g.MtFlag[d]);
}

template <class Layout>
bool writeShared(const QString& path, Layout layout)
{
    return writeLayout(path, [&](LayoutWriter& io) { layout(io, std::as_const(G())); });
}

// Reads into tables that `clear` empties once the file is there.
template <class Clear, class Layout>
ReadStatus readIntoCleared(const QString& path, Clear clear, Layout layout)
{
    return readRecordFile(path, [&](RecordIn& in) {
        clear();
        LayoutReader io(in);
        layout(io, G());
    });
}

} // namespace

// ---- GKitem.dat ----------------------------------------------------------

void clearGKitem()
{
    SharedState& g = G();
    clearValues(g.GKBankCount, g.GKSyubetuCount, g.GKBank, g.GKSitenCount, g.GKSiten, g.GKYobi, g.GKSyubetu);
}

ReadStatus yomiGKitem(const QString& path)
{
    return readIntoCleared(path, clearGKitem, [](auto& io, auto& g) { gkitemLayout(io, g); });
}
bool hozonGKitem(const QString& path) { return writeShared(path, [](auto& io, auto& g) { gkitemLayout(io, g); }); }

// ---- Sitem.dat -----------------------------------------------------------

void clearSitem()
{
    SharedState& g = G();
    clearValues(g.SitemCount1, g.SitemLv1, g.SitemCount2, g.SitemLv2, g.SitemCount3, g.SitemLv3, g.SitemYobi);
}

ReadStatus yomiSitem(const QString& path)
{
    return readIntoCleared(path, clearSitem, [](auto& io, auto& g) { sitemLayout(io, g); });
}
bool hozonSitem(const QString& path) { return writeShared(path, [](auto& io, auto& g) { sitemLayout(io, g); }); }

// ---- HMitem.dat ----------------------------------------------------------

void clearHMitem()
{
    SharedState& g = G();
    clearValues(g.HMCount, g.HMName);
}

ReadStatus yomiHMitem(const QString& path)
{
    return readIntoCleared(path, clearHMitem, [](auto& io, auto& g) { hmitemLayout(io, g); });
}
bool hozonHMitem(const QString& path) { return writeShared(path, [](auto& io, auto& g) { hmitemLayout(io, g); }); }

// ---- msf.dat -------------------------------------------------------------

ReadStatus yomiMsf(const QString& path)
{
    return readIntoCleared(path, [] { clearValue(G().MsfText); }, [](auto& io, auto& g) { msfLayout(io, g); });
}

bool hozonMsf(const QString& path) { return writeShared(path, [](auto& io, auto& g) { msfLayout(io, g); }); }

// ---- mt<YM>.dat ----------------------------------------------------------

ReadStatus yomiMt(const QString& path)
{
    SharedState& g = G();
    clearValue(g.MtFlag);
    const ReadStatus st = readLayout(path, [&](LayoutReader& io) { mtLayout(io, g); });
    if (st != ReadStatus::Ok) clearValue(g.MtFlag);
    return st;
}

bool hozonMt(const QString& path) { return writeShared(path, [](auto& io, auto& g) { mtLayout(io, g); }); }
