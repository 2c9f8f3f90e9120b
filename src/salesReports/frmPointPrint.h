// The print of the three point tables: the columns 2 to the last in blocks
// of ten, each block on its own run of portrait pages (49 rows a page) with
// the period text as title, the headings repeated on every page and the
// totals row at the end of the block. Reads the computed table, the roster
// names and the order-item names; changes nothing. Every figure ends at its
// edge as measured at the font in use and prints smaller when wider than its
// box; a name is cut before its column's rule, a heading prints smaller.
#pragma once

#include "Printer.h"
#include "frmPointCount.h"

// lastHeading: "ﾎﾟｲﾝﾄ計" for the points table, "売上金額" for the others.
void printPointTable(Printer& pr, const PointTable& table, const QString& lastHeading);
