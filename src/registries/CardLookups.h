// The card's combos over the shared look-up lists (LookupLists.h): the
// bank chain (bank -> branch, the account kind alone), the address chain
// (level 1 -> 2 -> 3), the pick-up area and the seven weekday boxes, bound
// to the shown record. While the card fills its controls (filling() true)
// the handlers never write the record, so showing a record cannot lose its
// branch or its lower address levels. A box left as it was changes
// nothing: its text matched to its entry as the clerk leaves it, or the
// same entry chosen again, keeps the record and the boxes below (only
// their lists follow the entry). Every combo removes commas as it is
// typed into.
#pragma once

#include "Controls.h"
#include "LookupLists.h"

#include <QString>
#include <array>
#include <functional>

class CardLookups {
public:
    struct Hooks {
        std::function<bool()> filling;   // the card fills its controls (HyoujiTyu = 1)
    };
    explicit CardLookups(Hooks hooks);

    // The record fields the combos write, resolved on each use (the shown
    // record changes when the card pages).
    using TextField = std::function<QString&(int slot)>;
    void attachBanks(const std::array<ComboBox*, 3>& boxes, TextField field);
    void attachAddress(const std::array<ComboBox*, 3>& boxes, TextField field);
    void attachArea(ComboBox* box, std::function<qint32&()> field);
    void attachWeekdays(const std::array<ComboBox*, 7>& boxes, std::function<qint16&(int day)> field);

    // Event procedures (Index as the control arrays).
    void cmbGK_Change(int Index);
    void cmbGK_Click(int Index);
    void cmbGK_LostFocus(int Index);
    void Combo2_Change(int Index);
    void Combo2_Click(int Index);
    void Combo2_LostFocus(int Index);
    void Combo4_Click();
    void Combo4_LostFocus();
    void Combo3_Click(int Index);

    // List positions last chosen or typed on this card (slots 0 to 2).
    std::array<qint32, 4> SitemIdx{};
    std::array<qint32, 4> GKIdx{};

    LookupLists lists;
    // Writes the lists that gained an entry on this card: how the save
    // ended (told by the save).
    SaveOutcome saveLists() { return lists.saveAdded(); }
    // Whether a card may close once the save of its lists ended as `out`:
    // yes unless every file stands as before (the save told the clerk why);
    // then only on the clerk's Yes to closing without the entries added (No,
    // the default, keeps the card open, to close again once the trouble is
    // mended).
    static bool mayClose(const SaveOutcome& out);

private:
    struct Chain {
        std::array<ComboBox*, 3> boxes{};
        LookupLists::Chain lists;        // the boxes' levels; boxes 0..linked-1 form the chain
        std::array<qint32, 4>* idx = nullptr;
        TextField field;
    };
    void change(Chain& c, int k);
    void click(Chain& c, int k);
    void lostFocus(Chain& c, int k);
    void clearBelow(Chain& c, int k);
    bool filling() const { return m_hooks.filling && m_hooks.filling(); }

    Hooks m_hooks;
    Chain m_banks, m_address;
    ComboBox* m_area = nullptr;
    std::function<qint32&()> m_areaField;
    std::array<ComboBox*, 7> m_week{};
    std::function<qint16&(int)> m_weekField;
};
