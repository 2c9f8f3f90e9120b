// The print and the CSV text of the income-tax list.
//
// Both give the lines the window lists (taxListLines: every roster employee
// in roster order, a pay of 0 or below too, with name, pay, reserve, tax,
// declaration, dependants and the four monthly insurances, then the try-out
// line 体験入店費 when it holds an amount), then the totals line, each of
// its figures the sum of the lines above it (taxListTotals).
// `title` is the span and store line (taxListTitle).
//
// The print: landscape, user scale 5000 x 4000, 30 lines a page with the
// title and column heads on every page, the page ruled into 15 columns.
// The CSV text: lines ended by CR; amounts without separators, 0 empty.
#pragma once

#include "TaxList.h"

class Printer;

// The heads of the list's ten columns (名前 .. 労働保険), on screen, paper
// and in the CSV file alike.
const QStringList& taxListHeads();

// The title line of the list of a span and store: "2027年1月　～2027年12月　<store>",
// the span the list was computed over (what the span boxes show since
// then is no part of it).
QString taxListTitle(const TaxSpan& span, const QString& store);

void printTaxList(Printer& p, const TaxList& list, const QString& title);
QString taxListCsv(const TaxList& list, const QString& title);
