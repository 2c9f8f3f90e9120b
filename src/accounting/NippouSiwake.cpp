#include "NippouSiwake.h"

#include <algorithm>
#include <memory>

namespace {

constexpr int kMaxEntries = kSiwakeMax;
constexpr int kMaxLines = kDayListMax;

int lineCount(qint16 count) { return std::clamp(int(count), 0, kMaxLines); }

SiwakeEntry entry(SiwakeEntry::Source s, qint16 kubun, qint16 fromK, qint32 fromId, qint16 toK, qint32 toId,
                  double amount, qint16 hikazei, qint32 kamoku = 0, qint32 hojo = 0, const QString& bikou = {})
{
    SiwakeEntry e;
    e.source = s;
    e.Kubun = kubun;
    e.FromKubun = fromK;
    e.FromId = fromId;
    e.ToKubun = toK;
    e.ToId = toId;
    e.Kingaku = amount;
    e.Hikazei = hikazei;
    e.KamokuId = kamoku;
    e.HojoId = hojo;
    e.Bikou = bikou;
    return e;
}

// Account item of a payout: 5 when the first supplier with that ID buys on credit.
qint32 payoutItem(const SiireKinds& siire, qint32 id)
{
    const size_t n = std::min(siire.id.size(), siire.kubun.size());
    for (size_t i = 0; i < n; ++i)
        if (siire.id[i] == id) return siire.kubun[i] == 0 ? 5 : 0;
    return 0;
}

} // namespace

SiireKinds sharedSiireKinds()
{
    const auto& g = G();
    const size_t n = size_t(std::clamp(int(g.SiireCount), 0, int(g.SiireId.size())));
    return {std::span<const qint32>(g.SiireId.data(), n), std::span<const qint16>(g.SiireKubun.data(), n)};
}

std::vector<SiwakeEntry> nippouSiwake(const NippouDay& day, const SiireKinds& siire, qint16 uriageKijun,
                                      SiwakeUse use)
{
    std::vector<SiwakeEntry> out;
    const auto& s = day.Siharai;
    for (int k = 0, n = lineCount(s.Count); k < n; ++k) {
        const qint32 id = s.Id[size_t(k)];
        const qint32 item = use == SiwakeUse::Save ? payoutItem(siire, id) : 0;
        out.push_back(entry(SiwakeEntry::Payout, 1, 2, 0, 1, id, s.Kingaku[size_t(k)], s.Hikazei[size_t(k)], item));
    }
    for (int k = 0, n = lineCount(day.Nyukin.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::Deposit, 4, 2, 0, 4, day.Nyukin.Id[size_t(k)],
                            day.Nyukin.Kingaku[size_t(k)], 1));
    for (int k = 0, n = lineCount(day.Hikidasi.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::Withdrawal, 3, 4, day.Hikidasi.Id[size_t(k)], 2, 0,
                            day.Hikidasi.Kingaku[size_t(k)], 1));
    const bool atSale = uriageKijun == 0;
    for (int k = 0, n = lineCount(day.Urikake.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::CreditSale, 2, 0, 0, 2, 0, day.Urikake.Kingaku[size_t(k)], 0,
                            atSale ? 2 : 4, day.Urikake.Id[size_t(k)],
                            atSale ? QStringLiteral("売掛金") : QString()));
    const auto& v = day.Kingaku;
    if (v[36] > 0) out.push_back(entry(SiwakeEntry::HonbuIn, 0, 2, 1, 2, 0, v[36], 1));
    if (v[29] > 0) out.push_back(entry(SiwakeEntry::HonbuOut, 0, 2, 0, 2, 1, v[29], 1));
    if (v[38] > 0)
        out.push_back(entry(SiwakeEntry::Collection, 0, 0, 0, 2, 0, v[38], 0, atSale ? 4 : 2, 0,
                            QStringLiteral("売掛金入金")));
    if (v[5] > 0)
        out.push_back(entry(SiwakeEntry::CashSale, 0, 0, 0, 2, 0, v[5], 0, 2, 0, QStringLiteral("当日分現金売上")));
    return out;
}

bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e)
{
    const int k = std::max(0, int(day.Kensu));
    if (k >= kMaxEntries) return false;
    const size_t p = size_t(k);
    day.Kubun[p] = e.Kubun;
    day.FromKubun[p] = e.FromKubun;
    day.FromId[p] = e.FromId;
    day.ToKubun[p] = e.ToKubun;
    day.ToId[p] = e.ToId;
    day.Kingaku[p] = e.Kingaku;
    day.Zei[p] = 0;
    day.Hikazei[p] = e.Hikazei;
    day.KamokuId[p] = e.KamokuId;
    day.HojoId[p] = e.HojoId;
    day.Bikou[p] = e.Bikou;
    day.Kensu = qint16(k + 1);
    return true;
}

bool siwakeMatches(const SiwakeDay& day, int pos, const SiwakeEntry& c)
{
    if (pos < 0 || pos >= kMaxEntries) return false;
    const size_t p = size_t(pos);
    if (day.FromKubun[p] != c.FromKubun || day.FromId[p] != c.FromId || day.ToKubun[p] != c.ToKubun ||
        day.ToId[p] != c.ToId || day.Kingaku[p] != c.Kingaku)
        return false;
    switch (c.source) {
    case SiwakeEntry::CreditSale: return day.KamokuId[p] == c.KamokuId && day.HojoId[p] == c.HojoId;
    // Collections and cash sales share their counterparts with the credit
    // sales: the account item tells them apart.
    case SiwakeEntry::Collection:
    case SiwakeEntry::CashSale: return day.KamokuId[p] == c.KamokuId;
    default: return true;
    }
}

int bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& entries)
{
    if (day.Kensu > 0) return 0;
    int n = 0;
    for (const SiwakeEntry& e : entries)
        if (appendSiwake(day, e)) ++n;
    return n;
}

int unbookedEntries(const SiwakeDay& day, const std::vector<SiwakeEntry>& entries)
{
    auto probe = std::make_unique<SiwakeDay>(day);
    int left = 0;
    return importNippouDay(*probe, entries, &left) + left;
}

int importNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& entries, int* leftOut)
{
    // Each entry of the day answers for one candidate at most; an entry
    // appended here answers for the candidate that made it.
    std::vector<bool> used(size_t(kMaxEntries), false);
    int n = 0, left = 0;
    for (const SiwakeEntry& e : entries) {
        bool present = false;
        for (int p = 0, k = std::clamp(int(day.Kensu), 0, kMaxEntries); p < k && !present; ++p)
            if (!used[size_t(p)] && siwakeMatches(day, p, e)) present = used[size_t(p)] = true;
        if (present) continue;
        if (appendSiwake(day, e)) {
            used[size_t(day.Kensu - 1)] = true;
            ++n;
        } else {
            ++left;
        }
    }
    if (leftOut) *leftOut = left;
    return n;
}
