/*
 * Runs the two price windows, frmKyuyo2 and frmKyuyo3, against settings files on a temporary
 * drive. An edit goes from a box into the shared settings G() as soon as it is taken, and reaches
 * the store's file only when a save question is answered with Yes. The tests therefore check three
 * places: the box, G() and the file read back. Each MsgBoxScript lists the questions expected in
 * its block and the answers to give, so it must exist before the action that raises them.
 */
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "TypedNumber.h"
#include "frmKyuyo2.h"
#include "frmKyuyo3.h"

#include <QApplication>
#include <QFile>

namespace {

// PointQ comes when another store is picked, CloseQ when the window closes. A No to either leads
// on to ReQ, where Yes drops the edits and No keeps the window open.
const QString PointQ = QStringLiteral("ポイント設定に変更があります。保存しますか？");
const QString CloseQ = QStringLiteral("給料設定に変更があります。保存しますか？");
const QString ReQ = QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください");

class PointSettings : public SalaryStores {
protected:
    void SetUp() override
    {
        // The base creates the store folders, so it has to run before writeSettings puts a file
        // into store 0.
        SalaryStores::SetUp();
        // writeSettings clears the shared settings again after writing, so what a window shows
        // must come from the file. The figures include some that frmKyuyo2 hides or does not own,
        // to prove that its save carries them through.
        writeSettings(0, [](SharedState& g) {
            g.SimeiKakaku[0] = 3000;
            g.KyuKingaku[9] = 2;
            g.SimeiPoint[0] = 2;
            g.SimeiBack[3] = 700; // hidden box
            g.SimeiKakaku[4] = 900;
            g.KyuKingaku[13] = 1.5;
            g.SimeiBack[4] = 400;
            g.KoutuuhiGaku = 1000;
            g.KyuKingaku[37] = 5000;
            g.KyuTbl1.Count = 1;
            g.KyuTbl1.c[0][0] = 50;
        });
    }
};

} // namespace

TEST_F(PointSettings, ShowsEditsAndSavesOnlyItsValues)
{
    frmKyuyo2 w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(w.Text2[0]->Text(), "3000");
    EXPECT_EQ(w.Text1[9]->Text(), "2");
    EXPECT_EQ(w.Text3[0]->Text(), ""); // 0 shows empty
    EXPECT_TRUE(w.Text3[3]->isHidden());
    EXPECT_TRUE(w.Text2[4]->isHidden());
    EXPECT_FALSE(w.changed());
    retype(w.Text2[1], "1,500");
    EXPECT_EQ(w.Text2[1]->Text(), "1500"); // taken, and shown as the program writes it
    // A comma that groups no thousands is no number: the A同伴 price stays.
    for (const char16_t* typed : {u"12,34", u"１２，３４", u"1,,000", u"3000.5"}) {
        SCOPED_TRACE(QString::fromUtf16(typed).toStdString());
        MsgBoxScript refused;
        // 3000.5 is a number but not a whole one, so it gets its own message; the three figures
        // with misplaced commas are refused as no number.
        refused.expect(QString::fromUtf16(typed).contains(u'.') ? notWholeMessage(kWholeWageField)
                                                                 : notNumberMessage(kWholeWageField),
                       Msg::OK);
        retype(w.Text2[3], QString::fromUtf16(typed));
        refused.verify();
        EXPECT_EQ(w.Text2[3]->Text(), "");
        EXPECT_EQ(G().SimeiKakaku[3], 0);
    }
    w.Text1[10]->setText("2.5");
    w.Text1[11]->setText("3.5");
    {
        MsgBoxScript refused; // no number: the box and the price keep what they held
        refused.expect(notNumberMessage(kWholeWageField), Msg::OK);
        w.Text2[2]->setText("12abc");
        EXPECT_EQ(w.Text2[2]->Text(), "");
    }
    // Full-width digits are taken as a number too: １２ becomes 12.
    w.Text2[2]->setText("１２");
    w.Text3[1]->setText("300");
    // Emptying a box is a valid edit and stores 0.
    w.Text2[0]->setText("");
    EXPECT_EQ(G().SimeiKakaku[1], 1500);
    EXPECT_EQ(G().KyuKingaku[10], 2.5);
    // The whole-number points follow KyuKingaku with halves going to the even neighbour: 2.5 gives
    // 2, while 3.5 gives 4. Rounding halves up would give 3 for the first.
    EXPECT_EQ(G().SimeiPoint[1], 2);
    EXPECT_EQ(G().SimeiPoint[2], 4);
    EXPECT_EQ(G().SimeiKakaku[2], 12);
    EXPECT_EQ(G().SimeiBack[1], 300);
    EXPECT_EQ(G().SimeiKakaku[0], 0);
    EXPECT_TRUE(w.changed());
    {
        MsgBoxScript script;
        script.expect(CloseQ, Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
    }
    // Without this clearing, the checks below could pass on values still in memory instead of
    // those in the file.
    clearKyuyoSettei();
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    const auto& g = G();
    EXPECT_EQ(g.SimeiKakaku[1], 1500);
    EXPECT_EQ(g.KyuKingaku[11], 3.5);
    EXPECT_EQ(g.SimeiBack[3], 700);
    EXPECT_EQ(g.SimeiKakaku[4], 900);
    EXPECT_EQ(g.KyuKingaku[13], 1.5);
    EXPECT_EQ(g.SimeiBack[4], 400);
    EXPECT_EQ(g.KoutuuhiGaku, 1000); // the transport allowance is not touched
    EXPECT_EQ(g.KyuKingaku[37], 5000);
    EXPECT_EQ(g.KyuTbl1.Count, 1);
}

TEST_F(PointSettings, StoreChangeQuestionAndCancel)
{
    const QByteArray before = readBytes(settingsFile(0));
    frmKyuyo2 w;
    ASSERT_TRUE(w.showModeless());
    w.Text2[0]->setText("3500");
    {
        MsgBoxScript script;
        script.expect(PointQ, Msg::Cancel, "保存確認");
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(w.Combo1->ListIndex(), 0); // back to the loaded store
    EXPECT_EQ(w.Text2[0]->Text(), "3500");
    EXPECT_TRUE(w.changed());
    {
        MsgBoxScript script;
        // Dropping the edits lets the move to store 1 go ahead, and store 0's file must stay byte
        // for byte the same.
        script.expect(PointQ, Msg::No).expect(ReQ, Msg::Yes, "保存再確認");
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(readBytes(settingsFile(0)), before);
    // A store without a file shows everything empty, KyuChk(9) too is 0.
    EXPECT_EQ(w.Text2[0]->Text(), "");
    EXPECT_EQ(G().KyuChk[9], 0);
    w.Text1[9]->setText("1");
    {
        MsgBoxScript script;
        script.expect(CloseQ, Msg::No).expect(ReQ, Msg::No);
        EXPECT_FALSE(w.Unload());
    }
    // With its folder gone, store 1 has nowhere to write its settings, which makes the Yes below
    // fail.
    removeStoreFolder(1);
    {
        MsgBoxScript script;
        script.expect(CloseQ, Msg::Yes);
        EXPECT_FALSE(w.Unload()); // failed write: stays open, still changed
    }
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    {
        MsgBoxScript script;
        script.expect(CloseQ, Msg::Cancel);
        EXPECT_FALSE(w.Unload());
    }
}

// A figure refused as the window closes (12,34 typed over a price, then
// the close box or 戻る) stops the close: one message says why, nothing is
// asked or saved, and the clerk is back in the price, its figure selected.
// Cancel at the closing question puts him back in the price too, the
// figure he typed selected. What he then types is what the window saves.
TEST_F(PointSettings, ClosingKeepsTheClerkInHisBoxWhenRefusedOrCancelled)
{
    const QByteArray before = readBytes(settingsFile(0));
    frmKyuyo2 w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    // A first, accepted edit leaves a change pending, so the closing question would be due if the
    // refused price did not stop the close.
    clickAt(w.Text1[9], w.Text1[9]->rect().center());
    typeAtFocus("3");
    pressAtFocus(Qt::Key_Tab);
    ASSERT_TRUE(w.changed());
    TextBox* price = w.Text2[0];
    clickAt(price, price->rect().center());
    ASSERT_EQ(QApplication::focusWidget(), price);
    auto close = [&](bool back) {
        if (back) clickAt(w.Command3, w.Command3->rect().center());
        else w.close();
    };
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "戻る" : "close box");
        typeAtFocus("12,34");
        {
            MsgBoxScript s;
            s.expect(notNumberMessage(kWholeWageField), Msg::OK);
            close(back);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), price);
        EXPECT_EQ(price->selectedText(), "3000");
        EXPECT_EQ(G().SimeiKakaku[0], 3000);
    }
    for (bool back : {false, true}) {
        SCOPED_TRACE(back ? "戻る" : "close box");
        const QString typed = back ? "3300" : "3200";
        // No click comes between the rounds: each figure replaces the one left selected, 3000,
        // then 3200, then 3300. If the selection were lost, the new digits would join the old
        // ones.
        typeAtFocus(typed);
        {
            MsgBoxScript s;
            s.expect(CloseQ, Msg::Cancel, "保存確認");
            close(back);
        }
        EXPECT_TRUE(w.isVisible());
        EXPECT_EQ(QApplication::focusWidget(), price);
        EXPECT_EQ(price->selectedText(), typed);
        // Cancel stops only the close. The typed price is already in G(), though the file still
        // holds 3000.
        EXPECT_EQ(G().SimeiKakaku[0], typed.toDouble());
    }
    EXPECT_EQ(readBytes(settingsFile(0)), before);
    typeAtFocus("3400");
    {
        MsgBoxScript s;
        s.expect(CloseQ, Msg::Yes, "保存確認");
        close(true);
    }
    EXPECT_FALSE(w.isVisible());
    clearKyuyoSettei();
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(G().SimeiKakaku[0], 3400);
    EXPECT_EQ(G().KyuKingaku[9], 3);
}

TEST_F(PointSettings, WithoutAStoreNothingIsEdited)
{
    // Only stores 0 and 1 exist, so 7 selects none; the window then has no path to save to and
    // closes without a question.
    G().YusenTenpo = 7;
    frmKyuyo3 w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_FALSE(w.boxesArea->isEnabled());
    EXPECT_FALSE(w.HozonPath);
    EXPECT_TRUE(w.Unload());
}

TEST_F(PointSettings, PersonalSalesPrices)
{
    frmKyuyo3 w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(w.Text1[37]->Text(), "5000");
    EXPECT_EQ(w.Text1[33]->Text(), "");
    // Unlike the whole-number price boxes of frmKyuyo2, this one accepts a fraction, and the comma
    // passes because it groups thousands.
    w.Text1[41]->setText("1,200.5");
    EXPECT_EQ(G().KyuKingaku[41], 1200.5);
    {
        MsgBoxScript script;
        // Yes saves to the store being left, so the new price is looked for in store 0's file, not
        // in store 1's.
        script.expect(PointQ, Msg::Yes);
        w.Combo1->setListIndex(1);
    }
    ASSERT_EQ(readSettings(0), ReadStatus::Ok);
    EXPECT_EQ(G().KyuKingaku[41], 1200.5);
    // Both windows share one file per store, so saving here must keep the figures edited in
    // frmKyuyo2.
    EXPECT_EQ(G().KyuKingaku[9], 2);
    EXPECT_EQ(G().SimeiBack[4], 400);
}
