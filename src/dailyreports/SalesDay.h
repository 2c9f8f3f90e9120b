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
// tick or a delete changes them. Every line has an identity of its own
// (NippouDay.SaidaiGyouId), given when it is made and kept with it through
// the deletes of the lines around it, by which the journal knows it. An
// amount left empty counts 0. A list's
// total goes into its box (payouts 0, deposits 32, withdrawals 34, credit
// sales 37) whenever one of its amounts changes or a line is deleted; a pick
// changes no total.
#pragma once

#include "NippouBoxes.h"
#include "SalesDayEntered.h"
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
    // Each line's identity (the list's GyouId); 0 for the entry row.
    std::array<qint32, kPositions> gyouId{};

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
    // The day as edited, into its record and the month values. A day only
    // looked at (onlyLookedAt) is written nothing: its record stays as it
    // was; the month values are the month's. The day's 前日残現金 is marked
    // as the clerk's (kZanTyped) when he typed it, else as the balance
    // carried into it (kZanCarried); one a file did not tell of stays so
    // unless it is the balance carried in. A day that holds nothing entered
    // (the clerk took his figures away, holds only lines of 0 yen or lines
    // only picked, or chose only its weather, manager or 前日残現金) keeps
    // no 累計総売上, and a 前日残現金 that is the balance carried into it
    // (and the balances from it) is none of its own: the day passes the
    // cash on as a day only looked at does.
    void gather(NippouDay& day, double& koteihi, double& jikyu) const;
    // Whether the day holds nothing of the clerk's, as loaded and as it
    // stands: it was not entered (salesDayEntered) and held no line, and
    // the clerk entered nothing on it since, nor changed its 前日残現金, its
    // weather or its manager. What the window shows of it then is worked
    // out (the defaults, the running figures), none of the day's own.
    bool onlyLookedAt() const;

    // Edits of a line at position `pos` of list `l`. pick and setAmount
    // return true when the entry row became a line.
    bool pick(int l, int pos, qint32 id);
    bool setAmount(int l, int pos, std::optional<double> amount);
    void tick(int pos, bool exempt); // payouts
    // Deletes the line at `pos` (false for the entry row and beyond): the
    // lines below move up with their IDs, flags and identities, and the
    // entry row's position moves up too.
    bool remove(int l, int pos);

private:
    // The day as loaded: whether it held anything of the clerk's, its boxes
    // as stored, and the 前日残現金, weather and manager it showed.
    bool m_heldEntries = false;
    std::array<double, NippouBoxes::kBoxes> m_loadedBoxes{};
    NippouBoxes::Value m_shown25;
    double m_carriedIn = 0; // the balance carried into the day (its 前日残現金 by default)
    CarriedIn m_loadedKind = CarriedIn::Carried; // whose the 前日残現金 shown was

    // What the day's 前日残現金 is as it stands (NippouDay.ZanKubun).
    qint16 zanKubun() const;
    qint32 m_loadedTenki = 0;
    qint32 m_loadedTantou = 0;
    // The largest line identity given on the day (NippouDay.SaidaiGyouId),
    // as loaded and as lines were made since.
    qint32 m_loadedSaidai = 0;
    qint32 m_saidaiGyouId = 0;
    // A line made at `pos` of list `s`: its identity, the next of the day.
    void newLine(SalesLines& s, int pos);
};
