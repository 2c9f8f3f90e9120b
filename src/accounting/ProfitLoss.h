// The profit-and-loss sheet's figures without widgets: the period sums of
// the sales daily report that fill its cells, the payments due to the
// credit suppliers in the shown month, and the arithmetic of its columns.
#pragma once

#include "OwnMonthRead.h"

#include <QString>
#include <vector>

// The sum of report amount k over the cash-purchase closing period: closing
// day c 0 or 31 (or any value outside 1..30) days 1..31 of the shown month;
// otherwise days 1..c of the shown month and c + 1..31 of the month before.
double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int closingDay, int k);

// One line of the credit suppliers' list: the supplier and the amount due.
struct PlSupplierLine {
    QString name;
    double sum = 0;
};

// Every supplier of payment kind 0 (買い掛け), in list order, whatever its
// store: the amounts including tax of the journal entries paid to it
// (ToId = its ID) over its closing period that falls due in selYear/selMonth:
// closing day c (0 or 31: the calendar month) of the month selMonth minus
// its payment offset. Journal months are read from the store folder once
// each; a month that cannot be read adds nothing.
std::vector<PlSupplierLine> plCreditSuppliers(const QString& storeFolder, int selYear, int selMonth);

// The text of a list line: "酒屋 ;\ 12000".
QString plSupplierText(const PlSupplierLine& line);

// A column sum as the sheet forms it: the values of the texts in order, the
// running sum rounded to a 32-bit integer after every addition.
qint32 plColumnSum(const std::vector<QString>& texts);
