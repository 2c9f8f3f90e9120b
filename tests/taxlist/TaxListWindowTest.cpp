// The income-tax list window: opening, the span boxes, editing in place
// with the roster written back, print and CSV.
#include "TaxListTestUtil.h"

#include "CommonDialogDouble.h"
#include "CrashRun.h"
#include "MsgBoxScript.h"
#include "PrintRules.h"
#include "PrinterRecording.h"
#include "RecordCodec.h"
#include "SharedRoutines.h"
#include "TaxListOutputs.h"
#include "KeyPresses.h"
#include "frmZei2.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDir>
#include <QStringDecoder>

namespace {

class TaxWindow : public TaxTest {
protected:
    void SetUp() override
    {
        TaxTest::SetUp();
        MeiboRec& a = addPerson(1, 0);
        a.HostessKazei = 1;
        a.FuyouSinkoku = 1;
        a.FuyouSu = 2;
        a.Hoken[0] = 6000;
        a.Hoken[3] = 4000;
        MeiboRec& b = addPerson(2, 0);
        b.Hoken[1] = 15000;
        twentyDays(1);
        fine(dayOf(3).Tikoku, 1, 1000);
        tryOut(dayOf(31), {{12345, 12000}});
        reload();
        clearMeibo();
    }
    static QString meiboPath() { return storeFile(0, "meibo.dat").value(); }
    static MeiboRec readBack(int idx)
    {
        EXPECT_EQ(yomiMeibo(meiboPath()), ReadStatus::Ok);
        return G().MeiboData[static_cast<std::size_t>(idx)];
    }
    static QStringList row(const FlexGrid& g, int r)
    {
        QStringList l;
        for (int c = 0; c < g.Cols(); ++c) l << g.TextMatrix(r, c);
        return l;
    }
};

// A declaration ticked and unticked, dependants typed and typed back, by
// the keys: the roster differs from its file in nothing, and meibo.dat is
// left as it is at 戻る (not even written again with the same bytes).
TEST_F(TaxWindow, ADependantTickedAndUntickedLeavesTheRosterFile)
{
    const FileOnDisk before = fileOnDisk(meiboPath());
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    auto declare = [&](int key) {
        clickCell(f.Grid1, 2, 5);
        ASSERT_EQ(QApplication::focusWidget(), f.Combo2);
        pressKey(f.Combo2, Qt::Key_Down, Qt::AltModifier);
        pressAtFocus(key);
        pressAtFocus(Qt::Key_Return);
    };
    declare(Qt::Key_Down);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("あり"));
    EXPECT_EQ(G().MeiboData[1].FuyouSinkoku, 1);
    for (const char* n : {"3", "0"}) {
        clickCell(f.Grid1, 2, 6);
        ASSERT_EQ(QApplication::focusWidget(), f.Text24);
        retype(f.Text24, n);
    }
    declare(Qt::Key_Up);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("無し"));
    EXPECT_EQ(G().MeiboData[1].FuyouSinkoku, 0);
    f.Command4->setFocus(Qt::TabFocusReason);
    spaceAtFocus(); // 戻る
    ASSERT_FALSE(f.isLoaded());
    EXPECT_EQ(fileOnDisk(meiboPath()), before);
}

TEST_F(TaxWindow, OpensOnThisYearAndListsThePreferredStore)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txy[0]->Text(), "2027");
    EXPECT_EQ(f.txm[0]->Text(), "1");
    EXPECT_EQ(f.txy[1]->Text(), "2027");
    EXPECT_EQ(f.txm[1]->Text(), "12");
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("テスト店の給料明細　　 2027年 3月"));
    EXPECT_EQ(f.Label3->text(), QString::fromUtf8(" 2027年 1月1日～ 2027年 12月末日の所得一覧です"));
    ASSERT_EQ(f.Grid1->Rows(), 4);
    EXPECT_EQ(row(*f.Grid1, 0), (QStringList{"", "名前", "支給額合計", "納税準備金", "所得税額", "扶養申告",
                                             "扶養者数", "健康保険", "年金", "年金基金", "労働保険"}));
    EXPECT_EQ(row(*f.Grid1, 1), (QStringList{"1", "ﾃｽﾄ1", "179,000", "18,000", "6,900", "ホステス", "0",
                                             "6,000", "", "", "4,000"}));
    EXPECT_EQ(row(*f.Grid1, 2),
              (QStringList{"2", "ﾃｽﾄ2", "", "", "", "無し", "0", "", "15,000", "", ""}));
    EXPECT_EQ(row(*f.Grid1, 3), (QStringList{"3", "体験入店費", "12,345", "345", "735", "", "", "", "", "", ""}));
    EXPECT_EQ(row(*f.Grid2, 0)[1], QString::fromUtf8("合計"));
    // Each total the sum of its column: the hostess rule counts neither her
    // declaration nor her dependants.
    EXPECT_EQ(row(*f.Grid2, 1), (QStringList{"", "", "191,345", "18,345", "7,635", "", "", "6,000", "15,000",
                                             "", "4,000"}));
    f.Unload();
}

TEST_F(TaxWindow, SpanBoxesAndSpinBarsSetTheSpanOnly)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.txm[0]->setText("12");
    EXPECT_EQ(f.KaisiMonth, 12);
    f.VSm[0]->stepUp();
    EXPECT_EQ(f.txm[0]->Text(), " 1");
    EXPECT_EQ(f.txy[0]->Text(), " 2028");
    EXPECT_EQ(f.KaisiYear, 2028);
    EXPECT_EQ(f.KaisiMonth, 1);
    f.VSm[0]->stepDown();
    EXPECT_EQ(f.txm[0]->Text(), " 12");
    EXPECT_EQ(f.KaisiYear, 2027);

    f.txy[1]->setText("2,010");
    EXPECT_EQ(f.txy[1]->Text(), "2,010"); // shown as typed
    EXPECT_EQ(f.SyuryouYear, 2010);
    // A year or month beyond its range is refused with the range: the box
    // gets its text back and the span stays.
    struct Beyond {
        TextBox* box;
        const char* typed;
        const char* range;
    };
    for (const Beyond& b : {Beyond{f.txy[1], "15000", "1000 から 9999"}, Beyond{f.txy[1], "999", "1000 から 9999"},
                            Beyond{f.txm[1], "13", "1 から 12"}, Beyond{f.txm[1], "0", "1 から 12"}}) {
        SCOPED_TRACE(b.typed);
        const QString held = b.box->Text();
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は %1 までです。").arg(QString::fromUtf8(b.range)), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        b.box->setText(b.typed);
        s.verify();
        EXPECT_EQ(b.box->Text(), held);
        EXPECT_EQ(f.SyuryouYear, 2010);
        EXPECT_EQ(f.SyuryouMonth, 12);
        EXPECT_EQ(f.VSy[1]->Value(), 2010);
        EXPECT_EQ(f.VSm[1]->Value(), 12);
    }
    // Nothing recomputed until 再計算.
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), "179,000");
    f.txy[1]->setText("2027");
    f.txm[1]->setText("2");
    f.txy[0]->setText("2027");
    f.txm[0]->setText("3");
    f.Command1_Click(); // a span ending before it starts
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), "");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 5), "");
    EXPECT_EQ(f.Grid1->TextMatrix(1, 7), "6,000");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 2), "");
    f.Unload();
}

TEST_F(TaxWindow, TypedSpansAreTakenWhenCompleteAndYearsKeepTo1000To9999)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.txm[0]->setText("5");
    retype(f.txm[0], "1", false);
    EXPECT_EQ(f.KaisiMonth, 5); // "1" waits: it may become 10, 11 or 12
    typeKeys(f.txm[0], "1");
    pressKey(f.txm[0], Qt::Key_Return);
    EXPECT_EQ(f.KaisiMonth, 11);
    {
        MsgBoxScript s;
        for (int i = 0; i < 3; ++i)
            s.expect("入力できる値は 1000 から 9999 までです。", Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
        for (const char* y : {"202", "0"}) retype(f.txy[1], y);
        f.txy[1]->setText("10000"); // typed digit by digit it would pass through the year 1000
    }
    EXPECT_EQ(f.txy[1]->Text(), "2027");
    EXPECT_EQ(f.SyuryouYear, 2027);
    EXPECT_EQ(f.VSy[1]->Value(), 2027);
    f.VSy[1]->setValue(9999);
    f.txm[1]->setText("12");
    f.VSm[1]->stepUp(); // no year after 9999
    EXPECT_EQ(f.SyuryouYear, 9999);
    EXPECT_EQ(f.SyuryouMonth, 12);
    f.VSy[0]->setValue(1000);
    f.txm[0]->setText("1");
    f.VSm[0]->stepDown();
    EXPECT_EQ(f.KaisiYear, 1000);
    EXPECT_EQ(f.KaisiMonth, 1);
    f.Unload();
}

TEST_F(TaxWindow, EditsReachTheRosterAndTheListAtRecompute)
{
    const QByteArray before = readBytes(meiboPath());
    {
        // Showing and opening the editors writes nothing.
        frmZei2 f;
        ASSERT_TRUE(f.showModeless());
        f.Grid1->setRow(1);
        f.Grid1->setCol(6);
        f.Grid1_Click();
        EXPECT_TRUE(f.Text24->isVisible());
        EXPECT_EQ(f.Text24->Text(), "");
        f.Grid1->setCol(5);
        f.Grid1_Click();
        EXPECT_FALSE(f.Text24->isVisible());
        EXPECT_EQ(f.Combo2->ListIndex(), 0);
        f.Grid1->setRow(3); // the try-out row has no editor
        f.Grid1_Click();
        EXPECT_FALSE(f.Combo2->isVisible());
        f.Unload();
    }
    EXPECT_EQ(readBytes(meiboPath()), before);
    EXPECT_DOUBLE_EQ(readBack(0).FuyouSu, 2);

    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.Grid1->setRow(2);
    f.Grid1->setCol(5);
    f.Grid1_Click();
    f.Combo2->setListIndex(2); // あり
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("あり"));
    f.Grid1->setCol(6);
    f.Grid1_Click();
    EXPECT_EQ(f.Text24->Text(), "");
    // Dependants typed key by key are taken whole when the clerk is done
    // with the cell: outside 0..7, a fraction or no number is refused with
    // one message, and the editor, the cell and the roster keep what they
    // held before the edit (a cell cleared and "８" typed stays empty, not
    // 0); the ends are taken.
    const double held = G().MeiboData[1].FuyouSu;
    const QString cell = f.Grid1->TextMatrix(2, 6);
    const QString range = QStringLiteral("入力できる値は 0 から 7 までです。");
    const struct {
        const char16_t* typed;
        QString message;
    } refused[] = {
        {u"８", range},
        {u"12", range},
        {u"-1", range},
        {u"ー１", range},
        {u"7.5", QStringLiteral("整数を入力してください。\r") + range},
        {u"1.6", QStringLiteral("整数を入力してください。\r") + range},
        {u"3人", QStringLiteral("数値を入力してください。\r") + range},
        {u"1,2", QStringLiteral("数値を入力してください。\r") + range},
    };
    const QString box = f.Text24->Text();
    for (const auto& r : refused)
        for (bool tab : {false, true}) {
            SCOPED_TRACE(QString::fromUtf16(r.typed).toStdString() + (tab ? " and Tab" : " and Enter"));
            if (tab) { // the editor was put away by the focus leaving it
                f.Grid1_Click();
                ASSERT_TRUE(f.Text24->isVisibleTo(&f));
            }
            MsgBoxScript s;
            s.expect(r.message, Msg::OK, "Lumora", Msg::OKOnly | Msg::Exclamation);
            f.Text24->selectAll();
            pressKey(f.Text24, Qt::Key_Backspace); // the cell cleared, then typed
            typeKeys(f.Text24, QString::fromUtf16(r.typed));
            if (tab) focusOutOf(f.Text24);
            else pressKey(f.Text24, Qt::Key_Return);
            s.verify();
            EXPECT_EQ(f.Text24->Text(), box);
            EXPECT_EQ(f.Grid1->TextMatrix(2, 6), cell);
            EXPECT_EQ(G().MeiboData[1].FuyouSu, held);
        }
    f.Grid1_Click();
    retype(f.Text24, "7");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "7");
    EXPECT_DOUBLE_EQ(G().MeiboData[1].FuyouSu, 7);
    retype(f.Text24, "0");
    EXPECT_DOUBLE_EQ(G().MeiboData[1].FuyouSu, 0);
    // Full-width digits are digits; the cell shows what is kept.
    retype(f.Text24, "３");
    EXPECT_DOUBLE_EQ(G().MeiboData[1].FuyouSu, 3);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "3");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 5), ""); // totals wait for 再計算
    f.Command1_Click();
    EXPECT_EQ(f.Grid2->TextMatrix(1, 5), "1");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "3");
    f.Unload();
    const MeiboRec b = readBack(1);
    EXPECT_EQ(b.FuyouSinkoku, 1);
    EXPECT_EQ(b.HostessKazei, 0);
    EXPECT_DOUBLE_EQ(b.FuyouSu, 3);
}

// A count of dependants stored below 0 (by an earlier version) opens its
// editor with its sign, as its cell shows it; Enter changes nothing.
TEST_F(TaxWindow, ADependantsCountBelowZeroOpensItsEditorWithItsSign)
{
    ASSERT_EQ(yomiMeibo(meiboPath()), ReadStatus::Ok);
    G().MeiboData[1].FuyouSinkoku = 1;
    G().MeiboData[1].FuyouSu = -1;
    ASSERT_TRUE(hozonMeibo(meiboPath()));
    const QByteArray before = readBytes(meiboPath());
    MsgBoxScript none;
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "-1");
    clickCell(f.Grid1, 2, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24);
    EXPECT_EQ(f.Text24->selectedText(), "-1");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "-1");
    f.Unload();
    EXPECT_EQ(readBytes(meiboPath()), before);
}

// 扶養者数 2 typed and Enter: the editor stays over its cell with the figure
// selected, so a click on the cell and 3 typed give 3 (not 23). The
// declaration picker: Alt+Down opens its list, where Down shows the next
// choice and takes nothing; Escape closes the list and a second Escape the
// picker, the person keeping what she has; Down and Enter in the list take
// it.
TEST_F(TaxWindow, EditorsTakeWhatTheClerkIsDoneWithAndNothingElse)
{
    MsgBoxScript none; // nothing typed here is refused
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    clickCell(f.Grid1, 2, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24);
    typeAtFocus("2");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "2");
    clickOverCell(f.Grid1, 2, 6);
    ASSERT_EQ(QApplication::focusWidget(), f.Text24);
    typeAtFocus("3");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 6), "3");
    EXPECT_DOUBLE_EQ(G().MeiboData[1].FuyouSu, 3);

    clickCell(f.Grid1, 2, 5);
    ASSERT_EQ(QApplication::focusWidget(), f.Combo2);
    EXPECT_EQ(f.Combo2->currentText(), QString::fromUtf8("無し"));
    pressKey(f.Combo2, Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(f.Combo2->view()->isVisible());
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Combo2->view()->currentIndex().data().toString(), QString::fromUtf8("あり"));
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("無し"));
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(f.Combo2->view()->isVisible());
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(f.Combo2->currentText(), QString::fromUtf8("無し"));
    EXPECT_FALSE(f.Combo2->isVisible());
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("無し"));
    EXPECT_EQ(G().MeiboData[1].FuyouSinkoku, 0);

    clickCell(f.Grid1, 2, 5);
    pressKey(f.Combo2, Qt::Key_Down, Qt::AltModifier);
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(f.Grid1->TextMatrix(2, 5), QString::fromUtf8("あり"));
    EXPECT_EQ(G().MeiboData[1].FuyouSinkoku, 1);
    f.Unload();
    EXPECT_DOUBLE_EQ(readBack(1).FuyouSu, 3);
}

// 扶養申告 and 扶養者数 walked by the keys alone (the grid rule): Up and Down
// in 扶養者数 take the figure and move between the people (the try-out row
// takes none), Tab goes on to the next person's 扶養申告 and Shift+Tab back
// across the row; digits typed never reach the span boxes.
TEST_F(TaxWindow, TabShiftTabUpAndDownWalkTheDeclarationCells)
{
    MsgBoxScript none;
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    auto on = [&](int r, int c, QWidget* editor) {
        EXPECT_EQ(f.Grid1->Row(), r);
        EXPECT_EQ(f.Grid1->Col(), c);
        EXPECT_EQ(QApplication::focusWidget(), editor);
    };
    clickCell(f.Grid1, 1, 6);
    on(1, 6, f.Text24);
    typeAtFocus(QStringLiteral("１"));
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(f.Grid1->TextMatrix(1, 6), "1");
    EXPECT_DOUBLE_EQ(G().MeiboData[0].FuyouSu, 1);
    on(2, 6, f.Text24);
    pressAtFocus(Qt::Key_Down); // the try-out row: nowhere further
    on(2, 6, f.Text24);
    pressAtFocus(Qt::Key_Up);
    on(1, 6, f.Text24);
    EXPECT_EQ(f.Text24->selectedText(), "1");
    pressAtFocus(Qt::Key_Tab);
    on(2, 5, f.Combo2);
    pressKey(f.Combo2, Qt::Key_Backtab);
    on(1, 6, f.Text24);
    pressKey(f.Text24, Qt::Key_Backtab);
    on(1, 5, f.Combo2);
    pressAtFocus(Qt::Key_Tab);
    on(1, 6, f.Text24);
    typeAtFocus("2");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_DOUBLE_EQ(G().MeiboData[0].FuyouSu, 2);
    EXPECT_EQ(f.txy[0]->Text(), "2027");
    f.Unload();
}

TEST_F(TaxWindow, AFailedWriteBackKeepsTheEditsUntilTheUserLetsThemGo)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    ASSERT_TRUE(QFile::remove(meiboPath()));
    ASSERT_TRUE(QDir().mkpath(meiboPath())); // the roster can no longer be written
    f.Grid1->setRow(1);
    f.Grid1->setCol(6);
    f.Grid1_Click();
    f.Text24->setText("3");
    const QString ask = QString::fromUtf8("扶養申告の変更を保存せずに続けますか？");
    {
        MsgBoxScript script;
        script.expect(ask, Msg::No);
        EXPECT_FALSE(f.Unload());
    }
    EXPECT_TRUE(f.isLoaded());
    EXPECT_DOUBLE_EQ(G().MeiboData[0].FuyouSu, 3);
    MsgBoxScript script;
    script.expect(ask, Msg::Yes);
    EXPECT_TRUE(f.Unload());
    EXPECT_EQ(drive.writeFailedNotices.size(), 2);
}

// The child: the list open on the parent's drive, a dependant count typed,
// then the window closed with the roster's save armed to fail at a rename.
// Every box is told and answered OK (so a question would keep the window).
// Saved: the window closed.
TEST_F(TaxWindow, CrashChild)
{
    const QString dir = crashChildDir();
    if (dir.isEmpty()) GTEST_SKIP() << "run by the crash tests";
    G().Drive = dir;
    keepChildTold(dir);
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    f.Grid1->setRow(1);
    f.Grid1->setCol(6);
    f.Grid1_Click();
    f.Text24->setText("3");
    ASSERT_TRUE(failAtRename());
    childSaveEnded(f.Unload());
}

// The roster's save with its counters, left to the next start: the
// roster's rename fails with an input/output error after the counters'
// file took its place, and so does the write of the mark that would undo
// it. The save tells once that the next start finishes it; the window asks
// nothing and closes, the change made; the next start finishes it: the
// roster holds the count. (The window said it could not save the change
// and asked whether to go on without it.)
TEST_F(TaxWindow, ARosterSaveTheNextStartFinishesClosesAsMade)
{
    if (!haveStrace()) GTEST_SKIP() << "strace is not installed";
    const CrashChildRun run = runCrashChild("TaxWindow.CrashChild", drive.path(), 2, RenameFault::Fail,
                                            {"LUMORA_CRASH_ALSO=pwrite64:error=EIO:when=2"});
    ASSERT_TRUE(run.armed && run.ended) << qPrintable(run.output);
    const QString told = childTold(drive.path());
    EXPECT_TRUE(run.saved) << qPrintable(told);
    EXPECT_TRUE(told.contains(QStringLiteral("次に Lumora を起動したときに最後まで終わらせます"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("保存せずに続けますか"))) << qPrintable(told);
    EXPECT_FALSE(told.contains(QStringLiteral("保存されていません"))) << qPrintable(told);
    // The next start.
    EXPECT_TRUE(finishInterruptedSaves());
    EXPECT_DOUBLE_EQ(readBack(0).FuyouSu, 3);
}

TEST_F(TaxWindow, AnUnreadableRosterIsNeverWrittenBack)
{
    writeBytes(meiboPath(), "abc\r\n");
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->Rows(), 2); // the try-out row only
    EXPECT_EQ(f.Grid1->TextMatrix(1, 2), "12,345");
    f.Unload();
    EXPECT_EQ(readBytes(meiboPath()), QByteArray("abc\r\n"));
}

TEST_F(TaxWindow, WithoutAStoreNothingIsComputed)
{
    G().YusenTenpo = 5;
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), -1);
    EXPECT_EQ(f.Grid1->Rows(), 1);
    CommonDialogDouble dialogs;
    MsgBoxScript script;
    script.expect(QString::fromUtf8("店舗を選択してください。"), Msg::OK);
    script.expect(QString::fromUtf8("店舗を選択してください。"), Msg::OK);
    f.Command1_Click();
    f.Command3_Click();
    EXPECT_TRUE(dialogs.saveRequests.empty());
    f.Unload();
}

TEST_F(TaxWindow, CsvFileAfterTheOverwriteQuestion)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    const QString path = drive.path() + "/list.csv";
    writeBytes(path, "old");
    CommonDialogDouble dialogs;
    dialogs.saveAnswers = {path, path};
    MsgBoxScript script;
    script.expect(QString::fromUtf8("そのファイルは存在します。書き換えますか？"), Msg::No, QString::fromUtf8("上書確認"));
    script.expect(QString::fromUtf8("そのファイルは存在します。書き換えますか？"), Msg::Yes, QString::fromUtf8("上書確認"));
    script.expect(QString::fromUtf8("ファイル処理に成功しました"), Msg::OK);
    f.Command3_Click();
    ASSERT_EQ(dialogs.saveRequests.size(), 2u);
    EXPECT_EQ(dialogs.saveRequests[0].filter, QString::fromUtf8("csvﾌｧｲﾙ (*.csv)|*.csv"));
    QStringDecoder cp932("Shift_JIS");
    const QString text = cp932(readBytes(path));
    EXPECT_EQ(text.split('\r'), (QString::fromUtf8(
                         "2027年1月　～2027年12月　テスト店\r"
                         "名前,支給額合計,納税準備金,所得税額,扶養申告,扶養者数,健康保険,年金,年金基金,労働保険\r"
                         "ﾃｽﾄ1,179000,18000,6900,ホステス, 0,6000,,,4000\r"
                         "ﾃｽﾄ2,,,,無し, 0,,15000,,\r"
                         "体験入店費,12345,345,735,,,,,,\r"
                         "合計,191345,18345,7635,,,6000,15000,,4000\r\r\n").split('\r')));
    f.Unload();
}

// The print and the CSV file are titled with the span the list was
// computed over and the store it lists, whatever the span boxes show since.
TEST_F(TaxWindow, TitlesNameTheSpanComputedNotTheBoxes)
{
    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    retype(f.txy[0], "2026");
    f.Command1_Click();
    retype(f.txm[0], "3");
    retype(f.txy[1], "2028");
    f.VSm[1]->stepDown();
    const QString title = QStringLiteral("2026年1月　～2027年12月　テスト店");
    CommonDialogDouble dialogs;
    f.Command2_Click();
    ASSERT_TRUE(dialogs.lastPrinter());
    EXPECT_TRUE(dialogs.lastPrinter()->findText(title));
    const QString path = drive.path() + "/list.csv";
    dialogs.saveAnswers = {path};
    {
        MsgBoxScript script;
        script.expect(QString::fromUtf8("ファイル処理に成功しました"), Msg::OK);
        f.Command3_Click();
    }
    QStringDecoder cp932("Shift_JIS");
    EXPECT_TRUE(QString(cp932(readBytes(path))).startsWith(title + "\r"));
    // 再計算 takes the boxes' span.
    f.Command1_Click();
    f.Command2_Click();
    EXPECT_TRUE(dialogs.lastPrinter()->findText(QStringLiteral("2026年3月　～2028年11月　テスト店")));
    f.Unload();
}

// The print: 30 lines a page, heads on every page, totals after the last
// line; every employee has a line, a pay below 1 too.
TEST_F(TaxWindow, PrintPagesLinesAndTotals)
{
    auto& g = G();
    TaxList l;
    l.reset(32);
    g.MeiboCount = 32;
    for (int i = 0; i < 32; ++i) {
        g.MeiboData[static_cast<std::size_t>(i)].TennaiMei = QString::number(i);
        l.Sikyu[static_cast<std::size_t>(i)] = i == 0 ? -5 : 1000 * i;
        l.computed[static_cast<std::size_t>(i)] = true;
    }
    g.MeiboData[1].FuyouSu = 1.5;
    g.MeiboData[1].FuyouSinkoku = 1;
    l.Hoken[1][3] = 1234; // the span's last month's
    RecordingPrinter p;
    printTaxList(p, l, "T");
    p.EndDoc();
    EXPECT_EQ(p.pageCount(), 2);
    const PrintOp* title = p.findText("T");
    ASSERT_TRUE(title);
    EXPECT_DOUBLE_EQ(title->x, 1500);
    EXPECT_DOUBLE_EQ(title->fontSize, 12);
    const PrintOp* first = p.findText("0");
    ASSERT_TRUE(first);
    EXPECT_NEAR(first->x + first->width, 500, 1e-6);
    EXPECT_DOUBLE_EQ(first->y, 300);
    ASSERT_TRUE(p.findText("-5"));
    EXPECT_DOUBLE_EQ(p.findText("-5")->y, 300);
    const PrintOp* deps = p.findText(" 1.5");
    ASSERT_TRUE(deps);
    EXPECT_NEAR(deps->x + deps->width, 2050, 1e-6);
    const PrintOp* decl = p.findText("あり");
    ASSERT_TRUE(decl);
    EXPECT_NEAR(decl->x + decl->width, 1650, 1e-6);
    const PrintOp* ins = p.findText("1,234");
    ASSERT_TRUE(ins);
    EXPECT_NEAR(ins->x + ins->width, 3250, 1e-6);
    // Employee 29 is the 30th line; 30 the first of page 2.
    EXPECT_EQ(p.findText("29")->page, 1);
    EXPECT_DOUBLE_EQ(p.findText("29")->y, 60 + 2900 + 240);
    EXPECT_EQ(p.findText("30")->page, 2);
    EXPECT_DOUBLE_EQ(p.findText("30")->y, 300);
    const PrintOp* total = p.findText("合計");
    ASSERT_TRUE(total);
    EXPECT_EQ(total->page, 2);
    EXPECT_DOUBLE_EQ(total->x, 160);
    EXPECT_DOUBLE_EQ(total->y, 60 + 100 + 340);
    // 1,000 + ... + 31,000 - 5.
    ASSERT_TRUE(p.findText("495,995"));
    EXPECT_EQ(p.findText("495,995")->page, 2);
    EXPECT_EQ(p.texts(2).front().text, "T"); // heads again
}

// Insurance amounts at the ends of their field show whole, sign included, in
// the list and in the totals, each total under its column.
TEST_F(TaxWindow, FiguresAtTheEndsOfTheirFieldShowWhole)
{
    auto& g = G();
    ASSERT_EQ(yomiMeibo(meiboPath()), ReadStatus::Ok);
    g.MeiboData[0].Hoken[0] = -2147461147;
    g.MeiboData[1].Hoken[1] = -2147483648.0;
    g.MeiboData[1].Hoken[3] = 2147483647;
    ASSERT_TRUE(hozonMeibo(meiboPath()));
    clearMeibo();
    // At the desktop's usual font, wider than the test platform's.
    struct DesktopFont {
        QFont before = QApplication::font();
        DesktopFont()
        {
            QFont f = before;
            f.setPointSizeF(11);
            QApplication::setFont(f);
        }
        ~DesktopFont() { QApplication::setFont(before); }
    } desktop;

    frmZei2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->TextMatrix(1, 7), "-2,147,461,147");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 8), "-2,147,483,648");
    EXPECT_EQ(f.Grid1->TextMatrix(2, 10), "2,147,483,647");
    EXPECT_EQ(f.Grid2->TextMatrix(1, 7), "-2,147,461,147");
    for (const FlexGrid* grid : {f.Grid1, f.Grid2})
        for (int r = 0; r < grid->Rows(); ++r)
            for (int c = 0; c < grid->Cols(); ++c)
                EXPECT_TRUE(grid->textFits(r, c)) << "\"" << grid->TextMatrix(r, c).toStdString() << "\"";
    for (int c = 0; c < f.Grid1->Cols(); ++c) EXPECT_EQ(f.Grid1->ColWidth(c), f.Grid2->ColWidth(c)) << c;
    f.Unload();
}

// Long names and the largest amounts, negative and positive, stay whole
// inside their columns, on the lines and on the totals line (the sums of
// three of them), apart from every other text.
TEST_F(TaxWindow, PrintedTextsStayInsideTheirColumns)
{
    auto& g = G();
    const double most = 999999999999999; // 15 digits, all a double keeps whole
    const double lines[3] = {most, most, most};
    TaxList l;
    l.reset(3);
    g.MeiboCount = 3;
    for (int i = 0; i < 3; ++i) {
        const auto k = static_cast<std::size_t>(i);
        g.MeiboData[k].TennaiMei = QString::fromUtf8("ミナミサクラコノハナサクヤ") + QString::number(i);
        g.MeiboData[k].FuyouSinkoku = 1;
        g.MeiboData[k].FuyouSu = i == 0 ? 12 : lines[i];
        for (double& h : g.MeiboData[k].Hoken) h = -lines[i];
        l.Sikyu[k] = lines[i];
        l.Jyunbi[k] = -lines[i];
        l.Syotoku[k] = lines[i];
        l.computed[k] = true;
    }
    RecordingPrinter p;
    p.setOrientation(PrintOrientation::Landscape); // as the printer dialog is preset
    printTaxList(p, l, "T");
    p.EndDoc();
    EXPECT_EQ((textsCrossingRules(p) + textsOverlapping(p)).join(QLatin1Char('\n')).toStdString(), "");
    for (const char* t : {"999,999,999,999,999", "-999,999,999,999,999", "2,999,999,999,999,997",
                          "-2,999,999,999,999,997", " 12", " 999999999999999"})
        EXPECT_TRUE(p.findText(t)) << t;
}

} // namespace
