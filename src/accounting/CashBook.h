// The cash book without widgets: the rows of one account's money movements
// over a listing, the balance table of a month's <YM>v.dat, and the print.
//
// An account is a money holder of the store: the store's own cash (kind 2,
// ID 0), the head office "本部" (2, 1) or an own bank account (4, its
// bank-account ID). An entry whose from side is the account is a payment
// (出金) row, one whose to side is the account a receipt (入金) row; an entry
// with both sides on it gives a payment row, then a receipt row. The
// running balance is the opening balance plus the receipts less the
// payments listed so far. Amounts are the stored amounts including tax, in
// whole yen as their rows show them (an amount an earlier file holds with a
// fraction as its cell shows it), and the opening balance counts as its box
// 先月残高 shows it (whole yen, "######"), so the running totals, the
// balance and the totals add the rows as they show: each running balance
// moves by exactly its row's amount.
//
// Columns: 0 date, 1 入金額, 2 入金額計, 3 出金額, 4 出金額計, 5 差し引き額,
// 6 勘定相手 (the other side), 7 勘定科目, 8 補助科目, 9 備考.
#pragma once

#include "SharedState.h"

#include <QString>
#include <array>
#include <optional>
#include <vector>

class Printer;

struct CashBookFilter {
    qint16 accountKind = 2;           // 2 store / 本部, 4 bank account
    qint32 accountId = 0;             // the ID its entries carry
    int kind = 0;                     // 0 every kind, else NyusyutuKubun
    std::optional<qint32> kamokuId;   // account item
    std::optional<qint32> hojoId;     // sub-account
    bool withoutUrikake = false;      // leave out account item 4 (売掛金)
    bool withoutKaikake = false;      // leave out account item 5 (買掛金)
};

bool cashBookPasses(const CashBookFilter& f, const SiwakeDay& day, int k);

using CashBookRow = std::array<QString, 10>;

class CashBookBuilder {
public:
    // `kurikosi`: the opening balance as stored; the rows count it as its box
    // shows it (journalShownYen).
    CashBookBuilder(CashBookFilter filter, QString storeName, double kurikosi);
    // Lists day d of a month (dated " m/ d").
    void addDay(const SiwakeDay& day, int month, int dayNo);

    std::vector<CashBookRow> rows;
    double NyukinKei = 0, SyukinKei = 0;
    double GetumatuZan() const { return m_kurikosi + NyukinKei - SyukinKei; }

private:
    CashBookFilter m_filter;
    QString m_store;
    double m_kurikosi = 0;
};

// The balance table (ZanCount, ZanKind, ZanId, ZanGaku): the first row of
// the key, or -1.
int findZan(qint32 kind, qint32 id);
// Sets the first row of the key to the balance, or appends one; false when
// the table is full (801 rows).
bool setZan(qint32 kind, qint32 id, double balance);

// An account as the balance files key it. The store's cash and 本部 are
// (2, 0) and (2, 1). A bank account is kept as (5, its bank-account ID);
// files of before that keyed it as (4, its position in the bank list), and
// such a row is read only when the file holds no (5, ID) row for it, and
// never written.
struct CashBookAccount {
    qint16 kind = 2;  // 2 store / 本部, 4 bank account
    qint32 id = 0;    // 0 store, 1 本部, a bank account's ID
    int bankPos = -1; // a bank account's position in the bank list
    // The filter of the account's whole listing.
    CashBookFilter wholeListing() const;
};
// The row of the account's balance in the table, or -1.
int findAccountZan(const CashBookAccount& a);
// Stores the account's balance in the table; false when the table is full.
bool setAccountZan(const CashBookAccount& a, double balance);

// Receipts less payments of the account's whole listing (every kind, item
// and sub-account) over the cash-purchase closing period of a month.
double cashBookMovement(int tenpoIdx, const CashBookAccount& a, int closingDay, int year, int month);

// The balance at the end of a month whose balance file holds none for the
// account: that of the latest earlier month holding one, as its box shows
// it (whole yen; 0 before the store's first month with journal entries or
// balances), plus each later month's movement up to and including this
// month. The balance table is left as it was.
double cashBookCarriedBalance(int tenpoIdx, const CashBookAccount& a, int closingDay, int year, int month);

struct CashBookPrintJob {
    QString title;
    std::vector<CashBookRow> rows;
    double nyukin = 0, syukin = 0;
    // The opening balance 先月残高 (as stored; printed as its box shows it).
    double kurikosi = 0;
};
// Landscape, scale 3200 x 4000, 33 rows a page, frame per page, the totals
// line on the last page with the opening balance 先月残高 beside it, so that
// a month with a balance carried in and no movement yet prints its record:
// the balance its rows start from. Every text ends before the next rule of its row:
// amounts end at their edge as measured at the font in use, amounts and
// dates too wide for their box print smaller, names and notes are cut.
void printCashBook(Printer& p, const CashBookPrintJob& job);
