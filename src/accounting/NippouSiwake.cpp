#include "NippouSiwake.h"

#include "JournalNames.h"
#include "MonthFiles.h"
#include "Months.h"
#include "Runtime.h"

#include "DefaultLists.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <optional>

namespace {

constexpr int kMaxEntries = kSiwakeMax;
constexpr int kMaxLines = kDayListMax;

int lineCount(qint16 count) { return std::clamp(int(count), 0, kMaxLines); }

qint16 lineCode(SiwakeEntry::Source s, int k) { return qint16((int(s) + 1) * 100 + k); }

// The line a code names, for a code the booking could have written: a
// list's line 0..50, a box's 0.
bool lineCodeValid(qint16 code)
{
    const int s = code / 100 - 1, k = code % 100;
    if (code <= 0 || s > SiwakeEntry::CashSale) return false;
    return k < (s <= SiwakeEntry::CreditSale ? kMaxLines : 1);
}

SiwakeEntry entry(SiwakeEntry::Source s, int k, qint16 kubun, qint16 fromK, qint32 fromId, qint16 toK, qint32 toId,
                  double amount, qint16 hikazei, qint32 kamoku = 0, qint32 hojo = 0, const QString& bikou = {})
{
    SiwakeEntry e;
    e.source = s;
    e.line = lineCode(s, k);
    e.Kubun = kubun;
    e.FromKubun = fromK;
    e.FromId = fromId;
    e.ToKubun = toK;
    e.ToId = toId;
    e.Kingaku = amount;
    e.Hikazei = hikazei;
    e.KamokuId = kamoku;
    e.HojoId = hojo;
    e.Bikou = bikou;
    return e;
}

// Account item of a payout: 5 when the first supplier with that ID buys on credit.
qint32 payoutItem(const SiireKinds& siire, qint32 id)
{
    const size_t n = std::min(siire.id.size(), siire.kubun.size());
    for (size_t i = 0; i < n; ++i)
        if (siire.id[i] == id) return siire.kubun[i] == 0 ? kPayablesItemId : 0;
    return 0;
}

QString plainNumber(double v)
{
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v + 0.0); // -0 reads as 0
    return QString::fromLatin1(buf, r.ptr - buf);
}

// The fields but the tax, in one text (the note last, so no field can run
// into another).
QString formOf(qint16 kubun, qint16 fromK, qint32 fromId, qint16 toK, qint32 toId, double amount, qint16 hikazei,
               qint32 kamoku, qint32 hojo, const QString& bikou)
{
    return QStringLiteral("%1/%2/%3/%4/%5/%6/%7/%8/%9/")
               .arg(kubun)
               .arg(fromK)
               .arg(fromId)
               .arg(toK)
               .arg(toId)
               .arg(plainNumber(amount))
               .arg(hikazei)
               .arg(kamoku)
               .arg(hojo) +
           bikou;
}

QString entryForm(const SiwakeDay& d, int pos)
{
    const size_t p = size_t(pos);
    return formOf(d.Kubun[p], d.FromKubun[p], d.FromId[p], d.ToKubun[p], d.ToId[p], d.Kingaku[p], d.Hikazei[p],
                  d.KamokuId[p], d.HojoId[p], d.Bikou[p]);
}

// Entry `pos` made the booking of line e (the tax left to the journal).
void putEntry(SiwakeDay& day, int pos, const SiwakeEntry& e)
{
    const size_t p = size_t(pos);
    day.Kubun[p] = e.Kubun;
    day.FromKubun[p] = e.FromKubun;
    day.FromId[p] = e.FromId;
    day.ToKubun[p] = e.ToKubun;
    day.ToId[p] = e.ToId;
    day.Kingaku[p] = e.Kingaku;
    day.Zei[p] = 0;
    day.Hikazei[p] = e.Hikazei;
    day.KamokuId[p] = e.KamokuId;
    day.HojoId[p] = e.HojoId;
    day.Bikou[p] = e.Bikou;
    day.NippouGyou[p] = e.line;
    day.NippouNaiyou[p] = bookedForm(e);
}

// Entry `pos` as the line it stands for (of the code it carries).
SiwakeEntry entryAsLine(const SiwakeDay& d, int pos)
{
    const size_t p = size_t(pos);
    const qint16 code = d.NippouGyou[p];
    return entry(SiwakeEntry::Source(code / 100 - 1), code % 100, d.Kubun[p], d.FromKubun[p], d.FromId[p],
                 d.ToKubun[p], d.ToId[p], d.Kingaku[p], d.Hikazei[p], d.KamokuId[p], d.HojoId[p], d.Bikou[p]);
}

// What an entry of the day is to the booking.
enum class Held : qint8 {
    Clerks,   // the clerk's own: typed in the journal, or standing for no line
    Report,   // booked from its line and reading as booked
    Changed,  // booked from its line and changed in the journal since: the clerk's
    Entered,  // the clerk's own entry, standing for a line that holds its movement
    WasBooked // booked once, changed in the journal, its line gone: the clerk's
};

constexpr QChar kEnteredMark = u'*';
constexpr QChar kWasBookedMark = u'~';
constexpr QChar kUnbookedMark = u'-'; // a line of the day's record no entry was made of

// A line as its booked form reads back (the form of an entry's mark).
std::optional<SiwakeEntry> lineOfForm(qint16 code, const QString& form)
{
    const QStringList f = form.split(u'/');
    if (f.size() < 10 || !lineCodeValid(code)) return std::nullopt;
    bool ok[9] = {};
    SiwakeEntry e;
    e.Kubun = qint16(f[0].toShort(&ok[0]));
    e.FromKubun = qint16(f[1].toShort(&ok[1]));
    e.FromId = f[2].toInt(&ok[2]);
    e.ToKubun = qint16(f[3].toShort(&ok[3]));
    e.ToId = f[4].toInt(&ok[4]);
    const QByteArray amount = f[5].toLatin1();
    ok[5] = std::from_chars(amount.data(), amount.data() + amount.size(), e.Kingaku).ec == std::errc{} &&
            std::isfinite(e.Kingaku);
    e.Hikazei = qint16(f[6].toShort(&ok[6]));
    e.KamokuId = f[7].toInt(&ok[7]);
    e.HojoId = f[8].toInt(&ok[8]);
    if (std::find(std::begin(ok), std::end(ok), false) != std::end(ok)) return std::nullopt;
    e.Bikou = f.mid(9).join(u'/');
    e.source = SiwakeEntry::Source(code / 100 - 1);
    e.line = code;
    if (bookedForm(e) != form) return std::nullopt;
    return e;
}

// A line as the report holds it: its booked form but for what the lists
// decide (the account item a supplier's payment kind or the sales basis
// gives, and the note that goes with it). Two lines alike in this are the
// same line, however the lists booked them.
QString reportForm(SiwakeEntry e)
{
    e.KamokuId = 0;
    e.Bikou.clear();
    return bookedForm(e);
}

// The forms a line may have been booked in, whatever the supplier list and
// the sales basis said then, by this program or an earlier one (which
// booked a payout without its account item).
std::vector<QString> formsOfLine(const SiwakeEntry& line)
{
    std::vector<QString> forms{bookedForm(line)};
    auto with = [&](qint32 item, const QString& note) {
        SiwakeEntry e = line;
        e.KamokuId = item;
        e.Bikou = note;
        forms.push_back(bookedForm(e));
    };
    switch (line.source) {
    case SiwakeEntry::Payout:
        with(0, QString());
        with(kPayablesItemId, QString());
        break;
    case SiwakeEntry::CreditSale:
        with(kSalesItemId, QStringLiteral("売掛金"));
        with(kReceivablesItemId, QString());
        break;
    case SiwakeEntry::Collection:
        with(kReceivablesItemId, line.Bikou);
        with(kSalesItemId, line.Bikou);
        break;
    default: break;
    }
    return forms;
}

// Whether two lines of one kind name the same counterpart (supplier, bank
// account, customer; a box names its own).
bool namesTheSame(const SiwakeEntry& a, const SiwakeEntry& b)
{
    return a.FromKubun == b.FromKubun && a.FromId == b.FromId && a.ToKubun == b.ToKubun && a.ToId == b.ToId &&
           a.HojoId == b.HojoId;
}

// Whether entry `pos` holds the movement of line c, whatever its amount:
// the same counterparts and, for the lines that share their counterparts
// (credit sales, collections, cash sales), the same account item and
// sub-account.
bool holdsMovement(const SiwakeDay& day, int pos, const SiwakeEntry& c)
{
    const size_t p = size_t(pos);
    if (day.FromKubun[p] != c.FromKubun || day.FromId[p] != c.FromId || day.ToKubun[p] != c.ToKubun ||
        day.ToId[p] != c.ToId)
        return false;
    switch (c.source) {
    case SiwakeEntry::CreditSale:
    case SiwakeEntry::Collection:
    case SiwakeEntry::CashSale: return day.KamokuId[p] == c.KamokuId && day.HojoId[p] == c.HojoId;
    default: return true;
    }
}

// How the report's lines of a day changed between two states of the report:
// the lines that stayed, the lines corrected (one line before, one now),
// the lines deleted and the lines added; each as an index into its list.
struct LineChanges {
    std::vector<std::pair<int, int>> same, corrected;
    std::vector<int> deleted, added;
};

// The lines of one kind as they were (`b`, indices into `was`) and as they
// are (`n`, into `now`), with what the report holds of each, and where each
// line now stood when the report was last read or saved (`from`).
struct KindLines {
    const std::vector<SiwakeEntry>& was;
    const std::vector<SiwakeEntry>& now;
    const std::vector<qint16>& from;
    std::vector<int> b, n;
    std::vector<QString> wasForm, nowForm;

    qint16 origin(int k) const { return size_t(k) < from.size() ? from[size_t(k)] : qint16(0); }
    bool ownLine(int wasK, int nowK) const { return origin(nowK) != 0 && was[size_t(wasK)].line == origin(nowK); }
};

// Of the lines left over (`leftB`, `leftN`), corrections paired: a line
// first with the one it stood as, then with one naming the same
// counterpart, then in their order; the rest deleted or added.
void pairCorrections(const KindLines& k, const std::vector<int>& leftB, const std::vector<int>& leftN,
                     LineChanges& out)
{
    std::vector<bool> usedB(leftB.size(), false), usedN(leftN.size(), false);
    auto pairUp = [&](auto&& fits) {
        for (size_t y = 0; y < leftN.size(); ++y) {
            if (usedN[y]) continue;
            for (size_t x = 0; x < leftB.size(); ++x) {
                if (usedB[x] || !fits(leftB[x], leftN[y])) continue;
                usedB[x] = usedN[y] = true;
                out.corrected.emplace_back(leftB[x], leftN[y]);
                break;
            }
        }
    };
    pairUp([&](int w, int m) { return k.ownLine(w, m); });
    pairUp([&](int w, int m) { return namesTheSame(k.was[size_t(w)], k.now[size_t(m)]); });
    pairUp([](int, int) { return true; });
    for (size_t x = 0; x < leftB.size(); ++x)
        if (!usedB[x]) out.deleted.push_back(leftB[x]);
    for (size_t y = 0; y < leftN.size(); ++y)
        if (!usedN[y]) out.added.push_back(leftN[y]);
}

// Of one kind of line, the lines that stayed as they were: first each line
// with the line it stood as when the report was last read or saved, so
// that of two equal lines each keeps its own; then the longest run of the
// rest that stayed (in their order). The rest paired as corrections
// (pairCorrections).
void changesOfKind(KindLines& k, LineChanges& out)
{
    for (int x : k.b) k.wasForm.push_back(reportForm(k.was[size_t(x)]));
    for (int y : k.n) k.nowForm.push_back(reportForm(k.now[size_t(y)]));
    std::vector<bool> ownB(k.b.size(), false), ownN(k.n.size(), false);
    for (size_t y = 0; y < k.n.size(); ++y)
        for (size_t x = 0; x < k.b.size(); ++x)
            if (!ownB[x] && k.ownLine(k.b[x], k.n[y]) && k.wasForm[x] == k.nowForm[y]) {
                ownB[x] = ownN[y] = true;
                out.same.emplace_back(k.b[x], k.n[y]);
                break;
            }
    std::vector<size_t> restB, restN;
    for (size_t x = 0; x < k.b.size(); ++x)
        if (!ownB[x]) restB.push_back(x);
    for (size_t y = 0; y < k.n.size(); ++y)
        if (!ownN[y]) restN.push_back(y);
    const size_t nb = restB.size(), nn = restN.size();
    auto equal = [&](size_t i, size_t j) { return k.wasForm[restB[i]] == k.nowForm[restN[j]]; };
    std::vector<std::vector<int>> run(nb + 1, std::vector<int>(nn + 1, 0));
    for (size_t i = nb; i-- > 0;)
        for (size_t j = nn; j-- > 0;)
            run[i][j] = equal(i, j) ? run[i + 1][j + 1] + 1 : std::max(run[i + 1][j], run[i][j + 1]);
    std::vector<int> leftB, leftN;
    size_t i = 0, j = 0;
    while (i < nb && j < nn) {
        if (equal(i, j)) {
            out.same.emplace_back(k.b[restB[i++]], k.n[restN[j++]]);
        } else if (run[i + 1][j] >= run[i][j + 1]) {
            leftB.push_back(k.b[restB[i++]]);
        } else {
            leftN.push_back(k.n[restN[j++]]);
        }
    }
    for (; i < nb; ++i) leftB.push_back(k.b[restB[i]]);
    for (; j < nn; ++j) leftN.push_back(k.n[restN[j]]);
    pairCorrections(k, leftB, leftN, out);
}

LineChanges lineChanges(const std::vector<SiwakeEntry>& was, const std::vector<SiwakeEntry>& now,
                        const std::vector<qint16>& from)
{
    LineChanges out;
    for (int s = SiwakeEntry::Payout; s <= SiwakeEntry::CashSale; ++s) {
        KindLines k{was, now, from, {}, {}, {}, {}};
        for (size_t x = 0; x < was.size(); ++x)
            if (was[x].source == s) k.b.push_back(int(x));
        for (size_t y = 0; y < now.size(); ++y)
            if (now[y].source == s) k.n.push_back(int(y));
        changesOfKind(k, out);
    }
    std::sort(out.added.begin(), out.added.end()); // booked in the report's order
    return out;
}

// A day's booking of the report's lines: which entry stands for which line
// (bookNippouDay, NippouSiwake.h, tells the rules), and what the lines'
// changes do to them.
class DayBooking {
public:
    DayBooking(SiwakeDay& day, const std::vector<SiwakeEntry>& lines)
        : m_day(day), m_lines(lines), m_count(std::clamp(int(day.Kensu), 0, kMaxEntries)),
          m_held(size_t(m_count), Held::Clerks), m_marked(size_t(m_count)), m_markForm(size_t(m_count)),
          m_claimed(size_t(m_count), false), m_record(lines.size())
    {
        for (int p = 0; p < m_count; ++p) m_entryForm.push_back(entryForm(day, p));
        readMarks();
        m_history = history();
    }

    NippouBooking run(const NippouBefore& before)
    {
        m_asked = before.kind == NippouBefore::Asked;
        m_saved = before.kind == NippouBefore::Saved;
        std::vector<SiwakeEntry> was = pastLines(before);
        const std::vector<int> entryOf = findEntries(was);
        const LineChanges c = lineChanges(was, m_lines, before.from);
        std::vector<int> added = c.added;
        for (const auto& [b, n] : c.same) keepLine(entryOf[size_t(b)], was[size_t(b)], size_t(b), n, added);
        for (const auto& [b, n] : c.corrected) {
            const SiwakeEntry& w = was[size_t(b)];
            // A line only moved (rows swapped) is the line as it was.
            if (reportForm(w) == reportForm(m_lines[size_t(n)])) keepLine(entryOf[size_t(b)], w, size_t(b), n, added);
            else if (!correct(entryOf[size_t(b)], n, w, m_unbooked[size_t(b)])) added.push_back(n);
        }
        std::sort(added.begin(), added.end());
        std::vector<int> out;
        for (int b : c.deleted) deleteLine(entryOf[size_t(b)], was[size_t(b)], out);
        std::vector<int> toAppend;
        for (int n : added)
            if (!meetEntry(n)) toAppend.push_back(n);
        dropStaleMarks();
        std::sort(out.begin(), out.end());
        for (auto p = out.rbegin(); p != out.rend(); ++p) removeSiwakeEntry(m_day, *p, m_count--);
        m_day.Kensu = qint16(m_count);
        m_result.removed = int(out.size());
        for (int n : toAppend) {
            const SiwakeEntry& e = m_lines[size_t(n)];
            if (!appendSiwake(m_day, e)) {
                m_result.leftOut.push_back(e);
                continue;
            }
            booked(e);
            record(n, e);
        }
        keepRecord();
        auto byLine = [](const auto& a, const auto& b) { return a.line.line < b.line.line; };
        std::stable_sort(m_result.kept.begin(), m_result.kept.end(), byLine);
        std::stable_sort(m_result.bookedLines.begin(), m_result.bookedLines.end(),
                         [](const SiwakeEntry& a, const SiwakeEntry& b) { return a.line < b.line; });
        return m_result;
    }

private:
    // What the day tells of the report's bookings into it, from what its
    // file holds (decided once, for every path: a save, a day that waited,
    // the journal's import).
    enum class History : qint8 {
        Recorded, // it keeps what its last booking booked
        Marked,   // no record, entries marked as booked: a build that kept no record
        Older,    // a journal an older program wrote: no record, no mark
        Never     // a journal that keeps the records: the day was never booked
    };
    History history() const
    {
        if (m_day.Kiroku == kKirokuKept) return History::Recorded;
        if (m_dayMarked) return History::Marked;
        return m_day.Kiroku == kKirokuOlder ? History::Older : History::Never;
    }
    // Whether no booking of the day is known (neither record nor mark).
    bool noBookingKnown() const { return m_history == History::Older || m_history == History::Never; }

    // The marks as a booking could have written them; any other is dropped
    // (the entry is the clerk's), and a line has one entry.
    void readMarks()
    {
        std::vector<qint16> seen;
        for (int p = 0; p < m_count; ++p) {
            const size_t i = size_t(p);
            const qint16 code = m_day.NippouGyou[i];
            const QString& mark = m_day.NippouNaiyou[i];
            if (code == 0 && mark.startsWith(kWasBookedMark)) {
                m_held[i] = Held::WasBooked;
                continue;
            }
            const bool entered = mark.startsWith(kEnteredMark);
            const std::optional<SiwakeEntry> line = lineOfForm(code, entered ? mark.mid(1) : mark);
            if (!line || std::find(seen.begin(), seen.end(), code) != seen.end()) {
                if (code != 0 || !mark.isEmpty()) unmark(p);
                continue;
            }
            seen.push_back(code);
            m_marked[i] = *line;
            m_markForm[i] = bookedForm(*line);
            m_held[i] = entered ? Held::Entered : mark == m_entryForm[i] ? Held::Report : Held::Changed;
            m_dayMarked = true;
        }
    }

    // The lines the day's journal took in last, as they were booked: the
    // day's own record when it keeps one; none of a day never booked; else
    // the lines as the report last saved them (`before`), or as the
    // entries' marks say they were booked.
    std::vector<SiwakeEntry> pastLines(const NippouBefore& before)
    {
        std::vector<SiwakeEntry> was;
        if (m_history == History::Never) return was;
        if (m_history == History::Recorded) {
            const int n = std::clamp(int(m_day.KirokuKensu), 0, kKirokuMax);
            for (int r = 0; r < n; ++r) {
                const QString& text = m_day.KirokuNaiyou[size_t(r)];
                const bool unbooked = text.startsWith(kUnbookedMark);
                const std::optional<SiwakeEntry> line =
                    lineOfForm(m_day.KirokuGyou[size_t(r)], unbooked ? text.mid(1) : text);
                if (!line) continue;
                was.push_back(*line);
                m_unbooked.push_back(unbooked);
            }
            return was;
        }
        if (before.kind == NippouBefore::Saved) {
            was = before.lines;
        } else {
            for (int p = 0; p < m_count; ++p)
                if (isMarked(p)) was.push_back(m_marked[size_t(p)]);
            std::sort(was.begin(), was.end(),
                      [](const SiwakeEntry& a, const SiwakeEntry& b) { return a.line < b.line; });
        }
        m_unbooked.assign(was.size(), false);
        return was;
    }

    bool isMarked(int p) const
    {
        const Held h = m_held[size_t(p)];
        return h == Held::Report || h == Held::Changed || h == Held::Entered;
    }

    // The entries standing for the lines as they were last booked, over the
    // whole day at once, each line's own first: the entry marked with the
    // line's place and booked form; then with its place and the report's
    // figures of it (a list changed since may book them otherwise); only
    // then, for the lines still without one, an entry marked with another
    // place (rows moved), in the same two steps. Of a day an older program
    // wrote, an entry in a form it booked a line in, when the report held
    // the line at its last save. Each line becomes the line as its entry
    // says it was booked.
    std::vector<int> findEntries(std::vector<SiwakeEntry>& was)
    {
        std::vector<int> entryOf(was.size(), -1);
        for (const auto& [samePlace, exact] : {std::pair{true, true}, {true, false}, {false, true}, {false, false}})
            for (size_t b = 0; b < was.size(); ++b)
                if (entryOf[b] < 0) entryOf[b] = markedEntry(was[b], samePlace, exact);
        for (size_t b = 0; b < was.size(); ++b) {
            int p = entryOf[b];
            if (p >= 0) {
                adoptForm(was[b], m_marked[size_t(p)]);
            } else if (m_saved && m_history == History::Older && (p = olderEntry(was[b])) >= 0) {
                m_held[size_t(p)] = Held::Report;
                m_claimed[size_t(p)] = true;
                adoptForm(was[b], entryAsLine(m_day, p));
                entryOf[b] = p;
            }
        }
        return entryOf;
    }

    // The unclaimed entry marked as standing for line b: with its place or
    // any, in its booked form or by the report's figures of it; claimed.
    int markedEntry(const SiwakeEntry& b, bool samePlace, bool exact)
    {
        const QString form = exact ? bookedForm(b) : reportForm(b);
        const int p = unclaimed([&](int q) {
            const SiwakeEntry& m = m_marked[size_t(q)];
            return isMarked(q) && (samePlace ? m.line == b.line : m.source == b.source) &&
                   (exact ? m_markForm[size_t(q)] : reportForm(m)) == form;
        });
        if (p >= 0) m_claimed[size_t(p)] = true;
        return p;
    }

    // The clerk's entry in a form an earlier booking of the line wrote.
    int olderEntry(const SiwakeEntry& line) const
    {
        const std::vector<QString> forms = formsOfLine(line);
        return unclaimed([&](int q) {
            return m_held[size_t(q)] == Held::Clerks &&
                   std::find(forms.begin(), forms.end(), m_entryForm[size_t(q)]) != forms.end();
        });
    }

    static void adoptForm(SiwakeEntry& line, SiwakeEntry booked)
    {
        booked.line = line.line;
        booked.source = line.source;
        line = booked;
    }

    // A line as it was (or only moved): its entry stays as booked, marked
    // with its place. Without one, the clerk deleted it (it stays deleted),
    // or an older journal never held it; the journal's import books it.
    void keepLine(int p, SiwakeEntry line, size_t b, int n, std::vector<int>& added)
    {
        line.line = m_lines[size_t(n)].line;
        if (p >= 0) {
            mark(p, line);
            record(n, line);
        } else if (m_asked) {
            added.push_back(n);
        } else {
            record(n, line, m_unbooked[b] || m_history == History::Older);
        }
    }

    // Line corrected: the report's entry made anew in its place; the
    // clerk's stays and he hears of it; a line whose entry he deleted is not
    // booked (he hears of it). False when it is met as a line added.
    bool correct(int p, int n, const SiwakeEntry& was, bool unbooked)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        if (p < 0) {
            if (m_asked) return false;
            const bool older = m_history == History::Older;
            if (!unbooked && !older) {
                m_result.kept.push_back({line, line, NippouKeptLine::DeletedThere, false});
                record(n, line);
                return true;
            }
            // Of a line no entry was found for: an entry of the clerk's
            // holding the line's movement as it was (its amount first), as
            // an older program booked it and he may have corrected it.
            p = unclaimed([&](int q) { return isClerks(q, was) && m_day.Kingaku[size_t(q)] == was.Kingaku; });
            if (p < 0 && older) p = unclaimed([&](int q) { return isClerks(q, was); });
            if (p < 0) return false;
            standFor(p, n);
            return true;
        }
        record(n, line);
        switch (m_held[size_t(p)]) {
        case Held::Report:
            putEntry(m_day, p, line);
            booked(line);
            return true;
        case Held::Changed:
            mark(p, line);
            if (m_held[size_t(p)] == Held::Changed) tell(p, line, NippouKeptLine::ChangedThere, false);
            return true;
        default:
            mark(p, line);
            tell(p, line, NippouKeptLine::EnteredThere, false);
            return true;
        }
    }

    bool isClerks(int q, const SiwakeEntry& line) const
    {
        return m_held[size_t(q)] == Held::Clerks && holdsMovement(m_day, q, line);
    }

    // Line deleted: the report's entry taken out; the clerk's stays, and he
    // hears of it.
    void deleteLine(int p, const SiwakeEntry& line, std::vector<int>& out)
    {
        if (p < 0) return;
        const size_t i = size_t(p);
        switch (m_held[i]) {
        case Held::Report: out.push_back(p); return;
        case Held::Changed:
            tell(p, line, NippouKeptLine::ChangedThere, true);
            m_day.NippouGyou[i] = 0;
            m_day.NippouNaiyou[i] = kWasBookedMark + bookedForm(line);
            m_held[i] = Held::WasBooked;
            return;
        default:
            tell(p, line, NippouKeptLine::EnteredThere, true);
            unmark(p);
            m_held[i] = Held::Clerks;
            return;
        }
    }

    // A line added (or corrected with no entry standing for it): an entry
    // booked with its figures is its own; else an entry of the clerk's
    // that holds it stands for it (clerksEntryFor), and he hears of it;
    // false when none does (the line is booked).
    bool meetEntry(int n)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        const QString raw = reportForm(line);
        int p = unclaimed([&](int q) { return isMarked(q) && reportForm(m_marked[size_t(q)]) == raw; });
        SiwakeEntry as = line;
        if (p >= 0) {
            adoptForm(as, m_marked[size_t(p)]);
        } else if (!m_saved && m_history == History::Older && (p = olderEntry(line)) >= 0) {
            // Of a day an older program wrote, taken in by the journal's
            // import or waiting (what it booked there is unknown but by its
            // entries): an entry as it booked the line is the report's.
            m_held[size_t(p)] = Held::Report;
            adoptForm(as, entryAsLine(m_day, p));
        }
        if (p >= 0) {
            m_claimed[size_t(p)] = true;
            mark(p, as);
            record(n, as);
            return true;
        }
        p = clerksEntryFor(line);
        if (p < 0) return false;
        standFor(p, n);
        return true;
    }

    // The clerk's entry that holds a line, in this order: one booked from a
    // line of its kind and counterpart and changed in the journal (its
    // amount first); one holding its movement and amount, as the import
    // matches them; of a day no booking is known of (an older program's,
    // or one never booked), a box's entry as the report books it but for
    // the amount: a day has one such box.
    int clerksEntryFor(const SiwakeEntry& line) const
    {
        auto is = [&](int q, Held h) { return m_held[size_t(q)] == h && holdsMovement(m_day, q, line); };
        auto amount = [&](int q) { return m_day.Kingaku[size_t(q)] == line.Kingaku; };
        int p = unclaimed([&](int q) { return is(q, Held::WasBooked) && amount(q); });
        if (p < 0) p = unclaimed([&](int q) { return is(q, Held::WasBooked); });
        if (p < 0) p = unclaimed([&](int q) { return is(q, Held::Clerks) && amount(q); });
        if (p < 0 && noBookingKnown() && line.source >= SiwakeEntry::HonbuIn) {
            const QString form = formButAmount(line);
            p = unclaimed([&](int q) {
                return is(q, Held::Clerks) && formButAmount(entryAsLine(m_day, q)) == form;
            });
        }
        return p;
    }

    static QString formButAmount(SiwakeEntry e)
    {
        e.Kingaku = 0;
        return bookedForm(e);
    }

    // The clerk's entry p stands for line n from now on; he hears of it (an
    // entry that once was the line's booking and now reads as the line is
    // booked is the report's again, and nothing is told).
    void standFor(int p, int n)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        const size_t i = size_t(p);
        m_claimed[i] = true;
        const bool typed = m_held[i] == Held::Clerks;
        m_held[i] = typed ? Held::Entered : Held::Changed;
        mark(p, line);
        record(n, line);
        if (m_held[i] != Held::Report)
            tell(p, line, typed ? NippouKeptLine::EnteredThere : NippouKeptLine::ChangedThere, false);
    }

    // Entry p marked as standing for `line`: the report's and the changed
    // ones with the form the line is booked in (a changed entry that now
    // reads so is the report's again), the clerk's with his own mark.
    void mark(int p, const SiwakeEntry& line)
    {
        const size_t i = size_t(p);
        const QString form = bookedForm(line);
        m_day.NippouGyou[i] = line.line;
        m_marked[i] = line;
        m_markForm[i] = form;
        if (m_held[i] == Held::Entered) {
            m_day.NippouNaiyou[i] = kEnteredMark + form;
            return;
        }
        m_day.NippouNaiyou[i] = form;
        m_held[i] = form == entryForm(m_day, p) ? Held::Report : Held::Changed;
    }

    // A mark no line of this booking claimed (the report's file and the
    // journal's parted): the entry is the clerk's from now on, never taken out.
    void dropStaleMarks()
    {
        for (int p = 0; p < m_count; ++p) {
            if (!isMarked(p) || m_claimed[size_t(p)]) continue;
            if (m_held[size_t(p)] == Held::Changed) {
                m_day.NippouNaiyou[size_t(p)] = kWasBookedMark + m_day.NippouNaiyou[size_t(p)];
                m_day.NippouGyou[size_t(p)] = 0;
                m_held[size_t(p)] = Held::WasBooked;
            } else {
                unmark(p);
                m_held[size_t(p)] = Held::Clerks;
            }
        }
    }

    void unmark(int p)
    {
        m_day.NippouGyou[size_t(p)] = 0;
        m_day.NippouNaiyou[size_t(p)].clear();
    }

    void tell(int p, const SiwakeEntry& line, NippouKeptLine::Why why, bool removed)
    {
        SiwakeEntry entry = entryAsLine(m_day, p);
        entry.source = line.source;
        entry.line = line.line;
        m_result.kept.push_back({line, entry, why, removed});
    }

    void booked(const SiwakeEntry& line)
    {
        ++m_result.booked;
        m_result.bookedLines.push_back(line);
    }

    // Line n as this booking took it in (`unbooked`: no entry found of it,
    // in a journal an older program wrote, and none made).
    void record(int n, const SiwakeEntry& line, bool unbooked = false)
    {
        m_record[size_t(n)] = (unbooked ? QString(kUnbookedMark) : QString()) + bookedForm(line);
    }

    // The day keeps what this booking took in, line by line in the report's
    // order (a line the day had no room for is not among them: it waits).
    void keepRecord()
    {
        m_day.Kiroku = 1;
        int k = 0;
        for (size_t n = 0; n < m_lines.size() && k < kKirokuMax; ++n) {
            if (!m_record[n]) continue;
            m_day.KirokuGyou[size_t(k)] = m_lines[n].line;
            m_day.KirokuNaiyou[size_t(k)] = *m_record[n];
            ++k;
        }
        for (int r = k; r < std::clamp(int(m_day.KirokuKensu), 0, kKirokuMax); ++r) {
            m_day.KirokuGyou[size_t(r)] = 0;
            m_day.KirokuNaiyou[size_t(r)].clear();
        }
        m_day.KirokuKensu = qint16(k);
    }

    // The first entry not yet standing for a line that fits.
    template <class F>
    int unclaimed(F&& fits) const
    {
        for (int p = 0; p < m_count; ++p)
            if (!m_claimed[size_t(p)] && fits(p)) return p;
        return -1;
    }

    SiwakeDay& m_day;
    const std::vector<SiwakeEntry>& m_lines;
    int m_count;
    std::vector<Held> m_held;
    std::vector<QString> m_entryForm;  // each entry as it stood when the booking began
    std::vector<SiwakeEntry> m_marked; // the line each marked entry stands for
    std::vector<QString> m_markForm;   // and that line's booked form
    std::vector<bool> m_claimed;       // standing for a line of this booking
    std::vector<bool> m_unbooked;      // of each line taken in last: no entry was made of it
    std::vector<std::optional<QString>> m_record; // each line as this booking took it in
    bool m_dayMarked = false;          // some entry of the day carries a booking's mark
    History m_history = History::Never;
    bool m_asked = false;              // the journal's import, asked by the clerk
    bool m_saved = false;              // the report's save, its lines as last saved known
    NippouBooking m_result;
};

} // namespace

SiireKinds sharedSiireKinds()
{
    const auto& g = G();
    const size_t n = size_t(std::clamp(int(g.SiireCount), 0, int(g.SiireId.size())));
    return {std::span<const qint32>(g.SiireId.data(), n), std::span<const qint16>(g.SiireKubun.data(), n)};
}

std::vector<SiwakeEntry> nippouSiwake(const NippouDay& day, const SiireKinds& siire, qint16 uriageKijun)
{
    std::vector<SiwakeEntry> out;
    const auto& s = day.Siharai;
    for (int k = 0, n = lineCount(s.Count); k < n; ++k) {
        const qint32 id = s.Id[size_t(k)];
        out.push_back(entry(SiwakeEntry::Payout, k, 1, 2, 0, 1, id, s.Kingaku[size_t(k)], s.Hikazei[size_t(k)],
                            payoutItem(siire, id)));
    }
    for (int k = 0, n = lineCount(day.Nyukin.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::Deposit, k, 4, 2, 0, 4, day.Nyukin.Id[size_t(k)],
                            day.Nyukin.Kingaku[size_t(k)], 1));
    for (int k = 0, n = lineCount(day.Hikidasi.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::Withdrawal, k, 3, 4, day.Hikidasi.Id[size_t(k)], 2, 0,
                            day.Hikidasi.Kingaku[size_t(k)], 1));
    const bool atSale = uriageKijun == 0;
    for (int k = 0, n = lineCount(day.Urikake.Count); k < n; ++k)
        out.push_back(entry(SiwakeEntry::CreditSale, k, 2, 0, 0, 2, 0, day.Urikake.Kingaku[size_t(k)], 0,
                            atSale ? kSalesItemId : kReceivablesItemId, day.Urikake.Id[size_t(k)],
                            atSale ? QStringLiteral("売掛金") : QString()));
    const auto& v = day.Kingaku;
    if (v[36] > 0) out.push_back(entry(SiwakeEntry::HonbuIn, 0, 0, 2, 1, 2, 0, v[36], 1));
    if (v[29] > 0) out.push_back(entry(SiwakeEntry::HonbuOut, 0, 0, 2, 0, 2, 1, v[29], 1));
    if (v[38] > 0)
        out.push_back(entry(SiwakeEntry::Collection, 0, 0, 0, 0, 2, 0, v[38], 0,
                            atSale ? kReceivablesItemId : kSalesItemId, 0,
                            QStringLiteral("売掛金入金")));
    if (v[5] > 0)
        out.push_back(
            entry(SiwakeEntry::CashSale, 0, 0, 0, 0, 2, 0, v[5], 0, kSalesItemId, 0, QStringLiteral("当日分現金売上")));
    return out;
}

std::vector<qint16> nippouLineOrigins(const NippouDay& day)
{
    std::vector<qint16> from;
    const std::array<int, 4> counts{lineCount(day.Siharai.Count), lineCount(day.Nyukin.Count),
                                    lineCount(day.Hikidasi.Count), lineCount(day.Urikake.Count)};
    for (size_t l = 0; l < counts.size(); ++l) {
        const auto s = SiwakeEntry::Source(l);
        for (int k = 0; k < counts[l]; ++k) {
            const int place = day.MotoGyou ? (*day.MotoGyou)[l][size_t(k)] - 1 : k;
            from.push_back(place >= 0 && place < kMaxLines ? lineCode(s, place) : qint16(0));
        }
    }
    const auto& v = day.Kingaku;
    const std::pair<int, SiwakeEntry::Source> boxes[] = {
        {36, SiwakeEntry::HonbuIn}, {29, SiwakeEntry::HonbuOut}, {38, SiwakeEntry::Collection}, {5, SiwakeEntry::CashSale}};
    for (const auto& [box, s] : boxes)
        if (v[size_t(box)] > 0) from.push_back(lineCode(s, 0));
    return from;
}

QString bookedForm(const SiwakeEntry& e)
{
    return formOf(e.Kubun, e.FromKubun, e.FromId, e.ToKubun, e.ToId, e.Kingaku, e.Hikazei, e.KamokuId, e.HojoId,
                  e.Bikou);
}

bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e)
{
    const int k = std::max(0, int(day.Kensu));
    if (k >= kMaxEntries) return false;
    putEntry(day, k, e);
    day.Kensu = qint16(k + 1);
    return true;
}

NippouBooking bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& lines, const NippouBefore& before)
{
    return DayBooking(day, lines).run(before);
}

QString nippouLineCaption(const SiwakeEntry& e)
{
    const QString sep = QStringLiteral("　");
    QString what;
    switch (e.source) {
    case SiwakeEntry::Payout:
        what = QStringLiteral("支払") + sep + journalCounterpartName(1, e.ToId, true, QString());
        break;
    case SiwakeEntry::Deposit:
        what = QStringLiteral("銀行へ入金") + sep + journalCounterpartName(4, e.ToId, true, QString());
        break;
    case SiwakeEntry::Withdrawal:
        what = QStringLiteral("銀行から引出し") + sep + journalCounterpartName(4, e.FromId, false, QString());
        break;
    case SiwakeEntry::CreditSale:
        what = QStringLiteral("売掛") + sep + journalSubAccountName(e.HojoId);
        break;
    case SiwakeEntry::HonbuIn: what = QStringLiteral("本部から入金"); break;
    case SiwakeEntry::HonbuOut: what = QStringLiteral("本部へ入金"); break;
    case SiwakeEntry::Collection: what = QStringLiteral("売掛金入金"); break;
    case SiwakeEntry::CashSale: what = QStringLiteral("現金売上"); break;
    }
    return what + sep + Format(e.Kingaku, QStringLiteral("###,##0"));
}

namespace {

// What differs between a line and the clerk's entry beside its caption
// (the account item, sub-account and note, as the journal's columns name
// them), so that the entry can be made to read as the line: for each side,
// "（勘定科目：買掛金　備考：手書き）"; nothing when they differ in no such field.
std::pair<QString, QString> differences(const SiwakeEntry& line, const SiwakeEntry& entry)
{
    const QString sep = QStringLiteral("　");
    auto named = [](const QString& name) { return name.isEmpty() ? QStringLiteral("なし") : name; };
    QStringList a, b;
    auto field = [&](const QString& what, const QString& x, const QString& y) {
        if (x == y) return;
        a << what + QStringLiteral("：") + named(x);
        b << what + QStringLiteral("：") + named(y);
    };
    if (line.KamokuId != entry.KamokuId)
        field(QStringLiteral("勘定科目"), journalItemName(line.KamokuId), journalItemName(entry.KamokuId));
    if (line.HojoId != entry.HojoId && line.source != SiwakeEntry::CreditSale)
        field(QStringLiteral("補助科目"), journalSubAccountName(line.HojoId), journalSubAccountName(entry.HojoId));
    field(QStringLiteral("備考"), line.Bikou, entry.Bikou);
    if (a.isEmpty()) return {};
    return {QStringLiteral("（") + a.join(sep) + QStringLiteral("）"),
            QStringLiteral("（") + b.join(sep) + QStringLiteral("）")};
}

QString keptLineText(int y, int m, int d, const NippouKeptLine& k)
{
    const QString sep = QStringLiteral("　");
    QString text = QStringLiteral("\r") + plainDateCaption(y, m, d) + sep + QStringLiteral("日報：") +
                   nippouLineCaption(k.line);
    if (k.why == NippouKeptLine::DeletedThere) return text;
    const auto [ofLine, ofEntry] = differences(k.line, k.entry);
    return text + ofLine + (k.removed ? QStringLiteral("（日報から削除）") : QString()) + sep +
           QStringLiteral("仕訳票：") + nippouLineCaption(k.entry) + ofEntry;
}

} // namespace

QString keptLinesNote(int y, int m, const std::vector<std::pair<int, NippouKeptLine>>& kept)
{
    if (kept.empty()) return QString();
    QStringList told;
    bool standing = false, removed = false;
    for (const NippouKeptLine::Why why :
         {NippouKeptLine::ChangedThere, NippouKeptLine::EnteredThere, NippouKeptLine::DeletedThere}) {
        QString list;
        for (const auto& [d, k] : kept) {
            if (k.why != why) continue;
            if (why != NippouKeptLine::DeletedThere) (k.removed ? removed : standing) = true;
            list += keptLineText(y, m, d, k);
        }
        if (list.isEmpty()) continue;
        switch (why) {
        case NippouKeptLine::ChangedThere:
        case NippouKeptLine::EnteredThere:
            told << (why == NippouKeptLine::ChangedThere
                         ? QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が手で直されているため、")
                         : QStringLiteral("次の日報の行は、同じ取引の伝票が仕入仕訳票で入力されているため、")) +
                        QStringLiteral("その伝票をそのまま残し、日報の行のとおりには仕訳していません。") + list;
            break;
        case NippouKeptLine::DeletedThere:
            told << QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が削除されているため、仕訳していません。") +
                        list +
                        QStringLiteral("\r仕訳するには、仕入仕訳票でその日を表示し、「日報会計の吸収」を押してください。");
            break;
        }
    }
    QString advice;
    if (standing) advice += QStringLiteral("日報の行のとおりにするには、仕入仕訳票でその伝票を直してください。");
    if (removed) advice += QStringLiteral("日報から削除した行の伝票が要らなければ、仕入仕訳票で削除してください。");
    if (!advice.isEmpty()) told << advice;
    return told.join(QStringLiteral("\r\r"));
}

QString importedLinesNote(const NippouBooking& r)
{
    if (r.bookedLines.empty())
        return r.removed > 0 || !r.kept.empty() ? QString() : QStringLiteral("日報から仕訳する行はありませんでした。");
    QString text = QStringLiteral("日報の次の行を仕訳しました。");
    for (const SiwakeEntry& e : r.bookedLines) text += QStringLiteral("\r日報：") + nippouLineCaption(e);
    return text;
}
