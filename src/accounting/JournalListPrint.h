// The printed journal list: landscape, user scale 3200 x 4000, 33 rows a
// page under a heading line (12 pt) and the column heads (8 pt), rules
// between the columns, a frame of width 4 round each page's table and a
// boxed totals line after the last row. Right-aligned texts start 14 units
// per character left of their column's edge. A page break comes only when a
// further row follows.
//
// The two lists differ only in the left edge of the table (80 for the
// period list, 60 for the date-range list) and the x of the date texts
// (110 and 70).
#pragma once

#include <QString>
#include <array>
#include <vector>

class Printer;

struct JournalListPrintJob {
    QString heading;
    std::vector<std::array<QString, 9>> rows; // print copy, one per list row
    double totalZeinuki = 0, totalZei = 0, totalGaku = 0;
    double left = 80;
    double dateX = 110;
};

void printJournalList(Printer& p, const JournalListPrintJob& job);
