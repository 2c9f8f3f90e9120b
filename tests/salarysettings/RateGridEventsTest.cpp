// The rate-table editors driven by real mouse and key events, as a user
// works them: the focus moves decide when a typed upper limit is placed.
#include "CellEditor.h"
#include "KeyPresses.h"
#include "SalaryTestUtil.h"
#include "frmKyuyo.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>

namespace {

class RateGridEvents : public SalaryStores {
protected:
    void SetUp() override
    {
        SalaryStores::SetUp();
        writeSettings(0, [](SharedState& g) {
            KyuTblRec& t = g.KyuTbl0;
            t.Count = 3;
            for (int r = 0; r < 3; ++r) {
                t.c[0][r] = 100 * (r + 1);
                t.c[1][r] = 1000 + r;
            }
        });
    }
    static void clickCell(FlexGrid* grid, int row, int col)
    {
        const QPoint p = grid->viewport()->mapFrom(grid, grid->cellRect(row, col).center());
        const QPoint global = grid->viewport()->mapToGlobal(p);
        QMouseEvent press(QEvent::MouseButtonPress, p, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QMouseEvent release(QEvent::MouseButtonRelease, p, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        // A click gives the grid the focus before it sees the press.
        grid->setFocus(Qt::MouseFocusReason);
        QApplication::sendEvent(grid->viewport(), &press);
        QApplication::sendEvent(grid->viewport(), &release);
    }
    static void type(QWidget* w, const QString& text)
    {
        for (QChar ch : text) {
            QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
            QApplication::sendEvent(w, &k);
        }
    }
    static void key(QWidget* w, int qtKey)
    {
        QKeyEvent k(QEvent::KeyPress, qtKey, Qt::NoModifier);
        QApplication::sendEvent(w, &k);
    }
    static QStringList limits()
    {
        QStringList l;
        for (int r = 0; r < G().KyuTbl0.Count; ++r) l << QString::number(G().KyuTbl0.c[0][r]);
        return l;
    }
};

} // namespace

TEST_F(RateGridEvents, TypedLimitsArePlacedOnceByEnterAndByMouse)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.TabStrip1->setSelectedItem(2);
    w.activateWindow();
    QApplication::setActiveWindow(&w);
    QApplication::processEvents();
    FlexGrid* grid = w.grdSet[0];

    clickCell(grid, 1, 0);
    ASSERT_TRUE(w.Text2[0]->isVisible());
    ASSERT_TRUE(w.Text2[0]->hasFocus());
    w.Text2[0]->selectAll();
    type(w.Text2[0], "250");
    EXPECT_EQ(w.Text2[0]->Text(), "250");
    key(w.Text2[0], Qt::Key_Return);
    EXPECT_EQ(limits(), (QStringList{"200", "250", "300"}));
    EXPECT_TRUE(w.Text3[0]->hasFocus());
    EXPECT_EQ(w.Text3[0]->Text(), "1000"); // the moved row's wage
    EXPECT_FALSE(w.Text2[0]->isVisible());

    // After that Enter, a limit typed and left with the mouse is placed too.
    clickCell(grid, 3, 0);
    ASSERT_TRUE(w.Text2[0]->hasFocus());
    w.Text2[0]->selectAll();
    type(w.Text2[0], "50");
    clickCell(grid, 1, 1);
    EXPECT_EQ(limits(), (QStringList{"50", "200", "250"}));
    EXPECT_EQ(G().KyuTbl0.c[1][0], 1002);
    EXPECT_EQ(grid->TextMatrix(1, 0), "～ 50");
    EXPECT_TRUE(w.Text3[0]->hasFocus());
    EXPECT_EQ(w.Text3[0]->Text(), "1002");
    EXPECT_TRUE(w.changed());
}

// A click on a rate cell holding 2 opens its editor with the 2 selected: the
// 6 the clerk types replaces it, and Enter takes 6 (not 26) into the table.
TEST_F(RateGridEvents, AFigureTypedIntoAnOpenedCellReplacesIt)
{
    writeSettings(0, [](SharedState& g) {
        KyuTblRec& t = g.KyuTbl0;
        t.Count = 1;
        t.c[0][0] = 100;
        t.c[2][0] = 2; // the main-nomination rate, grid column 3
    });
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.TabStrip1->setSelectedItem(2);
    makeActive(&w);
    FlexGrid* grid = w.grdSet[0];
    ASSERT_EQ(grid->TextMatrix(1, 3), QStringLiteral(" 2％"));

    clickCell(grid, 1, 3);
    ASSERT_EQ(QApplication::focusWidget(), w.Text4[0]);
    EXPECT_EQ(w.Text4[0]->selectedText(), "2");
    typeAtFocus("6");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(G().KyuTbl0.c[2][0], 6);
    EXPECT_EQ(grid->TextMatrix(1, 3), QStringLiteral(" 6％"));
}

// A wage of 1000, ９ typed, Escape: the editor closes showing 1000, the
// table keeps 1000, also when another cell is clicked, and nothing counts as
// changed.
TEST_F(RateGridEvents, EscapePutsBackTheFigureAndTakesNothing)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.TabStrip1->setSelectedItem(2);
    makeActive(&w);
    FlexGrid* grid = w.grdSet[0];
    clickCell(grid, 1, 1);
    ASSERT_EQ(QApplication::focusWidget(), w.Text3[0]);
    typeAtFocus(QStringLiteral("９"));
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(w.Text3[0]->Text(), "1000");
    EXPECT_FALSE(w.Text3[0]->isVisible());
    EXPECT_EQ(G().KyuTbl0.c[1][0], 1000);
    clickCell(grid, 2, 1);
    EXPECT_EQ(G().KyuTbl0.c[1][0], 1000);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral(" 1000円"));
    EXPECT_FALSE(w.changed());
}

// The rate grid by the keys alone. A wage cell: Down and Up take the figure
// and move one row (the grid rule), Left and Right only place the caret;
// Shift+Tab goes back across the row, on to the row above's last cell, and
// Tab forward again. The upper-limit column keeps its own moves: Down one
// row, Up only from the third row on.
TEST_F(RateGridEvents, ArrowsAndTabsWalkTheRateGrid)
{
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.TabStrip1->setSelectedItem(2);
    makeActive(&w);
    FlexGrid* grid = w.grdSet[0];
    auto on = [&](int r, int c, TextBox* editor) {
        EXPECT_EQ(grid->Row(), r);
        EXPECT_EQ(grid->Col(), c);
        EXPECT_EQ(QApplication::focusWidget(), editor);
        EXPECT_EQ(editor->geometry(), cellRectFor(editor, grid, r, c));
    };
    clickCell(grid, 2, 1);
    on(2, 1, w.Text3[0]);
    type(w.Text3[0], QStringLiteral("１５００"));
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(G().KyuTbl0.c[1][1], 1500);
    EXPECT_EQ(grid->TextMatrix(2, 1), QStringLiteral(" 1500円"));
    on(3, 1, w.Text3[0]);
    EXPECT_EQ(w.Text3[0]->selectedText(), "1002");
    pressAtFocus(Qt::Key_Down); // the last row
    on(3, 1, w.Text3[0]);
    pressAtFocus(Qt::Key_Up);
    on(2, 1, w.Text3[0]);
    EXPECT_EQ(w.Text3[0]->selectedText(), "1500");
    for (int k : {Qt::Key_Left, Qt::Key_Right}) {
        pressAtFocus(k);
        on(2, 1, w.Text3[0]);
    }
    pressKey(w.Text3[0], Qt::Key_Tab, Qt::ShiftModifier);
    on(2, 0, w.Text2[0]);
    EXPECT_EQ(w.Text2[0]->Text(), "200");
    pressKey(w.Text2[0], Qt::Key_Backtab);
    on(1, 8, w.Text13[0]);
    pressAtFocus(Qt::Key_Tab);
    on(2, 0, w.Text2[0]);

    clickCell(grid, 1, 0);
    pressAtFocus(Qt::Key_Down);
    on(2, 0, w.Text2[0]);
    EXPECT_EQ(w.Text2[0]->Text(), "200");
    pressAtFocus(Qt::Key_Up); // its own limit: from the third row on
    on(2, 0, w.Text2[0]);
    EXPECT_EQ(limits(), (QStringList{"100", "200", "300"}));
}

// ～3 at 1800: １９００ typed and Tab: the cell shows 1900円 at once (Tab
// goes on as Enter does, staying in the grid); the next cell's figure taken
// by a click elsewhere shows at once too.
TEST_F(RateGridEvents, AFigureTakenShowsInItsCellAtOnce)
{
    writeSettings(0, [](SharedState& g) {
        KyuTblRec& t = g.KyuTbl0;
        t.Count = 2;
        t.c[0][0] = 3;
        t.c[1][0] = 1800;
        t.c[5][0] = 1700;
        t.c[0][1] = 10;
        t.c[1][1] = 2000;
    });
    frmKyuyo w;
    ASSERT_TRUE(w.showModeless());
    w.TabStrip1->setSelectedItem(2);
    makeActive(&w);
    FlexGrid* grid = w.grdSet[0];
    ASSERT_EQ(grid->TextMatrix(1, 1), QStringLiteral(" 1800円"));
    clickCell(grid, 1, 1);
    typeAtFocus(QStringLiteral("１９００"));
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(G().KyuTbl0.c[1][0], 1900);
    EXPECT_EQ(grid->TextMatrix(1, 1), QStringLiteral(" 1900円"));
    ASSERT_EQ(QApplication::focusWidget(), w.Text10[0]); // the next cell, 平均P時給
    EXPECT_EQ(grid->Col(), 2);

    typeAtFocus("1750");
    clickAt(w.txtKBK[0], QPoint(5, 5)); // the focus leaves for the fixed back rate
    EXPECT_EQ(G().KyuTbl0.c[5][0], 1750);
    EXPECT_EQ(grid->TextMatrix(1, 2), QStringLiteral(" 1750円"));
}
