// Each report line is known to the books by its identity, worked by keys as
// a clerk works, the journal read back from its file after each save: a
// line corrected and an equal line added in one save, an equal line moved,
// a day that waits with equal lines, and the journals and report months
// written before the lines had identities (the earlier program's, and this
// program's earlier ones), paired with the lines once; a report month whose
// identities are cut is told and books nothing.
#include "NippouSiwake.h"
#include "ReportAndJournalFixture.h"
#include "frmNippou.h"

namespace {

using Entries = std::vector<ReportAndJournal::Entry>;

Entries payouts(qint32 to, std::initializer_list<double> amounts)
{
    Entries e;
    for (double a : amounts) e.push_back({to, a, {}});
    return e;
}
Entries hanaya(std::initializer_list<double> amounts) { return payouts(20, amounts); }
Entries sakaya(std::initializer_list<double> amounts) { return payouts(10, amounts); }
Entries operator+(Entries a, const Entries& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

} // namespace

class LineIdentity : public ReportAndJournal {
protected:
    void startAgain()
    {
        QFile::remove(month(0, 2024, 4));
        QFile::remove(journal());
    }
    // The entry on the journal's row `row` deleted there, saved.
    void deleteThere(int row)
    {
        inTheJournal([row](frmSiire& j) {
            deleteInJournal(j, row);
            closeJournalSaving(j);
        });
    }
    // Row `row` moved: deleted, and typed again on the entry row it leaves.
    static void movePayout(frmNippou2& f, int row, int entryRow)
    {
        deletePayout(f, row);
        typePayout(f, entryRow, QStringLiteral("花屋"), "1000");
    }
    // Payouts to 花屋 of 1,000 on rows 1..n, saved: n entries.
    void bookEqualLines(int n)
    {
        inTheReport([n](frmNippou2& f) {
            for (int row = 1; row <= n; ++row) typePayout(f, row, QStringLiteral("花屋"), "1000");
        });
        ASSERT_EQ(journalDay(), Entries(size_t(n), {20, 1000, {}}));
    }
    // The report month as the earlier program wrote it: its file ends where
    // the journal's waiting days (T14) and the lines' identities (T15)
    // begin. Day 10 alone holds lines; every other day is empty.
    void olderReportMonth(const std::function<void(NippouDay&)>& day10)
    {
        writeMonth(0, 2024, 4, [&](auto& m) { day10(m[10]); });
        // T14, then T15: 2 values on each day without lines, and on day 10,
        // whose lines were written without identities, a count of 0.
        const qsizetype cut = 31 + 30 * 2 + 1;
        const QList<QByteArray> all = readBytes(month(0, 2024, 4)).split('\n');
        writeBytes(month(0, 2024, 4), all.mid(0, all.size() - 1 - cut).join('\n') + '\n');
        ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
        const NippouDay& d = G().NippouData[10];
        ASSERT_EQ(d.SaidaiGyouId, d.Siharai.Count); // given as it was read
        ASSERT_TRUE(drive.damagedNotices.isEmpty());
    }
};

// Two payouts to 花屋 of 1,000 booked; the first's entry deleted, changed
// to 1,100 or met by the clerk's own 1,000 in the journal; the first line
// corrected to 2,007 and an equal line added in one save. The clerk's act
// stays with the first line, the new line is a line of its own; every row
// then corrected to its own figure shows which entry is whose.
TEST_F(LineIdentity, ALineCorrectedAndAnEqualLineAddedInOneSave)
{
    const struct {
        const char* edit;
        std::function<void(frmSiire&)> inJournal;
        QString toldAtAct;
        Entries afterAct;
        QString toldAtLast;
        Entries afterLast;
    } cases[] = {
        {"his deletion", [](frmSiire& j) { deleteInJournal(j, 1); }, deletedLine(QStringLiteral("支払　花屋　2,007")),
         hanaya({1000, 1000}), deletedLine(QStringLiteral("支払　花屋　3,001")), hanaya({3002, 3003})},
        {"his change", [](frmSiire& j) { correctInJournal(j, 1, "1100"); },
         kChangedThere + item(QStringLiteral("支払　花屋　2,007"), QStringLiteral("支払　花屋　1,100")) + "\r\r" +
             kCorrectIt,
         hanaya({1100, 1000, 1000}),
         kChangedThere + item(QStringLiteral("支払　花屋　3,001"), QStringLiteral("支払　花屋　1,100")) + "\r\r" +
             kCorrectIt,
         hanaya({1100, 3002, 3003})},
        {"his own entry", [](frmSiire& j) { typePaymentInJournal(j, QStringLiteral("花屋"), "1000"); },
         kEnteredThere + item(QStringLiteral("支払　花屋　1,000"), QStringLiteral("支払　花屋　1,000")) + "\r\r" +
             kCorrectIt,
         hanaya({2007, 1000, 1000}),
         kEnteredThere + item(QStringLiteral("支払　花屋　3,003"), QStringLiteral("支払　花屋　1,000")) + "\r\r" +
             kCorrectIt,
         hanaya({3001, 3002, 1000})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.edit);
        startAgain();
        bookEqualLines(2);
        inTheJournal([&](frmSiire& j) {
            c.inJournal(j);
            closeJournalSaving(j);
        });
        inTheReport(
            [](frmNippou2& f) {
                correctPayout(f, 1, "2007");
                typePayout(f, 3, QStringLiteral("花屋"), "1000");
            },
            c.toldAtAct);
        EXPECT_EQ(journalDay(), c.afterAct);
        inTheReport(
            [](frmNippou2& f) {
                for (int row = 1; row <= 3; ++row) correctPayout(f, row, QString::number(3000 + row));
            },
            c.toldAtLast);
        EXPECT_EQ(journalDay(), c.afterLast);
    }
}

// An equal line moved (deleted, and typed again at the end) is a line of
// its own: the line deleted goes with the clerk's deletion of its entry,
// the line typed is booked, and a later correction of the first row
// corrects its own entry, nothing told. Of three, the second's entry
// deleted, the first moved and then the second deleted: the second's
// deletion stays with it, and the third's entry goes with the third.
TEST_F(LineIdentity, AnEqualLineMovedIsALineOfItsOwn)
{
    bookEqualLines(2);
    deleteThere(1);
    inTheReport([](frmNippou2& f) { movePayout(f, 1, 2); });
    EXPECT_EQ(journalDay(), hanaya({1000, 1000}));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "1500"); });
    EXPECT_EQ(journalDay(), hanaya({1500, 1000}));

    startAgain();
    bookEqualLines(3);
    deleteThere(2);
    inTheReport([](frmNippou2& f) { movePayout(f, 1, 3); });
    EXPECT_EQ(journalDay(), hanaya({1000, 1000}));
    inTheReport([](frmNippou2& f) { deletePayout(f, 2); });
    EXPECT_EQ(journalDay(), hanaya({1000}));
    // The first row (whose entry the clerk deleted) corrected: told; the
    // second corrected: its own entry.
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "1700"); }, deletedLine(QStringLiteral("支払　花屋　1,700")));
    inTheReport([](frmNippou2& f) { correctPayout(f, 2, "1800"); });
    EXPECT_EQ(journalDay(), hanaya({1800}));
}

// Two payouts to 花屋 of 1,000 booked, the first's entry deleted in the
// journal; the first row deleted while the journal cannot be read: the day
// waits with its lines' identities. Taken by the next save of the month,
// or by 日報会計の吸収: the second's entry stays, nothing told.
TEST_F(LineIdentity, ADayThatWaitsKeepsItsLinesIdentities)
{
    for (const bool importIt : {false, true}) {
        SCOPED_TRACE(importIt ? "日報会計の吸収" : "the next save");
        startAgain();
        bookEqualLines(2);
        deleteThere(1);
        const QByteArray held = spoilJournal();
        drive.saveOverDamagedAnswer = true;
        inTheReport([](frmNippou2& f) { deletePayout(f, 1); }, kUnread());
        ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
        ASSERT_EQ(G().NippouData[10].SiwakeMati, kBookingWaits);
        writeBytes(journal(), held);
        if (importIt) {
            // Nothing to book; what the day took in changed (the line deleted).
            inTheJournal([](frmSiire& j) {
                takeInTheReport(j, kNothingToBook);
                closeJournalSaving(j);
            });
        } else {
            inTheReport([](frmNippou2& f) { changeWeather(f); });
        }
        EXPECT_EQ(journalDay(), hanaya({1000}));
        inTheReport([](frmNippou2& f) { correctPayout(f, 1, "1200"); });
        EXPECT_EQ(journalDay(), hanaya({1200}));
    }
}

// A journal month in the earlier program's layout holding one 酒屋 1,000
// for a day whose report month (the earlier program's too, without the
// lines' identities) holds two equal lines 酒屋 1,000: the entry stands for
// the two together. The first row deleted: the entry stays for the line
// that remains, nothing told; that line corrected: its entry corrected.
// Nothing deleted, another figure saved: the clerk hears which line has no
// entry, and 日報会計の吸収 books it at his asking.
TEST_F(LineIdentity, AnOlderJournalsLoneEntryStandsForEqualLinesTogether)
{
    const auto twoLines = [](NippouDay& d) {
        d.Siharai.Count = 2;
        for (size_t k = 0; k < 2; ++k) {
            d.Siharai.Id[k] = 10;
            d.Siharai.Kingaku[k] = 1000;
        }
    };
    olderReportMonth(twoLines);
    olderJournalHolds({{1, 10, 1000, ""}});
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); });
    EXPECT_EQ(journalDay(), sakaya({1000}));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "1200"); });
    EXPECT_EQ(journalDay(), sakaya({1200}));
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().SiwakeData[10].KamokuId[0], 5); // as the report books it now (a credit supplier)

    olderReportMonth(twoLines);
    olderJournalHolds({{1, 10, 1000, ""}});
    inTheReport([](frmNippou2& f) { typeBox(f, 5, "50000"); },
                kNoEntryThere + QStringLiteral("\r2024年4月10日　日報：支払　酒屋　1,000（2行目）") + kTakeItIn);
    const Entries told = sakaya({1000}) + Entries{{0, 50000, kCash}};
    EXPECT_EQ(journalDay(), told);
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), told);
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, QStringLiteral("日報の次の行を仕訳しました。\r日報：支払　酒屋　1,000"));
        closeJournalSaving(j);
    });
    EXPECT_EQ(journalDay(), told + sakaya({1000}));
}

// A journal this program wrote before the lines had identities (its
// entries marked with the lines' places, T10 absent) and its report month
// (T15 absent): two equal payouts booked, the first's entry deleted there.
// The first row deleted: the entry that stands stays for the line that
// remains; corrected, it follows it. The second row deleted instead: the
// same. Either way nothing is told, and never is the day emptied.
TEST_F(LineIdentity, AnEarlierBuildsEqualLinesArePairedOnceThenByIdentity)
{
    for (const int row : {1, 2}) {
        SCOPED_TRACE(row);
        startAgain();
        bookEqualLines(2);
        deleteThere(1);
        // As the earlier build wrote them: the lines named by their places.
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        SiwakeDay& d = G().SiwakeData[10];
        ASSERT_EQ(d.Kensu, 1);
        d.NippouGyou[0] = 101;
        d.KirokuGyou[0] = 100;
        d.KirokuGyou[1] = 101;
        ASSERT_TRUE(hozonSiwake(journal()));
        const qsizetype t10 = 31 + 1 + 2;
        QList<QByteArray> all = readBytes(journal()).split('\n');
        writeBytes(journal(), all.mid(0, all.size() - 1 - t10).join('\n') + '\n');
        ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        ASSERT_EQ(G().SiwakeData[10].GyouIdKiroku, kGyouIdNone);
        olderReportMonth([](NippouDay& day) {
            day.Siharai.Count = 2;
            for (size_t k = 0; k < 2; ++k) {
                day.Siharai.Id[k] = 20;
                day.Siharai.Kingaku[k] = 1000;
            }
        });
        inTheReport([row](frmNippou2& f) { deletePayout(f, row); });
        EXPECT_EQ(journalDay(), hanaya({1000}));
        inTheReport([](frmNippou2& f) { correctPayout(f, 1, "1300"); });
        EXPECT_EQ(journalDay(), hanaya({1300}));
    }
}

// A report month whose lines' identities are cut short is damaged: told as
// it is read, kept aside, and nothing is booked from it, by the report
// (which shows the month empty and asks nothing) or by 日報会計の吸収.
TEST_F(LineIdentity, AReportMonthWithItsIdentitiesCutIsToldAndBooksNothing)
{
    bookEqualLines(2);
    const QByteArray books = readBytes(journal());
    QList<QByteArray> all = readBytes(month(0, 2024, 4)).split('\n');
    writeBytes(month(0, 2024, 4), all.mid(0, all.size() - 1 - 30).join('\n') + '\n'); // T15 cut after day 16
    drive.damagedNotices.clear();
    {
        frmNippou2& f = openActive();
        EXPECT_EQ(drive.damagedNotices, QStringList{month(0, 2024, 4)});
        EXPECT_EQ(f.Grid2->Rows(), 2);
        MsgBoxScript none;
        f.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(f.isLoaded());
    }
    EXPECT_EQ(readBytes(journal()), books);
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kNothingToBook);
        closeJournalUnchanged(j);
    });
    EXPECT_EQ(readBytes(journal()), books);
    EXPECT_FALSE(drive.damagedNotices.isEmpty());
}

// A line's identity is kept through a month the attendance report writes,
// and through a day step in the sales report: two equal lines booked, the
// first moved (its identity gone, the line typed again a new one), the
// month saved by the attendance report (its weather), then in the sales
// report the day left and shown again and each line corrected: each
// corrects its own entry, in its place.
TEST_F(LineIdentity, TheIdentitiesStayThroughTheAttendanceReportAndADayStep)
{
    bookEqualLines(2);
    inTheReport([](frmNippou2& f) { movePayout(f, 1, 2); });
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("予定表のデータを日報に吸い上げますか？"), Msg::No);
        frmNippou w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        w.Combo1[1]->setFocus();
        pressKey(w.Combo1[1], Qt::Key_Down, Qt::AltModifier);
        pressAtFocus(Qt::Key_Down);
        pressAtFocus(Qt::Key_Return);
        s.expect(kSave, Msg::Yes, kSaveTitle);
        w.Command1->setFocus();
        spaceAtFocus();
        ASSERT_FALSE(w.isLoaded());
    }
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    const NippouDay& d = G().NippouData[10];
    EXPECT_EQ(d.Siharai.GyouId[0], 2);
    EXPECT_EQ(d.Siharai.GyouId[1], 3);
    EXPECT_EQ(d.SaidaiGyouId, 3);
    inTheReport([](frmNippou2& f) {
        for (const char* day : {"11", "10"}) {
            f.txd->setFocus();
            retype(f.txd, day);
        }
        ASSERT_EQ(G().SelDay, 10);
        correctPayout(f, 1, "1500");
        correctPayout(f, 2, "1600");
    });
    EXPECT_EQ(journalDay(), hanaya({1500, 1600}));
}

// A line made and deleted again before a save leaves nothing: nothing is
// asked, nothing written; the identity it took is no line's.
TEST_F(LineIdentity, ALineMadeAndDeletedAgainLeavesNothing)
{
    bookEqualLines(2);
    const QByteArray report = readBytes(month(0, 2024, 4));
    frmNippou2& f = openActive();
    typePayout(f, 3, QStringLiteral("花屋"), "700");
    deletePayout(f, 3);
    EXPECT_FALSE(f.changed());
    MsgBoxScript none;
    f.Command1->setFocus();
    spaceAtFocus();
    ASSERT_FALSE(f.isLoaded());
    EXPECT_EQ(readBytes(month(0, 2024, 4)), report);
}
