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
// The boxes booked, by their place in NippouDay.Kingaku: 本部から入金 (③),
// 本部へ入金, 売掛金入金 (⑤), 現金売上.
constexpr size_t kHonbuInBox = 36, kHonbuOutBox = 29, kCollectionBox = 38, kCashSaleBox = 5;

int lineCount(qint16 count) { return std::clamp(int(count), 0, kMaxLines); }

// A report line's code: (its kind + 1) * kCodeStep + its place in its list.
constexpr int kCodeStep = 100;
qint16 lineCode(SiwakeEntry::Source s, int k) { return qint16((int(s) + 1) * kCodeStep + k); }
SiwakeEntry::Source kindOfCode(qint16 code) { return SiwakeEntry::Source(code / kCodeStep - 1); }
int placeOfCode(qint16 code) { return code % kCodeStep; }

// The kind of line an entry's mark and the record name (SiwakeDay.NippouGyou,
// KirokuGyou): the code of the kind's first place; the line itself is named
// by its identity.
qint16 kindCode(SiwakeEntry::Source s) { return lineCode(s, 0); }

bool isBox(SiwakeEntry::Source s) { return s >= SiwakeEntry::HonbuIn; }

// Whether `id` is an identity a line of kind s can have: a list line's own
// (1 and above), a box's fixed one.
bool gyouIdFits(SiwakeEntry::Source s, qint32 id) { return isBox(s) ? id == boxGyouId(s) : id >= 1; }

// The line a code names, for a code the booking could have written: a
// list's line 0..50, a box's 0.
bool lineCodeValid(qint16 code)
{
    const int s = kindOfCode(code), k = placeOfCode(code);
    if (code <= 0 || s < SiwakeEntry::Payout || s > SiwakeEntry::CashSale) return false;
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
    day.NippouGyou[p] = kindCode(e.source);
    day.NippouGyouId[p] = e.gyouId;
    day.NippouNaiyou[p] = bookedForm(e);
}

// Entry `pos` as the line it stands for (of the kind and identity its mark
// carries).
SiwakeEntry entryAsLine(const SiwakeDay& d, int pos)
{
    const size_t p = size_t(pos);
    const qint16 code = d.NippouGyou[p];
    SiwakeEntry e = entry(kindOfCode(code), placeOfCode(code), d.Kubun[p], d.FromKubun[p], d.FromId[p],
                          d.ToKubun[p], d.ToId[p], d.Kingaku[p], d.Hikazei[p], d.KamokuId[p], d.HojoId[p], d.Bikou[p]);
    e.gyouId = d.NippouGyouId[p];
    return e;
}

// What an entry of the day is to the booking.
enum class Held : qint8 {
    Clerks,   // the clerk's own: typed in the journal, or standing for no line
    Report,   // booked from its line and reading as booked
    Changed,  // booked from its line and changed in the journal since: the clerk's
    Entered,  // the clerk's own entry, standing for a line that holds its movement
    WasBooked // booked once, changed in the journal, its line gone: the clerk's
};

// The identities a booking gives the lines of an older day that stand for
// no line of the report's (kGoneGyouId and below): lines gone, never
// written.
constexpr qint32 kGoneGyouId = -1000;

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
    e.source = kindOfCode(code);
    e.line = code;
    if (bookedForm(e) != form) return std::nullopt;
    return e;
}

// A line as the report holds it: its booked form but for what the lists
// decide (the account item a supplier's payment kind or the sales basis
// gives, and the note that goes with it). A line alike in this is as it
// was, however the lists booked it.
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

// A line the journal day took in at its last booking, as booked: the line
// (its identity in `line.gyouId`), and whether no entry was made of it (a
// line an older journal held no entry of).
struct PastLine {
    SiwakeEntry line;
    bool unbooked = false;
};

// One identity of a booking: the line as the journal took it in last
// (`was`, an index into the past lines), the entry standing for it
// (`entry`, a position of the day) and the line as the report now holds it
// (`now`, an index into the lines booked); -1 where there is none.
struct LinePair {
    int was = -1;
    int entry = -1;
    int now = -1;
};

// THE PAIRING. A report line is known by its identity (NippouDay's GyouId,
// a box's own: boxGyouId), and by nothing else: the line the journal took
// in last under an identity, the entry whose mark names it and the line the
// report now holds under it are one line. Of one identity:
// - a line then and now: as it was (what the report holds of it alike:
//   reportForm) it keeps its entry as booked; else it is corrected, and its
//   entry corrected with it (the clerk's entry stays his, told);
// - a line then alone: deleted, and its entry with it (the clerk's stays,
//   told);
// - a line now alone: added (it meets an entry of the clerk's holding its
//   movement, told, or is booked).
// An entry whose identity no past line has stands for no line. Order,
// place and equal content never pair two lines: two equal lines are two
// identities, each with its own entry and the clerk's deletion of it. The
// pairs come in the report's order (the lines now), then the lines gone.
std::vector<LinePair> pairByIdentity(const std::vector<PastLine>& was, const std::vector<int>& entryIds,
                                     const std::vector<SiwakeEntry>& now)
{
    std::vector<LinePair> pairs;
    std::vector<bool> wasTaken(was.size(), false), entryTaken(entryIds.size(), false);
    auto find = [](qint32 id, const auto& ids, std::vector<bool>& taken, auto idOf) {
        for (size_t i = 0; i < ids.size(); ++i)
            if (!taken[i] && id != 0 && idOf(ids[i]) == id) {
                taken[i] = true;
                return int(i);
            }
        return -1;
    };
    auto pastId = [](const PastLine& l) { return l.line.gyouId; };
    auto markId = [](qint32 id) { return id; };
    for (size_t n = 0; n < now.size(); ++n) {
        LinePair pair;
        pair.now = int(n);
        pair.was = find(now[n].gyouId, was, wasTaken, pastId);
        if (pair.was >= 0) pair.entry = find(now[n].gyouId, entryIds, entryTaken, markId);
        pairs.push_back(pair);
    }
    for (size_t b = 0; b < was.size(); ++b) {
        if (wasTaken[b]) continue;
        LinePair pair;
        pair.was = int(b);
        pair.entry = find(was[b].line.gyouId, entryIds, entryTaken, markId);
        pairs.push_back(pair);
    }
    return pairs;
}

// A day's booking of the report's lines: which entry stands for which line
// (bookNippouDay, NippouSiwake.h, tells the rules; pairByIdentity pairs
// them), and what the lines' changes do to them.
class DayBooking {
public:
    DayBooking(SiwakeDay& day, const std::vector<SiwakeEntry>& lines)
        : m_day(day), m_lines(lines), m_count(std::clamp(int(day.Kensu), 0, kMaxEntries)),
          m_held(size_t(m_count), Held::Clerks), m_marked(size_t(m_count)), m_markForm(size_t(m_count)),
          m_claimed(size_t(m_count), false), m_record(lines.size())
    {
        for (int p = 0; p < m_count; ++p) m_entryForm.push_back(entryForm(day, p));
        m_byId = day.GyouIdKiroku == kGyouIdKept;
        readMarks();
        m_history = history();
    }

    NippouBooking run(const NippouBefore& before)
    {
        m_asked = before.kind == NippouBefore::Asked;
        m_saved = before.kind == NippouBefore::Saved;
        const std::vector<PastLine> was = pastLines(before.kind == NippouBefore::Asked ? m_lines : before.lines);
        std::vector<int> entryIds(size_t(m_count), 0);
        for (int p = 0; p < m_count; ++p)
            if (isMarked(p)) entryIds[size_t(p)] = m_marked[size_t(p)].gyouId;
        const std::vector<LinePair> pairs = pairByIdentity(was, entryIds, m_lines);
        std::vector<int> added;
        for (const LinePair& l : pairs) {
            if (l.now < 0) continue;
            if (l.was < 0) {
                added.push_back(l.now);
                continue;
            }
            claim(l.entry);
            const PastLine& w = was[size_t(l.was)];
            if (reportForm(w.line) == reportForm(m_lines[size_t(l.now)])) keepLine(l.entry, w, l.now, added);
            else if (!correct(l.entry, l.now, w)) added.push_back(l.now);
        }
        std::vector<int> out;
        for (const LinePair& l : pairs)
            if (l.now < 0) {
                claim(l.entry);
                deleteLine(l.entry, was[size_t(l.was)].line, out);
            }
        dropStaleMarks();
        std::sort(added.begin(), added.end());
        std::vector<int> toAppend;
        for (int n : added)
            if (!meetEntry(n)) toAppend.push_back(n);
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
        ById,     // it keeps what its last booking booked, each line by its identity
        Recorded, // it keeps it, each line by its place: an earlier build
        Marked,   // no record, entries marked as booked: a build that kept no record
        Older,    // a journal an older program wrote: no record, no mark
        Never     // a journal that keeps the records: the day was never booked
    };
    History history() const
    {
        if (m_byId && m_day.Kiroku == kKirokuKept) return History::ById;
        if (m_day.Kiroku == kKirokuKept) return History::Recorded;
        if (m_dayMarked) return History::Marked;
        // A day of an older journal holding no entry was never booked.
        return m_day.Kiroku == kKirokuOlder && m_count > 0 ? History::Older : History::Never;
    }
    // Whether no booking of the day is known (neither record nor mark).
    bool noBookingKnown() const { return m_history == History::Older || m_history == History::Never; }

    // The marks as a booking could have written them; any other is dropped
    // (the entry is the clerk's), and a line has one entry: of a day that
    // names its lines by their identities, by identity; of an earlier
    // build's, by place.
    void readMarks()
    {
        std::vector<qint32> seen;
        for (int p = 0; p < m_count; ++p) {
            const size_t i = size_t(p);
            const qint16 code = m_day.NippouGyou[i];
            const QString& mark = m_day.NippouNaiyou[i];
            if (code == 0 && mark.startsWith(kWasBookedMark)) {
                m_held[i] = Held::WasBooked;
                continue;
            }
            const bool entered = mark.startsWith(kEnteredMark);
            std::optional<SiwakeEntry> line = lineOfForm(code, entered ? mark.mid(1) : mark);
            const qint32 key = m_byId ? m_day.NippouGyouId[i] : code;
            if (!line || (m_byId && !gyouIdFits(line->source, key)) ||
                std::find(seen.begin(), seen.end(), key) != seen.end()) {
                if (code != 0 || !mark.isEmpty() || m_day.NippouGyouId[i] != 0) unmark(p);
                continue;
            }
            seen.push_back(key);
            line->gyouId = m_byId ? key : 0;
            m_marked[i] = *line;
            m_markForm[i] = bookedForm(*line);
            m_held[i] = entered ? Held::Entered : mark == m_entryForm[i] ? Held::Report : Held::Changed;
            m_dayMarked = true;
        }
    }

    // The lines the day's journal took in last, as they were booked, each
    // with its identity: the day's own record, its lines named by their
    // identities. Of a day an earlier build or program booked (no
    // identities) they are paired with the report's lines once
    // (pairOlderOnce, with `reference`: the lines as the report was last
    // read or saved; for the import, the lines it books), and by identity
    // from then on; none of a day never booked.
    std::vector<PastLine> pastLines(const std::vector<SiwakeEntry>& reference)
    {
        std::vector<PastLine> was;
        switch (m_history) {
        case History::Never: return was;
        case History::ById: return recordedLines(true);
        case History::Recorded: was = recordedLines(false); break;
        case History::Marked:
            for (int p = 0; p < m_count; ++p)
                if (isMarked(p)) was.push_back({m_marked[size_t(p)], false});
            std::stable_sort(was.begin(), was.end(),
                             [](const PastLine& a, const PastLine& b) { return a.line.line < b.line.line; });
            break;
        case History::Older:
            // What the older program booked is told by its entries alone:
            // for a save, the lines as the report last saved them; for the
            // import and a day that waited, none (each line meets an entry
            // in a form it was booked in as it is added: meetEntry).
            if (!m_saved) return was;
            for (const SiwakeEntry& r : reference) was.push_back({r, false});
            m_converted = true;
            findOlderEntries(was);
            return was;
        }
        m_converted = true;
        pairOlderOnce(was, reference);
        return was;
    }

    // The day's record: each line's kind, identity (`byId`; else its code,
    // an earlier build's place) and the form it was booked in.
    std::vector<PastLine> recordedLines(bool byId) const
    {
        std::vector<PastLine> was;
        std::vector<qint32> seen;
        const int n = std::clamp(int(m_day.KirokuKensu), 0, kKirokuMax);
        for (int r = 0; r < n; ++r) {
            const QString& text = m_day.KirokuNaiyou[size_t(r)];
            const bool unbooked = text.startsWith(kUnbookedMark);
            std::optional<SiwakeEntry> line = lineOfForm(m_day.KirokuGyou[size_t(r)], unbooked ? text.mid(1) : text);
            const qint32 id = m_day.KirokuGyouId[size_t(r)];
            if (!line || (byId && (!gyouIdFits(line->source, id) || std::count(seen.begin(), seen.end(), id) > 0)))
                continue;
            seen.push_back(id);
            line->gyouId = byId ? id : 0;
            was.push_back({*line, unbooked});
        }
        return was;
    }

    // The entry marked with past line b's place (an earlier build's code): the
    // line takes the form its entry says it was booked in.
    int markedAt(const PastLine& b) const
    {
        for (int p = 0; p < m_count; ++p)
            if (isMarked(p) && m_marked[size_t(p)].line == b.line.line) return p;
        return -1;
    }

    // Whether the report now holds a line with identity `id`.
    bool standsNow(qint32 id) const
    {
        return std::any_of(m_lines.begin(), m_lines.end(), [&](const SiwakeEntry& l) { return l.gyouId == id; });
    }

    // OLDER DATA, PAIRED ONCE. A day an earlier build booked names its lines
    // by their places, not their identities: its past lines (each with the
    // entry marked with its place) are given the identities of the
    // reference lines (the report's lines as last read or saved) by what
    // they hold and their order, kind by kind: first lines alike
    // (reportForm), then lines naming the same counterpart, then the rest in
    // order. Of lines alike, the past lines with an entry go first to the
    // reference lines the report still holds: where entries are fewer than
    // equal lines, they stand for the equal lines together, and a line
    // deleted leaves its entry to one that remains. A past line paired with
    // none stands for a line gone. Its entry takes the line's identity.
    void pairOlderOnce(std::vector<PastLine>& was, const std::vector<SiwakeEntry>& reference)
    {
        std::vector<int> entryOf(was.size(), -1);
        for (size_t b = 0; b < was.size(); ++b) entryOf[b] = markedAt(was[b]);
        std::vector<bool> usedR(reference.size(), false), usedB(was.size(), false);
        auto give = [&](size_t b, size_t r) {
            usedB[b] = usedR[r] = true;
            was[b].line.gyouId = reference[r].gyouId;
        };
        // Lines alike: entries first to the lines that remain.
        for (size_t b = 0; b < was.size(); ++b) {
            if (usedB[b]) continue;
            const QString form = reportForm(was[b].line);
            std::vector<size_t> past, refs;
            for (size_t x = b; x < was.size(); ++x)
                if (!usedB[x] && was[x].line.source == was[b].line.source && reportForm(was[x].line) == form)
                    past.push_back(x);
            for (size_t r = 0; r < reference.size(); ++r)
                if (!usedR[r] && reference[r].source == was[b].line.source && reportForm(reference[r]) == form)
                    refs.push_back(r);
            std::stable_partition(past.begin(), past.end(), [&](size_t x) { return entryOf[x] >= 0; });
            std::stable_partition(refs.begin(), refs.end(), [&](size_t r) { return standsNow(reference[r].gyouId); });
            for (size_t i = 0; i < std::min(past.size(), refs.size()); ++i) give(past[i], refs[i]);
        }
        // Then by counterpart, then in order.
        for (const bool sameCounterpart : {true, false})
            for (size_t b = 0; b < was.size(); ++b)
                for (size_t r = 0; r < reference.size() && !usedB[b]; ++r)
                    if (!usedR[r] && reference[r].source == was[b].line.source &&
                        (!sameCounterpart || namesTheSame(reference[r], was[b].line)))
                        give(b, r);
        for (size_t b = 0; b < was.size(); ++b) {
            if (!usedB[b]) was[b].line.gyouId = kGoneGyouId - qint32(b);
            const int p = entryOf[b];
            if (p < 0) continue;
            adoptForm(was[b].line, m_marked[size_t(p)]);
            m_marked[size_t(p)].gyouId = was[b].line.gyouId;
        }
    }

    // Of a day an older program wrote, saved by the report: its past lines
    // are the lines as the report last saved them, and an entry of the
    // clerk's own in a form a booking of a line was made in is that line's
    // (the report's). Of equal lines, the entries go first to the lines
    // the report still holds; a line left without one was never booked.
    void findOlderEntries(std::vector<PastLine>& was)
    {
        std::vector<bool> done(was.size(), false);
        std::vector<int> found;
        for (size_t b = 0; b < was.size(); ++b) {
            if (done[b]) continue;
            const QString form = reportForm(was[b].line);
            std::vector<size_t> group;
            for (size_t x = b; x < was.size(); ++x)
                if (!done[x] && was[x].line.source == was[b].line.source && reportForm(was[x].line) == form) {
                    group.push_back(x);
                    done[x] = true;
                }
            std::stable_partition(group.begin(), group.end(), [&](size_t x) { return standsNow(was[x].line.gyouId); });
            for (size_t x : group) {
                const int p = olderEntry(was[x].line);
                if (p < 0) {
                    was[x].unbooked = true;
                    continue;
                }
                m_held[size_t(p)] = Held::Report;
                m_claimed[size_t(p)] = true;
                found.push_back(p);
                const qint32 id = was[x].line.gyouId;
                adoptForm(was[x].line, entryAsLine(m_day, p));
                was[x].line.gyouId = id;
                m_marked[size_t(p)] = was[x].line;
                m_markForm[size_t(p)] = bookedForm(was[x].line);
            }
        }
        // Standing for their lines by their identities: the pairing claims them.
        for (int p : found) m_claimed[size_t(p)] = false;
    }

    bool isMarked(int p) const
    {
        const Held h = m_held[size_t(p)];
        return h == Held::Report || h == Held::Changed || h == Held::Entered;
    }

    // The unclaimed entry of the clerk's own in a form an earlier booking of
    // the line wrote.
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
        booked.gyouId = line.gyouId;
        line = booked;
    }

    void claim(int p)
    {
        if (p >= 0) m_claimed[size_t(p)] = true;
    }

    // A line as it was: its entry stays as booked, marked with the line.
    // Without one, the clerk deleted it (it stays deleted), or an older
    // journal never held it (the clerk hears which, once, when the day is
    // first paired); the journal's import books it.
    void keepLine(int p, const PastLine& was, int n, std::vector<int>& added)
    {
        SiwakeEntry line = was.line;
        line.line = m_lines[size_t(n)].line;
        if (p >= 0) {
            mark(p, line);
            record(n, line);
        } else if (m_asked) {
            added.push_back(n);
        } else {
            record(n, line, was.unbooked);
            if (m_converted) keep({m_lines[size_t(n)], m_lines[size_t(n)], NippouKeptLine::NoEntry, false});
        }
    }

    // Line corrected: the report's entry made anew in its place; the
    // clerk's stays and he hears of it; a line whose entry he deleted is not
    // booked (he hears of it), nor one no entry was ever made of. False when
    // it is met as a line added (the journal's import).
    bool correct(int p, int n, const PastLine& was)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        if (p < 0) {
            if (m_asked) return false;
            const bool older = m_history == History::Older;
            if (!was.unbooked && !older) {
                keep({line, line, NippouKeptLine::DeletedThere, false});
                record(n, line);
                return true;
            }
            // Of a line no entry was found for: an entry of the clerk's
            // holding the line's movement as it was (its amount first), as
            // an older program booked it and he may have corrected it.
            p = unclaimed([&](int q) { return isClerks(q, was.line) && m_day.Kingaku[size_t(q)] == was.line.Kingaku; });
            if (p < 0 && older) p = unclaimed([&](int q) { return isClerks(q, was.line); });
            if (p >= 0) {
                standFor(p, n);
                return true;
            }
            keep({line, line, NippouKeptLine::NoEntry, false});
            record(n, line, true);
            return true;
        }
        record(n, line);
        switch (m_held[size_t(p)]) {
        case Held::Report:
            putEntry(m_day, p, line);
            m_marked[size_t(p)] = line;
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
    // hears of it (told no more when a line added meets it: standFor).
    void deleteLine(int p, const SiwakeEntry& line, std::vector<int>& out)
    {
        if (p < 0) return;
        const size_t i = size_t(p);
        switch (m_held[i]) {
        case Held::Report: out.push_back(p); return;
        case Held::Changed:
            tell(p, line, NippouKeptLine::ChangedThere, true);
            m_day.NippouGyou[i] = 0;
            m_day.NippouGyouId[i] = 0;
            m_day.NippouNaiyou[i] = kWasBookedMark + bookedForm(line);
            m_held[i] = Held::WasBooked;
            break;
        default:
            tell(p, line, NippouKeptLine::EnteredThere, true);
            unmark(p);
            m_held[i] = Held::Clerks;
            break;
        }
        // The clerk's, standing for no line: a line added may meet it.
        m_claimed[i] = false;
    }

    // A line added (or corrected with no entry standing for it, at the
    // import): of a day an older program wrote, taken in by the import or
    // waiting, an entry in a form it booked the line in is the line's;
    // else an entry of the clerk's that holds it stands for it
    // (clerksEntryFor), and he hears of it; false when none does (the line
    // is booked).
    bool meetEntry(int n)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        int p = -1;
        if (!m_saved && m_history == History::Older && (p = olderEntry(line)) >= 0) {
            m_held[size_t(p)] = Held::Report;
            SiwakeEntry as = line;
            adoptForm(as, entryAsLine(m_day, p));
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
        if (p < 0 && noBookingKnown() && isBox(line.source)) {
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
    // booked is the report's again, and nothing is told). What he was told
    // of it as its line left the report this booking is told no more: the
    // entry stands for a line again.
    void standFor(int p, int n)
    {
        const SiwakeEntry& line = m_lines[size_t(n)];
        const size_t i = size_t(p);
        m_claimed[i] = true;
        const bool typed = m_held[i] == Held::Clerks;
        m_held[i] = typed ? Held::Entered : Held::Changed;
        mark(p, line);
        record(n, line);
        for (size_t k = m_keptAt.size(); k-- > 0;)
            if (m_keptAt[k] == p && m_result.kept[k].removed) {
                m_result.kept.erase(m_result.kept.begin() + std::ptrdiff_t(k));
                m_keptAt.erase(m_keptAt.begin() + std::ptrdiff_t(k));
            }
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
        m_day.NippouGyou[i] = kindCode(line.source);
        m_day.NippouGyouId[i] = line.gyouId;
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
    // journal's parted): the entry is the clerk's from now on, never taken
    // out; a line added may meet it.
    void dropStaleMarks()
    {
        for (int p = 0; p < m_count; ++p) {
            if (!isMarked(p) || m_claimed[size_t(p)]) continue;
            if (m_held[size_t(p)] == Held::Changed) {
                m_day.NippouNaiyou[size_t(p)] = kWasBookedMark + m_day.NippouNaiyou[size_t(p)];
                m_day.NippouGyou[size_t(p)] = 0;
                m_day.NippouGyouId[size_t(p)] = 0;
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
        m_day.NippouGyouId[size_t(p)] = 0;
        m_day.NippouNaiyou[size_t(p)].clear();
    }

    void tell(int p, const SiwakeEntry& line, NippouKeptLine::Why why, bool removed)
    {
        SiwakeEntry entry = entryAsLine(m_day, p);
        entry.source = line.source;
        entry.line = line.line;
        keep({line, entry, why, removed}, p);
    }

    // A line told to the clerk; `p` the entry it names (-1: none).
    void keep(const NippouKeptLine& k, int p = -1)
    {
        m_result.kept.push_back(k);
        m_keptAt.push_back(p);
    }

    void booked(const SiwakeEntry& line)
    {
        ++m_result.booked;
        m_result.bookedLines.push_back(line);
    }

    // Line n as this booking took it in (`unbooked`: no entry of it was
    // found, in a journal an older program wrote, and none made).
    void record(int n, const SiwakeEntry& line, bool unbooked = false)
    {
        m_record[size_t(n)] = {(unbooked ? QString(kUnbookedMark) : QString()) + bookedForm(line), line.gyouId};
    }

    // The day keeps what this booking took in, line by line in the report's
    // order, each named by its identity (a line the day had no room for is
    // not among them: it waits).
    void keepRecord()
    {
        m_day.Kiroku = kKirokuKept;
        m_day.GyouIdKiroku = kGyouIdKept;
        int k = 0;
        for (size_t n = 0; n < m_lines.size() && k < kKirokuMax; ++n) {
            if (!m_record[n]) continue;
            m_day.KirokuGyou[size_t(k)] = kindCode(m_lines[n].source);
            m_day.KirokuGyouId[size_t(k)] = m_record[n]->second;
            m_day.KirokuNaiyou[size_t(k)] = m_record[n]->first;
            ++k;
        }
        for (int r = k; r < std::clamp(int(m_day.KirokuKensu), 0, kKirokuMax); ++r) {
            m_day.KirokuGyou[size_t(r)] = 0;
            m_day.KirokuGyouId[size_t(r)] = 0;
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
    std::vector<SiwakeEntry> m_marked; // the line each marked entry stands for (with its identity)
    std::vector<QString> m_markForm;   // and that line's booked form
    std::vector<bool> m_claimed;       // standing for a line of this booking
    std::vector<std::optional<std::pair<QString, qint32>>> m_record; // each line as this booking took it in
    std::vector<int> m_keptAt;         // of each line told (m_result.kept), the entry it names
    bool m_byId = false;               // the day names its lines by their identities
    bool m_dayMarked = false;          // some entry of the day carries a booking's mark
    bool m_converted = false;          // the day's older marks and record are paired with the lines now, once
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
    auto line = [&](const auto& list, int k, SiwakeEntry e) {
        e.gyouId = list.GyouId[size_t(k)];
        out.push_back(e);
    };
    const auto& s = day.Siharai;
    for (int k = 0, n = lineCount(s.Count); k < n; ++k) {
        const qint32 id = s.Id[size_t(k)];
        line(s, k, entry(SiwakeEntry::Payout, k, 1, 2, 0, 1, id, s.Kingaku[size_t(k)], s.Hikazei[size_t(k)],
                         payoutItem(siire, id)));
    }
    for (int k = 0, n = lineCount(day.Nyukin.Count); k < n; ++k)
        line(day.Nyukin, k,
             entry(SiwakeEntry::Deposit, k, 4, 2, 0, 4, day.Nyukin.Id[size_t(k)], day.Nyukin.Kingaku[size_t(k)], 1));
    for (int k = 0, n = lineCount(day.Hikidasi.Count); k < n; ++k)
        line(day.Hikidasi, k,
             entry(SiwakeEntry::Withdrawal, k, 3, 4, day.Hikidasi.Id[size_t(k)], 2, 0,
                   day.Hikidasi.Kingaku[size_t(k)], 1));
    const bool atSale = uriageKijun == 0;
    for (int k = 0, n = lineCount(day.Urikake.Count); k < n; ++k)
        line(day.Urikake, k,
             entry(SiwakeEntry::CreditSale, k, 2, 0, 0, 2, 0, day.Urikake.Kingaku[size_t(k)], 0,
                   atSale ? kSalesItemId : kReceivablesItemId, day.Urikake.Id[size_t(k)],
                   atSale ? QStringLiteral("売掛金") : QString()));
    const auto& v = day.Kingaku;
    auto box = [&](SiwakeEntry e) {
        e.gyouId = boxGyouId(e.source);
        out.push_back(e);
    };
    if (v[kHonbuInBox] > 0) box(entry(SiwakeEntry::HonbuIn, 0, 0, 2, 1, 2, 0, v[kHonbuInBox], 1));
    if (v[kHonbuOutBox] > 0) box(entry(SiwakeEntry::HonbuOut, 0, 0, 2, 0, 2, 1, v[kHonbuOutBox], 1));
    if (v[kCollectionBox] > 0)
        box(entry(SiwakeEntry::Collection, 0, 0, 0, 0, 2, 0, v[kCollectionBox], 0,
                  atSale ? kReceivablesItemId : kSalesItemId, 0, QStringLiteral("売掛金入金")));
    if (v[kCashSaleBox] > 0)
        box(entry(SiwakeEntry::CashSale, 0, 0, 0, 0, 2, 0, v[kCashSaleBox], 0, kSalesItemId, 0,
                  QStringLiteral("当日分現金売上")));
    return out;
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
    // Which of the lines: its row in its grid (a box is one of its own).
    if (k.why == NippouKeptLine::NoEntry)
        return isBox(k.line.source) ? text : text + QStringLiteral("（%1行目）").arg(placeOfCode(k.line.line) + 1);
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
    for (const NippouKeptLine::Why why : {NippouKeptLine::ChangedThere, NippouKeptLine::EnteredThere,
                                          NippouKeptLine::DeletedThere, NippouKeptLine::NoEntry}) {
        QString list;
        for (const auto& [d, k] : kept) {
            if (k.why != why) continue;
            if (why == NippouKeptLine::ChangedThere || why == NippouKeptLine::EnteredThere)
                (k.removed ? removed : standing) = true;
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
        case NippouKeptLine::NoEntry:
            told << (why == NippouKeptLine::DeletedThere
                         ? QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が削除されているため、仕訳していません。")
                         : QStringLiteral("次の日報の行は、仕入仕訳票にその伝票がないため、仕訳していません。")) +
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
