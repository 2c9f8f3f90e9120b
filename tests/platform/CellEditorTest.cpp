// An editor opened over a cell: laid on it, focused, its whole text
// selected, so what the clerk types replaces the figure; a click inside it or
// an arrow key then places the caret to change part of it; the typed
// number is still taken when the clerk is done (Enter).
#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "KeyPresses.h"

#include <QApplication>
#include <QLabel>
#include <gtest/gtest.h>

namespace {

struct CellEditorFixture : ::testing::Test {
    QWidget window;
    FlexGrid* grid = new FlexGrid(&window);
    TextBox* inGrid = new TextBox(grid);    // an editor the grid holds
    TextBox* beside = new TextBox(&window); // one lying beside the grid
    QStringList taken;

    void SetUp() override
    {
        window.resize(500, 400);
        grid->setGeometry(40, 30, 400, 300);
        grid->setRows(5);
        grid->setCols(3);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
        for (TextBox* b : {inGrid, beside}) {
            b->setNumberField(kMoneyField);
            b->hide();
            b->onChange = [this, b] { taken << b->Text(); };
        }
        window.show();
        makeActive(&window);
    }
    // The window fills the editor, then opens it over the cell.
    void open(TextBox* box, const QString& text)
    {
        box->setText(text);
        taken.clear();
        openCellEditor(box, grid, 2, 1);
    }
};

} // namespace

TEST_F(CellEditorFixture, OpensOnTheCellFocusedWithItsTextSelected)
{
    const QRect cell = grid->cellRect(2, 1);
    open(inGrid, "2");
    EXPECT_EQ(inGrid->geometry(), cell);
    open(beside, "2");
    EXPECT_EQ(beside->geometry(), QRect(cell.topLeft() + grid->pos(), cell.size()));
    for (TextBox* b : {inGrid, beside}) {
        open(b, "2");
        EXPECT_TRUE(b->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), b);
        EXPECT_EQ(b->selectedText(), "2");
        typeAtFocus("6");
        EXPECT_EQ(b->Text(), "6");
        EXPECT_TRUE(taken.isEmpty()); // taken when the clerk is done
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(taken, QStringList{"6"});
    }
}

// Part of the figure changed: the right arrow or a click after the text puts
// the caret at its end, the left arrow before its last digit.
TEST_F(CellEditorFixture, ArrowsOrAClickPlaceTheCaretInTheFigure)
{
    open(inGrid, "120");
    pressAtFocus(Qt::Key_Right);
    typeAtFocus("5");
    EXPECT_EQ(inGrid->Text(), "1205");
    open(inGrid, "120");
    pressAtFocus(Qt::Key_Left);
    typeAtFocus("5");
    EXPECT_EQ(inGrid->Text(), "1250");
    open(inGrid, "120");
    clickAt(inGrid, QPoint(inGrid->width() - 3, inGrid->height() / 2));
    EXPECT_FALSE(inGrid->hasSelectedText());
    typeAtFocus("0");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(taken, QStringList{"1200"});
}

// A box that shows a long figure in a smaller font while it has no focus
// keeps its selection when it gets the focus, also where its window becomes
// active only after it opened.
TEST_F(CellEditorFixture, ASelectionSurvivesTheFocusComingLater)
{
    inGrid->setFitText(true);
    const QString wide = "123456789012345";
    QWidget other;
    other.show();
    makeActive(&other);
    open(inGrid, wide);
    EXPECT_EQ(inGrid->selectedText(), wide);
    makeActive(&window);
    EXPECT_EQ(QApplication::focusWidget(), inGrid);
    EXPECT_EQ(inGrid->selectedText(), wide);
    typeAtFocus("7");
    EXPECT_EQ(inGrid->Text(), "7");
}
