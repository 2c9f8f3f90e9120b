// The journal entries of one sales-report day: its payouts, bank deposits,
// bank withdrawals and credit sales, then the boxes head office in (36),
// head office out (29), collections (38) and cash sales (5) when above 0.
// The sales report books them into the journal day when it saves; the
// purchase journal's import takes them into its shown day. Either way one
// report line is one entry, booked alike.
//
// Counterparts (kind / ID): store 2/0, head office 2/1, supplier 1/its ID
// (-1 "その他"), own bank account 4/its ID, none 0/0. Account items by their
// fixed IDs (kBookedItemIds): sales, receivables, and payables for a payout
// to a credit supplier. The tax of every entry is 0 (the journal works it
// out).
//
// The entries a booking makes are the report's: each carries the identity
// of the line it was booked from (SiwakeDay.NippouGyouId, with its kind in
// NippouGyou) and the entry as booked (NippouNaiyou). A save books what the
// report changed since its last save, and only that: a line keeps its own
// entry, known by its identity alone, never by its place or what it holds;
// the clerk's entries (typed in the journal, or booked and changed or
// deleted there) are never taken out, replaced or brought back, and where
// a line meets one holding its movement, nothing is doubled and the clerk
// is told.
#pragma once

#include "SharedState.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

struct SiwakeEntry {
    enum Source : qint8 { Payout, Deposit, Withdrawal, CreditSale, HonbuIn, HonbuOut, Collection, CashSale };
    Source source = Payout;
    // The report line's place: (source + 1) * 100 + its place in its list
    // (0 for a box), the report's order.
    qint16 line = 0;
    // The line's identity, what the journal knows it by: a list line's own
    // (its list's GyouId, NippouDay.SaidaiGyouId), a box's fixed one
    // (boxGyouId).
    qint32 gyouId = 0;
    qint16 Kubun = 0;     // NyusyutuKubun
    qint16 FromKubun = 0;
    qint32 FromId = 0;
    qint16 ToKubun = 0;
    qint32 ToId = 0;
    double Kingaku = 0;
    qint16 Hikazei = 0;
    qint32 KamokuId = 0;
    qint32 HojoId = 0;
    QString Bikou;

    bool operator==(const SiwakeEntry&) const = default;
};

// The identity of a box's line: each box is one line of its own, the same
// on every day (below the identities a list's lines take, from 1).
constexpr qint32 boxGyouId(SiwakeEntry::Source s) { return -(qint32(s) - SiwakeEntry::HonbuIn + 1); }

// NippouDay.SiwakeMati: whether the report's save booked the day.
enum : qint16 { kNotBookedYet = 0, kBookingWaits = 1, kBooked = 2 };

// The supplier list the payout test scans: IDs and payment kinds, in list order.
struct SiireKinds {
    std::span<const qint32> id;
    std::span<const qint16> kubun;
};
// The shared supplier list (SiireId, SiireKubun, SiireCount entries).
SiireKinds sharedSiireKinds();

// The entries of a day in their order, each with its line's identity (the
// day's lines carry theirs: giveGyouIds, MonthFiles.h). Every stored line
// (at most 51 per list) becomes an entry whatever its amount; a box only
// above 0. A payout to a credit supplier (the first supplier with the
// line's ID has payment kind 0) books the payables item.
std::vector<SiwakeEntry> nippouSiwake(const NippouDay& day, const SiireKinds& siire, qint16 uriageKijun);

// The text an entry is booked as: its fields but the tax.
QString bookedForm(const SiwakeEntry& e);

// Appends an entry at the day's count, booked from its line; false when
// the day holds 401 entries.
bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e);

// A report line the clerk's entry stands for, which a booking did not book:
// the line was corrected, deleted or added where an entry of the clerk's
// stands for it. `line` names the line as the report now holds it
// (removed: as it stood), `entry` the clerk's entry as it stands (read as
// a line of that kind).
struct NippouKeptLine {
    enum Why : qint8 {
        ChangedThere, // the report's entry, changed by hand in the journal
        EnteredThere, // an entry typed in the journal, holding the line's movement
        DeletedThere, // the report's entry, deleted in the journal: the line not booked
        NoEntry       // a line a journal an earlier build or program wrote holds no entry of: not booked
    };
    SiwakeEntry line;
    SiwakeEntry entry;
    Why why = ChangedThere;
    bool removed = false;
};

struct NippouBooking {
    int booked = 0;                    // entries made, or made anew in place of a line corrected
    int removed = 0;                   // entries of lines deleted from the report, taken out
    std::vector<SiwakeEntry> leftOut;  // lines that found no room in the day's 401 positions
    std::vector<NippouKeptLine> kept;  // told once: a later booking of the lines as they stand tells nothing
    std::vector<SiwakeEntry> bookedLines; // the lines of the entries made, in the report's order
};

// What a booking knows of the lines besides the journal day: who asks, and
// the day's lines as the report was last read or saved (Saved, Waited), with
// their identities. A journal day that names its lines by their identities
// (SiwakeDay.GyouIdKiroku) needs nothing more; one an earlier build or
// program booked is paired with these lines once (for the import, with the
// lines it books), by what they hold and their order.
struct NippouBefore {
    enum Kind : qint8 {
        Asked,  // the journal's import (日報会計の吸収), asked by the clerk
        Saved,  // the report's save
        Waited  // the report's save of a day that waited for its booking
    };
    Kind kind = Asked;
    std::vector<SiwakeEntry> lines;
};

// Books the report's lines of a day (nippouSiwake) into its journal day,
// and keeps with the day what it booked, as it booked it: each line by its
// identity, in the form it was booked in, which entry stands for it (the
// entries' marks), and the lines whose entry the clerk deleted. The next
// booking pairs the lines it took in, their entries and the lines now by
// identity alone (pairByIdentity, NippouSiwake.cpp, states it): an
// identity then and now is one line (alike in what the report holds of it,
// its entry stays as booked, whatever the supplier list or the sales basis
// now decide; else corrected), one gone is a deletion, one new an
// addition; order and equal content never decide anything.
// - a line as it was: its entry stays as it is; a line whose entry the
//   clerk deleted stays unbooked;
// - a line corrected: the report's entry is made anew in its place; an
//   entry of the clerk's standing for it stays (told); a line whose entry
//   the clerk deleted, or of which no entry was ever made, is not booked
//   (told);
// - a line deleted: the report's entry is taken out; the clerk's stays
//   (told), standing for no line, and a line added may meet it;
// - a line added: an entry of the clerk's holding its movement (the same
//   counterparts, and for the sales lines the same account item and
//   sub-account; of equal amount first) stands for it (told); else it is
//   appended.
// The journal's import (Asked) books besides every line that has no entry
// (the clerk's deletion undone at his asking). An entry the clerk typed is
// never the report's, but in a journal an older program wrote (no mark, no
// record): there an entry in a form it booked a line in is the line's, and
// of a line corrected that has no such entry, an entry of the clerk's
// holding its movement stands for it (told). A day an earlier build or
// program booked (no identities) is paired with the report's lines once
// (`before`), by what they hold and their order; where its entries are
// fewer than equal lines they stand for the equal lines together, first
// for the lines the report still holds, and the clerk is told which line
// has no entry; from then on the day names its lines by their identities.
// On a day no booking is known of (an older program's, or never booked), a
// box meets the clerk's entry that books it but for the amount (told).
// Idempotent: booking the same lines again changes nothing and tells
// nothing.
NippouBooking bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& lines,
                            const NippouBefore& before = {});

// How the clerk names a report line: its kind, what it names (supplier,
// bank account, customer) and its amount, "現金売上　130,000".
QString nippouLineCaption(const SiwakeEntry& line);

// The lines of days (day of the month y/m, the line) a booking left to the
// clerk's entries, or did not book as he deleted their entries, told once
// with why, what differs between the line and his entry (amount, account
// item, sub-account, note) and what to do: nothing when there are none.
QString keptLinesNote(int y, int m, const std::vector<std::pair<int, NippouKeptLine>>& kept);

// What the journal's import booked, told when the clerk asks for it: the
// lines of the entries it made, or that there was no line to book (nothing
// when it only took out or left entries, told otherwise).
QString importedLinesNote(const NippouBooking& r);
