// The journal lists without widgets: the entry filter of the five filter
// lists, the rows with their running columns, the print copy and the column
// sums, and the counterpart and sub-account choices the filter lists offer.
//
// A row of a listed entry, with A its amount including tax and E its amount
// excluding tax (journalEntryZeinuki, at the rate of the entry's date), a
// refund or an entry without tax-exclusive amount included: the date (column
// 0), E (1), the running E (2), the tax A - E (3), the running tax, running A
// less running E (4), A (5), the running A (6), and the names of the from and
// the to counterpart (7, 8); money texts "\1,234" ("\" for 0, "-\1,234"
// below 0). The print copy holds the same texts, with its own date text.
// Sums: [1] every E, [3] every A - E, [5] every A, so that [5] = [1] + [3].
#pragma once

#include "SharedState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <optional>
#include <vector>

// A counterpart as an entry stores it: AiteKubun and ID.
struct JournalSide {
    qint16 kubun = 0;
    qint32 id = 0;
    bool operator==(const JournalSide&) const = default;
};

struct JournalListFilter {
    int kind = 0;                      // 0 every kind, else NyusyutuKubun 1..4
    std::optional<JournalSide> to, from; // none: 全て
    bool either = false;               // どちらか一致 (else 両方一致)
    std::optional<qint32> kamokuId;    // account item
    std::optional<qint32> hojoId;      // sub-account
};

bool journalListPasses(const JournalListFilter& f, const SiwakeDay& day, int k);

// One position of the two counterpart lists (after "全て").
struct JournalListCounterpart {
    QString name;
    JournalSide side;
};
// The store's suppliers and those of every store, the store itself, "本部",
// then every own bank account, in list order.
std::vector<JournalListCounterpart> journalListCounterparts(qint32 storeId, const QString& storeName);
// Indexes in the sub-account list of the sub-accounts of an account item.
std::vector<int> journalListSubAccounts(qint32 kamokuId);

struct JournalListRow {
    std::array<QString, 9> cells; // as the grid shows them
    std::array<QString, 9> print; // the print copy
};

class JournalListBuilder {
public:
    JournalListBuilder(JournalListFilter filter, QString storeName, qint16 zeiHasuu);

    // The running columns start again from 0.
    void restartRunning();
    // Lists the entries of one day that pass, in stored order. dateText is
    // the grid's date, printDate the print copy's.
    void addDay(const SiwakeDay& day, int year, int month, int dayNo, const QString& dateText,
                const QString& printDate);

    std::vector<JournalListRow> rows;
    std::array<double, 11> RetuGoukei{};

private:
    JournalListFilter m_filter;
    QString m_store;
    qint16 m_zeiHasuu = 0;
    double m_runA = 0, m_runE = 0;
};

// The money text of the lists: "\" and the amount rounded with thousands
// separators; "\" alone for 0; "-\1,234" below 0.
QString journalListMoney(double v);

// Heads of the nine list columns; the last two are "どこから", "どこへ" or,
// for the date-range list, "出金元", "入金先".
QStringList journalListHeads(bool rangeList);
