// The look-up lists of the cards and the combos that offer them.
//
// LookupLists works on the shared lists (banks with their branches, account
// kinds, the three address levels, pick-up areas): it lists the entries of a
// level under the chosen parent positions and learns a new text by appending
// it. It remembers which files gained an entry, and saveAdded() writes only
// those files: an unchanged list is never rewritten, so a list whose read
// failed is not cut down by the next close.
//
// CardLookups binds the combos of one card to those lists and to the shown
// record: the bank chain (bank -> branch, the account kind alone), the
// address chain (level 1 -> 2 -> 3), the pick-up area and the seven weekday
// boxes. While the card fills its controls (filling() true) the handlers
// never write the record, so showing a record cannot lose its branch or its
// lower address levels. Every combo removes commas as it is typed into.
#pragma once

#include "Controls.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>

enum class LookupLevel { Bank, Branch, Kind, Addr1, Addr2, Addr3, Area };

class LookupLists {
public:
    // Capacity of a level (51 banks, branches per bank, address entries on
    // levels 1 and 2 and areas; 4 account kinds; 81 level-3 entries).
    static int capacity(LookupLevel level);
    // Entries of a level: p0 is the bank or level-1 position, p1 the level-2
    // position (unused where the level has no parent). Empty when a parent
    // position is not an entry of its own list.
    static QStringList entries(LookupLevel level, int p0 = 0, int p1 = 0);
    // Position of an entry equal to the text (the last equal one; the first
    // for the areas); when there is none, the text is appended and the new
    // position returned. -1 for an empty text, a full list or a parent
    // position that is not an entry (nothing changes then).
    int learn(LookupLevel level, const QString& text, int p0 = 0, int p1 = 0);

    // Files that gained an entry since this object was made.
    bool sitemAdded = false;   // Sitem.dat
    bool gkitemAdded = false;  // GKitem.dat
    bool hmitemAdded = false;  // HMitem.dat
    // Writes the files that gained an entry (in the data root); the others
    // are left as they are. False when a write failed (the writer told the
    // user; the lists in memory stay and are tried again next time).
    bool saveAdded();
};

class CardLookups {
public:
    struct Hooks {
        std::function<bool()> filling;   // the card fills its controls (HyoujiTyu = 1)
        std::function<void()> changed;   // an edit by the user (MeiboHenkou := 1)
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
    // Writes the lists that gained an entry on this card.
    bool saveLists() { return lists.saveAdded(); }

private:
    struct Chain {
        std::array<ComboBox*, 3> boxes{};
        std::array<LookupLevel, 3> levels{};
        int linked = 0;                  // boxes 0..linked-1 form the chain
        std::array<qint32, 4>* idx = nullptr;
        TextField field;
    };
    void change(Chain& c, int k);
    void click(Chain& c, int k);
    void lostFocus(Chain& c, int k);
    void clearBelow(Chain& c, int k);
    bool filling() const { return m_hooks.filling && m_hooks.filling(); }
    void changed() const { if (!filling() && m_hooks.changed) m_hooks.changed(); }

    Hooks m_hooks;
    Chain m_banks, m_address;
    ComboBox* m_area = nullptr;
    std::function<qint32&()> m_areaField;
    std::array<ComboBox*, 7> m_week{};
    std::function<qint16&(int)> m_weekField;
};
