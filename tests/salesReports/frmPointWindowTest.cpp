// The point-table windows: opening on today with the preferred store, the
// grid heads, date steps and the month cache, the monthly window's hidden
// day, the daily window's title, no store, and the print button.
#include "frmPointFixture.h"

#include "CommonDialogDouble.h"
#include "FileOpens.h"
#include "MsgBoxScript.h"
#include "PrinterRecording.h"
#include "frmPoint.h"
#include "frmPoint2.h"
#include "frmPoint3.h"

namespace {

class PointWindow : public PointsTest {
protected:
    void SetUp() override
    {
        PointsTest::SetUp();
        G().SimeiKakaku[0] = 1000;
        addItem(7, 2, 1500);
        addItem(8, 1, 500);
        addItem(9, 1, 800);
        addPerson(1, 0);
        addPerson(2, 0);
        order(dayOf(5), attend(dayOf(5), 2, 6, 1), 8, 2);
        attend(dayOf(7), 1, 6, 2);
        attend(dayOf(2024, 5, 31), 1, 6, 4);
        reload();
        G().SimeKyuyo = 0; // as written: month end
    }
};

TEST_F(PointWindow, OpensOnTodayWithThePreferredStore)
{
    frmPoint f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.txy->Text(), "2024");
    EXPECT_EQ(f.txm->Text(), "6");
    EXPECT_EQ(f.txd->Text(), "5");
    EXPECT_EQ(f.Label6->text(), QString::fromUtf8("水"));
    EXPECT_EQ(f.Combo1->ListIndex(), 0);
    ASSERT_EQ(f.Grid1->Cols(), 10);
    ASSERT_EQ(f.Grid2->Cols(), 9);
    EXPECT_EQ(gridRow(*f.Grid1, 0), (QStringList{"No.", "名前", "本指名", "本指名延長", "場内指名", "同伴", "品7",
                                                 "品8", "品9", "ポイント合計"}));
    EXPECT_EQ(gridRow(*f.Grid2, 0), (QStringList{"合計", "本指名", "本指名延長", "場内指名", "同伴", "品7", "品8",
                                                 "品9", "ポイント合計"}));
    // Days 1 to 5: only the second person worked.
    ASSERT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(gridRow(*f.Grid1, 1), (QStringList{"1", "ﾃｽﾄ2", "1", "0", "0", "0", "0", "2", "0", "4"}));
    EXPECT_EQ(gridRow(*f.Grid2, 1), (QStringList{"", "1", "0", "0", "0", "0", "2", "0", "4"}));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(" 2024年 6月1日から 2024年 6月 5日までの集計です。　テスト店"));
    const QString may = monthFile(storeFolder(0).value(), QString(), 2024, 5, ".dat");
    const QString june = monthFile(storeFolder(0).value(), QString(), 2024, 6, ".dat");
    FileOpens opens(storeFolder(0).value());

    f.VSd->stepUp();
    f.VSd->stepUp(); // the 7th: both listed, no file read again
    EXPECT_EQ(f.txd->Text(), " 7");
    EXPECT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(opens.of(june), 0);
    EXPECT_EQ(opens.of(may), 0);
    f.VSm->stepDown(); // 7 May: the previous month's file is read
    EXPECT_EQ(f.txm->Text(), " 5");
    EXPECT_GT(opens.of(may), 0);
    EXPECT_EQ(G().SelMonth, 5);
    f.Unload();
}

// A typed day the month lacks or a month outside 1..12 is refused with the
// range allowed: the box gets its text back and the date stays; the day
// spin carries into the next and the previous month.
TEST_F(PointWindow, DayBoxesWrapIntoTheNextAndPreviousMonth)
{
    frmPoint f;
    ASSERT_TRUE(f.showModeless()); // 5 June
    struct Beyond {
        TextBox* box;
        const char* typed;
        const char* range;
    };
    for (const Beyond& b : {Beyond{f.txd, "31", "1 から 30"}, Beyond{f.txd, "45", "1 から 30"},
                            Beyond{f.txd, "0", "1 から 30"}, Beyond{f.txm, "13", "1 から 12"}}) {
        SCOPED_TRACE(b.typed);
        const QString held = b.box->Text();
        MsgBoxScript s;
        s.expect(QStringLiteral("入力できる値は %1 までです。").arg(QString::fromUtf8(b.range)), Msg::OK, "Lumora",
                 Msg::OKOnly | Msg::Exclamation);
        b.box->setText(b.typed);
        s.verify();
        EXPECT_EQ(b.box->Text(), held);
        EXPECT_EQ(G().SelMonth, 6);
        EXPECT_EQ(G().SelDay, 5);
    }
    f.txd->setText("30");
    f.VSd->stepUp(); // 1 July
    EXPECT_EQ(G().SelMonth, 7);
    EXPECT_EQ(G().SelDay, 1);
    EXPECT_EQ(f.txm->Text(), " 7");
    f.VSd->stepDown(); // back to 30 June
    EXPECT_EQ(G().SelMonth, 6);
    EXPECT_EQ(G().SelDay, 30);
    EXPECT_EQ(f.txm->Text(), " 6");
    f.Unload();
}

TEST_F(PointWindow, MonthlyTableShowsYearAndMonthOnly)
{
    frmPoint2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_TRUE(f.txd->isHidden());
    EXPECT_TRUE(f.Label6->isHidden());
    EXPECT_EQ(f.Grid1->TextMatrix(0, 9), QString::fromUtf8("売上金額"));
    // The whole of June: both persons.
    ASSERT_EQ(f.Grid1->Rows(), 3);
    EXPECT_EQ(gridRow(*f.Grid1, 1), (QStringList{"1", "ﾃｽﾄ1", "2", "0", "0", "0", "0", "0", "0", "2000"}));
    EXPECT_EQ(gridRow(*f.Grid1, 2), (QStringList{"2", "ﾃｽﾄ2", "1", "0", "0", "0", "0", "2", "0", "2000"}));
    EXPECT_EQ(f.Grid2->TextMatrix(1, 8), "4000");
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(" 2024年 6月1日から 2024年 6月 30日までの集計です。　テスト店"));
    f.Unload();
}

TEST_F(PointWindow, DailyTableOfADayWithoutAttendees)
{
    frmPoint3 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Grid1->Rows(), 2);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8(" 2024年 6月 5日の集計です。　テスト店"));
    f.VSd->stepUp(); // the 6th: nobody
    EXPECT_EQ(f.Grid1->Rows(), 1);
    EXPECT_EQ(gridRow(*f.Grid2, 1), (QStringList{"", "0", "0", "0", "0", "0", "0", "0", "0"}));
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("ポイント表"));
    f.Unload();
}

TEST_F(PointWindow, NoStoreRegisteredOrChosen)
{
    {
        writeBytes(drive.path() + "/vorndal/misena.dat", lines({"0"}));
        G().TenpoCount = 0;
        MsgBoxScript s;
        s.expect(QStringLiteral("先に店舗を登録する必要があります。"), Msg::OK);
        frmPoint f;
        EXPECT_FALSE(f.showModeless());
    }
    drive.makeStores({QStringLiteral("テスト店")});
    G().YusenTenpo = 5; // not in the list: no store chosen
    frmPoint2 f;
    ASSERT_TRUE(f.showModeless());
    EXPECT_EQ(f.Combo1->ListIndex(), -1);
    EXPECT_EQ(f.Grid1->Rows(), 1);
    f.VSm->stepUp(); // nothing to count, nothing fails
    CommonDialogDouble dialogs;
    {
        MsgBoxScript s;
        s.expect(QStringLiteral("店舗を選択してください。"), Msg::OK);
        f.Command2_Click();
    }
    EXPECT_TRUE(dialogs.printerRequests.empty());
    f.Combo1->setListIndex(0); // July: nobody
    EXPECT_EQ(f.Grid1->Rows(), 1);
    EXPECT_EQ(f.windowTitle(), QString::fromUtf8("テスト店の売り上げ数集計表　　 2024年 7月"));
    f.VSm->stepDown();
    EXPECT_EQ(f.Grid1->Rows(), 3);
    f.Unload();
}

TEST_F(PointWindow, PrintButtonPrintsTheTableShown)
{
    frmPoint f;
    ASSERT_TRUE(f.showModeless());
    CommonDialogDouble dialogs;
    dialogs.printerAnswers = {false, true};
    f.Command2_Click(); // Cancel: nothing
    ASSERT_EQ(dialogs.printers.size(), 0u);
    f.Command2_Click();
    ASSERT_EQ(dialogs.printerRequests.back(), PrintOrientation::Portrait);
    RecordingPrinter* p = dialogs.lastPrinter();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->documentsEnded, 1);
    EXPECT_NE(p->findText(QString::fromUtf8("ﾃｽﾄ2")), nullptr);
    EXPECT_NE(p->findText(QString::fromUtf8("ﾎﾟｲﾝﾄ計")), nullptr);
    EXPECT_NE(p->findText(f.windowTitle()), nullptr);
    f.Unload();
}

} // namespace
