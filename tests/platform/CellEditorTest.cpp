// An editor opened over a cell: laid on it, focused, its whole text
// selected, so what the clerk types replaces the figure; a click inside it or
// an arrow key then places the caret to change part of it; the typed
// number is still taken when the clerk is done (Enter). Through its whole
// life: Escape puts back and closes (a text box, a picker, a tick box), each
// key is handled once, Tab does what Enter does (over a grid without the
// grid rule), a take leaves the figure selected for the next click, and a
// picker takes a choice when the clerk is done with it.
#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "TypedNumber.h"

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

// Escape puts back the figure the editor showed before the edit, takes
// nothing (not then, nor when the window puts the editor away later) and
// closes the editor, the focus going to what the cell lies on.
TEST_F(CellEditorFixture, EscapePutsBackTakesNothingAndCloses)
{
    for (TextBox* b : {inGrid, beside}) {
        open(b, "120");
        typeAtFocus(QStringLiteral("９"));
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(b->Text(), "120");
        EXPECT_FALSE(b->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        b->hide();
        EXPECT_TRUE(taken.isEmpty());
    }
    // Escape after a take undoes nothing: the figure taken stays.
    open(inGrid, "120");
    typeAtFocus("7");
    pressAtFocus(Qt::Key_Return);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(inGrid->Text(), "7");
    EXPECT_EQ(taken, QStringList{"7"});
}

// A box whose Change fires key by key (a text cell) gets the text of the
// edit's start back with its Change: the window holds what it held.
TEST_F(CellEditorFixture, EscapeInATextCellPutsBackTheTextItHeld)
{
    auto* text = new TextBox(grid);
    text->hide();
    QStringList changes;
    text->setText("早番");
    text->onChange = [&] { changes << text->Text(); };
    openCellEditor(text, grid, 2, 1);
    typeAtFocus("ab");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(text->Text(), "早番");
    EXPECT_EQ(changes, (QStringList{"a", "ab", "早番"}));
    EXPECT_FALSE(text->isVisible());
}

// Each key is handled once: a key the window's KeyDown does not use stops at
// the editor (the grid's current cell stays the editor's), and one the
// window uses to move the editor is not handled by the editor again.
TEST_F(CellEditorFixture, AKeyIsHandledOnce)
{
    grid->setRow(2);
    grid->setCol(1);
    open(inGrid, "120");
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_PageDown, Qt::Key_Return}) {
        pressAtFocus(key);
        EXPECT_EQ(grid->Row(), 2) << key;
        EXPECT_EQ(grid->Col(), 1) << key;
        EXPECT_EQ(QApplication::focusWidget(), inGrid) << key;
    }
    // The window moves a row per Down and opens the editor there.
    inGrid->onKeyDown = [this](int k) {
        if (k != 40) return;
        grid->setRow(grid->Row() + 1);
        inGrid->setText("5");
        openCellEditor(inGrid, grid, grid->Row(), grid->Col());
    };
    open(inGrid, "120");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(grid->Row(), 3);
    EXPECT_EQ(inGrid->geometry(), grid->cellRect(3, 1));
    EXPECT_EQ(inGrid->selectedText(), "5"); // the new cell's figure, selected
    typeAtFocus("8");
    EXPECT_EQ(inGrid->Text(), "8");
}

// After Enter, or a refusal putting back what the box held, the figure is
// selected and a click into the editor selects it again: what the clerk
// types replaces it; the click after that places the caret.
TEST_F(CellEditorFixture, AfterATakeAClickSelectsTheFigure)
{
    const QPoint end(inGrid->width() - 3, inGrid->height() / 2);
    open(inGrid, "1000");
    typeAtFocus("12");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(inGrid->selectedText(), "12");
    clickAt(inGrid, end);
    EXPECT_EQ(inGrid->selectedText(), "12");
    typeAtFocus("21");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(taken, (QStringList{"12", "21"}));

    open(inGrid, "1000");
    {
        MsgBoxScript s;
        s.expect(notNumberMessage(kMoneyField), Msg::OK);
        typeAtFocus("15x");
        pressAtFocus(Qt::Key_Return);
    }
    EXPECT_EQ(inGrid->Text(), "1000");
    EXPECT_EQ(inGrid->selectedText(), "1000");
    clickAt(inGrid, end);
    typeAtFocus("1500");
    EXPECT_EQ(inGrid->Text(), "1500");
    clickAt(inGrid, end); // the second click places the caret
    typeAtFocus("0");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(taken, QStringList{"15000"});
}

// Over a grid without the grid rule (GridRuleTest has the grids with it),
// Tab never leaves for the window's next box: it takes the figure and does
// what Enter does; Shift+Tab takes it and stays.
TEST_F(CellEditorFixture, TabDoesWhatEnterDoes)
{
    QList<int> keys;
    inGrid->onKeyDown = [&](int k) { keys << k; };
    open(inGrid, "1");
    typeAtFocus("5");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(taken, QStringList{"5"});
    EXPECT_EQ(keys, QList<int>{13});
    EXPECT_EQ(QApplication::focusWidget(), inGrid);
    typeAtFocus("6");
    pressKey(inGrid, Qt::Key_Tab, Qt::ShiftModifier);
    EXPECT_EQ(taken, (QStringList{"5", "6"}));
    EXPECT_EQ(QApplication::focusWidget(), inGrid);
    EXPECT_EQ(inGrid->selectedText(), "6");
}

// A picker over a cell: Up, Down, Left and Right never move its choice; a
// choice reached with other keys (Page Down, End ...) shows until the clerk
// is done (Enter, Tab, the focus leaving, the picker put away), and Escape
// puts back the choice it had; an item chosen from its list is taken at once.
TEST_F(CellEditorFixture, APickerTakesAChoiceWhenTheClerkIsDone)
{
    auto* picker = new ComboBox(grid);
    for (const char* t : {"振込", "手渡", "その他"}) picker->AddItem(QString::fromUtf8(t));
    picker->hide();
    QList<int> clicks;
    picker->onClick = [&] { clicks << picker->ListIndex(); };
    auto openOn = [&](int i) {
        picker->setListIndex(i);
        clicks.clear();
        grid->setRow(2);
        grid->setCol(1);
        openCellEditor(picker, grid, 2, 1);
    };

    openOn(0);
    for (int key : {Qt::Key_Down, Qt::Key_Up, Qt::Key_Down}) pressAtFocus(key);
    EXPECT_EQ(picker->currentText(), "振込");
    pressAtFocus(Qt::Key_PageDown);
    EXPECT_EQ(picker->currentText(), "手渡");
    EXPECT_EQ(picker->ListIndex(), 0);
    for (int key : {Qt::Key_Left, Qt::Key_Right, Qt::Key_Down, Qt::Key_Up}) pressAtFocus(key);
    EXPECT_EQ(grid->Row(), 2);
    EXPECT_EQ(grid->Col(), 1);
    EXPECT_EQ(picker->currentText(), "手渡");
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(picker->currentText(), "振込");
    EXPECT_EQ(picker->ListIndex(), 0);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_TRUE(clicks.isEmpty());

    openOn(0);
    pressAtFocus(Qt::Key_PageDown);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(clicks, QList<int>{1});

    openOn(0);
    pressAtFocus(Qt::Key_End);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(clicks, QList<int>{2});

    openOn(2);
    pressAtFocus(Qt::Key_PageUp);
    beside->show();
    beside->setFocus(); // the clerk moves on
    EXPECT_EQ(clicks, QList<int>{1});

    openOn(1);
    pressAtFocus(Qt::Key_Home);
    picker->hide(); // the window puts it away
    EXPECT_EQ(clicks, QList<int>{0});

    openOn(0);
    picker->setCurrentIndex(2); // chosen from the open list
    EXPECT_EQ(clicks, QList<int>{2});
}

// A tick box over a cell: Space ticks it (the window's Click takes it at
// once, as a click does); Escape puts back the tick the window filled it
// with (its Click telling the window) and closes it, the clerk on the grid;
// Escape on an unchanged tick closes it and tells nothing.
TEST_F(CellEditorFixture, EscapeInATickBoxPutsBackItsTickAndCloses)
{
    auto* tick = new CheckBox(QString(), grid);
    tick->hide();
    QList<int> clicks;
    tick->onClick = [&] { clicks << tick->Value(); };
    auto openOn = [&](int v) {
        tick->setValue(v);
        clicks.clear();
        openCellEditor(tick, grid, 2, 1);
        ASSERT_EQ(QApplication::focusWidget(), tick);
    };
    auto space = [&] {
        pressKey(tick, Qt::Key_Space);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(tick, &release);
    };
    for (int v : {0, 1}) {
        SCOPED_TRACE(v);
        openOn(v);
        space();
        EXPECT_EQ(clicks, QList<int>{1 - v});
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(tick->Value(), v);
        EXPECT_EQ(clicks, (QList<int>{1 - v, v}));
        EXPECT_FALSE(tick->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
    }
    openOn(1);
    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(tick->Value(), 1);
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_FALSE(tick->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid);
}
