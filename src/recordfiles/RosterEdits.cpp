/*
 * Keeps a copy of a roster record from before its first change, and compares, restores or merges
 * by that copy. touch fills m_kept, differs and kept read it, and putBack writes the copies back
 * and empties it. setAside and bringBack form a pair around another window: the first swaps the
 * copies into the roster and returns the changed records, the second merges those in again. m_kept
 * has to survive between the two, since bringBack skips a person without a copy.
 */
#include "RosterEdits.h"

#include "RosterFiles.h"
#include "SharedState.h"

#include <algorithm>
#include <cmath>
#include <type_traits>

namespace {

// The count is clamped first, so an index that passes lies inside the table whatever MeiboCount
// holds.
bool inRoster(int idx) { return idx >= 0 && idx < std::clamp<int>(G().MeiboCount, 0, kMeiboMax); }

template <class T>
bool same(const T& a, const T& b)
{
    // NaN is unequal to itself, so without this an untouched NaN figure would look changed.
    if constexpr (std::is_floating_point_v<T>)
        if (std::isnan(a) && std::isnan(b)) return true;
    return a == b;
}

// Each figure a window changes of a person in place, handed to f as the
// same figure of three records.
template <class F>
void eachFigureChangedInPlace(MeiboRec& now, const MeiboRec& was, const MeiboRec& changed, F&& f)
{
    for (std::size_t k = 0; k < now.Hoken.size(); ++k) f(now.Hoken[k], was.Hoken[k], changed.Hoken[k]);
    f(now.HostessKazei, was.HostessKazei, changed.HostessKazei);
    f(now.FuyouSinkoku, was.FuyouSinkoku, changed.FuyouSinkoku);
    f(now.FuyouSu, was.FuyouSu, changed.FuyouSu);
    f(now.SiharaiHouhou, was.SiharaiHouhou, changed.SiharaiHouhou);
}

} // namespace

void RosterEdits::touch(int idx)
{
    if (!inRoster(idx) || m_kept.contains(idx)) return;
    m_kept.emplace(idx, G().MeiboData[static_cast<std::size_t>(idx)]);
}

bool RosterEdits::differs() const
{
    const auto& g = G();
    for (const auto& [idx, was] : m_kept) {
        // A person whose place is no longer within the count is taken as a difference.
        if (!inRoster(idx)) return true;
        const MeiboRec& now = g.MeiboData[static_cast<std::size_t>(idx)];
        // Record bytes are built only for a record that compares unequal, and they decide.
        if (!(now == was) && meiboRecordBytes(now) != meiboRecordBytes(was)) return true;
    }
    return false;
}

void RosterEdits::putBack()
{
    auto& g = G();
    for (const auto& [idx, was] : m_kept)
        if (inRoster(idx)) g.MeiboData[static_cast<std::size_t>(idx)] = was;
    m_kept.clear();
}

const MeiboRec* RosterEdits::kept(int idx) const
{
    const auto it = m_kept.find(idx);
    return it == m_kept.end() ? nullptr : &it->second;
}

RosterEdits::Aside RosterEdits::setAside()
{
    auto& g = G();
    Aside aside;
    for (const auto& [idx, was] : m_kept) {
        if (!inRoster(idx)) continue;
        MeiboRec& now = g.MeiboData[static_cast<std::size_t>(idx)];
        aside.emplace(idx, now);
        now = was;
    }
    return aside;
}

void RosterEdits::bringBack(const Aside& aside, bool saved)
{
    auto& g = G();
    for (const auto& [idx, changed] : aside) {
        const auto it = m_kept.find(idx);
        if (it == m_kept.end() || !inRoster(idx)) continue;
        MeiboRec& now = g.MeiboData[static_cast<std::size_t>(idx)];
        // A copy, not a reference: the next line may overwrite the kept record, and the merge
        // still needs its old figures.
        const MeiboRec was = it->second;
        if (saved) it->second = now; // the file holds her as the other window wrote her
        eachFigureChangedInPlace(now, was, changed, [](auto& n, const auto& w, const auto& c) {
            // Kept 1, changed here to 2: a roster still at 1 becomes 2, while a roster at 3 stays
            // 3.
            if (!same(c, w) && same(n, w)) n = c;
        });
    }
}
