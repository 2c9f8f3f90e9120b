#include "RootListFiles.h"

#include "Paths.h"
#include "RecordLayout.h"
#include "SharedState.h"

#include <algorithm>
#include <utility>

namespace {

template <class A>
void fill(A& a, const typename A::value_type& v)
{
    std::fill(a.begin(), a.end(), v);
}

// Reads path through layout(io, G()); writes it through
// layout(io, const G()).
template <class Layout>
ReadStatus readShared(const QString& path, Layout layout)
{
    return readLayout(path, [&](LayoutReader& io) { layout(io, G()); });
}

template <class Layout>
bool writeShared(const QString& path, Layout layout)
{
    return writeLayout(path, [&](LayoutWriter& io) { layout(io, std::as_const(G())); });
}

// ttid.dat: ten counters, each a block of its own: a file that ends at a
// line end after a whole counter is an older, shorter file.
template <class IO, class S>
void ttidLayout(IO& io, S& g)
{
    io.field(g.IdKojin);
    for (auto* c : {&g.IdTenpo, &g.IdKanri, &g.IdKinmu, &g.IdSiire, &g.IdTekiyou, &g.IdTy, &g.IdYobi, &g.IdKouza,
                    &g.IdFrt}) {
        io.trailing();
        io.field(*c);
    }
}

// misena.dat: the stores' names and IDs; their addresses and their postal
// codes as trailing blocks.
template <class IO, class S>
void misenaLayout(IO& io, S& g)
{
    io.list(g.TenpoCount, kTenpoMax - 1, [&](int r) {
        io.field(g.TenpoName[r]);
        io.field(g.TenpoId[r]);
    });
    io.trailing();
    forRows(g.TenpoCount, kTenpoMax - 1, [&](int r) {
        io.field(g.TenpoAdr1[r]);
        io.field(g.TenpoAdr2[r]);
        io.field(g.TenpoAdr3[r]);
        io.field(g.TenpoBanti[r]);
        io.field(g.TenpoTel[r]);
        io.field(g.TenpoFax[r]);
    });
    io.trailing();
    forRows(g.TenpoCount, kTenpoMax - 1, [&](int r) { io.field(g.TenpoYubin[r]); });
}

// kanri.dat, kouza.dat, tekiyou.dat: names and IDs.
template <class IO, class Count, class Names, class Ids>
void nameIdLayout(IO& io, Count& count, Names& names, Ids& ids, qint64 upper)
{
    io.list(count, upper, [&](int r) {
        io.field(names[r]);
        io.field(ids[r]);
    });
}

// siire.dat: the suppliers; their store and their payment month as
// trailing blocks.
template <class IO, class S>
void siireLayout(IO& io, S& g)
{
    io.list(g.SiireCount, kSiireMax - 1, [&](int r) {
        io.field(g.SiireName[r]);
        io.field(g.SiireId[r]);
        io.field(g.SiireKubun[r]);
        io.field(g.SiireSimebi[r]);
    });
    io.trailing();
    forRows(g.SiireCount, kSiireMax - 1, [&](int r) { io.field(g.SiireTenpo[r]); });
    io.trailing();
    forRows(g.SiireCount, kSiireMax - 1, [&](int r) { io.field(g.SiireTuki[r]); });
}

// ty.dat: the sub-accounts.
template <class IO, class S>
void tyLayout(IO& io, S& g)
{
    io.list(g.TyCount, kTyMax - 1, [&](int r) {
        io.field(g.TyName[r]);
        io.field(g.TyId[r]);
        io.field(g.TyOya[r]);
    });
}

// opt.dat: the tax rows; after a table of at least one row, the fraction
// rule and the sales basis, each as a trailing block.
template <class IO, class S>
void optLayout(IO& io, S& g)
{
    io.list(g.ZeiCount, kZeiMax - 1, [&](int r) {
        io.field(g.ZeiYear[r]);
        io.field(g.ZeiMonth[r]);
        io.field(g.ZeiDay[r]);
        io.field(g.ZeiRate[r]);
    });
    if (g.ZeiCount > 0) io.trailing();
    io.field(g.ZeiHasuu);
    io.trailing();
    io.field(g.UriageKijun);
}

} // namespace

// ---- ttid.dat: ten counters, the whole file read under the trap.

void clearTtid()
{
    auto& g = G();
    g.IdKojin = g.IdTenpo = g.IdKanri = g.IdKinmu = g.IdSiire = 0;
    g.IdTekiyou = g.IdTy = g.IdYobi = g.IdKouza = g.IdFrt = 0;
}

ReadStatus yomiTtid(const QString& path)
{
    clearTtid();
    return readShared(path, [](auto& io, auto& g) { ttidLayout(io, g); });
}

bool hozonTtid(const QString& path) { return writeShared(path, [](auto& io, auto& g) { ttidLayout(io, g); }); }

// ---- misena.dat: stores, with two trailing blocks.

void clearMisena()
{
    auto& g = G();
    g.TenpoCount = 0;
    for (auto* a : {&g.TenpoName, &g.TenpoAdr1, &g.TenpoAdr2, &g.TenpoAdr3, &g.TenpoBanti, &g.TenpoTel, &g.TenpoFax,
                    &g.TenpoYubin})
        fill(*a, QString());
    fill(g.TenpoId, 0);
}

ReadStatus yomiMisena(const QString& path)
{
    clearMisena();
    return readShared(path, [](auto& io, auto& g) { misenaLayout(io, g); });
}

bool hozonMisena(const QString& path) { return writeShared(path, [](auto& io, auto& g) { misenaLayout(io, g); }); }

// ---- kanri.dat, kouza.dat, tekiyou.dat: name and ID lists.

void clearKanri()
{
    G().KanriCount = 0;
    fill(G().KanriName, QString());
    fill(G().KanriId, 0);
}
ReadStatus yomiKanri(const QString& path)
{
    clearKanri();
    return readShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.KanriCount, g.KanriName, g.KanriId, kKanriMax - 1); });
}
bool hozonKanri(const QString& path)
{
    return writeShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.KanriCount, g.KanriName, g.KanriId, kKanriMax - 1); });
}

void clearKouza()
{
    G().KouzaCount = 0;
    fill(G().KouzaName, QString());
    fill(G().KouzaId, 0);
}
ReadStatus yomiKouza(const QString& path)
{
    clearKouza();
    return readShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.KouzaCount, g.KouzaName, g.KouzaId, kKouzaMax - 1); });
}
bool hozonKouza(const QString& path)
{
    return writeShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.KouzaCount, g.KouzaName, g.KouzaId, kKouzaMax - 1); });
}

void clearTekiyou()
{
    G().TekiyouCount = 0;
    fill(G().TekiyouName, QString());
    fill(G().TekiyouId, 0);
}
ReadStatus yomiTekiyou(const QString& path)
{
    clearTekiyou();
    return readShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.TekiyouCount, g.TekiyouName, g.TekiyouId, kTekiyouMax - 1); });
}
bool hozonTekiyou(const QString& path)
{
    return writeShared(
        path, [](auto& io, auto& g) { nameIdLayout(io, g.TekiyouCount, g.TekiyouName, g.TekiyouId, kTekiyouMax - 1); });
}

// ---- siire.dat: suppliers, with the store and the payment month as trailing blocks.

void clearSiire()
{
    auto& g = G();
    g.SiireCount = 0;
    fill(g.SiireName, QString());
    fill(g.SiireId, 0);
    fill(g.SiireKubun, 0);
    fill(g.SiireSimebi, 0);
    fill(g.SiireTenpo, 0);
    fill(g.SiireTuki, 0);
}

ReadStatus yomiSiire(const QString& path)
{
    clearSiire();
    return readShared(path, [](auto& io, auto& g) { siireLayout(io, g); });
}

bool hozonSiire(const QString& path) { return writeShared(path, [](auto& io, auto& g) { siireLayout(io, g); }); }

// ---- ty.dat: sub-accounts.

void clearTy()
{
    auto& g = G();
    g.TyCount = 0;
    fill(g.TyName, QString());
    fill(g.TyId, 0);
    fill(g.TyOya, 0);
}

ReadStatus yomiTy(const QString& path)
{
    clearTy();
    return readShared(path, [](auto& io, auto& g) { tyLayout(io, g); });
}

bool hozonTy(const QString& path) { return writeShared(path, [](auto& io, auto& g) { tyLayout(io, g); }); }

// ---- opt.dat: the tax rows and two options.
// A file that ends at a line end after its whole tax table (all the rows
// its count promises, at least one) or after the fraction rule is an older,
// shorter file; anything else, an empty file and a table cut after a whole
// row included, is damaged: the table then holds the default rows, and the
// file is written over only when a save the user allows replaces it.

void clearOpt()
{
    auto& g = G();
    g.ZeiCount = 0;
    fill(g.ZeiYear, 0);
    fill(g.ZeiMonth, 0);
    fill(g.ZeiDay, 0);
    fill(g.ZeiRate, 0);
    g.ZeiHasuu = 0;
    g.UriageKijun = 0;
}

ReadStatus yomiOpt(const QString& path)
{
    clearOpt();
    const ReadStatus st = readShared(path, [](auto& io, auto& g) { optLayout(io, g); });
    if (st == ReadStatus::Damaged) setOptDefaults();
    return st;
}

void setOptDefaults()
{
    clearOpt();
    auto& g = G();
    // The consumption-tax rates in force in Japan, each from its first day.
    struct Rate {
        qint16 year, month, day, rate;
    };
    constexpr Rate rates[] = {{2000, 1, 1, 5}, {2014, 4, 1, 8}, {2019, 10, 1, 10}};
    g.ZeiCount = 0;
    for (const Rate& r : rates) {
        const auto i = static_cast<std::size_t>(g.ZeiCount++);
        g.ZeiYear[i] = r.year;
        g.ZeiMonth[i] = r.month;
        g.ZeiDay[i] = r.day;
        g.ZeiRate[i] = r.rate;
    }
}

bool hozonOpt(const QString& path) { return writeShared(path, [](auto& io, auto& g) { optLayout(io, g); }); }

SaveOutcome saveWithIdCounters(const std::vector<ListFileWrite>& files)
{
    return saveTogether([&] {
        if (!hozonTtid(rootFile(QStringLiteral("ttid.dat")))) return false;
        for (const ListFileWrite& f : files)
            if (!f.write(f.path)) return false;
        return true;
    });
}

std::vector<QByteArray> bytesOfFiles(const std::vector<ListFileWrite>& files)
{
    return recordBytesOf([&files] {
        for (const ListFileWrite& f : files)
            if (!f.write(f.path)) return false;
        return true;
    });
}
