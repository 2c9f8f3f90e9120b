// The sales report's save meets the clerk's own journal entries, worked by
// keys as a clerk works: a save books what the report's lines changed and
// only that, a line keeps its own entry whatever happens to the lines
// around it, and the clerk's entries (typed in the journal, or booked and
// changed or deleted there) stay as he left them; where a line meets one,
// nothing is doubled and he is told once, in true words, what to do.
#include "DefaultLists.h"
#include "ReportAndJournalFixture.h"
#include "frmOptions.h"
#include "frmiin2.h"


class JournalClerksEntries : public ReportAndJournal {
protected:

    // Of the journal's 10th on disk, the account item of each entry.
    std::vector<qint32> itemsOnDisk()
    {
        EXPECT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
        const SiwakeDay& d = G().SiwakeData[10];
        std::vector<qint32> items;
        for (int p = 0; p < d.Kensu; ++p) items.push_back(d.KamokuId[size_t(p)]);
        return items;
    }
};

// Payouts to 酒屋 5,000 and 花屋 3,000 booked; 酒屋's entry corrected to
// 5,500 in the journal. 酒屋's line deleted and 花屋's corrected to 3,500 in
// one save: 花屋's entry made anew, the clerk's 5,500 left and told of.
TEST_F(JournalClerksEntries, ALineDeletedAndTheNextCorrectedInOneSave)
{
    inTheReport([](frmNippou2& f) {
        typePayout(f, 1, QStringLiteral("酒屋"), "5000");
        typePayout(f, 2, QStringLiteral("花屋"), "3000");
    });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{10, 5000, ""}, {20, 3000, ""}}));
    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "5500");
        closeJournalSaving(j);
    });
    inTheReport(
        [](frmNippou2& f) {
            deletePayout(f, 1);
            ASSERT_EQ(f.Grid2->TextMatrix(1, 0), QStringLiteral("花屋"));
            correctPayout(f, 1, "3500");
        },
        kChangedThere + item(QStringLiteral("支払　酒屋　5,000（日報から削除）"), QStringLiteral("支払　酒屋　5,500")) +
            "\r\r" + kDeleteIt);
    const std::vector<Entry> want{{10, 5500, ""}, {20, 3500, ""}};
    EXPECT_EQ(journalDay(), want);
    // Taken in again in the journal: nothing more, nothing to save.
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kNothingToBook);
        closeJournalUnchanged(j);
    });
    EXPECT_EQ(journalDay(), want);
}

// A journal the program before the entries' marks booked: the cash sale of
// 120,000 corrected there to 120,500. The report only shown (its weather
// changed) and saved, or another day typed and saved: the 10th books
// nothing. 日報会計の吸収 doubles nothing and says why, once.
TEST_F(JournalClerksEntries, AnOlderJournalsCorrectedSaleIsNotBookedAgain)
{
    writeMonth(0, 2024, 4, [](auto& m) {
        m[10].Siharai.Count = 1;
        m[10].Siharai.Id[0] = 20;
        m[10].Siharai.Kingaku[0] = 3000;
        m[10].Kingaku[5] = 120000;
    });
    olderJournalHolds({{1, 20, 3000, ""}, {0, 0, 120500, kCash}});
    const std::vector<Entry> held{{20, 3000, ""}, {0, 120500, kCash}};
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), held);
    inTheReport([](frmNippou2& f) {
        f.txd->setFocus();
        retype(f.txd, "12");
        ASSERT_EQ(G().SelDay, 12);
        typeBox(f, 5, "70000");
    });
    EXPECT_EQ(journalDay(), held);
    EXPECT_EQ(entriesOf(12), (std::vector<Entry>{{0, 70000, kCash}}));
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kEnteredThere +
                               item(QStringLiteral("現金売上　120,000"), QStringLiteral("現金売上　120,500")) +
                               "\r\r" + kCorrectIt);
        closeJournalSaving(j);
    });
    EXPECT_EQ(journalDay(), held);
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kNothingToBook);
        closeJournalUnchanged(j);
    });
    EXPECT_EQ(journalDay(), held);
}

// A payout of 5,000 to 酒屋 typed in the journal; the same line added in the
// report: his entry stands for it (told), and deleting the line leaves it
// (told). A hand entry equal to the report's own booking beside it: the
// line corrected replaces the report's entry alone.
TEST_F(JournalClerksEntries, AnEntryTheClerkTypedIsNeverTakenOut)
{
    journalHolds({{1, 10, 5000, ""}});
    const std::vector<Entry> typed{{10, 5000, ""}};
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); },
                kEnteredThere +
                    item(QStringLiteral("支払　酒屋　5,000（勘定科目：買掛金）"),
                         QStringLiteral("支払　酒屋　5,000（勘定科目：なし）")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); },
                kEnteredThere +
                    item(QStringLiteral("支払　酒屋　5,000（勘定科目：買掛金）（日報から削除）"),
                         QStringLiteral("支払　酒屋　5,000（勘定科目：なし）")) +
                    "\r\r" + kDeleteIt);
    EXPECT_EQ(journalDay(), typed);

    // The report's own booking, and the clerk's equal entry typed beside it.
    QFile::remove(month(0, 2024, 4));
    journalHolds({});
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); });
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    SiwakeDay& d = G().SiwakeData[10];
    ASSERT_EQ(d.Kensu, 1);
    for (auto* f : {&d.Kubun, &d.FromKubun, &d.ToKubun}) (*f)[1] = (*f)[0];
    d.ToId[1] = d.ToId[0];
    d.Kingaku[1] = d.Kingaku[0];
    d.KamokuId[1] = d.KamokuId[0];
    d.Kensu = 2;
    ASSERT_TRUE(hozonSiwake(journal()));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6000"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6000, ""}, {10, 5000, ""}}));
}

// 酒屋 7,000 booked, then deleted in the journal: a save of the report with
// its weather changed does not bring it back, nor does a line added beside.
TEST_F(JournalClerksEntries, AnEntryDeletedInTheJournalStaysDeleted)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "7000"); });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{10, 7000, ""}}));
    inTheJournal([](frmSiire& j) {
        deleteInJournal(j, 1);
        closeJournalSaving(j);
    });
    ASSERT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { typePayout(f, 2, QStringLiteral("花屋"), "800"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 800, ""}}));
}

// 酒屋 5,000 booked and changed in the journal to 5,500; the line corrected
// to 6,000, deleted and added again as 6,000: at each save the clerk's
// 5,500 stands and he is told; nothing is booked beside it. His entry put
// as the line reads (the advice followed) is the report's again: the next
// correction replaces it.
TEST_F(JournalClerksEntries, ALineRestoredAfterADeleteMeetsTheClerksFigure)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "5000"); });
    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "5500");
        closeJournalSaving(j);
    });
    const QString his = QStringLiteral("支払　酒屋　5,500");
    const std::vector<Entry> kept{{10, 5500, ""}};
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6000"); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000"), his) + "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), kept);
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000（日報から削除）"), his) + "\r\r" +
                    kDeleteIt);
    EXPECT_EQ(journalDay(), kept);
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "6000"); },
                kChangedThere + item(QStringLiteral("支払　酒屋　6,000"), his) + "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), kept);

    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "6000");
        closeJournalSaving(j);
    });
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6000, ""}}));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6500"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 6500, ""}}));
}

// The clerk typed a sale of 60,000 to the store on 売上, no note: the
// report's cash sale of 60,000 meets it. Told as typed there, not as
// changed, when it meets the line and when the line is corrected.
TEST_F(JournalClerksEntries, TheNoticeGivesTheTrueReason)
{
    journalHolds({{0, 0, 60000, ""}});
    const std::vector<Entry> typed{{0, 60000, ""}};
    inTheReport([](frmNippou2& f) { typeBox(f, 5, "60000"); },
                kEnteredThere + item(QStringLiteral("現金売上　60,000（備考：当日分現金売上）"),
                                     QStringLiteral("現金売上　60,000（備考：なし）")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
    inTheReport([](frmNippou2& f) { typeBox(f, 5, "65000"); },
                kEnteredThere + item(QStringLiteral("現金売上　65,000（備考：当日分現金売上）"),
                                     QStringLiteral("現金売上　60,000（備考：なし）")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), typed);
}

// A list changed through its own window between two saves books nothing
// until the line changes: 酒屋 (paid on credit) 3,000 booked on 買掛金, then
// made a cash supplier in 仕入先登録; another line saved: 酒屋's entry stays
// as booked; 酒屋 corrected to 3,500: its own entry replaced (no 買掛金
// now), nothing told; the line deleted: its entry gone. The same with the
// sales basis changed in the options and a credit sale 8,000 → 9,000.
TEST_F(JournalClerksEntries, AListChangedBetweenSavesChangesNothingBookedUntilItsLineChanges)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "3000"); });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{10, 3000, ""}}));
    ASSERT_EQ(itemsOnDisk(), std::vector<qint32>{kPayablesItemId});
    {
        frmiin2 w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        w.List1->setFocus(Qt::TabFocusReason);
        pressAtFocus(Qt::Key_Down);
        ASSERT_EQ(w.List1->ListIndex(), 0);
        w.Option1[1]->setFocus(Qt::TabFocusReason); // 現金仕入れ
        spaceAtFocus();
        MsgBoxScript s;
        s.expect(QStringLiteral("仕入先名簿に変更があります。保存しますか？"), Msg::Yes, "保存確認");
        w.Command6->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
        ASSERT_FALSE(w.isLoaded());
    }
    ASSERT_EQ(yomiSiire(rootFile("siire.dat")), ReadStatus::Ok);
    ASSERT_EQ(G().SiireKubun[0], 1);
    inTheReport([](frmNippou2& f) { typePayout(f, 2, QStringLiteral("花屋"), "800"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 3000, ""}, {20, 800, ""}}));
    EXPECT_EQ(itemsOnDisk(), (std::vector<qint32>{kPayablesItemId, 0}));
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "3500"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 3500, ""}, {20, 800, ""}}));
    EXPECT_EQ(itemsOnDisk(), (std::vector<qint32>{0, 0}));
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 800, ""}}));

    // The sales basis: 売掛金 at the sale, then at its collection.
    QFile::remove(month(0, 2024, 4));
    journalHolds({});
    inTheReport([](frmNippou2& f) { typeCreditSale(f, 1, QStringLiteral("お客様X"), "8000"); });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{0, 8000, QStringLiteral("売掛金")}}));
    {
        frmOptions o;
        ASSERT_TRUE(o.showModeless());
        makeActive(&o);
        o.Option2[1]->setValue(true); // 集金時に売上として処理する
        MsgBoxScript none;
        o.cmdOK->setFocus(Qt::TabFocusReason);
        spaceAtFocus();
    }
    ASSERT_EQ(yomiOpt(rootFile("opt.dat")), ReadStatus::Ok);
    ASSERT_EQ(G().UriageKijun, 1);
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("花屋"), "800"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{0, 8000, QStringLiteral("売掛金")}, {20, 800, ""}}));
    inTheReport([](frmNippou2& f) {
        ::clickCell(f.Grid5, 1, 1);
        ASSERT_EQ(QApplication::focusWidget(), f.Text4);
        typeAtFocus("9000");
        pressAtFocus(Qt::Key_Tab);
    });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{0, 9000, ""}, {20, 800, ""}}));
    EXPECT_EQ(itemsOnDisk(), (std::vector<qint32>{kReceivablesItemId, 0}));
}

// A journal the build before wrote (no marks, no record): its payouts
// booked without their account item, 酒屋 5,000 (a credit supplier) as it
// stood and 花屋's 2,200 corrected there by hand to 2,500. 酒屋's line
// deleted and 花屋's corrected to 2,400 in one save: 酒屋's entry taken
// out, 花屋's 2,500 stands for its line (told, what differs shown); 酒屋
// 5,000 added again is booked as the report's, and nothing more is told.
TEST_F(JournalClerksEntries, AnOlderJournalsPayoutsAreTheirLinesWhateverTheirItems)
{
    writeMonth(0, 2024, 4, [](auto& m) {
        m[10].Siharai.Count = 2;
        m[10].Siharai.Id[0] = 10;
        m[10].Siharai.Kingaku[0] = 5000;
        m[10].Siharai.Id[1] = 20;
        m[10].Siharai.Kingaku[1] = 2200;
    });
    olderJournalHolds({{1, 10, 5000, ""}, {1, 20, 2500, ""}});
    inTheReport(
        [](frmNippou2& f) {
            deletePayout(f, 1);
            ASSERT_EQ(f.Grid2->TextMatrix(1, 0), QStringLiteral("花屋"));
            correctPayout(f, 1, "2400");
        },
        kEnteredThere + item(QStringLiteral("支払　花屋　2,400"), QStringLiteral("支払　花屋　2,500")) + "\r\r" +
            kCorrectIt);
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 2500, ""}}));
    inTheReport([](frmNippou2& f) { typePayout(f, 2, QStringLiteral("酒屋"), "5000"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 2500, ""}, {10, 5000, ""}}));
    EXPECT_EQ(itemsOnDisk(), (std::vector<qint32>{0, kPayablesItemId}));
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 2500, ""}, {10, 5000, ""}}));
}

// 花屋 5,000 booked, its entry deleted in the journal by 選択データの削除:
// the line corrected to 5,500 is not booked (told once, naming it), nor at
// a later save, nor after the day waited with the line corrected again.
// 日報会計の吸収 books it at the clerk's asking and says so; asked again it
// says there is nothing to book.
TEST_F(JournalClerksEntries, WhatTheClerkDeletedStaysDeletedUntilHeTakesItIn)
{
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("花屋"), "5000"); });
    ASSERT_EQ(journalDay(), (std::vector<Entry>{{20, 5000, ""}}));
    inTheJournal([](frmSiire& j) {
        deleteInJournal(j, 1);
        closeJournalSaving(j);
    });
    ASSERT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "5500"); }, deletedLine(QStringLiteral("支払　花屋　5,500")));
    EXPECT_EQ(journalDay(), std::vector<Entry>{});
    inTheReport([](frmNippou2& f) { changeWeather(f); });
    EXPECT_EQ(journalDay(), std::vector<Entry>{});

    const QByteArray held = spoilJournal();
    drive.saveOverDamagedAnswer = true;
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "5800"); }, kUnread());
    writeBytes(journal(), held);
    inTheReport([](frmNippou2& f) { changeWeather(f); }, deletedLine(QStringLiteral("支払　花屋　5,800")));
    EXPECT_EQ(journalDay(), std::vector<Entry>{});

    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, QStringLiteral("日報の次の行を仕訳しました。\r日報：支払　花屋　5,800"));
        closeJournalSaving(j);
    });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 5800, ""}}));
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kNothingToBook);
        closeJournalUnchanged(j);
    });
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "6000"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 6000, ""}}));
}

// The clerk's 花屋 3,000 typed in the journal; the report's equal line
// saved while the day waits, booked at the next save (his entry stands for
// it, told), then deleted: his entry stays. And an entry he deleted and
// typed again exactly as it was booked is his: the line deleted leaves it.
TEST_F(JournalClerksEntries, AnEntryTheClerkTypedIsHisOnADayThatWaitedAndWhenTypedAgain)
{
    journalHolds({{1, 20, 3000, ""}});
    const std::vector<Entry> his{{20, 3000, ""}};
    const QByteArray held = spoilJournal();
    drive.saveOverDamagedAnswer = true;
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("花屋"), "3000"); }, kUnread());
    writeBytes(journal(), held);
    inTheReport([](frmNippou2& f) { changeWeather(f); },
                kEnteredThere + item(QStringLiteral("支払　花屋　3,000"), QStringLiteral("支払　花屋　3,000")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), his);
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); },
                kEnteredThere +
                    item(QStringLiteral("支払　花屋　3,000（日報から削除）"), QStringLiteral("支払　花屋　3,000")) +
                    "\r\r" + kDeleteIt);
    EXPECT_EQ(journalDay(), his);

    // Booked, deleted in the journal, typed there again as it was.
    QFile::remove(month(0, 2024, 4));
    journalHolds({});
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("酒屋"), "7000"); });
    ASSERT_EQ(readJournal(0, 2024, 4), ReadStatus::Ok);
    SiwakeDay& d = G().SiwakeData[10];
    ASSERT_EQ(d.Kensu, 1);
    d.NippouGyou[0] = 0; // his own, as the journal's grid types it
    d.NippouNaiyou[0].clear();
    ASSERT_TRUE(hozonSiwake(journal()));
    inTheReport([](frmNippou2& f) { deletePayout(f, 1); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 7000, ""}}));
}

// 酒屋 5,000 booked and changed to 5,500 in the journal. The two payout
// rows then swapped in the report (酒屋 deleted and typed again after
// 花屋): the line typed again is a line of its own, which the clerk's
// 5,500 now stands for (told once, as the line meets it, not as the line
// deleted leaves it); nothing doubled, the journal as it was, and a
// correction of 花屋 replaces its own entry.
TEST_F(JournalClerksEntries, ALineTypedAgainMeetsTheClerksEntry)
{
    inTheReport([](frmNippou2& f) {
        typePayout(f, 1, QStringLiteral("酒屋"), "5000");
        typePayout(f, 2, QStringLiteral("花屋"), "3000");
    });
    inTheJournal([](frmSiire& j) {
        correctInJournal(j, 1, "5500");
        closeJournalSaving(j);
    });
    const std::vector<Entry> kept{{10, 5500, ""}, {20, 3000, ""}};
    inTheReport(
        [](frmNippou2& f) {
            deletePayout(f, 1);
            typePayout(f, 2, QStringLiteral("酒屋"), "5000");
            ASSERT_EQ(f.Grid2->TextMatrix(1, 0), QStringLiteral("花屋"));
        },
        kChangedThere + item(QStringLiteral("支払　酒屋　5,000"), QStringLiteral("支払　酒屋　5,500")) + "\r\r" +
            kCorrectIt);
    EXPECT_EQ(journalDay(), kept);
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "3300"); });
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{10, 5500, ""}, {20, 3300, ""}}));
}

// The clerk's 花屋 3,300 typed on 買掛金 with the note 手書き meets the
// report's 花屋 3,300 (a cash supplier: no account item): the notice shows
// what differs, so that the entry can be made as the line reads.
TEST_F(JournalClerksEntries, TheNoticeShowsWhatDiffers)
{
    journalHolds({{1, 20, 3300, QStringLiteral("手書き")}});
    G().SiwakeData[10].KamokuId[0] = kPayablesItemId;
    ASSERT_TRUE(hozonSiwake(journal()));
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("花屋"), "3300"); },
                kEnteredThere +
                    item(QStringLiteral("支払　花屋　3,300（勘定科目：なし　備考：なし）"),
                         QStringLiteral("支払　花屋　3,300（勘定科目：買掛金　備考：手書き）")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), (std::vector<Entry>{{20, 3300, QStringLiteral("手書き")}}));
}

// Two payouts to 花屋 of 1,000 each, booked; the entry of one of them
// deleted in the journal. Then in the report one of the two lines
// corrected or deleted, or another figure changed, and saved; then the line
// left in the first row corrected: each entry stays with its own line, the
// clerk's deletion with his, and nothing goes without a word. The journal
// is read back from its file after each save.
TEST_F(JournalClerksEntries, TwoEqualLinesKeepEachTheirOwnEntry)
{
    struct Save {
        std::function<void(frmNippou2&)> work;
        QString told;
        std::vector<Entry> journal;
    };
    const auto correct = [](int row, const char* amount) {
        return [=](frmNippou2& f) { correctPayout(f, row, amount); };
    };
    const auto remove = [](int row) { return [=](frmNippou2& f) { deletePayout(f, row); }; };
    const auto told = [](const char* line) { return deletedLine(QString::fromUtf8(line)); };
    const std::vector<Entry> none, one{{20, 1000, ""}};
    const std::vector<Entry> corrected{{20, 1500, ""}}, again{{20, 1200, ""}};
    const struct {
        const char* what;
        int deletedThere; // the journal row whose entry the clerk deleted
        std::vector<Save> saves;
    } cases[] = {
        {"the first's entry deleted, the first corrected", 1,
         {{correct(1, "1500"), told("支払　花屋　1,500"), one}, {correct(2, "1200"), {}, again}}},
        {"the first's entry deleted, the second corrected", 1,
         {{correct(2, "1500"), {}, corrected}, {correct(1, "1200"), told("支払　花屋　1,200"), corrected}}},
        {"the first's entry deleted, the first deleted", 1,
         {{remove(1), {}, one}, {correct(1, "1200"), {}, again}}},
        {"the first's entry deleted, the second deleted", 1,
         {{remove(2), {}, none}, {correct(1, "1200"), told("支払　花屋　1,200"), none}}},
        {"the first's entry deleted, the takings changed", 1,
         {{[](frmNippou2& f) { typeBox(f, 5, "50000"); }, {}, {{20, 1000, ""}, {0, 50000, kCash}}},
          {correct(1, "1200"), told("支払　花屋　1,200"), {{20, 1000, ""}, {0, 50000, kCash}}}}},
        {"the second's entry deleted, the first corrected", 2,
         {{correct(1, "1500"), {}, corrected}, {correct(2, "1200"), told("支払　花屋　1,200"), corrected}}},
        {"the second's entry deleted, the second corrected", 2,
         {{correct(2, "1500"), told("支払　花屋　1,500"), one}, {correct(1, "1200"), {}, again}}},
        {"the second's entry deleted, the first deleted", 2,
         {{remove(1), {}, none}, {correct(1, "1200"), told("支払　花屋　1,200"), none}}},
        {"the second's entry deleted, the second deleted", 2,
         {{remove(2), {}, one}, {correct(1, "1200"), {}, again}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(month(0, 2024, 4));
        QFile::remove(journal());
        inTheReport([](frmNippou2& f) {
            typePayout(f, 1, QStringLiteral("花屋"), "1000");
            typePayout(f, 2, QStringLiteral("花屋"), "1000");
        });
        ASSERT_EQ(journalDay(), (std::vector<Entry>{{20, 1000, ""}, {20, 1000, ""}}));
        inTheJournal([&](frmSiire& j) {
            deleteInJournal(j, c.deletedThere);
            closeJournalSaving(j);
        });
        ASSERT_EQ(journalDay(), one);
        for (size_t k = 0; k < c.saves.size(); ++k) {
            SCOPED_TRACE(k);
            inTheReport(c.saves[k].work, c.saves[k].told);
            EXPECT_EQ(journalDay(), c.saves[k].journal);
        }
    }
}

// A journal this program wrote, holding the clerk's 花屋 3,000 typed on a
// day no save ever booked: the report's equal line, saved while the journal
// could not be read, meets it when 日報会計の吸収 takes the day in, as at a
// save: his entry stands for the line and he is told; the line corrected
// later leaves his entry as he typed it (told), nothing doubled.
TEST_F(JournalClerksEntries, AnEntryOnADayNeverBookedIsTheClerksOnEveryPath)
{
    journalHolds({{1, 20, 3000, ""}});
    const std::vector<Entry> his{{20, 3000, ""}};
    const QByteArray held = spoilJournal();
    drive.saveOverDamagedAnswer = true;
    inTheReport([](frmNippou2& f) { typePayout(f, 1, QStringLiteral("花屋"), "3000"); }, kUnread());
    writeBytes(journal(), held);
    inTheJournal([](frmSiire& j) {
        takeInTheReport(j, kEnteredThere + item(QStringLiteral("支払　花屋　3,000"), QStringLiteral("支払　花屋　3,000")) +
                               "\r\r" + kCorrectIt);
        closeJournalSaving(j);
    });
    EXPECT_EQ(journalDay(), his);
    inTheReport([](frmNippou2& f) { correctPayout(f, 1, "3500"); },
                kEnteredThere + item(QStringLiteral("支払　花屋　3,500"), QStringLiteral("支払　花屋　3,000")) +
                    "\r\r" + kCorrectIt);
    EXPECT_EQ(journalDay(), his);
}
