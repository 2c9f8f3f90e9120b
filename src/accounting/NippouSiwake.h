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
// The entries a booking makes are the report's: each carries the line it
// was booked from (SiwakeDay.NippouGyou) and the entry as booked
// (NippouNaiyou). A save books what the report changed since its last save,
// and only that: a line keeps its own entry, known by what the line is,
// not by its place; the clerk's entries (typed in the journal, or booked
// and changed or deleted there) are never taken out, replaced or brought
// back, and where a line meets one holding its movement, nothing is
// doubled and the clerk is told.
#pragma once

#include "SharedState.h"

#include <QString>
#include <optional>
#include <span>
#include <vector>

struct SiwakeEntry {
    enum Source : qint8 { Payout, Deposit, Withdrawal, CreditSale, HonbuIn, HonbuOut, Collection, CashSale };
    Source source = Payout;
    // The report line: (source + 1) * 100 + its place in its list (0 for a box).
    qint16 line = 0;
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

// NippouDay.SiwakeMati: whether the report's save booked the day.
enum : qint16 { kNotBookedYet = 0, kBookingWaits = 1, kBooked = 2 };

// The supplier list the payout test scans: IDs and payment kinds, in list order.
struct SiireKinds {
    std::span<const qint32> id;
    std::span<const qint16> kubun;
};
// The shared supplier list (SiireId, SiireKubun, SiireCount entries).
SiireKinds sharedSiireKinds();

// The entries of a day in their order. Every stored line (at most 51 per
// list) becomes an entry whatever its amount; a box only above 0. A payout
// to a credit supplier (the first supplier with the line's ID has payment
// kind 0) books the payables item.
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
        DeletedThere  // the report's entry, deleted in the journal: the line not booked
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

// What a booking knows of the lines the journal day took in last, beside
// what the day keeps of its last booking (SiwakeDay.Kiroku): a day that
// keeps it is compared with that record, never with lines worked out again.
struct NippouBefore {
    enum Kind : qint8 {
        Asked,  // the journal's import (日報会計の吸収), asked by the clerk
        Saved,  // `lines`: the day's lines as the report last saved them
        Waited  // a day that waited for its booking: the entries' marks tell
    };
    Kind kind = Asked;
    std::vector<SiwakeEntry> lines;
    // Of each line booked now (in the order of nippouSiwake), the code of
    // the line it stood as when the report was last read or saved (0: a
    // line added since): of two equal lines each keeps its own entry
    // whichever the clerk deleted, corrected or moved. None given: the
    // lines are told apart by what they hold and their order.
    std::vector<qint16> from;
};

// Of each line of a sales-report day (nippouSiwake's order), the code of
// the line it stood as when its month was last read or saved, as the
// report's edits of the day have kept it (NippouDay.MotoGyou); a box is
// always its own line.
std::vector<qint16> nippouLineOrigins(const NippouDay& day);

// Books the report's lines of a day (nippouSiwake) into its journal day,
// and keeps with the day what it booked, as it booked it: each line in the
// form it was booked in, which entry stands for it (the entries' marks),
// and the lines whose entry the clerk deleted. The next booking compares
// the lines with that record, line by line by what the report holds of
// them (a line alike but for what the supplier list or the sales basis
// decides is the line as it was: its entry stays as booked), each line with
// the one it stood as (`before.from`) before any other, and pairs the
// lines with their entries over the whole day at once, each line's own
// entry (its place) first. What the day tells of earlier bookings is
// decided once from its file: a journal that keeps these records and a
// day of it without one was never booked (nothing was booked there: every
// line is new); a day of a journal an older program wrote (SiwakeDay.Kiroku
// kKirokuOlder) compares with the lines as the report last saved them
// (`before`), or with what its entries hold; a day a build that marked its
// entries booked, with those lines or as the marks say they were booked.
// - a line as it was, or only moved: its entry stays as it is (re-marked
//   with its place); a line whose entry the clerk deleted stays unbooked;
// - a line corrected: the report's entry is made anew in its place; an
//   entry of the clerk's standing for it stays (told); a line whose entry
//   the clerk deleted is not booked (told);
// - a line deleted: the report's entry is taken out; the clerk's stays
//   (told), standing for no line;
// - a line added (or corrected with no entry standing for it): an entry of
//   the clerk's holding its movement (the same counterparts, and for the
//   sales lines the same account item and sub-account; of equal amount
//   first) stands for it (told); else it is appended.
// The journal's import (Asked) books besides every line that has no entry
// (the clerk's deletion undone at his asking). An entry the clerk typed is
// never the report's, but in a journal an older program wrote (no mark, no
// record): there an entry in a form it booked the line in is the line's,
// when the report held the line at its last save, or for the import and a
// day that waited; and of a line corrected that has no such entry, an
// entry of the clerk's holding its movement stands for it (told). On a
// day no booking is known of (an older program's, or never booked), a box
// meets the clerk's entry that books it but for the amount (told).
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
