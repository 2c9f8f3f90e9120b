// The outputs of the payslip list: the list print (landscape, 30 employees a
// page, totals line), the list as CSV text, and the bank-transfer list print
// (portrait, 34 rows a page). Each reads the list as the last build left it
// and changes nothing: its lines are the lines the list holds, with the cells
// the screen shows (transport included in the net pay), and its totals the
// list's. Every figure prints whole: right-aligned at its edge by its width at
// the font in use, at a smaller size where it is wider than its column; a
// name is cut before the next rule.
#pragma once

#include "ItiranRows.h"
#include "NothingToOutput.h"
#include "Printer.h"

#include <QString>
#include <vector>

// Commas in a formatted amount.
qint16 CMCnt(const QString& text);

// Whether the list print and its CSV file hold a line: a listed employee's,
// or the try-out fees' when they hold an amount.
bool itiranHasLines(const ItiranList& list);

// What an output of the list says, before any of its dialogs, when it would
// hold nothing (NothingToOutput.h): nobody listed; nobody listed with basic
// pay (the batch payslips), in the period chosen once one was.
NothingToOutput nobodyListed(const QString& act, const QString& what);
NothingToOutput nobodyWithBasicPay(bool periodChosen);

// The payslip list on an open printer (the caller has set nothing).
void printItiranList(Printer& pr, const ItiranList& list);

// The CSV text: heading, header, one line per listed employee, totals;
// every line ended with CR (the writer adds CR LF after the whole text).
QString itiranCsvText(const ItiranList& list);

// The bank-transfer list of the panel rows.
void printFurikomiList(Printer& pr, const std::vector<FurikomiRow>& rows, int year, int month, const QString& store,
                       bool names);

// The order list of the employees the list holds, in its order: the count
// table (days, wage, hours, nominations, companion visits, lateness and
// absences, then the orders of each order item) and the amount table
// (nomination backs, companion allowance, fines, then each order item's
// back or expense), the figures of the period shown. Each column's total is
// the sum of its lines, summed here once; the print and the CSV take the
// lines and totals from here.
struct OrderColumn {
    QString caption;
    QString pattern;     // a line's figure on paper
    bool red = false;    // printed in red on the amount sheets (fines, expense items)
    // A single-precision figure (an order item's count, a back or a fine kept
    // as a single): the CSV writes the shortest digits that read back as that
    // single, never in exponent form (0.8, 12345600), as the sheets show it.
    bool single = false;
};
struct OrderTable {
    std::vector<OrderColumn> columns;
    std::vector<std::vector<double>> values; // [line][column]
    std::vector<double> totals;              // [column]: the sum of the lines as they print
};
// The order items' first column in each table.
inline constexpr int kOrderCounts = 10;
inline constexpr int kOrderAmounts = 9;
struct OrderList {
    QString heading;
    int items = 0;              // order items in use
    std::vector<QString> names; // one per line
    OrderTable counts;          // the fixed columns, then one per order item
    OrderTable amounts;         // the fixed columns, then one per order item
};
OrderList orderList(const ItiranList& list);

// The order list (count sheets, then amount sheets, at most 13 value
// columns a sheet, continuation sheets for the order items that do not
// fit). A sheet has a column for each figure it shows and none for no
// item: it ends after its last column.
void printOrderList(Printer& pr, const OrderList& orders);
void printOrderList(Printer& pr, const ItiranList& list);

// The order list as CSV text: title, header and one line per listed
// employee with every order item's count and amount; lines end in CR LF
// (the writer adds the last one).
QString orderCsvText(const OrderList& orders);
QString orderCsvText(const ItiranList& list);
