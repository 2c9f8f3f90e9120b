// The editing rules of the employee card's text boxes, date groups (txy,
// txm, txd with VSy, VSm, VSd, kept by cardfields::DateGroup) and of the
// option groups payment method, pick-up need and the own back methods.
// Every edit goes into the shown record at once, except while the card
// fills its controls (the roster tells a change by what it holds). Each number box takes
// its record field's range (dependants 0..7; the wages, the dormitory fee and
// the transport cost from 0: RosterState.h; the insurances whole yen): a
// typed text that is no number of it is refused with what the box takes
// (TextBox::takeNumber), and the box and the record keep what they held. The
// card creates this part with itself and calls wire() once its controls
// exist.
#pragma once

#include "CardFields.h"

#include <array>
#include <memory>

class frmpers;
class TextBox;

class frmpersFields {
public:
    explicit frmpersFields(frmpers& card);
    ~frmpersFields();
    // Connects the handlers of the text boxes, date groups and option groups.
    void wire();
    // Date group j (0..6) of the card.
    cardfields::DateGroup& date(int j) { return *m_dates[static_cast<std::size_t>(j)]; }

    void Text1_Change(int Index);
    void Text2_Change(int Index);
    void Text3_Change();
    void Text4_Change();
    void Text4_GotFocus();
    void Text5_KeyDown(int KeyCode);
    void Text6_Change();
    void Text7_Change(int Index);
    void Text8_Change();
    void Text9_Change();
    void Text12_Change();
    void Option3_Click(int Index);
    void Option4_Click(int Index);
    void Option5_Click(int Index);
    void Option7_Click(int Index);

private:
    frmpers& w;
    std::array<std::unique_ptr<cardfields::DateGroup>, 7> m_dates;
};
