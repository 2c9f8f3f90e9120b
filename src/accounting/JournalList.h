// The journal lists without widgets: the entry filter of the five filter
// lists, the rows with their running columns, the print copy and the column
// sums, and the counterpart and sub-account choices the filter lists offer.
//
// A row of a listed entry, with A its amount including tax and E its amount
// excluding tax in whole yen as the row shows them (journalEntryFigures, at
// the rate of the entry's date; an amount an earlier file holds with a
// fraction as its cell shows it), a refund or an entry without tax-exclusive
// amount included: the date (column
// 0), E (1), the running E (2), the tax A - E (3), the running tax, running A
// less running E (4), A (5), the running A (6), and the names of the from and
// the to counterpart (7, 8); money texts "\1,234" ("\" for 0, "-\1,234"
// below 0). The print copy holds the same texts, with its own date text.
// Sums: [1] every E, [3] every A - E, [5] every A, so that [5] = [1] + [3],
// and every column, running ones included, adds its lines as they show.
#pragma once

#include "SharedState.h"

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>
#include <unordered_map>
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

// One listed entry as the list keeps it: its figures, the running columns
// after it, and its date and two names as indexes into the list's tables.
struct JournalListEntry {
    double a = 0, e = 0;       // amount, tax-exclusive amount
    double runA = 0, runE = 0; // running amount and tax-exclusive amount
    qint32 day = 0;            // its date texts
    qint32 from = -1, to = -1; // its names (-1: none)
};

// The rows of a built list, compact: a year of entries is a few megabytes.
// A row's texts are formatted when they are asked for, so the grid formats
// the rows in view and the print each row as it prints it.
class JournalListRows {
public:
    size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    // Row i with every text, grid and print copy.
    JournalListRow operator[](size_t i) const;
    // Column c (0..8) of row i as the grid shows it and as the print copy
    // holds it (empty past the rows).
    QString cell(size_t i, int c) const { return text(i, c, false); }
    QString printCell(size_t i, int c) const { return text(i, c, true); }
    // Texts among which the widest of grid column c (0..6) is: every date,
    // the lowest and the highest of a money column.
    QStringList widestCandidates(int c) const;

private:
    friend class JournalListBuilder;
    QString text(size_t i, int c, bool print) const;

    std::vector<JournalListEntry> m_entries;
    std::vector<std::array<QString, 2>> m_dates; // grid, print copy
    std::vector<QString> m_names;
};

// The print copy of a list: row p the print texts of list row p.
class JournalListPrintCopy {
public:
    JournalListPrintCopy() = default;
    explicit JournalListPrintCopy(std::shared_ptr<const JournalListRows> rows) : m_rows(std::move(rows)) {}
    size_t size() const { return m_rows ? m_rows->size() : 0; }
    std::array<QString, 9> operator[](size_t p) const;
    QString cell(size_t p, int c) const { return m_rows ? m_rows->printCell(p, c) : QString(); }

private:
    std::shared_ptr<const JournalListRows> m_rows;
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

    JournalListRows rows;
    std::array<double, 11> RetuGoukei{};

private:
    qint32 nameIndex(qint16 kubun, qint32 id);

    JournalListFilter m_filter;
    QString m_store;
    qint16 m_zeiHasuu = 0;
    double m_runA = 0, m_runE = 0;
    std::unordered_map<qint64, qint32> m_nameOf; // counterpart -> name index
};

// The money text of the lists: "\" and the amount rounded with thousands
// separators; "\" alone for 0; "-\1,234" below 0.
QString journalListMoney(double v);

// Heads of the nine list columns; the last two are "どこから", "どこへ" or,
// for the date-range list, "出金元", "入金先".
QStringList journalListHeads(bool rangeList);
