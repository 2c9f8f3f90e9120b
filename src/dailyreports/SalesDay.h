// The sales daily report's day as its window edits it, without widgets: the
// amount boxes (NippouBoxes), the four lists of lines (payouts, bank
// deposits, bank withdrawals, credit sales), the weather and the manager.
//
// load() takes a stored day as it is (the boxes never entered take their
// defaults, NippouBoxes::showDay); gather() writes the day back into its
// record: the boxes into Kingaku 0..38 and the month values, every list with its count, IDs, amounts and
// tax-exempt flags. What the report saves, prints and books into the
// journal is what gather() wrote; nothing is read back from a screen.
//
// A list holds 51 positions (0..50). Its lines stand at positions
// 0..count-1; the entry row, in which a new line is begun, stands for
// position count (none once 51 lines exist). A pick, or an amount that is
// not empty, made in the entry row makes it a line (the count grows); a tick
// alone does not. A position keeps the ID and flag it held until a pick, a
// tick or a delete changes them. An amount left empty counts 0. A list's
// total goes into its box (payouts 0, deposits 32, withdrawals 34, credit
// sales 37) whenever one of its amounts changes or a line is deleted; a pick
// changes no total.
#pragma once

#include "NippouBoxes.h"
#include "SharedState.h"

#include <array>
#include <optional>

struct SalesLines {
    static constexpr int kPositions = kDayListMax;
    int count = 0;
    std::array<qint32, kPositions> id{};
    std::array<double, kPositions> amount{};
    std::array<bool, kPositions> empty{}; // an amount left empty (counts 0)
    std::array<qint16, kPositions> hikazei{}; // payouts: 1 = tax-exempt

    // The sum of the lines' amounts.
    double total() const;
    // Whether a grid row's position exists (rows run from position 0).
    static bool hasPosition(int pos) { return pos >= 0 && pos < kPositions; }
};

class SalesDay {
public:
    enum List { Payouts, Deposits, Withdrawals, CreditSales };
    static constexpr std::array<int, 4> kTotalBox{0, 32, 34, 37};

    NippouBoxes boxes;
    std::array<SalesLines, 4> lines;
    std::optional<qint32> tenki;  // weather list position, when one is chosen
    std::optional<qint32> tantou; // manager ID, when a manager is chosen

    // A stored day (showing is on meanwhile: nothing counts as an edit); a
    // day loaded and gathered untouched gives back the values it was read with.
    void load(const NippouDay& day, double koteihi, double jikyu, double prevFinal, const QSet<qint32>& roster);
    // The day as edited, into its record and the month values.
    void gather(NippouDay& day, double& koteihi, double& jikyu) const;

    // Edits of a line at position `pos` of list `l`. pick and setAmount
    // return true when the entry row became a line.
    bool pick(int l, int pos, qint32 id);
    bool setAmount(int l, int pos, std::optional<double> amount);
    void tick(int pos, bool exempt); // payouts
    // Deletes the line at `pos` (false for the entry row and beyond): the
    // lines below move up with their IDs and flags, and the entry row's
    // position moves up too.
    bool remove(int l, int pos);
};
