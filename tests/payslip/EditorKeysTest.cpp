// The payslip window's correction editors through their whole life, driven
// as a clerk drives them: a cell clicked, keys typed one by one, then Escape
// or Enter, and the cell clicked again.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "SlipFixture.h"
#include "TabChain.h"

#include <QApplication>

namespace {

class PayslipEditorKeys : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 0; // one period: row 3
        G().BJikyu = 1500;
        MeiboRec& p = addPerson(1, 3);
        p.Hoken[0] = 2000;
        for (int d = 1; d <= 10; ++d) attend(dayOf(d), 1, 8);
        open();
        makeActive(w.get());
    }
};

} // namespace

// 基本給 120,000 (and a deduction): ９ typed, Escape, another cell clicked:
// every figure of the payslip is what it was, and the editor is closed.
TEST_F(PayslipEditorKeys, EscapePutsBackTheFigureAndTakesNothing)
{
    const QStringList before = values();
    ASSERT_EQ(cell(w->Grid4, 3, 1), "120000");
    struct Case {
        const char* what;
        FlexGrid* grid;
        int col;
        TextBox* box;
    };
    const Case cases[] = {
        {"基本給", w->Grid4, 1, w->Text4},
        {"その他控除", w->Grid5, 3, w->Text5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        clickCell(c.grid, 3, c.col);
        ASSERT_EQ(QApplication::focusWidget(), c.box);
        typeAtFocus(QStringLiteral("９"));
        pressAtFocus(Qt::Key_Escape);
        EXPECT_FALSE(c.box->isVisible());
        EXPECT_EQ(values(), before);
        clickCell(w->Grid4, 3, 2); // another cell
        EXPECT_EQ(values(), before);
        EXPECT_FALSE(w->corrected);
    }
}

// Enter takes 100,000 and leaves the editor over its cell, the figure
// selected: the cell clicked again and 2, 1 typed give 21, not a figure
// with 21 put into it.
TEST_F(PayslipEditorKeys, AfterEnterAClickAndTypingReplaceTheFigure)
{
    clickCell(w->Grid4, 3, 1);
    typeAtFocus("100000");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "100000");
    ASSERT_TRUE(w->Text4->isVisible());
    EXPECT_EQ(w->Text4->selectedText(), "100000");
    clickOverCell(w->Grid4, 3, 1);
    ASSERT_EQ(QApplication::focusWidget(), w->Text4);
    typeAtFocus("2");
    typeAtFocus("1");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "21");
    // Tab takes the figure and goes on to the next cell of the period's row
    // (the grid rule): the editor over 役職手当's cell, the focus still in
    // the grid.
    typeAtFocus("300");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(cell(w->Grid4, 3, 1), "300");
    EXPECT_EQ(QApplication::focusWidget(), w->Text4);
    EXPECT_EQ(w->Grid4->Col(), 2);
    EXPECT_EQ(w->Text4->geometry(), cellRectFor(w->Text4, w->Grid4, 3, 2));
    // One period: Up and Down have no other row to go to.
    for (int key : {Qt::Key_Up, Qt::Key_Down}) {
        pressAtFocus(key);
        EXPECT_EQ(w->Grid4->Row(), 3);
        EXPECT_EQ(QApplication::focusWidget(), w->Text4);
    }
}

namespace {

// A store paid in two halves: rows 1 (前期) and 2 (後期) take corrections.
class PayslipGridKeys : public SlipTest {
protected:
    void SetUp() override
    {
        SlipTest::SetUp();
        G().HantukiFlag = 1;
        setMonth(2027, 3, 20); // February 21 .. March 20
        G().BJikyu = 1500;
        addPerson(1, 3);
        for (int d : {2, 5, 10, 17}) attend(dayOf(d), 1, 8);
        attend(dayOf(2027, 2, 25), 1, 6);
        open();
        makeActive(w.get());
    }
    // The editor over cell (r, c) of a grid, focused.
    void onCell(FlexGrid* g, TextBox* box, int r, int c)
    {
        EXPECT_EQ(g->Row(), r);
        EXPECT_EQ(g->Col(), c);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_TRUE(box->isVisible());
        EXPECT_EQ(box->geometry(), cellRectFor(box, g, r, c));
    }
};

} // namespace

// The pay items and the work sums walked by the keys alone: Tab along a
// period's row and on to the next period's first cell, Shift+Tab back across
// it and out of the grid before its first cell, Up and Down between the two
// periods (the total row takes none); each key takes the figure typed first.
TEST_F(PayslipGridKeys, TabShiftTabUpAndDownWalkTheCorrections)
{
    FlexGrid* pay = w->Grid4;
    clickCell(pay, 1, 1);
    onCell(pay, w->Text4, 1, 1);
    typeAtFocus(QStringLiteral("１００００"));
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(cell(pay, 1, 1), "10000");
    onCell(pay, w->Text4, 1, 2);
    pressKey(w->Text4, Qt::Key_Tab, Qt::ShiftModifier);
    onCell(pay, w->Text4, 1, 1);
    EXPECT_EQ(w->Text4->selectedText(), "10000");
    // Before the first cell: out of the grid to the control before it, and
    // Tab from there in again at the first cell.
    const QList<QWidget*> stops = tabStops(w.get());
    const qsizetype at = stops.indexOf(pay);
    ASSERT_GT(at, 0);
    pressKey(w->Text4, Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), stops[at - 1]);
    EXPECT_FALSE(w->Text4->isVisible());
    pressAtFocus(Qt::Key_Tab);
    onCell(pay, w->Text4, 1, 1);
    typeAtFocus("20000");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(cell(pay, 1, 1), "20000");
    onCell(pay, w->Text4, 2, 1);
    pressAtFocus(Qt::Key_Down); // 合計 takes no correction
    onCell(pay, w->Text4, 2, 1);
    pressAtFocus(Qt::Key_Up);
    onCell(pay, w->Text4, 1, 1);
    EXPECT_EQ(w->Text4->selectedText(), "20000");
    clickCell(pay, 1, 7);
    pressAtFocus(Qt::Key_Tab); // the row's end: the next period's first cell
    onCell(pay, w->Text4, 2, 1);
    pressKey(w->Text4, Qt::Key_Backtab); // and back across the row
    onCell(pay, w->Text4, 1, 7);

    FlexGrid* work = w->Grid2;
    clickCell(work, 2, 2);
    onCell(work, w->Text6, 2, 2);
    pressAtFocus(Qt::Key_Tab);
    onCell(work, w->Text6, 2, 3);
    pressKey(w->Text6, Qt::Key_Backtab);
    onCell(work, w->Text6, 2, 2);
    pressKey(w->Text6, Qt::Key_Backtab); // 労働時間 takes none: the row above's last cell
    onCell(work, w->Text6, 1, work->Cols() - 1);
    pressAtFocus(Qt::Key_Down);
    onCell(work, w->Text6, 2, work->Cols() - 1);
    pressAtFocus(Qt::Key_Up);
    onCell(work, w->Text6, 1, work->Cols() - 1);
}

// The grid itself focused (Escape closed the editor): Right moves the
// current cell, a figure typed opens its editor with that key, replacing the
// cell's figure; on 合計 a figure opens nothing.
TEST_F(PayslipGridKeys, AFigureTypedOnTheCurrentCellOpensItsEditor)
{
    FlexGrid* pay = w->Grid4;
    clickCell(pay, 1, 1);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), pay);
    pressAtFocus(Qt::Key_Right);
    EXPECT_EQ(pay->Col(), 2);
    typeAtFocus("5");
    onCell(pay, w->Text4, 1, 2);
    EXPECT_EQ(w->Text4->Text(), "5");
    typeAtFocus("00");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(cell(pay, 1, 2), "500");
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(pay->Row(), 3);
    const QStringList before = values();
    typeAtFocus("7");
    EXPECT_EQ(QApplication::focusWidget(), pay);
    EXPECT_EQ(values(), before);
}

// Tab into the day grid stands on its first day's first figure, shown,
// however its current cell was left when the grid was filled.
TEST_F(PayslipEditorKeys, TabIntoTheDayGridShowsItsCurrentCell)
{
    const QList<QWidget*> stops = tabStops(w.get());
    const qsizetype at = stops.indexOf(w->Grid1);
    ASSERT_GT(at, 0);
    stops[at - 1]->setFocus();
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), w->Grid1);
    EXPECT_EQ(w->Grid1->Row(), w->Grid1->FixedRows());
    EXPECT_EQ(w->Grid1->Col(), w->Grid1->FixedCols());
    EXPECT_TRUE(w->Grid1->viewport()->geometry().contains(w->Grid1->cellRect(w->Grid1->Row(), w->Grid1->Col())));
}
