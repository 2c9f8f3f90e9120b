// The grid rule: a grid whose window says which cells take an editor and
// how one opens, driven by the keys alone. A table of keys and the cells
// they lead to, into the grid and out of it by Tab, a refusal that stops a
// key, the grid's own keys with no editor open, a row move the window names
// itself, and a sheet of boxes over labels walked the same way.
#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "MsgBoxScript.h"
#include "TypedNumber.h"

#include <QApplication>
#include <array>
#include <gtest/gtest.h>

namespace {

// Rows 1..4, columns 1..3 of figures; cell (2, 2) is a computed figure
// without an editor. One number box edits every cell, opened as a window
// opens it: filled from the cell, laid over it.
struct GridRuleFixture : ::testing::Test {
    Form window;
    FlexGrid* grid = new FlexGrid(&window);
    TextBox* box = new TextBox(grid);
    TextBox* before = new TextBox(&window); // the window's box before the grid
    TextBox* beside = new TextBox(&window); // the window's next box
    QList<int> keyDowns;                    // what the window's KeyDown saw
    std::pair<int, int> cell{-1, -1};       // the cell the box edits

    void SetUp() override
    {
        window.resize(500, 400);
        before->setGeometry(10, 10, 60, 24);
        grid->setGeometry(10, 40, 400, 300);
        grid->setRows(5);
        grid->setCols(4);
        for (int r = 1; r < 5; ++r)
            for (int c = 1; c < 4; ++c) grid->setTextMatrix(r, c, QString::number(10 * r + c));
        beside->setGeometry(420, 40, 60, 24);
        box->setNumberField(kInt32Field);
        box->hide();
        box->onChange = [this] {
            if (const std::optional<double> v = box->takeNumber())
                grid->setTextMatrix(cell.first, cell.second, QString::number(*v));
        };
        box->onKeyDown = [this](int k) { keyDowns << k; };
        useGridRule(grid, {[](int r, int c) { return r >= 1 && c >= 1 && !(r == 2 && c == 2); },
                           [this](int r, int c) { openOn(r, c); }});
        window.show();
        makeActive(&window);
    }
    void openOn(int r, int c)
    {
        box->hide();
        cell = {r, c};
        box->setText(grid->TextMatrix(r, c));
        openCellEditor(box, grid, r, c);
    }
    void clickOn(int r, int c)
    {
        grid->setRow(r);
        grid->setCol(c);
        openOn(r, c);
    }
    std::pair<int, int> current() const { return {grid->Row(), grid->Col()}; }
};

} // namespace

// Each key from an open editor: the cell whose editor it opens (the same
// cell where there is none that way), the figure typed first taken into the
// cell left, the new cell's figure selected.
TEST_F(GridRuleFixture, KeysInAnEditorOpenTheCellTheyLeadTo)
{
    struct Case {
        std::pair<int, int> from;
        int key;
        Qt::KeyboardModifiers mods;
        std::pair<int, int> to;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier, shift = Qt::ShiftModifier;
    const Case cases[] = {
        {{1, 1}, Qt::Key_Tab, none, {1, 2}},     // along the row
        {{1, 3}, Qt::Key_Tab, none, {2, 1}},     // on to the next row's first cell
        {{2, 1}, Qt::Key_Tab, none, {2, 3}},     // past a cell without an editor
        {{2, 1}, Qt::Key_Tab, shift, {1, 3}},    // back across the row
        {{2, 1}, Qt::Key_Backtab, none, {1, 3}}, // Shift+Tab as the keyboard sends it
        {{2, 3}, Qt::Key_Backtab, none, {2, 1}},
        {{1, 2}, Qt::Key_Down, none, {3, 2}},    // one row down, past (2, 2)
        {{2, 1}, Qt::Key_Down, none, {3, 1}},
        {{4, 1}, Qt::Key_Down, none, {4, 1}},    // the last row: stays
        {{3, 3}, Qt::Key_Up, none, {2, 3}},
        {{1, 3}, Qt::Key_Up, none, {1, 3}},      // the first row: stays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " key " << c.key);
        clickOn(c.from.first, c.from.second);
        typeAtFocus("7");
        pressKey(box, c.key, c.mods);
        EXPECT_EQ(grid->TextMatrix(c.from.first, c.from.second), "7");
        EXPECT_EQ(cell, c.to);
        EXPECT_EQ(current(), c.to);
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->geometry(), grid->cellRect(c.to.first, c.to.second));
        EXPECT_EQ(box->selectedText(), grid->TextMatrix(c.to.first, c.to.second));
    }
    EXPECT_TRUE(keyDowns.isEmpty()); // the rule's keys never reach the window's KeyDown
}

// Into the grid and out of it: Tab from the box before it opens its first
// editable cell, Shift+Tab from the box after it its last; Tab past the
// last cell and Shift+Tab before the first take the figure typed, close the
// editor and go on to the next (previous) box; Ctrl+Tab and Ctrl+Shift+Tab
// leave from any cell, and from the grid itself. A refused figure keeps the
// clerk in the cell whichever key it was.
TEST_F(GridRuleFixture, TabEntersTheGridAtItsEndsAndLeavesItPastThem)
{
    const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier,
                                ctrlShift = Qt::ControlModifier | Qt::ShiftModifier;
    before->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(cell, (std::pair{1, 1}));
    EXPECT_EQ(box->selectedText(), "11");
    pressKey(box, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
    EXPECT_FALSE(box->isVisible());
    beside->setFocus();
    pressAtFocus(Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(cell, (std::pair{4, 3}));
    EXPECT_EQ(current(), (std::pair{4, 3}));

    struct Case {
        std::pair<int, int> from;
        int key;
        Qt::KeyboardModifiers mods;
        TextBox* to;
    };
    const Case cases[] = {
        {{4, 3}, Qt::Key_Tab, none, beside},          // past the last cell
        {{1, 1}, Qt::Key_Backtab, Qt::ShiftModifier, before}, // before the first
        {{2, 1}, Qt::Key_Tab, ctrl, beside},          // from any cell
        {{2, 1}, Qt::Key_Backtab, ctrlShift, before},
        {{3, 3}, Qt::Key_Tab, ctrlShift, before},     // Ctrl+Shift+Tab as some keyboards send it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from.first << "," << c.from.second << " key " << c.key);
        clickOn(c.from.first, c.from.second);
        typeAtFocus("7");
        pressKey(box, c.key, c.mods);
        EXPECT_EQ(grid->TextMatrix(c.from.first, c.from.second), "7");
        EXPECT_EQ(QApplication::focusWidget(), c.to);
        EXPECT_FALSE(box->isVisible());
    }
    EXPECT_TRUE(keyDowns.isEmpty());

    // From the grid itself (an editor closed by Escape).
    clickOn(2, 3);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    pressKey(grid, Qt::Key_Tab, ctrl);
    EXPECT_EQ(QApplication::focusWidget(), beside);
    clickOn(2, 3);
    pressAtFocus(Qt::Key_Escape);
    pressKey(grid, Qt::Key_Backtab, ctrlShift);
    EXPECT_EQ(QApplication::focusWidget(), before);

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "refused " << c.from.first << "," << c.from.second << " key " << c.key);
        clickOn(c.from.first, c.from.second);
        MsgBoxScript s;
        s.expect(notNumberMessage(kInt32Field), Msg::OK);
        typeAtFocus("5x");
        pressKey(box, c.key, c.mods);
        s.verify();
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(cell, c.from);
        EXPECT_EQ(box->selectedText(), "7");
    }
}

// A grid whose cells take no typed figure (no rule: one stop, left by Tab)
// is left by Ctrl+Tab and Ctrl+Shift+Tab too, the way out of every grid.
TEST(GridWithoutRule, CtrlTabLeavesItAsTabDoes)
{
    Form window;
    window.resize(500, 400);
    auto* before = new TextBox(&window);
    before->setGeometry(10, 10, 60, 24);
    auto* grid = new FlexGrid(&window);
    grid->setGeometry(10, 40, 400, 300);
    grid->setRows(3);
    grid->setCols(3);
    auto* beside = new TextBox(&window);
    beside->setGeometry(420, 40, 60, 24);
    window.show();
    makeActive(&window);
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier, shift = Qt::ShiftModifier;
    struct Case {
        int key;
        Qt::KeyboardModifiers mods;
        TextBox* to;
    };
    const Case cases[] = {
        {Qt::Key_Tab, Qt::NoModifier, beside}, {Qt::Key_Backtab, shift, before}, {Qt::Key_Tab, ctrl, beside},
        {Qt::Key_Backtab, ctrl | shift, before}, {Qt::Key_Tab, ctrl | shift, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "key " << c.key << " mods " << c.mods);
        grid->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(QApplication::focusWidget(), grid);
        pressKey(grid, c.key, c.mods);
        EXPECT_EQ(QApplication::focusWidget(), c.to);
    }
}

// A refused figure stops the key: the editor stays over its cell, showing
// what it held, its figure selected, and the cell keeps its figure.
TEST_F(GridRuleFixture, ARefusedFigureStopsTheKey)
{
    for (int key : {Qt::Key_Tab, Qt::Key_Backtab, Qt::Key_Down, Qt::Key_Up}) {
        SCOPED_TRACE(key);
        clickOn(3, 2);
        MsgBoxScript s;
        s.expect(notNumberMessage(kInt32Field), Msg::OK);
        typeAtFocus("5x");
        pressKey(box, key);
        s.verify();
        EXPECT_EQ(cell, (std::pair{3, 2}));
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(box->selectedText(), "32");
        EXPECT_EQ(grid->TextMatrix(3, 2), "32");
    }
}

// With the grid itself focused: a figure typed on an editable cell opens its
// editor with that key as the first character (replacing the figure), in
// half- or full-width and the input method's minus alike; a letter, or a
// figure on a cell without an editor, opens nothing. Tab opens the next
// editable cell; past the last one the focus goes on to the window's next
// box. The arrows move the current cell.
TEST_F(GridRuleFixture, KeysOnTheGridItself)
{
    struct Case {
        const char16_t* typed;
        const char* shown;
    };
    grid->setFocus();
    for (const Case& c : {Case{u"5", "5"}, Case{u"５", "５"}, Case{u"ー", "ー"}, Case{u".", "."}, Case{u"+", "+"}}) {
        SCOPED_TRACE(QString::fromUtf16(c.typed).toStdString());
        grid->setRow(1);
        grid->setCol(1);
        typeAtFocus(QString::fromUtf16(c.typed));
        ASSERT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(cell, (std::pair{1, 1}));
        EXPECT_EQ(box->Text(), QString::fromUtf8(c.shown));
        pressAtFocus(Qt::Key_Escape); // puts back and closes: the grid has the keys again
        ASSERT_EQ(QApplication::focusWidget(), grid);
    }
    EXPECT_EQ(grid->TextMatrix(1, 1), "11");
    typeAtFocus(QStringLiteral("ー５"));
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(grid->TextMatrix(1, 1), "-5");

    box->hide();
    grid->setFocus();
    grid->setRow(2);
    grid->setCol(2);
    typeAtFocus("a9");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(current(), (std::pair{3, 2}));
    typeAtFocus("a");
    EXPECT_EQ(QApplication::focusWidget(), grid);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(cell, (std::pair{3, 3}));
    box->hide();
    grid->setFocus();
    grid->setRow(4);
    grid->setCol(3);
    pressKey(grid, Qt::Key_Backtab);
    EXPECT_EQ(cell, (std::pair{4, 2}));
    box->hide();
    grid->setFocus();
    grid->setRow(4);
    grid->setCol(3);
    pressAtFocus(Qt::Key_Tab); // nothing to edit further: the window's next box
    EXPECT_EQ(QApplication::focusWidget(), beside);
}

// F2 on the grid itself opens the editable cell the clerk stands on, its
// figure selected, as a spreadsheet's F2 does; on a cell without an editor
// it opens nothing. Enter on the grid stays the window's: it opens nothing.
TEST_F(GridRuleFixture, F2OpensTheCellTheClerkStandsOn)
{
    grid->setFocus();
    grid->setRow(3);
    grid->setCol(2);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    pressAtFocus(Qt::Key_F2);
    ASSERT_EQ(QApplication::focusWidget(), box);
    EXPECT_EQ(cell, (std::pair{3, 2}));
    EXPECT_EQ(box->selectedText(), "32");
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), grid);
    grid->setRow(2);
    pressAtFocus(Qt::Key_F2); // (2, 2) takes no editor
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(cell, (std::pair{3, 2}));
}

// A row move the window names itself (rowStep) stands for Up and Down: the
// rule takes the figure, then leaves the move to the window, also where the
// window's limits stop it; a column the window leaves to the rule moves as
// the rule says.
TEST_F(GridRuleFixture, ARowMoveTheWindowNamesStands)
{
    QList<int> steps;
    GridCells cells([](int r, int c) { return r >= 1 && c >= 1; }, [this](int r, int c) { openOn(r, c); });
    cells.rowStep = [&](int r, int c, int step) {
        if (c != 1) return false;
        steps << step;
        if (step > 0 && r < 2) clickOn(r + 1, c); // its own limit: no further than row 2
        return true;
    };
    useGridRule(grid, std::move(cells));
    clickOn(1, 1);
    typeAtFocus("8");
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(grid->TextMatrix(1, 1), "8");
    EXPECT_EQ(cell, (std::pair{2, 1}));
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(cell, (std::pair{2, 1}));
    EXPECT_EQ(steps, (QList<int>{1, 1}));
    clickOn(1, 2);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(cell, (std::pair{2, 2}));
}

// An editor put away by the window while it holds the focus (hidden, the
// grid refilled, a picker closed) gives the focus to its grid, never to the
// window's next box or to no control: the figure typed is taken, and the
// grid's keys go on working at once (an arrow moves the current cell, a
// figure typed opens the editor there, Escape puts it back).
TEST_F(GridRuleFixture, AnEditorHiddenWhileItHoldsTheFocusLeavesTheKeysToTheGrid)
{
    auto* picker = new ComboBox(grid);
    picker->AddItem("あ");
    picker->AddItem("い");
    picker->hide();
    const std::function<void()> putAway[] = {
        [&] { box->hide(); },
        [&] { box->setVisible(false); },
        [&] { // the window refills its grid and its editors go
            for (int r = 1; r < 5; ++r) grid->setTextMatrix(r, 1, grid->TextMatrix(r, 1));
            box->hide();
        },
        [&] { // a picker open over the cell instead
            box->hide();
            openCellEditor(picker, grid, 1, 1);
            ASSERT_EQ(QApplication::focusWidget(), picker);
            picker->hide();
        },
    };
    int way = 0;
    for (const auto& away : putAway) {
        SCOPED_TRACE(way++);
        grid->setTextMatrix(1, 1, "11");
        clickOn(1, 1);
        ASSERT_EQ(QApplication::focusWidget(), box);
        typeAtFocus("7");
        away();
        EXPECT_FALSE(box->isVisible());
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->TextMatrix(1, 1), "7");
        pressAtFocus(Qt::Key_Down);
        EXPECT_EQ(current(), (std::pair{2, 1}));
        typeAtFocus("5");
        EXPECT_EQ(QApplication::focusWidget(), box);
        EXPECT_EQ(cell, (std::pair{2, 1}));
        EXPECT_EQ(box->Text(), "5");
        pressAtFocus(Qt::Key_Escape);
        EXPECT_EQ(QApplication::focusWidget(), grid);
        EXPECT_EQ(grid->TextMatrix(2, 1), "21");
    }
}

namespace {

// A sheet of the window's own (the profit-and-loss sheet's way): three
// figures on labels in a column, a box laid over a label when it is
// clicked and put away when left, walked by the grid rule as one column,
// between a box before it and one after it.
struct SheetFixture : ::testing::Test {
    Form window;
    TextBox* before = new TextBox(&window);
    std::array<Label*, 3> label{};
    std::array<TextBox*, 3> box{};
    std::array<double, 3> kept{1, 2, 3};
    TextBox* after = new TextBox(&window);

    void SetUp() override
    {
        window.resize(300, 200);
        before->setGeometry(10, 10, 80, 22);
        for (size_t i = 0; i < 3; ++i) {
            label[i] = new Label(QString::number(kept[i]), &window);
            label[i]->setGeometry(10, 40 + 30 * int(i), 80, 22);
            box[i] = new TextBox(&window);
            box[i]->setNumberField(kInt32Field);
            box[i]->hide();
            TextBox* b = box[i];
            b->onLostFocus = [b] { b->hide(); };
            b->onChange = [this, i] {
                if (const std::optional<double> v = box[i]->takeNumber()) kept[i] = *v;
                label[i]->setText(QString::number(kept[i]));
            };
            label[i]->onClick = [this, i] { open(int(i)); };
        }
        after->setGeometry(10, 140, 80, 22);
        GridCells cells([](int, int) { return true; }, [this](int r, int) { open(r); });
        cells.place = [this](int r, int) -> QWidget* { return label[size_t(r)]; };
        useGridRule(&window, 3, 1, std::move(cells));
        window.show();
        makeActive(&window);
    }
    void open(int r)
    {
        box[size_t(r)]->setText(label[size_t(r)]->text());
        openCellEditor(box[size_t(r)], label[size_t(r)]->geometry(), &window, r, 0);
    }
};

} // namespace

// The sheet is one stop in the window's Tab order: Tab enters it at its
// first cell and Shift+Tab at its last, Tab walks its cells and leaves past
// the last. Escape leaves the clerk on the cell's label, which has the
// focus: a figure typed there opens the box with it, Enter opens the box,
// Tab, Up and Down go on from that cell, Ctrl+Tab leaves the sheet.
TEST_F(SheetFixture, TheSheetIsWalkedAsAGridAndItsLabelsHoldTheClerk)
{
    MsgBoxScript none;
    before->setFocus();
    for (size_t i = 0; i < 3; ++i) {
        pressAtFocus(Qt::Key_Tab);
        ASSERT_EQ(QApplication::focusWidget(), box[i]) << i;
        EXPECT_EQ(box[i]->selectedText(), QString::number(i + 1));
    }
    typeAtFocus("30");
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), after);
    EXPECT_EQ(kept[2], 30);
    pressAtFocus(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), box[2]);

    pressAtFocus(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), label[2]);
    EXPECT_FALSE(box[2]->isVisible());
    pressAtFocus(Qt::Key_Backtab);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), label[1]);
    typeAtFocus(QStringLiteral("４"));
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    typeAtFocus("5");
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(kept[1], 45);
    pressAtFocus(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), label[1]);
    pressAtFocus(Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    EXPECT_EQ(box[1]->selectedText(), "45");
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), box[0]);
    pressAtFocus(Qt::Key_Escape);
    pressAtFocus(Qt::Key_Tab);
    ASSERT_EQ(QApplication::focusWidget(), box[1]);
    pressAtFocus(Qt::Key_Escape);
    pressKey(label[1], Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(QApplication::focusWidget(), after);
    label[0]->onClick(); // a click on a label opens its box
    pressKey(box[0], Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), before);
}
