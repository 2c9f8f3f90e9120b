#include "NippouSiwake.h"

#include "JournalNames.h"
#include "MonthFiles.h"
#include "Months.h"
#include "Runtime.h"

#include <algorithm>
#include <charconv>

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
        if (siire.id[i] == id) return siire.kubun[i] == 0 ? 5 : 0;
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

// Which of a day's entries stand for which of the report's lines, found in
// the order bookNippouDay (NippouSiwake.h) tells.
class LineMatch {
public:
    static constexpr int kNone = -1; // an entry of the clerk's own
    static constexpr int kGone = -2; // the report's, of a line no longer in the report

    LineMatch(SiwakeDay& day, const std::vector<SiwakeEntry>& lines)
        : m_day(day), m_lines(lines), m_count(std::clamp(int(day.Kensu), 0, kMaxEntries)),
          m_standsFor(size_t(m_count), kNone), m_report(size_t(m_count), false), m_entryOf(lines.size(), -1)
    {
        for (const SiwakeEntry& l : lines) m_form.push_back(bookedForm(l));
        for (int p = 0; p < m_count; ++p) m_entryForm.push_back(entryForm(day, p));
    }

    void reportsEntries()
    {
        const SiwakeDay& d = m_day;
        std::vector<qint16> seen;
        for (int p = 0; p < m_count; ++p) {
            const qint16 code = d.NippouGyou[size_t(p)];
            const bool booked = lineCodeValid(code) && !d.NippouNaiyou[size_t(p)].isEmpty();
            // A line has one entry: a second with its code is the clerk's.
            if (!booked || std::find(seen.begin(), seen.end(), code) != seen.end()) {
                if (code != 0 || !d.NippouNaiyou[size_t(p)].isEmpty()) unmark(p);
                continue;
            }
            seen.push_back(code);
            m_report[size_t(p)] = true;
        }
        // By what they were booked as, the line of their place first; then
        // by their place (a line corrected since).
        forReportsUnpaired([&](int p) {
            const int i = lineAt(d.NippouGyou[size_t(p)]);
            if (i >= 0 && lineFree(i) && d.NippouNaiyou[size_t(p)] == m_form[size_t(i)]) pair(p, i);
        });
        forReportsUnpaired([&](int p) {
            for (size_t i = 0; i < m_lines.size(); ++i)
                if (lineFree(int(i)) && d.NippouNaiyou[size_t(p)] == m_form[i]) return pair(p, int(i));
        });
        forReportsUnpaired([&](int p) {
            const int i = lineAt(d.NippouGyou[size_t(p)]);
            if (i >= 0 && lineFree(i)) pair(p, i);
        });
        forReportsUnpaired([&](int p) { m_standsFor[size_t(p)] = kGone; });
    }

    void clerksEntries(const std::vector<SiwakeEntry>& before)
    {
        const SiwakeDay& d = m_day;
        // Booked exactly as a line is now.
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (lineFree(int(i)))
                if (const int p = clerks([&](int q) { return m_entryForm[size_t(q)] == m_form[i]; }); p >= 0)
                    adopt(p, m_lines[i], int(i));
        // Booked exactly as a line stood before, which does not stand so now.
        for (const SiwakeEntry& b : before) {
            const int i = lineAt(b.line);
            const QString form = bookedForm(b);
            if (i >= 0 && !lineFree(i) && m_form[size_t(i)] == form) continue; // the same line, booked
            if (const int p = clerks([&](int q) { return m_entryForm[size_t(q)] == form; }); p >= 0)
                adopt(p, b, i >= 0 && lineFree(i) ? i : kGone);
        }
        // Holding a line's movement, now or as it stood before: the clerk's
        // entry for that line.
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (lineFree(int(i)))
                if (const int p = clerks([&](int q) { return siwakeMatches(d, q, m_lines[i]); }); p >= 0)
                    adopt(p, m_lines[i], int(i));
        for (const SiwakeEntry& b : before)
            if (const int i = lineAt(b.line); i >= 0 && lineFree(i))
                if (const int p = clerks([&](int q) { return siwakeMatches(d, q, b); }); p >= 0) adopt(p, b, i);
    }

    // The report's entries as the lines now stand; the entries to take out.
    std::vector<int> settle(NippouBooking& r)
    {
        const SiwakeDay& d = m_day;
        std::vector<int> out;
        for (int p = 0; p < m_count; ++p) {
            if (!m_report[size_t(p)]) continue;
            const bool asBooked = bookedAsItStands(d, p);
            const int i = m_standsFor[size_t(p)];
            if (i == kGone) {
                if (asBooked) {
                    out.push_back(p);
                } else {
                    r.kept.push_back({entryAsLine(d, p), true});
                    unmark(p); // the clerk's own from now on
                }
                continue;
            }
            const SiwakeEntry& line = m_lines[size_t(i)];
            if (d.NippouNaiyou[size_t(p)] == m_form[size_t(i)]) {
                m_day.NippouGyou[size_t(p)] = line.line;
            } else if (asBooked) {
                putEntry(m_day, p, line);
                ++r.booked;
            } else {
                r.kept.push_back({line, false});
                m_day.NippouGyou[size_t(p)] = line.line;
                m_day.NippouNaiyou[size_t(p)] = m_form[size_t(i)];
            }
        }
        return out;
    }

    bool lineFree(int i) const { return m_entryOf[size_t(i)] < 0; }

private:
    int lineAt(qint16 code) const
    {
        for (size_t i = 0; i < m_lines.size(); ++i)
            if (m_lines[i].line == code) return int(i);
        return -1;
    }
    void pair(int p, int i)
    {
        m_standsFor[size_t(p)] = i;
        if (i >= 0) m_entryOf[size_t(i)] = p;
    }
    template <class F>
    void forReportsUnpaired(F&& f)
    {
        for (int p = 0; p < m_count; ++p)
            if (m_report[size_t(p)] && m_standsFor[size_t(p)] == kNone) f(p);
    }
    // The first entry of the clerk's own that fits.
    template <class F>
    int clerks(F&& fits) const
    {
        for (int p = 0; p < m_count; ++p)
            if (!m_report[size_t(p)] && fits(p)) return p;
        return -1;
    }
    // The clerk's entry p taken as the booking of line e, standing for line i.
    void adopt(int p, const SiwakeEntry& e, int i)
    {
        m_day.NippouGyou[size_t(p)] = e.line;
        m_day.NippouNaiyou[size_t(p)] = bookedForm(e);
        m_report[size_t(p)] = true;
        pair(p, i);
    }
    void unmark(int p)
    {
        m_day.NippouGyou[size_t(p)] = 0;
        m_day.NippouNaiyou[size_t(p)].clear();
    }

    SiwakeDay& m_day;
    const std::vector<SiwakeEntry>& m_lines;
    const int m_count;
    std::vector<QString> m_form;      // each line as booked
    std::vector<QString> m_entryForm; // each entry as it stands
    std::vector<int> m_standsFor;
    std::vector<bool> m_report;
    std::vector<int> m_entryOf;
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
                            atSale ? 2 : 4, day.Urikake.Id[size_t(k)], atSale ? QStringLiteral("売掛金") : QString()));
    const auto& v = day.Kingaku;
    if (v[36] > 0) out.push_back(entry(SiwakeEntry::HonbuIn, 0, 0, 2, 1, 2, 0, v[36], 1));
    if (v[29] > 0) out.push_back(entry(SiwakeEntry::HonbuOut, 0, 0, 2, 0, 2, 1, v[29], 1));
    if (v[38] > 0)
        out.push_back(entry(SiwakeEntry::Collection, 0, 0, 0, 0, 2, 0, v[38], 0, atSale ? 4 : 2, 0,
                            QStringLiteral("売掛金入金")));
    if (v[5] > 0)
        out.push_back(
            entry(SiwakeEntry::CashSale, 0, 0, 0, 0, 2, 0, v[5], 0, 2, 0, QStringLiteral("当日分現金売上")));
    return out;
}

QString bookedForm(const SiwakeEntry& e)
{
    return formOf(e.Kubun, e.FromKubun, e.FromId, e.ToKubun, e.ToId, e.Kingaku, e.Hikazei, e.KamokuId, e.HojoId,
                  e.Bikou);
}

bool bookedAsItStands(const SiwakeDay& day, int pos)
{
    if (pos < 0 || pos >= kMaxEntries) return false;
    const QString& booked = day.NippouNaiyou[size_t(pos)];
    return lineCodeValid(day.NippouGyou[size_t(pos)]) && !booked.isEmpty() && booked == entryForm(day, pos);
}

bool appendSiwake(SiwakeDay& day, const SiwakeEntry& e)
{
    const int k = std::max(0, int(day.Kensu));
    if (k >= kMaxEntries) return false;
    putEntry(day, k, e);
    day.Kensu = qint16(k + 1);
    return true;
}

bool siwakeMatches(const SiwakeDay& day, int pos, const SiwakeEntry& c)
{
    if (pos < 0 || pos >= kMaxEntries) return false;
    const size_t p = size_t(pos);
    if (day.FromKubun[p] != c.FromKubun || day.FromId[p] != c.FromId || day.ToKubun[p] != c.ToKubun ||
        day.ToId[p] != c.ToId || day.Kingaku[p] != c.Kingaku)
        return false;
    switch (c.source) {
    case SiwakeEntry::CreditSale: return day.KamokuId[p] == c.KamokuId && day.HojoId[p] == c.HojoId;
    // Collections and cash sales share their counterparts with the credit
    // sales: the account item tells them apart.
    case SiwakeEntry::Collection:
    case SiwakeEntry::CashSale: return day.KamokuId[p] == c.KamokuId;
    default: return true;
    }
}

NippouBooking bookNippouDay(SiwakeDay& day, const std::vector<SiwakeEntry>& lines,
                            const std::vector<SiwakeEntry>& before)
{
    NippouBooking r;
    LineMatch match(day, lines);
    match.reportsEntries();
    match.clerksEntries(before);
    const std::vector<int> out = match.settle(r);
    int count = std::clamp(int(day.Kensu), 0, kMaxEntries);
    for (auto p = out.rbegin(); p != out.rend(); ++p) removeSiwakeEntry(day, *p, count--);
    day.Kensu = qint16(count);
    r.removed = int(out.size());
    for (size_t i = 0; i < lines.size(); ++i) {
        if (!match.lineFree(int(i))) continue;
        if (appendSiwake(day, lines[i])) ++r.booked;
        else r.leftOut.push_back(lines[i]);
    }
    return r;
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

QString keptLinesNote(int y, int m, const std::vector<std::pair<int, NippouKeptLine>>& kept)
{
    if (kept.empty()) return QString();
    QString list;
    for (const auto& [d, k] : kept)
        list += QStringLiteral("\r") + plainDateCaption(y, m, d) + QStringLiteral("　") + nippouLineCaption(k.line) +
                (k.removed ? QStringLiteral("（日報から削除）") : QString());
    return QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が手で直されているため、仕訳を作り直していません。"
                          "手で直された伝票はそのまま残っていますので、仕入仕訳票で確かめてください。") +
           list;
}
