/*
 * Searches and edits rate tables and wage histories, finds people, managers and work kinds by ID,
 * and issues person IDs. Tables and histories are parallel arrays, so an insertion or removal
 * shifts every column around the same index and then stores the new count. Wage look-ups search
 * from the newest entry back and rely on the date order that insertWage keeps. The ID functions
 * read the shared state, and only the two issuing ones change it, by raising IdKojin.
 */
#include "Lookups.h"

#include "RecordCodec.h"
#include "SharedState.h"

#include <algorithm>
#include <limits>

namespace {

constexpr int WageEntries = kRirekiMax;

// Dates compare as one number: year, month, day.
qint64 dayKey(int y, int m, int d) { return (static_cast<qint64>(y) * 100 + m) * 100 + d; }

// A stored count outside the array is pulled into range here, before anything is indexed with it.
int usedEntries(qint16 count) { return std::clamp<int>(count, 0, WageEntries); }

// Position for a new entry with `key`: after every entry not later than it.
template <class KeyOf>
int insertPosition(int n, qint64 key, KeyOf keyOf)
{
    for (int e = 0; e < n; ++e)
        if (keyOf(e) > key) return e;
    return n;
}

template <class Array>
void openGap(Array& a, int at, int n)
{
    // By index: a growing array holds only the elements written so far.
    for (int i = n; i > at; --i) {
        // The target is fetched before the source, so if indexing grows the array, the source
        // reference is taken only afterwards. Working from the back moves each element before its
        // slot is overwritten.
        auto& to = a[static_cast<std::size_t>(i)];
        to = std::move(a[static_cast<std::size_t>(i - 1)]);
    }
}

template <class Array>
void closeGap(Array& a, int at, int n)
{
    for (int i = at; i < n - 1; ++i) {
        auto& to = a[static_cast<std::size_t>(i)];
        to = std::move(a[static_cast<std::size_t>(i + 1)]);
    }
    // Needs n of at least 1, which the callers' range checks ensure. The vacated last slot is
    // blanked so that no stale copy stays behind the count.
    a[static_cast<std::size_t>(n - 1)] = {};
}

} // namespace

int insertRateRow(KyuTblRec& t, const std::array<double, 9>& row)
{
    const int n = rateRowCount(t);
    if (n >= kKyuTblRowsMax) return -1;
    int at = n;
    for (int r = 0; r < n; ++r) {
        if (t.c[0][static_cast<std::size_t>(r)] > row[0]) {
            at = r;
            break;
        }
    }
    // The position is settled before this loop because column 0, which it is read from, is shifted
    // too. With limits 10, 20 and 30, a new 20 goes to index 2.
    for (int c = 0; c < 9; ++c) {
        openGap(t.c[c], at, n);
        t.c[c][static_cast<std::size_t>(at)] = row[static_cast<std::size_t>(c)];
    }
    t.Count = n + 1;
    return at;
}

bool removeRateRow(KyuTblRec& t, int r)
{
    const int n = rateRowCount(t);
    if (r < 0 || r >= n) return false;
    for (auto& col : t.c) closeGap(col, r, n);
    t.Count = n - 1;
    return true;
}

std::optional<double> wageOnDay(const RirekiRec& h, int year, int month, int day)
{
    const qint64 key = dayKey(year, month, day);
    // With entries dated 1 April and 1 July 2024, 30 June gives key 20240630, below 20240701, so
    // the April wage applies.
    for (int e = usedEntries(h.Count) - 1; e >= 0; --e) {
        const auto i = static_cast<std::size_t>(e);
        if (dayKey(h.Year[i], h.Month[i], h.Day[i]) <= key) return h.Wage[i];
    }
    return std::nullopt;
}

std::optional<double> wageInMonth(const GekkyuRirekiRec& h, int year, int month)
{
    // Using day 1 on both sides lets an entry for the month itself count.
    const qint64 key = dayKey(year, month, 1);
    for (int e = usedEntries(h.Count) - 1; e >= 0; --e) {
        const auto i = static_cast<std::size_t>(e);
        if (dayKey(h.Year[i], h.Month[i], 1) <= key) return h.Wage[i];
    }
    return std::nullopt;
}

int insertWage(RirekiRec& h, int year, int month, int day, double wage)
{
    const int n = usedEntries(h.Count);
    if (n >= WageEntries) return -1;
    // An entry with an equal date lands after the older one, so wageOnDay, searching from the end,
    // finds the new wage.
    const int at = insertPosition(n, dayKey(year, month, day), [&](int e) {
        const auto i = static_cast<std::size_t>(e);
        return dayKey(h.Year[i], h.Month[i], h.Day[i]);
    });
    openGap(h.Year, at, n);
    openGap(h.Month, at, n);
    openGap(h.Day, at, n);
    openGap(h.Wage, at, n);
    const auto i = static_cast<std::size_t>(at);
    h.Year[i] = static_cast<qint16>(year);
    h.Month[i] = static_cast<qint16>(month);
    h.Day[i] = static_cast<qint16>(day);
    h.Wage[i] = wage;
    h.Count = static_cast<qint16>(n + 1);
    return at;
}

int insertWage(GekkyuRirekiRec& h, int year, int month, double wage)
{
    const int n = usedEntries(h.Count);
    if (n >= WageEntries) return -1;
    const int at = insertPosition(n, dayKey(year, month, 1), [&](int e) {
        const auto i = static_cast<std::size_t>(e);
        return dayKey(h.Year[i], h.Month[i], 1);
    });
    openGap(h.Year, at, n);
    openGap(h.Month, at, n);
    openGap(h.Wage, at, n);
    const auto i = static_cast<std::size_t>(at);
    h.Year[i] = static_cast<qint16>(year);
    h.Month[i] = static_cast<qint16>(month);
    h.Wage[i] = wage;
    h.Count = static_cast<qint16>(n + 1);
    return at;
}

bool removeWage(RirekiRec& h, int e)
{
    const int n = usedEntries(h.Count);
    if (e < 0 || e >= n) return false;
    // All four arrays must close at the same index, or later wages would slip to other dates.
    closeGap(h.Year, e, n);
    closeGap(h.Month, e, n);
    closeGap(h.Day, e, n);
    closeGap(h.Wage, e, n);
    h.Count = static_cast<qint16>(n - 1);
    return true;
}

bool removeWage(GekkyuRirekiRec& h, int e)
{
    const int n = usedEntries(h.Count);
    if (e < 0 || e >= n) return false;
    closeGap(h.Year, e, n);
    closeGap(h.Month, e, n);
    closeGap(h.Wage, e, n);
    h.Count = static_cast<qint16>(n - 1);
    return true;
}

QString encodeLineBreaks(const QString& notes)
{
    QString s;
    s.reserve(notes.size());
    for (const QChar c : notes) {
        // CR LF becomes the two signs "∨∧", so the text keeps its length and each break is
        // restored separately.
        if (c == u'\r')
            s += QChar(0x2228); // ∨
        else if (c == u'\n')
            s += QChar(0x2227); // ∧
        else
            s += c;
    }
    return s;
}

QString decodeLineBreaks(const QString& stored)
{
    QString s;
    s.reserve(stored.size());
    for (const QChar c : stored) {
        if (c == QChar(0x2228))
            s += u'\r';
        else if (c == QChar(0x2227))
            s += u'\n';
        else
            s += c;
    }
    return s;
}

namespace {

// The next person ID over `records` (0 when none is left, the clerk told
// so); the counter takes it only when `issue` says so.
template <class Records>
qint32 nextPersonId(const Records& records, qint32 count, bool issue)
{
    SharedState& g = G();
    const qint32 n = std::clamp<qint32>(count, 0, static_cast<qint32>(records.size()));
    // Starting from the counter keeps an ID from being reused once its holder is gone: counter 120
    // and largest ID 118 give 121, while a largest ID of 130 gives 131.
    qint32 top = g.IdKojin;
    for (qint32 i = 0; i < n; ++i) top = std::max(top, records[static_cast<std::size_t>(i)].Id);
    // Tested before the addition, which would overflow a qint32.
    if (top == std::numeric_limits<qint32>::max()) {
        noticeMessage(personIdsExhaustedMessage());
        return 0;
    }
    if (issue) g.IdKojin = top + 1;
    return top + 1;
}

} // namespace

QString idsExhaustedMessage() { return QStringLiteral("これ以上新しいIDを発行できません。登録できませんでした。"); }

QString personIdsExhaustedMessage() { return idsExhaustedMessage(); }

int rosterIndexOf(std::span<const MeiboRec> roster, qint32 id)
{
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (roster[i].Id == id) return static_cast<int>(i);
    return -1;
}

QHash<qint32, int> firstRosterEntries(std::span<const MeiboRec> roster)
{
    QHash<qint32, int> first;
    first.reserve(static_cast<qsizetype>(roster.size()));
    // Keeping the first insertion makes the map agree with rosterIndexOf on duplicate IDs.
    for (std::size_t i = 0; i < roster.size(); ++i)
        if (!first.contains(roster[i].Id)) first.insert(roster[i].Id, static_cast<int>(i));
    return first;
}

std::span<const MeiboRec> loadedRoster()
{
    const SharedState& g = G();
    const auto n = static_cast<std::size_t>(std::clamp<int>(g.MeiboCount, 0, kMeiboMax));
    return {g.MeiboData.data(), n};
}

int managerPosition(qint32 id)
{
    const SharedState& g = G();
    for (int i = 0, n = std::clamp<int>(g.KanriCount, 0, kKanriMax); i < n; ++i)
        if (g.KanriId[static_cast<std::size_t>(i)] == id) return i;
    return -1;
}

int workKindPosition(qint32 id)
{
    // Without this test an ID of 0 could match a list slot holding 0.
    if (id == 0) return -1;
    const SharedState& g = G();
    for (int i = 0, n = std::clamp<int>(g.KinmuCount, 0, kKinmuMax); i < n; ++i)
        if (g.KinmuId[static_cast<std::size_t>(i)] == id) return i;
    return -1;
}

qint32 newMeiboId() { return nextPersonId(G().MeiboData, G().MeiboCount, true); }

// Each issuer scans its own table, but both raise the same counter: after a customer gets 121, the
// next roster ID is at least 122.
qint32 newKokyakuId() { return nextPersonId(G().KokyakuData, G().KokyakuCount, true); }

bool meiboIdLeft() { return nextPersonId(G().MeiboData, G().MeiboCount, false) != 0; }

bool kokyakuIdLeft() { return nextPersonId(G().KokyakuData, G().KokyakuCount, false) != 0; }

