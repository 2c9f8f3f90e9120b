/*
 * Translates work kind and employee IDs into positions in the shared lists of G(), and plan cells
 * into the text a grid shows. build() fills both maps, and the positions hold only while those
 * lists stay as they were, so it must run again after either changes. The free functions read G()
 * directly and expect a slot such as kindSlot() returns, negative for an unknown kind.
 */
#include "ShiftLookups.h"

#include "Lookups.h"
#include "SharedState.h"

#include <algorithm>

void ShiftLookups::build()
{
    const auto& g = G();
    m_kinmu.clear();
    for (int i = 0, n = std::clamp<int>(g.KinmuCount, 0, kKinmuMax); i < n; ++i) {
        const qint32 id = g.KinmuId[static_cast<size_t>(i)];
        // The slot comes from the ID, not from i, so a repeated ID keeps one slot.
        const int slot = workKindPosition(id);
        if (slot >= 0) m_kinmu.insert(id, slot);
    }
    m_meibo = firstRosterEntries(loadedRoster());
}

int ShiftLookups::kindSlot(qint32 kinmuId) const { return m_kinmu.value(kinmuId, -1); }

int ShiftLookups::rosterIndex(qint32 personId) const
{
    return m_meibo.value(personId, -1);
}

QString ShiftLookups::name(qint32 personId) const
{
    const int i = rosterIndex(personId);
    return i < 0 ? QString() : G().MeiboData[static_cast<size_t>(i)].TennaiMei;
}

QString kindMark(int slot)
{
    const auto& g = G();
    return slot >= 0 && slot < g.KinmuCount ? g.KinmuMark[static_cast<size_t>(slot)] : QString();
}

QString kindName(int slot)
{
    const auto& g = G();
    return slot >= 0 && slot < g.KinmuCount ? g.KinmuName[static_cast<size_t>(slot)] : QString();
}

// The slot must be valid, as it indexes unchecked; cellLook() rules out negative ones first.
bool standardTimes(const PlanCell& c, int slot)
{
    const auto& t = G().KinmuTime[static_cast<size_t>(slot)];
    return c.SyukkinJi == t[0] && c.SyukkinFun == t[1] && c.TaisyutuJi == t[2] && c.TaisyutuFun == t[3];
}

void setKind(PlanCell& c, int slot)
{
    const auto& g = G();
    // A slot outside the list, such as -1, empties the cell, times included.
    if (slot < 0 || slot >= g.KinmuCount) {
        c = PlanCell{};
        return;
    }
    const auto& t = g.KinmuTime[static_cast<size_t>(slot)];
    c.KinmuId = g.KinmuId[static_cast<size_t>(slot)];
    c.SyukkinJi = t[0];
    c.SyukkinFun = t[1];
    c.TaisyutuJi = t[2];
    c.TaisyutuFun = t[3];
}

CellLook cellLook(const PlanCell& c, int slot)
{
    // With standard times 9:00 to 17:00 and mark A, a cell ending 17:30 shows (A).
    if (slot >= 0) return standardTimes(c, slot) ? CellLook::Mark : CellLook::Bracketed;
    // A kind planned that the list no longer holds (deleted, or "Help"), or
    // times without a kind: the day is planned, whatever its times.
    if (c.KinmuId > 0 || c.SyukkinJi || c.SyukkinFun || c.TaisyutuJi || c.TaisyutuFun) return CellLook::Help;
    return CellLook::Empty;
}

QString cellText(const PlanCell& c, int slot)
{
    switch (cellLook(c, slot)) {
    case CellLook::Mark: return kindMark(slot);
    case CellLook::Bracketed: return QStringLiteral("(") + kindMark(slot) + QStringLiteral(")");
    case CellLook::Help: return QStringLiteral("Help");
    case CellLook::Empty: break;
    }
    return QString();
}
