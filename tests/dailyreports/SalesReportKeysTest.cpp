// The sales report worked by keyboard: Tab alone reaches every box from
// 前日残現金 in the order the screen shows them, frame by frame, through
// every grid and out of it, each box opening over its figure and taking
// what is typed there; a grid is entered at its first cell; Escape leaves
// the clerk on the box's label; the box opened is in view; and a figure
// refused when the day is to be saved stops the save with the clerk in its
// box.
#include "CellEditor.h"
#include "FieldRange.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "SalesReportFixture.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QScrollArea>
#include <QScrollBar>
#include <functional>

namespace {

// The box the focus is in; -1 for none.
int boxIndex(const frmNippou2& f, const QWidget* focus)
{
    for (int i = 0; i < 39; ++i)
        if (f.txt[size_t(i)] == focus) return i;
    return -1;
}

} // namespace

TEST_F(SalesReport, TabAloneReachesEveryBoxThroughEveryGridAndTakesWhatIsTypedThere)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.Label10_Click(25); // the clerk clicks 前日残現金 ①
    MsgBoxScript none;
    QList<int> reached;
    QList<QWidget*> grids;
    QWidget* before = nullptr; // the grid the clerk was in
    for (int step = 0; step < 300 && reached.size() < 37; ++step) {
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        // Into a grid by Tab: its first cell, the picker of the first line.
        QWidget* grid = isCellEditor(focus) ? editorCell(focus).sheet : nullptr;
        if (grid && grid != before) {
            EXPECT_EQ(editorCell(focus).row, 1);
            EXPECT_EQ(editorCell(focus).col, 0);
            EXPECT_FALSE(grids.contains(grid)) << "a grid entered twice";
            grids << grid;
        }
        before = grid;
        const int i = boxIndex(f, focus);
        if (i >= 0 && !reached.contains(i)) {
            EXPECT_TRUE(focus->isVisible()) << i;
            const int figure = 100 + int(reached.size());
            typeAtFocus(QString::number(figure));
            pressAtFocus(Qt::Key_Tab);
            EXPECT_EQ(f.boxes.value(i), figure) << i;
            EXPECT_EQ(f.txt[size_t(i)]->isVisible(), i == 23) << i; // put away once left
            reached << i;
            continue;
        }
        pressAtFocus(Qt::Key_Tab); // on through a grid's cells and out past its last
    }
    // 収支 from 店舗保留金: レジ現金, the balance and 閉店後処理; round to
    // 出金, 売上 and 集計 (row by row). The hidden boxes 17 and 20 are no
    // stops.
    EXPECT_EQ(reached, (QList<int>{25, 34, 36, 35, 38, 26, 27, 8,  9,  11, 10, 31, 28, 29, 30, 32, 33, 0, 1,
                                   24, 2,  3,  4,  5,  6,  37, 7,  12, 18, 13, 19, 14, 15, 21, 16, 22, 23}));
    EXPECT_EQ(grids.size(), 4);
    for (QWidget* g : {static_cast<QWidget*>(f.Grid2), static_cast<QWidget*>(f.Grid3),
                       static_cast<QWidget*>(f.Grid4), static_cast<QWidget*>(f.Grid5)})
        EXPECT_TRUE(grids.contains(g));
    EXPECT_TRUE(f.changed());
}

// Tab from 削除 into the payout grid opens its first editable cell (the
// first line's supplier, not its last cell); Shift+Tab there goes back to
// 削除, and Shift+Tab from the box after the grid opens its last cell.
TEST_F(SalesReport, TabIntoThePayoutGridOpensItsFirstCell)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.clickCell(0, 1, 0);
    f.Combo2->setListIndex(1); // a line, and the entry row under it
    ASSERT_EQ(f.Grid2->Rows(), 3);
    f.Command2[1]->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.Combo2);
    EXPECT_EQ(f.Grid2->Row(), 1);
    EXPECT_EQ(f.Grid2->Col(), 0);
    pressKey(f.Combo2, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Command2[1]);
    EXPECT_FALSE(f.Combo2->isVisible());
    f.Label10_Click(0); // 買出し等小計, beside the grid's first line
    pressKey(f.txt[0], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.Check1);
    EXPECT_EQ(f.Grid2->Row(), 2);
    EXPECT_EQ(f.Grid2->Col(), 2);
}

// Escape in a box opened over its label (after a refused figure too) puts
// back its figure and leaves the clerk on the label: Enter there opens the
// box again, a figure typed opens it with that figure, Tab goes on from
// the label's place.
TEST_F(SalesReport, EscapeInABoxLeavesTheClerkOnItsLabel)
{
    frmNippou2& f = open();
    makeActive(&f);
    MsgBoxScript script;
    f.Label10_Click(6);
    typeAtFocus("12");
    pressAtFocus(Qt::Key_Return);
    f.Label10_Click(6);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    pressAtFocus(Qt::Key_Tab);
    script.verify();
    ASSERT_EQ(QApplication::focusWidget(), f.txt[6]);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f.Label10[6]);
    EXPECT_FALSE(f.txt[6]->isVisible());
    EXPECT_EQ(f.boxes.value(6), 12);
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.txt[6]);
    EXPECT_EQ(f.txt[6]->selectedText(), "12");
    pressAtFocus(Qt::Key_Escape);
    typeAtFocus("34");
    ASSERT_EQ(QApplication::focusWidget(), f.txt[6]);
    pressAtFocus(Qt::Key_Return); // taken, and on to the next box as Enter goes
    EXPECT_EQ(f.boxes.value(6), 34);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[7]);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), f.Label10[7]);
    f.Label10_Click(6);
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Tab); // on from the label: the box under it in its column
    EXPECT_EQ(QApplication::focusWidget(), f.txt[37]);
}

// The box the clerk is in is in view, wholly: with the report scrolled
// down, Enter in 閉店後出金合計 opens the first box, scrolled to; Tab from
// 残高 on to スタート金 shows it whole.
TEST_F(SalesReport, TheBoxOpenedIsScrolledIntoView)
{
    frmNippou2& f = open();
    f.resize(900, 420);
    makeActive(&f);
    QApplication::processEvents();
    auto* area = f.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const auto wholeInView = [area](QWidget* w) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    };
    MsgBoxScript none;
    f.Label10_Click(33);
    ASSERT_TRUE(wholeInView(f.txt[33]));
    ASSERT_GT(area->verticalScrollBar()->value(), 0);
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), f.txt[0]);
    EXPECT_TRUE(wholeInView(f.txt[0]));

    area->verticalScrollBar()->setValue(0);
    area->horizontalScrollBar()->setValue(0);
    f.Label10_Click(27);
    pressAtFocus(Qt::Key_Tab); // past the column: the withdrawals' 削除 and grid
    ASSERT_EQ(QApplication::focusWidget(), f.Command2[0]);
    pressAtFocus(Qt::Key_Tab);
    pressKey(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
    ASSERT_EQ(QApplication::focusWidget(), f.txt[8]);
    EXPECT_TRUE(wholeInView(f.txt[8]));
}

// Enter keeps the design's own travel; Tab goes on as the screen shows.
TEST_F(SalesReport, EnterKeepsItsOwnTravelAndTabTheScreens)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.Label10_Click(1);
    MsgBoxScript none;
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[24]);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[2]);
    f.Label10_Click(16);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[23]);
    f.Label10_Click(16);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[22]);
    pressKey(f.txt[22], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), f.txt[16]);
}

// A figure waiting in a box when a month step asks to save the day: refused,
// it stops the step there. Nothing is asked or written, the month stays, and
// the clerk is in the box with the figure it held selected; typed again as
// the box takes it, the same step saves.
TEST_F(SalesReport, AFigureRefusedStopsTheSave)
{
    frmNippou2& f = open();
    makeActive(&f);
    MsgBoxScript script;
    f.Label10_Click(5);
    typeAtFocus("1200");
    pressAtFocus(Qt::Key_Return); // on to the card sales
    typeAtFocus("300");
    pressAtFocus(Qt::Key_Return);
    f.Label10_Click(6);
    ASSERT_EQ(QApplication::focusWidget(), f.txt[6]);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.VSm->stepUp();
    script.verify();
    EXPECT_EQ(f.date->month(), 4);
    EXPECT_FALSE(QFile::exists(month(0, 2024, 4)));
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    EXPECT_EQ(f.txt[6]->Text(), "300");
    EXPECT_EQ(f.txt[6]->selectedText(), "300");
    EXPECT_EQ(f.boxes.value(6), 300);
    EXPECT_EQ(f.boxes.value(7), 1500);

    // Printing meets it too: nothing is printed.
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.Command5_Click();
    script.verify();
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);

    typeAtFocus("350");
    script.expect(kSave, Msg::Yes, kSaveTitle);
    f.VSm->stepUp();
    EXPECT_EQ(f.date->month(), 5);
    win.reset();
    ASSERT_EQ(readMonth(0, 2024, 4), ReadStatus::Ok);
    EXPECT_EQ(G().NippouData[10].Kingaku[6], 350);
    EXPECT_EQ(G().NippouData[10].Kingaku[7], 1550);
}

// A figure refused when the window is closed, by its close box or by 戻る:
// the window stays with the clerk in the box; Escape puts its figure back,
// and the window then closes as ever.
TEST_F(SalesReport, AFigureRefusedKeepsTheWindowOpen)
{
    frmNippou2& f = open();
    makeActive(&f);
    MsgBoxScript script;
    f.Label10_Click(6);
    typeAtFocus("12");
    pressAtFocus(Qt::Key_Return);
    f.Label10_Click(6);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.close();
    script.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    EXPECT_EQ(f.boxes.value(6), 12);
    typeAtFocus("2.5");
    script.expect(notWholeMessage(kWholeYenField), Msg::OK);
    f.Command1->click();
    script.verify();
    EXPECT_TRUE(f.isVisible());
    EXPECT_EQ(QApplication::focusWidget(), f.txt[6]);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(f.txt[6]->Text(), "12");
    script.expect(kSave, Msg::No, kSaveTitle);
    f.Command1->click();
    script.verify();
    EXPECT_FALSE(f.isVisible());
}

// Up and Down in the day box step the day as its arrows do: the next day
// and the day before, the clerk staying in the box; a step out of the month
// with the day changed asks to save first, Cancel keeping the day and what
// was typed.
TEST_F(SalesReport, UpAndDownInTheDayBoxStepTheDay)
{
    frmNippou2& f = open();
    makeActive(&f);
    f.txd->setFocus();
    {
        MsgBoxScript none;
        pressKey(f.txd, Qt::Key_Up);
        EXPECT_EQ(G().SelDay, 11);
        EXPECT_EQ(f.txd->Text(), " 11");
        EXPECT_EQ(f.windowTitle(), "A業務日報　　 2024年 4月 11日");
        pressKey(f.txd, Qt::Key_Down);
        pressKey(f.txd, Qt::Key_Down);
        EXPECT_EQ(G().SelDay, 9);
        EXPECT_EQ(QApplication::focusWidget(), f.txd);
        retype(f.txd, "30");
        EXPECT_EQ(G().SelDay, 30);
    }
    f.txt[5]->setText("1000");
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Cancel, kSaveTitle);
        pressKey(f.txd, Qt::Key_Up);
    }
    EXPECT_EQ(G().SelDay, 30);
    EXPECT_EQ(f.VSd->Value(), 30);
    EXPECT_EQ(f.txt[5]->Text(), "1000");
    EXPECT_TRUE(f.changed());
    {
        MsgBoxScript s;
        s.expect(kSave, Msg::Yes, kSaveTitle);
        pressKey(f.txd, Qt::Key_Up);
    }
    EXPECT_EQ(G().SelMonth, 5);
    EXPECT_EQ(G().SelDay, 1);
    EXPECT_EQ(f.windowTitle(), "A業務日報　　 2024年 5月 1日");
    EXPECT_TRUE(QFileInfo::exists(month(0, 2024, 4)));
    {
        MsgBoxScript none;
        pressKey(f.txd, Qt::Key_Down); // nothing changed since: back to 30 April unasked
    }
    EXPECT_EQ(G().SelMonth, 4);
    EXPECT_EQ(G().SelDay, 30);
    EXPECT_EQ(f.txt[5]->Text(), "1000");
}

// The box the clerk is in stays in view whatever scrolls the report (the
// window taller than the screen, in its scroll area): PageDown, PageUp and
// the wheel scroll it only as far as the day box, or a box low in the
// report, stays in view, and what he types next goes where he sees it: "5"
// and Tab in the day box show the 5th.
TEST_F(SalesReport, TheBoxTheClerkIsInStaysInViewWhateverScrollsTheReport)
{
    frmNippou2& f = open();
    f.resize(900, 420);
    makeActive(&f);
    QApplication::processEvents();
    auto* area = f.findChild<QScrollArea*>();
    ASSERT_NE(area, nullptr);
    const auto wholeInView = [area](QWidget* w) {
        const QRect r(w->mapTo(area->viewport(), QPoint(0, 0)), w->size());
        return area->viewport()->rect().contains(r);
    };
    MsgBoxScript none;
    struct Key {
        const char* what;
        std::function<void()> press;
    };
    const Key keys[] = {
        {"PageDown", [] { pressAtFocus(Qt::Key_PageDown); }},
        {"PageDown again", [] { pressAtFocus(Qt::Key_PageDown); }},
        {"the wheel down", [area] { turnWheel(area->viewport(), -5); }},
        {"PageUp", [] { pressAtFocus(Qt::Key_PageUp); }},
        {"the wheel up", [area] { turnWheel(area->viewport(), 5); }},
        {"PageDown once more", [] { pressAtFocus(Qt::Key_PageDown); }},
    };
    f.Label10_Click(33); // a box low in the report
    QWidget* low = QApplication::focusWidget();
    ASSERT_EQ(low, f.txt[33]);
    for (const Key& k : keys) {
        k.press();
        EXPECT_EQ(QApplication::focusWidget(), low) << k.what;
        EXPECT_TRUE(wholeInView(low)) << k.what;
    }
    f.txd->setFocus();
    for (const Key& k : keys) {
        k.press();
        EXPECT_EQ(QApplication::focusWidget(), f.txd) << k.what;
        EXPECT_TRUE(wholeInView(f.txd)) << k.what;
    }
    typeAtFocus("5");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(G().SelDay, 5);
    EXPECT_TRUE(wholeInView(QApplication::focusWidget()));
}
