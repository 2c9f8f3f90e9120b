// Row operations of the salary settings' sorted tables, without widgets:
// the point-rate tables (KyuTbl0..7) and the nomination-back and order-back
// tables (smbk.dat, odbk.dat). Every table is kept ascending by its upper
// point limit; a row placed anew goes before the first row whose limit is
// greater than its own, so after the rows with an equal limit.
// The height of the heading row their grids show them under is here too.
#pragma once

#include "state/Bounds.h"
#include "state/SalaryState.h"
#include "state/StoreSettingsState.h" // kBackRowsMax

#include <QFont>
#include <QString>
#include <vector>

// Re-enters the upper limit of row r of a rate table: the row is taken out
// and put back at its sorted place with the limit `limit` and its other
// eight values. Returns the row's new index; -1 (nothing changed) when r is
// not a row.
int placeRateRow(KyuTblRec& t, int r, double limit);

// A back table: a count, the upper limits and one or more rate columns, all
// shared arrays of rows 0..1000.
struct BackTable {
    qint16* count;
    Arr<qint16, kBackRowsMax - 1>* point;
    std::vector<Arr<float, kBackRowsMax - 1>*> rates;
    static constexpr int Capacity = kBackRowsMax;
};

// Adds a row: placed by `limit` as typed (compared before rounding), stored
// with the limit rounded to 16 bits. Returns its index; -1 when the table is
// full (nothing changed).
int addBackRow(BackTable t, double limit, const std::vector<float>& rates);
// Removes row r; later rows move up and the freed last row is cleared.
// False when r is not a row.
bool removeBackRow(BackTable t, int r);
// Re-enters the upper limit of row r (its rates go with it). Returns the
// row's new index; -1 when r is not a row.
int placeBackRow(BackTable t, int r, double limit);

// The height in twips of the heading row of a rate or back table's grid:
// two lines of the grid's font, so a heading its column wraps shows whole
// (never less than `atLeast`).
int headingRowTwips(const QFont& font, int atLeast);
