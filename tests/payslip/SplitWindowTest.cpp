// The payslip window in a store paid in two halves: opening, navigation,
// the recomputed display against the engine, saving and the saved display,
// the save question, failing writes and the roster.
#include "SlipFixture.h"

#include "RootListFiles.h"
#include "RosterFiles.h"

#include <QDir>

namespace {

// Drives the payslip window offscreen against a store whose month is paid in two halves, and
// compares its cells, captions and files with the pay engine's result for the same data. The
// fixture fills the global store state; open() then writes it to disk and shows the window, so
// data set before open() is what the window reads. Person 1 carries nearly all the work, while
// person 2 has one short day and mainly serves person changes and roster edits. The combo lists
// the roster backwards, so list entry 0 is MeiboData[1]. Questions and notices are answered by a
// MsgBoxScript set up before the action that raises them.
class SplitTest : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        auto& g = G();
        // With this flag set, rows 1 and 2 of the tables hold the two halves and row 3 the whole
        // month; the tests of a single period set it to 0 and use row 3 alone.
        g.HantukiFlag = 1;
        setMonth(2027, 3, 20); // February 21 .. March 20
        g.KyuOpt[7] = 1;       // nomination back by points
        g.KyuOpt[4] = 1;       // order back by points
        g.SimeiKakaku[0] = 3000;
        g.SimeiKakaku[1] = 2000;
        g.SimeiKakaku[2] = 1000;
        g.OdbkCount = 1;
        g.OdbkPoint[0] = 100;
        g.OdbkRitu[0] = 10;
        g.KyuKingaku[18] = 10; // tax reserve %
        g.KyuKingaku[25] = 5;  // common fee %
        g.KyuKingaku[8] = 100; // waived from 100 points
        g.KyuChk[12] = 1;
        addItem(11, 2, 1000, 0, 2);
        // The negative price makes this item an expense to the person, not a back: one count of it
        // costs 500.
        addItem(12, 0, -500);
        MeiboRec& a = addPerson(1, 0);
        a.Hoken[0] = 5000;
        a.Ryouhi = 10000;
        a.Kubun[3] = 2;
        a.Koutuhi = 1000;
        a.FuyouSinkoku = 1;
        a.FuyouSu = 1;
        MeiboRec& b = addPerson(2, 5);
        b.FuyouSinkoku = 0;
        b.FuyouSu = 2;
        attend(dayOf(2027, 2, 22), 1, 6, 2, 0, 0, 1);
        // The returned index ties the two orders below to this attendance entry, so they count for
        // person 1 on March 3.
        const int j = attend(dayOf(3), 1, 7.5, 1, 1, 1, 0, 3000);
        order(dayOf(3), j, 11, 2);
        order(dayOf(3), j, 12, 1);
        attend(dayOf(10), 1, 8, 3);
        attend(dayOf(18), 1, 5, 0, 0, 0, 1);
        fine(dayOf(10).Tikoku, 1, 300);
        // Person 1 has no attendance on February 23, so this day tests that a fine alone still
        // fills its row of the day table.
        otherFine(dayOf(2027, 2, 23), 1, 500);
        attend(dayOf(5), 2, 1);
    }
};

// Compares the screen computed afresh with the engine, then saves, shows the saved record and
// saves again. The order matters: the later steps are measured against the texts and the record
// taken earlier.
TEST_F(SplitTest, RecomputedPersonShowsTheEnginesFiguresInTheWindowsFormats)
{
    open();
    ASSERT_EQ(w->Combo2->ListIndex(), 0);
    EXPECT_EQ(w->Combo2->Text(), QStringLiteral("ﾃｽﾄ2")); // last roster entry first
    w->Command7_Click();                                    // ▼
    ASSERT_EQ(w->Combo2->Text(), QStringLiteral("ﾃｽﾄ1"));
    w->Command7_Click(); // on the last entry: nothing
    EXPECT_EQ(w->Combo2->ListIndex(), 1);

    // The argument is a roster index, not a list index: 0 is person 1, who stands second in the
    // combo.
    const PayResult r = engine(0);
    EXPECT_EQ(w->Grid1->Rows(), 29); // 8 days of February, 20 of March
    EXPECT_EQ(w->Label8->text(), QStringLiteral(" 2月 21日～ 3月 20日の給料明細です"));
    // Row 1 is February 21, so February 28 is row 8, March 1 row 9 and March 3 row 11.
    EXPECT_EQ(cell(w->Grid1, 11, 2), QStringLiteral("7.5")); // March 3: 7.5 hours as paid, not rounded to 8
    EXPECT_EQ(cell(w->Grid1, 3, 3), QStringLiteral("500"));  // February 23: the fine only
    for (int h = 0; h < 2; ++h) {
        const HalfPay& x = r.half[static_cast<size_t>(h)];
        const int row = h + 1;
        SCOPED_TRACE(row);
        EXPECT_EQ(cell(w->Grid2, row, 1), Format(x.sums.Jikan, kH));
        EXPECT_EQ(cell(w->Grid2, row, 9), Format(x.sums.Order[0], kO));
        EXPECT_EQ(cell(w->Grid3, row, 7), Format(x.totalPoints, kO));
        EXPECT_EQ(cell(w->Grid3, row, 3), Format(x.wage.wage, kF));
        // The engine's result gives no figure for column 4 here, so the cell must show what Format
        // makes of 0. The array counts from 0 and the grid's data columns from 1, hence c - 1.
        const double items[] = {x.basicPay, x.nominationBack, x.orderBack, 0, x.perfectAttendance, x.companionAllowance};
        for (int c = 1; c <= 6; ++c) EXPECT_EQ(cell(w->Grid4, row, c), Format(items[c - 1], kF)) << c;
        // The fines stand among the pay items but reduce the pay, so their cell carries a mark
        // before the number; code that reads the cell as a number has to drop that first
        // character.
        EXPECT_EQ(cell(w->Grid4, row, 7), "▲" + Format(x.fines, kF));
        EXPECT_EQ(cell(w->Grid4, row, 8), Format(x.gross, kF));
        const Deductions& d = x.deductions;
        // Column 3 is the deduction typed by hand, which a fresh computation leaves at 0. The last
        // column is the total of the row.
        const double ded[] = {d.expenses, d.dormitory, 0, d.taxReserve, d.dayPayments, d.commonFee, d.total()};
        for (int c = 1; c <= 7; ++c) EXPECT_EQ(cell(w->Grid5, row, c), Format(ded[c - 1], kF)) << c;
        EXPECT_EQ(w->Label15[static_cast<size_t>(h)]->text(), Format(x.gross, kM));
        EXPECT_EQ(w->Label14[static_cast<size_t>(h)]->text(), Format(x.net, kM));
    }
    EXPECT_EQ(w->Label18[0]->text(), QStringLiteral("2000"));
    EXPECT_EQ(w->Label18[1]->text(), QStringLiteral("2000"));
    EXPECT_EQ(w->Label18[2]->text(), QStringLiteral("4000"));
    EXPECT_EQ(w->Label12->text(), Format(r.gross, kM));
    EXPECT_EQ(w->Label13->text(), Format(r.net, kM));
    EXPECT_EQ(w->Text7->Text(), Format(r.tax, kF));
    EXPECT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(甲)"));
    // Fines and expenses must not be zero here, or the comparisons above would pass without
    // showing that these amounts reach the cells.
    EXPECT_GT(r.half[0].fines, 0);
    EXPECT_GT(r.half[0].deductions.expenses, 0);

    // Saved, read back and shown as saved: the same cells and tables.
    const QStringList before = screen();
    w->Combo4->setText(QStringLiteral("担当A"));
    w->Command3_Click();
    ASSERT_EQ(G().MeisaiCount, 2); // person 2, gathered on leaving, and person 1
    ASSERT_EQ(findMeisai(1), 1);
    // A copy, not a reference: the second save below writes the same slot, and the comparison
    // needs the record as first saved.
    const MeisaiRec saved = G().MeisaiData[1];
    EXPECT_EQ(saved.KojinId, 1);
    EXPECT_EQ(saved.Tantou, QStringLiteral("担当A"));
    EXPECT_EQ(saved.KaikinFlag, 1);
    EXPECT_EQ(saved.Syogetu, r.syogetu);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_FLOAT_EQ(saved.OrderBack[1][i], r.half[0].itemGaku[i]);
        // The first index is the row: 1 and 2 are the halves and 3 is their sum, as in the tables.
        EXPECT_FLOAT_EQ(saved.OrderBack[3][i], r.half[0].itemGaku[i] + r.half[1].itemGaku[i]);
    }
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(saved.Bakkin[1][k], r.half[0].sums.BakkinBetu[k]);
        EXPECT_FLOAT_EQ(saved.Bakkin[2][k], r.half[1].sums.BakkinBetu[k]);
        EXPECT_FLOAT_EQ(saved.SimeiBackGaku[1][k], r.half[0].simeiBack[k]);
    }
    // The indexes are table, row and column. Table 2 is Grid4, whose column 7 holds the fines, and
    // table 0 is Grid2, whose column 1 holds the hours.
    EXPECT_DOUBLE_EQ(saved.Koumoku[2][1][7], r.half[0].fines);
    EXPECT_DOUBLE_EQ(saved.Koumoku[0][1][1], r.half[0].sums.Jikan);
    EXPECT_FALSE(w->changed());

    // Set to 0 as open() does before the window first reads a month, so the comparison below rests
    // on the saved data and not on what the window still shows.
    G().YomiMonth = 0;
    w->hyouji2();
    w->hyouji3();
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(w->Combo4->Text(), QStringLiteral("担当A"));
    // The day counts are fields of the window that screen() does not cover, so they are checked
    // apart; showing a saved record must restore them too.
    EXPECT_EQ(w->NissuZenki + w->NissuKouki, r.daysWorked);
    w->Command3_Click(); // the same record again, not a second one
    EXPECT_EQ(G().MeisaiCount, 2);
    MeisaiRec again = G().MeisaiData[1];
    MeisaiRec first = saved;
    // The second save takes this column from the rounded display, so it may differ from the first.
    // It is zeroed in both records for all three rows, which lets the rest be compared exactly.
    for (size_t p = 1; p <= 3; ++p) again.Koumoku[1][p][8] = first.Koumoku[1][p][8] = 0; // shown rounded
    EXPECT_EQ(again.Koumoku, first.Koumoku);
    EXPECT_EQ(again.OrderBack, saved.OrderBack);
    EXPECT_EQ(again.Bakkin, saved.Bakkin);
    EXPECT_EQ(again.SimeiBackGaku, saved.SimeiBackGaku);
    EXPECT_EQ(again.Syogetu, saved.Syogetu);
    EXPECT_EQ(again.Koutuhi, saved.Koutuhi);
}

// A payslip is gathered into the month's table when its person is left, and its slot is found by
// person id, not by list position. Person 2 is left first and gets slot 0; person 1 follows in
// slot 1.
TEST_F(SplitTest, PersonChangeGathersIntoTheOwnRecordAndAClassChangeRecomputes)
{
    open();
    // Person 2 shown first, then person 1: person 2 is gathered (appended).
    w->Command7_Click();
    // Only the person left has been gathered; person 1, now on the screen, has no record until she
    // is left or saved.
    ASSERT_EQ(G().MeisaiCount, 1);
    EXPECT_EQ(G().MeisaiData[0].KojinId, 2);
    EXPECT_EQ(G().MeisaiData[0].Keitai, 5);
    // A class change recomputes person 1 under class 5 (its own record:
    // the gathering writes slot 1, never person 2's slot 0).
    w->Combo3->setListIndex(5);
    // The column heading follows the pay class, which shows that the change reached the table and
    // not just the combo.
    EXPECT_EQ(w->Grid3->TextMatrix(0, 3), QStringLiteral("日給"));
    w->Command6_Click(); // ▲ back to person 2
    ASSERT_EQ(G().MeisaiCount, 2);
    EXPECT_EQ(G().MeisaiData[0].KojinId, 2);
    EXPECT_EQ(G().MeisaiData[1].KojinId, 1);
    EXPECT_EQ(G().MeisaiData[1].Keitai, 5);
    // Person 2 is shown as saved.
    EXPECT_EQ(w->Combo3->ListIndex(), 5);
}

// Takes the three ways of leaving a changed payslip through the answers to the save question.
// Cancel undoes the move and keeps the change, Yes writes the old month before moving, and No
// moves on without writing.
TEST_F(SplitTest, SaveQuestionOnMonthStoreAndClosing)
{
    drive.makeStores({QStringLiteral("テスト店"), QStringLiteral("二号店")});
    open();
    ASSERT_EQ(w->Combo1->ListCount(), 2);
    // 諸経費 of the first half
    const auto correct = [&](const QString& figure = QStringLiteral("300")) { type(w->Grid5, 1, 1, figure); };
    correct();
    ASSERT_TRUE(w->changed());
    const QString q = QStringLiteral("後変更したデータを保存しますか");
    {
        MsgBoxScript s;
        s.expect(q, Msg::Cancel, QStringLiteral("確認"));
        w->VSm->stepUp();
    }
    // By the time the question appears the bar has already been stepped, so Cancel has to bring
    // both the bar and the selected month back to 3.
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(w->VSm->Value(), 3);
    EXPECT_TRUE(w->changed());
    {
        MsgBoxScript s;
        s.expect(q, Msg::Cancel);
        w->Combo1->setListIndex(1);
    }
    // The combo's selection and the window's own store index must return together; if they parted,
    // the list would name one store while the window worked on another.
    EXPECT_EQ(w->Combo1->ListIndex(), 0);
    EXPECT_EQ(w->TenpoListIdx, 0);
    {
        MsgBoxScript s;
        s.expect(q, Msg::Cancel);
        // A false result means the closing was refused, so the window must still be loaded
        // afterwards.
        EXPECT_FALSE(w->Unload());
    }
    EXPECT_TRUE(w->isLoaded());
    {
        MsgBoxScript s;
        s.expect(q, Msg::Yes);
        w->VSm->stepUp();
    }
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_FALSE(w->changed());
    EXPECT_TRUE(QFile::exists(dat2())); // March written before the change
    correct();
    {
        MsgBoxScript s;
        s.expect(q, Msg::No);
        w->VSm->stepDown();
    }
    EXPECT_EQ(G().SelMonth, 3);
    // The 300 typed in April was dropped with No, so no April file may come into being.
    EXPECT_FALSE(QFile::exists(monthFile(storeFolder(0).value(), "", 2027, 4, ".dat2")));
    correct(QStringLiteral("400")); // March holds 300 as saved
    {
        MsgBoxScript s;
        s.expect(q, Msg::No);
        w->Combo1->setListIndex(1);
    }
    EXPECT_EQ(w->TenpoListIdx, 1);
    EXPECT_EQ(w->Combo2->ListCount(), 0);
    {
        // Nobody shown: nothing gathered, nothing written, and the clerk told.
        MsgBoxScript s;
        s.expect(QStringLiteral("この店舗の名簿には従業員がいないため、保存する給料明細がありません。"), Msg::OK);
        w->Command3_Click();
    }
    EXPECT_EQ(G().MeisaiCount, 0);
    EXPECT_FALSE(QFile::exists(monthFile(storeFolder(1), "", G().SelYear, G().SelMonth, ".dat2").value()));
    w->Command1_Click();
    EXPECT_FALSE(w->changed());
}

TEST_F(SplitTest, AFailingWriteKeepsTheFlagAndTheMonth)
{
    open();
    // A directory at this path makes opening the file for writing fail, while the store's other
    // files stay writable.
    QDir().mkpath(dat2()); // a folder where the file would go
    type(w->Grid5, 1, 1, "300"); // 諸経費 of the first half
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("後変更したデータを保存しますか"), Msg::Yes);
        w->VSm->stepUp();
    }
    // Yes was answered but the write failed, so the window must stay on March: moving on would
    // lose the correction, which now exists only on the screen.
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(w->VSm->Value(), 3);
    EXPECT_TRUE(w->changed());
    EXPECT_FALSE(drive.writeFailedNotices.isEmpty());
    // A second attempt through the save button fails the same way, and must not clear the flag
    // either.
    w->Command3_Click();
    EXPECT_TRUE(w->changed());
}

TEST_F(SplitTest, TheRosterIsWrittenOnlyWhenChangedAndNeverOverADamagedFile)
{
    open();
    const QString meibo = storeFolder(0).value() + "meibo.dat";
    // Read after open() has written the store, so any difference found later comes from the window
    // itself.
    const QByteArray bytes = readBytes(meibo);
    // Person 2 is in column 乙 with 2 dependants stored: shown, not written.
    ASSERT_EQ(w->Combo2->Text(), QStringLiteral("ﾃｽﾄ2"));
    EXPECT_EQ(w->Label7[0]->text(), QStringLiteral("所得税額(乙)"));
    EXPECT_EQ(w->Text9->Text(), QStringLiteral("2"));
    EXPECT_FALSE(w->Text9->isEnabled());
    EXPECT_DOUBLE_EQ(G().MeiboData[1].FuyouSu, 2);
    w->Command1_Click();
    closeDropping(w.get());
    EXPECT_FALSE(w->isLoaded());
    EXPECT_EQ(readBytes(meibo), bytes);

    // An insurance typed by the user reaches the file at closing, はい to
    // the save question.
    open();
    {
        MsgBoxScript s;
        s.expect(frmMeisai2::savedMonthsKeepNote(), Msg::OK);
        w->Text8[0]->setText(QStringLiteral("1,200"));
        // Verified halfway, so the note must have appeared on typing, before the closing question
        // is added to the same script.
        s.verify();
        EXPECT_DOUBLE_EQ(G().MeiboData[1].Hoken[0], 1200);
        s.expect(QStringLiteral("後変更したデータを保存しますか"), Msg::Yes, QStringLiteral("確認"));
        EXPECT_TRUE(w->Unload());
    }
    // Reads the file back into the global roster, so the next check sees what is on disk and not
    // the value left in memory by the typing.
    ASSERT_EQ(yomiMeibo(meibo), ReadStatus::Ok);
    EXPECT_DOUBLE_EQ(G().MeiboData[1].Hoken[0], 1200);

    // A damaged roster is never written back.
    writeBytes(meibo, "garbage\r\n");
    // The opening steps are done by hand because open() writes the store again and would replace
    // the damaged roster with a good one.
    G().TodayY = static_cast<qint16>(year);
    G().TodayM = static_cast<qint16>(month);
    w = std::make_unique<frmMeisai2>();
    ASSERT_TRUE(w->showModeless());
    EXPECT_TRUE(w->meiboDamaged);
    EXPECT_EQ(w->Combo2->ListCount(), 0);
    G().MeiboCount = 1; // the roster in memory differs from what was read
    G().MeiboData[0].TennaiMei = QStringLiteral("x");
    EXPECT_FALSE(w->rosterChanged()); // but in nothing this window changed
    EXPECT_TRUE(w->Unload());
    EXPECT_EQ(readBytes(meibo), QByteArray("garbage\r\n"));
}

TEST_F(SplitTest, A502ndPayslipIsShownButRefused)
{
    auto& g = G();
    // The ids run from 1000 to 1500, so none of the 501 records belongs to person 2, and her
    // payslip would need a place of its own.
    for (int i = 0; i < 501; ++i) g.MeisaiData[static_cast<size_t>(i)].KojinId = 1000 + i;
    g.MeisaiCount = 501;
    reload();
    ASSERT_TRUE(hozonMeisai(dat2()));
    open();
    ASSERT_EQ(g.MeisaiCount, 501);
    EXPECT_EQ(cell(w->Grid3, 3, 1), QStringLiteral("1"));
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("この月の給料明細は501件までしか保存できません。\rﾃｽﾄ2の明細は保存されません。"), Msg::OK);
        w->Command3_Click();
    }
    EXPECT_EQ(g.MeisaiCount, 501);
    // The last record still has its own id, 1000 + 500, so the refused payslip did not overwrite
    // it.
    EXPECT_EQ(g.MeisaiData[500].KojinId, 1500);
}

TEST_F(SplitTest, NoStoreNoWindow)
{
    auto& g = G();
    g.TenpoCount = 0;
    // The empty store list has to be on disk too, as the window reads the store's files when it
    // opens.
    ASSERT_TRUE(hozonMisena(rootFile("misena.dat")));
    frmMeisai2 f;
    MsgBoxScript s;
    s.expect(QStringLiteral("先に店舗を登録する必要があります。"), Msg::OK);
    EXPECT_FALSE(f.showModeless());
}

// Covers the bars of the free date range and the typed year and month: where they start for an odd
// closing day, how far they go, and what happens to a value out of range.
TEST_F(SplitTest, YearBoxAndFreeRangeBars)
{
    setMonth(2027, 3, 30); // closing day 30 after a 28-day February
    addPerson(3, 0);
    open();
    // One heading row and 30 days. The period before ended on February 28, the closing day 30
    // being cut to the month's length, so this one begins on March 1.
    EXPECT_EQ(w->Grid1->Rows(), 31); // March 1 .. 30
    EXPECT_EQ(w->VSd2[0]->Value(), 1);
    EXPECT_EQ(w->VSd2[1]->Value(), 30);
    EXPECT_EQ(w->VSm2[0]->Value(), 3);
    w->VSd2[1]->setValue(31);
    // March has a 31st, but the bar stops at the period's last day.
    EXPECT_EQ(w->VSd2[1]->Value(), 30);
    {
        // A year or month beyond its range is refused with a message; the
        // box shows the month shown again.
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 1000 から 9999 までです。"), Msg::OK);
        w->txy->setText(QStringLiteral("200"));
        s.verify();
        EXPECT_EQ(w->txy->Text().trimmed(), QStringLiteral("2027"));
    }
    EXPECT_EQ(G().SelYear, 2027);
    // A comma that groups thousands is accepted, so this reads as 2026.
    w->txy->setText(QStringLiteral("2,026"));
    EXPECT_EQ(G().SelYear, 2026);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は 1 から 12 までです。"), Msg::OK);
        w->txm->setText(QStringLiteral("13"));
        s.verify();
        EXPECT_EQ(w->txm->Text(), QStringLiteral(" 3"));
    }
    EXPECT_EQ(G().SelMonth, 3);

    closeDropping(w.get());
    EXPECT_FALSE(w->isLoaded());
    // A closing day of 20 makes the January period begin in December, so the start bars must show
    // the year before while the end bars stay in 2027.
    setMonth(2027, 1, 20); // December 21 .. January 20
    open();
    EXPECT_EQ(w->VSy2[0]->Value(), 2026);
    EXPECT_EQ(w->VSm2[0]->Value(), 12);
    EXPECT_EQ(w->VSd2[0]->Value(), 21);
    EXPECT_EQ(w->VSy2[1]->Value(), 2027);
    EXPECT_EQ(w->VSm2[1]->Value(), 1);
    EXPECT_EQ(w->VSd2[1]->Value(), 20);
    EXPECT_EQ(w->lbd[0]->text(), QStringLiteral("21"));
    w->VSm->stepDown(); // January -> December of the year before
    EXPECT_EQ(G().SelYear, 2026);
    EXPECT_EQ(G().SelMonth, 12);
    EXPECT_EQ(w->txm->Text(), QStringLiteral(" 12"));
}

} // namespace

#include "ModalDriver.h"
#include "frmpers.h"

namespace {

// The personnel card edits the roster in memory directly, so its question decides between writing
// that state to the file and putting the old values back. Both answers are tried on the same
// person, No first, so that Yes starts from an unchanged roster.
TEST_F(SplitTest, TheCardsYesWritesTheRosterAndItsNoRestoresIt)
{
    open();
    const QString meibo = storeFolder(0).value() + "meibo.dat";
    const QByteArray bytes = readBytes(meibo);
    // Arms one card visit and has to be called before each click on Command4, because the click
    // does not return until the modal card has closed. The inner lambda takes ins by value since
    // it runs after this call has ended.
    auto edit = [](double ins) {
        whenModalShown([ins](QWidget* card) {
            G().MeiboData[1].Hoken[1] = ins; // the shown person (list entry 0)
            static_cast<frmpers*>(card)->Unload();
        });
    };
    edit(7000);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::No, QStringLiteral("確認"));
        w->Command4_Click();
    }
    EXPECT_DOUBLE_EQ(G().MeiboData[1].Hoken[1], 0);
    EXPECT_EQ(readBytes(meibo), bytes); // nothing written before or after the card
    EXPECT_EQ(w->Text8[1]->Text(), QStringLiteral("0"));
    EXPECT_FALSE(w->changed()); // the person's record is as it was: nothing recomputed

    edit(8000);
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("名簿のデータの変更を保存しますか"), Msg::Yes, QStringLiteral("確認"));
        w->Command4_Click();
    }
    EXPECT_EQ(w->Text8[1]->Text(), QStringLiteral("8000"));
    // Reloading from the file shows that the 8000 was written, not merely left in memory.
    ASSERT_EQ(yomiMeibo(meibo), ReadStatus::Ok);
    EXPECT_DOUBLE_EQ(G().MeiboData[1].Hoken[1], 8000);
}

} // namespace

namespace {

// Built on SlipTest and not on SplitTest, since the caption depends on the dates alone and needs
// none of the two-half data.
class SlipPeriodCaption : public SlipTest {};

} // namespace

// The period runs from the day after the previous closing to this month's closing, each cut to the
// length of its month. Closing day 30 gives January 31 to February 28 in 2027; closing day 28 in
// the leap year 2028 begins on February 29.
TEST_F(SlipPeriodCaption, NamesTheDaysOfTheWorkPeriodAroundFebruary)
{
    addPerson(1, 0);
    const struct {
        int year, month, closing;
        const char* want;
    } cases[] = {
        {2027, 3, 30, " 3月 1日～ 3月 30日の給料明細です"},
        {2027, 3, 29, " 3月 1日～ 3月 29日の給料明細です"},
        {2028, 3, 28, " 2月 29日～ 3月 28日の給料明細です"},
        {2027, 2, 30, " 1月 31日～ 2月 28日の給料明細です"},
    };
    for (const auto& c : cases) {
        setMonth(c.year, c.month, c.closing);
        open();
        EXPECT_EQ(w->Label8->text(), QString::fromUtf8(c.want)) << c.year << "/" << c.month << " c" << c.closing;
        // TearDown closes only the last window, so each pass closes its own before the next month
        // is set and opened.
        closeDropping(w.get());
        w.reset();
    }
}
