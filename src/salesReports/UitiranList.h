// The sales list's figures, without widgets: one row per day of a month
// with fourteen values of the sales daily report as stored (value columns
// 2 to 15 of the day table), the month's total and the averages of days
// 1-15, of days 16 to the month's end and of the whole month, and the
// texts of the list as the print and the CSV file take them.
//
// The averages divide by the days whose total sales (column 2) are above
// 0; a half (or month) without such a day has no average. In the total
// row, 組単, 客単 and ホス単 are the month's sales divided by its groups,
// guests and casts; a zero divisor leaves the plain sum of the daily
// values there.
#pragma once

#include "SharedState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

class Printer;

namespace uitiran {

constexpr int kFirstCol = 2;
constexpr int kLastCol = 15;
// Heads of the value columns 2..15.
const QStringList& heads();
// The labels of the four rows under the days.
const QStringList& totalLabels();

// Fines of a day: every entry of the late, notified-absence and
// unnotified-absence lists and every other fine, added as stored.
double joshiBakkin(const NippouDay& day);
// The value of day-table column `col` (2..15) of a day: its box as every
// reader of the month takes it (salesDayFigure: 0 for a day not entered).
double dayValue(const NippouDay& day, int col);
// Whether a day 1..nissu holds a value of the list (a sales day to list).
bool anySales(const Arr<NippouDay, 31>& days, int nissu);

// The four rows under the days: [row 0..3][column 2..15]; no value = an
// empty cell.
using TotalRows = std::array<std::array<std::optional<double>, kLastCol + 1>, 4>;
TotalRows totals(const Arr<NippouDay, 31>& days, int nissu);

// "###,##0": whole number, thousands separated, "0" for zero.
QString cellText(double v);

// The list's texts, rows 1..n+4 (index 0 unused), columns 2..15: rows 1..n
// the days, n+1..n+4 the total rows.
struct TextTable {
    int nissu = 0;
    std::vector<std::array<QString, kLastCol + 1>> rows;
};

// The CSV file text: a title line, the heads, one line per day (day with a
// leading blank, weekday) and the four total rows, every line ended by
// CR LF. Values are written without thousands separators, so that each
// stays one field.
QString csvText(const TextTable& t, qint32 year, qint32 month, const QString& store);

// The one-sheet landscape print of the list (the printer set up by the
// caller). A figure ends at its column's edge as measured at the font in
// use; one too wide for its box prints smaller, never across a rule.
void print(Printer& p, const TextTable& t, qint32 year, qint32 month, const QString& store);

} // namespace uitiran
