// The counting behind the three point tables (points table up to a day,
// monthly counts table, daily table): per roster employee the attendee rows
// of the counted days, the summed nominations and companion visits, the
// summed quantity of every order item, and in the last column the point
// total (points table) or the sales amount in yen (the two others).
//
// Counted days, with c the salary closing day (SimeKyuyo):
//   Points:        the salary period holding the chosen day, from its first
//                  day up to the chosen day (workPeriodDays);
//   MonthlyCounts: the salary period that ends in the shown month;
//   Daily:         the chosen day.
// Each day's order columns are found by item ID in that day's own record.
// Every attendee row with the employee's ID adds 1 to the count, its four
// nomination values to 32-bit sums rounded (half to even) after each
// addition, and its quantities in single precision.
//
// The point total is the points table total of the pay rules (pay::pointsTableTotal)
// of those sums; the sales amount is the pay rules' sales at price of those
// sums (pay::Rules::nominationSales, then orderItemSales of each order item
// added in single precision).
//
// The months are read into the counter's own buffers: the shared month
// buffer (NippouData, its head values and the month cache keys) is never
// touched. The points and monthly tables keep the two months loaded while
// store, year and month stay; the daily table reads its month on every run.
// A month that cannot be read counts as one without attendee rows.
#pragma once

#include "OwnMonthRead.h"
#include "PayEngine.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

enum class PointTableKind { Points, MonthlyCounts, Daily };

// One computed table. Columns as the grid's: 0 No., 1 name, 2 本指名,
// 3 本指名延長, 4 場内指名, 5 同伴, 6..n+5 the order items, n+6 the last.
struct PointTable {
    int items = 0;                              // n = FrtCount
    int lastCol() const { return items + 6; }
    std::vector<qint16> HyouKaisu;              // per roster index; 0 = not listed
    std::vector<std::vector<double>> HyouData;  // per roster index, columns 0..lastCol: what the cells read as
    std::vector<double> HyouGoukei;             // per column: the sum of its cells as they show
    std::vector<int> listed;                    // roster indexes listed, in order
    std::vector<QStringList> cells;             // per listed row: the texts of columns 0..lastCol
    QString SyukeiKikan;                        // the counted period

    // 0 outside the table.
    double data(int rosterIdx, int col) const;
    double total(int col) const;
};

// The head of table column c for `items` order items, on screen and on
// paper alike: "No.", "名前", "本指名", "本指名延長", "場内指名", "同伴", the
// order items' names, then `last` (ﾎﾟｲﾝﾄ計 or 売上金額); empty past it.
QString pointTableHeading(int c, int items, const QString& last);

class PointTableCounter {
public:
    PointTableCounter();
    ~PointTableCounter();

    // Forget the loaded months (a store choice).
    void forget();

    // The table of the store whose folder is given (empty: no store) for
    // the shown date, from the roster, order items, settings and closing
    // day now loaded. storeName ends the period text.
    PointTable compute(PointTableKind kind, const StoreFolder& storeFolder, const QString& storeName, int year,
                       int month, int day);

private:
    WorkMonths m_months;
};
