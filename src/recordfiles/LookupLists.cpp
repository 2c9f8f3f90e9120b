/*
 * Files typed names into the global look-up lists and reads them back, by one path for all levels.
 * levelRef turns a level and its parent positions into a pointer to the live count and an accessor
 * to the live slots; listing, finding and appending go through it. fileTyped first settles the
 * parent positions from the box texts, then lets learn take or append the entry. Each append sets
 * the flag of its file, and saveAdded later saves the flagged lists together.
 */
#include "LookupLists.h"

#include "LookupFiles.h"
#include "Paths.h"
#include "RecordCodec.h"
#include "SharedState.h"

#include <algorithm>
#include <functional>

namespace {

size_t at(int i) { return static_cast<size_t>(i); }

// The smaller of count and cap is the bound, so a count of 60 with a cap of 51 still admits only 0
// to 50.
bool inList(int p, int count, int cap) { return p >= 0 && p < std::min(count, cap); }

// The count and the entry slots of a level, or null when a parent position
// is not an entry.
struct LevelRef {
    // Points into the shared state, so writing through it changes the list itself. While it is
    // null, entry is empty too and must not be called.
    qint32* count = nullptr;
    std::function<QString&(int)> entry;
};

LevelRef levelRef(LookupLevel level, int p0, int p1)
{
    auto& g = G();
    LevelRef r;
    switch (level) {
    case LookupLevel::Bank:
        r.count = &g.GKBankCount;
        r.entry = [&g](int i) -> QString& { return g.GKBank[at(i)]; };
        break;
    case LookupLevel::Branch:
        if (!inList(p0, g.GKBankCount, kLookupMax)) break;
        r.count = &g.GKSitenCount[at(p0)];
        r.entry = [&g, p0](int i) -> QString& { return g.GKSiten[at(p0)][at(i)]; };
        break;
    case LookupLevel::Kind:
        r.count = &g.GKSyubetuCount;
        r.entry = [&g](int i) -> QString& { return g.GKSyubetu[at(i)]; };
        break;
    case LookupLevel::Addr1:
        r.count = &g.SitemCount1;
        r.entry = [&g](int i) -> QString& { return g.SitemLv1[at(i)]; };
        break;
    case LookupLevel::Addr2:
        if (!inList(p0, g.SitemCount1, kLookupMax)) break;
        r.count = &g.SitemCount2[at(p0)];
        r.entry = [&g, p0](int i) -> QString& { return g.SitemLv2[at(p0)][at(i)]; };
        break;
    case LookupLevel::Addr3:
        // p0 is tested first because the second test already indexes SitemCount2 with it.
        if (!inList(p0, g.SitemCount1, kLookupMax) || !inList(p1, g.SitemCount2[at(p0)], kLookupMax)) break;
        r.count = &g.SitemCount3[at(p0)][at(p1)];
        r.entry = [&g, p0, p1](int i) -> QString& { return g.SitemLv3[at(p0)][at(p1)][at(i)]; };
        break;
    case LookupLevel::Area:
        r.count = &g.HMCount;
        r.entry = [&g](int i) -> QString& { return g.HMName[at(i)]; };
        break;
    }
    return r;
}

// The entries a level holds: its count held to its capacity.
int held(const LevelRef& r, LookupLevel level) { return std::clamp(*r.count, 0, LookupLists::capacity(level)); }

// A new entry starts without entries of the levels below it.
void clearBelow(LookupLevel level, int n, int p0, int p1)
{
    auto& g = G();
    switch (level) {
    case LookupLevel::Bank: g.GKSitenCount[at(n)] = 0; break;
    // Resetting this one count is enough: a deeper count is reset when the entry that owns it is
    // appended.
    case LookupLevel::Addr1: g.SitemCount2[at(n)] = 0; break;
    case LookupLevel::Addr2: g.SitemCount3[at(p0)][at(n)] = 0; break;
    case LookupLevel::Addr3: g.SitemYobi[at(p0)][at(p1)][at(n)] = 0; break;
    default: break;
    }
}

} // namespace

int LookupLists::capacity(LookupLevel level)
{
    switch (level) {
    case LookupLevel::Kind: return int(G().GKSyubetu.size());
    case LookupLevel::Addr3: return kSitemLv3Max;
    default: return kLookupMax;
    }
}

QStringList LookupLists::entries(LookupLevel level, int p0, int p1)
{
    QStringList out;
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return out;
    for (int i = 0, n = held(r, level); i < n; ++i) out << r.entry(i);
    return out;
}

int LookupLists::find(LookupLevel level, const QString& text, int p0, int p1)
{
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return -1;
    int found = -1;
    // The loop runs on past a match, so with equal entries at 1 and 4 the result is 4, but 1 for
    // an area.
    for (int i = 0, n = held(r, level); i < n; ++i) {
        if (r.entry(i) == text) {
            found = i;
            if (level == LookupLevel::Area) break; // the areas take the first
        }
    }
    return found;
}

int LookupLists::learn(LookupLevel level, const QString& text, int p0, int p1)
{
    if (text.isEmpty()) return -1;
    const LevelRef r = levelRef(level, p0, p1);
    if (!r.count) return -1;
    // A text already listed returns here, before any flag is set, so it causes no save.
    if (const int found = find(level, text, p0, p1); found >= 0) return found;
    const int n = held(r, level);
    if (n >= capacity(level)) return -1;
    r.entry(n) = text;
    clearBelow(level, n, p0, p1);
    *r.count = n + 1;
    switch (level) {
    case LookupLevel::Bank:
    case LookupLevel::Branch:
    case LookupLevel::Kind: gkitemAdded = true; break;
    case LookupLevel::Addr1:
    case LookupLevel::Addr2:
    case LookupLevel::Addr3: sitemAdded = true; break;
    case LookupLevel::Area: hmitemAdded = true; break;
    }
    return n;
}

bool LookupLists::isFullFor(LookupLevel level, const QString& text, int p0, int p1)
{
    const LevelRef r = levelRef(level, p0, p1);
    return r.count && !text.isEmpty() && held(r, level) >= capacity(level) && find(level, text, p0, p1) < 0;
}

QString LookupLists::fullMessage(LookupLevel level)
{
    switch (level) {
    case LookupLevel::Bank: return QStringLiteral("銀行名の候補はこれ以上追加できません。");
    case LookupLevel::Branch: return QStringLiteral("支店名の候補はこれ以上追加できません。");
    case LookupLevel::Kind: return QStringLiteral("口座の種類の候補はこれ以上追加できません。");
    case LookupLevel::Area: return QStringLiteral("方面の候補はこれ以上追加できません。");
    default: return QStringLiteral("住所の候補はこれ以上追加できません。");
    }
}

LookupLists::Filing LookupLists::fileTyped(const Chain& chain, int k, const std::array<QString, 3>& texts,
                                           std::array<qint32, 4>& pos)
{
    Filing f;
    if (k < 0 || k > 2 || texts[at(k)].isEmpty()) return f;
    // The boxes above: a remembered position counts while it names the entry
    // its box shows, else the box's text is looked up.
    const int parents = k < chain.linked ? k : 0;
    // Runs from the top down, since each level is listed under the positions settled before it.
    // For k = 2 the address chain settles two parents and the bank chain none, as its linked count
    // of 2 leaves the account kind on its own.
    for (int j = 0; j < parents; ++j) {
        const LookupLevel up = chain.levels[at(j)];
        const QStringList shown = entries(up, pos[0], pos[1]);
        int p = pos[at(j)];
        // A remembered position that still shows the box's text is kept even among equal entries:
        // with the text at 0 and 2, position 0 stays 0, while a fresh look-up would give 2.
        if (p < 0 || p >= shown.size() || shown[p] != texts[at(j)]) p = find(up, texts[at(j)], pos[0], pos[1]);
        if (p < 0) return f;
        pos[at(j)] = p;
    }
    const LookupLevel level = chain.levels[at(k)];
    const QString& text = texts[at(k)];
    const LevelRef r = levelRef(level, pos[0], pos[1]);
    if (!r.count) return f;
    if (isFullFor(level, text, pos[0], pos[1])) {
        f.full = true;
        return f;
    }
    const int before = held(r, level);
    f.pos = learn(level, text, pos[0], pos[1]);
    if (f.pos < 0) return f;
    // A new entry's index equals the former count: with 5 held, 5 means appended and 2 means it
    // was there before.
    f.added = f.pos >= before;
    pos[at(k)] = f.pos;
    return f;
}

SaveOutcome LookupLists::saveAdded()
{
    // The lists the card extended, as one save: all or none.
    const SaveOutcome out = saveTogether([&] {
        // An unflagged file counts as done without being written; the first write that fails makes
        // the result false and skips the rest.
        return (!sitemAdded || hozonSitem(rootFile(QStringLiteral("Sitem.dat")))) &&
               (!gkitemAdded || hozonGKitem(rootFile(QStringLiteral("GKitem.dat")))) &&
               (!hmitemAdded || hozonHMitem(rootFile(QStringLiteral("HMitem.dat"))));
    });
    // On disk, or to be put there by the next start: nothing more to save.
    if (out.newStands()) sitemAdded = gkitemAdded = hmitemAdded = false;
    return out;
}
