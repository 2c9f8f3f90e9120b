// The journal's recalculation without widgets: the tax columns of the shown
// day's rows, the day total and the totals of the cash-purchase closing
// period up to the shown day (all entries, by supplier paid, payments by
// the store, by account item, receipts from customers).
//
// Days of the period before the shown day come from the month buffers and
// are taxed by the rule (JournalTax.h) with the rate of their own date; the
// stored taxes there are not consulted. The shown day comes from its grid
// rows: row k shows entry k of the shown day (a row beyond position 400
// stands for no entry). A stored tax T other than 0 takes precedence: the
// row shows A - T and T, except that an exempt entry shows its full amount
// and an empty tax, and its stored tax is to be cleared (clearZei). Rows
// without a stored tax show the rule's figures at the shown date's rate.
// The sums take the whole numbers that the rows show.
//
// Groups: every entry counts in the period total and under its account item
// (ID 0 = none); a supplier counterpart (ToKubun 1) under its supplier ID
// (-1 = "その他"); a store-kind payer (FromKubun 2) in the store payments.
// No counterpart kind stands for a customer: those sums stay 0.
#pragma once

#include "SharedState.h"

#include <QString>
#include <map>
#include <vector>

struct JournalSums {
    double gaku = 0;    // including tax
    double zeinuki = 0; // excluding tax
};

struct JournalTotalsInput {
    const Arr<SiwakeDay, 31>* month = nullptr;     // the shown month
    const Arr<SiwakeDay, 31>* prevMonth = nullptr; // the month before it
    int year = 0, month_ = 0, day = 0;             // the shown date
    int closingDay = 0;                            // SimeBi(1)
    qint16 zeiHasuu = 0;
    std::vector<QString> amountTexts;              // column 4 of grid rows 1..n
};

struct JournalTotals {
    std::vector<QString> taxTexts;     // column 5 of each row
    std::vector<QString> zeinukiTexts; // column 6 of each row
    std::vector<int> clearZei;         // positions whose stored tax becomes 0
    int rate = 0;                      // rate of the shown date
    double dayTotal = 0;
    JournalSums period, store, customer;
    std::map<qint32, JournalSums> bySupplier; // supplier ID
    std::map<qint32, JournalSums> byItem;     // account-item ID
};

JournalTotals journalTotals(const JournalTotalsInput& in);

// "\1,234": the format of the journal's totals ("\" alone for 0).
QString journalMoney(double v);
