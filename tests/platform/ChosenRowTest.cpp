// The row a command takes: a grid's chosen row is the row the clerk is on
// once he chose it there, however he got there (a click, the arrows in any
// order, Tab onto a tick, a picker or a figure, an editor left by Escape,
// Tab or Ctrl+Tab), never a row he only came onto by Tab with nothing typed;
// the grid shows it while its button has the focus. And the keys never rest
// on a heading: a grid with nothing the clerk can change is no stop.
#include "CellEditor.h"
#include "Controls.h"
#include "FlexGrid.h"
#include "Form.h"
#include "GridTab.h"
#include "KeyPresses.h"
#include "TabChain.h"
#include "TypedNumber.h"

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

// A window with a box, then a grid of four lines under a heading row:
// column 0 a tick, 1 a picker, 2 a figure; then 削除, which takes the row
// the grid says is chosen. Each editor is opened as a window opens it.
struct ChosenRowFixture : ::testing::Test {
    Form window;
    TextBox* before = new TextBox(&window);
    FlexGrid* grid = new FlexGrid(&window);
    CheckBox* tick = new CheckBox(QString(), grid);
    ComboBox* picker = new ComboBox(grid);
    TextBox* figure = new TextBox(grid);
    QPushButton* remove = new QPushButton(QStringLiteral("削除"), &window);
    QList<int> taken; // the rows 削除 took (-1: none)

    void SetUp() override
    {
        window.resize(520, 360);
        before->setGeometry(10, 10, 80, 24);
        grid->setGeometry(10, 40, 400, 220);
        remove->setGeometry(10, 280, 80, 28);
        grid->setRows(5);
        grid->setCols(3);
        grid->setFixedCols(0);
        grid->setShowsChosenRow(true);
        for (int r = 1; r < 5; ++r) grid->setTextMatrix(r, 2, QString::number(100 * r));
        picker->AddItem(QStringLiteral("酒屋"));
        picker->AddItem(QStringLiteral("花屋"));
        figure->setNumberField(kInt32Field);
        figure->onChange = [this] {
            if (const std::optional<double> v = figure->takeNumber())
                grid->setTextMatrix(editorCell(figure).row, 2, QString::number(*v));
        };
        for (QWidget* e : std::initializer_list<QWidget*>{tick, picker, figure}) e->hide();
        GridCells cells([](int r, int) { return r >= 1; }, [this](int r, int c) { openOn(r, c); });
        cells.tick = [](int, int c) { return c == 0; };
        useGridRule(grid, std::move(cells));
        grid->onClick = [this] { openOn(grid->Row(), grid->Col()); };
        QObject::connect(remove, &QPushButton::clicked, [this] { taken << grid->chosenRow(); });
        window.show();
        makeActive(&window);
    }
    void openOn(int r, int c)
    {
        for (QWidget* e : std::initializer_list<QWidget*>{tick, picker, figure}) e->hide();
        if (r < 1) return;
        QWidget* e = c == 0 ? static_cast<QWidget*>(tick) : c == 1 ? static_cast<QWidget*>(picker) : figure;
        if (c == 2) figure->setText(grid->TextMatrix(r, 2));
        openCellEditor(e, grid, r, c);
    }
    // The colour the grid paints cell (r, 2) in.
    QColor shown(int r)
    {
        const QImage image = grid->viewport()->grab().toImage();
        const QRect cell = grid->cellRect(r, 2).translated(-grid->viewport()->geometry().topLeft());
        return image.pixelColor(cell.left() + 3, cell.top() + 2);
    }
};

// One way to the button: keys and clicks from the box before the grid.
using Step = std::function<void(ChosenRowFixture&)>;
Step key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    return [k, mods](ChosenRowFixture&) { pressKey(focused(), k, mods); };
}
// Space pressed and let go, as a tick box takes it.
Step space()
{
    return [](ChosenRowFixture&) {
        QWidget* w = focused();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(w, &press);
        QApplication::sendEvent(w, &release);
    };
}
Step typed(const char* text)
{
    return [text](ChosenRowFixture&) { typeAtFocus(QString::fromUtf8(text)); };
}
Step click(int r, int c)
{
    return [r, c](ChosenRowFixture& f) { clickCell(f.grid, r, c); };
}

} // namespace

// Every way onto a row and off the grid to 削除, as a table: the row the
// clerk chose is the row 削除 takes, and he sees it (the row tinted while
// the button has the focus); a row he only came onto by Tab, nothing typed,
// is none, and 削除 takes nothing. The focus is checked after every key:
// on the grid or an editor of it, never on a heading.
TEST_F(ChosenRowFixture, TheCommandTakesTheRowTheClerkChoseHoweverHeGotThere)
{
    const int tab = Qt::Key_Tab, down = Qt::Key_Down, up = Qt::Key_Up;
    const auto ctrl = Qt::ControlModifier;
    struct Case {
        const char* path;
        std::vector<Step> steps;
        int chosen;
    };
    const std::vector<Case> cases = {
        {"Tab onto the tick, on out", {key(tab)}, -1},
        {"Tab onto the tick, Down", {key(tab), key(down)}, 2},
        {"Tab onto the tick, Right x3, Down", {key(tab), key(Qt::Key_Right), key(Qt::Key_Right), key(Qt::Key_Right), key(down)}, 2},
        {"Tab onto the picker, Down", {key(tab), key(tab), key(down)}, 2},
        {"Tab onto the figure, Down", {key(tab), key(tab), key(tab), key(down)}, 2},
        {"Tab onto the figure, Down, Down, Up", {key(tab), key(tab), key(tab), key(down), key(down), key(up)}, 2},
        {"Tab onto the tick, Space", {key(tab), space()}, 1},
        {"Tab onto the tick, Down, Space", {key(tab), key(down), space()}, 2},
        {"a figure typed in row 1", {key(tab), key(tab), key(tab), typed("5")}, 1},
        {"a figure typed in row 1, Tab on into row 2", {key(tab), key(tab), key(tab), typed("5"), key(tab)}, -1},
        {"Tab through row 1 into row 2", {key(tab), key(tab), key(tab), key(tab), key(tab)}, -1},
        {"Tab in, Down, Shift+Tab back into row 1", {key(tab), key(down), key(Qt::Key_Backtab, Qt::ShiftModifier)}, -1},
        {"Down, then Tab along the row", {key(tab), key(tab), key(down), key(tab)}, 2},
        {"a click on row 3's figure, Escape", {click(3, 2), key(Qt::Key_Escape)}, 3},
        {"a click on row 3's picker, Tab", {click(3, 1), key(tab)}, 3},
        {"a click on row 3's tick", {click(3, 0)}, 3},
        {"a click on row 3's figure, Up, Up", {click(3, 2), key(up), key(up)}, 1},
        {"a click on row 2, the editor closed, Down on the grid", {click(2, 2), key(Qt::Key_Escape), key(down)}, 3},
        {"a click on the heading", {click(0, 1)}, -1},
        {"F2 on the cell reached by Down", {key(tab), key(down), key(Qt::Key_F2)}, 2},
        {"PageDown on the grid", {click(1, 2), key(Qt::Key_Escape), key(Qt::Key_PageDown)}, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        grid->setRow(1);
        grid->setCol(0);
        grid->setChosenRow(-1);
        before->setFocus();
        for (const Step& s : c.steps) {
            s(*this);
            QWidget* f = focused();
            ASSERT_TRUE(f == grid || (isCellEditor(f) && editorCell(f).sheet == grid)) << "the focus left the grid";
            EXPECT_GE(grid->Row(), 1) << "the clerk on a heading";
        }
        // On out of the grid to the button, and Enter on it.
        pressKey(focused(), Qt::Key_Tab, ctrl);
        ASSERT_EQ(focused(), remove);
        EXPECT_EQ(grid->chosenRow(), c.chosen);
        for (int r = 1; r < 5; ++r) EXPECT_EQ(shown(r) != QColor(Qt::white), r == c.chosen) << "row " << r << " shown";
        taken.clear();
        remove->click();
        EXPECT_EQ(taken, QList<int>{c.chosen});
    }
}

// A program's move of the current cell to another row leaves none chosen;
// back on the row, it is chosen again only by the clerk.
TEST_F(ChosenRowFixture, TheChoiceIsTheRowTheClerkIsOn)
{
    int told = 0;
    grid->onChosenRowChange = [&told] { ++told; };
    clickCell(grid, 2, 2);
    EXPECT_EQ(grid->chosenRow(), 2);
    EXPECT_EQ(told, 1);
    grid->setRow(3);
    EXPECT_EQ(grid->chosenRow(), -1);
    EXPECT_EQ(told, 2);
    grid->setRows(2); // the rows cut take the choice with them
    grid->setRows(5);
    grid->setRow(2);
    EXPECT_EQ(grid->chosenRow(), -1);
}

// A grid whose cells take no figure now, or a grid of headings alone, is no
// stop: Tab goes from the box before it to the button after it, and back. A
// line coming makes the grid a stop again, entered on its first cell.
TEST(NoStopOnAHeading, AGridWithNothingToChangeIsPassedOver)
{
    Form window;
    window.resize(400, 300);
    auto* before = new TextBox(&window);
    before->setGeometry(10, 10, 80, 24);
    auto* table = new FlexGrid(&window); // a table with the grid rule
    table->setGeometry(10, 40, 300, 80);
    table->setRows(1);
    table->setCols(3);
    table->setFixedRows(1);
    auto* headings = new FlexGrid(&window); // a grid without the rule
    headings->setGeometry(10, 130, 300, 80);
    headings->setRows(1);
    headings->setCols(3);
    headings->setFixedRows(0);
    headings->setFixedCols(3);
    auto* after = new QPushButton(QStringLiteral("追加"), &window);
    after->setGeometry(10, 230, 80, 28);
    auto* box = new TextBox(table);
    box->hide();
    int lines = 0;
    useGridRule(table, {[&lines](int r, int c) { return r >= 1 && r <= lines && c >= 1; },
                        [&](int r, int c) { openCellEditor(box, table, r, c); }});
    window.show();
    makeActive(&window);

    EXPECT_EQ(tabStops(&window), (QList<QWidget*>{before, after}));
    before->setFocus();
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), after);
    pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), before);

    // A line under the headings: the table is a stop, entered on its cell.
    lines = 1;
    table->setRows(2);
    pressAtFocus(Qt::Key_Tab);
    EXPECT_EQ(focused(), box);
    EXPECT_EQ(editorCell(box).row, 1);
    EXPECT_EQ(editorCell(box).col, 1);
    pressKey(focused(), Qt::Key_Tab, Qt::ControlModifier);
    EXPECT_EQ(focused(), after); // the headings alone still no stop
    // A line in the plain grid too: a stop, on its first scrolling cell.
    headings->setFixedCols(0);
    headings->setRows(2);
    headings->setFixedRows(1);
    pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(focused(), headings);
    EXPECT_EQ(headings->Row(), 1);
}

