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
//
// A window opened over the roster that saves it on its own question (the
// employee card opened from the payslip) writes its own changes only: the
// persons changed here are set aside (setAside: each as the file holds
// her) while it is open, and brought back after it (bringBack): the figures
// changed here that the other window left as the file held them are the
// changing window's again, for its own question, and what the file holds
// now is what they are compared with.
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

    // The persons changed here, as they stand, by their roster index; each
    // is put back in the roster as she was kept (the file's).
    using Aside = std::map<int, MeiboRec>;
    Aside setAside();
    // After the window that saw the roster without them: each person's
    // figures changed here (the insurances, the taxation, the declaration,
    // the dependants, the payment method: the figures windows change in
    // place) that the roster still holds as she was kept take what they
    // were changed to; a figure the other window changed keeps its change.
    // `saved`: that window saved the roster, so each is kept from now on as
    // it wrote her; else as she was kept before.
    void bringBack(const Aside& aside, bool saved);

private:
    std::map<int, MeiboRec> m_kept;
};
