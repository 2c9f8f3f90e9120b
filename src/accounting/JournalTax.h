// The consumption-tax rule of the journal: the amount excluding tax of an
// entry from its amount including tax, its exempt mark and the rate in
// force. Used by the purchase journal and every window that shows or sums
// journal entries.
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

// The amount excluding tax of a stored entry, as the journal shows its row:
// an exempt entry its whole amount; a stored tax other than 0 taken as it
// stands (A - T); otherwise the rule above at the rate of the entry's date.
// Every list of journal entries takes its tax-exclusive amounts from here.
double journalEntryZeinuki(double amount, double storedTax, bool exempt, int rate, qint16 zeiHasuu);
// The tax of a stored entry as its row shows it, by the same rule: none for
// an exempt entry, a stored tax other than 0 as it stands, otherwise the
// amount less journalZeinuki.
double journalEntryTax(double amount, double storedTax, bool exempt, int rate, qint16 zeiHasuu);
