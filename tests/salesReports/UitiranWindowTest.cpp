// The sales list window: opening, store and month choice, print and CSV.
#include "UriageTestUtil.h"

#include "CommonDialogDouble.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "KeyPresses.h"
#include "frmUitiran.h"
#include "frmUriage.h"
#include "Months.h"
#include "TypedNumber.h"

#include <QDir>
#include <QStringDecoder>

namespace {

// Runs the real sales list window against month files on a test drive and compares its boxes,
// grids, messages, paper and CSV file with figures worked out by hand. SetUp saves February 2027
// and January 2028 for store 0, and today is 10 February 2027, so a plain opening shows February.
// The tests then drive the controls or call the command handlers directly, and read the chosen
// month back from G(). Dialog and message doubles must exist before the action that needs them,
// since they supply the answers and record the requests.
class UitiranWindow : public UriageTest {
protected:
    void SetUp() override
    {
        UriageTest::SetUp();
        auto m = emptyMonth();
        // sales() also stores the day's ratios: 120,000 / 4 groups = 30,000 and 120,000 / 10
        // guests = 12,000. The 3,000 put in slot 19 afterwards is a figure of its own, not 120,000
        // / 5 casts.
        sales((*m)[1], 120000, 4, 10, 5);
        (*m)[1].Kingaku[19] = 3000;
        sales((*m)[16], 80000, 2, 4, 4);
        // writeMonth clears the shared buffer after saving, so the window can get these days from
        // the file alone.
        writeMonth(0, 2027, 2, *m, 1500);
        auto jan = emptyMonth();
        // A sale on the last day of the month shows that the grid reaches day 31 after the step
        // from December into January.
        sales((*jan)[31], 5000, 1, 1, 1);
        writeMonth(0, 2028, 1, *jan);
    }
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList l;
        for (int c = 0; c < g.Cols(); ++c) l << g.TextMatrix(r, c);
        return l;
    }
};

TEST_F(UitiranWindow, OpensOnTodaysMonthOfThePreferredStoreAndKeepsTheSharedMonth)
{
    auto& g = G();
    // Marks the shared buffer with values that are in no saved file, so that loading February over
    // them would show at the end of the test.
    g.NippouData.data()[1].Kingaku[7] = 777; // another window's month
    g.NippouJikyu = 1234;
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txy->Text(), "2027");
    EXPECT_EQ(f.txm->Text(), "2");
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("テスト店の売上げ一覧を表示しています"));
    // One heading row and the 28 days of February 2027.
    ASSERT_EQ(f.Grid1->Rows(), 29);
    ASSERT_EQ(f.Grid1->Cols(), 16);
    EXPECT_EQ(row(*f.Grid1, 0).mid(2, 3), (QStringList{"総売上", "仮想粗利", "組数"}));
    EXPECT_EQ(row(*f.Grid1, 1), (QStringList{"1", "月", "120,000", "0", "4", "10", "0", "5", "30,000", "12,000",
                                             "3,000", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(row(*f.Grid1, 28)[1], QString::fromUtf8("日"));
    ASSERT_EQ(f.Grid2->Rows(), 5);
    ASSERT_EQ(f.Grid2->Cols(), 15);
    // The ratios of the total row are worked out from the totals, not added up: 200,000 / 6 =
    // 33,333, 200,000 / 14 = 14,286 and 200,000 / 9 = 22,222. Grid2 has no weekday column, so its
    // figures stand one column left of those in Grid1.
    EXPECT_EQ(row(*f.Grid2, 1), (QStringList{"合計", "200,000", "0", "6", "14", "0", "9", "33,333", "14,286",
                                             "22,222", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(row(*f.Grid2, 2)[1], "120,000");
    EXPECT_EQ(row(*f.Grid2, 3)[1], "80,000");
    // Averages divide by the two days with sales, not by 28: (120,000 + 80,000) / 2.
    EXPECT_EQ(row(*f.Grid2, 4)[1], "100,000");
    // Here the stored daily figures are averaged, so this cell does not follow from the 22,222
    // above it in the total row.
    EXPECT_EQ(row(*f.Grid2, 4)[9], "1,500"); // (3,000 + 0) / 2
    // The shared month buffer is left as it was.
    EXPECT_EQ(g.NippouData.data()[1].Kingaku[7], 777);
    EXPECT_EQ(g.NippouJikyu, 1234);
    f.Unload();
}

TEST_F(UitiranWindow, SpinsWrapTheYearAndTypedValuesOutOfRangeChangeNothing)
{
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    f.txm->setText("12");
    EXPECT_EQ(f.Grid1->Rows(), 32);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), "0");
    // A month without a file: zero totals, no averages left from February.
    EXPECT_EQ(f.Grid2->TextMatrix(1, 1), "0");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 7), "0");
    EXPECT_EQ(f.Grid2->TextMatrix(4, 1), "");
    EXPECT_EQ(f.Grid2->TextMatrix(2, 1), "");
    // December 2027 plus one month must carry into the year, giving January 2028, the other saved
    // month.
    f.VSm->stepUp();
    EXPECT_EQ(G().SelYear, 2028);
    EXPECT_EQ(G().SelMonth, 1);
    EXPECT_EQ(f.txm->Text(), " 1");
    EXPECT_EQ(f.txy->Text(), " 2028");
    EXPECT_EQ(f.Grid1->TextMatrix(31, 2), "5,000");
    f.VSm->stepDown();
    EXPECT_EQ(G().SelYear, 2027);
    EXPECT_EQ(G().SelMonth, 12);
    {
        // Beyond their ranges: refused with the range, the boxes show the month shown.
        MsgBoxScript refused;
        // The expected messages stand in the order of the two entries below: month first, then
        // year.
        refused.expect(beyondFieldMessage(kMonthField), Msg::OK).expect(beyondFieldMessage(kYearField), Msg::OK);
        f.txm->setText("13");
        f.txy->setText("10001");
        EXPECT_EQ(f.txm->Text(), " 12");
        EXPECT_EQ(f.txy->Text(), " 2027");
    }
    EXPECT_EQ(G().SelYear, 2027);
    EXPECT_EQ(G().SelMonth, 12);
    // The spin control must keep 12 as well, or the next step would start from the refused 13.
    EXPECT_EQ(f.VSm->Value(), 12);
    // The years end at 9999 and begin at 1000: month steps stop there.
    f.VSy->setValue(20000);
    // A value above the range is brought back to its end, here 20000 to 9999, without a message.
    EXPECT_EQ(G().SelYear, 9999);
    f.VSm->stepUp();
    // December 9999 has no next month: neither the year nor the month may move, so the month must
    // not wrap to 1 alone.
    EXPECT_EQ(G().SelYear, 9999);
    EXPECT_EQ(G().SelMonth, 12);
    f.VSy->setValue(1000);
    f.txm->setText("1");
    f.VSm->stepDown();
    EXPECT_EQ(G().SelYear, 1000);
    EXPECT_EQ(G().SelMonth, 1);
    f.Unload();
}

TEST_F(UitiranWindow, TypedValuesAreTakenWhenCompleteAndShortYearsRefused)
{
    // Both windows take their month through UriageMonthForm, so the same typing must give the same
    // results in each.
    for (bool graphs : {false, true}) {
        SCOPED_TRACE(graphs ? "graphs" : "list");
        std::unique_ptr<UriageMonthForm> f;
        if (graphs) f = std::make_unique<frmUriage>();
        else f = std::make_unique<frmUitiran>();
        // Opening goes back to today's month: the first pass leaves December 2028 selected, yet
        // the second expects February again.
        ASSERT_TRUE(f->showModeless());
        // The last argument leaves out the Enter, so the value stays pending until the key press
        // further down.
        retype(f->txm, "1", false);
        EXPECT_EQ(G().SelMonth, 2); // "1" waits: it may become 10, 11 or 12
        typeKeys(f->txm, "2");
        EXPECT_EQ(G().SelMonth, 2); // a full box waits for Enter too
        pressKey(f->txm, Qt::Key_Return);
        EXPECT_EQ(G().SelMonth, 12);
        MsgBoxScript refused;
        // Three range refusals for 202, 0 and 10000, then one for 2o28, which holds a letter and
        // is no number at all.
        for (int i = 0; i < 3; ++i) refused.expect(beyondFieldMessage(kYearField), Msg::OK);
        refused.expect(notNumberMessage(kYearField), Msg::OK);
        for (const char* y : {"202", "0"}) retype(f->txy, y);
        f->txy->setText("10000"); // typed digit by digit it would pass through the year 1000
        retype(f->txy, "2o28");
        // Checked before the valid year is typed, so all four refusals must have come from the
        // entries above.
        refused.verify();
        EXPECT_EQ(G().SelYear, 2027);
        EXPECT_EQ(G().SelMonth, 12);
        retype(f->txy, "2028");
        EXPECT_EQ(G().SelYear, 2028);
        f->Unload();
    }
}

TEST_F(UitiranWindow, AStoreListThatCannotBeReadClosesTheWindow)
{
    // The store list is read while the window opens; without it showModeless reports the message
    // and returns false, so there is no open window to unload.
    QFile::remove(rootFile("misena.dat"));
    MsgBoxScript script;
    script.expect("先に店舗を登録する必要があります。", Msg::OK);
    frmUitiran f;
    EXPECT_FALSE(f.showModeless());
}

TEST_F(UitiranWindow, WithoutAStoreSpinsMoveOnlyTheMonthAndOutputsAskForAStore)
{
    // SetUp makes two stores, so index 5 matches none and the combo box stays without a selection.
    G().YusenTenpo = 5;
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), -1);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("売上一覧"));
    f.VSm->stepUp();
    EXPECT_EQ(G().SelMonth, 3);
    EXPECT_EQ(f.txm->Text(), " 3");
    // At most the heading row may be there: without a store there are no days to list, though the
    // month still moves.
    EXPECT_LE(f.Grid1->Rows(), 1);
    CommonDialogDouble dialogs;
    MsgBoxScript script;
    // One message for the print and one for the CSV file; the empty request lists below show that
    // both stop before their dialogs.
    script.expect("店舗を選択してください。", Msg::OK);
    script.expect("店舗を選択してください。", Msg::OK);
    f.Command2_Click();
    f.Command3_Click();
    EXPECT_TRUE(dialogs.printerRequests.empty());
    EXPECT_TRUE(dialogs.saveRequests.empty());
    f.Unload();
}

// A month without a sales day has nothing to list: the print and the CSV
// file say so before any dialog.
TEST_F(UitiranWindow, AMonthWithoutSalesSaysSoBeforeAnyDialog)
{
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    f.VSm->stepUp(); // March: no sales report saved
    ASSERT_EQ(f.txm->Text(), " 3");
    CommonDialogDouble dialogs;
    {
        MsgBoxScript script;
        // The wording differs by action, and its order must match the calls below: print, then
        // CSV.
        for (const char* act : {"印刷", "出力"})
            script.expect(QStringLiteral("この月の日報に売上のデータがないため、%1する売上一覧がありません。").arg(act),
                          Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        f.Command2_Click();
        f.Command3_Click();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());
    EXPECT_TRUE(dialogs.saveRequests.empty());
    f.Unload();
}

TEST_F(UitiranWindow, CsvExportAsksBeforeOverwritingAndWritesCp932)
{
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    const QString path = QDir(drive.path()).filePath("list.csv");
    // The file has to exist beforehand, or the question about overwriting would not come up.
    writeBytes(path, "old");
    CommonDialogDouble dialogs;
    // Answering No leads back to the save dialog, so the same path is needed twice: once to be
    // declined, once to be overwritten.
    dialogs.saveAnswers = {path, path};
    {
        MsgBoxScript script;
        script.expect("そのファイルは存在します。書き換えますか？", Msg::No, "上書確認");
        script.expect("そのファイルは存在します。書き換えますか？", Msg::Yes, "上書確認");
        script.expect("ﾌｧｲﾙ処理に成功しました", Msg::OK);
        f.Command3_Click();
    }
    EXPECT_EQ(dialogs.saveRequests.size(), 2u);
    const QByteArray bytes = readBytes(path);
    ASSERT_TRUE(bytes.endsWith("\r\n\r\n"));
    QStringDecoder dec("Shift_JIS");
    const QString text = dec(bytes);
    const QStringList l = text.split("\r\n");
    // Title and heading, 28 days and 4 summary rows make 34 lines; the blank line at the end and
    // the split after the last line break add two empty strings, 36 in all.
    EXPECT_EQ(l.size(), 2 + 28 + 4 + 2);
    EXPECT_EQ(l[0], QString::fromUtf8(" 2027年 2月　テスト店"));
    // Amounts are written without thousands separators, since a comma would split them into two
    // fields.
    EXPECT_TRUE(l[2].startsWith(QString::fromUtf8(" 1,月,120000,0,4,10,0,5,30000,12000,3000,")));
    // Index 30 follows the 2 top lines and 28 days. The empty second field keeps the totals under
    // the day columns, where the weekday stands.
    EXPECT_TRUE(l[30].startsWith(QString::fromUtf8("合計,,200000,")));

    // Cancel writes nothing; a file that cannot be written is reported.
    dialogs.saveAnswers = {""};
    f.Command3_Click();
    // The folder does not exist, so creating the file fails; no overwrite question is expected for
    // it.
    dialogs.saveAnswers = {QDir(drive.path()).filePath("no/such/folder/x.csv")};
    MsgBoxScript script;
    script.expect("ファイルの作成に失敗しました。", Msg::OK);
    f.Command3_Click();
    f.Unload();
}

TEST_F(UitiranWindow, PrintGoesThroughThePrinterDialogInLandscape)
{
    frmUitiran f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    // The first print is cancelled at the dialog and must create no printer; the second is
    // accepted.
    dialogs.printerAnswers = {false, true};
    f.Command2_Click();
    EXPECT_TRUE(dialogs.printers.empty());
    f.Command2_Click();
    // Must stop the test here on failure, because the pointer is used right below.
    ASSERT_NE(dialogs.lastPrinter(), nullptr);
    EXPECT_EQ(dialogs.printerRequests.back(), PrintOrientation::Landscape);
    EXPECT_NE(dialogs.lastPrinter()->findText("120,000"), nullptr);
    EXPECT_NE(dialogs.lastPrinter()->findText("100,000"), nullptr); // 平均
    EXPECT_EQ(dialogs.lastPrinter()->pageCount(), 1);
    // The print takes the figures the grids were filled from, not the grids' texts.
    for (int r = 1; r < f.Grid1->Rows(); ++r)
        for (int c = 2; c < f.Grid1->Cols(); ++c) f.Grid1->setTextMatrix(r, c, "-9,999");
    // Only the average row is overwritten, because the 100,000 searched for below comes from
    // there.
    for (int c = 1; c < f.Grid2->Cols(); ++c) f.Grid2->setTextMatrix(4, c, "-9,999");
    f.Command2_Click();
    EXPECT_NE(dialogs.lastPrinter()->findText("120,000"), nullptr);
    EXPECT_NE(dialogs.lastPrinter()->findText("100,000"), nullptr);
    EXPECT_EQ(dialogs.lastPrinter()->findText("-9,999"), nullptr);
    f.Unload();
}

} // namespace
