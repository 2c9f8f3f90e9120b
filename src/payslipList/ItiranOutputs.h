// The outputs of the payslip list: the list print (landscape, 30 employees a
// page, totals line), the list as CSV text, and the bank-transfer list print
// (portrait, 34 rows a page). Each reads the list as the last build left it
// and changes nothing. Every figure comes from itiranCells, so the printed
// and exported lines show what the screen shows, transport included in the
// net pay.
#pragma once

#include "ItiranRows.h"
#include "Printer.h"

#include <QString>
#include <vector>

// Commas in a formatted amount.
qint16 CMCnt(const QString& text);

// The payslip list on an open printer (the caller has set nothing).
void printItiranList(Printer& pr, const ItiranList& list);

// The CSV text: heading, header, one line per listed employee, totals;
// every line ended with CR (the writer adds CR LF after the whole text).
QString itiranCsvText(const ItiranList& list);

// The bank-transfer list of the panel rows.
void printFurikomiList(Printer& pr, const std::vector<FurikomiRow>& rows, int year, int month, const QString& store,
                       bool names);

// The order list (count sheets, then amount sheets, 13 value columns a
// sheet, continuation sheets for the order items that do not fit) of the
// listed employees for the period shown.
void printOrderList(Printer& pr, const ItiranList& list);

// The order list as CSV text: title, header and one line per listed
// employee with every order item's count and amount; lines end in CR LF
// (the writer adds the last one).
QString orderCsvText(const ItiranList& list);
