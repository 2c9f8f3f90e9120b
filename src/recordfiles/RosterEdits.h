// The persons of the loaded roster that a window changes in place (the
// payslip's insurances, dependants and taxation; the payslip list's payment
// methods; the income-tax list's declarations and dependants), each kept as
// meibo.dat holds her when the window is first about to change her.
//
// The roster differs from its file while any person changed would be
// written other than she was kept (her record's bytes as the roster's
// writer writes them, meiboRecordBytes): a method changed and changed back,
// a box ticked and unticked, differs in nothing. It costs the persons
// changed, never the whole roster written out. A person is known by her
// place in the roster, which no edit in place moves.
//
// Usage: touch(i) before changing MeiboData[i]; keep() once the roster is
// read or saved; putBack() to drop what was changed (いいえ: nothing written).
#pragma once

#include "state/RosterState.h"

#include <map>

class RosterEdits {
public:
    // Roster entry `idx` is about to change: kept as she stands, unless she
    // was kept already.
    void touch(int idx);
    // Whether any person changed would be written other than she was kept.
    bool differs() const;
    // The roster as its file holds it (just read, or saved): nothing kept.
    void keep() { m_kept.clear(); }
    // Every person changed back as she was kept; nothing kept after.
    void putBack();
    // The person at `idx` as she was kept, none when she was not changed.
    const MeiboRec* kept(int idx) const;

private:
    std::map<int, MeiboRec> m_kept;
};
