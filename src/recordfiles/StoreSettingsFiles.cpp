/*
 * Each settings file has one layout template that names its fields in file order, and the same
 * template serves reading and writing. The yomi functions run it through readCleared, the hozon
 * functions through writeShared, both on the shared state of G(). Moving, adding or dropping an io
 * call therefore changes the file format in both directions at once, and files already stored no
 * longer match it.
 */
#include "StoreSettingsFiles.h"

#include "ClearTables.h"
#include "RecordLayout.h"
#include "SharedState.h"

#include <utility>

// A field added to FrtItem has to be named here as well, or it keeps its old value when an item is
// emptied.
void clearValue(FrtItem& f)
{
    clearValues(f.Name, f.Id, f.Point, f.Kakaku, f.KoteiBack, f.BackHou);
}

namespace {

// Reads `path` through `layout` into tables that `clear` empties first; a
// failed read leaves them cleared.
template <class Clear, class Layout>
ReadStatus readCleared(const QString& path, Clear clear, Layout layout)
{
    clear();
    const ReadStatus st = readLayout(path, [&](LayoutReader& io) { layout(io, G()); });
    // A damaged file may have filled some rows before the failure showed, so the first clear is
    // not enough and the half-read tables are emptied again.
    if (st == ReadStatus::Damaged) clear();
    return st;
}

template <class Layout>
bool writeShared(const QString& path, Layout layout)
{
    // std::as_const makes S a const type in the layouts, so a layout that assigned to the shared
    // state while writing would not compile.
    return writeLayout(path, [&](LayoutWriter& io) { layout(io, std::as_const(G())); });
}

// kinmu.dat: the work kinds.
template <class IO, class S>
void kinmuLayout(IO& io, S& g)
{
    io.list(g.KinmuCount, kKinmuMax - 1, [&](int r) {
        io.field(g.KinmuId[r]);
        io.field(g.KinmuName[r]);
        io.field(g.KinmuMark[r]);
        for (auto& t : g.KinmuTime[r]) io.field(t);
    });
}

// simebi.dat: the closing days, the salary and the credit day as trailing
// blocks.
template <class IO, class S>
void simebiLayout(IO& io, S& g)
{
    // The two trailing blocks are separate, so a file may end after SimeBi or after SimeKyuyo;
    // what it lacks keeps the 0 set by the clear.
    io.field(g.SimeBi[0]);
    io.field(g.SimeBi[1]);
    io.trailing();
    io.field(g.SimeKyuyo);
    io.trailing();
    io.field(g.SimeCredit);
}

// kesan.dat: the fiscal closing month and day.
template <class IO, class S>
void kesanLayout(IO& io, S& g)
{
    io.field(g.KesanTuki);
    io.field(g.KesanBi);
}

// smbk.dat: the nomination-back table and its flag.
template <class IO, class S>
void smbkLayout(IO& io, S& g)
{
    io.list(g.SmbkCount, kBackRowsMax - 1, [&](int r) {
        io.field(g.SmbkPoint[r]);
        io.field(g.SmbkRitu[r]);
    });
    // No trailing() stands before this flag, unlike in odbkLayout: it belongs to the main part of
    // the file.
    io.field(g.SmbkFlag);
}

// odbk.dat: the order-back table; the flag and the average-point rates as
// trailing blocks.
template <class IO, class S>
void odbkLayout(IO& io, S& g)
{
    io.list(g.OdbkCount, kBackRowsMax - 1, [&](int r) {
        io.field(g.OdbkPoint[r]);
        io.field(g.OdbkRitu[r]);
    });
    io.trailing();
    io.field(g.OdbkFlag);
    io.trailing();
    // The average rates are not stored beside their rows but in a second pass after the flag. That
    // pass takes its length from OdbkCount, so the list above has to be read first.
    forRows(g.OdbkCount, kBackRowsMax - 1, [&](int r) { io.field(g.OdbkRituHeikin[r]); });
}

// frt.dat: FrtCount, then rows 0..FrtCount (at most 0..100); the back
// modes as a trailing block.
template <class IO, class S>
void frtLayout(IO& io, S& g)
{
    io.count(g.FrtCount, kFrtMax - 1);
    // Compiled for reading only, since the assignment could not compile on the writer's const
    // state. A count of -1 would otherwise give rows = 0 and look like a file without rows; the
    // throw makes it a failed read.
    if constexpr (IO::reading) {
        if (g.FrtCount < 0) {
            g.FrtCount = 0;
            throw ReadFailure{};
        }
    }
    // One row more than the count: FrtCount 12 gives 13 rows, 0..12, and FrtCount 0 still gives
    // one. The limit of kFrtMax - 1 on the count keeps rows within kFrtMax.
    qint32 rows = g.FrtCount + 1;
    io.rows(rows, kFrtMax, [&](int r) {
        auto& f = g.FrtData[r];
        io.field(f.Name);
        // Written as 16-bit by earlier versions; the same text reads back
        // as the same 32-bit ID.
        io.field(f.Id);
        io.field(f.Point);
        io.field(f.Kakaku);
        io.field(f.KoteiBack);
    });
    io.trailing();
    // Uses the same `rows` as the pass above, so the further row has its back mode stored too.
    forRows(rows, kFrtMax, [&](int r) { io.field(g.FrtData[r].BackHou); });
}

} // namespace

// ---- kinmu.dat -----------------------------------------------------------

void clearKinmu()
{
    SharedState& g = G();
    clearValues(g.KinmuCount, g.KinmuId, g.KinmuName, g.KinmuMark, g.KinmuTime);
}

ReadStatus yomiKinmu(const QString& path)
{
    return readCleared(path, clearKinmu, [](auto& io, auto& g) { kinmuLayout(io, g); });
}
bool hozonKinmu(const QString& path) { return writeShared(path, [](auto& io, auto& g) { kinmuLayout(io, g); }); }

// ---- simebi.dat ----------------------------------------------------------

ReadStatus yomiSimebi(const QString& path)
{
    // A day stored as 0 stays 0 here; openStore turns it into 31 after the read.
    return readCleared(
        path,
        [] {
            SharedState& g = G();
            clearValues(g.SimeBi, g.SimeKyuyo, g.SimeCredit);
        },
        [](auto& io, auto& g) { simebiLayout(io, g); });
}

bool hozonSimebi(const QString& path) { return writeShared(path, [](auto& io, auto& g) { simebiLayout(io, g); }); }

// ---- kesan.dat -----------------------------------------------------------

ReadStatus yomiKesan(const QString& path)
{
    // A failed read leaves month and day at 0, which is no date; openStore then calls
    // setKesanDefaults.
    return readCleared(
        path,
        [] {
            SharedState& g = G();
            clearValues(g.KesanTuki, g.KesanBi);
        },
        [](auto& io, auto& g) { kesanLayout(io, g); });
}

bool hozonKesan(const QString& path) { return writeShared(path, [](auto& io, auto& g) { kesanLayout(io, g); }); }

void setKesanDefaults()
{
    // Changes the shared state only; the file gets these values when hozonKesan is next called.
    G().KesanTuki = 3;
    G().KesanBi = 31;
}

// ---- smbk.dat ------------------------------------------------------------

void clearSmbk()
{
    SharedState& g = G();
    clearValues(g.SmbkCount, g.SmbkPoint, g.SmbkRitu, g.SmbkFlag);
}

ReadStatus yomiSmbk(const QString& path)
{
    return readCleared(path, clearSmbk, [](auto& io, auto& g) { smbkLayout(io, g); });
}
bool hozonSmbk(const QString& path) { return writeShared(path, [](auto& io, auto& g) { smbkLayout(io, g); }); }

// ---- odbk.dat ------------------------------------------------------------

void clearOdbk()
{
    SharedState& g = G();
    clearValues(g.OdbkCount, g.OdbkPoint, g.OdbkRitu, g.OdbkFlag, g.OdbkRituHeikin);
}

ReadStatus yomiOdbk(const QString& path)
{
    return readCleared(path, clearOdbk, [](auto& io, auto& g) { odbkLayout(io, g); });
}
bool hozonOdbk(const QString& path) { return writeShared(path, [](auto& io, auto& g) { odbkLayout(io, g); }); }

// ---- frt.dat -------------------------------------------------------------

void clearFrt()
{
    SharedState& g = G();
    clearValues(g.FrtCount, g.FrtData);
}

ReadStatus yomiFrt(const QString& path)
{
    return readCleared(path, clearFrt, [](auto& io, auto& g) { frtLayout(io, g); });
}
// Writes the row after the last item too, so what FrtData[FrtCount] holds at that moment goes into
// the file.
bool hozonFrt(const QString& path) { return writeShared(path, [](auto& io, auto& g) { frtLayout(io, g); }); }
