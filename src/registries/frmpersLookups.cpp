/*
 * Binds the employee card's look-up combos to the roster record at PersIdx and saves the lists
 * they added to. Each binding is a function that finds the record anew when called, so the combos
 * follow PersIdx without being wired again. wire() must run before impl() is used, as it makes the
 * helper.
 */
#include "frmpersLookups.h"

#include "CardLookups.h"
#include "SharedState.h"
#include "frmpers.h"

namespace {

MeiboRec& shown() { return G().MeiboData[static_cast<size_t>(G().PersIdx)]; }

} // namespace

frmpersLookups::frmpersLookups(frmpers& card) : w(card) {}

// Defined here, where CardLookups is a complete type: the unique_ptr needs that to delete it.
frmpersLookups::~frmpersLookups() = default;

void frmpersLookups::wire()
{
    CardLookups::Hooks hooks;
    hooks.filling = [this] { return w.HyoujiTyu == 1; };
    m_lookups = std::make_unique<CardLookups>(hooks);
    m_lookups->attachBanks(w.cmbGK, [](int slot) -> QString& { return shown().Ginkou[static_cast<size_t>(slot)]; });
    m_lookups->attachAddress(w.Combo2,
                             [](int slot) -> QString& { return shown().Jyusyo[static_cast<size_t>(slot)]; });
    m_lookups->attachArea(w.Combo4, []() -> qint32& { return shown().Houmen; });
    m_lookups->attachWeekdays(w.Combo3,
                              [](int day) -> qint16& { return shown().YoubiKinmu[static_cast<size_t>(day)]; });
}

SaveOutcome frmpersLookups::saveLists()
{
    // Before its combos are wired the card added to no list: nothing to save.
    return m_lookups ? m_lookups->saveLists() : SaveOutcome(SaveOutcome::End::Saved);
}
