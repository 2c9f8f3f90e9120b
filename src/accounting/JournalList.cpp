#include "JournalList.h"

#include "JournalNames.h"
#include "JournalTax.h"
#include "JournalTotals.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kLastEntry = 400;

bool sideMatches(const std::optional<JournalSide>& want, qint16 kubun, qint32 id)
{
    if (!want) return true;
    if (want->kubun != 1 && want->kubun != 2 && want->kubun != 4) return false;
    return want->kubun == kubun && want->id == id;
}

double finiteOr0(double v) { return std::isfinite(v) ? v : 0; }

} // namespace

bool journalListPasses(const JournalListFilter& f, const SiwakeDay& d, int k)
{
    const size_t p = size_t(k);
    if (f.kind != 0 && d.Kubun[p] != f.kind) return false;
    const bool to = sideMatches(f.to, d.ToKubun[p], d.ToId[p]);
    const bool from = sideMatches(f.from, d.FromKubun[p], d.FromId[p]);
    if (f.either ? !(to || from) : !(to && from)) return false;
    if (f.kamokuId && d.KamokuId[p] != *f.kamokuId) return false;
    if (f.hojoId && d.HojoId[p] != *f.hojoId) return false;
    return true;
}

std::vector<JournalListCounterpart> journalListCounterparts(qint32 storeId, const QString& storeName)
{
    const auto& g = G();
    std::vector<JournalListCounterpart> r;
    const int suppliers = std::clamp<int>(g.SiireCount, 0, int(g.SiireId.size()));
    for (int i = 0; i < suppliers; ++i)
        if (g.SiireTenpo[size_t(i)] == storeId || g.SiireTenpo[size_t(i)] == 0)
            r.push_back({g.SiireName[size_t(i)], {1, g.SiireId[size_t(i)]}});
    r.push_back({storeName, {2, 0}});
    r.push_back({QStringLiteral("本部"), {2, 1}});
    const int banks = std::clamp<int>(g.KouzaCount, 0, int(g.KouzaId.size()));
    for (int i = 0; i < banks; ++i) r.push_back({g.KouzaName[size_t(i)], {4, g.KouzaId[size_t(i)]}});
    return r;
}

std::vector<int> journalListSubAccounts(qint32 kamokuId)
{
    const auto& g = G();
    std::vector<int> r;
    const int n = std::clamp<int>(g.TyCount, 0, int(g.TyId.size()));
    for (int i = 0; i < n; ++i)
        if (g.TyOya[size_t(i)] == kamokuId) r.push_back(i);
    return r;
}

JournalListBuilder::JournalListBuilder(JournalListFilter filter, QString storeName, qint16 zeiHasuu)
    : m_filter(std::move(filter)), m_store(std::move(storeName)), m_zeiHasuu(zeiHasuu)
{
}

void JournalListBuilder::restartRunning()
{
    m_runA = 0;
    m_runE = 0;
}

void JournalListBuilder::addDay(const SiwakeDay& d, int year, int month, int dayNo, const QString& dateText,
                                const QString& printDate)
{
    const int n = std::clamp<int>(d.Kensu, 0, kLastEntry + 1);
    if (n == 0) return;
    const int rate = journalRate(year, month, dayNo);
    for (int k = 0; k < n; ++k) {
        if (!journalListPasses(m_filter, d, k)) continue;
        const size_t p = size_t(k);
        const double a = finiteOr0(d.Kingaku[p]);
        const double e = journalEntryZeinuki(a, d.Zei[p], d.Hikazei[p] != 0, rate, m_zeiHasuu);
        JournalListRow row;
        m_runA += a;
        m_runE += e;
        RetuGoukei[1] += e;
        RetuGoukei[3] += a - e;
        RetuGoukei[5] += a;
        row.cells[0] = dateText;
        row.cells[1] = journalListMoney(e);
        row.cells[2] = journalListMoney(m_runE);
        row.cells[3] = journalListMoney(a - e);
        row.cells[4] = journalListMoney(m_runA - m_runE);
        row.cells[5] = journalListMoney(a);
        row.cells[6] = journalListMoney(m_runA);
        row.cells[7] = journalCounterpartName(d.FromKubun[p], d.FromId[p], false, m_store);
        row.cells[8] = journalCounterpartName(d.ToKubun[p], d.ToId[p], false, m_store);
        row.print = row.cells;
        row.print[0] = printDate;
        rows.push_back(std::move(row));
    }
}

QString journalListMoney(double v) { return journalMoney(v); }

QStringList journalListHeads(bool rangeList)
{
    return {QStringLiteral("日付"),     QStringLiteral("税抜き額"),   QStringLiteral("税抜き額計"),
            QStringLiteral("消費税"),   QStringLiteral("消費税累計"), QStringLiteral("金額"),
            QStringLiteral("金額計"),   rangeList ? QStringLiteral("出金元") : QStringLiteral("どこから"),
            rangeList ? QStringLiteral("入金先") : QStringLiteral("どこへ")};
}
