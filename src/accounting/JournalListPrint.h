// The printed journal list: landscape, user scale 3200 x 4000, 33 rows a
// page under a heading line (12 pt) and the column heads (8 pt), rules
// between the columns, a frame of width 4 round each page's table and a
// boxed totals line after the last row. A page break comes only when a
// further row follows.
//
// Every text stays inside the box of its column: a figure ends at its
// column's edge as measured at the font in use (a figure wider than its box
// is printed smaller so that it fits); a date starts at its column's x and
// moves left (or, at the last, prints smaller) when it would reach the rule;
// a name longer than its box is cut before the rule.
//
// The two lists differ only in the left edge of the table (80 for the
// period list, 60 for the date-range list) and the x of the date texts
// (110 and 70).
#pragma once

#include "JournalList.h"

#include <QString>

class Printer;

struct JournalListPrintJob {
    QString heading;
    JournalListPrintCopy rows; // print copy
    size_t count = 0;          // its rows 0..count - 1 are printed
    double totalZeinuki = 0, totalZei = 0, totalGaku = 0;
    double left = 80;
    double dateX = 110;
};

void printJournalList(Printer& p, const JournalListPrintJob& job);
