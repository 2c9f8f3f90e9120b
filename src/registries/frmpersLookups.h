// The look-up combos of the employee card: bank, branch and account kind
// (cmbGK), the three address levels (Combo2), the pick-up area (Combo4) and
// the usual work kind per weekday (Combo3). The card creates this part with
// itself, calls wire() once its controls exist and saveLists() when it
// closes.
#pragma once

class frmpers;

class frmpersLookups {
public:
    explicit frmpersLookups(frmpers& card);
    // Connects the handlers of the look-up combos to the card's controls.
    void wire();
    // Writes the look-up lists (Sitem.dat, GKitem.dat, HMitem.dat) when the
    // card closes. A failed write is reported by the writer; the roster in
    // memory is not touched.
    void saveLists();

private:
    frmpers& w;
};
