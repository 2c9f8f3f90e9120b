#include "RosterEdits.h"

#include "RosterFiles.h"
#include "SharedState.h"

#include <algorithm>

namespace {

bool inRoster(int idx) { return idx >= 0 && idx < std::clamp<int>(G().MeiboCount, 0, kMeiboMax); }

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
        if (!inRoster(idx)) return true;
        const MeiboRec& now = g.MeiboData[static_cast<std::size_t>(idx)];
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
