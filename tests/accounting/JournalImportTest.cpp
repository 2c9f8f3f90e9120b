// Taking the saved sales report's day into the journal: each line once,
// the window's button, and the report buffer left as it was.
#include "JournalImport.h"
#include "JournalTestUtil.h"
#include "MonthFiles.h"
#include "NippouSiwake.h"

#include <cstring>
#include <memory>

namespace {

// A report day: payouts (supplier, amount), one deposit, a credit sale of
// 8000 to customer 21, collections 8000 and cash sales 45000.
NippouDay reportDay()
{
    NippouDay d;
    d.Siharai.Count = 3;
    const qint32 ids[] = {10, 10, -1};
    const double amounts[] = {1000, 1000, 300};
    for (size_t k = 0; k < 3; ++k) {
        d.Siharai.Id[k] = ids[k];
        d.Siharai.Kingaku[k] = amounts[k];
    }
    d.Nyukin.Count = 1;
    d.Nyukin.Id[0] = 3;
    d.Nyukin.Kingaku[0] = 5000;
    d.Urikake.Count = 1;
    d.Urikake.Id[0] = 21;
    d.Urikake.Kingaku[0] = 8000;
    d.Kingaku[38] = 8000;
    d.Kingaku[5] = 45000;
    giveGyouIds(d);
    return d;
}

std::vector<SiwakeEntry> candidates(const NippouDay& d, qint16 uriageKijun = 0)
{
    return nippouSiwake(d, SiireKinds{}, uriageKijun);
}

class JournalImport : public JournalTest {
protected:
    // Saves a report month of store A with `day` on the given day.
    void writeReport(int y, int m, int d, const NippouDay& day)
    {
        auto saved = std::make_unique<Arr<NippouDay, 31>>(G().NippouData);
        clearNippouData();
        G().NippouData[size_t(d)] = day;
        EXPECT_TRUE(hozonNippou(monthFile(storeFolder(0).value(), QString(), y, m, ".dat")));
        G().NippouData = *saved;
    }
    SiwakeDay& shown() { return G().SiwakeData[size_t(G().SelDay)]; }
};

const QString kNothingToBook = QStringLiteral("日報から仕訳する行はありませんでした。");

} // namespace

TEST(JournalImportMatching, EachLineIsTakenOnce)
{
    const NippouDay d = reportDay();
    auto day = std::make_unique<SiwakeDay>();
    // Both payouts of 1000, and the collection beside the equal credit sale.
    EXPECT_EQ(bookNippouDay(*day, candidates(d)).booked, 7);
    EXPECT_EQ(bookNippouDay(*day, candidates(d)).booked, 0);
    // A third payout line of the same amount: one more entry.
    NippouDay more = d;
    more.Siharai.Count = 4;
    more.Siharai.Id[3] = 10;
    more.Siharai.Kingaku[3] = 1000;
    giveGyouIds(more);
    EXPECT_EQ(bookNippouDay(*day, candidates(more)).booked, 1);
    EXPECT_EQ(day->Kensu, 8);
    // An entry changed in the journal is the clerk's, standing for its
    // line: not taken again.
    day->Kingaku[0] = 999;
    EXPECT_EQ(bookNippouDay(*day, candidates(more)).booked, 0);
    EXPECT_EQ(day->Kensu, 8);
}

TEST(JournalImportMatching, WhatTheSaveBookedIsNotDoubled)
{
    const NippouDay d = reportDay();
    const qint32 ids[] = {10};
    const qint16 kinds[] = {0}; // a credit supplier: both book item 5
    auto day = std::make_unique<SiwakeDay>();
    EXPECT_EQ(bookNippouDay(*day, nippouSiwake(d, SiireKinds{ids, kinds}, 0)).booked, 7);
    EXPECT_EQ(bookNippouDay(*day, nippouSiwake(d, SiireKinds{ids, kinds}, 0)).booked, 0);
    // The other sales option changes nothing booked until a line changes:
    // the credit sale corrected is booked anew in its place, on its item
    // now; the collection stays as it was booked.
    EXPECT_EQ(bookNippouDay(*day, nippouSiwake(d, SiireKinds{ids, kinds}, 1)).booked, 0);
    EXPECT_EQ(day->KamokuId[4], 2);
    NippouDay more = d;
    more.Urikake.Kingaku[0] = 9000;
    EXPECT_EQ(bookNippouDay(*day, nippouSiwake(more, SiireKinds{ids, kinds}, 1)).booked, 1);
    EXPECT_EQ(day->Kensu, 7);
    EXPECT_EQ(day->Kingaku[4], 9000);
    EXPECT_EQ(day->KamokuId[4], 4);
    EXPECT_EQ(day->KamokuId[5], 4);
}

TEST(JournalImportMatching, ANearlyFullDayTakesWhatFits)
{
    auto day = std::make_unique<SiwakeDay>();
    day->Kensu = 398;
    const NippouBooking r = bookNippouDay(*day, candidates(reportDay()));
    EXPECT_EQ(r.booked, 3);
    EXPECT_EQ(r.leftOut.size(), 4u);
    EXPECT_EQ(day->Kensu, 401);
}

TEST_F(JournalImport, TwoPressesAndAnEntryBegunInTheEntryRow)
{
    writeReport(today.year(), today.month(), today.day(), reportDay());
    auto& g = G();
    g.ZeiCount = 1;
    g.ZeiYear[0] = 1000;
    g.ZeiMonth[0] = g.ZeiDay[0] = 1;
    g.ZeiRate[0] = 10;
    MsgBoxScript script;
    auto f = open();
    // An entry begun in the entry row: an amount typed.
    f->clickCell(1, 4);
    f->Text24->setText("123");
    script.expect(QStringLiteral("日報の次の行を仕訳しました。\r日報：支払　　1,000\r日報：支払　　1,000"
                                 "\r日報：支払　その他　300\r日報：銀行へ入金　　5,000\r日報：売掛　　8,000"
                                 "\r日報：売掛金入金　8,000\r日報：現金売上　45,000"),
                  Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 8);
    EXPECT_EQ(shown().Kingaku[0], 123);
    EXPECT_EQ(shown().Kingaku[1], 1000);
    EXPECT_EQ(shown().Zei[1], 0);
    EXPECT_TRUE(f->changed());
    EXPECT_EQ(f->Grid1->Rows(), 10);
    EXPECT_EQ(f->Grid1->TextMatrix(2, 7), ""); // supplier 10 is not in the list
    EXPECT_EQ(f->Grid1->TextMatrix(4, 7), "その他");
    // The imported entries carry no tax: the rate's shows (1000 at 10 %).
    EXPECT_EQ(f->Grid1->TextMatrix(2, 5), "90");
    script.expect(kNothingToBook, Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 8);
}

TEST_F(JournalImport, ADayTheReportsSaveBookedReceivesNothing)
{
    const NippouDay report = reportDay();
    writeReport(today.year(), today.month(), today.day(), report);
    suppliers({{"酒屋", 10}}); // a credit supplier: the save booked item 5
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        bookNippouDay(m[size_t(today.day())], nippouSiwake(report, sharedSiireKinds(), 0));
    });
    MsgBoxScript told;
    auto f = open();
    EXPECT_EQ(shown().KamokuId[0], 5);
    told.expect(kNothingToBook, Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 7);
    EXPECT_FALSE(f->changed()); // nothing taken in: nothing to save
}

// The report's save booked the day; the clerk then changed the cash sale's
// note in the journal, and the report's takings were corrected and saved.
// 日報会計の吸収 leaves his entry as it is, books nothing beside it, and
// tells him which line and why, once.
TEST_F(JournalImport, AnEntryChangedInTheJournalStandsForItsLineAndIsToldOnce)
{
    NippouDay report = reportDay();
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        SiwakeDay& d = m[size_t(today.day())];
        bookNippouDay(d, nippouSiwake(report, sharedSiireKinds(), 0));
        d.Bikou[6] = "レジ締め後"; // the cash sale
    });
    report.Kingaku[5] = 50000;
    writeReport(today.year(), today.month(), today.day(), report);
    auto f = open();
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("次の日報の行は、仕入仕訳票でその伝票が手で直されているため、その伝票をそのまま残し、"
                                "日報の行のとおりには仕訳していません。\r%1　日報：現金売上　50,000（備考：当日分現金売上）"
                                "　仕訳票：現金売上　45,000（備考：レジ締め後）"
                                "\r\r日報の行のとおりにするには、仕入仕訳票でその伝票を直してください。")
                     .arg(QStringLiteral("%1年%2月%3日").arg(today.year()).arg(today.month()).arg(today.day())),
                 Msg::OK);
        f->Command1_Click();
    }
    EXPECT_EQ(shown().Kensu, 7);
    EXPECT_EQ(shown().Kingaku[6], 45000);
    EXPECT_EQ(shown().Bikou[6], "レジ締め後");
    MsgBoxScript told;
    told.expect(kNothingToBook, Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 7);
}

TEST_F(JournalImport, NoReportMonthAppendsNothingAndMarksNothing)
{
    MsgBoxScript told;
    auto f = open();
    told.expect(kNothingToBook, Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 0);
    EXPECT_FALSE(f->changed());
    EXPECT_EQ(f->Grid1->Rows(), 2);
}

TEST_F(JournalImport, TheReportBufferKeepsTheUnsavedMonthOfTheSalesReport)
{
    // Another month's report on disk; the buffer holds a sales report's
    // unsaved month.
    const QDate other = today.addMonths(-1);
    writeReport(other.year(), other.month(), 5, reportDay());
    auto& g = G();
    g.NippouData[5].Kingaku[5] = 111;
    g.NippouData[7].Siharai.Count = 1;
    g.NippouJikyu = 1500;
    g.NippouKoteihi = 99;
    g.YomiYear = 2001;
    g.YomiMonth = 2;
    const auto before = std::make_unique<Arr<NippouDay, 31>>(g.NippouData);
    auto day = std::make_unique<SiwakeDay>();
    const auto r = importSalesReportDay(0, other.year(), other.month(), 5, *day);
    EXPECT_EQ(r.booked, 7);
    EXPECT_EQ(g.NippouData[5].Kingaku[5], 111);
    EXPECT_EQ(g.NippouData[5].Siharai.Count, 0);
    EXPECT_EQ(g.NippouData[7].Siharai.Count, 1);
    EXPECT_TRUE(std::memcmp(&g.NippouData[3].Kingaku, &(*before)[3].Kingaku, sizeof(before->at(3).Kingaku)) == 0);
    EXPECT_EQ(g.NippouJikyu, 1500);
    EXPECT_EQ(g.NippouKoteihi, 99);
    EXPECT_EQ(g.YomiYear, 2001);
    EXPECT_EQ(g.YomiMonth, 2);
}

TEST_F(JournalImport, PassingTheLimitAppendsWhatFitsAndSaysHowManyWereLeft)
{
    writeReport(today.year(), today.month(), today.day(), reportDay());
    writeMonth(0, today.year(), today.month(), [&](auto& m) {
        for (int i = 0; i < 398; ++i) entry(m[size_t(today.day())], 1);
    });
    MsgBoxScript script;
    auto f = open();
    script.expect(QStringLiteral("日報の次の行を仕訳しました。\r日報：支払　　1,000\r日報：支払　　1,000"
                                 "\r日報：支払　その他　300\r\r"
                                 "1日に入力できる伝票は401件までのため、日報の4件は取り込めませんでした。"),
                  Msg::OK);
    f->Command1_Click();
    EXPECT_EQ(shown().Kensu, 401);
    EXPECT_EQ(f->Grid1->Rows(), 403);
}
