// The profit-and-loss sheet's figures without widgets: the period sums of
// the sales daily report that fill its cells, the payments due to the
// credit suppliers in the shown month, and the arithmetic of its columns.
#pragma once

#include "OwnMonthRead.h"

#include <QString>
#include <vector>

// The sum of report amount k over the cash-purchase closing period of
// year/month with closing day c: the days of workPeriodDays(c, year, month),
// taken from `shown` (that month) and `previous` (the month before).
double plPeriodSum(const NippouMonth& shown, const NippouMonth& previous, int closingDay, int year, int month,
                   int k);

// One line of the credit suppliers' list: the supplier and the amount due.
struct PlSupplierLine {
    QString name;
    double sum = 0;
};

// Every supplier of payment kind 0 (買い掛け), in list order, whatever its
// store: the amounts including tax of the journal entries paid to it
// (counterpart kind 1, a supplier, and ToId its ID) over its closing period
// that falls due in selYear/selMonth: the work period (workPeriodDays) with
// its closing day of the month selMonth minus its payment offset. Journal
// months are read from the store folder once each; a month that cannot be
// read adds nothing.
std::vector<PlSupplierLine> plCreditSuppliers(const QString& storeFolder, int selYear, int selMonth);

// The text of a list line: "酒屋 ;\ 12000".
QString plSupplierText(const PlSupplierLine& line);

// A whole number of the sheet: rounded, halves to the even neighbour, held
// in 64 bits (values beyond its range are held to its limits).
qint64 plWhole(double v);

// A column sum as the sheet forms it: the values of the texts in order, the
// running sum rounded to a whole number after every addition.
qint64 plColumnSum(const std::vector<QString>& texts);

// Whether a value fits a cell of the sheet file (a 32-bit integer).
bool plFitsCell(qint64 v);
