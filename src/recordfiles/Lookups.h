// Shared look-ups over the store's tables: the roster entry of an ID, the
// manager of an ID, the work kind of an ID, rate-table rows, wage
// histories, the notes' line-break encoding and new person IDs. Plain
// functions, no widgets.
#pragma once

#include "state/RosterState.h"
#include "state/SalaryState.h"

#include <QHash>
#include <QString>
#include <optional>
#include <span>

// The roster entry an ID names: the first entry holding it, -1 when none.
// An attendee row, a fine, a day payment, a saved payslip or a plan row
// with that ID belongs to that entry, in the pay computation and in every
// window alike; a later entry with the same ID has none of them.
int rosterIndexOf(std::span<const MeiboRec> roster, qint32 id);
// Every ID of a roster with its first entry.
QHash<qint32, int> firstRosterEntries(std::span<const MeiboRec> roster);
// The loaded roster: the first MeiboCount entries of MeiboData.
std::span<const MeiboRec> loadedRoster();

// The manager an ID names (a day's NippouDay.Tantou): the position of the
// first manager holding it in the manager list (KanriId, KanriCount
// entries), -1 when none does. Every report's manager box and print names
// her; a later manager with the same ID is named by none.
int managerPosition(qint32 id);

// The work kind an ID names (a weekday's MeiboRec.YoubiKinmu, a plan
// cell's or a plan row's KinmuId): the position of the first work kind
// holding it in the store's list (KinmuId, KinmuCount entries), -1 when
// none does; 0 names no kind. The card's weekday boxes, the shift table,
// its print and totals and the attendance report's pull-in of the plan all
// show her; a later kind with the same ID is shown by none.
int workKindPosition(qint32 id);

// Row of a rate table for `points`: the first row (from 0 up) whose upper
// limit is not below the points; -1 when every limit is below them. Rows
// are 0..count-1 and never beyond the array.
template <class Limits>
int rateRow(const Limits& upper, int count, double points)
{
    const int n = count < static_cast<int>(upper.size()) ? count : static_cast<int>(upper.size());
    for (int r = 0; r < n; ++r)
        if (points <= static_cast<double>(upper[static_cast<std::size_t>(r)])) return r;
    return -1;
}
inline int rateRow(const KyuTblRec& t, double points) { return rateRow(t.c[0], t.Count, points); }

// Adds a row (columns c0..c8) to a rate table before the first row whose c0
// is greater than the new one's, otherwise at the end; rows with an equal
// c0 stay before it. Returns the new row's index, or -1 when the table
// already holds its 201 rows (nothing changes).
int insertRateRow(KyuTblRec& t, const std::array<double, 9>& row);
// Removes row r; the later rows move down. False when r is not a row.
bool removeRateRow(KyuTblRec& t, int r);

// Wage histories (oldest first). The wage in force on a day is that of the
// last entry dated on or before it; none means the day is unpaid.
std::optional<double> wageOnDay(const RirekiRec& h, int year, int month, int day);
// The monthly wage in force in a month: entries compare as their month's first day.
std::optional<double> wageInMonth(const GekkyuRirekiRec& h, int year, int month);
// Adds an entry after every entry dated on or before it. Returns its index,
// or -1 when the history already holds 1001 entries.
int insertWage(RirekiRec& h, int year, int month, int day, double wage);
int insertWage(GekkyuRirekiRec& h, int year, int month, double wage);
// Removes entry e; the later entries move down. False when e is not an entry.
bool removeWage(RirekiRec& h, int e);
bool removeWage(GekkyuRirekiRec& h, int e);

// The notes of a card may hold line breaks, which a stored text cannot:
// each CR is stored as "∨" and each LF as "∧", and turned back for display.
QString encodeLineBreaks(const QString& notes);
QString decodeLineBreaks(const QString& stored);

// A new person's ID: one above the larger of the person counter IdKojin and
// the largest ID in the loaded roster (or customer list); IdKojin takes it.
// When that would pass the largest 32-bit number no ID is issued: the
// message goes to the notice handler and the result is 0.
qint32 newMeiboId();
qint32 newKokyakuId();
// Whether newMeiboId / newKokyakuId would issue an ID, nothing issued (the
// clerk told so when none is left): a card refuses a new person up front,
// and issues the ID only once the person holds something to keep.
bool meiboIdLeft();
bool kokyakuIdLeft();
// What every issuer of IDs (the cards, the list editors) tells when no new
// ID is left.
QString idsExhaustedMessage();
QString personIdsExhaustedMessage(); // the same
