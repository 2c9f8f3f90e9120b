// The print and the CSV text of the income-tax list.
//
// Both list, in roster order, the employees whose pay over the span is
// above 0 (name, pay, reserve, tax, declaration, dependants, the four
// monthly insurances as the roster holds them), then the try-out line
// (体験入店費: fees, reserve and tax, as the window shows it) when it holds
// an amount, then the totals line with the list's totals of columns 2 to 10.
// `title` is the span and store line as the window gives it.
//
// The print: landscape, user scale 5000 x 4000, 30 lines a page with the
// title and column heads on every page, the page ruled into 15 columns.
// The CSV text: lines ended by CR; amounts without separators, 0 empty.
#pragma once

#include "TaxList.h"

class Printer;

QString taxListTitle(const QString& fromYear, const QString& fromMonth, const QString& toYear,
                     const QString& toMonth, const QString& store);

void printTaxList(Printer& p, const TaxList& list, const QString& title);
QString taxListCsv(const TaxList& list, const QString& title);
