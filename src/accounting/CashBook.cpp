/*
 * Turns journal days into the rows of one account's cash book, keeps account balances in the
 * shared table of G(), and prints the finished listing. Entries pass cashBookPasses into a
 * CashBookBuilder, whose running totals give both the rows and, through cashBookMovement, the net
 * movement of a month. cashBookCarriedBalance starts from a balance saved for an earlier month and
 * adds the movements since; it loads balance files over the shared table and puts the old contents
 * back. Days must be added in date order, because each row stores the totals reached so far.
 */
#include "CashBook.h"

#include "JournalNames.h"
#include "JournalTax.h"
#include "JournalTotals.h"
#include "MonthFiles.h"
#include "OwnMonthRead.h"
#include "Paths.h"
#include "PrintFit.h"
#include "Printer.h"
#include "Runtime.h"
#include "WorkPeriod.h"

#include <QDir>
#include <QRegularExpression>
#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <set>

namespace {

// The highest entry index of a day, not a count: addDay clamps Kensu to 401, so its index stays
// within 0 to 400.
constexpr int kLastEntry = 400;
// The last slot of the balance table. A ZanCount above it means that all kZanMax slots are taken.
constexpr int kZanUpper = kZanMax - 1;

} // namespace

// All conditions that are set must hold together; a kind of 0 or an empty optional leaves that
// field unchecked. The index is used as given, so the caller must keep it inside the day's arrays.
bool cashBookPasses(const CashBookFilter& f, const SiwakeDay& d, int k)
{
    const size_t p = size_t(k);
    if (f.kind != 0 && d.Kubun[p] != f.kind) return false;
    if (f.kamokuId && d.KamokuId[p] != *f.kamokuId) return false;
    if (f.withoutUrikake && d.KamokuId[p] == 4) return false;
    if (f.withoutKaikake && d.KamokuId[p] == 5) return false;
    if (f.hojoId && d.HojoId[p] != *f.hojoId) return false;
    return true;
}

// The opening balance goes through journalShownYen, as printCashBook does with the one it prints,
// so both start from the same figure.
CashBookBuilder::CashBookBuilder(CashBookFilter filter, QString storeName, double kurikosi)
    : m_filter(std::move(filter)), m_store(std::move(storeName)), m_kurikosi(journalShownYen(kurikosi))
{
}

// Appends to rows and totals, so calls accumulate. Amounts are added in their shown form, which
// keeps the totals equal to the sum of the rows a reader sees.
void CashBookBuilder::addDay(const SiwakeDay& d, int month, int dayNo)
{
    const int n = std::clamp<int>(d.Kensu, 0, kLastEntry + 1);
    const QString date = Str(month) + QStringLiteral("/") + Str(dayNo);
    auto isAccount = [this](qint16 kind, qint32 id) {
        return kind == m_filter.accountKind && id == m_filter.accountId;
    };
    for (int k = 0; k < n; ++k) {
        if (!cashBookPasses(m_filter, d, k)) continue;
        const size_t p = size_t(k);
        const double a = journalShownYen(d.Kingaku[p]); // as the row shows it
        // Must run after the row's amount has been added to its total, since the balance column is
        // taken from GetumatuZan() at this moment.
        auto common = [&](CashBookRow& r, qint16 otherKind, qint32 otherId) {
            r[0] = date;
            r[5] = journalMoney(GetumatuZan());
            r[6] = journalCounterpartName(otherKind, otherId, false, m_store);
            r[7] = journalItemName(d.KamokuId[p]);
            r[8] = journalSubAccountName(d.HojoId[p]);
            r[9] = d.Bikou[p];
        };
        if (isAccount(d.FromKubun[p], d.FromId[p])) {
            CashBookRow r;
            SyukinKei += a;
            r[3] = journalMoney(a);
            r[4] = journalMoney(SyukinKei);
            common(r, d.ToKubun[p], d.ToId[p]);
            rows.push_back(r);
        }
        // Not an else: an entry with the account on both sides gives two rows, first the outgoing
        // one, then the incoming one, and its net effect is zero.
        if (isAccount(d.ToKubun[p], d.ToId[p])) {
            CashBookRow r;
            NyukinKei += a;
            r[1] = journalMoney(a);
            r[2] = journalMoney(NyukinKei);
            common(r, d.FromKubun[p], d.FromId[p]);
            rows.push_back(r);
        }
    }
}

// Returns the first matching slot, or -1. The count is clamped first, so a negative or too large
// ZanCount cannot lead outside the arrays.
int findZan(qint32 kind, qint32 id)
{
    const auto& g = G();
    const int n = std::clamp<int>(g.ZanCount, 0, kZanUpper + 1);
    for (int r = 0; r < n; ++r)
        if (g.ZanKind[size_t(r)] == kind && g.ZanId[size_t(r)] == id) return r;
    return -1;
}

// Updates the account's slot or appends a new one. False comes only when the account is new and
// the table is full; a known account can still be updated then.
bool setZan(qint32 kind, qint32 id, double balance)
{
    auto& g = G();
    int r = findZan(kind, id);
    if (r < 0) {
        if (g.ZanCount > kZanUpper) return false;
        r = std::max<int>(g.ZanCount, 0);
        g.ZanCount = qint16(r + 1);
        g.ZanKind[size_t(r)] = kind;
        g.ZanId[size_t(r)] = id;
    }
    g.ZanGaku[size_t(r)] = balance;
    return true;
}

CashBookFilter CashBookAccount::wholeListing() const
{
    CashBookFilter f;
    f.accountKind = kind;
    f.accountId = id;
    return f;
}

// An account of kind 4 is looked up under kind 5 by its id first, and only then under kind 4 by
// bankPos, if that is not negative. setAccountZan writes the kind 5 form, so a newly set balance
// wins over an entry of the other form.
int findAccountZan(const CashBookAccount& a)
{
    if (a.kind != 4) return findZan(a.kind, a.id);
    const int r = findZan(5, a.id);
    return r >= 0 || a.bankPos < 0 ? r : findZan(4, a.bankPos);
}

bool setAccountZan(const CashBookAccount& a, double balance)
{
    return a.kind == 4 ? setZan(5, a.id, balance) : setZan(a.kind, a.id, balance);
}

// Runs the listing's own builder with no filters and a zero opening balance, then discards the
// rows. The result is incoming minus outgoing, negative when more went out.
double cashBookMovement(int tenpoIdx, const CashBookAccount& a, int closingDay, int year, int month)
{
    CashBookBuilder b(a.wholeListing(), QString(), 0);
    auto buffer = std::make_unique<SiwakeMonth>();
    int bufY = -1, bufM = -1;
    for (const PeriodDay& d : workPeriodDays(closingDay, year, month)) {
        // A work period can touch two calendar months, so the journal is read again only when the
        // month changes.
        if (d.year != bufY || d.month != bufM) {
            readJournalMonth(tenpoIdx, d.year, d.month, *buffer);
            bufY = d.year;
            bufM = d.month;
        }
        if (d.day >= 1 && d.day <= 31) b.addDay((*buffer)[size_t(d.day)], d.month, d.day);
    }
    return b.NyukinKei - b.SyukinKei;
}

namespace {

// The months of the store's journal files and of its balance files (either
// name form), each as year * 12 + month - 1.
struct MonthFilesFound {
    std::set<int> journal, balance;
};

MonthFilesFound monthFilesIn(const QString& folder)
{
    // The optional spaces let " 2024 3u.dat" and "202403u.dat" both match. Both give 2024 * 12 + 2
    // = 24290, which the set holds once; k / 12 and k % 12 + 1 turn it back into 2024 and 3.
    static const QRegularExpression name(QStringLiteral("^ ?(\\d{4}) ?(\\d{1,2})([uv])\\.dat$"));
    MonthFilesFound found;
    const QStringList files = QDir(folder).entryList({QStringLiteral("*u.dat"), QStringLiteral("*v.dat")}, QDir::Files);
    for (const QString& f : files) {
        const auto m = name.match(f);
        if (!m.hasMatch()) continue;
        const int y = m.captured(1).toInt(), mo = m.captured(2).toInt();
        if (mo < 1 || mo > 12) continue;
        (m.captured(3) == QStringLiteral("u") ? found.journal : found.balance).insert(y * 12 + mo - 1);
    }
    return found;
}

// Holds a copy of the shared balance table; decltype keeps its array types in step with those of
// G().
struct ZanTable {
    qint16 count;
    decltype(G().ZanKind) kind;
    decltype(G().ZanId) id;
    decltype(G().ZanGaku) gaku;
};

} // namespace

// The requested month's own movement is included, but its own balance file is not consulted.
// Without a store folder the result is 0; without a saved balance the sum starts at 0 from the
// first journal.
double cashBookCarriedBalance(int tenpoIdx, const CashBookAccount& a, int closingDay, int year, int month)
{
    auto& g = G();
    const StoreFolder folder = storeFolder(tenpoIdx);
    if (!folder) return 0;
    const MonthFilesFound found = monthFilesIn(*folder);
    const int last = year * 12 + month - 1;
    // The latest earlier month whose balance file holds the account.
    auto saved = std::make_unique<ZanTable>(ZanTable{g.ZanCount, g.ZanKind, g.ZanId, g.ZanGaku});
    double balance = 0;
    std::optional<int> from; // the first month whose movement counts; none: from the first journal
    // lower_bound gives the first month not before the requested one, and the decrement comes
    // before the read, so only earlier months are tried, newest first. A file that fails to read
    // or lacks the account sends the search further back.
    for (auto it = found.balance.lower_bound(last); it != found.balance.begin();) {
        const int k = *--it;
        const bool ok =
            readMonthFile(yomiVdat, folder, QString(), k / 12, k % 12 + 1, QStringLiteral("v.dat")) == ReadStatus::Ok;
        g.YomiErr = 0;
        const int r = ok ? findAccountZan(a) : -1;
        if (r >= 0) {
            balance = journalShownYen(g.ZanGaku[size_t(r)]); // as that month's box shows it
            from = k + 1;
            break;
        }
    }
    // The reads above replaced the shared table, so it is restored whether or not a balance was
    // found.
    g.ZanCount = saved->count;
    g.ZanKind = saved->kind;
    g.ZanId = saved->id;
    g.ZanGaku = saved->gaku;
    // A month's listing reads its own journal month and the one before it.
    std::set<int> listed;
    // With a balance saved for 2024/1 (24288) and 2024/3 requested (24290), from is 24289. A
    // January journal then still brings in February, whose period may reach back into January; the
    // set keeps a month from being added twice.
    for (int j : found.journal)
        for (int k : {j, j + 1})
            if (k <= last && (!from || k >= *from)) listed.insert(k);
    for (int k : listed) balance += cashBookMovement(tenpoIdx, a, closingDay, k / 12, k % 12 + 1);
    return balance;
}

namespace {

constexpr double kRight = 3120;
constexpr double kLeft = 80;
// Room kept between a text and the rule beside it.
constexpr double kGap = 10;
// The vertical rules of a row: the frame's left edge, the rules between the
// columns 0 to 9, the frame's right edge.
constexpr double kRules[11] = {kLeft, 220, 460, 700, 940, 1180, 1420, 1900, 2140, 2380, kRight};
// The last rule of the totals line: the room after it holds the opening balance.
constexpr double kTotalsRoom = 1660;

// An amount of column c (1 to 5) ends at `edge` and stays inside its box.
void amount(Printer& p, int c, double edge, double y, const QString& t)
{
    printRightFitted(p, kRules[c] + kGap, edge, y, t);
}

void heading(Printer& p, const CashBookPrintJob& job)
{
    p.setFontSize(12);
    printAt(p, 500, 50, job.title);
    p.setFontSize(8);
    static const char* heads[10] = {"日付", "入金額", "入金額計", "出金額", "出金額計",
                                    "差し引き額", "勘定相手", "勘定科目", "補助科目", "備考"};
    static const double headX[10] = {110, 270, 510, 750, 990, 1230, 1470, 1950, 2190, 2430};
    for (int c = 0; c < 10; ++c)
        printLeftFitted(p, headX[c], kRules[c] + kGap, kRules[c + 1] - kGap, 200, QString::fromUtf8(heads[c]));
    p.Line(kLeft, 290, kRight, 290);
}

// Needs the y of the last row printed, as the rules and the box end at that row's lower line, y +
// 330. Leaves the draw width at 1 for the row lines that follow.
void frame(Printer& p, double y)
{
    p.setDrawWidth(1);
    for (int k = 0; k <= 5; ++k) p.Line(220 + 240 * k, 150, 220 + 240 * k, y + 330);
    for (double x : {1900.0, 2140.0, 2380.0}) p.Line(x, 150, x, y + 330);
    p.setDrawWidth(4);
    p.Line(kLeft, 150, kRight, y + 330, -1, LineKind::Box);
    p.setDrawWidth(1);
}

} // namespace

void printCashBook(Printer& p, const CashBookPrintJob& job)
{
    p.setFontSize(8);
    p.Scale(0, 0, 3200, 4000);
    double y = 0;
    heading(p, job);
    int k = -1;
    for (const CashBookRow& r : job.rows) {
        // A page holds 33 rows, k from 0 to 32. The full page is framed before NewPage and before
        // y changes.
        if (++k == 33) {
            frame(p, y);
            p.NewPage();
            k = 0;
            heading(p, job);
        }
        // The first row has y = 60, so its text is at 300 and its lower line at 390, just under
        // the heading line at 290. The last has y = 3260, and the totals box then ends at 3690,
        // within the 4000 scale.
        y = 100.0 * k + 60;
        // The date whole inside its box; names and the note cut at their rule.
        printLeftFitted(p, 110, kLeft + kGap, kRules[1] - kGap, y + 240, r[0]);
        // The right edges lie 20 short of the column's rule: column 1 ends at 440 before 460,
        // column 5 at 1400 before 1420.
        for (int c = 1; c <= 5; ++c) amount(p, c, 240.0 * c + 200, y + 240, r[size_t(c)]);
        const double leftX[4] = {1430, 1910, 2150, 2390};
        for (int c = 6; c <= 9; ++c) printCutAt(p, leftX[c - 6], kRules[c + 1] - kGap, y + 240, r[size_t(c)]);
        p.Line(kLeft, y + 330, kRight, y + 330);
    }
    frame(p, y);
    printLeftFitted(p, 110, kLeft + kGap, kRules[1] - kGap, y + 340, QStringLiteral("合計"));
    // The totals stand under the running total columns 2 and 4, and their difference under the
    // balance column 5.
    amount(p, 2, 680, y + 340, journalMoney(job.nyukin));
    amount(p, 4, 1160, y + 340, journalMoney(job.syukin));
    amount(p, 5, 1400, y + 340, journalMoney(job.nyukin - job.syukin));
    // The balance the rows start from, in the room of the totals box right
    // of its last rule: the difference beside it leaves it out.
    printLeftFitted(p, kTotalsRoom + kGap, kTotalsRoom + kGap, kRight - kGap, y + 340,
                    QStringLiteral("先月残高　") + journalMoney(journalShownYen(job.kurikosi)));
    p.setDrawWidth(1);
    // The seventh rule falls at 220 + 240 * 6 = 1660, which is kTotalsRoom; the opening balance is
    // placed from there.
    for (int i = 0; i <= 6; ++i) p.Line(220 + 240 * i, y + 330, 220 + 240 * i, y + 430);
    p.setDrawWidth(4);
    p.Line(kLeft, y + 330, kRight, y + 430, -1, LineKind::Box);
    p.setDrawWidth(1);
    p.EndDoc();
}
