// The three small month files, each read whole without trailing blocks:
// sif<YM>.dat (shift plan), <YM>v.dat (cash-book balances) and <YM>sk.dat
// (profit-and-loss sheet).
#include "MonthFiles.h"

#include "MonthFileRows.h"

using namespace monthrows;

namespace {

constexpr int kSifUpper = 1000;
constexpr int kZanUpper = 800;
constexpr int kSkUpper = 30;

// One employee row's days 1..31, in file order, for reading and writing.
template <class Row, class V>
void visitSifDays(Row& s, V&& v)
{
    for (int d = 1; d <= 31; ++d) {
        v(s.KinmuId[d]);
        v(s.YobiL[0][d]);
        v(s.YobiL[1][d]);
        v(s.SyukkinJi[d]);
        v(s.TaisyutuJi[d]);
        v(s.SyukkinFun[d]);
        v(s.TaisyutuFun[d]);
        for (int i = 0; i <= 7; ++i) v(s.YobiI[i][d]);
    }
}

} // namespace

// ---- sif<YM>.dat

void clearSifData() { G().SifData.clear(); }

ReadStatus yomiSif()
{
    clearSifData();
    auto& g = G();
    // A missing or damaged month never shows another store's or month's rows.
    g.SifCount = 0;
    g.SifId.fill(0);
    const ReadStatus st = readRecordFile(g.FilePath, [&](RecordIn& in) {
        auto get = [&](auto& x) { in.get(x); };
        in.get(g.SifCount);
        readRows(in, g.SifCount, kSifUpper, [&](int r) {
            // Employee IDs are 32-bit; files holding 16-bit IDs read the same.
            in.get(g.SifId[r]);
            visitSifDays(g.SifData[r], get);
        });
    });
    if (st != ReadStatus::Ok) {
        g.SifCount = 0;
        g.SifId.fill(0);
        clearSifData();
    }
    return st;
}

bool hozonSif()
{
    const auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        auto put = [&](const auto& x) { o.put(x); };
        o.put(storedCount(g.SifCount, kSifUpper));
        for (int r = 0, n = rowsOf(g.SifCount, kSifUpper); r < n; ++r) {
            o.put(g.SifId[r]);
            visitSifDays(g.SifData[r], put);
        }
    });
}

// ---- <YM>v.dat

void clearVdat()
{
    auto& g = G();
    g.ZanCount = 0;
    g.ZanKind.fill(0);
    g.ZanId.fill(0);
    g.ZanGaku.fill(0);
}

ReadStatus yomiVdat()
{
    clearVdat();
    auto& g = G();
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        in.get(g.ZanCount);
        readRows(in, g.ZanCount, kZanUpper, [&](int r) {
            in.get(g.ZanKind[r]);
            in.get(g.ZanId[r]);
            in.get(g.ZanGaku[r]);
        });
    });
}

bool hozonVdat()
{
    const auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        o.put(storedCount(g.ZanCount, kZanUpper));
        for (int r = 0, n = rowsOf(g.ZanCount, kZanUpper); r < n; ++r) {
            o.put(g.ZanKind[r]);
            o.put(g.ZanId[r]);
            o.put(g.ZanGaku[r]);
        }
    });
}

// ---- <YM>sk.dat

void clearSk()
{
    auto& g = G();
    g.SkTxt.fill(0);
    g.SkTxt22.fill(0);
    g.SkTxt12.fill(0);
    g.SkTxt13.fill(0);
}

ReadStatus yomiSk()
{
    clearSk();
    auto& g = G();
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        for (int r = 0; r <= kSkUpper; ++r) {
            in.get(g.SkTxt[r]);
            in.get(g.SkTxt22[r]);
            in.get(g.SkTxt12[r]);
            in.get(g.SkTxt13[r]);
        }
    });
}

bool hozonSk()
{
    const auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        for (int r = 0; r <= kSkUpper; ++r) {
            o.put(g.SkTxt[r]);
            o.put(g.SkTxt22[r]);
            o.put(g.SkTxt12[r]);
            o.put(g.SkTxt13[r]);
        }
    });
}
