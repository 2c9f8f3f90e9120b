/*
 * Turns stored day records into list rows: entries that pass the filter get their yen figures and
 * running sums and are kept as numbers plus indexes into shared date and name tables.
 * JournalListBuilder fills those tables day by day, and JournalListRows makes the texts from them
 * on request, for the grid and, through the print copy, for printing. The running columns follow
 * the order of the addDay() calls, so days must be added in the order they are to be listed. The
 * column sums carry on across restartRunning().
 */
#include "JournalList.h"

#include "JournalNames.h"
#include "JournalTax.h"
#include "JournalTotals.h"

#include <algorithm>

namespace {

// The last index, not a count: a full day has 401 entries, hence the + 1 where Kensu is clamped.
constexpr int kLastEntry = 400;

// No wanted side matches every entry; a wanted side whose kubun is not 1, 2 or 4 matches none, not
// even an entry holding the same values.
bool sideMatches(const std::optional<JournalSide>& want, qint16 kubun, qint32 id)
{
    if (!want) return true;
    if (want->kubun != 1 && want->kubun != 2 && want->kubun != 4) return false;
    return want->kubun == kubun && want->id == id;
}

} // namespace

bool journalListPasses(const JournalListFilter& f, const SiwakeDay& d, int k)
{
    const size_t p = size_t(k);
    if (f.kind != 0 && d.Kubun[p] != f.kind) return false;
    const bool to = sideMatches(f.to, d.ToKubun[p], d.ToId[p]);
    const bool from = sideMatches(f.from, d.FromKubun[p], d.FromId[p]);
    // A side left unset has already matched, so with `either` on, one unset side is enough to let
    // an entry through.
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

// Gives positions in the TyId table, not IDs, so a result fits only the table as it stood at the
// call.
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
    qint32 day = -1;
    for (int k = 0; k < n; ++k) {
        if (!journalListPasses(m_filter, d, k)) continue;
        const size_t p = size_t(k);
        // The date is entered at the day's first passing entry, so a day that lists nothing leaves
        // no date text to count among the width candidates.
        if (day < 0) {
            day = qint32(rows.m_dates.size());
            rows.m_dates.push_back({dateText, printDate});
        }
        JournalListEntry row;
        // Whole yen as the row shows them: every column and sum adds its lines.
        const JournalFigures f = journalEntryFigures(d.Kingaku[p], d.Zei[p], d.Hikazei[p] != 0, rate, m_zeiHasuu);
        row.a = f.gaku;
        row.e = f.zeinuki;
        // Added before the row takes them, so a row's running values include the row itself. With
        // A 1,100 and a stored tax of 100, E is 1,000 and the three sums grow by 1,000, 100 and
        // 1,100.
        m_runA += row.a;
        m_runE += row.e;
        RetuGoukei[1] += row.e;
        RetuGoukei[3] += row.a - row.e;
        RetuGoukei[5] += row.a;
        row.runA = m_runA;
        row.runE = m_runE;
        row.day = day;
        row.from = nameIndex(d.FromKubun[p], d.FromId[p]);
        row.to = nameIndex(d.ToKubun[p], d.ToId[p]);
        rows.m_entries.push_back(row);
    }
}

qint32 JournalListBuilder::nameIndex(qint16 kubun, qint32 id)
{
    // The ID goes in as unsigned, since the sign bits of a negative one would otherwise overwrite
    // the kubun in the upper half.
    const qint64 key = (qint64(kubun) << 32) | quint32(id);
    const auto it = m_nameOf.find(key);
    if (it != m_nameOf.end()) return it->second;
    const QString name = journalCounterpartName(kubun, id, false, m_store);
    qint32 at = -1;
    if (!name.isEmpty()) {
        at = qint32(rows.m_names.size());
        rows.m_names.push_back(name);
    }
    // A counterpart without a name is remembered too, as -1, so its later entries skip the lookup.
    m_nameOf.emplace(key, at);
    return at;
}

QString JournalListRows::text(size_t i, int c, bool print) const
{
    if (i >= m_entries.size()) return QString();
    const JournalListEntry& e = m_entries[i];
    const auto name = [this](qint32 at) { return at >= 0 ? m_names[size_t(at)] : QString(); };
    switch (c) {
    case 0: return m_dates[size_t(e.day)][print ? 1 : 0];
    case 1: return journalListMoney(e.e);
    case 2: return journalListMoney(e.runE);
    case 3: return journalListMoney(e.a - e.e);
    case 4: return journalListMoney(e.runA - e.runE);
    case 5: return journalListMoney(e.a);
    case 6: return journalListMoney(e.runA);
    case 7: return name(e.from);
    case 8: return name(e.to);
    default: return QString();
    }
}

JournalListRow JournalListRows::operator[](size_t i) const
{
    JournalListRow r;
    for (int c = 0; c < 9; ++c) {
        r.cells[size_t(c)] = cell(i, c);
        r.print[size_t(c)] = printCell(i, c);
    }
    return r;
}

QStringList JournalListRows::widestCandidates(int c) const
{
    QStringList r;
    if (c == 0) {
        for (const auto& d : m_dates) r << d[0];
    } else if (c >= 1 && c <= 6) {
        // A money text grows with the digits of its value and a sign: the
        // lowest and the highest value give the widest.
        size_t lo = 0, hi = 0;
        const auto value = [this, c](size_t i) {
            const JournalListEntry& e = m_entries[i];
            switch (c) {
            case 1: return e.e;
            case 2: return e.runE;
            case 3: return e.a - e.e;
            case 4: return e.runA - e.runE;
            case 5: return e.a;
            default: return e.runA;
            }
        };
        for (size_t i = 1; i < m_entries.size(); ++i) {
            if (value(i) < value(lo)) lo = i;
            if (value(i) > value(hi)) hi = i;
        }
        // Both ends are needed because the sign takes room: of -5,000 and 900 the lowest is the
        // wider text. A single row gives the same text twice, which does no harm to a maximum.
        if (!m_entries.empty()) r << cell(lo, c) << cell(hi, c);
    }
    return r;
}

std::array<QString, 9> JournalListPrintCopy::operator[](size_t p) const
{
    std::array<QString, 9> r;
    for (int c = 0; c < 9; ++c) r[size_t(c)] = cell(p, c);
    return r;
}

QString journalListMoney(double v) { return journalMoney(v); }

QStringList journalListHeads(bool rangeList)
{
    return {QStringLiteral("日付"),     QStringLiteral("税抜き額"),   QStringLiteral("税抜き額計"),
            QStringLiteral("消費税"),   QStringLiteral("消費税累計"), QStringLiteral("金額"),
            QStringLiteral("金額計"),   rangeList ? QStringLiteral("出金元") : QStringLiteral("どこから"),
            rangeList ? QStringLiteral("入金先") : QStringLiteral("どこへ")};
}
