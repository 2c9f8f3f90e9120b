// The print of the pick-up table: portrait, 34 rows a page in a ruled
// frame, with the title (year, month and store) and the column heads on
// every page. Reads the rows the window listed; changes nothing. No text
// crosses a rule: area, name and need are cut before it, an address wider
// than its column prints smaller.
#pragma once

#include "Printer.h"

#include <QStringList>
#include <vector>

void printSougei(Printer& pr, const std::vector<QStringList>& rows, int year, int month, const QString& store);
