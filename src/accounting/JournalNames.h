// What the journal shows for an entry's kind, counterparts, account item and
// sub-account, and which counterparts its pickers offer. Look-ups take the
// first list entry with the ID; an ID no entry carries shows empty.
#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// "", "支払い", "入金", "銀行から出金", "銀行へ入金" (NyusyutuKubun 0..4).
const QStringList& journalKindNames();
QString journalKindName(int kubun);

// A counterpart (AiteKubun 1 supplier, 2 store 0 / head office, 4 own bank
// account). A supplier ID without a supplier shows "その他" when it is -1 and
// the counterpart is the payee (toColumn), otherwise empty.
QString journalCounterpartName(int kubun, qint32 id, bool toColumn, const QString& storeName);
QString journalItemName(qint32 kamokuId);
QString journalSubAccountName(qint32 hojoId);
// The position in the account items (TekiyouId) and in the sub-accounts
// (TyId) of the entry the name shows; -1 for none.
int journalItemPosition(qint32 kamokuId);
int journalSubAccountPosition(qint32 hojoId);

// The name of the store the purchase journal has loaded (TenpoIdx), empty
// when none is.
QString journalStoreName();

// One entry of a counterpart picker: what a pick stores.
struct JournalCounterpart {
    qint16 kubun = 0;
    qint32 id = 0;
    QString name;
};

// The counterparts offered for an entry of `kind`: groups S (the store's
// suppliers and those of every store), T (the store), H ("本部"), B (own bank
// accounts), as the kind allows for the payer (from) or the payee side.
std::vector<JournalCounterpart> journalCounterpartChoices(int kind, bool from, qint32 storeId,
                                                          const QString& storeName);
// The choice that names the counterpart (kubun, id) as journalCounterpartName
// does (a store counterpart other than 0 is the head office); -1 for none.
int journalCounterpartChoice(const std::vector<JournalCounterpart>& choices, int kubun, qint32 id);

// Positions in the sub-account list offered for an account item: those
// attached to it or to no item (0); every one when the item is 0.
std::vector<int> journalSubAccountChoices(qint32 kamokuId);
