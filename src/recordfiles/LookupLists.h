// The shared look-up lists that cards and the store register offer in their
// combos: banks with their branches, account kinds, the three address levels
// and the pick-up areas.
//
// A level lists its entries under the chosen parent positions. A text typed
// into a box is filed when the box is left: an equal entry is taken (the
// last equal one; the first for the areas), any other text is appended,
// unless the level is full. A name is filed only under the entries the boxes
// above it show: a parent position counts while it names the entry its box
// shows, else the box's text is looked up; a box above showing no entry of
// its list files nothing below it.
//
// LookupLists remembers which files gained an entry, and saveAdded() writes
// only those files: an unchanged list is never rewritten, so a list whose
// read failed is not cut down by the next close.
#pragma once

#include "AtomicSave.h"

#include <QString>
#include <QStringList>
#include <array>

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
    // Position of the entry equal to the text (the last equal one; the
    // first for the areas); -1 when there is none.
    static int find(LookupLevel level, const QString& text, int p0 = 0, int p1 = 0);
    // Position of an entry equal to the text; when there is none, the text
    // is appended (a new entry holds no entries of the levels below) and the
    // new position returned. -1 for an empty text, a full list or a parent
    // position that is not an entry (nothing changes then).
    int learn(LookupLevel level, const QString& text, int p0 = 0, int p1 = 0);
    // Whether the level is full and lacks the text (learn takes nothing then).
    static bool isFullFor(LookupLevel level, const QString& text, int p0 = 0, int p1 = 0);
    // The message that refuses a text a full level cannot take.
    static QString fullMessage(LookupLevel level);

    // A chain of boxes: its levels in order and how many of them are linked
    // (bank -> branch with the account kind alone; address 1 -> 2 -> 3).
    struct Chain {
        std::array<LookupLevel, 3> levels{};
        int linked = 0;
    };
    static constexpr Chain kBankChain{{LookupLevel::Bank, LookupLevel::Branch, LookupLevel::Kind}, 2};
    static constexpr Chain kAddressChain{{LookupLevel::Addr1, LookupLevel::Addr2, LookupLevel::Addr3}, 3};
    // What leaving a box with its text did.
    struct Filing {
        int pos = -1;       // the entry now named; -1 when nothing was filed
        bool added = false; // the text became a new entry (the box's list gains it)
        bool full = false;  // the level had no room for the text (fullMessage)
    };
    // Box k of the chain is left while the boxes show `texts`: the positions
    // of the boxes above are brought to what they show and the text is
    // filed under them (see above); pos[k] := the entry filed.
    Filing fileTyped(const Chain& chain, int k, const std::array<QString, 3>& texts, std::array<qint32, 4>& pos);

    // Files that gained an entry since this object was made.
    bool sitemAdded = false;   // Sitem.dat
    bool gkitemAdded = false;  // GKitem.dat
    bool hmitemAdded = false;  // HMitem.dat
    // Writes the files that gained an entry (in the data root); the others
    // are left as they are. How the save ended (told already): unless what
    // it saved stands, the lists in memory stay and are tried again next
    // time.
    SaveOutcome saveAdded();
};
