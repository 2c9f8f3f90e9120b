// The default account items (tekiyou.dat) and sub-accounts (ty.dat) that
// the account-item editor, the sales daily report and the purchase journal
// write when their files are missing. Each file is written only when that
// file itself is missing, never over a file that exists (a damaged one was
// copied aside and reported by its reader and stays for the user to mend).
#pragma once

#include <QtGlobal>

// The default account items and sub-accounts (fixed IDs other windows use).
struct DefaultTekiyou {
    const char* name;
    qint32 id;
};
struct DefaultTy {
    const char* name;
    qint32 id;
    qint32 oya;
};
extern const DefaultTekiyou kDefaultTekiyou[16];
extern const DefaultTy kDefaultTy[4];

// The account items the program books and reads by their fixed IDs: the
// sales report's journal entries (sales, receivables, and payables for a
// payout to a supplier paid on credit), the credit customers (sub-accounts
// of receivables, each with its twin under sales) and the cash book's two
// filters. They may be renamed and moved; the account-item editor refuses
// to delete them, saying why.
constexpr qint32 kSalesItemId = 2;       // 売上
constexpr qint32 kReceivablesItemId = 4; // 売掛金
constexpr qint32 kPayablesItemId = 5;    // 買掛金
constexpr qint32 kBookedItemIds[] = {kSalesItemId, kReceivablesItemId, kPayablesItemId};
constexpr bool isBookedItem(qint32 id)
{
    for (qint32 b : kBookedItemIds)
        if (b == id) return true;
    return false;
}

struct DefaultListsResult {
    bool tekiyouWritten = false; // tekiyou.dat was missing and is now the defaults (in memory too)
    bool tyWritten = false;      // likewise ty.dat
    // Every file it had to write stands (written, or finished by the next
    // start); never by default.
    bool ok = false;
};

// Writes the defaults of whichever of tekiyou.dat and ty.dat is missing in
// the data root, fills the matching shared lists, raises IdTekiyou by 20
// and IdTy by 10 for each list written, and saves ttid.dat when it wrote
// anything.
DefaultListsResult makeDefaultLists();
