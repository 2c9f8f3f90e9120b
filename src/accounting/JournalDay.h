// The shown day of the purchase journal as its window edits it, without
// widgets: the day's entries, the entry row below them, the figures of every
// row and what a save stores.
//
// Positions 0..400 of a day. The entries stand at positions 0..entries()-1;
// the entry row, in which a new entry is begun, stands for position
// entries() (a day of 401 entries has a row left without a position). An
// edit of the entry row that begins an entry (a pick, an amount typed that
// is not empty, a note, Enter leaving its note) makes it an entry and a new
// entry row follows; a tick or a typed tax alone does not. A position keeps
// what it holds until an edit or a delete changes it (a delete moves the
// later entries up with every field, what the sales report booked them as
// included). An entry the sales report booked that an edit changes no
// longer reads as booked: it is the clerk's from then on (NippouSiwake.h).
//
// The journal keeps whole yen as its cells show them: an amount or a tax is
// typed whole (kJournalYenField; the window refuses a fraction before it
// reaches the day). A fraction an earlier file holds (1,234.5) is kept as it
// is, and the day's figures take it as its cell shows it (1,235). A typed
// amount drops the entry's stored tax, so its tax follows the rate again; an
// exempt entry has no tax (ticking it, or choosing a bank kind, drops its
// stored tax). The figures of a row (journalEntryFigures, JournalTax.h), in
// whole yen: the amount A as shown; an exempt entry A and no tax; a stored
// tax other than 0 as shown, T, gives A - T and T; otherwise the journal's
// rule at the shown date's rate. gather() writes the day as it stands:
// every entry with its amount as held, a stored tax as held, and for an
// entry without one the tax its row shows (a tax derived from the rate
// becomes the stored one).
#pragma once

#include "JournalTotals.h"
#include "SharedState.h"

class JournalDay {
public:
    static constexpr int kPositions = 401;

    void load(const SiwakeDay& day);
    int entries() const { return m_count; }
    int rows() const { return m_count + 1; } // the entries and the entry row
    // The day as edited (positions beyond the entries as the record held them).
    const SiwakeDay& day() const { return m_d; }
    static bool hasPosition(int pos) { return pos >= 0 && pos < kPositions; }

    // Edits of the row at `pos` (a grid row stands for position row - 1).
    // Those that can begin an entry return true when the entry row became
    // an entry (a new entry row follows it).
    bool setKind(int pos, int kind); // 3, 4 (bank) exempt; 0..2 not
    bool setFrom(int pos, qint16 kubun, qint32 id);
    bool setTo(int pos, qint16 kubun, qint32 id);
    // A different account item drops the sub-account.
    bool setItem(int pos, qint32 id);
    bool setSub(int pos, qint32 id);
    bool setNote(int pos, const QString& note);
    void setExempt(int pos, bool exempt);
    // An amount; `begins`: the text typed was not empty.
    bool setAmount(int pos, double amount, bool begins);
    void setTax(int pos, double tax);
    // Makes the entry row an entry as it stands (Enter leaving its note).
    bool begin(int pos);
    // Deletes the entry at `pos` (false for the entry row): the later entries
    // move up with all their fields, the position freed at the end is cleared.
    bool remove(int pos);

    // The totals with the shown day taken from this model (in.month still
    // gives the days before it).
    JournalTotals totals(JournalTotalsInput in) const;
    // The day into its record: the entries and their count, the amounts and
    // the stored taxes as held, the taxes from the rate as their rows show
    // them at `rate`.
    void gather(SiwakeDay& day, int rate, qint16 zeiHasuu) const;

private:
    bool editable(int pos) const { return hasPosition(pos) && pos <= m_count; }
    bool touch(int pos);

    SiwakeDay m_d;
    int m_count = 0;
};
