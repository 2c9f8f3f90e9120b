#include "KeyPresses.h"
#include "TabChain.h"
#include "MsgBoxScript.h"
#include "SalaryTestUtil.h"
#include "StoreSettingsFiles.h"
#include "TableRows.h"
#include "frmOdBk.h"
#include "frmSMBk.h"

#include <QApplication>
#include <QFile>

namespace {

const QString SmbkQ = QStringLiteral("指名バック設定に変更があります。保存しますか？");
const QString OdbkQ = QStringLiteral("オーダーバック設定に変更があります。保存しますか？");
const QString ReQ = QStringLiteral("本当に保存しませんか？保存しない場合は「はい」を押してください");

class BackTables : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        auto& g = G();
        clearSmbk();
        g.SmbkCount = 3;
        for (int r = 0; r < 3; ++r) {
            g.SmbkPoint[r] = static_cast<qint16>(100 * (r + 1));
            g.SmbkRitu[r] = 10.0f * (r + 1);
        }
        g.SmbkFlag = 1;
        ASSERT_TRUE(hozonSmbk(storeFile(0, "smbk.dat").value()));
        clearSmbk();
        clearOdbk();
        g.OdbkCount = 2;
        g.OdbkPoint[0] = 100;
        g.OdbkRitu[0] = 5;
        g.OdbkRituHeikin[0] = 3;
        g.OdbkPoint[1] = 200;
        g.OdbkRitu[1] = 10;
        g.OdbkRituHeikin[1] = 6;
        ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
        clearOdbk();
    }
    static QStringList smbk()
    {
        QStringList l;
        for (int r = 0; r < G().SmbkCount; ++r) l << QString("%1:%2").arg(G().SmbkPoint[r]).arg(G().SmbkRitu[r]);
        return l;
    }
    static QStringList odbk()
    {
        QStringList l;
        for (int r = 0; r < G().OdbkCount; ++r)
            l << QString("%1:%2:%3").arg(G().OdbkPoint[r]).arg(G().OdbkRitu[r]).arg(G().OdbkRituHeikin[r]);
        return l;
    }
    // A click on a cell: it chooses the cell's row (none on the headings).
    static void click(BackTableForm& w, int row, int col)
    {
        w.grdSet->setRow(row);
        w.grdSet->setCol(col);
        w.grdSet->setChosenRow(row >= w.grdSet->FixedRows() ? row : -1);
        w.grdSet_Click();
    }
};

} // namespace

TEST(TableRows, PlacingAndNumberForms)
{
    KyuTblRec t;
    t.Count = 4;
    const double lim[4] = {100, 200, 200, 300};
    for (int r = 0; r < 4; ++r) {
        t.c[0][r] = lim[r];
        t.c[1][r] = r;
    }
    EXPECT_EQ(placeRateRow(t, 1, 200), 2); // after the other 200
    EXPECT_EQ(t.c[1][2], 1);
    EXPECT_EQ(placeRateRow(t, 3, -1), 0);
    EXPECT_EQ(placeRateRow(t, 0, 1000), 3);
    EXPECT_EQ(placeRateRow(t, 4, 5), -1);
    EXPECT_EQ(t.Count, 4);

    qint16 n = 2;
    Arr<qint16, 1000> pt{};
    Arr<float, 1000> rate{};
    pt[0] = 100;
    pt[1] = 150;
    const BackTable b{&n, &pt, {&rate}};
    EXPECT_EQ(addBackRow(b, 149.5, {1}), 1); // placed before 150, stored as 150
    EXPECT_EQ(pt[1], 150);
    EXPECT_EQ(addBackRow(b, 150.5, {2}), 3);
    EXPECT_EQ(addBackRow(b, 99999, {3}), 4);
    EXPECT_EQ(pt[4], 32767);
    EXPECT_TRUE(removeBackRow(b, 0));
    EXPECT_EQ(n, 4);
    EXPECT_EQ(pt[4], 0);
    EXPECT_FALSE(removeBackRow(b, 4));
    n = 1001;
    EXPECT_EQ(addBackRow(b, 1, {1}), -1);

}

TEST_F(BackTables, NominationBackEditsAndSaves)
{
    frmSMBk w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(w.grdSet->Rows(), 4);
    EXPECT_EQ(w.grdSet->TextMatrix(0, 1), "バック率（％）");
    EXPECT_EQ(w.grdSet->TextMatrix(1, 0), "～ 100");
    EXPECT_EQ(w.grdSet->TextMatrix(1, 1), " 10％");
    EXPECT_EQ(w.Check1->Value(), 1);
    EXPECT_FALSE(w.changed());
    // Delete with no row clicked does nothing.
    EXPECT_FALSE(w.Command2->isEnabled());
    w.Command2_Click();
    EXPECT_EQ(G().SmbkCount, 3);
    // Adding keeps the order; full-width digits are digits.
    w.txtJG->setText("250");
    w.txtJK->setText("25");
    w.addBox_KeyDown(1, 13);
    w.txtJG->setText("１");
    w.txtJK->setText("５");
    w.Command1_Click();
    EXPECT_EQ(smbk(), (QStringList{"1:5", "100:10", "200:20", "250:25", "300:30"}));
    EXPECT_TRUE(w.changed());
    // Rate typed into a cell goes to the table at once.
    click(w, 3, 1);
    EXPECT_FALSE(w.Text3->isHidden());
    EXPECT_EQ(w.Text3->Text(), "20");
    w.Text3->setText("22.5");
    EXPECT_EQ(G().SmbkRitu[2], 22.5f);
    // Enter from the rate box opens the next row's limit.
    w.editBox_KeyDown(1, 13);
    EXPECT_EQ(w.SelRow, 3);
    EXPECT_FALSE(w.Text2->isHidden());
    // Enter places a typed limit; then a limit left with the mouse is placed too.
    w.Text2->setText("50");
    w.editBox_KeyDown(0, 13);
    EXPECT_EQ(smbk(), (QStringList{"1:5", "50:25", "100:10", "200:22.5", "300:30"}));
    EXPECT_EQ(w.SelRow, 1);
    EXPECT_FALSE(w.Text3->isHidden());
    click(w, 5, 0);
    w.Text2->setText("150");
    click(w, 1, 1);
    EXPECT_EQ(smbk(), (QStringList{"1:5", "50:25", "100:10", "150:30", "200:22.5"}));
    EXPECT_EQ(w.grdSet->TextMatrix(4, 0), "～ 150");
    // Delete the clicked row; a second press deletes nothing.
    EXPECT_TRUE(w.Command2->isEnabled());
    w.Command2_Click();
    EXPECT_EQ(smbk(), (QStringList{"50:25", "100:10", "150:30", "200:22.5"}));
    EXPECT_FALSE(w.Command2->isEnabled());
    w.Command2_Click();
    EXPECT_EQ(G().SmbkCount, 4);
    w.Check1->setValue(0);
    EXPECT_EQ(G().SmbkFlag, 0);
    {
        MsgBoxScript script;
        script.expect(SmbkQ, Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
    }
    clearSmbk();
    ASSERT_EQ(yomiSmbk(storeFile(0, "smbk.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(smbk(), (QStringList{"50:25", "100:10", "150:30", "200:22.5"}));
    EXPECT_EQ(G().SmbkFlag, 0);
}

TEST_F(BackTables, StoreChangeAndClosingQuestions)
{
    const QByteArray before = readBytes(storeFile(0, "smbk.dat").value());
    frmSMBk w;
    ASSERT_TRUE(w.showModeless());
    click(w, 1, 0);
    w.Check1->setValue(0);
    {
        MsgBoxScript script;
        script.expect(SmbkQ, Msg::Cancel);
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(w.Combo1->ListIndex(), 0);
    EXPECT_TRUE(w.changed());
    {
        MsgBoxScript script;
        script.expect(SmbkQ, Msg::No).expect(ReQ, Msg::Yes);
        w.Combo1->setListIndex(1);
    }
    EXPECT_EQ(readBytes(storeFile(0, "smbk.dat").value()), before);
    // A store without the file: header only, nothing selected.
    EXPECT_EQ(w.grdSet->Rows(), 1);
    EXPECT_EQ(w.SelRow, -1);
    EXPECT_FALSE(w.Command2->isEnabled());
    EXPECT_TRUE(w.Unload());
    EXPECT_FALSE(QFile::exists(storeFile(1, "smbk.dat").value()));
}

TEST_F(BackTables, NothingIsEditedWithoutAStore)
{
    G().YusenTenpo = 3;
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    EXPECT_FALSE(w.editArea->isEnabled());
    EXPECT_FALSE(w.HozonPath);
    w.Command1_Click();
    EXPECT_EQ(G().OdbkCount, 0);
    EXPECT_TRUE(w.Unload());
}

TEST_F(BackTables, OrderBackThreeColumns)
{
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    expectFitsScreen(w);
    EXPECT_EQ(w.grdSet->Cols(), 3);
    EXPECT_EQ(w.grdSet->TextMatrix(0, 2), "平均Pバック率（％）");
    EXPECT_EQ(w.grdSet->TextMatrix(2, 2), " 6％");
    // Enter walks a row left to right, then on to the next row.
    click(w, 1, 0);
    w.Text2->setText("300");
    w.editBox_KeyDown(0, 13);
    EXPECT_EQ(odbk(), (QStringList{"200:10:6", "300:5:3"}));
    EXPECT_EQ(w.SelRow, 1);
    EXPECT_FALSE(w.Text3->isHidden());
    w.editBox_KeyDown(1, 13);
    EXPECT_FALSE(w.Text1->isHidden());
    w.Text1->setText("3.5");
    EXPECT_EQ(G().OdbkRituHeikin[1], 3.5f);
    w.editBox_KeyDown(2, 13); // last row: nothing
    EXPECT_FALSE(w.Text1->isHidden());
    click(w, 1, 2);
    w.editBox_KeyDown(2, 13);
    EXPECT_EQ(w.SelRow, 1);
    EXPECT_FALSE(w.Text2->isHidden());
    // Adding through the Enter chain of the add boxes.
    w.txtJG->setText("150");
    w.addBox_KeyDown(0, 13);
    w.txtJK->setText("7");
    w.addBox_KeyDown(1, 13);
    w.txtJK2->setText("4");
    w.addBox_KeyDown(2, 13);
    EXPECT_EQ(odbk(), (QStringList{"150:7:4", "200:10:6", "300:5:3.5"}));
    EXPECT_EQ(w.SelRow, 2); // still the row edited (300)
    // The clerk walked on from the row he clicked by Enter: no row is
    // chosen, and 削除 takes nothing until he chooses one.
    w.Command2_Click();
    EXPECT_EQ(G().OdbkCount, 3);
    click(w, 3, 0);
    w.Command2_Click();
    EXPECT_EQ(odbk(), (QStringList{"150:7:4", "200:10:6"}));
    EXPECT_EQ(G().OdbkRituHeikin[2], 0.0f);
    w.Check1->setValue(1);
    {
        MsgBoxScript script;
        script.expect(OdbkQ, Msg::Yes);
        EXPECT_TRUE(w.Unload());
    }
    clearOdbk();
    ASSERT_EQ(yomiOdbk(storeFile(0, "odbk.dat").value()), ReadStatus::Ok);
    EXPECT_EQ(odbk(), (QStringList{"150:7:4", "200:10:6"}));
    EXPECT_EQ(G().OdbkFlag, 1);
}

TEST_F(BackTables, AFullTableRefusesARowAndAFailedSaveKeepsTheWindow)
{
    frmSMBk w;
    ASSERT_TRUE(w.showModeless());
    G().SmbkCount = 1001;
    {
        MsgBoxScript script;
        script.expect("この表には1001行まで登録できます。これ以上追加できません。", Msg::OK);
        w.Command1_Click();
    }
    EXPECT_EQ(G().SmbkCount, 1001);
    G().SmbkCount = 3;
    w.Check1->setValue(0);
    removeStoreFolder(0);
    {
        MsgBoxScript script;
        script.expect(SmbkQ, Msg::Yes);
        EXPECT_FALSE(w.Unload());
    }
    EXPECT_TRUE(w.changed());
}

// The order-back table as the clerk works it: a rate taken by Tab shows in
// its cell at once (Tab goes on as Enter does); Tab in the last cell takes
// the rate and goes on out of the grid, and a click on the cell again opens
// it with the figure selected, so 7 typed replaces it (7, not 87); a rate
// left by a click elsewhere shows at once too.
TEST_F(BackTables, AFigureTakenShowsAndTheNextTypedReplacesIt)
{
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    FlexGrid* grid = w.grdSet;
    clickCell(grid, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), w.Text3);
    typeAtFocus(QStringLiteral("１０"));
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(G().OdbkRitu[0], 10.0f);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral(" 10％"));
    EXPECT_EQ(QApplication::focusWidget(), w.Text1);

    clickCell(grid, 2, 2);
    typeAtFocus("8");
    pressAtFocus(Qt::Key_Tab); // the last cell: on out of the grid
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral(" 8％"));
    EXPECT_FALSE(w.Text1->isVisible());
    EXPECT_NE(QApplication::focusWidget(), grid);
    clickOverCell(grid, 2, 2);
    ASSERT_EQ(QApplication::focusWidget(), w.Text1);
    EXPECT_EQ(w.Text1->selectedText(), "8");
    typeAtFocus("7");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(G().OdbkRituHeikin[1], 7.0f);
    EXPECT_EQ(grid->TextMatrix(2, 2), QStringLiteral(" 7％"));

    clickCell(grid, 2, 1);
    typeAtFocus("12");
    clickAt(w.Check1, QPoint(5, 5)); // the focus leaves the grid
    EXPECT_EQ(G().OdbkRitu[1], 12.0f);
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral(" 12％"));
    EXPECT_EQ(odbk(), (QStringList{"100:10:3", "200:12:7"}));
}

// 10 Enter 10 Enter 5 Enter adds the row and gives the focus back to 上限,
// its figure selected: 9999 typed there is 9999 (not 109999); Enter to the
// 合計 rate and 20 typed there is 20 (not 1020).
TEST_F(BackTables, AnAddBoxTheProgramFocusesHasItsFigureSelected)
{
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    MsgBoxScript none;
    clickAt(w.txtJG, QPoint(3, w.txtJG->height() / 2));
    for (const char* figure : {"10", "10", "5"}) {
        typeAtFocus(figure);
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_EQ(odbk(), (QStringList{"10:10:5", "100:5:3", "200:10:6"}));
    ASSERT_EQ(QApplication::focusWidget(), w.txtJG);
    typeAtFocus("9999");
    EXPECT_EQ(w.txtJG->Text(), "9999");
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), w.txtJK);
    typeAtFocus("20");
    EXPECT_EQ(w.txtJK->Text(), "20");
    pressAtFocus(Qt::Key_Return);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(odbk(), (QStringList{"10:10:5", "100:5:3", "200:10:6", "9999:20:5"}));
}

// Escape puts back the rate and takes nothing; the editor closes.
TEST_F(BackTables, EscapePutsBackTheRate)
{
    frmSMBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    clickCell(w.grdSet, 2, 1);
    ASSERT_EQ(QApplication::focusWidget(), w.Text3);
    typeAtFocus("55");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_FALSE(w.Text3->isVisible());
    clickCell(w.grdSet, 1, 1);
    EXPECT_EQ(smbk(), (QStringList{"100:10", "200:20", "300:30"}));
    EXPECT_EQ(w.grdSet->TextMatrix(2, 1), QStringLiteral(" 20％"));
    EXPECT_FALSE(w.changed());
}

// The back tables have no 戻る: Escape closes them as the title bar's close
// box does. Unchanged (an edit put back by Escape in its cell first), at
// once and asking nothing; changed, it asks the save question: キャンセル
// keeps the window with the clerk where he was, いいえ then はい closes it
// writing nothing.
TEST_F(BackTables, EscapeClosesTheTableAsTheCloseBoxDoes)
{
    const QByteArray stored = readBytes(storeFile(0, "odbk.dat").value());
    {
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        clickCell(w.grdSet, 1, 1);
        typeAtFocus("9");
        pressAtFocus(Qt::Key_Escape); // the cell's edit put back
        ASSERT_TRUE(w.isLoaded());
        MsgBoxScript none;
        pressAtFocus(Qt::Key_Escape);
        EXPECT_FALSE(w.isLoaded());
    }
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    clickCell(w.grdSet, 1, 1);
    typeAtFocus("9");
    pressAtFocus(Qt::Key_Tab);    // taken, on to the next cell
    pressAtFocus(Qt::Key_Escape); // its editor closed, the clerk on the cell
    ASSERT_EQ(QApplication::focusWidget(), w.grdSet);
    ASSERT_TRUE(w.changed());
    {
        MsgBoxScript s;
        s.expect(OdbkQ, Msg::Cancel);
        pressAtFocus(Qt::Key_Escape);
    }
    EXPECT_TRUE(w.isLoaded());
    EXPECT_EQ(QApplication::focusWidget(), w.grdSet);
    {
        MsgBoxScript s;
        s.expect(OdbkQ, Msg::No);
        s.expect(ReQ, Msg::Yes);
        pressAtFocus(Qt::Key_Escape);
    }
    EXPECT_FALSE(w.isLoaded());
    EXPECT_EQ(readBytes(storeFile(0, "odbk.dat").value()), stored);
}

// The order-back table by the keys alone (the grid rule): a limit taken by
// Tab places its row first, and the editor goes on to the rate of the row
// where it landed; Down and Up take a rate and move one row; Shift+Tab goes
// back across the row.
TEST_F(BackTables, TabAndTheArrowsWalkTheTable)
{
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    FlexGrid* grid = w.grdSet;
    auto on = [&](int r, int c, TextBox* editor) {
        EXPECT_EQ(grid->Row(), r);
        EXPECT_EQ(grid->Col(), c);
        EXPECT_EQ(QApplication::focusWidget(), editor);
    };
    clickCell(grid, 1, 0);
    typeAtFocus("300");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(odbk(), (QStringList{"200:10:6", "300:5:3"}));
    on(2, 1, w.Text3);
    EXPECT_EQ(w.Text3->Text(), "5");
    pressAtFocus(Qt::Key_Up);
    on(1, 1, w.Text3);
    EXPECT_EQ(w.Text3->Text(), "10");
    typeAtFocus("12");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(odbk(), (QStringList{"200:12:6", "300:5:3"}));
    on(2, 1, w.Text3);
    pressKey(w.Text3, Qt::Key_Backtab);
    on(2, 0, w.Text2);
    pressKey(w.Text2, Qt::Key_Backtab);
    on(1, 2, w.Text1);
}

// 削除 takes only a step the clerk chose, and is armed only then: the table
// entered by Tab and left, or walked on into the second step, nothing typed,
// leaves it disabled (no stop: Ctrl+Tab goes past it); Down, a click, or a
// figure typed arm it, Ctrl+Tab reaches it and Enter deletes that step,
// saved as the window closes. A table with no step is no stop at all: its
// headings never hold the clerk, and 5 and Enter typed after Tab go into
// the box after it.
TEST_F(BackTables, TheDeleteTakesOnlyAStepTheClerkChose)
{
    enum Path { PassedByTab, TabOnIntoStep2, TabDown, ClickEscape, FigureTyped };
    const std::pair<Path, const char*> paths[] = {
        {PassedByTab, "Tab in, nothing typed"},       {TabOnIntoStep2, "Tab on into step 2, nothing typed"},
        {TabDown, "Tab in, Down"},                    {ClickEscape, "a click on step 1, Escape"},
        {FigureTyped, "a rate typed on step 1"},
    };
    for (const auto& [path, what] : paths) {
        SCOPED_TRACE(what);
        frmOdBk w;
        ASSERT_TRUE(w.showModeless());
        makeActive(&w);
        FlexGrid* grid = w.grdSet;
        w.Combo1->setFocus();
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), w.Text2);
        switch (path) {
        case PassedByTab: break;
        case TabOnIntoStep2:
            for (int i = 0; i < 3; ++i) pressAtFocus(Qt::Key_Tab);
            ASSERT_EQ(grid->Row(), 2);
            break;
        case TabDown: pressAtFocus(Qt::Key_Down); break;
        case ClickEscape:
            clickCell(grid, 1, 1);
            pressAtFocus(Qt::Key_Escape);
            break;
        case FigureTyped:
            pressAtFocus(Qt::Key_Tab);
            typeAtFocus("7");
            break;
        }
        const int chosen = path == TabDown ? 2 : path == ClickEscape || path == FigureTyped ? 1 : -1;
        EXPECT_EQ(grid->chosenRow(), chosen);
        EXPECT_EQ(w.Command2->isEnabled(), chosen > 0);
        pressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
        if (chosen < 0) {
            EXPECT_NE(QApplication::focusWidget(), w.Command2);
            EXPECT_TRUE(w.Unload());
            continue;
        }
        ASSERT_EQ(QApplication::focusWidget(), w.Command2);
        pressAtFocus(Qt::Key_Return);
        const QStringList left = chosen == 2 ? QStringList{"100:5:3"}
                                 : path == FigureTyped ? QStringList{"200:10:6"}
                                                       : QStringList{"200:10:6"};
        EXPECT_EQ(odbk(), left);
        MsgBoxScript script;
        script.expect(OdbkQ, Msg::Yes, "保存確認");
        EXPECT_TRUE(w.Unload());
        script.verify();
        clearOdbk();
        ASSERT_EQ(yomiOdbk(storeFile(0, "odbk.dat").value()), ReadStatus::Ok);
        EXPECT_EQ(odbk(), left);
        // The next path from the table as it was.
        G().OdbkCount = 2;
        G().OdbkPoint[0] = 100;
        G().OdbkRitu[0] = 5;
        G().OdbkRituHeikin[0] = 3;
        G().OdbkPoint[1] = 200;
        G().OdbkRitu[1] = 10;
        G().OdbkRituHeikin[1] = 6;
        ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
        clearOdbk();
    }

    // No step: the headings are no stop.
    ASSERT_TRUE(hozonOdbk(storeFile(0, "odbk.dat").value()));
    frmOdBk w;
    ASSERT_TRUE(w.showModeless());
    makeActive(&w);
    EXPECT_FALSE(tabStops(&w).contains(w.grdSet));
    w.Combo1->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), w.txtJG);
    pressKey(w.txtJG, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w.Combo1);
    pressAtFocus(Qt::Key_Tab);
    typeAtFocus("5");
    EXPECT_EQ(w.txtJG->Text(), "5");
    EXPECT_TRUE(w.Unload());
}
