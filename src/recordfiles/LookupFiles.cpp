#include "LookupFiles.h"

#include "ClearTables.h"
#include "SharedState.h"

#include <algorithm>

namespace {

// Rows a writer can hold for a count: never beyond the table's bound.
qint32 rowsToWrite(qint32 count, qint32 upper) { return std::min(count, upper + 1); }

} // namespace

// ---- GKitem.dat ----------------------------------------------------------

void clearGKitem()
{
    SharedState& g = G();
    clearValues(g.GKBankCount, g.GKSyubetuCount, g.GKBank, g.GKSitenCount, g.GKSiten, g.GKYobi, g.GKSyubetu);
}

ReadStatus yomiGKitem()
{
    return readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        clearGKitem();
        in.get(g.GKBankCount);
        in.get(g.GKSyubetuCount);
        // The kinds' count governs rows inside every branch before the
        // kinds themselves: out of its bounds it fails the read at once.
        if (g.GKSyubetuCount < 0 || g.GKSyubetuCount > 4) {
            g.GKSyubetuCount = 0;
            throw ReadFailure{};
        }
        readCountedRows(in, g.GKBankCount, 50, [&](int b) {
            in.get(g.GKBank[b]);
            readCountedList(in, g.GKSitenCount[b], 50, [&](int s) {
                in.get(g.GKSiten[b][s]);
                for (qint32 k = 0; k < g.GKSyubetuCount; ++k) in.get(g.GKYobi[b][s][k]);
            });
        });
        for (qint32 k = 0; k < g.GKSyubetuCount; ++k) in.get(g.GKSyubetu[k]);
    });
}

bool hozonGKitem()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint32 banks = rowsToWrite(g.GKBankCount, 50);
        const qint32 kinds = rowsToWrite(g.GKSyubetuCount, 3);
        out.put(banks);
        out.put(kinds);
        for (qint32 b = 0; b < banks; ++b) {
            const qint32 branches = rowsToWrite(g.GKSitenCount[b], 50);
            out.put(g.GKBank[b]);
            out.put(branches);
            for (qint32 s = 0; s < branches; ++s) {
                out.put(g.GKSiten[b][s]);
                for (qint32 k = 0; k < kinds; ++k) out.put(g.GKYobi[b][s][k]);
            }
        }
        for (qint32 k = 0; k < kinds; ++k) out.put(g.GKSyubetu[k]);
    });
}

// ---- Sitem.dat -----------------------------------------------------------

void clearSitem()
{
    SharedState& g = G();
    clearValues(g.SitemCount1, g.SitemLv1, g.SitemCount2, g.SitemLv2, g.SitemCount3, g.SitemLv3, g.SitemYobi);
}

ReadStatus yomiSitem()
{
    return readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        clearSitem();
        readCountedList(in, g.SitemCount1, 50, [&](int a) {
            in.get(g.SitemLv1[a]);
            readCountedList(in, g.SitemCount2[a], 50, [&](int c) {
                in.get(g.SitemLv2[a][c]);
                readCountedList(in, g.SitemCount3[a][c], 80, [&](int t) {
                    in.get(g.SitemLv3[a][c][t]);
                    in.get(g.SitemYobi[a][c][t]);
                });
            });
        });
    });
}

bool hozonSitem()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint32 n1 = rowsToWrite(g.SitemCount1, 50);
        out.put(n1);
        for (qint32 a = 0; a < n1; ++a) {
            const qint32 n2 = rowsToWrite(g.SitemCount2[a], 50);
            out.put(g.SitemLv1[a]);
            out.put(n2);
            for (qint32 c = 0; c < n2; ++c) {
                const qint32 n3 = rowsToWrite(g.SitemCount3[a][c], 80);
                out.put(g.SitemLv2[a][c]);
                out.put(n3);
                for (qint32 t = 0; t < n3; ++t) {
                    out.put(g.SitemLv3[a][c][t]);
                    out.put(g.SitemYobi[a][c][t]);
                }
            }
        }
    });
}

// ---- HMitem.dat ----------------------------------------------------------

void clearHMitem()
{
    SharedState& g = G();
    clearValues(g.HMCount, g.HMName);
}

ReadStatus yomiHMitem()
{
    return readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        clearHMitem();
        readCountedList(in, g.HMCount, 50, [&](int r) { in.get(g.HMName[r]); });
    });
}

bool hozonHMitem()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        const SharedState& g = G();
        const qint32 n = rowsToWrite(g.HMCount, 50);
        out.put(n);
        for (qint32 r = 0; r < n; ++r) out.put(g.HMName[r]);
    });
}

// ---- msf.dat -------------------------------------------------------------

ReadStatus yomiMsf()
{
    return readRecordFile(G().FilePath, [](RecordIn& in) {
        SharedState& g = G();
        clearValue(g.MsfText);
        for (QString& t : g.MsfText) in.get(t);
    });
}

bool hozonMsf()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        for (const QString& t : G().MsfText) out.put(t);
    });
}

// ---- mt<YM>.dat ----------------------------------------------------------

ReadStatus yomiMt()
{
    SharedState& g = G();
    clearValue(g.MtFlag);
    const ReadStatus st = readRecordFile(g.FilePath, [&g](RecordIn& in) {
        for (int d = 1; d <= 31; ++d) in.get(g.MtFlag[d]);
    });
    if (st != ReadStatus::Ok) clearValue(g.MtFlag);
    return st;
}

bool hozonMt()
{
    return writeRecordFile(G().FilePath, [](RecordOut& out) {
        for (int d = 1; d <= 31; ++d) out.put(G().MtFlag[d]);
    });
}
