// The journal entries of a sales-report day: every row kind, both
// sales-recognition options, supplier kinds, zero and negative amounts,
// positions, and booking a day again as its report changes.
#include "MonthFiles.h"
#include "NippouSiwake.h"
#include "QtPrinters.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace {

const qint32 kIds[] = {10, 20, 10};
const qint16 kKinds[] = {0, 1, 1}; // 10 credit (first entry wins), 20 cash
const SiireKinds kSiire{kIds, kKinds};

struct Row {
    SiwakeEntry::Source source;
    int kubun, fromK, fromId, toK, toId;
    double amount;
    int hikazei, kamoku, hojo;
    const char* bikou;
};

void expectRows(const std::vector<SiwakeEntry>& got, const std::vector<Row>& want)
{
    ASSERT_EQ(got.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        const SiwakeEntry& e = got[i];
        const Row& w = want[i];
        EXPECT_EQ(e.source, w.source);
        EXPECT_EQ(e.Kubun, w.kubun);
        EXPECT_EQ(e.FromKubun, w.fromK);
        EXPECT_EQ(e.FromId, w.fromId);
        EXPECT_EQ(e.ToKubun, w.toK);
        EXPECT_EQ(e.ToId, w.toId);
        EXPECT_EQ(e.Kingaku, w.amount);
        EXPECT_EQ(e.Hikazei, w.hikazei);
        EXPECT_EQ(e.KamokuId, w.kamoku);
        EXPECT_EQ(e.HojoId, w.hojo);
        EXPECT_EQ(e.Bikou, QString::fromUtf8(w.bikou));
    }
}

NippouDay fullDay()
{
    NippouDay d;
    auto& s = d.Siharai;
    s.Count = 5;
    const qint32 ids[] = {10, 20, 77, -1, 10};
    const double amounts[] = {1000, 0, -50, 300, 1000};
    for (size_t k = 0; k < 5; ++k) {
        s.Id[k] = ids[k];
        s.Kingaku[k] = amounts[k];
    }
    s.Hikazei[3] = 1;
    d.Nyukin.Count = 1;
    d.Nyukin.Id[0] = 3;
    d.Nyukin.Kingaku[0] = 5000;
    d.Hikidasi.Count = 1;
    d.Hikidasi.Id[0] = 4;
    d.Hikidasi.Kingaku[0] = 0;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 21;
    d.Urikake.Kingaku[0] = 8000;
    d.Kingaku[36] = 10000;
    d.Kingaku[29] = 20000;
    d.Kingaku[38] = 8000;
    d.Kingaku[5] = 45000;
    giveGyouIds(d);
    return d;
}

using S = SiwakeEntry;

} // namespace

TEST(NippouSiwake, EveryRowKindWithBothSalesOptions)
{
    const NippouDay d = fullDay();
    const auto at0 = nippouSiwake(d, kSiire, 0);
    expectRows(at0,
               {
                   {S::Payout, 1, 2, 0, 1, 10, 1000, 0, 5, 0, ""},  // credit supplier
                   {S::Payout, 1, 2, 0, 1, 20, 0, 0, 0, 0, ""},     // cash supplier, amount 0
                   {S::Payout, 1, 2, 0, 1, 77, -50, 0, 0, 0, ""},   // not in the list, negative
                   {S::Payout, 1, 2, 0, 1, -1, 300, 1, 0, 0, ""},   // その他, tax-exempt
                   {S::Payout, 1, 2, 0, 1, 10, 1000, 0, 5, 0, ""},  // the same again: a second entry
                   {S::Deposit, 4, 2, 0, 4, 3, 5000, 1, 0, 0, ""},
                   {S::Withdrawal, 3, 4, 4, 2, 0, 0, 1, 0, 0, ""},
                   {S::CreditSale, 2, 0, 0, 2, 0, 8000, 0, 2, 21, "売掛金"},
                   {S::HonbuIn, 0, 2, 1, 2, 0, 10000, 1, 0, 0, ""},
                   {S::HonbuOut, 0, 2, 0, 2, 1, 20000, 1, 0, 0, ""},
                   {S::Collection, 0, 0, 0, 2, 0, 8000, 0, 4, 0, "売掛金入金"},
                   {S::CashSale, 0, 0, 0, 2, 0, 45000, 0, 2, 0, "当日分現金売上"},
               });
    // Each entry names its line: the kind and the line's place in its list,
    // and the line's identity (a box's own).
    const qint16 lines[] = {100, 101, 102, 103, 104, 200, 300, 400, 500, 600, 700, 800};
    const qint32 ids[] = {1, 2, 3, 4, 5, 6, 7, 8, -1, -2, -3, -4};
    for (size_t i = 0; i < 12; ++i) {
        EXPECT_EQ(at0[i].line, lines[i]) << i;
        EXPECT_EQ(at0[i].gyouId, ids[i]) << i;
    }
    const auto at1 = nippouSiwake(d, kSiire, 1);
    ASSERT_EQ(at1.size(), 12u);
    EXPECT_EQ(at1[0].KamokuId, 5);
    EXPECT_EQ(at1[7].KamokuId, 4);
    EXPECT_EQ(at1[7].Bikou, "");
    EXPECT_EQ(at1[10].KamokuId, 2);
    EXPECT_EQ(at1[10].Bikou, "売掛金入金");
}

TEST(NippouSiwake, BoxesOfZeroOrBelowAddNothingAndPositionsFollowTheLists)
{
    NippouDay d;
    d.Siharai.Count = 2;
    d.Siharai.Id[0] = 20;
    d.Siharai.Id[1] = 20;
    d.Hikidasi.Count = 1;
    d.Urikake.Count = 1;
    d.Kingaku[36] = 1;
    d.Kingaku[29] = -5;
    d.Kingaku[38] = 0;
    d.Kingaku[5] = 0.5;
    giveGyouIds(d);
    auto day = std::make_unique<SiwakeDay>();
    EXPECT_EQ(bookNippouDay(*day, nippouSiwake(d, kSiire, 0)).booked, 6);
    EXPECT_EQ(day->Kensu, 6);
    const qint16 kinds[] = {1, 1, 3, 2, 0, 0};
    for (size_t p = 0; p < 6; ++p) EXPECT_EQ(day->Kubun[p], kinds[p]) << p;
    EXPECT_EQ(day->FromId[4], 1);     // head office in
    EXPECT_EQ(day->Bikou[5], "当日分現金売上");
    EXPECT_EQ(day->Zei[5], 0);
    // Booked again as they stand: nothing changes.
    const NippouBooking again = bookNippouDay(*day, nippouSiwake(d, kSiire, 0));
    EXPECT_EQ(again.booked + again.removed, 0);
    EXPECT_EQ(day->Kensu, 6);
    // No lines, boxes at 0: nothing.
    EXPECT_TRUE(nippouSiwake(NippouDay{}, kSiire, 0).empty());
}

namespace {

// A journal day the clerk types into and the report books into.
struct Journal {
    std::unique_ptr<SiwakeDay> day = std::make_unique<SiwakeDay>();

    // An entry typed by the clerk: a payment to supplier `to` of `amount`.
    int type(qint32 to, double amount, const QString& note = {})
    {
        SiwakeDay& d = *day;
        const size_t p = size_t(d.Kensu++);
        d.Kubun[p] = 1;
        d.FromKubun[p] = 2;
        d.ToKubun[p] = 1;
        d.ToId[p] = to;
        d.Kingaku[p] = amount;
        d.Bikou[p] = note;
        return int(p);
    }
    NippouBooking book(const NippouDay& report, const NippouDay* before = nullptr)
    {
        return bookNippouDay(*day, nippouSiwake(report, kSiire, 0),
                             before ? NippouBefore{NippouBefore::Saved, nippouSiwake(*before, kSiire, 0)}
                                    : NippouBefore{});
    }
    // The entries as they are booked, in their order.
    QStringList forms() const
    {
        QStringList f;
        for (int p = 0; p < day->Kensu; ++p) {
            SiwakeEntry e;
            e.Kubun = day->Kubun[size_t(p)];
            e.FromKubun = day->FromKubun[size_t(p)];
            e.FromId = day->FromId[size_t(p)];
            e.ToKubun = day->ToKubun[size_t(p)];
            e.ToId = day->ToId[size_t(p)];
            e.Kingaku = day->Kingaku[size_t(p)];
            e.Hikazei = day->Hikazei[size_t(p)];
            e.KamokuId = day->KamokuId[size_t(p)];
            e.HojoId = day->HojoId[size_t(p)];
            e.Bikou = day->Bikou[size_t(p)];
            f << bookedForm(e);
        }
        return f;
    }
};

QStringList formsOf(const NippouDay& report)
{
    QStringList f;
    for (const SiwakeEntry& e : nippouSiwake(report, kSiire, 0)) f << bookedForm(e);
    return f;
}

// A payout line: supplier, amount and the line's identity (0: its place + 1).
struct Pay {
    qint32 to;
    double amount;
    qint32 id = 0;
};

// A report day: payouts and cash sales; the day has given identities up to
// 9 (a line deleted keeps its identity from being given again).
NippouDay report(std::vector<Pay> payouts, double cashSales)
{
    NippouDay d;
    d.Siharai.Count = qint16(payouts.size());
    for (size_t k = 0; k < payouts.size(); ++k) {
        d.Siharai.Id[k] = payouts[k].to;
        d.Siharai.Kingaku[k] = payouts[k].amount;
        d.Siharai.GyouId[k] = payouts[k].id != 0 ? payouts[k].id : qint32(k + 1);
    }
    d.SaidaiGyouId = 9;
    d.Kingaku[5] = cashSales;
    return d;
}

} // namespace

// A day booked, then its report corrected and booked again: the day holds
// the clerk's entry as he typed it and the report's lines as they now
// stand, each once; an entry whose line still stands keeps its place (and
// the tax the journal stored); booking once more changes nothing.
TEST(NippouSiwake, ACorrectionReplacesWhatTheReportBooked)
{
    const NippouDay first = report({{10, 3000}, {20, 5000}, {-1, 800}}, 120000);
    const struct {
        const char* name;
        NippouDay corrected;
    } cases[] = {
        {"the takings", report({{10, 3000}, {20, 5000}, {-1, 800}}, 130000)},
        {"a payout's amount", report({{10, 3000}, {20, 5500}, {-1, 800}}, 120000)},
        {"a payout deleted", report({{10, 3000, 1}, {-1, 800, 3}}, 120000)},
        {"a payout added", report({{10, 3000}, {20, 5000}, {-1, 800}, {20, 100}}, 120000)},
        {"every line gone", report({}, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Journal j;
        j.type(10, 4000, "手入力");
        EXPECT_EQ(j.book(first).booked, 4);
        j.day->Zei[1] = 273; // the tax the journal stored for the first payout
        const QString typed = j.forms().front();
        const NippouBooking r = j.book(c.corrected, &first);
        EXPECT_TRUE(r.kept.empty());
        EXPECT_TRUE(r.leftOut.empty());
        QStringList want = QStringList{typed} + formsOf(c.corrected);
        QStringList got = j.forms();
        EXPECT_EQ(got.front(), typed);
        want.sort();
        got.sort();
        EXPECT_EQ(got, want);
        if (c.corrected.Siharai.Count > 0) {
            EXPECT_EQ(j.day->Kingaku[1], 3000);
            EXPECT_EQ(j.day->Zei[1], 273);
        }
        const QStringList settled = j.forms();
        const NippouBooking again = j.book(c.corrected, &first);
        EXPECT_EQ(again.booked + again.removed, 0);
        EXPECT_EQ(j.forms(), settled);
    }
}

// An entry the report booked and the clerk then changed in the journal is
// his: it stays as he left it, its line is not booked again, and the clerk
// hears of it once, when the line changes in the report or leaves it.
TEST(NippouSiwake, AnEntryChangedInTheJournalIsTheClerks)
{
    const NippouDay first = report({{10, 3000}, {20, 5000}, {-1, 800}}, 120000);
    Journal j;
    j.book(first);
    j.day->Bikou[3] = "レジ締め後"; // the cash sale's note
    j.day->Kingaku[1] = 5200;      // the second payout's amount
    const QStringList changed = j.forms();

    // Unchanged lines: nothing to book, nothing to tell.
    NippouBooking r = j.book(first);
    EXPECT_EQ(r.booked + r.removed, 0);
    EXPECT_TRUE(r.kept.empty());

    // The takings corrected, the second payout deleted: both entries stay.
    const NippouDay corrected = report({{10, 3000, 1}, {-1, 800, 3}}, 130000);
    r = j.book(corrected, &first);
    EXPECT_EQ(j.forms(), changed);
    ASSERT_EQ(r.kept.size(), 2u);
    EXPECT_EQ(r.kept[0].line.source, S::Payout);
    EXPECT_EQ(r.kept[0].line.Kingaku, 5000);
    EXPECT_EQ(r.kept[0].entry.Kingaku, 5200);
    EXPECT_EQ(r.kept[0].why, NippouKeptLine::ChangedThere);
    EXPECT_TRUE(r.kept[0].removed);
    EXPECT_EQ(r.kept[1].line.source, S::CashSale);
    EXPECT_EQ(r.kept[1].line.Kingaku, 130000);
    EXPECT_EQ(r.kept[1].entry.Bikou, "レジ締め後");
    EXPECT_FALSE(r.kept[1].removed);
    // Told once.
    r = j.book(corrected, &first);
    EXPECT_TRUE(r.kept.empty());
    EXPECT_EQ(j.forms(), changed);

    // An entry changed back to the line as the report now books it is the
    // report's again: the next correction replaces it.
    j.day->Bikou[3] = "当日分現金売上";
    j.day->Kingaku[3] = 130000;
    r = j.book(report({{10, 3000, 1}, {-1, 800, 3}}, 140000));
    EXPECT_TRUE(r.kept.empty());
    EXPECT_EQ(j.day->Kingaku[3], 140000);
}

// A payout deleted before one whose entry the clerk changed: the changed
// entry still stands for its line (now one place up), nothing is doubled.
TEST(NippouSiwake, ALineMovingUpKeepsTheClerksEntryForIt)
{
    const NippouDay first = report({{10, 3000}, {20, 5000}}, 0);
    Journal j;
    j.book(first);
    j.day->Bikou[1] = "花"; // the payout of 5000, changed in the journal
    const NippouBooking r = j.book(report({{20, 5000, 2}}, 0), &first);
    EXPECT_TRUE(r.kept.empty());
    ASSERT_EQ(j.day->Kensu, 1);
    EXPECT_EQ(j.day->Kingaku[0], 5000);
    EXPECT_EQ(j.day->Bikou[0], "花");
}

// Entries of a journal written before the entries knew their line: an
// entry booked as the report last saved a line, in any form an earlier
// program booked it (the import's payout without its account item too), is
// its booking (booked anew as the line now stands); one holding a line's
// movement otherwise (a box's amount changed by hand) is the clerk's,
// standing for that line, and he hears of it; any other is the clerk's and
// stays.
TEST(NippouSiwake, OlderEntriesAreTakenForWhatTheyHold)
{
    const NippouDay saved = report({{10, 3000}, {20, 5000}}, 120000);
    auto older = [&] {
        Journal j;
        j.book(saved);
        for (int p = 0; p < j.day->Kensu; ++p) {
            j.day->NippouGyou[size_t(p)] = 0;
            j.day->NippouGyouId[size_t(p)] = 0;
            j.day->NippouNaiyou[size_t(p)].clear();
        }
        j.day->Kiroku = kKirokuOlder; // nor what it booked: a file that kept no record
        j.day->KirokuKensu = 0;
        j.day->GyouIdKiroku = kGyouIdNone;
        j.day->KamokuId[0] = 0; // the first payout as the import made it
        j.type(20, 900);        // a purchase typed by hand
        return j;
    };
    {
        SCOPED_TRACE("the report as saved");
        Journal j = older();
        const QStringList before = j.forms();
        const NippouBooking r = j.book(saved, &saved);
        EXPECT_EQ(r.booked + r.removed, 0);
        EXPECT_EQ(j.forms(), before);
    }
    {
        SCOPED_TRACE("the takings and the second payout corrected");
        Journal j = older();
        const NippouBooking r = j.book(report({{10, 3000}, {20, 5500}}, 130000), &saved);
        EXPECT_EQ(r.booked, 2);
        EXPECT_EQ(r.removed, 0);
        ASSERT_EQ(j.day->Kensu, 4);
        EXPECT_EQ(j.day->Kingaku[1], 5500);
        EXPECT_EQ(j.day->Kingaku[2], 130000);
        EXPECT_EQ(j.day->Kingaku[3], 900);
    }
    {
        SCOPED_TRACE("the import's payout corrected");
        Journal j = older();
        const NippouBooking r = j.book(report({{10, 3300}, {20, 5000}}, 120000), &saved);
        EXPECT_TRUE(r.kept.empty());
        EXPECT_EQ(r.booked, 1);
        EXPECT_EQ(j.day->Kensu, 4);
        EXPECT_EQ(j.day->Kingaku[0], 3300);
    }
    {
        SCOPED_TRACE("nothing known of the report before (the import)");
        Journal j = older();
        const QStringList before = j.forms();
        const NippouBooking r = j.book(report({{10, 3000}, {20, 5000}}, 130000));
        // The import's payout is its line's; the takings as booked before
        // the clerk's own: they stand for their line, nothing is doubled.
        EXPECT_EQ(j.forms(), before);
        ASSERT_EQ(r.kept.size(), 1u);
        EXPECT_EQ(r.kept[0].line.Kingaku, 130000);
        EXPECT_EQ(r.kept[0].entry.Kingaku, 120000);
        EXPECT_EQ(r.kept[0].why, NippouKeptLine::EnteredThere);
        EXPECT_EQ(j.book(report({{10, 3000}, {20, 5000}}, 130000)).kept.size(), 0u);
    }
}

TEST(NippouSiwake, AFullDayTakesWhatFitsAndTellsTheRest)
{
    Journal j;
    for (int i = 0; i < 399; ++i) j.type(20, i + 1);
    const NippouBooking r = j.book(report({{10, 3000}, {20, 5000}}, 120000));
    EXPECT_EQ(r.booked, 2);
    ASSERT_EQ(r.leftOut.size(), 1u);
    EXPECT_EQ(r.leftOut[0].source, S::CashSale);
    EXPECT_EQ(j.day->Kensu, 401);
}

TEST(NippouSiwake, AFullDayTakesNoMore)
{
    SiwakeDay day;
    day.Kensu = 400;
    SiwakeEntry e;
    EXPECT_TRUE(appendSiwake(day, e));
    EXPECT_EQ(day.Kensu, 401);
    EXPECT_FALSE(appendSiwake(day, e));
    EXPECT_EQ(day.Kensu, 401);
}

// The boxes whose figures the sales report books into the journal take the
// journal's yen when typed, as its lines do; no other box does.
TEST(NippouSiwake, TheBoxesBookedTakeTheJournalsYen)
{
    for (int box = 0; box < 39; ++box) {
        auto day = std::make_unique<NippouDay>();
        day->Kingaku[size_t(box)] = 1000;
        const bool booked = !nippouSiwake(*day, {}, 0).empty();
        EXPECT_EQ(&nippouBoxField(box) == &kJournalYenField, booked) << box;
    }
}
