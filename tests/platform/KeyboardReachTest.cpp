// Every control by keyboard, once, in the screen's order: a group of options
// one stop at its chosen option, walked by the arrows as the screen shows
// it; a tab strip one stop, turned by Left and Right; a blank button no
// stop; a list shown over its box one stop with it; a spin bar that alone
// sets its value a stop worked by the arrows; a grid of clicked cells
// clicked by Space and Enter; a picker's list opened with nothing chosen.
#include "Controls.h"
#include "FlexGrid.h"
#include "FlexGridColor.h"
#include "FocusMark.h"
#include "Form.h"
#include "KeyPresses.h"
#include "SpinBar.h"
#include "TabChain.h"
#include "TabStrip.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QImage>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

namespace {

QWidget* focused() { return QApplication::focusWidget(); }

void tab(bool forward = true)
{
    if (forward) pressAtFocus(Qt::Key_Tab);
    else pressKey(focused(), Qt::Key_Backtab, Qt::ShiftModifier);
}

// Where Tab (Shift+Tab) leads, `steps` times from `from`.
QList<QWidget*> walk(QWidget* from, int steps, bool forward = true)
{
    from->setFocus();
    QList<QWidget*> seen;
    for (int i = 0; i < steps; ++i) {
        tab(forward);
        seen << focused();
    }
    return seen;
}

// The salary systems of the employee card, laid as the card lays them: one
// option above a box, two options side by side, a box, two more side by
// side; a box before the frame and one after it.
struct Options : ::testing::Test {
    Form f;
    TextBox* before = new TextBox(&f);
    QGroupBox* frame = new QGroupBox(QStringLiteral("給料設定"), &f);
    std::array<OptionButton*, 5> o{};
    TextBox* inside = new TextBox(frame);
    TextBox* after = new TextBox(&f);
    QStringList clicks;

    void SetUp() override
    {
        auto* v = new QVBoxLayout(&f);
        v->addWidget(before);
        v->addWidget(frame);
        v->addWidget(after);
        const QStringList captions = {"ポイント対応給料", "固定制", "固定月給", "変動日給", "固定日給"};
        for (size_t i = 0; i < o.size(); ++i) {
            o[i] = new OptionButton(captions[int(i)], frame);
            o[i]->onClick = [this, i] { clicks << o[i]->text(); };
        }
        auto* g = new QGridLayout(frame);
        g->addWidget(o[0], 0, 0, 1, 2);
        g->addWidget(inside, 1, 0, 1, 2);
        g->addWidget(o[1], 2, 0);
        g->addWidget(o[3], 2, 1);
        g->addWidget(o[2], 3, 0);
        g->addWidget(o[4], 3, 1);
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
    }
};

} // namespace

// The group is one stop, at its chosen option wherever that lies: chosen
// in code after the clerk was in another option (a new record shown after
// one with another choice), and with none chosen at the first option.
TEST_F(Options, AGroupIsOneStopAtItsChosenOption)
{
    o[0]->setValue(true);
    EXPECT_EQ(walk(before, 3), (QList<QWidget*>{o[0], inside, after}));
    EXPECT_EQ(walk(after, 3, false), (QList<QWidget*>{inside, o[0], before}));

    o[2]->setValue(true);
    EXPECT_EQ(walk(before, 3), (QList<QWidget*>{inside, o[2], after}));
    o[2]->setFocus(); // the clerk was in it
    o[0]->setValue(true);
    EXPECT_EQ(walk(before, 3), (QList<QWidget*>{o[0], inside, after}));
    EXPECT_EQ(walk(after, 2, false), (QList<QWidget*>{inside, o[0]}));

    o[0]->setValue(false);
    EXPECT_EQ(walk(before, 3), (QList<QWidget*>{o[0], inside, after}));
    o[0]->setEnabled(false);
    EXPECT_EQ(walk(before, 3), (QList<QWidget*>{inside, o[1], after}));
}

// Down and Right choose the next option as the screen shows them (the one
// below, then along its row), from the last the first; Up and Left the one
// before; a disabled option is passed over. Each choice is one click.
TEST_F(Options, TheArrowsChooseInTheScreensOrder)
{
    o[0]->setValue(true);
    clicks.clear();
    o[0]->setFocus();
    for (int i = 0; i < 5; ++i) pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(clicks, (QStringList{"固定制", "変動日給", "固定月給", "固定日給", "ポイント対応給料"}));
    EXPECT_EQ(focused(), o[0]);
    EXPECT_TRUE(o[0]->Value());
    clicks.clear();
    pressAtFocus(Qt::Key_Up);
    pressAtFocus(Qt::Key_Left);
    EXPECT_EQ(clicks, (QStringList{"固定日給", "固定月給"}));
    EXPECT_EQ(focused(), o[2]);
    pressAtFocus(Qt::Key_Right);
    EXPECT_EQ(focused(), o[4]);

    o[1]->setEnabled(false);
    o[0]->setValue(true);
    o[0]->setFocus();
    clicks.clear();
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(clicks, QStringList{"変動日給"});
    EXPECT_FALSE(o[1]->Value());
}

// A tab strip is one stop whether its tabs fit or its scroll arrows show;
// Left and Right on it turn its pages, a Click each.
TEST(TabStrip, IsOneStopTurnedByLeftAndRight)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* first = new TextBox(&f);
    auto* strip = new TabStrip(&f);
    auto* last = new TextBox(&f);
    for (int i = 1; i <= 13; ++i) strip->addTab(QStringLiteral("アルバイト日給(%1)").arg(i));
    int clicks = 0;
    strip->onClick = [&] { ++clicks; };
    v->addWidget(first);
    v->addWidget(strip);
    v->addWidget(last);
    f.resize(300, 150);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const QList<QToolButton*> arrows = strip->findChildren<QToolButton*>();
    ASSERT_FALSE(arrows.isEmpty());
    ASSERT_TRUE(std::any_of(arrows.begin(), arrows.end(), [](QToolButton* b) { return b->isVisible(); }));

    EXPECT_EQ(walk(first, 2), (QList<QWidget*>{strip, last}));
    EXPECT_EQ(walk(last, 2, false), (QList<QWidget*>{strip, first}));
    strip->setFocus();
    pressAtFocus(Qt::Key_Right);
    pressAtFocus(Qt::Key_Right);
    EXPECT_EQ(strip->SelectedItem(), 3);
    pressAtFocus(Qt::Key_Left);
    EXPECT_EQ(strip->SelectedItem(), 2);
    EXPECT_EQ(clicks, 3);
    EXPECT_EQ(focused(), strip);
}

// A row of buttons whose last slots show nothing (kinds not defined): Tab
// goes from the last button showing a caption on past the blank ones.
TEST(TabChain, ABlankButtonIsNoStop)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* row = new QHBoxLayout;
    QList<QPushButton*> kinds;
    for (const char* mark : {"早", "遅", "", ""}) {
        kinds << new QPushButton(QString::fromUtf8(mark), &f);
        row->addWidget(kinds.last());
    }
    v->addLayout(row);
    auto* erase = new QPushButton(QStringLiteral("消去"), &f);
    v->addWidget(erase);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    EXPECT_EQ(walk(kinds[0], 2), (QList<QWidget*>{kinds[1], erase}));
    EXPECT_EQ(walk(erase, 1, false), QList<QWidget*>{kinds[1]});
}

// A list laid over its box and shown when the box takes the focus (the
// card's 受付者) is one stop with it: Tab gives the focus to the list the
// clerk sees there, the next Tab goes on, and so does Shift+Tab.
TEST(TabChain, AListShownOverItsBoxIsOneStopWithIt)
{
    Form f;
    auto* g = new QGridLayout(&f);
    auto* before = new TextBox(&f);
    auto* box = new TextBox(&f);
    auto* list = new ComboBox(&f);
    auto* after = new TextBox(&f);
    for (const char* name : {"佐藤", "鈴木"}) list->AddItem(QString::fromUtf8(name));
    g->addWidget(before, 0, 0);
    g->addWidget(box, 0, 1);
    g->addWidget(list, 0, 1);
    g->addWidget(after, 0, 2);
    list->hide();
    box->onGotFocus = [list] { list->setVisible(true); };
    list->onLostFocus = [list] { list->setVisible(false); };
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    EXPECT_EQ(walk(before, 2), (QList<QWidget*>{list, after}));
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(walk(after, 2, false), (QList<QWidget*>{list, before}));
    EXPECT_FALSE(list->isVisible());
}

// Dates shown on labels, each set by its spin bar alone: the bars are stops
// in their places, Up raises and Down lowers the value, Page Up and Down by
// the large step; a bar beside a box is no stop (the box is).
TEST(SpinBar, ABarThatAloneSetsItsValueIsAStop)
{
    Form f;
    auto* v = new QHBoxLayout(&f);
    auto* before = new TextBox(&f);
    auto* year = new SpinBar(2000, 2030, &f);
    auto* day = new SpinBar(1, 31, &f);
    auto* box = new TextBox(&f);
    auto* boxSpin = new SpinBar(0, 32, &f);
    auto* after = new QPushButton(QStringLiteral("期間給与計算"), &f);
    for (QWidget* w : std::initializer_list<QWidget*>{before, year, day, box, boxSpin, after}) v->addWidget(w);
    year->setTabStop(true);
    day->setTabStop(true);
    year->setValue(2026);
    day->setValue(20);
    day->setLargeChange(5);
    int changes = 0;
    year->onChange = [&] { ++changes; };
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);

    EXPECT_EQ(walk(before, 4), (QList<QWidget*>{year, day, box, after}));
    EXPECT_EQ(walk(after, 3, false), (QList<QWidget*>{box, day, year}));
    pressAtFocus(Qt::Key_Up);
    EXPECT_EQ(year->Value(), 2027);
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Down);
    EXPECT_EQ(year->Value(), 2025);
    EXPECT_EQ(changes, 3);
    day->setFocus();
    pressAtFocus(Qt::Key_PageDown);
    EXPECT_EQ(day->Value(), 15);
    pressAtFocus(Qt::Key_PageUp);
    EXPECT_EQ(day->Value(), 20);
}

// A grid whose cells answer a click and take no typed figure: Space and
// Enter click its current cell, the cell the Click reads as the mouse's.
TEST(FlexGrid, SpaceAndEnterClickTheCurrentCell)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* grid = new FlexGrid(&f);
    v->addWidget(grid);
    grid->setRows(5);
    grid->setCols(5);
    QStringList clicks;
    grid->onClick = [&] { clicks << QStringLiteral("%1,%2").arg(grid->MouseRow()).arg(grid->MouseCol()); };
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    grid->setFocus();
    pressAtFocus(Qt::Key_Down);
    pressAtFocus(Qt::Key_Right);
    EXPECT_TRUE(clicks.isEmpty());
    pressAtFocus(Qt::Key_Space);
    pressAtFocus(Qt::Key_Right);
    pressAtFocus(Qt::Key_Return);
    EXPECT_EQ(clicks, (QStringList{"2,2", "2,3"}));
    EXPECT_EQ(focused(), grid);
}

// A grid entered by Tab, or given the focus by the program, whose current
// cell is a fixed one (the grid refilled) stands on its first scrolling
// cell, and Space clicks that cell at once; entered by Tab, the current
// cell is scrolled into view. The focus a click gives leaves the current
// cell to the click. While the grid has the focus its current cell is
// marked in the highlight colour; without it no cell is marked (the cell
// looks as any other).
TEST(FlexGrid, AGridEnteredShowsItsCurrentCell)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* before = new QPushButton(QStringLiteral("前"), &f);
    auto* grid = new FlexGrid(&f);
    v->addWidget(before);
    v->addWidget(grid);
    f.resize(400, 300);
    const auto refill = [grid] {
        grid->setRows(0);
        grid->setCols(0);
        grid->setCols(6);
        grid->setRows(40);
        grid->setFixedRows(1);
        grid->setFixedCols(1);
    };
    QStringList clicks;
    grid->onClick = [&] { clicks << QStringLiteral("%1,%2").arg(grid->MouseRow()).arg(grid->MouseCol()); };
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const auto current = [grid] { return std::pair{grid->Row(), grid->Col()}; };
    const auto shown = [grid](int r, int c) { return grid->viewport()->geometry().contains(grid->cellRect(r, c)); };
    for (bool byTab : {true, false}) {
        SCOPED_TRACE(byTab ? "Tab" : "the program");
        refill();
        ASSERT_EQ(current(), (std::pair{0, 0}));
        before->setFocus();
        if (byTab) tab();
        else grid->setFocus();
        ASSERT_EQ(focused(), grid);
        EXPECT_EQ(current(), (std::pair{1, 1}));
        clicks.clear();
        pressAtFocus(Qt::Key_Space);
        EXPECT_EQ(clicks, QStringList{"1,1"});
    }
    grid->setRow(35);
    before->setFocus();
    ASSERT_FALSE(shown(35, 1));
    tab();
    EXPECT_TRUE(shown(35, 1));
    refill();
    before->setFocus();
    grid->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(current(), (std::pair{0, 0}));

    grid->setRow(2);
    grid->setCol(2);
    const QColor mark = grid->palette().color(QPalette::Active, QPalette::Highlight);
    const auto marked = [&] {
        const QImage img = grid->grab().toImage();
        const QRect cell = grid->cellRect(2, 2);
        int n = 0;
        for (int x = cell.left(); x <= cell.right(); ++x) n += img.pixelColor(x, cell.top() + 1) == mark;
        return n;
    };
    before->setFocus();
    EXPECT_EQ(marked(), 0);
    const auto cellImage = [grid](int r, int c) { return grid->grab(grid->cellRect(r, c)).toImage(); };
    const QImage currentCell = cellImage(2, 2);
    grid->setRow(3);
    EXPECT_EQ(cellImage(2, 2), currentCell) << "a grid without the focus marks its current cell";
    grid->setRow(2);
    grid->setFocus();
    EXPECT_GT(marked(), grid->cellRect(2, 2).width() / 2);
}

// Every control with the focus draws its mark, however the focus came (the
// program's own, as a window opens or a box closes): a picker, a tick box,
// a button, as a list and a box do, and a list with nothing in it.
TEST(Form, AControlWithTheFocusDrawsItsMark)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* away = new TextBox(&f);
    auto* picker = new ComboBox(&f);
    auto* tick = new CheckBox(QStringLiteral("退店済み"), &f);
    auto* button = new QPushButton(QStringLiteral("保存"), &f);
    auto* list = new ListBox(&f);
    auto* empty = new ListBox(&f); // a list of nothing yet
    for (QWidget* w : std::initializer_list<QWidget*>{away, picker, tick, button, list, empty}) v->addWidget(w);
    for (const char* name : {"いちか", "うらら"}) {
        picker->AddItem(QString::fromUtf8(name));
        list->AddItem(QString::fromUtf8(name));
    }
    picker->setListIndex(0);
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    for (QWidget* w : std::initializer_list<QWidget*>{picker, tick, button, list, empty}) {
        SCOPED_TRACE(w->metaObject()->className());
        away->setFocus();
        const QImage without = w->grab().toImage();
        w->setFocus();
        ASSERT_EQ(focused(), w);
        EXPECT_NE(w->grab().toImage(), without);
    }
}

// The mark of the focus is seen on every colour a window or a cell has (the
// bank list's blue, the rename dialogs' red, the account items' cyan, the
// yellow of the journal's tick cells, white, black): a box, a list, a
// label the clerk stands on, a grid's current cell, a picker, a tick box
// and a button draw a frame that stands out (3:1) from what they showed
// without the focus.
TEST(Form, TheFocusMarkIsSeenOnEveryBackground)
{
    // The pixels the focus changed to a colour that stands out from the one
    // there before.
    const auto seen = [](const QImage& without, const QImage& with) {
        int n = 0;
        for (int y = 0; y < std::min(without.height(), with.height()); ++y)
            for (int x = 0; x < std::min(without.width(), with.width()); ++x)
                n += colourContrast(without.pixelColor(x, y), with.pixelColor(x, y)) >= 3.0;
        return n;
    };
    const QColor backgrounds[] = {QColor(240, 240, 240), QColor(0, 0, 255), QColor(255, 0, 0), QColor(0, 255, 255),
                                  QColor(255, 255, 0),   QColor(255, 255, 255), QColor(0, 0, 0)};
    for (const QColor& bg : backgrounds) {
        SCOPED_TRACE(bg.name().toStdString());
        Form f;
        QPalette pal = f.palette();
        pal.setColor(QPalette::Window, bg);
        f.setPalette(pal);
        f.setAutoFillBackground(true);
        auto* v = new QVBoxLayout(&f);
        auto* away = new QPushButton(QStringLiteral("戻る"), &f);
        auto* box = new TextBox(&f);
        auto* list = new ListBox(&f);
        list->AddItem(QStringLiteral("中央銀行"));
        list->setFixedHeight(60);
        auto* label = new Label(QStringLiteral("1,000"), &f);
        label->setFocusPolicy(Qt::StrongFocus);
        label->setMinimumSize(80, 24);
        auto* grid = new FlexGrid(&f);
        grid->setRows(3);
        grid->setCols(3);
        grid->setFixedRows(1);
        grid->setFixedCols(0);
        grid->setCellBackColorAt(1, 1, rgbColor(bg.red(), bg.green(), bg.blue()));
        grid->setRow(1);
        grid->setCol(1);
        grid->setFixedHeight(100);
        auto* picker = new ComboBox(&f);
        picker->AddItem(QStringLiteral("本店"));
        picker->setListIndex(0);
        auto* tick = new CheckBox(QStringLiteral("退店済み"), &f);
        auto* button = new QPushButton(QStringLiteral("保存"), &f);
        for (QWidget* w : std::initializer_list<QWidget*>{away, box, list, label, grid, picker, tick, button})
            v->addWidget(w);
        ASSERT_TRUE(f.showModeless());
        makeActive(&f);
        for (QWidget* w : std::initializer_list<QWidget*>{box, list, label, grid, picker, tick, button}) {
            SCOPED_TRACE(w->metaObject()->className());
            away->setFocus();
            const QRect at = w == grid ? grid->cellRect(1, 1) : w->rect();
            const QImage without = w->grab(at).toImage();
            w->setFocus();
            ASSERT_EQ(focused(), w);
            EXPECT_GE(seen(without, w->grab(at).toImage()), at.width()) << "a mark along its edges";
        }
        f.Unload();
    }
}

// A picker's list opened with nothing chosen highlights nothing; its first
// Down highlights the first entry, Up the last (the first and the last
// offered). With a choice, Down goes on from it.
TEST(ComboBox, AListOpenedWithNothingChosenStartsAtItsEnds)
{
    Form f;
    auto* v = new QVBoxLayout(&f);
    auto* picker = new ComboBox(&f);
    v->addWidget(picker);
    for (const char* name : {"いちか", "うらら", "えま"}) picker->AddItem(QString::fromUtf8(name));
    ASSERT_TRUE(f.showModeless());
    makeActive(&f);
    const auto highlighted = [picker] { return picker->view()->currentIndex().data().toString(); };
    struct Case {
        int chosen;
        Qt::Key key;
        const char* expected;
    };
    const Case cases[] = {{-1, Qt::Key_Down, "いちか"}, {-1, Qt::Key_Up, "えま"}, {0, Qt::Key_Down, "うらら"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        picker->setListIndex(c.chosen);
        picker->setFocus();
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(picker->view()->isVisible());
        if (c.chosen < 0) {
            EXPECT_FALSE(picker->view()->currentIndex().isValid());
            EXPECT_TRUE(picker->view()->selectionModel()->selectedIndexes().isEmpty());
        }
        pressAtFocus(c.key);
        EXPECT_EQ(highlighted(), QString::fromUtf8(c.expected));
        pressAtFocus(Qt::Key_Return);
        EXPECT_FALSE(picker->view()->isVisible());
        EXPECT_EQ(picker->Text(), QString::fromUtf8(c.expected));
    }
    // The ends are the first and the last entry offered.
    picker->setItemOffered(0, false);
    picker->setItemOffered(2, false);
    for (Qt::Key key : {Qt::Key_Down, Qt::Key_Up}) {
        picker->setListIndex(-1);
        picker->setFocus();
        pressKey(picker, Qt::Key_Down, Qt::AltModifier);
        pressAtFocus(key);
        EXPECT_EQ(highlighted(), QString::fromUtf8("うらら"));
        pressAtFocus(Qt::Key_Return);
        EXPECT_EQ(picker->Text(), QString::fromUtf8("うらら"));
    }
}
