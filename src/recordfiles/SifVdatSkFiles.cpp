// The three small month files, each read whole without trailing blocks:
// sif<YM>.dat (shift plan), <YM>v.dat (cash-book balances) and <YM>sk.dat
// (profit-and-loss sheet).
#include "MonthFiles.h"

#include "RecordLayout.h"

namespace {

constexpr int kSifUpper = kMeiboMax - 1;
constexpr int kZanUpper = kZanMax - 1;
constexpr int kSkUpper = 30;

// sif<YM>.dat: the rows' count, then per row the employee ID (32-bit; files
// holding 16-bit IDs read the same) and days 1..31.
template <class IO, class M>
void sifLayout(IO& io, M& m)
{
    io.list(m.SifCount, kSifUpper, [&](int r) {
        io.field(m.SifId[r]);
        auto& s = m.SifData[r];
        for (int d = 1; d <= 31; ++d) {
            io.field(s.KinmuId[d]);
            io.field(s.YobiL[0][d]);
            io.field(s.YobiL[1][d]);
            io.field(s.SyukkinJi[d]);
            io.field(s.TaisyutuJi[d]);
            io.field(s.SyukkinFun[d]);
            io.field(s.TaisyutuFun[d]);
            for (int i = 0; i <= 7; ++i) io.field(s.YobiI[i][d]);
        }
    });
}

// <YM>v.dat: the balances' count, then kind, ID and amount of each.
template <class IO, class M>
void vdatLayout(IO& io, M& m)
{
    io.list(m.ZanCount, kZanUpper, [&](int r) {
        io.field(m.ZanKind[r]);
        io.field(m.ZanId[r]);
        io.field(m.ZanGaku[r]);
    });
}

// <YM>sk.dat: rows 0..30 of the four columns.
template <class IO, class M>
void skLayout(IO& io, M& m)
{
    for (int r = 0; r <= kSkUpper; ++r) {
        io.field(m.SkTxt[r]);
        io.field(m.SkTxt22[r]);
        io.field(m.SkTxt12[r]);
        io.field(m.SkTxt13[r]);
    }
}

// The rows, their count and their IDs.
void clearSifAll(MonthState& m)
{
    clearSifData(m);
    m.SifCount = 0;
    m.SifId.fill(0);
}

} // namespace

// ---- sif<YM>.dat

void clearSifData(MonthState& m) { m.SifData.clear(); }

void clearSifData() { clearSifData(G()); }

ReadStatus readSifInto(const QString& path, MonthState& m)
{
    // A missing or damaged month never shows another store's or month's rows.
    clearSifAll(m);
    const ReadStatus st = readLayout(path, [&](LayoutReader& io) { sifLayout(io, m); });
    if (st != ReadStatus::Ok) clearSifAll(m);
    return st;
}

bool writeSifFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { sifLayout(io, m); });
}

ReadStatus yomiSif(const QString& path) { return readSifInto(path, G()); }
bool hozonSif(const QString& path) { return writeSifFrom(path, G()); }

// ---- <YM>v.dat

void clearVdat(MonthState& m)
{
    m.ZanCount = 0;
    m.ZanKind.fill(0);
    m.ZanId.fill(0);
    m.ZanGaku.fill(0);
}

void clearVdat() { clearVdat(G()); }

ReadStatus readVdatInto(const QString& path, MonthState& m)
{
    clearVdat(m);
    return readLayout(path, [&](LayoutReader& io) { vdatLayout(io, m); });
}

bool writeVdatFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { vdatLayout(io, m); });
}

ReadStatus yomiVdat(const QString& path) { return readVdatInto(path, G()); }
bool hozonVdat(const QString& path) { return writeVdatFrom(path, G()); }

// ---- <YM>sk.dat

void clearSk(MonthState& m)
{
    m.SkTxt.fill(0);
    m.SkTxt22.fill(0);
    m.SkTxt12.fill(0);
    m.SkTxt13.fill(0);
}

void clearSk() { clearSk(G()); }

ReadStatus readSkInto(const QString& path, MonthState& m)
{
    clearSk(m);
    return readLayout(path, [&](LayoutReader& io) { skLayout(io, m); });
}

bool writeSkFrom(const QString& path, const MonthState& m)
{
    return writeLayout(path, [&](LayoutWriter& io) { skLayout(io, m); });
}

ReadStatus yomiSk(const QString& path) { return readSkInto(path, G()); }
bool hozonSk(const QString& path) { return writeSkFrom(path, G()); }
