// The consumption-tax rule of the journal: the amount excluding tax of an
// entry from its amount including tax, its exempt mark and the rate in
// force. Used by the purchase journal and every window that shows or sums
// journal entries, always on an amount as its cell shows it (whole yen).
//
// Exempt: the whole amount. Otherwise e = A x 100 / (100 + r), taken as an
// exact fraction (A at its shortest decimal form), then rounded to a whole
// number: down under ZeiHasuu 1 (切り上げ, the tax rounded up), up under any
// other value (切り捨て); a whole quotient stays as it is (110 at 10 % is
// 100 under both). Rounding is towards minus or plus infinity, so a negative
// amount mirrors a positive one with the other rule. The tax is A - e.
#pragma once

#include <QtGlobal>

// The amount excluding tax. A non-finite amount counts 0; a rate of -100 or
// below (no valid table gives one) leaves the amount untaxed.
double journalZeinuki(double amount, bool exempt, int rate, qint16 zeiHasuu);

// The rate in force on a date from the shared tax table (ZeiRitu); no row in
// force counts 0.
int journalRate(int year, int month, int day);

// The figures of a stored entry as the journal shows them, in whole yen:
// its amount as its cell shows it ("######": rounded, halves away from
// zero; shownWholeYen), and from that shown amount A its amount excluding
// tax and its tax, which add up to A: an exempt entry A and no tax; a stored
// tax other than 0 as its cell shows it, T, gives A - T and T; otherwise the
// rule above at the rate of the entry's date gives e and A - e. Every row,
// line and total of the journal, its lists, cash book and papers takes its
// figures from here, so each adds its lines as they show. A value that is
// not finite counts 0.
struct JournalFigures {
    double gaku = 0;    // including tax
    double zeinuki = 0; // excluding tax
    double zei = 0;     // tax
};
JournalFigures journalEntryFigures(double amount, double storedTax, bool exempt, int rate, qint16 zeiHasuu);
// An amount of the journal as its cell shows it, whole yen (0 when not finite).
double journalShownYen(double amount);
