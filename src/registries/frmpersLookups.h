// The look-up combos of the employee card: bank, branch and account kind
// (cmbGK), the three address levels (Combo2), the pick-up area (Combo4) and
// the usual work kind per weekday (Combo3), bound to the shown record
// through CardLookups. The card creates this part with itself, calls wire()
// once its controls exist and saveLists() when it closes.
#pragma once

#include "AtomicSave.h"

#include <memory>

class frmpers;
class CardLookups;

class frmpersLookups {
public:
    explicit frmpersLookups(frmpers& card);
    ~frmpersLookups();
    // Connects the handlers of the look-up combos to the card's controls.
    void wire();
    // Writes the look-up lists (Sitem.dat, GKitem.dat, HMitem.dat) that
    // gained an entry on this card, as one save: how it ended (told to the
    // clerk by the save). The roster in memory is not touched.
    SaveOutcome saveLists();

    // The combos' handlers (cmbGK_Change, Combo4_LostFocus ...).
    CardLookups& impl() const { return *m_lookups; }
    CardLookups* lookups() const { return m_lookups.get(); }

private:
    frmpers& w;
    std::unique_ptr<CardLookups> m_lookups;
};
