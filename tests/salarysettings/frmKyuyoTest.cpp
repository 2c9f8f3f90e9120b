#include "CellEditor.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "TabChain.h"
#include "TypedNumber.h"
#include "frmKyuyo.h"

#include <QApplication>
#include <QFile>
#include <QToolButton>
#include <algorithm>

namespace {

const QString SaveQ = QStringLiteral("給料設定に変更があります。保存しますか？");
const QString ReQ = QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください");

class Kyuyo : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        writeSettings(0, [](SharedState& g) {
            g.KyuKingaku[0] = 20;
            g.KyuKingaku[9] = 2; // points per main nomination
            g.KoutuuhiGaku = 1000;
            g.KyuChk[12] = 1;
            g.KyouekiKotei = 1;
            g.KyouekiGaku = 300;
            g.HantukiFlag = 1;
            g.KyuOpt[3] = 1;
            g.SimeiKijun = 1;
            g.KihonSimei = 2000;
            g.HosyouJikyu[35] = 1800;
            KyuTblRec& t = g.KyuTbl2;
            t.Count = 3;
            for (int r = 0; r < 3; ++r) {
                t.c[0][r] = 100 * (r + 1);
                for (int c = 1; c <= 8; ++c) t.c[c][r] = 10 * c + r;
            }
        });
    }
    static QStringList limits(const KyuTblRec& t)
    {
        QStringList l;
        for (int r = 0; r < t.Count; ++r) l << QString::number(t.c[0][r]);
        return l;
    }
    // Clicks grid row / column of table k, as a mouse click does (the row
    // chosen, none on the headings).
    static void click(frmKyuyo& w, int k, int row, int col)
    {
        w.grdSet[k]->setRow(row);
        w.grdSet[k]->setCol(col);
        w.grdSet[k]->setChosenRow(row >= w.grdSet[k]->FixedRows() ? row : -1);
        w.grdSet_Click(k);
    }
};

} // namespace

TEST_F(Kyuyo, ShowsTheLoadedStore)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    EXPECT_EQ(w.Text1[0]->Text(), "20");
    EXPECT_EQ(w.Text1[9]->Text(), "1000"); // transport allowance, not the nomination points
    EXPECT_TRUE(w.Text1[9]->isEnabled());
    EXPECT_EQ(w.Text1[1]->Text(), "");
    EXPECT_TRUE(w.Option[5][1]->Value());
    EXPECT_EQ(w.Frame1->title(), "契約日数(半期)");
    EXPECT_EQ(w.Label8[0]->text(), "半期");
    EXPECT_TRUE(w.Text5->isEnabled());
    EXPECT_FALSE(w.Text1[25]->isEnabled());
    EXPECT_TRUE(w.penaltyAmounts->isEnabled());
    EXPECT_EQ(w.Combo2->ListIndex(), 1);
    EXPECT_EQ(w.Text30->Text(), "2000");
    EXPECT_EQ(w.txtHJ[35]->Text(), "1800");
    EXPECT_EQ(w.txtHJ[0]->Text(), "0");
    EXPECT_EQ(w.Text5->Text(), "300");
    EXPECT_EQ(w.grdSet[2]->Rows(), 4);
    EXPECT_EQ(w.grdSet[2]->TextMatrix(0, 2), "平均P時給");
    EXPECT_EQ(w.grdSet[6]->TextMatrix(0, 1), "合計P日給");
    EXPECT_EQ(w.grdSet[2]->TextMatrix(1, 0), "～ 100");
    EXPECT_EQ(w.grdSet[2]->TextMatrix(1, 1), " 10円");
    EXPECT_EQ(w.grdSet[2]->TextMatrix(1, 2), " 50円"); // c5 in grid column 2
    EXPECT_EQ(w.grdSet[2]->TextMatrix(2, 3), " 21％"); // c2 of row 1
    EXPECT_EQ(w.grdSet[0]->Rows(), 1);
    EXPECT_FALSE(w.changed());
    w.Hyouji();
    EXPECT_FALSE(w.changed());
    EXPECT_TRUE(w.Unload()); // nothing changed: no question
}

TEST_F(Kyuyo, StoreWithoutSettingsShowsDefaults)
{
    G().YusenTenpo = 1;
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.Check[9]->Value(), 1);
    EXPECT_EQ(G().KyuChk[9], 1);
    EXPECT_TRUE(w.Option[5][0]->Value());
    EXPECT_EQ(w.Frame1->title(), "契約日数(全期)");
    EXPECT_TRUE(w.Option[7][0]->Value());
    EXPECT_EQ(w.Combo2->ListIndex(), 0);
    EXPECT_EQ(w.Text1[0]->Text(), "");
    EXPECT_EQ(w.Text5->Text(), "0");
    EXPECT_EQ(w.txtKBK[0]->Text(), "0");
    EXPECT_FALSE(w.Text1[9]->isEnabled());
    EXPECT_FALSE(w.Text5->isEnabled());
    EXPECT_FALSE(w.changed());
    // Loading B after A leaves none of A's values.
    EXPECT_EQ(G().KyuTbl2.Count, 0);
    EXPECT_EQ(G().HosyouJikyu[35], 0);
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(QFile::exists(settingsFile(1)));
}

TEST_F(Kyuyo, EveryBoxRoundTripsThroughTheFile)
{
    G().YusenTenpo = 1;
    {
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        for (int i : {6, 7, 8, 16, 17, 18, 19, 21, 22, 23, 25}) w.Text1[i]->setText(QString::number(i + 0.5));
        for (int i : {0, 1, 2}) w.Text1[i]->setText(QString::number(20 + i)); // whole days
        w.Check[12]->setValue(1);
        w.Text1[9]->setText("1,200");
        EXPECT_EQ(w.Text1[9]->Text(), "1,200"); // shown as typed, kept as 1200
        w.Text1[5]->setText("3");
        EXPECT_EQ(w.Label11->text(), "4");
        w.Check[6]->setValue(1);
        w.Text5->setText("250.5");
        for (int n : {1, 2, 3, 4, 7, 8, 10, 11, 14, 15}) w.Check[n]->setValue(1);
        w.Check[9]->setValue(0);
        w.Option[5][1]->setValue(true);
        w.Option[2][1]->setValue(true);
        w.Option[3][2]->setValue(true);
        w.Option[4][2]->setValue(true);
        w.Option[6][1]->setValue(true);
        w.Option[7][1]->setValue(true);
        w.Option[8][2]->setValue(true);
        w.Option[9][1]->setValue(true);
        w.Option[10][2]->setValue(true);
        w.Combo2->setListIndex(1);
        w.Text30->setText("3000");
        w.Text28->setText("1500");
        {
            MsgBoxScript refused; // a fraction in a whole-yen field: refused, never rounded
            refused.expect(notWholeMessage(kWholeWageField), Msg::OK);
            w.Text29->setText("1501.5");
            EXPECT_EQ(w.Text29->Text(), "");
        }
        w.Text29->setText("1502");
        w.Text9->setText("12000");
        {
            MsgBoxScript refused; // no number: the box and the setting keep what they held
            refused.expect(notNumberMessage(kWholeWageField), Msg::OK);
            w.Text8->setText("abc");
            EXPECT_EQ(w.Text8->Text(), "");
        }
        for (int s = 0; s < 6; ++s)
            for (int i = 0; i < 4; ++i)
                if (w.txTJ[s][i]) w.txTJ[s][i]->setText(QString::number(1000 + 10 * s + i));
        w.txtHJ[0]->setText("1100");
        w.txtHJ[35]->setText("1800.5");
        EXPECT_TRUE(w.changed());
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
    }
    ASSERT_EQ(readSettings(1), ReadStatus::Ok);
    const auto& g = G();
    EXPECT_EQ(g.KyuKingaku[0], 20);
    EXPECT_EQ(g.KyuKingaku[18], 18.5);
    EXPECT_EQ(g.KyuKingaku[25], 25.5);
    EXPECT_EQ(g.KyuKingaku[5], 3);
    EXPECT_EQ(g.KoutuuhiGaku, 1200);
    EXPECT_EQ(g.KyuKingaku[9], 0);
    EXPECT_EQ(g.KyouekiKotei, 1);
    EXPECT_EQ(g.KyouekiGaku, 250.5);
    EXPECT_EQ(g.KyuChk[9], 0);
    EXPECT_EQ(g.KyuChk[14], 1);
    EXPECT_EQ(g.EntyouJyonai, 1);
    EXPECT_EQ(g.KyuChk[8], 0);
    EXPECT_EQ(g.KyuChk[6], 0);
    EXPECT_EQ(g.HantukiFlag, 1);
    EXPECT_EQ(g.KyuOpt[2], 1);
    EXPECT_EQ(g.KyuOpt[3], 2);
    EXPECT_EQ(g.KyuOpt[4], 2);
    EXPECT_EQ(g.KyuOpt[6], 1);
    EXPECT_EQ(g.KyuOpt[10], 2);
    EXPECT_EQ(g.SimeiKijun, 1);
    EXPECT_EQ(g.KihonSimei, 3000);
    EXPECT_EQ(g.BJikyu, 1500);
    EXPECT_EQ(g.BJikyuBack, 1502);
    EXPECT_EQ(g.BNikkyu, 12000);
    EXPECT_EQ(g.BNikkyuBack, 0);
    EXPECT_EQ(g.TokuJikyu2[0], 1010);
    EXPECT_EQ(g.TokuJikyu6[3], 1053);
    EXPECT_EQ(g.TokuJikyu1[3], 0); // no box
    EXPECT_EQ(g.HosyouJikyu[0], 1100);
    EXPECT_EQ(g.HosyouJikyu[35], 1800.5);
}

TEST_F(Kyuyo, EnabledStatesFollowTheirChoices)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.Option[3][2]->setValue(true);
    EXPECT_FALSE(w.penaltyAmounts->isEnabled());
    EXPECT_EQ(G().KyuOpt[3], 2);
    w.Option[2][1]->setValue(true);
    EXPECT_FALSE(w.Text1[16]->isEnabled());
    EXPECT_TRUE(w.Text1[17]->isEnabled());
    w.Check[6]->setValue(0);
    EXPECT_TRUE(w.Text1[25]->isEnabled());
    EXPECT_FALSE(w.Text5->isEnabled());
    w.Check[12]->setValue(0);
    EXPECT_FALSE(w.Text1[9]->isEnabled());
    EXPECT_EQ(G().KoutuuhiGaku, 1000); // the amount stays
    w.Option[5][0]->setValue(true);
    EXPECT_EQ(w.Label8[1]->text(), "全期");
    EXPECT_TRUE(w.changed());
}

TEST_F(Kyuyo, SaveQuestionAtAStoreChange)
{
    const QByteArray before = readBytes(settingsFile(0));
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.Text1[0]->setText("25");
    {
        // Cancel: the list goes back to the loaded store.
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Cancel, "保存確認");
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    EXPECT_TRUE(w.changed());
    EXPECT_EQ(G().KyuKingaku[0], 25);
    {
        // No, then No: the same.
        MsgBoxScript script;
        script.expect(SaveQ, Msg::No).expect(ReQ, Msg::No, "保存再確認");
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    EXPECT_TRUE(w.changed());
    {
        // No, then Yes: B is loaded and A's file is left as it was.
        MsgBoxScript script;
        script.expect(SaveQ, Msg::No).expect(ReQ, Msg::Yes);
        w.Combo1->setListIndex(1);
    }
    EXPECT_FALSE(w.changed());
    EXPECT_EQ(readBytes(settingsFile(0)), before);
    w.Text1[1]->setText("7");
    {
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Yes);
        w.Combo1->setListIndex(0);
    }
    EXPECT_EQ(w.Text1[0]->Text(), "20");
    ASSERT_EQ(readSettings(1), ReadStatus::Ok);
    EXPECT_EQ(G().KyuKingaku[1], 7);
    EXPECT_EQ(G().KyuChk[9], 1);
}

TEST_F(Kyuyo, ClosingQuestionAndAFailedSave)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.txtHJ[3]->setText("1500");
    {
        MsgBoxScript script;
        script.expect(SaveQ, Msg::No).expect(ReQ, Msg::No);
        EXPECT_FALSE(w.Unload());
    }
    EXPECT_TRUE(w.changed());
    removeStoreFolder(0);
    {
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Yes);
        EXPECT_FALSE(w.Unload()); // the write failed: the window stays, changes kept
    }
    EXPECT_EQ(drive.writeFailedNotices.size(), 1);
    EXPECT_TRUE(w.changed());
    {
        MsgBoxScript script;
        script.expect(SaveQ, Msg::No).expect(ReQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
}

TEST_F(Kyuyo, NothingIsEditedWithoutAStore)
{
    G().YusenTenpo = 5;
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_EQ(w.Combo1->ListIndex(), -1);
    EXPECT_FALSE(w.pages->isEnabled());
    EXPECT_FALSE(w.Frame7->isEnabled());
    EXPECT_FALSE(w.KyuyoPath);
    w.Command1_Click(0);
    EXPECT_EQ(G().KyuTbl0.Count, 0);
    EXPECT_TRUE(w.Unload());
    w.Combo1->setListIndex(1);
}

TEST_F(Kyuyo, NoStoreListClosesTheWindow)
{
    QFile::remove(rootFile("misena.dat"));
    frmKyuyo w;
    EXPECT_FALSE(w.showModeless());
}

// ---- rate tables ------------------------------------------------------------

TEST_F(Kyuyo, ACellClickOpensItsEditor)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_FALSE(w.Command2[2]->isEnabled());
    click(w, 2, 3, 2);
    EXPECT_EQ(w.SentakuGyou[2], 2);
    EXPECT_TRUE(w.Command2[2]->isEnabled());
    EXPECT_FALSE(w.Text2[2]->isHidden() && w.Text10[2]->isHidden());
    EXPECT_FALSE(w.Text10[2]->isHidden());
    EXPECT_EQ(w.Text10[2]->Text(), "52"); // c5 of row 2
    EXPECT_EQ(w.Text10[2]->geometry(), w.grdSet[2]->cellRect(3, 2));
    EXPECT_FALSE(w.changed());
    w.Text10[2]->setText("1,234");
    EXPECT_EQ(w.Text10[2]->Text(), "1,234"); // shown as typed
    EXPECT_EQ(G().KyuTbl2.c[5][2], 1234);
    EXPECT_TRUE(w.changed());
    click(w, 2, 1, 0);
    EXPECT_TRUE(w.Text10[2]->isHidden());
    EXPECT_EQ(w.Text2[2]->Text(), "100");
    EXPECT_EQ(w.grdSet[2]->TextMatrix(3, 2), " 1234円");
    w.grdSet_Scroll(2);
    EXPECT_TRUE(w.Text2[2]->isHidden());
    // The heading row selects nothing.
    click(w, 2, 0, 1);
    EXPECT_EQ(w.SentakuGyou[2], -1);
    EXPECT_FALSE(w.Command2[2]->isEnabled());
}

TEST_F(Kyuyo, UpperLimitCommitsByEnterAndByMouse)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    // Enter: row 0 becomes 250 and moves after 200; the editor follows it.
    click(w, 2, 1, 0);
    w.Text2[2]->setText("250");
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"100", "200", "300"}));
    w.cellEditor_KeyDown(2, 0, 13);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"200", "250", "300"}));
    EXPECT_EQ(G().KyuTbl2.c[1][1], 10); // the moved row keeps its values
    EXPECT_EQ(G().KyuTbl2.c[8][1], 80);
    EXPECT_EQ(w.SentakuGyou[2], 1);
    EXPECT_FALSE(w.Text3[2]->isHidden());
    EXPECT_EQ(w.Text3[2]->Text(), "10");
    // After that Enter, a limit left with the mouse still counts.
    click(w, 2, 3, 0);
    w.Text2[2]->setText("50");
    w.cellEditor_LostFocus(2, 0);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"50", "200", "250"}));
    EXPECT_EQ(w.SentakuGyou[2], 0);
    EXPECT_EQ(w.JyougenHenkou, 0);
    // Committed once: a second focus loss changes nothing.
    w.cellEditor_LostFocus(2, 0);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"50", "200", "250"}));
    // A typed limit equal to others goes after them; a click elsewhere commits it.
    click(w, 2, 1, 0);
    w.Text2[2]->setText("250");
    click(w, 2, 1, 3);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"200", "250", "250"}));
    EXPECT_EQ(G().KyuTbl2.c[1][2], 12); // the moved row, formerly 50, is last
    EXPECT_TRUE(w.changed());
}

TEST_F(Kyuyo, KeyMovesOfTheEditors)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    click(w, 2, 1, 8);
    w.cellEditor_KeyDown(2, 8, 13); // next row, column 0
    EXPECT_EQ(w.SentakuGyou[2], 1);
    EXPECT_FALSE(w.Text2[2]->isHidden());
    w.cellEditor_KeyDown(2, 0, 38); // Up needs row 2 or later
    EXPECT_EQ(w.SentakuGyou[2], 1);
    w.cellEditor_KeyDown(2, 0, 40);
    EXPECT_EQ(w.SentakuGyou[2], 2);
    w.cellEditor_KeyDown(2, 0, 40); // the last row: nothing
    EXPECT_EQ(w.SentakuGyou[2], 2);
    w.cellEditor_KeyDown(2, 0, 37);
    EXPECT_EQ(w.SentakuGyou[2], 1);
    EXPECT_FALSE(w.Text10[2]->isHidden());
    w.cellEditor_KeyDown(2, 2, 13);
    EXPECT_FALSE(w.Text4[2]->isHidden());
    click(w, 2, 3, 8);
    w.cellEditor_KeyDown(2, 8, 13); // last row: nothing
    EXPECT_FALSE(w.Text13[2]->isHidden());
    EXPECT_FALSE(w.changed());
}

TEST_F(Kyuyo, AddingAndDeletingRows)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    // Delete without a selection does nothing.
    w.Command2_Click(2);
    EXPECT_EQ(G().KyuTbl2.Count, 3);
    EXPECT_FALSE(w.changed());
    click(w, 2, 2, 1); // row 1 (200)
    w.txtJG[2]->setText("200");
    w.txtJK[2]->setText("１２．５");
    {
        // A box holding no number refuses the row and gets its text back.
        MsgBoxScript refused;
        refused.expect(notNumberMessage(kPercentField), Msg::OK); // 平均ポイント時給割増スライド, a percentage
        w.txtCR[2]->setText("abc");
        w.Command1_Click(2);
        EXPECT_EQ(w.txtCR[2]->Text(), "");
        EXPECT_EQ(G().KyuTbl2.Count, 3);
    }
    w.Command1_Click(2);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"100", "200", "200", "300"}));
    EXPECT_EQ(G().KyuTbl2.c[1][2], 12.5);
    EXPECT_EQ(w.txtJG[2]->Text(), "200"); // the boxes keep their texts
    EXPECT_TRUE(w.changed());
    {
        // An upper limit below 0 is no row: refused, naming the range from 0.
        MsgBoxScript refused;
        refused.expect(beyondFieldMessage(kPointField), Msg::OK);
        w.txtJG[2]->setText("-5");
        w.addBox_KeyDown(2, 8, 13);
        EXPECT_EQ(G().KyuTbl2.Count, 4);
    }
    w.txtJG[2]->setText("5");
    w.addBox_KeyDown(2, 8, 13); // Enter in txtCR adds
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"5", "100", "200", "200", "300"}));
    // The selection still names the row clicked (the first 200).
    EXPECT_EQ(w.SentakuGyou[2], 2);
    w.Command2_Click(2);
    EXPECT_EQ(limits(G().KyuTbl2), (QStringList{"5", "100", "200", "300"}));
    EXPECT_EQ(G().KyuTbl2.c[1][2], 12.5); // the added 200 stays
    EXPECT_EQ(G().KyuTbl2.c[0][4], 0);     // the freed row is cleared
    EXPECT_FALSE(w.Command2[2]->isEnabled());
    EXPECT_EQ(w.SentakuGyou[2], -1);
    w.Command2_Click(2); // a second press deletes nothing
    EXPECT_EQ(G().KyuTbl2.Count, 4);
    // A tab change disables the hourly tables' delete buttons only.
    click(w, 2, 1, 1);
    click(w, 5, 0, 0);
    w.txtJG[5]->setText("10");
    w.Command1_Click(5);
    click(w, 5, 1, 1);
    w.TabStrip1->setSelectedItem(2);
    EXPECT_EQ(w.pages->currentIndex(), 1);
    EXPECT_FALSE(w.Command2[2]->isEnabled());
    EXPECT_TRUE(w.Command2[5]->isEnabled());
}

// 追加 gives the focus back to 上限ポイント数 with its figure selected: 9999
// typed there and 追加 again add a row of limit 9999 (not 999910).
TEST_F(Kyuyo, AfterAddingTheUpperLimitTypedReplacesItsFigure)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    w.TabStrip1->setSelectedItem(2); // レギュラー時給
    MsgBoxScript none;
    const auto press = [](QWidget* b) { clickAt(b, b->rect().center()); };
    press(w.txtJG[0]);
    typeAtFocus("10");
    press(w.Command1[0]);
    EXPECT_EQ(limits(G().KyuTbl0), QStringList{"10"});
    ASSERT_EQ(QApplication::focusWidget(), w.txtJG[0]);
    typeAtFocus("9999");
    press(w.Command1[0]);
    EXPECT_EQ(limits(G().KyuTbl0), (QStringList{"10", "9999"}));
}

TEST_F(Kyuyo, AFullTableRefusesARow)
{
    KyuTblRec& t = G().KyuTbl0;
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    t.Count = 201;
    for (int r = 0; r < 201; ++r) t.c[0][r] = r;
    const KyuTblRec before = t;
    {
        MsgBoxScript script;
        script.expect("この表には201行まで登録できます。これ以上追加できません。", Msg::OK);
        w.Command1_Click(0);
    }
    EXPECT_EQ(t.Count, 201);
    EXPECT_TRUE(t == before); // refused: nothing added
}

// The tab strip is one stop after 戻る, its scroll arrows none, whether the
// tabs fit or not; Left and Right on it turn the pages, the clerk staying on
// it, and the next Tab goes into the page shown.
TEST_F(Kyuyo, TheTabStripIsOneStopTurnedByLeftAndRight)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.resize(w.minimumSizeHint().width(), w.height());
    makeActive(&w);
    const QList<QToolButton*> arrows = w.TabStrip1->findChildren<QToolButton*>();
    ASSERT_TRUE(std::any_of(arrows.begin(), arrows.end(), [](const QToolButton* b) { return b->isVisible(); }));
    const auto focused = [] { return QApplication::focusWidget(); };
    const auto backTab = [&] { pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier); };

    w.Command3->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), w.TabStrip1);
    pressAtFocus(Qt::Key_Right);
    pressAtFocus(Qt::Key_Right);
    EXPECT_EQ(w.TabStrip1->SelectedItem(), 3);
    EXPECT_EQ(w.pages->currentIndex(), 2);
    pressAtFocus(Qt::Key_Left);
    EXPECT_EQ(w.TabStrip1->SelectedItem(), 2);
    EXPECT_EQ(focused(), w.TabStrip1);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_TRUE(w.pages->currentWidget()->isAncestorOf(focused()));
    backTab();
    EXPECT_EQ(focused(), w.TabStrip1);
    backTab();
    EXPECT_EQ(focused(), w.Command3);
}

// キャンセル at the save question 戻る asks leaves the clerk on 戻る, though
// he came there from the tab strip; the next Enter asks again.
TEST_F(Kyuyo, CancelAtTheClosingQuestionLeavesTheClerkOnBack)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.txtHJ[3]->setText("1500");
    makeActive(&w);
    w.TabStrip1->setFocus(Qt::TabFocusReason);
    pressKey(w.TabStrip1, Qt::Key_Backtab, Qt::ShiftModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.Command3);
    for (int i = 0; i < 2; ++i) {
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Cancel);
        pressAtFocus(Qt::Key_Return);
        script.verify();
        EXPECT_TRUE(w.isLoaded());
        EXPECT_EQ(QApplication::focusWidget(), w.Command3);
    }
    MsgBoxScript script;
    script.expect(SaveQ, Msg::No).expect(ReQ, Msg::Yes);
    pressAtFocus(Qt::Key_Return);
    EXPECT_FALSE(w.isLoaded());
}

// A rate table's 削除 takes only a row the clerk chose, and is armed only
// then: the table entered by Tab, nothing typed, leaves it off (Ctrl+Tab
// goes past it); Down, a figure typed, or an upper limit typed that moves
// its row (the choice going with the row) arm it, Ctrl+Tab reaches it and
// Enter deletes that row, saved as the window closes.
TEST_F(Kyuyo, ARateTablesDeleteTakesOnlyARowTheClerkChose)
{
    struct Case {
        const char* path;
        std::vector<int> keys; // after Tab into the table: keys, or -1 for "typed"
        const char* typed;
        QStringList left;
    };
    const Case cases[] = {
        {"Tab in, nothing typed", {}, nullptr, {"100", "200", "300"}},
        {"Tab in, Down", {Qt::Key_Down}, nullptr, {"100", "300"}},
        {"a wage typed on row 1", {Qt::Key_Tab, -1}, "15", {"200", "300"}},
        {"a limit typed that moves row 1 under 200", {-1}, "250", {"200", "300"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        frmKyuyo w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        for (int i = 1; i <= w.TabStrip1->count() && !w.grdSet[2]->isVisible(); ++i) w.TabStrip1->setSelectedItem(i);
        ASSERT_TRUE(w.grdSet[2]->isVisible());
        const QList<QWidget*> stops = tabStops(&w);
        const qsizetype at = stops.indexOf(w.grdSet[2]);
        ASSERT_GT(at, 0);
        stops[at - 1]->setFocus();
        pressAtFocus(Qt::Key_Tab);
        ASSERT_TRUE(isCellEditor(QApplication::focusWidget()));
        for (int k : c.keys) {
            if (k < 0) typeAtFocus(QString::fromUtf8(c.typed));
            else pressAtFocus(k);
        }
        const bool chosen = c.left.size() < 3;
        EXPECT_EQ(w.Command2[2]->isEnabled(), chosen);
        pressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        if (!chosen) {
            EXPECT_NE(QApplication::focusWidget(), w.Command2[2]);
            EXPECT_TRUE(w.Unload());
            continue;
        }
        ASSERT_EQ(QApplication::focusWidget(), w.Command2[2]);
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(limits(G().KyuTbl2), c.left);
        MsgBoxScript script;
        script.expect(SaveQ, Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
        script.verify();
        ASSERT_EQ(readSettings(0), ReadStatus::Ok);
        EXPECT_EQ(limits(G().KyuTbl2), c.left);
        // The next path from the table as it was.
        writeSettings(0, [](SharedState& g) {
            KyuTblRec& t = g.KyuTbl2;
            t.Count = 3;
            for (int r = 0; r < 3; ++r) {
                t.c[0][r] = 100 * (r + 1);
                for (int col = 1; col <= 8; ++col) t.c[col][r] = 10 * col + r;
            }
        });
    }
}
