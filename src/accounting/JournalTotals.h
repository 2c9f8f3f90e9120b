// The journal's recalculation without widgets: the figures of the shown
// day's rows, the day total and the totals of the cash-purchase closing
// period up to the shown day (all entries, by supplier paid, payments by
// the store, by account item, receipts from customers).
//
// Days of the period before the shown day come from the month buffers and
// are taxed by the rule (JournalTax.h) with the rate of their own date, on
// their amounts as shown; the stored taxes there are not consulted. The
// shown day comes as its window holds it (JournalDay.h): row k stands for
// entry k of that day (a row beyond position 400 stands for no entry).
// Each row's figures are those of journalEntryFigures at the shown date's
// rate, in whole yen as the row shows them: its amount A as its cell shows
// it, an exempt entry A and no tax, a stored tax other than 0 as its cell
// shows it, T, gives A - T and T, any other entry the rule's figures. Every
// sum adds the figures as the rows and lines show them, so the day total is
// the sum of the day's amount cells, and each period sum that of its
// entries' shown figures.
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
    const SiwakeDay* shown = nullptr;              // the shown day as edited
    int shownRows = 0;                             // its rows: the entries and the entry row
};

struct JournalTotals {
    std::vector<double> tax;     // column 5 of each row
    std::vector<double> zeinuki; // column 6 of each row
    int rate = 0;                // rate of the shown date
    double dayTotal = 0;
    JournalSums period, store, customer;
    std::map<qint32, JournalSums> bySupplier; // supplier ID
    std::map<qint32, JournalSums> byItem;     // account-item ID
};

JournalTotals journalTotals(const JournalTotalsInput& in);

// "\1,234": the format of the journal's totals ("\" alone for 0).
QString journalMoney(double v);
