// The journal entries of one sales-report day: its payouts, bank deposits,
// bank withdrawals and credit sales, then the boxes head office in (36),
// head office out (29), collections (38) and cash sales (5) when above 0.
// The sales report books them into an empty journal day when it saves; the
// purchase journal's import takes them into its shown day, skipping a
// movement a matching entry already holds.
//
// Counterparts (kind / ID): store 2/0, head office 2/1, supplier 1/its ID
// (-1 "その他"), own bank account 4/its ID, none 0/0. Account items by fixed
// ID: 2 sales, 4 receivables, 5 payables. The tax of every entry is 0.
#pragma once

#include "SharedState.h"

#include <QString>
#include <span>
#include <vector>

struct SiwakeEntry {
    enum Source : qint8 { Payout, Deposit, Withdrawal, CreditSale, HonbuIn, HonbuOut, Collection, CashSale };
    Source source = Payout;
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

// Save: a payout to a credit supplier (the first supplier with the line's
// ID has payment kind 0) books account item 5. Import: payouts book item 0.
enum class SiwakeUse { Save, Import };

// The supplier list the payout test scans: IDs and payment kinds, in list order.
struct SiireKinds {
    std::span<const qint32> id;
    std::span<const qint16> kubun;
};
// The shared supplier list (SiireId, SiireKubun, SiireCount entries).
SiireKinds sharedSiireKinds();

// The entries of a day in their order. Every stored line (at most 51 per
// list) becomes an entry whatever its amount; a box only above 0.
std::vector<SiwakeEntry> nippouSiwake(const NippouDay& day, const SiireKinds& siire, qint16 uriageKijun,
                                      SiwakeUse use);

// Appends an entry at the day's count; false when the day holds 401 entries.
bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e);

// Whether entry `pos` of the day holds the candidate's movement (the
// import's matching: counterparts and amount; for credit-sale lines also
// account item and sub-account, for collections and cash sales the account
// item).
bool siwakeMatches(const SiwakeDay& day, int pos, const SiwakeEntry& candidate);

// Books the entries into an empty day (Save): nothing when the day already
// has entries. Returns the number appended.
int bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& entries);
// How many of the entries the day does not hold, matched as the import
// matches them (importNippouDay): what the import would take, whether it
// fits or not.
int unbookedEntries(const SiwakeDay& day, const std::vector<SiwakeEntry>& entries);
// Takes the entries into any day (Import): each candidate unless an entry
// of the day matches it, matched as a multiset: every entry answers for one
// candidate at most, and one appended by this call for its own candidate
// (so equal movements are each taken once, and a second call takes
// nothing). Appends what fits into the 401 positions; leftOut (when given)
// gets the number of candidates that did not fit. Returns the number
// appended.
int importNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& entries, int* leftOut = nullptr);
