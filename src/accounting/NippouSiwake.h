// The journal entries of one sales-report day: its payouts, bank deposits,
// bank withdrawals and credit sales, then the boxes head office in (36),
// head office out (29), collections (38) and cash sales (5) when above 0.
// The sales report books them into the journal day when it saves; the
// purchase journal's import takes them into its shown day. Either way one
// report line is one entry, booked alike.
//
// Counterparts (kind / ID): store 2/0, head office 2/1, supplier 1/its ID
// (-1 "その他"), own bank account 4/its ID, none 0/0. Account items by fixed
// ID: 2 sales, 4 receivables, 5 payables (a payout to a credit supplier).
// The tax of every entry is 0 (the journal works it out).
//
// The entries a booking makes are the report's: each carries the line it
// was booked from (SiwakeDay.NippouGyou) and the entry as booked
// (NippouNaiyou). Booking a day again puts the report's lines as they stand
// in place of its entries that no longer stand, and leaves every entry of
// the clerk's untouched: one the clerk typed, and one booked and then
// changed in the journal.
#pragma once

#include "SharedState.h"

#include <QString>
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
// kind 0) books account item 5.
std::vector<SiwakeEntry> nippouSiwake(const NippouDay& day, const SiireKinds& siire, qint16 uriageKijun);

// The text an entry is booked as: its fields but the tax.
QString bookedForm(const SiwakeEntry& e);
// Whether entry `pos` of the day is one the report booked and still reads
// as it was booked (so the report may put its line anew in its place).
bool bookedAsItStands(const SiwakeDay& day, int pos);

// Appends an entry at the day's count, booked from its line; false when
// the day holds 401 entries.
bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e);

// Whether entry `pos` of the day holds the candidate's movement as the
// import has always matched them (counterparts and amount; for credit-sale
// lines also account item and sub-account, for collections and cash sales
// the account item).
bool siwakeMatches(const SiwakeDay& day, int pos, const SiwakeEntry& candidate);

// A report line the clerk's entry stands for, which a booking did not book
// again: the line was corrected in the report (or removed from it) after
// its entry was changed in the journal. The entry stays as the clerk left
// it; `line` names the line as the report now holds it (removed: as the
// entry holds it).
struct NippouKeptLine {
    SiwakeEntry line;
    bool removed = false;
};

struct NippouBooking {
    int booked = 0;                    // entries made, or made anew in place of what no longer stands
    int removed = 0;                   // entries of lines no longer in the report, taken out
    std::vector<SiwakeEntry> leftOut;  // lines that found no room in the day's 401 positions
    std::vector<NippouKeptLine> kept;  // told once: later bookings of the line as it stands tell nothing
};

// Books the report's lines of a day (nippouSiwake) into its journal day.
// Each line has at most one entry standing for it:
// - an entry the report booked from it (matched by what it was booked as,
//   then by the line's place): kept while the line stands as it was booked,
//   made anew in its place when the line changed; one changed in the
//   journal since is the clerk's and stays (the line, when it changed, goes
//   into `kept`);
// - else an entry of the clerk's that holds the line: booked exactly as the
//   line (or as the line stood in `before`, the report day as last saved,
//   then booked anew), or holding its movement as the import matches it
//   (then the clerk's, standing for the line);
// - else the line is appended.
// Entries the report booked from lines no longer in the report are taken
// out (one changed in the journal stays, the clerk's from then on, and goes
// into `kept`); every other entry stays as it is. Idempotent: booking the
// same lines again changes nothing.
NippouBooking bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& lines,
                            const std::vector<SiwakeEntry>& before = {});

// How the clerk names a report line: its kind, what it names (supplier,
// bank account, customer) and its amount, "現金売上　130,000".
QString nippouLineCaption(const SiwakeEntry& line);

// The lines of days (day of the month y/m, the line) a booking left to the
// clerk's entries, told once with why: nothing when there are none.
QString keptLinesNote(int y, int m, const std::vector<std::pair<int, NippouKeptLine>>& kept);
