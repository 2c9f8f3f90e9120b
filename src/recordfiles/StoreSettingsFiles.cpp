#include "StoreSettingsFiles.h"

#include "ClearTables.h"
#include "SharedState.h"

#include <algorithm>

void clearValue(FrtItem& f)
{
    clearValues(f.Name, f.Id, f.Point, f.Kakaku, f.KoteiBack, f.BackHou);
}

namespace {

// Reads with `body` into tables that `clear` empties first; a failed read
// leaves them cleared.
template <class Clear, class Body>
ReadStatus readCleared(Clear clear, Body body)
{
    clear();
    const ReadStatus st = readRecordFile(G().FilePath, body);
    if (st == ReadStatus::Damaged) clear();
    return st;
}

// Rows a writer can hold for a count: never beyond the table's bound.
template <class N>
N rowsToWrite(N count, int upper)
{
    return static_cast<N>(std::min<int>(count, upper + 1));
}

} // namespace

// ---- kinmu.dat -----------------------------------------------------------

void clearKinmu()
{
    SharedState& g = G();
    clearValues(g.KinmuCount, g.KinmuId, g.KinmuName, g.KinmuMark, g.KinmuTime);
}

ReadStatus yomiKinmu()
{
    return readCleared(clearKinmu, [](RecordIn& in) {
        SharedState& g = G();
        readCountedList(in, g.KinmuCount, 100, [&](int r) {
            in.get(g.KinmuId[r]);
            in.get(g.KinmuName[r]);
            in.get(g.KinmuMark[r]);
            for (qint16& t : g.KinmuTime[r]) in.get(t);
        });
    });
}

bool hozonKinmu()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint16 n = rowsToWrite(g.KinmuCount, 100);
        out.put(n);
        for (int r = 0; r < n; ++r) {
            out.put(g.KinmuId[r]);
            out.put(g.KinmuName[r]);
            out.put(g.KinmuMark[r]);
            for (qint16 t : g.KinmuTime[r]) out.put(t);
        }
    });
}

// ---- simebi.dat ----------------------------------------------------------

ReadStatus yomiSimebi()
{
    return readCleared(
        [] {
            SharedState& g = G();
            clearValues(g.SimeBi, g.SimeKyuyo, g.SimeCredit);
        },
        [](RecordIn& in) {
            SharedState& g = G();
            in.get(g.SimeBi[0]);
            in.get(g.SimeBi[1]);
            in.trailing();
            in.get(g.SimeKyuyo);
            in.trailing();
            in.get(g.SimeCredit);
        });
}

bool hozonSimebi()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        out.put(g.SimeBi[0]);
        out.put(g.SimeBi[1]);
        out.put(g.SimeKyuyo);
        out.put(g.SimeCredit);
    });
}

// ---- kesan.dat -----------------------------------------------------------

ReadStatus yomiKesan()
{
    return readCleared(
        [] {
            SharedState& g = G();
            clearValues(g.KesanTuki, g.KesanBi);
        },
        [](RecordIn& in) {
            SharedState& g = G();
            in.get(g.KesanTuki);
            in.get(g.KesanBi);
        });
}

bool hozonKesan()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        out.put(G().KesanTuki);
        out.put(G().KesanBi);
    });
}

void setKesanDefaults()
{
    G().KesanTuki = 3;
    G().KesanBi = 31;
}

// ---- smbk.dat ------------------------------------------------------------

void clearSmbk()
{
    SharedState& g = G();
    clearValues(g.SmbkCount, g.SmbkPoint, g.SmbkRitu, g.SmbkFlag);
}

ReadStatus yomiSmbk()
{
    return readCleared(clearSmbk, [](RecordIn& in) {
        SharedState& g = G();
        readCountedList(in, g.SmbkCount, 1000, [&](int r) {
            in.get(g.SmbkPoint[r]);
            in.get(g.SmbkRitu[r]);
        });
        in.get(g.SmbkFlag);
    });
}

bool hozonSmbk()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint16 n = rowsToWrite(g.SmbkCount, 1000);
        out.put(n);
        for (int r = 0; r < n; ++r) {
            out.put(g.SmbkPoint[r]);
            out.put(g.SmbkRitu[r]);
        }
        out.put(g.SmbkFlag);
    });
}

// ---- odbk.dat ------------------------------------------------------------

void clearOdbk()
{
    SharedState& g = G();
    clearValues(g.OdbkCount, g.OdbkPoint, g.OdbkRitu, g.OdbkFlag, g.OdbkRituHeikin);
}

ReadStatus yomiOdbk()
{
    return readCleared(clearOdbk, [](RecordIn& in) {
        SharedState& g = G();
        readCountedList(in, g.OdbkCount, 1000, [&](int r) {
            in.get(g.OdbkPoint[r]);
            in.get(g.OdbkRitu[r]);
        });
        in.trailing();
        in.get(g.OdbkFlag);
        in.trailing();
        for (int r = 0; r < g.OdbkCount; ++r) in.get(g.OdbkRituHeikin[r]);
    });
}

bool hozonOdbk()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint16 n = rowsToWrite(g.OdbkCount, 1000);
        out.put(n);
        for (int r = 0; r < n; ++r) {
            out.put(g.OdbkPoint[r]);
            out.put(g.OdbkRitu[r]);
        }
        out.put(g.OdbkFlag);
        for (int r = 0; r < n; ++r) out.put(g.OdbkRituHeikin[r]);
    });
}

// ---- frt.dat -------------------------------------------------------------

void clearFrt()
{
    SharedState& g = G();
    clearValues(g.FrtCount, g.FrtData);
}

ReadStatus yomiFrt()
{
    return readCleared(clearFrt, [](RecordIn& in) {
        SharedState& g = G();
        in.get(g.FrtCount);
        if (g.FrtCount < 0) {
            g.FrtCount = 0;
            throw ReadFailure{};
        }
        for (int r = 0; r <= g.FrtCount; ++r) {
            in.row(r, 100);
            FrtItem& f = g.FrtData[r];
            in.get(f.Name);
            // Written as 16-bit by earlier versions; the same text reads
            // back as the same 32-bit ID.
            in.get(f.Id);
            in.get(f.Point);
            in.get(f.Kakaku);
            in.get(f.KoteiBack);
        }
        in.trailing();
        for (int r = 0; r <= g.FrtCount; ++r) in.get(g.FrtData[r].BackHou);
    });
}

bool hozonFrt()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint16 n = rowsToWrite(g.FrtCount, 100 - 1); // rows 0..n
        out.put(n);
        for (int r = 0; r <= n; ++r) {
            const FrtItem& f = g.FrtData[r];
            out.put(f.Name);
            out.put(f.Id);
            out.put(f.Point);
            out.put(f.Kakaku);
            out.put(f.KoteiBack);
        }
        for (int r = 0; r <= n; ++r) out.put(g.FrtData[r].BackHou);
    });
}
