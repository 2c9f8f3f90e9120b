#include "RootListFiles.h"

#include "SharedState.h"

#include <algorithm>

namespace {

template <class A>
void fill(A& a, const typename A::value_type& v)
{
    std::fill(a.begin(), a.end(), v);
}

// The rows a writer writes: the count, never more than the list holds.
template <class A>
int rowsOf(qint64 count, const A& a)
{
    return static_cast<int>(std::clamp<qint64>(count, 0, static_cast<qint64>(a.size())));
}

// The count a writer stores: cut like the rows, so it always matches them.
template <class C, class A>
C storedCount(C count, const A& a)
{
    return count > static_cast<qint64>(a.size()) ? static_cast<C>(a.size()) : count;
}

} // namespace

// ---- ttid.dat: ten counters, the whole file read under the trap.

void clearTtid()
{
    auto& g = G();
    g.IdKojin = g.IdTenpo = g.IdKanri = g.IdKinmu = g.IdSiire = 0;
    g.IdTekiyou = g.IdTy = g.IdYobi = g.IdKouza = g.IdFrt = 0;
}

ReadStatus yomiTtid()
{
    clearTtid();
    auto& g = G();
    // Each counter is a block of its own: a file that ends at a line end
    // after a whole counter is an older, shorter file.
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        for (qint32* c : {&g.IdKojin, &g.IdTenpo, &g.IdKanri, &g.IdKinmu, &g.IdSiire, &g.IdTekiyou, &g.IdTy,
                          &g.IdYobi, &g.IdKouza, &g.IdFrt}) {
            if (c != &g.IdKojin) in.trailing();
            in.get(*c);
        }
    });
}

bool hozonTtid()
{
    auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        for (qint32 c : {g.IdKojin, g.IdTenpo, g.IdKanri, g.IdKinmu, g.IdSiire, g.IdTekiyou, g.IdTy, g.IdYobi,
                         g.IdKouza, g.IdFrt})
            o.put(c);
    });
}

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

ReadStatus yomiMisena()
{
    clearMisena();
    auto& g = G();
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        readCountedList(in, g.TenpoCount, 300, [&](int r) {
            in.get(g.TenpoName[r]);
            in.get(g.TenpoId[r]);
        });
        in.trailing();
        for (qint32 r = 0; r < g.TenpoCount; ++r) {
            in.row(r, 300);
            in.get(g.TenpoAdr1[r]);
            in.get(g.TenpoAdr2[r]);
            in.get(g.TenpoAdr3[r]);
            in.get(g.TenpoBanti[r]);
            in.get(g.TenpoTel[r]);
            in.get(g.TenpoFax[r]);
        }
        in.trailing();
        for (qint32 r = 0; r < g.TenpoCount; ++r) {
            in.row(r, 300);
            in.get(g.TenpoYubin[r]);
        }
    });
}

bool hozonMisena()
{
    auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        const int n = rowsOf(g.TenpoCount, g.TenpoName);
        o.put(storedCount(g.TenpoCount, g.TenpoName));
        for (int r = 0; r < n; ++r) {
            o.put(g.TenpoName[r]);
            o.put(g.TenpoId[r]);
        }
        for (int r = 0; r < n; ++r) {
            o.put(g.TenpoAdr1[r]);
            o.put(g.TenpoAdr2[r]);
            o.put(g.TenpoAdr3[r]);
            o.put(g.TenpoBanti[r]);
            o.put(g.TenpoTel[r]);
            o.put(g.TenpoFax[r]);
        }
        for (int r = 0; r < n; ++r) o.put(g.TenpoYubin[r]);
    });
}

// ---- kanri.dat, kouza.dat, tekiyou.dat: name and ID lists.

namespace {

template <class Count, class Names, class Ids>
ReadStatus readNameIdList(Count& count, Names& names, Ids& ids, qint64 upper)
{
    return readRecordFile(G().FilePath, [&](RecordIn& in) {
        readCountedList(in, count, upper, [&](int r) {
            in.get(names[r]);
            in.get(ids[r]);
        });
    });
}

template <class Count, class Names, class Ids>
bool writeNameIdList(Count count, const Names& names, const Ids& ids)
{
    return writeRecordFile(G().FilePath, [&](RecordOut& o) {
        o.put(storedCount(count, names));
        const int n = rowsOf(count, names);
        for (int r = 0; r < n; ++r) {
            o.put(names[r]);
            o.put(ids[r]);
        }
    });
}

} // namespace

void clearKanri()
{
    G().KanriCount = 0;
    fill(G().KanriName, QString());
    fill(G().KanriId, 0);
}
ReadStatus yomiKanri()
{
    clearKanri();
    return readNameIdList(G().KanriCount, G().KanriName, G().KanriId, 300);
}
bool hozonKanri() { return writeNameIdList(G().KanriCount, G().KanriName, G().KanriId); }

void clearKouza()
{
    G().KouzaCount = 0;
    fill(G().KouzaName, QString());
    fill(G().KouzaId, 0);
}
ReadStatus yomiKouza()
{
    clearKouza();
    return readNameIdList(G().KouzaCount, G().KouzaName, G().KouzaId, 300);
}
bool hozonKouza() { return writeNameIdList(G().KouzaCount, G().KouzaName, G().KouzaId); }

void clearTekiyou()
{
    G().TekiyouCount = 0;
    fill(G().TekiyouName, QString());
    fill(G().TekiyouId, 0);
}
ReadStatus yomiTekiyou()
{
    clearTekiyou();
    return readNameIdList(G().TekiyouCount, G().TekiyouName, G().TekiyouId, 2000);
}
bool hozonTekiyou() { return writeNameIdList(G().TekiyouCount, G().TekiyouName, G().TekiyouId); }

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

ReadStatus yomiSiire()
{
    clearSiire();
    auto& g = G();
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        readCountedList(in, g.SiireCount, 500, [&](int r) {
            in.get(g.SiireName[r]);
            in.get(g.SiireId[r]);
            in.get(g.SiireKubun[r]);
            in.get(g.SiireSimebi[r]);
        });
        in.trailing();
        for (qint32 r = 0; r < g.SiireCount; ++r) {
            in.row(r, 500);
            in.get(g.SiireTenpo[r]);
        }
        in.trailing();
        for (qint32 r = 0; r < g.SiireCount; ++r) {
            in.row(r, 500);
            in.get(g.SiireTuki[r]);
        }
    });
}

bool hozonSiire()
{
    auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        const int n = rowsOf(g.SiireCount, g.SiireName);
        o.put(storedCount(g.SiireCount, g.SiireName));
        for (int r = 0; r < n; ++r) {
            o.put(g.SiireName[r]);
            o.put(g.SiireId[r]);
            o.put(g.SiireKubun[r]);
            o.put(g.SiireSimebi[r]);
        }
        for (int r = 0; r < n; ++r) o.put(g.SiireTenpo[r]);
        for (int r = 0; r < n; ++r) o.put(g.SiireTuki[r]);
    });
}

// ---- ty.dat: sub-accounts.

void clearTy()
{
    auto& g = G();
    g.TyCount = 0;
    fill(g.TyName, QString());
    fill(g.TyId, 0);
    fill(g.TyOya, 0);
}

ReadStatus yomiTy()
{
    clearTy();
    auto& g = G();
    return readRecordFile(g.FilePath, [&](RecordIn& in) {
        readCountedList(in, g.TyCount, 2000, [&](int r) {
            in.get(g.TyName[r]);
            in.get(g.TyId[r]);
            in.get(g.TyOya[r]);
        });
    });
}

bool hozonTy()
{
    auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        const int n = rowsOf(g.TyCount, g.TyName);
        o.put(storedCount(g.TyCount, g.TyName));
        for (int r = 0; r < n; ++r) {
            o.put(g.TyName[r]);
            o.put(g.TyId[r]);
            o.put(g.TyOya[r]);
        }
    });
}

// ---- opt.dat: the tax rows and two options.
// ZeiCount ends at the rows actually read. A file that ends at a line end
// after a whole tax row (or after the fraction rule) is an older, shorter
// file; anything else, an empty file included, is damaged: the table then
// holds the default row (as a first installation writes it), and nothing is
// written over the file until the options are saved.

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

ReadStatus yomiOpt()
{
    clearOpt();
    auto& g = G();
    const ReadStatus st = readRecordFile(g.FilePath, [&](RecordIn& in) {
        qint16 n = 0;
        in.get(n);
        if (n < 0) throw ReadFailure{};
        for (qint32 r = 0; r < n; ++r) {
            in.row(r, 1000);
            qint16 y = 0, m = 0, d = 0, rate = 0;
            in.get(y);
            in.get(m);
            in.get(d);
            in.get(rate);
            g.ZeiYear[r] = y;
            g.ZeiMonth[r] = m;
            g.ZeiDay[r] = d;
            g.ZeiRate[r] = rate;
            g.ZeiCount = static_cast<qint16>(r + 1);
            in.trailing();
        }
        in.get(g.ZeiHasuu);
        in.trailing();
        in.get(g.UriageKijun);
    });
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

bool hozonOpt()
{
    auto& g = G();
    return writeRecordFile(g.FilePath, [&](RecordOut& o) {
        const int n = rowsOf(g.ZeiCount, g.ZeiYear);
        o.put(storedCount(g.ZeiCount, g.ZeiYear));
        for (int r = 0; r < n; ++r) {
            o.put(g.ZeiYear[r]);
            o.put(g.ZeiMonth[r]);
            o.put(g.ZeiDay[r]);
            o.put(g.ZeiRate[r]);
        }
        o.put(g.ZeiHasuu);
        o.put(g.UriageKijun);
    });
}
