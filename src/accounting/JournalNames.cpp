/*
 * Translates the IDs in journal entries into names and list positions, and builds the choices the
 * counterpart and sub-account pickers offer. Everything is read from the shared lists in G(),
 * where arrays run in parallel: a position found in an ID array also indexes the name array beside
 * it. Counterparts are identified by kubun and ID together, since the same number can occur under
 * different kinds.
 */
#include "JournalNames.h"

#include "SharedState.h"

#include <algorithm>

namespace {

// The count is held between 0 and the array's size, so a negative count searches nothing and one
// too large stops at the end. With duplicate IDs the lowest position wins.
template <class Ids>
int firstWith(const Ids& ids, int count, qint32 id)
{
    const int n = std::clamp(count, 0, int(ids.size()));
    for (int i = 0; i < n; ++i)
        if (ids[size_t(i)] == id) return i;
    return -1;
}

} // namespace

const QStringList& journalKindNames()
{
    static const QStringList names = {QString(), QStringLiteral("支払い"), QStringLiteral("入金"),
                                      QStringLiteral("銀行から出金"), QStringLiteral("銀行へ入金")};
    return names;
}

// A kind outside 0..4 gives an empty name, the same as kind 0.
QString journalKindName(int kubun)
{
    return kubun >= 0 && kubun < journalKindNames().size() ? journalKindNames()[kubun] : QString();
}

QString journalCounterpartName(int kubun, qint32 id, bool toColumn, const QString& storeName)
{
    const auto& g = G();
    switch (kubun) {
    case 1: {
        const int i = firstWith(g.SiireId, g.SiireCount, id);
        if (i >= 0) return g.SiireName[size_t(i)];
        // Reached only when no supplier carries the ID, so a listed supplier with ID -1 would
        // still show its own name.
        return toColumn && id == -1 ? QStringLiteral("その他") : QString();
    }
    case 2:
        // Any ID other than 0 is the head office; journalCounterpartChoice relies on the same
        // rule.
        return id == 0 ? storeName : QStringLiteral("本部");
    case 4: {
        const int i = firstWith(g.KouzaId, g.KouzaCount, id);
        return i >= 0 ? g.KouzaName[size_t(i)] : QString();
    }
    default:
        return QString();
    }
}

QString journalStoreName()
{
    const auto& g = G();
    return g.TenpoIdx >= 0 && g.TenpoIdx < kTenpoMax ? g.TenpoName[size_t(g.TenpoIdx)] : QString();
}

int journalItemPosition(qint32 kamokuId) { return firstWith(G().TekiyouId, G().TekiyouCount, kamokuId); }

int journalSubAccountPosition(qint32 hojoId) { return firstWith(G().TyId, G().TyCount, hojoId); }

QString journalItemName(qint32 kamokuId)
{
    const int i = journalItemPosition(kamokuId);
    return i >= 0 ? G().TekiyouName[size_t(i)] : QString();
}

QString journalSubAccountName(qint32 hojoId)
{
    const int i = journalSubAccountPosition(hojoId);
    return i >= 0 ? G().TyName[size_t(i)] : QString();
}

// Entries come in the fixed order suppliers, store, head office, bank accounts. For kind 1 the
// payer side offers store, head office and accounts, and the payee side suppliers only. The payer
// side of kind 2 returns an empty list, and a kind outside 1..4 offers all groups on both sides.
std::vector<JournalCounterpart> journalCounterpartChoices(int kind, bool from, qint32 storeId,
                                                          const QString& storeName)
{
    // Groups S, T, H, B offered by kind: {from, to}.
    struct Groups {
        bool s, t, h, b;
    };
    Groups gr{true, true, true, true};
    switch (kind) {
    case 1: gr = from ? Groups{false, true, true, true} : Groups{true, false, false, false}; break;
    case 2: gr = from ? Groups{false, false, false, false} : Groups{false, true, true, true}; break;
    case 3: gr = from ? Groups{false, false, false, true} : Groups{true, true, true, false}; break;
    case 4: gr = from ? Groups{false, true, true, false} : Groups{false, false, false, true}; break;
    default: break;
    }
    const auto& g = G();
    std::vector<JournalCounterpart> r;
    if (gr.s) {
        const int n = std::clamp<int>(g.SiireCount, 0, int(g.SiireId.size()));
        // A supplier whose SiireTenpo is 0 belongs to no single store and is offered for each
        // storeId.
        for (int i = 0; i < n; ++i)
            if (g.SiireTenpo[size_t(i)] == storeId || g.SiireTenpo[size_t(i)] == 0)
                r.push_back({1, g.SiireId[size_t(i)], g.SiireName[size_t(i)]});
    }
    if (gr.t) r.push_back({2, 0, storeName});
    if (gr.h) r.push_back({2, 1, QStringLiteral("本部")});
    if (gr.b) {
        const int n = std::clamp<int>(g.KouzaCount, 0, int(g.KouzaId.size()));
        for (int i = 0; i < n; ++i) r.push_back({4, g.KouzaId[size_t(i)], g.KouzaName[size_t(i)]});
    }
    return r;
}

// Returns positions, not IDs, so that callers can index TyId and TyName directly. For item 5 these
// are the entries whose TyOya is 5 or 0, in list order.
std::vector<int> journalSubAccountChoices(qint32 kamokuId)
{
    const auto& g = G();
    std::vector<int> r;
    const int n = std::clamp<int>(g.TyCount, 0, int(g.TyId.size()));
    for (int i = 0; i < n; ++i)
        if (kamokuId == 0 || g.TyOya[size_t(i)] == kamokuId || g.TyOya[size_t(i)] == 0) r.push_back(i);
    return r;
}

int journalCounterpartChoice(const std::vector<JournalCounterpart>& choices, int kubun, qint32 id)
{
    // The choices hold the head office once, with ID 1, so an entry with kubun 2 and ID 7 is
    // looked up as 1. Other kinds are compared by their ID as it is.
    const qint32 shown = kubun == 2 ? (id == 0 ? 0 : 1) : id; // the store, or the head office
    for (size_t i = 0; i < choices.size(); ++i)
        if (choices[i].kubun == kubun && choices[i].id == shown) return int(i);
    return -1;
}
